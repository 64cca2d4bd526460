// Node record of the taper engine: where the wire meets the upper and the lower surface, its
// inclinations and the per-surface compensation state.
#pragma once
#include "standalone/model/AcGePoint2d.h"

class CAcGeTaperNode {
public:
  // Everything zero, the three angles pi/2.
  CAcGeTaperNode();
  // A new heap copy of the whole record; the caller owns it.
  CAcGeTaperNode* Clone() const;

  CAcGePoint2d m_pt0;
  CAcGePoint2d m_ptUpper;
  CAcGePoint2d m_ptLower;
  CAcGePoint2d m_pt3;
  CAcGePoint2d m_pt4;
  CAcGePoint2d m_pt5;
  double m_doAngleX;
  double m_doAngleY;
  double m_doAngle;
  double m_doDx;
  double m_doDy;
  double m_doHorzLength;
  double m_doLowerFactorIn;
  double m_doLowerFactorOut;
  double m_doUpperFactorIn;
  double m_doUpperFactorOut;
  CAcGeVector2d m_vLowerNormalIn;
  CAcGeVector2d m_vLowerNormalOut;
  CAcGeVector2d m_vUpperNormalIn;
  CAcGeVector2d m_vUpperNormalOut;
  CAcGeVector2d m_vLowerDirIn;
  CAcGeVector2d m_vLowerDirOut;
  CAcGeVector2d m_vUpperDirIn;
  CAcGeVector2d m_vUpperDirOut;
  INT m_nLowerState;         // 0 no compensated point, 1 one, 2 two (a corner cut in two)
  double m_doLower1[2];
  double m_doLower2[2];
  INT m_nUpperState;
  double m_doUpper1[2];
  double m_doUpper2[2];
};
