/*
 * Builds the pane from a dialog template registered during static initialisation, since the
 * constructor passes only the template's id. OnCreate publishes the history control through
 * g_pNcHistoryCtrl and starts a timer; OnDestroy and the destructor withdraw the pointer. OnSize
 * stacks the two controls, and it, the timer and a command message share ApplyHistoryFont.
 */
#include "standalone/shell/DlgBarCmdView.h"

#include <cstring>

namespace {
const kes::ui::DlgItemTemplate kCmdViewItems[] = {
    {(int)kNcHistoryId, kes::ui::DlgItemKind::RichEdit, nullptr,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 455, 38, nullptr},
    {(int)kNcCommandEditId, kes::ui::DlgItemKind::Edit, nullptr,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL, 0, 40, 455, 14,
     nullptr},
};
const kes::ui::DlgTemplate kCmdViewTemplate = {
    kNcCmdViewTemplate, nullptr, 455, 56, kCmdViewItems, std::size(kCmdViewItems), "System", 10, 0};

bool RegisterTemplate() {
  kes::ui::RegisterDialogTemplate(kCmdViewTemplate);
  return true;
}
const bool kRegistered = RegisterTemplate();
}  // namespace

IMPLEMENT_DYNCREATE(CDlgBarCmdView, CFormView)

BEGIN_MESSAGE_MAP(CDlgBarCmdView, CFormView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_COMMAND(kNcApplyFontCommand, ApplyHistoryFont)
END_MESSAGE_MAP()

CDlgBarCmdView::CDlgBarCmdView() : CFormView(kNcCmdViewTemplate) {
  (void)kRegistered;
  g_pNcHistoryCtrl = nullptr;
}

CDlgBarCmdView::~CDlgBarCmdView() {
  // The comparison leaves the pointer alone when it names another pane's control.
  if (g_pNcHistoryCtrl == &m_wndHistory) g_pNcHistoryCtrl = nullptr;
}

void CDlgBarCmdView::DoDataExchange(CDataExchange* pDX) {
  CFormView::DoDataExchange(pDX);
  DDX_Control(pDX, (int)kNcHistoryId, m_wndHistory);
  DDX_Control(pDX, (int)kNcCommandEditId, m_wndCommand);
}

int CDlgBarCmdView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CFormView::OnCreate(lpcs) == -1) return -1;
  SetTimer(kNcFontTimer, kNcFontTimerDelay);
  g_pNcHistoryCtrl = &m_wndHistory;
  m_wndCommand.RefreshPrompt();  // laid out now that the field has a window
  return 0;
}

void CDlgBarCmdView::OnDestroy() {
  if (g_pNcHistoryCtrl == &m_wndHistory) g_pNcHistoryCtrl = nullptr;
  CFormView::OnDestroy();
}

void CDlgBarCmdView::OnSize(UINT nType, int cx, int cy) {
  CFormView::OnSize(nType, cx, cy);
  // A size message can arrive before DoDataExchange has attached both controls; there is nothing
  // to move then.
  if (!::IsWindow(m_wndHistory.m_hWnd) || !::IsWindow(m_wndCommand.m_hWnd)) return;
  CRect rc;
  GetClientRect(&rc);
  // In a client 100 pixels high the history ends at 75 and the field starts at 100 - 26 = 74, so
  // they overlap by one pixel row.
  m_wndHistory.MoveWindow(rc.left - 1, rc.top, rc.Width(), rc.Height() - 25);
  ApplyHistoryFont();
  m_wndCommand.MoveWindow(rc.left - 1, rc.bottom - kNcCommandEditHeight, rc.Width(), kNcCommandEditHeight);
}

void CDlgBarCmdView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kNcFontTimer) {
    CFormView::OnTimer(nIDEvent);
    return;
  }
  ApplyHistoryFont();
  // A Windows timer repeats until it is killed, so this makes it fire only once.
  KillTimer(kNcFontTimer);
}

void CDlgBarCmdView::ApplyHistoryFont() {
  if (!::IsWindow(m_wndHistory.m_hWnd)) return;
  LOGFONT lf{};
  lf.lfHeight = -13;  // 10 points
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(lf.lfFaceName, "Courier");
  // The dialog is never shown; it only converts the LOGFONT into a CHARFORMAT.
  CFontDialog dlg(&lf);
  CHARFORMAT cf;
  dlg.GetCharFormat(cf);
  // While CFE_AUTOCOLOR is set, a rich edit control ignores crTextColor and uses the system's text
  // colour.
  cf.dwEffects &= ~(DWORD)CFE_AUTOCOLOR;
  cf.crTextColor = RGB(0, 0, 0);
  m_wndHistory.SetDefaultCharFormat(cf);
}
