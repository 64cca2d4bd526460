// The application's start-up, log and key routing, the view's dispatcher and mouse routing, and
// the command frame as commands live it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/mfc/ui/StandardTexts.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "platform/win/codec.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcEditCommand.h"
#include "standalone/shell/NcInputLoop.h"
#include "standalone/shell/NcSharedMemory.h"
#include "standalone/model/NcSettings.h"
#include "standalone/shell/NcView.h"
#include "standalone/commands/draw/NcCmdLine.h"

namespace fs = std::filesystem;

namespace {

// A command that records what reaches it; picking commands take cursor mode 8.
struct Record {
  std::vector<std::string> events;
  int alive = 0;
  int destroyed = 0;
};
Record g_record;

class CRecordingCommand : public CNcCommand {
public:
  CRecordingCommand(CNcDoc* doc, CNcCommandView* view, UINT id) : CNcCommand(doc, view), id_(id) {
    ++g_record.alive;
    savedCursorMode = view->SetCursorMode(8);
    view->SetPrompt("<Test>Please pick:");
  }
  ~CRecordingCommand() override {
    --g_record.alive;
    ++g_record.destroyed;
  }
  void OnLButtonDown(UINT, int x, int y) override { Note("down", x, y); }
  void OnLButtonUp(UINT, int x, int y) override { Note("up", x, y); }
  void OnRButtonDown(UINT, int x, int y) override { Note("rdown", x, y); }
  void OnMouseMove(UINT flags, int x, int y) override { Note(flags & MK_LBUTTON ? "drag" : "move", x, y); }
  void OnLButtonDblClk(UINT, int x, int y) override { Note("dbl", x, y); }
  int OnMouseWheel(UINT, short delta, int, int) override {
    g_record.events.push_back("wheel " + std::to_string(delta));
    return 1;
  }
  void OnKeyDown(UINT key, UINT, UINT) override { g_record.events.push_back("key " + std::to_string(key)); }
  int OnCommandText(CString text) override {
    g_record.events.push_back(std::string("text ") + (LPCTSTR)text);
    return 1;
  }
  UINT id_;

private:
  void Note(const char* what, int x, int y) {
    g_record.events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

// The view with a command object for every id of the command table.
class CTestNcView : public CNcView {
  DECLARE_DYNCREATE(CTestNcView)
protected:
  CNcCommand* CreateCommand(const NcCommandRow& row) override {
    g_record.events.push_back("create " + std::to_string(row.id) + " kept " + std::to_string(keptSelection.GetSize()));
    return new CRecordingCommand(GetNcDocument(), this, row.id);
  }
};
IMPLEMENT_DYNCREATE(CTestNcView, CNcView)

// The view of a build whose command classes are missing: every id with a command row is unbuilt.
class CUnbuiltNcView : public CNcView {
  DECLARE_DYNCREATE(CUnbuiltNcView)
protected:
  CNcCommand* CreateCommand(const NcCommandRow&) override { return nullptr; }
};
IMPLEMENT_DYNCREATE(CUnbuiltNcView, CNcView)

class ShellTest : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("shell_" + std::to_string(getpid()));
    fs::create_directories(root_ / "tools");
    setenv("KESTROVA_DRIVE_C", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    g_record = Record{};
    g_nKeyRoutingOn = 1;
    previous_ = kes::ui::SetDriver(&script_);
    script_.SetViewEvents(true);
  }
  void TearDown() override {
    Stop();
    kes::ui::SetDriver(previous_);
    fs::remove_all(root_);
  }
  CNcApp& Start(const char* exe = "C:\\Tools\\cad.exe", bool testView = true, CRuntimeClass* viewClass = nullptr) {
    app_ = std::make_unique<CNcApp>(exe);
    if (testView) app_->viewClass = RUNTIME_CLASS(CTestNcView);
    if (viewClass) app_->viewClass = viewClass;
    EXPECT_TRUE(app_->InitInstance());
    return *app_;
  }
  void Stop() {
    if (!app_) return;
    app_->ExitInstance();
    if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
    app_->m_pMainWnd = nullptr;
    app_.reset();
  }
  std::string Log() const {
    std::ifstream in(root_ / "tools" / "Log" / "CMD_20121221_101212.log", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = kes::DiskToUtf8(ss.str()), out;  // the log is 8-bit text on disk
    for (size_t i = 0; i < s.size(); ++i)
      if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
    return out;
  }
  void Run(const std::string& script) {
    script_.LoadText(script);
    NcRunInput(*app_);
  }
  CNcView& View() { return *app_->view; }
  CNcDoc& Doc() { return *app_->document; }
  CAcDbLine* AddLine(double x1, double y1, double x2, double y2) {
    auto* line = new CAcDbLine(CAcGePoint2d(x1, y1), CAcGePoint2d(x2, y2));
    line->m_nId = Doc().database.NewId();
    Doc().database.Add(line);
    return line;
  }
  POINT Pixel(double x, double y) {
    POINT p{};
    Doc().viewport->WorldToScreen(CAcGePoint2d(x, y), p);
    return p;
  }

  fs::path root_;
  kes::ui::ScriptDriver script_;
  kes::ui::UiDriver* previous_ = nullptr;
  std::unique_ptr<CNcApp> app_;
};

// ---- start-up ----

TEST_F(ShellTest, StartUpFormsTheFoldersAndWritesTheBanner) {
  CNcApp& app = Start();
  // The Chinese program (language id 1 by default) has the system's own texts in Chinese.
  EXPECT_EQ(kes::ui::StdLanguage::Chinese, kes::ui::StandardLanguage());
  EXPECT_STREQ("确定", kes::ui::StandardText(kes::ui::StdText::Ok));
  EXPECT_STREQ("C:\\TOOLS", app.programFolder);
  EXPECT_STREQ("C:\\TOOLS\\Log\\CMD_20121221_101212.log", app.logFile);
  EXPECT_STREQ("C:\\TOOLS\\Settings", app.settingsFolder);
  EXPECT_TRUE(fs::is_directory(root_ / "tools" / "temp"));
  EXPECT_TRUE(fs::is_directory(root_ / "tools" / "Work"));
  EXPECT_TRUE(fs::is_directory(root_ / "tools" / "Log"));
  EXPECT_FALSE(fs::exists(root_ / "tools" / "Settings"));
  EXPECT_STREQ("Brennic", app.m_pszRegistryKey);
  EXPECT_EQ(1u, g_pNcLangStrings->m_dwLanguageID);  // no Quorlan.INI: Chinese
  EXPECT_STREQ("命令:", app.GetPrompt());
  ASSERT_NE(nullptr, app.view);
  ASSERT_NE(nullptr, app.document);
  ASSERT_NE(nullptr, app.commandLine);
  ASSERT_NE(nullptr, app.SharedMemory());
  EXPECT_EQ(0, app.SharedMemory()[0]);
  Stop();
  Start();  // a second run appends its banner
  std::string dashes(65, '-');
  std::string banner = "\n---           Horvik V1.0 20170605\n---           Date:   ";
  std::string log = Log();
  size_t first = log.find(banner);
  ASSERT_NE(std::string::npos, first);
  size_t second = log.find(banner, first + 1);
  ASSERT_NE(std::string::npos, second);
  EXPECT_EQ(std::string::npos, log.find(banner, second + 1));
  EXPECT_EQ("\n \n" + dashes + banner, log.substr(0, 3 + 65 + banner.size()));
  EXPECT_NE(std::string::npos, log.find("\n---           Path:   C:\\TOOLS\n" + dashes + "\n", first));
  EXPECT_EQ(dashes, log.substr(second - 65, 65));
}

TEST_F(ShellTest, StartUpLeavesTheDefaultPassParametersToThePathWizard) {
  fs::create_directories(root_ / "tools" / "Plugin");
  std::ofstream(root_ / "tools" / "Plugin" / "VoskArx.INI") << "[DefaultHFParam]\nm_GY_nTimes=5\nm_GY_doOffset=0.3\n";
  g_pNcSettings->m_GY_nTimes = 0;
  g_pNcSettings->m_GY_doOffset = 0.1;
  Start();
  // The settings keep their values through the start-up; the file is read when a path dialog asks.
  EXPECT_EQ(0, g_pNcSettings->m_GY_nTimes);
  EXPECT_DOUBLE_EQ(0.1, g_pNcSettings->m_GY_doOffset);
  g_pNcSettings->LoadDefaultHFParam();
  EXPECT_EQ(5, g_pNcSettings->m_GY_nTimes);
  EXPECT_DOUBLE_EQ(0.3, g_pNcSettings->m_GY_doOffset);
  g_pNcSettings->m_GY_nTimes = 0;
  g_pNcSettings->m_GY_doOffset = 0.1;
}

TEST_F(ShellTest, EnglishWhenTheControllerSaysSo) {
  std::ofstream(root_ / "tools" / "Quorlan.INI") << "[CN_Language]\nm_dwLanguageID=3\n";
  CNcApp& app = Start();
  EXPECT_EQ(3u, g_pNcLangStrings->m_dwLanguageID);
  EXPECT_STREQ("Command:", app.GetPrompt());
}

TEST_F(ShellTest, ABadDrawingEndsTheStartUp) {
  std::ofstream(root_ / "bad.ncp") << "this is not a drawing, it is long enough to be read as a header"
                                   << std::string(300, 'x');
  kes::ui::SetCommandLineArgs({(root_ / "bad.ncp").string()});
  app_ = std::make_unique<CNcApp>("C:\\Tools\\cad.exe");
  EXPECT_FALSE(app_->InitInstance());
  kes::ui::SetCommandLineArgs({});
  ASSERT_FALSE(script_.MessageBoxTexts().empty());
  EXPECT_EQ("无效的文件!", script_.MessageBoxTexts().back());
}

TEST_F(ShellTest, SavedDrawingOpensAgain) {
  CNcApp& app = Start();
  AddLine(0, 0, 10, 0);
  std::string path = (root_ / "one.ncp").string();
  ASSERT_TRUE(app.document->OnSaveDocument(path.c_str()));
  Stop();
  kes::ui::SetCommandLineArgs({path});
  Start();
  kes::ui::SetCommandLineArgs({});
  EXPECT_EQ(1, Doc().database.GetCount());
}

// ---- keys, prompts, Esc ----

TEST_F(ShellTest, TypedKeysGoToTheCommandLineWhileRoutingIsOn) {
  CNcApp& app = Start();
  View().SetFocus();
  Run("%key A\n%key 7\n");
  CString text;
  app.commandLine->GetWindowText(text);
  EXPECT_STREQ("a7", text);
  g_nKeyRoutingOn = 0;  // a command with a dialog of its own: the keys stay where they are
  View().SetFocus();
  Run("%key B\n");
  app.commandLine->GetWindowText(text);
  EXPECT_STREQ("a7", text);
  g_nKeyRoutingOn = 1;
  // Enter hands the line over: "OSNAP" typed key by key toggles the object snap.
  app.commandLine->SetWindowText("");
  int osnap = Doc().osnapOn;
  Run("%key O\n%key S\n%key N\n%key A\n%key P\n%key ENTER\n");
  EXPECT_NE(osnap, Doc().osnapOn);
  EXPECT_NE(std::string::npos, Log().find("EditCmdFinish:osnap"));
}

TEST_F(ShellTest, EscShowsCancelThenCommandAndRestoresTheCursor) {
  CNcApp& app = Start();
  View().OnCommandRange(34017);
  ASSERT_EQ(1, g_record.alive);
  EXPECT_EQ(8, View().viewCursor.mode);
  EXPECT_STREQ("<Test>Please pick:", app.commandLine->GetPrompt());
  Run("<esc>\n");
  EXPECT_EQ(0, g_record.alive);
  EXPECT_EQ(nullptr, View().currentCommand);
  EXPECT_EQ(kNcDefaultCursorMode, View().viewCursor.mode);
  EXPECT_STREQ("命令:", app.commandLine->GetPrompt());
  EXPECT_NE(std::string::npos, Log().find("<Test>Please pick:*取消*")) << Log();
}

TEST_F(ShellTest, ASecondCommandEndsTheFirstWithoutCancel) {
  CNcApp& app = Start();
  View().OnCommandRange(34017);
  View().OnCommandRange(34036);  // CIRCLE during LINE
  EXPECT_EQ(1, g_record.alive);
  EXPECT_EQ(1, g_record.destroyed);
  EXPECT_EQ(34036u, static_cast<CRecordingCommand*>(View().currentCommand)->id_);
  EXPECT_EQ(std::string::npos, Log().find("*取消*"));
  EXPECT_EQ(34036, View().lastCommandId);
  (void)app;
}

TEST_F(ShellTest, SavedPromptComesBack) {
  CNcApp& app = Start();
  app.SetPrompt("<Send>first:");
  app.SavePrompt();
  app.SetPrompt("<Send>in the dialog:");
  app.RestorePrompt();
  EXPECT_STREQ("<Send>first:", app.GetPrompt());
  EXPECT_STREQ("<Send>first:", app.commandLine->GetPrompt());
  app.RestorePrompt();  // nothing saved: nothing changes
  EXPECT_STREQ("<Send>first:", app.GetPrompt());
}

// ---- dispatcher ----

TEST_F(ShellTest, DirectActionsLeaveTheRunningCommandAlone) {
  Start();
  View().OnCommandRange(34017);
  double scale = Doc().viewport->GetScale();
  View().OnCommandRange(34011);  // Zoom In during LINE
  EXPECT_EQ(1, g_record.alive);
  EXPECT_NEAR(scale * 1.6181229773462784, Doc().viewport->GetScale(), 1e-9);
  View().OnCommandRange(34044);  // End Point, one-shot
  EXPECT_EQ(1, View().snapEngine.GetMode());
  View().OnCommandRange(34044);  // chosen again: back to the running modes
  EXPECT_EQ(0, View().snapEngine.GetMode());
  View().OnCommandRange(34070);
  EXPECT_EQ(0, Doc().osnapOn);
  // None clears the nine running modes and leaves a chosen one-shot mode alone.
  View().OnCommandRange(34051);
  View().OnCommandRange(34050);
  EXPECT_EQ(3, View().snapEngine.GetMode());
  for (int i = 0; i < kNcSnapFlagCount; i++) EXPECT_EQ(0, g_pNcSettings->m_bSnap[i]) << i;
  for (int i = 0; i < kNcSnapFlagCount; i++) g_pNcSettings->m_bSnap[i] = i != kNcSnapNearest;
  EXPECT_EQ(34017, View().lastCommandId);
  EXPECT_EQ(1, g_record.alive);
}

TEST_F(ShellTest, OnlyMoveCopyRotateArrayKeepTheSelection) {
  Start();
  struct { UINT id; int kept; } steps[] = {{34020, 2}, {34021, 2}, {34023, 2}, {34066, 2}, {34017, 0}, {34020, 0}};
  for (const auto& s : steps) {
    if (s.id == 34020 && View().keptSelection.GetSize() == 0 && s.kept == 2) {
      View().keptSelection.Add(4);
      View().keptSelection.Add(9);
    }
    if (s.id == 34020 && s.kept == 0) View().keptSelection.RemoveAll();
    g_record.events.clear();
    View().OnCommandRange(s.id);
    ASSERT_FALSE(g_record.events.empty());
    EXPECT_EQ("create " + std::to_string(s.id) + " kept " + std::to_string(s.kept), g_record.events.front());
  }
  // A direct action empties it too, and the command keeps running.
  View().keptSelection.Add(1);
  View().OnCommandRange(34001);
  EXPECT_EQ(0, View().keptSelection.GetSize());
}

TEST_F(ShellTest, IdsWithoutActionOrWithoutBuiltCommandEndTheRunningCommand) {
  Start("C:\\Tools\\cad.exe", false, RUNTIME_CLASS(CUnbuiltNcView));
  View().currentCommand = new CRecordingCommand(&Doc(), &View(), 1);
  View().OnCommandRange(34039);
  EXPECT_EQ(0, g_record.alive);
  EXPECT_EQ(34039, View().lastCommandId);
  View().currentCommand = new CRecordingCommand(&Doc(), &View(), 1);
  View().OnCommandRange(34068);
  EXPECT_EQ(0, g_record.alive);
  EXPECT_EQ(nullptr, View().currentCommand);
  EXPECT_NE(std::string::npos, Log().find("BASEPOINT (34068): not available"));
}

TEST_F(ShellTest, RightClickOnTheEmptyViewRepeatsTheLastCommand) {
  Start();
  Run("%rclick 0,0\n");  // nothing has run yet: nothing happens
  EXPECT_EQ(0, g_record.destroyed + g_record.alive);
  View().OnCommandRange(34015);
  View().EndCommand();
  g_record.events.clear();
  Run("%rclick 0,0\n");
  ASSERT_FALSE(g_record.events.empty());
  EXPECT_EQ("create 34015 kept 0", g_record.events.front());
  // An empty command line does the same.
  View().EndCommand();
  g_record.events.clear();
  Run("<enter>\n");
  ASSERT_FALSE(g_record.events.empty());
  EXPECT_EQ("create 34015 kept 0", g_record.events.front());
}

TEST_F(ShellTest, MenuAndToolbarStates) {
  Start();
  View().snapEngine.SetMode(5);
  struct { UINT id; bool enabled; int check; } cases[] = {
      {34000, false, 0}, {34001, true, 0}, {34008, false, 0}, {34009, false, 0}, {34017, true, 0},
      {34039, false, 0}, {34046, true, 1}, {34044, true, 0}, {34059, false, 0}, {34069, false, 0},
      {34070, false, 0}, {34071, false, 0}, {34088, true, 0}, {34089, false, 0}, {35000, false, 0},
      {57664, true, 0}};
  for (const auto& c : cases) {
    int check = -1;
    EXPECT_EQ(c.enabled, kes::ui::QueryCommandState(app_->m_pMainWnd, c.id, &check)) << c.id;
    EXPECT_EQ(c.check, check) << c.id;
  }
  // About: the about box of the program's language (Chinese: template 100), closed with OK.
  Run("%command 57664\n%expect-dialog 100\n%click 1\n");
  EXPECT_FALSE(script_.Failed());
  // A disabled id chosen in a script fails the run; typed, its keyword still reaches it.
  int osnap = Doc().osnapOn;
  Run("%command 34070\n");
  EXPECT_TRUE(script_.Failed());
  EXPECT_EQ(osnap, Doc().osnapOn);
  Run("OSNAP\n");
  EXPECT_NE(osnap, Doc().osnapOn);
}

TEST_F(ShellTest, ScriptLinesReachTheRunningCommandAsMessages) {
  Start();
  POINT a = Pixel(10, 20), b = Pixel(12, 22);
  auto at = [](const char* what, POINT p) { return std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y); };
  Run("%command 34017\n10,20\n%move 12,22\n%press 10,20\n%drag 12,22\n%release 12,22\n%dblclick 10,20\n%key F2\n"
      "%wheel -120\n12.5\n");  // the key goes to the command line, not to the command
  std::vector<std::string> expected = {
      "create 34017 kept 0", 
      at("move", a), at("down", a), at("up", a), at("move", b), at("move", a), at("down", a), at("drag", b),
      at("drag", b), at("up", b), at("move", a), at("down", a), at("up", a), at("dbl", a), at("up", a),
      "wheel -120", "text 12.5"};
  EXPECT_EQ(expected, g_record.events);
  EXPECT_FALSE(script_.Failed());
  // The script ended while the command waited: it was cancelled as Esc would.
  EXPECT_EQ(0, g_record.alive);
  std::string log = Log(), cancel = "*取消*";
  EXPECT_EQ(cancel, log.substr(log.size() - cancel.size()));
  // Without key routing the view passes keys to the running command.
  g_nKeyRoutingOn = 0;
  g_record.events.clear();
  View().SetFocus();  // the command line took the focus while keys were routed to it
  Run("%command 34017\n%key F2\n");
  EXPECT_EQ((std::vector<std::string>{"create 34017 kept 0", "key " + std::to_string(VK_F1 + 1)}), g_record.events);
}

TEST_F(ShellTest, WheelZoomsAboutTheCursor) {
  Start();
  Run("%move 3,4\n%wheel 120\n");
  POINT p = Pixel(3, 4);
  EXPECT_NEAR(View().viewCursor.pixel.x, p.x, 1);
  EXPECT_NEAR(View().viewCursor.pixel.y, p.y, 1);
  EXPECT_NEAR(10 * 1.6181229773462784, Doc().viewport->GetScale(), 1e-9);
}

TEST_F(ShellTest, ZoomOutOfANewDrawingStopsAtTheLimit) {
  Start();
  std::string script;
  for (int i = 0; i < 25; i++) script += "ZOOMOUT\n";
  Run(script);
  EXPECT_EQ(0.001, Doc().viewport->GetScale());
  ASSERT_FALSE(script_.MessageBoxTexts().empty());
  EXPECT_EQ("已经缩小到极限!", script_.MessageBoxTexts().back());
  EXPECT_FALSE(script_.Failed());
}

// Opening a drawing resets the viewport; ZOOMALL must still fit the drawing to the view it is
// shown in, not to the reset's nominal 1280 × 1280 pixels.
TEST_F(ShellTest, ZoomAllAfterOpeningADrawingFitsTheView) {
  CNcApp& app = Start();
  AddLine(0, 0, 100, 0);
  AddLine(0, 0, 0, 40);
  const std::string path = (root_ / "fit.ncp").string();
  ASSERT_TRUE(app.document->OnSaveDocument(path.c_str()));
  for (const char* how : {"open", "new"}) {
    if (std::string(how) == "open") {
      ASSERT_NE(nullptr, app.OpenDocumentFile(path.c_str()));
    } else {
      ASSERT_TRUE(app.document->OnNewDocument());
      AddLine(0, 0, 100, 0);
      AddLine(0, 0, 0, 40);
    }
    Run("ZOOMALL\n");
    CRect rc;
    View().GetClientRect(&rc);
    ASSERT_GT(rc.Width(), 0) << how;
    // Extents of the two lines: x −10..100, y −10..40 (the first entity's box is its start ± 10).
    const POINT lo = Pixel(-10, -10), hi = Pixel(100, 40);
    // The larger extent (110) spans the smaller view side; centred.
    EXPECT_NEAR(std::min(rc.Width(), rc.Height()) / 110.0, (hi.x - lo.x) / 110.0, 0.05) << how;
    EXPECT_NEAR(rc.CenterPoint().x, (lo.x + hi.x) / 2.0, 2) << how;
    EXPECT_NEAR(rc.CenterPoint().y, (lo.y + hi.y) / 2.0, 2) << how;
    for (POINT p : {lo, hi}) {
      EXPECT_GE(p.x, rc.left - 1) << how;
      EXPECT_LE(p.x, rc.right + 1) << how;
      EXPECT_GE(p.y, rc.top - 1) << how;
      EXPECT_LE(p.y, rc.bottom + 1) << how;
    }
  }
}

// ---- picks ----

TEST_F(ShellTest, PickAtPointAddsOneEntityPerClick) {
  Start();
  CAcDbLine* first = AddLine(0, 0, 10, 0);
  CAcDbLine* second = AddLine(0, 0, 10, 0);  // lies on the first
  AddLine(0, 5, 10, 5);
  CRecordingCommand cmd(&Doc(), &View(), 0);
  CAcDbSelectionSet set;
  EXPECT_EQ(1, cmd.PickAtPoint(CAcGePoint2d(5, 0.05), set));
  ASSERT_EQ(1, set.GetCount());
  EXPECT_EQ(first, set.GetAt(0));
  EXPECT_EQ(1, cmd.PickAtPoint(CAcGePoint2d(5, 0.05), set));
  EXPECT_EQ(second, set.GetAt(1));
  EXPECT_EQ(0, cmd.PickAtPoint(CAcGePoint2d(5, 0.05), set));
  EXPECT_EQ(0, cmd.PickAtPoint(CAcGePoint2d(5, 2.5), set));  // 25 pixels from both lines
  EXPECT_EQ(2, set.GetCount());
}

TEST_F(ShellTest, BoxDirectionChoosesCrossingOrWindow) {
  Start();
  CAcDbLine* inside = AddLine(1, 1, 4, 1);
  CAcDbLine* crossing = AddLine(3, 2, 20, 2);
  AddLine(30, 30, 40, 30);
  CRecordingCommand cmd(&Doc(), &View(), 0);
  CAcDbSelectionSet window, crossingSet;
  EXPECT_EQ(1, cmd.PickInWindow(CAcGePoint2d(0, 0), CAcGePoint2d(10, 10), window));
  ASSERT_EQ(1, window.GetCount());
  EXPECT_EQ(inside, window.GetAt(0));
  EXPECT_EQ(1, cmd.PickInWindow(CAcGePoint2d(10, 10), CAcGePoint2d(0, 0), crossingSet));
  ASSERT_EQ(2, crossingSet.GetCount());
  EXPECT_EQ(inside, crossingSet.GetAt(0));
  EXPECT_EQ(crossing, crossingSet.GetAt(1));
}

TEST_F(ShellTest, IdleClickHighlightsAndEscClearsIt) {
  Start();
  CAcDbLine* line = AddLine(0, 0, 10, 0);
  Run("5,0\n");
  EXPECT_EQ(line, View().idleSelect.highlighted);
  EXPECT_TRUE(line->IsHighlighted());
  Run("5,30\n");  // empty space keeps the highlight
  EXPECT_EQ(line, View().idleSelect.highlighted);
  Run("<esc>\n");
  EXPECT_EQ(nullptr, View().idleSelect.highlighted);
  EXPECT_FALSE(line->IsHighlighted());
}

// ---- the controller ----

void WriteController(const fs::path& folder) {
  fs::create_directories(folder);
  fs::path exe = folder / "Quorlan.exe";
  std::ofstream(exe) << "#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/args.txt\"\n";
  fs::permissions(exe, fs::perms::owner_all);
}

std::string WaitForFile(const fs::path& p) {
  for (int i = 0; i < 200 && !fs::exists(p); ++i) usleep(10000);
  usleep(20000);
  std::ifstream in(p);
  std::string s;
  std::getline(in, s);
  return s;
}

TEST_F(ShellTest, RunControllerStartsItAndMinimisesTheMainWindow) {
  WriteController(root_ / "my tools");
  CNcApp& app = Start("C:\\My Tools\\cad.exe");
  Run("%command 34007\n");
  EXPECT_EQ("0", WaitForFile(root_ / "my tools" / "args.txt"));  // the path with its blank is one word
  EXPECT_TRUE(app.m_pMainWnd->IsIconic());
  EXPECT_TRUE(script_.MessageBoxTexts().empty());
}

TEST_F(ShellTest, FailedControllerStartSaysSo) {
  CNcApp& app = Start();
  Run("%command 34007\n");
  ASSERT_EQ(1u, script_.MessageBoxTexts().size());
  EXPECT_EQ("启动Quorlan出错!\nC:\\TOOLS\\Quorlan.exe", script_.MessageBoxTexts()[0]);
  EXPECT_FALSE(app.m_pMainWnd->IsIconic());
}


// ---- document, undo and redo ----

// A command's creation of a line, committed through an undo record.
INT CommitLine(CNcDoc& doc, CNcView& view, double y, INT color) {
  auto* record = new CNcUndoRecord(&doc, &view);
  auto* line = new CAcDbLine(CAcGePoint2d(0, y), CAcGePoint2d(10, y));
  line->m_nColor = color;
  INT id = record->AddCreated(line);
  record->Redo();
  doc.undoManager.Add(record);
  return id;
}

TEST_F(ShellTest, UndoAndRedoThroughTheDispatcher) {
  Start();
  auto enabled = [&](UINT id) { return kes::ui::QueryCommandState(app_->m_pMainWnd, id, nullptr); };
  EXPECT_FALSE(enabled(34009));
  EXPECT_FALSE(enabled(34008));
  INT id = CommitLine(Doc(), View(), 0, 9);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_TRUE(enabled(34009));
  EXPECT_FALSE(enabled(34008));
  Run("UNDO\n");
  EXPECT_EQ(0, Doc().database.GetCount());
  EXPECT_TRUE(enabled(34008));
  Run("%command 34008\n");
  ASSERT_EQ(1, Doc().database.GetCount());
  EXPECT_EQ(9, Doc().database.FindById(id)->m_nColor);
  EXPECT_FALSE(script_.Failed());
  // Undo while a command runs: the command ends first, then the record is undone.
  View().OnCommandRange(34017);
  ASSERT_EQ(1, g_record.alive);
  View().OnCommandRange(34009);
  EXPECT_EQ(0, g_record.alive);
  EXPECT_EQ(nullptr, View().currentCommand);
  EXPECT_STREQ("命令:", app_->commandLine->GetPrompt());
  EXPECT_EQ(0, Doc().database.GetCount());
  // Twice undone, then a new drawing step: nothing to redo.
  CommitLine(Doc(), View(), 1, 47);
  CommitLine(Doc(), View(), 2, 47);
  View().OnCommandRange(34009);
  View().OnCommandRange(34009);
  EXPECT_TRUE(enabled(34008));
  CommitLine(Doc(), View(), 3, 47);
  EXPECT_FALSE(enabled(34008));
  // The empty step commits a record that changes nothing and empties the redo stack too.
  View().OnCommandRange(34009);
  EXPECT_TRUE(enabled(34008));
  int count = Doc().database.GetCount();
  View().OnCommandRange(34002);
  EXPECT_FALSE(enabled(34008));
  EXPECT_EQ(count, Doc().database.GetCount());
  // A new document (the changed drawing let go when asked): both grey, the origin at scale 10.
  Doc().viewport->SetOrigin(50, 50);
  Doc().viewport->SetScale(3);
  script_.Push("%answer no");
  ASSERT_NE(nullptr, app_->OpenDocumentFile(nullptr));
  EXPECT_TRUE(script_.AtEnd());
  EXPECT_FALSE(enabled(34009));
  EXPECT_FALSE(enabled(34008));
  EXPECT_EQ(0, Doc().database.GetCount());
  EXPECT_EQ(10, Doc().viewport->GetScale());
  CAcGePoint2d centre = Doc().viewport->ScreenToWorld(Doc().viewport->GetCenterPixel());
  EXPECT_EQ(0, centre.x);
  EXPECT_EQ(0, centre.y);
}

std::vector<unsigned char> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& p, const std::vector<unsigned char>& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), (std::streamsize)b.size());
}

