// Wire-change paths: the corner normal, the eight lead builders (an outer point, a turning arc
// touching both contour lines at P, the contour line back to P) and the hole of concentric rings
// cut around the outer point.
#include <cmath>
#include <vector>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/curvetools/LeadArcTable.h"
#include "plugin/geometry/GeTol.h"

namespace {
constexpr double kPi = kesgeo::kPi;

// The quantities every lead builder derives from the corner.
struct LeadCorner {
  AcGePoint2d p;
  AcGeVector3d n;  // unit corner normal
  // Direction angle of n, to which the table's angles refer.
  double aN = 0.0;
  double beta = 0.0;  // half the angle between the contour lines
  double d1 = 0.0;    // distance of the circle's centre from P
  // The contour runs on without a corner at P, so no contour line is needed between the arc and P.
  bool straight = false;
};

// Works on normalized copies, so the caller's vectors keep their lengths; both must be non-zero.
LeadCorner MakeCorner(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2, double r, int side) {
  LeadCorner c;
  c.p = *p;
  AcGeVector3d u1 = *t1, u2 = *t2;
  u1.normalize();
  u2.normalize();
  // GetVerticalVct writes only x and y, and nothing at all when it cannot decide the side, so all
  // three components need a value first.
  c.n = AcGeVector3d(0.0, 0.0, 0.0);
  CCurveHelper::GetVerticalVct(&c.n, &u1, &u2, &side);
  c.aN = std::atan2(c.n.y, c.n.x);
  c.beta = c.n.angleTo(u1);
  // Folds the angle into 0 to 90 degrees, since only the inclination to the line matters: 150
  // degrees becomes 30.
  if (c.beta > kPi / 2.0) c.beta = kPi - c.beta;
  c.straight = std::fabs(std::atan2(u1.y, u1.x) - std::atan2(u2.y, u2.x)) < 0.001;
  // A circle of radius r touching both lines has its centre r / sin(beta) from P: r = 3 and beta =
  // 30 degrees give 6. On a straight contour beta is 90 degrees and the distance is r, so the
  // circle touches at P itself.
  c.d1 = std::fabs(r / std::sin(c.beta));
  return c;
}

AcGePoint2d AlongNormal(const LeadCorner& c, const AcGePoint2d& from, double t) {
  AcGePoint2d out;
  CCurveHelper::PtAlongDir(out.x, out.y, from.x, from.y, c.n.x, c.n.y, t);
  return out;
}

// The turning arc of a builder: centre P + d1·N, radius r, angles and flag from its table row
// (a side without a row keeps the constructed arc's angles and flag).
CGeArc2d* TurningArc(const LeadCorner& c, const char* builder, int side, double r, double alpha) {
  CGeArc2d* arc = new CGeArc2d();
  arc->m_ptCenter = AlongNormal(c, c.p, c.d1);
  arc->m_dRadius = r;
  if (const LeadArcRow* row = FindWireChangeArc(builder, side)) {
    arc->m_bDir = row->flag;
    arc->m_dAngle1 = LeadAngleValue(row->angle1, c.aN, c.beta, alpha);
    arc->m_dAngle2 = LeadAngleValue(row->angle2, c.aN, c.beta, alpha);
  }
  // Has to follow the angle assignments. The arc is owned by the caller, and BuildLead puts it
  // into the list on both of its branches.
  arc->UpdateTangents();
  return arc;
}

void AddLines(CCurveHelper::EntList& list, const std::vector<AcGePoint2d>& pts) {
  // n points give n - 1 lines. Writing i + 1 on the left keeps an empty vector from wrapping the
  // unsigned size.
  for (size_t i = 0; i + 1 < pts.size(); ++i) list.AddTail(CCurveHelper::NewLine2d(pts[i], pts[i + 1]));
}

// The shapes of types 1 to 4, in this order. The two tangent shapes use alpha; all but Tangent use
// L.
enum class Lead { Tangent, Radial, TangentStem, Square };

// One lead of shape `kind`: the return chain (outer point, arc, P) or the outbound chain
// (P, arc, outer point).
void BuildLead(Lead kind, bool outbound, const char* builder, const AcGePoint2d* p, const AcGeVector3d* t1,
               const AcGeVector3d* t2, double r, double alpha, double L, int side, CCurveHelper::EntList& list) {
  const LeadCorner c = MakeCorner(p, t1, t2, r, side);
  CGeArc2d* arc = TurningArc(c, builder, side, r, alpha);
  AcGePoint2d s, e;
  arc->GetStartPoint(s.x, s.y);
  arc->GetEndPoint(e.x, e.y);
  // From P to the point whose tangents to the circle make the angle alpha with the normal: d1 = 6,
  // r = 3 and alpha = 30 degrees give 6 + 6 = 12. Radial and Square come with alpha 0 and do not
  // read this value.
  const double tangentReach = std::fabs(r / std::sin(alpha) + c.d1);
  // The lead's points from the outer point in to the arc.
  std::vector<AcGePoint2d> lead;
  switch (kind) {
    case Lead::Tangent:
      lead = {AlongNormal(c, c.p, tangentReach)};
      break;
    case Lead::Radial:
      // L beyond the far side of the circle: d1 = 6, r = 3 and L = 4 put the outer point 13 from
      // P.
      lead = {AlongNormal(c, c.p, std::fabs(c.d1 + r + L))};
      break;
    case Lead::TangentStem:
      lead = {AlongNormal(c, c.p, std::fabs(r / std::sin(alpha) + c.d1 + L)), AlongNormal(c, c.p, tangentReach)};
      break;
    case Lead::Square:
      // The second point stands off from the arc's outer end, which is its end on the way out and
      // its start on the way back.
      lead = {AlongNormal(c, c.p, std::fabs(c.d1 + L)), AlongNormal(c, outbound ? e : s, L)};
      break;
  }
  if (!outbound) {
    lead.push_back(s);
    AddLines(list, lead);
    list.AddTail(arc);
    if (!c.straight) list.AddTail(CCurveHelper::NewLine2d(e, c.p));
  } else {
    if (!c.straight) list.AddTail(CCurveHelper::NewLine2d(c.p, s));
    list.AddTail(arc);
    lead.push_back(e);
    // The points were gathered from the outside in, so the outbound chain takes them reversed,
    // beginning at the arc's end.
    AddLines(list, std::vector<AcGePoint2d>(lead.rbegin(), lead.rend()));
  }
}

// Steps 3 to 7 of the hole: rings about the end Q of the chain's last line, from radius g in
// steps of g up to R, each entered from the line back towards P; then back to Q.
void CutHoleRings(CCurveHelper::EntList& outbound, double R, double g) {
  // The chain's tail must be the straight line that ends at the hole's centre Q; any other chain
  // is left as it is.
  if (outbound.IsEmpty()) return;
  CGeEnt2d* last = outbound.GetTail();
  if (last->m_nType == GE_KIND_ARC) {
    AfxMessageBox("CCurveHelper::CreateWireChangePath(...), 换丝轨迹最后端是圆弧！", MB_OK);
    return;
  }
  if (last->m_nType != GE_KIND_LINE) return;
  const double length = last->GetLength();
  // The line has to be longer than R, so that every ring crosses it. Written as a negation, the
  // test also refuses a length that is not a number.
  if (!(length > R)) {
    AfxMessageBox("CCurveHelper::CreateWireChangePath(...), 换丝半径过大！", MB_OK);
    return;
  }
  AcGePoint2d q, back;
  last->GetEndPoint(q.x, q.y);
  // The point R short of Q on the line: with length 10 and R = 4 the parameter is 0.6. Only its
  // direction from Q is used, as the angle where each ring starts.
  last->GetPtAtParam(back.x, back.y, (length - R) / length);
  const double theta = std::atan2(back.y - q.y, back.x - q.x);
  AcGePoint2d prev = q;
  for (int k = 1;; ++k) {
    // A spacing of 0 or less cuts the single ring of radius R.
    double rho = g > 0.0 ? k * g : R;
    // Clamps the last ring to R: R = 10 and g = 4 give the radii 4, 8 and 10, while R = 8 gives 4
    // and 8. A spacing above R cuts one ring.
    const bool lastRing = !(rho < R);
    if (lastRing) rho = R;
    CGeArc2d* first = CCurveHelper::NewArc2d(q, rho, theta, theta + kPi, true);
    // Starts at the angle opposite theta, where the first half ended, and closes the ring at
    // theta. The next connecting line therefore runs straight outwards from there.
    CGeArc2d* second = CCurveHelper::NewArc2d(q, rho, theta - kPi, theta, true);
    AcGePoint2d start;
    first->GetStartPoint(start.x, start.y);
    outbound.AddTail(CCurveHelper::NewLine2d(prev, start));
    outbound.AddTail(first);
    outbound.AddTail(second);
    second->GetEndPoint(prev.x, prev.y);
    if (lastRing) break;
  }
  // Brings the chain back to the centre, which is where the return chain starts.
  outbound.AddTail(CCurveHelper::NewLine2d(prev, q));
}
}  // namespace

