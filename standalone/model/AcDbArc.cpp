/*
 * Gives arcs and circles their archiving, DXF output, drawing and offsetting around a geometry
 * object, m_arc or m_circle. For the screen, UpdateScreenCache samples the curve into m_cache and
 * enters the entity in the display list, and DrawCached later paints from that cache. Draw goes
 * past the cache: it selects the entity's own pen and samples the curve afresh through
 * DrawSampled, which uses whatever pen is selected. After a change of geometry or view the cache
 * must therefore be built again before DrawCached shows it.
 */
#include "standalone/model/AcDbArc.h"

#include <cmath>

#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCommon.h"
#include "standalone/model/NcViewport.h"

IMPLEMENT_SERIAL(CAcDbArc, CAcDbCurve, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcDbCircle, CAcDbCurve, VERSIONABLE_SCHEMA | 1)

namespace {
// The geometry keeps its angles in radians, while DXF arcs carry degrees.
constexpr double kRadToDeg = 180.0 / kAcGePi;

// The groups an arc and a circle begin with: kind, layer, centre and radius.
void WriteCircleHead(CStdioFile* pFile, const char* kind, const char* layer, const CAcGePoint2d& centre,
                     double radius) {
  AcDbDxfWrite(pFile, "  0", kind);
  AcDbDxfWrite(pFile, "8", layer);
  AcDbDxfWrite(pFile, "10", centre.x);
  AcDbDxfWrite(pFile, "20", centre.y);
  AcDbDxfWrite(pFile, "30", 0.0);
  AcDbDxfWrite(pFile, "40", radius);
}

// Paints with the entity's own pen selected, then puts the old pen back.
template <class MakePen, class Paint>
void WithEntityPen(CNcViewport* pViewport, MakePen makePen, Paint paint) {
  // Without a viewport or device context neither callback runs, so no pen is made.
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr) return;
  CPen pen;
  makePen(pen);
  CPen* pOld = pDC->SelectObject(&pen);
  paint();
  // The pen must be out of the device context before it is destroyed at the end of this function,
  // since GDI does not delete a selected pen properly.
  pDC->SelectObject(pOld);
}
}  // namespace

// Paints a bare curve with the pen the caller has selected, by lending it to a temporary line or
// arc entity or to a local cache. IsKindOf also accepts derived classes, so the order of the tests
// decides. Returns 0, with nothing drawn, for a curve of another kind.
BOOL AcDbDrawCurveSelectedPen(CAcGeCurve2d& c, CNcViewport* pViewport) {
  if (c.IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) {
    CAcDbLine line;
    line.SetFromCurveEnds(c);
    line.DrawClipped(pViewport);
    return 1;
  }
  if (c.IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) {
    CAcDbArc arc;
    arc.SetGeArc(static_cast<CAcGeArc2d&>(c));
    arc.DrawSampled(pViewport);
    return 1;
  }
  if (c.IsKindOf(RUNTIME_CLASS(CAcGeParamCommon))) {
    CAcDbScreenCache cache;
    cache.BuildSampled(c, *pViewport);
    cache.Draw(pViewport->GetDC(), 0);
    return 1;
  }
  return 0;
}

// Takes the curve's length in pixels and gives the number of chords. From 12 to 59 pixels it is
// one chord per 6 whole pixels, so 30 gives 5 and 59 gives 9; from 60 on it stays at 40. The
// result is at least 2, so DrawSampled can divide by it.
int AcDbArcSegmentCount(int L) {
  if (L < 2) return 2;
  if (L < 12) return 6;
  if (L < 60) return L / 6;
  return 40;
}

// ---- arc ----

CAcDbArc::CAcDbArc() {}

CAcDbArc::CAcDbArc(const CAcGePoint2d& centre, double radius, double startAngle, double endAngle, INT direction)
    : m_arc(centre, radius, startAngle, endAngle, direction) {}

CAcDbArc::CAcDbArc(const CAcGePoint2d& start, const CAcGePoint2d& mid, const CAcGePoint2d& end)
    : m_arc(start, mid, end) {}

CAcDbArc::CAcDbArc(const CAcGePoint2d& start, const CAcGePoint2d& end, double bulge) : m_arc(start, end, bulge) {}

// The base must be named here, or C++ would default-construct it and Clone would lose the entity's
// common state.
CAcDbArc::CAcDbArc(const CAcDbArc& o) : CAcDbCurve(o), m_arc(o.m_arc) {}