template <class T>
T At(const std::vector<unsigned char>& b, size_t offset) {
  T v;
  std::memcpy(&v, &b[offset], sizeof v);
  return v;
}

TEST_F(ShellTest, NcpHeaderAndViewportBlock) {
  Start();
  AddLine(0, 0, 10, 5);
  Doc().viewport->SetOrigin(3.5, -2);
  Doc().viewport->SetScale(4);
  g_pNcSettings->m_bUnitIsMM = 0;  // inches
  fs::path file = root_ / "inch.ncp";
  ASSERT_TRUE(Doc().OnSaveDocument(file.c_str()));
  std::vector<unsigned char> b = ReadBytes(file);
  ASSERT_GT(b.size(), 256u + 128u);
  EXPECT_EQ(0, std::memcmp(b.data(), "NCP\0", 4));
  EXPECT_EQ(0, std::memcmp(b.data() + 4, "Brennic\0", 8));
  for (size_t i = 12; i < 36; i++) EXPECT_EQ(0, b[i]) << i;
  EXPECT_EQ(1u, At<uint32_t>(b, 36));
  EXPECT_EQ(1, At<int32_t>(b, 104));
  for (size_t i = 108; i < 256; i++) EXPECT_EQ(0, b[i]) << i;
  EXPECT_EQ(3.5, At<double>(b, 256));
  EXPECT_EQ(-2, At<double>(b, 264));
  EXPECT_EQ(4, At<double>(b, 272));
  POINT centre = Doc().viewport->GetCenterPixel();
  EXPECT_EQ(centre.x, At<int32_t>(b, 280));
  EXPECT_EQ(centre.y, At<int32_t>(b, 284));
  for (size_t i = 288; i < 384; i++) EXPECT_EQ(0, b[i]) << i;

  // Opening it switches the run to inches without storing the unit.
  g_pNcSettings->m_bUnitIsMM = 1;
  ASSERT_NE(nullptr, app_->OpenDocumentFile(file.c_str()));
  EXPECT_EQ(0, g_pNcSettings->m_bUnitIsMM);
  EXPECT_STREQ("<none>", app_->GetProfileString("NcSettings", "m_bUnitIsMM", "<none>"));
  EXPECT_EQ(1, Doc().database.GetCount());
  EXPECT_EQ(4, Doc().viewport->GetScale());
  EXPECT_EQ(3.5, Doc().viewport->GetOriginX());

  // Versions and magic: the bytes at 4 and 40 may hold anything.
  struct { uint32_t version; const char* magic; bool loads; const char* message; } cases[] = {
      {0, "NCP", true, nullptr},
      {1, "NCP", true, nullptr},
      {2, "NCP", false, "目标文件版本:2.0\n当前程序只能读取版本1.0以下的文件!"},
      {1, "NCQ", false, "无效的文件!"},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> v = b;
    std::memcpy(&v[0], c.magic, 4);
    std::memcpy(&v[36], &c.version, 4);
    std::memset(&v[4], 'z', 32);
    std::memset(&v[40], 0xFF, 64);
    fs::path p = root_ / "case.ncp";
    WriteBytes(p, v);
    AddLine(0, 0, 1, 1);  // what a failed open leaves as it was
    const int held = Doc().database.GetCount();
    size_t boxes = script_.MessageBoxTexts().size();
    CDocument* opened = app_->OpenDocumentFile(p.c_str());
    EXPECT_EQ(c.loads, opened != nullptr) << c.version << c.magic;
    EXPECT_EQ(c.loads ? 1 : held, Doc().database.GetCount()) << c.version << c.magic;
    if (c.message) {
      ASSERT_EQ(boxes + 1, script_.MessageBoxTexts().size());
      EXPECT_EQ(c.message, script_.MessageBoxTexts().back());
    } else {
      EXPECT_EQ(boxes, script_.MessageBoxTexts().size());
    }
  }
  g_pNcSettings->m_bUnitIsMM = 1;
}

