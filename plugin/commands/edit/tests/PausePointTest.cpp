// The pause command: where a node lands (pass, tab pass, a corner element the offset inserted,
// lead-in), duplicates, deleting by distance, deleting all, and the tracks after Enter passing
// through every pause.
#include <cmath>
#include <string>
#include <vector>

#include "plugin/commands/edit/CmdEditPausePoint.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"

namespace {
bool Prompted(const std::vector<std::string>& prompts, const char* text) {
  for (const std::string& p : prompts)
    if (p == text) return true;
  return false;
}

std::vector<CNode_Pause> Nodes(const CAcDbPath& p) {
  std::vector<CNode_Pause> v;
  for (POSITION pos = p.m_listPause.GetHeadPosition(); pos;) v.push_back(*p.m_listPause.GetNext(pos));
  return v;
}

// The least distance from the point to a vertex of the path's tracks.
double NearestTrackVertex(const CAcDbPath& p, const AcGePoint3d& pt) {
  double best = 1e300;
  for (POSITION pos = p.m_listTrack.GetHeadPosition(); pos;) {
    CAcDbTrack* t = p.m_listTrack.GetNext(pos);
    for (unsigned i = 0; i < t->m_oPolyline.numVerts(); ++i) {
      AcGePoint2d q;
      t->m_oPolyline.getPointAt(i, q);
      best = std::min(best, q.distanceTo(AcGePoint2d(pt.x, pt.y)));
    }
  }
  return best;
}
}  // namespace

class PausePoint : public EditJigFixture {};

// Adding: the node's place on the pass and on the contour; a second add within 0.001 is refused;
// the lead-in is no pass. Enter puts a pause on the tracks at the node.
TEST_F(PausePoint, AddLocatesOnThePass) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  // Pass 0 lies 0.3 outside the square.
  Script({"10,-0.3", "10.0006,-0.3", "-2.65,-2.65", "20.3,5", ""});
  CCmdEditPath_PausePoint().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n该点已经设置过暂停点, 请重新选择!"));
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n设置暂停点失败!"));
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  const auto nodes = Nodes(*p);
  ASSERT_EQ(2u, nodes.size());
  const struct {
    AcGePoint3d pause, contour;
    int entId;
    double param;
  } expected[] = {{{10, -0.3, 0}, {10, 0, 0}, 10000, 0.5}, {{20.3, 5, 0}, {20, 20 * 5.3 / 20.6, 0}, 10100, 5.3 / 20.6}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(nodes[i].m_ptNode.distanceTo(expected[i].pause), 1e-9);
    // x and y of the contour point at the pass point's parameter; z keeps its "none" value.
    EXPECT_NEAR(expected[i].contour.x, nodes[i].m_ptRef.x, 1e-9);
    EXPECT_NEAR(expected[i].contour.y, nodes[i].m_ptRef.y, 1e-9);
    EXPECT_EQ(0, nodes[i].m_nPass);
    EXPECT_EQ(expected[i].entId, nodes[i].m_nEntId);
    EXPECT_NEAR(expected[i].param, nodes[i].m_doParam, 1e-9);
    EXPECT_EQ(0, nodes[i].m_bOnTaiJie);
    EXPECT_EQ(0, nodes[i].m_bInsertedEnt);
    // The regenerated tracks run through the pause: a track vertex there, a track ending there.
    EXPECT_LT(NearestTrackVertex(*p, nodes[i].m_ptNode), 1e-6);
  }
  int pausedEnds = 0;
  for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos;) {
    CAcDbTrack* t = p->m_listTrack.GetNext(pos);
    if (!t->m_oParam.m_byPauseAtEnd || pos == nullptr) continue;
    AcGePoint2d end;
    t->m_oPolyline.getPointAt(t->m_oPolyline.numVerts() - 1, end);
    bool atNode = false;
    for (const CNode_Pause& n : nodes) atNode = atNode || end.distanceTo(AcGePoint2d(n.m_ptNode.x, n.m_ptNode.y)) < 1e-6;
    EXPECT_TRUE(atNode);
    ++pausedEnds;
  }
  EXPECT_EQ(2, pausedEnds);
  p->close();
  EXPECT_EQ(1, LogCounter("成功次数:"));
}

// The tab pass is tried first: a point on it gives a tab node on pass 0 even where pass 0 runs too.
TEST_F(PausePoint, TabPassFirst) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20), [](CAcDbPath& p) {
    p.m_GY_bTaiJieOneTime = 1;
    p.m_GY_doTaiJie = 1.0;
    p.m_GY_doOffsetOfTaiJie = 0.2;  // the tab pass on pass 0's offset
  });
  Script({"10,-0.3", "<esc>"});
  CCmdEditPath_PausePoint().RunCommand();
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(0u, Nodes(*p).size()) << "Esc restores";
  p->close();
  // The same pick kept with Enter.
  Script({"10,-0.3", ""});
  CCmdEditPath_PausePoint().RunCommand();
  p = Open(id);
  const auto nodes = Nodes(*p);
  ASSERT_GE(nodes.size(), 1u) << Output();
  EXPECT_EQ(1, nodes[0].m_bOnTaiJie);
  EXPECT_EQ(0, nodes[0].m_nPass);
  p->close();
}

