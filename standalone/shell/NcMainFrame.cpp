/*
 * Builds the main window around the drawing and keeps its status panes in step with the document's
 * switches and the unit setting. OnCreate makes the status bar and then the docked toolbars, while
 * OnCreateClient splits the client area into the drawing view above and the command view below.
 * Accelerator keys are turned into WM_COMMAND messages before normal dispatch. Clicks on the panes
 * change the document's switches or the global unit, and the pane is redrawn from the new value.
 * The document belongs to the application and may be null, so it is looked up anew for each
 * action.
 */
#include "standalone/shell/NcMainFrame.h"

#include <cstring>

#include "platform/mfc/ui/EditField.h"

#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/shell/DlgBarCmdView.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcView.h"
#include "standalone/shell/frame/NcButtonSets.h"
#include "standalone/shell/frame/NcDecorations.h"
#include "standalone/shell/frame/NcDockBar.h"
#include "standalone/shell/frame/NcMenus.h"

IMPLEMENT_DYNCREATE(CNcMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CNcMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_NOTIFY(TBN_DROPDOWN, AFX_IDW_TOOLBAR, OnToolbarDropDown)
  ON_WM_MEASUREITEM()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace {
// The position in this array is the pane index; kPaneWidths and the tips in OnMouseMove follow the
// same order and must change with it.
const UINT kIndicators[] = {ID_SEPARATOR, 101, 129, 130, 131, ID_INDICATOR_CAPS};
const int kPaneWidths[] = {0, 80, 160, 80, 80, 80};
constexpr DWORD kPaneMode = 0x00100001;  // text, centred
constexpr UINT kStatusItemStyle = 0x100001;

// The bar is a pointer to member, so one loop can run the same step on each toolbar of the frame
// through this->*row.bar.
struct ToolbarRow {
  CToolBar CNcMainFrame::*bar;
  UINT resource;
  NcText title;
};
// In creation order.
const ToolbarRow kToolbars[] = {
    {&CNcMainFrame::toolbarStandard, 128, NcText::BarStandard},
    {&CNcMainFrame::toolbarDraw, 150, NcText::BarDraw},
    {&CNcMainFrame::toolbarEdit, 152, NcText::BarEdit},
    {&CNcMainFrame::toolbarPath, 160, NcText::BarPath},
    {&CNcMainFrame::toolbarOSnap, 162, NcText::BarOSnap},
};

// The dock bars of the four edges and their bar styles.
const struct {
  UINT id;
  DWORD style;
} kDockBars[] = {{59419, 0x2800}, {59422, 0x8200}, {59420, 0x1400}, {59421, 0x4100}};

// Every language ID but 1 gets the English menus and pane texts.
bool Chinese() { return g_pNcLangStrings->m_dwLanguageID == 1; }
}  // namespace

CNcMainFrame::CNcMainFrame() = default;
CNcMainFrame::~CNcMainFrame() = default;

CNcDoc* CNcMainFrame::Document() const {
  CNcApp* app = NcGetApp();
  return app ? app->document : nullptr;
}

// Returning -1 makes Windows give up creating the frame, so a missing status bar or dock bar ends
// the start of the window.
int CNcMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
  NcRegisterFrameResources();
  if (!CreateStatusBar()) return -1;
  if (!CreateToolbars()) return -1;
  toolTip.Create(this);
  toolTip.Activate(TRUE);
  toolTip.SetDelayTime(500);
  // This text is only a first value: OnMouseMove replaces it with the tip of the pane under the
  // mouse.
  toolTip.AddTool(&statusBar, "IDC_BUTTON1_0000");
  return 0;
}

BOOL CNcMainFrame::CreateStatusBar() {
  // 1. Six panes; pane 0 stretches.
  if (!statusBar.Create(this, kIndicators, (int)std::size(kIndicators), SBPS_STRETCH)) return FALSE;
  // 2. Panes 1 to 5: centred text, their widths.
  for (int i = 1; i < (int)std::size(kIndicators); ++i) {
    statusBar.GetPane(i).SetMode(kPaneMode);
    statusBar.ChangePaneStyle(i, kStatusItemStyle);
    statusBar.ChangePaneWidth(i, kPaneWidths[i]);
  }
  // 3. Fonts: pane 0 its own, the others bold.
  LOGFONT& lf = statusBar.GetPane(0).font;
  // lf refers to the font inside pane 0, so clearing and filling it changes the pane directly; the
  // fields not set below stay zero.
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = 13;
  lf.lfWeight = 600;
  lf.lfPitchAndFamily = 32;
  std::strcpy(lf.lfFaceName, "宋体");
  for (int i = 1; i < (int)std::size(kIndicators); ++i) statusBar.GetPane(i).font.lfWeight = 600;
  // 4-6. Switches, unit and the English pane texts.
  if (CNcDoc* doc = Document()) {
    ShowSwitch(kNcPaneCoordinates, doc->coordinateReadout);
    ShowSwitch(kNcPaneOSnap, doc->osnapOn);
    ShowSwitch(kNcPaneOrtho, doc->orthoOn);
  }
  ShowUnit();
  // With Chinese chosen, these three panes keep the text they had after creation.
  if (!Chinese()) {
    statusBar.GetPane(kNcPaneOrtho).SetText("ORTHO", "ORTHO");
    statusBar.GetPane(kNcPaneOSnap).SetText("OSNAP", "OSNAP");
    statusBar.GetPane(kNcPaneCaps).SetText("CAPS", "CAPS");
  }
  statusBar.Invalidate();
  return TRUE;
}

