/*
 * Supplies the values of the spiral key dialog: it ties six numbers to their edit fields and to
 * the settings section, and refuses those that the task cannot hold. The base class drives it. Its
 * OnInitDialog calls Load_Ini before the fields are filled, and a target button exchanges the
 * fields, runs Check_Data and then Save_Ini. The two tables of member pointers and lambdas do the
 * work, so a new number needs an entry in kNumbers and an exchange line, and a check if its range
 * matters.
 */
#include "plugin/autoprog/DlgCmdCreateSpiralKeyTsk.h"

#include "common/path/TrackParamIni.h"
#include "common/taskio/MicroMeter.h"
#include "plugin/autoprog/AutoprogTemplates.h"

namespace {
constexpr const char* kSection = "CreateSpiralKeyTsk";
typedef CDlgCmdCreateSpiralKeyTsk Dlg;

// The default texts repeat the member initialisers in the header, so a missing key gives the same
// value as a new dialog.
const IniDoubleField<Dlg> kNumbers[] = {
    {"m_doD", "10.0", &Dlg::m_doD},
    {"m_doL", "30.0", &Dlg::m_doL},
    {"m_doH", "4.0", &Dlg::m_doH},
    {"m_doDaoCheng", "30.0", &Dlg::m_doDaoCheng},
    {"m_doWLength_OneTurn", "6.28318531", &Dlg::m_doWLength_OneTurn},
    {"m_doAngle_RotateAfterComplete", "0.0", &Dlg::m_doAngle_RotateAfterComplete},
};

// The checks in order: the first value out of its range, with its message.
const DataCheck<Dlg> kChecks[] = {
    {[](const Dlg& d) { return !(d.m_doD >= 0.01); }, "直径不能小于0.01"},
    {[](const Dlg& d) { return !(d.m_doL >= 0.01); }, "长度不能小于0.01"},
    {[](const Dlg& d) { return !(d.m_doH >= 0.01); }, "厚度不能小于0.01"},
    {[](const Dlg& d) { return d.m_doL < d.m_doH; }, "总长L不能小于厚度H"},
    {[](const Dlg& d) { return !(d.m_doDaoCheng >= 0.01); }, "导程太小"},
    {[](const Dlg& d) { return !(d.m_doWLength_OneTurn >= 0.01); }, "工件转一圈U轴走的距离不能小于0.01mm"},
    // Every position of the task is written in whole micrometres: larger values are refused.
    {[](const Dlg& d) { return !MmFitsMicron(d.m_doD); }, "直径太大"},
    {[](const Dlg& d) { return !MmFitsMicron(d.m_doL + d.m_doH); }, "长度太大"},
    {[](const Dlg& d) { return !MmFitsMicron(d.m_doDaoCheng); }, "导程太大"},
    {[](const Dlg& d) { return !MmFitsMicron(d.m_doWLength_OneTurn); }, "工件转一圈U轴走的距离太大"},
    {[](const Dlg& d) { return !MmFitsMicron(d.m_doL / d.m_doDaoCheng * d.m_doWLength_OneTurn); }, "工件转的圈数太多"},
    {[](const Dlg& d) { return !MmFitsMicron(d.m_doAngle_RotateAfterComplete / 360.0 * d.m_doWLength_OneTurn); },
     "加工完成后旋转角度太大"},
};
}  // namespace

CDlgCmdCreateSpiralKeyTsk::CDlgCmdCreateSpiralKeyTsk(CWnd* pParent)
    : CDlgRotaryTaskBase(IDD_CREATE_SPIRAL_KEY_TSK, "螺旋键", pParent) {}

void CDlgCmdCreateSpiralKeyTsk::DoDataExchange(CDataExchange* pDX) {
  CDlgRotaryTaskBase::DoDataExchange(pDX);
  DDX_Text(pDX, 303, m_doD);
  DDX_Text(pDX, 156, m_doL);
  DDX_Text(pDX, 368, m_doH);
  DDX_Text(pDX, 306, m_doDaoCheng);
  DDX_Text(pDX, IDC_TSK_W_TRAVEL, m_doWLength_OneTurn);
  DDX_Text(pDX, 304, m_doAngle_RotateAfterComplete);
}

// The order of the table matters: the least lead is tested before the entry that divides by it.
// With the defaults that entry tests 30 / 30 * 6.28318531, about 6.283 mm of W travel.
BOOL CDlgCmdCreateSpiralKeyTsk::Check_Data() {
  return RunDataChecks(*this, kChecks);
}

void CDlgCmdCreateSpiralKeyTsk::Load_Ini() {
  LoadIniDoubles(*this, kSection, kNumbers);
  // The cut's process record shares the section with the numbers, under its own key prefix.
  ReadTrackParamFromIni(m_GY_oTrackParam, "m_GY_oTrackParam", kSection, SpecialTaskIniFile());
}

void CDlgCmdCreateSpiralKeyTsk::Save_Ini() {
  SaveIniDoubles(*this, kSection, kNumbers);
  WriteTrackParamToIni(m_GY_oTrackParam, "m_GY_oTrackParam", kSection, SpecialTaskIniFile());
}
