// Reshaping of the prepared pass lists before the tracks are built: inner-corner spikes or waits,
// the overcut past the start of closed contours, and the inner-hole start shift or cut-in notch.
#include <cmath>

#include "platform/cad/AcutPrint.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// ---------------------------------------------------------------- inner corners

int CAcDbPathHelper3::Calc_AutoClearAngle() {
  // The sign picks the side of travel the spikes point to: 1 puts them on the right of the path,
  // -1 on the left, whichever way a corner turns.
  int s;
  switch (m_nClearAngle) {
    case 0: return 1;
    case 1: s = -1; break;
    case 2: s = 1; break;
    default: return 0;
  }
  const int passOn[kPasses] = {g_pGlobalParam->m_bQingJiao1, g_pGlobalParam->m_bQingJiao2,
                               g_pGlobalParam->m_bQingJiao3, g_pGlobalParam->m_bQingJiao4,
                               g_pGlobalParam->m_bQingJiao5, g_pGlobalParam->m_bQingJiao6,
                               g_pGlobalParam->m_bQingJiao7};
  for (int i = 0; i <= m_nTimesValid && i < kPasses; ++i) {
    if (passOn[i] == 0) continue;
    CGeEnt2dList& list = m_listPass[i];
    POSITION pos = list.GetHeadPosition();
    if (pos == nullptr) continue;
    CGeEnt2d* prev = list.GetNext(pos);
    while (pos) {
      // GetNext moves pos on, so the place of e is kept first. Spikes go in before it, behind the
      // walk, and are never taken for corners themselves. The corner from the last element back to
      // the first is not looked at.
      POSITION cur = pos;
      CGeEnt2d* e = list.GetNext(pos);
      Add_ClearAngleSpike(i, list, cur, prev, e, s);
      prev = e;
    }
  }
  return 1;
}

int CAcDbPathHelper3::Add_ClearAngleSpike(int pass, CGeEnt2dList& list, POSITION pos, CGeEnt2d* a,
                                          CGeEnt2d* b, int s) {
  double o = m_nOffsetType == 0 ? 0.0 : m_oTrackParam[pass].m_doOffset - m_doOffset;
  double d = g_pGlobalParam->m_doClearAngleDist;
  if (pass != 0) d /= 2.0;
  // Both vectors point away from the corner, so their sum is the bisector of its narrow side. East
  // then south gives c = 1 and, with s = 1, w towards the south-west, the right of travel.
  AcGeVector2d ta = -a->m_vecEndTan, tb = b->m_vecStartTan;
  double c = ta.x * tb.y - ta.y * tb.x;
  // Elements that run straight on or double back give no usable bisector, and sin(h) below would
  // be near 0.
  if (std::fabs(c) < 1e-6) return 1;
  int l = c > 0 ? s : -s;
  AcGeVector2d w = (ta + tb) * static_cast<double>(l);
  double wl = w.length();
  if (wl <= 0) return 1;
  w = w / wl;
  double tal = ta.length();
  double cosh = tal > 0 ? (ta.x * w.x + ta.y * w.y) / tal : 1.0;
  cosh = cosh > 1 ? 1 : (cosh < -1 ? -1 : cosh);
  double h = std::acos(cosh);
  acutPrintf("\n-----0内角: %.3f", 360.0 - 2.0 * h * 180.0 / kPi);
  // 2h is the corner's angle on the side of w, so this tests the angle on the other side, in
  // radians. At a right angle with w on the wide side, h is 135 degrees and the tested angle 90;
  // with w on the narrow side it is 270.
  if (2.0 * (kPi - h) > g_pGlobalParam->m_doClearAngleMax + 0.00001) return 1;
  AcGePoint2d B = StartPt(b);
  // A wait replaces the spike: the three arrays grow together, one entry each per corner, and the
  // list stays as it is.
  if (g_pGlobalParam->m_bChkWaitAtClearAngle != 0) {
    m_pPath->m_arTimeWaitX.Add(B.x);
    m_pPath->m_arTimeWaitY.Add(B.y);
    m_pPath->m_arTimeWaitValue.Add(g_pGlobalParam->m_dwClearAngleWaitMS);
    return 1;
  }
  // Offsetting both sides by o moves the corner o / sin(h) along the bisector. With o = 1, h = 135
  // degrees and d = 0.5, L is about 1.914. A negative o can take L below zero, hence the floor.
  double L = o / std::sin(h) + d;
  if (L < 0.01) L = 0.01;
  AcGeVector2d V = w * L;
  if (g_pGlobalParam->m_dwClearAngle_IsAngleCenter == 0) V = a->m_vecEndTan * g_pGlobalParam->m_doClearAngleDist;
  CGeLine2d* line1 = NewLine(B, B + V, 0.0);
  CGeLine2d* line2 = NewLine(B + V, B, 0.0);
  // Both go in before b, so the order is a, out, back, b, and the path is at B again when b
  // starts.
  list.InsertBefore(pos, line1);
  list.InsertBefore(pos, line2);
  return 1;
}

