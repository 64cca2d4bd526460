// The drop-hole command: nothing outside OEM skin 2, the spread of the tapered part's contour
// (checked as an offset of the straight pass path), the joined passes in both orders with and
// without the pause, the vertical wire of the straight passes, a failed build and an open contour
// without a side, and the figure route chaining open lines and arcs into one closed contour.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/LeadInCases.h"
#include "common/path/testing/SlotPlate.h"
#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbEllipse.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbPolyline.h"
#include "plugin/commands/create/CmdKVCreateTaper.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/geometry/tests/ContourTestUtil.h"
#include "plugin/path/AcDbTrack.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/trackgen/PathHelper3.h"

namespace {

constexpr double kCx = 30.0, kCy = 20.0, kR = 5.0;

class DropHole : public PickJigFixture {
 public:
  void SetUp() override {
    PickJigFixture::SetUp();
    static bool registered = false;
    if (!registered) {
      CAcDbPath4AxisEx::rxInit();
      registered = true;
    }
    g_pLangStrings->FillChinese();
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("drophole_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(dir);
    savedArx = g_pLangStrings->m_strArxPath;
    savedData = g_pLangStrings->m_strDataPath;
    savedSkin = g_pGlobalParam->m_dwOemSkin;
    savedLanguage = g_pGlobalParam->m_dwLanguageID;
    g_pLangStrings->m_strArxPath = dir.string().c_str();
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    g_pGlobalParam->m_dwOemSkin = 2;
    g_pGlobalParam->m_dwLanguageID = 1;
    AddLayer("Brennic");
  }
  void TearDown() override {
    g_pLangStrings->m_strArxPath = savedArx;
    g_pLangStrings->m_strDataPath = savedData;
    g_pGlobalParam->m_dwOemSkin = savedSkin;
    g_pGlobalParam->m_dwLanguageID = savedLanguage;
    std::filesystem::remove_all(dir);
    PickJigFixture::TearDown();
  }

  // The dialog's answers: thickness, vertical height, angle, kind, order and pause.
  struct Answers {
    double h = 20, hs = 10, a = 10;
    bool inverted = false, straightFirst = true, pause = true;
  };
  void AnswerDialog(const Answers& a) {
    driver->OnDialog([a](kes::ui::DialogAccess& d) {
      d.SetText(478, std::to_string(a.h), nullptr);
      d.SetText(477, std::to_string(a.hs), nullptr);
      d.SetText(479, std::to_string(a.a), nullptr);
      d.Click(a.inverted ? 205 : 490, nullptr);
      d.Click(a.straightFirst ? 504 : 506, nullptr);
      d.Click(a.pause ? 502 : 503, nullptr);
      d.Click(IDOK, nullptr);
    });
  }
  // The round hole, picked from its centre, entered at its bottom, run anticlockwise.
  void PickHole() {
    AddCircle(kCx, kCy, kR);
    Script({"30,20", "30,15", "35,15"});
  }
  // The taper paths of model space.
  std::vector<CAcDbPath4AxisEx*> Tapers() {
    std::vector<CAcDbPath4AxisEx*> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    for (const auto& id : ms->kesEntities()) {
      AcDbObject* obj = nullptr;
      if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
      if (obj->isA() == CAcDbPath4AxisEx::desc()) out.push_back(static_cast<CAcDbPath4AxisEx*>(obj));
      else obj->close();
    }
    ms->close();
    return out;
  }
  static bool Vertical(const CAcDbTrack4Axis* pass) {
    for (POSITION pos = pass->m_listTrackPoint.GetHeadPosition(); pos;) {
      const CAcDbTrack4AxisNode* n = pass->m_listTrackPoint.GetNext(pos);
      if (std::hypot(n->m_ptLower.x - n->m_ptUpper.x, n->m_ptLower.y - n->m_ptUpper.y) > 1e-9) return false;
    }
    return true;
  }

  std::filesystem::path dir;
  CString savedArx, savedData;
  DWORD savedSkin = 0, savedLanguage = 1;
};

// The planar elements of a path's contour.
void Elements(CAcDbPath& path, CGeEnt2dList& out) {
  CAcDbPathHelper3 helper(&path);
  helper.Trans_PathToEntList();
  helper.CopyEntList(out);
}

// Under another OEM skin the command returns before its dialog: nothing drawn, nothing stored.
TEST_F(DropHole, OtherSkinDoesNothing) {
  g_pGlobalParam->m_dwOemSkin = 0;
  bool opened = false;
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    opened = true;
    d.Click(IDCANCEL, nullptr);
  });
  const size_t before = ModelSpaceCount();
  CCmdKVCreateTaper().Run();
  EXPECT_FALSE(opened);
  EXPECT_EQ(before, ModelSpaceCount());
  EXPECT_FALSE(std::filesystem::exists(dir / "VoskArx.INI"));
}