BOOL CNcMainFrame::CreateToolbars() {
  // 1. The five toolbars; the rest are skipped when one fails.
  for (const ToolbarRow& row : kToolbars) {
    CToolBar& bar = this->*row.bar;
    DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    // All the toolbars share one ID, so a single TBN_DROPDOWN entry in the message map serves them
    // all; the handler tells them apart by the sending window.
    if (!bar.CreateEx(this, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) || !bar.LoadToolBar(row.resource))
      break;
  }
  // 2. Dock bars on all four edges, the program's own in place of the class library's.
  EnableDocking(CBRS_ALIGN_ANY);
  for (const auto& d : kDockBars) {
    // EnableDocking has already made a dock bar under this ID; it has to go first so that the ID
    // finds the new one.
    if (CControlBar* old = GetControlBar(d.id)) old->DestroyWindow();
    auto* dock = new CNcDockBar;
    if (!dock->Create(this, d.style | 0x56000000u, d.id)) {
      // Nothing else holds the bar when Create fails, so it is deleted here.
      delete dock;
      return FALSE;
    }
  }
  for (const ToolbarRow& row : kToolbars) (this->*row.bar).EnableDocking(CBRS_ALIGN_ANY);
  // 3. Standard, Draw and OSnap along the top, Edit and Path on the left, then side by side.
  if (!::IsWindow(toolbarOSnap.m_hWnd)) return TRUE;
  DockControlBar(&toolbarStandard, 59419);
  DockControlBar(&toolbarDraw, 59419);
  DockControlBar(&toolbarOSnap, 59419);
  DockControlBar(&toolbarEdit, 59420);
  DockControlBar(&toolbarPath, 59420);
  // Each bar is placed against its neighbour's actual position, so Draw must be settled beside
  // Standard before OSnap is placed beside Draw.
  DockNextTo(toolbarDraw, toolbarStandard, false);
  DockNextTo(toolbarOSnap, toolbarDraw, false);
  DockNextTo(toolbarPath, toolbarEdit, true);
  // 4. Titles, shown while a toolbar floats.
  for (const ToolbarRow& row : kToolbars) (this->*row.bar).SetWindowText(g_pNcLangStrings->Text(row.title));
  // 5. Drop-down arrows, and the buttons that have them.
  for (CToolBar* bar : {&toolbarStandard, &toolbarDraw, &toolbarEdit})
    bar->GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
  const struct {
    CToolBar* bar;
    UINT id;
  } dropDowns[] = {{&toolbarStandard, 57601}, {&toolbarDraw, 34033}, {&toolbarDraw, 34036}};
  // Button styles are set by position, so the command ID is turned into an index first; or-ing the
  // flag in keeps the button's other style bits.
  for (const auto& d : dropDowns) {
    int i = d.bar->CommandToIndex(d.id);
    d.bar->SetButtonStyle(i, d.bar->GetButtonStyle(i) | TBSTYLE_DROPDOWN);
  }
  RecalcLayout();
  return TRUE;
}

// Docks the bar again with a rectangle one pixel off the neighbour's, which puts it in the same
// row or column just after it. A neighbour at left 0, top 0 gives left 1, top 0 for beside and
// left 0, top 1 for below. The layout is recalculated first because the neighbour's window
// rectangle is stale until then.
void CNcMainFrame::DockNextTo(CToolBar& bar, CToolBar& neighbour, bool below) {
  RecalcLayout();
  CRect rect;
  neighbour.GetWindowRect(&rect);
  rect.OffsetRect(below ? 0 : 1, below ? 1 : 0);
  UINT side = neighbour.m_pDockBar ? (UINT)neighbour.m_pDockBar->GetDlgCtrlID() : 0;
  DockControlBar(&bar, side, &rect);
}

