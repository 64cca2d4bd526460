// The involute spline outline: the gear tooth without profile shift whose outer and inner
// circles are the major and minor diameters.
#pragma once
#include "plugin/aids/GearOutline.h"
#include "plugin/geometry/GeEntList.h"

class CGearSplineProfile : public CGearOutline {
 public:
  // Half tooth, whole tooth, teeth; true when m_pOutline holds the outline.
  bool Create();
  // False (after its message) when the major circle is not above the base circle or the minor
  // circle is above the major one or about zero.
  bool Calc_HalfTooth();
  // The same half tooth from planar elements (lands as three-point arcs, the flank as lines and
  // arcs), without fillets: its fillet steps always fail, so both fillet messages are shown.
  // Refuses when the major circle is not above the base circle or the minor circle is not below
  // it or about zero.
  bool Calc_HalfTooth2();
  // The fillet steps of the element builder: they leave the list as it is and fail.
  bool Fillet_Tip2(CGeEnt2dList& list) const;
  bool Fillet_Root2(CGeEnt2dList& list) const;

  double m_doModule = 0.0;
  double m_doPressAngle = 0.0;  // degrees
  double m_doTipDiameter = 0.0;
  double m_doRootDiameter = 0.0;

 private:
  // The tooth angles of a spline (no shift): psiO, phiI and the involute function at the three
  // circles.
  struct SplineAngles {
    double pitch, invP, invO, invI, psiO, phiI;
  };
  SplineAngles AnglesOf(double r, double ro, double ri, double rb) const;
};
