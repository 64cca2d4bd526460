// The node-editing frame, run through the pause command over small drawings: the command without
// a path, keywords and endings, Esc after edits on two paths, the contour snap given back, and the
// limit of twenty paths touched in one command.
#include <iterator>
#include <string>
#include <vector>

#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostTransients.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/commands/edit/CmdEditPausePoint.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"

namespace {

struct Snapshot {
  std::vector<AcGePoint3d> pauses;
  std::vector<std::vector<AcGePoint2d>> tracks;
};

Snapshot Take(const CAcDbPath& p) {
  Snapshot s;
  for (POSITION pos = p.m_listPause.GetHeadPosition(); pos;) s.pauses.push_back(p.m_listPause.GetNext(pos)->m_ptNode);
  s.tracks = PickJigFixture::Tracks(p);
  return s;
}

void ExpectSame(const Snapshot& a, const Snapshot& b) {
  ASSERT_EQ(a.pauses.size(), b.pauses.size());
  for (size_t i = 0; i < a.pauses.size(); ++i) EXPECT_LT(a.pauses[i].distanceTo(b.pauses[i]), 1e-12);
  EditJigFixture::ExpectSameTracks(a.tracks, b.tracks);
}

const char kAddPrompt[] = "[设置暂停点]";
const char kDeletePrompt[] = "[删除暂停点]";

}  // namespace

class NodeJigFrame : public EditJigFixture {};

TEST_F(NodeJigFrame, NoPathExitsWithNothingLeft) {
  AddLine(0, 0, 10, 0);
  const size_t before = ModelSpaceCount();
  CCmdEditPath_PausePoint cmd;
  cmd.RunCommand();
  EXPECT_NE(Output().find("\n系统未检测到可用的平面轨迹，已退出！"), std::string::npos) << Output();
  EXPECT_EQ(1, LogCounter("暂停点:"));
  EXPECT_EQ(1, LogCounter("失败或退出次数:"));
  EXPECT_EQ(0, LogCounter("成功次数:"));
  EXPECT_EQ(before, ModelSpaceCount());
}

// Keywords and the ways the loop ends, over one square.
TEST_F(NodeJigFrame, KeywordsAndEndings) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    int mode;
    const char* lastPrompt;   // printed mode prompt expected last
    bool invalidShown;
    int successes, exits;
  } cases[] = {
      {"trimmed delete", {" d ", ""}, CCmdEditPath_PausePoint::kDelete, kDeletePrompt, false, 1, 0},
      {"long word", {"erase", "<esc>"}, CCmdEditPath_PausePoint::kDeleteAll, "[删除全部暂停点]", false, 0, 1},
      {"invalid keeps mode", {"X", ""}, CCmdEditPath_PausePoint::kAdd, kAddPrompt, true, 1, 0},
      {"back to add", {"D", "a", "<esc>"}, CCmdEditPath_PausePoint::kAdd, kAddPrompt, false, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
    const size_t before = ModelSpaceCount();
    for (const std::string& line : c.lines) Script({line.c_str()});
    {
      CCmdEditPath_PausePoint cmd;
      cmd.RunCommand();
      EXPECT_EQ(c.mode, cmd.m_nMode);
    }
    EXPECT_EQ(Output().rfind(c.lastPrompt) != std::string::npos, true);
    const size_t last = Output().rfind("\n[");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(0u, Output().compare(last + 1, std::strlen(c.lastPrompt), c.lastPrompt)) << Output();
    bool invalid = false;
    for (const std::string& p : driver->Prompts()) invalid = invalid || p == "\n*无效的输入*";
    EXPECT_EQ(c.invalidShown, invalid);
    EXPECT_EQ(c.successes, LogCounter("成功次数:"));
    EXPECT_EQ(c.exits, LogCounter("失败或退出次数:"));
    EXPECT_EQ(before, ModelSpaceCount()) << "placeholder left";
    CAcDbPath* path = Open(id);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->m_bOsnapContour);
    EXPECT_FALSE(path->kesIsHighlighted());
    path->close();
  }
}

