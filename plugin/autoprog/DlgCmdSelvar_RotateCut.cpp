/*
 * Edits the settings of the task loop and hands them to Write_TskLoop. OnInitDialog reads the
 * enable state and the stored numbers, then lets Set_LoopState bring buttons, fields and flags
 * into line. The two radio buttons go through the same method later, so m_bLoopEnable and the
 * controls change together. OnOK exchanges the fields, checks them only for a loop that is on,
 * writes the loop and stores the numbers last.
 */
#include "plugin/autoprog/DlgCmdSelvar_RotateCut.h"

#include <algorithm>
#include <cstdlib>

#include "plugin/autoprog/AutoprogTemplates.h"
#include "plugin/autoprog/SpecialTask.h"
#include "plugin/autoprog/TskLoopFile.h"

namespace {
constexpr const char* kSection = "SelvarTskLoop";
enum : int { IDC_OFF = 509, IDC_ON = 510, IDC_CHOOSE = 576, IDC_FILE = 580, IDC_TIMES = 579, IDC_ANGLE_LABEL = 548,
             IDC_ANGLE = 578, IDC_PULSES = 577 };
}  // namespace

BEGIN_MESSAGE_MAP(CDlgCmdSelvar_RotateCut, CDialog)
  ON_BN_CLICKED(IDC_OFF, OnLoopOff)
  ON_BN_CLICKED(IDC_ON, OnLoopOn)
  ON_BN_CLICKED(IDC_CHOOSE, OnChooseTsk)
  ON_STN_CLICKED(IDC_ANGLE_LABEL, OnClickAngleLabel)
END_MESSAGE_MAP()

CDlgCmdSelvar_RotateCut::CDlgCmdSelvar_RotateCut(CWnd* pParent) : CDialog(IDD_SELVAR_ROTATE_CUT, pParent) {
  RegisterAutoprogTemplates();
}

void CDlgCmdSelvar_RotateCut::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Below their least the values are refused by the check of a switched-on loop, with its own
  // messages; above their most by the exchange.
  DDX_Text(pDX, IDC_TIMES, m_nLoopTimes);
  // The maximum is compared first because the DDV call alone would also refuse 0 or 1, and a
  // switched-off loop may be confirmed with a count of 0. A count of 1001 fails here, so
  // UpdateData gives FALSE and OnOK stops.
  if (m_nLoopTimes > kMaxLoopTimes) DDV_MinMaxInt(pDX, m_nLoopTimes, 2, kMaxLoopTimes);
  DDX_Text(pDX, IDC_ANGLE, m_doLoopAngle);
  if (m_doLoopAngle > kMaxLoopAngle) DDV_MinMaxDouble(pDX, m_doLoopAngle, 0.0, kMaxLoopAngle);
  DDX_Text(pDX, IDC_PULSES, m_nPulsePerTurn);
  DDX_Control(pDX, IDC_OFF, m_btnOff);
  DDX_Control(pDX, IDC_ON, m_btnOn);
}

BOOL CDlgCmdSelvar_RotateCut::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDC_ANGLE)->EnableWindow(FALSE);
  GetDlgItem(IDC_PULSES)->EnableWindow(FALSE);
  Read_LoopEnable();
  Load_Ini();
  // The count before editing is kept because Write_TskLoop takes the old number of runs along with
  // the new one.
  m_nLoopTimesOld = m_nLoopTimes;
  // A stored count of 0 switches the loop off, whatever the enable state read above.
  if (m_nLoopTimes == 0) m_bLoopEnable = 0;
  UpdateData(FALSE);
  Set_LoopState(m_bLoopEnable);
  return TRUE;
}

// The leading :: selects the free function; without it the method would call itself.
void CDlgCmdSelvar_RotateCut::Read_LoopEnable() { m_bLoopEnable = ::Read_LoopEnable() ? 1 : 0; }

