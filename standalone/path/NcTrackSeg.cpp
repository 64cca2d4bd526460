#include "standalone/path/NcTrackSeg.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeMath.h"

namespace {
constexpr double kTiny = 1e-6;
constexpr double kMinLineLength = 0.0001;
constexpr double kOnLineTol = 0.0005;
constexpr double kOnArcTol = 0.0001;
constexpr double kThreePointMin = 0.0001;
// Shift of the segments a debugging session adds to the drawing.
constexpr double kDrawingShift = 10.0;

double Dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }
int Sign(double v) { return v > 0.0 ? 1 : v < 0.0 ? -1 : 0; }

// The room of a segment of either kind.
constexpr std::size_t kSegBlock = std::max(sizeof(CNcTrackLineSeg), sizeof(CNcTrackArcSeg));
// At most this many blocks are kept for a thread (some six megabytes): a run of the builder over a
// contour of some ten thousand pieces takes its segments from them, and one over more hands the
// rest back to the system as before.
constexpr std::size_t kKeptBlocks = 1 << 15;

// The blocks the thread keeps, on a stack of their addresses (taking one reads nothing of the
// block itself, which was last touched long before). Nothing to destroy: a segment deleted as the
// thread ends finds it still, closed, and its block goes back to the system.
struct KeptBlocks {
  void** stack = nullptr;
  std::size_t count = 0;
  int keeping = 0;  // the CNcTrackSegKeeping living on the thread
  bool closed = false;
};
thread_local KeptBlocks t_keptBlocks;

// Hands the kept blocks back to the system when the thread ends.
struct KeptBlocksRelease {
  ~KeptBlocksRelease() {
    t_keptBlocks.closed = true;
    while (t_keptBlocks.count > 0) ::operator delete(t_keptBlocks.stack[--t_keptBlocks.count]);
    ::operator delete(t_keptBlocks.stack);
    t_keptBlocks.stack = nullptr;
  }
};

// Hands the entity to the current drawing, or deletes it when there is none.
void AddEntity(CAcDbEntity* e, INT id) {
  e->m_nId = id;
  CAcDbDatabase* db = AcDbCurrentDatabase();
  if (db == nullptr || db->Add(e) == 0) delete e;
}

// Crossing of the lines p + t u and q + s v: false when they are parallel within kTiny.
bool CrossLines(double px, double py, double ux, double uy, double qx, double qy, double vx, double vy, double& x,
                double& y) {
  const double d = Cross(ux, uy, vx, vy);
  if (std::fabs(d) < kTiny) return false;
  const double t = Cross(qx - px, qy - py, vx, vy) / d;
  x = px + t * ux;
  y = py + t * uy;
  return true;
}
}  // namespace

// ---- base ----

CNcTrackSeg::CNcTrackSeg(const CNcTrackSeg& o)
    : m_nId(o.m_nId), m_nKind(o.m_nKind), m_doStartTanX(o.m_doStartTanX), m_doStartTanY(o.m_doStartTanY),
      m_doEndTanX(o.m_doEndTanX), m_doEndTanY(o.m_doEndTanY) {}

bool CNcTrackSeg::IsNearerEnd(double x, double y) const {
  double sx, sy, ex, ey;
  GetStartPoint(sx, sy);
  GetEndPoint(ex, ey);
  return Dist(x, y, ex, ey) < Dist(x, y, sx, sy);
}

bool CNcTrackSeg::IsNearerStart(double x, double y) const {
  double sx, sy, ex, ey;
  GetStartPoint(sx, sy);
  GetEndPoint(ex, ey);
  return Dist(x, y, sx, sy) < Dist(x, y, ex, ey);
}

int CNcTrackSeg::IntersectWith(const CNcTrackSeg& other, double x[2], double y[2]) const {
  if (other.m_nKind == kNcSegLine) return IntersectWithLine(static_cast<const CNcTrackLineSeg&>(other), x, y);
  if (other.m_nKind == kNcSegArc) return IntersectWithArc(static_cast<const CNcTrackArcSeg&>(other), x, y);
  return -1;
}

// ---- line ----

