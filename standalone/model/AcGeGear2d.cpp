/*
 * Builds a gear's outline about the origin as a chain of lines and arcs, and checks whether the
 * chosen lead arcs fit. BuildExternal and BuildInternal derive the outer and inner radius from
 * module and tooth count, set one lead arc radius and hand over to Build. Build shapes half a
 * tooth in two copies, rounds their corners, mirrors one copy and turns both round the origin,
 * tooth by tooth, adding to the outline at each step. The checks recompute their radii from the
 * fields, so they need no built outline, while the screen polyline reads the outline and needs
 * one.
 */
#include "standalone/model/AcGeGear2d.h"

#include <cmath>
#include <type_traits>

#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeIntersect.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/NcViewport.h"

IMPLEMENT_SERIAL(CAcGeGear2d, CAcGeToothOutline2d, VERSIONABLE_SCHEMA | 1)

namespace {
// The involute function: the polar angle an involute has swept where its pressure angle is x. For
// 20 degrees it is 0.36397 - 0.34907, about 0.0149.
double Inv(double x) { return std::tan(x) - x; }
// acos of a ratio of radii, held within [-1, 1] against rounding.
double SafeAcos(double v) { return std::acos(v > 1.0 ? 1.0 : (v < -1.0 ? -1.0 : v)); }
CAcGePoint2d Polar(double r, double a) { return CAcGePoint2d(r * std::cos(a), r * std::sin(a)); }
// p + f * (q - p)
CAcGePoint2d Towards(const CAcGePoint2d& p, double f, const CAcGePoint2d& q) {
  // With f between 0 and 1 the point lies between p and q; a negative f lands beyond p, away from
  // q, which MakeOuterLeadArc uses.
  return CAcGePoint2d(p.x + f * (q.x - p.x), p.y + f * (q.y - p.y));
}
void DeleteAll(CAcGeGear2d::CurveList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}
}  // namespace

CAcGeGear2d::CAcGeGear2d()
    : m_doModule(2.0), m_nTeeth(22), m_doModification(0.0), m_nValidTeeth(22), m_doPressureAngle(20.0),
      m_doAddendumCoef(1.0), m_doClearanceCoef(0.25), m_nExternal(1), m_doInnerLeadArc(0.0),
      m_doOuterLeadArc(0.0) {}

CAcGeGear2d::CAcGeGear2d(const CAcGeGear2d& o) : CAcGeGear2d() { *this = o; }

CAcGeGear2d& CAcGeGear2d::operator=(const CAcGeGear2d& o) {
  if (this == &o) return *this;
  m_doModule = o.m_doModule;
  m_nTeeth = o.m_nTeeth;
  m_doModification = o.m_doModification;
  m_nValidTeeth = o.m_nValidTeeth;
  m_doPressureAngle = o.m_doPressureAngle;
  m_doAddendumCoef = o.m_doAddendumCoef;
  m_doClearanceCoef = o.m_doClearanceCoef;
  m_nExternal = o.m_nExternal;
  CopyOutlineFrom(o);
  return *this;
}

CAcGeCurve2d* CAcGeGear2d::Clone() const { return new CAcGeGear2d(*this); }

void CAcGeGear2d::Serialize(CArchive& ar) {
  // Calls the root class and not the direct base: the gear block has to come between the box and
  // the outline, which SerializeOutline files last.
  CAcGeCurve2d::Serialize(ar);
  BYTE block[kAcGeGearBlockSize] = {};
  const bool storing = ar.IsStoring();
  if (!storing) {
    acge::ReadBlock(ar, block, sizeof block);
    ClearOutline();
  }
  // One list of the block's fields serves both directions.
  auto field = [&](int offset, auto& value) {
    if (storing) acge::PutField(block, offset, value);
    else value = acge::GetField<std::remove_reference_t<decltype(value)>>(block, offset);
  };
  // The bytes copied are as many as the member's type has, so changing a member's type or an
  // offset changes the file format.
  field(0, m_doModule);
  field(8, m_nTeeth);
  field(12, m_doModification);
  field(20, m_nValidTeeth);
  field(24, m_doPressureAngle);
  field(32, m_doAddendumCoef);
  field(40, m_doClearanceCoef);
  field(48, m_nExternal);
  if (storing) ar.Write(block, sizeof block);
  SerializeOutline(ar);
}

