/*
 * Runs the advanced settings dialog: it fills its members from an INI section, shows them, follows
 * the clicks and on OK writes them to the file and into the shared settings object. A choice
 * between two options is held twice, as a radio index of 0 or 1 for the dialog exchange and as a
 * pair of flags for the users of the settings. The radio handlers set the index and let an Apply
 * method derive the flags, while the check box handlers change a flag and repaint the button from
 * it. Clicks and the defaults button touch members and screen, so nothing is stored before OK.
 */
#include "plugin/menus/DlgCmdSettingEx.h"

#include <cstdlib>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

namespace {

// The keys in this section are spelled like the members. Changing a key string makes the stored
// value unreachable, and the read then falls back to its default.
const char kSectionEx[] = "CGlobalParam_Ex";

CString SettingsFile() {
  CString strFile;
  strFile.Format("%s\\VoskArx.INI", (LPCTSTR)g_pLangStrings->m_strArxPath);
  return strFile;
}

// A missing key gives nDefault. A stored number counts as true when it is exactly 1, so 2 reads as
// false.
bool ReadFlag(const char* key, int nDefault, const CString& strFile) {
  return GetPrivateProfileIntA(kSectionEx, key, nDefault, strFile) == 1;
}

// The default is text because it takes the same path through atof as a stored value. It stands in
// for a missing key; a key that is present but empty or not numeric gives 0.0.
double ReadDouble(const char* key, const char* pszDefault, const CString& strFile) {
  char szBuf[128];
  GetPrivateProfileStringA(kSectionEx, key, pszDefault, szBuf, sizeof(szBuf), strFile);
  return atof(szBuf);
}

void WriteInt(const char* key, int value, const CString& strFile) {
  CString strValue;
  strValue.Format("%d", value);
  WritePrivateProfileStringA(kSectionEx, key, strValue, strFile);
}

// "%f" keeps six decimals, so 0.0005 is stored as 0.000500 and anything finer is rounded away.
void WriteDouble(const char* key, double value, const CString& strFile) {
  CString strValue;
  strValue.Format("%f", value);
  WritePrivateProfileStringA(kSectionEx, key, strValue, strFile);
}

// The controls that only matter while the cross check is on.
const int kCrossCheckControls[] = {113, 244, 245, 240, 241, 242, 243};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgCmdSettingEx, CDialog)
  ON_BN_CLICKED(1, OnOK)
  ON_BN_CLICKED(105, OnCheckCrossCheck)
  ON_BN_CLICKED(183, OnDefaults)
  ON_BN_CLICKED(111, OnCheckTaiJie)
  ON_BN_CLICKED(240, OnRadioByNum)
  ON_BN_CLICKED(241, OnRadioByLength)
  ON_BN_CLICKED(242, OnRadioDelete)
  ON_BN_CLICKED(243, OnRadioToPoint)
  ON_BN_CLICKED(244, OnRadioCheckAll)
  ON_BN_CLICKED(245, OnRadioCheckFirst)
  ON_BN_CLICKED(112, OnCheckMidVersion)
  ON_BN_CLICKED(114, OnCheckNewVersion)
END_MESSAGE_MAP()

