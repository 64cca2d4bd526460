// The command line as a person uses it: keywords typed with no command running, lines reaching
// the running command, Enter, Space and Esc, the prompt and its stack, the history and its pane.
#include "standalone/shell/tests/AppFixture.h"

namespace horvik_test {
// The header only declares the runtime class of CLineView; its definition has to stand in one
// source file, and the fixture needs it when it sets RUNTIME_CLASS(CLineView) as the program's
// view class.
IMPLEMENT_DYNCREATE(CLineView, CNcView)
}  // namespace horvik_test

namespace {

using namespace horvik_test;
using CommandLineTest = AppFixture;

// Each case puts the whole text into the field at once, so the blanks around "  line  " stay in
// the line instead of acting as the Space key. Case and outer blanks don't matter, but a keyword
// must be complete: LIN starts nothing although l and line both give 34017.
TEST_F(CommandLineTest, KeywordsStartTheirCommandsOnlyWhileNoneRuns) {
  struct {
    const char* typed;
    int created;  // 0: nothing starts
  } cases[] = {
      {"c", 34021}, {"circle", 34036}, {"  line  ", 34017}, {"LIN", 0}, {"l", 34017}, {"mi", 34022}, {"rule", 34014},
      {"C2P", 34037}, {"ORTHO", 0}, {"zoomin", 0 /* a direct action: no command object */},
  };
  for (const auto& c : cases) {
    // A command left over from the previous case would take the next keyword as its own text, so
    // it has to end first.
    View().EndCommand();
    g_events.clear();
    Enter(c.typed);
    if (c.created) {
      // Stops the test before g_events[0] is read from an empty list.
      ASSERT_EQ(1u, g_events.size()) << c.typed;
      EXPECT_EQ("create " + std::to_string(c.created), g_events[0]) << c.typed;
    } else {
      EXPECT_TRUE(g_events.empty()) << c.typed;
      EXPECT_EQ(nullptr, View().currentCommand) << c.typed;
      EXPECT_STREQ("Command:", app_->GetPrompt()) << c.typed;
    }
    // The log grows over all cases and holds the line untrimmed. The closing newline in the
    // searched text keeps c from being found in circle.
    EXPECT_NE(std::string::npos, Log().find(std::string("ParseCmdLine:") + c.typed + "\n")) << c.typed;
    EXPECT_NE(std::string::npos, Log().find(std::string("EditCmdFinish:") + c.typed + "\n")) << c.typed;
  }
  // While a command runs every line is its own, keywords included.
  View().OnCommandRange(34017);
  // Drops what starting the command by its id recorded, so the comparison below sees the text
  // event alone.
  g_events.clear();
  Enter("circle");
  EXPECT_EQ((std::vector<std::string>{"text [circle]"}), g_events);
}

TEST_F(CommandLineTest, EnterAndSpaceHandTheLineOverAndLeaveTheFieldEmpty) {
  for (const char* key : {"ENTER", "SPACE"}) {
    View().EndCommand();
    g_events.clear();
    Type("LINE");
    // The letter keys go down without Shift, so LINE typed key by key arrives in lower case.
    EXPECT_STREQ("line", Field()) << key;
    Press(std::string(key) == "ENTER" ? VK_RETURN : VK_SPACE);
    // Exactly one event: the line that starts a command is not also handed to that command as
    // text.
    ASSERT_EQ(1u, g_events.size()) << key;
    EXPECT_EQ("create 34017", g_events[0]) << key;
    EXPECT_STREQ("", Field()) << key;  // no stray space, no line break
    EXPECT_STREQ("<Line>Please input the first point:", app_->GetPrompt()) << key;
    // The next typed text follows the prompt in the empty field.
    Type("5");
    EXPECT_STREQ("5", Field()) << key;
    Press(VK_RETURN);
    EXPECT_EQ("text [5]", g_events.back()) << key;
  }
}

TEST_F(CommandLineTest, EmptyLineRepeatsTheLastCommandOrReachesTheRunningOne) {
  Press(VK_RETURN);  // nothing has run yet: nothing starts
  EXPECT_TRUE(g_events.empty());
  Enter("LINE");
  g_events.clear();
  Press(VK_RETURN);
  EXPECT_EQ((std::vector<std::string>{"text []"}), g_events);
  View().EndCommand();
  g_events.clear();
  // The id to repeat outlives EndCommand, and Space on an empty line repeats it just as Enter
  // does.
  Press(VK_SPACE);
  EXPECT_EQ((std::vector<std::string>{"create 34017"}), g_events);
}

TEST_F(CommandLineTest, RefusedLineShowsThePromptAgain) {
  Enter("LINE");
  // The answer is static and outlasts the test; SetUp puts it back to 1 for the next one.
  CLineCommand::answer = 0;
  // Differs from the prompt the command's constructor sets, so the check below can tell the
  // current prompt from the first one.
  app_->commandLine->SetPrompt("<Line>Please input the next point:");
  Type("xyz");
  Press(VK_RETURN);
  EXPECT_EQ("text [xyz]", g_events.back());
  EXPECT_STREQ("<Line>Please input the next point:", app_->GetPrompt());
  EXPECT_STREQ("", Field());
}

TEST_F(CommandLineTest, EscCancelsTheCommandAndShowsCommand) {
  Enter("LINE");
  ASSERT_NE(nullptr, View().currentCommand);
  Type("12");
  EXPECT_STREQ("12", Field());
  Press(VK_ESCAPE);
  EXPECT_EQ(nullptr, View().currentCommand);
  EXPECT_STREQ("Command:", app_->GetPrompt());
  EXPECT_STREQ("", Field());
  std::string log = Log();
  size_t prompt = log.find("<Line>Please input the first point:");
  ASSERT_NE(std::string::npos, prompt);
  // The log ends with these 8 characters, with no newline and no new prompt after them. The
  // assertion above also ensures the log is long enough for the subtraction.
  EXPECT_EQ("*Cancel*", log.substr(log.size() - 8));
}

// Kept prompts come back last in, first out. Two are kept here, so two restores bring back the
// first dialog and then Select paths; a restore on an empty stack leaves the prompt as it is.
TEST_F(CommandLineTest, PromptStack) {
  CNcEditCommand& edit = *app_->commandLine;
  app_->SetPrompt("<Send>Select paths:");
  app_->RestorePrompt();  // nothing kept: nothing changes
  EXPECT_STREQ("<Send>Select paths:", edit.GetPrompt());
  app_->SavePrompt();
  app_->SetPrompt("<Send>first dialog:");
  app_->SavePrompt();
  app_->SetPrompt("<Send>second dialog:");
  app_->RestorePrompt();
  EXPECT_STREQ("<Send>first dialog:", edit.GetPrompt());
  app_->RestorePrompt();
  EXPECT_STREQ("<Send>Select paths:", edit.GetPrompt());
  app_->RestorePrompt();
  EXPECT_STREQ("<Send>Select paths:", edit.GetPrompt());
  EXPECT_TRUE(edit.promptStack.IsEmpty());
  // The kept prompts were echoed into the history.
  EXPECT_NE(-1, History().Find("<Send>Select paths:<Send>first dialog:"));
}

TEST_F(CommandLineTest, PromptStandsInTheMarginBeforeTheTypedText) {
  CNcEditCommand& edit = *app_->commandLine;
  EXPECT_EQ(1, edit.promptShown);
  int shortMargin = LOWORD(edit.GetMargins());
  EXPECT_GT(shortMargin, 0);
  app_->SetPrompt("<Line>Please input the first point:");
  int longMargin = LOWORD(edit.GetMargins());
  CClientDC dc(&edit);
  // Text is measured in the font selected into the device context, so without the field's own font
  // the width would not be comparable with the margin.
  dc.SelectObject(edit.GetFont());
  EXPECT_EQ(dc.GetTextExtent(CString("<Line>Please input the first point:")).cx, longMargin);
  EXPECT_GT(longMargin, shortMargin);
  EXPECT_EQ(&edit, CWnd::GetFocus());
}

TEST_F(CommandLineTest, EveryPromptAndLineIsInTheLogAndTheHistory) {
  Run("LINE\n3,4x\n<esc>\nLIN\n");
  std::string log = Log();
  // History() returns a temporary, so its text is copied before that object goes away.
  std::string history = (LPCTSTR)History();
  for (const char* text : {"<Line>Please input the first point:", "EditCmdFinish:LINE\n", "ParseCmdLine:LINE\n",
                           "EditCmdFinish:3,4x\n", "*Cancel*", "ParseCmdLine:LIN\n", "EditCmdFinish:LIN\n", "Command:"}) {
    EXPECT_NE(std::string::npos, log.find(text)) << text;
    EXPECT_NE(std::string::npos, history.find(text)) << text;
  }
  // The history shows the text as the log holds it, from the banner on.
  EXPECT_NE(std::string::npos, log.find(history));
}

// The history and the field overlap by one pixel: in a pane 90 high the history covers 0 to 65 and
// the field 64 to 90. The field also starts one pixel left of the pane.
TEST_F(CommandLineTest, PaneLayoutKeepsTheFieldAtTheBottom) {
  for (int height : {400, 160, 90}) {
    app_->m_pMainWnd->MoveWindow(0, 0, 640, height);
    CRect pane, history, field;
    Pane().GetClientRect(&pane);
    Pane().m_wndHistory.GetWindowRect(&history);
    app_->commandLine->GetWindowRect(&field);
    // Window rectangles come in screen coordinates and must be turned into the pane's before they
    // are compared with its client area.
    Pane().ScreenToClient(&history);
    Pane().ScreenToClient(&field);
    EXPECT_EQ(26, field.Height()) << height;
    EXPECT_EQ(pane.bottom, field.bottom) << height;
    EXPECT_EQ(-1, field.left) << height;
    EXPECT_EQ(pane.Width(), field.Width()) << height;
    EXPECT_EQ(pane.Height() - 25, history.Height()) << height;
    EXPECT_EQ(0, history.top) << height;
  }
}

// From a client height of 112 on, the lower row wants 90 and the drawing gets the height less 200,
// so 300 gives 100 and 112 gives -88. At 111 and below the ideals are fixed at 1 and 50.
TEST_F(CommandLineTest, SplitterRowsFollowTheClientHeight) {
  struct {
    int clientHeight, ideal0, ideal1;
  } cases[] = {{300, 100, 90}, {111, 1, 50}, {80, 1, 50}, {112, -88, 90}, {199, -1, 90}, {600, 400, 90}};
  for (const auto& c : cases) {
    CRect outer, client;
    app_->m_pMainWnd->GetWindowRect(&outer);
    app_->m_pMainWnd->GetClientRect(&client);
    // MoveWindow takes the outer height, so the frame's non-client part is added to reach the
    // wanted client height.
    app_->m_pMainWnd->MoveWindow(0, 0, 640, c.clientHeight + outer.Height() - client.Height());
    app_->m_pMainWnd->GetClientRect(&client);
    ASSERT_EQ(c.clientHeight, client.Height());
    CSplitterWnd& s = Frame().splitter;
    EXPECT_EQ(c.ideal0, s.GetRowIdeal(0)) << c.clientHeight;
    EXPECT_EQ(c.ideal1, s.GetRowIdeal(1)) << c.clientHeight;
    int cur0 = 0, cur1 = 0, min = 0;
    s.GetRowInfo(0, cur0, min);
    s.GetRowInfo(1, cur1, min);
    CRect rc;
    s.GetClientRect(&rc);
    // A negative ideal height shows the drawing with no height; the rows fill the splitter.
    EXPECT_EQ(std::max(0, c.ideal0 < rc.Height() ? c.ideal0 : rc.Height()), cur0) << c.clientHeight;
    // The lower row takes what the drawing and the bar leave, not its ideal height, and never less
    // than 0.
    EXPECT_EQ(std::max(0, (int)rc.Height() - cur0 - CSplitterWnd::kBarSize), cur1) << c.clientHeight;
  }
}

TEST_F(CommandLineTest, WheelOverTheCommandLineZoomsTheDrawing) {
  double scale = app_->document->viewport->GetScale();
  CPoint screen(10, 10);
  // The high word carries the wheel movement, where 120 is one notch forward, and the position is
  // in screen coordinates.
  app_->commandLine->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)120), MAKELPARAM(screen.x, screen.y));
  EXPECT_GT(app_->document->viewport->GetScale(), scale);
}

