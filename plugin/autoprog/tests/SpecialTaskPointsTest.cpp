// The point helpers of the special tasks: a point file read after its heading (lines refused
// named), the points listed, and the line with W growing with the square of the distance written
// as task records; the process record edited in the database editor as a one-cut set.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <filesystem>

#include "plugin/autoprog/CmdCreateDentalFileTsk.h"
#include "plugin/autoprog/CmdCreateLatheTsk.h"
#include "plugin/autoprog/CmdCreateSpiralKeyTsk.h"
#include "plugin/autoprog/SpecialTaskPoints.h"
#include "plugin/autoprog/tests/SpecialTaskTestEnv.h"

namespace autoprog_test {
namespace {

class SpecialTaskPointsTest : public SpecialTaskTest {};

TEST_F(SpecialTaskPointsTest, PointLines) {
  const struct {
    const char* line;
    bool ok;
    double x, y, w;
  } cases[] = {
      {"1.5,-2,3.25", true, 1.5, -2, 3.25},
      {" 4 , 5 , 6 , 7", true, 4, 5, 6},  // the rest after the second comma is the third number
      {"8,9", true, 8, 9, 0},
      {"a,b,c", true, 0, 0, 0},
      {"1 2 3", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    double x = -1, y = -1, w = -1;
    EXPECT_EQ(c.ok, Parse_PointLine(c.line, x, y, w));
    if (!c.ok) continue;
    EXPECT_DOUBLE_EQ(c.x, x);
    EXPECT_DOUBLE_EQ(c.y, y);
    EXPECT_DOUBLE_EQ(c.w, w);
  }
}

TEST_F(SpecialTaskPointsTest, PointFileAfterItsHeading) {
  WriteText("Data/points.txt", "X,Y,W\r\n1,2,3\r\nbroken\r\n4.5,5.5,6.5\r\n");
  CTskPointList pts;
  ASSERT_TRUE(Read_PointFile("C:\\Data\\points.txt", pts));
  ASSERT_EQ(2u, pts.Count());
  EXPECT_DOUBLE_EQ(4.5, pts.x[1]);
  EXPECT_DOUBLE_EQ(6.5, pts.w[1]);
  EXPECT_NE(m_debug.find("\n成功获得数据: 1.00, 2.00, 3.00"), std::string::npos) << m_debug;
  EXPECT_NE(m_debug.find("\n第 3 行解析错误: broken"), std::string::npos) << m_debug;
  m_debug.clear();
  Dump_Points(pts);
  EXPECT_EQ("\n\n本次数据检测\n 1.0000, 2.0000, 3.0000\n 4.5000, 5.5000, 6.5000", m_debug);
  EXPECT_FALSE(Read_PointFile("", pts));
  EXPECT_FALSE(Read_PointFile("C:\\Data\\missing.txt", pts));
  EXPECT_EQ(2u, pts.Count());
}

// A line of length 0.05 in steps of 0.01: six records, the last the end point; W on the parabola
// through both ends; the records those of the special task file.
TEST_F(SpecialTaskPointsTest, ParabolaLineRecords) {
  CFile file;
  ASSERT_TRUE(file.Open("C:\\Data\\line.bin", CFile::modeCreate | CFile::modeWrite));
  int count = 2;
  ASSERT_TRUE(Write_ParabolaLine(file, 1.0, 2.0, 0.0, 1.03, 2.04, 8.0, 0.01, count));
  EXPECT_FALSE(Write_ParabolaLine(file, 0, 0, 0, 1, 1, 1, 0.0, count));
  file.Close();
  EXPECT_EQ(2 + 6, count);
  const Bytes bytes = Read("Data/line.bin");
  ASSERT_EQ(6u * 52u, bytes.size());
  for (int j = 0; j < 6; ++j) {
    SCOPED_TRACE(j);
    const uint8_t* rec = bytes.data() + 52 * j;
    int32_t x = 0, y = 0, w = 0;
    std::memcpy(&x, rec + 32, 4);
    std::memcpy(&y, rec + 36, 4);
    std::memcpy(&w, rec + 40, 4);
    const double d = std::min(0.01 * j, 0.05);
    // Along the line: x grows 0.03 and y 0.04 over its length 0.05.
    EXPECT_NEAR(1000.0 * (1.0 + 0.6 * d), x, 1);
    EXPECT_NEAR(1000.0 * (2.0 + 0.8 * d), y, 1);
    EXPECT_NEAR(8000.0 * d * d / (0.05 * 0.05), w, 1);
    EXPECT_EQ(1, rec[48]);
  }
}

TEST_F(SpecialTaskPointsTest, StepOfEachGenerator) {
  CCmdCreateDentalFileTsk cmd;
  cmd.Set_Step(0.02);
  EXPECT_DOUBLE_EQ(0.02, cmd.m_doStep);
}

}  // namespace
}  // namespace autoprog_test

namespace autoprog_test {
namespace {

using kes::ui::DialogAccess;

// The record in the factory database editor as a one-cut set: Cancel keeps it; OK with a second
// cut checked takes the first cut's edited row back and says that only the first counts.
TEST_F(SpecialTaskPointsTest, RecordInTheDatabaseEditor) {
  std::filesystem::copy_file(std::filesystem::path(KES_BINARY_DIR) / "testdata/procdb/brennic.mdb",
                             Linux("Data/brennic.mdb"));
  CCmdCreateLatheTsk lathe;
  lathe.m_GY_oTrackParam.m_doOffset = 0.123;
  UINT opened = 0;
  driver.OnDialog([&](DialogAccess& d) {
    opened = d.TemplateId();
    d.Click(IDCANCEL, nullptr);
  });
  lathe.Edit_ParamDatabase();
  EXPECT_EQ(311u, opened);
  EXPECT_DOUBLE_EQ(0.123, double{lathe.m_GY_oTrackParam.m_doOffset});
  EXPECT_TRUE(Messages().empty());
  // OK takes the first cut's row back into the record, even with a second cut checked.
  driver.OnDialog([&](DialogAccess& d) {
    ASSERT_TRUE(d.SetCheck(275, true, nullptr));
    ASSERT_TRUE(d.SetText(281, "0.2", nullptr));  // the first row's offset
    ASSERT_TRUE(d.SetText(289, "7", nullptr));    // and its tracking
    d.Click(IDOK, nullptr);
  });
  lathe.Edit_ParamDatabase();
  ASSERT_EQ(1u, Messages().size());
  EXPECT_EQ("本车削轨迹只取 第一刀 轨迹!", Messages()[0]);
  EXPECT_DOUBLE_EQ(0.2, double{lathe.m_GY_oTrackParam.m_doOffset});
  EXPECT_EQ(7u, DWORD{lathe.m_GY_oTrackParam.m_dwVFSpeed});
  CCmdCreateSpiralKeyTsk key;
  driver.OnDialog([&](DialogAccess& d) { d.Click(IDOK, nullptr); });
  key.Edit_ParamDatabase();
  EXPECT_EQ(1u, Messages().size());
}

}  // namespace
}  // namespace autoprog_test
