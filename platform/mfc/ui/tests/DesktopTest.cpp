// The desktop driver on a virtual display: real X windows, and a scripted user (xdotool)
// clicking and typing into them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/ui/DesktopDialogs.h"
#include "platform/mfc/ui/StandardTexts.h"
#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/Menu.h"
#include "platform/mfc/ui/ToolBar.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/mfc/ui/tests/DesktopFixture.h"
#include "platform/mfc/ui/tests/XvfbServer.h"
#include "platform/mfc/ui/ui.h"
// Last: the X headers' macros.
#include <X11/Xlib.h>

using kes::testing::WaitProgram;
using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

const DlgItemTemplate kItems[] = {
    {-1, DlgItemKind::Label, "偏移量:", 0, 10, 10, 40, 10, nullptr},
    {300, DlgItemKind::Edit, nullptr, WS_TABSTOP, 60, 8, 80, 12, nullptr},
    {301, DlgItemKind::DropList, nullptr, WS_TABSTOP, 60, 24, 80, 60, "0\n1\n2\n3"},
    {1, DlgItemKind::DefPushButton, "确定", 0, 30, 40, 50, 14, nullptr},
    {2, DlgItemKind::PushButton, "取消", 0, 90, 40, 50, 14, nullptr},
};
const DlgTemplate kDialog = {9401, "Desktop dialog", 160, 64, kItems, std::size(kItems)};

class CTypedDlg : public CDialog {
 public:
  CTypedDlg() : CDialog(9401) {}
  std::string typed;  // the edit's text when OK was pressed
  int chosen = -2;    // the drop list's selection then
  int changes = 0;    // EN_CHANGE of the edit
  int selChanges = 0; // CBN_SELCHANGE of the drop list

