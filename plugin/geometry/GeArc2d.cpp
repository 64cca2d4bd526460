/*
 * Implements a circular arc held as a centre, a radius and a counter-clockwise angle pair, with a
 * direction flag that decides which angle starts the travel. Points, tangents, extents and
 * polyline bulges are worked out from these values through a small store of cosines and sines.
 * That store is keyed by the angle alone, so it needs no reset when the centre, radius or
 * direction changes. Some setters write angles that may be out of order, and some queries put the
 * stored pair back in order as they run, so a query can change m_dAngle1 or m_dAngle2.
 */
#include "plugin/geometry/GeArc2d.h"

#include <bit>
#include <cmath>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "platform/win/win32.h"
#include "plugin/geometry/GeCalc.h"
#include "plugin/geometry/GeTol.h"

using kesgeo::Dist;
using kesgeo::kPi;
using kesgeo::kTwoPi;
using kesgeo::Snap;

// A new arc is the counter-clockwise upper half of the unit circle about the origin.
CGeArc2d::CGeArc2d()
    : m_ptCenter(0.0, 0.0),
      m_dRadius(1.0),
      m_dAngle1(0.0),
      m_dAngle2(3.14159265),
      m_bDir(1),
      m_vecStart(0.0, 0.0),
      m_vecEnd(0.0, 0.0),
      m_dSaveRadius(0.0),
      m_dSaveAngle1(0.0),
      m_dSaveAngle2(0.0) {
  m_nType = GE_KIND_ARC;
  m_bNoCrossCheck = 0;
  m_bCollapsed = 0;
  m_bJoinStart = 0;
  m_bJoinEnd = 0;
  m_bIsPoint = 0;
  m_bOffsetFailed = 0;
  m_nFailedBefore = 0;
  m_nInsertedBefore = 0;
  m_nInsertedAfter = 0;
  m_nSyncPtBefore = -1;
  m_nSyncPtAfter = -1;
}

CGeArc2d::~CGeArc2d() {}

namespace {

// Turns v by the quarter turn the tangents use (clockwise for a counter-clockwise arc), exactly as
// rotateBy would: its cosine and sine are taken once from rotateBy itself.
void TurnQuarter(AcGeVector2d& v, bool clockwise) {
  // The angle is π/2 rounded to eight decimals, so the cosine comes out near -3e-9 instead of 0.
  // Swapping x and y by hand would lose that residue and give slightly different tangents.
  static const AcGeVector2d kCw = AcGeVector2d(1.0, 0.0).rotateBy(-1.57079633);
  static const AcGeVector2d kCcw = AcGeVector2d(1.0, 0.0).rotateBy(1.57079633);
  const AcGeVector2d& r = clockwise ? kCw : kCcw;
  // Both results are worked out from the old v before set stores either of them.
  v.set(v.x * r.x - v.y * r.y, v.x * r.y + v.y * r.x);
}

}  // namespace

// Fills the free slots first, then replaces them in rotation: with three slots the fourth new
// angle overwrites slot 0 and the fifth slot 1. The slots are mutable, so even a const query may
// write here, and one arc must not be queried from two threads at once.
const CGeArc2d::AngleCosSin& CGeArc2d::KeepCosSin(double angle, uint64_t bits) const {
  int slot = m_nCosSin;
  if (m_nCosSin < kCosSinSlots) {
    ++m_nCosSin;
  } else {
    slot = m_nCosSinNext;
    m_nCosSinNext = (uint8_t)((m_nCosSinNext + 1) % kCosSinSlots);
  }
  const double c = std::cos(angle), s = std::sin(angle);
  m_cosSin[slot] = {bits, c, s};
  return m_cosSin[slot];
}

// The counters travel with the slots, so the copy goes on with the same replacement order.
void CGeArc2d::CopyCosSin(const CGeArc2d& from) {
  for (int i = 0; i < kCosSinSlots; ++i) m_cosSin[i] = from.m_cosSin[i];
  m_nCosSin = from.m_nCosSin;
  m_nCosSinNext = from.m_nCosSinNext;
}

// Comparing bits means 0.0 and -0.0 take separate slots, and an angle that differs in its last bit
// counts as new.
inline const CGeArc2d::AngleCosSin& CGeArc2d::CosSinAt(double angle) const {
  const uint64_t bits = std::bit_cast<uint64_t>(angle);
  const AngleCosSin* e = m_cosSin;
  const AngleCosSin* const end = m_cosSin + m_nCosSin;
  while (e != end && e->bits != bits) ++e;
  return e != end ? *e : KeepCosSin(angle, bits);
}

inline AcGePoint2d CGeArc2d::PointAt(double angle) const {
  const AngleCosSin& e = CosSinAt(angle);
  return AcGePoint2d(m_ptCenter.x + m_dRadius * e.c, m_ptCenter.y + m_dRadius * e.s);
}

