// Per-cut chain pipeline: step split, wire geometry, per-cut offsets of both faces, corners,
// track nodes and the trimming of the chain ends onto the bisectors of a closed contour.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/mfc/ui/Dialog.h"
#include "plugin/taper/CmdCreatePath4Axis.h"

namespace {

AcGePoint2d Top(const CAcGePoint4Axis* p) { return AcGePoint2d(p->m_ptUpper.x, p->m_ptUpper.y); }
AcGePoint2d Btm(const CAcGePoint4Axis* p) { return AcGePoint2d(p->m_ptLower.x, p->m_ptLower.y); }

// Point, vector: this point, and the corner's bisector when closed (zero otherwise).
void Calc_EndBisector(const AcGePoint2d& prev, const AcGePoint2d& pt, const AcGePoint2d& next, AcGePoint2d& outPt,
                      AcGeVector2d& outVec, bool closed) {
  outPt = pt;
  outVec = AcGeVector2d(0.0, 0.0);
  if (!closed) return;
  AcGeVector2d u = pt - prev, v = next - pt;
  if (u.length() > 0.0) u = u / u.length();
  if (v.length() > 0.0) v = v / v.length();
  AcGeVector2d b = v - u;
  outVec = b.length() > 0.0 ? b / b.length() : AcGeVector2d(0.0, 0.0);
}

CAcGePoint4Axis* At(const CPoint4AxisList& list, INT_PTR index) {
  POSITION pos = list.FindIndex(index < 0 ? list.GetCount() + index : index);
  return pos ? list.GetAt(pos) : nullptr;
}

}  // namespace

bool CCmdCreatePath4Axis::SplitTaiJie() {
  m_oChainMain.Trans_NodeToPoint(m_listNode);
  CPoint4AxisList& main = m_oChainMain.m_listPoint;
  CPoint4AxisList& step = m_oChainTaiJie.m_listPoint;
  if (main.IsEmpty()) return false;
  auto at = [this](const CAcGePoint4Axis* p) { return m_bTaiJieIsOnTop ? Top(p) : Btm(p); };
  double a = m_doTaiJie;
  CAcGePoint4Axis* r = main.GetTail();
  while (main.GetCount() > 1) {
    // The point before the tail, reached from the tail: the walk back stays linear.
    POSITION before = main.GetTailPosition();
    main.GetPrev(before);
    CAcGePoint4Axis* s = main.GetAt(before);
    const double c = at(r).distanceTo(at(s));
    if (a < 0.1) {
      if (!step.IsEmpty()) step.AddHead(r->Clone());
      return true;
    }
    if (std::fabs(c - a) < 0.1) {
      step.AddHead(main.RemoveTail());
      step.AddHead(s->Clone());
      return true;
    }
    if (a < c) {
      const double f = a / c;
      CAcGePoint4Axis* x = new CAcGePoint4Axis;
      x->m_ptUpper.x = r->m_ptUpper.x + (s->m_ptUpper.x - r->m_ptUpper.x) * f;
      x->m_ptUpper.y = r->m_ptUpper.y + (s->m_ptUpper.y - r->m_ptUpper.y) * f;
      x->m_ptLower.x = r->m_ptLower.x + (s->m_ptLower.x - r->m_ptLower.x) * f;
      x->m_ptLower.y = r->m_ptLower.y + (s->m_ptLower.y - r->m_ptLower.y) * f;
      step.AddHead(main.RemoveTail());
      main.AddTail(x);
      step.AddHead(x->Clone());
      return true;
    }
    step.AddHead(main.RemoveTail());
    a -= c;
    r = s;
  }
  return false;
}

bool CCmdCreatePath4Axis::Calc_NodeAngle() {
  if (m_nOffsetType == 0) return false;
  // A wire that leans almost flat gives no usable offset: the path is refused.
  if (!m_oChainMain.Calc_NodeAngle(m_doh, m_nOffsetType) ||
      (!m_oChainTaiJie.m_listPoint.IsEmpty() && !m_oChainTaiJie.Calc_NodeAngle(m_doh, m_nOffsetType))) {
    AfxMessageBox(kTaperWireTooFlat);
    return false;
  }
  return true;
}

