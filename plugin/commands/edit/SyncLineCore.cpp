/*
 * Creates sync lines, which join a point of the lower contour to a point of the upper one, and
 * stores them in a path. The path's curves first become lists of elements; an end point is then
 * located on such a list as an element index and a fraction of the whole length. NewSyncLine
 * combines two located ends, and the sorting functions order lines by their lower fraction and
 * drop those that repeat or cross. WriteSync_ToPath puts the result into the path together with
 * the entities that display it. Lines are plain pointers, so each step has to settle who deletes
 * them.
 */
#include "plugin/commands/edit/SyncLineCore.h"

#include <cmath>

#include "platform/cad/AcutPrint.h"
#include "platform/mfc/ui/Dialog.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/path/PathLists.h"

namespace kessync {
namespace {
// A distance for points and heights, but also the limit within which a contour fraction counts as
// 0.
constexpr double kTol = 0.0001;
// Compares contour fractions, which run from 0 to 1, when lines are ordered.
constexpr double kOrderEps = 0.00001;
// In radians.
constexpr double kAngleEps = 1e-6;
constexpr double kTwoPi = 6.283185307179586476925;
const char* const kPolylineInContour = "CAcDbPath4AxisHelper::Trans_CurveToEnt(...)函数出现AcDbPolyline";
const char* const kInsertFailed = "\n同步线(%.3f, %.3f, 0, %.3f, %.3f, %.3f )插入失败！";
const char* const kDuplicate = "\n系统检测到有相同的同步线,已经自动删除！";
const char* const kCrossing = "\n系统检测到有交叉的同步线,已经自动删除！";

}  // namespace

void Trans_ContourToEnt(const CCurvePtrList& curves, const CBoolPtrList& dirs, CGeEnt2dList& out) {
  // The two lists run in parallel, one direction flag per curve; with unequal counts they cannot
  // be paired and nothing is added.
  if (curves.IsEmpty() || curves.GetCount() != dirs.GetCount()) return;
  POSITION cpos = curves.GetHeadPosition(), dpos = dirs.GetHeadPosition();
  while (cpos != nullptr && dpos != nullptr) {
    // Both positions advance before any test can skip the curve, so the following curves keep
    // their own flags.
    AcDbCurve* curve = curves.GetNext(cpos);
    const bool* flag = dirs.GetNext(dpos);
    if (curve == nullptr) continue;
    AcRxClass* cls = curve->isA();
    if (cls == AcDbPolyline::desc()) {
      AfxMessageBox(kPolylineInContour, MB_OK);
      continue;
    }
    // Curves other than lines and arcs are left out, so an element's index in the result can be
    // lower than its curve's index in the path.
    if (cls != AcDbLine::desc() && cls != AcDbArc::desc()) continue;
    // A null flag counts as false. Elements are appended; what the list already held stays.
    CCurveHelper::Trans_CurveToEnt_Single(out, curve, flag != nullptr && *flag);
  }
}

namespace {

double Dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// Moves the point onto the element: the foot of the perpendicular on a line, the point of the
// circle in the point's direction on an arc.
void ProjectOnEnt(CGeEnt2d* e, double& x, double& y) {
  if (e->m_nType == GE_KIND_LINE) {
    const CGeLine2d* l = static_cast<CGeLine2d*>(e);
    // The signed length along the line from its start, given a unit direction. It is not limited
    // to the element: from start (0, 0) with direction (1, 0), the point (5, 0.00005) moves to (5,
    // 0).
    const double t = (x - l->m_ptStart.x) * l->m_vecDir.x + (y - l->m_ptStart.y) * l->m_vecDir.y;
    x = l->m_ptStart.x + t * l->m_vecDir.x;
    y = l->m_ptStart.y + t * l->m_vecDir.y;
  } else if (e->m_nType == GE_KIND_ARC) {
    const CGeArc2d* a = static_cast<CGeArc2d*>(e);
    const double d = Dist(x, y, a->m_ptCenter.x, a->m_ptCenter.y);
    // The centre has no direction to project along and would divide by zero.
    if (d <= 0.0) return;
    x = a->m_ptCenter.x + (x - a->m_ptCenter.x) * a->m_dRadius / d;
    y = a->m_ptCenter.y + (y - a->m_ptCenter.y) * a->m_dRadius / d;
  }
}

EntHit OnArc(double x, double y, CGeArc2d* a, double tol, double& distance) {
  double sx, sy, ex, ey;
  a->GetStartPoint(sx, sy);
  a->GetEndPoint(ex, ey);
  // Tested before the end, so on a full circle, where both coincide, the start wins with distance
  // 0.
  if (Dist(x, y, sx, sy) <= tol) {
    distance = 0.0;
    return EntHit::kStart;
  }
  const double length = a->GetLength();
  if (Dist(x, y, ex, ey) <= tol) {
    distance = length;
    return EntHit::kEnd;
  }
  // Off the circle by more than the tolerance; from here on the angle alone decides.
  if (std::fabs(Dist(x, y, a->m_ptCenter.x, a->m_ptCenter.y) - a->m_dRadius) > tol) return EntHit::kNone;
  const double a1 = a->m_dAngle1, a2 = a->m_dAngle2;
  const bool ccw = a->m_bDir != 0;
  // atan2 gives -pi to pi, while the arc's angles may lie past pi, so a whole turn is added until
  // the angle reaches a1. With a1 = 5.5 and a2 = 7.0, a point at 0.2 becomes 6.483 and lies
  // inside.
  double theta = std::atan2(y - a->m_ptCenter.y, x - a->m_ptCenter.x);
  for (int round = 0; round < 2; ++round) {
    if (std::fabs(theta - a1) < kAngleEps) {
      // The angles run from a1 up to a2, so a clockwise arc starts at a2 and meets a1 at its end.
      distance = ccw ? 0.0 : length;
      return ccw ? EntHit::kStart : EntHit::kEnd;
    }
    if (std::fabs(theta - a2) < kAngleEps) {
      distance = ccw ? length : 0.0;
      return ccw ? EntHit::kEnd : EntHit::kStart;
    }
    if (theta >= a1) break;
    theta += kTwoPi;
  }
  // Takes back a turn that carried the angle past the arc; if it still does not fit, the range
  // test refuses it.
  if (theta > a2) theta -= kTwoPi;
  if (!IsValueInRange(theta, a1 - kAngleEps, a2 + kAngleEps, 0.0)) return EntHit::kNone;
  // Arc length from the start in travel direction. With radius 10, angles 0 to 1 and a point at
  // 0.25, this gives 2.5 counterclockwise and 7.5 clockwise.
  distance = ccw ? a->m_dRadius * (theta - a1) : a->m_dRadius * (a2 - theta);
  return EntHit::kInside;
}
}  // namespace

void Trans_ContoursToEnt(const CAcDbPath4AxisNew& path, CGeEnt2dList& btm, CGeEnt2dList& top) {
  Trans_ContourToEnt(path.m_listCurveLower, path.m_listCurveLowerDir, btm);
  Trans_ContourToEnt(path.m_listCurveUpper, path.m_listCurveUpperDir, top);
}

// An empty list gives 0, which callers must allow for before dividing. The elements must not be
// null.
double GetEntListLength(const CGeEnt2dList& list) {
  double sum = 0.0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) sum += list.GetNext(pos)->GetLength();
  return sum;
}

