// The gear and rack entities: an outline drawn and measured curve by curve.
#pragma once
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcGeGear2d.h"

// Shared behaviour of the two: no screen cache, drawing and distance over the outline curves.
class CAcDbToothOutline : public CAcDbCurve {
  DECLARE_DYNAMIC(CAcDbToothOutline)
public:
  // Each outline curve through a temporary entity with the selected pen; nothing while highlighted.
  void DrawCached(CNcViewport* pViewport) override;
  // The same with the entity's pen (dotted while highlighted).
  void Draw(CNcViewport* pViewport) override;
  // The smallest distance among the outline curves that answer.
  BOOL GetDistanceTo(double x, double y, double& dist) override;
  // 1 when any outline curve has the point on it.
  BOOL IsPointOn(const CAcGePoint2d& pt) override;

protected:
  CAcDbToothOutline() = default;
  CAcDbToothOutline(const CAcDbToothOutline& o) : CAcDbCurve(o) {}
  virtual CAcGeToothOutline2d* Outline() = 0;
  void DrawOutline(CNcViewport* pViewport);
};

class CAcDbGear : public CAcDbToothOutline {
  DECLARE_SERIAL(CAcDbGear)
public:
  CAcDbGear() = default;
  CAcDbGear(const CAcDbGear& o);
  void Serialize(CArchive& ar) override;
  CAcDbEntity* Clone() const override;
  CAcGeCurve2d* GetGeCurve() override { return &m_gear; }
  // Copies the gear's parameters, outline curves and marker points.
  void SetGeGear(const CAcGeGear2d& gear) { m_gear = gear; }
  CAcGeGear2d& GetGear() { return m_gear; }

protected:
  CAcGeToothOutline2d* Outline() override { return &m_gear; }
  CAcGeGear2d m_gear;
};

class CAcDbGearBar : public CAcDbToothOutline {
  DECLARE_SERIAL(CAcDbGearBar)
public:
  CAcDbGearBar() = default;
  CAcDbGearBar(const CAcDbGearBar& o);
  void Serialize(CArchive& ar) override;
  CAcDbEntity* Clone() const override;
  CAcGeCurve2d* GetGeCurve() override { return &m_bar; }
  CAcGeGearBar2d& GetGearBar() { return m_bar; }

protected:
  CAcGeToothOutline2d* Outline() override { return &m_bar; }
  CAcGeGearBar2d m_bar;
};