CNcTrackLineSeg::CNcTrackLineSeg(double x0, double y0, double x1, double y1) : CNcTrackSeg(kNcSegLine) {
  m_doX = x0;
  m_doY = y0;
  m_doLength = Dist(x0, y0, x1, y1);
  if (m_doLength > 0.0) {
    m_doDirX = (x1 - x0) / m_doLength;
    m_doDirY = (y1 - y0) / m_doLength;
  }
  SetTangentsFromDirection();
}

void CNcTrackLineSeg::SetTangentsFromDirection() {
  m_doStartTanX = m_doEndTanX = m_doDirX;
  m_doStartTanY = m_doEndTanY = m_doDirY;
}

// The base's copy leaves the bridges empty and the collapsed mark clear.
// Every segment of either kind gets a block of the same room, so that a kept block serves either.
void* CNcTrackSeg::operator new(std::size_t size) {
  if (size > kSegBlock) return ::operator new(size);
  KeptBlocks& kept = t_keptBlocks;
  if (kept.keeping > 0 && kept.count > 0) return kept.stack[--kept.count];
  return ::operator new(kSegBlock);
}

void CNcTrackSeg::operator delete(void* p, std::size_t size) noexcept {
  if (p == nullptr) return;
  KeptBlocks& kept = t_keptBlocks;
  if (size > kSegBlock || kept.keeping == 0 || kept.closed || kept.count >= kKeptBlocks) {
    ::operator delete(p);
    return;
  }
  if (kept.stack == nullptr) {
    // Made with the stack, so that the blocks go back when the thread ends.
    static thread_local KeptBlocksRelease release;
    (void)release;
    kept.stack = static_cast<void**>(::operator new(kKeptBlocks * sizeof(void*), std::nothrow));
    if (kept.stack == nullptr) {
      ::operator delete(p);
      return;
    }
  }
  kept.stack[kept.count++] = p;
}

CNcTrackSegKeeping::CNcTrackSegKeeping() { ++t_keptBlocks.keeping; }

CNcTrackSegKeeping::~CNcTrackSegKeeping() { --t_keptBlocks.keeping; }

CNcTrackSeg* CNcTrackLineSeg::Clone() const { return new CNcTrackLineSeg(*this); }

void CNcTrackLineSeg::AddToDrawing(INT id) const {
  double ex, ey;
  GetEndPoint(ex, ey);
  AddEntity(new CAcDbLine(CAcGePoint2d(m_doX + kDrawingShift, m_doY), CAcGePoint2d(ex + kDrawingShift, ey)), id);
}

bool CNcTrackLineSeg::CheckCollapsed() {
  if (!m_bCollapsed) m_bCollapsed = m_doLength < kTiny;
  return m_bCollapsed;
}

CNcTrackSeg* CNcTrackLineSeg::CreateOffset(double d, double) const {
  auto* c = static_cast<CNcTrackLineSeg*>(Clone());
  c->m_doX += d * m_doDirY;
  c->m_doY -= d * m_doDirX;
  return c;
}

void CNcTrackLineSeg::GetStartPoint(double& x, double& y) const {
  x = m_doX;
  y = m_doY;
}

void CNcTrackLineSeg::GetEndPoint(double& x, double& y) const {
  x = m_doX + m_doLength * m_doDirX;
  y = m_doY + m_doLength * m_doDirY;
}

bool CNcTrackLineSeg::IsPointOn(double x, double y) const {
  double ex, ey;
  GetEndPoint(ex, ey);
  return std::fabs(Dist(x, y, m_doX, m_doY) + Dist(x, y, ex, ey) - std::fabs(m_doLength)) < kOnLineTol;
}

void CNcTrackLineSeg::SetStartPoint(double x, double y) {
  double ex, ey;
  GetEndPoint(ex, ey);
  if (Sign(x - ex) * Sign(m_doX - ex) < 0 || Sign(y - ey) * Sign(m_doY - ey) < 0) m_bCollapsed = true;
  m_doX = x;
  m_doY = y;
  const double len = Dist(x, y, ex, ey);
  // A start on the end keeps the direction it had.
  if (len > 0.0) {
    m_doDirX = (ex - x) / len;
    m_doDirY = (ey - y) / len;
  }
  m_doLength = m_bCollapsed ? -len : len;
}

