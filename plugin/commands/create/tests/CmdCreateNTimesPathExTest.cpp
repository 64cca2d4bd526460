// The multi-pass path of a figure kind: the defaults of its kind, the whole-path editor, a closed
// figure turned to the editor's direction, an open one's side question, the usage log, and a
// path whose tracks cannot be generated.
#include <fstream>

#include "plugin/commands/create/CmdCreateNTimesPathEx.h"
#include "plugin/commands/create/tests/PathCommandFixture.h"

namespace {

// Twice the signed area of the chain's polygon (lines only): negative when it runs clockwise.
double SignedArea2(const CAcDbPath& path) {
  double a = 0;
  for (const auto& c : PickJigFixture::Chain(path)) a += c.first.x * c.second.y - c.second.x * c.first.y;
  return a;
}

class PathEx : public PathCommandTest {};

// VoskPathExClosed on the rectangle from inside its bottom edge: the first direction is taken
// without a pick (anticlockwise) and the chain closes by itself; the path is stored in the
// editor's direction, appended with its tracks and counted once as a success.
TEST_F(PathEx, ClosedFigureStoredInTheEditorsDirection) {
  const struct {
    const char* name;
    int radio;  // 222 counter-clockwise, 223 clockwise
    bool clockwise;
  } cases[] = {{"clockwise", 223, true}, {"counter-clockwise", 222, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Rectangle();
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      EXPECT_EQ(348u, d.TemplateId());
      ASSERT_TRUE(d.Click(c.radio, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    Script({"20,-5", "20,0"});
    CCmdCreateNTimesPathEx cmd;
    cmd.m_nPathType = 1;
    cmd.Run();
    CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
    ASSERT_NE(path, nullptr) << Output();
    EXPECT_EQ("Brennic", path->layerName());
    EXPECT_EQ(1, path->m_nNewPathType);
    EXPECT_EQ(c.clockwise, path->m_bClockWise);
    EXPECT_EQ(5, path->GetCurveCount());
    EXPECT_NEAR(120.0, ExpectConnected(*path), 1e-6);
    const auto chain = Chain(*path);
    EXPECT_LT(chain.front().first.distanceTo(AcGePoint3d(20, 0, 0)), 1e-9);
    EXPECT_LT(chain.back().second.distanceTo(AcGePoint3d(20, 0, 0)), 1e-9);
    // The rectangle's area, signed by the direction.
    EXPECT_NEAR(c.clockwise ? -800.0 : 800.0, SignedArea2(*path) / 2, 1e-6);
    EXPECT_LT(path->m_ptEnd.distanceTo(AcGePoint3d(20, -5, 0)), 1e-9);
    EXPECT_TRUE(path->m_bTrackOK);
    EXPECT_FALSE(Tracks(*path).empty());
    EXPECT_FALSE(path->m_bPreview);
    path->close();
    EXPECT_EQ(1, LogCounter("新·封闭图形轨迹:"));
    EXPECT_EQ(1, LogCounter("成功次数:"));
    EXPECT_EQ(0, LogCounter("新·不封闭图形轨迹:"));
    EXPECT_TRUE(driver->AtEnd());
  }
}

// VoskPathExOpen on an L of two lines: the direction is picked, then the exit point, and after
// it always the side question: the cursor's side, or Enter for no offset.
TEST_F(PathEx, OpenFigureAlwaysAsksTheSide) {
  const struct {
    const char* name;
    const char* side;
    int offsetType;
  } cases[] = {{"left", "5,3", 1}, {"right", "5,-3", 2}, {"Enter", "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddLine(0, 0, 10, 0);
    AddLine(10, 0, 10, 10);
    driver->OnDialog([](kes::ui::DialogAccess& d) {
      EXPECT_EQ(348u, d.TemplateId());
      ASSERT_TRUE(d.SetText(216, "0.1", nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    Script({"-5,0", "0,0", "5,0", "", "", c.side});
    CCmdCreateNTimesPathEx cmd;
    cmd.m_nPathType = 2;
    cmd.Run();
    CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
    ASSERT_NE(path, nullptr) << Output();
    EXPECT_EQ(c.offsetType, path->m_GY_nOffsetType);
    EXPECT_EQ(2, path->GetCurveCount());
    EXPECT_NEAR(20.0, ExpectConnected(*path), 1e-6);
    path->close();
    // The side question comes after the exit question.
    const auto& prompts = driver->Prompts();
    ASSERT_GE(prompts.size(), 2u);
    EXPECT_NE(prompts[prompts.size() - 2].find("退出点"), std::string::npos) << Output();
    EXPECT_NE(prompts.back().find("钼丝补偿方向"), std::string::npos) << Output();
    EXPECT_EQ(1, LogCounter("新·不封闭图形轨迹:"));
  }
}

// A new path starts from the defaults of its kind; a cancelled editor is one exit in the log and
// adds nothing.
TEST_F(PathEx, DefaultsOfTheKindAndCancel) {
  const struct {
    int kind;
    const char* counter;
    const char* offset;
  } cases[] = {{1, "新·封闭图形轨迹:", "0.123"}, {2, "新·不封闭图形轨迹:", "0.234"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TearDown();
    SetUp();
    std::ofstream(dir / "VoskArx.INI") << "[DefaultHFParam_Closed]\r\nm_GY_doOffset=0.123\r\n"
                                       << "[DefaultHFParam_UnClosed]\r\nm_GY_doOffset=0.234\r\n";
    Rectangle();
    const size_t before = ModelSpaceCount();
    std::string shown;
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      for (const auto& ctl : d.Controls())
        if (ctl.id == 216) shown = ctl.value;
      d.Click(IDCANCEL, nullptr);
    });
    CCmdCreateNTimesPathEx cmd;
    cmd.m_nPathType = c.kind;
    cmd.Run();
    EXPECT_NEAR(std::stod(c.offset), std::stod(shown.empty() ? "0" : shown), 1e-9) << shown;
    EXPECT_TRUE(cmd.m_idPath.isNull());
    EXPECT_EQ(before, ModelSpaceCount());
    EXPECT_EQ(1, LogCounter(c.counter));
    EXPECT_EQ(1, LogCounter("失败或退出次数:"));
    EXPECT_EQ(0, LogCounter("成功次数:"));
  }
}

// Cancel while picking and a path whose tracks cannot be generated (a tab longer than the
// contour): nothing is appended and the run counts once as a failure; the user is told of the
// failed generation.
TEST_F(PathEx, NothingAppendedOnCancelOrFailedTracks) {
  const struct {
    const char* name;
    const char* tab;
    std::vector<const char*> script;
    const char* said;
  } cases[] = {
      {"generation fails", "10", {"50,45", "50,49"}, "\n生成轨迹失败，未添加轨迹！"},
      {"cancel at the threading point", "0", {"<esc>"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddCircle(50, 50, 1);
    const size_t before = ModelSpaceCount();
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      ASSERT_TRUE(d.SetText(209, c.tab, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    for (const char* line : c.script) driver->Push(line);
    CCmdCreateNTimesPathEx cmd;
    cmd.m_nPathType = 1;
    cmd.Run();
    EXPECT_TRUE(cmd.m_idPath.isNull());
    EXPECT_EQ(before, ModelSpaceCount());
    EXPECT_EQ(1, LogCounter("新·封闭图形轨迹:"));
    EXPECT_EQ(1, LogCounter("失败或退出次数:"));
    EXPECT_EQ(0, LogCounter("成功次数:"));
    if (c.said != nullptr) {
      EXPECT_NE(Output().find(c.said), std::string::npos) << Output();
    }
  }
}

}  // namespace

namespace {
// A hole (a circle) in either direction: the contour stays the circle and the passes run inside
// it at the compensation.
TEST_F(PathEx, CircleHoleInEitherDirection) {
  for (int radio : {222, 223}) {
    SCOPED_TRACE(radio);
    TearDown();
    SetUp();
    AddCircle(50, 50, 10);
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      ASSERT_TRUE(d.Click(210, nullptr));
      ASSERT_TRUE(d.Click(radio, nullptr));
      ASSERT_TRUE(d.SetText(216, "0.1", nullptr));
      ASSERT_TRUE(d.SetText(209, "1", nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    Script({"50,50", "60,50"});
    CCmdCreateNTimesPathEx cmd;
    cmd.m_nPathType = 1;
    cmd.Run();
    CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
    ASSERT_NE(path, nullptr) << Output();
    for (const auto& c : Chain(*path)) {
      EXPECT_NEAR(10.0, c.first.distanceTo(AcGePoint3d(50, 50, 0)), 1e-9);
      EXPECT_NEAR(10.0, c.second.distanceTo(AcGePoint3d(50, 50, 0)), 1e-9);
    }
    EXPECT_NEAR(20 * M_PI, ExpectConnected(*path), 1e-6);
    const auto tracks = Tracks(*path);
    path->close();
    ASSERT_FALSE(tracks.empty());
    for (const auto& t : tracks)
      for (const AcGePoint2d& v : t) {
        if (v.distanceTo(AcGePoint2d(50, 50)) < 9) continue;  // the leads
        EXPECT_NEAR(9.9, v.distanceTo(AcGePoint2d(50, 50)), 1e-6) << v.x << "," << v.y;
      }
  }
}
}  // namespace