// ---- construction ----

int CAcGeGear2d::BuildExternal() {
  ClearOutline();
  // The negated comparison also refuses a module that is not a number. The old outline is already
  // gone at this point, so a refused build leaves none.
  if (m_nValidTeeth == 0 || m_nTeeth == 0 || !(m_doModule > 0.0)) return 0;
  // Module 2 gives 0.76. InsertInnerLeadArc skips radii under 0.1, so modules below about 0.263
  // get no inner rounding.
  m_doInnerLeadArc = 0.38 * m_doModule;
  const double m = m_doModule, s = m_nExternal ? 1.0 : -1.0;
  const double R = static_cast<UINT>(m_nTeeth) * m / 2.0;
  // With the default fields R is 22, the outer radius 22 + 2 = 24 and the inner radius 22 - 2.5 =
  // 19.5.
  return Build(R + s * m_doAddendumCoef * m, R - s * (m_doAddendumCoef + m_doClearanceCoef) * m);
}

int CAcGeGear2d::BuildInternal() {
  ClearOutline();
  if (m_nValidTeeth == 0 || m_nTeeth == 0 || !(m_doModule > 0.0)) return 0;
  m_doOuterLeadArc = 0.38 * m_doModule;
  const double m = m_doModule;
  const double R = static_cast<UINT>(m_nTeeth) * m / 2.0;
  // Both circles are moved outwards by a quarter module: the default fields give 24.5 and 20.
  return Build(R + m_doAddendumCoef * m + 0.25 * m, R - (m_doAddendumCoef + m_doClearanceCoef) * m + 0.25 * m);
}