bool CCmdCreatePath4Axis::Calc_OffsetPerCut() {
  if (m_nOffsetType == 0) return false;
  for (int i = 0; i <= m_nTimes; ++i) {
    m_oCutMain[i].Copy_PointList(m_oChainMain);
    m_oCutTaiJie[i].Copy_PointList(m_oChainTaiJie);
    const double t = m_oTrackParam[i].m_doOffset;
    m_oCutMain[i].Calc_Offset_Btm(m_nOffsetType, t);
    m_oCutTaiJie[i].Calc_Offset_Btm(m_nOffsetType, t);
    m_oCutMain[i].Calc_Offset_Top(m_nOffsetType, t);
    m_oCutTaiJie[i].Calc_Offset_Top(m_nOffsetType, t);
  }
  if (m_bTaiJieOneTime) {
    m_oTaiJieOneTime.Copy_PointList(m_oChainTaiJie);
    m_oTaiJieOneTime.Calc_Offset_Btm(m_nOffsetType, m_doOffsetOneTime);
    m_oTaiJieOneTime.Calc_Offset_Top(m_nOffsetType, m_doOffsetOneTime);
  }
  return true;
}

void CCmdCreatePath4Axis::StandFansClear() {
  m_wrapFans.clear();
  m_fanStops.clear();
  if (m_fans.empty()) return;
  for (int i = 0; i <= m_nTimes; ++i) StandFansClearOnCut(m_oCutMain[i], m_oCutTaiJie[i], m_oTrackParam[i].m_doOffset, i);
  // The tab part cut once on its own has a first part of its own offset only here: the fans that
  // reach over into it, or wrap round the contour's start into its end, are stood clear on the
  // whole chain at that offset, as for a cut's.
  if (m_bTaiJieOneTime && m_oTaiJieOneTime.m_listPoint.GetCount() >= 2) {
    CAcGePoint4AxisChain head;
    head.Copy_PointList(m_oChainMain);
    head.Calc_Offset_Btm(m_nOffsetType, m_doOffsetOneTime);
    head.Calc_Offset_Top(m_nOffsetType, m_doOffsetOneTime);
    head.Calc_CornerPoint_Btm();
    head.Calc_CornerPoint_Top();
    StandFansClearOnCut(head, m_oTaiJieOneTime, m_doOffsetOneTime, kOneTimeCut);
  }
}

void CCmdCreatePath4Axis::StandFansClearOnCut(CAcGePoint4AxisChain& first, CAcGePoint4AxisChain& second, double t,
                                              int cut) {
  const size_t nodes = static_cast<size_t>(m_listNode.GetCount());
  // The cut's points in the nodes' order: the first part's, then the tab part's after the point
  // both share (and without a point the split put in between two nodes).
  std::vector<CAcGePoint4Axis*> pts;
  CPoint4AxisList& list = first.m_listPoint;
  for (POSITION pos = list.GetHeadPosition(); pos;) pts.push_back(list.GetNext(pos));
  std::vector<CAcGePoint4Axis*> tab;
  CPoint4AxisList& tail = second.m_listPoint;
  for (POSITION pos = tail.GetHeadPosition(); pos;) tab.push_back(tail.GetNext(pos));
  if (tab.size() >= 2 && !pts.empty()) {
    if (pts.size() + tab.size() - 1 == nodes + 1) pts.pop_back();
    pts.insert(pts.end(), tab.begin() + 1, tab.end());
  }
  const CAcGePoint4Axis* last = list.IsEmpty() ? nullptr : list.GetTail();
  const AcGePoint2d before[2] = {last ? last->m_ptUpperA : AcGePoint2d(), last ? last->m_ptLowerA : AcGePoint2d()};
  // A tab part that starts at a node of a fan (the short face's own corner, a node standing at
  // the apex, or the long face's corner): the two parts' offsets of that point stand each on one
  // of its segments only, the face coming off the fan's apex, or running out to it and back, on
  // one of them; it stands where the whole chain's offset puts it, clear of both, in both parts.
  const size_t joint = static_cast<size_t>(list.GetCount()) - 1;
  const bool jointInFan = tab.size() >= 2 && pts.size() == nodes && joint > 0 && joint + 1 < pts.size() &&
                          JointInFan();
  if (jointInFan) {
    CAcGePoint4AxisChain corner;
    for (size_t k = joint - 1; k <= joint + 1; ++k) corner.m_listPoint.AddTail(pts[k]->Clone());
    if (corner.Calc_NodeAngle(m_doh, m_nOffsetType) && corner.Calc_Offset_Btm(m_nOffsetType, t) &&
        corner.Calc_Offset_Top(m_nOffsetType, t)) {
      POSITION at = corner.m_listPoint.GetHeadPosition();
      corner.m_listPoint.GetNext(at);
      const CAcGePoint4Axis* solved = corner.m_listPoint.GetAt(at);
      CAcGePoint4Axis* p = pts[joint];
      p->m_nUpperKind = solved->m_nUpperKind;
      p->m_nLowerKind = solved->m_nLowerKind;
      p->m_ptUpperA = solved->m_ptUpperA;
      p->m_ptUpperB = solved->m_ptUpperB;
      p->m_ptLowerA = solved->m_ptLowerA;
      p->m_ptLowerB = solved->m_ptLowerB;
    }
  }
  std::vector<TaperWrapFan> wraps;
  StandTaperFansClear(pts, m_fans, &wraps, std::fabs(t));
  for (const TaperWrapFan& w : wraps) m_wrapFans.push_back({cut, w});
  // The tab part starts where the first part ends: a fan that moved that point moves it there too.
  if (tab.size() >= 2 && last != nullptr &&
      (jointInFan || last->m_ptUpperA.distanceTo(before[0]) > 0.0 || last->m_ptLowerA.distanceTo(before[1]) > 0.0)) {
    CAcGePoint4Axis* first = tab.front();
    if (Top(last).distanceTo(Top(first)) < 1e-9 && Btm(last).distanceTo(Btm(first)) < 1e-9) {
      if (jointInFan) {
        first->m_nUpperKind = last->m_nUpperKind;
        first->m_nLowerKind = last->m_nLowerKind;
      }
      first->m_ptUpperA = last->m_ptUpperA;
      first->m_ptUpperB = last->m_ptUpperB;
      first->m_ptLowerA = last->m_ptLowerA;
      first->m_ptLowerB = last->m_ptLowerB;
    }
  }
  // Where a fan's face stands while the other face goes round the arc.
  for (const TaperFan& fan : m_fans) {
    if (fan.at.empty() || fan.at.front() >= pts.size()) continue;
    const CAcGePoint4Axis* p = pts[fan.at.front()];
    const AcGePoint2d& at = fan.onTop ? p->m_ptUpperA : p->m_ptLowerA;
    m_fanStops.emplace_back(at.x, at.y);
  }
}