// Esc after adding and deleting on two paths: both have the nodes and tracks they had; no
// placeholder; every path offers its contour snap again, also the one never touched.
TEST_F(NodeJigFrame, EscRestoresTwoPaths) {
  auto first = SquareSetup(0, 0, 20);
  const AcDbObjectId a = AddPath(first);
  const AcDbObjectId b = AddPath(SquareSetup(40, 0, 20));
  const AcDbObjectId untouched = AddPath(SquareSetup(80, 0, 20));
  {
    CAcDbPath* p = Open(a, AcDb::kForWrite);
    CNode_Pause* n = new CNode_Pause();
    n->m_ptNode.set(20.3, 10, 0);
    p->m_listPause.AddTail(n);
    p->close();
  }
  Snapshot before[2];
  for (int i = 0; i < 2; ++i) {
    CAcDbPath* p = Open(i == 0 ? a : b);
    before[i] = Take(*p);
    p->close();
  }
  const size_t count = ModelSpaceCount();
  Script({"10,-0.3", "50,-0.3", "50,20.3", "D", "20.3,10", "<esc>"});
  {
    CCmdEditPath_PausePoint cmd;
    cmd.RunCommand();
    EXPECT_EQ(2, cmd.m_nPathCount);
  }
  EXPECT_EQ(count, ModelSpaceCount());
  for (int i = 0; i < 2; ++i) {
    CAcDbPath* p = Open(i == 0 ? a : b);
    ExpectSame(before[i], Take(*p));
    EXPECT_TRUE(p->m_bOsnapContour);
    p->close();
  }
  CAcDbPath* p = Open(untouched);
  EXPECT_TRUE(p->m_bOsnapContour);
  p->close();
  EXPECT_EQ(1, LogCounter("失败或退出次数:"));
}

// While the command runs the collected paths offer no contour snap; the tracks stay snappable.
TEST_F(NodeJigFrame, ContourSnapOffWhileRunning) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  struct Probe : CCmdEditPath_PausePoint {
    using CCmdEditPath_PausePoint::HandlePoint;
    bool contour = true, track = false;
    bool HandlePoint() override {
      CAcDbPath* p = m_listUntouched.IsEmpty() ? m_pCurPath : m_listUntouched.GetHead();
      contour = p->m_bOsnapContour;
      track = p->m_bOsnapTrack;
      return CCmdEditPath_PausePoint::HandlePoint();
    }
  };
  Script({"5,5", ""});
  {
    Probe cmd;
    cmd.RunCommand();
    EXPECT_FALSE(cmd.contour);
    EXPECT_TRUE(cmd.track);
  }
  CAcDbPath* p = Open(id);
  EXPECT_TRUE(p->m_bOsnapContour);
  p->close();
}

// Twenty paths can be touched; a pick on a twenty-first is refused with the limit message and the
// command goes on (Enter still regenerates the twenty).
TEST_F(NodeJigFrame, TwentyFirstPathRefused) {
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 21; ++i) ids.push_back(AddPath(SquareSetup(30.0 * i, 0, 20)));
  std::vector<std::string> lines;
  for (int i = 0; i < 21; ++i) lines.push_back(Pt(30.0 * i + 10, -0.3));
  lines.push_back("");
  for (const std::string& l : lines) Script({l.c_str()});
  {
    CCmdEditPath_PausePoint cmd;
    cmd.RunCommand();
    EXPECT_EQ(20, cmd.m_nPathCount);
  }
  bool limit = false;
  for (const std::string& p : driver->Prompts()) limit = limit || p == "\n同时操作的轨迹数量已经达到了数量上限!";
  EXPECT_TRUE(limit);
  for (int i = 0; i < 21; ++i) {
    CAcDbPath* p = Open(ids[i]);
    EXPECT_EQ(i < 20 ? 1 : 0, static_cast<int>(p->m_listPause.GetCount())) << i;
    p->close();
  }
}

// A pick on a second path makes it current, a pick on the first again makes it current without a
// new snapshot; every change is made on paths open for writing; Enter regenerates and queues the
// drawing's regeneration.
TEST_F(NodeJigFrame, CurrentPathSnapshotsAndWrites) {
  AddPath(SquareSetup(0, 0, 20));
  AddPath(SquareSetup(40, 0, 20));
  const int failures = kesAssertFailures();
  struct Seen : CCmdEditPath_PausePoint {
    std::vector<int> current, snapshots;
    using CCmdEditPath_PausePoint::HandlePoint;
    bool HandlePoint() override {
      const bool r = CCmdEditPath_PausePoint::HandlePoint();
      current.push_back(m_nCurPath);
      snapshots.push_back(static_cast<int>(m_listSnapshot.GetCount()));
      return r;
    }
  };
  Script({"10,-0.3", "50,-0.3", "5,-0.3", "E", "45,-0.3", ""});
  {
    Seen cmd;
    cmd.RunCommand();
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), cmd.current);
    EXPECT_EQ((std::vector<int>{1, 2, 2, 2}), cmd.snapshots);
  }
  EXPECT_EQ(failures, kesAssertFailures()) << "a path changed without being open for writing";
  kes::ed::RunPostedCommands();
  bool regen = false;
  for (const std::string& line : kes::ed::HostCommandLog()) regen = regen || line.find("REGENALL") != std::string::npos ||
                                                                    line.find("regenall") != std::string::npos;
  EXPECT_TRUE(regen);
}

