/*
 * Draws, measures and files gear and rack entities through the curves of their tooth outline. The
 * shared base reaches the geometry through the virtual Outline(), so the two concrete classes
 * differ in the member they hold, file and copy. No screen points are kept here: both drawing
 * paths go back to the outline curves through DrawOutline.
 */
#include "standalone/model/AcDbGear.h"

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbScreenCache.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/NcViewport.h"

IMPLEMENT_DYNAMIC(CAcDbToothOutline, CAcDbCurve)
IMPLEMENT_SERIAL(CAcDbGear, CAcDbToothOutline, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcDbGearBar, CAcDbToothOutline, VERSIONABLE_SCHEMA | 1)

void CAcDbToothOutline::DrawOutline(CNcViewport* pViewport) {
  CAcGeToothOutline2d* outline = Outline();
  // Lines, arcs and involutes (the 51-sample drawing of an involute entity); no other parametric
  // curve.
  const auto& curves = outline->Curves();
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    CAcGeCurve2d* c = curves.GetNext(pos);
    // An involute is let through by the second test; the other curves derived from
    // CAcGeParamCommon are left out.
    if (!c->IsKindOf(RUNTIME_CLASS(CAcGeParamCommon)) || c->IsKindOf(RUNTIME_CLASS(CAcGeParamInvolute)))
      AcDbDrawCurveSelectedPen(*c, pViewport);
  }
}

void CAcDbToothOutline::DrawCached(CNcViewport* pViewport) {
  // No pen is chosen here, so the caller must have selected one into the DC.
  if (pViewport == nullptr || pViewport->GetDC() == nullptr || m_bHighlight) return;
  DrawOutline(pViewport);
}

void CAcDbToothOutline::Draw(CNcViewport* pViewport) {
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr) return;
  CPen pen;
  CreateEntityPen(pen);
  CPen* pOld = pDC->SelectObject(&pen);
  DrawOutline(pViewport);
  // The old pen goes back before pen is destroyed, since GDI must not delete a pen that is still
  // selected.
  pDC->SelectObject(pOld);
}

BOOL CAcDbToothOutline::GetDistanceTo(double x, double y, double& dist) {
  return Outline()->GetDistanceTo(x, y, dist);
}

BOOL CAcDbToothOutline::IsPointOn(const CAcGePoint2d& pt) {
  CAcGeToothOutline2d* outline = Outline();
  const auto& curves = outline->Curves();
  // Also tests the curves that DrawOutline leaves out.
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;)
    if (curves.GetNext(pos)->IsOnCurve(pt)) return 1;
  return 0;
}

CAcDbGear::CAcDbGear(const CAcDbGear& o) : CAcDbToothOutline(o), m_gear(o.m_gear) {}

void CAcDbGear::Serialize(CArchive& ar) {
  // The outline base has no fields of its own, so the curve header comes first and the gear
  // follows; loading relies on this same order.
  CAcDbCurve::Serialize(ar);
  m_gear.Serialize(ar);
}

CAcDbEntity* CAcDbGear::Clone() const { return new CAcDbGear(*this); }

CAcDbGearBar::CAcDbGearBar(const CAcDbGearBar& o) : CAcDbToothOutline(o), m_bar(o.m_bar) {}

void CAcDbGearBar::Serialize(CArchive& ar) {
  CAcDbCurve::Serialize(ar);
  m_bar.Serialize(ar);
}

CAcDbEntity* CAcDbGearBar::Clone() const { return new CAcDbGearBar(*this); }
