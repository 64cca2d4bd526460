// The multi-pass path command: picking with its options, the automatic first direction, the
// compensation side, the whole command from the per-cut table to the appended path, its tracks
// at their pass offsets after a save and reload, and a generation that fails.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/cad/AcGi.h"
#include "platform/cad/ed/HostTransients.h"
#include "plugin/commands/create/CmdCreateNTimesPath.h"
#include "plugin/commands/create/tests/PathCommandFixture.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

namespace {

// Distance from a point to the boundary of the axis-parallel rectangle (x0,y0)-(x1,y1).
double DistanceToRectangle(const AcGePoint2d& p, double x0, double y0, double x1, double y1) {
  auto seg = [&](double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    double t = ((p.x - ax) * dx + (p.y - ay) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (ax + t * dx), p.y - (ay + t * dy));
  };
  return std::min({seg(x0, y0, x1, y0), seg(x1, y0, x1, y1), seg(x1, y1, x0, y1), seg(x0, y1, x0, y0)});
}

class NTimesPath : public PathCommandTest {
 protected:
  // Answers WNP's dialog with three cuts at compensation 0.1 (each cut's row opened in turn), the
  // per-cut dialogs with the given pass offsets, then the parameter dialog with OK, and picks the
  // rectangle's lower edge from below.
  void RunThreeCuts(const std::vector<double>& offsets, CCmdCreateNTimesPath& cmd) {
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      EXPECT_EQ(202u, d.TemplateId());
      ASSERT_TRUE(d.SetCheck(201, true, nullptr));
      ASSERT_TRUE(d.SetText(216, "0.1", nullptr));
      ASSERT_TRUE(d.SetText(209, "0", nullptr));
      ASSERT_TRUE(d.SetText(208, "3", nullptr));
      for (int k = 0; k < 3; ++k) ASSERT_TRUE(d.Select(213, k, nullptr));
    });
    for (double o : offsets) {
      driver->OnDialog([o](kes::ui::DialogAccess& d) {
        EXPECT_EQ(334u, d.TemplateId());
        ASSERT_TRUE(d.SetText(243, std::to_string(o), nullptr));
        ASSERT_TRUE(d.Click(IDOK, nullptr));
      });
    }
    driver->OnDialog([](kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(IDOK, nullptr)); });
    Script({"20,-5", "20,0", "10,0"});
    cmd.Run();
  }
};