BOOL CNcMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (!pContext || !splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  int cx = lpcs ? lpcs->cx : 0, cy = lpcs ? lpcs->cy : 0;
  if (!splitter.CreateView(0, 0, pContext->m_pNewViewClass, CSize(cx, cy - 200), pContext) ||
      !splitter.CreateView(1, 0, RUNTIME_CLASS(CDlgBarCmdView), CSize(cx, 100), pContext))
    return FALSE;
  // Set last, so that OnSize leaves the rows alone while the panes are still being created.
  splitterReady = 1;
  return TRUE;
}

void CNcMainFrame::BuildMenu() {
  if (!menu.LoadMenu(Chinese() ? kNcMenuChinese : kNcMenuEnglish)) return;
  // 175 goes to the menu alone: kToolbars makes no bar from it.
  for (UINT toolbar : {128u, 150u, 152u, 160u, 162u, 175u}) menu.LoadToolbar(toolbar);
  const struct { NcText text; UINT bitmap; } pictures[] = {
      {NcText::MenuIconLine, kNcBitmapMenuLine}, {NcText::MenuIconArc, kNcBitmapMenuArc},
      {NcText::MenuIconCircle, kNcBitmapMenuCircle}};
  for (const auto& p : pictures) menu.SetImageForText(nullptr, g_pNcLangStrings->Text(p.text), p.bitmap);
  // The frame owns the menu from here.
  m_menu.DestroyMenu();
  // Detach leaves the handle with m_menu as its one owner. The menu object must still live on,
  // because OnMeasureItem and OnDrawItem ask it to size and paint the items.
  m_menu.Attach(menu.Detach());
  SetMenu(&m_menu);
}

BOOL CNcMainFrame::PreTranslateMessage(MSG* pMsg) {
  toolTip.RelayEvent(pMsg);
  if (pMsg->message == WM_KEYDOWN) {
    // A negative GetKeyState means the key is held down; the toggle state in the low bit plays no
    // part.
    UINT cmd = NcFindAccelerator((WORD)pMsg->wParam, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                                 GetKeyState(VK_MENU) < 0);
    // Cut, copy and paste keys act on the edit field that has the focus (the command line, a
    // panel's field), not on the drawing.
    if (cmd && NcIsClipboardCommand(cmd) && kes::ui::IsEditFieldWindow(::GetFocus())) cmd = 0;
    if (cmd) {
      // The 1 in the high word marks the command as coming from an accelerator. Returning TRUE
      // then keeps the key from being translated or dispatched, so it types no character into the
      // focused field.
      SendMessage(WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
      return TRUE;
    }
  }
  return CFrameWnd::PreTranslateMessage(pMsg);
}

void CNcMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS) {
  if (lpMIS && lpMIS->CtlType == ODT_MENU) menu.MeasureItem(lpMIS);
  else CFrameWnd::OnMeasureItem(nIDCtl, lpMIS);
}

void CNcMainFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
  if (lpDIS && lpDIS->CtlType == ODT_MENU) menu.DrawItem(lpDIS);
  else CFrameWnd::OnDrawItem(nIDCtl, lpDIS);
}

void CNcMainFrame::PostNcDestroy() {
  // Must come before the base call, which deletes the frame object itself.
  menu.Release();
  CFrameWnd::PostNcDestroy();
}

// ---- status panes ----