CDlgCmdSettingEx::CDlgCmdSettingEx(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_bCrossCheck(true),
      m_nCrossCheck_Num(4),
      m_bCrossCheck_All(true),
      m_bCrossCheck_First(false),
      m_bCrossCheck_Deal_Delete(false),
      m_bCrossCheck_Deal_ToPoint(true),
      m_bCrossCheck_Deal_ByNum(true),
      m_bCrossCheck_Deal_ByLength(false),
      m_doClearAngleLimit(160.0),
      m_doTlrc_Contiguous(0.0005),
      m_doTlrc_SameLine(0.0005),
      m_doTlrc_SameArc(0.0005),
      m_bTaiJie_NeiKong(false),
      m_nRadioPart(0),
      m_nRadioDeal(1),
      m_nRadioCheck(0),
      m_bTaperVersion_Mid(false) {
  // The lookup keeps a second dialog object from registering the same template again.
  if (kes::ui::FindDialogTemplate(IDD) == nullptr) RegisterDlgTemplate_SettingEx();
}

CDlgCmdSettingEx::~CDlgCmdSettingEx() = default;

void CDlgCmdSettingEx::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 105, m_btnCrossCheck);
  DDX_Text(pDX, 113, m_nCrossCheck_Num);
  DDX_Text(pDX, 368, m_doTlrc_Contiguous);
  DDX_Text(pDX, 369, m_doTlrc_SameLine);
  DDX_Text(pDX, 1003, m_doTlrc_SameArc);
  DDX_Text(pDX, 180, m_doClearAngleLimit);
  DDX_Control(pDX, 111, m_btnTaiJie);
  // The id names the first button of a group and the member receives the position within it, so
  // 240 gives 0 and 241 gives 1. This relies on the template keeping the two buttons adjacent,
  // with WS_GROUP on the first and on the control after the second.
  DDX_Radio(pDX, 240, m_nRadioPart);
  DDX_Radio(pDX, 242, m_nRadioDeal);
  DDX_Radio(pDX, 244, m_nRadioCheck);
  DDX_Control(pDX, 112, m_btnTaperMid);
  DDX_Control(pDX, 114, m_btnTaperNew);
}

BOOL CDlgCmdSettingEx::OnInitDialog() {
  // The base call runs the first exchange, which attaches the button members to their controls.
  // The SetCheck calls further down need that, and the second exchange then shows the values just
  // loaded.
  CDialog::OnInitDialog();
  LoadSettingsEx();
  UpdateData(FALSE);
  UpdateCrossCheckControls();
  ApplyDealMode();
  ApplyCheckMode();
  ShowTaiJie();
  ShowTaperVersion();
  return TRUE;
}

// The fallback values here match those in the constructor and in OnDefaults; a changed default has
// to be changed in all three places.
void CDlgCmdSettingEx::LoadSettingsEx() {
  const CString strFile = SettingsFile();
  m_bCrossCheck = ReadFlag("m_bCrossCheck", 1, strFile);
  m_nCrossCheck_Num = (int)GetPrivateProfileIntA(kSectionEx, "m_nCrossCheck_Num", 4, strFile);
  m_bCrossCheck_All = ReadFlag("m_bCrossCheck_All", 1, strFile);
  // No key exists for this flag; it is the opposite of m_bCrossCheck_All, so the two cannot
  // disagree after loading.
  m_bCrossCheck_First = !m_bCrossCheck_All;
  m_nRadioCheck = m_bCrossCheck_All ? 0 : 1;
  m_bCrossCheck_Deal_Delete = ReadFlag("m_bCrossCheck_Deal_Delete", 0, strFile);
  m_bCrossCheck_Deal_ToPoint = ReadFlag("m_bCrossCheck_Deal_ToPoint", 1, strFile);
  // Index 1 needs Delete off and ToPoint on. Contradictory pairs such as 1/1 or 0/0 give index 0,
  // and ApplyDealMode in OnInitDialog then turns them into a clean Delete choice.
  m_nRadioDeal = (!m_bCrossCheck_Deal_Delete && m_bCrossCheck_Deal_ToPoint) ? 1 : 0;
  m_bCrossCheck_Deal_ByNum = ReadFlag("m_bCrossCheck_Deal_ByNum", 1, strFile);
  m_bCrossCheck_Deal_ByLength = ReadFlag("m_bCrossCheck_Deal_ByLength", 0, strFile);
  m_nRadioPart = (!m_bCrossCheck_Deal_ByNum && m_bCrossCheck_Deal_ByLength) ? 1 : 0;
  m_doTlrc_Contiguous = ReadDouble("m_doTlrc_Contiguous", "0.0005", strFile);
  m_doTlrc_SameLine = ReadDouble("m_doTlrc_SameLine", "0.0005", strFile);
  m_doTlrc_SameArc = ReadDouble("m_doTlrc_SameArc", "0.0005", strFile);
  m_doClearAngleLimit = ReadDouble("m_doClearAngleLimit", "160.0", strFile);
  m_bTaiJie_NeiKong = ReadFlag("m_bTaiJie_NeiKong", 0, strFile);
  m_bTaperVersion_Mid = ReadFlag("m_bTaperVersion_Mid", 0, strFile);
}

