// The list operations of the curve toolbox: moves, copies, translations, n-th items, searches
// and deletions over the pointer lists of chains, curves, points and path records.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/path/NodeRecords.h"
#include "plugin/path/SyncLine.h"

namespace {
// Hands every entry of src to the tail of dst and empties src.
template <class T, class A>
void MoveAll(CList<T, A>& src, CList<T, A>& dst) {
  // Only the pointers or values change lists, in their old order, behind whatever dst already
  // holds. Nothing is cloned or deleted, so whoever owns dst now owns the entries. The two lists
  // have to be different ones.
  if (src.IsEmpty()) return;
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) dst.AddTail(src.GetNext(pos));
  src.RemoveAll();
}

// The n-th entry (from 0) and its position; false and a null item when n is out of range.
template <class T, class A>
bool NthItem(const CList<T, A>& list, int n, T& item, POSITION& pos) {
  // The reset comes before the range check, so a failed call leaves a null pointer, or 0 for a
  // list of numbers.
  item = T();
  pos = nullptr;
  if (n < 0 || n >= list.GetCount()) return false;
  pos = list.FindIndex(n);
  if (pos == nullptr) return false;
  item = list.GetAt(pos);
  return true;
}

// For callers that need the entry but not its position.
template <class T, class A>
bool NthItem(const CList<T, A>& list, int n, T& item) {
  POSITION pos = nullptr;
  return NthItem(list, n, item, pos);
}

// Removes the n-th entry and deletes it; false when n is out of range.
template <class T>
bool DeleteNth(CList<T*, T*>& list, int n) {
  // The range is checked before FindIndex, so a negative or too large n leaves the list as it was.
  if (n < 0 || n >= list.GetCount()) return false;
  POSITION pos = list.FindIndex(n);
  if (pos == nullptr) return false;
  T* item = list.GetAt(pos);
  // The entry leaves the list before its object is deleted, so the list never holds a dangling
  // pointer. A null entry is removed too and counts as success.
  list.RemoveAt(pos);
  delete item;
  return true;
}

// Z is left out, so two points one above the other have distance 0.
double DistXY(const AcGePoint3d& a, const AcGePoint3d& b) { return kesgeo::Dist(a.x, a.y, b.x, b.y); }
}  // namespace

