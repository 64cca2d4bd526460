/*
 * Collects and checks the values of a dental file thread and keeps them in one INI section. On
 * opening, Load_Ini fills the members, stored choices outside the lists fall back to the first
 * one, and the controls are then filled from the members. The method index links the radio, the
 * picture control and its bitmap. Edits flow back through UpdateData, and the check table tests
 * the members, so an exchange has to come before Check_Data. m_bReady keeps change messages from
 * reading the controls before they are filled.
 */
#include "plugin/autoprog/DlgCmdCreateDentalFileTsk.h"

#include <cmath>

#include "common/taskio/MicroMeter.h"
#include "plugin/autoprog/AutoprogTemplates.h"
#include "plugin/autoprog/res/MethodPictures.h"

namespace {
constexpr const char* kSection = "CreateDentalFileTsk";
typedef CDlgCmdCreateDentalFileTsk Dlg;

const IniDoubleField<Dlg> kNumbers[] = {
    {"m_doD_Min", "0.0", &Dlg::m_doD_Min},
    {"m_doPitch_Min", "1.0", &Dlg::m_doPitch_Min},
    {"m_doPitch_Max", "4.0", &Dlg::m_doPitch_Max},
    {"m_doA", "2.0", &Dlg::m_doA},
    {"m_doLw", "15.0", &Dlg::m_doLw},
    {"m_doWLength_OneTurn", "6.28318531", &Dlg::m_doWLength_OneTurn},
};

// The integers of the section: key, default and member.
const struct {
  const char* key;
  INT def;
  INT Dlg::*member;
} kIntegers[] = {
    {"m_nWhorledNumber", 1, &Dlg::m_nWhorledNumber},
    {"m_nMethod", 0, &Dlg::m_nMethod},
    {"m_nRotationDir", 0, &Dlg::m_nRotationDir},
};

// Written as a negated range test so that a NaN, for which both comparisons fail, counts as out of
// range.
bool OutOf(double v, double lo, double hi) { return !(v >= lo && v <= hi); }

// At most this many turns over all starts: the thread at its smallest pitch along its slanted
// length, and a turn more for each start's return.
double MostTurns(const Dlg& d) {
  // With the defaults, 15 / cos 2° is about 15.009. Divided by pitch 1.0, plus one start and one
  // more turn, this gives about 17.009 turns, or 106.87 mm of W travel at 6.28318531 per turn.
  const double slant = d.m_doLw / std::cos(d.m_doA * 3.14159265358979323846 / 180.0);
  return slant / d.m_doPitch_Min + d.m_nWhorledNumber + 1.0;
}

// The order matters: pitch and angle are held to their ranges before the last row uses them as
// divisors in MostTurns. The W travel may be negative; only values from -0.001 to 0.001 are
// refused, as they would give practically no motion.
const DataCheck<Dlg> kChecks[] = {
    {[](const Dlg& d) { return OutOf(d.m_doPitch_Min, 1.0, 4.0); }, "小头螺距必须在 1.0 和 4.0 之间！"},
    {[](const Dlg& d) { return OutOf(d.m_doPitch_Max, 1.0, 4.0); }, "大头螺距必须在 1.0 和 4.0 之间！"},
    {[](const Dlg& d) { return OutOf(d.m_doA, 1.0, 6.0); }, "锥度必须在 1.0 和 6.0 之间！"},
    {[](const Dlg& d) { return !(d.m_doWLength_OneTurn > 0.001 || d.m_doWLength_OneTurn < -0.001); },
     "请输入值: 牙锉每转一圈, W轴走多少！"},
    {[](const Dlg& d) { return !(d.m_doD_Min >= 0.0); }, "小头直径太小，请重新输入！"},
    // A thread of no length has no turns to compute.
    {[](const Dlg& d) { return !(d.m_doLw > 0.0); }, "螺纹长度必须大于0！"},
    // Every position of the task is written in whole micrometres: larger values are refused.
    {[](const Dlg& d) { return !MmFitsMicron(d.m_doD_Min); }, "小头直径太大，请重新输入！"},
    {[](const Dlg& d) { return !MmFitsMicron(d.m_doLw); }, "螺纹长度太大，请重新输入！"},
    {[](const Dlg& d) { return !MmFitsMicron(d.m_doWLength_OneTurn); }, "牙锉每转一圈, W轴走的距离太大！"},
    {[](const Dlg& d) { return !MmFitsMicron(MostTurns(d) * d.m_doWLength_OneTurn); }, "螺纹圈数太多，请重新输入！"},
};

// The control ids are not consecutive, so they are looked up by method: method 2 shows control 292
// with bitmap 176.
const int kPictures[4] = {288, 291, 292, 293};
const UINT kMethodBitmaps[4] = {174, 175, 176, 177};
}  // namespace

BEGIN_MESSAGE_MAP(CDlgCmdCreateDentalFileTsk, CDlgSpecialTaskBase)
  ON_BN_CLICKED(294, OnMethod1)
  ON_BN_CLICKED(295, OnMethod2)
  ON_BN_CLICKED(296, OnMethod3)
  ON_BN_CLICKED(297, OnMethod4)
  ON_CBN_SELCHANGE(289, OnSelChangeWhorled)
  ON_EN_CHANGE(155, OnChangeAngle)
  ON_BN_CLICKED(306, OnCheckData)
END_MESSAGE_MAP()

