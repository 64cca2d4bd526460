// Plane curves from their parametric equations (Archimedes spiral, cycloid, hyperbola, involute,
// parabola): a dialog of base point, parameter range and coefficients; OK draws one open polyline
// of straight segments, refined until every chord lies within a fixed distance of the curve. A
// curve that would need more vertices than a polyline of the drawing is given, or that leaves the
// numbers, is refused instead of drawn.
#pragma once
#include <cmath>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

// What sets one member of the family apart: templates, captions, coefficients, defaults.
struct SpecialCurveRow {
  UINT idZh, idEn, idRu;
  const char *captionZh, *captionEn, *captionRu;
  const char* rangeGroupRu;          // the Russian caption of the t group
  int coefId[2];                     // 0 for an unused second coefficient
  const char* coefLabel[2];
  double coefDefault[2];
  double t1, t2;
  const char *formula1, *formula2;
};
enum SpecialCurve { kArchimedes, kCycloid, kHyperbola, kInvolute, kParabola };
const SpecialCurveRow& SpecialCurveRowOf(SpecialCurve curve);

class CDlgCmdDrawCurve : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdDrawCurve)
 public:
  CDlgCmdDrawCurve(SpecialCurve curve, UINT nIDTemplate, CWnd* pParent);

  // The curve point at t, relative to the base point.
  virtual AcGePoint2d CurvePoint(double t) const = 0;
  // True when the fields are acceptable; otherwise a message and false.
  bool CheckParams();
  // Appends the vertices of the curve from ta to tb; stops, marking the curve too large, once the
  // polyline would pass kMaxVertices or a vertex is no finite point.
  void AddCurveVertices(double ta, double tb, AcDbPolyline* pl);
  // The whole polyline of the current fields (t = 0 a vertex when the range crosses it), or null
  // when the curve is too large to draw.
  AcDbPolyline* MakePolyline();

  double m_doBaseX = 0.0;
  double m_doBaseY = 0.0;
  double m_doT1;
  double m_doT2;
  double m_doCoef[2];

  // The most vertices one curve is drawn with: the refinement's work stays bounded whatever the
  // range and coefficients (a 30-turn involute of radius 10 takes about 93 000).
  static constexpr unsigned kMaxVertices = 1000000;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnClickOK();
  // The parabola accepts a piece by its ends' distance to the tangent at the middle.
  virtual bool TangentTest() const { return false; }
  // Beyond this |t| the curve is refused: the hyperbola's asymptote; the others have none.
  virtual double TLimit() const { return HUGE_VAL; }
  void AppendEnds(AcDbPolyline* pl, const AcGePoint2d& a, const AcGePoint2d& b);
  DECLARE_MESSAGE_MAP()

  SpecialCurve m_curve;
  bool m_bTooLarge = false;  // set by the refinement when it gave up
};

class CDlgCmdDrawArchimedes : public CDlgCmdDrawCurve {
  DECLARE_DYNAMIC(CDlgCmdDrawArchimedes)
 public:
  explicit CDlgCmdDrawArchimedes(UINT nIDTemplate, CWnd* pParent = nullptr);
  AcGePoint2d CurvePoint(double t) const override;
};

class CDlgCmdDrawCycloid : public CDlgCmdDrawCurve {
  DECLARE_DYNAMIC(CDlgCmdDrawCycloid)
 public:
  explicit CDlgCmdDrawCycloid(UINT nIDTemplate, CWnd* pParent = nullptr);
  AcGePoint2d CurvePoint(double t) const override;
};

class CDlgCmdDrawHyperbola : public CDlgCmdDrawCurve {
  DECLARE_DYNAMIC(CDlgCmdDrawHyperbola)
 public:
  explicit CDlgCmdDrawHyperbola(UINT nIDTemplate, CWnd* pParent = nullptr);
  AcGePoint2d CurvePoint(double t) const override;

 protected:
  double TLimit() const override { return 1.5707649108683606; }  // 0.99998 of a right angle
};

class CDlgCmdDrawInvolute : public CDlgCmdDrawCurve {
  DECLARE_DYNAMIC(CDlgCmdDrawInvolute)
 public:
  explicit CDlgCmdDrawInvolute(UINT nIDTemplate, CWnd* pParent = nullptr);
  AcGePoint2d CurvePoint(double t) const override;
};

class CDlgCmdDrawParabola : public CDlgCmdDrawCurve {
  DECLARE_DYNAMIC(CDlgCmdDrawParabola)
 public:
  explicit CDlgCmdDrawParabola(UINT nIDTemplate, CWnd* pParent = nullptr);
  AcGePoint2d CurvePoint(double t) const override;

 protected:
  bool TangentTest() const override { return true; }
};

// Polyline classes of the curves; nothing creates them (the commands draw plain polylines).
class CAcDbVoskArchimedes : public AcDbPolyline {};
class CAcDbVoskCycloid : public AcDbPolyline {};
class CAcDbVoskHyperbola : public AcDbPolyline {};
class CAcDbVoskInvolute : public AcDbPolyline {};
class CAcDbVoskParabola : public AcDbPolyline {};

void RegisterDlgTemplates_SpecialCurves();
