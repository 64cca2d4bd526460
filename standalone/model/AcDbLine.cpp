/*
 * Holds a straight segment, draws it from cached or fresh screen points, and offsets, measures and
 * exports it. UpdateScreenCache and DrawClipped fill the cache through BuildScreenPoints, and
 * DrawCached reads it. Changing an end point updates the extents of the geometry but not the
 * cache, which must then be rebuilt.
 */
#include "standalone/model/AcDbLine.h"

#include <cmath>

#include "standalone/model/AcDbScreenCache.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcViewport.h"

IMPLEMENT_SERIAL(CAcDbLine, CAcDbCurve, VERSIONABLE_SCHEMA | 1)

void AcDbDxfWrite(CStdioFile* pFile, const char* code, const char* value) {
  CString s;
  s.Format("%s\n%s\n", code, value);
  pFile->WriteString(s);
}

void AcDbDxfWrite(CStdioFile* pFile, const char* code, double value) {
  CString v;
  // Six decimals are written, so 2.5 becomes 2.500000.
  v.Format("%f", value);
  // Negative zero (and a negative value too small to show) is written as zero.
  if (v == "-0.000000") v = "0.000000";
  AcDbDxfWrite(pFile, code, v);
}

CAcDbLine::CAcDbLine() : m_bOnScreen(0), m_ptScreen{} {}

CAcDbLine::CAcDbLine(const CAcGePoint2d& start, const CAcGePoint2d& end)
    : m_line(start, end), m_bOnScreen(0), m_ptScreen{} {}

// The screen cache is not copied: a clone counts as off screen until its own points are built.
CAcDbLine::CAcDbLine(const CAcDbLine& o) : CAcDbCurve(o), m_line(o.m_line), m_bOnScreen(0), m_ptScreen{} {}

void CAcDbLine::Serialize(CArchive& ar) {
  CAcDbCurve::Serialize(ar);
  m_line.Serialize(ar);
}

void AcDbDxfWriteLine(CStdioFile* pFile, const char* layer, const CAcGeLine2d& line) {
  AcDbDxfWrite(pFile, "  0", "LINE");
  AcDbDxfWrite(pFile, "8", layer);
  AcDbDxfWrite(pFile, "10", line.StartPoint().x);
  AcDbDxfWrite(pFile, "20", line.StartPoint().y);
  AcDbDxfWrite(pFile, "30", 0.0);
  AcDbDxfWrite(pFile, "11", line.EndPoint().x);
  AcDbDxfWrite(pFile, "21", line.EndPoint().y);
  AcDbDxfWrite(pFile, "31", 0.0);
}

void CAcDbLine::WriteDxf(CStdioFile* pFile) {
  if (pFile == nullptr) return;
  AcDbDxfWriteLine(pFile, "Brennic", m_line);
}

void CAcDbLine::OffsetScreenCache(int dx, int dy) {
  // Moves the clipped points as they are; neither the clipping nor m_bOnScreen is worked out
  // again.
  for (POINT& p : m_ptScreen) {
    p.x += dx;
    p.y += dy;
  }
}

CAcDbEntity* CAcDbLine::Clone() const { return new CAcDbLine(*this); }

void CAcDbLine::BuildScreenPoints(const CNcViewport& vp) {
  POINT a, b;
  vp.WorldToScreen(m_line.StartPoint(), a);
  vp.WorldToScreen(m_line.EndPoint(), b);
  const AcDbClipBounds cb = AcDbViewClipBounds(vp);
  // The clipped a and b are what the cache keeps, so they can differ from the true ends of the
  // segment.
  m_bOnScreen = ClipScreenSegment(cb.xMin, cb.xMax, cb.yMin, cb.yMax, a, b);
  m_ptScreen[0] = a;
  m_ptScreen[1] = b;
}

void CAcDbLine::UpdateScreenCache(CNcViewport* pViewport) {
  if (pViewport == nullptr) return;
  BuildScreenPoints(*pViewport);
  RegisterInDisplayList(pViewport);
}