TEST_F(CommandLineTest, HistoryFontIsSetUpOnceMoreByTheTimer) {
  CHARFORMAT cf{};
  Pane().m_wndHistory.SetDefaultCharFormat(cf);  // as if the resize had not set it
  // The two waits bracket the timer: after 3999 ms the format is still untouched, and one more
  // millisecond sets it.
  Run("%wait 3999\n");
  Pane().m_wndHistory.GetDefaultCharFormat(cf);
  EXPECT_STREQ("", cf.szFaceName);
  Run("%wait 1\n");
  Pane().m_wndHistory.GetDefaultCharFormat(cf);
  EXPECT_STREQ("Courier", cf.szFaceName);
  // Character height is in twips, twentieths of a point, so 200 is 10 points.
  EXPECT_EQ(200, cf.yHeight);
  EXPECT_EQ(0u, cf.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE));
  EXPECT_EQ(RGB(0, 0, 0), cf.crTextColor);
  EXPECT_EQ(FIXED_PITCH | FF_MODERN, cf.bPitchAndFamily);
  // It fires once.
  Pane().m_wndHistory.SetDefaultCharFormat(cf = CHARFORMAT{});
  // Twice the timer's interval, enough for a repeating timer to have set the wiped format again.
  Run("%wait 8000\n");
  Pane().m_wndHistory.GetDefaultCharFormat(cf);
  EXPECT_STREQ("", cf.szFaceName);
}

}  // namespace
