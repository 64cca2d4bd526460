/*
 * Runs the modeless panels for joining paths, choosing paths to send and sending taper tasks. Each
 * constructor picks a template id by language, CreateAndShow opens the window, and OnInitDialog
 * places it and sets the starting checks. Clicks, edits and the two buttons then go out through an
 * owner pointer, which may be null, and the command behind it does the work. An owner may destroy
 * the panel during its OK or Cancel call, so that call comes last in those handlers.
 */
#include "standalone/commands/path/NcSendPanels.h"

#include <cmath>
#include <cstdlib>

#include "standalone/framework/NcPanelPlacement.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"

// ---- CNcSendPanel ----

CNcSendPanel::CNcSendPanel(UINT nIDTemplate, CWnd* pMainWnd) : CDialog(nIDTemplate), m_pMainWnd(pMainWnd) {
  NcRegisterSendPanels();
}

// Create runs OnInitDialog before it returns, so the panel is already placed and filled in when it
// is shown.
BOOL CNcSendPanel::CreateAndShow(CWnd* pParent) {
  if (!Create(m_nIDTemplate, pParent)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CNcSendPanel::OnInitDialog() {
  CDialog::OnInitDialog();
  NcPlacePanelLowerRight(this, m_pMainWnd);
  return TRUE;
}

// The two bitmaps lie on the same spot, so each call shows one and hides the other. A panel
// without these controls is left alone.
void CNcSendPanel::ShowUnitBitmaps() {
  const bool mm = g_pNcSettings->m_bUnitIsMM != 0;
  if (CWnd* metric = GetDlgItem(kNcMetricBitmap)) metric->ShowWindow(mm ? SW_SHOW : SW_HIDE);
  if (CWnd* imperial = GetDlgItem(kNcImperialBitmap)) imperial->ShowWindow(mm ? SW_HIDE : SW_SHOW);
}

// ---- CNcDlgPathJoin ----

CNcDlgPathJoin::CNcDlgPathJoin(CWnd* pMainWnd)
    : CNcSendPanel(g_pNcLangStrings->TemplateOf(kNcPathJoinChinese, kNcPathJoinEnglish), pMainWnd) {}

// ---- CNcDlgSelectPath ----

BEGIN_MESSAGE_MAP(CNcDlgSelectPath, CDialog)
  ON_BN_CLICKED(1042, OnJoinDirect)
  ON_BN_CLICKED(1043, OnJoinPause)
END_MESSAGE_MAP()

CNcDlgSelectPath::CNcDlgSelectPath(CNcSelectPathOwner* pOwner, CWnd* pMainWnd)
    : CNcSendPanel(g_pNcLangStrings->TemplateOf(kNcSelectPathChinese, kNcSelectPathEnglish), pMainWnd), m_pOwner(pOwner) {}

BOOL CNcDlgSelectPath::OnInitDialog() {
  CNcSendPanel::OnInitDialog();
  ShowUnitBitmaps();
  // Setting the check from code sends no click, so SetJoinMode is not called for this preset; the
  // owner hears of a mode only when the user clicks a radio.
  CheckDlgButton(kNcJoinPause, BST_CHECKED);
  return TRUE;
}

void CNcDlgSelectPath::ShowCount(int count) {
  CString text;
  text.Format(g_pNcLangStrings->Text(NcText::SendSelectedCount), count);
  SetDlgItemText(kNcCountLabel, text);
}

// The panel handles a key first and the command line gets it second. The first step can end the
// command, as Enter does through OnOK, so afterwards only the locals and pMsg are used, no
// members.
BOOL CNcDlgSelectPath::PreTranslateMessage(MSG* pMsg) {
  CWnd* line = m_pOwner ? m_pOwner->CommandLineWindow() : nullptr;
  const bool key = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR;
  // Keys already addressed to the command line take the normal route; forwarding them would
  // deliver them twice.
  if (!key || line == nullptr || line->GetSafeHwnd() == nullptr || pMsg->hwnd == line->GetSafeHwnd())
    return CNcSendPanel::PreTranslateMessage(pMsg);
  // Returning TRUE below keeps the message loop from dispatching the key, so an unhandled one is
  // translated and dispatched here. Without this, typing would not reach the panel's own controls.
  if (!CNcSendPanel::PreTranslateMessage(pMsg)) {
    ::TranslateMessage(pMsg);
    ::DispatchMessage(pMsg);
  }
  line->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
  return TRUE;
}

void CNcDlgSelectPath::OnJoinDirect() {
  if (m_pOwner) m_pOwner->SetJoinMode(0);
}

void CNcDlgSelectPath::OnJoinPause() {
  if (m_pOwner) m_pOwner->SetJoinMode(1);
}

// CDialog::OnOK is not called, since EndDialog is meant for modal dialogs; closing is left to the
// owner.
void CNcDlgSelectPath::OnOK() {
  // The command ends here and destroys the panel: nothing may touch it afterwards.
  const int merge = IsDlgButtonChecked(kNcMergeCheck) ? 1 : 0;
  if (m_pOwner) m_pOwner->SendFromPanel(merge);
}

void CNcDlgSelectPath::OnCancel() {
  ShowWindow(SW_HIDE);
  if (m_pOwner) m_pOwner->CancelFromPanel();
}

// ---- CNcDlgSendTaper ----

BEGIN_MESSAGE_MAP(CNcDlgSendTaper, CDialog)
  ON_BN_CLICKED(1046, OnTop)
  ON_BN_CLICKED(1044, OnBottom)
  ON_EN_CHANGE(1045, OnHeightChange)
END_MESSAGE_MAP()

CNcDlgSendTaper::CNcDlgSendTaper(CNcSendTaperOwner* pOwner, CWnd* pMainWnd)
    : CNcSendPanel(g_pNcLangStrings->TemplateOf(kNcSendTaperChinese, kNcSendTaperEnglish), pMainWnd),
      m_doHeight(10.0),
      m_pOwner(pOwner) {}

BOOL CNcDlgSendTaper::OnInitDialog() {
  CNcSendPanel::OnInitDialog();
  ShowUnitBitmaps();
  CheckDlgButton(kNcTopCheck, BST_CHECKED);
  CheckDlgButton(kNcBottomCheck, BST_UNCHECKED);
  UpdateData(FALSE);
  return TRUE;
}

// An auto check box has already toggled when its click arrives, so this sees the new state.
// Unchecking a box leaves the other as it is.
void CNcDlgSendTaper::OnTop() {
  if (TopChecked()) CheckDlgButton(kNcBottomCheck, BST_UNCHECKED);
}

void CNcDlgSendTaper::OnBottom() {
  if (BottomChecked()) CheckDlgButton(kNcTopCheck, BST_UNCHECKED);
}

// Both states are read before either is written: top on and bottom off becomes top off and bottom
// on.
void CNcDlgSendTaper::SwapSurfaces() {
  const bool top = TopChecked();
  const bool bottom = BottomChecked();
  CheckDlgButton(kNcTopCheck, top ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kNcBottomCheck, bottom ? BST_UNCHECKED : BST_CHECKED);
}

// m_doHeight changes only on success. "12.5 " gives 12.5, while an empty field, "abc" and "12mm"
// return false.
bool CNcDlgSendTaper::ReadHeight() {
  CString text;
  GetDlgItemText(kNcHeightEdit, text);
  const char* s = text;
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  if (end == s) return false;
  while (*end == ' ') ++end;
  if (*end != '\0' || !std::isfinite(v)) return false;  // "nan", "inf" and overflows are no height
  m_doHeight = v;
  return true;
}

// Runs on each edit, so it avoids UpdateData(TRUE), whose message box would interrupt typing. A
// half-typed "-" sends nothing and the owner keeps the last height.
void CNcDlgSendTaper::OnHeightChange() {
  if (ReadHeight() && m_pOwner) m_pOwner->SetWorkpieceHeight(m_doHeight);
}

void CNcDlgSendTaper::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcHeightEdit, m_doHeight);
}

void CNcDlgSendTaper::OnOK() {
  if (!UpdateData(TRUE)) return;  // the framework's message; the panel stays
  if (m_pOwner) m_pOwner->SendFromPanel();
}

void CNcDlgSendTaper::OnCancel() {
  ShowWindow(SW_HIDE);
  if (m_pOwner) m_pOwner->CancelFromPanel();
}
