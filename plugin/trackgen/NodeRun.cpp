// The generation run with node lists: numbered contour, the tab found as a position inside one
// element, whole-contour pass offsets cut at that position, then the node phases.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/offset/OffsetEx.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kPosTol = 0.0001;

// The angle brought into (0, 2pi] steps: raised by 2pi when negative, lowered when above 2pi.
double WrapTurn(double a) {
  if (a < 0) a += kTwoPi;
  if (a > kTwoPi) a -= kTwoPi;
  return a;
}
}  // namespace

bool CAcDbPathHelper3::Calc_TrackWithNodes() {
  // Start from empty lists.
  FreeEntLists();
  if (m_bPartialEdit) Free_PartialEditLists();
  // Closure and winding of the path's own curves.
  m_bClosed = CCurveHelper::CurveListIsClosed(m_pPath->m_listCurve, m_pPath->m_arDirection);
  if (m_bClosed && m_pPath->m_nNewPathType != 0)
    CCurveHelper::SetCurveListDir_Array(m_pPath->m_listCurve, m_pPath->m_arDirection, m_pPath->m_bClockWise);
  // The numbered contour.
  Trans_PathToEntList();
  if (std::fabs(m_doZoomOffset) > 0.005) Calc_ZoomOffset();
  NumberEntList(m_listEnt);
  // The tab position.
  CGeEnt2d* splitEnt = nullptr;
  int splitId = 10000;
  double lengthBefore = 1.0, fraction = 1.0;
  if (!Split_TaiJieAtPos(splitEnt, splitId, lengthBefore, fraction)) return false;
  // Pass contours, overcut and inner corners.
  Calc_PassOffsetsWithNodes(splitEnt, splitId, lengthBefore, fraction);
  if (m_bClosed) Calc_OverCut();
  m_pPath->m_arTimeWaitX.RemoveAll();
  m_pPath->m_arTimeWaitY.RemoveAll();
  m_pPath->m_arTimeWaitValue.RemoveAll();
  Calc_AutoClearAngle();
  // Pass tracks; a run stopped by a message leaves no tracks behind.
  m_bAborted = false;
  Calc_PassTracksWithNodes();
  if (m_bAborted) {
    m_pPath->DeleteTracks();
    return false;
  }
  // Node phases on the fresh tracks.
  Calc_NodeContours();
  if (m_pPath->m_nTimeWaitCount > 0) Calc_TimeWaitToTrack();
  if (m_pPath->m_bApplyPauseNodes) Calc_PauseToTrack();
  else Collect_PauseNodes(m_pPath->m_listTrack, m_pPath);
  Free_NodeContours();
  Set_PathArrow(m_listPass, m_pPath->m_ptArrow, m_pPath->m_vecArrow);
  return true;
}

int CAcDbPathHelper3::Split_TaiJieAtPos(CGeEnt2d*& splitEnt, int& splitId, double& lengthBefore, double& fraction) {
  if (m_listEnt.IsEmpty()) return 0;
  splitEnt = nullptr;
  lengthBefore = 1.0;
  fraction = 1.0;
  double r = m_pPath->m_GY_doTaiJie;
  POSITION pos = m_listEnt.GetTailPosition();
  // Walk back from the contour's end until the tab's length is used up.
  while (pos && std::fabs(r) > kPosTol) {
    POSITION cur = pos;
    CGeEnt2d* e = m_listEnt.GetPrev(pos);
    double b = e->GetLength();
    splitId = e->m_nID;
    if (std::fabs(b - r) < kPosTol) {
      m_listEnt_TaiJie.AddHead(e->Clone());
      splitEnt = e;
      lengthBefore = 0.0;
      fraction = 0.0;
      break;
    }
    if (b < r) {
      m_listEnt_TaiJie.AddHead(e->Clone());
      r -= b;
      if (cur == m_listEnt.GetHeadPosition()) {
        FreeEntLists();
        splitEnt = nullptr;
        ShowTabTooLong();
        return 0;
      }
      continue;
    }
    splitEnt = e;
    lengthBefore = b - r;
    fraction = (b - r) / b;
    CGeEnt2d* head = e->Clone();
    head->TrimEndByLength(r);
    head->UpdateData();
    head->UpdateTangents();
    CGeEnt2d* tail = e->Clone();
    tail->TrimStartByLength(b - r);
    tail->UpdateData();
    tail->UpdateTangents();
    m_listEnt_Main.AddHead(head);
    m_listEnt_TaiJie.AddHead(tail);
    break;
  }
  // Nothing walked: the whole contour is the main part.
  if (m_listEnt_TaiJie.IsEmpty()) pos = m_listEnt.GetTailPosition();
  for (POSITION p = pos; p;) m_listEnt_Main.AddHead(m_listEnt.GetPrev(p)->Clone());
  return 1;
}

