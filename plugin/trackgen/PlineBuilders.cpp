/*
 * Turns lines, arcs, polylines and general curves into vertices and bulges at the end of a growing
 * polyline. Every append ends in one helper that stores the new segment's bulge on the vertex it
 * leaves, so pieces must be appended in travel order. General curves go through a recursive fit
 * that tries one arc or straight segment and otherwise halves the parameter range. Going backward
 * swaps the end points or parameters, and stored or computed bulges change sign.
 */
#include "plugin/trackgen/PlineBuilders.h"

#include <cmath>

#include "plugin/geometry/PlineSeen.h"

namespace {

// A bulge belongs to the vertex where its segment starts, so it goes on the former last vertex. On
// an empty polyline there is no such vertex and the bulge is dropped.
void AppendVertex(AcDbPolyline* pl, const AcGePoint3d& p, double bulgeOnPrevious) {
  unsigned n = pl->numVerts();
  if (n > 0) pl->setBulgeAt(n - 1, bulgeOnPrevious);
  pl->addVertexAt(n, AcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
}

double Dist2d(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One fitting step; depth counts the halvings so far.
int FitArcs(AcDbPolyline* pl, AcDbCurve* c, double a, double b, int depth, bool earlyReturn) {
  AcGePoint3d A, B, M;
  c->getPointAtParam(a, A);
  c->getPointAtParam(b, B);
  // With earlyReturn set, a range whose ends coincide adds nothing, and that includes a whole
  // closed curve.
  if (earlyReturn && A.distanceTo(B) < 0.001) return 1;
  double m = (a + b) / 2.0;
  c->getPointAtParam(m, M);
  // Too deep: the piece is taken as straight.
  if (depth >= kArcFitMaxDepth) {
    // After 16 halvings the piece spans 1/65536 of the starting range.
    if (Dist2d(A, B) >= 0.0005) AppendVertex(pl, B, 0.0);
    return 1;
  }
  AcGeVector3d tA, tB;
  c->getFirstDeriv(a, tA);
  c->getFirstDeriv(b, tB);
  // Normal lines through A and B: A + s(-tA.y, tA.x), B + u(-tB.y, tB.x).
  double ax = -tA.y, ay = tA.x, bx = -tB.y, by = tB.x;
  // Cross product of the two normals, zero when the tangents are parallel. Reversing a tangent
  // leaves its normal line unchanged, so a range with a > b works too.
  double den = ax * by - ay * bx;
  if (std::fabs(den) > 1e-12) {
    double s = ((B.x - A.x) * by - (B.y - A.y) * bx) / den;
    AcGePoint3d K(A.x + s * ax, A.y + s * ay, 0.0);
    double rA = Dist2d(K, A), rB = Dist2d(K, B);
    // Equal distances from K to both ends mean one circle fits both points and both tangents.
    if (std::fabs(rA - rB) < 0.002) {
      double chord = Dist2d(A, B);
      if (chord < 0.0005) return 1;
      AcGePoint3d H((A.x + B.x) / 2, (A.y + B.y) / 2, 0.0);
      // Bulge is twice the arc height over the chord. A quarter circle of radius 10 has chord
      // 14.142 and height 10 - 7.071 = 2.929, giving 0.414.
      double bulge = 2.0 * ((rA + rB) / 2.0 - Dist2d(H, K)) / chord;
      double cross = (M.x - A.x) * (B.y - M.y) - (M.y - A.y) * (B.x - M.x);
      // A left turn over A, M, B is counterclockwise and keeps the positive bulge.
      if (cross < 1e-6) bulge = -bulge;
      AppendVertex(pl, B, bulge);
      return 1;
    }
  } else {
    // Parallel tangents: straight when M lies on the line through A and B.
    double chord = Dist2d(A, B);
    // A half circle also has parallel tangents, but M lies a full radius off the chord, so it is
    // halved instead.
    double off = chord > 1e-12 ? std::fabs((B.x - A.x) * (M.y - A.y) - (B.y - A.y) * (M.x - A.x)) / chord
                               : Dist2d(A, M);
    if (off < 0.001) {
      AppendVertex(pl, B, 0.0);
      return 1;
    }
  }
  // The half starting at a must come first, because vertices are only added at the end.
  FitArcs(pl, c, a, m, depth + 1, earlyReturn);
  FitArcs(pl, c, m, b, depth + 1, earlyReturn);
  return 1;
}

}  // namespace

bool AppendLineToPline(AcDbPolyline* pline, AcDbCurve* curve, bool forward) {
  if (curve == nullptr || pline == nullptr) return false;
  AcGePoint3d p;
  if (forward) curve->getEndPoint(p);
  else curve->getStartPoint(p);
  AppendVertex(pline, p, 0.0);
  return true;
}

bool AppendArcToPline(AcDbPolyline* pline, AcDbCurve* arc, bool forward) {
  if (arc == nullptr || pline == nullptr) return false;
  AcGePoint3d S, E, A;
  arc->getStartPoint(S);
  arc->getEndPoint(E);
  double chord = S.distanceTo(E);
  if (chord < 0.0005) return true;
  double t0 = 0, t1 = 0;
  arc->getStartParam(t0);
  arc->getEndParam(t1);
  arc->getPointAtParam((t0 + t1) / 2.0, A);
  AcGePoint3d H((S.x + E.x) / 2, (S.y + E.y) / 2, 0.0);
  AcGePoint3d A0(A.x, A.y, 0.0);
  // Measuring to the arc's own midpoint also covers arcs beyond a half circle: 270 degrees at
  // radius 10 gives 2 * 17.071 / 14.142 = 2.414.
  double b = 2.0 * H.distanceTo(A0) / chord;
  if (forward) AppendVertex(pline, E, b);
  else AppendVertex(pline, S, -b);
  return true;
}

bool AppendPlineToPline(AcDbPolyline* pline, AcDbPolyline* other, bool forward) {
  if (other == nullptr || pline == nullptr) return false;
  int n = static_cast<int>(other->numVerts());
  AcGePoint2d p;
  double bulge = 0;
  if (forward) {
    for (int k = 1; k < n; ++k) {
      p = kesgeo::PlineVertex(*other, k);
      bulge = kesgeo::PlineBulge(*other, k - 1);
      AppendVertex(pline, AcGePoint3d(p.x, p.y, 0.0), bulge);
    }
    if (other->isClosed() && n > 0) {
      p = kesgeo::PlineVertex(*other, 0);
      bulge = kesgeo::PlineBulge(*other, n - 1);
      AppendVertex(pline, AcGePoint3d(p.x, p.y, 0.0), bulge);
    }
  } else {
    // Backward around a closed polyline starts at vertex 0, so the closing segment to vertex n - 1
    // comes first.
    if (other->isClosed() && n > 0) {
      p = kesgeo::PlineVertex(*other, n - 1);
      bulge = kesgeo::PlineBulge(*other, n - 1);
      AppendVertex(pline, AcGePoint3d(p.x, p.y, 0.0), -bulge);
    }
    for (int j = 1; j < n; ++j) {
      p = kesgeo::PlineVertex(*other, n - 1 - j);
      // The segment between vertices n - 1 - j and n - j keeps its bulge on the lower one; with n
      // = 4 and j = 1, that is vertex 2.
      bulge = kesgeo::PlineBulge(*other, n - 1 - j);
      AppendVertex(pline, AcGePoint3d(p.x, p.y, 0.0), -bulge);
    }
  }
  return true;
}

int Trans_CurveToArcPline(AcDbPolyline* pline, AcDbCurve* curve, double a, double b) {
  if (pline == nullptr || curve == nullptr) return 1;
  return FitArcs(pline, curve, a, b, 0, true);
}

int Trans_CurveToArcPline2(AcDbPolyline* pline, AcDbCurve* curve, double a, double b) {
  if (pline == nullptr || curve == nullptr) return 1;
  return FitArcs(pline, curve, a, b, 0, false);
}

bool AppendCurveHalvesToArcPline(AcDbPolyline* pline, AcDbCurve* curve, bool forward) {
  if (curve == nullptr) return false;
  double s = 0, e = 0;
  curve->getStartParam(s);
  curve->getEndParam(e);
  double m = (s + e) / 2.0;
  // Each half of a closed curve has distinct ends, so the fit gets a usable chord.
  if (forward) {
    Trans_CurveToArcPline2(pline, curve, s, m);
    Trans_CurveToArcPline2(pline, curve, m, e);
  } else {
    Trans_CurveToArcPline2(pline, curve, e, m);
    Trans_CurveToArcPline2(pline, curve, m, s);
  }
  return true;
}

// The curve must not be null here, as it is used before the callee's check.
int AppendCurveToArcPline(AcDbPolyline* pline, AcDbCurve* curve, bool forward) {
  double s = 0, e = 0;
  curve->getStartParam(s);
  curve->getEndParam(e);
  return forward ? Trans_CurveToArcPline(pline, curve, s, e) : Trans_CurveToArcPline(pline, curve, e, s);
}

int AppendCurveQuartersToArcPline(AcDbPolyline* pline, AcDbCurve* curve, bool forward) {
  if (curve == nullptr) return 0;
  double s = 0, e = 0;
  curve->getStartParam(s);
  curve->getEndParam(e);
  double m = (s + e) / 2.0;
  AcGeDoubleArray params;
  // Split parameters must ascend: a range of 0 to 8 gives 2, 4, 6.
  params.append((s + m) / 2.0);
  params.append(m);
  params.append((e + m) / 2.0);
  AcDbVoidPtrArray pieces;
  if (curve->getSplitCurves(params, pieces) != Acad::eOk || pieces.length() == 0) return 0;
  int n = pieces.length();
  for (int i = 0; i < n; ++i) {
    // Backward takes the pieces last to first and also reverses each one.
    AcDbCurve* piece = static_cast<AcDbCurve*>(pieces[forward ? i : n - 1 - i]);
    if (piece) AppendCurveToArcPline(pline, piece, forward);
  }
  // The split curves are new objects owned by the caller.
  for (int i = 0; i < n; ++i) delete static_cast<AcDbCurve*>(pieces[i]);
  return 1;
}