// Picking with this command's options on a borrowed path (no dialog): closure, the halves of an
// entry line, a branch, undo, and the messages of the compensation value.
TEST_F(NTimesPath, PickingWithItsOptions) {
  const struct {
    const char* name;
    void (*draw)(NTimesPath&);
    std::vector<const char*> script;
    bool ok, closed;
    int curves;
    double length;
    AcGePoint3d chainEnd, exit;
    const char* said;  // a text the command line must show, or nullptr
  } cases[] = {
      // The whole circle from the entry point; no exit question, the exit is the threading point.
      {"circle", [](NTimesPath& f) { f.AddCircle(50, 50, 10); }, {"50,30", "50,40", "60,40"}, true, true, 3,
       20 * M_PI, {50, 40, 0}, {50, 30, 0}, nullptr},
      // Inside a line of a closed outline: round by itself, cut exactly at the entry point.
      {"entry mid-line", [](NTimesPath& f) { f.Rectangle(); }, {"20,-5", "20,0", "10,0"}, true, true, 5, 120,
       {20, 0, 0}, {20, -5, 0}, nullptr},
      // At the fork the cursor's way (the lower one) is taken; Enter ends it; Enter at the exit
      // question gives the threading point.
      {"branch",
       [](NTimesPath& f) {
         f.AddLine(0, 0, 20, 0);
         f.AddLine(20, 0, 40, 10);
         f.AddLine(20, 0, 40, -10);
       },
       {"-5,0", "0,0", "10,0", "40,-11", "", ""}, true, false, 2, 20 + std::hypot(20, 10), {40, -10, 0}, {-5, 0, 0},
       nullptr},
      // U removes the last curve; picking goes on from the new end.
      {"undo",
       [](NTimesPath& f) {
         f.AddLine(0, 0, 20, 0);
         f.AddLine(20, 0, 40, 10);
         f.AddLine(20, 0, 40, -10);
       },
       {"-5,0", "0,0", "10,0", "40,-11", "U", "40,11", "", "7,7"}, true, false, 2, 20 + std::hypot(20, 10),
       {40, 10, 0}, {7, 7, 0}, nullptr},
      // L then 5: the range message; 12a: the invalid-value message; Enter keeps the value.
      {"value range", [](NTimesPath& f) { f.Rectangle(); }, {"20,-5", "20,0", "L", "5", "", "10,0"}, true, true, 5,
       120, {20, 0, 0}, {20, -5, 0}, "*补偿值必须在10和200之间*"},
      {"value text", [](NTimesPath& f) { f.Rectangle(); }, {"20,-5", "20,0", "R", "12a", "150", "10,0"}, true,
       true, 5, 120, {20, 0, 0}, {20, -5, 0}, "*无效的补偿值*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.draw(*this);
    for (const char* line : c.script) driver->Push(line);
    CAcDbPath path;
    CCmdCreateNTimesPath cmd(&path);
    ASSERT_EQ(c.ok, cmd.PickContour());
    EXPECT_EQ(c.curves, path.GetCurveCount());
    EXPECT_NEAR(c.length, ExpectConnected(path), 1e-6);
    const auto chain = Chain(path);
    ASSERT_FALSE(chain.empty());
    EXPECT_LT(chain.front().first.distanceTo(AcGePoint3d(cmd.m_ptCutIn)), 1e-9);
    EXPECT_LT(chain.back().second.distanceTo(c.chainEnd), 1e-6);
    if (c.closed) {
      EXPECT_LT(chain.back().second.distanceTo(chain.front().first), 1e-9);
    }
    EXPECT_LT(path.m_ptEnd.distanceTo(c.exit), 1e-9);
    EXPECT_FALSE(path.m_bPreview);
    EXPECT_EQ(100, cmd.m_nOffsetValue);
    if (c.said != nullptr) {
      EXPECT_NE(Output().find(c.said), std::string::npos) << Output();
    }
  }
}

// The automatic first direction between two candidates at the entry point: the turn between
// them, or for the collinear halves of a line the side of the threading point, and both invert
// flags.
TEST_F(NTimesPath, AutoSelectDirection) {
  const struct {
    const char* name;
    bool corner;            // entry at the corner (0,0) of the rectangle, else inside its bottom edge
    AcGePoint3d threading;
    bool invert, invertCollinear;
    AcGeVector3d chosen;    // direction of the chosen candidate
  } cases[] = {
      {"turn", true, {-5, -5, 0}, false, false, {1, 0, 0}},
      {"turn inverted", true, {-5, -5, 0}, true, false, {0, 1, 0}},
      {"turn, collinear flag alone", true, {-5, -5, 0}, false, true, {1, 0, 0}},
      {"halves, outside", false, {20, -5, 0}, false, false, {1, 0, 0}},
      {"halves, outside, inverted", false, {20, -5, 0}, true, false, {-1, 0, 0}},
      {"halves, outside, collinear flipped", false, {20, -5, 0}, false, true, {-1, 0, 0}},
      {"halves, outside, both", false, {20, -5, 0}, true, true, {1, 0, 0}},
      {"halves, inside", false, {20, 5, 0}, false, false, {-1, 0, 0}},
  };
  Rectangle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CAcDbPath path;
    CCmdCreateNTimesPath cmd(&path);
    cmd.m_ptStart = c.threading;
    cmd.m_ptCutIn = c.corner ? AcGePoint3d(0, 0, 0) : AcGePoint3d(20, 0, 0);
    ASSERT_EQ(2, cmd.SearchCutInCurves());
    cmd.m_bAutoDirInvert = c.invert;
    cmd.m_bAutoDirInvertCollinear = c.invertCollinear;
    ASSERT_TRUE(cmd.AutoSelectDirection());
    AcGeVector3d dir;
    AcGePoint3d base;
    ASSERT_TRUE(cmd.GetCandidateDirection(cmd.m_nSel, dir, base));
    EXPECT_LT((dir.normal() - c.chosen).length(), 1e-9);
  }
  // Other than two candidates: no choice.
  AddLine(40, 20, 50, 30);
  CAcDbPath path;
  CCmdCreateNTimesPath cmd(&path);
  cmd.m_ptCutIn = AcGePoint3d(40, 20, 0);
  ASSERT_EQ(3, cmd.SearchCutInCurves());
  EXPECT_FALSE(cmd.AutoSelectDirection());
  EXPECT_EQ(-1, cmd.m_nSel);
}

