// The main frame as the user meets it: menus and pane texts by language, the status panes' clicks,
// tips and unit questions, the toolbars in their dock bars, the drop-down buttons.
#include "platform/mfc/ui/ToolBar.h"
#include "standalone/model/NcSettings.h"
#include "standalone/shell/frame/NcDecorations.h"
#include "standalone/shell/frame/NcMenus.h"
#include "standalone/shell/tests/AppFixture.h"

namespace {

using namespace horvik_test;
using MainFrameTest = AppFixture;

// Language() returning 1 runs the same fixture with the Chinese menu, pane texts and drop-down
// menus; MainFrameTest keeps the fixture's own value, under which the texts are English.
class ChineseFrameTest : public AppFixture {
protected:
  int Language() const override { return 1; }
};

// The cast is unchecked, so the application's main window must exist and be a CNcMainFrame; the
// reference lasts only as long as that window.
CNcMainFrame& FrameOf(CNcApp& app) { return *static_cast<CNcMainFrame*>(app.m_pMainWnd); }

CPoint PaneCentre(CNcStatusBar& bar, int pane) {
  CRect r;
  bar.GetItemRect(pane, &r);
  return r.CenterPoint();
}

// The point is in the bar's client coordinates, as GetItemRect gives them. SendMessage returns
// only after the bar has handled the click, so callers can check the result on the next line. With
// WM_LBUTTONDBLCLK the double click arrives alone, without a button-down before it.
void ClickPane(CNcStatusBar& bar, int pane, UINT message = WM_LBUTTONDOWN) {
  CPoint p = PaneCentre(bar, pane);
  bar.SendMessage(message, MK_LBUTTON, MAKELPARAM(p.x, p.y));
}

// A pane holds two texts, index 1 for enabled and 0 for disabled. An empty one falls back to the
// plain pane text, so panes without texts of their own can be compared in the same way.
CString PaneText(CNcStatusBar& bar, int pane, bool enabled) {
  CString s = bar.GetPane(pane).text[enabled ? 1 : 0];
  return s.IsEmpty() ? bar.GetPaneText(pane) : s;
}

TEST_F(MainFrameTest, EnglishMenuPanesAndToolbarTitles) {
  CNcMainFrame& frame = FrameOf(*app_);
  // 34004 and 32838 tell the two menus apart: the English one has only the first, and the Chinese
  // test below expects the reverse.
  EXPECT_TRUE(kes::ui::MenuHasCommand(frame.GetMenu()->m_hMenu, 34004));  // the path-and-send popup
  EXPECT_FALSE(kes::ui::MenuHasCommand(frame.GetMenu()->m_hMenu, 32838));
  CString first;
  frame.GetMenu()->GetMenuString(0, first, MF_BYPOSITION);
  EXPECT_STREQ("&File", first);
  struct {
    int pane;
    const char* text;
  } panes[] = {{kNcPaneUnit, "Metric(mm)"}, {kNcPaneOSnap, "OSNAP"}, {kNcPaneOrtho, "ORTHO"}, {kNcPaneCaps, "CAPS"}};
  for (const auto& p : panes) EXPECT_STREQ(p.text, PaneText(frame.statusBar, p.pane, true)) << p.pane;
  struct {
    CToolBar* bar;
    const char* title;
  } bars[] = {{&frame.toolbarStandard, "Standard"}, {&frame.toolbarDraw, "Draw"}, {&frame.toolbarEdit, "Edit"},
              {&frame.toolbarPath, "Path"}, {&frame.toolbarOSnap, "OSnap"}};
  for (const auto& b : bars) {
    CString title;
    b.bar->GetWindowText(title);
    EXPECT_STREQ(b.title, title);
  }
  // Six panes: the message pane stretches, the others have their widths.
  ASSERT_EQ(6, frame.statusBar.GetCount());
  // Entry 0 is only a filler that keeps the index equal to the pane number; the loop starts at 1
  // because pane 0 is checked for SBPS_STRETCH instead of a width.
  const int widths[] = {0, 80, 160, 80, 80, 80};
  for (int i = 1; i < 6; ++i) {
    UINT id = 0, style = 0;
    int width = 0;
    frame.statusBar.GetPaneInfo(i, id, style, width);
    EXPECT_EQ(widths[i], width) << i;
    EXPECT_EQ(0x00100001u, frame.statusBar.GetPane(i).GetMode()) << i;
    EXPECT_EQ(600, frame.statusBar.GetPane(i).font.lfWeight) << i;
  }
  EXPECT_NE(0u, frame.statusBar.GetPaneStyle(0) & SBPS_STRETCH);
  EXPECT_STREQ("宋体", frame.statusBar.GetPane(0).font.lfFaceName);
}

TEST_F(MainFrameTest, MenuItemsDrawnByTheFrameWithTheirImages) {
  CNcMainFrame& frame = FrameOf(*app_);
  CMenu* draw = frame.GetMenu()->GetSubMenu(1);
  ASSERT_NE(nullptr, draw);
  // The records behind the items: "Line", "Arc" and "Circle" show their own bitmaps, the others
  // the images of their toolbar buttons.
  const struct { UINT pos; int source; } rows[] = {{0, 150}, {1, (int)kNcBitmapMenuLine}, {2, (int)kNcBitmapMenuArc},
                                                   {3, (int)kNcBitmapMenuCircle}, {4, -1}};
  for (const auto& r : rows) {
    // The item data of each menu entry is a pointer to its CNcMenuItem record, so a null here
    // means the entry has no record to draw from. The ASSERT stops the test before the pointer is
    // used.
    auto* item = reinterpret_cast<CNcMenuItem*>(kes::ui::MenuItemData(draw->m_hMenu, r.pos));
    ASSERT_NE(nullptr, item) << r.pos;
    EXPECT_EQ(r.source, item->imageSource) << r.pos;
  }
  // The frame hands measuring and drawing to its menu: every item of the popup is drawn.
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(nullptr, 400, 600);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  // The fill is a colour the menu does not use. A pixel that is never drawn therefore counts as
  // ink below, and the zero expected for the "Tangent" row also proves that its background was
  // painted.
  dc.FillSolidRect(0, 0, 400, 600, RGB(1, 2, 3));
  CSize size = kes::ui::DrawPopupMenu(draw->m_hMenu, &frame, &dc, -1);
  // 3 pixels above and below and 19 for each row: 3 + 13 * 19 + 3 = 253.
  EXPECT_EQ(3 + 13 * 19 + 3, size.cy);  // thirteen items
  // The image of "Line" beside its text in the second row; the "Tangent" popup row has none.
  const COLORREF menu = GetSysColor(COLOR_MENU);
  // Counts the pixels that differ from the menu colour in the 15 by 15 square at the left of a
  // row, where the image goes. The top of row n is 3 + n * 19, so "Line" (n = 1) starts at 22 and
  // "Tangent" (n = 4) at 79.
  auto ink = [&](int top) {
    int n = 0;
    for (int y = top + 2; y < top + 17; ++y)
      for (int x = 5; x < 20; ++x) n += dc.GetPixel(x, y) != menu;
    return n;
  };
  EXPECT_GT(ink(3 + 19), 10);
  EXPECT_EQ(0, ink(3 + 4 * 19));
  // The bitmap must not stay selected in the device context when the two are destroyed, so the
  // original one is put back.
  dc.SelectObject(old);
}

TEST_F(ChineseFrameTest, ChineseMenuAndPanesAndThePathToolbarAsTheOnlyWayIn) {
  CNcMainFrame& frame = FrameOf(*app_);
  HMENU menu = frame.GetMenu()->m_hMenu;
  EXPECT_TRUE(kes::ui::MenuHasCommand(menu, 32838));
  EXPECT_TRUE(kes::ui::MenuHasCommand(menu, 34017));
  EXPECT_STREQ("对象捕捉", PaneText(frame.statusBar, kNcPaneOSnap, true));
  EXPECT_STREQ("正交模式", PaneText(frame.statusBar, kNcPaneOrtho, true));
  EXPECT_STREQ("大写", PaneText(frame.statusBar, kNcPaneCaps, true));
  EXPECT_STREQ("公制(mm)", PaneText(frame.statusBar, kNcPaneUnit, true));
  // The "Path" toolbar's commands are in no item of the Chinese menu; its buttons reach them.
  for (UINT id : {34004u, 34007u, 34087u, 34088u, 34081u}) EXPECT_FALSE(kes::ui::MenuHasCommand(menu, id)) << id;
  // 34007 is missing from this list, though it is checked above: it starts the controller program,
  // which ShellTest covers.
  for (UINT id : {34004u, 34087u, 34088u, 34081u}) {
    g_events.clear();
    std::string why;
    EXPECT_TRUE(kes::ui::UserClickToolbar(frame.toolbarPath.m_hWnd, id, false, &why)) << why;
    // The events were cleared for this id, so comparing the whole list proves that the click
    // created one command and caused no other event.
    EXPECT_EQ((std::vector<std::string>{"create " + std::to_string(id)}), g_events) << id;
  }
  // The drop-down menus are the Chinese ones.
  std::string why;
  EXPECT_TRUE(kes::ui::UserClickToolbar(frame.toolbarDraw.m_hWnd, 34036, true, &why)) << why;
  // The same arrow opens menu 215 in the English program, see DropDownButtonsShowTheirMenus.
  EXPECT_EQ(157u, frame.lastDropDownMenu);
}

TEST_F(MainFrameTest, PaneClicksSwitchAndShowTheirState) {
  CNcMainFrame& frame = FrameOf(*app_);
  CNcDoc& doc = *app_->document;
  struct {
    int pane;
    // A pointer to member lets one loop read a different switch of the document for each pane.
    INT CNcDoc::*sw;
  } cases[] = {{kNcPaneOSnap, &CNcDoc::osnapOn}, {kNcPaneOrtho, &CNcDoc::orthoOn}, {kNcPaneCoordinates, &CNcDoc::coordinateReadout}};
  for (const auto& c : cases) {
    INT before = doc.*c.sw;
    // The first click must flip the switch and the second must bring it back, so the document
    // leaves the loop as it entered. After each click the pane is disabled exactly when its switch
    // is 0.
    for (int click = 1; click <= 2; ++click) {
      ClickPane(frame.statusBar, c.pane);
      INT now = doc.*c.sw;
      EXPECT_EQ(click == 1 ? !before : before, now) << c.pane << " click " << click;
      EXPECT_EQ(now ? 0u : SBPS_DISABLED, frame.statusBar.GetPaneStyle(c.pane) & SBPS_DISABLED) << c.pane;
    }
  }
  // The keywords reach the same switches; POLAR has no pane.
  UINT styles[6];
  // Since POLAR has no pane, the styles of all six are kept here and must be the same after 34071
  // has run.
  for (int i = 0; i < 6; ++i) styles[i] = frame.statusBar.GetPaneStyle(i);
  INT polar = doc.polarOn, osnap = doc.osnapOn, ortho = doc.orthoOn;
  View().OnCommandRange(34071);
  EXPECT_EQ(!polar, doc.polarOn);
  EXPECT_EQ(osnap, doc.osnapOn);
  EXPECT_EQ(ortho, doc.orthoOn);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(styles[i], frame.statusBar.GetPaneStyle(i)) << i;
  Enter("OSNAP");
  EXPECT_EQ(!osnap, doc.osnapOn);
  // This holds only because object snap is on at the start, so one toggle turns it off and
  // disables the pane. Ortho starts off, so its toggle below must enable the pane instead.
  EXPECT_NE(0u, frame.statusBar.GetPaneStyle(kNcPaneOSnap) & SBPS_DISABLED);
  // The keyword is spelt this way in the program, and it is accepted in lower case.
  Enter("othor");
  EXPECT_EQ(!ortho, doc.orthoOn);
  EXPECT_EQ(0u, frame.statusBar.GetPaneStyle(kNcPaneOrtho) & SBPS_DISABLED);
  // A click elsewhere changes nothing.
  ClickPane(frame.statusBar, kNcPaneCaps);
  ClickPane(frame.statusBar, kNcPaneUnit);
  EXPECT_EQ(!osnap, doc.osnapOn);
  EXPECT_EQ(!ortho, doc.orthoOn);
}

TEST_F(MainFrameTest, UnitPaneAsksTwice) {
  CNcMainFrame& frame = FrameOf(*app_);
  ASSERT_EQ(1, g_pNcSettings->m_bUnitIsMM);
  struct {
    const char* answers;
    int unitAfter;
    bool stored;
    size_t questions;
  } cases[] = {
      {"%answer no\n", 1, false, 1},
      {"%answer yes\n%answer no\n", 0, false, 2},
      {"%answer yes\n%answer yes\n", 1, true, 2},
  };
  for (const auto& c : cases) {
    size_t before = script_.MessageBoxTexts().size();
    // The answers must be waiting before the double click, because the questions are asked while
    // SendMessage is still running.
    script_.LoadText(c.answers);
    ClickPane(frame.statusBar, kNcPaneUnit, WM_LBUTTONDBLCLK);
    EXPECT_EQ(c.unitAfter, g_pNcSettings->m_bUnitIsMM) << c.answers;
    // The count is asserted because the next line reads the first new text at index before.
    ASSERT_EQ(before + c.questions, script_.MessageBoxTexts().size()) << c.answers;
    EXPECT_EQ("Notice: You are changing the unit!", script_.MessageBoxTexts()[before]);
    CString stored = app_->GetProfileString("NcSettings", "m_bUnitIsMM", "<none>");
    EXPECT_EQ(c.stored, stored != "<none>") << c.answers;
    EXPECT_STREQ(c.unitAfter ? "Metric(mm)" : "Inch (Inch)", PaneText(frame.statusBar, kNcPaneUnit, true));
  }
  EXPECT_EQ("Set the unit of mm to default value?", script_.MessageBoxTexts().back());
  // A double click on another pane is a single click.
  INT osnap = app_->document->osnapOn;
  // One double click message must flip the switch once, just as a button-down does.
  ClickPane(frame.statusBar, kNcPaneOSnap, WM_LBUTTONDBLCLK);
  EXPECT_EQ(!osnap, app_->document->osnapOn);
}

TEST_F(MainFrameTest, HitTestAndTipsFollowTheMouse) {
  CNcMainFrame& frame = FrameOf(*app_);
  CNcStatusBar& bar = frame.statusBar;
  CRect client;
  bar.GetClientRect(&client);
  EXPECT_EQ(-1, bar.HitTestPane(CPoint(-5, 5)));
  EXPECT_EQ(-1, bar.HitTestPane(CPoint(client.right + 5, 5)));
  EXPECT_EQ(-1, bar.HitTestPane(CPoint(10, client.bottom + 3)));
  struct {
    int pane;
    const char* tip;
  } cases[] = {{kNcPaneMessage, "Command Infomation Area"}, {kNcPaneUnit, "Double click to change the unit."},
               {kNcPaneCoordinates, "Mouse Point"},         {kNcPaneOSnap, "OSnap"},
               {kNcPaneOrtho, "Ortho"},                     {kNcPaneCaps, "CAPS"}};
  CString tip;
  // Until the mouse has moved over the bar, the tip still has its initial text; each WM_MOUSEMOVE
  // below replaces it with the text of the pane under the pointer.
  ASSERT_TRUE(frame.toolTip.GetText(tip, &bar));
  EXPECT_STREQ("IDC_BUTTON1_0000", tip);
  for (const auto& c : cases) {
    CPoint p = PaneCentre(bar, c.pane);
    EXPECT_EQ(c.pane, bar.HitTestPane(p));
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    frame.toolTip.GetText(tip, &bar);
    EXPECT_STREQ(c.tip, tip) << c.pane;
  }
  // The gaps between panes belong to none.
  CRect first, second;
  bar.GetItemRect(1, &first);
  bar.GetItemRect(2, &second);
  ASSERT_LT(first.right, second.left);
  // The right edge of a rectangle lies just outside it, so first.right is already the first pixel
  // of the gap. The ASSERT above makes sure that there is a gap.
  EXPECT_EQ(-1, bar.HitTestPane(CPoint(first.right, first.CenterPoint().y)));
}

TEST_F(MainFrameTest, DisabledPaneTextIsTheHalvedMenuColour) {
  CNcMainFrame& frame = FrameOf(*app_);
  CNcStatusBar& bar = frame.statusBar;
  // Setting the switch first makes the click turn it off whatever its value was, so the pane is
  // certain to be disabled.
  app_->document->osnapOn = 1;
  ClickPane(bar, kNcPaneOSnap);  // off: disabled
  ASSERT_NE(0u, bar.GetPaneStyle(kNcPaneOSnap) & SBPS_DISABLED);
  COLORREF menu = GetSysColor(COLOR_MENU);
  // Each channel is halved with integer division, so 212 becomes 106 and 255 becomes 127.
  COLORREF halved = RGB(GetRValue(menu) / 2, GetGValue(menu) / 2, GetBValue(menu) / 2);
  EXPECT_EQ(halved, bar.GetPane(kNcPaneOSnap).textColor[0]);
  // The bar has to draw now, because the counts below read its pixels from the window.
  bar.SendMessage(WM_PAINT);
  // Counts the pixels of exactly this colour inside a pane, leaving out its one-pixel border.
  auto count = [&](int pane, COLORREF colour) {
    CRect r;
    bar.GetItemRect(pane, &r);
    CClientDC dc(&bar);
    int n = 0;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
      for (int x = r.left + 1; x < r.right - 1; ++x) n += dc.GetPixel(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(kNcPaneOSnap, halved), 0);
  EXPECT_EQ(0, count(kNcPaneOSnap, GetSysColor(COLOR_MENUTEXT)));
  EXPECT_GT(count(kNcPaneCaps, GetSysColor(COLOR_MENUTEXT)), 0);  // enabled: the menu text colour
  EXPECT_EQ(0, count(kNcPaneCaps, halved));
}

TEST_F(MainFrameTest, SizeGripOnlyWhileNotMaximised) {
  CNcStatusBar& bar = FrameOf(*app_).statusBar;
  CRect client;
  // The client rectangle is read anew on each call, since restoring the window changes the bar's
  // size. The pixel is in the last row, one column in from the right edge.
  auto gripPixel = [&]() {
    bar.GetClientRect(&client);
    bar.SendMessage(WM_PAINT);
    CClientDC dc(&bar);
    return dc.GetPixel(client.right - 2, client.bottom - 1);  // on the line of i = 2 ... 1: i=1 light
  };
  // The frame must start maximised, or the first check would not test the case without a grip.
  ASSERT_TRUE(app_->m_pMainWnd->IsZoomed());
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), gripPixel());
  app_->m_pMainWnd->ShowWindow(SW_RESTORE);
  EXPECT_NE(GetSysColor(COLOR_BTNFACE), gripPixel());
}

