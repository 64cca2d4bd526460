/*
 * Turns a chain of paired upper and lower wire points into the offset nodes of a four-axis pass.
 * The point list is filled first, then Calc_NodeAngle derives directions, normals and offset
 * factors, and Calc_Offset and Calc_CornerPoint place the offset points surface by surface, unless
 * Set_NoOffset takes the contour as it stands. Trans_PointToTrackNode converts the result into
 * track nodes, whose ends the vector setters can then trim. Make_Track4Axis and
 * Append_TrackNodesTo finally move the nodes out into a pass. The two lists are the state that
 * these steps share, so each step relies on the ones before it.
 */
#include "plugin/taper/Point4AxisChain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin/core/ListRelease.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Below this inclination across a segment the wire lies almost flat: no usable offset factor.
constexpr double kMinInclination = kPi / 1000.0;
// The straight band is 0.018 degrees either way of 180. Inside it the two offset lines are so
// nearly parallel that their crossing would be unreliable, so Calc_Offset averages instead.
constexpr double kStraightLow = kPi - kPi / 10000.0;
constexpr double kStraightHigh = kPi + kPi / 10000.0;

// The fields of one surface of a chain point.
struct Face {
  AcGePoint3d CAcGePoint4Axis::*pt;
  AcGeVector2d CAcGePoint4Axis::*nIn;
  AcGeVector2d CAcGePoint4Axis::*nOut;
  AcGeVector2d CAcGePoint4Axis::*dIn;
  AcGeVector2d CAcGePoint4Axis::*dOut;
  // The factors stretch the offset distance where the wire leans across the incoming or outgoing
  // segment; 1 means no stretch.
  double CAcGePoint4Axis::*kIn;
  double CAcGePoint4Axis::*kOut;
  // 0 counts as not solved yet, 1 as one offset point in a, 2 as a corner opened into a for the
  // incoming side and b for the outgoing side.
  INT CAcGePoint4Axis::*kind;
  AcGePoint2d CAcGePoint4Axis::*a;
  AcGePoint2d CAcGePoint4Axis::*b;
};

// The initialisers follow the member order of Face. Several neighbours share a type, so a swapped
// pair would still compile and mix up the incoming and outgoing data.
const Face kBottom = {&CAcGePoint4Axis::m_ptLower,        &CAcGePoint4Axis::m_vecLowerNormalIn,
                      &CAcGePoint4Axis::m_vecLowerNormalOut, &CAcGePoint4Axis::m_vecLowerDirIn,
                      &CAcGePoint4Axis::m_vecLowerDirOut,    &CAcGePoint4Axis::m_doLowerFactorIn,
                      &CAcGePoint4Axis::m_doLowerFactorOut,  &CAcGePoint4Axis::m_nLowerKind,
                      &CAcGePoint4Axis::m_ptLowerA,          &CAcGePoint4Axis::m_ptLowerB};
const Face kTop = {&CAcGePoint4Axis::m_ptUpper,        &CAcGePoint4Axis::m_vecUpperNormalIn,
                   &CAcGePoint4Axis::m_vecUpperNormalOut, &CAcGePoint4Axis::m_vecUpperDirIn,
                   &CAcGePoint4Axis::m_vecUpperDirOut,    &CAcGePoint4Axis::m_doUpperFactorIn,
                   &CAcGePoint4Axis::m_doUpperFactorOut,  &CAcGePoint4Axis::m_nUpperKind,
                   &CAcGePoint4Axis::m_ptUpperA,          &CAcGePoint4Axis::m_ptUpperB};

AcGePoint2d P2(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }
AcGePoint2d Pt(const CAcGePoint4Axis* p, const Face& f) { return P2(p->*f.pt); }

// A unit vector has a component sum of at least 1 and a missing one has 0, so 0.5 separates them
// without depending on rounding.
bool Present(const AcGeVector2d& v) { return std::fabs(v.x) + std::fabs(v.y) > 0.5; }

