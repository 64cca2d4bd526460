// The whole-path editing commands: the batch edit over a 2-axis and a newer taper path with only
// the compensation group on, repeats refused, old-version paths converted (and refused by the
// single edit), the tab pause nodes following the pause flags, and the single edit's write-back.
#include <fstream>
#include <string>

#include "plugin/commands/edit/CmdEditPathWhole.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"
#include "plugin/path/NodeRecords.h"
#include "plugin/taper/tests/TaperPathFixture.h"

namespace {
int CountPause(const CAcDbPath& p, bool before) {
  int n = 0;
  for (POSITION pos = p.m_listPause.GetHeadPosition(); pos;) {
    const CNode_Pause* node = p.m_listPause.GetNext(pos);
    n += (before ? node->m_bBeforeTaiJie : node->m_bAfterTaiJie) != 0;
  }
  return n;
}

// Flag off removes every node of its kind, on adds exactly one, unchanged keeps the list.
TEST(FollowTaiJiePauseFlags, NodesFollowTheFlags) {
  const struct {
    bool oldBefore, newBefore, oldAfter, newAfter;
    int before, after;  // nodes afterwards; the path starts with two before-tab nodes and one after-tab
  } cases[] = {
      {true, false, true, true, 0, 1}, {false, true, true, true, 3, 1}, {true, true, true, false, 2, 0},
      {true, true, false, true, 2, 2}, {true, true, true, true, 2, 1},
  };
  for (const auto& c : cases) {
    CAcDbPath p;
    for (int i = 0; i < 3; ++i) {
      CNode_Pause* n = new CNode_Pause();
      (i < 2 ? n->m_bBeforeTaiJie : n->m_bAfterTaiJie) = 1;
      p.m_listPause.AddTail(n);
    }
    p.m_GY_bPauseBeforeTaiJie = c.newBefore;
    p.m_GY_bPauseAfterTaiJie = c.newAfter;
    FollowTaiJiePauseFlags(p, c.oldBefore, c.oldAfter);
    EXPECT_EQ(c.before, CountPause(p, true)) << c.oldBefore << c.newBefore;
    EXPECT_EQ(c.after, CountPause(p, false)) << c.oldAfter << c.newAfter;
  }
}

class EditWhole : public EditJigFixture {
 protected:
  void SetUp() override {
    EditJigFixture::SetUp();
    static const bool registered = (CAcDbPath4AxisNew::rxInit(), true);
    (void)registered;
  }
  void Flags(const char* lines) {
    std::ofstream(dir / "VoskArx.INI") << "[EditPath_General]\r\n" << lines;
  }
  static double TrackOffsetAt(const CAcDbPath& p) {
    // Lowest y of the last pass's track: below the square's bottom edge by the total offset.
    const auto tracks = Tracks(p);
    double y = 1e300;
    for (const AcGePoint2d& q : tracks.back())
      if (q.x > 1 && q.x < 19) y = std::min(y, q.y);
    return -y;
  }
};

// Only the compensation group on: both paths take the new compensation and nothing else, and
// both are regenerated (the 2-axis track moves out with it). The path picked twice is listed once.
TEST_F(EditWhole, GeneralAppliesOnlyTheEnabledGroup) {
  Flags("m_bEnableEditTimes=0\r\nm_bEnableEditOffset=1\r\nm_bEnableEditCutDir=0\r\nm_bEnableEditTaiJie=0\r\n");
  tgtest::PathSetup s = SquareSetup(0, 0, 20);
  const AcDbObjectId plain = AddPath(s, [](CAcDbPath& p) { p.m_nNewPathType = 1; });
  CAcDbPath4AxisNew* t = taperfix::NewRoundedRectPath();
  t->m_GY_nTimes = 2;
  ASSERT_TRUE(t->Calc_Track());
  {
    // Move the taper path away from the square.
    for (POSITION pos = t->m_listCurve.GetHeadPosition(); pos;) {
      AcDbCurve* c = t->m_listCurve.GetNext(pos);
      AcGeMatrix3d m;
      m.setToTranslation(AcGeVector3d(100, 0, 0));
      c->transformBy(m);
    }
    ASSERT_TRUE(t->Calc_Track());
  }
  const AcDbObjectId taper = Add(t);
  CAcDbPath* before = Open(plain);
  const double offsetBefore = TrackOffsetAt(*before);
  const int timesBefore = before->m_GY_nTimes;
  const bool cwBefore = before->m_bClockWise;
  before->close();
  Script({"10,0", "120,0", "10,0", ""});
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    ASSERT_EQ(356u, d.TemplateId());
    ASSERT_TRUE(d.SetText(216, "0.3", nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  CCmdEditPath_General().RunCommand();
  const std::string out = Output();
  EXPECT_EQ(1u, [&] {
    size_t n = 0;
    for (size_t at = out.find("该轨迹已经被选中!"); at != std::string::npos; at = out.find("该轨迹已经被选中!", at + 1)) ++n;
    return n;
  }()) << out;
  CAcDbPath* p = Open(plain);
  ASSERT_NE(p, nullptr);
  EXPECT_DOUBLE_EQ(0.3, p->m_GY_doOffset);
  EXPECT_EQ(timesBefore, p->m_GY_nTimes);
  EXPECT_EQ(cwBefore, p->m_bClockWise);
  EXPECT_NEAR(offsetBefore - s.baseOffset + 0.3, TrackOffsetAt(*p), 1e-6);
  p->close();
  AcDbEntity* e = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(e, taper, AcDb::kForRead));
  CAcDbPath4AxisNew* tp = static_cast<CAcDbPath4AxisNew*>(e);
  EXPECT_DOUBLE_EQ(0.3, tp->m_GY_doOffset);
  EXPECT_EQ(2, tp->m_GY_nTimes);
  EXPECT_FALSE(tp->m_listTrack.IsEmpty());
  e->close();
  EXPECT_EQ(1, LogCounter("批量修改轨迹:")) << out;
}

// An old-version path: the batch edit converts it with its message even with every group off;
// the single edit refuses it and asks again.
TEST_F(EditWhole, OldVersionPaths) {
  Flags("m_bEnableEditTimes=0\r\nm_bEnableEditOffset=0\r\nm_bEnableEditCutDir=0\r\nm_bEnableEditTaiJie=0\r\n");
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20), [](CAcDbPath& p) {
    p.m_nNewPathType = 0;
    p.m_GY_bIsNeiKong = false;
    p.m_GY_nOffsetType = 1;
    p.m_bClockWise = false;
  });
  Script({"10,0", "<esc>"});
  CCmdEditPath_New().Run();
  EXPECT_NE(std::string::npos, Output().find("\n无法修改旧版平面轨迹!"));
  Script({"10,0", ""});
  driver->OnDialog([](kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(IDOK, nullptr)); });
  CCmdEditPath_General().RunCommand();
  EXPECT_NE(std::string::npos, Output().find("\n旧版轨迹已经自动转为新版本轨迹!"));
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(1, p->m_nNewPathType);
  EXPECT_TRUE(p->m_bClockWise);  // outer shape, left side
  p->close();
}