// The tapered part's contour is the straight pass path moved outwards (into the material) by
// tan(a) x (h - hs); with no angle, or no height left for the taper, it is the pass path itself.
TEST_F(DropHole, TaperContourIsTheSpreadPassPath) {
  const struct {
    double a, h, hs;
  } cases[] = {{10, 20, 10}, {5, 30, 8}, {0, 20, 10}, {10, 15, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.a << " h " << c.h << " hs " << c.hs);
    TearDown();
    SetUp();
    PickHole();
    CCmdKVCreateTaper cmd;
    cmd.m_pPathStraight = std::make_unique<CAcDbPath>();
    cmd.m_pPathTaper = std::make_unique<CAcDbPath>();
    cmd.m_doAngleTaper = c.a;
    cmd.m_doHeight = c.h;
    cmd.m_doHeightStraight = c.hs;
    ASSERT_TRUE(cmd.PickContours());
    const double spread = std::tan(c.a * M_PI / 180.0) * (c.h - c.hs);
    EXPECT_DOUBLE_EQ(spread, CCmdKVCreateTaper::Spread(c.a, c.h, c.hs));
    CGeEnt2dList straight, taper;
    Elements(*cmd.m_pPathStraight, straight);
    Elements(*cmd.m_pPathTaper, taper);
    ASSERT_FALSE(taper.IsEmpty());
    EXPECT_TRUE(offtest::CheckOffset(straight, taper, offtest::Single(spread)));
    // Outwards: every element of the tapered contour lies at the hole's radius plus the spread.
    for (POSITION pos = taper.GetHeadPosition(); pos;) {
      CGeEnt2d* e = taper.GetNext(pos);
      for (const AcGePoint2d& p : {trackgen::StartPt(e), trackgen::EndPt(e)})
        EXPECT_NEAR(kR + spread, p.distanceTo(AcGePoint2d(kCx, kCy)), 1e-6);
    }
    // Threading and exit point stay the centre.
    EXPECT_LT(cmd.m_pPathTaper->m_ptStart.distanceTo(AcGePoint3d(kCx, kCy, 0)), 1e-9);
    EXPECT_LT(cmd.m_pPathTaper->m_ptEnd.distanceTo(AcGePoint3d(kCx, kCy, 0)), 1e-9);
    // The tapered part is flagged closed, and neither part is left under construction.
    EXPECT_TRUE(cmd.m_pPathTaper->m_bClosed);
    EXPECT_FALSE(cmd.m_pPathTaper->m_bCreating);
    EXPECT_FALSE(cmd.m_pPathStraight->m_bCreating);
    DeleteList_Ent(straight);
    DeleteList_Ent(taper);
  }
}

// The whole command: one taper path on "Brennic" holding the passes of the first part, then those
// of the second; the straight passes stand vertical; without the pause the last pass of the first
// part does not stop; the entity's own angle is that of the part cut first.
TEST_F(DropHole, JoinedPassesInOrderWithThePauseRule) {
  const struct {
    bool straightFirst, pause, inverted;
  } cases[] = {{true, true, false}, {true, false, false}, {false, true, false}, {false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "straight first " << c.straightFirst << " pause " << c.pause);
    TearDown();
    SetUp();
    Answers a;
    a.straightFirst = c.straightFirst;
    a.pause = c.pause;
    a.inverted = c.inverted;
    AnswerDialog(a);
    PickHole();
    const size_t before = ModelSpaceCount();
    CCmdKVCreateTaper().Run();
    EXPECT_EQ(before + 1, ModelSpaceCount());
    std::vector<CAcDbPath4AxisEx*> paths = Tapers();
    ASSERT_EQ(1u, paths.size());
    CAcDbPath4AxisEx* p = paths[0];
    EXPECT_EQ("Brennic", p->layerName());
    std::vector<bool> vertical;
    std::vector<int> pauses;
    for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos;) {
      CAcDbTrack4Axis* pass = p->m_listTrack.GetNext(pos);
      vertical.push_back(Vertical(pass));
      pauses.push_back(pass->m_oParam.m_byPauseAtEnd);
    }
    ASSERT_GE(vertical.size(), 2u);
    // One block of each kind, the first part's first.
    size_t firstBlock = 0;
    while (firstBlock < vertical.size() && vertical[firstBlock] == c.straightFirst) ++firstBlock;
    ASSERT_GT(firstBlock, 0u);
    ASSERT_LT(firstBlock, vertical.size());
    for (size_t i = firstBlock; i < vertical.size(); ++i) EXPECT_NE(c.straightFirst, vertical[i]) << i;
    // The last pass of the first part keeps its pause as built, or loses it.
    EXPECT_EQ(c.pause ? 1 : 0, pauses[firstBlock - 1]);
    const double expectAngle = c.straightFirst ? 0.0 : (c.inverted ? 10.0 : -10.0);
    EXPECT_DOUBLE_EQ(expectAngle, p->m_zd_doAngle);
    p->close();
  }
}