bool CAcDbPathHelper3::Calc_PassOffsetsWithNodes(CGeEnt2d* splitEnt, int splitId, double lengthBefore,
                                                 double fraction) {
  m_nTimesValid = -1;
  if (m_nTimes < 0 || m_nTimes > 6) return false;
  auto offset = [&](int i) { return m_oTrackParam[i].m_doOffset; };
  // Signed offsets fall strictly from pass to pass; one of almost nothing ends the passes.
  for (int i = 0; i <= m_nTimes; ++i) {
    if (std::fabs(offset(i)) < 0.002) m_nTimes = i;
    if (i > 0 && offset(i) >= offset(i - 1)) {
      m_nTimes = i - 1;
      break;
    }
  }
  for (int i = 1; i <= m_nTimes; ++i) {
    if (offset(i - 1) - offset(i) < 0.002) {
      m_nTimes = i - 1;
      break;
    }
  }
  m_nTimesValid = m_nTimes;
  int side;
  switch (m_nOffsetType) {
    case 0: side = 0; break;
    case 1: side = -1; break;
    case 2: side = 1; break;
    default: return false;
  }
  // Each pass: an offset copy of the whole contour, cut at the tab position.
  for (int i = 0; i <= m_nTimesValid; ++i) {
    CGeEnt2dList work;
    CloneEntList(m_listEnt, work);
    OffsetEntList(work, offset(i), side);
    DistributeAtPos(work, m_listPass[i], m_listPassTaiJie[i], splitEnt, splitId, lengthBefore, fraction, offset(i),
                    side, true);
    FreeList_Ent(work);
  }
  // The one-time tab, joined back to the start of pass 0 on closed contours.
  if (m_bTaiJieOneTime) {
    const double d = m_doOffsetOfTaiJie + m_doOffset;
    CGeEnt2dList work, firstPart;
    CloneEntList(m_listEnt, work);
    OffsetEntList(work, d, side);
    DistributeAtPos(work, firstPart, m_listTaiJieOnce, splitEnt, splitId, lengthBefore, fraction, d, side, true);
    if (m_bClosed && !m_listPass[0].IsEmpty() && !m_listTaiJieOnce.IsEmpty()) {
      AcGePoint2d G = StartPt(m_listPass[0].GetHead());
      AcGePoint2d F = EndPt(m_listTaiJieOnce.GetTail());
      if (F.distanceTo(G) >= 0.001) {
        CGeLine2d* line = NewLine(F, G);
        line->m_nID = m_listTaiJieOnce.GetTail()->m_nID + 1;
        m_listTaiJieOnce.AddTail(line);
        m_bTaiJieOnce_Added = true;
      }
    }
    FreeList_Ent(firstPart);
    FreeList_Ent(work);
  }
  return true;
}

bool CAcDbPathHelper3::Split_PassAtPos(CGeEnt2dList& pass, CGeEnt2dList& first, CGeEnt2dList& second,
                                       CGeEnt2d* splitEnt, int splitId, double lengthBefore, double fraction,
                                       double offset, int side) {
  DistributeAtPos(pass, first, second, splitEnt, splitId, lengthBefore, fraction, offset, side, false);
  return true;
}

