// The path deletion command: paths of the three classes picked one at a time and erased together,
// repeated and foreign picks, Enter and cancel while choosing, and the usage log.
#include "plugin/commands/create/CmdDeletePath.h"
#include "plugin/commands/create/tests/PathCommandFixture.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/AcDbPath4AxisNode.h"

namespace {

class DeletePath : public PathCommandTest {
 public:
  void SetUp() override {
    PathCommandTest::SetUp();
    static bool registered = false;
    if (!registered) {
      CAcDbPath4AxisEx::rxInit();
      CAcDbPath4AxisNew::rxInit();
      registered = true;
    }
  }
  // A taper path whose only wire stands on (x, y) to (x + 2, y), so a pick at (x + 1, y) takes it.
  template <class T>
  AcDbObjectId AddTaperPath(double x, double y) {
    auto* p = new T;
    auto* n = new CAcDbPath4AxisNode;
    n->m_ptLower.set(x, y);
    n->m_ptUpper.set(x + 2, y);
    p->m_listNode.AddTail(n);
    return Add(p);
  }
  // The three paths: a plain one (square at the origin, picked at 10,0), a taper path (picked at
  // 71,30) and a newer taper path (picked at 71,60).
  void ThreePaths() {
    ids[0] = AddSquarePath(0, 0, 20, false);
    ids[1] = AddTaperPath<CAcDbPath4AxisEx>(70, 30);
    ids[2] = AddTaperPath<CAcDbPath4AxisNew>(70, 60);
  }
  static bool Erased(const AcDbObjectId& id) { return id.isErased(); }
  // Open for writing works only for a path nobody holds.
  static bool Released(const AcDbObjectId& id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return false;
    const bool lit = e->kesIsHighlighted();
    e->close();
    return !lit;
  }
  bool Said(const char* text) const { return Output().find(text) != std::string::npos; }
  AcDbObjectId ids[3];
};

// Every path picked one by one (a repeated pick and a line among them): the choosing ends by
// itself and all three are erased, taper paths too.
TEST_F(DeletePath, AllThreePickedOneByOneAreErased) {
  ThreePaths();
  AddLine(40, 90, 90, 90);
  Script({"10,0", "10,0", "60,90", "71,30", "71,60"});
  {
    CCmdDeletePath cmd;
    cmd.Run();
  }
  for (const AcDbObjectId& id : ids) EXPECT_TRUE(Erased(id));
  EXPECT_TRUE(Said("\n该轨迹已经被选中, 不需要重复选择!"));
  EXPECT_TRUE(Said("\n已经选择了 1 个轨迹， 共计 1 个 轨迹"));
  // The repeated pick and the line add nothing; the total is the number chosen so far.
  EXPECT_TRUE(Said("\n已经选择了 0 个轨迹， 共计 1 个 轨迹"));
  EXPECT_TRUE(Said("\n已经选择了 1 个轨迹， 共计 3 个 轨迹"));
  EXPECT_TRUE(Said("\n所有轨迹都已经被选中!"));
  EXPECT_TRUE(Said("\n已成功删除 3 个轨迹!"));
  EXPECT_TRUE(driver->AtEnd());
  EXPECT_EQ(1, LogCounter("批量删除轨迹:"));
  EXPECT_EQ(1, LogCounter("成功次数:"));
}

// Enter after two picks erases those two; cancel erases nothing and counts an exit; a path of
// more than seven cuts is chosen but not erased. What is not erased is let go.
TEST_F(DeletePath, EnterCancelAndCutCount) {
  const struct {
    const char* name;
    std::vector<const char*> script;
    int cutsOfFirst;  // m_GY_nTimes of the plain path
    bool erased[3];
    const char* said;
    int successes, exits;
  } cases[] = {
      {"Enter after two", {"10,0", "71,60", ""}, 0, {true, false, true}, "\n已成功删除 2 个轨迹!", 1, 0},
      {"cancel", {"10,0", "71,30", "<esc>"}, 0, {false, false, false}, nullptr, 0, 1},
      {"eight cuts", {"10,0", "71,30", ""}, 7, {false, true, false}, "\n已成功删除 1 个轨迹!", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ThreePaths();
    {
      CAcDbPath* p = OpenPath(ids[0], AcDb::kForWrite);
      ASSERT_NE(p, nullptr);
      p->m_GY_nTimes = c.cutsOfFirst;
      p->close();
    }
    for (const char* line : c.script) driver->Push(line);
    {
      CCmdDeletePath cmd;
      cmd.Run();
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(c.erased[i], Erased(ids[i])) << i;
      if (!c.erased[i]) {
        EXPECT_TRUE(Released(ids[i])) << i;
      }
    }
    if (c.said != nullptr) {
      EXPECT_TRUE(Said(c.said)) << Output();
    }
    EXPECT_FALSE(Said("\n所有轨迹都已经被选中!"));
    EXPECT_EQ(1, LogCounter("批量删除轨迹:"));
    EXPECT_EQ(c.successes, LogCounter("成功次数:"));
    EXPECT_EQ(c.exits, LogCounter("失败或退出次数:"));
  }
}

// A drawing without paths: the command says so and asks nothing.
TEST_F(DeletePath, NoPathInTheDrawing) {
  AddLine(0, 0, 10, 0);
  CCmdDeletePath cmd;
  cmd.Run();
  EXPECT_TRUE(Said("\n系统未检测到任何轨迹，已退出！"));
  EXPECT_TRUE(driver->Prompts().empty());
  EXPECT_EQ(1, LogCounter("失败或退出次数:"));
}

}  // namespace