// File -> Open over a changed drawing asks first (in the program's language). Cancel keeps the
// drawing with its geometry and its undo steps; No followed by a file that cannot be read keeps its
// geometry too; No followed by a drawing opens that drawing. None of them writes a file.
TEST_F(ShellTest, AChangedDrawingSurvivesACancelledOpen) {
  Start();
  const fs::path other = root_ / "other.ncp", bad = root_ / "bad.ncp";
  AddLine(-5, -5, 5, 5);
  ASSERT_TRUE(Doc().OnSaveDocument(other.c_str()));
  WriteBytes(bad, std::vector<unsigned char>(300, 'x'));
  const auto otherBytes = ReadBytes(other);
  const struct {
    const char* answer;
    const fs::path* file;
    bool opened;
  } cases[] = {{"cancel", &other, false}, {"no", &bad, false}, {"no", &other, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " " + c.file->filename().string());
    Doc().OnNewDocument();
    CommitLine(Doc(), View(), 3, 1);
    CommitLine(Doc(), View(), 7, 2);
    ASSERT_TRUE(Doc().IsModified());
    const CString title = Doc().GetTitle();
    const size_t boxes = script_.MessageBoxTexts().size();
    script_.Push("%file " + c.file->string());
    script_.Push(std::string("%answer ") + c.answer);
    if (c.file == &bad) script_.Push("%answer ok");  // the file that is no drawing says so
    app_->m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_TRUE(script_.AtEnd());
    ASSERT_EQ(boxes + (c.file == &bad ? 2 : 1), script_.MessageBoxTexts().size());
    EXPECT_EQ("是否将更改保存到 " + std::string(title) + "?", script_.MessageBoxTexts()[boxes]);
    if (c.file == &bad) {
      EXPECT_EQ("无效的文件!", script_.MessageBoxTexts().back());
    }
    EXPECT_EQ(otherBytes, ReadBytes(other));
    if (c.opened) {
      EXPECT_FALSE(Doc().IsModified());
      EXPECT_STREQ(other.c_str(), Doc().GetPathName());
      ASSERT_EQ(1, Doc().database.GetCount());
      continue;
    }
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_STREQ("", Doc().GetPathName());
    EXPECT_EQ(title, Doc().GetTitle());
    // Both lines as drawn: from x 0 to x 10 at heights 3 and 7, 10 long each.
    ASSERT_EQ(2, Doc().database.GetCount());
    const CAcDbEntityList& list = Doc().database.GetEntityList();
    std::vector<double> heights;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* line = dynamic_cast<CAcDbLine*>(list.GetNext(pos));
      ASSERT_NE(nullptr, line);
      EXPECT_DOUBLE_EQ(10, line->GetStart().DistanceTo(line->GetEnd()));
      EXPECT_EQ(0, std::min(line->GetStart().x, line->GetEnd().x));
      EXPECT_EQ(line->GetStart().y, line->GetEnd().y);
      heights.push_back(line->GetStart().y);
    }
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ((std::vector<double>{3, 7}), heights);
    // Cancelled, the drawing was never touched: its undo steps stay, undoing the second line
    // leaves the first.
    if (c.file == &other) {
      EXPECT_TRUE(kes::ui::QueryCommandState(app_->m_pMainWnd, 34009, nullptr));
      Run("UNDO\n");
      EXPECT_EQ(1, Doc().database.GetCount());
    }
  }
}

