/*
 * Asks for three sizes of a wire change and for the pass it uses. The sizes are loaded from the
 * INI file at each opening, which replaces what the members held, and are written back on OK. The
 * pass count and index take another path: the caller sets them before DoModal, they fill the combo
 * box, and the index is updated from the selection without being saved.
 */
#include "plugin/commands/edit/DlgCmdEditWireChangePathEx.h"

#include <cstdlib>
#include <iterator>

#include "plugin/commands/edit/PassCombo.h"
#include "plugin/path/AcDbPath.h"

namespace {
constexpr const char* kSection = "WireChangePath";

using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// Template 342.
const Item kItems[] = {
    {-1, K::Picture, nullptr, 0, 8, 8, 110, 110, nullptr},
    {-1, K::Label, "长度 L( mm ):", 0, 126, 12, 80, 12, nullptr},
    {IDC_WC_LENGTH, K::Edit, nullptr, WS_TABSTOP, 210, 10, 50, 14, nullptr},
    {-1, K::Label, "换丝孔半径 Rc( mm ):", 0, 126, 32, 80, 12, nullptr},
    {IDC_WC_RADIUS, K::Edit, nullptr, WS_TABSTOP, 210, 30, 50, 14, nullptr},
    {-1, K::Label, "无缝切削间隙( mm ):", 0, 126, 52, 80, 12, nullptr},
    {IDC_WC_GAP, K::Edit, nullptr, WS_TABSTOP, 210, 50, 50, 14, nullptr},
    {-1, K::Label, "加工参数设置:", 0, 126, 72, 80, 12, nullptr},
    {IDC_WC_PASS, K::DropList, nullptr, WS_TABSTOP, 126, 86, 134, 60, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 150, 124, 50, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 210, 124, 50, 14, nullptr},
};
// Holds a pointer to kItems and its length, so the array must be defined first.
const kes::ui::DlgTemplate kTemplate = {IDD_EDIT_WIRECHANGE, "换丝轨迹参数设置", 270, 146, kItems, std::size(kItems)};


// The default is text because it goes through the same conversion as a stored value. It applies
// when the key is missing; a key whose text is not a number gives 0.0. Text beyond 127 characters
// is cut off.
double ReadDouble(LPCTSTR key, LPCTSTR def, LPCTSTR ini) {
  char text[128] = {};
  GetPrivateProfileString(kSection, key, def, text, sizeof text, ini);
  return std::atof(text);
}

void WriteDouble(LPCTSTR key, double value, LPCTSTR ini) {
  CString text;
  // Stores six decimals: 0.05 becomes "0.050000", and anything finer is rounded away.
  text.Format("%f", value);
  WritePrivateProfileString(kSection, key, text, ini);
}
}  // namespace

void RegisterWireChangeTemplate() {
  // Runs once, however many dialogs are constructed.
  static const bool once = (kes::ui::RegisterDialogTemplate(kTemplate), true);
  (void)once;
}

IMPLEMENT_DYNAMIC(CDlgCmdEditWireChangePathEx, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdEditWireChangePathEx, CDialog)
  ON_CBN_SELCHANGE(IDC_WC_PASS, OnSelChangeCut)
END_MESSAGE_MAP()

CDlgCmdEditWireChangePathEx::CDlgCmdEditWireChangePathEx(CWnd* pParent)
    : CDialog(IDD_EDIT_WIRECHANGE, pParent),
      m_doLength(5.0),
      m_doRadius_WireChange(1.0),
      m_doGap_NoScrap(0.05),
      m_nCutCount(1),
      m_nCutIndex(0) {
  RegisterWireChangeTemplate();
}

void CDlgCmdEditWireChangePathEx::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WC_PASS, m_comboCut);
  // Each size is read and then checked at once, so a failure points at the right field and the
  // fields after it are not read. The limits themselves are allowed: a gap of 0.1 passes, 0.11
  // does not.
  DDX_Text(pDX, IDC_WC_LENGTH, m_doLength);
  DDV_MinMaxDouble(pDX, m_doLength, 0.0, 500.0);
  DDX_Text(pDX, IDC_WC_RADIUS, m_doRadius_WireChange);
  DDV_MinMaxDouble(pDX, m_doRadius_WireChange, 0.0, 10.0);
  DDX_Text(pDX, IDC_WC_GAP, m_doGap_NoScrap);
  DDV_MinMaxDouble(pDX, m_doGap_NoScrap, 0.0, 0.1);
}

BOOL CDlgCmdEditWireChangePathEx::OnInitDialog() {
  // Attaches m_comboCut, which FillPassCombo needs. It also shows the constructor's sizes, which
  // the UpdateData(FALSE) below replaces with those of the INI file.
  CDialog::OnInitDialog();
  const CString ini = GetVoskArxIniPath();
  m_doLength = ReadDouble("m_doLength", "5.0", ini);
  m_doRadius_WireChange = ReadDouble("m_doRadius_WireChange", "1.0", ini);
  m_doGap_NoScrap = ReadDouble("m_doGap_NoScrap", "0.05", ini);
  FillPassCombo(m_comboCut, m_nCutCount, m_nCutIndex);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdEditWireChangePathEx::OnOK() {
  // A refused entry returns before anything is saved, so the INI file receives checked sizes from
  // here.
  if (!UpdateData(TRUE)) return;
  const int sel = m_comboCut.GetCurSel();
  // GetCurSel gives -1 when nothing is selected; the earlier index then stays.
  if (sel >= 0) m_nCutIndex = sel;
  const CString ini = GetVoskArxIniPath();
  WriteDouble("m_doLength", m_doLength, ini);
  WriteDouble("m_doRadius_WireChange", m_doRadius_WireChange, ini);
  WriteDouble("m_doGap_NoScrap", m_doGap_NoScrap, ini);
  EndDialog(IDOK);
}

void CDlgCmdEditWireChangePathEx::OnSelChangeCut() {
  // Reads and checks the sizes as well, so a wrong number is reported as soon as the pass is
  // changed; the new pass is taken all the same.
  UpdateData(TRUE);
  const int sel = m_comboCut.GetCurSel();
  if (sel >= 0) m_nCutIndex = sel;
}
