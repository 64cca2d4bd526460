// Corner clearing: seven excursions at the corner between an incoming element (ending at the
// corner) and an outgoing one (starting there). Shapes 1 to 3 leave the corner and come back;
// shapes 4 to 7 shorten the two elements and bridge the gap. A shape that fails leaves both
// contour elements as they were and appends nothing.
#include <algorithm>
#include <cmath>
#include <memory>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/curvetools/EntParam.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/Intersection.h"

namespace {
constexpr double kPi = kesgeo::kPi;
constexpr double kTwoPi = kesgeo::kTwoPi;

// The corner: P midway between the incoming end and the outgoing start, the unit directions
// there and the bisector direction d on the given side.
struct Corner {
  AcGePoint2d p;
  AcGeVector3d t1, t2, d;
};

Corner MakeCorner(CGeEnt2d* in, CGeEnt2d* out, int side) {
  Corner c;
  double ex, ey, sx, sy;
  in->GetEndPoint(ex, ey);
  out->GetStartPoint(sx, sy);
  in->UpdateTangents();
  out->UpdateTangents();
  c.p.set((ex + sx) / 2.0, (ey + sy) / 2.0);
  c.t1 = AcGeVector3d(in->m_vecEndTan.x, in->m_vecEndTan.y, 0.0);
  c.t2 = AcGeVector3d(out->m_vecStartTan.x, out->m_vecStartTan.y, 0.0);
  c.d = AcGeVector3d(0.0, 0.0, 0.0);
  CCurveHelper::GetVerticalVct(&c.d, &c.t1, &c.t2, &side);
  return c;
}

AcGePoint2d Along(const AcGePoint2d& from, double dx, double dy, double t) {
  AcGePoint2d out;
  CCurveHelper::PtAlongDir(out.x, out.y, from.x, from.y, dx, dy, t);
  return out;
}

AcGePoint2d StartOf(CGeEnt2d* e) {
  AcGePoint2d p;
  e->GetStartPoint(p.x, p.y);
  return p;
}
AcGePoint2d EndOf(CGeEnt2d* e) {
  AcGePoint2d p;
  e->GetEndPoint(p.x, p.y);
  return p;
}

bool IsLineOrArc(const CGeEnt2d* e) { return e->m_nType == GE_KIND_LINE || e->m_nType == GE_KIND_ARC; }

// Moves an element's end (or start) to a point on it; an arc takes the point's angle nearest to
// its own range.
void MoveEndTo(CGeEnt2d* e, const AcGePoint2d& x, bool atEnd) {
  if (e->m_nType == GE_KIND_ARC) {
    CGeArc2d* arc = static_cast<CGeArc2d*>(e);
    const double angle = std::atan2(x.y - arc->m_ptCenter.y, x.x - arc->m_ptCenter.x);
    if (atEnd)
      arc->SetEndAngle(angle);
    else
      arc->SetStartAngle(angle);
  } else if (atEnd) {
    e->ResetEndPt(x.x, x.y);
  } else {
    e->ResetStartPt(x.x, x.y);
  }
  e->UpdateTangents();
}

// A copy of a contour element taken before it is changed, put back when the shape fails later.
class Snapshot {
 public:
  explicit Snapshot(CGeEnt2d* e) : e_(e), saved_(e->Clone()) {}
  ~Snapshot() { delete saved_; }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  void Restore() {
    if (e_->m_nType == GE_KIND_LINE)
      *static_cast<CGeLine2d*>(e_) = *static_cast<CGeLine2d*>(saved_);
    else if (e_->m_nType == GE_KIND_ARC)
      *static_cast<CGeArc2d*>(e_) = *static_cast<CGeArc2d*>(saved_);
  }

