/*
 * Models a straight segment as two stored end points and derives the rest from them: points by
 * parameter from 0 at the start to 1 at the end, length, offset and bounding box. Trimming
 * evaluates a parameter first and then moves an end, while projection onto the line turns a point
 * back into a parameter. The free functions find the nearest point of a segment, clip one to an
 * integer rectangle, and intersect two infinite lines before testing the result against each
 * segment's box.
 */
#include "standalone/model/AcGeLine2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "standalone/model/AcGeFiling.h"

IMPLEMENT_SERIAL(CAcGeLine2d, CAcGeCurve2d, VERSIONABLE_SCHEMA | 1)

CAcGeLine2d::CAcGeLine2d() {}

CAcGeLine2d::CAcGeLine2d(const CAcGePoint2d& start, const CAcGePoint2d& end)
    : m_ptStart(start), m_ptEnd(end) {
  UpdateExtents();
}

CAcGeLine2d::CAcGeLine2d(const CAcGeLine2d& o) : CAcGeCurve2d(), m_ptStart(o.m_ptStart), m_ptEnd(o.m_ptEnd) {
  UpdateExtents();
}

CAcGeLine2d& CAcGeLine2d::operator=(const CAcGeLine2d& o) {
  m_ptStart = o.m_ptStart;
  m_ptEnd = o.m_ptEnd;
  UpdateExtents();
  return *this;
}

void CAcGeLine2d::Serialize(CArchive& ar) {
  CAcGeCurve2d::Serialize(ar);
  BYTE block[64];
  if (ar.IsStoring()) {
    // Zeroing first gives the bytes that neither point image fills a fixed value instead of
    // leftover stack contents. The offsets 0 and 28 must stay the same in both branches.
    std::memset(block, 0, sizeof block);
    m_ptStart.PutImage(block, 0);
    m_ptEnd.PutImage(block + 28, 0);
    ar.Write(block, sizeof block);
  } else {
    acge::ReadBlock(ar, block, sizeof block);
    m_ptStart.GetImage(block);
    m_ptEnd.GetImage(block + 28);
  }
}

BOOL CAcGeLine2d::UpdateExtents() {
  const double tol = AcGePointTol();
  // The widening works on copies, so the stored end points stay exact.
  double x1 = m_ptStart.x, y1 = m_ptStart.y, x2 = m_ptEnd.x, y2 = m_ptEnd.y;
  // A vertical or horizontal line gets a box at least twice the tolerance thick.
  if (std::fabs(x2 - x1) < tol) {
    x1 -= tol;
    x2 += tol;
  }
  if (std::fabs(y2 - y1) < tol) {
    y1 -= tol;
    y2 += tol;
  }
  m_extents.Set(x1, y1, x2, y2);
  return 1;
}

CAcGeCurve2d* CAcGeLine2d::Clone() const { return new CAcGeLine2d(m_ptStart, m_ptEnd); }

void CAcGeLine2d::TranslateBy(const CAcGeVector2d& v) {
  m_ptStart.TranslateBy(v);
  m_ptEnd.TranslateBy(v);
}

void CAcGeLine2d::ScaleBy(double baseX, double baseY, double factor) {
  m_ptStart = CAcGePoint2d(baseX + (m_ptStart.x - baseX) * factor, baseY + (m_ptStart.y - baseY) * factor);
  m_ptEnd = CAcGePoint2d(baseX + (m_ptEnd.x - baseX) * factor, baseY + (m_ptEnd.y - baseY) * factor);
}

void CAcGeLine2d::Mirror(CAcGeCurve2d& axis) {
  m_ptStart.Mirror(axis);
  m_ptEnd.Mirror(axis);
  UpdateExtents();
}

void CAcGeLine2d::RotateBy(const CAcGePoint2d& centre, double angle) {
  m_ptStart.RotateBy(angle, centre);
  m_ptEnd.RotateBy(angle, centre);
  UpdateExtents();
}

// The point is evaluated before anything is changed, so a refused parameter leaves the line as it
// was. Afterwards 0 to 1 spans the shortened line: on (0,0)-(10,0), TrimEndAt(0.5) followed by
// TrimStartAt(0.5) leaves (2.5,0)-(5,0).
BOOL CAcGeLine2d::TrimEndAt(double t) {
  CAcGePoint2d p;
  if (!GetPointAtParam(t, p)) return 0;
  m_ptEnd = p;
  UpdateExtents();
  return 1;
}

BOOL CAcGeLine2d::TrimStartAt(double t) {
  CAcGePoint2d p;
  if (!GetPointAtParam(t, p)) return 0;
  m_ptStart = p;
  UpdateExtents();
  return 1;
}

// The same points stay on the line, but a point at parameter t is now found at 1 - t.
BOOL CAcGeLine2d::Reverse() {
  const CAcGePoint2d s = m_ptStart;
  m_ptStart = m_ptEnd;
  m_ptEnd = s;
  return 1;
}

