// Closed polylines on the main road: WCP picks a closed LWPOLYLINE (with and without bulges) or
// an R12 POLYLINE, entered mid-segment or at a vertex, cut either way with either compensation
// side, and WST writes its task. Every motion record of the loop lies at the compensation from
// the contour (or is a sharp corner of the two offset sides), and the loop closes where it starts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/cad/cad.h"
#include "plugin/taskio/tests/TaskFileDecoder.h"

namespace taskio_test {
namespace {

constexpr double kOffset = 0.1;
// Records are whole micrometres.
constexpr double kTol = 0.0015;

struct Pt {
  double x, y;
};

struct RoadCase {
  const char* name;
  const char* drawing;  // under testdata/dxf
  Pt thread;            // threading point
  Pt entry;             // entry point on the contour
  Pt ccw;               // a point the counter-clockwise way from the entry
  Pt cw;                // a point the clockwise way
};

const double kS = std::sqrt(0.5);
const RoadCase kRoadCases[] = {
    {"rectangle, mid-segment", "closed_lwpolyline_r2000.dxf", {-5, 15}, {0, 15}, {0, 10}, {0, 20}},
    {"rectangle, at a vertex", "closed_lwpolyline_r2000.dxf", {55, -5}, {50, 0}, {50, 5}, {45, 0}},
    {"rectangle, at the first vertex", "closed_lwpolyline_r2000.dxf", {-5, -5}, {0, 0}, {5, 0}, {0, 5}},
    {"obround, mid-line", "obround_lwpolyline_r2018.dxf", {20, -5}, {20, 0}, {25, 0}, {15, 0}},
    {"obround, mid-arc", "obround_lwpolyline_r2018.dxf", {-15, 10}, {-10, 10}, {-10, 5}, {-10, 15}},
    {"obround, at a vertex", "obround_lwpolyline_r2018.dxf", {-5, 25}, {0, 20}, {-5, 20}, {5, 20}},
    {"obround, at the first vertex", "obround_lwpolyline_r2018.dxf", {-5, -5}, {0, 0}, {5, 0}, {-5, 0}},
    {"plate, mid-line", "plate_polyline_r12.dxf", {-5, 20}, {0, 20}, {0, 15}, {0, 25}},
    {"plate, mid-arc", "plate_polyline_r12.dxf", {60, -2}, {55 + 5 * kS, 5 - 5 * kS}, {60, 2}, {55, -1}},
    {"plate, at a vertex", "plate_polyline_r12.dxf", {65, 35}, {60, 35}, {65, 40}, {60, 30}},
    {"plate, at the first vertex", "plate_polyline_r12.dxf", {5, -5}, {5, 0}, {10, 0}, {0, 0}},
};

std::string Source(const std::string& rel) { return std::string(KES_SOURCE_DIR) + "/" + rel; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The one closed polyline of a fixture.
std::unique_ptr<AcDbPolyline> LoadContour(const std::string& path) {
  AcDbDatabase db;
  std::string msg;
  std::unique_ptr<AcDbPolyline> found;
  if (db.dxfIn(path.c_str(), &msg) != Acad::eOk) return found;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return found;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbPolyline* pl = AcDbPolyline::cast(ent);
    if (pl != nullptr && pl->isClosed()) found.reset(AcDbPolyline::cast(pl->clone()));
    ent->close();
  }
  ms->close();
  return found;
}

double DistanceTo(const AcDbPolyline& contour, const Pt& p) {
  AcGePoint3d on;
  contour.getClosestPointTo(AcGePoint3d(p.x, p.y, 0), on, false);
  return std::hypot(on.x - p.x, on.y - p.y);
}

// A sharp corner: at the compensation from the tangent lines of both sides of a vertex.
bool IsSharpCorner(const AcDbPolyline& contour, const Pt& p) {
  const unsigned n = contour.numVerts();
  double endParam = 0.0;
  contour.getEndParam(endParam);
  for (unsigned i = 0; i < n; ++i) {
    AcGePoint3d v;
    contour.getPointAt(i, v);
    AcGeVector3d in, out;
    contour.getFirstDeriv(i == 0 ? endParam - 1e-9 : static_cast<double>(i) - 1e-9, in);
    contour.getFirstDeriv(static_cast<double>(i) + 1e-9, out);
    auto lineDist = [&](const AcGeVector3d& d) {
      const AcGeVector3d u = d.normal();
      return std::fabs((p.x - v.x) * u.y - (p.y - v.y) * u.x);
    };
    if (std::hypot(p.x - v.x, p.y - v.y) < 3 * kOffset && std::fabs(lineDist(in) - kOffset) < kTol &&
        std::fabs(lineDist(out) - kOffset) < kTol)
      return true;
  }
  return false;
}

class ClosedPolylineRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost";
    exe = host + "/cadhost";
    ASSERT_TRUE(std::filesystem::exists(exe));
    ASSERT_TRUE(std::filesystem::exists(host + "/libkestrova.so"));
    // The module's folder is its data folder: a link to it in a folder of this test's own keeps
    // the task away from other runs.
    dir = std::filesystem::temp_directory_path() / ("kes_closedpl_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::create_symlink(host + "/libkestrova.so", dir / "libkestrova.so");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // WCP on the case with the side (201 left, 202 right) and the way (a point on it), then WST
  // picking the new path on its lead-in. The decoded task, or a failure with the host's log.
  ::testing::AssertionResult Run(const RoadCase& c, int side, const Pt& way, DecodedTask& task) {
    std::filesystem::remove_all(dir / "Work");
    const std::string script = (dir / "road.scr").string();
    {
      std::ofstream s(script);
      char line[128];
      s << "WCP\n%expect-dialog 204\n%check " << side << "\n%set 216 0.1\n%click 1\n";
      for (const Pt& p : {c.thread, c.entry, way}) {
        std::snprintf(line, sizeof line, "%.12g,%.12g\n", p.x, p.y);
        s << line;
      }
      std::snprintf(line, sizeof line, "%.12g,%.12g\n", (c.thread.x + c.entry.x) / 2, (c.thread.y + c.entry.y) / 2);
      s << "WST\n%expect-dialog 5\n%click 210\n" << line << "<enter>\n%answer ok\n";
    }
    const std::string log = (dir / "host.log").string();
    const std::string cmd = "\"" + exe + "\" \"" + Source(std::string("testdata/dxf/") + c.drawing) + "\" --module \"" +
                            (dir / "libkestrova.so").string() + "\" --script \"" + script + "\" > \"" + log + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string out = ReadAll(log);
    if (status != 0) return ::testing::AssertionFailure() << "cadhost status " << status << "\n" << out;
    if (out.find("生成轨迹失败") != std::string::npos) return ::testing::AssertionFailure() << out;
    std::string why;
    if (!DecodeTask(ReadBytes((dir / "Work" / "CN0.tsk").string()), task, &why))
      return ::testing::AssertionFailure() << why << "\n" << out;
    return ::testing::AssertionSuccess();
  }

  std::string exe;
  std::filesystem::path dir;
};

TEST_F(ClosedPolylineRoad, EveryLoopRecordLiesAtTheCompensationAndTheLoopCloses) {
  for (const RoadCase& c : kRoadCases) {
    const std::unique_ptr<AcDbPolyline> loaded = LoadContour(Source(std::string("testdata/dxf/") + c.drawing));
    ASSERT_TRUE(loaded) << c.drawing;
    const AcDbPolyline& contour = *loaded;
    for (int side : {201, 202}) {
      for (bool ccw : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (side == 201 ? ", left" : ", right") + (ccw ? ", ccw" : ", cw"));
        DecodedTask task;
        ASSERT_TRUE(Run(c, side, ccw ? c.ccw : c.cw, task));
        ASSERT_EQ(task.header.m_nKind, 1);
        // Lead-in, the loop, lead-out back to the threading point.
        ASSERT_GE(task.lines.size(), 5u) << DescribeTask(task);
        std::vector<Pt> pts;
        for (const tagTskLineRecord& r : task.lines) pts.push_back({c.thread.x + r.m_nX / 1000.0, c.thread.y + r.m_nY / 1000.0});
        const Pt last = pts.back();
        EXPECT_NEAR(last.x, c.thread.x, kTol) << DescribeTask(task);
        EXPECT_NEAR(last.y, c.thread.y, kTol);
        // The loop: from the lead-in's end round to the same point.
        const std::vector<Pt> loop(pts.begin(), pts.end() - 1);
        EXPECT_NEAR(loop.front().x, loop.back().x, kTol) << DescribeTask(task);
        EXPECT_NEAR(loop.front().y, loop.back().y, kTol);
        double area2 = 0.0, run = 0.0;
        for (size_t i = 0; i < loop.size(); ++i) {
          const Pt& p = loop[i];
          const double d = DistanceTo(contour, p);
          if (std::fabs(d - kOffset) > kTol) {
            EXPECT_TRUE(IsSharpCorner(contour, p)) << i << ": " << p.x << "," << p.y << " at " << d;
          }
          if (i > 0) {
            area2 += loop[i - 1].x * p.y - p.x * loop[i - 1].y;
            run += std::hypot(p.x - loop[i - 1].x, p.y - loop[i - 1].y);
          }
        }
        // Cut the picked way round; left compensation of a counter-clockwise loop is inside.
        EXPECT_EQ(area2 > 0, ccw);
        double contourLength = 0.0, endParam = 0.0;
        contour.getEndParam(endParam);
        contour.getDistAtParam(endParam, contourLength);
        // Round once: as long as the contour within the compensation's turn round the corners.
        EXPECT_NEAR(run, contourLength, 8 * kOffset + 0.01);
      }
    }
  }
}

}  // namespace
}  // namespace taskio_test
