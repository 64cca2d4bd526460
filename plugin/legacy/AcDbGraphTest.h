// A curve entity that draws a set of other curves as one object, in colour 90. It has no class
// descriptor of its own (it reports itself as a curve) and does not own the curves it draws.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

class AcDbGraphTest : public AcDbCurve {
 public:
  AcDbGraphTest() = default;
  ~AcDbGraphTest() override { m_lstCurve.RemoveAll(); }
  AcDbGraphTest(const AcDbGraphTest&) = delete;
  AcDbGraphTest& operator=(const AcDbGraphTest&) = delete;

  // Colour 90 through the sub-entity traits, then every listed curve with the same context.
  bool worldDraw(AcGiWorldDraw* wd) override;
  bool isPlanar() const override { return false; }
  bool isPeriodic() const override { return false; }
  Acad::ErrorStatus getPlane(AcGePlane&, AcDb::Planarity&) const override { return Acad::eNotApplicable; }

  CList<AcDbCurve*, AcDbCurve*> m_lstCurve{10};
};