// A build that fails (a cut count the records cannot hold, stored for the vertical part) ends the
// command with the builder's message and adds nothing.
TEST_F(DropHole, FailedBuildAddsNothing) {
  std::ofstream(dir / "VoskArx.INI") << "[DefaultCountersinkParam]\r\nm_Countersink_Straight_nTimes=7\r\n";
  AnswerDialog(Answers());
  PickHole();
  const size_t before = ModelSpaceCount();
  CCmdKVCreateTaper().Run();
  EXPECT_EQ(before, ModelSpaceCount());
  ASSERT_FALSE(driver->MessageBoxTexts().empty());
  EXPECT_EQ(kTaperCutCountInvalid, driver->MessageBoxTexts().back());
}

// An open contour whose side question is answered "none" has no side to spread to: refused.
TEST_F(DropHole, OpenContourWithoutSideIsRefused) {
  AnswerDialog(Answers());
  AddLine(0, 0, 20, 0);
  Script({"-5,0", "0,0", "10,0", "", "", "N"});
  const size_t before = ModelSpaceCount();
  CCmdKVCreateTaper().Run();
  EXPECT_EQ(before, ModelSpaceCount());
  EXPECT_NE(std::string::npos, Output().find((LPCTSTR)g_pLangStrings->m_strCountersinkOpenNoSide));
}

// The figure route on a slot drawn as open lines and arcs (one side drawn against the others):
// picking any of its curves chains the four into one closed contour of the slot's length, the
// tapered contour is its spread, and the command builds the drop-hole path from it. A chain that
// does not close gets the open-figure message and builds nothing.
TEST_F(DropHole, FigureRouteChainsOpenCurves) {
  const double slotLength = 2 * 20.0 + 2 * M_PI * 5.0;
  auto drawSlot = [this](bool withTop) {
    AddLine(0, 0, 20, 0);
    Add(new AcDbArc(AcGePoint3d(20, 5, 0), 5.0, -M_PI / 2, M_PI / 2));
    if (withTop) AddLine(0, 10, 20, 10);  // drawn against the chain
    Add(new AcDbArc(AcGePoint3d(0, 5, 0), 5.0, M_PI / 2, 3 * M_PI / 2));
  };
  for (const char* pick : {"10,0", "10,10", "25,5"}) {
    SCOPED_TRACE(pick);
    TearDown();
    SetUp();
    drawSlot(true);
    Script({pick});
    CCmdKVCreateTaper cmd;
    cmd.m_pPathStraight = std::make_unique<CAcDbPath>();
    cmd.m_pPathTaper = std::make_unique<CAcDbPath>();
    cmd.m_doAngleTaper = 10;
    cmd.m_doHeight = 20;
    cmd.m_doHeightStraight = 10;
    ASSERT_TRUE(cmd.SelectFigure());
    CGeEnt2dList straight, taper;
    Elements(*cmd.m_pPathStraight, straight);
    Elements(*cmd.m_pPathTaper, taper);
    ASSERT_FALSE(straight.IsEmpty());
    // Closed: the elements join one another and the last ends where the first starts.
    EXPECT_TRUE(offtest::ChainJoins(straight, 1e-6));
    double sx, sy, ex, ey, length = 0.0;
    straight.GetHead()->GetStartPoint(sx, sy);
    straight.GetTail()->GetEndPoint(ex, ey);
    EXPECT_LT(std::hypot(ex - sx, ey - sy), 1e-6);
    for (POSITION pos = straight.GetHeadPosition(); pos;) length += straight.GetNext(pos)->GetLength();
    EXPECT_NEAR(slotLength, length, 1e-6);
    // Threading point at the slot's mean point, the tapered contour its spread outwards.
    EXPECT_LT(cmd.m_pPathStraight->m_ptStart.distanceTo(AcGePoint3d(10, 5, 0)), 1.0);
    ASSERT_FALSE(taper.IsEmpty());
    EXPECT_TRUE(offtest::CheckOffset(straight, taper, offtest::Single(CCmdKVCreateTaper::Spread(10, 20, 10))));
    // A figure is closed: both parts carry the flag.
    EXPECT_TRUE(cmd.m_pPathStraight->m_bClosed);
    EXPECT_TRUE(cmd.m_pPathTaper->m_bClosed);
    DeleteList_Ent(straight);
    DeleteList_Ent(taper);
  }
  // The whole command through the figure route.
  TearDown();
  SetUp();
  drawSlot(true);
  AnswerDialog(Answers());
  Script({"10,10"});
  {
    CCmdKVCreateTaper cmd;
    cmd.m_bPickContour = false;
    cmd.Run();
  }
  std::vector<CAcDbPath4AxisEx*> tapers = Tapers();
  ASSERT_EQ(1u, tapers.size());
  EXPECT_FALSE(tapers[0]->m_listTrack.IsEmpty());
  for (CAcDbPath4AxisEx* t : tapers) t->close();
  // Without the top side the chain stays open.
  TearDown();
  SetUp();
  drawSlot(false);
  AnswerDialog(Answers());
  Script({"10,0"});
  const size_t before = ModelSpaceCount();
  {
    CCmdKVCreateTaper cmd;
    cmd.m_bPickContour = false;
    cmd.Run();
  }
  EXPECT_EQ(before, ModelSpaceCount());
  ASSERT_FALSE(driver->MessageBoxTexts().empty());
  EXPECT_EQ("图形不封闭，生成喇叭孔轨迹失败", driver->MessageBoxTexts().back());
}