int CAcGeGear2d::Build(double Ro, double Ri) {
  const double z = static_cast<UINT>(m_nTeeth);
  const double alpha = m_doPressureAngle * kAcGePi / 180.0;
  const double R = z * m_doModule / 2.0;
  // Base circle, on which the involute starts; the default fields give about 20.67.
  const double Rb = R * std::cos(alpha);
  const double tau = kAcGe2Pi / z;
  const double alpha0 = SafeAcos(Rb / R), inv0 = Inv(alpha0);
  const double alphaO = SafeAcos(Rb / Ro), invO = Inv(alphaO);
  // Half the tooth's angle at the outer circle. At the reference circle it is tau / 4, and the
  // flank's lean inwards takes off invO - inv0: for the default external gear 0.0714 - 0.0420,
  // about 0.029.
  const double delta = tau / 4.0 - (invO - inv0);
  const CAcGePoint2d origin(0.0, 0.0);

  // Tooth template from angle 0 to the tooth's centre line at tau / 2.
  CAcGeArc2d inner, outer;
  CAcGeLine2d radial;
  CAcGeParamInvolute flank;
  flank.SetOrigin(origin);
  flank.m_doRadius = Rb;
  // No involute exists inside its base circle. If the inner circle lies deeper, as 19.5 does
  // against 20.67, a radial line bridges the gap.
  const bool innerOutsideBase = Ri >= Rb;
  double V;
  if (innerOutsideBase) {
    const double alphaI = SafeAcos(Rb / Ri);
    const double invI = (Ri == Rb) ? 0.0 : Inv(alphaI);
    // V is the angle at which the flank leaves the inner circle, chosen so that the flank crosses
    // the reference circle at tau / 4.
    V = tau / 4.0 - (inv0 - invI);
    // As Inv(x) is tan(x) - x, each sum is the tangent of the pressure angle, the involute's roll
    // angle; it is zero on the base circle.
    flank.SetRange(alphaI + invI, alphaO + invO);
    flank.RotateBy(origin, tau / 4.0 - inv0);
  } else {
    V = tau / 4.0 - inv0;
    radial = CAcGeLine2d(Polar(Ri, V), Polar(Rb, V));
    flank.SetRange(0.0, alphaO + invO);
    flank.RotateBy(origin, V);
  }
  inner.SetFromStartCenterEnd(CAcGePoint2d(Ri, 0.0), origin, Polar(Ri, V), 0);
  // The start angle tau / 2 - delta equals tau / 4 + invO - inv0, which is where the flank ends,
  // so the two meet.
  outer.SetFromStartCenterEnd(Polar(Ro, tau / 2.0 - delta), origin, Polar(Ro, tau / 2.0), 0);

  CurveList a, b;
  // The pieces must be added from the inner circle outwards: the lead arc steps take the head as
  // inner arc and the tail as outer arc, and expect neighbours to touch.
  AddTemplateCurve(inner, a, b);
  if (!innerOutsideBase) AddTemplateCurve(radial, a, b);
  AddTemplateCurve(flank, a, b);
  AddTemplateCurve(outer, a, b);

  // Rounding comes before mirroring, so both halves of the tooth get the same corners.
  InsertInnerLeadArc(a);
  InsertInnerLeadArc(b);
  InsertOuterLeadArc(a);
  InsertOuterLeadArc(b);

  // B becomes the other half of the tooth: mirrored about the centre line and reversed.
  CAcGeLine2d axis(origin, Polar(Ro, tau / 2.0));
  for (POSITION pos = b.GetHeadPosition(); pos != nullptr;) {
    CAcGeCurve2d* c = b.GetNext(pos);
    c->Mirror(axis);
    // The mirrored pieces run from tau back to tau / 2; reversing each makes it follow the
    // outline's direction again.
    c->Reverse();
  }

  // Tooth k lies between k * tau and (k + 1) * tau.
  const UINT nValid = static_cast<UINT>(m_nValidTeeth);
  for (UINT k = 0; k < nValid; k++) {
    // The templates are turned in place and the turns add up: one tau per pass puts them at 2 *
    // tau when k is 2.
    const double turn = k == 0 ? 0.0 : tau;
    for (POSITION pos = a.GetHeadPosition(); pos != nullptr;) {
      CAcGeCurve2d* c = a.GetNext(pos);
      c->RotateBy(origin, turn);
      // The template is turned again on the next pass and deleted at the end, so the outline has
      // to hold its own copy.
      AddOutlineCurve(*c);
    }
    // Each piece was reversed but the list was not, so it is walked from the tail to go from the
    // tip down to the inner circle.
    for (POSITION pos = b.GetTailPosition(); pos != nullptr;) {
      CAcGeCurve2d* c = b.GetPrev(pos);
      c->RotateBy(origin, turn);
      AddOutlineCurve(*c);
    }
  }

  // A partial gear is closed across the missing teeth on the inner circle.
  if (nValid < static_cast<UINT>(m_nTeeth) && GetCurveCount() > 0) {
    CAcGePoint2d p0, p1;
    m_outline.GetHead()->GetStartPoint(p0);
    m_outline.GetTail()->GetEndPoint(p1);
    CAcGeArc2d closing;
    // Runs from the end of the last tooth to the start of the first. With 20 of 22 teeth it spans
    // the two missing ones.
    closing.SetFromStartCenterEnd(p1, origin, p0, 0);
    AddOutlineCurve(closing);
    AddMarker(p0);
    AddMarker(p1);
  }
  DeleteAll(a);
  DeleteAll(b);
  return 1;
}

void CAcGeGear2d::AddTemplateCurve(const CAcGeCurve2d& curve, CurveList& a, CurveList& b) const {
  if (curve.IsKindOf(RUNTIME_CLASS(CAcGeParamInvolute))) {
    CAcGeArc2dArray arcs;
    // The involute is replaced by arcs, so the templates hold only lines and arcs, the kinds the
    // lead arc steps can handle. Each list gets its own clones because the two are trimmed and
    // turned separately.
    static_cast<const CAcGeParamInvolute&>(curve).AppendArcs(arcs);
    for (int i = 0; i < arcs.GetSize(); i++) {
      a.AddTail(arcs[i].Clone());
      b.AddTail(arcs[i].Clone());
    }
  } else if (curve.IsKindOf(RUNTIME_CLASS(CAcGeLine2d)) || curve.IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) {
    a.AddTail(curve.Clone());
    b.AddTail(curve.Clone());
  }
}

void CAcGeGear2d::AddOutlineCurve(const CAcGeCurve2d& curve) {
  if (curve.IsKindOf(RUNTIME_CLASS(CAcGeParamInvolute))) {
    CAcGeArc2dArray arcs;
    static_cast<const CAcGeParamInvolute&>(curve).AppendArcs(arcs);
    for (int i = 0; i < arcs.GetSize(); i++) AddOutlineCopy(arcs[i]);
  } else {
    AddOutlineCopy(curve);
  }
}