TEST_F(MainFrameTest, ToolbarsDockEdgeToEdgeAndWrap) {
  CNcMainFrame& frame = FrameOf(*app_);
  // At this width the three top toolbars fit in one row, which the checks below rely on.
  app_->m_pMainWnd->MoveWindow(0, 0, 1200, 700);
  // Window rectangles are in screen coordinates, so toolbars, view and frame can be compared
  // whatever their parent windows are.
  auto rectOf = [](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
  };
  CRect standard = rectOf(frame.toolbarStandard), draw = rectOf(frame.toolbarDraw), osnap = rectOf(frame.toolbarOSnap);
  CRect edit = rectOf(frame.toolbarEdit), path = rectOf(frame.toolbarPath);
  // One row along the top, touching without overlapping.
  EXPECT_EQ(standard.top, draw.top);
  EXPECT_EQ(draw.top, osnap.top);
  EXPECT_EQ(standard.right, draw.left);
  EXPECT_EQ(draw.right, osnap.left);
  // Edit and Path down the left, Path below Edit.
  EXPECT_EQ(edit.left, path.left);
  EXPECT_EQ(edit.bottom, path.top);
  EXPECT_GT(edit.Height(), edit.Width());
  // The view starts below the top row and right of the left column.
  CRect view = rectOf(*app_->view);
  EXPECT_GE(view.top, standard.bottom);
  EXPECT_GE(view.left, edit.right);
  // A window too narrow for the third toolbar puts it in a new row below.
  CRect frameRect = rectOf(*app_->m_pMainWnd);
  // The frame's right edge now lies 5 pixels to the left of where Draw ended. OSnap began at that
  // point, so it has no room left in the first row.
  app_->m_pMainWnd->MoveWindow(0, 0, draw.right - frameRect.left - 5, 700);
  // The rectangles taken earlier are out of date once the frame has been resized, so both are
  // measured again.
  standard = rectOf(frame.toolbarStandard);
  osnap = rectOf(frame.toolbarOSnap);
  EXPECT_EQ(standard.bottom, osnap.top);
  EXPECT_EQ(standard.left, osnap.left);
}