BOOL CAcGeLine2d::GetStartParam(double& t) { t = 0.0; return 1; }
BOOL CAcGeLine2d::GetEndParam(double& t) { t = 1.0; return 1; }
BOOL CAcGeLine2d::GetStartPoint(CAcGePoint2d& pt) { pt = m_ptStart; return 1; }
BOOL CAcGeLine2d::GetEndPoint(CAcGePoint2d& pt) { pt = m_ptEnd; return 1; }

BOOL CAcGeLine2d::GetPointAtParam(double t, CAcGePoint2d& pt) {
  if (t < 0.0 || t > 1.0 + AcGePointTol()) return 0;
  pt = CAcGePoint2d(m_ptStart.x + t * (m_ptEnd.x - m_ptStart.x), m_ptStart.y + t * (m_ptEnd.y - m_ptStart.y));
  return 1;
}

BOOL CAcGeLine2d::GetParamAtPoint(const CAcGePoint2d& pt, double& t) {
  double len = 0.0;
  GetLength(len);
  if (len < AcGePointTol()) return 0;
  // The foot of the perpendicular through the point, by projection: exact for a line of any
  // length and slope (line equations snap a line whose extent along an axis is under the point
  // tolerance onto that axis, which turns a short line into a parallel of its own normal). The
  // foot must lie in the line's box widened by the point tolerance.
  const double c = AcGeDocTolerance().m_doPointTol;
  const double dx = m_ptEnd.x - m_ptStart.x, dy = m_ptEnd.y - m_ptStart.y;
  // Dividing the dot product by the squared length gives the position along the line as a
  // fraction. For (0,0)-(10,0) and the point (4,3), u is 40 / 100 = 0.4 and the foot is (4,0).
  const double u = ((pt.x - m_ptStart.x) * dx + (pt.y - m_ptStart.y) * dy) / (len * len);
  const CAcGePoint2d foot(m_ptStart.x + u * dx, m_ptStart.y + u * dy);
  if (foot.x < std::min(m_ptStart.x, m_ptEnd.x) - c || foot.x > std::max(m_ptStart.x, m_ptEnd.x) + c ||
      foot.y < std::min(m_ptStart.y, m_ptEnd.y) - c || foot.y > std::max(m_ptStart.y, m_ptEnd.y) + c)
    return 0;
  t = foot.DistanceTo(m_ptStart) / len;
  return 1;
}

void CAcGeLine2d::GetGripPoints(CAcGePoint2dArray& pts) {
  pts.Add(m_ptStart);
  pts.Add(CAcGePoint2d((m_ptStart.x + m_ptEnd.x) / 2.0, (m_ptStart.y + m_ptEnd.y) / 2.0));
  pts.Add(m_ptEnd);
}

// Distances under 0.001, negative ones included, are refused and pCurve is left untouched. On
// success the caller receives a newly allocated curve and must delete it. For (0,0)-(10,0) and
// distance 2, the shift is (0,-2).
BOOL CAcGeLine2d::GetOffsetCurve(double distance, CAcGeCurve2d*& pCurve) {
  if (distance < 0.001) return 0;
  const CAcGeVector2d d = GetDirection();
  CAcGeVector2d off(d.y, -d.x);  // a quarter turn clockwise: the right-hand side
  off.Normalize();
  off *= distance;
  CAcGeCurve2d* pOffset = Clone();
  pOffset->TranslateBy(off);
  pCurve = pOffset;
  return 1;
}

BOOL CAcGeLine2d::GetLength(double& length) {
  length = m_ptStart.DistanceTo(m_ptEnd);
  return 1;
}

BOOL CAcGeLine2d::GetDistanceTo(double x, double y, double& dist) {
  if (CAcGeCurve2d::GetDistanceTo(x, y, dist)) return 1;
  // The mirror image lies as far behind the line as the point lies in front, hence the doubled
  // value: for (0,0)-(10,0) and the point (15,3) it is 6. Check the return value before using
  // dist.
  CAcGePoint2d p(x, y), m(x, y);
  m.MirrorAbout(m_ptStart, m_ptEnd);
  dist = p.DistanceTo(m);
  return 0;
}

int CAcGeLine2d::GetSegmentCount() { return 1; }

CAcGePoint2d ClosestPointOnSegment(const CAcGePoint2d& a, const CAcGePoint2d& b, const CAcGePoint2d& p) {
  const CAcGeVector2d ab = b - a;
  const double len2 = ab.LengthSqrd();
  if (len2 > 0.0) {
    // The midpoint between p and its mirror image is the foot of the perpendicular. With a =
    // (0,0), b = (10,0) and p = (3,4), the image is (3,-4), the foot (3,0) and s = 0.3, so the
    // foot is the answer.
    CAcGePoint2d m = p;
    m.MirrorAbout(a, b);
    const CAcGePoint2d f((p.x + m.x) / 2.0, (p.y + m.y) / 2.0);
    const CAcGeVector2d af = f - a;
    const double s = (af.x * ab.x + af.y * ab.y) / len2;
    if (s >= 0.0 && s <= 1.0) return f;
  }
  // A degenerate segment has no foot between its ends: its nearer end answers.
  return p.DistanceTo(a) < p.DistanceTo(b) ? a : b;
}

