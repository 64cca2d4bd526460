#include "plugin/autoprog/CmdCreateLatheTsk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin/autoprog/DlgCmdCreateLatheTsk.h"

CCmdCreateLatheTsk::CCmdCreateLatheTsk() = default;

bool CCmdCreateLatheTsk::Edit_Param(CString& file) {
  CDlgCmdCreateLatheTsk dlg;
  if (dlg.DoModal() != IDOK) return false;
  file = dlg.m_strTskFile;
  m_nTarget = dlg.m_nTarget;
  m_doD1 = dlg.m_doD1;
  m_doD2 = dlg.m_doD2;
  m_doL = dlg.m_doL;
  m_doXLength_OneTurn = dlg.m_doXLength_OneTurn;
  m_doWLength_OneTurn = dlg.m_doWLength_OneTurn;
  std::memcpy(m_GY_oTrackParam.Bytes(), dlg.m_GY_oTrackParam.Bytes(), sizeof(CTrackParam));
  return true;
}

void CCmdCreateLatheTsk::Calc_Points(CTskPointList& pts) {
  pts.Clear();
  pts.Add(0.0, 0.0, 0.0);
  const CRotaryMover mover{m_doStep, m_doWLength_OneTurn, true};
  const double d = (m_doD1 - m_doD2) / 2.0, turns = m_doL / m_doXLength_OneTurn;
  // Room for the whole cut at once: the moves' lengths in steps, the leading axis of each.
  const double steps = (2.0 * std::fabs(d) + std::max(m_doL, std::fabs(turns * m_doWLength_OneTurn))) / m_doStep;
  if (steps > 0.0 && steps < 1e9) pts.Reserve(static_cast<size_t>(steps) + 8);
  // In by the depth, along the axis while the workpiece turns, out again.
  mover.Add_Line(0.0, 0.0, 0.0, 0.0, d, 0.0, pts);
  mover.Add_Line(0.0, d, 0.0, m_doL, d, turns, pts);
  mover.Add_Line(m_doL, d, turns, m_doL, 0.0, turns, pts);
}