 protected:
  void OnOK() override {
    CString s;
    GetDlgItemText(300, s);
    typed = static_cast<const char*>(s);
    chosen = static_cast<int>(SendDlgItemMessage(301, CB_GETCURSEL, 0, 0));
    EndDialog(IDOK);
  }
  afx_msg void OnChange() { ++changes; }
  afx_msg void OnSelChange() { ++selChanges; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTypedDlg, CDialog)
  ON_EN_CHANGE(300, OnChange)
  ON_CBN_SELCHANGE(301, OnSelChange)
END_MESSAGE_MAP()

// The centre of a template control in dialog pixels.
POINT CentreOf(int id) {
  for (const DlgItemTemplate& t : kItems)
    if (t.id == id) return {kes::ui::DluToPixels(t.x + t.cx / 2, true), kes::ui::DluToPixels(t.y + t.cy / 2, false)};
  return {0, 0};
}

std::vector<std::string> PointAt(const std::string& pattern, POINT pt) {
  return kes::testing::PointAt(pattern, static_cast<int>(pt.x), static_cast<int>(pt.y));
}

// A frame with a menu (File: Open, a separator, a greyed item, More > Deep) and a toolbar.
constexpr UINT kOpen = 9601, kGreyed = 9602, kDeep = 9603;
const UINT kToolButtons[] = {9611, 0, 9612};

class CMenuView : public CView {
  DECLARE_DYNCREATE(CMenuView)
 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CMenuView, CView)

class CMenuFrame : public CFrameWnd {
 public:
  std::vector<UINT> run;  // the commands that reached the frame
 protected:
  afx_msg void OnCommandRange(UINT id) { run.push_back(id); }
  afx_msg void OnUpdateGreyed(CCmdUI* ui) { ui->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
  ON_COMMAND_RANGE(9601, 9612, OnCommandRange)
  ON_UPDATE_COMMAND_UI(kGreyed, OnUpdateGreyed)
END_MESSAGE_MAP()

// A window with a 10-pixel band left of its client area; it records the presses that reach it.
class CBandedWnd : public CWnd {
 public:
  std::vector<std::pair<UINT, CPoint>> presses;  // (message or hit code, point)
 protected:
  afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* p) { p->rgrc[0].left += 10; }
  afx_msg void OnLButtonDown(UINT, CPoint p) { presses.emplace_back(WM_LBUTTONDOWN, p); }
  afx_msg void OnNcLButtonDown(UINT hit, CPoint) { presses.emplace_back(WM_NCLBUTTONDOWN + hit, CPoint()); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBandedWnd, CWnd)
  ON_WM_NCCALCSIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

class DesktopTest : public DesktopFixture {
 protected:
  DesktopTest() : DesktopFixture(kDialog) {}
  // A plain 400 x 300 main window shown on the display; its X window (0 when it did not come).
  Window ShowMain(CWnd& main, const char* title) {
    if (!main.CreateEx(0, "KesTestMain", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0))
      return 0;
    driver.SetMainWindow(main.m_hWnd);
    driver.Pump(0);
    return driver.XWindowOf(main.m_hWnd);
  }
};

TEST_F(DesktopTest, TheMainWindowAppearsWithItsCommandLine) {
  CWnd main;
  Window win = ShowMain(main, "Desktop main");
  ASSERT_NE(win, 0u);
  // Seen from another client: mapped, as large as the model's window and the command line.
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  XWindowAttributes a{};
  ASSERT_NE(XGetWindowAttributes(dpy, win, &a), 0);
  EXPECT_EQ(a.map_state, IsViewable);
  EXPECT_EQ(a.width, 400);
  EXPECT_GT(a.height, 300);
  char* name = nullptr;
  ASSERT_NE(XFetchName(dpy, win, &name), 0);
  EXPECT_STREQ(name, "Desktop main");
  XFree(name);
  XCloseDisplay(dpy);

  // Typed at the window, a line comes back as the input at the prompt; Esc cancels.
  pid_t user = User({kes::testing::PointAt("^Desktop main$", 20, 20),
                                         {"xdotool", "type", "--delay", "20", "LINE"},
                                         {"xdotool", "key", "Return", "Escape"}});
  ASSERT_GT(user, 0);
  kes::ui::Input in = NextInput("\nCommand: ");
  EXPECT_EQ(in.kind, kes::ui::InputKind::Text);
  EXPECT_EQ(in.text, "LINE");
  EXPECT_EQ(NextInput("\nCommand: ").kind, kes::ui::InputKind::Esc);
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);

  // The window goes when the model's window is hidden.
  main.ShowWindow(SW_HIDE);
  driver.Pump(0);
  EXPECT_EQ(driver.XWindowOf(main.m_hWnd), 0u);
  main.DestroyWindow();
}

TEST_F(DesktopTest, ResizingTheMainWindowResizesTheModelWindowBetweenItsBars) {
  CWnd main;
  Window win = ShowMain(main, "Desktop sized");
  ASSERT_NE(win, 0u);
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  XWindowAttributes a{};
  ASSERT_NE(XGetWindowAttributes(dpy, win, &a), 0);
  const int below = a.height - 300;  // the command line under the model window
  XResizeWindow(dpy, win, 640, 520);
  XSync(dpy, False);
  CRect r;
  PumpUntil([&] {
    main.GetWindowRect(&r);
    return r.Width() == 640;
  });
  EXPECT_EQ(r.Width(), 640);
  EXPECT_EQ(r.Height(), 520 - below);
  XCloseDisplay(dpy);
  main.DestroyWindow();
}

TEST_F(DesktopTest, AClickOnOkClosesTheDialog) {
  struct Case {
    int button;
    INT_PTR result;
  };
  for (const Case& c : {Case{1, IDOK}, Case{2, IDCANCEL}}) {
    CTypedDlg dlg;
    pid_t user = User({PointAt("^Desktop dialog$", CentreOf(c.button)), {"xdotool", "click", "1"}});
    ASSERT_GT(user, 0);
    EXPECT_EQ(dlg.DoModal(), c.result) << "button " << c.button;
    EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  }
}

TEST_F(DesktopTest, AClickOnAWindowsFrameArrivesAsANonClientClick) {
  CWnd main;
  ASSERT_NE(ShowMain(main, "Banded"), 0u);
  CBandedWnd band;
  ASSERT_TRUE(band.Create(nullptr, nullptr, WS_VISIBLE, CRect(50, 50, 150, 110), &main, 1));
  driver.Pump(0);
  // On the band: a non-client press with the border code; in the client area: a client press in
  // client coordinates (the client area starts at 60, 50 of the main window).
  const std::vector<std::string> click = {"xdotool", "click", "1"};
  pid_t user = User({PointAt("^Banded$", POINT{55, 80}), click, PointAt("^Banded$", POINT{100, 80}), click});
  ASSERT_GT(user, 0);
  PumpUntil([&] { return band.presses.size() >= 2; });
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  ASSERT_EQ(band.presses.size(), 2u);
  EXPECT_EQ(band.presses[0].first, static_cast<UINT>(WM_NCLBUTTONDOWN + HTBORDER));
  EXPECT_EQ(band.presses[1].first, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(band.presses[1].second, CPoint(40, 30));
}

TEST_F(DesktopTest, TypedTextReachesTheEditAndArrowsChooseInTheList) {
  CTypedDlg dlg;
  // Click into the edit and type; click on the drop list and step down twice; Enter presses
  // the default button.
  const std::vector<std::string> click = {"xdotool", "click", "1"};
  pid_t user = User(
      {PointAt("^Desktop dialog$", CentreOf(300)), click,
       {"xdotool", "type", "--delay", "20", "12.5x"},
       {"xdotool", "key", "BackSpace"},
       PointAt("^Desktop dialog$", {kes::ui::DluToPixels(100, true), kes::ui::DluToPixels(30, false)}), click,
       {"xdotool", "key", "Down", "Down", "Return"}});
  ASSERT_GT(user, 0);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.typed, "12.5");
  EXPECT_EQ(dlg.changes, 6);  // every keystroke changes the text
  EXPECT_EQ(dlg.chosen, 1);
  EXPECT_EQ(dlg.selChanges, 2);
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
}

TEST_F(DesktopTest, TabMovesBetweenTheControlsAndACharacterChoosesInTheList) {
  CTypedDlg dlg;
  // Into the edit and type; Tab to the drop list, where "2" chooses that item; Shift+Tab back
  // to the edit, whose text is then selected, so "8" replaces it.
  pid_t user = User({PointAt("^Desktop dialog$", CentreOf(300)),
                                         {"xdotool", "click", "1"},
                                         {"xdotool", "type", "--delay", "20", "77"},
                                         {"xdotool", "key", "Tab", "2", "shift+Tab", "8", "Return"}});
  ASSERT_GT(user, 0);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.typed, "8");
  EXPECT_EQ(dlg.chosen, 2);
  EXPECT_EQ(dlg.selChanges, 1);
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
}

// A dialog of three sides in one radio group, the chosen side exchanged with its member.
const DlgItemTemplate kSideItems[] = {
    {310, DlgItemKind::AutoRadioButton, "None", WS_GROUP | WS_TABSTOP, 10, 10, 40, 10, nullptr},
    {311, DlgItemKind::AutoRadioButton, "Left", 0, 55, 10, 40, 10, nullptr},
    {312, DlgItemKind::AutoRadioButton, "Right", 0, 100, 10, 40, 10, nullptr},
    {1, DlgItemKind::DefPushButton, "OK", WS_GROUP | WS_TABSTOP, 55, 30, 50, 14, nullptr},
};
const DlgTemplate kSides = {9402, "Desktop sides", 160, 54, kSideItems, std::size(kSideItems)};

class CSideDlg : public CDialog {
 public:
  explicit CSideDlg(int s) : CDialog(9402), side(s) {}
  int side;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, 310, side); }
};

