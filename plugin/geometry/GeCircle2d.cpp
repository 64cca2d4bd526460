/*
 * Answers the element interface for a closed circle, mostly from centre and radius. End points,
 * length and the contact tests are worked out from these two at each call, and Move or an offset
 * changes them. The tolerance tests chain: IsPtOnEntDef calls IsPtOnEntClosest, which calls
 * IsPtOnEntEx, which takes the contact point from GetClosestPoint. Trim, vertex and intersection
 * calls return false or 0 and leave their output arguments unwritten, so callers must look at the
 * result before the coordinates.
 */
#include "plugin/geometry/GeCircle2d.h"

#include <cmath>

#include "platform/mfc/mfc.h"
#include "platform/win/win32.h"
#include "plugin/geometry/GeTol.h"

using kesgeo::Snap;

CGeCircle2d::CGeCircle2d() : m_ptCenter(0.0, 0.0), m_dRadius(1.0), m_bFlag(0), m_dSaveRadius(0.0) {
  m_nType = GE_KIND_CIRCLE;
  m_vecStartTan.set(0.0, 1.0);
  m_vecEndTan.set(0.0, 1.0);
}

CGeCircle2d::~CGeCircle2d() {}

CGeEnt2d* CGeCircle2d::Clone() {
  // Fields not listed here keep the constructor's values in the copy. Its extents are therefore
  // marked invalid and its saved radius is 0, whatever this circle holds.
  CGeCircle2d* p = new CGeCircle2d();
  p->m_nID = m_nID;
  p->m_nType = m_nType;
  p->m_vecStartTan = m_vecStartTan;
  p->m_vecEndTan = m_vecEndTan;
  p->m_ptCenter = m_ptCenter;
  p->m_dRadius = m_dRadius;
  p->m_nInsertedBefore = m_nInsertedBefore;
  p->m_nInsertedAfter = m_nInsertedAfter;
  p->m_bOffsetFailed = m_bOffsetFailed;
  p->m_nFailedBefore = m_nFailedBefore;
  return p;
}

// A circle has no stored direction of travel, so the reversed copy is a plain clone, and Reverse
// leaves the object as it is.
CGeEnt2d* CGeCircle2d::CloneReverse() { return Clone(); }
void CGeCircle2d::AddToPline(AcDbPolyline*) {}
void CGeCircle2d::UpdateData() {}

// The description carries only what it is given: centre and radius.
void CGeCircle2d::GetDescription(CString& text) {
  CString s;
  s.Format("\n本圆: 圆心: (%f,%f),半径:%f", m_ptCenter.x, m_ptCenter.y, m_dRadius);
  text += s;
}

int CGeCircle2d::Reserved_Query(int32_t, int32_t) { return 0; }

void CGeCircle2d::DumpToDebugger() {
  CString s;
  s.Format("\n本圆: 圆心:(%f,%f), 半径:%f", m_ptCenter.x, m_ptCenter.y, m_dRadius);
  OutputDebugStringA((const char*)s);
}

bool CGeCircle2d::IsDegenerate() { return false; }
bool CGeCircle2d::UpdateTangents() { return true; }

CGeEnt2d* CGeCircle2d::GetOffsetCopy(double dist, double extra) {
  // Positive amounts grow the circle and negative ones shrink it. Radius 5 with dist -3 and extra
  // -2 gives 0, which is below 0.001, so the result is null and callers must expect that.
  // Otherwise the caller owns the returned clone.
  double r = (m_dRadius + dist) + extra;
  if (r < 0.001) return nullptr;
  CGeCircle2d* p = static_cast<CGeCircle2d*>(Clone());
  p->m_dRadius = r;
  return p;
}

AcDbPolyline* CGeCircle2d::ToPline() { return nullptr; }

void CGeCircle2d::GetStartPoint(double& x, double& y) {
  x = m_ptCenter.x;
  y = m_ptCenter.y + m_dRadius;
}

void CGeCircle2d::GetMidPoint(double& x, double& y) {
  x = m_ptCenter.x;
  y = m_ptCenter.y - m_dRadius;
}

void CGeCircle2d::GetEndPoint(double& x, double& y) { GetStartPoint(x, y); }

bool CGeCircle2d::IsPtOnEnt(double x, double y) {
  // The point is measured against the ring, not the disc, so the centre of a circle of radius 5 is
  // 5 away from it and fails.
  return std::fabs(kesgeo::Dist(x, y, m_ptCenter.x, m_ptCenter.y) - m_dRadius) <= 0.0001;
}