inline AcGePoint2d CGeArc2d::EndPointAt(double angle) const {
  if (m_bCollapsed || m_bIsPoint) return m_ptCenter;
  AcGePoint2d p = PointAt(angle);
  return AcGePoint2d(Snap(p.x, 1e-7), Snap(p.y, 1e-7));
}

// For a counter-clockwise unit arc at angle 0, p is (1,0), the vector to the centre is (-1,0), and
// the clockwise quarter turn makes it (0,1), the direction of travel.
void CGeArc2d::TangentFromEnd(const AcGePoint2d& p, double& x, double& y) const {
  AcGeVector2d v(m_ptCenter.x - p.x, m_ptCenter.y - p.y);
  const double len = std::hypot(v.x, v.y);
  // A vector below the host's tolerance keeps its length, so a collapsed arc, whose end point is
  // the centre itself, gives a zero tangent. The second test prevents a division by zero should
  // the tolerance be zero.
  if (len >= AcGeContext::gTol.equalVector() && len > 0.0) {
    v.x /= len;
    v.y /= len;
  }
  TurnQuarter(v, m_bDir != 0);
  x = v.x;
  y = v.y;
}

// N4: a1 below a2 (one more turn for a clockwise arc still out of order), sweep at most 2π.
void NormalizeAngles(double* a1, double* a2, bool dir) {
  // For angles 5 and 1 the first becomes about -1.28, which leaves a sweep of about 2.28.
  if (*a2 < *a1) *a1 -= kTwoPi;
  if (!dir && *a1 > *a2) *a1 -= kTwoPi;
  // The sweep has to exceed a turn by more than 1e-6 before a turn is taken off, so a full circle
  // from 0 to 2π stays whole.
  if (std::fabs(*a2 - *a1) - kTwoPi > 1e-6) *a2 -= kTwoPi;
}

CGeEnt2d* CGeArc2d::Clone() {
  CGeArc2d* p = new CGeArc2d();
  p->CopyCloneFlags(*this);
  p->m_ptCenter = m_ptCenter;
  p->m_dRadius = m_dRadius;
  p->m_dAngle1 = m_dAngle1;
  p->m_dAngle2 = m_dAngle2;
  p->m_bDir = m_bDir;
  p->CopyCosSin(*this);
  return p;
}

// The angles stay as they are: the pair describes a counter-clockwise sweep for both directions,
// so flipping m_bDir is enough to swap start and end.
CGeEnt2d* CGeArc2d::CloneReverse() {
  CGeArc2d* p = new CGeArc2d();
  p->m_nID = m_nID;
  p->m_nType = m_nType;
  p->m_vecStartTan = m_vecStartTan;
  p->m_vecEndTan = m_vecEndTan;
  p->m_ptCenter = m_ptCenter;
  p->m_dRadius = m_dRadius;
  p->m_dAngle1 = m_dAngle1;
  p->m_dAngle2 = m_dAngle2;
  p->m_bDir = m_bDir ? 0 : 1;
  p->CopyReverseFlags(*this);
  p->CopyCosSin(*this);
  return p;
}

// Adds the arc's end vertex alone and puts the bulge on the vertex before it, so the polyline must
// already end at the arc's start point.
void CGeArc2d::AddToPline(AcDbPolyline* pl) {
  if (pl == nullptr) return;
  double sx, sy, ex, ey;
  GetStartPoint(sx, sy);
  GetEndPoint(ex, ey);
  double k = Dist(sx, sy, ex, ey);
  // Without a chord there is no bulge to compute, so an arc whose ends meet, a full circle
  // included, adds nothing.
  if (k < 0.0001 && !m_bCollapsed) return;
  double bulge = 0.0;
  // A collapsed arc is a point: its chord is (nearly) zero and the segment to it is straight.
  if (k >= 0.0001) {
    double mx = (sx + ex) / 2, my = (sy + ey) / 2;
    double q = Dist(mx, my, m_ptCenter.x, m_ptCenter.y);
    // h is the height of the arc over its chord. Below half a turn the centre lies on the far side
    // of the chord, beyond that on the arc's side. A quarter arc of radius 1 has k = 1.4142, q =
    // 0.7071 and h = 0.2929, so the bulge is 0.4142, the tangent of a quarter of the sweep.
    double h = (m_dAngle2 - m_dAngle1 < kPi) ? m_dRadius - q : m_dRadius + q;
    bulge = 2.0 * h / k;
    if (!m_bDir) bulge = -bulge;
  }
  int n = (int)pl->numVerts();
  pl->addVertexAt(n, AcGePoint2d(ex, ey), 0.0, -1.0, -1.0);
  // A polyline keeps a segment's bulge at the vertex where the segment begins. On an empty
  // polyline there is no such vertex and the bulge is dropped.
  if (n >= 1) pl->setBulgeAt(n - 1, bulge);
}

void CGeArc2d::UpdateData() {}