// ---- Moves ----
void CCurveHelper::MoveList_Curve(CurveList& src, CurveList& dst) { MoveAll(src, dst); }
void CCurveHelper::MoveList_Point3d(Point3dList& src, Point3dList& dst) { MoveAll(src, dst); }
void CCurveHelper::MoveList_Ent(EntList& src, EntList& dst) { MoveAll(src, dst); }
void CCurveHelper::MoveList_Track(CList<CAcDbTrack*, CAcDbTrack*>& src, CList<CAcDbTrack*, CAcDbTrack*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_Track4Axis(CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*>& src,
                                       CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_Track4AxisNode(CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& src,
                                           CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_Int(CList<int*, int*>& src, CList<int*, int*>& dst) { MoveAll(src, dst); }
void CCurveHelper::MoveList_Bool(BoolPtrList& src, BoolPtrList& dst) { MoveAll(src, dst); }
void CCurveHelper::MoveList_SyncLine(CList<CSyncLine*, CSyncLine*>& src, CList<CSyncLine*, CSyncLine*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_ClearAngle(CList<CNode_ClearAngle*, CNode_ClearAngle*>& src,
                                       CList<CNode_ClearAngle*, CNode_ClearAngle*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_Pause(CList<CNode_Pause*, CNode_Pause*>& src, CList<CNode_Pause*, CNode_Pause*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_TaperPause(CList<CNode_TaperPause*, CNode_TaperPause*>& src,
                                       CList<CNode_TaperPause*, CNode_TaperPause*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_WireChange(CList<CNode_WireChange*, CNode_WireChange*>& src,
                                       CList<CNode_WireChange*, CNode_WireChange*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_TimeWait(CList<CNode_TimeWait*, CNode_TimeWait*>& src,
                                     CList<CNode_TimeWait*, CNode_TimeWait*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_Path(CList<CAcDbPath*, CAcDbPath*>& src, CList<CAcDbPath*, CAcDbPath*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_Graft(CList<CNode_Graft*, CNode_Graft*>& src, CList<CNode_Graft*, CNode_Graft*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_Line(CList<AcDbLine*, AcDbLine*>& src, CList<AcDbLine*, AcDbLine*>& dst) {
  MoveAll(src, dst);
}
void CCurveHelper::MoveList_Id(IdList& src, IdList& dst) { MoveAll(src, dst); }

// Taking from the tail reverses the order: from 1 2 3 4 with n = 2, dst receives 4 and then 3.
// When n covers the whole list, the entries move in head order whichever end was asked for. A
// negative n moves nothing.
void CCurveHelper::MoveList_EntCount(EntList& src, EntList& dst, int n, bool fromHead) {
  if (n >= src.GetCount()) {
    MoveAll(src, dst);
    return;
  }
  for (int i = 0; i < n && !src.IsEmpty(); ++i) dst.AddTail(fromHead ? src.RemoveHead() : src.RemoveTail());
}

// ---- Copies ----
void CCurveHelper::CopyList_Ent(const EntList& src, EntList& dst) {
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = src.GetNext(pos);
    if (e != nullptr) dst.AddTail(e->Clone());
  }
}

void CCurveHelper::CopyList_Curve(const CurveList& src, CurveList& dst) {
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* c = src.GetNext(pos);
    if (c == nullptr) continue;
    // clone returns a general runtime object, hence the cast back to a curve. The copy is not in
    // any database, so the owner of dst has to delete it or append it.
    AcDbCurve* copy = AcDbCurve::cast(c->clone());
    if (copy != nullptr) dst.AddTail(copy);
  }
}

void CCurveHelper::CopyList_Point3d(const Point3dList& src, Point3dList& dst) {
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) {
    const AcGePoint3d* p = src.GetNext(pos);
    if (p != nullptr) dst.AddTail(new AcGePoint3d(*p));
  }
}

// The flags are held by pointer, so each copy gets its own bool on the heap, which DeleteBoolList
// releases later.
void CCurveHelper::CopyList_Bool(const BoolPtrList& src, BoolPtrList& dst) {
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) {
    const bool* b = src.GetNext(pos);
    if (b != nullptr) dst.AddTail(new bool(*b));
  }
}

void CCurveHelper::CopyList_TaperPause(const CList<CNode_TaperPause*, CNode_TaperPause*>& src,
                                       CList<CNode_TaperPause*, CNode_TaperPause*>& dst) {
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) {
    const CNode_TaperPause* node = src.GetNext(pos);
    if (node == nullptr) continue;
    // The record is filled in two steps: built empty first, then given the values of the source
    // through CopyConstruct.
    CNode_TaperPause* copy = new CNode_TaperPause();
    copy->CopyConstruct(*node);
    dst.AddTail(copy);
  }
}

void CCurveHelper::CopyList_OffsetNode(const CList<COffsetNode*, COffsetNode*>& src,
                                       CList<COffsetNode*, COffsetNode*>& dst) {
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) {
    const COffsetNode* node = src.GetNext(pos);
    if (node != nullptr) dst.AddTail(node->Clone());
  }
}

// Takes the half-open range from the first position up to but not including the second; a null end
// position runs to the tail. Unlike CopyList_Ent it shares the elements instead of cloning them,
// so only one of the two lists may delete them.
void CCurveHelper::CopyListRange_Ent(const EntList& src, POSITION from, POSITION to, EntList& dst) {
  if (from == to) return;
  for (POSITION pos = from; pos != nullptr && pos != to;) dst.AddTail(src.GetNext(pos));
}

// ---- Arrays ----
void CCurveHelper::MoveArray_Double(CArray<double, double>& src, CArray<double, double>& dst) {
  for (int i = 0; i < src.GetSize(); ++i) dst.Add(src[i]);
  src.SetSize(0);
}
void CCurveHelper::MoveArray_Int(CArray<int, int>& src, CArray<int, int>& dst) {
  for (int i = 0; i < src.GetSize(); ++i) dst.Add(src[i]);
  src.SetSize(0);
}
// Each value becomes a heap bool that the list's owner has to delete, for instance with
// DeleteBoolList.
void CCurveHelper::MoveArrayToList_Bool(BoolArray& src, BoolPtrList& dst) {
  if (src.GetSize() == 0) return;
  for (int i = 0; i < src.GetSize(); ++i) dst.AddTail(new bool(src[i]));
  src.SetSize(0);
}
// The array copies append and do not clear dst first, so a caller that wants an exact copy passes
// an empty array.
void CCurveHelper::CopyArray_Double(const CArray<double, double>& src, CArray<double, double>& dst) {
  for (int i = 0; i < src.GetSize(); ++i) dst.Add(src[i]);
}
void CCurveHelper::CopyArray_Int(const CArray<int, int>& src, CArray<int, int>& dst) {
  for (int i = 0; i < src.GetSize(); ++i) dst.Add(src[i]);
}
void CCurveHelper::CopyArray_Bool(const BoolArray& src, BoolArray& dst) {
  for (int i = 0; i < src.GetSize(); ++i) dst.Add(src[i]);
}

// ---- Translation ----
void CCurveHelper::MoveCurveList(CurveList& curves, double dx, double dy, double dz) {
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) MoveCurve(curves.GetNext(pos), dx, dy, dz);
}

// The exact class picks the branch, because isA does not match base classes. A curve of a class
// not listed here stays where it is. The curve has to be writable, that is open for write or not
// yet in a database.
void CCurveHelper::MoveCurve(AcDbCurve* curve, double dx, double dy, double dz) {
  if (curve == nullptr) return;
  AcRxClass* cls = curve->isA();
  if (cls == AcDbLine::desc()) {
    AcDbLine* line = static_cast<AcDbLine*>(curve);
    AcGePoint3d s = line->startPoint(), e = line->endPoint();
    // The points are local copies, so changing them in place has no effect on the line until the
    // setter is called.
    line->setStartPoint(TranslatePoint3d(s, dx, dy, dz));
    line->setEndPoint(TranslatePoint3d(e, dx, dy, dz));
  } else if (cls == AcDbArc::desc()) {
    AcDbArc* arc = static_cast<AcDbArc*>(curve);
    AcGePoint3d c = arc->center();
    // Moving the centre is enough: radius and angles do not change under a translation.
    arc->setCenter(TranslatePoint3d(c, dx, dy, dz));
  } else if (cls == AcDbCircle::desc()) {
    AcDbCircle* circle = static_cast<AcDbCircle*>(curve);
    AcGePoint3d c = circle->center();
    circle->setCenter(TranslatePoint3d(c, dx, dy, dz));
  } else if (cls == AcDbPolyline::desc()) {
    AcDbPolyline* pl = static_cast<AcDbPolyline*>(curve);
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      AcGePoint2d p = kesgeo::PlineVertex(*pl, i);
      // setPointAt expects the polyline's own coordinates, so the shifted vertex goes through
      // PlineOwnPoint first. Only dx and dy reach a polyline, and the bulges stay valid because a
      // translation keeps the shape.
      pl->setPointAt(i, kesgeo::PlineOwnPoint(*pl, TranslatePoint2d(p, dx, dy)));
    }
  }
}

void CCurveHelper::MoveEntList(EntList& list, double dx, double dy, double dz) {
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) MoveEnt(list.GetNext(pos), dx, dy, dz);
}

// The elements are two-dimensional, so dz has no effect; a null element is ignored.
void CCurveHelper::MoveEnt(CGeEnt2d* element, double dx, double dy, double dz) {
  (void)dz;
  if (element != nullptr) element->Move(dx, dy);
}

// Changes the caller's point and returns that same point, so the call can stand directly inside a
// setter's argument list. Pass a copy when the old position is still needed.
AcGePoint3d& CCurveHelper::TranslatePoint3d(AcGePoint3d& p, double dx, double dy, double dz) {
  p.x += dx;
  p.y += dy;
  p.z += dz;
  return p;
}

AcGePoint2d& CCurveHelper::TranslatePoint2d(AcGePoint2d& p, double dx, double dy) {
  p.x += dx;
  p.y += dy;
  return p;
}

bool CCurveHelper::DeletePoint3dAt(Point3dList& list, int n) { return DeleteNth(list, n); }
bool CCurveHelper::DeleteCurveAt(CurveList& list, int n) { return DeleteNth(list, n); }

// ---- N-th items ----
bool CCurveHelper::GetCurveAt(const CurveList& list, int n, AcDbCurve*& item) { return NthItem(list, n, item); }
bool CCurveHelper::GetEntAt(const EntList& list, int n, CGeEnt2d*& item) { return NthItem(list, n, item); }
bool CCurveHelper::GetPoint3dAt(const Point3dList& list, int n, AcGePoint3d*& item) {
  return NthItem(list, n, item);
}
// CPtrList is not a CList template, so NthItem cannot take it and the same steps are written out
// here.
bool CCurveHelper::GetItemAt(const CPtrList& list, int n, void*& item) {
  item = nullptr;
  if (n < 0 || n >= list.GetCount()) return false;
  POSITION pos = list.FindIndex(n);
  if (pos == nullptr) return false;
  item = list.GetAt(pos);
  return true;
}
bool CCurveHelper::GetClearAngleNodeAt(const CList<CNode_ClearAngle*, CNode_ClearAngle*>& list, int n,
                                       CNode_ClearAngle*& item) {
  return NthItem(list, n, item);
}
bool CCurveHelper::GetGraftNodeAt(const CList<CNode_Graft*, CNode_Graft*>& list, int n, CNode_Graft*& item,
                                  POSITION& pos) {
  return NthItem(list, n, item, pos);
}
// A miss sets value to 0, which may also be a stored number, so only the return value tells the
// two apart.
bool CCurveHelper::GetDoubleAt(const CList<double, double>& list, int n, double& value) {
  return NthItem(list, n, value);
}

// ---- Searches ----
bool CCurveHelper::PtIsInPointList(const AcGePoint3d& pt, const Point3dList& list) {
  int index = 0;
  return FindPtInPoint3dList(pt, index, list);
}

// The first point in list order nearer than 0.001 in XY wins, even if a later one is closer. The
// index counts null entries as well, so it fits GetPoint3dAt. It is left unchanged on a miss.
bool CCurveHelper::FindPtInPoint3dList(const AcGePoint3d& pt, int& index, const Point3dList& list) {
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i) {
    const AcGePoint3d* p = list.GetNext(pos);
    if (p != nullptr && DistXY(pt, *p) < 0.001) {
      index = i;
      return true;
    }
  }
  return false;
}

// Works like FindPtInPoint3dList with a tighter limit that includes its bound: a point 0.0007 away
// is found there but not here.
bool CCurveHelper::FindPtIndex(const AcGePoint3d& pt, int& index, const Point3dList& list) {
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i) {
    const AcGePoint3d* p = list.GetNext(pos);
    if (p != nullptr && DistXY(pt, *p) <= 0.0005) {
      index = i;
      return true;
    }
  }
  return false;
}

