// Common base of the parametric curves: a local shape placed by a rotation and an origin.
#pragma once
#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/AcGeSegment2d.h"

// Number of straight segments a parametric curve hands out for NC output.
constexpr int kAcGeParamSegments = 1000;

class CAcGeParamCommon : public CAcGeCurve2d {
  DECLARE_SERIAL(CAcGeParamCommon)
public:
  CAcGeParamCommon();
  CAcGeParamCommon(const CAcGeParamCommon& o);
  CAcGeParamCommon& operator=(const CAcGeParamCommon& o);

  // Box, then the 64-byte common block: rotation, origin image, zeros.
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;
  void TranslateBy(const CAcGeVector2d& v) override;
  void ScaleBy(double baseX, double baseY, double factor) override;
  // Origin mirrored, rotation reflected, then the class's own step.
  void Mirror(CAcGeCurve2d& axis) override;
  void RotateBy(const CAcGePoint2d& centre, double angle) override;
  BOOL IsClosed() override;
  BOOL TrimEndAt(double t) override;
  BOOL TrimStartAt(double t) override;
  BOOL Reverse() override;
  BOOL GetStartParam(double& t) override;
  BOOL GetEndParam(double& t) override;
  BOOL GetStartPoint(CAcGePoint2d& pt) override;
  BOOL GetEndPoint(CAcGePoint2d& pt) override;
  BOOL GetPointAtParam(double t, CAcGePoint2d& pt) override;
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  int GetSegmentCount() override;
  // The end point of straight segment i (0 the start point, 1000 the end point).
  virtual BOOL GetSegment(int index, CAcGeSegment2d& seg);

  void SetRotation(double rho) { m_doRotation = rho; }
  double GetRotation() const { return m_doRotation; }
  void SetOrigin(const CAcGePoint2d& o) { m_ptOrigin = o; }
  const CAcGePoint2d& GetOrigin() const { return m_ptOrigin; }
  // One step into 0 .. 2*pi: above 2*pi loses 2*pi, then below 0 gains 2*pi.
  void WrapRotation();

protected:
  // The local point turned by the rotation about the origin of the plane, then moved by the origin.
  CAcGePoint2d Place(double lx, double ly) const;
  // The point in the local frame.
  CAcGePoint2d ToLocal(const CAcGePoint2d& p) const;
  // The class's own step of Mirror.
  virtual void MirrorShape() {}
  // The box of the 1001 points of the NC segments.
  BOOL UpdateSampledExtents();

  double m_doRotation;
  CAcGePoint2d m_ptOrigin;
};