// Gives the unit vector across the contour at P on the wanted side. t1 and t2 must have equal
// lengths, as the callers ensure by normalizing, because only then does their difference bisect
// the corner.
void CCurveHelper::GetVerticalVct(AcGeVector3d* out, const AcGeVector3d* t1, const AcGeVector3d* t2, const int* side) {
  const double a1 = std::atan2(t1->y, t1->x), a2 = std::atan2(t2->y, t2->x);
  if (std::fabs(a1 - a2) < 0.0001) {
    // Parallel directions have no usable difference, so t1 is turned by 90 degrees instead. For t1
    // along +x, side 1 gives (0, -1) and any other side (0, 1).
    const double s = *side == 1 ? -1.0 : 1.0;
    out->x = s * std::cos(a1 + kPi / 2.0);
    out->y = s * std::sin(a1 + kPi / 2.0);
    return;
  }
  // Example: t1 = (1, 0) and t2 = (0, 1) give (0.707, -0.707) after normalizing; its opposite is
  // taken when the cross sign with t1 differs from the side.
  AcGeVector3d v = (*t1 - *t2) / 2.0;
  v.normalize();
  const int s = CrossSign(t1->x, t1->y, v.x, v.y, 0.001);
  if (s == 0) {
    // `out` keeps its old value on this path, so callers set it beforehand.
    AfxMessageBox("CCurveHelper::GetVerticalVct(...)判断方向出错!", MB_OK);
    return;
  }
  if (s != *side) v = -v;
  out->x = v.x;
  out->y = v.y;
}

