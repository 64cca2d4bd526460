/*
 * Models a straight element as a start point, a direction and a signed length, from which the end
 * is computed when needed. Moving an end past the other one makes the length negative and sets
 * m_bError; moving it back restores both. Intersections work on the infinite line, while the
 * on-element tests respect the ends. Foot points, distances and angles go through the coefficients
 * A, B, C, which CalcLineEquation rebuilds from start and direction. Those coefficients are
 * stored, so a method that reads them without rebuilding depends on the last call that set them.
 */
#include "plugin/geometry/GeLine2d.h"

#include <bit>
#include <cmath>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "platform/win/win32.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeTol.h"

using kesgeo::Dist;
using kesgeo::IsOpposite;
using kesgeo::Snap;

CGeLine2d::CGeLine2d()
    : m_ptStart(0.0, 0.0), m_vecDir(1.0, 0.0), m_dLength(0.0), m_dA(0.0), m_dB(0.0), m_dC(0.0) {
  m_nType = GE_KIND_LINE;
  m_bNoCrossCheck = 0;
  m_bCollapsed = 0;
  m_bJoinStart = 0;
  m_bJoinEnd = 0;
  m_bIsPoint = 0;
  m_bOffsetFailed = 0;
  m_nSyncPtBefore = -1;
  m_nSyncPtAfter = -1;
  m_nInsertedBefore = 0;
  m_nInsertedAfter = 0;
}

CGeLine2d::~CGeLine2d() {}

// AbsEnd is the geometric end after an inversion, while SignedEnd runs backwards for a negative
// length. With start (0,0), direction (1,0) and length -5 they give (5,0) and (-5,0).
AcGePoint2d CGeLine2d::AbsEnd() const { return m_ptStart + m_vecDir * std::fabs(m_dLength); }
AcGePoint2d CGeLine2d::SignedEnd() const { return m_ptStart + m_vecDir * m_dLength; }

CGeLine2d* CGeLine2d::SetPoints(double x1, double y1, double x2, double y2) {
  m_ptStart.set(x1, y1);
  AcGeVector2d v(x2 - x1, y2 - y1);
  m_dLength = v.length();
  // The floor keeps the division below defined for equal points. These give a zero direction with
  // length 0.0001, the case that the foot and distance methods treat as a line without direction.
  if (m_dLength < 0.0001) m_dLength = 0.0001;
  m_vecDir = v / m_dLength;
  m_vecStartTan = m_vecDir;
  m_vecEndTan = m_vecDir;
  return this;
}

CGeEnt2d* CGeLine2d::Clone() {
  CGeLine2d* p = new CGeLine2d();
  p->CopyCloneFlags(*this);
  p->m_ptStart = m_ptStart;
  p->m_vecDir = m_vecDir;
  p->m_dLength = m_dLength;
  // These two hold the bits of a direction already measured as unit length. Copying them along
  // with m_vecDir spares the clone a new measurement in GetStartTangent.
  p->m_unitDirX = m_unitDirX;
  p->m_unitDirY = m_unitDirY;
  return p;
}

CGeEnt2d* CGeLine2d::CloneReverse() {
  CGeLine2d* p = new CGeLine2d();
  p->m_nID = m_nID;
  p->m_nType = m_nType;
  p->m_vecStartTan = m_vecStartTan;
  p->m_vecEndTan = m_vecEndTan;
  double ex, ey;
  GetEndPoint(ex, ey);
  // SetPoints derives direction and tangents anew from the swapped ends, so the tangents copied
  // above are replaced. The copy also gets a positive length, even when this line is inverted.
  p->SetPoints(ex, ey, m_ptStart.x, m_ptStart.y);
  p->CopyReverseFlags(*this);
  return p;
}

void CGeLine2d::AddToPline(AcDbPolyline* pl) {
  if (pl == nullptr) return;
  // Adds the end vertex alone; the start must already be in the polyline, from MakePline or the
  // element before.
  AcGePoint2d e = SignedEnd();
  pl->addVertexAt(pl->numVerts(), e, 0.0, -1.0, -1.0);
}

void CGeLine2d::UpdateData() {}

