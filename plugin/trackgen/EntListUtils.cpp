/*
 * Offsets, copies and frees the raw-pointer lists that hold a chain's elements, and moves the ends
 * of single elements. The lists own their items, so copies are deep and every filled list has to
 * be released by a FreeList call. The two offsets share one routine and differ only in its mode;
 * the two head copies share one walk that skips null entries.
 */
#include "plugin/trackgen/EntListUtils.h"

#include <cmath>

#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/offset/OffsetEx.h"
#include "plugin/path/AcDbTrack4Axis.h"

namespace {

// The offset of both list routines; mode 1 removes the elements inserted between kept ones.
void OffsetWithMode(CGeEnt2dList& list, double d, int s, uint8_t mode) {
  COffsetEx offset(&list);
  offset.SetParam(d, s, 0, mode);
  // The generator keeps short elements and checks crossings over four neighbours, whatever the
  // settings file says.
  offset.m_doThreshold_Delete = 0.0;
  offset.m_bCrossCheck = 1;
  offset.m_nCross_CheckNum = 4;
  // Runs last because it works with the values set above. The engine was given the caller's list
  // by address, so the result replaces the chain there.
  offset.Offset();
}

template <class T>
void DeleteItems(CList<T*, T*>& list) {
  DeleteList(list);
}

// Walks n non-null entries from pos, handing each to `take`; with advance pos ends past them.
template <class T, class Take>
void TakeHead(POSITION& pos, int n, bool advance, const CList<T*, T*>& source, Take take) {
  POSITION p = pos;
  int taken = 0;
  // Null entries are passed over without being counted: with n = 2 and entries a, null, b, c, the
  // walk takes a and b and p ends on c. A list that runs out first just gives fewer items.
  while (p && taken < n) {
    T* item = source.GetNext(p);
    if (item == nullptr) continue;
    take(item);
    ++taken;
  }
  if (advance) pos = p;
}

}  // namespace

void NumberEntList(CGeEnt2dList& list) { CCurveHelper::NumberEntList(list); }

void OffsetEntList(CGeEnt2dList& list, double d, int s) { OffsetWithMode(list, d, s, 0); }

void OffsetEntList_Ex(CGeEnt2dList& list, double d, int s) { OffsetWithMode(list, d, s, 1); }

void CloneEntList(const CGeEnt2dList& source, CGeEnt2dList& dest) {
  for (POSITION pos = source.GetHeadPosition(); pos;) {
    CGeEnt2d* e = source.GetNext(pos);
    if (e) dest.AddTail(e->Clone());
  }
}

void CloneEntList_Head(const CGeEnt2dList*, POSITION& pos, int n, bool advance, const CGeEnt2dList& source,
                       CGeEnt2dList& dest) {
  TakeHead(pos, n, advance, source, [&](CGeEnt2d* e) { dest.AddTail(e->Clone()); });
}

void CopyDoubleList_Head(const CDoublePtrList*, POSITION& pos, int n, bool advance, const CDoublePtrList& source,
                         CDoublePtrList& dest) {
  // Each value gets its own allocation, so the two lists can be freed independently.
  TakeHead(pos, n, advance, source, [&](double* v) { dest.AddTail(new double(*v)); });
}

void FreeList_Ent(CGeEnt2dList& list) { DeleteEntListAll(list); }
void FreeList_Curve(CList<AcDbCurve*, AcDbCurve*>& list) { DeleteItems(list); }
void FreeList_Track4AxisNode(CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& list) { DeleteItems(list); }
void FreeList_Double(CDoublePtrList& list) { DeleteItems(list); }
void FreeList_Point2d(CList<AcGePoint2d*, AcGePoint2d*>& list) { DeleteItems(list); }
void FreeList_Point3d(CList<AcGePoint3d*, AcGePoint3d*>& list) { DeleteItems(list); }
void FreeList_Bool(CList<bool*, bool*>& list) { DeleteItems(list); }

namespace {
// The angle of p seen from the arc's centre.
double AngleTo(const CGeEnt2d* e, const AcGePoint2d& p) {
  // The cast is unchecked, so callers test for GE_KIND_ARC first.
  const CGeArc2d* a = static_cast<const CGeArc2d*>(e);
  // Radians from -pi to pi: a point straight below the centre gives -pi/2, not 3pi/2.
  return std::atan2(p.y - a->m_ptCenter.y, p.x - a->m_ptCenter.x);
}
}  // namespace

void SetStartAtPt(CGeEnt2d* e, const AcGePoint2d& p) {
  // For an arc only the direction of p from the centre counts, its distance is ignored, so p has
  // to lie on the arc already.
  if (e->m_nType == GE_KIND_ARC) e->SetStartAngle(AngleTo(e, p));
  else e->SetStartPt(p.x, p.y);
}

void SetEndAtPt(CGeEnt2d* e, const AcGePoint2d& p) {
  if (e->m_nType == GE_KIND_ARC) e->SetEndAngle(AngleTo(e, p));
  else e->SetEndPt(p.x, p.y);
}
