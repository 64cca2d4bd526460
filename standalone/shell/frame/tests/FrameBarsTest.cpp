// The program's status bar and panes, its dock bar and the button sets as data.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/mfc/ui/ScriptDriver.h"
#include "standalone/shell/frame/NcButtonSets.h"
#include "standalone/shell/frame/NcDockBar.h"
#include "standalone/shell/frame/NcMenus.h"
#include "standalone/shell/frame/NcStatusBar.h"

namespace {

class CPlainView : public CView {
  DECLARE_DYNCREATE(CPlainView)
 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

// A window that records the mouse messages it is sent.
class COwner : public CFrameWnd {
 public:
  std::vector<std::pair<UINT, CPoint>> seen;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP)
      seen.push_back({message, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))});
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

// A bar of a fixed size that is not a toolbar.
class CBoxBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, UINT id) { return CreateBar("Box", WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), parent, id); }
  CSize CalcDynamicLayout(int, DWORD) override { return CSize(50, 20); }
};

class FrameBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NcRegisterFrameResources();
    previous_ = kes::ui::SetDriver(&script_);
    frame_ = new COwner;
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(CPlainView);
    ASSERT_TRUE(frame_->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600), nullptr, nullptr, 0, &ctx));
  }
  void TearDown() override {
    frame_->DestroyWindow();
    kes::ui::SetDriver(previous_);
  }
  COwner* frame_ = nullptr;
  kes::ui::ScriptDriver script_;
  kes::ui::UiDriver* previous_ = nullptr;
};

TEST_F(FrameBarsTest, PaneDefaultsAndCopies) {
  CNcStatusPane pane;
  COLORREF menu = GetSysColor(COLOR_MENU);
  EXPECT_EQ(RGB(GetRValue(menu) / 2, GetGValue(menu) / 2, GetBValue(menu) / 2), pane.textColor[0]);
  EXPECT_EQ(GetSysColor(COLOR_MENUTEXT), pane.textColor[1]);
  EXPECT_EQ(menu, pane.backColor[0]);
  EXPECT_EQ(menu, pane.backColor[1]);
  EXPECT_EQ(kNcPaneText, pane.GetMode());
  EXPECT_EQ(nullptr, pane.progress);
  EXPECT_NE(0, pane.font.lfFaceName[0]);  // the stock variable-pitch font
  pane.SetText("on", "off");
  EXPECT_STREQ("on", pane.text[1]);
  EXPECT_STREQ("off", pane.text[0]);
  // A progress mode makes a control on the bar being built; a copy gets one of its own.
  CNcStatusBar bar;
  const UINT ids[] = {ID_SEPARATOR, 101};
  ASSERT_TRUE(bar.Create(frame_, ids, 2, SBPS_STRETCH));
  pane.SetMode(kNcPaneProgress | kNcPaneSmooth);
  ASSERT_NE(nullptr, pane.progress);
  EXPECT_NE(0u, pane.progress->GetStyle() & PBS_SMOOTH);
  CNcStatusPane copy(pane);
  ASSERT_NE(nullptr, copy.progress);
  EXPECT_NE(pane.progress, copy.progress);
  EXPECT_STREQ("on", copy.text[1]);
  pane.SetMode(kNcPaneText);
  EXPECT_EQ(nullptr, pane.progress);
}

TEST_F(FrameBarsTest, StatusBarCreationAndItsFailure) {
  CNcStatusBar bar;
  const UINT ids[] = {ID_SEPARATOR, 101, 129, 130, 131, ID_INDICATOR_CAPS};
  ASSERT_TRUE(bar.Create(frame_, ids, 6, SBPS_STRETCH));
  EXPECT_EQ(kNcStatusBarId, (UINT)bar.GetDlgCtrlID());
  EXPECT_EQ(6, bar.GetPaneCount());
  EXPECT_NE(0u, bar.GetPaneStyle(0) & SBPS_STRETCH);
  struct {
    int pane;
    const char* text;
  } texts[] = {{1, "单位"}, {2, "(x,y)"}, {3, "对象捕捉"}, {4, "正交模式"}, {5, "大写"}};
  for (const auto& t : texts) EXPECT_STREQ(t.text, bar.GetPaneText(t.pane));
  EXPECT_EQ(0u, bar.ChangePaneStyle(3, SBPS_DISABLED));
  EXPECT_EQ(SBPS_DISABLED, bar.ChangePaneStyle(3, 0));
  int old = bar.ChangePaneWidth(2, 160);
  EXPECT_EQ(160, bar.ChangePaneWidth(2, old));
  EXPECT_TRUE(script_.MessageBoxTexts().empty());
  // An indicator the program has no text for: the bar says so and is not made.
  CNcStatusBar broken;
  const UINT bad[] = {ID_SEPARATOR, 4711};
  EXPECT_FALSE(broken.Create(frame_, bad, 2, SBPS_STRETCH));
  ASSERT_EQ(1u, script_.MessageBoxTexts().size());
  EXPECT_EQ("Unable to create Statusbar.", script_.MessageBoxTexts()[0]);
}