// The compensation side. Skin 2: a closed outline picked clockwise is left (1), anticlockwise
// right (2), an inner hole the reverse. First offset and compensation that cancel give none and,
// on other skins, no side question even when asked for one; otherwise the question takes the
// side by the cursor or by a keyword.
TEST_F(NTimesPath, OffsetSide) {
  const struct {
    const char* name;
    DWORD skin;
    int check;
    bool inner;
    double firstOffset;
    std::vector<const char*> script;  // after the threading and entry points
    int side;
  } cases[] = {
      {"skin 2 clockwise", 2, 0, false, 0.05, {"10,0"}, 1},
      {"skin 2 anticlockwise", 2, 0, false, 0.05, {"30,0"}, 2},
      {"skin 2 hole clockwise", 2, 0, true, 0.05, {"10,0"}, 2},
      {"skin 2 hole anticlockwise", 2, 0, true, 0.05, {"30,0"}, 1},
      {"skin 2 cancelling", 2, 0, false, -0.1, {"30,0"}, 2},
      {"cancelling, no question", 0, 1, false, -0.1, {"30,0"}, 0},
      {"asked, cursor outside", 0, 1, false, 0.05, {"30,0", "25,-3"}, 2},
      {"asked, cursor inside", 0, 1, false, 0.05, {"30,0", "25,3"}, 1},
      {"asked, cursor inside, clockwise", 0, 1, false, 0.05, {"10,0", "15,3"}, 2},
      {"asked, keyword", 0, 1, false, 0.05, {"30,0", "r"}, 2},
      {"asked, Enter", 0, 1, false, 0.05, {"30,0", ""}, 0},
      {"not asked", 0, 0, false, 0.05, {"30,0"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Rectangle();
    g_pGlobalParam->m_dwOemSkin = c.skin;
    g_pGlobalParam->m_bChkPickOffsetDir = c.check;
    CAcDbPath path;
    path.m_GY_nOffsetType = 1;
    path.m_GY_doOffset = 0.1;
    path.m_GY_oTrackParam0.m_doOffset = c.firstOffset;
    path.m_GY_bIsNeiKong = c.inner;
    driver->Push("20,-5");
    driver->Push("20,0");
    for (const char* line : c.script) driver->Push(line);
    CCmdCreateNTimesPath cmd(&path);
    ASSERT_TRUE(cmd.PickContour());
    EXPECT_EQ(c.side, path.m_GY_nOffsetType);
  }
}

// The side by the cursor for an open contour: the normals at the contour start.
TEST_F(NTimesPath, OffsetSideAtTheCursor) {
  AddLine(0, 0, 10, 0);
  AddLine(10, 0, 10, 10);
  CAcDbPath path;
  Script({"-5,0", "0,0", "5,0", "", ""});
  CCmdCreateNTimesPath cmd(&path);
  ASSERT_TRUE(cmd.PickContour());
  const struct {
    AcGePoint3d cursor;
    int side;
    AcGeVector3d normal;
  } cases[] = {{{5, -3, 0}, 2, {0, -1, 0}}, {{5, 3, 0}, 1, {0, 1, 0}}, {{-2, -0.5, 0}, 2, {0, -1, 0}}};
  for (const auto& c : cases) {
    AcGePoint3d base;
    AcGeVector3d normal;
    EXPECT_EQ(c.side, cmd.OffsetSideAt(c.cursor, base, normal));
    EXPECT_LT((normal - c.normal).length(), 1e-3);
    EXPECT_LT(base.distanceTo(AcGePoint3d(0.005, 0, 0)), 1e-9);
  }
}

// The whole command: three cuts in the per-cut table, the contour picked, the path appended on
// layer "Brennic" with a track per cut, each at its pass offset from the contour; saved and
// loaded, the path generates the same tracks.
TEST_F(NTimesPath, ThreeCutsRoundTripAtTheirPassOffsets) {
  Rectangle();
  const double offsets[3] = {0.15, 0.05, 0.01};
  CCmdCreateNTimesPath cmd;
  RunThreeCuts({offsets[0], offsets[1], offsets[2]}, cmd);
  ASSERT_FALSE(cmd.m_idPath.isNull()) << Output();
  CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ("Brennic", path->layerName());
  EXPECT_EQ(2, path->m_GY_nTimes);
  EXPECT_FALSE(path->m_bIs3Bit);
  EXPECT_FALSE(path->m_bPreview);
  const auto tracks = Tracks(*path);
  path->close();
  // Three passes and the lead-out. Pass k runs at the compensation plus the offsets of cut k and
  // the cuts after it: round the outline its vertices lie on the rectangle grown by that much
  // (sharp corners), and the middle of each side lies that far from the outline.
  ASSERT_EQ(4u, tracks.size());
  const double comp = 0.1;
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    double d = comp;
    for (size_t j = k; j < 3; ++j) d += offsets[j];
    int onPass = 0;
    const auto& t = tracks[k];
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i].y < -d - 1e-6) continue;  // the lead below the bottom edge
      EXPECT_NEAR(0.0, DistanceToRectangle(t[i], -d, -d, 40 + d, 20 + d), 1e-6) << t[i].x << "," << t[i].y;
      ++onPass;
      if (i + 1 < t.size() && t[i + 1].y >= -d - 1e-6 && t[i].distanceTo(t[i + 1]) > 1.0) {
        const AcGePoint2d mid((t[i].x + t[i + 1].x) / 2, (t[i].y + t[i + 1].y) / 2);
        EXPECT_NEAR(d, DistanceToRectangle(mid, 0, 0, 40, 20), 1e-6);
      }
    }
    EXPECT_GE(onPass, 5);  // round the four corners back to the start
    // Each pass starts where the one before it ended.
    if (k > 0) {
      EXPECT_LT(tracks[k - 1].back().distanceTo(t.front()), 1e-9);
    }
  }
  // The lead-out ends at the threading point.
  EXPECT_LT(tracks[3].back().distanceTo(AcGePoint2d(20, -5)), 1e-9);

  ExpectSameTracksAfterReload(tracks, (dir / "wnp.dwg").string());

}

