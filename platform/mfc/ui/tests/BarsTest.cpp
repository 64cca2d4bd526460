// Control bars and the frame's layout of them, dock bar rows, status bar panes, toolbars, tooltips,
// the splitter, the form view, the rich edit and the edit's margins.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/DialogBar.h"
#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/ui.h"

namespace {

const AFX_STRING_ROW kIndicatorStrings[] = {{9701, "Unit"}, {9702, "Position"}, {9703, "Snap"}};
HINSTANCE TestStrings() { return reinterpret_cast<HINSTANCE>((uintptr_t)0x7B01); }

const UINT kButtons[] = {9801, 9802, 0, 9803};
const UINT kOther[] = {9811, 9812};

class CPlainView : public CView {
  DECLARE_DYNCREATE(CPlainView)
 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

// A bar of a fixed size that is not a toolbar.
class CBoxBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, UINT id) { return CreateBar("Box", WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), parent, id); }
  CSize CalcDynamicLayout(int, DWORD) override { return CSize(50, 20); }
};

class BarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxRegisterStringTable(TestStrings(), kIndicatorStrings, std::size(kIndicatorStrings));
    kes::ui::RegisterToolbarResource({9800, 16, 15, kButtons, std::size(kButtons)});
    kes::ui::RegisterToolbarResource({9810, 16, 15, kOther, std::size(kOther)});
    frame_ = new CFrameWnd;
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(CPlainView);
    ASSERT_TRUE(frame_->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, nullptr, 0, &ctx));
  }
  void TearDown() override {
    frame_->DestroyWindow();  // deletes the frame
    AfxUnregisterStringTable(TestStrings());
  }
  static CRect WindowRect(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
  }
  CFrameWnd* frame_ = nullptr;
};

TEST_F(BarsTest, StatusBarPanesFromTheirStrings) {
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(frame_));
  const UINT ids[] = {ID_SEPARATOR, 9701, 9702, 9703};
  ASSERT_TRUE(bar.SetIndicators(ids, 4));
  EXPECT_STREQ("Unit", bar.GetPaneText(1));
  EXPECT_STREQ("", bar.GetPaneText(0));
  EXPECT_EQ(2, bar.CommandToIndex(9702));
  EXPECT_EQ(-1, bar.CommandToIndex(1234));
  bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH | SBPS_NOBORDERS, 0);
  bar.SetPaneInfo(2, 9702, SBPS_NORMAL, 100);
  frame_->RecalcLayout();
  // Along the bottom, the panes in order without overlap, the stretching one taking the rest.
  CRect client, barRect;
  frame_->GetClientRect(&client);
  bar.GetWindowRect(&barRect);
  frame_->ScreenToClient(&barRect);
  EXPECT_EQ(client.bottom, barRect.bottom);
  EXPECT_EQ(CStatusBar::kHeight, barRect.Height());
  CRect prev;
  bar.GetItemRect(0, &prev);
  for (int i = 1; i < 4; ++i) {
    CRect r;
    bar.GetItemRect(i, &r);
    EXPECT_LT(prev.right, r.left) << i;
    prev = r;
  }
  EXPECT_LE(prev.right, barRect.Width());
  EXPECT_GT(prev.right, barRect.Width() - 10);
  CRect second;
  bar.GetItemRect(2, &second);
  EXPECT_EQ(106, second.Width());  // the width and a border each side
  // The view sits above the bar.
  CRect view = WindowRect(*frame_->GetActiveView());
  frame_->ScreenToClient(&view);
  EXPECT_EQ(barRect.top, view.bottom);
  // An indicator without a string fails.
  const UINT missing[] = {9701, 9799};
  EXPECT_FALSE(bar.SetIndicators(missing, 2));
  EXPECT_FALSE(bar.SetIndicators(nullptr, 2));
  EXPECT_TRUE(bar.SetIndicators(nullptr, 0));
  EXPECT_EQ(0, bar.GetCount());
}