TEST_F(FrameBarsTest, MouseOnTheBarReachesTheOwnerInBarCoordinates) {
  CNcStatusBar bar;
  const UINT ids[] = {ID_SEPARATOR, 101, 129};
  ASSERT_TRUE(bar.Create(frame_, ids, 3, SBPS_STRETCH));
  frame_->RecalcLayout();
  const UINT messages[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                           WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP};
  for (UINT m : messages) bar.SendMessage(m, 0, MAKELPARAM(17, 5));
  ASSERT_EQ(std::size(messages), frame_->seen.size());
  for (size_t i = 0; i < std::size(messages); ++i) {
    EXPECT_EQ(messages[i], frame_->seen[i].first);
    EXPECT_EQ(CPoint(17, 5), frame_->seen[i].second);
  }
  // The owner asks which pane that is: the bar's own coordinates.
  CRect unit;
  bar.GetItemRect(1, &unit);
  EXPECT_EQ(1, bar.HitTestPane(unit.CenterPoint()));
  EXPECT_EQ(-1, bar.HitTestPane(CPoint(unit.left, -1)));
}

TEST_F(FrameBarsTest, AnimatedPaneRunsTheRepaintTimer) {
  CNcStatusBar bar;
  const UINT ids[] = {ID_SEPARATOR, 101};
  ASSERT_TRUE(bar.Create(frame_, ids, 2, SBPS_STRETCH));
  bar.SendMessage(WM_PAINT);
  EXPECT_FALSE(bar.IsTimerRunning());
  bar.GetPane(1).SetMode(kNcPaneText | kNcPaneScrollHorz);
  bar.SendMessage(WM_PAINT);
  EXPECT_TRUE(bar.IsTimerRunning());
  int before = bar.GetPane(1).scrollX;
  kes::ui::AdvanceClock(kNcStatusTimerPeriod);
  bar.SendMessage(WM_PAINT);
  EXPECT_EQ(before + 1, bar.GetPane(1).scrollX);
  bar.GetPane(1).SetMode(kNcPaneText);
  bar.SendMessage(WM_PAINT);
  EXPECT_FALSE(bar.IsTimerRunning());
}

TEST_F(FrameBarsTest, DockBarPutsToolbarsEdgeToEdgeAndOtherBarsOverlapping) {
  frame_->EnableDocking(CBRS_ALIGN_ANY);
  CControlBar* old = frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP);
  ASSERT_NE(nullptr, old);
  old->DestroyWindow();
  auto* dock = new CNcDockBar;
  ASSERT_TRUE(dock->Create(frame_, 0x2800 | 0x56000000u, AFX_IDW_DOCKBAR_TOP));
  CToolBar a, b;
  CBoxBar c, d;
  ASSERT_TRUE(a.CreateEx(frame_) && a.LoadToolBar(128) && b.CreateEx(frame_) && b.LoadToolBar(162));
  ASSERT_TRUE(c.Create(frame_, 1) && d.Create(frame_, 2));
  auto rectOf = [](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
  };
  auto nextTo = [&](CControlBar& bar, CWnd& neighbour) {
    CRect r = rectOf(neighbour);
    r.OffsetRect(1, 0);
    frame_->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP, &r);
  };
  frame_->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
  nextTo(b, a);
  frame_->DockControlBar(&c, AFX_IDW_DOCKBAR_TOP);
  nextTo(d, c);
  EXPECT_EQ(rectOf(a).right, rectOf(b).left);      // toolbars touch
  EXPECT_EQ(rectOf(a).top, rectOf(b).top);
  EXPECT_EQ(rectOf(c).right - 2, rectOf(d).left);  // other bars overlap by their border
  EXPECT_EQ(rectOf(c).top, rectOf(d).top);
  EXPECT_EQ(rectOf(a).bottom, rectOf(c).top);      // the rows touch as the toolbars do
  EXPECT_EQ(4, dock->GetDockedCount());
}