// Appends to text instead of replacing it, and shows the ends in order of travel without the
// snapping that GetStartPoint and GetEndPoint apply.
void CGeArc2d::GetDescription(CString& text) {
  AcGePoint2d s = PointAt(StartAngle()), e = PointAt(EndAngle());
  CString t;
  t.Format(m_bError ? "\n本圆弧(错误): 方向: %s, 圆心: (%f,%f),半径:%f, 起点:(%f,%f), 终点:(%f,%f)"
                    : "\n本圆弧(正确): 方向: %s, 圆心: (%f,%f),半径:%f, 起点:(%f,%f), 终点:(%f,%f)",
           m_bDir ? "逆时针" : "顺时针", m_ptCenter.x, m_ptCenter.y, m_dRadius, s.x, s.y, e.x, e.y);
  text += t;
}

int CGeArc2d::Reserved_Query(int32_t, int32_t) { return 0; }

void CGeArc2d::DumpToDebugger() {
  AcGePoint2d s = PointAt(StartAngle()), e = PointAt(EndAngle());
  CString t, u;
  t.Format(m_bError ? "\n本圆弧(错误): ID: %d, " : "\n本圆弧(正确): ID: %d, ", m_nID);
  t += m_bDir ? "方向: 逆时针, " : "方向: 顺时针, ";
  u.Format("圆心: (%f,%f),半径:%f, 起点:(%f,%f), 终点:(%f,%f)", m_ptCenter.x, m_ptCenter.y, m_dRadius,
           s.x, s.y, e.x, e.y);
  t += u;
  OutputDebugStringA((const char*)t);
}

// N1: angles made non-negative, then a1 brought below a2.
bool CGeArc2d::IsDegenerate() {
  // The error mark is sticky: an arc already marked returns here with its angles untouched.
  // Otherwise the call also reorders the angles, which is what Set3Pt and the angle setters use it
  // for.
  if (m_bError) return true;
  m_bError = m_dRadius < 1e-6 ? 1 : 0;
  // Angles -0.5 and 1 pass through 5.78 and 1 and end as -0.5 and 1 again, while -1 and -0.5
  // become 5.28 and 5.78.
  if (m_dAngle1 < 0.0) m_dAngle1 += kTwoPi;
  if (m_dAngle2 < 0.0) m_dAngle2 += kTwoPi;
  if (m_dAngle2 < m_dAngle1) m_dAngle1 -= kTwoPi;
  return m_bError != 0;
}

bool CGeArc2d::UpdateTangents() {
  // Copies: looking up the second angle may replace the first one's slot.
  const AngleCosSin a1 = CosSinAt(m_dAngle1);
  const AngleCosSin a2 = CosSinAt(m_dAngle2);
  // The derivative of the circle at an angle is (-sin, cos). Clockwise travel begins at the second
  // angle and runs against it, hence the swapped angles and the opposite signs.
  if (m_bDir) {
    m_vecStartTan.set(-a1.s, a1.c);
    m_vecEndTan.set(-a2.s, a2.c);
  } else {
    m_vecStartTan.set(a2.s, -a2.c);
    m_vecEndTan.set(a1.s, -a1.c);
  }
  for (AcGeVector2d* v : {&m_vecStartTan, &m_vecEndTan}) v->set(kesgeo::SnapBelow(v->x, 1e-6), kesgeo::SnapBelow(v->y, 1e-6));
  return true;
}

// A positive dist moves the arc to the right of its travel: with radius 10 and dist 2 a
// counter-clockwise arc grows to 12 and a clockwise one shrinks to 8. The value extra enlarges the
// radius in both cases. The caller must expect null when the result falls below 0.001.
CGeEnt2d* CGeArc2d::GetOffsetCopy(double dist, double extra) {
  double r = (m_bDir ? m_dRadius + dist : m_dRadius - dist) + extra;
  if (r < 0.001) return nullptr;
  CGeArc2d* p = static_cast<CGeArc2d*>(Clone());
  p->m_dRadius = r;
  return p;
}

AcDbPolyline* CGeArc2d::ToPline() {
  double sx, sy;
  GetStartPoint(sx, sy);
  return MakePline(sx, sy);
}

void CGeArc2d::GetStartPoint(double& x, double& y) {
  AcGePoint2d p = EndPointAt(StartAngle());
  x = p.x;
  y = p.y;
}

void CGeArc2d::GetMidPoint(double& x, double& y) {
  if (m_bCollapsed) {
    x = m_ptCenter.x;
    y = m_ptCenter.y;
    return;
  }
  // The mean is the middle of the arc only while the angles are in order: -10° and 10° give 0°,
  // but 350° and 10° would give 180°, the opposite side.
  AcGePoint2d p = PointAt((m_dAngle1 + m_dAngle2) / 2);
  x = Snap(p.x, 1e-7);
  y = Snap(p.y, 1e-7);
}

void CGeArc2d::GetEndPoint(double& x, double& y) {
  AcGePoint2d p = EndPointAt(EndAngle());
  x = p.x;
  y = p.y;
}