TEST_F(MainFrameTest, DropDownButtonsShowTheirMenus) {
  CNcMainFrame& frame = FrameOf(*app_);
  struct {
    CToolBar* bar;
    UINT id;
    UINT menu;  // 0: no arrow
  } cases[] = {{&frame.toolbarDraw, 34033, 214}, {&frame.toolbarDraw, 34036, 215},
               {&frame.toolbarStandard, 57601, 154}, {&frame.toolbarDraw, 34017, 0}};
  for (const auto& c : cases) {
    // Reset for each case, so that the button without an arrow can show that it opened no menu:
    // the value has to stay 0.
    frame.lastDropDownMenu = 0;
    int i = c.bar->CommandToIndex(c.id);
    EXPECT_EQ(c.menu != 0, (c.bar->GetButtonStyle(i) & TBSTYLE_DROPDOWN) != 0) << c.id;
    std::string why;
    // The third argument clicks the arrow instead of the button face. For 34017 the call must
    // fail, as that button has no arrow.
    EXPECT_EQ(c.menu != 0, kes::ui::UserClickToolbar(c.bar->m_hWnd, c.id, true, &why)) << c.id << why;
    EXPECT_EQ(c.menu, frame.lastDropDownMenu) << c.id;
  }
  // A button's click is the command; the arrow widens the button.
  CRect plain, arrow;
  frame.toolbarDraw.GetItemRect(frame.toolbarDraw.CommandToIndex(34017), &plain);
  frame.toolbarDraw.GetItemRect(frame.toolbarDraw.CommandToIndex(34033), &arrow);
  EXPECT_EQ(plain.Width() + CToolBar::kArrowWidth, arrow.Width());
  g_events.clear();
  std::string why;
  EXPECT_TRUE(kes::ui::UserClickToolbar(frame.toolbarDraw.m_hWnd, 34033, false, &why)) << why;
  EXPECT_EQ((std::vector<std::string>{"create 34033"}), g_events);
}

