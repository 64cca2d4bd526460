// The spur gear and the gear rack: design parameters plus the outline their construction builds.
#pragma once
#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeToothOutline2d.h"

// Sizes of the filed parameter blocks.
constexpr int kAcGeGearBlockSize = 64;
constexpr int kAcGeGearBarBlockSize = 48;

class CAcGeGear2d : public CAcGeToothOutline2d {
  DECLARE_SERIAL(CAcGeGear2d)
public:
  CAcGeGear2d();
  // Copies the parameters up to the external flag (the lead-arc radii become 0) and the outline.
  CAcGeGear2d(const CAcGeGear2d& o);
  // Copies the same fields; this gear keeps its own lead-arc radii.
  CAcGeGear2d& operator=(const CAcGeGear2d& o);

  // Box, the 64-byte parameter block, the outline curves, the marker points.
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;

  // Build the involute outline around the origin; 0 when there are no teeth to generate.
  int BuildExternal();
  int BuildInternal();
  // Lead-arc radius checks that the gear dialog runs before building.
  int CheckTipLeadArc() const;
  int CheckInnerLeadArc() const;
  // Screen points of the outline for the dialog's preview.
  void GetScreenPolyline(CArray<POINT, const POINT&>& pts, const class CNcViewport& vp) const;

  void SetModule(double v) { m_doModule = v; }
  void SetTeethNum(INT v) { m_nTeeth = v; }
  void SetModification(double v) { m_doModification = v; }
  void SetValidTeethNum(INT v) { m_nValidTeeth = v; }
  void SetPressureAngle(double v) { m_doPressureAngle = v; }
  void SetAddendumCoef(double v) { m_doAddendumCoef = v; }
  void SetClearanceCoef(double v) { m_doClearanceCoef = v; }
  void SetExternal(INT v) { m_nExternal = v; }
  void SetInnerLeadArcRadius(double v) { m_doInnerLeadArc = v; }
  void SetOuterLeadArcRadius(double v) { m_doOuterLeadArc = v; }
  double GetModule() const { return m_doModule; }
  INT GetTeethNum() const { return m_nTeeth; }
  double GetModification() const { return m_doModification; }
  INT GetValidTeethNum() const { return m_nValidTeeth; }
  double GetPressureAngle() const { return m_doPressureAngle; }
  double GetAddendumCoef() const { return m_doAddendumCoef; }
  double GetClearanceCoef() const { return m_doClearanceCoef; }
  INT GetExternal() const { return m_nExternal; }
  double GetInnerLeadArcRadius() const { return m_doInnerLeadArc; }
  double GetOuterLeadArcRadius() const { return m_doOuterLeadArc; }

  // ---- construction steps ----
  typedef CTypedPtrList<CObList, CAcGeCurve2d*> CurveList;
  void AddTemplateCurve(const CAcGeCurve2d& curve, CurveList& a, CurveList& b) const;
  void AddOutlineCurve(const CAcGeCurve2d& curve);
  void InsertInnerLeadArc(CurveList& list) const;
  void InsertOuterLeadArc(CurveList& list) const;
  BOOL MakeLineLeadArc(CAcGeArc2d& arc, CAcGeLine2d& line, CAcGeArc2d& out) const;
  BOOL MakeArcLeadArc(CAcGeArc2d& arc, CAcGeArc2d& flank, CAcGeArc2d& out) const;
  // 1 with bMade 0 when the radii leave no room for a rounding.
  BOOL MakeOuterLeadArc(CAcGeArc2d& arc, CAcGeArc2d& flank, CAcGeArc2d& out, BOOL& bMade) const;

protected:
  // The shared build with the outer and inner radii of the external or internal form.
  int Build(double Ro, double Ri);

  double m_doModule;
  INT m_nTeeth;
  double m_doModification;
  INT m_nValidTeeth;
  double m_doPressureAngle;  // degrees
  double m_doAddendumCoef;
  double m_doClearanceCoef;
  INT m_nExternal;
  double m_doInnerLeadArc;
  double m_doOuterLeadArc;
};

class CAcGeGearBar2d : public CAcGeToothOutline2d {
  DECLARE_SERIAL(CAcGeGearBar2d)
public:
  CAcGeGearBar2d();
  CAcGeGearBar2d(const CAcGeGearBar2d& o);
  CAcGeGearBar2d& operator=(const CAcGeGearBar2d& o);

  // Box, the 48-byte parameter block, the outline curves, the marker points.
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;
  // Builds the rack along the x axis; 0 after a message box when the parameters do not allow it.
  int Build();

  void SetModule(double v) { m_doModule = v; }
  void SetTeethNum(INT v) { m_nTeeth = v; }
  void SetPressureAngle(double v) { m_doPressureAngle = v; }
  void SetAddendumCoef(double v) { m_doAddendumCoef = v; }
  void SetClearanceCoef(double v) { m_doClearanceCoef = v; }
  void SetRootLeadArcRadius(double v) { m_doRootLeadArc = v; }
  void SetTipLeadArcRadius(double v) { m_doTipLeadArc = v; }
  double GetModule() const { return m_doModule; }
  INT GetTeethNum() const { return m_nTeeth; }
  double GetPressureAngle() const { return m_doPressureAngle; }
  double GetAddendumCoef() const { return m_doAddendumCoef; }
  double GetClearanceCoef() const { return m_doClearanceCoef; }
  double GetRootLeadArcRadius() const { return m_doRootLeadArc; }
  double GetTipLeadArcRadius() const { return m_doTipLeadArc; }

protected:
  double m_doModule;
  INT m_nTeeth;
  double m_doPressureAngle;  // degrees
  double m_doAddendumCoef;
  double m_doClearanceCoef;
  double m_doRootLeadArc;
  double m_doTipLeadArc;
};
