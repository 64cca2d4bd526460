/*
 * Computes the X, Y and W points of a tapered helical groove. The dialog's values are first
 * reduced to the pitch growth per turn and the turns of one start; each start then adds a pass
 * along the groove and a return beside the work. The W position and the total of turns carry over
 * from pass to pass, so the passes have to be made in order, and mirroring comes last.
 */
#include "plugin/autoprog/CmdCreateDentalFileTsk.h"

#include <cmath>

#include "plugin/autoprog/DlgCmdCreateDentalFileTsk.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

CCmdCreateDentalFileTsk::CCmdCreateDentalFileTsk() { Derive(2.0); }

bool CCmdCreateDentalFileTsk::Edit_Param(CString& file) {
  CDlgCmdCreateDentalFileTsk dlg;
  if (dlg.DoModal() != IDOK) return false;
  file = dlg.m_strTskFile;
  m_nTarget = dlg.m_nTarget;
  m_doPitch_Min = dlg.m_doPitch_Min;
  m_doPitch_Max = dlg.m_doPitch_Max;
  m_doLw = dlg.m_doLw;
  m_nWhorledNumber = dlg.m_nWhorledNumber;
  m_nRotationDir = dlg.m_nRotationDir;
  m_nMethod = dlg.m_nMethod;
  m_doWLength_OneTurn = dlg.m_doWLength_OneTurn;
  m_bUPulse_StartToWhorled = dlg.m_bUPulse_StartToWhorled;
  // Last, because it reads the pitches, the length and the number of starts set above.
  Derive(dlg.m_doA);
  return true;
}

void CCmdCreateDentalFileTsk::Derive(double angleDegrees) {
  m_doA = angleDegrees * kPi / 180.0;
  const double p1 = m_doPitch_Min, p2 = m_doPitch_Max;
  // With the default length 15, pitches 1 and 4, one start and 2 degrees, the slant is about
  // 15.009, the growth 15 / 30.018 = 0.4997 per turn, and N = 3 / 0.4997, about 6.004 turns.
  m_doPitchInc = ((p2 * p2 - p1 * p1) * m_nWhorledNumber) / (2.0 * m_doLw / std::cos(m_doA));
  // Equal pitches grow by nothing: N is then the limit of Calc_Turns, not 0 / 0.
  m_doTurns = m_doPitchInc == 0.0 ? Calc_Turns(m_doLw / m_nWhorledNumber) : (p2 - p1) / m_doPitchInc;
}

double CCmdCreateDentalFileTsk::Calc_Turns(double u) const {
  const double c = u / std::cos(m_doA), a = m_doPitchInc, p1 = m_doPitch_Min;
  if (a == 0.0) return c / p1;
  return (std::sqrt(2.0 * a * c + p1 * p1) - p1) / a;
}

void CCmdCreateDentalFileTsk::Calc_Points(CTskPointList& pts) {
  pts.Clear();
  pts.Add(0.0, 0.0, 0.0);
  m_doW = 0.0;
  m_doTotalTurns = 0.0;
  for (int i = 1; i <= m_nWhorledNumber; ++i) {
    Calc_ThreadPass(pts);
    m_doTotalTurns += m_doTurns;
    Calc_ReturnPass(pts, i == m_nWhorledNumber ? 0 : i);
  }
  // Method 1 mirrors X, 3 mirrors Y, 2 both and 0 neither; the passes themselves are computed for
  // one orientation only.
  if (m_nMethod == 1 || m_nMethod == 2) Negate_List(pts.x);
  if (m_nMethod == 2 || m_nMethod == 3) Negate_List(pts.y);
  if (m_nRotationDir == 1) Negate_List(pts.w);
}

void CCmdCreateDentalFileTsk::Calc_ThreadPass(CTskPointList& pts) {
  const double s = m_doStep, wt = m_doWLength_OneTurn, w0 = m_doW, tanA = std::tan(m_doA);
  const double n = m_nWhorledNumber;
  for (long i = 1;; ++i) {
    // Starts one step in, as the list already ends at the origin; multiplying instead of adding up
    // steps keeps rounding from accumulating.
    const double x = i * s;
    if (x > m_doLw) break;
    pts.Add(x, -x * tanA, w0 + wt * Calc_Turns(x / n));
  }
  m_doW = w0 + wt * Calc_Turns(m_doLw / n);
  pts.Add(m_doLw, -m_doLw * tanA, m_doW);
}

void CCmdCreateDentalFileTsk::Calc_ReturnPass(CTskPointList& pts, int k) {
  const double tanA = std::tan(m_doA), yr = -(m_doLw * tanA + m_doRetract), s = m_doStep;
  Add_Line(m_doLw, -m_doLw * tanA, m_doLw, yr, m_doW, pts);
  const double t = RoundUp_Turns(m_doTotalTurns), n = m_nWhorledNumber;
  // The turn is completed and k / n added, so the next start begins at its own share of a turn: 1
  // / 2 for the second of two. The last return has k = 0.
  const double f = t - m_doTotalTurns + k / n;
  m_doTotalTurns = t + k / n;
  const double wf = f * m_doWLength_OneTurn;
  const long m = static_cast<long>(RoundUp_Turns(m_doLw / s));
  const double w0 = m_doW, dw = m > 0 ? wf / m : 0.0;
  for (long j = 0; j < m; ++j) pts.Add(m_doLw - j * s, yr, w0 + j * dw);
  pts.Add(0.0, yr, w0 + wf);
  m_doW = w0 + wf;
  Add_Line(0.0, yr, 0.0, 0.0, m_doW, pts);
}

void CCmdCreateDentalFileTsk::Add_Line(double x0, double y0, double x1, double y1, double w,
                                       CTskPointList& pts) const {
  const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy), s = m_doStep;
  for (long j = 0;; ++j) {
    // A remainder of up to 0.001 is merged into the end point; a line of no length also ends here,
    // before the division by its length.
    if (j * s >= len - 0.001) {
      pts.Add(x1, y1, w);
      return;
    }
    pts.Add(x0 + j * s * dx / len, y0 + j * s * dy / len, w);
  }
}

void CCmdCreateDentalFileTsk::Negate_List(std::vector<double>& list) {
  for (double& v : list) v *= -1.0;
}

bool CCmdCreateDentalFileTsk::Write_Tsk(CString file, const CTskPointList& pts) {
  CTrackParam param;
  param.Reset();
  return WriteSpecialTsk(file, pts, param, "Dental");
}
