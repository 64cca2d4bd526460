// SENDCUTTASK with its select-path panel (count line, join modes, join lines, merge option, the
// NC code it writes), the send-taper panel of SENDCUTTASKConic, and PATHTOG with its file.
#include <filesystem>
#include <regex>

#include "standalone/commands/output/NcCmdPathToG.h"
#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/commands/output/tests/SendFixture.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPathConic.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace send_test {
namespace {

class SendPanelsTest : public SendFixture {
protected:
  static std::string Text(CWnd& panel, int id) {
    CString s;
    panel.GetDlgItemText(id, s);
    return (LPCTSTR)s;
  }
  static bool Visible(CWnd& panel, int id) {
    CWnd* w = panel.GetDlgItem(id);
    return w && (w->GetStyle() & WS_VISIBLE);
  }
  // The lines of an NC program without their block numbers (the writer counts on from file to file).
  static std::string WithoutBlockNumbers(const std::string& text) {
    return std::regex_replace(text, std::regex("(^|\n)N[0-9]+ "), "$1");
  }
  static void SetText(CWnd& panel, int id, const std::string& text) {
    std::string why;
    EXPECT_TRUE(kes::ui::UserSetText(panel.GetDlgItem(id)->GetSafeHwnd(), text, &why)) << why;
  }
};

TEST_F(SendPanelsTest, ClicksListAndUnlistPathsAndTheCountLineFollows) {
  CAcDbPath* a = AddPath(0, 0, 10, 0);
  CAcDbPath* b = AddPath(20, 0, 30, 0);
  ChooseCard(0);
  auto* cmd = Start<CNcCmdSendCutTask>();
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(view.keyRouting, 0);  // keys stay with the panel
  EXPECT_EQ(view.prompts.back(), "<Create Job File>Please select path:");
  EXPECT_EQ(Text(cmd->panel, kNcCountLabel), "Please select path, 0 selected");
  EXPECT_TRUE(cmd->panel.IsDlgButtonChecked(kNcJoinPause));
  Click(5, 0);
  Click(25, 0);
  EXPECT_EQ(Text(cmd->panel, kNcCountLabel), "Please select path, 2 selected");
  EXPECT_TRUE(a->IsHighlighted() && b->IsHighlighted());
  Click(5, 0);  // listed: taken off again
  EXPECT_EQ(Text(cmd->panel, kNcCountLabel), "Please select path, 1 selected");
  EXPECT_FALSE(a->IsHighlighted());
  ASSERT_EQ(cmd->writer.GetCount(), 1);
  EXPECT_EQ(cmd->writer.GetAt(0), b);
  view.EndCommand();
  EXPECT_FALSE(b->IsHighlighted());  // the writer let go of its highlight
  EXPECT_EQ(view.keyRouting, 1);
}

TEST_F(SendPanelsTest, KeysTypedInTheSelectPathPanelReachTheCommandLine) {
  CEdit line;
  ASSERT_TRUE(line.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), nullptr, 4000));
  view.commandLine = &line;
  ChooseCard(0);
  auto* cmd = Start<CNcCmdSendCutTask>();
  ASSERT_NE(cmd, nullptr);
  CWnd* radio = cmd->panel.GetDlgItem(kNcJoinDirect);
  radio->SetFocus();
  // Key presses as the keyboard gives them; their characters come from the translation.
  for (char c : std::string("ZOOM")) ::PostMessage(radio->GetSafeHwnd(), WM_KEYDOWN, c, 0);
  kes::ui::PumpPostedMessages();
  CString typed;
  line.GetWindowText(typed);
  EXPECT_EQ(std::string(typed), "zoom");
  EXPECT_TRUE(Running());
  view.EndCommand();
  view.commandLine = nullptr;
  line.DestroyWindow();
}