// A zero vector stays zero instead of becoming NaN; Present relies on this to recognise segments
// without length.
AcGeVector2d Unit(const AcGeVector2d& v) {
  const double len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 0.0 ? AcGeVector2d(v.x / len, v.y / len) : AcGeVector2d(0.0, 0.0);
}

// Side 1 is the left of the travel direction, any other value the right: for u = (1, 0) the
// results are (0, 1) and (0, -1).
AcGeVector2d SideNormal(const AcGeVector2d& u, int side) {
  return side == 1 ? AcGeVector2d(-u.y, u.x) : AcGeVector2d(u.y, -u.x);
}

std::vector<CAcGePoint4Axis*> Points(const CPoint4AxisList& list) {
  std::vector<CAcGePoint4Axis*> v;
  v.reserve(static_cast<size_t>(list.GetCount()));
  for (POSITION pos = list.GetHeadPosition(); pos;) v.push_back(list.GetNext(pos));
  return v;
}

void SetWire(CAcGePoint4Axis* p, double h) {
  p->m_doDx = p->m_ptUpper.x - p->m_ptLower.x;
  p->m_doDy = p->m_ptUpper.y - p->m_ptLower.y;
  p->m_doD = std::sqrt(p->m_doDx * p->m_doDx + p->m_doDy * p->m_doDy);
  p->m_doAngleX = std::atan2(h, p->m_doDx);
  p->m_doAngleY = std::atan2(h, p->m_doDy);
  p->m_doAngle = std::atan2(h, p->m_doD);
}

// Offset factors of a point for the normals of one segment; false when the wire lies too flat.
bool Factors(const CAcGePoint4Axis* p, double h, const AcGeVector2d& nb, const AcGeVector2d& nt, double& fb,
             double& ft) {
  // A wire whose ends are at most 0.001 apart in plan counts as upright, so the offset needs no
  // stretching.
  if (p->m_doD <= 0.001) {
    fb = ft = 1.0;
    return true;
  }
  // The lean is projected on the segment's normal, because only the part across the segment
  // changes the offset. With h = 10 and a lean of 10 across, the angle is 45 degrees and the
  // factor 1.414; a lean purely along the segment gives 90 degrees and 1.
  const double thetaB = std::atan2(h, p->m_doDx * nb.x + p->m_doDy * nb.y);
  const double thetaT = std::atan2(h, p->m_doDx * nt.x + p->m_doDy * nt.y);
  if (std::fabs(thetaB) < kMinInclination || std::fabs(thetaT) < kMinInclination) return false;
  fb = 1.0 / std::sin(thetaB);
  ft = 1.0 / std::sin(thetaT);
  return true;
}

// Where the bisector line through pt along vec crosses the segment from p2 (t 0) to p1 (t 1): on
// it, or up to 0.2 beyond p1; else 0.2 beyond p1 on the segment's extension.
bool Calc_TrimPoint(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& pt, const AcGeVector2d& vec,
                    AcGePoint2d& x) {
  double cx = 0.0, cy = 0.0, t = 0.0;
  if (Intersection_LineLine_NoCheck(pt.x, pt.y, pt.x + vec.x, pt.y + vec.y, p2.x, p2.y, p1.x, p1.y, cx, cy, t)) {
    // The crossing lies past p2, beyond this segment, so the caller goes on to the next one.
    if (t < 0.0) return false;
    // With p2 at (0, 0) and p1 at (10, 0), a crossing at x = 10.1 is accepted, while one at 10.5
    // falls through and becomes 10.2.
    if (t <= 1.0 || AcGePoint2d(cx, cy).distanceTo(p1) <= 0.2) {
      x = AcGePoint2d(cx, cy);
      return true;
    }
  }
  const double len = p1.distanceTo(p2);
  // A segment this short gives no dependable direction for the extension.
  if (len < 0.01) return false;
  x = p1 + (p1 - p2) * (0.2 / len);
  return true;
}

}  // namespace