TEST_F(MainFrameTest, CoordinatesFollowTheMouseWhileTheReadoutIsOn) {
  CNcMainFrame& frame = FrameOf(*app_);
  Run("%move 3.25,-4.5\n");
  EXPECT_NE(-1, PaneText(frame.statusBar, kNcPaneCoordinates, true).Find(","));
  CString shown = PaneText(frame.statusBar, kNcPaneCoordinates, true);
  CString expected;
  // The expected text is built from the view's own cursor point and not from 3.25,-4.5, because
  // the mouse stands on a whole pixel whose world point can differ a little. Three decimals are
  // shown, so 3.25 reads "3.250".
  expected.Format("%-.3f,%-.3f", View().viewCursor.world.x, View().viewCursor.world.y);
  EXPECT_STREQ(expected, shown);
  ClickPane(frame.statusBar, kNcPaneCoordinates);  // readout off
  Run("%move 7,7\n");
  // With the readout off the pane is disabled, so its disabled text is read; it must still hold
  // the last point and not 7,7.
  EXPECT_STREQ(shown, PaneText(frame.statusBar, kNcPaneCoordinates, false));
}

// The modifiers must match exactly: Ctrl+S gives 57603, but Ctrl+Shift+S gives 0, the result when
// no entry fits. The table is searched without a running application.
TEST(Accelerators, TheFrameTableGivesTheLibraryCommands) {
  struct {
    WORD key;
    bool control, shift, alt;
    UINT cmd;
  } cases[] = {{'N', true, false, false, 57600}, {'S', true, false, false, 57603}, {VK_BACK, false, false, true, 57643},
               {VK_INSERT, false, true, false, 57637}, {VK_F6, false, true, false, 57681}, {VK_F6, false, false, false, 57680},
               {'N', false, false, false, 0}, {'S', true, true, false, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.cmd, NcFindAccelerator(c.key, c.control, c.shift, c.alt)) << c.key;
}

}  // namespace