// The single edit writes the dialog's values into the picked path and regenerates it; the pause
// before the tab turned off leaves no before-tab node.
TEST_F(EditWhole, NewEditsOnePath) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20, 1), [](CAcDbPath& p) {
    p.m_nNewPathType = 1;
    p.m_GY_bPauseBeforeTaiJie = true;
    for (int i = 0; i < 2; ++i) {
      CNode_Pause* n = new CNode_Pause();
      n->m_bBeforeTaiJie = 1;
      p.m_listPause.AddTail(n);
    }
  });
  Script({"10,0"});
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    ASSERT_EQ(348u, d.TemplateId());
    EXPECT_EQ("修改封闭平面轨迹加工参数", d.Caption());
    ASSERT_TRUE(d.SetCheck(204, false, nullptr));
    ASSERT_TRUE(d.SetText(216, "0.25", nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  CCmdEditPath_New().Run();
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  EXPECT_DOUBLE_EQ(0.25, p->m_GY_doOffset);
  EXPECT_FALSE(p->m_GY_bPauseBeforeTaiJie);
  EXPECT_EQ(0, CountPause(*p, true));
  EXPECT_FALSE(Tracks(*p).empty());
  p->close();
  EXPECT_EQ(1, LogCounter("新·编辑轨迹:")) << Output();
}

// The regeneration after an edit applies the pause nodes: editing a path again and again leaves
// its one node of the pause before the tab, and adds none for the tracks that pause.
TEST_F(EditWhole, RepeatedEditsKeepThePauseNodes) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20, 1), [](CAcDbPath& p) {
    p.m_nNewPathType = 1;
    p.m_GY_bPauseBeforeTaiJie = true;
    p.m_GY_bPauseAfterTaiJie = false;
    CNode_Pause* n = new CNode_Pause();
    n->m_bBeforeTaiJie = 1;
    p.m_listPause.AddTail(n);
  });
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    Script({"10,0"});
    driver->OnDialog([](kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(IDOK, nullptr)); });
    CCmdEditPath_New().Run();
    CAcDbPath* p = Open(id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(1, CountPause(*p, true));
    EXPECT_EQ(1, p->m_listPause.GetCount());
    EXPECT_FALSE(p->m_bPauseEdited);
    EXPECT_FALSE(Tracks(*p).empty());
    p->close();
  }
}
}  // namespace

