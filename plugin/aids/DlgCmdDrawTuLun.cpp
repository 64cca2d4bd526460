/*
 * Shows a base point, a list of polar nodes and entry fields for a radius and an angle, and keeps
 * the angle's degree and radian fields in step. Opening the dialog sets up the list columns and
 * then goes through a text file in the data folder. A change in one angle field is converted and
 * written to the other; m_bDegreeFocus, set when either field gains the focus, decides which of
 * them is the source.
 */
#include "plugin/aids/DlgCmdDrawTuLun.h"

#include <iterator>

#include "plugin/core/TriLangTemplates.h"
#include "plugin/core/LangStrings.h"

namespace {
constexpr UINT kTemplate = 303;
constexpr double kPi = 3.141592653589793;
int g_nAddNodeClicks = 0;  // one counter for the whole module

using kes::ui::DlgItemKind;
constexpr DWORD kEdit = aids::kEditStyle;

// The captions are given in the first language column only. The IDs must match the message map and
// DoDataExchange below, while -1 marks rows the code never addresses.
const aids::TriRow kRows[] = {
    {-1, DlgItemKind::GroupBox, "基点坐标", nullptr, nullptr, WS_GROUP},
    {-1, DlgItemKind::Label, "X =", nullptr, nullptr, WS_GROUP},
    {217, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit},
    {-1, DlgItemKind::Label, "Y =", nullptr, nullptr, WS_GROUP},
    {218, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit},
    {-1, DlgItemKind::GroupBox, "节点", nullptr, nullptr, WS_GROUP},
    {424, DlgItemKind::ListCtrl, nullptr, nullptr, nullptr, WS_GROUP | WS_TABSTOP | WS_BORDER | LVS_REPORT},
    {-1, DlgItemKind::Label, "极径R=", nullptr, nullptr, WS_GROUP},
    {219, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit},
    {-1, DlgItemKind::Label, "mm", nullptr, nullptr, WS_GROUP},
    {-1, DlgItemKind::Label, "极角Q=", nullptr, nullptr, WS_GROUP},
    {220, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit},
    {-1, DlgItemKind::Label, "deg", nullptr, nullptr, WS_GROUP},
    {221, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit},
    {-1, DlgItemKind::Label, "radian", nullptr, nullptr, WS_GROUP},
    {425, DlgItemKind::PushButton, "添加节点", nullptr, nullptr, WS_GROUP | WS_TABSTOP},
    {426, DlgItemKind::PushButton, "删除节点", nullptr, nullptr, WS_TABSTOP},
    {427, DlgItemKind::PushButton, "上移节点", nullptr, nullptr, WS_TABSTOP},
    {428, DlgItemKind::PushButton, "下移节点", nullptr, nullptr, WS_TABSTOP},
    {1, DlgItemKind::DefPushButton, "确定", nullptr, nullptr, WS_GROUP | WS_TABSTOP},
    {2, DlgItemKind::PushButton, "取消", nullptr, nullptr, WS_TABSTOP},
};
// A single version is registered, under the same ID the constructor passes to CDialog.
const aids::TriVersion kVersions[] = {{kTemplate, "凸轮--- Brennic中走丝软件", aids::kZh}};
}  // namespace

void RegisterDlgTemplates_TuLun() {
  aids::RegisterTriTemplates(kRows, std::size(kRows), kVersions, std::size(kVersions));
}

IMPLEMENT_DYNAMIC(CDlgCmdDrawTuLun, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdDrawTuLun, CDialog)
  ON_BN_CLICKED(425, OnAddNode)
  ON_BN_CLICKED(426, OnDeleteNode)
  ON_BN_CLICKED(427, OnMoveNodeUp)
  ON_BN_CLICKED(428, OnMoveNodeDown)
  ON_EN_SETFOCUS(221, OnSetFocusAngleRad)
  ON_EN_SETFOCUS(220, OnSetFocusAngleDeg)
  ON_EN_CHANGE(221, OnChangeAngleRad)
  ON_EN_CHANGE(220, OnChangeAngleDeg)
END_MESSAGE_MAP()

CDlgCmdDrawTuLun::CDlgCmdDrawTuLun() : CDialog(kTemplate, nullptr) {
  // Looking the template up first keeps a second dialog object from registering it again.
  if (kes::ui::FindDialogTemplate(kTemplate) == nullptr) RegisterDlgTemplates_TuLun();
}