// The mean point of the figure route: the middle of a line, a circle's centre, the mean of a
// polyline's vertices with a closing vertex counted once; another kind has none.
TEST(DropHoleFigure, MeanPoints) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 4, 0));
  AcDbCircle circle(AcGePoint3d(3, 7, 0), AcGeVector3d(0, 0, 1), 2.0);
  AcDbPolyline square;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(8, 0), AcGePoint2d(8, 6), AcGePoint2d(0, 6)})
    square.addVertexAt(square.numVerts(), p);
  AcDbPolyline closedTriangle;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(9, 0), AcGePoint2d(0, 9), AcGePoint2d(0, 0.0001)})
    closedTriangle.addVertexAt(closedTriangle.numVerts(), p);
  AcDbEllipse ellipse;
  const struct {
    const char* name;
    AcDbEntity* figure;
    bool ok;
    AcGePoint3d mean;
  } cases[] = {
      {"line", &line, true, {5, 2, 0}},
      {"circle", &circle, true, {3, 7, 0}},
      {"rectangle", &square, true, {4, 3, 0}},
      {"closing vertex", &closedTriangle, true, {3, 3, 0}},
      {"ellipse", &ellipse, false, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3d mean;
    ASSERT_EQ(c.ok, CCmdKVCreateTaper::CalcCGPoint(c.figure, mean));
    if (c.ok) {
      EXPECT_LT(mean.distanceTo(c.mean), 1e-9);
    }
  }
}

}  // namespace