// Both lines are unbounded; t is the position on the second line, 0 at (e, f) and 1 at (g, h). For
// nearly parallel lines it returns false and leaves the outputs untouched.
bool Intersection_LineLine_NoCheck(double a, double b, double c, double d, double e, double f, double g, double h,
                                   double& x, double& y, double& t) {
  const double d1x = c - a, d1y = d - b, d2x = g - e, d2y = h - f;
  const double den = Cross2d(d1x, d1y, d2x, d2y);
  if (std::fabs(den) < 1e-6) return false;
  t = Cross2d(e - a, f - b, d1x, d1y) / den;
  x = e + t * d2x;
  y = f + t * d2y;
  return true;
}

CAcGePoint4AxisChain::CAcGePoint4AxisChain() : m_listPoint(10), m_listTrackNode(10) {}

CAcGePoint4AxisChain::~CAcGePoint4AxisChain() { Clear(); }

// The chain owns the elements of both lists. Nodes handed to a pass have already left the list, so
// they are not deleted here.
void CAcGePoint4AxisChain::Clear() {
  DeleteList(m_listPoint);
  DeleteList(m_listTrackNode);
}

// Appends one new point per node without clearing the list, and fills only the plan coordinates.
void CAcGePoint4AxisChain::Trans_NodeToPoint(const CPath4AxisNodeList& nodes) {
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    const CAcDbPath4AxisNode* n = nodes.GetNext(pos);
    CAcGePoint4Axis* p = new CAcGePoint4Axis;
    const AcGePoint2d up = n->m_ptUpper, low = n->m_ptLower;
    p->m_ptUpper.x = up.x;
    p->m_ptUpper.y = up.y;
    p->m_ptLower.x = low.x;
    p->m_ptLower.y = low.y;
    m_listPoint.AddTail(p);
  }
}

// Clones the points, so that each chain deletes its own. Track nodes are not copied.
void CAcGePoint4AxisChain::Copy_PointList(const CAcGePoint4AxisChain& other) {
  for (POSITION pos = other.m_listPoint.GetHeadPosition(); pos;) m_listPoint.AddTail(other.m_listPoint.GetNext(pos)->Clone());
}

// Each segment's data is stored twice, as outgoing on its first point and incoming on its second.
// The first point gets no incoming data and the last no outgoing data; Calc_Offset takes absent
// vectors as chain ends. A false return leaves the later points unfilled.
bool CAcGePoint4AxisChain::Calc_NodeAngle(double h, int side) {
  const std::vector<CAcGePoint4Axis*> pts = Points(m_listPoint);
  if (pts.empty()) return false;
  SetWire(pts[0], h);
  for (size_t i = 1; i < pts.size(); ++i) {
    CAcGePoint4Axis* q = pts[i - 1];
    CAcGePoint4Axis* s = pts[i];
    SetWire(s, h);
    const AcGeVector2d ub = Unit(P2(s->m_ptLower) - P2(q->m_ptLower));
    // Where the wire pivots about a fixed point on one surface, that surface's direction and
    // normal become zero while the other surface still has its own.
    const AcGeVector2d ut = Unit(P2(s->m_ptUpper) - P2(q->m_ptUpper));
    q->m_vecLowerDirOut = s->m_vecLowerDirIn = ub;
    q->m_vecUpperDirOut = s->m_vecUpperDirIn = ut;
    const AcGeVector2d nb = Unit(SideNormal(ub, side)), nt = Unit(SideNormal(ut, side));
    q->m_vecLowerNormalOut = s->m_vecLowerNormalIn = nb;
    q->m_vecUpperNormalOut = s->m_vecUpperNormalIn = nt;
    // Both ends use the same normals but their own lean, so the factors can differ along one
    // segment.
    if (!Factors(q, h, nb, nt, q->m_doLowerFactorOut, q->m_doUpperFactorOut)) return false;
    if (!Factors(s, h, nb, nt, s->m_doLowerFactorIn, s->m_doUpperFactorIn)) return false;
  }
  return true;
}

