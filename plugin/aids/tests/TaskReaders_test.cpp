// The development readers: WBN steps and task-file points as markers, the two XYUV surface
// models (checked against the wire's geometry), and the reference check's count.
#include <cmath>
#include <cstring>
#include <vector>

#include "plugin/aids/TaskReaders.h"
#include "plugin/aids/tests/AidsTestEnv.h"
#include "plugin/aids/tests/ImportTestUtil.h"
#include "plugin/taskio/TaskFileRecords.h"

namespace {

using aids_test::AidsTest;
using aids_test::Drawn;
using aids_test::DrawnEntities;

constexpr double kEps = 1e-9;

// A task file: header of the kind with the counts, the parameter records, then the records.
std::string TaskBytes(int kind, int params, int announced, const std::vector<std::vector<int32_t>>& records) {
  tagTskFileHeader h;
  h.Init();
  h.m_nKind = kind;
  h.m_nParamCount = params;
  h.m_nLineCount = announced;
  std::string out(reinterpret_cast<const char*>(&h), sizeof h);
  out.append(size_t(params) * 512, '\0');
  const size_t size = kind == 2 ? 52 : 20;
  for (const auto& r : records) {
    std::string rec(size, '\0');
    const size_t at = kind == 2 ? 32 : 8;
    std::memcpy(&rec[at], r.data(), r.size() * 4);
    out += rec;
  }
  return out;
}

class TaskReadersTest : public AidsTest {
 protected:
  std::string Linux(const char* name) { return m_root + "/d/DATA/" + name; }
  std::vector<AcGePoint3d> Markers() {
    std::vector<AcGePoint3d> out;
    for (const Drawn& d : DrawnEntities())
      if (d.kind == Drawn::kPoint) out.push_back(d.a);
    return out;
  }
};

TEST_F(TaskReadersTest, WbnBytesStepOneMicrometreEach) {
  aids_test::WriteText(Linux("a.wbn"), std::string("\x50\xF0\x80", 3));
  Script({"D:\\DATA\\a.wbn"});
  CCmdLoadWBN wbn;
  ASSERT_TRUE(wbn.LoadWBN());
  const std::vector<AcGePoint3d> m = Markers();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_LT(m[0].distanceTo(AcGePoint3d(0, 0, 0)), kEps);
  EXPECT_LT(m[1].distanceTo(AcGePoint3d(0.001, 0.001, 0)), kEps);
  EXPECT_LT(m[2].distanceTo(AcGePoint3d(0, 0, 0)), kEps);
  EXPECT_LT(m[3].distanceTo(AcGePoint3d(0, 0, 0)), kEps);  // 0x80: no step, still a marker
  EXPECT_NE(Output().find("\n总共4个节点!\n"), std::string::npos);
  Script({"D:\\DATA\\none.wbn"});
  EXPECT_FALSE(wbn.LoadWBN());
  EXPECT_NE(Output().find("Couldn't open source file:"), std::string::npos);
  Script({"<esc>"});
  EXPECT_FALSE(wbn.LoadWBN());
}

TEST_F(TaskReadersTest, TaskRecordsBecomeMarkers) {
  CCmdLoadTskXYUV reader;
  EXPECT_EQ(std::string((LPCTSTR)reader.m_strTaskFile), "D:\\DATA\\Work\\CN0.tsk");
  reader.m_strTaskFile = "D:\\DATA\\t.tsk";
  // Plane records after one parameter record; the header announces more than the file holds.
  aids_test::WriteText(Linux("t.tsk"), TaskBytes(1, 1, 5, {{2500, -1000}, {0, 0}}));
  ASSERT_TRUE(reader.LoadTask());
  std::vector<AcGePoint3d> m = Markers();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_LT(m[0].distanceTo(AcGePoint3d(2.5, -1.0, 0)), kEps);
  // XYUV records: a lower marker at z 0 and an upper one at the upper offset.
  aids_test::WriteText(Linux("t.tsk"), TaskBytes(2, 0, 1, {{1000, 2000, 0, 0}}));
  ASSERT_TRUE(reader.LoadTask());
  m = Markers();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_DOUBLE_EQ(m[2].z, 0.0);
  EXPECT_DOUBLE_EQ(m[3].z, 15.0);
  EXPECT_NEAR(m[2].y, 2.0, kEps);  // a vertical wire: both over the same y
  EXPECT_NEAR(m[3].x, m[2].x, kEps);
  // Another kind: the message; a missing file: the host's error and FALSE.
  aids_test::WriteText(Linux("t.tsk"), TaskBytes(3, 0, 0, {}));
  driver->Push("%answer ok");
  EXPECT_TRUE(reader.LoadTask());
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "不是XYUV!");
  reader.m_strTaskFile = "D:\\DATA\\none.tsk";
  EXPECT_FALSE(reader.LoadTask());
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// The wire runs from the lower to the upper surface along its tilt: upper - lower is the tilt's
// tangents times the thickness in both models, and they differ only in the lower point's x.
TEST_F(TaskReadersTest, SurfaceModelsFollowTheWire) {
  CCmdLoadWBN wbn;
  wbn.SetMachine(200, 56, 10, 19.5, 0.5);
  struct {
    double X, Y, U, V;
  } cases[] = {{0, 0, 0, 0}, {1500, -2500, 0, 0}, {10000, 20000, 3000, -4000}, {-5000, 0, -8000, 8000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.U);
    AcGePoint2d lo0, up0, lo1, up1;
    wbn.XyuvToSurfaces0(c.X, c.Y, c.U, c.V, lo0, up0);
    wbn.XyuvToSurfaces1(c.X, c.Y, c.U, c.V, lo1, up1);
    const double tU = c.U / 1000 / 200, tV = c.V / 1000 / 200;
    EXPECT_NEAR(up0.x - lo0.x, tU * 10, kEps);
    EXPECT_NEAR(up0.y - lo0.y, tV * 10, kEps);
    EXPECT_NEAR(up1.x - lo1.x, tU * 10, kEps);
    EXPECT_NEAR(lo0.y, lo1.y, kEps);
    EXPECT_NEAR(lo0.y, c.Y / 1000 + tV * 56, kEps);
    if (c.U == 0 && c.V == 0) {
      EXPECT_LT(lo0.distanceTo(AcGePoint2d(c.X / 1000, c.Y / 1000)), kEps);
      EXPECT_LT(up0.distanceTo(lo0), kEps);
      EXPECT_LT(lo1.distanceTo(lo0), kEps);
    } else {
      EXPECT_GT(std::fabs(lo0.x - lo1.x), 1e-6);
    }
  }
  double x, y, u, v;
  ASSERT_TRUE(ParseXYUVLine("1.5, -2,3e1,4", x, y, u, v));
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, -2);
  EXPECT_EQ(u, 30);
  EXPECT_EQ(v, 4);
  EXPECT_FALSE(ParseXYUVLine("1,2,3", x, y, u, v));
}

TEST_F(TaskReadersTest, ChecksCountTheRecordsTheyRead) {
  aids_test::WriteText(Linux("c.txt"), "0,0,0,0\n1,2,3,4\nno numbers\n5,6,7,8\n");
  driver->Push("%file D:\\DATA\\c.txt");
  CCmdLoadWBN wbn;
  wbn.CheckTextFile();
  EXPECT_NE(Output().find("\n提示: 此锥度轨迹中，单表面轨迹由3条线段组成!\n"), std::string::npos) << Output();
  aids_test::WriteText(Linux("c.tsk"), TaskBytes(2, 2, 2, {{0, 0, 0, 0}, {100, 100, 0, 0}}));
  driver->Push("%file D:\\DATA\\c.tsk");
  wbn.CheckTskFile();
  EXPECT_NE(Output().find("由2条线段组成"), std::string::npos);
  EXPECT_DOUBLE_EQ(wbn.m_doGuideDist, 266.7);
  EXPECT_EQ(Markers().size(), 0u);  // the checks draw nothing
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
