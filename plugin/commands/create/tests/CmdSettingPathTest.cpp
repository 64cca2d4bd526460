// The parameter re-edit command: the dialog by the machine's switches, the tracks generated again
// on OK (under OEM skin 2 with the side from the contour's winding), and Cancel, which changes
// nothing but still lets the path go and regenerates the drawing.
#include <fstream>

#include "plugin/commands/create/CmdSettingPath.h"
#include "plugin/commands/create/tests/PathCommandFixture.h"

namespace {

class SettingPath : public PathCommandTest {
 public:
  // The one "_regenall " the command posts.
  static void ExpectRegenPosted() {
    const std::vector<std::string> posted = kes::ed::TakeQueuedHostInput();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(0u, posted[0].rfind("_regenall", 0)) << posted[0];
  }
};

TEST_F(SettingPath, DialogByMachineAndPathCancelChangesNothing) {
  const struct {
    int murselHf;
    DWORD skin, language;
    bool path3Bit;
    UINT id;
  } cases[] = {
      {0, 0, 1, false, 202}, {0, 0, 2, false, 244}, {0, 0, 4, false, 244}, {0, 0, 3, false, 277},
      {0, 0, 1, true, 295},  {0, 0, 2, true, 296},  {0, 0, 3, true, 296},  {0, 2, 1, false, 316},
      {0, 2, 2, true, 318},  {0, 2, 3, false, 318}, {1, 0, 1, false, 299}, {1, 2, 1, true, 299},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.murselHf) + "/" + std::to_string(c.skin) + "/" + std::to_string(c.language) + "/" +
                 std::to_string(c.path3Bit));
    TearDown();
    SetUp();
    g_pGlobalParam->m_dwOemSkin = c.skin;
    g_pGlobalParam->m_dwLanguageID = c.language;
    if (c.murselHf) std::ofstream(dir / "Quorlan.INI") << "[General]\r\nIsMurselHf=1\r\n";
    const AcDbObjectId id = AddSquarePath(0, 0, 20, false, [&](CAcDbPath& p) { p.m_bIs3Bit = c.path3Bit; });
    CAcDbPath* before = OpenPath(id, AcDb::kForRead);
    ASSERT_NE(before, nullptr);
    const auto tracks = Tracks(*before);
    before->close();
    UINT opened = 0;
    Script({"10,0"});
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      opened = d.TemplateId();
      d.Click(IDCANCEL, nullptr);
    });
    {
      CCmdSettingPath cmd;
      cmd.Run();
      EXPECT_EQ(nullptr, cmd.m_pPath);
    }
    EXPECT_EQ(c.id, opened);
    CAcDbPath* after = OpenPath(id, AcDb::kForRead);
    ASSERT_NE(after, nullptr) << "the path was left open";
    const bool highlighted = after->kesIsHighlighted();
    const auto again = Tracks(*after);
    after->close();
    EXPECT_FALSE(highlighted);
    ASSERT_EQ(tracks.size(), again.size());
    for (size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(tracks[i].size(), again[i].size());
    ExpectRegenPosted();
  }
}

// A pick on a line takes nothing; OK on the per-cut table: the tracks are generated again at the new compensation (each side's
// middle lies that far plus the cut's offset from the square).
TEST_F(SettingPath, OkRegeneratesTheTracks) {
  const AcDbObjectId id = AddSquarePath(0, 0, 20, false);
  AddLine(30, 50, 90, 50);  // not a path: the pick asks again
  Script({"60,50", "", "20,10"});
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    ASSERT_EQ(202u, d.TemplateId());
    ASSERT_TRUE(d.SetText(216, "0.15", nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  CCmdSettingPath cmd;
  cmd.Run();
  CAcDbPath* p = OpenPath(id, AcDb::kForRead);
  ASSERT_NE(p, nullptr);
  EXPECT_DOUBLE_EQ(0.15, p->m_GY_doOffset) << driver->LogText();
  const auto tracks = Tracks(*p);
  p->close();
  ASSERT_FALSE(tracks.empty());
  // The right side of the square: its track runs at x = 20 + 0.15 + 0.1.
  bool found = false;
  for (size_t i = 0; i + 1 < tracks[0].size(); ++i) {
    const AcGePoint2d& a = tracks[0][i];
    const AcGePoint2d& b = tracks[0][i + 1];
    if (std::fabs(a.x - b.x) < 1e-9 && a.x > 10) {
      EXPECT_NEAR(20.25, a.x, 1e-6);
      found = true;
    }
  }
  EXPECT_TRUE(found);
  ExpectRegenPosted();
}

// Under OEM skin 2 the side follows the winding whatever the dialog shows: an outline cut
// clockwise is left, anticlockwise right; an inner hole the other way round. With the open shape
// chosen the dialog's side stays, but a total offset of zero gives none.
TEST_F(SettingPath, Skin2SideFromTheWinding) {
  const struct {
    const char* name;
    bool clockwise, inner, openShape;
    double firstOffset;
    int side;
  } cases[] = {
      {"outline clockwise", true, false, false, 0.05, 1},  {"outline anticlockwise", false, false, false, 0.05, 2},
      {"hole clockwise", true, true, false, 0.05, 2},      {"hole anticlockwise", false, true, false, 0.05, 1},
      {"zero total, closed", true, false, false, -0.1, 1}, {"zero total, open shape", true, false, true, -0.1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    g_pGlobalParam->m_dwOemSkin = 2;
    const AcDbObjectId id = AddSquarePath(0, 0, 20, c.clockwise, [&](CAcDbPath& p) {
      p.m_GY_bIsNeiKong = c.inner;
      p.m_GY_doOffset = 0.1;
      p.m_GY_oTrackParam0.m_doOffset = c.firstOffset;
      p.m_GY_nOffsetType = 1;
    });
    Script({"0,10"});
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      ASSERT_EQ(316u, d.TemplateId());
      if (c.openShape) {
        ASSERT_TRUE(d.Click(471, nullptr));
      }
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    CCmdSettingPath cmd;
    cmd.Run();
    CAcDbPath* p = OpenPath(id, AcDb::kForRead);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(c.side, p->m_GY_nOffsetType) << p->m_GY_doOffset << " " << double{p->m_GY_oTrackParam0.m_doOffset} << " " << int(p->m_bIsOpenShape);
    p->close();
    ExpectRegenPosted();
  }
}

// Cancel at the pick ends the command without posting anything.
TEST_F(SettingPath, CancelAtThePick) {
  AddSquarePath(0, 0, 20, false);
  Script({"<esc>"});
  CCmdSettingPath cmd;
  cmd.Run();
  EXPECT_TRUE(kes::ed::TakeQueuedHostInput().empty());
  EXPECT_NE(Output().find("请选择要修改的加工轨迹"), std::string::npos);
}

}  // namespace
