#include "standalone/path/NcTaperWireCheck.h"

#include <cmath>
#include <vector>

#include "common/path/LeadInCrossing.h"
#include "common/path/PartWidth.h"
#include "common/path/TaperWireClearance.h"
#include "common/path/TrackParam.h"
#include "common/path/WidthDecimals.h"
#include "platform/mfc/ui/ui.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/NcTrack4Axis.h"

namespace {

// The taper path's nodes are chords within a micrometre of the drawn contour; its records whole
// micrometres: a pass within two micrometres of its distance keeps it.
constexpr double kTaperTol = 0.002;
// A node this near the placement point belongs to a lead.
constexpr double kLeadPoint = 0.001;
constexpr double kPi = 3.14159265358979323846;

// Whether the passes' own pieces tell how far the wire leans, as the check of one taper angle
// takes it from them: an even lean of the pieces whose faces run parallel, or their median lean
// the taper's own (taperLean, either way).
bool WireTellsLean(const std::vector<passclear::Piece>& contour, int sideSign,
                   const std::vector<std::vector<passclear::WireNode>>& ways, double taperLean) {
  double lean = 0;
  const bool even = passclear::EvenLean(ways, passclear::RunSides(contour, sideSign, 0.0, ways), lean);
  return std::isfinite(lean) && (even || std::fabs(std::fabs(lean) - std::fabs(taperLean)) <= kTaperTol);
}

// The part's walls: the path's node pairs, the contour at both faces.
std::vector<std::vector<passclear::WireNode>> Walls(CAcDbPath4AxisEx& path) {
  std::vector<std::vector<passclear::WireNode>> walls(1);
  for (POSITION pos = path.GetNodes().GetHeadPosition(); pos;) {
    const tagNcTaperPointPair* n = path.GetNodes().GetNext(pos);
    walls[0].push_back({n->m_doLowerX, n->m_doLowerY, n->m_doUpperX, n->m_doUpperY});
  }
  return walls;
}

// How far the part's walls move towards the wire's side from the lower face to the upper: their
// even lean; false where they lean unevenly.
bool PartLean(CAcDbPath4AxisEx& path, int sideSign, double& lean) {
  return passclear::EvenLean(Walls(path), sideSign, lean) && std::isfinite(lean);
}

}  // namespace

std::vector<std::vector<passclear::WireNode>> NcTaperWireRuns(CAcDbPath4AxisEx& path) {
  std::vector<std::vector<passclear::WireNode>> ways;
  const CAcGePoint2d lead = path.m_ptLeadInLower;
  for (int i = 0; i < path.GetPassCount(); ++i) {
    ways.emplace_back();
    for (POSITION pos = path.GetPass(i)->m_nodes.GetHeadPosition(); pos;) {
      const CNcTrack4AxisNode* n = path.GetPass(i)->m_nodes.GetNext(pos);
      if (std::hypot(n->m_doLowerX - lead.x, n->m_doLowerY - lead.y) < kLeadPoint) {
        if (!ways.back().empty()) ways.emplace_back();
        continue;
      }
      ways.back().push_back({n->m_doLowerX, n->m_doLowerY, n->m_doUpperX, n->m_doUpperY});
    }
  }
  return ways;
}

passclear::Finding NcCheckTaperWire(CAcDbPath4AxisEx& path, double& d, double* width) {
  const int side = path.m_GY_nOffsetType;
  // The passes are held to the distance the finishing cut was built at: the compensation and that
  // cut's own allowance (an allowance left on a single cut stands the pass that much farther out).
  d = FinishingCutOffset(path.m_GY_doOffset, path.m_GY_oTrackParam, kNcTaperPasses, path.m_GY_nTimes);
  // Only the kind of one taper angle all round has a part whose contour at a height is the
  // lower one moved by the lean.
  if ((side != 0 && side != 1 && side != 2) || path.m_zd_n4AxisType != 1) return {};
  if (side != 0 && !(d > kTaperTol)) return {};
  bool closed = false;
  const std::vector<passclear::Piece> contour = NcTaperLowerContour(path, closed);
  if (contour.empty()) return {};
  // Without compensation the wire runs on the contour: the part lies inside a closed outline,
  // outside a closed inner hole; an open contour tells no side.
  int sideSign = side == 2 ? 1 : -1;
  if (side == 0) {
    d = 0;
    if (!closed) return {};
    const bool ccw = passclear::Area2(contour) > 0;
    sideSign = (ccw == (path.m_GY_bIsNeiKong == 0)) ? 1 : -1;
  }
  const std::vector<std::vector<passclear::WireNode>> ways = NcTaperWireRuns(path);
  // The contour is the lower face's; the taper leans by its height times the tangent of its angle.
  const double lean = path.m_zd_doh * std::tan(path.m_zd_doAngle * kPi / 180);
  // Which way the part leans is told by its walls, not by the passes cut round them: each face and
  // the wire between are held to the part at their height.
  const double partLean = passclear::WallLean(contour, sideSign, 0.0, Walls(path), lean);
  passclear::Finding f = passclear::CheckTaperWire(contour, closed, sideSign, 0.0, ways, d, kTaperTol, lean,
                                                   path.m_zd_doh, {}, partLean);
  if (f.fault == passclear::Fault::None && !closed && side != 0 && !WireTellsLean(contour, sideSign, ways, lean)) {
    // An open chain's passes fitted face by face to the chain's ends may hold no piece whose faces
    // run parallel (a short chain entered in a slot), and so tell no lean to hold them to: the
    // part's walls, the node pairs the passes were made from, tell it instead.
    double walls = 0;
    if (PartLean(path, sideSign, walls) && std::fabs(std::fabs(walls) - std::fabs(lean)) <= kTaperTol)
      f = passclear::CheckTaperWire(contour, closed, sideSign, 0.0, ways, d, kTaperTol,
                                    std::vector<double>(contour.size(), walls));
  }
  if (f.fault != passclear::Fault::None && width) *width = 2 * f.distance;
  return f;
}

void NcTellTaperWire(const passclear::Finding& f, double d, double width) {
  const double x = passclear::ShownCoordinate(f.x), y = passclear::ShownCoordinate(f.y);
  CString text;
  if (width < 2 * d - kTaperTol) {
    const int n = passclear::WidthDecimals(width, 2 * d);
    text.Format(g_pNcLangStrings->Text(NcText::PathNarrowerThanWire), x, y, n, width, n, 2 * d);
  } else
    text.Format(g_pNcLangStrings->Text(NcText::PathOnPartSide), x, y);
  AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}
