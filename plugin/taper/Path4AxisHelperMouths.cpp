// CAcDbPath4AxisHelper: the mouths of the features the straight wire cannot enter, bridged at both
// faces of every pass. Each face is offset on its own, so that a slot wide enough for the wire's
// path at one face and too narrow at the other is entered at the first and gone across at the
// second, the wire between them running through the slot's walls. The face where the part is
// largest goes round the mouth instead, and the other face follows it over the same nodes with the
// wire keeping its lean (common/path/TaperMouthBridge.h).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/path/WirePathFit.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/TaperMouthNodes.h"
#include "plugin/trackgen/LeadInContour.h"

namespace {

// The nodes as records, changed by `change`; when it changed them, the nodes made anew from them
// (upper points at height h).
template <class Change>
bool ChangeTrackNodes(CTrack4AxisNodeList& nodes, double h, Change change) {
  if (nodes.GetCount() < 3) return false;
  std::vector<passclear::WireNode> recs;
  recs.reserve(static_cast<size_t>(nodes.GetCount()));
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const CAcDbTrack4AxisNode* n = nodes.GetNext(pos);
    recs.push_back({n->m_ptLower.x, n->m_ptLower.y, n->m_ptUpper.x, n->m_ptUpper.y});
  }
  if (!change(recs)) return false;
  while (!nodes.IsEmpty()) delete nodes.RemoveHead();
  for (const passclear::WireNode& w : recs) CAcDbPath4AxisHelper::AddTrackNode(w.lx, w.ly, w.ux, w.uy, h, nodes);
  return true;
}

}  // namespace

bool BridgeTrackNodes(const passclear::TaperMouthBridge& mouths, CTrack4AxisNodeList& nodes, double dLower,
                      double dUpper, double h, double path) {
  return ChangeTrackNodes(nodes, h, [&](std::vector<passclear::WireNode>& recs) {
    return mouths.Bridge(recs, dLower, dUpper, path);
  });
}

bool PushDownSlotNodes(const passclear::TaperMouthBridge& mouths, CTrack4AxisNodeList& nodes, double offset, double h) {
  return ChangeTrackNodes(nodes, h, [&](std::vector<passclear::WireNode>& recs) {
    return mouths.PushDownSlots(recs, offset);
  });
}

bool FollowClosedFeatureNodes(const passclear::TaperMouthBridge& mouths, CTrack4AxisNodeList& nodes, double h,
                              const std::vector<std::pair<double, double>>& kept) {
  return ChangeTrackNodes(nodes, h, [&](std::vector<passclear::WireNode>& recs) {
    return mouths.FollowClosedFeatures(recs, kept);
  });
}

void CAcDbPath4AxisHelper::Bridge_NarrowMouths() {
  const int side = CompensationSide();
  if (side == 0 || m_listEntBtm.IsEmpty() || m_listEntTop.IsEmpty()) return;
  LeadInContour lower, upper;
  KeepLeadInContour(m_listEntBtm, m_bClosed_Btm, side, lower);
  KeepLeadInContour(m_listEntTop, m_bClosed_Top, side, upper);
  double reach = m_GY_bTaiJieOneTime ? std::fabs(m_GY_doOffsetOfTaiJie + m_GY_doOffset) : 0.0;
  for (int i = 0; i <= m_GY_nTimes; ++i)
    reach = std::max(reach, std::fabs(std::fabs(double{m_oTrackParam[i].m_doOffset}) + m_GY_doOffset));
  const passclear::TaperMouthBridge mouths(lower.pieces, upper.pieces, m_bClosed_Btm && m_bClosed_Top, side, reach);
  // A face of one drawn contour that lost a feature closed there stands still while the other
  // face goes into it (the faces paired element by element): where the part is largest, the
  // feature is gone across instead. Each face of two drawn contours, and a face of one drawn
  // contour whose offset kept such a slot, keeps its way down a slot exactly as wide as the
  // wire's path (TaperFittingSlots.h): such a mouth, whatever rounding its corners carry, is no
  // mouth to bridge. A cut of one drawn contour that kept none goes round such a mouth's corners.
  const bool oneContour = m_nPathType != kTaperDifferentContour;
  const auto bridge = [&](CAcGePoint4AxisChain& slot, double d, bool kept, const std::vector<AcGePoint2d>& turns,
                          const std::vector<AcGePoint2d>& fanStops) {
    d = std::fabs(d);
    std::vector<std::pair<double, double>> stays;
    for (const AcGePoint2d& t : turns) stays.emplace_back(t.x, t.y);
    // A fan's face stands on one point too, while the other face goes round the arc: that is kept.
    for (const AcGePoint2d& t : fanStops) stays.emplace_back(t.x, t.y);
    if (oneContour) FollowClosedFeatureNodes(mouths, slot.m_listTrackNode, m_zd_doh, stays);
    const double fit = oneContour && !kept ? 0.0 : passclear::kWirePathFit / 2;
    if (mouths.Any(d - fit)) BridgeTrackNodes(mouths, slot.m_listTrackNode, d, d, m_zd_doh);
  };
  for (int i = 0; i <= m_GY_nTimes; ++i) {
    const double d = std::fabs(double{m_oTrackParam[i].m_doOffset}) + m_GY_doOffset;
    bridge(m_oCutMain[i], d, m_bFittingSlotsKept[i], m_fittingTurns[i], m_fanStops[i]);
    bridge(m_oCutTaiJie[i], d, m_bFittingSlotsKept[i], m_fittingTurns[i], m_fanStops[i]);
  }
  if (m_GY_bTaiJieOneTime)
    bridge(m_oTaiJieOneTime, m_GY_doOffsetOfTaiJie + m_GY_doOffset, m_bFittingSlotsKept[kMaxCuts],
           m_fittingTurns[kMaxCuts], m_fanStops[kMaxCuts]);
}
