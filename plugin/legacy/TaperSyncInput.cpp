// Parts of the legacy taper builder that its run does not call: sync pairs asked for at the
// command line and ordered along the upper chain, point list helpers, a closed-curve pick, the
// point before the start, and the curve dumps.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/win/debug.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/legacy/CmdKVLegacyTaper.h"
#include "plugin/legacy/GeEntPoints.h"

using legacy::GeStartOf;

// Any answer other than Y or N asks again; N or a cancelled prompt leaves sync untouched. New
// pairs join those already in sync, and the whole list is then ordered along upper.
void CCmdKVLegacyTaper::Input_SyPoints(CGeEnt2dList& upper, CGeEnt2dList&, CSyPointList& sync) {
  char answer[160];
  for (;;) {
    answer[0] = '\0';
    if (acedGetString(1, "是否需要增加同步点？ <Y / N>", answer, sizeof answer) != RTNORM) return;
    if (std::strcmp(answer, "N") == 0 || std::strcmp(answer, "n") == 0) return;
    if (std::strcmp(answer, "Y") == 0 || std::strcmp(answer, "y") == 0) break;
  }
  for (;;) {
    ads_point up = {0, 0, 0}, low = {0, 0, 0};
    if (acedGetPoint(nullptr, "\n增加同步点(上点):请在上表面输入一点:", up) != RTNORM) break;
    // Stopping here drops the upper point just given, while earlier pairs stay and are still
    // sorted.
    if (acedGetPoint(nullptr, "\n增加同步点(下点):请在下表面输入一点::", low) != RTNORM) break;
    auto* sp = new SyPoint;
    sp->m_ptUpper.set(up[0], up[1], 0);
    sp->m_ptLower.set(low[0], low[1], 0);
    sync.AddTail(sp);
  }
  Sort_SyPointsAlongChain(upper, sync);
}

// Scans by planar distance from the element's start. The strict comparison lets the earlier entry
// win a tie; an empty table gives -1.
int CCmdKVLegacyTaper::Search_NearestSyPoint(CGeEnt2d* ent, SyPoint* const* table, int count) {
  const AcGePoint2d s = GeStartOf(ent);
  int best = -1;
  double nearest = 0;
  for (int i = 0; i < count; ++i) {
    const double d = s.distanceTo(AcGePoint2d(table[i]->m_ptUpper.x, table[i]->m_ptUpper.y));
    if (best < 0 || d < nearest) {
      best = i;
      nearest = d;
    }
  }
  return best;
}

// Chain order comes from the outer loop, order within a line from repeated nearest picks. If no
// pair lies on the chain, sync keeps its contents.
void CCmdKVLegacyTaper::Sort_SyPointsAlongChain(CGeEnt2dList& upper, CSyPointList& sync) {
  CSyPointList ordered;
  for (POSITION pe = upper.GetHeadPosition(); pe;) {
    CGeEnt2d* e = upper.GetNext(pe);
    const AcGePoint2d s = GeStartOf(e);
    std::vector<SyPoint*> on;
    for (POSITION ps = sync.GetHeadPosition(); ps;) {
      const POSITION here = ps;
      SyPoint* sp = sync.GetNext(ps);
      const AcGePoint2d p(sp->m_ptUpper.x, sp->m_ptUpper.y);
      // A point within 0.001 of this element's start is left for the element that ends there. At
      // the head of an open chain there may be none, and the pair stays unplaced.
      if (e->IsPtOnEnt(p.x, p.y) && p.distanceTo(s) >= 0.001) {
        on.push_back(sp);
        sync.RemoveAt(here);
      }
    }
    if (e->m_nType == GE_KIND_LINE) {
      while (!on.empty()) {
        const int i = Search_NearestSyPoint(e, on.data(), static_cast<int>(on.size()));
        ordered.AddTail(on[i]);
        on.erase(on.begin() + i);
      }
    } else {
      // Pairs on other kinds of element keep the order they had in sync.
      for (SyPoint* sp : on) ordered.AddTail(sp);
    }
  }
  if (ordered.IsEmpty()) return;
  Delete_SyPointList(sync);  // the points on no element are dropped
  // These are the same objects taken out above, not copies, so they had to leave sync before its
  // remaining pairs were deleted.
  for (POSITION pos = ordered.GetHeadPosition(); pos;) sync.AddTail(ordered.GetNext(pos));
}

// Appends one newly allocated point per pair to each list in the same order, so the two results
// match by position if they started equally long.
void CCmdKVLegacyTaper::Trans_SyPointsTo3d(const CSyPointList& sync, CPoint3dList& upperPts,
                                           CPoint3dList& lowerPts) const {
  for (POSITION pos = sync.GetHeadPosition(); pos;) {
    const SyPoint* sp = sync.GetNext(pos);
    upperPts.AddTail(new AcGePoint3d(sp->m_ptUpper.x, sp->m_ptUpper.y, m_doHeight));
    lowerPts.AddTail(new AcGePoint3d(sp->m_ptLower.x, sp->m_ptLower.y, 0));
  }
}

