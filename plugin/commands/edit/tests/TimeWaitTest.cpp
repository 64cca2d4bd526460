// The time-wait command: single points asking the wait each time, a series sharing one wait,
// the series refusing other paths and dropped by a keyword, keywords, deleting (with nothing to
// delete reported as such), the sort at Enter dropping a duplicate, Esc and Cancel restoring,
// where a node lands, and the wait dialog's range.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/commands/edit/CmdEditTimeWait.h"
#include "plugin/commands/edit/DlgCmdEditTimeWait.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"

namespace {
bool Prompted(const std::vector<std::string>& prompts, const char* text) {
  for (const std::string& p : prompts)
    if (p == text) return true;
  return false;
}

std::vector<CNode_TimeWait> Nodes(const CAcDbPath& p) {
  std::vector<CNode_TimeWait> v;
  for (POSITION pos = p.m_listTimeWait.GetHeadPosition(); pos;) v.push_back(*p.m_listTimeWait.GetNext(pos));
  return v;
}

std::string EditText(kes::ui::DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c.value;
  return std::string();
}

// A dialog answer: the value shown is noted, the wait typed, OK.
std::function<void(kes::ui::DialogAccess&)> Wait(const char* ms, std::vector<std::string>* shown = nullptr) {
  return [=](kes::ui::DialogAccess& d) {
    ASSERT_EQ(143u, d.TemplateId());
    if (shown) shown->push_back(EditText(d, IDC_TW_WAIT));
    ASSERT_TRUE(d.SetText(IDC_TW_WAIT, ms, nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  };
}

void Cancel(kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(IDCANCEL, nullptr)); }

// The least distance from the point to a vertex of the path's tracks.
double NearestTrackVertex(const CAcDbPath& p, double x, double y) {
  double best = 1e300;
  for (const auto& t : PickJigFixture::Tracks(p))
    for (const AcGePoint2d& q : t) best = std::min(best, q.distanceTo(AcGePoint2d(x, y)));
  return best;
}
}  // namespace

class TimeWait : public EditJigFixture {};

// Mode 1: the dialog for each point offering the last value; each node keeps its own wait. Enter
// makes each a wait point of the tracks (a track vertex there, the arrays filled).
TEST_F(TimeWait, SinglePointsAskEachWait) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  std::vector<std::string> shown;
  // Pass 0 runs 0.3 outside the square.
  Script({"15,-0.3"});
  driver->OnDialog(Wait("700", &shown));
  Script({"5,-0.3"});
  driver->OnDialog(Wait("900", &shown));
  Script({""});
  CCmdEditPath_TimeWaitPoint().RunCommand();
  EXPECT_EQ((std::vector<std::string>{"2000", "700"}), shown);
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  const auto nodes = Nodes(*p);
  ASSERT_EQ(2u, nodes.size()) << Output();
  // Sorted by fraction along the bottom element at Enter.
  EXPECT_NEAR(5, nodes[0].m_ptNode.x, 1e-9);
  EXPECT_EQ(900, nodes[0].m_nWaitValue);
  EXPECT_EQ(700, nodes[1].m_nWaitValue);
  EXPECT_EQ(2, p->m_nTimeWaitCount);
  ASSERT_EQ(2, p->m_arTimeWaitX.GetSize());
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(nodes[i].m_ptNode.x, p->m_arTimeWaitX[i], 1e-9);
    EXPECT_NEAR(-0.3, p->m_arTimeWaitY[i], 1e-9);
    EXPECT_EQ(nodes[i].m_nWaitValue, p->m_arTimeWaitValue[i]);
    EXPECT_LT(NearestTrackVertex(*p, nodes[i].m_ptNode.x, nodes[i].m_ptNode.y), 1e-6);
  }
  p->close();
  EXPECT_EQ(1, LogCounter("延时点:"));
}

// Mode 2: three points picked backwards on one path, a point on another path refused while the
// series goes on, Enter with 500: three nodes of 500 ms sorted at the command's Enter. A second
// series dropped by "D", which switches to delete; nothing of it reaches the path.
TEST_F(TimeWait, SeriesSharesOneWait) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  const AcDbObjectId other = AddPath(SquareSetup(50, 0, 20));
  std::vector<std::string> shown;
  Script({"C", "15,-0.3", "10,-0.3", "60,-0.3", "5,-0.3", "10,-0.3", ""});
  driver->OnDialog(Wait("500", &shown));
  Script({"2,-0.3", "3,-0.3", "D", "4,-0.3", ""});
  struct Kept : CCmdEditPath_TimeWaitPoint {
    std::vector<double> beforeEnter;
    int modeAfter = 0;
    using CCmdEditPath_TimeWaitPoint::HandlePoint;
    bool HandlePoint() override {
      const bool r = CCmdEditPath_TimeWaitPoint::HandlePoint();
      modeAfter = m_nMode;
      beforeEnter.clear();
      for (const auto& n : Nodes(*m_pCurPath)) beforeEnter.push_back(n.m_ptNode.x);
      return r;
    }
  };
  std::vector<double> beforeEnter;
  int modeAfter = 0;
  {
    Kept cmd;
    cmd.RunCommand();
    beforeEnter = cmd.beforeEnter;
    modeAfter = cmd.modeAfter;
  }
  EXPECT_EQ((std::vector<std::string>{"2000"}), shown);
  // Joined in the order picked; sorted only at Enter. The dropped series never reached the path.
  EXPECT_EQ((std::vector<double>{15, 10, 5}), beforeEnter);
  EXPECT_EQ(CCmdEditPath_TimeWaitPoint::kDelete, modeAfter);
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n无效清角延时点, 请重新选择!"));
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n此点已经设置过延时点, 请重新选择!"));
  CAcDbPath* p = Open(id);
  const auto nodes = Nodes(*p);
  ASSERT_EQ(3u, nodes.size()) << Output();
  const double xs[] = {5, 10, 15};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(xs[i], nodes[i].m_ptNode.x, 1e-9);
    EXPECT_EQ(500, nodes[i].m_nWaitValue);
  }
  p->close();
  CAcDbPath* q = Open(other);
  EXPECT_EQ(0, q->m_listTimeWait.GetCount());
  q->close();
}