// Opened again with its second side checked, the dialog has the focus on that button: Right then
// checks the third. (On the first button, Right would check the second again.)
TEST_F(DesktopTest, ADialogOpensWithTheFocusOnItsCheckedRadioButton) {
  kes::ui::RegisterDialogTemplate(kSides);
  int side = 0;
  for (int expected : {1, 2}) {
    SCOPED_TRACE(expected);
    // (The pointer goes to another spot each time: a move to where it already is never ends.)
    pid_t user = User({kes::testing::PointAt("^Desktop sides$", 5 * expected, 5),
                       {"xdotool", "key", "--delay", "80", "Right", "Return"}});
    ASSERT_GT(user, 0);
    CSideDlg dlg(side);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.side, expected);
    side = dlg.side;
    EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  }
}

TEST_F(DesktopTest, MenuItemsAndToolbarButtonsRunTheirCommandsWhenClicked) {
  kes::ui::RegisterToolbarResource({9610, 16, 15, kToolButtons, std::size(kToolButtons)});
  auto* frame = new CMenuFrame;
  CCreateContext ctx;
  ctx.m_pNewViewClass = RUNTIME_CLASS(CMenuView);
  ASSERT_TRUE(frame->Create(nullptr, "Desktop frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300), nullptr, nullptr, 0, &ctx));
  CMenu bar, file, more;
  bar.CreateMenu();
  file.CreatePopupMenu();
  more.CreatePopupMenu();
  more.AppendMenu(MF_STRING, kDeep, "Deep");
  file.AppendMenu(MF_STRING, kOpen, "&Open\tCtrl+O");
  file.AppendMenu(MF_SEPARATOR);
  file.AppendMenu(MF_STRING, kGreyed, "Greyed");
  file.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more.Detach()), "More");
  HMENU fileMenu = file.Detach();
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(fileMenu), "&File");
  frame->SetMenu(&bar);
  auto toolBar = std::make_unique<CToolBar>();
  CToolBar& tools = *toolBar;
  ASSERT_TRUE(tools.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) && tools.LoadToolBar(9610));
  frame->RecalcLayout();
  frame->ShowWindow(SW_SHOW);
  driver.SetMainWindow(frame->m_hWnd);

  // Where things are in the window: the pop-up opens under the title at the bar's foot, items as
  // the menu lays them out, the sub-menu beside its item; the toolbar below the bar.
  CBitmap scratch;
  CDC dc;
  scratch.CreateCompatibleBitmap(nullptr, 800, 800);
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&scratch);
  std::vector<RECT> items;
  kes::ui::DrawPopupMenu(fileMenu, frame, &dc, -1, &items);
  dc.SelectObject(old);
  ASSERT_EQ(items.size(), 4u);
  const int bar0 = kes::ui::X11Driver::kMenuBarHeight, titleX = 12;
  auto inFile = [&](size_t i) { return kes::testing::PointAtMenu("^File$", 20, (items[i].top + items[i].bottom) / 2); };
  auto inDeep = kes::testing::PointAtMenu("^More$", 20, 3 + 9);
  CRect button, toolsAt;
  tools.GetItemRect(2, &button);
  tools.GetWindowRect(&toolsAt);
  frame->ScreenToClient(&toolsAt);
  auto onButton = kes::testing::PointAt("^Desktop frame$", toolsAt.left + button.CenterPoint().x, bar0 + toolsAt.top + button.CenterPoint().y);
  const std::vector<std::string> click = {"xdotool", "click", "1"};
  auto onTitle = kes::testing::PointAt("^Desktop frame$", titleX, bar0 / 2);

  // A program taking view events gets the chosen commands as input: Open; the greyed item
  // does nothing and leaves the menu open, More opens its sub-menu where Deep is chosen; the
  // toolbar's third button.
  driver.SetViewEvents(true);
  // (A click on the title or the toolbar waits until the menus a choice closed are gone.)
  const auto gone = kes::testing::NoMenuShown();
  pid_t user = User({onTitle, click, inFile(0), click, gone, onTitle, click, inFile(2), click, inFile(3),
                                         click, inDeep, click, gone, onButton, click});
  ASSERT_GT(user, 0);
  for (UINT want : {kOpen, kDeep, 9612u}) {
    kes::ui::Input in = NextInput("\nCommand: ");
    EXPECT_EQ(in.kind, kes::ui::InputKind::Command);
    EXPECT_EQ(static_cast<UINT>(in.id), want);
  }
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  EXPECT_TRUE(frame->run.empty());

  // Otherwise the command goes to the frame at once.
  driver.SetViewEvents(false);
  user = User({onTitle, click, inFile(0), click, gone, onButton, click});
  ASSERT_GT(user, 0);
  PumpUntil([&] { return frame->run.size() >= 2; });
  EXPECT_EQ(frame->run, (std::vector<UINT>{kOpen, 9612u}));
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  frame->SetMenu(nullptr);
  toolBar.reset();
  frame->DestroyWindow();
}

