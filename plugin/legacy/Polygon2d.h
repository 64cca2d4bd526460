// Does a point lie inside the closed polygon of a list of vertices? The angle-sum test is the
// default; the area test is right for convex polygons only.
#pragma once
#include "platform/mfc/CList.h"
#include "plugin/legacy/Vec2d.h"

class CPolygon2d {
 public:
  CPolygon2d() = default;
  ~CPolygon2d();
  CPolygon2d(const CPolygon2d&) = delete;
  CPolygon2d& operator=(const CPolygon2d&) = delete;

  void UseAngleMethod() { m_nMethod = 1; }
  void UseAreaMethod() { m_nMethod = 0; }
  // Appends a copy of the point; the closing edge back to the first vertex is implied.
  POSITION AddVertex(CPoint2d pt);
  bool Judge_IsPtInside(CPoint2d pt) const;
  // Sum of the signed turns seen from pt along the closed vertex loop (+-2pi around it).
  double AngleSum(const CPoint2d& pt) const;

  int m_nMethod = 1;  // 1 angle sum, 0 area; anything else answers "outside"
  CList<CPoint2d*, CPoint2d*> m_lstVertex;

 private:
  bool Judge_IsPtInside_ByAngle(const CPoint2d& pt) const;
  bool Judge_IsPtInside_ByArea(const CPoint2d& pt) const;
};