bool CCmdCreatePath4Axis::Set_StartEndVectorAroundFans() {
  // A cut whose closed contour starts at a fan's corner already ends where it starts on the fan's
  // face, at the apex: the trimming onto the corner's bisector (which a run of points standing at
  // one place leaves undefined) is kept from that face, on the first part and on the tab part.
  std::vector<std::vector<AcGePoint3d>> kept;
  auto eachNode = [&](int cut, auto&& f) {
    auto along = [&](CAcGePoint4AxisChain& c) {
      for (POSITION pos = c.m_listTrackNode.GetHeadPosition(); pos;) f(c.m_listTrackNode.GetNext(pos));
    };
    if (cut == kOneTimeCut) {
      along(m_oTaiJieOneTime);
      return;
    }
    along(m_oCutMain[cut]);
    along(m_oCutTaiJie[cut]);
  };
  for (const auto& [cut, fan] : m_wrapFans) {
    kept.emplace_back();
    const bool onTop = fan.onTop;
    eachNode(cut, [&](CAcDbTrack4AxisNode* n) { kept.back().push_back(onTop ? n->m_ptUpper : n->m_ptLower); });
  }
  if (!Set_StartEndVector()) return false;
  for (size_t w = 0; w < m_wrapFans.size(); ++w) {
    const auto& [cut, fan] = m_wrapFans[w];
    const bool onTop = fan.onTop;
    size_t k = 0;
    eachNode(cut, [&](CAcDbTrack4AxisNode* n) {
      if (k < kept[w].size()) (onTop ? n->m_ptUpper : n->m_ptLower) = kept[w][k++];
    });
  }
  return true;
}

bool CCmdCreatePath4Axis::Calc_CornerPoint() {
  auto corners = [](CAcGePoint4AxisChain& c) {
    c.Calc_CornerPoint_Btm();
    c.Calc_CornerPoint_Top();
  };
  for (int i = 0; i <= m_nTimes; ++i) {
    corners(m_oCutMain[i]);
    corners(m_oCutTaiJie[i]);
  }
  if (m_bTaiJieOneTime) corners(m_oTaiJieOneTime);
  return true;
}

bool CCmdCreatePath4Axis::Trans_PointToTrackNode() {
  for (int i = 0; i <= m_nTimes; ++i) {
    m_oCutMain[i].Trans_PointToTrackNode();
    m_oCutTaiJie[i].Trans_PointToTrackNode();
  }
  if (m_bTaiJieOneTime) m_oTaiJieOneTime.Trans_PointToTrackNode();
  return true;
}

bool CCmdCreatePath4Axis::JointInFan() const {
  const INT_PTR first = m_oChainMain.m_listPoint.GetCount(), second = m_oChainTaiJie.m_listPoint.GetCount();
  // The parts share a node only where the split fell on one (no point put in between two).
  if (first < 1 || second < 2 || first + second - 1 != m_listNode.GetCount()) return false;
  const size_t joint = static_cast<size_t>(first - 1);
  return std::any_of(m_fans.begin(), m_fans.end(), [&](const TaperFan& f) {
    return f.own == joint || f.corner == joint || std::find(f.at.begin(), f.at.end(), joint) != f.at.end();
  });
}

