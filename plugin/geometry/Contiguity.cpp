/*
 * Tests how planar elements meet, always the end of the first argument against the start of the
 * second, so argument order matters. The tests for two, three or a whole list of arcs rest on
 * Judge_ArcsChained, applied to neighbours and then from the last back to the first. Tolerances
 * come from g_pGlobalParam, which must be set before any of them runs.
 */
#include "plugin/geometry/Contiguity.h"

#include <cmath>

#include "plugin/core/GlobalParam.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/geometry/GeTol.h"

using kesgeo::Dist;

bool Judge_Contiguous(CGeEnt2d* a, CGeEnt2d* b) {
  if (a == nullptr || b == nullptr) return false;
  double ex, ey, sx, sy;
  a->GetEndPoint(ex, ey);
  b->GetStartPoint(sx, sy);
  return Dist(ex, ey, sx, sy) <= g_pGlobalParam->m_doTlrc_Contiguous;
}

bool Judge_LinesContinue(CGeEnt2d* l1, CGeEnt2d* l2) {
  if (l1 == nullptr || l2 == nullptr || l1->m_nType != GE_KIND_LINE || l2->m_nType != GE_KIND_LINE) return false;
  double s1x, s1y, e1x, e1y, s2x, s2y, e2x, e2y;
  l1->GetStartPoint(s1x, s1y);
  l1->GetEndPoint(e1x, e1y);
  l2->GetStartPoint(s2x, s2y);
  l2->GetEndPoint(e2x, e2y);
  if (Dist(e1x, e1y, s2x, s2y) > g_pGlobalParam->m_doTlrc_Contiguous) return false;
  const double len = Dist(s1x, s1y, e2x, e2y);
  // The two lines end where they begin: there is no straight line to continue.
  if (!(len > 0.0)) return false;
  CGeLine2d tmp;
  tmp.m_ptStart.set(s1x, s1y);
  tmp.m_vecDir.set((e2x - s1x) / len, (e2y - s1y) / len);
  tmp.m_dLength = len;
  // Measures how far the middle of the joint lies off the line from the first start to the last
  // end. Dividing by that length makes the limit relative: 0.01 off over a length of 10 gives
  // 0.001.
  const double h = tmp.GetDistToLine((e1x + s2x) / 2, (e1y + s2y) / 2);
  return std::fabs(h / len) <= g_pGlobalParam->m_doTlrc_SameLine;
}

bool Judge_ArcsChained(CGeEnt2d* a, CGeEnt2d* b) {
  // The cast yields null for a null pointer as well as for another kind, so both answer false.
  CGeArc2d* pa = dynamic_cast<CGeArc2d*>(a);
  CGeArc2d* pb = dynamic_cast<CGeArc2d*>(b);
  if (pa == nullptr || pb == nullptr) return false;
  const double tolArc = g_pGlobalParam->m_doTlrc_SameArc;
  if (std::fabs(pb->m_dRadius - pa->m_dRadius) > tolArc) return false;
  if (pa->m_ptCenter.distanceTo(pb->m_ptCenter) > tolArc) return false;
  double ex, ey, sx, sy;
  pa->GetEndPoint(ex, ey);
  pb->GetStartPoint(sx, sy);
  if (Dist(ex, ey, sx, sy) > g_pGlobalParam->m_doTlrc_Contiguous) return false;
  return pa->m_bDir == pb->m_bDir;
}

bool Judge_TwoEntsChained(CGeEnt2d* a, CGeEnt2d* b, bool& chained) {
  chained = Judge_ArcsChained(a, b);
  // Circle and direction already agree here, so only the closing gap is left to test.
  return chained && Judge_Contiguous(b, a);
}

bool Judge_ThreeEntsChained(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2d* c, bool& ab, bool& bc) {
  ab = Judge_ArcsChained(a, b);
  // Computed even when ab is false, so the caller can use either join alone.
  bc = Judge_ArcsChained(b, c);
  return ab && bc && Judge_ArcsChained(c, a);
}

bool Judge_EntListChained(CGeEnt2dList& list) {
  // A single element is never tested against itself.
  if (list.GetCount() < 2) return false;
  POSITION pos = list.GetHeadPosition();
  CGeEnt2d* first = list.GetNext(pos);
  CGeEnt2d* prev = first;
  while (pos != nullptr) {
    CGeEnt2d* cur = list.GetNext(pos);
    if (!Judge_ArcsChained(prev, cur)) return false;
    prev = cur;
  }
  return Judge_ArcsChained(prev, first);
}

bool Judge_EntListThreeChained(CGeEnt2dList& list) {
  if (list.GetCount() != 3) return false;
  POSITION pos = list.GetHeadPosition();
  CGeEnt2d* e1 = list.GetNext(pos);
  CGeEnt2d* e2 = list.GetNext(pos);
  CGeEnt2d* e3 = list.GetNext(pos);
  return Judge_ArcsChained(e1, e2) && Judge_ArcsChained(e2, e3) && Judge_ArcsChained(e3, e1);
}

int Judge_PtSideOfLine(CGeEnt2d* line, double x, double y) {
  CGeLine2d* l = dynamic_cast<CGeLine2d*>(line);
  if (l == nullptr) return 0;
  CGeVector2dEx dir(l->m_vecDir.x, l->m_vecDir.y);
  // The line's length is not read, so points beyond its ends get a side too; 0 also comes back
  // when the element is no line.
  return dir.SideOf(AcGeVector2d(x - l->m_ptStart.x, y - l->m_ptStart.y));
}