void CAcGeGear2d::InsertInnerLeadArc(CurveList& list) const {
  const double rho = m_doInnerLeadArc;
  if (list.GetCount() <= 2 || rho < 0.1 || !list.GetHead()->IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) return;
  auto* first = static_cast<CAcGeArc2d*>(list.GetHead());
  POSITION firstPos = list.GetHeadPosition();
  POSITION pos = firstPos;
  list.GetNext(pos);
  while (pos != nullptr) {
    // GetNext moves pos on, so the position of the current piece is kept for RemoveAt.
    POSITION cur = pos;
    CAcGeCurve2d* c = list.GetNext(pos);
    BOOL made = 0;
    CAcGeArc2d lead;
    if (c->IsKindOf(RUNTIME_CLASS(CAcGeLine2d)))
      made = MakeLineLeadArc(*first, *static_cast<CAcGeLine2d*>(c), lead);
    else if (c->IsKindOf(RUNTIME_CLASS(CAcGeArc2d)))
      made = MakeArcLeadArc(*first, *static_cast<CAcGeArc2d*>(c), lead);
    else
      continue;
    if (made) {
      // The helper has already shortened both neighbours to the touch points, so the new arc fits
      // between them.
      list.InsertAfter(firstPos, lead.Clone());
      return;
    }
    // The corner cannot be rounded against this flank piece: it is dropped and the next tried.
    list.RemoveAt(cur);
    // RemoveAt only unlinks the pointer. The first arc is still whole, because the helpers trim
    // nothing before they are sure to succeed.
    delete c;
  }
}

void CAcGeGear2d::InsertOuterLeadArc(CurveList& list) const {
  const double rho = m_doOuterLeadArc;
  if (list.GetCount() <= 2 || rho < 0.01 || !list.GetTail()->IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) return;
  auto* last = static_cast<CAcGeArc2d*>(list.GetTail());
  CAcGePoint2d s, e;
  last->GetStartPoint(s);
  last->GetEndPoint(e);
  // The rounding must not eat up the tip: a radius of 0.76 needs an outer arc with a chord of at
  // least about 1.09.
  if (0.7 * s.DistanceTo(e) < rho) return;
  POSITION lastPos = list.GetTailPosition();
  POSITION prevPos = lastPos;
  list.GetPrev(prevPos);
  CAcGeCurve2d* before = list.GetAt(prevPos);
  if (!before->IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) return;
  CAcGeArc2d lead;
  BOOL made = 0;
  // Two refusals are told apart by the helper, no centre (0) and radii too small (1 with made left
  // 0); both leave the corner sharp.
  if (!MakeOuterLeadArc(*last, *static_cast<CAcGeArc2d*>(before), lead, made) || !made) return;
  list.InsertBefore(lastPos, lead.Clone());
}

BOOL CAcGeGear2d::MakeArcLeadArc(CAcGeArc2d& A, CAcGeArc2d& B, CAcGeArc2d& out) const {
  const double rho = m_doInnerLeadArc;
  const double rA = A.GetRadius(), rB = B.GetRadius();
  const CAcGePoint2d cA = A.Center(), cB = B.Center();
  double xs[2], ys[2];
  // A circle of radius rho touching both arcs from outside has its centre rho beyond each, so the
  // centre is where the two enlarged circles cross.
  const int n = Intersect_CircleCircle(cB.x, cB.y, rB + rho, cA.x, cA.y, rA + rho, xs, ys);
  if (n == 0) return 0;
  CAcGePoint2d F(xs[0], ys[0]);
  if (n == 2) {
    double s = 0.0, e = 0.0;
    A.GetStartParam(s);
    A.GetEndParam(e);
    CAcGePoint2d mid;
    A.GetPointAtParam((s + e) / 2.0, mid);
    const CAcGePoint2d second(xs[1], ys[1]);
    // Of two possible centres the one nearer the middle of the inner arc is taken, which is the
    // one at this corner.
    if (!(F.DistanceTo(mid) < second.DistanceTo(mid))) F = second;
  }
  CAcGeCircle2d touch(F, rho);
  CAcGePoint2dArray pts;
  B.IntersectWith(touch, pts, AcGeDocTolerance());
  // The crossing was found for full circles; this makes sure that the rounding meets the actual
  // piece B before anything is trimmed.
  if (pts.GetSize() == 0) return 0;
  double t = 0.0;
  // The touch point lies rho from F on the way to B's centre: with rho 1 and rB 9 the factor is
  // 0.1 of a distance of 10.
  const CAcGePoint2d TB = Towards(F, rho / (rB + rho), cB);
  if (B.GetParamAtPoint(TB, t)) B.TrimStartAt(t);
  const CAcGePoint2d TA = Towards(F, rho / (rA + rho), cA);
  if (A.GetParamAtPoint(TA, t)) A.TrimEndAt(t);
  out.SetFromStartCenterEnd(TA, F, TB, 1);
  return 1;
}