// Rotates so that the first vector lies on the x axis and reads the second counter-clockwise in 0
// to 2 pi, mirrored for sides other than 1. Calc_Offset passes the reversed incoming direction, so
// the angle lies on the side away from the offset: below pi the offset is outside the turn, above
// pi inside. East then north gives 3 pi / 2 for side 1 and pi / 2 for the other.
double CAcGePoint4AxisChain::Calc_CornerAngle(int side, const AcGeVector2d& from, const AcGeVector2d& to) {
  const double rot = -std::atan2(from.y, from.x);
  const double x = to.x * std::cos(rot) - to.y * std::sin(rot);
  const double y = to.x * std::sin(rot) + to.y * std::cos(rot);
  double a = std::atan2(y, x);
  if (a < 0.0) a += 2.0 * kPi;
  if (a >= 2.0 * kPi) a -= 2.0 * kPi;
  return side == 1 ? a : 2.0 * kPi - a;
}

bool CAcGePoint4AxisChain::Intersect_OffsetLine(const AcGePoint2d& a, const AcGePoint2d& a2, const AcGePoint2d& e,
                                                const AcGePoint2d& e2, double& x, double& y) {
  const double den = Cross2d(a2.x - a.x, a2.y - a.y, e2.x - e.x, e2.y - e.y);
  if (std::fabs(den) < 1e-6) return false;
  const double u = Cross2d(e.x - a.x, e.y - a.y, a2.x - a.x, a2.y - a.y) / den;
  x = e.x + u * (e2.x - e.x);
  y = e.y + u * (e2.y - e.y);
  // Only the second segment is bounded. The tolerance keeps a right-angled outer corner, whose
  // crossing falls exactly on u = 1.
  return u >= -1e-6 && u <= 1.000001;
}

// Serves inner corners, whose crossing lies before the start of the second segment: east then
// north with a left offset of 1 crosses at (-1, 1), where u is -1.
bool CAcGePoint4AxisChain::Intersect_OffsetLineFree(const AcGePoint2d& a, const AcGePoint2d& a2,
                                                    const AcGePoint2d& e, const AcGePoint2d& e2, double& x,
                                                    double& y) {
  const double den = Cross2d(a2.x - a.x, a2.y - a.y, e2.x - e.x, e2.y - e.y);
  if (std::fabs(den) < 1e-6) return false;
  const double u = Cross2d(e.x - a.x, e.y - a.y, a2.x - a.x, a2.y - a.y) / den;
  x = e.x + u * (e2.x - e.x);
  y = e.y + u * (e2.y - e.y);
  return true;
}

bool CAcGePoint4AxisChain::Calc_Offset_Btm(int side, double t) { return Calc_Offset(false, side, t); }
bool CAcGePoint4AxisChain::Calc_Offset_Top(int side, double t) { return Calc_Offset(true, side, t); }