void CDlgCmdSelvar_RotateCut::Load_Ini() {
  const CString file = SpecialTaskIniFile();
  // Stored values are held to the fields' ranges.
  const INT times = static_cast<INT>(GetPrivateProfileInt(kSection, "TskLoop_Times", 0, file));
  // For example, a stored 5000 becomes 1000 and a stored -3 becomes 0.
  m_nLoopTimes = std::clamp(times, 0, kMaxLoopTimes);
  m_nPulsePerTurn = std::max(static_cast<INT>(GetPrivateProfileInt(kSection, "TskLoop_PluseNum", 0, file)), 0);
  const double angle = ReadIniDouble(kSection, "TskLoop_Angle", "0", file);
  // The comparison is false for NaN too, which therefore becomes 0.
  m_doLoopAngle = angle >= 0.0 ? std::min(angle, kMaxLoopAngle) : 0.0;
}

void CDlgCmdSelvar_RotateCut::Save_Ini() {
  const CString file = SpecialTaskIniFile();
  WriteIniInt(kSection, "TskLoop_Times", m_nLoopTimes, file);
  WriteIniInt(kSection, "TskLoop_PluseNum", m_nPulsePerTurn, file);
  WriteIniDouble(kSection, "TskLoop_Angle", m_doLoopAngle, file);
}

void CDlgCmdSelvar_RotateCut::Set_LoopState(BOOL on) {
  m_btnOn.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
  m_btnOff.SetCheck(on ? BST_UNCHECKED : BST_CHECKED);
  GetDlgItem(IDC_TIMES)->EnableWindow(on);
  GetDlgItem(IDC_CHOOSE)->EnableWindow(on);
  // Switching off forgets the chosen task, so switching on again needs a new choice. The count,
  // angle and pulse values stay in their fields.
  if (!on) {
    m_nLabelClicks = 0;
    GetDlgItem(IDC_ANGLE)->EnableWindow(FALSE);
    GetDlgItem(IDC_PULSES)->EnableWindow(FALSE);
    m_bTskChosen = 0;
    m_strTskFile.Empty();
    SetDlgItemText(IDC_FILE, "");
  }
  m_bLoopEnable = on ? 1 : 0;
}

void CDlgCmdSelvar_RotateCut::OnChooseTsk() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "tsk(*.tsk)|*.tsk|All Files(*.*)|*.*||", this);
  if (dlg.DoModal() == IDOK) m_strTskFile = dlg.GetPathName();
  m_bTskChosen = 1;
  SetDlgItemText(IDC_FILE, m_strTskFile);
}

void CDlgCmdSelvar_RotateCut::OnClickAngleLabel() {
  // The first four clicks only count; the fifth opens both fields and starts the count afresh.
  if (++m_nLabelClicks < 5) return;
  m_nLabelClicks = 0;
  GetDlgItem(IDC_ANGLE)->EnableWindow(TRUE);
  GetDlgItem(IDC_PULSES)->EnableWindow(TRUE);
}

// Reports the first failure only. The task path is not among the stored settings, so even a loop
// found switched on at opening needs its task chosen again.
BOOL CDlgCmdSelvar_RotateCut::Check_Data() {
  const char* failure = nullptr;
  // A loop needs a task to repeat: a cancelled choice leaves none.
  if (!m_bTskChosen || m_strTskFile.IsEmpty()) failure = "请选择Tsk!";
  else if (m_nLoopTimes < 2) failure = "加工次数必须大于 2 !";
  else if (m_doLoopAngle < 0.0) failure = "旋转角度必须大于0 !";
  else if (m_nPulsePerTurn < 0) failure = "每圈脉冲数必须大于0 !";
  if (failure == nullptr) return TRUE;
  AfxMessageBox(failure);
  return FALSE;
}

void CDlgCmdSelvar_RotateCut::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_bLoopEnable && !Check_Data()) return;
  // A switched-off loop is passed on as well, with enable false and an empty task path.
  TskLoopSetup setup;
  setup.enable = m_bLoopEnable != 0;
  setup.tskFile = m_strTskFile;
  setup.times = m_nLoopTimes;
  setup.oldTimes = m_nLoopTimesOld;
  setup.angle = m_doLoopAngle;
  setup.pulsesPerTurn = m_nPulsePerTurn;
  CString failed;
  if (!Write_TskLoop(setup, failed)) {
    // The controller would repeat a loop that is not all there: say so and stay.
    AfxMessageBox("无法写入 " + failed + " !");
    return;
  }
  // Reached only after a successful write, so a failed one leaves the stored numbers as they were.
  Save_Ini();
  EndDialog(IDOK);
}