void CCmdKVLegacyTaper::Move_GeEntList(CGeEnt2dList& chain, double dx, double dy) {
  for (POSITION pos = chain.GetHeadPosition(); pos;) chain.GetNext(pos)->Move(dx, dy);
}

// Copies pointers, not points: both lists then refer to the same objects, which must be deleted
// through one of them alone.
void CCmdKVLegacyTaper::Copy_PointList(const CPoint3dList& from, CPoint3dList& to) {
  for (POSITION pos = from.GetHeadPosition(); pos;) to.AddTail(from.GetNext(pos));
}

// Extends the line from ref through the run's start s. With flag false, s = (4, 0) and ref = (0,
// 0) give d = 4, step 2 and out = (6, 0); from d = 10 up, or with flag set, the step is 5. If a
// list is empty or the curve cannot be opened, out is unchanged.
void CCmdKVLegacyTaper::Calc_PointBeforeStart(const CCurveIdList& curves, const CCurveDirList& dirs, bool flag,
                                              const AcGePoint3d& ref, AcGePoint3d& out) {
  if (curves.IsEmpty() || dirs.IsEmpty()) return;
  AcDbCurve* c = OpenCurve(curves.GetHead());
  if (c == nullptr) return;
  AcGePoint3d s, e;
  c->getStartPoint(s);
  c->getEndPoint(e);
  c->close();
  if (!dirs.GetHead()) std::swap(s, e);
  const double d = s.distanceTo(ref);
  const double step = (!flag && d < 10) ? d / 2 : 5.0;
  if (d <= 0) {
    out = s;
    return;
  }
  out.set(s.x + (s.x - ref.x) / d * step, s.y + (s.y - ref.y) / d * step, s.z);
}

// False means cancelled. True also covers a missed pick or an open curve, which add nothing, so
// the lists show whether a curve was taken.
bool CCmdKVLegacyTaper::SelectClosedCurve(CCurveIdList& curves, CCurveDirList& dirs) {
  AcDbObjectId id;
  const int rc = PickOneEntity(id);
  if (rc == RTCAN) return false;
  AcDbCurve* c = rc == RTNORM && !id.isNull() ? OpenCurve(id) : nullptr;
  if (c == nullptr) return true;
  const bool closed = c->isClosed();
  c->close();
  if (closed) {
    curves.AddTail(id);
    dirs.AddTail(true);
  }
  return true;
}

void CCmdKVLegacyTaper::Dump_SyPoints(const CPoint3dList& points) {
  char text[96];
  std::snprintf(text, sizeof text, "\n本同步点链表共有 %d 个同步点:", static_cast<int>(points.GetCount()));
  OutputDebugStringA(text);
  for (POSITION pos = points.GetHeadPosition(); pos;) {
    const AcGePoint3d* p = points.GetNext(pos);
    std::snprintf(text, sizeof text, "\n%f, %f", p->x, p->y);
    OutputDebugStringA(text);
  }
}

void CCmdKVLegacyTaper::Dump_Curve(AcDbObjectId id, bool dir) {
  AcDbCurve* c = OpenCurve(id);
  if (c == nullptr) return;
  OutputDebugStringA("\n");
  OutputDebugStringA("本 AcDbCurve 图元: \n");
  char text[192];
  AcRxClass* cls = c->isA();
  // The class must match exactly; an object of a derived class prints the heading alone.
  if (cls == AcDbLine::desc()) {
    AcGePoint3d s, e;
    c->getStartPoint(s);
    c->getEndPoint(e);
    std::snprintf(text, sizeof text, "\n线段起点: %f,%f  线段起点:%f,%f", s.x, s.y, e.x, e.y);
    OutputDebugStringA(text);
  } else if (cls == AcDbArc::desc()) {
    const AcDbArc* a = AcDbArc::cast(c);
    AcGePoint3d s, e;
    c->getStartPoint(s);
    c->getEndPoint(e);
    std::snprintf(text, sizeof text, "\n圆弧圆心: %f,%f 半径:%f 起点: %f,%f  终点:%f,%f", a->center().x, a->center().y,
                  a->radius(), s.x, s.y, e.x, e.y);
    OutputDebugStringA(text);
  } else if (cls == AcDbPolyline::desc()) {
    const AcDbPolyline* pl = AcDbPolyline::cast(c);
    const unsigned n = pl->numVerts();
    for (unsigned k = 0; k < n; ++k) {
      // k counts in running order, i is the stored vertex: with four vertices and dir false, k = 0
      // reads vertex 3.
      const unsigned i = dir ? k : n - 1 - k;
      AcGePoint2d p = kesgeo::PlineVertex(*pl, i);
      std::snprintf(text, sizeof text, "Pline 第 %d 点 : %f,%f\n", static_cast<int>(k), p.x, p.y);
      OutputDebugStringA(text);
    }
  }
  c->close();
}

// Pairs curves with directions by position and stops at the end of the shorter list.
void CCmdKVLegacyTaper::Dump_CurveList(const CCurveIdList& curves, const CCurveDirList& dirs) {
  POSITION pd = dirs.GetHeadPosition();
  for (POSITION pc = curves.GetHeadPosition(); pc && pd;) Dump_Curve(curves.GetNext(pc), dirs.GetNext(pd));
}