// ---------------------------------------------------------------- overcut

int CAcDbPathHelper3::Copy_HeadLength(CGeEnt2dList& source, CGeEnt2dList& target, double r) {
  // Elements of 2 and 5 with r = 3 give a whole copy of the first and the first 1 of the second; r
  // then falls below zero and ends the loop. The source is untouched, and a shorter list is copied
  // just once.
  for (POSITION pos = source.GetHeadPosition(); pos && r > 0.01;) {
    CGeEnt2d* c = source.GetNext(pos)->Clone();
    double L = c->GetLength();
    if (L > r) c->TrimEndByLength(L - r);
    r -= L;
    if (c->IsDegenerate()) delete c;
    else target.AddTail(c);
  }
  return 1;
}

int CAcDbPathHelper3::Copy_TailLength(CGeEnt2dList& source, CGeEnt2dList& target, double r) {
  for (POSITION pos = source.GetTailPosition(); pos && r > 0.01;) {
    CGeEnt2d* c = source.GetPrev(pos)->Clone();
    double L = c->GetLength();
    // Trimmed at its start, since the stretch next to the end is wanted; AddHead keeps the running
    // order.
    if (L > r) c->TrimStartByLength(L - r);
    r -= L;
    if (c->IsDegenerate()) delete c;
    else target.AddHead(c);
  }
  return 1;
}

int CAcDbPathHelper3::Calc_OverCut() {
  if (m_doOverCut < 0.1) return 1;
  if (m_doOverCut > 5.0) m_doOverCut = 5.0;
  if ((m_bIsNeiKong && m_nTimesValid != 0) || m_bTaiJieOneTime) return 1;
  if (m_listEnt.IsEmpty()) return 1;
  if (StartPt(m_listEnt.GetHead()).distanceTo(EndPt(m_listEnt.GetTail())) > 0.01) return 1;
  const int N = m_nTimesValid + 1;
  const double r = m_doOverCut;
  const bool tab = !m_listPassTaiJie[0].IsEmpty();
  for (int q = 0; q <= m_nTimesValid && q < kPasses; ++q) {
    CGeEnt2dList part;
    // Without tab elements, or with an odd number of passes, the pass runs on over a copy of its
    // own head. Otherwise a copy of its tail goes in front of the tab elements.
    if (!tab || N % 2 == 1) {
      Copy_HeadLength(m_listPass[q], part, r);
      if (q == 0 && N % 2 == 1) {
        // Reversing each copy and adding it at the head turns the whole stretch round, so it runs
        // back to the start.
        for (POSITION p = part.GetHeadPosition(); p;) m_listOverCut.AddHead(part.GetNext(p)->CloneReverse());
      }
      MoveEntList(part, tab ? m_listPassTaiJie[q] : m_listPass[q]);
    } else {
      Copy_TailLength(m_listPass[q], part, r);
      InsertEntList(m_listPassTaiJie[q], part, m_listPassTaiJie[q].GetHeadPosition());
    }
  }
  return 1;
}

// ---------------------------------------------------------------- inner-hole start

