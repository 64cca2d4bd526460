/*
 * Answers a curve's queries numerically from a few virtual primitives: the parameter range, the
 * point at a parameter and the first derivative. Points become parameters through a nearest-point
 * search, parameters become lengths by integrating the derivative, and lengths turn back into
 * parameters by bisection; the overloads taking points or distances chain these steps. Splitting
 * also needs kesSubCurve, while intersections and extents work on the pieces from kesPieces. The
 * calls are virtual, so overriding one primitive changes the queries built on it.
 */
#include "platform/cad/AcDbCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/KesCurveKernel.h"

KES_HOST_CLASS(AcDbCurve, AcDbEntity, nullptr, "")

namespace {
// Parameter steps a numeric query samples a curve with.
constexpr int kSamples = 256;
}  // namespace

// These defaults refuse without writing their output, so a derived class overrides the ones it can
// answer. The queries below test the range getters first and pass the refusal on.
Acad::ErrorStatus AcDbCurve::getStartParam(double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getFirstDeriv(double, AcGeVector3d&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getSecondDeriv(double, AcGeVector3d&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }
AcDbCurve* AcDbCurve::kesSubCurve(double, double) const { return nullptr; }

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& pt) const {
  double t;
  Acad::ErrorStatus es = getStartParam(t);
  return es == Acad::eOk ? getPointAtParam(t, pt) : es;
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& pt) const {
  double t;
  Acad::ErrorStatus es = getEndParam(t);
  return es == Acad::eOk ? getPointAtParam(t, pt) : es;
}

// Ignores the getters' statuses, so a curve without a range is searched over 0 to 0. Callers here
// therefore check the range themselves before they trust the result.
double AcDbCurve::kesNearestParam(const AcGePoint3d& p) const {
  double s = 0, e = 0;
  getStartParam(s);
  getEndParam(e);
  return kesMinimise(
      [&](double t) {
        AcGePoint3d q;
        getPointAtParam(t, q);
        return q.distanceTo(p);
      },
      s, e, kSamples);
}

Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d& pt, double& param) const {
  double s, e;
  if (getStartParam(s) != Acad::eOk || getEndParam(e) != Acad::eOk) return Acad::eNotApplicable;
  double t = kesNearestParam(pt);
  AcGePoint3d q;
  getPointAtParam(t, q);
  // The search yields a nearest parameter for a far-off point too, so this distance decides
  // whether the point lies on the curve. param is written only after it passes.
  if (q.distanceTo(pt) > kKesOnCurveTol) return Acad::eInvalidInput;
  param = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getDistAtParam(double param, double& dist) const {
  double s, e;
  if (getStartParam(s) != Acad::eOk || getEndParam(e) != Acad::eOk) return Acad::eNotApplicable;
  if (param < s - 1e-12 || param > e + 1e-12) return Acad::eInvalidInput;
  // Steps are in proportion to the share of the range covered, which keeps their size about even:
  // on a range of 0 to 10, param 2.5 gives 256 * 0.25 = 64 steps. At the start the quotient is 0
  // and max makes it 1.
  int n = std::max(1, static_cast<int>(std::ceil(kSamples * (param - s) / std::max(e - s, 1e-300))));
  dist = kesIntegrate(
      [&](double t) {
        AcGeVector3d d;
        getFirstDeriv(t, d);
        return d.length();
      },
      s, param, n);
  return Acad::eOk;
}

// Inverts getDistAtParam by halving the range. This works because the length integrates a
// magnitude and so does not fall as the parameter grows. A distance up to 1e-9 outside the curve
// is accepted and converges on the nearer end.
Acad::ErrorStatus AcDbCurve::getParamAtDist(double dist, double& param) const {
  double s, e, total;
  if (getStartParam(s) != Acad::eOk || getEndParam(e) != Acad::eOk) return Acad::eNotApplicable;
  getDistAtParam(e, total);
  if (dist < -1e-9 || dist > total + 1e-9) return Acad::eInvalidInput;
  double lo = s, hi = e;
  // The width limit grows with hi, since doubles far from zero lie further apart; the count bounds
  // the loop in any case. Each pass integrates again from the start.
  for (int it = 0; it < 200 && hi - lo > 1e-14 * (1 + std::fabs(hi)); ++it) {
    double mid = (lo + hi) / 2, d;
    getDistAtParam(mid, d);
    if (d < dist) lo = mid; else hi = mid;
  }
  param = (lo + hi) / 2;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& pt, double& dist) const {
  double t;
  Acad::ErrorStatus es = getParamAtPoint(pt, t);
  return es == Acad::eOk ? getDistAtParam(t, dist) : es;
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& pt) const {
  double t;
  Acad::ErrorStatus es = getParamAtDist(dist, t);
  return es == Acad::eOk ? getPointAtParam(t, pt) : es;
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& pt, AcGeVector3d& d) const {
  double t;
  Acad::ErrorStatus es = getParamAtPoint(pt, t);
  return es == Acad::eOk ? getFirstDeriv(t, d) : es;
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(const AcGePoint3d& pt, AcGeVector3d& d) const {
  double t;
  Acad::ErrorStatus es = getParamAtPoint(pt, t);
  return es == Acad::eOk ? getSecondDeriv(t, d) : es;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool) const {
  double s;
  if (getStartParam(s) != Acad::eOk) return Acad::eNotApplicable;
  return getPointAtParam(kesNearestParam(given), onCurve);
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d&,
                                               AcGePoint3d& onCurve, bool extend) const {
  return getClosestPointTo(given, onCurve, extend);
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& segs) const {
  double s, e;
  if (getStartParam(s) != Acad::eOk || getEndParam(e) != Acad::eOk) return Acad::eNotApplicable;
  // Parameters closer than this count as one cut; it grows with the range, so a range of 99 gives
  // 1e-8.
  const double eps = 1e-10 * (1 + std::fabs(e - s));
  std::vector<double> cuts;
  for (double p : params) {
    if (p < s - eps || p > e + eps) return Acad::eInvalidInput;
    cuts.push_back(std::clamp(p, s, e));
  }
  std::sort(cuts.begin(), cuts.end());
  // The cuts are sorted, so b - a is not negative and needs no absolute value. The first cut of a
  // close group stays.
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [&](double a, double b) { return b - a <= eps; }), cuts.end());
  std::vector<std::pair<double, double>> ranges;
  if (isClosed()) {
    // A closed curve restarts at the first cut and runs once round.
    if (cuts.size() == 1 && (cuts[0] - s <= eps || e - cuts[0] <= eps)) cuts = {s};
    // Start and end are the same point of a closed curve; keeping both cuts would add an empty
    // range after the last real one.
    if (!cuts.empty() && e - cuts.back() <= eps && cuts.front() - s <= eps) cuts.pop_back();
    for (size_t i = 0; i < cuts.size(); ++i) {
      double from = cuts[i];
      // The last piece wraps past the end to the first cut: a range of 0 to 10 cut at 3 and 7
      // gives 3 to 7 and 7 to 13.
      double to = i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + (e - s);
      ranges.emplace_back(from, to);
    }
  } else {
    double from = s;
    for (double c : cuts) {
      // A cut at either end of an open curve would make an empty piece: 0 to 10 cut at 0 and 4
      // gives 0 to 4 and 4 to 10.
      if (c - s <= eps || e - c <= eps) continue;
      ranges.emplace_back(from, c);
      from = c;
    }
    ranges.emplace_back(from, e);
  }
  // Pieces are held here until all exist, so a failure can delete them and leave segs as it was.
  // Once appended they belong to the caller.
  std::vector<AcDbCurve*> made;
  for (auto& [from, to] : ranges) {
    AcDbCurve* c = kesSubCurve(from, to);
    if (c == nullptr) {
      for (AcDbCurve* m : made) delete m;
      return Acad::eNotApplicable;
    }
    c->setPropertiesFrom(this);
    made.push_back(c);
  }
  for (AcDbCurve* m : made) segs.append(m);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& segs) const {
  AcGeDoubleArray params;
  for (const AcGePoint3d& p : points) {
    double t;
    if (getParamAtPoint(p, t) != Acad::eOk) return Acad::eInvalidInput;
    params.append(t);
  }
  return getSplitCurves(params, segs);
}

