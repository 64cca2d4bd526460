#include "plugin/autoprog/CmdCreateSpiralKeyTsk.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "plugin/autoprog/DlgCmdCreateSpiralKeyTsk.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

CCmdCreateSpiralKeyTsk::CCmdCreateSpiralKeyTsk() = default;

bool CCmdCreateSpiralKeyTsk::Edit_Param(CString& file) {
  CDlgCmdCreateSpiralKeyTsk dlg;
  if (dlg.DoModal() != IDOK) return false;
  file = dlg.m_strTskFile;
  m_nTarget = dlg.m_nTarget;
  m_doD = dlg.m_doD;
  m_doL = dlg.m_doL;
  m_doH = dlg.m_doH;
  m_doWLength_OneTurn = dlg.m_doWLength_OneTurn;
  m_doDaoCheng = dlg.m_doDaoCheng;
  m_doAngle_RotateAfterComplete = dlg.m_doAngle_RotateAfterComplete;
  std::memcpy(m_GY_oTrackParam.Bytes(), dlg.m_GY_oTrackParam.Bytes(), sizeof(CTrackParam));
  Derive();
  return true;
}

void CCmdCreateSpiralKeyTsk::Calc_Points(CTskPointList& pts) {
  pts.Clear();
  pts.Add(0.0, 0.0, 0.0);
  const CRotaryMover mover{m_doStep, m_doWLength_OneTurn, false};
  const double h = m_doH / 2.0, c = m_doClearance, t = m_doAngle / 360.0, l = m_doL;
  CGeArc2d arc;
  // In from the side to the first half-round end, round it through the start point.
  mover.Add_Line(0.0, 0.0, 0.0, 0.0, h + c, 0.0, pts);
  mover.Add_Line(0.0, h + c, 0.0, h, h, 0.0, pts);
  Set_Arc(arc, h, 0.0, h, -1.5 * kPi, -0.5 * kPi, 1);
  mover.Add_Arc(arc, 0.0, 0.0, pts);
  mover.Add_Line(h, -h, 0.0, 0.0, -h - c, 0.0, pts);
  mover.Add_Line(0.0, -h - c, 0.0, h, -h, 0.0, pts);
  // The first long side while the workpiece turns, the second half-round end in two quarters.
  mover.Add_Line(h, -h, 0.0, h + l, -h, t, pts);
  Set_Arc(arc, h + l, 0.0, h, -0.5 * kPi, 0.0, 1);
  mover.Add_Arc(arc, t, t, pts);
  Set_Arc(arc, h + l, 0.0, h, 0.0, 0.5 * kPi, 1);
  mover.Add_Arc(arc, t, t, pts);
  // The second long side turning back, and out to the start.
  mover.Add_Line(h + l, h, t, h, h, 0.0, pts);
  mover.Add_Line(h, h, 0.0, 0.0, h + c, 0.0, pts);
  mover.Add_Line(0.0, h + c, 0.0, 0.0, 0.0, 0.0, pts);
  char line[96];
  std::snprintf(line, sizeof line, "加工完成后旋转:%f", m_doAngle_RotateAfterComplete);
  OutputDebugString(line);
  if (std::fabs(m_doAngle_RotateAfterComplete) > 0.0001)
    mover.Add_Line(0.0, 0.0, 0.0, 0.0, 0.0, m_doAngle_RotateAfterComplete / 360.0, pts);
}