TEST_F(BarsTest, DockBarRowsOverlapBordersAndWrap) {
  frame_->EnableDocking(CBRS_ALIGN_ANY);
  auto* top = dynamic_cast<CDockBar*>(frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP));
  ASSERT_NE(nullptr, top);
  for (UINT id : {AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT})
    EXPECT_NE(nullptr, frame_->GetControlBar(id)) << id;
  CToolBar a, b;
  CBoxBar c, d, hidden;
  ASSERT_TRUE(a.CreateEx(frame_) && a.LoadToolBar(9800));
  ASSERT_TRUE(b.CreateEx(frame_) && b.LoadToolBar(9810));
  ASSERT_TRUE(c.Create(frame_, 1) && d.Create(frame_, 2) && hidden.Create(frame_, 3));
  EXPECT_FALSE(a.LoadToolBar(4321));
  for (CControlBar* bar : std::initializer_list<CControlBar*>{&a, &b, &c, &d, &hidden}) bar->EnableDocking(CBRS_ALIGN_ANY);
  frame_->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
  CRect nextTo = WindowRect(a);
  nextTo.OffsetRect(1, 0);
  frame_->DockControlBar(&b, AFX_IDW_DOCKBAR_TOP, &nextTo);
  // The class library's dock bar: each bar overlaps its neighbour's two-pixel border.
  EXPECT_EQ(WindowRect(a).right - 2, WindowRect(b).left);
  EXPECT_EQ(WindowRect(a).top, WindowRect(b).top);
  // A second row: two plain bars, the hidden one between them keeps its slot.
  frame_->DockControlBar(&c, AFX_IDW_DOCKBAR_TOP);
  hidden.ShowWindow(SW_HIDE);
  CRect after = WindowRect(c);
  after.OffsetRect(1, 0);
  frame_->DockControlBar(&hidden, AFX_IDW_DOCKBAR_TOP, &after);
  frame_->DockControlBar(&d, AFX_IDW_DOCKBAR_TOP, &after);
  frame_->RecalcLayout();
  EXPECT_EQ(WindowRect(a).bottom - 2, WindowRect(c).top);
  EXPECT_EQ(WindowRect(c).top, WindowRect(d).top);
  EXPECT_EQ(WindowRect(c).right - 2, WindowRect(d).left);
  EXPECT_EQ(5, top->GetDockedCount());
  // The top row's toolbars are laid out across the frame; the view starts below both rows.
  CRect view = WindowRect(*frame_->GetActiveView());
  EXPECT_GE(view.top, WindowRect(c).bottom - 2);
  // Too narrow for the second toolbar: it moves to a row of its own.
  CRect frameRect = WindowRect(*frame_);
  frame_->MoveWindow(0, 0, WindowRect(a).right - frameRect.left - 2, 600);
  EXPECT_EQ(WindowRect(*top).left - 2, WindowRect(b).left);  // at the start of the row, less its border
  EXPECT_EQ(WindowRect(a).bottom - 2, WindowRect(b).top);
  // Undocking leaves no empty row behind.
  EXPECT_TRUE(top->RemoveControlBar(&b));
  EXPECT_FALSE(top->RemoveControlBar(&b));
  const std::vector<CControlBar*>& slots = top->Slots();
  for (size_t i = 1; i < slots.size(); ++i) EXPECT_FALSE(slots[i] == nullptr && slots[i - 1] == nullptr) << i;
}

