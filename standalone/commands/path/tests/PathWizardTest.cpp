// PATHWIZARD through its four step dialogs: the wire hole's absolute and relative fields, the cut
// point, the chain and step-by-step walks with Back Step and Back, the value, side and closed box,
// Finish as one undo step, the same path as the chain command makes, and the NC file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/mfc/ui/Controls.h"
#include "standalone/commands/draw/tests/DialogInput.h"
#include "standalone/commands/path/NcCmdPathWizard.h"
#include "standalone/commands/path/NcDlgPathWizard.h"
#include "standalone/commands/path/tests/PathFixture.h"

namespace path_test {
namespace {

namespace fs = std::filesystem;

std::string Text(CDialog& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return (LPCTSTR)s;
}

class PathWizard : public PathFixture {
protected:
  CNcCmdPathWizard* Start(double lastX = 0, double lastY = 0) {
    g_pNcSettings->m_doLastPointX = lastX;
    g_pNcSettings->m_doLastPointY = lastY;
    return PathFixture::Start<CNcCmdPathWizard>();
  }
  CNcCmdPathWizard& W() { return *static_cast<CNcCmdPathWizard*>(view.running); }
  // Which step dialogs are visible, as "1000" for step 1 alone.
  std::string Visible() {
    std::string s;
    for (CDialog* d : {static_cast<CDialog*>(W().step1.get()), static_cast<CDialog*>(W().step2.get()),
                       static_cast<CDialog*>(W().step3.get()), static_cast<CDialog*>(W().step4.get())})
      s += d->IsWindowVisible() ? '1' : '0';
    return s;
  }
  int Rows() { return W().step3->list.GetItemCount(); }
  void RClick() {
    if (view.running) view.running->OnRButtonDown(0, 0, 0);
  }
  // Square of side 10, wire hole (5,-5), cut point (5,0), walked towards (10,0).
  void WalkSquare() {
    EnterSquare(10);
    Start(5, -5);
    RClick();
    Click(5, 0);
    Move(9, 0.2);
    Click(9, 0.2);
  }
};

TEST_F(PathWizard, WireHoleFieldsKeptInStep) {
  Start(10, 0);
  EXPECT_EQ("<Path Wizard>", view.lines.front());
  EXPECT_EQ("1000", Visible());
  CDlgPathWizardStep1& s1 = *W().step1;
  EXPECT_EQ("10.000000", Text(s1, kNcWizX));
  EXPECT_EQ("0.000000", Text(s1, kNcWizY));
  EXPECT_EQ("0.000000", Text(s1, kNcWizRelX));
  ASSERT_EQ(1, W().gePath->GetCount());
  ExpectPoint(CAcGePoint2d(10, 0), StartOf(W().leadLine));

  SetControl(s1, kNcWizRelX, "5");
  EXPECT_EQ("15.000000", Text(s1, kNcWizX));
  ExpectPoint(CAcGePoint2d(15, 0), W().wireHole);
  ExpectPoint(CAcGePoint2d(15, 0), StartOf(W().leadLine));
  ExpectPoint(CAcGePoint2d(15, 0), EndOf(W().leadLine));

  SetControl(s1, kNcWizY, "-2.5");
  EXPECT_EQ("-2.500000", Text(s1, kNcWizRelY));
  ExpectPoint(CAcGePoint2d(15, -2.5), W().wireHole);
  SetControl(s1, kNcWizX, "abc");  // no number: 0 on that axis
  EXPECT_EQ("-10.000000", Text(s1, kNcWizRelX));
  ExpectPoint(CAcGePoint2d(0, -2.5), W().wireHole);
  // Typed coordinates leave the system's last point; typed command lines do nothing.
  EXPECT_EQ(10, g_pNcSettings->m_doLastPointX);
  Type("3,3");
  ExpectPoint(CAcGePoint2d(0, -2.5), W().wireHole);

  Click(2, 3);  // a click: absolute fields, relative 0, and the new last point
  EXPECT_EQ("2.000000", Text(s1, kNcWizX));
  EXPECT_EQ("3.000000", Text(s1, kNcWizY));
  EXPECT_EQ("0.000000", Text(s1, kNcWizRelX));
  EXPECT_EQ("0.000000", Text(s1, kNcWizRelY));
  ExpectPoint(CAcGePoint2d(2, 3), W().wireHole);
  EXPECT_EQ(2, g_pNcSettings->m_doLastPointX);

  ClickControl(s1, kNcWizByMouse);  // off: clicks do nothing
  Click(7, 7);
  ExpectPoint(CAcGePoint2d(2, 3), W().wireHole);
  double x = 0, y = 0;
  EXPECT_EQ(0, W().GetBasePoints(x, y));
  ClickControl(s1, kNcWizNext);
  EXPECT_EQ("0100", Visible());
  ASSERT_EQ(1, W().GetBasePoints(x, y));  // step 2 tracks against the wire hole
  ExpectPoint(CAcGePoint2d(2, 3), CAcGePoint2d(x, y));
  ClickControl(*W().step2, kNcWizBack);
  EXPECT_EQ("1000", Visible());
  W().OnKeyDown(VK_ESCAPE, 1, 0);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Paths().empty());
}

TEST_F(PathWizard, StartsAtTheWireHoleOfTheLastPathCommand) {
  EnterSquare(10);
  PathFixture::Start<CNcCmdPathLink>();
  Type("5,-5");
  Esc();
  PathFixture::Start<CNcCmdPathWizard>();
  ExpectPoint(CAcGePoint2d(5, -5), W().wireHole);
  EXPECT_EQ("5.000000", Text(*W().step1, kNcWizX));
  EXPECT_EQ("-5.000000", Text(*W().step1, kNcWizY));
}

TEST_F(PathWizard, CutPointFollowsTheCursorAndAMissStaysInStep2) {
  EnterSquare(10);
  Start(5, -5);
  W().OnKeyDown(VK_RETURN, 1, 0);  // Enter in step 1 is Next
  EXPECT_EQ("0100", Visible());
  Move(3, -1);
  EXPECT_EQ("3.000000", Text(*W().step2, kNcWizX));
  ExpectPoint(CAcGePoint2d(3, -1), EndOf(W().leadLine));
  Click(5, -3);  // away from every curve
  EXPECT_EQ("0100", Visible());
  EXPECT_EQ(1, W().gePath->GetCount());
  Click(5, 0.001);
  EXPECT_EQ("0010", Visible());
  ExpectPoint(CAcGePoint2d(5, 0), EndOf(W().leadLine));  // the foot on the curve
  EXPECT_EQ(2, W().lastResult);                          // both ways along the bottom line
  EXPECT_EQ(0, Rows());
}

TEST_F(PathWizard, ChainSearchRunsToTheCutPointAndEqualsTheChainCommandsPath) {
  // The chain command on the same picks.
  EnterSquare(10);
  PathFixture::Start<CNcCmdPathLinkClosed>();
  Type("5,-5");
  Click(5, 0);
  Move(9, 0.2);
  Click(9, 0.2);
  Type("r");
  ASSERT_EQ(1u, Paths().size());
  CAcDbPath* byCommand = Paths()[0];

  Start(5, -5);
  RClick();
  Click(5, 0);
  Move(9, 0.2);
  Click(9, 0.2);
  CAcGePath2d& g = *W().gePath;
  // Back at the cut point within 0.05, still in step 3 until Next.
  EXPECT_EQ("0010", Visible());
  EXPECT_LT(EndOf(&g).DistanceTo(CAcGePoint2d(5, 0)), 0.05);
  ASSERT_EQ(6, g.GetCount());
  EXPECT_EQ(5, Rows());
  EXPECT_EQ("1", std::string(W().step3->list.GetItemText(0, 0)));
  EXPECT_EQ("Line", std::string(W().step3->list.GetItemText(0, 1)));
  EXPECT_EQ("X10.000,Y0.000", std::string(W().step3->list.GetItemText(0, 2)));
  EXPECT_EQ("X5.000,Y0.000", std::string(W().step3->list.GetItemText(4, 2)));

  ClickControl(*W().step3, kNcWizNext);
  EXPECT_EQ("0001", Visible());
  CDlgPathWizardStep4& s4 = *W().step4;
  EXPECT_NEAR(3.937, std::atof(Text(s4, kNcWizMil).c_str()), 0.001);  // 100 um in mil
  EXPECT_EQ(1, g.IsClosed());
  ClickControl(s4, kNcWizRight);
  EXPECT_EQ(2, g.GetSide());  // at once, before Finish
  ClickControl(s4, kNcWizFinish);
  EXPECT_FALSE(Running());
  auto paths = Paths();
  ASSERT_EQ(2u, paths.size());
  CAcDbPath* byWizard = paths[0] == byCommand ? paths[1] : paths[0];
  CAcGePath2d& a = *byCommand->GetGePath();
  CAcGePath2d& b = *byWizard->GetGePath();
  ASSERT_EQ(a.GetCount(), b.GetCount());
  for (int i = 0; i < a.GetCount(); ++i) {
    ExpectPoint(StartOf(a.GetAt(i)), StartOf(b.GetAt(i)), "start");
    ExpectPoint(EndOf(a.GetAt(i)), EndOf(b.GetAt(i)), "end");
  }
  EXPECT_EQ(a.GetSide(), b.GetSide());
  EXPECT_EQ(a.GetOffset(), b.GetOffset());
  EXPECT_EQ(a.IsClosed(), b.IsClosed());

  // Geometry: chained, closed at the cut point, the lead-in from the wire hole, and the right side
  // of the counter-clockwise contour is outside the square.
  ExpectChained(b);
  ExpectPoint(CAcGePoint2d(5, -5), StartOf(&b));
  EXPECT_LT(EndOf(&b).DistanceTo(EndOf(b.GetAt(0))), 0.001);
  double around = 0;  // the contour once round: 40
  for (int i = 1; i < b.GetCount(); ++i) {
    double len = 0;
    b.GetAt(i)->GetLength(len);
    around += len;
  }
  EXPECT_NEAR(40, around, 1e-9);
  const CAcGePoint2d s = StartOf(b.GetAt(1)), e = EndOf(b.GetAt(1));
  const CAcGeVector2d d = e - s;
  const CAcGePoint2d right((s.x + e.x) / 2 + d.y, (s.y + e.y) / 2 - d.x);
  EXPECT_FALSE(right.x > 0 && right.x < 10 && right.y > 0 && right.y < 10);

  view.undo.Undo();  // one undo step
  EXPECT_EQ(1u, Paths().size());
}

TEST_F(PathWizard, StepSearchBackStepAndBack) {
  EnterSquare(10);
  Start(5, -5);
  RClick();
  Click(5, 0);
  ClickControl(*W().step3, kNcWizSingle);
  EXPECT_EQ(1, W().step3->searchMode);
  CAcGePath2d& g = *W().gePath;
  Move(9, 0.2);
  Click(9, 0.2);
  EXPECT_EQ(2, g.GetCount());  // one curve per click
  Move(10, 5);
  Click(10, 5);
  EXPECT_EQ(3, g.GetCount());
  EXPECT_EQ(2, Rows());
  ExpectPoint(CAcGePoint2d(10, 10), EndOf(&g));

  ClickControl(*W().step3, kNcWizBackStep);
  EXPECT_EQ(2, g.GetCount());
  EXPECT_EQ(1, Rows());
  ExpectPoint(CAcGePoint2d(10, 0), EndOf(&g));
  EXPECT_EQ(2, W().lastResult);  // searched again from the new end
  ClickControl(*W().step3, kNcWizBackStep);
  ClickControl(*W().step3, kNcWizBackStep);  // only the lead-in left: nothing changes
  EXPECT_EQ(1, g.GetCount());
  EXPECT_EQ(0, Rows());
  ExpectPoint(CAcGePoint2d(5, 0), EndOf(&g));

  Move(9, 0.2);
  Click(9, 0.2);
  ClickControl(*W().step3, kNcWizBack);  // to step 2: the curves go, the wire hole stays
  EXPECT_EQ("0100", Visible());
  EXPECT_EQ(1, g.GetCount());
  ExpectPoint(CAcGePoint2d(5, -5), StartOf(&g));
  Click(0, 5);  // a new cut point on the left line, an empty list
  EXPECT_EQ("0010", Visible());
  EXPECT_EQ(0, Rows());
  ExpectPoint(CAcGePoint2d(5, -5), StartOf(&g));
  ExpectPoint(CAcGePoint2d(0, 5), EndOf(&g));
  ClickControl(*W().step3, IDCANCEL);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Paths().empty());
}