bool CGeCircle2d::IsPtNearEnd(double, double) { return false; }
bool CGeCircle2d::IsPtNearStart(double, double) { return false; }
double CGeCircle2d::GetLength() { return kesgeo::kTwoPi * m_dRadius; }
bool CGeCircle2d::SetStartPt(double, double) { return false; }
bool CGeCircle2d::TrimStartByLength(double) { return false; }
bool CGeCircle2d::SetEndPt(double, double) { return false; }
bool CGeCircle2d::TrimEndByLength(double) { return false; }
bool CGeCircle2d::TrimEndByLength2(double) { return false; }
void CGeCircle2d::Move(double dx, double dy) { m_ptCenter += AcGeVector2d(dx, dy); }
bool CGeCircle2d::GetEndVertex(double&, double&, double&) { return false; }
bool CGeCircle2d::GetStartVertex(double&, double&, double&) { return false; }
int CGeCircle2d::IntersectWithLine(CGeEnt2d*, double*, double*) { return 0; }
int CGeCircle2d::IntersectWithArc(CGeEnt2d*, double*, double*) { return 0; }
void CGeCircle2d::Reverse() {}

// Reports a zero vector although the constructor stores (0,1) in m_vecStartTan, so the result
// cannot be normalised.
void CGeCircle2d::GetStartTangent(double& x, double& y) { x = y = 0.0; }
void CGeCircle2d::GetEndTangent(double& x, double& y) { x = y = 0.0; }
bool CGeCircle2d::ResetStartPt(double, double) { return false; }
bool CGeCircle2d::ResetEndPt(double, double) { return false; }
// The four queries by parameter write nothing, and the caller's variables keep what they held
// before the call.
void CGeCircle2d::GetPtAtParam(double&, double&, double) {}
void CGeCircle2d::GetTangentAtParam(double&, double&, double) {}
void CGeCircle2d::GetPtBulgeAtParam(double&, double&, double&, double) {}
void CGeCircle2d::GetPtTangentBulgeAtParam(double&, double&, double&, double&, double&, double) {}

void CGeCircle2d::GetClosestPoint(double px, double py, double& x, double& y) {
  px = Snap(px, 1e-6);
  py = Snap(py, 1e-6);
  // Projects along the ray from the centre: with centre (0,0) and radius 5, the point (6,8) gives
  // (3,4). A point equal to the centre has no ray; atan2(0,0) is 0 there, so the rightmost point
  // comes back.
  double a = std::atan2(py - m_ptCenter.y, px - m_ptCenter.x);
  x = m_ptCenter.x + m_dRadius * std::cos(a);
  y = m_ptCenter.y + m_dRadius * std::sin(a);
}

void CGeCircle2d::SaveGeometry() {
  m_ptSaveCenter = m_ptCenter;
  m_dSaveRadius = m_dRadius;
}

double CGeCircle2d::GetSweepAngle() { return 0.0; }

bool CGeCircle2d::IsPtOnEntClosest(double px, double py, double& x, double& y, double tol) {
  uint8_t inside;
  double ax, ay;
  return IsPtOnEntEx(px, py, x, y, inside, ax, ay, tol);
}

bool CGeCircle2d::IsPtOnEntDef(double px, double py) {
  double x, y;
  return IsPtOnEntClosest(px, py, x, y, 0.0005);
}

bool CGeCircle2d::IsPtOnEntEx(double px, double py, double& x, double& y, uint8_t& inside, double& ax,
                              double& ay, double tol) {
  // Outputs are cleared before the test, so a miss hands back zeros and inside 0. On a hit, ax and
  // ay carry the centre.
  x = y = ax = ay = 0.0;
  inside = 0;
  if (std::fabs(kesgeo::Dist(px, py, m_ptCenter.x, m_ptCenter.y) - m_dRadius) > tol) return false;
  GetClosestPoint(px, py, x, y);
  inside = 1;
  ax = m_ptCenter.x;
  ay = m_ptCenter.y;
  return true;
}

void CGeCircle2d::CalcExtents() {
  // Move does not clear m_bExtentsValid, so the box has to be computed again after a move to match
  // the circle.
  m_dMinX = m_ptCenter.x - m_dRadius;
  m_dMinY = m_ptCenter.y - m_dRadius;
  m_dMaxX = m_ptCenter.x + m_dRadius;
  m_dMaxY = m_ptCenter.y + m_dRadius;
  m_bExtentsValid = 1;
}