TEST_F(SendPanelsTest, JoinRadiosSetTheModeOfTheLastPathAndTheJoinLinesFollow) {
  view.viewport.OnSize(RECT{0, 0, 64, 64});  // centre pixel (32, 32), 10 pixels a unit
  CAcDbPath* a = AddPath(-2, -2, -2, 0);
  CAcDbPath* b = AddPath(2, 0, 2, 2);
  ChooseCard(0);
  auto* cmd = Start<CNcCmdSendCutTask>();
  ASSERT_NE(cmd, nullptr);
  Click(-2, -1);
  Click(2, 1);
  EXPECT_EQ(INT{a->m_bRapidLink}, 1);
  EXPECT_EQ(INT{b->m_bRapidLink}, 1);
  // The join line from a's end (-2, 0) to b's start (2, 0), red; dotted while b pauses.
  const auto redOnJoin = [&] {
    CDC screen, dc;
    CBitmap bitmap;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 64, 64));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 64, 64, RGB(0, 0, 0));
    cmd->Draw(&dc);
    int red = 0, elsewhere = 0;
    const POINT from = Pixel(-1.5, 0), to = Pixel(1.5, 0);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool lit = dc.GetPixel(x, y) == RGB(255, 0, 0);
        if (y == from.y && x >= from.x && x <= to.x) red += lit;
        else if (lit && (y < from.y - 1 || y > from.y + 1)) ++elsewhere;
      }
    dc.SelectObject(old);
    EXPECT_EQ(elsewhere, 0);
    return std::make_pair(red, to.x - from.x + 1);
  };
  auto [dotted, span] = redOnJoin();
  EXPECT_GT(dotted, 0);
  EXPECT_LT(dotted, span);
  PanelClick(cmd->panel, kNcJoinDirect);
  EXPECT_EQ(INT{b->m_bRapidLink}, 0);  // the last listed path
  EXPECT_EQ(INT{a->m_bRapidLink}, 1);
  EXPECT_EQ(INT{cmd->writer.m_bRapidDefault}, 0);
  auto [solid, span2] = redOnJoin();
  EXPECT_EQ(solid, span2);
  view.EndCommand();
}

TEST_F(SendPanelsTest, OkWritesTheListedPathsAsNcCodeWithTheMergeOption) {
  AddPath(0, 0, 10, 0);
  AddPath(20, 0, 30, 0);
  ChooseCard(0);
  auto* cmd = Start<CNcCmdSendCutTask>();
  ASSERT_NE(cmd, nullptr);
  PanelClick(cmd->panel, kNcJoinDirect);  // the paths follow each other directly
  Click(25, 0);
  Click(5, 0);
  // What the writer gives with and without the merge option, to compare with what OK writes.
  cmd->writer.m_bContinuousCut = 0;
  ASSERT_TRUE(cmd->writer.WriteFile(Linux("Brennic Soft/paused.txt").c_str()));
  cmd->writer.m_bContinuousCut = 1;
  ASSERT_TRUE(cmd->writer.WriteFile(Linux("Brennic Soft/merged.txt").c_str()));
  cmd->writer.m_bContinuousCut = 0;
  PanelClick(cmd->panel, kNcMergeCheck);
  PanelClick(cmd->panel, IDOK);
  EXPECT_FALSE(Running());
  const std::string written = WithoutBlockNumbers(ReadText(Work(0)));
  EXPECT_EQ(written, WithoutBlockNumbers(ReadText(Linux("Brennic Soft/merged.txt"))));
  EXPECT_NE(written, WithoutBlockNumbers(ReadText(Linux("Brennic Soft/paused.txt"))));
  EXPECT_NE(written.find("\r\n"), std::string::npos);
  EXPECT_EQ(view.minimised, 1);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendPanelsTest, TheSendPanelsShowTheBitmapOfTheUnit) {
  const BOOL old = g_pNcSettings->m_bUnitIsMM;
  for (BOOL mm : {TRUE, FALSE}) {
    g_pNcSettings->m_bUnitIsMM = mm;
    ChooseCard(0);
    auto* cut = Start<CNcCmdSendCutTask>();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(Visible(cut->panel, kNcMetricBitmap), mm != 0);
    EXPECT_EQ(Visible(cut->panel, kNcImperialBitmap), mm == 0);
    view.EndCommand();
    auto* conic = Start<CNcCmdSendCutTaskConic>();
    ASSERT_NE(conic, nullptr);
    EXPECT_EQ(Visible(conic->panel, kNcMetricBitmap), mm != 0);
    EXPECT_EQ(Visible(conic->panel, kNcImperialBitmap), mm == 0);
    view.EndCommand();
  }
  g_pNcSettings->m_bUnitIsMM = old;
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendPanelsTest, TopAndBottomBoxesExcludeEachOtherAndOkSendsNothing) {
  auto* cmd = Start<CNcCmdSendCutTaskConic>();
  ASSERT_NE(cmd, nullptr);
  CNcDlgSendTaper& p = cmd->panel;
  EXPECT_TRUE(p.TopChecked());
  EXPECT_FALSE(p.BottomChecked());
  EXPECT_EQ(Text(p, kNcHeightEdit), "10");
  PanelClick(p, kNcBottomCheck);
  EXPECT_TRUE(p.BottomChecked());
  EXPECT_FALSE(p.TopChecked());
  PanelClick(p, kNcTopCheck);
  EXPECT_TRUE(p.TopChecked());
  EXPECT_FALSE(p.BottomChecked());
  p.SwapSurfaces();
  EXPECT_FALSE(p.TopChecked());
  EXPECT_TRUE(p.BottomChecked());
  SetText(p, kNcHeightEdit, "25.5");
  EXPECT_DOUBLE_EQ(p.m_doHeight, 25.5);
  SetText(p, kNcHeightEdit, "x");  // refused on OK: the panel stays
  PanelClick(p, IDOK);
  EXPECT_TRUE(Running());
  EXPECT_EQ(driver->MessageBoxTexts().size(), 1u);
  SetText(p, kNcHeightEdit, "30");
  PanelClick(p, IDOK);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(std::filesystem::exists(Work(0)));
  EXPECT_EQ(view.minimised, 0);
}