void CAcDbLine::DrawCached(CNcViewport* pViewport) {
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr || m_bHighlight || !m_bOnScreen) return;
  pDC->Polyline(m_ptScreen, 2);
  pDC->SetPixel(m_ptScreen[1].x, m_ptScreen[1].y, RGB(255, 255, 255));
}

void CAcDbLine::Draw(CNcViewport* pViewport) {
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr) return;
  CPen pen;
  CreateEntityPen(pen);
  CPen* pOld = pDC->SelectObject(&pen);
  // Local points keep this drawing from touching the cache, and they are not clipped here.
  POINT pts[2];
  pViewport->WorldToScreen(m_line.StartPoint(), pts[0]);
  pViewport->WorldToScreen(m_line.EndPoint(), pts[1]);
  pDC->Polyline(pts, 2);
  pDC->SelectObject(pOld);
}

void CAcDbLine::DrawClipped(CNcViewport* pViewport) {
  if (pViewport == nullptr) return;
  // The cache is refreshed even when there is no DC to draw on, but the line is not registered in
  // the display list.
  BuildScreenPoints(*pViewport);
  CDC* pDC = pViewport->GetDC();
  if (pDC != nullptr && m_bOnScreen) pDC->Polyline(m_ptScreen, 2);
}

BOOL CAcDbLine::GetOffsetEntity(double distance, CAcDbEntity*& pEntity) {
  const CAcGePoint2d s = m_line.StartPoint(), e = m_line.EndPoint();
  const double a = (e - s).Angle();
  // For the line (0,0) to (10,0) and distance 2 the angle is -pi/2, which gives (0,-2) to (10,-2).
  // Distance -2 gives (0,2) to (10,2).
  const double ang = distance > 0.0 ? a - kAcGePi / 2.0 : a + kAcGePi / 2.0;
  const CAcGeVector2d v(std::fabs(distance) * std::cos(ang), std::fabs(distance) * std::sin(ang));
  pEntity = new CAcDbLine(s + v, e + v);
  return 1;
}

BOOL CAcDbLine::GetPerpDistance(double x, double y, double& dist) {
  const CAcGePoint2d p(x, y), s = m_line.StartPoint(), e = m_line.EndPoint();
  const double ed = p.DistanceTo(s), od = p.DistanceTo(e), m = s.DistanceTo(e);
  const double tol = AcGePointTol();
  // Distances to both ends that add up to the length mean the point lies on the segment.
  if (ed < tol || od < tol || std::fabs(ed + od - m) < tol) {
    dist = 0.0;
    return 1;
  }
  // A segment of almost no length has no direction, so the distance to its start is used; this
  // also keeps m from being a zero divisor below.
  if (m < tol) {
    dist = ed;
    return 1;
  }
  // Rounding can push a cosine slightly past 1 or -1, where acos would give NaN.
  auto clampedAcos = [](double v) { return std::acos(v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v)); };
  // The law of cosines gives the angle at the start. With (0,0) to (10,0) and the point (3,4), ed
  // is 5, the cosine is 0.6 and dist is 4. For (-3,4) the cosine is -0.6: dist is again 4, but the
  // angle is obtuse and the result is 0.
  const double alpha = clampedAcos((ed * ed + m * m - od * od) / (2.0 * m * ed));
  dist = std::fabs(std::sin(alpha) * ed);
  if (alpha > kAcGePi / 2.0) return 0;
  const double beta = clampedAcos((od * od + m * m - ed * ed) / (2.0 * od * m));
  return beta <= kAcGePi / 2.0 ? 1 : 0;
}

void CAcDbLine::SetStartPoint(const CAcGePoint2d& pt) {
  m_line.SetStartPoint(pt);
  m_line.UpdateExtents();
}

void CAcDbLine::SetEndPoint(const CAcGePoint2d& pt) {
  m_line.SetEndPoint(pt);
  m_line.UpdateExtents();
}

void CAcDbLine::SetFromCurveEnds(CAcGeCurve2d& curve) {
  CAcGePoint2d s, e;
  // Both ends are read before either is set, so the curve may be this line's own.
  curve.GetStartPoint(s);
  curve.GetEndPoint(e);
  SetStartPoint(s);
  SetEndPoint(e);
}