void CGeLine2d::GetDescription(CString& text) {
  double ex, ey;
  GetEndPoint(ex, ey);
  CString s;
  // The label says wrong or correct according to m_bError. The printed length keeps its sign, so
  // an inverted line shows a negative one.
  s.Format(m_bError ? "\n本线段(错误): 起点:(%f,%f), 终点:(%f,%f),长:%f"
                    : "\n本线段(正确): 起点:(%f,%f), 终点:(%f,%f),长:%f",
           m_ptStart.x, m_ptStart.y, ex, ey, m_dLength);
  text += s;
}

int CGeLine2d::Reserved_Query(int32_t, int32_t) { return 0; }

void CGeLine2d::DumpToDebugger() {
  double ex, ey;
  GetEndPoint(ex, ey);
  CString s;
  s.Format(m_bError ? "\n本线段(错误): ID：%d, 起点:(%f,%f), 终点:(%f,%f),长:%f"
                    : "\n本线段(正确): ID：%d, 起点:(%f,%f), 终点:(%f,%f),长:%f",
           m_nID, m_ptStart.x, m_ptStart.y, ex, ey, m_dLength);
  OutputDebugStringA((const char*)s);
}

bool CGeLine2d::IsDegenerate() {
  // The answer is remembered: once m_bError is set, it stays true until a method that moves an end
  // works the flag out again. Negative lengths count as degenerate too, being below 1e-6. Since
  // this query writes the flag, it can change what SetStartPtOrMove does next.
  if (m_bError) return true;
  m_bError = m_dLength < 1e-6 ? 1 : 0;
  return m_bError != 0;
}

bool CGeLine2d::UpdateTangents() {
  // Moving an end changes m_vecDir but not the stored tangents, so this has to run afterwards for
  // them to follow.
  AcGeVector2d d(kesgeo::SnapBelow(m_vecDir.x, 1e-6), kesgeo::SnapBelow(m_vecDir.y, 1e-6));
  m_vecStartTan = d;
  m_vecEndTan = d;
  return true;
}

CGeEnt2d* CGeLine2d::GetOffsetCopy(double dist, double) {
  CGeLine2d* p = static_cast<CGeLine2d*>(Clone());
  // The offset vector is the direction turned clockwise, so a positive dist shifts to the right of
  // travel. Direction (1,0) with dist 2 moves the line by (0,-2); the length stays the same and
  // the second argument has no effect.
  p->m_ptStart += AcGeVector2d(m_vecDir.y, -m_vecDir.x) * dist;
  return p;
}

AcDbPolyline* CGeLine2d::ToPline() { return MakePline(m_ptStart.x, m_ptStart.y); }

void CGeLine2d::GetStartPoint(double& x, double& y) {
  x = m_ptStart.x;
  y = m_ptStart.y;
}

void CGeLine2d::GetMidPoint(double& x, double& y) {
  if (m_bCollapsed || m_bIsPoint) {
    x = m_ptStart.x;
    y = m_ptStart.y;
    return;
  }
  AcGePoint2d m = m_ptStart + m_vecDir * (0.5 * std::fabs(m_dLength));
  x = m.x;
  y = m.y;
}

void CGeLine2d::GetEndPoint(double& x, double& y) {
  if (m_bCollapsed || m_bIsPoint) {
    x = m_ptStart.x;
    y = m_ptStart.y;
    return;
  }
  AcGePoint2d e = AbsEnd();
  x = e.x;
  y = e.y;
}

bool CGeLine2d::IsPtOnEnt(double x, double y) {
  AcGePoint2d e = AbsEnd();
  double dS = Dist(x, y, m_ptStart.x, m_ptStart.y);
  double dE = Dist(x, y, e.x, e.y);
  // On the segment, the distances to both ends add up to its length; beside or beyond it they add
  // up to more.
  return std::fabs(dS + dE - std::fabs(m_dLength)) < 0.0005;
}

bool CGeLine2d::IsPtNearEnd(double x, double y) {
  double sx, sy, ex, ey;
  GetStartPoint(sx, sy);
  GetEndPoint(ex, ey);
  return Dist(x, y, sx, sy) > Dist(x, y, ex, ey);
}

bool CGeLine2d::IsPtNearStart(double x, double y) {
  double sx, sy, ex, ey;
  GetStartPoint(sx, sy);
  GetEndPoint(ex, ey);
  return Dist(x, y, ex, ey) > Dist(x, y, sx, sy);
}

