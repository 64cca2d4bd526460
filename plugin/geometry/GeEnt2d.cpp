/*
 * Supplies the parts of an element that do not depend on its shape: default state, dispatch of
 * intersections, copying of flags and building of a polyline. IntersectWith reads the partner's
 * kind and hands over to the virtual method for it. MakePline surrounds the derived class's
 * AddToPline with the start vertex and the corner points stored at both ends.
 */
#include "plugin/geometry/GeEnt2d.h"

#include <algorithm>

#include "platform/cad/cad.h"

CGeEnt2d::CGeEnt2d()
    : m_nID(0),
      m_nType(GE_KIND_NONE),
      m_vecStartTan(1.0, 0.0),
      m_vecEndTan(1.0, 0.0),
      m_nStartCornerNum(0),
      m_dStartCornerX{0.0, 0.0},
      m_dStartCornerY{0.0, 0.0},
      m_nEndCornerNum(0),
      m_dEndCornerX{0.0, 0.0},
      m_dEndCornerY{0.0, 0.0},
      m_bError(0),
      m_bNoCrossCheck(0),
      m_bCollapsed(0),
      m_bOffsetFailed(0),
      m_nFailedBefore(0),
      m_bJoinStart(0),
      m_bJoinEnd(0),
      m_bIsPoint(0),
      m_nSyncPtBefore(-1),
      m_nSyncPtAfter(-1),
      m_nInsertedBefore(0),
      m_nInsertedAfter(0),
      m_bExtentsValid(0),
      m_dMinX(0.0),
      m_dMinY(0.0),
      m_dMaxX(0.0),
      m_dMaxY(0.0) {}

CGeEnt2d::~CGeEnt2d() {}

bool CGeEnt2d::SetStartAngle(double) { return false; }
bool CGeEnt2d::SetEndAngle(double) { return false; }

int CGeEnt2d::IntersectWith(CGeEnt2d* other, double* x, double* y) {
  // The answer -1 has a second meaning: a line's IntersectWithLine also returns it for collinear
  // lines. Callers cannot tell that case from a null or unsupported partner by the result alone.
  if (other == nullptr) return -1;
  switch (other->m_nType) {
    case GE_KIND_LINE:
      return IntersectWithLine(other, x, y);
    case GE_KIND_ARC:
      return IntersectWithArc(other, x, y);
    default:
      return -1;
  }
}

void CGeEnt2d::CopyCloneFlags(const CGeEnt2d& from) {
  m_nID = from.m_nID;
  m_nType = from.m_nType;
  m_vecStartTan = from.m_vecStartTan;
  m_vecEndTan = from.m_vecEndTan;
  m_bNoCrossCheck = from.m_bNoCrossCheck;
  m_bCollapsed = from.m_bCollapsed;
  m_bJoinStart = from.m_bJoinStart;
  m_bJoinEnd = from.m_bJoinEnd;
  // A field added to CopyReverseFlags thus reaches plain clones too. Corner points, m_bError and
  // the extents are in neither list.
  CopyReverseFlags(from);
}

void CGeEnt2d::CopyReverseFlags(const CGeEnt2d& from) {
  m_bIsPoint = from.m_bIsPoint;
  m_nSyncPtBefore = from.m_nSyncPtBefore;
  m_nSyncPtAfter = from.m_nSyncPtAfter;
  m_nInsertedBefore = from.m_nInsertedBefore;
  m_nInsertedAfter = from.m_nInsertedAfter;
  m_bOffsetFailed = from.m_bOffsetFailed;
  m_nFailedBefore = from.m_nFailedBefore;
}

AcDbPolyline* CGeEnt2d::MakePline(double sx, double sy) {
  AcDbPolyline* pl = new AcDbPolyline();
  auto add = [pl](double x, double y) { pl->addVertexAt(pl->numVerts(), AcGePoint2d(x, y), 0.0, -1.0, -1.0); };
  // Corner 0 lies next to the element at both ends, so the start pair goes in as 1, 0 and the end
  // pair as 0, 1. For a line with two corners at each end this gives 2 + 1 + 1 + 2 = 6 vertices.
  // The caller receives the new polyline and has to dispose of it.
  if (m_nStartCornerNum == 2) {
    add(m_dStartCornerX[1], m_dStartCornerY[1]);
    add(m_dStartCornerX[0], m_dStartCornerY[0]);
  } else if (m_nStartCornerNum == 1) {
    add(m_dStartCornerX[0], m_dStartCornerY[0]);
  }
  add(sx, sy);
  AddToPline(pl);
  if (m_nEndCornerNum == 2) {
    add(m_dEndCornerX[0], m_dEndCornerY[0]);
    add(m_dEndCornerX[1], m_dEndCornerY[1]);
  } else if (m_nEndCornerNum == 1) {
    add(m_dEndCornerX[0], m_dEndCornerY[0]);
  }
  return pl;
}

bool IsValueInRange(double v, double a, double b, double tol) {
  return std::min(a, b) - tol < v && v < std::max(a, b) + tol;
}

bool IsPtInBox(double x, double y, const double* minX, const double* minY, const double* maxX,
               const double* maxY, double tol) {
  return *minX - tol <= x && x <= *maxX + tol && *minY - tol <= y && y <= *maxY + tol;
}