 private:
  CGeEnt2d* e_;
  CGeEnt2d* saved_;
};

// Shape 5: where the circle about P meets the element, keeping the least of the element (the
// point nearest its corner end when the circle meets it twice); false when there is no such
// point on the element.
bool CircleCut(CGeEnt2d* e, const AcGePoint2d& p, double radius, bool atEnd, AcGePoint2d& x) {
  AcGePoint2d p1, p2;
  int n = 0;
  if (e->m_nType == GE_KIND_LINE)
    n = Intersection_CircleLineSeg(p1, p2, p, radius, e);
  else if (e->m_nType == GE_KIND_ARC)
    n = Intersection_CircleArc(p1, p2, p, radius, e);
  if (n == 1) {
    x = p1;
  } else if (n == 2) {
    const double t1 = EntParamAtPoint(e, p1.x, p1.y), t2 = EntParamAtPoint(e, p2.x, p2.y);
    x = (atEnd ? t1 >= t2 : t1 <= t2) ? p1 : p2;
  } else {
    return false;
  }
  return e->IsPtOnEnt(x.x, x.y);
}

// Shape 7: trims the element with a groove side line (moving the side line's start to the cut),
// or, when the cut lies off the element, starts the side line at the element's corner end.
// False when the side line does not meet the element's carrier.
bool GrooveTrim(CGeEnt2d* e, CGeLine2d* side, bool atEnd) {
  AcGePoint2d x;
  if (e->m_nType == GE_KIND_LINE) {
    if (Intersection_LineLine_Ent(x, e, side) != 1) return false;
  } else if (e->m_nType == GE_KIND_ARC) {
    AcGePoint2d p1, p2;
    const int n = Intersection_ArcLine(p1, p2, e, side);
    if (n != 1 && n != 2) return false;
    const AcGePoint2d corner = StartOf(side);
    x = (n == 1 || p1.distanceTo(corner) < p2.distanceTo(corner)) ? p1 : p2;
  } else {
    return true;
  }
  if (e->IsPtOnEnt(x.x, x.y)) {
    MoveEndTo(e, x, atEnd);
    CCurveHelper::MoveLineStart(side, x.x, x.y);
  } else {
    const AcGePoint2d end = atEnd ? EndOf(e) : StartOf(e);
    CCurveHelper::MoveLineStart(side, end.x, end.y);
  }
  return true;
}

// Shape 6: shortens an element by a length at its end or its start (an arc by arc length).
void ShortenBy(CGeEnt2d* e, double length, bool atEnd) {
  if (e->m_nType == GE_KIND_LINE) {
    if (atEnd)
      e->TrimEndByLength(length);
    else
      e->TrimStartByLength(length);
  } else if (e->m_nType == GE_KIND_ARC) {
    CGeArc2d* arc = static_cast<CGeArc2d*>(e);
    const double turn = length / arc->m_dRadius;
    // The end of travel is angle 2 counter-clockwise and angle 1 clockwise.
    if (atEnd == (arc->m_bDir != 0))
      arc->m_dAngle2 -= turn;
    else
      arc->m_dAngle1 += turn;
  }
  e->UpdateTangents();
}
}  // namespace

bool CCurveHelper::ClearAngle_Bisector(CGeEnt2d* in, CGeEnt2d* out, double L1, int side, EntList& result) {
  if (in == nullptr || out == nullptr) return false;
  const Corner c = MakeCorner(in, out, side);
  const AcGePoint2d q = Along(c.p, c.d.x, c.d.y, L1);
  result.AddTail(NewLine2d(c.p, q));
  result.AddTail(NewLine2d(q, c.p));
  return true;
}

bool CCurveHelper::ClearAngle_OuterSpiral(CGeEnt2d* in, CGeEnt2d* out, double R, int side, EntList& result) {
  if (in == nullptr || out == nullptr) return false;
  const Corner c = MakeCorner(in, out, side);
  const int s = CrossSign(c.t1.x, c.t1.y, c.t2.x, c.t2.y, 0.001);
  double a = c.d.angleTo(c.t1);
  if (a > kPi / 2.0) a = kPi - a;
  const double phi = std::atan2(c.d.y, c.d.x);
  // The circle touching both lines through the corner; the arc is its part away from P.
  CGeArc2d* arc = new CGeArc2d();
  arc->m_ptCenter = Along(c.p, c.d.x, c.d.y, std::fabs(R / std::sin(a)));
  arc->m_dRadius = R;
  arc->m_bDir = s == -1 ? 0 : 1;
  arc->m_dAngle1 = phi - kPi / 2.0 - a;
  arc->m_dAngle2 = phi + kPi / 2.0 + a;
  arc->UpdateTangents();
  result.AddTail(NewLine2d(c.p, StartOf(arc)));
  result.AddTail(arc);
  result.AddTail(NewLine2d(EndOf(arc), c.p));
  return true;
}

bool CCurveHelper::ClearAngle_Extension(CGeEnt2d* in, CGeEnt2d* out, double L1, bool extendIncoming,
                                        EntList& result) {
  if (in == nullptr || out == nullptr) return false;
  in->UpdateTangents();
  out->UpdateTangents();
  const AcGePoint2d base = extendIncoming ? EndOf(in) : StartOf(out);
  const AcGeVector2d dir = extendIncoming ? in->m_vecEndTan : -out->m_vecStartTan;
  const AcGePoint2d q = Along(base, dir.x, dir.y, L1);
  result.AddTail(NewLine2d(base, q));
  result.AddTail(NewLine2d(q, base));
  return true;
}