bool CCurveHelper::ValueIsInList(double x, const CList<double, double>& list) {
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    // Compared with a tolerance, since computed values seldom agree to the last bit.
    if (std::fabs(list.GetNext(pos) - x) <= 0.0001) return true;
  }
  return false;
}

bool CCurveHelper::FindNodeById(CGeEnt2d*& e, int id, const EntList& list) {
  POSITION pos = nullptr;
  return FindNodeById_Pos(e, pos, id, list);
}

bool CCurveHelper::FindNodeById_Pos(CGeEnt2d*& e, POSITION& pos, int id, const EntList& list) {
  // A negative id finds nothing, so an element with a negative id cannot be reached this way.
  if (id < 0 || list.IsEmpty()) return false;
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) {
    // GetNext moves p on to the following entry, so the position of the current one is kept
    // beforehand.
    POSITION at = p;
    CGeEnt2d* cur = list.GetNext(p);
    if (cur != nullptr && cur->m_nID == id) {
      e = cur;
      pos = at;
      return true;
    }
  }
  return false;
}

// The two points may come in either order. p1 is matched in 3D against one end of the record, and
// p2 is then compared in XY with the opposite end. With lower (0,0,0) and upper (5,0,40), p1 =
// (5,0,40) picks the upper end, and p2 = (0,0,7) still matches, because its height is not looked
// at.
bool CCurveHelper::FindTaperPauseNode(const AcGePoint3d& p1, const AcGePoint3d& p2, CNode_TaperPause*& node,
                                      POSITION& pos, int& index,
                                      const CList<CNode_TaperPause*, CNode_TaperPause*>& list) {
  int i = 0;
  for (POSITION p = list.GetHeadPosition(); p != nullptr; ++i) {
    POSITION at = p;
    CNode_TaperPause* cur = list.GetNext(p);
    // The counter advances in the loop header, so a skipped null entry still takes up an index.
    if (cur == nullptr) continue;
    const AcGePoint3d* other = nullptr;
    if (p1.distanceTo(cur->m_ptLower) < 0.001)
      other = &cur->m_ptUpper;
    else if (p1.distanceTo(cur->m_ptUpper) < 0.001)
      other = &cur->m_ptLower;
    if (other != nullptr && DistXY(p2, *other) < 0.001) {
      node = cur;
      pos = at;
      index = i;
      return true;
    }
  }
  return false;
}