// Tells where the point meets the element and sets the distance from the element's start; a start
// hit and a miss both give 0. Ends are tested before the inside, so a point within the tolerance
// of an end is not reported as inside.
EntHit LocatePt_OnEnt(double x, double y, CGeEnt2d* e, double tol, double& distance) {
  distance = 0.0;
  if (e == nullptr) return EntHit::kNone;
  if (e->m_nType == GE_KIND_ARC) return OnArc(x, y, static_cast<CGeArc2d*>(e), tol, distance);
  if (e->m_nType != GE_KIND_LINE) return EntHit::kNone;
  CGeLine2d* l = static_cast<CGeLine2d*>(e);
  double sx, sy, ex, ey;
  l->GetStartPoint(sx, sy);
  l->GetEndPoint(ex, ey);
  if (Dist(x, y, sx, sy) <= tol) return EntHit::kStart;
  distance = Dist(x, y, sx, sy);
  if (Dist(x, y, ex, ey) <= tol) return EntHit::kEnd;
  // Distance to the infinite line through the element.
  const double off = std::fabs((x - sx) * l->m_vecDir.y - (y - sy) * l->m_vecDir.x);
  // The first test accepts the whole infinite line, so IsPtOnEnt is needed to keep to the
  // element's own extent.
  if (off <= tol && l->IsPtOnEnt(x, y)) return EntHit::kInside;
  distance = 0.0;
  return EntHit::kNone;
}