// The sign is kept, so an inverted line reports a negative length.
double CGeLine2d::GetLength() { return m_dLength; }

// Moves the start and keeps the end E = S + |L|·D. A start moved beyond the end inverts the line
// (error flag, negative length); a second move back undoes the inversion. When the new start
// falls on the end the direction is kept and the length becomes 0.
void CGeLine2d::MoveStartKeepEnd(double x, double y, bool snapDelta) {
  // The old end and the side test need the old start, so both come before m_ptStart is
  // overwritten. Take a line from (0,0) to (10,0): moving the start to (12,0) gives direction
  // (-1,0) and length -2, and AbsEnd is still (10,0). Moving it on to (3,0) crosses the end again,
  // which clears the flag and gives length 7.
  AcGePoint2d e = AbsEnd();
  bool opposite = IsOpposite(Snap(x - e.x, 1e-6), Snap(m_ptStart.x - e.x, 1e-6)) ||
                  IsOpposite(Snap(y - e.y, 1e-6), Snap(m_ptStart.y - e.y, 1e-6));
  // A line that is already inverted has a negative length, so for it crossing over means recovery
  // and staying on the same side means still inverted.
  bool err = m_dLength >= 1e-6 ? opposite : !opposite;
  m_bError = err ? 1 : 0;
  m_ptStart.set(x, y);
  AcGeVector2d v = e - m_ptStart;
  if (snapDelta) v.set(Snap(v.x, 1e-6), Snap(v.y, 1e-6));
  double len = v.length();
  if (len > 0.0) {
    m_vecDir = v / len;
    m_dLength = len;
  } else {
    m_dLength = 0.0;
  }
  if (m_bError) m_dLength = -m_dLength;
}

bool CGeLine2d::SetStartPt(double x, double y) {
  MoveStartKeepEnd(x, y, false);
  return true;
}

bool CGeLine2d::ResetStartPt(double x, double y) {
  MoveStartKeepEnd(x, y, true);
  return true;
}

// Moves the end and keeps the start; minLength is the smallest length kept (0.0001 or 0).
void CGeLine2d::MoveEndKeepStart(double x, double y, double minLength) {
  m_vecDir.set(Snap(m_vecDir.x, 1e-6), Snap(m_vecDir.y, 1e-6));
  double a = Snap(x - m_ptStart.x, 1e-6);
  double b = Snap(y - m_ptStart.y, 1e-6);
  // Compares the new end with the old direction, so it must run before m_vecDir changes. From
  // (0,0) with direction (1,0), an end at (-4,0) gives direction (-1,0), length -4 and the error
  // flag. A following end at (3,0) is opposite again, and the flag clears with length 3.
  bool opposite = IsOpposite(m_vecDir.x, a) || IsOpposite(m_vecDir.y, b);
  bool err = m_dLength >= 1e-6 ? opposite : !opposite;
  m_bError = err ? 1 : 0;
  double len = std::sqrt(a * a + b * b);
  if (len < minLength) len = minLength;
  // An end that falls on the start has no direction to offer, so the old one is kept.
  if ((std::fabs(a) >= 1e-6 || std::fabs(b) >= 1e-6) && len > 0.0) m_vecDir.set(a / len, b / len);
  m_dLength = m_bError ? -len : len;
}

bool CGeLine2d::SetEndPt(double x, double y) {
  MoveEndKeepStart(x, y, 0.0001);
  return true;
}

bool CGeLine2d::ResetEndPt(double x, double y) {
  MoveEndKeepStart(x, y, 0.0);
  return true;
}

bool CGeLine2d::SetStartPtOrMove(double x, double y) {
  AcGePoint2d e = SignedEnd();
  bool opposite = IsOpposite(x - e.x, m_ptStart.x - e.x) || IsOpposite(y - e.y, m_ptStart.y - e.y);
  if (opposite) m_bError = 1;
  // A start that would pass the end, or a line already flagged, is shifted as a whole with
  // direction and length kept. For a line from (0,0) to (10,0), a start at (12,0) gives
  // (12,0)-(22,0), while a start at (4,0) keeps the end and leaves length 6.
  if (m_bError) {
    m_ptStart.set(x, y);
    m_bError = 0;
    return true;
  }
  m_ptStart.set(x, y);
  AcGeVector2d v = e - m_ptStart;
  double len = v.length();
  m_dLength = len;
  if (len > 0.0) m_vecDir = v / len;
  return true;
}