TEST(ButtonSets, ToolbarsAndTextsAsData) {
  struct {
    UINT id;
    size_t buttons;
  } sets[] = {{128, 11}, {150, 13}, {152, 15}, {160, 5}, {162, 11}, {175, 15}};
  ASSERT_EQ(std::size(sets), kNcButtonSetCount);
  std::set<UINT> flyBy;
  for (size_t i = 0; i < kNcFlyByTextCount; ++i) {
    EXPECT_TRUE(flyBy.insert(kNcFlyByTexts[i].id).second) << kNcFlyByTexts[i].id;
    if (i) {
      EXPECT_LT(kNcFlyByTexts[i - 1].id, kNcFlyByTexts[i].id);
    }
  }
  for (size_t i = 0; i < kNcButtonSetCount; ++i) {
    const NcButtonSet& set = kNcButtonSets[i];
    EXPECT_EQ(sets[i].id, set.id);
    size_t buttons = 0;
    for (size_t b = 0; b < set.count; ++b) {
      UINT id = set.buttons[b];
      if (!id) {
        EXPECT_TRUE(b > 0 && b + 1 < set.count && set.buttons[b - 1] != 0) << set.id;  // no leading, trailing or double separator
        continue;
      }
      ++buttons;
      // Every button of the five toolbars has its text, the class library's ids included (a few
      // ids that only lend their images to menu items do not).
      if (set.id != 175) {
        EXPECT_TRUE(flyBy.count(id)) << id;
      }
    }
    EXPECT_EQ(sets[i].buttons, buttons) << set.id;
  }
  EXPECT_STREQ("直线", NcToolTipText(34017));
  EXPECT_STREQ("直尺", NcToolTipText(34014));
  EXPECT_STREQ("", NcToolTipText(34060));  // a status text without a tooltip
  EXPECT_STREQ("导入AutoCAD Dxf文件", NcStatusLineText(34060));
  EXPECT_STREQ("画直线", NcStatusLineText(34017));
  EXPECT_STREQ("建立新文档", NcStatusLineText(57600));  // the class library's usual texts
  EXPECT_STREQ("新建", NcToolTipText(57600));
  EXPECT_STREQ("", NcStatusLineText(34082));  // an id without a text
  EXPECT_STREQ("", NcToolTipText(34082));
  // Every key of the frame's accelerator table leads to an id with its text.
  for (size_t i = 0; i < kNcAcceleratorCount; ++i) EXPECT_TRUE(flyBy.count(kNcAccelerators[i].cmd)) << kNcAccelerators[i].cmd;
}

TEST(ButtonSets, ChineseMenusMirrorTheEnglishOnesInChinese) {
  auto find = [](UINT id) -> const kes::ui::MenuTemplate* {
    for (size_t i = 0; i < kNcMenuCount; ++i)
      if (kNcMenus[i].id == id) return &kNcMenus[i];
    return nullptr;
  };
  // The main menus, the arc and the circle drop-downs: Chinese and English twins.
  const struct { UINT zh, en; } pairs[] = {{kNcMenuChinese, kNcMenuEnglish}, {156, 214}, {157, 215}};
  for (const auto& pair : pairs) {
    const kes::ui::MenuTemplate* zh = find(pair.zh);
    const kes::ui::MenuTemplate* en = find(pair.en);
    ASSERT_TRUE(zh && en) << pair.zh;
    // The English lines without the path-and-send popup, the Chinese ones without the speed test.
    std::vector<const kes::ui::MenuItemTemplate*> zhLines, enLines;
    bool inPathPopup = false;
    for (size_t i = 0; i < en->count; ++i) {
      const kes::ui::MenuItemTemplate& line = en->items[i];
      if (line.depth == 0) inPathPopup = line.text && std::string(line.text) == "Vosk";
      if (!inPathPopup) enLines.push_back(&line);
    }
    for (size_t i = 0; i < zh->count; ++i)
      if (zh->items[i].id != 32838) zhLines.push_back(&zh->items[i]);
    ASSERT_EQ(enLines.size(), zhLines.size()) << pair.zh;
    for (size_t i = 0; i < zhLines.size(); ++i) {
      const kes::ui::MenuItemTemplate& a = *zhLines[i];
      const kes::ui::MenuItemTemplate& b = *enLines[i];
      EXPECT_EQ(b.depth, a.depth) << pair.zh << " line " << i;
      EXPECT_EQ(b.id, a.id) << pair.zh << " line " << i;
      EXPECT_EQ(b.flags, a.flags) << pair.zh << " line " << i;
      if (!a.text) continue;
      // Every text is Chinese: it carries at least one character beyond ASCII.
      std::string text = a.text;
      EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c >= 0x80; }))
          << pair.zh << ": " << text;
    }
  }
}

TEST(ButtonSets, DropDownMenusByLanguage) {
  struct {
    UINT button;
    bool chinese;
    UINT menu;
  } cases[] = {{34033, true, 156}, {34033, false, 214}, {34036, true, 157}, {34036, false, 215},
               {57601, true, 154}, {57601, false, 154}, {34017, false, 0}};
  NcRegisterFrameResources();
  for (const auto& c : cases) {
    EXPECT_EQ(c.menu, NcDropDownMenu(c.button, c.chinese)) << c.button;
    if (!c.menu) continue;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(c.menu)) << c.menu;
    ASSERT_NE(nullptr, menu.GetSubMenu(0));
    EXPECT_TRUE(kes::ui::MenuHasCommand(menu.m_hMenu, c.button == 57601 ? 57616 : c.button)) << c.menu;
  }
}

}  // namespace