// Adds up the lengths of the elements passed. With elements of 10 and 5, a point 2 into the second
// gives entity 1 and distance 12. The point itself may be moved.
bool LocatePt_OnContour(double& x, double& y, const CGeEnt2dList& list, int& entity, double& distance) {
  double passed = 0.0;
  int index = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++index) {
    CGeEnt2d* e = list.GetNext(pos);
    double along = 0.0;
    const EntHit hit = LocatePt_OnEnt(x, y, e, kTol, along);
    // An end hit is not accepted, because a joint is also the start of the next element. In the
    // example above the joint is reported once, as entity 1 at distance 10.
    if (hit == EntHit::kStart || hit == EntHit::kInside) {
      entity = index;
      distance = passed + along;
      return true;
    }
    // Puts the point exactly on this element before the next one is tried.
    if (hit == EntHit::kEnd) ProjectOnEnt(e, x, y);
    passed += e->GetLength();
  }
  return false;
}

bool LocatePt_OnSurfaces(double x, double y, double z, const CGeEnt2dList& btm, const CGeEnt2dList& top,
                         SyncEnd& end) {
  const auto tryOn = [&](const CGeEnt2dList& list, bool upper) {
    // Works on copies, since the search can move the point even when it finds nothing, and the
    // second contour must start from the point as given.
    double px = x, py = y, distance = 0.0;
    int entity = -1;
    if (!LocatePt_OnContour(px, py, list, entity, distance)) return false;
    const double length = GetEntListLength(list);
    end.upper = upper;
    end.entity = entity;
    // Fractions make contours of different length comparable: 12 of 15 gives 0.8. A contour
    // without length gives 0. The result is written after a hit, so a miss leaves it unchanged.
    end.fraction = length > 0.0 ? distance / length : 0.0;
    end.x = px;
    end.y = py;
    end.z = z;
    return true;
  };
  // A height other than 0 belongs to the upper contour. At height 0 the lower contour is tried
  // first, then the upper, which may lie in the same plane.
  if (std::fabs(z) > kTol) return tryOn(top, true);
  return tryOn(btm, false) || tryOn(top, true);
}

// Returns a new line that belongs to the caller. Mind the numbering: m_nIndex1 and m_nIndex2 hold
// the upper and lower element, while m_doParam1 and m_doParam2 hold the lower and upper fraction.
CSyncLine* NewSyncLine(const SyncEnd& lower, const SyncEnd& upper, bool closed) {
  CSyncLine* s = new CSyncLine();
  s->m_nIndex1 = upper.entity;
  s->m_nIndex2 = lower.entity;
  s->m_doParam1 = lower.fraction;
  s->m_doParam2 = upper.fraction;
  s->m_ptUpper[0] = upper.x;
  s->m_ptUpper[1] = upper.y;
  s->m_ptLower[0] = lower.x;
  s->m_ptLower[1] = lower.y;
  s->m_doUpperZ = upper.z;
  s->m_bFlag = 0;
  if (closed) {
    // On a closed contour the start is also the end: take the value nearer the other end's.
    const double b = s->m_doParam1, t = s->m_doParam2;
    // Fractions 0 and 0.97 become 1 and 0.97; 0 and 0.2 stay as they are, and so do two ends near
    // 0. Left at 0, the first line would count as crossing one at 0.5 and 0.5.
    if (std::fabs(b) <= kTol && std::fabs(t) > kTol)
      s->m_doParam1 = std::fabs(t) > 0.5 ? 1.0 : 0.0;
    else if (std::fabs(t) <= kTol && std::fabs(b) > kTol)
      s->m_doParam2 = std::fabs(b) > 0.5 ? 1.0 : 0.0;
  }
  return s;
}