CDlgCmdCreateDentalFileTsk::CDlgCmdCreateDentalFileTsk(CWnd* pParent)
    : CDlgSpecialTaskBase(IDD_CREATE_DENTAL_FILE_TSK, pParent) {
  // Must happen before OnInitDialog, which loads these bitmaps by number.
  RegisterDentalMethodPictures();
}

void CDlgCmdCreateDentalFileTsk::DoDataExchange(CDataExchange* pDX) {
  CDlgSpecialTaskBase::DoDataExchange(pDX);
  DDX_Control(pDX, 289, m_cbWhorled);
  DDX_Text(pDX, 156, m_doD_Min);
  DDX_Text(pDX, 157, m_doPitch_Min);
  DDX_Text(pDX, 159, m_doPitch_Max);
  DDX_Text(pDX, 155, m_doA);
  DDX_Text(pDX, 158, m_doLw);
  // DDX_Radio gives -1 when no button is chosen. The local copy keeps that out of m_nMethod, which
  // must stay within 0 to 3.
  int method = m_nMethod;
  DDX_Radio(pDX, 294, method);
  if (pDX->m_bSaveAndValidate && method >= 0) m_nMethod = method;
  DDX_Text(pDX, IDC_TSK_W_TRAVEL, m_doWLength_OneTurn);
}

BOOL CDlgCmdCreateDentalFileTsk::OnInitDialog() {
  CDialog::OnInitDialog();
  Load_Ini();
  for (const char* item : {"1", "2", "3", "4"}) m_cbWhorled.AddString(item);
  // The list index is one below the number of starts. Load_Ini has already limited the number to 1
  // to 4, so the index always meets an entry.
  m_cbWhorled.SetCurSel(m_nWhorledNumber - 1);
  // Each method's picture control shows its bitmap (174 to 177).
  for (int k = 0; k < 4; ++k)
    if (auto* picture = static_cast<CStatic*>(GetDlgItem(kPictures[k])); picture && m_bmMethod[k].LoadBitmap(kMethodBitmaps[k]))
      picture->SetBitmap(m_bmMethod[k]);
  ShowMethod(m_nMethod);
  UpdateData(FALSE);
  // Set last: filling the edits above sends change messages too, and OnChangeAngle would then read
  // back controls that are only partly filled.
  m_bReady = true;
  return TRUE;
}

void CDlgCmdCreateDentalFileTsk::Load_Ini() {
  const CString file = SpecialTaskIniFile();
  char text[128] = {};
  GetPrivateProfileString(kSection, "m_strFilePath", "请选择文件", text, sizeof text, file);
  m_strFilePath = text;
  m_bRememberFilePath = GetPrivateProfileInt(kSection, "m_bRememberFilePath", 1, file) != 0 ? 1 : 0;
  m_bUPulse_StartToWhorled = GetPrivateProfileInt(kSection, "m_bUPulse_StartToWhorled", 1, file) != 0 ? 1 : 0;
  for (const auto& row : kIntegers) this->*row.member = GetPrivateProfileInt(kSection, row.key, row.def, file);
  LoadIniDoubles(*this, kSection, kNumbers);
  // The list offers one to four starts and four methods.
  if (m_nWhorledNumber < 1 || m_nWhorledNumber > 4) m_nWhorledNumber = 1;
  // A method outside the range would leave all four pictures hidden, so it falls back to the
  // first.
  if (m_nMethod < 0 || m_nMethod > 3) m_nMethod = 0;
}

void CDlgCmdCreateDentalFileTsk::Save_Ini() {
  const CString file = SpecialTaskIniFile();
  WritePrivateProfileString(kSection, "m_strFilePath", m_strFilePath, file);
  WriteIniInt(kSection, "m_bRememberFilePath", m_bRememberFilePath, file);
  WriteIniInt(kSection, "m_bUPulse_StartToWhorled", m_bUPulse_StartToWhorled, file);
  for (const auto& row : kIntegers) WriteIniInt(kSection, row.key, this->*row.member, file);
  SaveIniDoubles(*this, kSection, kNumbers);
}

BOOL CDlgCmdCreateDentalFileTsk::Check_Data() { return RunDataChecks(*this, kChecks); }

void CDlgCmdCreateDentalFileTsk::ShowMethod(int method) {
  m_nMethod = method;
  // Exactly one picture stays visible; the three others are hidden on each call.
  for (int k = 0; k < 4; ++k)
    if (CWnd* picture = GetDlgItem(kPictures[k])) picture->ShowWindow(k == method ? SW_SHOW : SW_HIDE);
}

void CDlgCmdCreateDentalFileTsk::OnSelChangeWhorled() { m_nWhorledNumber = m_cbWhorled.GetCurSel() + 1; }

void CDlgCmdCreateDentalFileTsk::OnChangeAngle() {
  if (m_bReady) UpdateData(TRUE);
}

void CDlgCmdCreateDentalFileTsk::OnCheckData() {
  // Stops on a text that cannot be read, since the members would not match what is on the screen.
  if (!UpdateData(TRUE)) return;
  Check_Data();
  UpdateData(FALSE);
}

void CDlgCmdCreateDentalFileTsk::OnOK() {
  CWnd* focus = GetFocus();
  // Enter in the angle field only takes the value over and leaves the dialog open. A click on OK
  // moves the focus to the button first and so goes on to the base class.
  if (focus && focus->GetDlgCtrlID() == 155) {
    UpdateData(TRUE);
    return;
  }
  CDlgSpecialTaskBase::OnOK();
}