// Tests the distance from the centre first, then the angle. The stored angles are normalised on
// the way, so this query can modify the arc.
bool CGeArc2d::IsPtOnEnt(double x, double y) {
  double d = Dist(x, y, m_ptCenter.x, m_ptCenter.y);
  if (std::fabs(d - m_dRadius) > 0.0001) return false;
  NormalizeAngles(&m_dAngle1, &m_dAngle2, m_bDir != 0);
  const double a1 = m_dAngle1, a2 = m_dAngle2;
  double th = std::atan2(y - m_ptCenter.y, x - m_ptCenter.x);
  if (std::fabs(th - a1) < 1e-6 || std::fabs(th - a2) < 1e-6) return true;
  // atan2 answers between -π and π while the sweep may lie higher, so the angle climbs by whole
  // turns. For an arc from 3 to 4, a point at -2.5 becomes 3.78 and is found inside. The ends are
  // tested again after each turn to catch a point just beside them.
  while (th < a1) {
    th += kTwoPi;
    if (std::fabs(th - a1) < 1e-6 || std::fabs(th - a2) < 1e-6) return true;
  }
  if (th > a2) th -= kTwoPi;
  return IsValueInRange(th, a1, a2, 1e-6);
}

bool CGeArc2d::IsPtNearEnd(double x, double y) {
  double sx, sy, ex, ey;
  GetStartPoint(sx, sy);
  GetEndPoint(ex, ey);
  double dS = Dist(x, y, sx, sy), dE = Dist(x, y, ex, ey);
  return m_bDir ? dS < dE : dE < dS;
}

bool CGeArc2d::IsPtNearStart(double x, double y) {
  double sx, sy, ex, ey;
  GetStartPoint(sx, sy);
  GetEndPoint(ex, ey);
  double dS = Dist(x, y, sx, sy), dE = Dist(x, y, ex, ey);
  return m_bDir ? dE < dS : dS < dE;
}

double CGeArc2d::GetLength() {
  // The repair is written to the member by raising the second angle: 5 and 1 become 5 and 7.28, so
  // radius 2 gives a length of about 4.57.
  if (m_dAngle1 > m_dAngle2) m_dAngle2 += kTwoPi;
  return (m_dAngle2 - m_dAngle1) * m_dRadius;
}

// Only the direction from the centre counts, so the point need not lie on the circle. The raw
// atan2 value is stored and may leave the pair out of order, whereas ResetStartPt fits it to the
// other angle.
bool CGeArc2d::SetStartPt(double x, double y) {
  double th = std::atan2(y - m_ptCenter.y, x - m_ptCenter.x);
  (m_bDir ? m_dAngle1 : m_dAngle2) = th;
  return true;
}

bool CGeArc2d::SetEndPt(double x, double y) {
  double th = std::atan2(y - m_ptCenter.y, x - m_ptCenter.x);
  (m_bDir ? m_dAngle2 : m_dAngle1) = th;
  return true;
}

// Takes the length d off where travel begins. With angles 0 and 2, radius 5 and d = 2.5, a quarter
// of the sweep goes: counter-clockwise the first angle becomes 0.5, clockwise the second becomes
// 1.5. A negative d lengthens the arc.
bool CGeArc2d::TrimStartByLength(double d) {
  double sweep = m_dAngle2 - m_dAngle1;
  double len = sweep * m_dRadius;
  // Keeps the divisions below finite for an arc of almost no length.
  if (std::fabs(len) < 1e-6) len = 1e-6;
  if (m_bDir)
    m_dAngle1 += (d / len) * sweep;
  else
    m_dAngle2 = m_dAngle1 + ((len - d) / len) * sweep;
  return true;
}

// The mirror of TrimStartByLength: the same two formulas with the directions exchanged.
bool CGeArc2d::TrimEndByLength(double d) {
  double sweep = m_dAngle2 - m_dAngle1;
  double len = sweep * m_dRadius;
  if (std::fabs(len) < 1e-6) len = 1e-6;
  if (m_bDir)
    m_dAngle2 = m_dAngle1 + ((len - d) / len) * sweep;
  else
    m_dAngle1 += (d / len) * sweep;
  return true;
}

bool CGeArc2d::TrimEndByLength2(double d) { return TrimEndByLength(d); }

// Brings θ within π of the arc's middle angle.
static double NearArc(double th, double a1, double a2) {
  // One turn at most is added or taken off, so the input must not be further than that from the
  // arc. For an arc from 0 to 1, an angle of 6 becomes about -0.28.
  double m = (a1 + a2) / 2;
  if (th - (m - kPi) > kTwoPi) th -= kTwoPi;
  if ((m + kPi) - th > kTwoPi) th += kTwoPi;
  return th;
}