TEST_F(PathWizard, ASearchThatFindsNothingMovesToStep4) {
  Enter({L(0, 0, 10, 0)});
  Start(5, -5);
  RClick();
  Click(5, 0);
  EXPECT_EQ(2, W().lastResult);
  view.db.RemoveAll();  // the candidates are copies; nothing is left to go on along
  Move(9, 0.2);
  Click(9, 0.2);
  EXPECT_EQ(0, W().lastResult);
  EXPECT_EQ("0001", Visible());
  EXPECT_EQ(2, W().gePath->GetCount());
  EXPECT_EQ(1, Rows());
}

// A line from (0,0) to (20,0) and an arc from its end over the top back to near its start: the arc
// ends at `arcEnd` (0.36 above the line's start where the click that drew it did not snap). The
// cut point (10,0) on the line, the walk towards (20,0), by chain or click by click: where the arc
// ends short of the line's start the walk can only turn back, and says where it stopped and how
// wide the gap is, as the chain command does; where the arc closes the contour it says nothing of
// the kind. Either way the walk waits in step 3, and Next and Finish then make the path as walked.
TEST_F(PathWizard, AWalkThatStopsAtAGapSaysWhereItStopped) {
  const struct {
    const char* name;
    double arcEndY;  // the arc ends at (0, arcEndY)
    bool stepByStep;
    const char* said;  // the message, or null when none may come
  } cases[] = {
      {"gap, chain", 0.36, false,
       "The contour does not close: the walk stopped at (0.000, 0.360), with a gap of 0.360 to the nearest curve end."},
      {"gap, click by click", 0.36, true,
       "The contour does not close: the walk stopped at (0.000, 0.360), with a gap of 0.360 to the nearest curve end."},
      {"closed, chain", 0, false, nullptr},
      {"closed, click by click", 0, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view.db.RemoveAll();
    view.lines.clear();
    // The arc through the top of the circle through (20,0) and (0, arcEndY) centred on their
    // perpendicular bisector's foot on the line between them.
    const CAcGePoint2d s(20, 0), e(0, c.arcEndY), centre((s.x + e.x) / 2, (s.y + e.y) / 2);
    const double r = centre.DistanceTo(s);
    Enter({L(0, 0, 20, 0), new CAcDbArc(s, CAcGePoint2d(centre.x, centre.y + r), e)});
    Start(10, -5);
    RClick();
    Click(10, 0);
    ASSERT_EQ("0010", Visible());
    if (c.stepByStep) ClickControl(*W().step3, kNcWizSingle);
    Move(19, 0.2);
    Click(19, 0.2);
    if (c.stepByStep) {
      Move(20, 5);  // at (20,0): up along the arc, not back along the line
      Click(20, 5);
      if (c.arcEndY == 0) {
        Move(5, 0.2);
        Click(5, 0.2);
      }
    }
    std::string said;
    for (const auto& line : view.lines) said += std::string(line) + "\n";
    // Where the walk stands: at the arc's end, or back at the cut point.
    CAcGePath2d& g = *W().gePath;
    const CAcGePoint2d end = EndOf(&g);
    if (c.said) {
      EXPECT_LT(end.DistanceTo(e), 1e-6) << end.x << "," << end.y;
      EXPECT_GT(end.DistanceTo(CAcGePoint2d(10, 0)), 0.05);
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    } else {
      EXPECT_LT(end.DistanceTo(CAcGePoint2d(10, 0)), 0.05) << end.x << "," << end.y;
      EXPECT_EQ(said.find("does not close"), std::string::npos) << said;
    }
    EXPECT_EQ("0010", Visible());
    EXPECT_EQ("<Path Wizard>", std::string(view.lines.back()));  // the wizard's prompt again
    ClickControl(*W().step3, kNcWizNext);
    EXPECT_EQ("0001", Visible());
    ClickControl(*W().step4, kNcWizFinish);
    EXPECT_FALSE(Running());
    ASSERT_EQ(1u, Paths().size());
    CAcGePath2d& made = *Paths()[0]->GetGePath();
    ExpectChained(made);
    EXPECT_LT(EndOf(&made).DistanceTo(end), 1e-9);
  }
}

struct ValueCase {
  const char* typed;
  const char* answer;  // to the question, or null when none comes
  bool ends;
  double stored;
};

TEST_F(PathWizard, CompensationValueAtFinish) {
  const ValueCase cases[] = {
      {"-3", "yes", true, 3}, {"-3", "no", false, 0}, {"4.5", "yes", true, 4.5}, {"20", nullptr, true, 20},
  };
  for (const ValueCase& c : cases) {
    view.db.RemoveAll();
    kes::ui::TestDriver d;
    if (c.answer) d.Push(std::string("%answer ") + c.answer);
    WalkSquare();
    ClickControl(*W().step3, kNcWizNext);
    SetControl(*W().step4, kNcWizX, c.typed);
    ClickControl(*W().step4, kNcWizFinish);
    EXPECT_EQ(!c.ends, Running()) << c.typed;
    if (c.answer) {
      ASSERT_EQ(1u, d.MessageBoxTexts().size()) << c.typed;
      CString expected;
      expected.Format("The input conpensation value %f is too small,Are you Sure? ", std::atof(c.typed));
      EXPECT_EQ(std::string(expected), d.MessageBoxTexts()[0]);
    } else {
      EXPECT_TRUE(d.MessageBoxTexts().empty()) << c.typed;
    }
    if (c.ends) {
      ASSERT_EQ(1u, Paths().size()) << c.typed;
      EXPECT_EQ(c.stored, Paths()[0]->GetGePath()->GetOffset()) << c.typed;
      EXPECT_EQ(0, Paths()[0]->GetGePath()->GetSide()) << c.typed;
    } else {
      EXPECT_EQ("0001", Visible());
      Esc();
    }
    EXPECT_EQ(100, g_pNcSettings->m_doWireOffset);  // not saved as default
  }
}

TEST_F(PathWizard, NotANumberIsRefusedAndClosedBoxApplies) {
  kes::ui::TestDriver d;
  WalkSquare();
  ClickControl(*W().step3, kNcWizNext);
  ClickControl(*W().step4, kNcWizClosed);
  EXPECT_EQ(0, W().gePath->IsClosed());
  SetControl(*W().step4, kNcWizX, "abc");
  ClickControl(*W().step4, kNcWizFinish);
  EXPECT_TRUE(Running());
  EXPECT_EQ(1u, d.MessageBoxTexts().size());
  SetControl(*W().step4, kNcWizX, "50");
  ClickControl(*W().step4, kNcWizLeft);
  ClickControl(*W().step4, kNcWizFinish);
  ASSERT_EQ(1u, Paths().size());
  CAcGePath2d& g = *Paths()[0]->GetGePath();
  EXPECT_EQ(0, g.IsClosed());
  EXPECT_EQ(1, g.GetSide());
  EXPECT_EQ(50, g.GetOffset());
}

class PathWizardFiles : public PathWizard {
protected:
  void SetUp() override {
    PathWizard::SetUp();
    root_ = fs::path(::testing::TempDir()) / ("wizard_" + std::to_string(getpid()));
    fs::create_directories(root_);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    app_.SetRegistryKey("Brennic");
  }
  void TearDown() override {
    fs::remove_all(root_);
    PathWizard::TearDown();
  }
  fs::path root_;
  CWinApp app_{"Horvik"};
};

TEST_F(PathWizardFiles, SaveToDefaultWritesTheSettingsAtOnce) {
  WalkSquare();
  ClickControl(*W().step3, kNcWizNext);
  SetControl(*W().step4, kNcWizX, "120");
  ClickControl(*W().step4, kNcWizSaveDefault);
  ClickControl(*W().step4, kNcWizFinish);
  EXPECT_FALSE(Running());
  EXPECT_EQ(120, g_pNcSettings->m_doWireOffset);
  EXPECT_DOUBLE_EQ(120, std::atof(app_.GetProfileString("NcSettings", "m_doWireOffset", "0")));
}

TEST_F(PathWizardFiles, WriteNcFileKeepsTheWizardInStep4) {
  WalkSquare();
  ClickControl(*W().step3, kNcWizNext);
  ClickControl(*W().step4, kNcWizRight);
  const fs::path file = root_ / "wizard.NCG";
  kes::ui::TestDriver d;
  for (int i = 0; i < 2; ++i) {
    d.Push("%file " + file.string());
    W().step4->WriteNcFile();
  }
  EXPECT_TRUE(Running());
  EXPECT_EQ("0001", Visible());
  EXPECT_FALSE(W().Path()->IsHighlighted());
  EXPECT_TRUE(fs::exists(file.string() + ".bak"));  // the first file kept
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  // The cut moves run through the member ends, in micrometres from the wire hole (5,-5), and the
  // closed path comes back to it.
  std::vector<CAcGePoint2d> moves;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    double x = 0, y = 0;
    const size_t g = line.find("G01 X");
    if (g != std::string::npos && std::sscanf(line.c_str() + g, "G01 X%lf Y%lf", &x, &y) == 2)
      moves.emplace_back(x / 1000 + 5, y / 1000 - 5);
  }
  CAcGePath2d& g = *W().gePath;
  ASSERT_EQ(static_cast<size_t>(g.GetCount() + 1), moves.size()) << text;
  for (int i = 0; i < g.GetCount(); ++i) ExpectPoint(EndOf(g.GetAt(i)), moves[i], "move");
  ExpectPoint(CAcGePoint2d(5, -5), moves.back(), "back to the wire hole");
}

}  // namespace
}  // namespace path_test