// Places a line by its lower fraction a, then by its upper fraction b. The list takes the pointer
// when kSyncInserted is returned; with any other result the line still belongs to the caller.
int InsertSync_Sorted(CSyncLine* line, CSyncLinePtrList& list) {
  const double a = line->m_doParam1, b = line->m_doParam2;
  if (list.IsEmpty()) {
    list.AddTail(line);
    return kSyncInserted;
  }
  if (list.GetCount() == 1) {
    POSITION head = list.GetHeadPosition();
    const CSyncLine* r = list.GetAt(head);
    const double ra = r->m_doParam1, rb = r->m_doParam2;
    // Lines may share a lower point and fan out to different upper ones; they are then ordered by
    // the upper fraction. Both fractions equal means a duplicate.
    if (std::fabs(a - ra) <= kOrderEps) {
      if (std::fabs(b - rb) <= kOrderEps) return kSyncDuplicate;
      if (b < rb)
        list.InsertBefore(head, line);
      else
        list.AddTail(line);
      return kSyncInserted;
    }
    if (a < ra) {
      if (b >= rb + kOrderEps) return kSyncCrossing;
      list.InsertBefore(head, line);
      return kSyncInserted;
    }
    // The mirrored case: 0.6/0.4 crosses 0.5/0.5, while 0.6/0.5 shares its upper point and is
    // appended.
    if (b <= rb - kOrderEps) return kSyncCrossing;
    list.AddTail(line);
    return kSyncInserted;
  }
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    POSITION at = pos;
    const CSyncLine* r = list.GetNext(pos);
    const double ra = r->m_doParam1, rb = r->m_doParam2;
    if (std::fabs(a - ra) < kOrderEps) {
      if (std::fabs(b - rb) < kOrderEps) return kSyncDuplicate;
      if (b < rb) {
        list.InsertBefore(at, line);
        return kSyncInserted;
      }
      break;
    }
    if (a < ra) {
      // The first record with a greater lower fraction would follow the new line, so the upper
      // fraction must not exceed that record's by more than the tolerance.
      if (std::fabs(b - rb) <= kOrderEps || b < rb) {
        list.InsertBefore(at, line);
        return kSyncInserted;
      }
      return kSyncCrossing;
    }
  }
  const CSyncLine* t = list.GetTail();
  const double ta = t->m_doParam1, tb = t->m_doParam2;
  if (std::fabs(a - ta) < kOrderEps) {
    if (b <= tb) return kSyncNoPlace;
    list.AddTail(line);
    return kSyncInserted;
  }
  if (a > ta) {
    if (b <= tb - kOrderEps) return kSyncCrossing;
    list.AddTail(line);
    return kSyncInserted;
  }
  return kSyncNoPlace;
}

// Rebuilds the list by inserting its lines one at a time in their present order, so of two lines
// that conflict the earlier one stays. Lines that are refused are reported and deleted here, so no
// pointer to them may be kept elsewhere.
void SortSync_List(CSyncLinePtrList& list) {
  if (list.GetCount() < 2) return;
  CSyncLinePtrList sorted;
  while (!list.IsEmpty()) {
    CSyncLine* s = list.RemoveHead();
    const int result = InsertSync_Sorted(s, sorted);
    if (result == kSyncInserted) continue;
    if (result == kSyncDuplicate)
      acutPrintf("%s", kDuplicate);
    else if (result == kSyncCrossing)
      acutPrintf("%s", kCrossing);
    else
      acutPrintf(kInsertFailed, s->m_ptLower[0], s->m_ptLower[1], s->m_ptUpper[0], s->m_ptUpper[1],
                 s->m_doUpperZ);
    delete s;
  }
  // The list is empty by now and takes over the sorted pointers; the local list then goes without
  // deleting the lines.
  list.AddTail(&sorted);
}

// The lower end is drawn at height 0 and the upper one at the line's own height. Each call creates
// a new entity, which the caller takes over.
AcDbLine* NewSyncDisplay(const CSyncLine& line) {
  return CCurveHelper::NewDbLine(AcGePoint3d(line.m_ptLower[0], line.m_ptLower[1], 0.0),
                                 AcGePoint3d(line.m_ptUpper[0], line.m_ptUpper[1], line.m_doUpperZ));
}

// Replaces the path's sync lines with those of the work list, which is left empty. The work list
// must not share lines with the path, because the path's old ones are deleted first.
void WriteSync_ToPath(CSyncLinePtrList& work, CAcDbPath4AxisNew& path) {
  SortSync_List(work);
  DeleteList_SyncLine(path.m_listSyncLine);
  path.m_listSyncLine.AddTail(&work);
  // Both lists hold the same pointers at this point; emptying the work list leaves the path as
  // their one owner.
  work.RemoveAll();
  // The display entities are rebuilt from the stored lines in the same order, so the two lists
  // match entry by entry.
  DeleteList_Curve(path.m_listSyncLineEnt);
  for (POSITION pos = path.m_listSyncLine.GetHeadPosition(); pos != nullptr;)
    path.m_listSyncLineEnt.AddTail(NewSyncDisplay(*path.m_listSyncLine.GetNext(pos)));
}

}  // namespace kessync