// Each outside end is moved onto one rectangle edge per pass until both codes are zero. With
// limits 0 to 100 on both axes, (-50,0)-(50,100) has its first end moved to (0,50) and is then
// accepted. The ends may already have been moved when 0 is returned.
BOOL ClipScreenSegment(int xMin, int xMax, int yMin, int yMax, POINT& p, POINT& q) {
  auto outcode = [&](const POINT& pt) {
    int code = 0;
    if (pt.x < xMin) code |= 1;
    else if (pt.x > xMax) code |= 2;
    if (pt.y < yMin) code |= 4;
    else if (pt.y > yMax) code |= 8;
    return code;
  };
  int c1 = outcode(p), c2 = outcode(q);
  while (c1 != 0 || c2 != 0) {
    // A shared bit means both ends lie beyond the same edge, so nothing can be visible. Passing
    // this test also keeps the divisions below from dividing by zero, since the ends must differ
    // along the axis being clipped.
    if (c1 & c2) return 0;
    const int c = c1 != 0 ? c1 : c2;
    const double x1 = p.x, y1 = p.y, x2 = q.x, y2 = q.y;
    LONG x, y;
    if (c & (1 | 2)) {
      x = (c & 1) ? xMin : xMax;
      y = p.y + static_cast<LONG>((x - x1) * (y2 - y1) / (x2 - x1));
    } else {
      y = (c & 4) ? yMin : yMax;
      x = p.x + static_cast<LONG>((x2 - x1) * (y - y1) / (y2 - y1));
    }
    // If the second end was chosen, c1 is 0 and c is not, so this comparison identifies the end to
    // replace.
    if (c == c1) {
      p.x = x;
      p.y = y;
      c1 = outcode(p);
    } else {
      q.x = x;
      q.y = y;
      c2 = outcode(q);
    }
  }
  return 1;
}

namespace {
// The line through two points as p x + q y + k = 0.
struct LineEquation {
  double p, q, k;
};

// Extents below c are treated as exactly vertical or horizontal, which also keeps the slope
// division away from a zero denominator.
LineEquation EquationOf(const CAcGePoint2d& a1, const CAcGePoint2d& a2, double c) {
  if (std::fabs(a2.x - a1.x) < c) return {1.0, 0.0, -a1.x};
  if (std::fabs(a2.y - a1.y) < c) return {0.0, 1.0, -a1.y};
  const double slope = (a1.y - a2.y) / (a1.x - a2.x);
  return {slope, -1.0, a1.y - a1.x * slope};
}

bool WithinSegmentBox(const CAcGePoint2d& pt, const CAcGePoint2d& s, const CAcGePoint2d& e, double c) {
  const double x0 = s.x < e.x ? s.x : e.x, x1 = s.x < e.x ? e.x : s.x;
  const double y0 = s.y < e.y ? s.y : e.y, y1 = s.y < e.y ? e.y : s.y;
  return pt.x >= x0 - c && pt.x <= x1 + c && pt.y >= y0 - c && pt.y <= y1 + c;
}
}  // namespace

int Intersect_LineLineEx(const CAcGeLine2d& a, const CAcGeLine2d& b, CAcGePoint2d& pt,
                         const CAcGeTolerance& tol) {
  const double c = tol.m_doPointTol;
  const LineEquation la = EquationOf(a.StartPoint(), a.EndPoint(), c);
  const LineEquation lb = EquationOf(b.StartPoint(), b.EndPoint(), c);
  const double d = la.p * lb.q - lb.p * la.q;
  // Written as a negated comparison so that a NaN determinant also counts as parallel. In that
  // case pt is not written.
  if (!(std::fabs(d) > c)) return kLineLineParallel;
  // Cramer's rule on the two equations. The lines (0,0)-(2,2) and (0,2)-(2,0) give {1,-1,0} and
  // {-1,-1,2}, so d = -2 and the point is (1,1).
  const CAcGePoint2d x((la.q * lb.k - la.k * lb.q) / d, (la.k * lb.p - la.p * lb.k) / d);
  pt = x;
  const bool onA = WithinSegmentBox(x, a.StartPoint(), a.EndPoint(), c);
  const bool onB = WithinSegmentBox(x, b.StartPoint(), b.EndPoint(), c);
  if (onA && onB) return kLineLineOnBoth;
  if (onB) return kLineLineOnBOnly;
  if (onA) return kLineLineOnAOnly;
  return kLineLineOnNeither;
}