bool CCmdCreatePath4Axis::Calc_StartEndVector() {
  const CPoint4AxisList& main = m_oChainMain.m_listPoint;
  const CPoint4AxisList& step = m_oChainTaiJie.m_listPoint;
  if (main.GetCount() < 2) return false;
  m_bClosed_Top = m_bClosed_Btm = false;
  const CAcGePoint4Axis *f = At(main, 0), *f2 = At(main, 1), *l = At(main, -1), *l2 = At(main, -2);
  const bool withStep = step.GetCount() >= 2;
  const CAcGePoint4Axis *g = withStep ? At(step, 1) : nullptr, *k = withStep ? At(step, -1) : nullptr,
                        *k2 = withStep ? At(step, -2) : nullptr;
  for (int s = 0; s < 2; ++s) {
    const bool top = s == 0;
    auto pt = [top](const CAcGePoint4Axis* p) { return top ? Top(p) : Btm(p); };
    const AcGePoint2d threading = top ? m_ptStartTop : m_ptStartBtm;
    const AcGePoint2d exit = top ? m_ptEndTop : m_ptEndBtm;
    const int base = top ? 0 : 4;
    const CAcGePoint4Axis* last = withStep ? k : l;
    const CAcGePoint4Axis* beforeLast = withStep ? k2 : l2;
    const bool closed = pt(f).distanceTo(pt(last)) < 0.001;
    (top ? m_bClosed_Top : m_bClosed_Btm) = closed;
    AcGePoint2d sp[3], ep[3];
    if (closed) {
      sp[0] = ep[0] = pt(beforeLast);
      sp[1] = ep[1] = pt(f);
      sp[2] = ep[2] = pt(f2);
    } else {
      sp[0] = threading;
      sp[1] = pt(f);
      sp[2] = pt(f2);
      ep[0] = pt(beforeLast);
      ep[1] = pt(last);
      ep[2] = exit;
    }
    Calc_EndBisector(sp[0], sp[1], sp[2], m_ptStartEnd[base], m_vecStartEnd[base], closed);
    if (withStep) {
      // Where the parts meet at a node of a fan, the face standing at the apex runs out to it and
      // back or stands still there: no bisector. Both parts' points there stand where the whole
      // chain's offset puts them already and are left there.
      const bool held = JointInFan();
      Calc_EndBisector(pt(l2), pt(l), pt(g), m_ptStartEnd[base + 1], m_vecStartEnd[base + 1], !held);
      Calc_EndBisector(pt(l2), pt(l), pt(g), m_ptStartEnd[base + 2], m_vecStartEnd[base + 2], !held);
      Calc_EndBisector(ep[0], ep[1], ep[2], m_ptStartEnd[base + 3], m_vecStartEnd[base + 3], closed);
    } else {
      Calc_EndBisector(ep[0], ep[1], ep[2], m_ptStartEnd[base + 1], m_vecStartEnd[base + 1], closed);
    }
  }
  return true;
}

bool CCmdCreatePath4Axis::Set_StartEndVector() {
  auto trim = [this](CAcGePoint4AxisChain& c, int top0) {
    const int btm0 = top0 + 4;
    c.Set_StartVector_Btm(m_ptStartEnd[btm0], m_vecStartEnd[btm0]);
    c.Set_StartVector_Top(m_ptStartEnd[top0], m_vecStartEnd[top0]);
    c.Set_EndVector_Btm(m_ptStartEnd[btm0 + 1], m_vecStartEnd[btm0 + 1]);
    c.Set_EndVector_Top(m_ptStartEnd[top0 + 1], m_vecStartEnd[top0 + 1]);
  };
  const bool withStep = m_oChainTaiJie.m_listPoint.GetCount() > 1;
  for (int i = 0; i <= m_nTimes; ++i) {
    trim(m_oCutMain[i], 0);
    if (withStep) trim(m_oCutTaiJie[i], 2);
  }
  if (withStep && m_bTaiJieOneTime) trim(m_oTaiJieOneTime, 2);
  return true;
}

bool CCmdCreatePath4Axis::Calc_SingleCut() {
  m_oCutMain[0].Copy_PointList(m_oChainMain);
  m_oCutTaiJie[0].Copy_PointList(m_oChainTaiJie);
  m_oCutMain[0].Set_NoOffset();
  m_oCutTaiJie[0].Set_NoOffset();
  return true;
}
