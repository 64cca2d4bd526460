/*
 * Makes the turning task as three moves: in by the radial depth, along the axis with rotation, and
 * out. The records are counted first from the same three moves, so a cut too long for the task
 * file is refused before writing starts. A move changed in Calc_Points has to be changed in
 * Count_Points as well.
 */
#include "plugin/autoprog/CmdCreateLatheTsk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/taskio/TaskFileLayout.h"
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

void CCmdCreateLatheTsk::RunCommand() {
  CString file;
  if (!Edit_Param(file)) return;
  DeliverSpecialTask(m_nTarget, file, [&](LPCTSTR path) { return Write_TskAsMade(path); });
}

double CCmdCreateLatheTsk::Count_Points() const {
  const CRotaryMover mover{m_doStep, m_doWLength_OneTurn, false};
  // The default diameters 18 and 17.8 give a depth of 0.1, and 30 of length at 0.5 per turn gives
  // 60 turns.
  const double d = (m_doD1 - m_doD2) / 2.0, turns = m_doL / m_doXLength_OneTurn;
  return 1.0 + mover.Count_Line(0.0, 0.0, 0.0, 0.0, d, 0.0) + mover.Count_Line(0.0, d, 0.0, m_doL, d, turns) +
         mover.Count_Line(m_doL, d, turns, m_doL, 0.0, turns);
}

bool CCmdCreateLatheTsk::Write_TskAsMade(CString file) {
  const double count = Count_Points();
  // Written as a negated comparison so that a count that is not a number is refused too.
  if (!(count <= static_cast<double>(tskfile::kMaxLineCount))) {
    CString text;
    text.Format("车削轨迹有 %.0f 步, 超过控制器可寻址的 %lld 步: 请加大X进给或减小加工长度!", count,
                tskfile::kMaxLineCount);
    AfxMessageBox(text);
    return false;
  }
  return WriteSpecialTskAsMade(file, [this](CTskPointList& pts) { Calc_Points(pts); }, m_GY_oTrackParam, "Lathe");
}

void CCmdCreateLatheTsk::Calc_Points(CTskPointList& pts) {
  pts.Clear();
  pts.Add(0.0, 0.0, 0.0);
  const CRotaryMover mover{m_doStep, m_doWLength_OneTurn, true};
  const double d = (m_doD1 - m_doD2) / 2.0, turns = m_doL / m_doXLength_OneTurn;
  // Room for the whole cut at once: the moves' lengths in steps, the leading axis of each.
  const double steps = (2.0 * std::fabs(d) + std::max(m_doL, std::fabs(turns * m_doWLength_OneTurn))) / m_doStep;
  // The defaults give (0.2 + 376.99) / 0.01, about 37719 steps. The limits keep the cast in range;
  // outside them only the reservation is skipped.
  if (steps > 0.0 && steps < 1e9) pts.Reserve(static_cast<size_t>(steps) + 8);
  // In by the depth, along the axis while the workpiece turns, out again.
  mover.Add_Line(0.0, 0.0, 0.0, 0.0, d, 0.0, pts);
  mover.Add_Line(0.0, d, 0.0, m_doL, d, turns, pts);
  // W stays at the final turn count, so the workpiece does not turn back while the wire leaves.
  mover.Add_Line(m_doL, d, turns, m_doL, 0.0, turns, pts);
}
