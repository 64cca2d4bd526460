/*
 * Offers the wire positions and a list of wire radii, and keeps the last choice between sessions
 * in an INI section. On opening, the stored settings are loaded first and the combo box is filled
 * from them; a selection change then either takes over a listed radius or opens the second dialog
 * for a new one. The handlers count on a radius having the same index in the combo box as in
 * m_listMuSi, with the add entry right behind the last radius. Settings are written back on OK, so
 * Cancel also drops radii added meanwhile.
 */
#include "plugin/commands/create/DlgCmdEditDuiDao.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath.h"

namespace {

constexpr const char* kSection = "CDlgCmdEditDuiDao";
// Recognised by its position, index m_nNum_MuSi, and not by this text, so it has to stay the last
// entry.
constexpr const char* kAddEntry = "增加钼丝种类:";

// The default applies only when the key is missing; an entry that is present but not a number
// reads as 0.
double ReadDouble(LPCTSTR section, LPCTSTR key, LPCTSTR def, LPCTSTR ini) {
  char text[128] = {};
  GetPrivateProfileString(section, key, def, text, sizeof text, ini);
  return std::atof(text);
}

// The format must take exactly one double, as it goes unchecked into a variable argument list.
void WriteFormatted(LPCTSTR key, LPCTSTR format, double value, LPCTSTR ini) {
  CString text;
  text.Format(format, value);
  WritePrivateProfileString(kSection, key, text, ini);
}

void WriteInt(LPCTSTR key, int value, LPCTSTR ini) {
  CString text;
  text.Format("%d", value);
  WritePrivateProfileString(kSection, key, text, ini);
}

CString RadiusText(double r) {
  CString text;
  text.Format("%.4f", r);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdEditDuiDao, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdEditDuiDao, CDialog)
  ON_CBN_SELCHANGE(IDC_DUIDAO_RADIUS, OnSelChangeRadius)
END_MESSAGE_MAP()

CDlgCmdEditDuiDao::CDlgCmdEditDuiDao(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_nType_DuiDao(0),
      m_nNum_MuSi(0),
      m_bFirstIni(true),
      m_doMuSi_Curt(0.1),
      m_nSel_Curt(0),
      m_doMuSi_Prev(0.1),
      m_nSel_Prev(0) {
  RegisterDuiDaoTemplates();
}

void CDlgCmdEditDuiDao::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DUIDAO_RADIUS, m_cbRadius);
}

BOOL CDlgCmdEditDuiDao::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadSettings();
  FillRadiusList();
  // The position is not part of DoDataExchange: the base call above has already run that exchange,
  // before the stored value was loaded. It is therefore sent to the radio group separately here,
  // and fetched the same way in OnOK.
  CDataExchange dx(this, FALSE);
  DDX_Radio(&dx, IDC_DUIDAO_POS0, m_nType_DuiDao);
  return TRUE;
}

// Radii are appended, so m_listMuSi must be empty on entry.
void CDlgCmdEditDuiDao::LoadSettings() {
  const CString ini = GetVoskArxIniPath();
  m_bFirstIni = GetPrivateProfileInt(kSection, "m_bFirstIni", 1, ini) == 1;
  m_nType_DuiDao = static_cast<INT>(GetPrivateProfileInt(kSection, "m_nType_DuiDao", 0, ini));
  // Counts and entries are held to the list: a damaged count makes no list below 0 or one too
  // long to read, a chosen entry beyond the list is its first radius.
  m_nNum_MuSi = std::clamp(static_cast<INT>(GetPrivateProfileInt(kSection, "m_nNum_MuSi", 0, ini)), 0, kMaxRadii);
  for (int i = 0; i < m_nNum_MuSi; ++i) {
    CString key;
    key.Format("m_doMuSi_%d", i);
    m_listMuSi.AddTail(ReadDouble(kSection, key, "0.1", ini));
  }
  // A stored entry counts only if it lies within the list: with 3 radii, 0 to 2 keep their own
  // stored radius, while 3 falls back to entry 0 and the radius found there. The max with 1 lets
  // entry 0 pass for an empty list too, which FillRadiusList then starts.
  const auto entry = [&](const char* selKey, const char* radiusKey, INT& sel, double& radius) {
    sel = static_cast<INT>(GetPrivateProfileInt(kSection, selKey, 0, ini));
    radius = ReadDouble(kSection, radiusKey, "0.1", ini);
    if (sel >= 0 && sel < std::max(m_nNum_MuSi, 1)) return;
    sel = 0;
    CCurveHelper::GetDoubleAt(m_listMuSi, 0, radius);
  };
  entry("m_nSel_Curt", "m_doMuSi_Curt", m_nSel_Curt, m_doMuSi_Curt);
  entry("m_nSel_Prev", "m_doMuSi_Prev", m_nSel_Prev, m_doMuSi_Prev);
}