// Three cuts whose offsets do not step down towards the contour: the generator keeps the cuts up
// to the first that is not at least 0.002 nearer than the one before it, and the command says
// which cuts were left out and why. Offsets 0/0/0 (the dialog's defaults) and 0/0.04/0 with the
// compensation 0.1 put the first two cuts at the same distance: one pass and the lead-out, and
// the message names cuts 2 and 3. Cuts that step down are all made, without a word.
TEST_F(NTimesPath, CutsThatDoNotStepDownAreNamed) {
  const char* const dropped = "\n第2刀至第3刀未生成: 每一刀须比前一刀靠近轮廓至少0.002mm, 请检查各刀的偏移量!";
  const struct {
    const char* name;
    double offsets[3];
    size_t tracks;  // passes and the lead-out
    bool said;
  } cases[] = {
      {"defaults 0/0/0", {0, 0, 0}, 2, true},
      {"0/0.04/0", {0, 0.04, 0}, 2, true},
      {"stepping 0.15/0.05/0.01", {0.15, 0.05, 0.01}, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Rectangle();
    CCmdCreateNTimesPath cmd;
    RunThreeCuts({c.offsets[0], c.offsets[1], c.offsets[2]}, cmd);
    ASSERT_FALSE(cmd.m_idPath.isNull()) << Output();
    CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
    ASSERT_NE(path, nullptr);
    const auto tracks = Tracks(*path);
    path->close();
    EXPECT_EQ(c.tracks, tracks.size());
    EXPECT_EQ(c.said, Output().find(dropped) != std::string::npos) << Output();
    if (!c.said) {
      EXPECT_EQ(std::string::npos, Output().find("未生成")) << Output();
    }
  }
}

// A path whose tracks cannot be generated is not appended, and the user is told; a cancelled
// dialog or pick adds nothing.
TEST_F(NTimesPath, NothingAppendedWithoutTracksOrOnCancel) {
  const struct {
    const char* name;
    bool dialogOk;
    const char* tab;
    std::vector<const char*> script;
    const char* said;
  } cases[] = {
      // A tab longer than the whole contour: no pass can be generated.
      {"generation fails", true, "10", {"50,45", "50,49", "51,49"}, "\n生成轨迹失败，未添加轨迹！"},
      {"dialog cancelled", false, "0", {}, nullptr},
      {"cancel at the entry point", true, "0", {"50,45", "<esc>"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddCircle(50, 50, 1);
    const size_t before = ModelSpaceCount();
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      d.SetCheck(201, true, nullptr);
      d.SetText(209, c.tab, nullptr);
      d.Click(c.dialogOk ? IDOK : IDCANCEL, nullptr);
    });
    for (const char* line : c.script) driver->Push(line);
    CCmdCreateNTimesPath cmd;
    cmd.Run();
    EXPECT_TRUE(cmd.m_idPath.isNull());
    EXPECT_EQ(before, ModelSpaceCount());
    if (c.said != nullptr) {
      EXPECT_NE(Output().find(c.said), std::string::npos) << Output();
    }
  }
}

// The parameter dialog by variant: the 3-bit dialogs for WNP3Bit (the skin-2 forms under OEM
// skin 2), the 3-bit generator's dialog when Quorlan.INI says so, else the per-cut table by
// language. Cancel adds nothing; WNP3Bit marks the path as 3-bit only when it is made.
TEST_F(NTimesPath, ParameterDialogByVariant) {
  const struct {
    int b3Bit;
    DWORD skin, language;
    const char* quorlan;
    UINT id;
  } cases[] = {
      {0, 0, 1, "", 202},  {0, 0, 2, "", 244},  {0, 0, 4, "", 244},  {0, 0, 3, "", 277},
      {1, 0, 1, "", 295},  {1, 0, 2, "", 296},  {1, 2, 1, "", 316},  {1, 2, 2, "", 318},
      {1, 2, 3, "", 360},  {0, 0, 1, "[General]\r\nIsMurselHf=1\r\n", 299},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.b3Bit) + "/" + std::to_string(c.skin) + "/" + std::to_string(c.language));
    TearDown();
    SetUp();
    g_pGlobalParam->m_dwOemSkin = c.skin;
    g_pGlobalParam->m_dwLanguageID = c.language;
    std::ofstream(dir / "Quorlan.INI") << c.quorlan;
    Rectangle();
    const size_t before = ModelSpaceCount();
    UINT opened = 0;
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      opened = d.TemplateId();
      d.Click(IDCANCEL, nullptr);
    });
    CCmdCreateNTimesPath cmd;
    cmd.m_b3Bit = c.b3Bit;
    cmd.Run();
    EXPECT_EQ(c.id, opened);
    EXPECT_EQ(before, ModelSpaceCount());
  }

  // WNP3Bit through to the drawing: the path is a 3-bit path.
  TearDown();
  SetUp();
  Rectangle();
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    ASSERT_TRUE(d.SetCheck(201, true, nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  Script({"20,-5", "20,0", "10,0"});
  CCmdCreateNTimesPath cmd;
  cmd.m_b3Bit = 1;
  cmd.Run();
  CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
  ASSERT_NE(path, nullptr) << Output();
  EXPECT_TRUE(path->m_bIs3Bit);
  path->close();
}

// OEM skin 2 with the open shape chosen in the 3-bit dialog: the side question comes even for a
// closed contour and takes the side by the cursor.
TEST_F(NTimesPath, Skin2OpenShapeAsksTheSide) {
  g_pGlobalParam->m_dwOemSkin = 2;
  Rectangle();
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    EXPECT_EQ(316u, d.TemplateId());
    ASSERT_TRUE(d.Click(471, nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  // Anticlockwise from the middle of the bottom edge (the winding would give the right side); the
  // cursor above the edge is the left.
  // Inside, the lead-in from below crosses the bottom edge: made on Yes.
  Script({"20,-5", "20,0", "30,0", "25,3", "%answer yes"});
  CCmdCreateNTimesPath cmd;
  cmd.m_b3Bit = 1;
  cmd.Run();
  CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
  ASSERT_NE(path, nullptr) << Output();
  EXPECT_EQ(1, path->m_GY_nOffsetType);
  path->close();
}

// Under OEM skin 2 the lead lines show magenta on the view: threading point to entry
// point and exit point to contour end; other skins draw none.
TEST_F(NTimesPath, LeadLinesOnTheViewUnderSkin2) {
  AddLine(-100, -100, 100, 100);  // the view's extents
  kes::ed::ZoomExtents();
  for (DWORD skin : {2u, 0u}) {
    SCOPED_TRACE(skin);
    g_pGlobalParam->m_dwOemSkin = skin;
    CAcDbPath path;
    CCmdCreateNTimesPath cmd(&path);
    ASSERT_NE(cmd.m_pView, nullptr);
    cmd.m_ptStart = AcGePoint3d(-50, 0, 0);
    cmd.m_ptCutIn = AcGePoint3d(50, 0, 0);
    cmd.m_ptEnd = AcGePoint3d(0, -50, 0);
    cmd.m_ptContourEnd = AcGePoint3d(0, 50, 0);
    kes::ed::ClearAllTransients();
    cmd.DrawLeadLines();
    // On the view's transient layer (every repaint draws it again): two magenta lines, from the
    // threading point to the entry point and from the exit point to the contour's end.
    const auto& shown = kes::ed::TransientShapes();
    ASSERT_EQ(shown.size(), skin == 2 ? 2u : 0u);
    const AcGePoint3d ends[2][2] = {{cmd.m_ptStart, cmd.m_ptCutIn}, {cmd.m_ptEnd, cmd.m_ptContourEnd}};
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].color, 6);
      ASSERT_EQ(shown[i].points.size(), 2u);
      EXPECT_EQ(shown[i].points[0].distanceTo(ends[i][0]), 0.0);
      EXPECT_EQ(shown[i].points[1].distanceTo(ends[i][1]), 0.0);
    }
    kes::ed::ClearAllTransients();
  }
}

// A continuation curve shorter than the tolerance is chained as a curve of its own, not taken as
// a closed contour: the chain goes on past it and closes at the entry point with every curve.
TEST_F(NTimesPath, ShortContinuationCurveIsChained) {
  AddLine(0, 0, 40, 0);
  AddLine(40, 0, 40.003, 0);
  AddLine(40.003, 0, 40.003, 20);
  AddLine(40.003, 20, 0, 20);
  AddLine(0, 20, 0, 0);
  CAcDbPath path;
  // At (40,0) the short line and the upright one both offer themselves: take the short one, then
  // the upright one.
  Script({"20,-5", "20,0", "30,0", "50,-1", "40.003,10"});
  CCmdCreateNTimesPath cmd(&path);
  ASSERT_TRUE(cmd.PickContour());
  EXPECT_EQ(6, path.GetCurveCount());
  EXPECT_NEAR(2 * 40.003 + 40, ExpectConnected(path), 1e-6);
  const auto chain = Chain(path);
  EXPECT_LT(chain.back().second.distanceTo(AcGePoint3d(20, 0, 0)), 1e-9);
}

}  // namespace