// ---- Deletion ----
void CCurveHelper::DeleteEntList(EntList& list) { DeleteEntListAll(list); }

void CCurveHelper::DeleteCurveList(CurveList& list) {
  // The list must own its curves, and none may be resident in a database. Deleting a null entry
  // does nothing.
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) delete list.GetNext(pos);
  list.RemoveAll();
}

void CCurveHelper::DeleteBoolList(BoolPtrList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) delete list.GetNext(pos);
  list.RemoveAll();
}

// Both ends are included and may come in either order: a = 4, b = 1 on a chain of six deletes
// elements 1 to 4 and leaves two. An upper index past the tail is cut back to the last element.
void CCurveHelper::DeleteEntRange(EntList& list, int a, int b) {
  if (list.IsEmpty()) return;
  if (b < a) std::swap(a, b);
  const int first = std::max(a, 0);
  if (first >= list.GetCount()) return;
  // A last index below 0 has no element: the deletion then runs to the end of the chain.
  const int last = b < 0 ? list.GetCount() - 1 : std::min(b, list.GetCount() - 1);
  POSITION pos = list.FindIndex(first);
  for (int i = first; i <= last && pos != nullptr; ++i) {
    POSITION at = pos;
    // The walk steps on before the entry is removed, because RemoveAt makes its position invalid.
    CGeEnt2d* e = list.GetNext(pos);
    list.RemoveAt(at);
    delete e;
  }
}