TEST_F(BarsTest, ToolbarButtonsAlongOrDownTheBar) {
  frame_->EnableDocking(CBRS_ALIGN_ANY);
  CToolBar bar;
  ASSERT_TRUE(bar.CreateEx(frame_, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
  ASSERT_TRUE(bar.LoadToolBar(9800));
  ASSERT_EQ(4, bar.GetCount());
  EXPECT_EQ(0u, bar.GetItemID(2));
  EXPECT_EQ(TBBS_SEPARATOR, bar.GetButtonStyle(2));
  EXPECT_EQ(3, bar.CommandToIndex(9803));
  CSize horizontal = bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
  CSize vertical = bar.CalcDynamicLayout(-1, LM_VERTDOCK);
  EXPECT_EQ(8 + 3 * 23 + CToolBar::kSeparatorWidth + 2, horizontal.cx);
  EXPECT_EQ(2 + 22 + 2, horizontal.cy);
  EXPECT_EQ(8 + 3 * 22 + CToolBar::kSeparatorWidth + 2, vertical.cy);
  EXPECT_EQ(2 + 23 + 2, vertical.cx);
  // A drop-down button is wider only while the toolbar draws arrows.
  bar.SetButtonStyle(0, TBSTYLE_DROPDOWN);
  EXPECT_EQ(horizontal.cx, bar.CalcDynamicLayout(-1, LM_HORZ).cx);
  bar.GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
  EXPECT_EQ(horizontal.cx + CToolBar::kArrowWidth, bar.CalcDynamicLayout(-1, LM_HORZ).cx);
  // Docked on the left the buttons go down the bar.
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame_->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
  CRect first, last;
  bar.GetItemRect(0, &first);
  bar.GetItemRect(3, &last);
  EXPECT_EQ(first.left, last.left);
  EXPECT_GT(last.top, first.bottom);
  // A person's clicks: a button without a handler is disabled; an arrow only where there is one.
  std::string why;
  EXPECT_FALSE(kes::ui::UserClickToolbar(bar.m_hWnd, 9801, false, &why));
  EXPECT_NE(std::string::npos, why.find("disabled"));
  EXPECT_FALSE(kes::ui::UserClickToolbar(bar.m_hWnd, 9803, true, &why));
  EXPECT_FALSE(kes::ui::UserClickToolbar(bar.m_hWnd, 4444, false, &why));
}

TEST_F(BarsTest, ToolbarButtonListThroughItsMessages) {
  CToolBar bar;
  ASSERT_TRUE(bar.CreateEx(frame_, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  ASSERT_TRUE(bar.LoadToolBar(9800));
  CToolBarCtrl& ctrl = bar.GetToolBarCtrl();
  ASSERT_EQ(4, ctrl.GetButtonCount());
  // Images are counted over the buttons only: 9803 has the third.
  const struct { int index; int image, id; BYTE style; } rows[] = {
      {0, 0, 9801, TBSTYLE_BUTTON}, {2, -1, 0, TBSTYLE_SEP}, {3, 2, 9803, TBSTYLE_BUTTON}};
  for (const auto& r : rows) {
    TBBUTTON b{};
    ASSERT_TRUE(ctrl.GetButton(r.index, &b));
    EXPECT_EQ(r.image, b.iBitmap);
    EXPECT_EQ(r.id, b.idCommand);
    EXPECT_EQ(r.style, b.fsStyle);
    EXPECT_EQ(TBSTATE_ENABLED, b.fsState);
  }
  TBBUTTON moved{};
  ctrl.GetButton(0, &moved);
  EXPECT_TRUE(ctrl.DeleteButton(0));
  EXPECT_FALSE(ctrl.DeleteButton(3));
  moved.fsState = 0;  // inserted disabled
  EXPECT_TRUE(ctrl.InsertButton(99, &moved));  // past the end: appended
  EXPECT_EQ(9801u, bar.GetItemID(3));
  EXPECT_EQ(TBBS_DISABLED, bar.GetButtonStyle(3) & TBBS_DISABLED);
  EXPECT_EQ(9802u, bar.GetItemID(0));
  TBBUTTON none{};
  EXPECT_FALSE(ctrl.GetButton(4, &none));
}

TEST_F(BarsTest, DialogBarHoldsItsTemplatesControlsAndTakesItsHeight) {
  static const kes::ui::DlgItemTemplate items[] = {{1002, kes::ui::DlgItemKind::Edit, "abc", 0, 4, 4, 60, 12, nullptr}};
  static const kes::ui::DlgTemplate tpl{9870, "", 200, 20, items, std::size(items)};
  kes::ui::RegisterDialogTemplate(tpl);
  CDialogBar bar;
  EXPECT_FALSE(bar.Create(frame_, 9871, CBRS_TOP | WS_VISIBLE, 9872));
  ASSERT_TRUE(bar.Create(frame_, 9870, CBRS_TOP | WS_VISIBLE, 9872));
  ASSERT_NE(nullptr, bar.GetDlgItem(1002));
  CString text;
  bar.GetDlgItem(1002)->GetWindowText(text);
  EXPECT_EQ(CString("abc"), text);
  frame_->RecalcLayout();
  CRect client;
  frame_->GetClientRect(&client);
  EXPECT_EQ(kes::ui::DluToPixels(20, false), WindowRect(bar).Height());
  EXPECT_EQ(client.Width(), WindowRect(bar).Width());
}

TEST_F(BarsTest, WindowFromPointFindsTheDeepestShownWindow) {
  CWnd top, child, hidden;
  ASSERT_TRUE(top.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, CRect(1000, 1000, 1200, 1100), nullptr, 0));
  ASSERT_TRUE(child.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &top, 1));
  ASSERT_TRUE(hidden.CreateEx(0, "Static", "", WS_CHILD, CRect(100, 10, 150, 40), &top, 2));
  EXPECT_EQ(child.m_hWnd, WindowFromPoint(POINT{1020, 1020}));
  EXPECT_EQ(top.m_hWnd, WindowFromPoint(POINT{1120, 1020}));  // the hidden child does not count
  EXPECT_EQ(top.m_hWnd, WindowFromPoint(POINT{1005, 1005}));
  EXPECT_EQ(nullptr, WindowFromPoint(POINT{5000, 5000}));
  // A later top-level window lies over the earlier one.
  CWnd over;
  ASSERT_TRUE(over.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, CRect(1000, 1000, 1050, 1050), nullptr, 0));
  EXPECT_EQ(over.m_hWnd, WindowFromPoint(POINT{1020, 1020}));
  over.DestroyWindow();
  top.DestroyWindow();
}

TEST_F(BarsTest, ToolTipKeepsATextPerTool) {
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(frame_));
  tip.Activate(TRUE);
  tip.SetDelayTime(500);
  EXPECT_EQ(500, tip.GetDelayTime(TTDT_AUTOMATIC));
  CString s;
  EXPECT_FALSE(tip.GetText(s, frame_));
  tip.AddTool(frame_, "first");
  tip.UpdateTipText("second", frame_);
  EXPECT_TRUE(tip.GetText(s, frame_));
  EXPECT_STREQ("second", s);
  MSG msg{frame_->m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
  tip.RelayEvent(&msg);
  EXPECT_EQ((UINT)WM_MOUSEMOVE, tip.LastRelayed().message);
  tip.DestroyWindow();
}

TEST_F(BarsTest, SplitterRowsTakeTheirIdealHeights) {
  CSplitterWnd* s = new CSplitterWnd;  // a member of a window in real use; freed below
  frame_->GetActiveView()->DestroyWindow();
  ASSERT_TRUE(s->CreateStatic(frame_, 2, 1));
  CCreateContext ctx;
  ASSERT_TRUE(s->CreateView(0, 0, RUNTIME_CLASS(CPlainView), CSize(100, 300), &ctx));
  ASSERT_TRUE(s->CreateView(1, 0, RUNTIME_CLASS(CPlainView), CSize(100, 50), &ctx));
  EXPECT_FALSE(s->CreateView(2, 0, RUNTIME_CLASS(CPlainView), CSize(1, 1), &ctx));
  s->MoveWindow(0, 0, 400, 500);
  struct {
    int ideal, min, row0;  // row 1 takes the rest less the bar
  } cases[] = {{300, 0, 300}, {-20, 0, 0}, {5, 10, 0}, {600, 0, 500 - CSplitterWnd::kBarSize}, {0, 0, 0}};
  for (const auto& c : cases) {
    s->SetRowInfo(0, c.ideal, c.min);
    s->RecalcLayout();
    int cur0 = 0, cur1 = 0, min = 0;
    s->GetRowInfo(0, cur0, min);
    s->GetRowInfo(1, cur1, min);
    EXPECT_EQ(c.row0, cur0) << c.ideal;
    EXPECT_EQ(std::max(0, 500 - c.row0 - CSplitterWnd::kBarSize), cur1) << c.ideal;
    CRect pane0 = WindowRect(*s->GetPane(0, 0)), pane1 = WindowRect(*s->GetPane(1, 0));
    EXPECT_EQ(cur0, pane0.Height());
    EXPECT_EQ(cur1, pane1.Height());
    EXPECT_EQ(400, pane1.Width());
    if (cur1 > 0) {
      EXPECT_EQ(pane0.bottom + CSplitterWnd::kBarSize, pane1.top);
    }
  }
  EXPECT_EQ(0, s->GetRowIdeal(0));
  s->DestroyWindow();
  delete s;
}

// A form on a template of a rich edit and an edit.
const kes::ui::DlgItemTemplate kFormItems[] = {
    {201, kes::ui::DlgItemKind::RichEdit, nullptr, ES_READONLY, 0, 0, 100, 30, nullptr},
    {202, kes::ui::DlgItemKind::Edit, "typed", 0, 0, 32, 100, 12, nullptr},
};
const kes::ui::DlgTemplate kForm = {9850, nullptr, 100, 46, kFormItems, std::size(kFormItems)};

class CTestForm : public CFormView {
  DECLARE_DYNCREATE(CTestForm)
 public:
  CTestForm() : CFormView(9850) {}
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, 201, history);
    DDX_Control(pDX, 202, edit);
  }
  CRichEditCtrl history;
  CEdit edit;
};
IMPLEMENT_DYNCREATE(CTestForm, CFormView)