bool CGeLine2d::TrimStartByLength(double d) {
  // Start and length change together, so SignedEnd stays in place. Nothing limits d: trimming 7
  // from a length of 5 leaves -2 without setting m_bError, and IsDegenerate is what reports it. A
  // negative d lengthens the line.
  m_ptStart += m_vecDir * d;
  m_dLength -= d;
  return true;
}

bool CGeLine2d::TrimEndByLength(double d) {
  m_dLength -= d;
  return true;
}

bool CGeLine2d::TrimEndByLength2(double d) { return TrimEndByLength(d); }

bool CGeLine2d::SetStartAngle(double) { return false; }
bool CGeLine2d::SetEndAngle(double) { return false; }

void CGeLine2d::Move(double dx, double dy) { m_ptStart += AcGeVector2d(dx, dy); }

bool CGeLine2d::GetEndVertex(double& x, double& y, double& bulge) {
  if (m_bCollapsed) {
    x = m_ptStart.x;
    y = m_ptStart.y;
  } else {
    // Uses the signed end, as AddToPline does, so for an inverted line this differs from
    // GetEndPoint.
    AcGePoint2d e = SignedEnd();
    x = Snap(e.x, 1e-5);
    y = Snap(e.y, 1e-5);
  }
  bulge = 0.0;
  return true;
}

bool CGeLine2d::GetStartVertex(double& x, double& y, double& bulge) {
  x = Snap(m_ptStart.x, 1e-5);
  y = Snap(m_ptStart.y, 1e-5);
  bulge = 0.0;
  return true;
}

int CGeLine2d::IntersectWithLine(CGeEnt2d* line, double* x, double* y) {
  CGeLine2d* o = dynamic_cast<CGeLine2d*>(line);
  if (o == nullptr || x == nullptr || y == nullptr) return 0;
  AcGeVector2d v = o->m_ptStart - m_ptStart;
  const AcGeVector2d& d = m_vecDir;
  const AcGeVector2d& od = o->m_vecDir;
  double den = d.x * od.y - od.x * d.y;
  double num = v.x * d.y - v.y * d.x;
  // Parallel lines return -1 when they coincide and 0 when they are apart, with nothing written in
  // either case.
  if (std::fabs(den) < 1e-6) return std::fabs(num) < 1e-6 ? -1 : 0;
  // Solves for the distance along the other line. With this line from (0,0) along (1,0) and the
  // other from (3,-2) along (0,1), den is 1, num is 2 and the crossing is (3,0). It may lie
  // outside both segments, so a caller that needs contact must test for it.
  double t = num / den;
  *x = o->m_ptStart.x + t * od.x;
  *y = o->m_ptStart.y + t * od.y;
  return 1;
}

int CGeLine2d::IntersectWithArc(CGeEnt2d* arc, double* x, double* y) {
  CGeArc2d* a = dynamic_cast<CGeArc2d*>(arc);
  if (a == nullptr || x == nullptr || y == nullptr) return 0;
  const AcGePoint2d& c = a->m_ptCenter;
  double r = a->m_dRadius;
  AcGeVector2d w = m_ptStart - c;
  double aa = w.dotProduct(m_vecDir);
  // Puts the line into the circle equation; the short form relies on a unit direction. For start
  // (0,0), direction (1,0), centre (5,3) and radius 5, aa is -5 and q is 16, so the hits lie at 9
  // and 1 along the line. Neither the arc's sweep nor the line's ends are checked here.
  double q = aa * aa - (w.lengthSqrd() - r * r);
  if (std::fabs(q) < 1e-6) {
    AcGePoint2d p = m_ptStart + m_vecDir * (-aa);
    // Both slots are filled on a tangent hit, though the count is 1, so x and y need room for two
    // values in any case.
    x[0] = x[1] = p.x;
    y[0] = y[1] = p.y;
    return 1;
  }
  if (q > 0.0) {
    double s = std::sqrt(q);
    // The hit farther along the direction comes first.
    AcGePoint2d p0 = m_ptStart + m_vecDir * (s - aa);
    AcGePoint2d p1 = m_ptStart + m_vecDir * (-aa - s);
    x[0] = p0.x;
    y[0] = p0.y;
    x[1] = p1.x;
    y[1] = p1.y;
    return 2;
  }
  // The line misses the circle: accept an end point of the arc that meets an end of the line.
  double asx, asy, aex, aey;
  a->GetStartPoint(asx, asy);
  a->GetEndPoint(aex, aey);
  AcGePoint2d le = SignedEnd();
  const double arcPts[4][2] = {{asx, asy}, {asx, asy}, {aex, aey}, {aex, aey}};
  const AcGePoint2d linePts[4] = {m_ptStart, le, m_ptStart, le};
  for (int i = 0; i < 4; ++i) {
    if (Dist(arcPts[i][0], arcPts[i][1], linePts[i].x, linePts[i].y) < 0.001) {
      x[0] = x[1] = linePts[i].x;
      y[0] = y[1] = linePts[i].y;
      return 1;
    }
  }
  return 0;
}