int CAcDbPathHelper3::Calc_XieQie() {
  if (!m_bClosed || m_nTimesValid < 1) return 0;
  double d = std::fabs(g_pGlobalParam->m_doXieQieDist);
  if (d <= 0.005) {
    Calc_NeiKongQieRuDian();
    return 1;
  }
  if (d > 0.5) d = 0.5;
  // Pass i starts i * d further along its first element, and the part skipped is cut at its end
  // instead. Pass 0 keeps its start.
  for (int i = 1; i <= m_nTimesValid && i < kPasses; ++i) {
    CGeEnt2dList& list = m_listPass[i];
    if (list.IsEmpty()) continue;
    CGeEnt2d* E = list.GetHead();
    double c = E->GetLength() - i * d;
    CGeEnt2dList& target = m_listPassTaiJie[i].IsEmpty() ? list : m_listPassTaiJie[i];
    if (c < 0.01) {
      list.RemoveHead();
      target.AddTail(E);
    } else {
      CGeEnt2d* piece = E->Clone();
      // With a length of 10, i = 2 and d = 0.5, c is 9: the piece keeps the first 1 and E the
      // other 9. The clone must be made before E is trimmed.
      piece->TrimEndByLength(c);
      piece->UpdateTangents();
      E->TrimStartByLength(i * d);
      E->UpdateTangents();
      target.AddTail(piece);
    }
  }
  // The way back over pass 0; skipped when pass 0 came out empty.
  if (m_listPass[0].IsEmpty()) return 1;
  const int last = m_nTimesValid < kPasses ? m_nTimesValid : kPasses - 1;
  CGeEnt2d* F = m_listPass[0].GetHead();
  double c0 = F->GetLength() - last * d;
  CGeEnt2d* R = F->CloneReverse();
  if (c0 >= 0.01) {
    // Cutting c0 off the reversed copy leaves the last * d nearest the start of pass 0, where R
    // ends. A head too short for that is run back whole.
    R->TrimStartByLength(c0);
    R->UpdateTangents();
  }
  CGeEnt2dList& target = m_listPassTaiJie[last].IsEmpty() ? m_listPass[last] : m_listPassTaiJie[last];
  if (!target.IsEmpty()) target.AddTail(NewLine(EndPt(target.GetTail()), StartPt(R)));
  target.AddTail(R);
  return 1;
}

int CAcDbPathHelper3::Calc_NeiKongQieRuDian() {
  if (!m_bClosed || m_nTimesValid < 1 || g_pGlobalParam->m_bChkNeiKongQieRuDian == 0) return 0;
  AcGePoint2d S(m_pPath->m_ptStart.x, m_pPath->m_ptStart.y);
  AcGePoint2d X(m_pPath->m_ptEnd.x, m_pPath->m_ptEnd.y);
  const double t = 0.03;
  for (int i = 0; i <= m_nTimesValid && i < kPasses; ++i) {
    CGeEnt2dList& list = m_listPass[i];
    if (list.IsEmpty()) continue;
    // Start side.
    CGeEnt2d* E = list.GetHead();
    // Checked before anything is changed: a head too short for the cut leaves both sides of this
    // pass as they are.
    if (E->GetLength() - t < 0.01) continue;
    AcGePoint2d P0 = StartPt(E);
    E->TrimStartByLength(t);
    E->UpdateTangents();
    AcGePoint2d P1 = StartPt(E);
    double ds = S.distanceTo(P0);
    if (ds < 0.05) continue;
    // The new start lies t from the old one towards S, and the added line leads from there to the
    // trimmed head.
    AcGePoint2d N0 = P0 + (S - P0) * (t / ds);
    list.AddHead(NewLine(N0, P1));
    // End side.
    CGeEnt2dList& endList = m_listPassTaiJie[i].IsEmpty() ? list : m_listPassTaiJie[i];
    CGeEnt2d* G = endList.GetTail();
    // With a single element in the pass, G is the E already shortened above, so its length is read
    // afresh.
    if (G->GetLength() - t < 0.01) continue;
    AcGePoint2d Q0 = EndPt(G);
    G->TrimEndByLength(t);
    G->UpdateTangents();
    AcGePoint2d Q1 = EndPt(G);
    double dx = X.distanceTo(Q0);
    if (dx < 0.05) continue;
    AcGePoint2d N1 = Q0 + (X - Q0) * (t / dx);
    endList.AddTail(NewLine(Q1, N1));
  }
  return 1;
}
