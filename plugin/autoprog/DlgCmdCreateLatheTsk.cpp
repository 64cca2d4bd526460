/*
 * Holds the values of a turning task: two diameters, a length, the X feed and the W travel for
 * each turn, plus one process record. The table of numbers serves both loading and saving, so a
 * row added there is covered in both directions. Check_Data tests the members, which must have
 * been exchanged with the controls beforehand.
 */
#include "plugin/autoprog/DlgCmdCreateLatheTsk.h"

#include "common/path/TrackParamIni.h"
#include "common/taskio/MicroMeter.h"
#include "plugin/autoprog/AutoprogTemplates.h"

namespace {
constexpr const char* kSection = "CreateLatheTsk";

// Each row joins an INI key, its default text and the member; renaming a key would lose the value
// that users have stored.
const IniDoubleField<CDlgCmdCreateLatheTsk> kNumbers[] = {
    {"m_doD1", "18", &CDlgCmdCreateLatheTsk::m_doD1},
    {"m_doD2", "17.8", &CDlgCmdCreateLatheTsk::m_doD2},
    {"m_doL", "30.0", &CDlgCmdCreateLatheTsk::m_doL},
    {"m_doXLength_OneTurn", "0.5", &CDlgCmdCreateLatheTsk::m_doXLength_OneTurn},
    {"m_doWLength_OneTurn", "6.28318531", &CDlgCmdCreateLatheTsk::m_doWLength_OneTurn},
};

// The checks in order: the first value out of its range, with its message.
const DataCheck<CDlgCmdCreateLatheTsk> kChecks[] = {
    {[](const CDlgCmdCreateLatheTsk& d) { return !(d.m_doD1 >= 0.001); }, "D1太小"},
    {[](const CDlgCmdCreateLatheTsk& d) { return !(d.m_doD2 >= 0.001); }, "D2太小"},
    {[](const CDlgCmdCreateLatheTsk& d) { return d.m_doD2 > d.m_doD1; }, "D1必须大于D2"},
    {[](const CDlgCmdCreateLatheTsk& d) { return !(d.m_doL >= 0.001); }, "L太小"},
    {[](const CDlgCmdCreateLatheTsk& d) { return !(d.m_doXLength_OneTurn >= 0.001); }, "X进给量太小"},
    {[](const CDlgCmdCreateLatheTsk& d) { return !(d.m_doWLength_OneTurn >= 0.01); },
     "工件转一圈U轴走的距离不能小于0.01mm"},
    // Every position of the task is written in whole micrometres: larger values are refused.
    {[](const CDlgCmdCreateLatheTsk& d) { return !MmFitsMicron(d.m_doD1); }, "D1太大"},
    {[](const CDlgCmdCreateLatheTsk& d) { return !MmFitsMicron(d.m_doL); }, "L太大"},
    {[](const CDlgCmdCreateLatheTsk& d) { return !MmFitsMicron(d.m_doXLength_OneTurn); }, "X进给量太大"},
    {[](const CDlgCmdCreateLatheTsk& d) { return !MmFitsMicron(d.m_doWLength_OneTurn); },
     "工件转一圈U轴走的距离太大"},
    {[](const CDlgCmdCreateLatheTsk& d) {
       // The length divided by the feed gives the turns: 30 / 0.5 = 60, and 60 * 6.28318531 is
       // about 377 mm of travel. The earlier row refuses a feed below 0.001, which keeps the
       // divisor away from zero.
       return !MmFitsMicron(d.m_doL / d.m_doXLength_OneTurn * d.m_doWLength_OneTurn);
     },
     "工件转的圈数太多"},
};
}  // namespace

CDlgCmdCreateLatheTsk::CDlgCmdCreateLatheTsk(CWnd* pParent)
    : CDlgRotaryTaskBase(IDD_CREATE_LATHE_TSK, "车削", pParent) {}

void CDlgCmdCreateLatheTsk::DoDataExchange(CDataExchange* pDX) {
  CDlgRotaryTaskBase::DoDataExchange(pDX);
  DDX_Text(pDX, 584, m_doD1);
  DDX_Text(pDX, 585, m_doD2);
  DDX_Text(pDX, 156, m_doL);
  DDX_Text(pDX, 369, m_doXLength_OneTurn);
  DDX_Text(pDX, IDC_TSK_W_TRAVEL, m_doWLength_OneTurn);
}

BOOL CDlgCmdCreateLatheTsk::Check_Data() {
  // D2 has no upper limit of its own in the table: it may not exceed D1, and D1 is limited.
  return RunDataChecks(*this, kChecks);
}

void CDlgCmdCreateLatheTsk::Load_Ini() {
  LoadIniDoubles(*this, kSection, kNumbers);
  // The record is stored in the same section under its own name, which must be the same here and
  // in Save_Ini.
  ReadTrackParamFromIni(m_GY_oTrackParam, "m_GY_oTrackParam", kSection, SpecialTaskIniFile());
}

void CDlgCmdCreateLatheTsk::Save_Ini() {
  SaveIniDoubles(*this, kSection, kNumbers);
  WriteTrackParamToIni(m_GY_oTrackParam, "m_GY_oTrackParam", kSection, SpecialTaskIniFile());
}