TEST_F(BarsTest, FormViewCreatesAndBindsItsControls) {
  kes::ui::RegisterDialogTemplate(kForm);
  CCreateContext ctx;
  ctx.m_pNewViewClass = RUNTIME_CLASS(CTestForm);
  auto* form = static_cast<CTestForm*>(frame_->CreateView(&ctx, 0xE950));
  ASSERT_NE(nullptr, form);
  ASSERT_TRUE(::IsWindow(form->history.m_hWnd));
  ASSERT_TRUE(::IsWindow(form->edit.m_hWnd));
  EXPECT_EQ(form->GetDlgItem(201), &form->history);
  CString typed;
  form->edit.GetWindowText(typed);
  EXPECT_STREQ("typed", typed);
  EXPECT_NE(0u, form->history.GetStyle() & ES_MULTILINE);
  // The history grows at its end only.
  for (const char* line : {"one\n", "two\n"}) {
    form->history.SetSel(-1, -1);
    form->history.ReplaceSel(line);
  }
  CString all;
  form->history.GetWindowText(all);
  EXPECT_STREQ("one\ntwo\n", all);
  // The default character format chooses the font it is drawn with.
  LOGFONT lf{};
  lf.lfHeight = -13;
  lf.lfWeight = FW_NORMAL;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(lf.lfFaceName, "Courier");
  CFontDialog dlg(&lf);
  CHARFORMAT cf;
  dlg.GetCharFormat(cf);
  EXPECT_EQ(200, cf.yHeight);
  EXPECT_STREQ("Courier", cf.szFaceName);
  EXPECT_EQ(0u, cf.dwEffects & CFE_BOLD);
  EXPECT_TRUE(form->history.SetDefaultCharFormat(cf));
  CHARFORMAT back{};
  form->history.GetDefaultCharFormat(back);
  EXPECT_EQ(0, std::memcmp(&cf, &back, sizeof cf));
  LOGFONT used{};
  form->history.GetFont()->GetLogFont(&used);
  EXPECT_STREQ("Courier", used.lfFaceName);
  EXPECT_EQ(-13, used.lfHeight);
  // A form without a registered template is not created (a view deletes itself with its window).
  class CNoForm : public CFormView {
   public:
    CNoForm() : CFormView(9851) {}
  };
  auto* noForm = new CNoForm;
  EXPECT_FALSE(noForm->CreateEx(0, nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), frame_, 0xE951));
  EXPECT_EQ(nullptr, frame_->GetDlgItem(0xE951));
}

TEST_F(BarsTest, EditMarginsKeepRoomBesideTheText) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 24), frame_, 300));
  EXPECT_EQ(0u, edit.GetMargins());
  edit.SetMargins(57, 3);
  EXPECT_EQ(57, LOWORD(edit.GetMargins()));
  EXPECT_EQ(3, HIWORD(edit.GetMargins()));
  edit.SetWindowText("x");
  edit.SendMessage(WM_PAINT);
  // Nothing of the text is drawn inside the left margin.
  CClientDC dc(&edit);
  COLORREF background = dc.GetPixel(30, 12);
  int inked = 0;
  for (int y = 2; y < 22; ++y) {
    for (int x = 4; x < 57; ++x) EXPECT_EQ(background, dc.GetPixel(x, y)) << x << "," << y;
    for (int x = 60; x < 72; ++x) inked += dc.GetPixel(x, y) != background;
  }
  EXPECT_GT(inked, 0);
}

}  // namespace