TEST_F(ShellTest, TheSampleDrawingReadsEveryKindBack) {
  // This program names none of the entity classes itself: the drawing model keeps them all.
  Start();
  std::string sample = std::string(KES_SOURCE_DIR) + "/testdata/horvik/sample.ncp";
  ASSERT_NE(nullptr, app_->OpenDocumentFile(sample.c_str()));
  std::set<std::string> kinds;
  const CAcDbEntityList& list = Doc().database.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;) kinds.insert(list.GetNext(pos)->GetRuntimeClass()->m_lpszClassName);
  EXPECT_EQ((std::set<std::string>{"CAcDbArc", "CAcDbArchimedes", "CAcDbCircle", "CAcDbCycloid", "CAcDbEllipse",
                                   "CAcDbGear", "CAcDbGearBar", "CAcDbHyperbola", "CAcDbInvolute", "CAcDbLine",
                                   "CAcDbParabola", "CAcDbPoint"}),
            kinds);
  EXPECT_EQ(12, Doc().viewport->GetDisplayCount());
}

// An opened drawing whose saved view hides part of it is fitted and centred in the view; until it
// is painted or its view zoomed, a new size of the view fits it again. A drawing whose saved view
// shows it all keeps that view.
TEST_F(ShellTest, AnOpenedDrawingIsFittedToTheViewItIsShownIn) {
  Start();
  const std::string sample = std::string(KES_SOURCE_DIR) + "/testdata/horvik/sample.ncp";
  std::string bytes;
  {
    std::ifstream in(sample, std::ios::binary);
    bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  const fs::path away = root_ / "away.ncp";
  const double farX = 1e4;
  bytes.replace(sizeof(NcFileHeader), sizeof farX, reinterpret_cast<const char*>(&farX), sizeof farX);
  std::ofstream(away, std::ios::binary) << bytes;
  auto size = [&](int w, int h) { View().SendMessage(WM_SIZE, 0, MAKELPARAM(w, h)); };
  // The extents on screen: inside the view, the larger extent spanning the smaller view side, centred.
  auto expectFitted = [&](int w, int h) {
    double maxX = 0, minX = 0, maxY = 0, minY = 0;
    Doc().database.GetExtents(maxX, minX, maxY, minY);
    const POINT lo = Pixel(minX, minY), hi = Pixel(maxX, maxY), mid = Pixel((minX + maxX) / 2, (minY + maxY) / 2);
    EXPECT_GE(lo.x, 0);
    EXPECT_LE(hi.x, w);
    EXPECT_GE(hi.y, 0);
    EXPECT_LE(lo.y, h);
    EXPECT_LE(std::abs(std::max(hi.x - lo.x, lo.y - hi.y) - std::min(w, h)), 2)
        << hi.x - lo.x << " x " << lo.y - hi.y << " in " << w << " x " << h;
    EXPECT_EQ(w / 2, mid.x);
    EXPECT_EQ(h / 2, mid.y);
  };
  size(600, 400);
  ASSERT_NE(nullptr, app_->OpenDocumentFile(away.c_str()));
  expectFitted(600, 400);
  EXPECT_EQ(12, Doc().viewport->GetDisplayCount());
  // Another size before the first paint: fitted to it.
  size(900, 500);
  expectFitted(900, 500);
  // Zoomed: the view is the user's, a new size keeps its scale.
  Doc().viewport->ZoomIn(POINT{450, 250});
  const double zoomed = Doc().viewport->GetScale();
  size(700, 450);
  EXPECT_EQ(zoomed, Doc().viewport->GetScale());
  // Painted: the same.
  ASSERT_NE(nullptr, app_->OpenDocumentFile(away.c_str()));
  expectFitted(700, 450);
  const double fitted = Doc().viewport->GetScale();
  View().SendMessage(WM_PAINT);
  size(300, 200);
  EXPECT_EQ(fitted, Doc().viewport->GetScale());
  // The sample's own view shows it all in a large view: kept as saved.
  size(1600, 1200);
  ASSERT_NE(nullptr, app_->OpenDocumentFile(sample.c_str()));
  EXPECT_EQ(-1.2168146928204138, Doc().viewport->GetOriginX());
  EXPECT_EQ(1.25, Doc().viewport->GetOriginY());
  EXPECT_EQ(3.547969121744577, Doc().viewport->GetScale());
  EXPECT_EQ(500, Doc().viewport->GetCenterPixel().x);
  EXPECT_EQ(350, Doc().viewport->GetCenterPixel().y);
}

TEST_F(ShellTest, EnsureVisibleCentresAPointOutsideTheBorder) {
  Start();
  CNcViewport& vp = *Doc().viewport;
  vp.OnSize(CRect(0, 0, 400, 300));
  CAcGePoint2d inside = vp.ScreenToWorld(POINT{11, 11});
  Doc().EnsureVisible(inside);
  EXPECT_EQ(0, vp.GetOriginX());
  CAcGePoint2d border = vp.ScreenToWorld(POINT{5, 150});
  Doc().EnsureVisible(border);
  POINT p{};
  vp.WorldToScreen(border, p);
  EXPECT_EQ(vp.GetCenterPixel().x, p.x);
  EXPECT_EQ(vp.GetCenterPixel().y, p.y);
}

TEST_F(ShellTest, PaintingMarksTheLastPointWithARedCross) {
  Start();
  CRect client;
  View().GetClientRect(&client);
  ASSERT_GT(client.Width(), 100);
  ASSERT_GT(client.Height(), 100);
  const COLORREF red = RGB(255, 0, 0);
  // Two places of the last point: the cross follows it, and only the cross is red around it.
  const POINT places[] = {{client.Width() / 2, client.Height() / 2}, {client.Width() / 2 + 40, client.Height() / 2 - 30}};
  for (const POINT& at : places) {
    CAcGePoint2d world = Doc().viewport->ScreenToWorld(at);
    g_pNcSettings->m_doLastPointX = world.x;
    g_pNcSettings->m_doLastPointY = world.y;
    POINT p = Pixel(world.x, world.y);
    View().SendMessage(WM_PAINT);
    CClientDC dc(&View());
    auto isRed = [&](int dx, int dy) { return dc.GetPixel(p.x + dx, p.y + dy) == red; };
    for (int d = -4; d <= 4; ++d) {
      EXPECT_TRUE(isRed(d, 0)) << "horizontal arm " << d;
      EXPECT_TRUE(isRed(0, d)) << "vertical arm " << d;
      EXPECT_TRUE(isRed(d, 1) && isRed(1, d)) << "pen width 3 at " << d;
    }
    int outside = 0;  // corners of the box and the ring beyond the arms stay unmarked
    for (int dy = -12; dy <= 12; ++dy)
      for (int dx = -12; dx <= 12; ++dx) {
        bool arm = (std::abs(dx) <= 6 && std::abs(dy) <= 2) || (std::abs(dy) <= 6 && std::abs(dx) <= 2);
        if (!arm && isRed(dx, dy)) ++outside;
      }
    EXPECT_EQ(0, outside) << at.x << "," << at.y;
  }
}

// ---- view cursor, ortho, shared memory ----

TEST_F(ShellTest, CursorShapeFollowsTheMode) {
  Start();
  CNcViewCursor& c = View().viewCursor;
  ASSERT_NE(nullptr, c.GetHandle(CNcViewCursor::kIcon194));  // loaded at the first update
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), c.GetHandle(CNcViewCursor::kArrow));
  struct { int mode; CNcViewCursor::Slot slot; } rows[] = {
      {0, CNcViewCursor::kArrow},   {1, CNcViewCursor::kIcon172}, {2, CNcViewCursor::kIcon193},
      {3, CNcViewCursor::kIcon194}, {5, CNcViewCursor::kIcon189}, {6, CNcViewCursor::kIcon190},
      {8, CNcViewCursor::kIcon170}, {9, CNcViewCursor::kIcon170}, {10, CNcViewCursor::kIcon170}};
  for (const auto& r : rows) {
    c.SetMode(r.mode);
    View().SendMessage(WM_SETCURSOR, (WPARAM)View().m_hWnd, 1);
    EXPECT_EQ(c.GetHandle(r.slot), GetCursor()) << r.mode;
  }
  HCURSOR before = GetCursor();
  for (int mode : {4, 7, 11}) {
    c.SetMode(mode);
    c.ApplyCursor();
    EXPECT_EQ(before, GetCursor()) << mode;
  }
  EXPECT_EQ(11, c.SetMode(kNcDefaultCursorMode));
  // Mouse moves reach the cursor with their world point.
  Run("%move 2,3\n");
  EXPECT_NEAR(2, c.world.x, 0.1);
  EXPECT_NEAR(3, c.world.y, 0.1);
}

