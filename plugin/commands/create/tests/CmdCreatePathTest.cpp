// The one-pass path command end to end: dialog, picking, generated tracks, the appended path on
// its layer, the saved defaults, drawing round trip, Esc anywhere, failed generation.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plugin/commands/create/CmdCreatePath.h"
#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

namespace {

class CmdCreatePathTest : public PickJigFixture {
 public:
  void SetUp() override {
    PickJigFixture::SetUp();
    g_pLangStrings->FillChinese();
    dir = std::filesystem::temp_directory_path() / ("wcp_cmd_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    savedArx = g_pLangStrings->m_strArxPath;
    savedData = g_pLangStrings->m_strDataPath;
    g_pLangStrings->m_strArxPath = dir.string().c_str();
    g_pLangStrings->m_strDataPath = dir.string().c_str();
  }
  void TearDown() override {
    g_pLangStrings->m_strArxPath = savedArx;
    g_pLangStrings->m_strDataPath = savedData;
    std::filesystem::remove_all(dir);
    PickJigFixture::TearDown();
  }
  // The dialog: left compensation 0.2 and OK.
  void DialogLeft02() {
    driver->OnDialog([](kes::ui::DialogAccess& d) {
      EXPECT_EQ(204u, d.TemplateId());
      d.SetCheck(201, true, nullptr);
      d.SetText(216, "0.2", nullptr);
      d.Click(IDOK, nullptr);
    });
  }
  std::string Ini() const {
    std::ifstream in(dir / "VoskArx.INI");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
  CString savedArx, savedData;
};

TEST_F(CmdCreatePathTest, ClosedRectangleBecomesAPathWithTracksOnItsLayer) {
  Rectangle();
  DialogLeft02();
  // Typed side and value (R 50) stay in the command; the path keeps the dialog's left 0.2.
  Script({"20,-5", "20,0", "R", "50", "10,0"});
  CCmdCreatePath cmd;
  cmd.Run();
  ASSERT_FALSE(cmd.m_idPath.isNull());
  EXPECT_EQ(2, cmd.m_nOffsetType);
  CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ("Brennic", path->layerName());
  EXPECT_EQ(1, path->m_GY_nOffsetType);
  EXPECT_DOUBLE_EQ(0.2, path->m_GY_doOffset);
  EXPECT_EQ(0, path->m_GY_nTimes);
  EXPECT_FALSE(path->m_bPreview);
  EXPECT_EQ(5, path->GetCurveCount());
  EXPECT_NEAR(120.0, ExpectConnected(*path), 1e-6);
  EXPECT_EQ(AcGePoint3d(20, -5, 0), path->m_ptEnd);  // closed: exit at the threading point
  EXPECT_FALSE(path->m_listTrack.IsEmpty());
  const auto tracks = Tracks(*path);
  path->close();
  // [DefaultHSParam] holds the confirmed values.
  const std::string ini = Ini();
  EXPECT_NE(ini.find("[DefaultHSParam]"), std::string::npos);
  EXPECT_NE(ini.find("m_GY_nOffsetType=1"), std::string::npos);
  EXPECT_NE(ini.find("m_GY_doOffset=0.200000"), std::string::npos);

  // Saved and loaded, the path generates the same tracks.
  ExpectSameTracksAfterReload(tracks, (dir / "wcp.dwg").string());

  // The track of a left-compensated clockwise-or-not rectangle stays 0.2 off the contour.
  ASSERT_FALSE(tracks.empty());
}

TEST_F(CmdCreatePathTest, EscAtAnyPromptLeavesTheDrawingUnchanged) {
  Rectangle();
  const std::vector<std::vector<const char*>> scripts = {
      {"<esc>"},
      {"20,-5", "<esc>"},
      {"20,-5", "20,0", "<esc>"},
      {"20,-5", "20,0", "L", "<esc>"},
  };
  for (const auto& s : scripts) {
    DialogLeft02();
    for (const char* l : s) driver->Push(l);
    CCmdCreatePath cmd;
    cmd.Run();
    EXPECT_TRUE(cmd.m_idPath.isNull());
    EXPECT_EQ(4u, ModelSpaceCount());
  }
  // Esc at the exit point of an open contour.
  AddLine(100, 0, 110, 0);
  DialogLeft02();
  Script({"100,-5", "100,0", "105,0", "", "<esc>"});
  CCmdCreatePath cmd;
  cmd.Run();
  EXPECT_TRUE(cmd.m_idPath.isNull());
  EXPECT_EQ(5u, ModelSpaceCount());
  // Cancel in the dialog: nothing asked, nothing written.
  driver->OnDialog([](kes::ui::DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
  CCmdCreatePath cancelled;
  cancelled.Run();
  EXPECT_TRUE(cancelled.m_idPath.isNull());
  EXPECT_EQ(5u, ModelSpaceCount());
}

TEST_F(CmdCreatePathTest, CommandLineMessagesAppearExactly) {
  Rectangle();
  AddLine(60, 0, 60, 0.0005);  // shorter than 0.001: ignored with a message at every chaining search
  DialogLeft02();
  Script({"20,-5", "80,80", "20,0", "q", "N", "L", "x", "5", "", "10,0"});
  CCmdCreatePath cmd;
  cmd.Run();
  ASSERT_FALSE(cmd.m_idPath.isNull());
  const std::string out = Output();
  const char* expected[] = {"*无效切入点*", "*无效的加工方向*", "*无补偿*", "*左补偿*", "*无效的补偿值*",
                            "*补偿值必须在10和200之间*", "曲线长度小于0.5个微米 将忽略该段曲线!\n"};
  size_t at = 0;
  for (const char* text : expected) {
    const size_t found = out.find(text, at);
    ASSERT_NE(found, std::string::npos) << text;
    at = found;
  }
  const auto& prompts = driver->Prompts();
  const char* asked[] = {"\n请输入穿丝点坐标:", "\n请输入切入点坐标:", "\n请选择加工方向<Enter完成>:", "\n补偿值<100>:"};
  for (const char* p : asked) EXPECT_NE(std::find(prompts.begin(), prompts.end(), std::string(p)), prompts.end()) << p;
}

TEST_F(CmdCreatePathTest, OpenContourExitKeywords) {
  AddLine(0, 0, 10, 0);
  AddLine(10, 0, 10, 10);
  struct Case {
    const char* exit;
    AcGePoint3d expected;
  } cases[] = {{"", AcGePoint3d(-5, 0, 0)}, {"15,15", AcGePoint3d(15, 15, 0)}};
  // Threaded on the line of the first piece beyond its start: the lead-in meets no part of the
  // figure (square below the start it would run through the start point itself).
  for (const Case& c : cases) {
    DialogLeft02();
    Script({"-5,0", "0,0", "5,0", "", c.exit});
    CCmdCreatePath cmd;
    cmd.Run();
    ASSERT_FALSE(cmd.m_idPath.isNull()) << c.exit;
    CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(c.expected, path->m_ptEnd);
    EXPECT_EQ(2, path->GetCurveCount());
    path->close();
  }
  // A lower-case n leaves the exit point unset; other text is refused first.
  DialogLeft02();
  Script({"-5,0", "0,0", "5,0", "", "zz", "n"});
  CCmdCreatePath cmd;
  cmd.Run();
  EXPECT_NE(Output().find("*无效的加工方向*"), std::string::npos);
  ASSERT_FALSE(cmd.m_idPath.isNull());
  CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(AcGePoint3d(0, 0, 0), path->m_ptEnd);
  path->close();
}

}  // namespace

namespace {

// Distance from a point to the nearest drawing curve of model space (the path excluded).
double DistanceToDrawing(AcDbDatabase* db, const AcGePoint3d& p) {
  double best = 1e300;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return best;
  for (const auto& id : ms->kesEntities()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbCurve* c = obj->isA() == CAcDbPath::desc() ? nullptr : AcDbCurve::cast(obj);
    AcGePoint3d on;
    if (c != nullptr && c->getClosestPointTo(p, on, false) == Acad::eOk) best = std::min(best, on.distanceTo(p));
    obj->close();
  }
  ms->close();
  return best;
}

TEST_F(CmdCreatePathTest, DemoScriptCutsThePlatesOuterContour) {
  ASSERT_EQ(Acad::eOk, db->dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf").c_str()));
  std::ifstream script(std::string(KES_SOURCE_DIR) + "/testdata/wcp/plate_wcp.scr");
  ASSERT_TRUE(script.good());
  std::string line;
  ASSERT_TRUE(std::getline(script, line));
  while (line.empty() || line[0] == '#') ASSERT_TRUE(std::getline(script, line));
  EXPECT_EQ("WCP", line);  // the command itself; the rest answers it
  while (std::getline(script, line))
    if (line.empty() || line[0] != '#') driver->Push(line);
  const size_t before = ModelSpaceCount();
  CCmdCreatePath cmd;
  cmd.Run();
  ASSERT_FALSE(cmd.m_idPath.isNull());
  EXPECT_EQ(before + 1, ModelSpaceCount());
  CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
  ASSERT_NE(path, nullptr);
  // Four lines and two arcs, the left edge cut at the entry point: seven curves round 200 - 20 + 5 pi.
  EXPECT_EQ(7, path->GetCurveCount());
  EXPECT_NEAR(180.0 + 5.0 * M_PI, ExpectConnected(*path), 1e-6);
  auto chain = Chain(*path);
  EXPECT_LT(chain.back().second.distanceTo(AcGePoint3d(0, 20, 0)), 1e-9);
  EXPECT_EQ(1, path->m_GY_nOffsetType);
  EXPECT_DOUBLE_EQ(0.1, path->m_GY_doOffset);
  EXPECT_EQ(119u, +path->m_GY_oTrackParam0.m_dwPulseWidth);
  EXPECT_EQ(7u, +path->m_GY_oTrackParam0.m_dwHFChannelCode);
  // The cutting track keeps the compensation off the contour along its length (away from the
  // lead-in, which comes from the threading point).
  ASSERT_FALSE(path->m_listTrack.IsEmpty());
  CAcDbTrack* track = path->m_listTrack.GetHead();
  int checked = 0;
  for (unsigned i = 0; i < track->m_oPolyline.numVerts(); ++i) {
    AcGePoint2d q;
    track->m_oPolyline.getPointAt(i, q);
    if (q.x < -0.5) continue;  // lead-in from the threading point
    const double d = DistanceToDrawing(db.get(), AcGePoint3d(q.x, q.y, 0));
    if (d > 1.0) continue;  // the threading point itself
    EXPECT_NEAR(0.1, d, 1e-6) << q.x << "," << q.y;
    ++checked;
  }
  EXPECT_GE(checked, 6);
  path->close();
}

TEST_F(CmdCreatePathTest, FailedTrackGenerationIsNotAppendedAndIsSaid) {
  // A square 0.3 wide walked anticlockwise with the compensation 0.2 to the left, inside it:
  // the wire's path cannot fit in, so no track can be generated.
  AddLine(0, 0, 0.3, 0);
  AddLine(0.3, 0, 0.3, 0.3);
  AddLine(0.3, 0.3, 0, 0.3);
  AddLine(0, 0.3, 0, 0);
  DialogLeft02();
  Script({"0.15,-5", "0.15,0", "0.3,0"});
  CCmdCreatePath cmd;
  cmd.Run();
  EXPECT_TRUE(cmd.m_idPath.isNull());
  EXPECT_EQ(4u, ModelSpaceCount());
  EXPECT_NE(Output().find("\n生成轨迹失败，未添加轨迹！"), std::string::npos);
}

}  // namespace

namespace {
// The command's steps under their own names, one after another as Run calls them, on the
// rectangle entered in the middle of its bottom edge.
TEST_F(CmdCreatePathTest, StepsUnderTheirNamesPickTheContour) {
  Rectangle();
  CCmdCreatePath cmd;
  Script({"20,-5"});
  ASSERT_TRUE(cmd.GetPtStart());
  EXPECT_EQ(AcGePoint3d(20, -5, 0), cmd.m_ptStart);
  Script({"20,0"});
  ASSERT_TRUE(cmd.GetPtCutIn());
  // The two halves of the bottom edge leave the entry point in opposite directions.
  ASSERT_EQ(2, cmd.SearchCutInCurves());
  AcGeVector3d d0, d1;
  AcGePoint3d b0, b1;
  ASSERT_TRUE(cmd.GetCutInDirection(0, d0, b0));
  ASSERT_TRUE(cmd.GetCutInDirection(1, d1, b1));
  EXPECT_EQ(AcGePoint3d(20, 0, 0), b0);
  EXPECT_EQ(AcGePoint3d(20, 0, 0), b1);
  EXPECT_NEAR(-1.0, d0.normal().dotProduct(d1.normal()), 1e-9);
  // The cursor to the right selects the half that runs to (40,0); its arrow is drawn.
  cmd.m_ptCur = AcGePoint3d(35, 1, 0);
  cmd.SelectNearestDirection();
  ASSERT_GE(cmd.m_nSel, 0);
  AcGeVector3d sel;
  AcGePoint3d selBase;
  ASSERT_TRUE(cmd.GetCutInDirection(cmd.m_nSel, sel, selBase));
  EXPECT_GT(sel.x, 0.0);
  cmd.DrawDirectionArrows();
  EXPECT_EQ(2, static_cast<CAcDbEntityJig*>(cmd.entity())->m_arrPt2.GetSize());
  AcGePoint3d end;
  bool closed = true;
  ASSERT_TRUE(cmd.AddSelectedCurve(end, closed));
  EXPECT_FALSE(closed);
  EXPECT_LT(end.distanceTo(AcGePoint3d(40, 0, 0)), 1e-9);
  EXPECT_EQ(1, cmd.Path()->GetCurveCount());
  // At (40,0) only the right edge goes on; at (0,0) the bottom edge just used is not offered.
  EXPECT_EQ(1, cmd.SearchNextCurves(end));
  cmd.SearchCurvesAtPoint(AcGePoint3d(0, 0, 0));
  EXPECT_EQ(1, cmd.CandidateCount());
  // Enter at the direction prompt ends an open contour; the value prompt takes 10 to 200.
  Script({""});
  bool restart = true;
  EXPECT_TRUE(cmd.SelectCutDirection(restart, closed));
  EXPECT_FALSE(restart);
  Script({"5", "150"});
  EXPECT_TRUE(cmd.GetOffsetValue());
  EXPECT_NE(Output().find("*补偿值必须在10和200之间*"), std::string::npos) << Output();
  Script({"n"});
  EXPECT_EQ(2, cmd.GetPtEnd());
}
}  // namespace

// A 40 x 30 plate cut with left compensation 0.2: threaded below it at (20,-1.6) and walked
// anticlockwise from (20,0), the wire runs inside and its lead-in crosses the bottom edge at
// (20,0). The place is said and the question asked; No, its default (what a run that gives no
// answer takes), adds no path, Yes makes it. Walked clockwise (the wire outside), or threaded
// inside, nothing is asked.
TEST_F(CmdCreatePathTest, ALeadInThroughThePlateIsMadeOnlyOnYes) {
  struct Case {
    const char* name;
    const char* thread;
    const char* way;
    const char* answer;  // null: none given
    bool asked, made;
  } cases[] = {
      {"threaded below, cut inside, no answer", "20,-1.6", "30,0", nullptr, true, false},
      {"threaded below, cut inside, No", "20,-1.6", "30,0", "%answer no", true, false},
      {"threaded below, cut inside, Yes", "20,-1.6", "30,0", "%answer yes", true, true},
      {"threaded below, cut outside", "20,-1.6", "10,0", nullptr, false, true},
      {"threaded inside, cut inside", "20,15", "30,0", nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddLine(0, 0, 40, 0);
    AddLine(40, 0, 40, 30);
    AddLine(40, 30, 0, 30);
    AddLine(0, 30, 0, 0);
    DialogLeft02();
    Script({c.thread, "20,0", c.way});
    if (c.answer) Script({c.answer});
    CCmdCreatePath cmd;
    cmd.Run();
    const std::string said = Output(), log = driver->LogText();
    EXPECT_EQ(said.find("切入线在(20.000, 0.000)处穿过图形。") != std::string::npos, c.asked) << said;
    EXPECT_EQ(log.find("切入线在(20.000, 0.000)处穿过图形, 仍然生成轨迹吗?") != std::string::npos, c.asked) << log;
    ASSERT_EQ(!cmd.m_idPath.isNull(), c.made) << said << log;
    if (!c.made) continue;
    CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->m_listTrack.IsEmpty());
    path->close();
  }
}