void CGeLine2d::Reverse() {
  double ex, ey;
  // The end must be read before the start is overwritten. The length, sign included, is untouched,
  // and for a collapsed or point line the end equals the start, so just the direction flips.
  GetEndPoint(ex, ey);
  m_ptStart.set(ex, ey);
  m_vecDir = -m_vecDir;
  m_vecStartTan = m_vecDir;
  m_vecEndTan = m_vecDir;
}

// Brings the direction to unit length in place (a length of exactly 1 leaves it as it is).
void CGeLine2d::GetStartTangent(double& x, double& y) {
  const uint64_t bx = std::bit_cast<uint64_t>(m_vecDir.x), by = std::bit_cast<uint64_t>(m_vecDir.y);
  // Skips the square root when the direction is bit for bit the one last measured as unit length.
  // Any write to m_vecDir that changes its bits makes the test fail, so no setter has to reset the
  // stored pair.
  if (bx != m_unitDirX || by != m_unitDirY) {
    double len = m_vecDir.length();
    if (len == 1.0) {
      m_unitDirX = bx;
      m_unitDirY = by;
    } else if (len > 0.0) {
      // The quotient is not recorded as unit, since rounding can leave its length slightly off 1;
      // the next call measures it again. A zero direction is returned as it is.
      m_vecDir /= len;
    }
  }
  x = m_vecDir.x;
  y = m_vecDir.y;
}

void CGeLine2d::GetEndTangent(double& x, double& y) { GetStartTangent(x, y); }

void CGeLine2d::GetPtAtParam(double& x, double& y, double t) {
  // Parameters beyond either end are clamped to it, and the end points come back without the
  // snapping applied in between.
  if (t > 0.999999) {
    GetEndPoint(x, y);
    return;
  }
  if (t < 1e-6) {
    GetStartPoint(x, y);
    return;
  }
  AcGePoint2d p = m_ptStart + m_vecDir * (t * std::fabs(m_dLength));
  x = Snap(p.x, 1e-5);
  y = Snap(p.y, 1e-5);
}

void CGeLine2d::GetTangentAtParam(double& dx, double& dy, double) {
  // Gives the direction as stored, without the normalising step of GetStartTangent.
  dx = m_vecDir.x;
  dy = m_vecDir.y;
}

void CGeLine2d::GetPtBulgeAtParam(double& x, double& y, double& bulge, double t) {
  GetPtAtParam(x, y, t);
  bulge = 0.0;
}

void CGeLine2d::GetPtTangentBulgeAtParam(double& x, double& y, double& dx, double& dy, double& bulge,
                                         double t) {
  GetPtAtParam(x, y, t);
  dx = m_vecDir.x;
  dy = m_vecDir.y;
  bulge = 0.0;
}

void CGeLine2d::GetClosestPoint(double px, double py, double& x, double& y) {
  px = Snap(px, 1e-6);
  py = Snap(py, 1e-6);
  CalcLineEquation();
  double n2 = m_dA * m_dA + m_dB * m_dB;
  // Written as a negated comparison so that a NaN also takes this branch.
  if (!(n2 > 1e-20)) {  // a line without direction: its start is the nearest point
    x = m_ptStart.x;
    y = m_ptStart.y;
    return;
  }
  // The foot P - (A·px + B·py + C)/(A² + B²)·(A, B), multiplied out. It lies on the infinite line
  // and is not limited to the segment.
  x = (px * m_dB * m_dB - m_dA * m_dB * py - m_dA * m_dC) / n2;
  y = (py * m_dA * m_dA - m_dA * m_dB * px - m_dB * m_dC) / n2;
}

