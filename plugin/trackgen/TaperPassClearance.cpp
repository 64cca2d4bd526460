#include "plugin/trackgen/TaperPassClearance.h"

#include <cmath>
#include <vector>

#include "common/path/BridgedFeatures.h"
#include "common/path/PassClearance.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/trackgen/ClearanceMessages.h"

namespace {

// Records are whole micrometres and a taper pass's arcs are chords of them: a pass within two
// micrometres of its distance keeps it.
constexpr double kTaperTol = 0.002;
// A point this near the threading point belongs to a lead.
constexpr double kLeadPoint = 0.001;

}  // namespace

bool Check_TaperPassClearance(const LeadInContour& drawn, const CTrack4AxisPtrList& tracks,
                              const AcGePoint2d& threading, double level, double d,
                              std::vector<passclear::BridgedFeature>& bridged) {
  bridged.clear();
  if (drawn.side == 0 || drawn.pieces.empty() || !(d > kTaperTol)) return true;
  // The passes at the drawn level as lines between their nodes; the moves from and back to the
  // threading point are the leads.
  std::vector<passclear::Piece> pass;
  for (POSITION t = tracks.GetHeadPosition(); t;) {
    const CAcDbTrack4Axis* track = tracks.GetNext(t);
    bool first = true;
    AcGePoint2d a;
    for (POSITION pos = track->m_listTrackPoint.GetHeadPosition(); pos;) {
      const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(pos);
      const AcGePoint2d b(n->m_ptLower.x + (n->m_ptUpper.x - n->m_ptLower.x) * level,
                          n->m_ptLower.y + (n->m_ptUpper.y - n->m_ptLower.y) * level);
      if (!first && a.distanceTo(threading) >= kLeadPoint && b.distanceTo(threading) >= kLeadPoint &&
          a.distanceTo(b) > 1e-6)
        pass.push_back(passclear::Piece::Line(a.x, a.y, b.x, b.y));
      a = b;
      first = false;
    }
  }
  if (pass.empty()) return true;
  passclear::ContourClearance clearance(drawn.pieces, d);
  const passclear::Finding f = clearance.Check(pass, drawn.closed, d, kTaperTol, true);
  if (f.fault != passclear::Fault::None) {
    Report_PassClearance(f, d, drawn.pieces, drawn.closed, drawn.side);
    return false;
  }
  bridged = passclear::FindBridgedFeatures(drawn.pieces, drawn.closed, pass, d, drawn.side, 2 * kTaperTol);
  return true;
}
