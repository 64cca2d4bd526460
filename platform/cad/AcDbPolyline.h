// The lightweight polyline: planar vertices in its own coordinate system (normal and elevation)
// joined by straight or arc segments (bulge = tan of a quarter of the included angle, positive
// counter-clockwise). Its parameter is the vertex index plus the fraction along the segment
// (by angle on arc segments, which is also by length).
#pragma once
#include <vector>

#include "platform/cad/AcDbCurve.h"
#include "platform/cad/AcGeCircArc.h"

class AcDbPolyline : public AcDbCurve {
  KES_DECLARE_HOST_MEMBERS(AcDbPolyline);

 public:
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  AcDbPolyline() = default;
  explicit AcDbPolyline(unsigned int numVerts) { m_verts.reserve(numVerts); }

  unsigned int numVerts() const { assertReadEnabled(); return static_cast<unsigned int>(m_verts.size()); }
  // Inserts before index (index == numVerts appends). A negative width means zero.
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  Acad::ErrorStatus reset(bool reuse, unsigned int numVerts);
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
  // The vertex in world coordinates.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  Acad::ErrorStatus getStartWidthAt(unsigned int index, double& w) const;
  Acad::ErrorStatus getEndWidthAt(unsigned int index, double& w) const;
  Acad::ErrorStatus getConstantWidth(double& w) const;
  Acad::ErrorStatus setConstantWidth(double w);
  bool closed() const { return m_closed; }
  void setClosed(bool closed);
  double elevation() const { return m_elevation; }
  void setElevation(double e);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double t);
  bool isOnlyLines() const;

  SegType segType(unsigned int index) const;
  // Segment index as straight or arc geometry (planar: in the polyline's own coordinates).
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& ln) const;
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& ln) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
  // True when pt (own coordinates) lies on segment index; param is then the polyline parameter.
  bool onSegAt(unsigned int index, const AcGePoint2d& pt, double& param) const;

  bool isClosed() const override { return m_closed; }
  bool isPeriodic() const override { return false; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& pt) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& pt, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& d) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& d) const override;
  using AcDbCurve::getFirstDeriv;
  using AcDbCurve::getSecondDeriv;
  using AcDbCurve::getClosestPointTo;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend = false) const override;
  Acad::ErrorStatus getOffsetCurves(double dist, AcDbVoidPtrArray& curves) const override;
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus reverseCurve() override;

  bool worldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pick,
                                   const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& pts,
                                   AcDbIntArray& ids) const override;
  using AcDbEntity::getOsnapPoints;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& pts, AcDbIntArray& modes, AcDbIntArray& ids) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
  void list() const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  void kesPieces(std::vector<KesPiece>& out, bool extendStart, bool extendEnd) const override;
  AcDbCurve* kesSubCurve(double from, double to) const override;
  double kesNearestParam(const AcGePoint3d& p) const override;

  struct Vertex {
    AcGePoint2d pt;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
  };
  const std::vector<Vertex>& kesVertices() const { return m_verts; }

 private:
  unsigned int numSegs() const;
  unsigned int segEnd(unsigned int i) const { return (i + 1) % static_cast<unsigned int>(m_verts.size()); }
  // Planar point and derivative (per unit of parameter) on segment i at fraction f.
  AcGePoint2d segPoint(unsigned int i, double f) const;
  AcGeVector2d segDeriv(unsigned int i, double f) const;
  double segLength(unsigned int i) const;
  // Nearest fraction on segment i to a planar point, optionally unbounded.
  double segNearest(unsigned int i, const AcGePoint2d& p, bool unbounded) const;
  void splitParam(double t, unsigned int& i, double& f) const;
  AcGeMatrix3d toWorld() const;
  AcGePoint3d world(const AcGePoint2d& p) const;
  AcGePoint2d planar(const AcGePoint3d& p) const;

  std::vector<Vertex> m_verts;
  bool m_closed = false;
  double m_elevation = 0.0, m_thickness = 0.0, m_constWidth = 0.0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