void CNcTrackLineSeg::TrimStart(double s) {
  m_doX += s * m_doDirX;
  m_doY += s * m_doDirY;
  m_doLength -= s;
}

void CNcTrackLineSeg::SetEndPoint(double x, double y) {
  const double dx = x - m_doX, dy = y - m_doY;
  if (Sign(m_doDirX) * Sign(dx) < 0 || Sign(m_doDirY) * Sign(dy) < 0) m_bCollapsed = true;
  double len = std::hypot(dx, dy);
  if (len < kMinLineLength) len = kMinLineLength;
  m_doDirX = dx / len;
  m_doDirY = dy / len;
  m_doLength = m_bCollapsed ? -len : len;
}

void CNcTrackLineSeg::TrimEnd(double s) { m_doLength -= s; }

bool CNcTrackLineSeg::GetForwardVertex(double& x, double& y, double& bulge) const {
  GetEndPoint(x, y);
  bulge = 0.0;
  return true;
}

bool CNcTrackLineSeg::GetBackwardVertex(double& x, double& y, double& bulge) const {
  GetStartPoint(x, y);
  bulge = 0.0;
  return true;
}

int CNcTrackLineSeg::IntersectWithLine(const CNcTrackLineSeg& o, double x[2], double y[2]) const {
  if (CrossLines(m_doX, m_doY, m_doDirX, m_doDirY, o.m_doX, o.m_doY, o.m_doDirX, o.m_doDirY, x[0], y[0])) return 1;
  // Parallel: one line, or two apart.
  return std::fabs(Cross(o.m_doX - m_doX, o.m_doY - m_doY, m_doDirX, m_doDirY)) < kTiny ? -1 : 0;
}

int CNcTrackLineSeg::IntersectWithArc(const CNcTrackArcSeg& a, double x[2], double y[2]) const {
  // Foot of the perpendicular from the centre, then both ways along the line.
  const double t = (a.m_doCX - m_doX) * m_doDirX + (a.m_doCY - m_doY) * m_doDirY;
  const double fx = m_doX + t * m_doDirX, fy = m_doY + t * m_doDirY;
  const double disc = a.m_doRadius * a.m_doRadius - ((a.m_doCX - fx) * (a.m_doCX - fx) + (a.m_doCY - fy) * (a.m_doCY - fy));
  if (std::fabs(disc) <= kTiny) {
    x[0] = fx;
    y[0] = fy;
    return 1;
  }
  if (disc < 0.0) return 0;
  const double h = std::sqrt(disc);
  x[0] = fx - h * m_doDirX;
  y[0] = fy - h * m_doDirY;
  x[1] = fx + h * m_doDirX;
  y[1] = fy + h * m_doDirY;
  return 2;
}

// ---- arc ----

// The base's copy leaves the bridges empty and the collapsed mark clear.
CNcTrackSeg* CNcTrackArcSeg::Clone() const { return new CNcTrackArcSeg(*this); }

void CNcTrackArcSeg::AddToDrawing(INT id) const {
  // The drawing's arcs keep 1 for clockwise.
  AddEntity(new CAcDbArc(CAcGePoint2d(m_doCX + kDrawingShift, m_doCY), m_doRadius, m_bCCW ? m_doA0 : m_doA1,
                         m_bCCW ? m_doA1 : m_doA0, m_bCCW ? 0 : 1),
            id);
}

void CNcTrackArcSeg::PointAt(double a, double& x, double& y) const {
  x = m_doCX + m_doRadius * std::cos(a);
  y = m_doCY + m_doRadius * std::sin(a);
}

bool CNcTrackArcSeg::CheckCollapsed() {
  if (m_bCollapsed) return true;
  m_bCollapsed = m_doRadius < kTiny;
  if (m_doA0 < 0.0) m_doA0 += kAcGe2Pi;
  if (m_doA1 < 0.0) m_doA1 += kAcGe2Pi;
  if (m_doA1 < m_doA0) m_doA0 -= kAcGe2Pi;
  return m_bCollapsed;
}