// Offsets one surface by t times each segment's factor. Calc_NodeAngle must have run with the same
// side, because the normals already contain it and side only selects the corner angle here.
bool CAcGePoint4AxisChain::Calc_Offset(bool top, int side, double t) {
  const Face& f = top ? kTop : kBottom;
  const std::vector<CAcGePoint4Axis*> pts = Points(m_listPoint);
  const size_t n = pts.size();
  auto setOne = [&](CAcGePoint4Axis* p, const AcGePoint2d& a) {
    p->*f.kind = 1;
    p->*f.a = a;
  };
  // Pass 1: every point with an outgoing segment, and the last one, gets its corner solved.
  CAcGePoint4Axis* r = nullptr;
  for (size_t i = 0; i < n;) {
    CAcGePoint4Axis* q = pts[i];
    size_t next = i + 1;
    bool last = false;
    if (Present(q->*f.nOut)) {
      r = q;
    } else if (i + 1 == n) {
      last = true;
    } else {
      // The surface stands still from q to r, so the whole run is one corner: the incoming data
      // comes from q and the outgoing data from r.
      size_t j = i + 1;
      while (j < n && !Present(pts[j]->*f.nOut)) ++j;
      if (j == n) break;
      r = pts[j];
      next = j + 1;
    }
    if (r == nullptr && !last) break;
    const AcGePoint2d bq = Pt(q, f);
    const AcGeVector2d uIn = (q->*f.nIn) * (t * (q->*f.kIn));
    if (last) {
      // The end of the chain: the offset of its incoming segment with its own factor.
      if (Present(q->*f.nIn)) {
        setOne(q, bq + uIn);
        q->*f.b = q->*f.a;
      }
      break;
    }
    const AcGeVector2d uOut = (r->*f.nOut) * (t * (r->*f.kOut));
    // Each offset line is extended by the other segment's stretched distance, since that is where
    // a right-angled outer corner meets. With t = 1 and factors 1 in and 1.2 out, east then north
    // on the right side, both extensions end at (1.2, -1).
    const AcGeVector2d e1 = uIn + (q->*f.dIn) * (t * (r->*f.kOut));
    const AcGeVector2d e2 = uOut - (r->*f.dOut) * (t * (q->*f.kIn));
    // At the start of the chain there is no corner to solve, so the outgoing offset alone counts.
    if (!Present(q->*f.nIn)) {
      setOne(q, bq + uOut);
      setOne(r, q->*f.a);
      i = next;
      continue;
    }
    const double c = Calc_CornerAngle(side, -(q->*f.dIn), r->*f.dOut);
    const AcGePoint2d o(0.0, 0.0);
    // The crossing is worked out relative to the corner point, which is added back when the result
    // is stored.
    const AcGePoint2d l1a = o + uIn, l1b = o + e1, l2a = o + uOut, l2b = o + e2;
    double x = 0.0, y = 0.0;
    bool found = false, straight = false;
    AcGeVector2d p1, p2;
    if (c < kPi / 2.0) {
      found = Intersect_OffsetLine(l1a, l1b, l2a, l2b, x, y);
      // For a sharp outer turn the crossing lies beyond the extensions. Their ends are kept as the
      // fallback, which cuts the spike off instead of letting it run far out.
      p1 = e1;
      p2 = e2;
    } else if (c < kStraightLow) {
      found = Intersect_OffsetLine(l1a, l1b, l2a, l2b, x, y);
      p1 = uIn;
      p2 = uOut;
    } else if (c > kStraightHigh) {
      found = Intersect_OffsetLineFree(l1a, l1b, l2a, l2b, x, y);
      p1 = e1;
      p2 = e2;
    } else {
      straight = true;
    }
    if (straight) {
      setOne(q, bq + (uIn + uOut) * 0.5);
      setOne(r, q->*f.a);
    } else if (found) {
      setOne(q, bq + AcGeVector2d(x, y));
      setOne(r, q->*f.a);
    } else if (r == q) {
      // A single point has to hold both ends of the opened corner; Trans_PointToTrackNode makes
      // two nodes of it.
      q->*f.kind = 2;
      q->*f.a = bq + p1;
      q->*f.b = bq + p2;
    } else {
      // A run of points has room for the opened corner: its first point takes one end, its last
      // the other, and pass 2 fills those between.
      setOne(q, bq + p1);
      setOne(r, Pt(r, f) + p2);
    }
    i = next;
  }
  // Pass 2: points still without an offset take their neighbours'.
  bool any = false;
  for (CAcGePoint4Axis* p : pts) any = any || p->*f.kind > 0;
  // With nothing solved there is no neighbour to copy, and the last branch below would read past
  // the end of the vector.
  if (!any) return true;
  for (size_t i = 0; i < n;) {
    if (pts[i]->*f.kind > 0) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && pts[j]->*f.kind == 0) ++j;
    AcGePoint2d a;
    // Points between two solved neighbours share their midpoint: (0, 0) and (4, 2) give (2, 1).
    if (i > 0 && j < n) {
      const AcGePoint2d g = pts[i - 1]->*f.a, hh = pts[j]->*f.a;
      a = AcGePoint2d((g.x + hh.x) / 2.0, (g.y + hh.y) / 2.0);
    } else if (i > 0) {
      a = pts[i - 1]->*f.a;
    } else {
      a = pts[j]->*f.a;
    }
    for (size_t k = i; k < j; ++k) setOne(pts[k], a);
    i = j;
  }
  return true;
}

