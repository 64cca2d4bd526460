// Orientation of chains: turn angles at junctions, the sense of rotation of closed chains,
// turning chains to a wanted sense, rectangles and the vertex points of short curve chains.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/curvetools/CurveHostKinds.h"
#include "plugin/geometry/GeTol.h"

namespace {
constexpr int kMaxChainPoints = 7;

// Replaces the caller's curves by the reversed chain's new curves; the flags are emptied by the
// caller's form (array or list) through the two callbacks.
template <class ClearFlags, class Rebuild>
void ReplaceByReversed(CCurveHelper::CurveList& curves, CCurveHelper::EntList& tmp, ClearFlags clearFlags,
                       Rebuild rebuild) {
  CCurveHelper::ReverseEntList(tmp);
  CCurveHelper::DeleteCurveList(curves);
  clearFlags();
  rebuild();
}

// The curve's far end in traversal order, or its near end.
AcGePoint3d CurveEnd(AcDbCurve* c, bool forward, bool farEnd) {
  AcGePoint3d p;
  if (c == nullptr) return p;
  if (forward == farEnd)
    c->getEndPoint(p);
  else
    c->getStartPoint(p);
  return p;
}
}  // namespace

double CCurveHelper::GetTurnAngle(CGeEnt2d* e1, CGeEnt2d* e2) {
  if (e1 == nullptr || e2 == nullptr) return 0.0;
  e1->UpdateTangents();
  e2->UpdateTangents();
  const AcGeVector2d v = e1->m_vecEndTan;
  const AcGeVector2d w = e2->m_vecStartTan;
  const double c = v.x * w.y - v.y * w.x;
  const double d = v.x * w.x + v.y * w.y;
  // The unsigned angle from both products: no acos of a dot product rounded past 1.
  const double a = std::atan2(std::fabs(c), d);
  if (c > 1e-6) return a;
  if (c < -1e-6) return -a;
  if (a < 0.01745) return 0.0;
  if (std::fabs(a - kesgeo::kPi) < 0.01745) return kesgeo::kPi;
  return a;
}

double CCurveHelper::SumTurnAngles(const EntList& list) {
  if (list.GetCount() < 2) return 0.0;
  double sum = 0.0;
  CGeEnt2d* prev = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (prev != nullptr) sum += GetTurnAngle(prev, e);
    prev = e;
  }
  sum += GetTurnAngle(list.GetTail(), list.GetHead());
  return sum;
}

bool CCurveHelper::EntListIsClockwise(const EntList& list) {
  double total = SumTurnAngles(list);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e != nullptr) total += e->GetSweepAngle();
  }
  return std::fabs(total - kesgeo::kTwoPi) > 0.001;
}

void CCurveHelper::SetCurveListDir_Array(CurveList& curves, BoolArray& dirs, bool clockwise) {
  EntList tmp;
  // Curves are replaced only when the chain converts back whole (no circle, no unconverted
  // curve, one flag per curve); otherwise reversing would drop curves from the caller's list.
  if (ConvertCurvesWhole(tmp, curves, FlagsOf(dirs)) && EntListIsClockwise(tmp) != clockwise) {
    ReplaceByReversed(
        curves, tmp, [&] { dirs.RemoveAll(); }, [&] { Trans_EntToCurve_Array(curves, dirs, tmp); });
  }
  DeleteEntList(tmp);
}

void CCurveHelper::SetCurveListDir(CurveList& curves, BoolPtrList& dirs, bool clockwise) {
  EntList tmp;
  if (ConvertCurvesWhole(tmp, curves, FlagsOf(dirs)) && EntListIsClockwise(tmp) != clockwise) {
    ReplaceByReversed(
        curves, tmp, [&] { DeleteBoolList(dirs); }, [&] { Trans_EntToCurve(curves, dirs, 0.0, tmp); });
  }
  DeleteEntList(tmp);
}

void CCurveHelper::SetEntListDir(EntList& list, bool clockwise) {
  if (EntListIsClockwise(list) != clockwise) ReverseEntList(list);
}

bool CCurveHelper::EntListIsRectangle(const EntList& list) {
  if (list.GetCount() != 4 || !EntListIsClosed(list)) return false;
  CGeEnt2d* e[4];
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i) {
    e[i] = list.GetNext(pos);
    if (e[i] == nullptr || e[i]->m_nType != GE_KIND_LINE) return false;
  }
  for (i = 0; i < 4; ++i) {
    if (std::fabs(std::fabs(GetTurnAngle(e[i], e[(i + 1) % 4])) - kesgeo::kPi / 2.0) > 0.001) return false;
  }
  return true;
}

void CCurveHelper::GetCurveListPoints(AcGePoint3d points[7], const CurveList& curves, const BoolPtrList& dirs) {
  if (curves.IsEmpty() || curves.GetCount() != dirs.GetCount()) return;
  for (int i = 0; i < kMaxChainPoints; ++i) points[i] = AcGePoint3d(0.0, 0.0, 0.0);
  POSITION dpos = dirs.GetHeadPosition();
  int n = 0;
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* c = curves.GetNext(pos);
    const bool* f = dirs.GetNext(dpos);
    const bool forward = f != nullptr && *f;
    if (n == 0) {
      points[n++] = CurveEnd(c, forward, false);
      points[n++] = CurveEnd(c, forward, true);
      continue;
    }
    // Room for seven points: longer chains give their first seven.
    if (n >= kMaxChainPoints) break;
    points[n++] = CurveEnd(c, forward, true);
  }
}

void CCurveHelper::GetCurveListPoints_List(Point3dList& points, const CurveList& curves, const BoolPtrList& dirs) {
  if (curves.IsEmpty() || curves.GetCount() != dirs.GetCount()) return;
  POSITION dpos = dirs.GetHeadPosition();
  bool first = true;
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* c = curves.GetNext(pos);
    const bool* f = dirs.GetNext(dpos);
    const bool forward = f != nullptr && *f;
    if (first) points.AddTail(new AcGePoint3d(CurveEnd(c, forward, false)));
    points.AddTail(new AcGePoint3d(CurveEnd(c, forward, true)));
    first = false;
  }
}