void CNcMainFrame::ShowSwitch(int pane, INT on) {
  // The present style is read first so that only the disabled bit changes. The document is not
  // touched here: callers flip its switch and then pass the new value.
  UINT style = statusBar.GetPaneStyle(pane);
  statusBar.ChangePaneStyle(pane, on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
  statusBar.Invalidate();
}

void CNcMainFrame::ShowUnit() {
  CString unit = g_pNcLangStrings->Text(g_pNcSettings->m_bUnitIsMM ? NcText::UnitMetric : NcText::UnitInch);
  statusBar.GetPane(kNcPaneUnit).SetText(unit, unit);
  statusBar.Invalidate();
}

void CNcMainFrame::UpdateCoordinates() {
  CNcApp* app = NcGetApp();
  if (!app || !app->view) return;
  CString text;
  // Three decimals each: x 12.3456 and y -7 show as "12.346,-7.000". The text is written whether
  // or not the readout switch is on, since that switch changes only the pane's style.
  text.Format("%-.3f,%-.3f", app->view->viewCursor.world.x, app->view->viewCursor.world.y);
  statusBar.GetPane(kNcPaneCoordinates).SetText(text, text);
  ShowUnit();
}

void CNcMainFrame::ToggleOrtho() {
  if (CNcDoc* doc = Document()) {
    doc->orthoOn = !doc->orthoOn;
    ShowSwitch(kNcPaneOrtho, doc->orthoOn);
  }
}

void CNcMainFrame::ToggleOSnap() {
  if (CNcDoc* doc = Document()) {
    doc->osnapOn = !doc->osnapOn;
    ShowSwitch(kNcPaneOSnap, doc->osnapOn);
  }
}

void CNcMainFrame::TogglePolar() {
  // Polar has no pane in the status bar, so only the document changes.
  if (CNcDoc* doc = Document()) doc->polarOn = !doc->polarOn;
}

// ---- the status bar's mouse ----

void CNcMainFrame::OnMouseMove(UINT nFlags, CPoint point) {
  int pane = statusBar.HitTestPane(point);
  // Indexed by pane, and built on each move because the unit tip depends on the current setting:
  // it names the unit a double click would change to. The range check below drops positions that
  // hit no pane.
  NcText tips[] = {NcText::TipCommandArea, g_pNcSettings->m_bUnitIsMM ? NcText::TipUnitToInch : NcText::TipUnitToMetric,
                   NcText::TipMousePoint,  NcText::TipOSnap, NcText::TipOrtho, NcText::TipCaps};
  if (pane >= 0 && pane < (int)std::size(tips)) toolTip.UpdateTipText(g_pNcLangStrings->Text(tips[pane]), &statusBar);
  CFrameWnd::OnMouseMove(nFlags, point);
}

void CNcMainFrame::OnLButtonDown(UINT nFlags, CPoint point) {
  CNcDoc* doc = Document();
  int pane = statusBar.HitTestPane(point);
  // Points at the document's own field, so one flip serves all three panes; null, for no document
  // or another pane, sends the click to the base class.
  INT* sw = !doc ? nullptr
            : pane == kNcPaneCoordinates ? &doc->coordinateReadout
            : pane == kNcPaneOSnap       ? &doc->osnapOn
            : pane == kNcPaneOrtho       ? &doc->orthoOn
                                         : nullptr;
  if (!sw) {
    CFrameWnd::OnLButtonDown(nFlags, point);
    return;
  }
  *sw = !*sw;
  ShowSwitch(pane, *sw);
}

void CNcMainFrame::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (statusBar.HitTestPane(point) != kNcPaneUnit) {
    // Windows reports the second of two quick presses as a double click. Treating it as a plain
    // press makes both count, so a switch that was off goes on and then off again.
    OnLButtonDown(nFlags, point);
    return;
  }
  // The unit of this run, and on a second yes the default of new drawings.
  bool metric = g_pNcSettings->m_bUnitIsMM != 0;
  if (AfxMessageBox(g_pNcLangStrings->Text(metric ? NcText::NoticeToInch : NcText::NoticeToMetric), MB_YESNO) != IDYES)
    return;
  g_pNcSettings->m_bUnitIsMM = metric ? 0 : 1;
  ShowUnit();
  if (AfxMessageBox(g_pNcLangStrings->Text(metric ? NcText::AskInchDefault : NcText::AskMetricDefault), MB_YESNO) ==
      IDYES)
    g_pNcSettings->SaveUnit();
}

void CNcMainFrame::OnToolbarDropDown(NMHDR* pNotify, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMTOOLBAR*>(pNotify);
  *pResult = TBDDRET_DEFAULT;
  UINT id = NcDropDownMenu((UINT)nm->iItem, Chinese());
  if (!id) return;
  CMenu popup;
  if (!popup.LoadMenu(id)) return;
  lastDropDownMenu = id;
  CWnd* bar = CWnd::FromHandle(nm->hdr.hwndFrom);
  // The button's rectangle is in toolbar coordinates, while TrackPopupMenu wants screen
  // coordinates, hence the conversion; the menu opens at the button's lower left corner and sends
  // its command to the frame.
  CPoint corner(nm->rcButton.left, nm->rcButton.bottom);
  if (bar) bar->ClientToScreen(&corner);
  if (CMenu* sub = popup.GetSubMenu(0)) sub->TrackPopupMenu(TPM_LEFTALIGN, corner.x, corner.y, this);
}

// ---- layout ----

void CNcMainFrame::OnSize(UINT nType, int cx, int cy) {
  CFrameWnd::OnSize(nType, cx, cy);
  if (!splitterReady) return;
  SizeRows(cy);
  splitter.RecalcLayout();
}

// Sets the wanted heights only; they take effect at the caller's RecalcLayout. A client height of
// 700 asks for 500 and 90, one of 100 for 1 and 50. The minimum heights are read first because
// SetRowInfo takes both values and they are to stay as they are.
void CNcMainFrame::SizeRows(int clientHeight) {
  int cyCur = 0, cyMin0 = 0, cyMin1 = 0;
  splitter.GetRowInfo(0, cyCur, cyMin0);
  splitter.GetRowInfo(1, cyCur, cyMin1);
  if (clientHeight > 111) {
    splitter.SetRowInfo(0, clientHeight - 200, cyMin0);
    splitter.SetRowInfo(1, 90, cyMin1);
  } else {
    splitter.SetRowInfo(0, 1, cyMin0);
    splitter.SetRowInfo(1, 50, cyMin1);
  }
}
