// CCmdCreateSpiralKeyTsk: a spiral key slot of thickness H and length L with half-round ends,
// whose long sides wind round the workpiece with the lead: the workpiece turns L / lead times
// along the first long side and back along the second.
#pragma once
#include "plugin/autoprog/RotaryMoves.h"

class CCmdCreateSpiralKeyTsk {
 public:
  CCmdCreateSpiralKeyTsk();
  ~CCmdCreateSpiralKeyTsk() = default;

  void RunCommand() { RunSpecialTask(*this); }
  bool Edit_Param(CString& file);
  // The rotation over the key length from the lead.
  void Derive() { m_doAngle = 360.0 * m_doL / m_doDaoCheng; }
  void Calc_Points(CTskPointList& pts);
  void Set_Step(double step) { m_doStep = step; }
  // The process record edited in the factory database editor as a one-cut set.
  void Edit_ParamDatabase() { EditSpecialTaskParamDatabase(m_GY_oTrackParam, "本螺旋键轨迹只取 第一刀 轨迹!"); }
  bool Write_Tsk(CString file, const CTskPointList& pts) {
    return WriteSpecialTsk(file, pts, m_GY_oTrackParam, "Spiral");
  }

  INT m_nTarget = kTargetVirtual;
  double m_doD = 10.0;
  double m_doL = 30.0;
  double m_doH = 4.0;
  double m_doClearance = 1.0;
  double m_doAngle = 90.0;
  double m_doWLength_OneTurn = 6.28318531;
  double m_doAngle_RotateAfterComplete = 0.0;
  double m_doDaoCheng = 30.0;
  CTrackParam m_GY_oTrackParam;
  double m_doStep = 0.01;
};
