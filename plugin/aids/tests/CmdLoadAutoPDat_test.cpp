// The AutoP import: records as a table with the shapes they draw (arcs by the mean-radius rule,
// checked geometrically), bad lines with the question and its answers, and a missing file.
#include <cmath>

#include "plugin/aids/CmdLoadAutoPDat.h"
#include "plugin/aids/tests/AidsTestEnv.h"
#include "plugin/aids/tests/ImportTestUtil.h"

namespace {

using aids_test::AidsTest;
using aids_test::ArcPoint;
using aids_test::Drawn;
using aids_test::DrawnEntities;

constexpr double kEps = 1e-9;

using AutoPTest = aids_test::ImportTest;

TEST_F(AutoPTest, RecordsParseAsTheGrammarSays) {
  struct {
    const char* line;
    bool valid;
    int type;
    double v[6];  // line x1 y1 x2 y2; circle xc yc r; arc xc yc x1 y1 x2 y2
    bool clockwise;
  } cases[] = {
      {"L=0,0,10,0", true, 0, {0, 0, 10, 0}, false},
      {" l = 0 , 0 , 10 , 0 ", true, 0, {0, 0, 10, 0}, false},
      {"Lx=1,2,3,4", true, 0, {1, 2, 3, 4}, false},
      {"LINE=1,,2,3,4", true, 0, {1, 2, 3, 4}, false},  // ",," is one separator
      {"L=1,2,3,4,5", true, 0, {1, 2, 3, 4}, false},
      {"L=1,2,3", false, 0, {}, false},
      {"L=,1,2,3,4", false, 0, {}, false},
      {"C=5,5,2.5", true, 2, {5, 5, 2.5}, false},
      {"c=abc,1,2", true, 2, {0, 1, 2}, false},  // not a number counts as 0
      {"A=0,0,10,0,0,10,N", true, 1, {0, 0, 10, 0, 0, 10}, false},
      {"a=0,0,10,0,0,10n", true, 1, {0, 0, 10, 0, 0, 10}, false},
      {"A=0,0,10,0,0,10 S", true, 1, {0, 0, 10, 0, 0, 10}, true},
      {"A=0,0,10,0,0,10,X", false, 0, {}, false},
      {"A=0,0,10,0,0", false, 0, {}, false},
      {"P=1,2", false, 0, {}, false},
      {"", false, 0, {}, false},
      {"L", false, 0, {}, false},
      {"=1,2,3,4", false, 0, {}, false},
      // Numbers the drawing cannot hold: an overflow, and values beyond its range.
      {"L=0,0,1e400,0", false, 0, {}, false},
      {"L=0,0,1e308,0", false, 0, {}, false},
      {"C=1e20,0,1", false, 0, {}, false},
      {"A=0,0,10,0,0,2e9,N", false, 0, {}, false},
      {"L=-1e9,0,1e9,0", true, 0, {-1e9, 0, 1e9, 0}, false},
  };
  CCmdLoadAutoPDat cmd;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(cmd.ParseRecord(c.line) != FALSE, c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(cmd.m_nType, c.type);
    if (c.type == 0) {
      const double got[4] = {cmd.m_doX1, cmd.m_doY1, cmd.m_doX2, cmd.m_doY2};
      for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], c.v[k]) << k;
    } else if (c.type == 2) {
      const double got[3] = {cmd.m_doXc, cmd.m_doYc, cmd.m_doR};
      for (int k = 0; k < 3; ++k) EXPECT_EQ(got[k], c.v[k]) << k;
    } else {
      const double got[6] = {cmd.m_doXc, cmd.m_doYc, cmd.m_doX1, cmd.m_doY1, cmd.m_doX2, cmd.m_doY2};
      for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], c.v[k]) << k;
      EXPECT_EQ(cmd.m_bClockwise != FALSE, c.clockwise);
    }
  }
}

TEST_F(AutoPTest, ArcsRunTheirWayWithTheMeanRadius) {
  {
    CCmdLoadAutoPDat cmd;
    EXPECT_TRUE(cmd.AddRecord("A=0,0,10,0,0,10,N"));
    EXPECT_TRUE(cmd.AddRecord("A=0,0,10,0,0,10,S"));
    EXPECT_TRUE(cmd.AddRecord("A=0,0,10,0,0,12,N"));
  }
  const std::vector<Drawn> got = DrawnEntities();
  ASSERT_EQ(got.size(), 3u);
  // N: a quarter from (10,0) counter-clockwise to (0,10).
  EXPECT_NEAR(got[0].start, 0.0, kEps);
  EXPECT_NEAR(got[0].end, M_PI / 2, kEps);
  EXPECT_LT(ArcPoint(got[0], got[0].start).distanceTo(AcGePoint3d(10, 0, 0)), kEps);
  EXPECT_LT(ArcPoint(got[0], got[0].end).distanceTo(AcGePoint3d(0, 10, 0)), kEps);
  // S: three quarters, clockwise from (10,0): the host arc runs from (0,10) round to (10,0).
  EXPECT_NEAR(got[1].start, M_PI / 2, kEps);
  EXPECT_LT(ArcPoint(got[1], got[1].end).distanceTo(AcGePoint3d(10, 0, 0)), kEps);
  double sweep = got[1].end - got[1].start;
  if (sweep <= 0) sweep += 2 * M_PI;
  EXPECT_NEAR(sweep, 1.5 * M_PI, kEps);
  // Ends 10 and 12 from the centre: radius 11, the mean.
  EXPECT_NEAR(got[2].radius, 11.0, kEps);
  EXPECT_EQ(got[2].layer, "0");
}