// Keywords are upper-cased and trimmed; the prompt printed next is the new mode's.
TEST_F(TimeWait, KeywordsSelectModes) {
  AddPath(SquareSetup(0, 0, 20));
  const struct {
    const char* typed;
    int mode;
    const char* prompt;
  } cases[] = {
      {" c ", 2, "\n[连续设置延时点] 请输入清角延时点坐标 <设置(A)/ 删除(D)/ 全部删除(E)/ 完成(Enter)>:"},
      {"e", 4, "\n[全部删除延时点] 请选择需要删除清角延时点的轨迹 <设置(A)/ 删除(D)>/ 完成(Enter)> :"},
      {"Delete", 3, "\n[删除延时点] 请选择需要删除的清角延时点 <设置(A)/ 全部删除(E)>/ 完成(Enter)> :"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Script({"E", c.typed, "<esc>"});
    const size_t before = Output().size();
    int mode = 0;
    {
      CCmdEditPath_TimeWaitPoint cmd;
      cmd.RunCommand();
      mode = cmd.m_nMode;
    }
    EXPECT_EQ(c.mode, mode);
    const std::string printed = Output().substr(before);
    const size_t last = printed.rfind("\n[");
    ASSERT_NE(std::string::npos, last);
    EXPECT_EQ(0u, printed.compare(last, std::strlen(c.prompt), c.prompt));
  }
  Script({"X", "<esc>"});
  CCmdEditPath_TimeWaitPoint().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n*无效的输入*"));
}

// Deleting: a pick 0.00005 from a wait point removes it from the nodes and the arrays; a pick
// 0.001 away removes nothing and says no wait point is there. Delete all empties the path.
TEST_F(TimeWait, DeletingByDistanceAndAll) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  Script({"C", "5,-0.3", "10,-0.3", "15,-0.3", ""});
  driver->OnDialog(Wait("300"));
  Script({""});
  CCmdEditPath_TimeWaitPoint().RunCommand();
  Script({"D", "10.001,-0.3", "10.00005,-0.3", ""});
  CCmdEditPath_TimeWaitPoint().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n此处无清角延时点, 请重新选择!"));
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n当前清角延时点已经被删除!"));
  CAcDbPath* p = Open(id);
  auto nodes = Nodes(*p);
  ASSERT_EQ(2u, nodes.size());
  EXPECT_NEAR(5, nodes[0].m_ptNode.x, 1e-9);
  EXPECT_NEAR(15, nodes[1].m_ptNode.x, 1e-9);
  EXPECT_EQ(2, p->m_arTimeWaitX.GetSize());
  EXPECT_EQ(2, p->m_nTimeWaitCount);
  p->close();
  Script({"E", "7,-0.3", ""});
  CCmdEditPath_TimeWaitPoint().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n当前轨迹上的清角延时点已经全部被删除!"));
  p = Open(id);
  EXPECT_EQ(0u, Nodes(*p).size());
  EXPECT_EQ(0, p->m_arTimeWaitX.GetSize());
  EXPECT_EQ(0, p->m_nTimeWaitCount);
  p->close();
}

// Two picks 0.005 apart on a 100 mm element are both taken; at Enter one message box drops the
// later one.
TEST_F(TimeWait, DuplicateDroppedAtEnter) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 100));
  Script({"50,-0.3"});
  driver->OnDialog(Wait("1000"));
  Script({"50.005,-0.3"});
  driver->OnDialog(Wait("1500"));
  Script({""});
  CCmdEditPath_TimeWaitPoint().RunCommand();
  int boxes = 0;
  for (const std::string& m : driver->MessageBoxTexts()) boxes += m == "与已有暂停点重合，已经删除";
  EXPECT_EQ(1, boxes);
  CAcDbPath* p = Open(id);
  const auto nodes = Nodes(*p);
  ASSERT_EQ(1u, nodes.size());
  EXPECT_EQ(1000, nodes[0].m_nWaitValue);
  EXPECT_EQ(1, p->m_nTimeWaitCount);
  p->close();
}