// The angle is first brought near the arc, then moved one more turn if it would pass the other
// end. IsDegenerate must come last, since it settles the final order. The result is true even when
// the arc is found degenerate.
bool CGeArc2d::SetStartAngle(double angle) {
  double th = NearArc(angle, m_dAngle1, m_dAngle2);
  if (m_bDir)
    m_dAngle1 = th <= m_dAngle2 ? th : th - kTwoPi;
  else
    m_dAngle2 = th >= m_dAngle1 ? th : th + kTwoPi;
  IsDegenerate();
  return true;
}

bool CGeArc2d::SetEndAngle(double angle) {
  double th = NearArc(angle, m_dAngle1, m_dAngle2);
  if (m_bDir)
    m_dAngle2 = th >= m_dAngle1 ? th : th + kTwoPi;
  else
    m_dAngle1 = th <= m_dAngle2 ? th : th - kTwoPi;
  IsDegenerate();
  return true;
}

// A shift leaves the angles and the kept cosines valid, so the centre is all that changes.
void CGeArc2d::Move(double dx, double dy) { m_ptCenter += AcGeVector2d(dx, dy); }

bool CGeArc2d::GetEndVertex(double& x, double& y, double& bulge) {
  if (m_bCollapsed) {
    x = m_ptCenter.x;
    y = m_ptCenter.y;
    bulge = 0.0;
    return true;
  }
  // The height is measured from the chord's middle to the real middle of the arc, so arcs above
  // and below half a turn need no separate cases as in AddToPline.
  AcGePoint2d p1 = PointAt(m_dAngle1), p2 = PointAt(m_dAngle2), m = PointAt((m_dAngle1 + m_dAngle2) / 2);
  double k = std::hypot(p1.x - p2.x, p1.y - p2.y);  // the chord
  // Returns before writing, so the caller's x, y and bulge keep their old values when the ends
  // meet.
  if (k < 1e-6) return false;
  double b = 2.0 * Dist((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, m.x, m.y) / k;
  const AcGePoint2d& e = m_bDir ? p2 : p1;
  x = Snap(e.x, 1e-5);
  y = Snap(e.y, 1e-5);
  bulge = m_bDir ? b : -b;
  return true;
}

// The bulge has the opposite sign to the one from GetEndVertex, as for the same arc travelled back
// to its start, and the point is not snapped.
bool CGeArc2d::GetStartVertex(double& x, double& y, double& bulge) {
  AcGePoint2d p1 = PointAt(m_dAngle1), p2 = PointAt(m_dAngle2), m = PointAt((m_dAngle1 + m_dAngle2) / 2);
  double k = std::hypot(p1.x - p2.x, p1.y - p2.y);  // the chord
  if (k < 1e-6) return false;
  double b = 2.0 * Dist((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, m.x, m.y) / k;
  const AcGePoint2d& s = m_bDir ? p1 : p2;
  x = s.x;
  y = s.y;
  bulge = m_bDir ? -b : b;
  return true;
}

int CGeArc2d::IntersectWithLine(CGeEnt2d*, double*, double*) { return 0; }

// Intersects the two full circles; the angular ranges play no part.
int CGeArc2d::IntersectWithArc(CGeEnt2d* arc, double* x, double* y) {
  CGeArc2d* o = dynamic_cast<CGeArc2d*>(arc);
  // x and y must each have room for two values, because a single touching point is written to both
  // places.
  if (o == nullptr || x == nullptr || y == nullptr) return 0;
  const AcGePoint2d& o1 = m_ptCenter;
  double r1 = m_dRadius, r2 = o->m_dRadius;
  AcGeVector2d v = o->m_ptCenter - o1;
  AcGeVector2d w(v.y, -v.x);
  double d = v.length();
  double s = std::fabs(r1 - r2), t = r1 + r2;
  if (std::fabs(t) < 1e-6) return -1;
  if (std::fabs(d - t) < 1e-6) {  // touching from outside
    AcGePoint2d p = o1 + v * (r1 / t);
    x[0] = x[1] = p.x;
    y[0] = y[1] = p.y;
    return 1;
  }
  if (std::fabs(d - s) < 1e-6) {  // touching from inside
    // Equal radii about one centre mean the same circle, which has no single touching point, so -1
    // sets it apart from the 0 of circles that miss each other.
    if (d < 1e-6) return -1;
    // Signed: the touching point lies towards the other centre when this circle is the larger
    // one and on the far side of this centre when the other circle is the larger one.
    AcGePoint2d p = o1 + v * (r1 / (r1 - r2));
    x[0] = x[1] = p.x;
    y[0] = y[1] = p.y;
    return 1;
  }
  // Sorts out circles that lie apart or one within the other. It also keeps the value under the
  // root below positive.
  if (d >= t || d <= s) return 0;
  double d2 = d * d;
  // f is the share of v that leads to the common chord, and g the share of w, which is as long as
  // v, that leads along it. Radii 5 and 5 with centres (0,0) and (6,0) give f = 0.5 and g = 0.667,
  // hence (3,-4) first and (3,4) second.
  double f = (r1 * r1 - r2 * r2) * 0.5 / d2 + 0.5;
  double g = std::sqrt(-(d2 - t * t) * (d2 - s * s) / (4.0 * d2 * d2));
  AcGePoint2d p0 = o1 + v * f + w * g;
  AcGePoint2d p1 = o1 + v * f - w * g;
  x[0] = p0.x;
  y[0] = p0.y;
  x[1] = p1.x;
  y[1] = p1.y;
  return 2;
}

void CGeArc2d::Reverse() {
  m_bDir = m_bDir ? 0 : 1;
  // The stored vectors depend on m_bDir, so they are computed after the flip.
  UpdateTanVectors();
}

void CGeArc2d::GetStartTangent(double& x, double& y) { TangentFromEnd(EndPointAt(StartAngle()), x, y); }

void CGeArc2d::GetEndTangent(double& x, double& y) { TangentFromEnd(EndPointAt(EndAngle()), x, y); }

bool CGeArc2d::ResetStartPt(double x, double y) {
  double th = std::atan2(y - m_ptCenter.y, x - m_ptCenter.x);
  if (m_bDir) {
    // Keeps the start below the end: with the second angle at 1, a point at angle 3 is stored as
    // about -3.28.
    m_dAngle1 = th > m_dAngle2 ? th - kTwoPi : th;
  } else {
    // atan2 is negative in the lower half plane, so a turn is added there: with the first angle at
    // 2, -1 becomes about 5.28.
    m_dAngle2 = (th < 0.0 && th < m_dAngle1) ? th + kTwoPi : th;
  }
  if (std::fabs(m_dAngle2 - m_dAngle1) > kTwoPi) m_dAngle2 -= kTwoPi;
  return true;
}

bool CGeArc2d::ResetEndPt(double x, double y) {
  double th = std::atan2(y - m_ptCenter.y, x - m_ptCenter.x);
  if (m_bDir) {
    m_dAngle2 = (th < 0.0 && th < m_dAngle1) ? th + kTwoPi : th;
  } else {
    m_dAngle1 = th > m_dAngle2 ? th - kTwoPi : th;
  }
  if (std::fabs(m_dAngle2 - m_dAngle1) > kTwoPi) m_dAngle2 -= kTwoPi;
  return true;
}

double CGeArc2d::AngleAtParam(double t) const {
  if (t > 0.999999) return EndAngle();
  if (t < 1e-6) return StartAngle();
  double sweep = m_dAngle2 - m_dAngle1;
  return m_bDir ? m_dAngle1 + t * sweep : m_dAngle2 - t * sweep;
}

void CGeArc2d::GetPtAtParam(double& x, double& y, double t) {
  if (t > 0.999999) {
    GetEndPoint(x, y);
    return;
  }
  if (t < 1e-6) {
    GetStartPoint(x, y);
    return;
  }
  AcGePoint2d p = PointAt(AngleAtParam(t));
  x = Snap(p.x, 1e-5);
  y = Snap(p.y, 1e-5);
}

// The radial unit vector comes from the point; an arc without radius takes it from the angle.
void CGeArc2d::TangentAtPoint(double px, double py, double angle, double& dx, double& dy) const {
  double ux, uy;
  // The division gives a unit vector only for a point on the circle, so a snapped point yields a
  // length very slightly off 1.
  if (m_dRadius > 1e-12) {
    ux = (px - m_ptCenter.x) / m_dRadius;
    uy = (py - m_ptCenter.y) / m_dRadius;
  } else {
    ux = std::cos(angle);
    uy = std::sin(angle);
  }
  if (m_bDir) {
    dx = -uy;
    dy = ux;
  } else {
    dx = uy;
    dy = -ux;
  }
}

void CGeArc2d::GetTangentAtParam(double& dx, double& dy, double t) {
  double px, py;
  GetPtAtParam(px, py, t);
  TangentAtPoint(px, py, AngleAtParam(t), dx, dy);
}

// The bulge describes the part of the arc from its start to t, not the whole arc, which is why it
// is zero at the start.
void CGeArc2d::GetPtBulgeAtParam(double& x, double& y, double& bulge, double t) {
  if (t > 0.999999) {
    GetEndVertex(x, y, bulge);
    return;
  }
  if (t < 1e-6) {
    GetStartPoint(x, y);
    bulge = 0.0;
    return;
  }
  double th = AngleAtParam(t);
  AcGePoint2d p = PointAt(th);
  x = Snap(p.x, 1e-5);
  y = Snap(p.y, 1e-5);
  // Orders the travelled part counter-clockwise: it runs from the first angle to th, or for a
  // clockwise arc from th to the second angle.
  double b1 = m_bDir ? m_dAngle1 : th, b2 = m_bDir ? th : m_dAngle2;
  AcGePoint2d p1 = PointAt(b1), p2 = PointAt(b2), m = PointAt((b1 + b2) / 2);
  double k = std::hypot(p1.x - p2.x, p1.y - p2.y);  // the chord
  // The point is already written here but bulge keeps the caller's value, so callers should set it
  // beforehand.
  if (k < 1e-6) return;
  double b = 2.0 * Dist((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, m.x, m.y) / k;
  bulge = m_bDir ? b : -b;
}

void CGeArc2d::GetPtTangentBulgeAtParam(double& x, double& y, double& dx, double& dy, double& bulge,
                                        double t) {
  GetPtBulgeAtParam(x, y, bulge, t);
  // From the point at t itself: GetEndVertex leaves x, y unwritten for an arc without a chord.
  GetTangentAtParam(dx, dy, t);
}

// Projects onto the full circle and ignores the sweep, so the result may lie off the arc. If the
// snapped point falls on the centre, atan2 gives 0 and the point at angle 0 is returned.
void CGeArc2d::GetClosestPoint(double px, double py, double& x, double& y) {
  px = Snap(px, 1e-6);
  py = Snap(py, 1e-6);
  AcGePoint2d p = PointAt(std::atan2(py - m_ptCenter.y, px - m_ptCenter.x));
  x = p.x;
  y = p.y;
}

// The direction is not part of the saved set.
void CGeArc2d::SaveGeometry() {
  m_ptSaveCenter = m_ptCenter;
  m_dSaveRadius = m_dRadius;
  m_dSaveAngle1 = m_dAngle1;
  m_dSaveAngle2 = m_dAngle2;
}

// The sign carries the direction, negative for clockwise. Unordered angles are repaired by
// lowering the first one, where GetLength raises the second.
double CGeArc2d::GetSweepAngle() {
  if (m_dAngle1 > m_dAngle2) m_dAngle1 -= kTwoPi;
  double s = m_dAngle2 - m_dAngle1;
  if (s > kTwoPi) s -= kTwoPi;
  return m_bDir ? s : -s;
}

bool CGeArc2d::IsPtOnEntClosest(double px, double py, double& x, double& y, double tol) {
  uint8_t inside;
  double ax, ay;
  return IsPtOnEntEx(px, py, x, y, inside, ax, ay, tol);
}

bool CGeArc2d::IsPtOnEntDef(double px, double py) { return IsPtOnEnt(px, py); }

// There are two kinds of success. Close to an end, x and y are that end point, while inside and
// the centre outputs stay zero; within the sweep, x and y are the nearest point, inside is 1 and
// ax, ay hold the centre.
bool CGeArc2d::IsPtOnEntEx(double px, double py, double& x, double& y, uint8_t& inside, double& ax,
                           double& ay, double tol) {
  x = y = ax = ay = 0.0;
  inside = 0;
  double d = Dist(px, py, m_ptCenter.x, m_ptCenter.y);
  if (std::fabs(d - m_dRadius) > tol) return false;
  NormalizeAngles(&m_dAngle1, &m_dAngle2, m_bDir != 0);
  const double a1 = m_dAngle1, a2 = m_dAngle2;
  // Angular tolerance; an arc without radius matches at any angle.
  const double tau = m_dRadius > 1e-12 ? tol / m_dRadius : kTwoPi;
  double th = std::atan2(py - m_ptCenter.y, px - m_ptCenter.x);
  // Prefers the stored end to the projected point and tries the first angle before the second.
  // With tol 0.01 and radius 10 the angles may differ by 0.001.
  auto endMatch = [&](double ang) {
    if (std::fabs(ang - a1) < tau) {
      AcGePoint2d p = PointAt(a1);
      x = p.x;
      y = p.y;
      return true;
    }
    if (std::fabs(ang - a2) < tau) {
      AcGePoint2d p = PointAt(a2);
      x = p.x;
      y = p.y;
      return true;
    }
    return false;
  };
  if (endMatch(th)) return true;
  while (th < a1) {
    th += kTwoPi;
    if (endMatch(th)) return true;
  }
  if (th > a2) th -= kTwoPi;
  if (!IsValueInRange(th, a1, a2, tau)) return false;
  GetClosestPoint(px, py, x, y);
  inside = 1;
  ax = m_ptCenter.x;
  ay = m_ptCenter.y;
  return true;
}

// Starts from the box of the two end points and widens it to the circle's extreme on each side
// whose axis direction the sweep contains.
void CGeArc2d::CalcExtents() {
  double sx, sy, ex, ey;
  GetStartPoint(sx, sy);
  GetEndPoint(ex, ey);
  m_dMinX = std::fmin(sx, ex);
  m_dMaxX = std::fmax(sx, ex);
  m_dMinY = std::fmin(sy, ey);
  m_dMaxY = std::fmax(sy, ey);
  double p = m_dAngle1, q = m_dAngle2;
  if (p > q) q += kTwoPi;
  // These steps shift local copies by whole turns, so the sweep and the members stay unchanged and
  // the quadrant tests below need just two angles for each side. The pair 5.5 and 7 becomes -0.78
  // and 0.72, which contains 0 and so reaches the right-hand extreme.
  if (p < 0.0) {
    p += kTwoPi;
    q += kTwoPi;
  }
  if (q > kPi && p > kPi) {
    p -= kTwoPi;
    q -= kTwoPi;
  }
  if (q > kTwoPi && p > kTwoPi) {
    p -= kTwoPi;
    q -= kTwoPi;
  }
  if (q > kTwoPi) {
    p -= kTwoPi;
    q -= kTwoPi;
  }
  auto in = [&](double v) { return IsValueInRange(v, p, q, 0.0001); };
  const double cx = m_ptCenter.x, cy = m_ptCenter.y, r = m_dRadius;
  if (in(0.0) || in(kTwoPi)) m_dMaxX = cx + r;
  if (in(kPi) || in(-kPi)) m_dMinX = cx - r;
  if (in(kPi / 2) || in(-3 * kPi / 2)) m_dMaxY = cy + r;
  if (in(-kPi / 2) || in(3 * kPi / 2)) m_dMinY = cy - r;
  m_bExtentsValid = 1;
}

// The arc from P1 through P2 to P3; 0 (nothing changed) for points closer than 0.0001 or
// collinear points.
int CGeArc2d::Set3Pt(double x1, double y1, double x2, double y2, double x3, double y3) {
  double d1x = x2 - x1, d1y = y2 - y1, d2x = x3 - x2, d2y = y3 - y2;
  if (std::hypot(d1x, d1y) < 0.0001 || std::hypot(d2x, d2y) < 0.0001) return 0;
  double m1x = (x1 + x2) / 2, m1y = (y1 + y2) / 2, m2x = (x2 + x3) / 2, m2y = (y2 + y3) / 2;
  double cx, cy, t;
  // Each line starts at the middle of a chord and runs along the chord turned by a quarter, (-dy,
  // dx). The two bisectors meet at the centre.
  if (!Intersection_LineLine(m1x, m1y, m1x - d1y, m1y + d1x, m2x, m2y, m2x - d2y, m2y + d2x, cx, cy, t)) {
    // The helper also refuses when the second bisector starts on the first one: the centre is
    // then the middle of the second chord (P2, P3 a diameter). Only parallel bisectors
    // (collinear points) are refused.
    double den = d1x * d2y - d2x * d1y;
    if (std::fabs(den) < 1e-6) return 0;
    cx = m2x;
    cy = m2y;
  }
  m_ptCenter.set(cx, cy);
  m_dRadius = Dist(x1, y1, cx, cy);
  // A left turn at P2 means counter-clockwise travel. For (1,0), (0,1), (-1,0) the cross product
  // of the chords is 2, and the angles become 0 and π.
  m_bDir = IsCrossPositive(d1x, d1y, d2x, d2y) ? 1 : 0;
  double aStart = std::atan2(y1 - cy, x1 - cx), aEnd = std::atan2(y3 - cy, x3 - cx);
  if (m_bDir) {
    m_dAngle1 = aStart;
    m_dAngle2 = aEnd;
  } else {
    m_dAngle2 = aStart;
    m_dAngle1 = aEnd;
  }
  IsDegenerate();
  return 1;
}

void CGeArc2d::GetOneThirdPt(double* x, double* y) {
  // A third of the way along a clockwise arc is two thirds of the sweep from the first angle: for
  // angles 0 and 3 the result is 1 counter-clockwise and 2 clockwise.
  AcGePoint2d p = PointAt(m_dAngle1 + (m_dAngle2 - m_dAngle1) * (m_bDir ? 1.0 : 2.0) / 3.0);
  *x = p.x;
  *y = p.y;
}

void CGeArc2d::GetTwoThirdPt(double* x, double* y) {
  if (m_bCollapsed) {
    *x = m_ptCenter.x;
    *y = m_ptCenter.y;
    return;
  }
  AcGePoint2d p = PointAt(m_dAngle1 + (m_dAngle2 - m_dAngle1) * (m_bDir ? 2.0 : 1.0) / 3.0);
  *x = p.x;
  *y = p.y;
}

void CGeArc2d::GetPtAtAngle(double* x, double* y, double angle) {
  AcGePoint2d p = PointAt(angle);
  *x = p.x;
  *y = p.y;
}

double CGeArc2d::GetPtAngle(double x, double y) {
  double th = std::atan2(y - m_ptCenter.y, x - m_ptCenter.x);
  // The slack of 1e-6 keeps a point right at an end from being moved a whole turn away. A point
  // outside the sweep still gets an angle: for an arc from 0 to 1, angle 3 goes down a turn and
  // comes back to 3.
  if (th > m_dAngle2 + 1e-6) th -= kTwoPi;
  if (th < m_dAngle1 - 1e-6) th += kTwoPi;
  return th;
}

// The vectors are a stored result, so they need this call again after the centre, an angle or the
// direction changes.
void CGeArc2d::UpdateTanVectors() {
  double x, y;
  GetStartTangent(x, y);
  m_vecStart.set(x, y);
  GetEndTangent(x, y);
  m_vecEnd.set(x, y);
}