void CGeLine2d::SaveGeometry() {
  m_ptSaveStart = m_ptStart;
  double ex, ey;
  GetEndPoint(ex, ey);
  m_ptSaveEnd.set(ex, ey);
}

double CGeLine2d::GetSweepAngle() { return 0.0; }

bool CGeLine2d::IsPtOnEntClosest(double px, double py, double& x, double& y, double tol) {
  uint8_t inside;
  double ax, ay;
  return IsPtOnEntEx(px, py, x, y, inside, ax, ay, tol);
}

bool CGeLine2d::IsPtOnEntDef(double px, double py) {
  double x, y;
  return IsPtOnEntClosest(px, py, x, y, 0.0005);
}

bool CGeLine2d::IsPtOnEntEx(double px, double py, double& x, double& y, uint8_t& inside, double& ax,
                            double& ay, double tol) {
  x = y = ax = ay = 0.0;
  inside = 0;
  AcGePoint2d e = AbsEnd();
  double dS = Dist(px, py, m_ptStart.x, m_ptStart.y);
  double dE = Dist(px, py, e.x, e.y);
  // The ends are tested first, so a point within tol of one yields exactly that end. For a line,
  // inside, ax and ay stay 0 even on a hit.
  if (dS <= tol) {
    x = m_ptStart.x;
    y = m_ptStart.y;
    return true;
  }
  if (dE <= tol) {
    x = e.x;
    y = e.y;
    return true;
  }
  if (std::fabs(dS + dE - std::fabs(m_dLength)) > tol) return false;
  GetClosestPoint(px, py, x, y);
  // The sum test is loose across a long line: at length 100, a point 0.1 beside the middle adds
  // just 0.0002 to the sum. The distance to the foot settles it.
  return Dist(x, y, px, py) <= tol;
}

void CGeLine2d::CalcExtents() {
  double ex, ey;
  GetEndPoint(ex, ey);
  m_ptEnd.set(ex, ey);
  m_dMinX = std::fmin(m_ptStart.x, ex);
  m_dMaxX = std::fmax(m_ptStart.x, ex);
  m_dMinY = std::fmin(m_ptStart.y, ey);
  m_dMaxY = std::fmax(m_ptStart.y, ey);
  m_bExtentsValid = 1;
}

void CGeLine2d::CalcLineEquation() {
  // A second point along the direction makes the equation independent of m_dLength, so a
  // zero-length line has one too. For start (0,2) and direction (1,0), A is 0, B is 99.99 and C is
  // -199.98, which is y = 2. A·x + B·y + C is thus about 100 times the distance for a unit
  // direction, and users must divide by the norm.
  AcGePoint2d q = m_ptStart + m_vecDir * 99.99;
  const AcGePoint2d& s = m_ptStart;
  m_dA = Snap(s.y - q.y, 1e-6);
  m_dB = Snap(q.x - s.x, 1e-6);
  m_dC = Snap((s.x - q.x) * s.y - s.x * (s.y - q.y), 1e-6);
}

double CGeLine2d::GetDistToLine(double x, double y) {
  CalcLineEquation();
  double n = std::sqrt(m_dA * m_dA + m_dB * m_dB);
  if (!(n > 1e-10)) return Dist(x, y, m_ptStart.x, m_ptStart.y);  // no direction: distance to S
  return std::fabs(m_dA * x + m_dB * y + m_dC) / n;
}

double CGeLine2d::GetLineAngle() {
  CalcLineEquation();
  // Keeping the first argument non-negative folds opposite directions onto one angle between 0 and
  // pi. Horizontal lines are the exception: direction (1,0) gives pi and (-1,0) gives 0.
  if (m_dA >= 0.0) return std::atan2(m_dA, -m_dB);
  return std::atan2(-m_dA, m_dB);
}

