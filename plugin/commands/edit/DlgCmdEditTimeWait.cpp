/*
 * Asks for one wait time and leaves it in m_nWaitMS. The constructor registers the template and
 * sets 2000, and a caller may put in another value before DoModal, since opening the dialog shows
 * whatever the member holds. After OK the member holds the checked entry.
 */
#include "plugin/commands/edit/DlgCmdEditTimeWait.h"

#include <iterator>

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// Template 143.
const Item kItems[] = {
    {-1, K::Label, "延时时间:", 0, 12, 16, 40, 12, nullptr},
    {IDC_TW_WAIT, K::Edit, nullptr, WS_TABSTOP, 56, 14, 60, 14, nullptr},
    {-1, K::Label, "(毫秒)", 0, 120, 16, 30, 12, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 30, 40, 50, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 90, 40, 50, 14, nullptr},
};
const kes::ui::DlgTemplate kTemplate = {IDD_EDIT_TIMEWAIT, "延时点延时时间设置", 170, 62, kItems, std::size(kItems)};

}  // namespace

void RegisterTimeWaitTemplate() {
  // The static makes repeated construction of the dialog register the template once.
  static const bool once = (kes::ui::RegisterDialogTemplate(kTemplate), true);
  (void)once;
}

IMPLEMENT_DYNAMIC(CDlgCmdEditTimeWait, CDialog)

CDlgCmdEditTimeWait::CDlgCmdEditTimeWait(CWnd* pParent) : CDialog(IDD_EDIT_TIMEWAIT, pParent), m_nWaitMS(2000) {
  RegisterTimeWaitTemplate();
}

void CDlgCmdEditTimeWait::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The exchange must come before the check, which tests the number just read: 10000 passes, 10001
  // is refused.
  DDX_Text(pDX, IDC_TW_WAIT, m_nWaitMS);
  // The range is checked on the value as a double.
  DDV_MinMaxDouble(pDX, static_cast<double>(m_nWaitMS), 0.0, 10000.0);
}

BOOL CDlgCmdEditTimeWait::OnInitDialog() {
  CDialog::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdEditTimeWait::OnOK() {
  // Text that is not a number or lies out of range fails here and keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
