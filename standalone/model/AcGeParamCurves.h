// The six parametric curves: Archimedes spiral, cycloid, ellipse, hyperbola, involute of a
// circle and parabola. Each maps t in [0, 1] linearly onto its own variable s from s0 to s1.
#pragma once
#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeParamCommon.h"

// The class block that follows the common block: 64 bytes.
constexpr int kAcGeParamBlockSize = 64;

// Shared frame of the six: a range s0 .. s1 of the curve variable and the class's shape.
class CAcGeParamRanged : public CAcGeParamCommon {
public:
  BOOL TrimEndAt(double t) override;
  BOOL TrimStartAt(double t) override;
  BOOL Reverse() override;
  // t clamped to [0, 1] (the parabola has its own rule).
  BOOL GetPointAtParam(double t, CAcGePoint2d& pt) override;
  // The box of the sampled curve (the ellipse keeps its square).
  BOOL UpdateExtents() override;

  double GetStartValue() const { return m_doS0; }
  double GetEndValue() const { return m_doS1; }
  void SetRange(double s0, double s1) { m_doS0 = s0; m_doS1 = s1; }

protected:
  CAcGeParamRanged(double s0, double s1) : m_doS0(s0), m_doS1(s1) {}
  CAcGeParamRanged(const CAcGeParamRanged& o) : CAcGeParamCommon(o), m_doS0(o.m_doS0), m_doS1(o.m_doS1) {}
  CAcGeParamRanged& operator=(const CAcGeParamRanged& o);

  // The local shape c(s).
  virtual CAcGePoint2d LocalShape(double s) const = 0;
  // The parameter t of a curve variable s; 0 for an empty range.
  double ParamOfValue(double s) const;
  // The parameter of a point of the spirals, from its distance to the origin alone.
  BOOL ParamByRadius(const CAcGePoint2d& pt, double& t) const;
  // Files the common block, then the class block (s0, s1 and the class's values).
  void SerializeBlocks(CArchive& ar, double* values, int nValues);

  double m_doS0;
  double m_doS1;
};

class CAcGeParamArchimedes : public CAcGeParamRanged {
  DECLARE_SERIAL(CAcGeParamArchimedes)
public:
  CAcGeParamArchimedes();
  CAcGeParamArchimedes(const CAcGeParamArchimedes& o) = default;
  CAcGeParamArchimedes& operator=(const CAcGeParamArchimedes& o) = default;
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;
  void ScaleBy(double baseX, double baseY, double factor) override;
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  double m_doCoef;  // a
protected:
  CAcGePoint2d LocalShape(double s) const override;
  void MirrorShape() override;
};

class CAcGeParamCycloid : public CAcGeParamRanged {
  DECLARE_SERIAL(CAcGeParamCycloid)
public:
  CAcGeParamCycloid();
  CAcGeParamCycloid(const CAcGeParamCycloid& o) = default;
  CAcGeParamCycloid& operator=(const CAcGeParamCycloid& o) = default;
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;
  void ScaleBy(double baseX, double baseY, double factor) override;
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  double m_doRadius;
protected:
  CAcGePoint2d LocalShape(double s) const override;
  void MirrorShape() override;
};

class CAcGeParamEllipse : public CAcGeParamRanged {
  DECLARE_SERIAL(CAcGeParamEllipse)
public:
  CAcGeParamEllipse();
  CAcGeParamEllipse(const CAcGeParamEllipse& o) = default;
  CAcGeParamEllipse& operator=(const CAcGeParamEllipse& o) = default;
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;
  // A square about the origin, half as wide as the larger semi-axis.
  BOOL UpdateExtents() override;
  void ScaleBy(double baseX, double baseY, double factor) override;
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  double m_doA;  // semi-axis along local x
  double m_doB;  // semi-axis along local y
protected:
  CAcGePoint2d LocalShape(double s) const override;
  void MirrorShape() override;
};

class CAcGeParamHyperbola : public CAcGeParamRanged {
  DECLARE_SERIAL(CAcGeParamHyperbola)
public:
  CAcGeParamHyperbola();
  CAcGeParamHyperbola(const CAcGeParamHyperbola& o) = default;
  CAcGeParamHyperbola& operator=(const CAcGeParamHyperbola& o) = default;
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;
  void ScaleBy(double baseX, double baseY, double factor) override;
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  // Keep the range within -1.5 .. 1.5 and the two values at least 0.01 apart.
  void SetStartParam(double v);
  void SetEndParam(double v);
  // A semi-axis is at least 1.
  void SetA(double v);
  void SetB(double v);
  double m_doA;
  double m_doB;
protected:
  CAcGePoint2d LocalShape(double s) const override;
  void MirrorShape() override;
};

class CAcGeParamInvolute : public CAcGeParamRanged {
  DECLARE_SERIAL(CAcGeParamInvolute)
public:
  CAcGeParamInvolute();
  CAcGeParamInvolute(const CAcGeParamInvolute& o) = default;
  CAcGeParamInvolute& operator=(const CAcGeParamInvolute& o) = default;
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;
  void ScaleBy(double baseX, double baseY, double factor) override;
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  // Appends the arcs that approximate the involute from s0 to s1, in order.
  void AppendArcs(CAcGeArc2dArray& arcs) const;
  // The stopping test of AppendArcs.
  BOOL IsFlatForArc() const;
  double m_doRadius;  // base radius
protected:
  CAcGePoint2d LocalShape(double s) const override;
  void MirrorShape() override;
  void AppendArcs(CAcGeArc2dArray& arcs, int depth) const;
};

class CAcGeParamParabola : public CAcGeParamRanged {
  DECLARE_SERIAL(CAcGeParamParabola)
public:
  CAcGeParamParabola();
  CAcGeParamParabola(const CAcGeParamParabola& o) = default;
  CAcGeParamParabola& operator=(const CAcGeParamParabola& o) = default;
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;
  void ScaleBy(double baseX, double baseY, double factor) override;
  void RotateBy(const CAcGePoint2d& centre, double angle) override;
  // Unclamped within the point tolerance of 0 .. 1; fails outside.
  BOOL GetPointAtParam(double t, CAcGePoint2d& pt) override;
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  double m_doCoef;  // k
protected:
  CAcGePoint2d LocalShape(double s) const override;
  void MirrorShape() override;
};