TEST_F(SendPanelsTest, ConicPathsGoToThePreviewSurfaceBySurfaceAndTheHeightFollowsEveryKeystroke) {
  CAcDbPathConic* top = AddConic(0, 0, 10, 0);
  CAcDbPathConic* bottom = AddConic(0, 20, 10, 20);
  AddPath(0, 40, 10, 40);  // a plain wire path is no conic path
  auto* cmd = Start<CNcCmdSendCutTaskConic>();
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(view.keyRouting, 0);
  ASSERT_EQ(view.heights.size(), 1u);
  EXPECT_DOUBLE_EQ(view.heights[0], 10.0);  // copied when the command starts
  Click(5, 40);
  EXPECT_EQ(view.upperPath, nullptr);
  Click(5, 0);  // the top box is ticked at first
  EXPECT_EQ(view.upperPath, top);
  EXPECT_EQ(cmd->top, top);
  EXPECT_TRUE(cmd->panel.BottomChecked());  // the other surface next
  EXPECT_FALSE(cmd->panel.TopChecked());
  Click(5, 0);  // the preview holds it already: refused, the boxes stay
  EXPECT_EQ(view.lowerPath, nullptr);
  EXPECT_TRUE(cmd->panel.BottomChecked());
  Click(5, 20);
  EXPECT_EQ(view.lowerPath, bottom);
  EXPECT_EQ(cmd->bottom, bottom);
  EXPECT_TRUE(cmd->panel.TopChecked());
  SetText(cmd->panel, kNcHeightEdit, "4");
  SetText(cmd->panel, kNcHeightEdit, "45");
  // Keystrokes that make no finite number leave the preview's height alone.
  for (const char* text : {"nan", "inf", "-inf", "1e400", "NaN(0)", "x"}) SetText(cmd->panel, kNcHeightEdit, text);
  EXPECT_EQ(view.heights, (std::vector<double>{10.0, 4.0, 45.0}));
  SetText(cmd->panel, kNcHeightEdit, "45");
  PanelClick(cmd->panel, IDOK);
  EXPECT_FALSE(Running());
  EXPECT_EQ(view.previewHidden, 1);
  EXPECT_EQ(view.keyRouting, 1);
}