// A point on an element the offset inserted at a corner (its id off the hundreds): a corner
// node without a contour point; on an ordinary element the contour point at the same parameter.
TEST_F(PausePoint, InsertedCornerElement) {
  struct Slots : CCmdEditPath_PausePoint {
    Slots() {
      m_listContour[0].AddTail(tgtest::TestLine(0, 0, 10, 0, 10000));
      m_listContour[0].AddTail(tgtest::TestLine(10, 0, 10, 10, 10100));
      m_listPass[0][0].AddTail(tgtest::TestLine(0, -1, 10, -1, 10000));
      m_listPass[0][0].AddTail(tgtest::TestLine(11, 0, 11, 10, 10100));
      m_listPass[0][0].AddTail(tgtest::TestLine(11, 10, 10, 11, 10150));
    }
  } cmd;
  const struct {
    AcGePoint3d pick;
    int corner, entId, index;
    AcGePoint3d contour;
  } cases[] = {
      {{10.5, 10.5, 0}, 1, 10150, 2, {9999, 9999, 9999}},
      {{11, 2.5, 0}, 0, 10100, 1, {10, 2.5, 9999}},
  };
  for (const auto& c : cases) {
    CNode_Pause node;
    ASSERT_TRUE(cmd.CalcPauseNode(&node, c.pick, 0));
    EXPECT_EQ(c.corner, node.m_bInsertedEnt);
    EXPECT_EQ(c.entId, node.m_nEntId);
    EXPECT_EQ(c.index, node.m_nEntIndex);
    EXPECT_LT(node.m_ptRef.distanceTo(c.contour), 1e-9);
    EXPECT_LT(AcGePoint2d(node.m_ptNode.x, node.m_ptNode.y).distanceTo(AcGePoint2d(c.pick.x, c.pick.y)), 1e-9);
  }
  CNode_Pause off;
  EXPECT_FALSE(cmd.CalcPauseNode(&off, AcGePoint3d(5, 5, 0), 0));
}

// Deleting: found within 0.001 (0.0005 away), not 0.002 away; a pause before the tab turns the
// path's setting off; delete all clears the end pause of every track but the last.
TEST_F(PausePoint, DeletingByDistanceAndAll) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20, 1), [](CAcDbPath& p) {
    CNode_Pause* n = new CNode_Pause();
    n->m_ptNode.set(10, -0.4, 0);
    p.m_listPause.AddTail(n);
    CNode_Pause* before = new CNode_Pause();
    before->m_ptNode.set(20.4, 10, 0);
    before->m_bBeforeTaiJie = 1;
    p.m_listPause.AddTail(before);
    p.m_GY_bPauseBeforeTaiJie = true;
  });
  // Pass 0 lies 0.4 outside the square.
  Script({"D", "10.002,-0.4", "10.0005,-0.4", "20.4,10", "<esc>"});
  struct Keep : CCmdEditPath_PausePoint {
    size_t left = 99;
    bool beforeTab = true;
    using CCmdEditPath_PausePoint::HandlePoint;
    bool HandlePoint() override {
      const bool r = CCmdEditPath_PausePoint::HandlePoint();
      left = m_pCurPath->m_listPause.GetCount();
      beforeTab = m_pCurPath->m_GY_bPauseBeforeTaiJie;
      return r;
    }
  };
  {
    Keep cmd;
    cmd.RunCommand();
    EXPECT_EQ(0u, cmd.left);
    EXPECT_FALSE(cmd.beforeTab);
  }
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n当前点处无暂停点，或暂停点已经被删除!"));
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n成功删除当前暂停点!"));

  // Delete all on three tracks with their end pauses set.
  struct All : CCmdEditPath_PausePoint {
    std::vector<int> flags;
    size_t left = 99;
    using CCmdEditPath_PausePoint::HandlePoint;
    bool HandlePoint() override {
      for (POSITION pos = m_listUntouched.GetHeadPosition(); pos;) {
        CAcDbPath* p = m_listUntouched.GetNext(pos);
        for (POSITION t = p->m_listTrack.GetHeadPosition(); t;) p->m_listTrack.GetNext(t)->m_oParam.m_byPauseAtEnd = 1;
      }
      const bool r = CCmdEditPath_PausePoint::HandlePoint();
      for (POSITION t = m_pCurPath->m_listTrack.GetHeadPosition(); t;)
        flags.push_back(m_pCurPath->m_listTrack.GetNext(t)->m_oParam.m_byPauseAtEnd);
      left = m_pCurPath->m_listPause.GetCount();
      return r;
    }
  };
  Script({"E", "10,-0.4", "<esc>"});
  {
    All all;
    all.RunCommand();
    ASSERT_EQ(3u, all.flags.size()) << Output();
    EXPECT_EQ((std::vector<int>{0, 0, 1}), all.flags);
    EXPECT_EQ(0u, all.left);
  }
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n成功删除当前轨迹的所有暂停点!"));
  (void)id;
}