namespace {

// The distance from p to the outline of the 40 x 30 plate, and whether p lies inside it.
double PlateEdgeDistance(const AcGePoint2d& p, bool& inside) { return kes::reach::PlateEdgeDistance(p.x, p.y, inside); }

// A drop hole in a 40 x 30 plate entered at (20,0) and walked anticlockwise: threaded below it at
// (20,-1.6), the lead-in crosses the bottom edge at (20,0): the place is said and the question
// asked; No, its default (no answer given), adds no path, Yes makes it. Threaded inside, nothing is
// asked.
TEST_F(DropHole, ALeadInThroughThePlateIsMadeOnlyOnYes) {
  for (const kes::reach::PlateAnswerCase& c : kes::reach::PlateAnswerCases()) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddLine(0, 0, 40, 0);
    AddLine(40, 0, 40, 30);
    AddLine(40, 30, 0, 30);
    AddLine(0, 30, 0, 0);
    AnswerDialog(Answers{});
    Script({c.thread, "20,0", "30,0"});
    if (c.answer) Script({c.answer});
    CCmdKVCreateTaper().Run();
    const std::string said = Output(), log = driver->LogText();
    EXPECT_EQ(said.find("切入线在(20.000, 0.000)处穿过图形。") != std::string::npos, c.asked) << said;
    EXPECT_EQ(log.find("切入线在(20.000, 0.000)处穿过图形, 仍然生成轨迹吗?") != std::string::npos, c.asked) << log;
    std::vector<CAcDbPath4AxisEx*> tapers = Tapers();
    EXPECT_EQ(tapers.size(), c.made ? 1u : 0u) << said << log;
    for (CAcDbPath4AxisEx* t : tapers) {
      // The upright part's first pass: its lead-in's ends lie on two sides of the outline exactly
      // when the question was asked; the pass runs inside the plate, off the outline by at least
      // the compensation.
      for (POSITION pos = t->m_listTrack.GetHeadPosition(); pos;) {
        const CAcDbTrack4Axis* pass = t->m_listTrack.GetNext(pos);
        if (!Vertical(pass) || pass->m_listTrackPoint.GetCount() < 3) continue;
        std::vector<AcGePoint2d> lower;
        for (POSITION n = pass->m_listTrackPoint.GetHeadPosition(); n;) {
          const CAcDbTrack4AxisNode* node = pass->m_listTrackPoint.GetNext(n);
          lower.emplace_back(node->m_ptLower.x, node->m_ptLower.y);
        }
        bool threadIn = false, startIn = false;
        PlateEdgeDistance(lower[0], threadIn);
        PlateEdgeDistance(lower[1], startIn);
        EXPECT_EQ(threadIn != startIn, c.asked);
        for (size_t k = 1; k < lower.size(); ++k) {
          bool in = false;
          const double d = PlateEdgeDistance(lower[k], in);
          EXPECT_TRUE(in) << k << ": " << lower[k].x << "," << lower[k].y;
          EXPECT_GE(d, t->m_GY_doOffset - 1e-6) << k;
          EXPECT_LE(d, 5.0) << k;
        }
        break;
      }
      t->close();
    }
  }
}

}  // namespace

namespace {

// The drop hole's passes are held to the picked contour at the entity's compensation before the
// path is added: two squares joined by a neck 0.15 wide ((4,1.925)-(5,2.075)), narrower than the
// wire's path at compensation 0.1, entered at (2,0) from (2,2), get no path and the neck is named
// once; the 40 x 30 plate entered at (20,0) from (20,15) is made without a word.
TEST_F(DropHole, PassesNarrowerThanTheWiresPathAreNamedAndNotMade) {
  using Outline = std::vector<std::pair<double, double>>;
  const Outline necked = kes::reach::NeckedSquares();
  const Outline plate = {{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}};
  const struct Row {
    const char* name;
    const Outline* outline;
    const char *thread, *entry, *along;
    size_t made;
  } rows[] = {
      {"necked", &necked, "2,2", "2,0", "3,0", 0},
      {"plate", &plate, "20,15", "20,0", "30,0", 1},
  };
  const std::regex neck(
      "图形在\\((4\\.[0-9]{3}|5\\.000), (1\\.9[0-9]{2}|2\\.0[0-9]{2})\\)处宽度只有0\\.150, 电极丝轨迹需要0\\.200");
  // A refusal: a width and what the wire needs, not followed by the word that a feature is gone
  // across (the taper part's contour, spread from the picked one, names those of its own).
  const std::regex any("图形在\\([^)]*\\)处宽度只有[0-9]+\\.[0-9]{3}, 电极丝轨迹需要[0-9]+\\.[0-9]{3}(?!, 已跨过)");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    for (size_t i = 0; i + 1 < r.outline->size(); ++i)
      AddLine((*r.outline)[i].first, (*r.outline)[i].second, (*r.outline)[i + 1].first, (*r.outline)[i + 1].second);
    AnswerDialog(Answers{});
    Script({r.thread, r.entry, r.along});
    CCmdKVCreateTaper().Run();
    const std::string said = Output();
    std::vector<CAcDbPath4AxisEx*> tapers = Tapers();
    EXPECT_EQ(tapers.size(), r.made) << said;
    for (CAcDbPath4AxisEx* t : tapers) {
      EXPECT_NEAR(t->m_GY_doOffset, 0.1, 1e-12);
      t->close();
    }
    const long texts = std::distance(std::sregex_iterator(said.begin(), said.end(), any), std::sregex_iterator());
    const long named = std::distance(std::sregex_iterator(said.begin(), said.end(), neck), std::sregex_iterator());
    EXPECT_EQ(texts, r.made == 0 ? 1 : 0) << said;
    EXPECT_EQ(named, texts) << said;
  }
}

}  // namespace