TEST_F(SendPanelsTest, PathToGTogglesEveryPathUnderAClickAndWritesTheChosenFile) {
  std::filesystem::remove_all(Linux("Brennic Soft/ISO"));
  CAcDbPath* a = AddPath(0, 0, 10, 0);
  CAcDbPath* b = AddPath(0, 0, 10, 0);  // the same line twice: both under one click
  CAcDbPath* c = AddPath(0, 20, 10, 20);
  auto* cmd = new CNcCmdPathToG(nullptr, &view);
  view.running = cmd;
  EXPECT_TRUE(std::filesystem::is_directory(Linux("Brennic Soft/ISO")));
  EXPECT_EQ(view.prompts.back(), "<Create Job File>Please select path:");
  EXPECT_EQ(view.keyRouting, 1);  // unchanged
  Click(5, 0);
  EXPECT_TRUE(a->IsHighlighted() && b->IsHighlighted());
  EXPECT_EQ(cmd->writer.GetCount(), 2);
  Click(5, 20);
  Click(5, 0);  // both off again
  ASSERT_EQ(cmd->writer.GetCount(), 1);
  EXPECT_EQ(cmd->writer.GetAt(0), c);
  EXPECT_EQ(INT{c->m_bRapidLink}, 1);  // join flags untouched
  driver->Push("%file C:\\out");
  std::filesystem::create_directories(Linux("x"));
  RightClick();
  EXPECT_FALSE(Running());
  ASSERT_EQ(driver->FileDialogRequests().size(), 1u);
  EXPECT_EQ(driver->FileDialogRequests()[0].defaultExt, "NCG");
  EXPECT_EQ(driver->FileDialogRequests()[0].fileName, "Brennic");
  EXPECT_EQ(driver->FileDialogRequests()[0].filter, "Nc Code Files (*.NCG)|*.NCG|All Files (*.*)|*.*||");
  EXPECT_TRUE(std::filesystem::exists(Linux("out.NCG")));
  EXPECT_EQ(view.prompts.back(), "+*Cancel*");
  EXPECT_FALSE(c->IsHighlighted());
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// PATHTOG on a path the wire cannot cut and on one it cuts only across a slot's mouth, whether the
// path was made closed or its walk only came round to the entry. A closed slot hole 0.199 wide cut
// inside at 0.1: the place and the part's width are named, no file is asked for or written. A
// plate compensated to the right, entered at the end of a slot 0.15 wide: the slot is named
// bridged and the program written, its lead-in running up the slot to the mouth's corner (20, 30)
// and the slot closed by two lines meeting beyond the mouth.
TEST_F(SendPanelsTest, PathToGNamesAPartNarrowerThanTheWirePathAndWritesOnlyWhatTheWireCanCut) {
  struct Case {
    const char* name;
    double tx, ty;
    std::vector<PathStep> steps;
    int side;
    double pickX, pickY;
    const char* said;     // the message, from its start
    const char* written;  // a line the program holds; null: nothing is written
  } cases[] = {
      {"closed slot hole 0.199 wide", 4.0995, 10, {{4.0995, 8}, {4.199, 8}, {4.199, 12}, {4, 12}, {4, 8}, {4.0995, 8}}, 1,
       4.0995, 9, "the contour is only 0.199 wide, the wire's path needs 0.200: it would cut into the part!", nullptr},
      {"slot 0.15 wide entered at its end", 20.075, 26,
       {{20.075, 22}, {20, 22}, {20, 30}, {0, 30}, {0, 0}, {40, 0}, {40, 30}, {20.15, 30}, {20.15, 22}, {20.075, 22}}, 2,
       20.075, 25, "the contour is only 0.150 wide, the wire's path needs 0.200: bridged.", "G01 X-75.00 Y4000.00;"},
  };
  for (const Case& k : cases)
    for (bool closed : {true, false}) {
      SCOPED_TRACE(std::string(k.name) + (closed ? ", made closed" : ", walked round"));
      view.db.RemoveAll();
      std::filesystem::remove(Linux("out.NCG"));
      const size_t before = driver->MessageBoxTexts().size(), asked = driver->FileDialogRequests().size();
      auto path = MakePath(k.tx, k.ty, k.steps, closed, k.side, 100.0);
      view.db.Add(path.release());
      view.running = new CNcCmdPathToG(nullptr, &view);
      Click(k.pickX, k.pickY);
      ASSERT_EQ(static_cast<CNcCmdPathToG*>(view.running)->writer.GetCount(), 1);
      if (k.written) driver->Push("%file C:\\out");
      RightClick();
      EXPECT_FALSE(Running());
      ASSERT_EQ(driver->MessageBoxTexts().size(), before + 1);
      const std::string& said = driver->MessageBoxTexts().back();
      EXPECT_EQ(said.rfind("At (", 0), 0u) << said;
      EXPECT_NE(said.find(k.said), std::string::npos) << said;
      EXPECT_EQ(driver->FileDialogRequests().size(), asked + (k.written ? 1 : 0));
      EXPECT_EQ(std::filesystem::exists(Linux("out.NCG")), k.written != nullptr);
      if (k.written) EXPECT_NE(ReadFileBytes(Linux("out.NCG")).find(k.written), std::string::npos);
    }
}

TEST_F(SendPanelsTest, PathToGWithNothingPickedEndsWithoutAFileDialog) {
  view.running = new CNcCmdPathToG(nullptr, &view);
  RightClick();
  EXPECT_FALSE(Running());
  EXPECT_TRUE(driver->FileDialogRequests().empty());
  EXPECT_TRUE(std::filesystem::is_directory(Linux("Brennic Soft/ISO")));  // made at the start all the same
}

}  // namespace
}  // namespace send_test