// The same calls serve loading and storing, so their order is the file layout: the base part
// first, then the geometry.
void CAcDbArc::Serialize(CArchive& ar) {
  CAcDbCurve::Serialize(ar);
  m_arc.Serialize(ar);
}

void AcDbDxfWriteArc(CStdioFile* pFile, const char* layer, const CAcGeArc2d& arc) {
  const bool cw = arc.GetDirection() != 0;
  WriteCircleHead(pFile, "ARC", layer, arc.Center(), arc.GetRadius());
  // DXF arcs run counter-clockwise from group 50 to group 51, so a clockwise arc is written with
  // its ends exchanged. One going from 90 down to 0 degrees gets 0 as its start and 90 as its end.
  AcDbDxfWrite(pFile, "50", (cw ? arc.GetEndAngle() : arc.GetStartAngle()) * kRadToDeg);
  AcDbDxfWrite(pFile, "51", (cw ? arc.GetStartAngle() : arc.GetEndAngle()) * kRadToDeg);
}

void AcDbDxfWriteCircle(CStdioFile* pFile, const char* layer, const CAcGeCircle2d& circle) {
  WriteCircleHead(pFile, "CIRCLE", layer, circle.Center(), circle.GetRadius());
}

void CAcDbArc::WriteDxf(CStdioFile* pFile) {
  if (pFile == nullptr) return;
  AcDbDxfWriteArc(pFile, "Brennic", m_arc);
}

void CAcDbArc::OffsetScreenCache(int dx, int dy) { m_cache.Offset(dx, dy); }
CAcDbEntity* CAcDbArc::Clone() const { return new CAcDbArc(*this); }

void CAcDbArc::UpdateScreenCache(CNcViewport* pViewport) {
  if (pViewport == nullptr) return;
  m_cache.BuildSampledRound(m_arc, m_arc.Center(), m_arc.GetRadius(), *pViewport);
  RegisterInDisplayList(pViewport);
}

void CAcDbArc::DrawCached(CNcViewport* pViewport) {
  // A highlighted arc is left out here; Draw and DrawSampled do not look at the flag and still
  // paint it.
  if (pViewport == nullptr || m_bHighlight) return;
  m_cache.Draw(pViewport->GetDC(), 1);
}

void CAcDbArc::Draw(CNcViewport* pViewport) {
  WithEntityPen(pViewport, [this](CPen& pen) { CreateEntityPen(pen); }, [&] { DrawSampled(pViewport); });
}

void CAcDbArc::DrawSampled(CNcViewport* pViewport) {
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr) return;
  double length = 0.0, s = 0.0, e = 0.0;
  m_arc.GetLength(length);
  m_arc.GetStartParam(s);
  m_arc.GetEndParam(e);
  int L = 0;
  pViewport->WorldToPixels(length, L);
  const int n = AcDbArcSegmentCount(L);
  const AcDbClipBounds cb = AcDbViewClipBounds(*pViewport);

  POINT pts[kAcDbCachePoints];
  int counts[kAcDbCacheRuns] = {};
  int run = 0, used = 0;
  POINT prev{0, 0};
  for (int j = 0; j <= n; j++) {
    CAcGePoint2d wp;
    m_arc.GetPointAtParam(j * (e - s) / n, wp);
    POINT cur;
    pViewport->WorldToScreen(wp, cur);
    if (j > 0 && cur.x == prev.x && cur.y == prev.y) continue;  // no segment for a repeated pixel
    if (j > 0) {
      // Clipping works on copies, because the unclipped end is still needed as the start of the
      // next chord.
      POINT a = prev, b = cur;
      if (ClipScreenSegment(cb.xMin, cb.xMax, cb.yMin, cb.yMax, a, b)) {
        // Once the runs or points are used up, further chords are dropped instead of written past
        // the arrays. The test on run also guards counts[run], as run can reach kAcDbCacheRuns
        // below.
        if (run < kAcDbCacheRuns && used + 2 <= kAcDbCachePoints) {
          // The first chord of a run stores both ends, later ones only their far end.
          if (counts[run] == 0) {
            pts[used++] = a;
            pts[used++] = b;
            counts[run] = 2;
          } else {
            // A point on the vertical or horizontal line of the run's last two points replaces
            // the last one.
            const POINT& p1 = pts[used - 2];
            const POINT& p2 = pts[used - 1];
            if ((p1.x == p2.x && p2.x == b.x) || (p1.y == p2.y && p2.y == b.y)) {
              // With (10,5) and (14,5) stored, a new end at (20,5) overwrites the second point and
              // the count stays at 2.
              pts[used - 1] = b;
            } else {
              pts[used++] = b;
              counts[run]++;
            }
          }
        }
      } else if (run < kAcDbCacheRuns && counts[run] != 0) {
        run++;
      }
    }
    prev = cur;
  }
  int off = 0;
  for (int i = 0; i < kAcDbCacheRuns && counts[i] != 0; i++) {
    pDC->Polyline(pts + off, counts[i]);
    off += counts[i];
  }
}