// In each pair the A builder makes the return chain and the B builder the outbound one. The string
// selects the table row for the arc, and a length or angle the shape does not use goes in as 0.
void CCurveHelper::CreateWireChangePath_Type1A(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                               double r, double alpha, int side, EntList& list) {
  BuildLead(Lead::Tangent, false, "1A", p, t1, t2, r, alpha, 0.0, side, list);
}
void CCurveHelper::CreateWireChangePath_Type1B(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                               double r, double alpha, int side, EntList& list) {
  BuildLead(Lead::Tangent, true, "1B", p, t1, t2, r, alpha, 0.0, side, list);
}
void CCurveHelper::CreateWireChangePath_Type2A(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                               double r, double L, int side, EntList& list) {
  BuildLead(Lead::Radial, false, "2A", p, t1, t2, r, 0.0, L, side, list);
}
void CCurveHelper::CreateWireChangePath_Type2B(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                               double r, double L, int side, EntList& list) {
  BuildLead(Lead::Radial, true, "2B", p, t1, t2, r, 0.0, L, side, list);
}
void CCurveHelper::CreateWireChangePath_Type3A(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                               double r, double alpha, double L, int side, EntList& list) {
  BuildLead(Lead::TangentStem, false, "3A", p, t1, t2, r, alpha, L, side, list);
}
void CCurveHelper::CreateWireChangePath_Type3B(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                               double r, double alpha, double L, int side, EntList& list) {
  BuildLead(Lead::TangentStem, true, "3B", p, t1, t2, r, alpha, L, side, list);
}
void CCurveHelper::CreateWireChangePath_Type4A(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                               double r, double L, int side, EntList& list) {
  BuildLead(Lead::Square, false, "4A", p, t1, t2, r, 0.0, L, side, list);
}
void CCurveHelper::CreateWireChangePath_Type4B(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                               double r, double L, int side, EntList& list) {
  BuildLead(Lead::Square, true, "4B", p, t1, t2, r, 0.0, L, side, list);
}

// The plain form without an arc: one line of length Lh along the corner normal and the same line
// back. The rings need Lh greater than R; otherwise the message appears and only the two lines
// remain.
void CCurveHelper::CreateWireChangePath(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                        double Lh, double R, int side, double g, EntList& outbound, EntList& back) {
  AcGeVector3d u1 = *t1, u2 = *t2, n(0.0, 0.0, 0.0);
  u1.normalize();
  u2.normalize();
  GetVerticalVct(&n, &u1, &u2, &side);
  AcGePoint2d q;
  PtAlongDir(q.x, q.y, p->x, p->y, n.x, n.y, Lh);
  outbound.AddTail(NewLine2d(*p, q));
  back.AddTail(NewLine2d(q, *p));
  CutHoleRings(outbound, R, g);
}

void CCurveHelper::CreateWireChangePath_ByType(int type, const AcGePoint2d* p, const AcGeVector3d* t1,
                                               const AcGeVector3d* t2, double r, double alpha, double L, int side,
                                               double R, double g, EntList& outbound, EntList& back) {
  // Types 1 and 3 read alpha, types 2, 3 and 4 read L. Each type fills both lists, so the chains
  // end and start at the same outer point.
  switch (type) {
    case 1:
      CreateWireChangePath_Type1B(p, t1, t2, r, alpha, side, outbound);
      CreateWireChangePath_Type1A(p, t1, t2, r, alpha, side, back);
      break;
    case 2:
      CreateWireChangePath_Type2B(p, t1, t2, r, L, side, outbound);
      CreateWireChangePath_Type2A(p, t1, t2, r, L, side, back);
      break;
    case 3:
      CreateWireChangePath_Type3B(p, t1, t2, r, alpha, L, side, outbound);
      CreateWireChangePath_Type3A(p, t1, t2, r, alpha, L, side, back);
      break;
    case 4:
      CreateWireChangePath_Type4B(p, t1, t2, r, L, side, outbound);
      CreateWireChangePath_Type4A(p, t1, t2, r, L, side, back);
      break;
    default:
      break;
  }
  // Comes after the switch because the rings are built on the last outbound line. For type 3 that
  // line is the stem of length L, so L must exceed R there. The return chain gets no rings.
  CutHoleRings(outbound, R, g);
}
