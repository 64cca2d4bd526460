// The involute spur gear outline: z1 consecutive teeth of an external or internal gear of
// module m and z teeth, with profile shift and tip and root fillets, as one open polyline about
// the origin whose first tooth is centred on +Y.
#pragma once
#include "plugin/aids/GearOutline.h"

class CWnd;

class CGearProfile : public CGearOutline {
 public:
  explicit CGearProfile(CWnd* pDialog) : m_pDialog(pDialog) {}

  // Half tooth, whole tooth, teeth; true when m_pOutline holds the outline.
  bool Create();
  // False only when the user declines to go on with mismatched circles.
  bool Calc_HalfTooth();

  double m_doModule = 0.0;
  double m_doShift = 0.0;
  double m_doPressAngle = 0.0;  // degrees
  double m_doAddendumCoef = 0.0;
  double m_doClearanceCoef = 0.0;
  bool m_bExternal = false;
  int m_nParamMode = 0;  // 1: the diameters below are given
  double m_doTipDiameter = 0.0;
  double m_doRootDiameter = 0.0;
  CWnd* m_pDialog = nullptr;
};