#include "plugin/commands/edit/CmdEditTaperPath.h"
#include "plugin/core/GlobalParam.h"

namespace {
// The taper path command: a 2-axis path asks again without a word, a drop-hole path with its
// message; the dialog form follows the setting (498 or 336) and gets the path's taper kind;
// Cancel counts an exit, OK a success with the path regenerated.
TEST_F(EditWhole, TaperPathCommand) {
  AddPath(SquareSetup(0, 0, 20), [](CAcDbPath& p) { p.m_nNewPathType = 1; });
  const auto addTaper = [&](double dx, bool dropHole) {
    CAcDbPath4AxisNew* t = taperfix::NewRoundedRectPath();
    for (POSITION pos = t->m_listCurve.GetHeadPosition(); pos;) {
      AcGeMatrix3d m;
      m.setToTranslation(AcGeVector3d(dx, 0, 0));
      t->m_listCurve.GetNext(pos)->transformBy(m);
    }
    t->m_bIsDropHole = dropHole;
    EXPECT_TRUE(t->Calc_Track());
    return Add(t);
  };
  addTaper(100, true);
  const AcDbObjectId taper = addTaper(200, false);
  const bool savedMid = g_pGlobalParam->m_bTaperVersion_Mid;
  const struct {
    bool mid;
    UINT form;
    int button;
  } cases[] = {{true, 498, IDCANCEL}, {false, 336, IDOK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    g_pGlobalParam->m_bTaperVersion_Mid = c.mid;
    const size_t shownBefore = Output().size();
    Script({"10,0", "120,0", "220,0"});
    UINT opened = 0;
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      opened = d.TemplateId();
      ASSERT_TRUE(d.Click(c.button, nullptr));
    });
    CCmdEditTaperPath().RunCommand();
    EXPECT_EQ(c.form, opened);
    const std::string said = Output().substr(shownBefore);
    EXPECT_EQ(said.find("\n无法修改落料孔轨迹!"), said.rfind("\n无法修改落料孔轨迹!")) << said;
    EXPECT_NE(std::string::npos, said.find("\n无法修改落料孔轨迹!")) << said;
  }
  g_pGlobalParam->m_bTaperVersion_Mid = savedMid;
  AcDbEntity* e = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(e, taper, AcDb::kForRead));
  EXPECT_FALSE(static_cast<CAcDbPath4AxisNew*>(e)->m_listTrack.IsEmpty());
  e->close();
  EXPECT_EQ(2, LogCounter("编辑锥度轨迹:"));  // every run
  EXPECT_EQ(1, LogCounter("失败或退出次数:"));
}
}  // namespace