// A record whose entity lies beyond the drawing's range (here an arc's mean radius of about
// 1.4e9 from ends within it) is a bad line, asked about with its number; what is drawn writes
// a DXF file that reads again.
TEST_F(AutoPTest, ARecordBeyondTheDrawingsRangeIsABadLine) {
  const std::string file = File("r.dat", "L=0,0,5e8,0\nA=0,0,1e9,1e9,-1e9,1e9,N\nL=1e20,0,0,0\nC=0,0,1\n");
  driver->Push("%answer yes");
  driver->Push("%answer yes");
  {
    CCmdLoadAutoPDat cmd;
    EXPECT_TRUE(cmd.LoadFile(file.c_str()));
  }
  ASSERT_EQ(driver->MessageBoxTexts().size(), 2u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "第2行出错:<A=0,0,1e9,1e9,-1e9,1e9,N>, 是否继续？");
  EXPECT_EQ(driver->MessageBoxTexts()[1], "第3行出错:<L=1e20,0,0,0>, 是否继续？");
  const std::vector<Drawn> got = DrawnEntities();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0].a.distanceTo(got[0].b), 5e8, 1e-6);
  EXPECT_EQ(got[1].kind, Drawn::kCircle);
  const std::string dxf = m_root + "/d/DATA/r.dxf";
  std::string why;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  ASSERT_EQ(db->dxfOut(dxf.c_str(), &why), Acad::eOk) << why;
  AcDbDatabase again;
  EXPECT_EQ(again.dxfIn(dxf.c_str(), &why), Acad::eOk) << why;
}

TEST_F(AutoPTest, ABadLineAsksAndNoKeepsWhatCameBefore) {
  const std::string file = File("p.dat", "L=0,0,10,0\nC=5,5,2.5\n\nL=1,2,3\nL=1,2,3,4,5\nP=1,2\nA=0,0,10,0,0,10,N\n");
  driver->Push("%answer yes");  // line 3, empty
  driver->Push("%answer no");   // line 4: stop
  {
    CCmdLoadAutoPDat cmd;
    EXPECT_TRUE(cmd.LoadFile(file.c_str()));
  }
  ASSERT_EQ(driver->MessageBoxTexts().size(), 2u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "第3行出错:<>, 是否继续？");
  EXPECT_EQ(driver->MessageBoxTexts()[1], "第4行出错:<L=1,2,3>, 是否继续？");
  std::vector<Drawn> got = DrawnEntities();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, Drawn::kLine);
  EXPECT_EQ(got[1].kind, Drawn::kCircle);
  EXPECT_NEAR(got[1].radius, 2.5, kEps);

  // Yes to everything: the rest is read.
  driver->Push("%answer yes");
  driver->Push("%answer yes");
  driver->Push("%answer yes");
  {
    CCmdLoadAutoPDat cmd;
    EXPECT_TRUE(cmd.LoadFile(file.c_str()));
  }
  got = DrawnEntities();
  ASSERT_EQ(got.size(), 6u);
  EXPECT_LT(got[4].b.distanceTo(AcGePoint3d(3, 4, 0)), kEps);
  EXPECT_EQ(got[5].kind, Drawn::kArc);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(AutoPTest, AMissingFileSaysSoAndTheCommandCancelsQuietly) {
  driver->Push("%answer ok");
  {
    CCmdLoadAutoPDat cmd;
    EXPECT_FALSE(cmd.LoadFile("D:\\DATA\\none.dat"));
  }
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "不能打开3B文件:D:\\DATA\\none.dat!");
  driver->Push("%file <cancel>");
  {
    CCmdLoadAutoPDat cmd;
    cmd.RunCommand();
  }
  const std::string file = File("one.dat", "L=0,0,1,1\n");
  driver->Push("%file " + file);
  {
    CCmdLoadAutoPDat cmd;
    cmd.RunCommand();
  }
  EXPECT_EQ(DrawnEntities().size(), 1u);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