TEST_F(DesktopTest, AMessageBoxIsAWindowOfItsOwnAnsweredByAClickOrAKey) {
  kes::ui::MessageBoxRequest r;
  r.text = "Save changes to plate.ncp?";
  r.caption = "Desktop box";
  r.type = MB_YESNOCANCEL;
  kes::ui::MessageBoxLayout l = kes::ui::LayOutMessageBox(r);
  ASSERT_EQ(l.ids, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
  const kes::ui::DlgItemTemplate& no = l.items[l.lines.size() + 1];
  POINT noAt{kes::ui::DluToPixels(no.x + no.cx / 2, true), kes::ui::DluToPixels(no.y + no.cy / 2, false)};
  pid_t user = User({PointAt("^Desktop box$", noAt), {"xdotool", "click", "1"}});
  ASSERT_GT(user, 0);
  EXPECT_EQ(driver.ShowMessageBox(r), IDNO);
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);

  // Keys: Esc cancels where the box has Cancel; a Yes/No box ignores it, and Enter takes its
  // default button; Y and N (either case, in either language: "&Yes", "是(&Y)") answer Yes and No,
  // and a letter of no button does nothing. (The pointer goes to another spot each time: xdotool
  // waits for it to move.)
  int spot = 5;
  struct Case {
    UINT type;
    std::vector<std::string> keys;
    int answer;
    kes::ui::StdLanguage language = kes::ui::StdLanguage::English;
  };
  for (const Case& c : {Case{MB_YESNOCANCEL, {"Escape"}, IDCANCEL}, Case{MB_YESNO | MB_DEFBUTTON2, {"Escape", "Return"}, IDNO},
                        Case{MB_YESNOCANCEL, {"n"}, IDNO}, Case{MB_YESNO | MB_DEFBUTTON2, {"y"}, IDYES},
                        Case{MB_YESNO, {"shift+n"}, IDNO}, Case{MB_OKCANCEL, {"y", "n", "Escape"}, IDCANCEL},
                        Case{MB_YESNOCANCEL, {"n"}, IDNO, kes::ui::StdLanguage::Chinese},
                        Case{MB_YESNO | MB_DEFBUTTON2, {"y"}, IDYES, kes::ui::StdLanguage::Chinese}}) {
    kes::ui::SetStandardLanguage(c.language);
    r.type = c.type;
    std::vector<std::string> keys = {"xdotool", "key", "--delay", "100"};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    user = User({kes::testing::PointAt("^Desktop box$", spot, 5), keys});
    spot += 5;
    ASSERT_GT(user, 0);
    EXPECT_EQ(driver.ShowMessageBox(r), c.answer) << c.type << " " << c.keys.front();
    EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  }
  kes::ui::SetStandardLanguage(kes::ui::StdLanguage::English);
}