BOOL CAcGeGear2d::MakeLineLeadArc(CAcGeArc2d& A, CAcGeLine2d& L, CAcGeArc2d& out) const {
  const double rho = m_doInnerLeadArc;
  const CAcGePoint2d S = L.StartPoint(), E = L.EndPoint();
  const double len = S.DistanceTo(E);
  if (!(len > 0.0)) return 0;
  // Shifts the line by rho to its right, seen from S to E: for a line straight up the shift is
  // (rho, 0). On the radial line this is the side of the tooth gap.
  const CAcGeVector2d off((E.y - S.y) * rho / len, -(E.x - S.x) * rho / len);
  const CAcGePoint2d S1 = S + off, E1 = E + off;
  const CAcGePoint2d cA = A.Center();
  const double rA = A.GetRadius();
  double xs[2], ys[2];
  const int n = Intersect_LineCircle(cA.x, cA.y, rA + rho, S1.x, S1.y, E1.x, E1.y, xs, ys);
  if (n == 0) return 0;
  CAcGePoint2d F(xs[0], ys[0]);
  if (n == 2) {
    const CAcGePoint2d p0(xs[0], ys[0]), p1(xs[1], ys[1]);
    // A crossing closer than len to both shifted ends is taken as lying beside the line itself and
    // not on its far extension.
    if (p0.DistanceTo(S1) < len && p0.DistanceTo(E1) < len)
      F = p0;
    else if (p1.DistanceTo(S1) < len && p1.DistanceTo(E1) < len)
      F = p1;
    else
      return 0;
  }
  double t = 0.0;
  if (L.GetParamAtPoint(F, t)) L.TrimStartAt(t);
  const CAcGePoint2d T = Towards(F, rho / (rA + rho), cA);
  if (A.GetParamAtPoint(T, t)) A.TrimEndAt(t);
  // The ends are read back after trimming, so the lead arc joins exactly what the two curves
  // became.
  CAcGePoint2d aEnd, lStart;
  A.GetEndPoint(aEnd);
  L.GetStartPoint(lStart);
  out.SetFromStartCenterEnd(aEnd, F, lStart, 1);
  return 1;
}

BOOL CAcGeGear2d::MakeOuterLeadArc(CAcGeArc2d& A, CAcGeArc2d& B, CAcGeArc2d& out, BOOL& bMade) const {
  bMade = 0;
  const double rho = m_doOuterLeadArc;
  const double rA = A.GetRadius(), rB = B.GetRadius();
  // Answers 1 with bMade still 0; it also keeps the shrunken radii used as divisors below well
  // above zero.
  if (rho < 0.01 || rB - rho < 0.01 || rA - rho < 0.01) return 1;
  const CAcGePoint2d cA = A.Center(), cB = B.Center();
  double xs[2], ys[2];
  // Here the rounding lies inside both arcs, so its centre is where the circles reduced by rho
  // cross.
  const int n = Intersect_CircleCircle(cB.x, cB.y, rB - rho, cA.x, cA.y, rA - rho, xs, ys);
  if (n == 0) return 0;
  CAcGePoint2d C(xs[0], ys[0]);
  if (n == 2) {
    CAcGePoint2d bs;
    B.GetStartPoint(bs);
    const CAcGePoint2d second(xs[1], ys[1]);
    if (!(C.DistanceTo(bs) < second.DistanceTo(bs))) C = second;
  }
  double t = 0.0;
  // The negative factor steps from C away from B's centre: with rB 10 and rho 1, C is 9 from that
  // centre and the touch point 10.
  const CAcGePoint2d TB = Towards(C, -rho / (rB - rho), cB);
  if (B.GetParamAtPoint(TB, t)) B.TrimEndAt(t);
  const CAcGePoint2d TA = Towards(C, -rho / (rA - rho), cA);
  if (A.GetParamAtPoint(TA, t)) A.TrimStartAt(t);
  out.SetFromStartCenterEnd(TA, C, TB, 1);
  bMade = 1;
  return 1;
}