void CDlgCmdDrawTuLun::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 424, m_listNodes);
  // The angle fields are bound both as controls and as values: the change handlers write one
  // field's text through its control without refilling the whole dialog.
  DDX_Control(pDX, 220, m_editDeg);
  DDX_Control(pDX, 221, m_editRad);
  DDX_Text(pDX, 217, m_doBaseX);
  DDX_Text(pDX, 218, m_doBaseY);
  DDX_Text(pDX, 219, m_doRadius);
  DDX_Text(pDX, 220, m_doAngleDeg);
  DDX_Text(pDX, 221, m_doAngleRad);
}

BOOL CDlgCmdDrawTuLun::OnInitDialog() {
  CDialog::OnInitDialog();
  // The columns can be added only after the base call, whose data exchange binds m_listNodes.
  InitNodeList();
  ReadTuLunFile();
  return TRUE;
}

void CDlgCmdDrawTuLun::InitNodeList() {
  const CLangStrings& L = *g_pLangStrings;
  // The order here fixes the column numbers SetNodeRow relies on: number, radius, degrees,
  // radians.
  const CString* titles[4] = {&L.m_strPolarColNo, &L.m_strPolarColRadius, &L.m_strPolarColAngleDeg,
                              &L.m_strPolarColAngleRad};
  const int widths[4] = {40, 70, 70, 70};
  for (int c = 0; c < 4; ++c) {
    m_listNodes.InsertColumn(c, *titles[c]);
    m_listNodes.SetColumnWidth(c, widths[c]);
  }
}

// Returns 1 once the file has been opened and read to its end, and beeps and returns 0 if it
// cannot be opened.
int CDlgCmdDrawTuLun::ReadTuLunFile() {
  CString path;
  path.Format("%s\\TuLun.txt", (LPCTSTR)g_pLangStrings->m_strDataPath);
  CStdioFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeText)) {
    MessageBeep(MB_OK);
    return 0;
  }
  CString line;
  while (file.ReadString(line)) {
    line.Trim();
    // The empty test has to come first, since an empty line has no first character to compare.
    if (line.IsEmpty() || line[0] == ';') continue;  // a comment
    // No other line is interpreted.
  }
  file.Close();
  return 1;
}

// Rewrites row n, or inserts it when n is not below the row count: with three rows, n = 3 adds a
// fourth. Rows count from 0, and the same n is shown in the first column.
void CDlgCmdDrawTuLun::SetNodeRow(int n, double radius, double degrees, double radians) {
  CString text;
  text.Format("%d", n);
  if (n >= m_listNodes.GetItemCount()) m_listNodes.InsertItem(n, text);
  else m_listNodes.SetItemText(n, 0, text);
  const double values[3] = {radius, degrees, radians};
  for (int c = 0; c < 3; ++c) {
    text.Format("%f", values[c]);
    // Column 0 holds the number, so the values start one column further on.
    m_listNodes.SetItemText(n, c + 1, text);
  }
}

void CDlgCmdDrawTuLun::OnAddNode() {
  ++g_nAddNodeClicks;
  CString text;
  text.Format("%.d", g_nAddNodeClicks);
  m_editRad.SetWindowText(text);
}

void CDlgCmdDrawTuLun::OnDeleteNode() {}
void CDlgCmdDrawTuLun::OnMoveNodeUp() {}
void CDlgCmdDrawTuLun::OnMoveNodeDown() {}
void CDlgCmdDrawTuLun::OnSetFocusAngleRad() { m_bDegreeFocus = 0; }
void CDlgCmdDrawTuLun::OnSetFocusAngleDeg() { m_bDegreeFocus = 1; }

void CDlgCmdDrawTuLun::OnChangeAngleRad() {
  // Setting the other field's text raises its change notification too. The focus flag stops that
  // handler before it reads anything; without it the two fields would keep rewriting each other.
  // An entry that is not a number leaves the other field as it was.
  if (m_bDegreeFocus != 0 || !UpdateData(TRUE)) return;
  // The field shows six decimals, so 3.141593 typed as radians appears as 180.000020 degrees.
  m_doAngleDeg = m_doAngleRad / kPi * 180.0;
  CString text;
  text.Format("%f", m_doAngleDeg);
  m_editDeg.SetWindowText(text);
}

void CDlgCmdDrawTuLun::OnChangeAngleDeg() {
  if (m_bDegreeFocus == 0 || !UpdateData(TRUE)) return;
  // An entry of 90 degrees gives 1.570796 in the radian field, while the member keeps the
  // unrounded value until the controls are next read.
  m_doAngleRad = m_doAngleDeg * kPi / 180.0;
  CString text;
  text.Format("%f", m_doAngleRad);
  m_editRad.SetWindowText(text);
}