Acad::ErrorStatus AcDbCurve::getArea(double& area) const {
  double s, e;
  if (getStartParam(s) != Acad::eOk || getEndParam(e) != Acad::eOk) return Acad::eNotApplicable;
  // Green's theorem in the XY plane, closed by the chord from end to start.
  double a = kesIntegrate(
      [&](double t) {
        AcGePoint3d p;
        AcGeVector3d d;
        getPointAtParam(t, p);
        getFirstDeriv(t, d);
        return p.x * d.y - p.y * d.x;
      },
      s, e, kSamples);
  AcGePoint3d ps, pe;
  getPointAtParam(s, ps);
  getPointAtParam(e, pe);
  // The chord's term is the cross product of its two ends. For a unit quarter circle from (1,0) to
  // (0,1) the integral is 1.571 and the chord adds -1, so the area is 0.285, the segment between
  // arc and chord. The absolute value makes the direction of travel irrelevant.
  a += pe.x * ps.y - pe.y * ps.x;
  area = std::fabs(a) / 2;
  return Acad::eOk;
}

void AcDbCurve::kesPieces(std::vector<KesPiece>& out, bool, bool) const {
  double s, e;
  if (getStartParam(s) != Acad::eOk || getEndParam(e) != Acad::eOk) return;
  kesChordPieces(this, s, e, kSamples, out);
}

Acad::ErrorStatus AcDbCurve::intersectWith(const AcDbEntity* ent, AcDb::Intersect type, AcGePoint3dArray& points,
                                           int, int) const {
  const AcDbCurve* other = AcDbCurve::cast(ent);
  if (ent == nullptr) return Acad::eNullObjectPointer;
  // An entity that is not a curve is no error: the call succeeds and adds no points.
  if (other == nullptr) return Acad::eOk;
  bool extThis = type == AcDb::kExtendThis || type == AcDb::kExtendBoth;
  bool extArg = type == AcDb::kExtendArg || type == AcDb::kExtendBoth;
  std::vector<KesPiece> a, b;
  kesPieces(a, extThis, extThis);
  other->kesPieces(b, extArg, extArg);
  kesIntersectPieces(a, b, points);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::intersectWith(const AcDbEntity* ent, AcDb::Intersect type, const AcGePlane&,
                                           AcGePoint3dArray& points, int m1, int m2) const {
  return intersectWith(ent, type, points, m1, m2);
}

Acad::ErrorStatus AcDbCurve::getGeomExtents(AcDbExtents& ext) const {
  std::vector<KesPiece> pieces;
  kesPieces(pieces, false, false);
  // No pieces means the curve gave no range, so ext stays untouched.
  if (pieces.empty()) return Acad::eInvalidExtents;
  kesAddPieceExtents(pieces, ext);
  return Acad::eOk;
}

void AcDbCurve::list() const { AcDbEntity::list(); }
