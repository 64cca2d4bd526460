// The involute spline outline: the gear tooth without profile shift whose outer and inner
// circles are the major and minor diameters.
#pragma once
#include "plugin/aids/GearOutline.h"

class CGearSplineProfile : public CGearOutline {
 public:
  // Half tooth, whole tooth, teeth; true when m_pOutline holds the outline.
  bool Create();
  // False (after its message) when the major circle is not above the base circle or the minor
  // circle is above the major one or about zero.
  bool Calc_HalfTooth();

  double m_doModule = 0.0;
  double m_doPressAngle = 0.0;  // degrees
  double m_doTipDiameter = 0.0;
  double m_doRootDiameter = 0.0;
};