TEST(OrthoConstraint, TheLargerDistanceDecidesAndATieIsVertical) {
  CNcViewport vp;
  vp.OnSize(CRect(0, 0, 200, 200));
  CNcOrthoConstraint ortho;
  POINT base{};
  vp.WorldToScreen(CAcGePoint2d(1, 1), base);
  struct { int on; POINT in, out; } rows[] = {
      {1, {base.x + 30, base.y - 30}, {base.x, base.y - 30}},   // on the diagonal: vertical
      {1, {base.x + 31, base.y - 30}, {base.x + 31, base.y}},   // more across: horizontal
      {1, {base.x - 5, base.y + 40}, {base.x, base.y + 40}},
      {0, {base.x + 31, base.y - 30}, {base.x + 31, base.y - 30}},  // ortho off: unchanged
  };
  for (const auto& r : rows) {
    POINT p = r.in;
    ortho.Apply(r.on, vp, CAcGePoint2d(1, 1), p);
    EXPECT_EQ(r.out.x, p.x);
    EXPECT_EQ(r.out.y, p.y);
  }
}

TEST(SharedMemory, ASecondInstanceZeroesTheFirst) {
  CNcSharedMemory first, second, reader;
  ASSERT_EQ(1, first.Create());
  first.GetData()[17] = 5;
  ASSERT_EQ(1, reader.Open());
  EXPECT_EQ(5, reader.GetData()[17]);
  ASSERT_EQ(1, second.Create());
  EXPECT_EQ(0, first.GetData()[17]);
  first.Release();
  EXPECT_EQ(nullptr, first.GetData());
}

}  // namespace