// Splits the offset pass at the position into the two lists: with `take` its own elements move
// (the pass is left empty), else clones go.
void CAcDbPathHelper3::DistributeAtPos(CGeEnt2dList& pass, CGeEnt2dList& first, CGeEnt2dList& second,
                                       CGeEnt2d* splitEnt, int splitId, double lengthBefore, double fraction,
                                       double offset, int side, bool take) {
  for (POSITION pos = pass.GetHeadPosition(); pos;) {
    CGeEnt2d* e = pass.GetNext(pos);
    if (e == nullptr) continue;
    CGeEnt2dList* to = nullptr;
    if (splitEnt == nullptr || e->m_nID < splitId) {
      to = &first;
    } else if (e->m_nID > splitId) {
      to = &second;
    } else if (e->m_nType == GE_KIND_LINE || e->m_nType == GE_KIND_ARC) {
      CGeEnt2d* a = nullptr;
      CGeEnt2d* b = nullptr;
      if (e->m_nType == GE_KIND_LINE)
        Split_LineAtPos(a, b, e, splitEnt, lengthBefore, fraction, offset, side);
      else
        Split_ArcAtPos(a, b, e, splitEnt, lengthBefore, fraction, offset, side);
      if (a) first.AddTail(a);
      if (b) second.AddTail(b);
    }
    // An element that went to neither list (or was cut) stays the pass's to free.
    if (to == nullptr) continue;
    to->AddTail(take ? e : e->Clone());
  }
  if (!take) return;
  // Keep only what was not moved: the cut element and any of another kind.
  CGeEnt2dList rest;
  for (POSITION pos = pass.GetHeadPosition(); pos;) {
    CGeEnt2d* e = pass.GetNext(pos);
    if (e != nullptr && e->m_nID == splitId && splitEnt != nullptr) rest.AddTail(e);
  }
  pass.RemoveAll();
  MoveEntList(rest, pass);
}

namespace {
// The fraction's two ends give the whole element to one side; true when they decided.
bool SplitAtEnds(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, double fraction) {
  if (fraction <= kPosTol) {
    second = e->Clone();
    return true;
  }
  if (std::fabs(fraction - 1.0) <= kPosTol) {
    first = e->Clone();
    return true;
  }
  return false;
}

// Two clones of e, the first ending and the second starting at P.
void SplitAtPoint(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, const AcGePoint2d& P) {
  first = e->Clone();
  first->SetEndPt(P.x, P.y);
  first->UpdateTangents();
  second = e->Clone();
  second->SetStartPt(P.x, P.y);
  second->UpdateTangents();
}
}  // namespace

void CAcDbPathHelper3::Split_LineAtPos(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, CGeEnt2d* splitEnt,
                                       double lengthBefore, double fraction, double offset, int side) {
  first = second = nullptr;
  if (SplitAtEnds(first, second, e, fraction)) return;
  // Where the offset of the unoffset element's first part ends.
  CGeLine2d* t = static_cast<CGeLine2d*>(splitEnt->Clone());
  t->m_dLength = lengthBefore;
  t->UpdateData();
  Offset_Line(t, offset, side);
  AcGePoint2d P = EndPt(t);
  delete t;
  if (e->IsPtOnEnt(P.x, P.y)) {
    SplitAtPoint(first, second, e, P);
    return;
  }
  CGeLine2d* a = static_cast<CGeLine2d*>(e->Clone());
  a->m_dLength = static_cast<CGeLine2d*>(e)->m_dLength * fraction;
  a->UpdateData();
  first = a;
  P = EndPt(a);
  second = e->Clone();
  second->SetStartPt(P.x, P.y);
  second->UpdateTangents();
}

void CAcDbPathHelper3::Split_ArcAtPos(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, CGeEnt2d* splitEnt,
                                      double, double fraction, double, int) {
  first = second = nullptr;
  if (SplitAtEnds(first, second, e, fraction)) return;
  CGeArc2d* S = static_cast<CGeArc2d*>(splitEnt);
  CGeArc2d* arc = static_cast<CGeArc2d*>(e);
  const double w = fraction * (S->m_dAngle2 - S->m_dAngle1);
  double theta = S->m_bDir ? S->m_dAngle1 + w : S->m_dAngle2 - w;
  AcGePoint2d P(arc->m_ptCenter.x + arc->m_dRadius * std::cos(theta),
                arc->m_ptCenter.y + arc->m_dRadius * std::sin(theta));
  if (e->IsPtOnEnt(P.x, P.y)) {
    SplitAtPoint(first, second, e, P);
    return;
  }
  // Off the offset arc: the whole arc goes to the side whose end the angle lies nearer.
  const double e1 = arc->m_dAngle1, e2 = arc->m_dAngle2;
  double t1 = theta < e2 ? theta + kTwoPi : theta;
  double t2 = theta > e1 ? theta - kTwoPi : theta;
  const double dEnd = WrapTurn(t1 - e2);
  const double dStart = WrapTurn(e1 - t2);
  const bool toFirst = arc->m_bDir ? dEnd < dStart : !(dEnd < dStart);
  (toFirst ? first : second) = e->Clone();
}
