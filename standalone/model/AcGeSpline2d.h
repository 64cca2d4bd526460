// A smooth curve through a list of vertices: one cubic Hermite segment between neighbours,
// with a tangent direction at each vertex estimated from its neighbours.
#pragma once
#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/AcGeVertex2d.h"

class CAcGeSpline2dVertex : public CObject {
  DECLARE_SERIAL(CAcGeSpline2dVertex)
public:
  CAcGeSpline2dVertex();
  CAcGeSpline2dVertex(const CAcGeSpline2dVertex& o);

  // The eight coefficients, then the vertex's x, y and tangent.
  void Serialize(CArchive& ar) override;
  // The point at local parameter u of the segment that starts here.
  CAcGePoint2d Evaluate(double u) const;

  double m_doX[4];  // x0 .. x3
  double m_doY[4];  // y0 .. y3
  CAcGeVertex2d m_vertex;  // point and tangent direction (radians)
};

class CAcGeSpline2d : public CAcGeCurve2d {
  DECLARE_SERIAL(CAcGeSpline2d)
public:
  // The spline through (1,0), (0,1), (-1,1), (-1,0), (0,-1), computed.
  CAcGeSpline2d();
  CAcGeSpline2d(const CAcGeSpline2d& o);
  ~CAcGeSpline2d() override;

  // The vertex count and one word per vertex; neither the box nor any coordinate.
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;
  void TranslateBy(const CAcGeVector2d& v) override;
  void Mirror(CAcGeCurve2d& axis) override;
  void RotateBy(const CAcGePoint2d& centre, double angle) override;
  BOOL TrimEndAt(double t) override;
  BOOL TrimStartAt(double t) override;
  BOOL GetStartParam(double& t) override;
  BOOL GetEndParam(double& t) override;
  BOOL GetStartPoint(CAcGePoint2d& pt) override;
  BOOL GetEndPoint(CAcGePoint2d& pt) override;
  BOOL GetPointAtParam(double t, CAcGePoint2d& pt) override;
  void GetGripPoints(CAcGePoint2dArray& pts) override;
  BOOL GetLength(double& length) override;

  void CopyFrom(const CAcGeSpline2d& o);
  // Inserts a vertex before vertex n (appends when n is the count); null when n is out of range.
  CAcGeSpline2dVertex* InsertVertexAt(int n, const CAcGeVertex2d& v);
  // Tangents and segment coefficients from the vertex points.
  void Recompute();
  void RemoveAll();
  int GetVertexCount() const { return static_cast<int>(m_vertices.GetCount()); }
  CAcGeSpline2dVertex* GetVertexAt(int n) const;

protected:
  CTypedPtrList<CObList, CAcGeSpline2dVertex*> m_vertices;
};