TEST_F(DesktopTest, TheFileDialogBrowsesFoldersAndGivesThePathChosen) {
  const std::filesystem::path dir =
      std::filesystem::weakly_canonical(std::filesystem::temp_directory_path()) / ("kes_filedlg_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "parts");
  std::ofstream(dir / "parts" / "a.ncp") << "x";
  kes::ui::FileDialogRequest r;
  r.open = false;
  r.title = "Desktop save";
  r.defaultExt = "ncp";
  r.filter = "Drawings (*.ncp)|*.ncp|All Files (*.*)|*.*||";
  r.fileName = (dir / "parts" / "first.ncp").string();
  // Starting in parts: a double click on ".." (the list's first row) goes up; the typed folder
  // name and Enter go into parts again, and a name typed there is saved with the extension.
  const POINT firstRow{kes::ui::DluToPixels(20, true), kes::ui::DluToPixels(20, false) + 6};
  POINT nameAt{kes::ui::DluToPixels(100, true), kes::ui::DluToPixels(142, false)};
  auto type = [](const std::string& text) { return std::vector<std::string>{"xdotool", "type", "--delay", "20", text}; };
  pid_t user = User({PointAt("^Desktop save$", firstRow), {"xdotool", "click", "--repeat", "2", "--delay", "80", "1"},
                                         PointAt("^Desktop save$", nameAt), {"xdotool", "click", "1"}, type("parts"),
                                         {"xdotool", "key", "Return"}, type("second"), {"xdotool", "key", "Return"}});
  ASSERT_GT(user, 0);
  std::string path;
  EXPECT_TRUE(driver.ShowFileDialog(r, path));
  EXPECT_EQ(path, (dir / "parts" / "second.ncp").string());
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  // Cancel gives nothing.
  user = User({kes::testing::PointAt("^Desktop save$", 5, 5), {"xdotool", "key", "Escape"}});
  ASSERT_GT(user, 0);
  path.clear();
  EXPECT_FALSE(driver.ShowFileDialog(r, path));
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