bool CAcGePoint4AxisChain::Calc_CornerPoint_Btm() { return Calc_CornerPoint(false); }
bool CAcGePoint4AxisChain::Calc_CornerPoint_Top() { return Calc_CornerPoint(true); }

// Removes offset segments that run against their contour segment, as happens when the offset is
// too large for a short inner segment. Points are collapsed onto a neighbour rather than deleted,
// so both surfaces keep the same number of points.
bool CAcGePoint4AxisChain::Calc_CornerPoint(bool top) {
  const Face& f = top ? kTop : kBottom;
  const std::vector<CAcGePoint4Axis*> pts = Points(m_listPoint);
  if (pts.empty()) return false;
  for (size_t i = 1; i < pts.size(); ++i) {
    CAcGePoint4Axis* q = pts[i - 1];
    CAcGePoint4Axis* s = pts[i];
    const AcGePoint2d a = q->*f.kind == 2 ? q->*f.b : q->*f.a;
    const AcGePoint2d bp = s->*f.a;
    const AcGePoint2d bs = Pt(s, f);
    // Coincident offset points give a zero vector and a product of 0, so they are left alone.
    const AcGeVector2d u = Unit(bs - Pt(q, f)), w = Unit(bp - a);
    // Not above a right angle: the offset segment runs with the contour.
    if (u.x * w.x + u.y * w.y >= 0.0) continue;
    const double dA = bs.distanceTo(a), dB = bs.distanceTo(bp);
    // Of the two offset points the one farther from the contour point wins; here that is the
    // previous one.
    if (dB <= dA) {
      s->*f.a = a;
      s->*f.b = a;
      continue;
    }
    // Here the current point is farther, so it replaces earlier ones until one lies at least as
    // far away. With dB = 3 and earlier single points at 2, 2.5 and 4, the first two are moved and
    // the third ends the walk.
    for (size_t k = i; k-- > 0;) {
      CAcGePoint4Axis* l = pts[k];
      if (l->*f.kind == 2) {
        const double d1 = bs.distanceTo(l->*f.a), d2 = bs.distanceTo(l->*f.b);
        if (d1 > dB && d2 > dB) break;
        if (d1 < dB) l->*f.a = bp;
        if (d2 < dB) l->*f.b = bp;
      } else {
        if (bs.distanceTo(l->*f.a) < dB) {
          l->*f.a = bp;
        } else {
          break;
        }
      }
    }
  }
  return true;
}

// Stands in for the offset steps when the wire follows the points themselves; kind 1 makes the B
// points irrelevant.
void CAcGePoint4AxisChain::Set_NoOffset() {
  for (POSITION pos = m_listPoint.GetHeadPosition(); pos;) {
    CAcGePoint4Axis* p = m_listPoint.GetNext(pos);
    p->m_nLowerKind = p->m_nUpperKind = 1;
    p->m_ptLowerA = P2(p->m_ptLower);
    p->m_ptUpperA = P2(p->m_ptUpper);
  }
}

void CAcGePoint4AxisChain::Trans_PointToTrackNode() {
  if (m_listPoint.GetCount() < 2) return;
  for (POSITION pos = m_listPoint.GetHeadPosition(); pos;) {
    const CAcGePoint4Axis* p = m_listPoint.GetNext(pos);
    CAcDbTrack4AxisNode* n1 = new CAcDbTrack4AxisNode;
    n1->m_ptUpper.x = p->m_ptUpperA.x;
    n1->m_ptUpper.y = p->m_ptUpperA.y;
    n1->m_ptLower.x = p->m_ptLowerA.x;
    n1->m_ptLower.y = p->m_ptLowerA.y;
    m_listTrackNode.AddTail(n1);
    // One opened surface is enough for a second node. The other surface repeats its A point, so
    // the wire pivots there while the opened side moves from A to B.
    if (p->m_nLowerKind == 2 || p->m_nUpperKind == 2) {
      CAcDbTrack4AxisNode* n2 = new CAcDbTrack4AxisNode;
      const AcGePoint2d low = p->m_nLowerKind == 1 ? p->m_ptLowerA : p->m_ptLowerB;
      const AcGePoint2d up = p->m_nUpperKind == 1 ? p->m_ptUpperA : p->m_ptUpperB;
      n2->m_ptUpper.x = up.x;
      n2->m_ptUpper.y = up.y;
      n2->m_ptLower.x = low.x;
      n2->m_ptLower.y = low.y;
      m_listTrackNode.AddTail(n2);
    }
  }
}