void CDlgCmdEditDuiDao::SaveSettings() const {
  const CString ini = GetVoskArxIniPath();
  WriteInt("m_bFirstIni", m_bFirstIni ? 1 : 0, ini);
  WriteInt("m_nType_DuiDao", m_nType_DuiDao, ini);
  WriteInt("m_nNum_MuSi", m_nNum_MuSi, ini);
  // Keys are numbered from 0 in list order, as LoadSettings reads them. Four decimals are kept, so
  // 0.09126 comes back as 0.0913. Higher-numbered keys left from a longer list do no harm, since
  // the stored count ends the reading.
  int i = 0;
  for (POSITION pos = m_listMuSi.GetHeadPosition(); pos != nullptr; ++i) {
    CString key;
    key.Format("m_doMuSi_%d", i);
    WriteFormatted(key, "%.4f", m_listMuSi.GetNext(pos), ini);
  }
  WriteFormatted("m_doMuSi_Curt", "%.4f", m_doMuSi_Curt, ini);
  WriteInt("m_nSel_Curt", m_nSel_Curt, ini);
  WriteFormatted("m_doMuSi_Prev", "%.4f", m_doMuSi_Prev, ini);
  WriteInt("m_nSel_Prev", m_nSel_Prev, ini);
}

// A first opening (or an empty list) starts the list with the default compensation of closed
// paths; a section that still says first opening but holds radii shows only the new one.
void CDlgCmdEditDuiDao::FillRadiusList() {
  m_cbRadius.ResetContent();
  if (m_bFirstIni || m_nNum_MuSi == 0) {
    const double r = ReadDouble("DefaultHFParam_Closed", "m_GY_doOffset", "0.1", GetVoskArxIniPath());
    m_listMuSi.AddTail(r);
    ++m_nNum_MuSi;
    m_cbRadius.AddString(RadiusText(r));
    m_cbRadius.AddString(kAddEntry);
    m_doMuSi_Curt = m_doMuSi_Prev = r;
    m_nSel_Curt = m_nSel_Prev = 0;
    m_cbRadius.SetCurSel(0);
    m_bFirstIni = false;
    return;
  }
  // InsertString keeps the given position even in a sorting combo box, which AddString would not,
  // so indexes match the list.
  int i = 0;
  for (POSITION pos = m_listMuSi.GetHeadPosition(); pos != nullptr; ++i)
    m_cbRadius.InsertString(i, RadiusText(m_listMuSi.GetNext(pos)));
  m_cbRadius.InsertString(m_nNum_MuSi, kAddEntry);
  m_cbRadius.SetCurSel(m_nSel_Curt);
}

void CDlgCmdEditDuiDao::OnSelChangeRadius() {
  m_nSel_Curt = m_cbRadius.GetCurSel();
  // With 2 radii the entries 0 and 1 are radii and 2 is the add entry.
  if (m_nSel_Curt != m_nNum_MuSi) {
    double r = 0.0;
    CCurveHelper::GetDoubleAt(m_listMuSi, m_nSel_Curt, r);
    m_doMuSi_Curt = r;
    m_doMuSi_Prev = m_doMuSi_Curt;
    m_nSel_Prev = m_nSel_Curt;
    return;
  }
  CDlgCmdEditDuiDao_AddMuSi dlg(IDD_EDIT_DUIDAO_ADDMUSI, nullptr);
  if (dlg.DoModal() == IDOK) {
    const double r = dlg.m_doMuSi;
    if (CCurveHelper::ValueIsInList(r, m_listMuSi)) {
      // Already listed: the current radius stays, and so does the entry that shows it.
      m_nSel_Curt = m_nSel_Prev;
      m_cbRadius.SetCurSel(m_nSel_Curt);
      return;
    }
    // The new radius takes the add entry's place and pushes it down by one: with 2 radii it lands
    // at index 2, which is already m_nSel_Curt, and the add entry moves to 3, the new count.
    m_cbRadius.InsertString(m_nNum_MuSi, RadiusText(r));
    m_listMuSi.AddTail(r);
    ++m_nNum_MuSi;
    m_doMuSi_Curt = m_doMuSi_Prev = r;
    m_nSel_Prev = m_nSel_Curt;
    m_cbRadius.SetCurSel(m_nSel_Curt);
    return;
  }
  // Cancelled: the combo box still shows the add entry, so the last real radius is selected again.
  m_doMuSi_Curt = m_doMuSi_Prev;
  m_nSel_Curt = m_nSel_Prev;
  m_cbRadius.SetCurSel(m_nSel_Curt);
}

void CDlgCmdEditDuiDao::OnOK() {
  // The radio group must be read before SaveSettings, or the old position would be stored.
  CDataExchange dx(this, TRUE);
  DDX_Radio(&dx, IDC_DUIDAO_POS0, m_nType_DuiDao);
  SaveSettings();
  CDialog::OnOK();
}

IMPLEMENT_DYNAMIC(CDlgCmdEditDuiDao_AddMuSi, CDialog)

CDlgCmdEditDuiDao_AddMuSi::CDlgCmdEditDuiDao_AddMuSi(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_doMuSi(0.1) {
  RegisterDuiDaoTemplates();
}

void CDlgCmdEditDuiDao_AddMuSi::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The range check has to follow the exchange of the same control directly, so that a refused
  // value returns the focus to this field. Both limits are themselves accepted.
  DDX_Text(pDX, IDC_ADDMUSI_RADIUS, m_doMuSi);
  // The wire radius is the compensation of closed paths it starts from: the compensation's range.
  DDV_MinMaxDouble(pDX, m_doMuSi, 0.0, kMaxRadius);
}