// ---- object snap in the view ----

TEST_F(ShellTest, TheViewSnapsClicksForTheRunningCommand) {
  Start("C:\\Tools\\cad.exe", false);  // the real view and its LINE
  AddLine(0, 0, 10, 0);
  View().OnCommandRange(34017);
  ASSERT_NE(nullptr, View().currentCommand);
  // The view's mouse messages, as the window receives them.
  auto mouse = [&](UINT message, double x, double y) {
    POINT p = Pixel(x, y);
    View().SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(p.x, p.y));
  };
  // "End Point" chosen once serves the next click, then the running modes are back.
  View().OnCommandRange(34044);
  EXPECT_EQ(kNcSnapKindEnd, View().snapEngine.GetMode());
  mouse(WM_MOUSEMOVE, 3, 0.3);
  EXPECT_EQ(kNcSnapKindEnd, View().snapEngine.foundKind);
  POINT marker = Pixel(0, 0);
  EXPECT_EQ(marker.x, View().snapEngine.markerX);
  mouse(WM_LBUTTONDOWN, 3, 0.3);  // a click near the line: its nearer end is taken, not the mouse
  EXPECT_EQ(0, View().snapEngine.GetMode());
  auto* line = dynamic_cast<CNcCmdLine*>(View().currentCommand);
  ASSERT_NE(nullptr, line);
  EXPECT_EQ(0.0, line->startPoint.x);
  EXPECT_EQ(0.0, line->startPoint.y);
  // In the running modes the mid point is nearer now; with object snap off the mouse is taken.
  mouse(WM_LBUTTONDOWN, 5.4, -0.2);
  ASSERT_EQ(2, Doc().database.GetCount());
  auto* made = static_cast<CAcDbLine*>(Doc().database.GetEntityList().GetTail());
  EXPECT_NEAR(5.0, made->GetEnd().x, 1e-12);
  EXPECT_NEAR(0.0, made->GetEnd().y, 1e-12);
  Doc().osnapOn = 0;
  mouse(WM_LBUTTONDOWN, 5.4, -0.2);
  made = static_cast<CAcDbLine*>(Doc().database.GetEntityList().GetTail());
  EXPECT_NEAR(5.4, made->GetEnd().x, 1e-9);
  EXPECT_NEAR(-0.2, made->GetEnd().y, 1e-9);
  // Ending the command clears the found point.
  Doc().osnapOn = 1;
  mouse(WM_MOUSEMOVE, 9.8, 0.1);
  EXPECT_NE(0, View().snapEngine.foundKind);
  View().EndCommand();
  EXPECT_EQ(0, View().snapEngine.foundKind);
}