void CDlgCmdSettingEx::SaveSettingsEx() {
  const CString strFile = SettingsFile();
  WriteInt("m_bCrossCheck", m_bCrossCheck ? 1 : 0, strFile);
  WriteInt("m_nCrossCheck_Num", m_nCrossCheck_Num, strFile);
  WriteInt("m_bCrossCheck_All", m_bCrossCheck_All ? 1 : 0, strFile);
  WriteInt("m_bCrossCheck_Deal_Delete", m_bCrossCheck_Deal_Delete ? 1 : 0, strFile);
  WriteInt("m_bCrossCheck_Deal_ToPoint", m_bCrossCheck_Deal_ToPoint ? 1 : 0, strFile);
  WriteInt("m_bCrossCheck_Deal_ByNum", m_bCrossCheck_Deal_ByNum ? 1 : 0, strFile);
  WriteInt("m_bCrossCheck_Deal_ByLength", m_bCrossCheck_Deal_ByLength ? 1 : 0, strFile);
  WriteDouble("m_doTlrc_Contiguous", m_doTlrc_Contiguous, strFile);
  WriteDouble("m_doTlrc_SameLine", m_doTlrc_SameLine, strFile);
  WriteDouble("m_doTlrc_SameArc", m_doTlrc_SameArc, strFile);
  WriteDouble("m_doClearAngleLimit", m_doClearAngleLimit, strFile);
  WriteInt("m_bTaiJie_NeiKong", m_bTaiJie_NeiKong ? 1 : 0, strFile);
  WriteInt("m_bTaperVersion_Mid", m_bTaperVersion_Mid ? 1 : 0, strFile);
}

void CDlgCmdSettingEx::OnOK() {
  if (!UpdateData(TRUE)) return;  // the exchange has shown its message; nothing is written
  SaveSettingsEx();
  CGlobalParam* p = g_pGlobalParam;
  p->m_doTlrc_Contiguous = m_doTlrc_Contiguous;
  p->m_doTlrc_SameLine = m_doTlrc_SameLine;
  p->m_doTlrc_SameArc = m_doTlrc_SameArc;
  p->m_bCrossCheck = m_bCrossCheck;
  p->m_nCrossCheck_Num = m_nCrossCheck_Num;
  p->m_bCrossCheck_All = m_bCrossCheck_All;
  // Copied although SaveSettingsEx writes no key for it, because the settings object holds both
  // flags of the pair.
  p->m_bCrossCheck_First = m_bCrossCheck_First;
  p->m_bCrossCheck_Deal_Delete = m_bCrossCheck_Deal_Delete;
  p->m_bCrossCheck_Deal_ToPoint = m_bCrossCheck_Deal_ToPoint;
  p->m_bCrossCheck_Deal_ByNum = m_bCrossCheck_Deal_ByNum;
  p->m_bCrossCheck_Deal_ByLength = m_bCrossCheck_Deal_ByLength;
  p->m_doClearAngleLimit = m_doClearAngleLimit;
  p->m_bTaiJie_NeiKong = m_bTaiJie_NeiKong;
  p->m_bTaperVersion_Mid = m_bTaperVersion_Mid;
  p->Save();
  CDialog::OnOK();
}

void CDlgCmdSettingEx::OnCheckCrossCheck() {
  // The member is toggled instead of reading the button. The automatic check box flips itself on
  // the same click, and the repaint from the member keeps the two in step.
  m_bCrossCheck = !m_bCrossCheck;
  UpdateCrossCheckControls();
}