bool CNcTrackArcSeg::UpdateTangents() {
  if (m_bCCW) {
    m_doStartTanX = -std::sin(m_doA0);
    m_doStartTanY = std::cos(m_doA0);
    m_doEndTanX = -std::sin(m_doA1);
    m_doEndTanY = std::cos(m_doA1);
  } else {
    m_doStartTanX = std::sin(m_doA1);
    m_doStartTanY = -std::cos(m_doA1);
    m_doEndTanX = std::sin(m_doA0);
    m_doEndTanY = -std::cos(m_doA0);
  }
  return true;
}

CNcTrackSeg* CNcTrackArcSeg::CreateOffset(double d, double dr) const {
  const double r = OffsetRadius(d, dr);
  if (r < kNcLeastOffsetRadius) return nullptr;
  auto* c = static_cast<CNcTrackArcSeg*>(Clone());
  c->m_doRadius = r;
  return c;
}

void CNcTrackArcSeg::GetStartPoint(double& x, double& y) const { PointAt(m_bCCW ? m_doA0 : m_doA1, x, y); }
void CNcTrackArcSeg::GetEndPoint(double& x, double& y) const { PointAt(m_bCCW ? m_doA1 : m_doA0, x, y); }
void CNcTrackArcSeg::GetMidPoint(double& x, double& y) const { PointAt((m_doA0 + m_doA1) / 2.0, x, y); }

bool CNcTrackArcSeg::IsPointOn(double x, double y) const {
  if (std::fabs(Dist(x, y, m_doCX, m_doCY) - m_doRadius) > kOnArcTol) return false;
  double a = std::atan2(y - m_doCY, x - m_doCX);
  if (a < m_doA0) a += kAcGe2Pi;
  if (a > m_doA1) a -= kAcGe2Pi;
  return m_doA0 <= a && a <= m_doA1;
}

void CNcTrackArcSeg::SetStartPoint(double x, double y) {
  (m_bCCW ? m_doA0 : m_doA1) = std::atan2(y - m_doCY, x - m_doCX);
}

void CNcTrackArcSeg::SetEndPoint(double x, double y) {
  (m_bCCW ? m_doA1 : m_doA0) = std::atan2(y - m_doCY, x - m_doCX);
}

void CNcTrackArcSeg::TrimStart(double s) {
  const double sweep = m_doA1 - m_doA0;
  double L = sweep * m_doRadius;
  if (std::fabs(L) < kTiny) L = kTiny;
  if (m_bCCW)
    m_doA0 = m_doA0 + sweep * s / L;
  else
    m_doA1 = m_doA0 + sweep * (L - s) / L;
}

void CNcTrackArcSeg::TrimEnd(double s) {
  const double sweep = m_doA1 - m_doA0;
  double L = sweep * m_doRadius;
  if (std::fabs(L) < kTiny) L = kTiny;
  if (m_bCCW)
    m_doA1 = m_doA0 + sweep * (L - s) / L;
  else
    m_doA0 = m_doA0 + sweep * s / L;
}

namespace {
// The angle brought within one turn of the middle angle m.
double NearMiddle(double a, double m) {
  if (a - (m - kAcGePi) > kAcGe2Pi) a -= kAcGe2Pi;
  if ((m + kAcGePi) - a > kAcGe2Pi) a += kAcGe2Pi;
  return a;
}
}  // namespace

bool CNcTrackArcSeg::SetStartAngle(double a) {
  a = NearMiddle(a, (m_doA0 + m_doA1) / 2.0);
  if (m_bCCW)
    m_doA0 = a <= m_doA1 ? a : a - kAcGe2Pi;
  else
    m_doA1 = a >= m_doA0 ? a : a + kAcGe2Pi;
  CheckCollapsed();
  return true;
}