// Esc in a series and Cancel in the dialog (single point or end of a series) end the command
// with the path's waits, arrays and tracks as they were, after a deletion too.
TEST_F(TimeWait, EscAndCancelRestore) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  Script({"C", "5,-0.3", "15,-0.3", ""});
  driver->OnDialog(Wait("400"));
  Script({""});
  CCmdEditPath_TimeWaitPoint().RunCommand();
  CAcDbPath* p = Open(id);
  const auto tracks = Tracks(*p);
  ASSERT_EQ(2u, Nodes(*p).size());
  p->close();
  const int cases = 3;
  for (int c = 0; c < cases; ++c) {
    SCOPED_TRACE(c);
    Script({"D", "5,-0.3", "C", "8,-0.3", "9,-0.3"});
    if (c == 0) Script({"<esc>"});
    if (c == 1) {
      Script({""});
      driver->OnDialog(Cancel);
    }
    if (c == 2) {
      Script({"A", "12,-0.3"});
      driver->OnDialog(Cancel);
    }
    CCmdEditPath_TimeWaitPoint().RunCommand();
    p = Open(id);
    const auto nodes = Nodes(*p);
    ASSERT_EQ(2u, nodes.size());
    EXPECT_NEAR(5, nodes[0].m_ptNode.x, 1e-9);
    EXPECT_EQ(2, p->m_arTimeWaitX.GetSize());
    EXPECT_EQ(2, p->m_nTimeWaitCount);
    ExpectSameTracks(tracks, Tracks(*p));
    p->close();
  }
}

// Where a node lands: the tab pass gives cut 0 and the tab flag; an element the offset inserted
// at a corner the inserted flag and no contour point; an ordinary one the contour point at the
// same fraction; a point on no pass no node.
TEST_F(TimeWait, NodePlaces) {
  struct Slots : CCmdEditPath_TimeWaitPoint {
    Slots() {
      m_listContour[0].AddTail(tgtest::TestLine(0, 0, 10, 0, 10000));
      m_listContour[0].AddTail(tgtest::TestLine(10, 0, 10, 10, 10100));
      m_listPass[0][0].AddTail(tgtest::TestLine(0, -2, 10, -2, 10000));
      m_listPass[0][1].AddTail(tgtest::TestLine(0, -1, 10, -1, 10000));
      m_listPass[0][1].AddTail(tgtest::TestLine(11, 0, 11, 10, 10100));
      m_listPass[0][1].AddTail(tgtest::TestLine(11, 10, 10, 11, 10150));
      m_listTaiJie[0].AddTail(tgtest::TestLine(0, -3, 10, -3, 10000));
    }
  } cmd;
  const struct {
    AcGePoint3d pick;
    int pass, tab, inserted, index;
    AcGePoint3d contour;
  } cases[] = {
      {{4, -3, 0}, 0, 1, 0, 0, {4, 0, 9999}},
      {{4, -2, 0}, 0, 0, 0, 0, {4, 0, 9999}},
      {{11, 2.5, 0}, 1, 0, 0, 1, {10, 2.5, 9999}},
      {{10.5, 10.5, 0}, 1, 0, 1, 2, {9999, 9999, 9999}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pick.x);
    CNode_TimeWait node;
    ASSERT_TRUE(cmd.CalcTimeWaitNode(&node, c.pick, 0));
    EXPECT_EQ(c.pass, node.m_nPass);
    EXPECT_EQ(c.tab, node.m_bOnTaiJie);
    EXPECT_EQ(c.inserted, node.m_bInsertedEnt);
    EXPECT_EQ(c.index, node.m_nEntIndex);
    EXPECT_LT(node.m_ptRef.distanceTo(c.contour), 1e-9);
    EXPECT_LT(AcGePoint2d(node.m_ptNode.x, node.m_ptNode.y).distanceTo(AcGePoint2d(c.pick.x, c.pick.y)), 1e-9);
  }
  CNode_TimeWait off;
  EXPECT_FALSE(cmd.CalcTimeWaitNode(&off, AcGePoint3d(5, 5, 0), 0));
}

// The wait dialog takes 0 and 10000 and keeps itself open for -1, 10001 and a fraction.
TEST_F(TimeWait, DialogRange) {
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {{"0", true}, {"10000", true}, {"-1", false}, {"10001", false}, {"12.5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bool open = false;
    std::string title;
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      title = d.Caption();
      ASSERT_TRUE(d.SetText(IDC_TW_WAIT, c.text, nullptr));
      d.Click(IDOK, nullptr);
      open = d.IsOpen();
      if (open) d.Click(IDCANCEL, nullptr);
    });
    CDlgCmdEditTimeWait dlg;
    dlg.m_nWaitMS = 1234;
    const INT_PTR r = dlg.DoModal();
    EXPECT_EQ("延时点延时时间设置", title);
    EXPECT_EQ(!c.accepted, open);
    EXPECT_EQ(c.accepted ? IDOK : IDCANCEL, r);
    if (c.accepted) {
      EXPECT_EQ(std::atoi(c.text), dlg.m_nWaitMS);
    }
  }
}