// Resets the members and the screen but stores nothing, so Cancel still drops the reset. The Apply
// calls must follow the index assignments, since they derive the flags from them.
void CDlgCmdSettingEx::OnDefaults() {
  m_bCrossCheck = true;
  m_nCrossCheck_Num = 4;
  m_nRadioPart = 0;
  m_nRadioDeal = 1;
  m_nRadioCheck = 0;
  m_bTaiJie_NeiKong = false;
  m_bTaperVersion_Mid = false;
  UpdateCrossCheckControls();
  ApplyCheckMode();
  ApplyPartMode();
  ApplyDealMode();
  ShowTaiJie();
  ShowTaperVersion();
  m_doClearAngleLimit = 160.0;
  m_doTlrc_Contiguous = 0.0005;
  m_doTlrc_SameLine = 0.0005;
  m_doTlrc_SameArc = 0.0005;
  // Comes last so that the edit fields and radio buttons show the new values; text typed before
  // the click is overwritten without being read.
  UpdateData(FALSE);
}

void CDlgCmdSettingEx::OnCheckTaiJie() {
  m_bTaiJie_NeiKong = !m_bTaiJie_NeiKong;
  ShowTaiJie();
}

void CDlgCmdSettingEx::OnRadioByNum() {
  m_nRadioPart = 0;
  ApplyPartMode();
}

void CDlgCmdSettingEx::OnRadioByLength() {
  m_nRadioPart = 1;
  ApplyPartMode();
}

void CDlgCmdSettingEx::OnRadioDelete() {
  m_nRadioDeal = 0;
  ApplyDealMode();
}

void CDlgCmdSettingEx::OnRadioToPoint() {
  m_nRadioDeal = 1;
  ApplyDealMode();
}

void CDlgCmdSettingEx::OnRadioCheckAll() {
  m_nRadioCheck = 0;
  ApplyCheckMode();
}

void CDlgCmdSettingEx::OnRadioCheckFirst() {
  m_nRadioCheck = 1;
  ApplyCheckMode();
}

void CDlgCmdSettingEx::OnCheckMidVersion() {
  // Sets the flag instead of toggling it, so a click on the box that is already checked leaves the
  // choice as it was; the repaint restores the mark which the automatic check box has just
  // removed.
  m_bTaperVersion_Mid = true;
  ShowTaperVersion();
}

void CDlgCmdSettingEx::OnCheckNewVersion() {
  m_bTaperVersion_Mid = false;
  ShowTaperVersion();
}

// Paints the check box and enables or greys the dependent controls. Greyed controls keep their
// values, which OK still reads and saves.
void CDlgCmdSettingEx::UpdateCrossCheckControls() {
  m_btnCrossCheck.SetCheck(m_bCrossCheck ? BST_CHECKED : BST_UNCHECKED);
  for (int id : kCrossCheckControls)
    if (CWnd* pCtrl = GetDlgItem(id)) pCtrl->EnableWindow(m_bCrossCheck ? TRUE : FALSE);
}

void CDlgCmdSettingEx::ApplyPartMode() {
  m_bCrossCheck_Deal_ByNum = m_nRadioPart == 0;
  m_bCrossCheck_Deal_ByLength = m_nRadioPart != 0;
}

void CDlgCmdSettingEx::ApplyDealMode() {
  m_bCrossCheck_Deal_Delete = m_nRadioDeal == 0;
  m_bCrossCheck_Deal_ToPoint = m_nRadioDeal != 0;
}

void CDlgCmdSettingEx::ApplyCheckMode() {
  m_bCrossCheck_All = m_nRadioCheck == 0;
  m_bCrossCheck_First = m_nRadioCheck != 0;
}

void CDlgCmdSettingEx::ShowTaiJie() {
  m_btnTaiJie.SetCheck(BST_UNCHECKED);
  if (m_bTaiJie_NeiKong) m_btnTaiJie.SetCheck(BST_CHECKED);
}

// The two check boxes act as one exclusive choice. Both are cleared first, then the one matching
// the flag is set, so exactly one ends up checked.
void CDlgCmdSettingEx::ShowTaperVersion() {
  m_btnTaperMid.SetCheck(BST_UNCHECKED);
  m_btnTaperNew.SetCheck(BST_UNCHECKED);
  if (m_bTaperVersion_Mid) m_btnTaperMid.SetCheck(BST_CHECKED);
  else m_btnTaperNew.SetCheck(BST_CHECKED);
}
