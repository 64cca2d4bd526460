// The point entity: one planar point drawn as a small cross.
#pragma once
#include "standalone/model/AcDbEntity.h"

class CAcDbPoint : public CAcDbEntity {
  DECLARE_SERIAL(CAcDbPoint)
public:
  CAcDbPoint();
  explicit CAcDbPoint(const CAcGePoint2d& pt);
  CAcDbPoint(const CAcDbPoint& o);

  // The header, then the point's 28-byte live image (type word, x, y, zeros).
  void Serialize(CArchive& ar) override;
  void OffsetScreenCache(int dx, int dy) override;
  CAcDbEntity* Clone() const override;
  void UpdateScreenCache(CNcViewport* pViewport) override;
  // No grips.
  void DrawGrips(CNcViewport* pViewport) override;
  void DrawCached(CNcViewport* pViewport) override;
  void Draw(CNcViewport* pViewport) override;
  BOOL GetDistanceTo(double x, double y, double& dist) override;
  // Not farther than the document's point tolerance.
  BOOL IsPointOn(const CAcGePoint2d& pt) override;

  const CAcGePoint2d& GetPoint() const { return m_pt; }
  void SetPoint(const CAcGePoint2d& pt) { m_pt = pt; }
  const POINT& ScreenPoint() const { return m_ptScreen; }

protected:
  CAcGePoint2d m_pt;
  POINT m_ptScreen;
};