// The per-pass lists: one per pass up to the path's last, the tab list only for a one-pass tab of
// at least 0.0001; each pass list lies at its pass's offset from the contour.
TEST_F(NodeJigFrame, PassListsPerPassAndTab) {
  const struct {
    int nTimes, oneTime;
    double tab;
    bool tabList;
  } cases[] = {{0, 0, 0.0, false}, {2, 1, 1.0, true}, {1, 1, 0.00005, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nTimes);
    TearDown();
    SetUp();
    AddPath(SquareSetup(0, 0, 20, c.nTimes), [&](CAcDbPath& p) {
      p.m_GY_bTaiJieOneTime = c.oneTime;
      p.m_GY_doTaiJie = c.tab;
      p.m_GY_doOffsetOfTaiJie = 0.05;
    });
    struct Lists : CCmdEditPath_PausePoint {
      std::vector<double> bottoms;  // y of each pass list's first element
      bool tab = false;
      using CCmdEditPath_PausePoint::HandlePoint;
      bool HandlePoint() override {
        const bool r = CCmdEditPath_PausePoint::HandlePoint();
        for (int i = 0; i < kPasses; ++i) {
          if (m_listPass[0][i].IsEmpty()) continue;
          double x = 0, y = 0;
          m_listPass[0][i].GetHead()->GetStartPoint(x, y);
          bottoms.push_back(y);
        }
        tab = !m_listTaiJie[0].IsEmpty();
        return r;
      }
    };
    const tgtest::PathSetup s = SquareSetup(0, 0, 20, c.nTimes);
    Script({Pt(10, -PassOffsetOf(s, 0)).c_str(), "<esc>"});
    Lists cmd;
    cmd.RunCommand();
    ASSERT_EQ(static_cast<size_t>(c.nTimes + 1), cmd.bottoms.size());
    for (int i = 0; i <= c.nTimes; ++i) EXPECT_NEAR(-PassOffsetOf(s, i), cmd.bottoms[i], 1e-9) << i;
    EXPECT_EQ(c.tabList, cmd.tab);
  }
}

// The current path's pauses are shown as green dots of about ten pixels on the view's transient
// layer: a repaint at the prompt after the cursor moved paints them; they go when the command ends.
struct MarkerProbe {
  int dx, dy;
  bool green;
};
constexpr MarkerProbe kMarkerProbes[] = {{0, 0, true}, {3, 3, true}, {-3, 2, true}, {12, 0, false}, {0, -12, false}};

TEST_F(NodeJigFrame, MarkersOnTheView) {
  AddPath(SquareSetup(20, 20, 20));
  // Pass 0 lies 0.3 outside: the pause at (30, 19.7); the view shows (0,0)-(100,100) on 1000 pixels.
  struct Painting : kes::ui::TestDriver {
    kes::ui::Input NextInput(const std::string& prompt) override {
      if (++prompts == 3) {  // the cursor moved after the pick: what a repaint of the view shows now
        CClientDC dc(acedGetAcadDwgView());
        dc.FillSolidRect(0, 0, 1000, 1000, RGB(0, 0, 0));
        kes::ed::DrawTransients(dc);
        const ads_point world = {30, 19.7, 0};
        CPoint centre;
        acedCoordFromWorldToPixel(0, world, centre);
        for (const auto& p : kMarkerProbes)
          green.push_back(dc.GetPixel(centre.x + p.dx, centre.y + p.dy) == RGB(0, 250, 0));
      }
      return kes::ui::TestDriver::NextInput(prompt);
    }
    int prompts = 0;
    std::vector<bool> green;
  } painting;
  painting.SetViewEvents(true);
  for (const char* line : {"30,19.7", "%move 35,19.7", "<esc>"}) painting.Push(line);
  CCmdEditPath_PausePoint().RunCommand();
  ASSERT_EQ(painting.green.size(), std::size(kMarkerProbes)) << "the prompt after the move never came";
  for (size_t i = 0; i < painting.green.size(); ++i) {
    SCOPED_TRACE(std::to_string(kMarkerProbes[i].dx) + "," + std::to_string(kMarkerProbes[i].dy));
    EXPECT_EQ(kMarkerProbes[i].green, painting.green[i]);
  }
  EXPECT_EQ(kes::ed::TransientPainterCount(), 0u) << "the markers stayed after the prompt";
}
