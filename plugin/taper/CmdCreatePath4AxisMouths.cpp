// The taper path command: the mouths of the features its straight wire cannot enter, bridged at
// both faces of every pass. The faces are offset node by node, each on its own, so that a slot
// wide enough for the wire's path at one face and too narrow at the other would be entered at the
// first and gone across at the second, the wire between them running through the slot's walls.
// The face where the part is largest goes round the mouth instead, and the other face follows it
// over the same nodes with the wire keeping its lean (common/path/TaperMouthBridge.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/path/TaperMouthBridge.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperMouthNodes.h"

namespace {

bool Present(const AcGeVector2d& v) { return std::fabs(v.x) + std::fabs(v.y) > 0.5; }

// The face's contour through the contour nodes, as lines.
std::vector<passclear::Piece> FaceOf(const CPath4AxisNodeList& nodes, bool upper) {
  std::vector<passclear::Piece> out;
  const AcGePoint2d* at = nullptr;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const CAcDbPath4AxisNode* n = nodes.GetNext(pos);
    const AcGePoint2d& to = upper ? n->m_ptUpper : n->m_ptLower;
    if (at != nullptr && at->distanceTo(to) > 1e-9) out.push_back(passclear::Piece::Line(at->x, at->y, to.x, to.y));
    if (at == nullptr || at->distanceTo(to) > 1e-9) at = &to;
  }
  return out;
}

// How much further than the offset the face's offset points stand from its contour: the offset
// factor of the wire leaning across the contour, the median of the chain's (one for a taper of one
// angle), 1 without any.
double FactorOf(const CAcGePoint4AxisChain& chain, bool upper) {
  std::vector<double> k;
  for (POSITION pos = chain.m_listPoint.GetHeadPosition(); pos != nullptr;) {
    const CAcGePoint4Axis* p = chain.m_listPoint.GetNext(pos);
    if (Present(upper ? p->m_vecUpperNormalIn : p->m_vecLowerNormalIn))
      k.push_back(upper ? p->m_doUpperFactorIn : p->m_doLowerFactorIn);
    if (Present(upper ? p->m_vecUpperNormalOut : p->m_vecLowerNormalOut))
      k.push_back(upper ? p->m_doUpperFactorOut : p->m_doLowerFactorOut);
  }
  k.erase(std::remove_if(k.begin(), k.end(), [](double v) { return !(std::isfinite(v) && v > 0); }), k.end());
  if (k.empty()) return 1.0;
  std::nth_element(k.begin(), k.begin() + static_cast<std::ptrdiff_t>(k.size() / 2), k.end());
  return k[k.size() / 2];
}

}  // namespace

void CCmdCreatePath4Axis::Bridge_NarrowMouths() {
  const int side = CAcDbPath4AxisHelper::CompensationSideOf(m_nOffsetType);
  if (side == 0 || m_listNode.GetCount() < 3) return;
  const double kLower = FactorOf(m_oChainMain, false), kUpper = FactorOf(m_oChainMain, true);
  double reach = m_bTaiJieOneTime ? std::fabs(m_doOffsetOneTime) : 0.0;
  for (int i = 0; i <= m_nTimes; ++i) reach = std::max(reach, std::fabs(double{m_oTrackParam[i].m_doOffset}));
  const passclear::TaperMouthBridge mouths(FaceOf(m_listNode, false), FaceOf(m_listNode, true),
                                           m_bClosed_Btm && m_bClosed_Top, side, reach * std::max(kLower, kUpper));
  // The taper angle's derived face stands on one point over a feature its offset closed while the
  // other face goes into it: where the part is largest the feature is gone across instead. A
  // fan's face stands on one point too, while the other face goes round the arc: that is kept.
  const bool derived = m_n4AxisType == 1;
  const auto bridge = [&](CAcGePoint4AxisChain& slot, double t) {
    if (derived) FollowClosedFeatureNodes(mouths, slot.m_listTrackNode, m_doh, m_fanStops);
    t = std::fabs(t);
    // A mouth as wide as the pass's path (twice its offset) is gone down even where a face's
    // compensation, kept square to the leaning wire, stands further off: that face goes down the
    // slot's middle instead.
    if (mouths.Any(t * std::max(kLower, kUpper))) {
      BridgeTrackNodes(mouths, slot.m_listTrackNode, t * kLower, t * kUpper, m_doh, 2 * t);
      if (derived) PushDownSlotNodes(mouths, slot.m_listTrackNode, t, m_doh);
    }
  };
  for (int i = 0; i <= m_nTimes; ++i) {
    bridge(m_oCutMain[i], m_oTrackParam[i].m_doOffset);
    bridge(m_oCutTaiJie[i], m_oTrackParam[i].m_doOffset);
  }
  if (m_bTaiJieOneTime) bridge(m_oTaiJieOneTime, m_doOffsetOneTime);
}