// A positive distance lies to the right of the direction of travel: with radius 10 and distance 2,
// a counter-clockwise arc grows to 12 and a clockwise one shrinks to 8. Below a radius of 0.1 it
// returns 0 and leaves pEntity alone; otherwise pEntity receives an object made with new.
BOOL CAcDbArc::GetOffsetEntity(double d, CAcDbEntity*& pEntity) {
  const double r = m_arc.GetDirection() ? m_arc.GetRadius() - d : m_arc.GetRadius() + d;
  if (r < 0.1) return 0;
  pEntity = new CAcDbArc(m_arc.Center(), r, m_arc.GetStartAngle(), m_arc.GetEndAngle(), m_arc.GetDirection());
  return 1;
}

void CAcDbArc::SetGeArc(const CAcGeArc2d& arc) {
  m_arc = arc;
  // The extents are worked out again from the geometry just taken over.
  m_arc.UpdateExtents();
}

// ---- circle ----

CAcDbCircle::CAcDbCircle() {}
CAcDbCircle::CAcDbCircle(const CAcGePoint2d& centre, double radius) : m_circle(centre, radius) {}
CAcDbCircle::CAcDbCircle(const CAcDbCircle& o) : CAcDbCurve(o), m_circle(o.m_circle) {}

void CAcDbCircle::Serialize(CArchive& ar) {
  CAcDbCurve::Serialize(ar);
  m_circle.Serialize(ar);
}

void CAcDbCircle::WriteDxf(CStdioFile* pFile) {
  if (pFile == nullptr) return;
  AcDbDxfWriteCircle(pFile, "Brennic", m_circle);
}

void CAcDbCircle::OffsetScreenCache(int dx, int dy) { m_cache.Offset(dx, dy); }
CAcDbEntity* CAcDbCircle::Clone() const { return new CAcDbCircle(*this); }

void CAcDbCircle::UpdateScreenCache(CNcViewport* pViewport) {
  if (pViewport == nullptr) return;
  m_cache.BuildSampledRound(m_circle, m_circle.Center(), m_circle.GetRadius(), *pViewport);
  RegisterInDisplayList(pViewport);
}

void CAcDbCircle::DrawCached(CNcViewport* pViewport) {
  if (pViewport == nullptr || m_bHighlight) return;
  m_cache.Draw(pViewport->GetDC(), 1);
}

void CAcDbCircle::Draw(CNcViewport* pViewport) {
  WithEntityPen(pViewport, [this](CPen& pen) { CreateEntityPen(pen); }, [&] { DrawSampled(pViewport); });
}

void CAcDbCircle::DrawSampled(CNcViewport* pViewport) {
  if (pViewport == nullptr || pViewport->GetDC() == nullptr) return;
  // A local cache keeps m_cache as it was, so this drawing does not disturb what DrawCached shows.
  CAcDbScreenCache local;
  local.BuildSampledRound(m_circle, m_circle.Center(), m_circle.GetRadius(), *pViewport);
  local.Draw(pViewport->GetDC(), 0);
}

BOOL CAcDbCircle::GetOffsetEntity(double d, CAcDbEntity*& pEntity) {
  // The limit holds for growing as well as shrinking: radius 5 accepts distances from -4 to 4,
  // giving 1 to 9, and refuses 5 either way. Written as a negated comparison, it also refuses a
  // distance that is not a number.
  if (!(std::fabs(d) + 1.0 <= m_circle.GetRadius())) return 0;
  pEntity = new CAcDbCircle(m_circle.Center(), m_circle.GetRadius() + d);
  return 1;
}

void CAcDbCircle::SetGeCircle(const CAcGeCircle2d& circle) {
  m_circle = circle;
  m_circle.UpdateExtents();
}