// The result is dropped, so an index out of range passes silently and changes nothing.
void CCurveHelper::DeletePauseNodeAt(CList<CNode_Pause*, CNode_Pause*>& list, int n) { DeleteNth(list, n); }

void CCurveHelper::DeleteWireChangeNodeAt(CList<CNode_WireChange*, CNode_WireChange*>& list, int n) {
  DeleteNth(list, n);
}

// Null lines are skipped, the others cloned, so dst has its own objects.
void CCurveHelper::CopyList_SyncLine(const CList<CSyncLine*, CSyncLine*>& src, CList<CSyncLine*, CSyncLine*>& dst) {
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) {
    const CSyncLine* line = src.GetNext(pos);
    if (line != nullptr) dst.AddTail(line->Clone());
  }
}

// Shifts one end of every line: the lower point when second is true, otherwise the upper one. The
// third coordinate is not touched.
void CCurveHelper::MoveNodePoints(CList<CSyncLine*, CSyncLine*>& lines, double dx, double dy, bool second) {
  for (POSITION pos = lines.GetHeadPosition(); pos != nullptr;) {
    CSyncLine* line = lines.GetNext(pos);
    if (line == nullptr) continue;
    double* p = second ? line->m_ptLower : line->m_ptUpper;
    p[0] += dx;
    p[1] += dy;
  }
}