bool CNcTrackArcSeg::SetEndAngle(double a) {
  a = NearMiddle(a, (m_doA0 + m_doA1) / 2.0);
  if (m_bCCW)
    m_doA1 = a >= m_doA0 ? a : a + kAcGe2Pi;
  else
    m_doA0 = a <= m_doA1 ? a : a - kAcGe2Pi;
  CheckCollapsed();
  return true;
}

bool CNcTrackArcSeg::ForwardBulge(double& bulge) const {
  double sx, sy, ex, ey, mx, my;
  GetStartPoint(sx, sy);
  GetEndPoint(ex, ey);
  const double c = Dist(sx, sy, ex, ey);
  if (c < kTiny) return false;
  GetMidPoint(mx, my);
  const double s = Dist((sx + ex) / 2.0, (sy + ey) / 2.0, mx, my);
  bulge = (m_bCCW ? 2.0 : -2.0) * s / c;
  return true;
}

bool CNcTrackArcSeg::GetForwardVertex(double& x, double& y, double& bulge) const {
  double b = 0.0;
  if (!ForwardBulge(b)) return false;
  GetEndPoint(x, y);
  bulge = b;
  return true;
}

bool CNcTrackArcSeg::GetBackwardVertex(double& x, double& y, double& bulge) const {
  double b = 0.0;
  if (!ForwardBulge(b)) return false;
  GetStartPoint(x, y);
  bulge = -b;
  return true;
}

int CNcTrackArcSeg::IntersectWithArc(const CNcTrackArcSeg& o, double x[2], double y[2]) const {
  const double r1 = m_doRadius, r2 = o.m_doRadius;
  if (r1 + r2 < kTiny) return -1;
  const double dx = o.m_doCX - m_doCX, dy = o.m_doCY - m_doCY;
  const double d = std::hypot(dx, dy);
  // Concentric circles have no point of their own to give.
  if (d < kTiny) return -1;
  // Touching from outside: on the line of centres.
  if (std::fabs(d - (r1 + r2)) < kTiny) {
    const double f = r1 / (r1 + r2);
    x[0] = m_doCX + f * dx;
    y[0] = m_doCY + f * dy;
    return 1;
  }
  // Touching from inside.
  if (std::fabs(d - std::fabs(r1 - r2)) < kTiny) {
    const double f = (r1 >= r2 ? r1 : -r1) / d;
    x[0] = m_doCX + f * dx;
    y[0] = m_doCY + f * dy;
    return 1;
  }
  if (!(std::fabs(r1 - r2) < d && d < r1 + r2)) return 0;
  const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  const double h = std::sqrt(std::fmax(0.0, r1 * r1 - a * a));
  const double ux = dx / d, uy = dy / d;
  x[0] = m_doCX + a * ux - h * uy;
  y[0] = m_doCY + a * uy + h * ux;
  x[1] = m_doCX + a * ux + h * uy;
  y[1] = m_doCY + a * uy - h * ux;
  return 2;
}

bool CNcTrackArcSeg::SetThroughPoints(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (Dist(x1, y1, x2, y2) < kThreePointMin || Dist(x2, y2, x3, y3) < kThreePointMin) return false;
  // The perpendicular bisectors of p1p2 and p2p3 meet in the centre.
  const double l12 = Dist(x1, y1, x2, y2), l23 = Dist(x2, y2, x3, y3);
  double cx, cy;
  if (!CrossLines((x1 + x2) / 2.0, (y1 + y2) / 2.0, -(y2 - y1) / l12, (x2 - x1) / l12, (x2 + x3) / 2.0,
                  (y2 + y3) / 2.0, -(y3 - y2) / l23, (x3 - x2) / l23, cx, cy))
    return false;
  m_doCX = cx;
  m_doCY = cy;
  m_doRadius = Dist(x1, y1, cx, cy);
  m_bCCW = Cross(x2 - x1, y2 - y1, x3 - x2, y3 - y2) > 0.0 ? 1 : 0;
  const double a1 = std::atan2(y1 - cy, x1 - cx), a3 = std::atan2(y3 - cy, x3 - cx);
  m_doA0 = m_bCCW ? a1 : a3;
  m_doA1 = m_bCCW ? a3 : a1;
  UpdateTangents();
  return true;
}