bool CGeLine2d::IsParallelTo(CGeLine2d* other) {
  if (other == nullptr) return false;
  double d = GetLineAngle() - other->GetLineAngle();
  // The comparisons with 3.14159 catch horizontal and nearly horizontal pairs, whose angles can
  // fall at opposite ends of the range.
  return std::fabs(d) <= 1e-5 || std::fabs(d - 3.14159) <= 1e-5 || std::fabs(d + 3.14159) <= 1e-5;
}

bool CGeLine2d::IsCollinearWith(CGeLine2d* other) {
  // Must come first: besides rejecting null, it rebuilds A, B and C of both lines, which the
  // products below read.
  if (!IsParallelTo(other)) return false;
  // The B pair as well: for two horizontal lines A is 0 in both and the A pair alone would call
  // every pair of them collinear.
  return std::fabs(m_dA * other->m_dC - m_dC * other->m_dA) <= 1e-5 &&
         std::fabs(m_dB * other->m_dC - m_dC * other->m_dB) <= 1e-5;
}

void CGeLine2d::GetPerpFoot(const double* x, const double* y, double* fx, double* fy) {
  CalcLineEquation();
  double n2 = m_dA * m_dA + m_dB * m_dB;
  if (!(n2 > 1e-20)) {  // a line without direction: the foot is its start
    *fx = m_ptStart.x;
    *fy = m_ptStart.y;
    return;
  }
  double px = *x, py = *y;
  // A point already on the line is returned unchanged, free of rounding from the formula. The
  // limit applies to the scaled value, about 100 times the distance.
  if (std::fabs(m_dA * px + m_dB * py + m_dC) <= 1e-5) {
    *fx = px;
    *fy = py;
    return;
  }
  *fx = (px * m_dB * m_dB - m_dA * m_dB * py - m_dA * m_dC) / n2;
  *fy = (py * m_dA * m_dA - m_dA * m_dB * px - m_dB * m_dC) / n2;
}

CGeLine2d* CGeLine2d::SetByPtNormal(double a, double b, const double* pt) {
  m_ptStart.set(pt[0], pt[1]);
  m_dA = a;
  m_dB = b;
  // C is chosen so that pt satisfies the equation. Normal (0,2) through (1,3) gives C = -6 and
  // direction (-1,0), the normal turned left. The length is not changed.
  m_dC = -pt[0] * a - pt[1] * b;
  double n = std::sqrt(a * a + b * b);
  if (n > 0.0) m_vecDir.set(-b / n, a / n);  // a zero normal keeps the direction
  m_vecStartTan = m_vecDir;
  m_vecEndTan = m_vecDir;
  return this;
}

CGeLine2d* CGeLine2d::GetPerpLine(CGeLine2d* out, const double* pt) {
  if (out == nullptr) return nullptr;
  // The equation is built just when all three coefficients are 0; otherwise the stored A and B
  // must already match the current direction.
  if (m_dA == 0.0 && m_dB == 0.0 && m_dC == 0.0) CalcLineEquation();
  // (B, -A) points along this line, so as a normal it makes out perpendicular. Direction (1,0)
  // gives out the direction (0,1).
  return out->SetByPtNormal(m_dB, -m_dA, pt);
}

void CGeLine2d::SetBy2PtsEq(const double* p1, const double* p2) {
  // Defines the line by its equation: p2 goes to m_ptEnd, while m_dLength keeps its earlier value
  // and GetEndPoint still follows that length.
  m_ptStart.set(p1[0], p1[1]);
  m_ptEnd.set(p2[0], p2[1]);
  m_dA = p1[1] - p2[1];
  m_dB = p2[0] - p1[0];
  m_dC = (p1[0] - p2[0]) * p1[1] - p1[0] * (p1[1] - p2[1]);
  AcGeVector2d v(p2[0] - p1[0], p2[1] - p1[1]);
  double n = v.length();
  if (n > 0.0) m_vecDir.set(Snap(v.x / n, 1e-5), Snap(v.y / n, 1e-5));  // equal points keep D
  m_vecStartTan = m_vecDir;
  m_vecEndTan = m_vecDir;
  // Replaces the coefficients above with ones scaled like those of the other methods: for (0,0)
  // and (2,0), B goes from 2 to 99.99.
  CalcLineEquation();
}
