/*
 * Puts up two small modal dialogs whose answers are read from public members once they close. In
 * the array dialog a radio group and eight clickable pictures both set m_nSortType, and
 * DoDataExchange keeps the buttons and the number in step. In the other, a one-second timer counts
 * down and ends through OnOK, the same way as its regular button, while OnCancel records the
 * irregular choice.
 */
#include "plugin/send/DlgSortDialogs.h"

#include <iterator>

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// Without SS_NOTIFY a static control sends no STN_CLICKED, and a click on a picture would never
// reach OnPicture.
constexpr DWORD kPicture = WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY;

// Radio buttons in group order, each with its picture (bitmaps 147..154 show the patterns).
const Item kArraySortItems[] = {
    {349, K::AutoRadioButton, "", WS_GROUP | WS_TABSTOP, 10, 10, 10, 10, nullptr},
    {248, K::Picture, "147", kPicture, 22, 10, 60, 50, nullptr},
    {350, K::AutoRadioButton, "", 0, 90, 10, 10, 10, nullptr},
    {249, K::Picture, "148", kPicture, 102, 10, 60, 50, nullptr},
    {351, K::AutoRadioButton, "", 0, 170, 10, 10, 10, nullptr},
    {250, K::Picture, "149", kPicture, 182, 10, 60, 50, nullptr},
    {239, K::AutoRadioButton, "", 0, 250, 10, 10, 10, nullptr},
    {251, K::Picture, "150", kPicture, 262, 10, 60, 50, nullptr},
    {352, K::AutoRadioButton, "", 0, 10, 70, 10, 10, nullptr},
    {252, K::Picture, "151", kPicture, 22, 70, 60, 50, nullptr},
    {353, K::AutoRadioButton, "", 0, 90, 70, 10, 10, nullptr},
    {253, K::Picture, "152", kPicture, 102, 70, 60, 50, nullptr},
    {354, K::AutoRadioButton, "", 0, 170, 70, 10, 10, nullptr},
    {254, K::Picture, "153", kPicture, 182, 70, 60, 50, nullptr},
    {355, K::AutoRadioButton, "", 0, 250, 70, 10, 10, nullptr},
    {255, K::Picture, "154", kPicture, 262, 70, 60, 50, nullptr},
    {1, K::DefPushButton, "确定", WS_GROUP | WS_TABSTOP, 190, 130, 60, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 262, 130, 60, 14, nullptr},
};

// The first text is fixed at 5 seconds and stays until the first tick, so it has to agree with the
// starting value of m_nCountdown.
const Item kSelectSortTypeItems[] = {
    {273, K::LabelCenter, "5 秒后自动进入规则排序选项！", 0, 10, 10, 200, 20, nullptr},
    {1, K::DefPushButton, "规则排序", WS_TABSTOP, 30, 40, 70, 16, nullptr},
    {2, K::PushButton, "不规则排序", WS_TABSTOP, 120, 40, 70, 16, nullptr},
};

const kes::ui::DlgTemplate kTemplates[] = {
    {IDD_EDIT_ARRAY_SORT, "规则排序加工顺序选择", 332, 150, kArraySortItems, std::size(kArraySortItems)},
    {IDD_SELECT_SORT_TYPE, "选择排序方式", 220, 66, kSelectSortTypeItems, std::size(kSelectSortTypeItems)},
};

constexpr UINT_PTR kCountdownTimer = 1;
constexpr COLORREF kCountdownColour = RGB(255, 0, 0);
}  // namespace

void RegisterSortDialogTemplates() {
  static const bool once = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)once;
}

// ---------------------------------------------------------------- CDlgCmdEditArraySort

BEGIN_MESSAGE_MAP(CDlgCmdEditArraySort, CDialog)
  ON_CONTROL_RANGE(STN_CLICKED, IDC_ARRAY_SORT_PICTURE, IDC_ARRAY_SORT_PICTURE + 7, OnPicture)
END_MESSAGE_MAP()

CDlgCmdEditArraySort::CDlgCmdEditArraySort(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nSortType(0) {
  RegisterSortDialogTemplates();
}

void CDlgCmdEditArraySort::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The number is the position within the radio group, not an id offset: button 239 comes fourth
  // and stands for 3. The group runs from the WS_GROUP style on 349 to the one on the OK button,
  // and the pictures between are not counted, so the order of the items in the template matters.
  DDX_Radio(pDX, IDC_ARRAY_SORT_FIRST, m_nSortType);
}

BOOL CDlgCmdEditArraySort::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CDlgCmdEditArraySort::OnPicture(UINT nID) {
  // Picture 251 gives 251 - 248 = 3; the exchange then checks the fourth button and clears the
  // others.
  m_nSortType = static_cast<int>(nID) - IDC_ARRAY_SORT_PICTURE;
  UpdateData(FALSE);
}

void CDlgCmdEditArraySort::OnOK() {
  UpdateData(TRUE);
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- CDlgCmdSelectSortType

BEGIN_MESSAGE_MAP(CDlgCmdSelectSortType, CDialog)
  ON_WM_TIMER()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDlgCmdSelectSortType::CDlgCmdSelectSortType(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nFontSize(200), m_bRegular(true), m_nCountdown(5) {
  RegisterSortDialogTemplates();
}

BOOL CDlgCmdSelectSortType::OnInitDialog() {
  CDialog::OnInitDialog();
  // The size is in tenths of a point, so 200 is 20 points. The label keeps only the font handle,
  // so the font must live as long as the dialog, hence a member.
  m_font.CreatePointFont(m_nFontSize, "宋体");
  if (CWnd* label = GetDlgItem(IDC_SORT_COUNTDOWN)) label->SetFont(&m_font);
  SetTimer(kCountdownTimer, 1000, nullptr);
  return TRUE;
}

void CDlgCmdSelectSortType::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kCountdownTimer) return;
  // Counting from 5, the ticks leave 4, 3, 2, 1 and 0, and the fifth one closes the dialog.
  --m_nCountdown;
  CString text;
  text.Format("%d 秒后自动进入规则排序选项！", m_nCountdown);
  if (CWnd* label = GetDlgItem(IDC_SORT_COUNTDOWN)) {
    label->SetWindowText(text);
    label->SetFont(&m_font);
  }
  if (m_nCountdown <= 0) {
    // Stopped before closing so that no later tick can call OnOK again.
    KillTimer(kCountdownTimer);
    OnOK();
  }
}

HBRUSH CDlgCmdSelectSortType::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // Set after the base handler, which may choose colours of its own; only the countdown label
  // turns red.
  if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_SORT_COUNTDOWN && pDC != nullptr) pDC->SetTextColor(kCountdownColour);
  return brush;
}

void CDlgCmdSelectSortType::OnOK() {
  m_bRegular = true;
  EndDialog(IDOK);
}

// Escape and the close box arrive here as well as the second button, so they too count as the
// irregular order. IDCANCEL is thus an answer, not an abort.
void CDlgCmdSelectSortType::OnCancel() {
  m_bRegular = false;
  EndDialog(IDCANCEL);
}