int CAcGeGear2d::CheckTipLeadArc() const {
  const double m = m_doModule, z = static_cast<UINT>(m_nTeeth);
  if (z == 0.0) return 0;
  const double alpha = m_doPressureAngle * kAcGePi / 180.0;
  const double R = z * m / 2.0, Rb = R * std::cos(alpha), tau = kAcGe2Pi / z;
  const double inv0 = Inv(SafeAcos(Rb / R));
  if (m_nExternal == 1) {
    const double Ro = R + m_doAddendumCoef * m;
    const double delta = tau / 4.0 - (Inv(SafeAcos(Rb / Ro)) - inv0);
    // Chord of half the tooth tip, the room available for the outer lead arc; about 0.71 with the
    // default fields.
    const double D = Polar(Ro, tau / 2.0 - delta).DistanceTo(Polar(Ro, tau / 2.0));
    return m_doOuterLeadArc <= D ? 1 : 0;
  }
  const double Ri = R - (m_doAddendumCoef + m_doClearanceCoef) * m + 0.25 * m;
  double D;
  if (Ri >= Rb) {
    const double deltaI = tau / 4.0 - (Inv(SafeAcos(Rb / Ri)) - inv0);
    D = Polar(Ri, tau / 2.0 - deltaI).DistanceTo(Polar(Ri, tau / 2.0));
  } else {
    // The inner arc that Build makes in this case runs from angle 0 to tau / 4 - inv0, and its
    // chord is the limit.
    D = Polar(Ri, 0.0).DistanceTo(Polar(Ri, tau / 4.0 - inv0));
  }
  return m_doInnerLeadArc <= D ? 1 : 0;
}

int CAcGeGear2d::CheckInnerLeadArc() const {
  const double m = m_doModule, z = static_cast<UINT>(m_nTeeth);
  const double s = m_nExternal ? 1.0 : -1.0;
  const double R = z * m / 2.0;
  // The sign s turns the depth for the other gear kind, so s * (R - Rf) below is positive for
  // both.
  const double Rf = R - s * (m_doAddendumCoef + m_doClearanceCoef) * m;
  const double rho = m_doInnerLeadArc;
  if (rho < 0.0) return 0;
  // The radius may take up at most 0.6 of the depth and, next, a sixth of one tooth pitch on the
  // circle Rf. The default fields give limits of 1.5 and about 0.93, so the 0.76 set by
  // BuildExternal passes.
  if (rho > 0.6 * s * (R - Rf)) return 0;
  // The zero test stands first so that the division is never reached without teeth.
  if (z == 0.0 || rho > (kAcGe2Pi * Rf / z) / 6.0) return 0;
  return 1;
}

void CAcGeGear2d::GetScreenPolyline(CArray<POINT, const POINT&>& pts, const CNcViewport& vp) const {
  if (m_outline.IsEmpty()) return;
  CAcGePoint2d p;
  POINT sp;
  m_outline.GetHead()->GetStartPoint(p);
  vp.WorldToScreen(p, sp);
  // Only the first curve adds its start point; each later start is the previous end. A line adds
  // one more point and an arc twenty, so one line and three arcs give 62. The points are appended
  // to whatever pts already holds.
  pts.Add(sp);
  for (POSITION pos = m_outline.GetHeadPosition(); pos != nullptr;) {
    CAcGeCurve2d* c = m_outline.GetNext(pos);
    if (c->IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) {
      c->GetEndPoint(p);
      vp.WorldToScreen(p, sp);
      pts.Add(sp);
    } else if (c->IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) {
      double s = 0.0, e = 0.0;
      c->GetStartParam(s);
      c->GetEndParam(e);
      for (int i = 1; i <= 20; i++) {
        c->GetPointAtParam(i * 0.05 * (e - s), p);
        vp.WorldToScreen(p, sp);
        pts.Add(sp);
      }
    }
  }
}