bool CCurveHelper::ClearAngle_V(CGeEnt2d* in, CGeEnt2d* out, double L1, double L2, int side, EntList& result) {
  if (in == nullptr || out == nullptr) return false;
  // Only lines and arcs are cut; the kinds are checked before either element changes.
  if (!IsLineOrArc(in) || !IsLineOrArc(out)) return false;
  const Corner c = MakeCorner(in, out, side);
  const AcGePoint2d q = Along(c.p, c.d.x, c.d.y, L2);
  // A cut that is too long leaves its element whole; the V then starts or ends at the corner.
  auto cut = [&](CGeEnt2d* e, bool atEnd) {
    if (e->m_nType == GE_KIND_LINE)
      CutBackward_Line(static_cast<CGeLine2d*>(e), L1, atEnd);
    else
      CutBackward_Line(static_cast<CGeArc2d*>(e), L1, q.x, q.y, atEnd);
  };
  cut(in, true);
  cut(out, false);
  result.AddTail(NewLine2d(EndOf(in), q));
  result.AddTail(NewLine2d(q, StartOf(out)));
  return true;
}

bool CCurveHelper::ClearAngle_SemiCircle(CGeEnt2d* in, CGeEnt2d* out, double R, int side, EntList& result) {
  if (in == nullptr || out == nullptr) return false;
  if (side != 1 && side != -1) return false;
  const Corner c = MakeCorner(in, out, side);
  Snapshot inBefore(in);
  AcGePoint2d x;
  if (IsLineOrArc(in)) {
    if (!CircleCut(in, c.p, R, true, x)) return false;
    MoveEndTo(in, x, true);
  }
  if (IsLineOrArc(out)) {
    if (!CircleCut(out, c.p, R, false, x)) {
      inBefore.Restore();
      return false;
    }
    MoveEndTo(out, x, false);
  }
  CGeArc2d* arc = new CGeArc2d();
  arc->m_ptCenter = c.p;
  arc->m_dRadius = R;
  arc->m_bDir = side == -1 ? 0 : 1;
  const AcGePoint2d from = EndOf(in), to = StartOf(out);
  arc->SetStartPt(from.x, from.y);
  arc->SetEndPt(to.x, to.y);
  if (arc->m_dAngle2 < arc->m_dAngle1) arc->m_dAngle2 += kTwoPi;
  if (arc->m_dAngle1 < 0.0) {
    arc->m_dAngle1 += kTwoPi;
    arc->m_dAngle2 += kTwoPi;
  }
  if (arc->m_dAngle2 > kTwoPi) {
    arc->m_dAngle1 -= kTwoPi;
    arc->m_dAngle2 -= kTwoPi;
  }
  arc->UpdateTangents();
  result.AddTail(arc);
  return true;
}

bool CCurveHelper::ClearAngle_Chamfer(CGeEnt2d* in, CGeEnt2d* out, double L1, double L2, EntList& result) {
  if (in == nullptr || out == nullptr) return false;
  in->UpdateTangents();
  out->UpdateTangents();
  if (!(in->GetLength() > L1) || !(out->GetLength() > L2)) return false;
  ShortenBy(in, L1, true);
  ShortenBy(out, L2, false);
  result.AddTail(NewLine2d(EndOf(in), StartOf(out)));
  return true;
}

bool CCurveHelper::ClearAngle_Groove(CGeEnt2d* in, CGeEnt2d* out, double L1, double L2, int side, EntList& result) {
  if (in == nullptr || out == nullptr) return false;
  const Corner c = MakeCorner(in, out, side);
  const int s = CrossSign(c.t1.x, c.t1.y, c.d.x, c.d.y, 0.001);
  const AcGePoint2d q = Along(c.p, c.d.x, c.d.y, L2);
  const double h = L1 / 2.0;
  AcGePoint2d a, b, cc, dd;
  OffsetPtByNormal(a.x, a.y, c.p.x, c.p.y, c.d.x, c.d.y, h, -1);
  OffsetPtByNormal(b.x, b.y, q.x, q.y, c.d.x, c.d.y, h, -1);
  OffsetPtByNormal(cc.x, cc.y, c.p.x, c.p.y, c.d.x, c.d.y, h, 1);
  OffsetPtByNormal(dd.x, dd.y, q.x, q.y, c.d.x, c.d.y, h, 1);
  std::unique_ptr<CGeLine2d> left(NewLine2d(a, b)), right(NewLine2d(cc, dd));
  // The first side line is the one on the incoming element's side.
  std::unique_ptr<CGeLine2d>& first = s == -1 ? left : right;
  std::unique_ptr<CGeLine2d>& second = s == -1 ? right : left;
  Snapshot inBefore(in);
  if (!GrooveTrim(in, first.get(), true)) return false;
  if (!GrooveTrim(out, second.get(), false)) {
    inBefore.Restore();
    return false;
  }
  second->Reverse();
  CGeLine2d* bottom = NewLine2d(EndOf(first.get()), StartOf(second.get()));
  result.AddTail(first.release());
  result.AddTail(bottom);
  result.AddTail(second.release());
  return true;
}