bool CAcGePoint4AxisChain::Set_StartVector_Btm(const AcGePoint2d& pt, const AcGeVector2d& vec) {
  return Set_EndsVector(false, false, pt, vec);
}
bool CAcGePoint4AxisChain::Set_StartVector_Top(const AcGePoint2d& pt, const AcGeVector2d& vec) {
  return Set_EndsVector(true, false, pt, vec);
}
bool CAcGePoint4AxisChain::Set_EndVector_Btm(const AcGePoint2d& pt, const AcGeVector2d& vec) {
  return Set_EndsVector(false, true, pt, vec);
}
bool CAcGePoint4AxisChain::Set_EndVector_Top(const AcGePoint2d& pt, const AcGeVector2d& vec) {
  return Set_EndsVector(true, true, pt, vec);
}

// Trims one surface of the node list, so Trans_PointToTrackNode must have run. It returns false
// for a vector shorter than 0.1 or an empty list, but true even when no segment could be trimmed.
bool CAcGePoint4AxisChain::Set_EndsVector(bool top, bool atEnd, const AcGePoint2d& pt, const AcGeVector2d& vec) {
  if (vec.length() < 0.1 || m_listTrackNode.IsEmpty()) return false;
  std::vector<CAcDbTrack4AxisNode*> nodes;
  for (POSITION pos = m_listTrackNode.GetHeadPosition(); pos;) nodes.push_back(m_listTrackNode.GetNext(pos));
  // Reversing the order lets the same loop trim the end of the chain.
  if (atEnd) std::reverse(nodes.begin(), nodes.end());
  auto at = [top](CAcDbTrack4AxisNode* n) -> AcGePoint3d& { return top ? n->m_ptUpper : n->m_ptLower; };
  for (size_t i = 0; i + 1 < nodes.size(); ++i) {
    AcGePoint2d x;
    if (!Calc_TrimPoint(P2(at(nodes[i])), P2(at(nodes[i + 1])), pt, vec, x)) continue;
    // The nodes up to the crossing are moved onto it, not removed, because the other surface still
    // needs them. Nodes at x = 0, 1 and 5 with a crossing at 2 become 2, 2 and 5.
    for (size_t k = 0; k <= i; ++k) {
      at(nodes[k]).x = x.x;
      at(nodes[k]).y = x.y;
    }
    break;
  }
  return true;
}

// Moves the nodes into a new pass that the caller receives, so a second call returns null until
// the nodes are built again. Going backward takes them from the tail: 1, 2, 3 become 3, 2, 1.
CAcDbTrack4Axis* CAcGePoint4AxisChain::Make_Track4Axis(bool forward) {
  if (m_listTrackNode.GetCount() < 2) return nullptr;
  CAcDbTrack4Axis* pass = new CAcDbTrack4Axis;
  while (!m_listTrackNode.IsEmpty())
    pass->m_listTrackPoint.AddTail(forward ? m_listTrackNode.RemoveHead() : m_listTrackNode.RemoveTail());
  return pass;
}

// Joins this chain to an existing pass in its own order, emptying the node list. With a null pass
// or fewer than two nodes nothing moves and the chain keeps them.
void CAcGePoint4AxisChain::Append_TrackNodesTo(CAcDbTrack4Axis* pass) {
  if (pass == nullptr || m_listTrackNode.GetCount() < 2) return;
  while (!m_listTrackNode.IsEmpty()) pass->m_listTrackPoint.AddTail(m_listTrackNode.RemoveHead());
}
