// The mouths the passes of a multi-pass path go across (a slot or notch narrower than the wire's
// path), on a closed contour or an open chain, rounded: the wire's path there follows the circles of the compensation about the
// mouth's two corners down to where they cross, as the shared rounding (common/path/
// MouthRounding.h) lays them.
#include <cmath>
#include <vector>

#include "common/path/MouthRounding.h"
#include "standalone/path/NcPassTrackBuilder.h"

void CNcPassTrackBuilder::RoundPassMouths() {
  const int side = SideSign();
  if (side == 0 || m_contour.IsEmpty() || m_nEffectiveLastPass < 0) return;
  // The drawn contour's corners looked at once for all passes; its pieces those Build holds the
  // passes to, when it has them, and the arcs then held to the clearance shared with the fitting
  // slots.
  std::vector<passclear::Piece> own;
  const bool shared = m_sharedContour != nullptr && !m_sharedContour->empty();
  if (!shared)
    for (POSITION pos = m_contour.GetHeadPosition(); pos;) own.push_back(NcPieceOf(m_contour.GetNext(pos)));
  const std::vector<passclear::Piece>& drawn = shared ? *m_sharedContour : own;
  passclear::MouthFinder mouths(drawn, m_bClosed != 0, side);
  if (shared) mouths.UseClearance(*SharedClearance(m_sharedContour, m_sharedReach), m_sharedReach);
  for (int i = 0; i <= m_nEffectiveLastPass; ++i)
    RoundMouths(m_mainPass[i], mouths, std::fabs(m_param[i].m_doOffset));
}

void CNcPassTrackBuilder::RoundMouths(CNcTrackSegList& list, const passclear::MouthFinder& mouths, double d) {
  if (list.IsEmpty() || !mouths.Any(d)) return;
  std::vector<passclear::Piece> pass;
  std::vector<CNcTrackSeg*> segments;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CNcTrackSeg* seg = list.GetNext(pos);
    segments.push_back(seg);
    pass.push_back(NcPieceOf(seg));
  }
  std::vector<passclear::RoundedPiece> rounded;
  if (!mouths.Round(pass, d, rounded)) return;
  std::vector<bool> used(segments.size(), false);
  CTypedPtrList<CPtrList, CNcTrackSeg*> result;
  INT id = segments.front()->m_nId;
  for (const passclear::RoundedPiece& r : rounded) {
    if (r.from >= 0) {
      const size_t k = static_cast<size_t>(r.from);
      id = segments[k]->m_nId;
      if (!r.trimmed && !used[k]) {
        used[k] = true;
        result.AddTail(segments[k]);
        continue;
      }
    }
    result.AddTail(NcSegmentOf(r.piece, id));
  }
  for (size_t k = 0; k < segments.size(); ++k)
    if (!used[k]) delete segments[k];
  list.RemoveAll();
  for (POSITION pos = result.GetHeadPosition(); pos;) list.AddTail(result.GetNext(pos));
}
