// Drawings as CAD programs write them, on the main road through the host: WCP picks a closed
// LWPOLYLINE (with and without bulges) or an R12 POLYLINE, entered mid-segment or at a vertex,
// cut either way with either compensation side, or a slot of a block reference after EXPLODE,
// and WST writes its task. Every motion record of the loop lies at the compensation from the
// contour (or is a sharp corner of the two offset sides), and the loop closes where it starts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/cad/cad.h"
#include "platform/cad/ed/testing/HostFolder.h"
#include "common/taskio/testing/TaskFileDecoder.h"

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

// Even-odd test against the contour sampled finely.
bool Inside(const AcDbPolyline& contour, const Pt& p) {
  double endParam = 0.0, length = 0.0;
  contour.getEndParam(endParam);
  contour.getDistAtParam(endParam, length);
  const int n = 2000;
  bool in = false;
  AcGePoint3d a;
  contour.getPointAtDist(0.0, a);
  for (int i = 1; i <= n; ++i) {
    AcGePoint3d b;
    contour.getPointAtDist(length * i / n, b);
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    a = b;
  }
  return in;
}

// The task's loop round a contour: lead-in, records at the compensation (or sharp corners),
// closing where it starts and cut the given way, lead-out to the threading point.
void CheckLoop(const AcDbPolyline& contour, const Pt& thread, const DecodedTask& task, bool left, bool ccw) {
  ASSERT_EQ(task.header.m_nKind, 1);
  // Lead-in, the loop, lead-out back to the threading point.
  ASSERT_GE(task.lines.size(), 5u) << DescribeTask(task);
  std::vector<Pt> pts;
  for (const tskfile::LineXY& r : task.lines) pts.push_back({thread.x + r.m_nX / 1000.0, thread.y + r.m_nY / 1000.0});
  const Pt last = pts.back();
  EXPECT_NEAR(last.x, thread.x, kTol) << DescribeTask(task);
  EXPECT_NEAR(last.y, thread.y, kTol);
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
  // Inside or outside the contour all along, by the side.
  size_t inside = 0;
  for (const Pt& p : loop) inside += Inside(contour, p) ? 1 : 0;
  EXPECT_EQ(inside, left == ccw ? loop.size() : 0u);
  double contourLength = 0.0, endParam = 0.0;
  contour.getEndParam(endParam);
  contour.getDistAtParam(endParam, contourLength);
  // Round once: as long as the contour within the compensation's turn round the corners.
  EXPECT_NEAR(run, contourLength, 8 * kOffset + 0.01);
}

class DrawingRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost";
    exe = host + "/cadhost";
    ASSERT_TRUE(std::filesystem::exists(exe));
    ASSERT_TRUE(std::filesystem::exists(host + "/libkestrova.so"));
    // The module's folder is its data folder: the module placed in a folder of this test's own
    // keeps the task away from other runs.
    dir = std::filesystem::temp_directory_path() / ("kes_road_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string why;
    ASSERT_TRUE(kes_testing::PrepareHostFolder(host, dir, &why)) << why;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the host on a drawing with a script; the decoded task it saved, or a failure with the
  // host's transcript.
  ::testing::AssertionResult Run(const std::string& drawing, const std::string& scriptText, DecodedTask& task,
                                 std::string* transcript = nullptr, const std::string& moreArgs = "") {
    std::filesystem::remove(dir / "road.tsk");
    const std::string script = (dir / "road.scr").string();
    std::ofstream(script) << scriptText;
    const std::string log = (dir / "host.log").string();
    const std::string cmd = "\"" + exe + "\" \"" + drawing + "\" --module \"" + (dir / "libkestrova.so").string() +
                            "\" --script \"" + script + "\"" + moreArgs + " > \"" + log + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string out = ReadAll(log);
    if (transcript) *transcript = out;
    if (status != 0) return ::testing::AssertionFailure() << "cadhost status " << status << "\n" << out;
    if (out.find("生成轨迹失败") != std::string::npos) return ::testing::AssertionFailure() << out;
    std::string why;
    if (!DecodeTask(ReadBytes((dir / "road.tsk").string()), task, &why))
      return ::testing::AssertionFailure() << why << "\n" << out;
    return ::testing::AssertionSuccess();
  }

  // WCP on the case with the side (201 left, 202 right) and the way (a point on it), then WST
  // picking the new path on its lead-in.
  ::testing::AssertionResult Run(const RoadCase& c, int side, const Pt& way, DecodedTask& task) {
    std::ostringstream s;
    char line[128];
    s << "WCP\n%expect-dialog 204\n%check " << side << "\n%set 216 0.1\n%click 1\n";
    for (const Pt& p : {c.thread, c.entry, way}) {
      std::snprintf(line, sizeof line, "%.12g,%.12g\n", p.x, p.y);
      s << line;
    }
    // Every case is threaded outside its contour: cut inside (left of the counter-clockwise way),
    // the lead-in crosses the contour and the path is made on Yes.
    const bool ccw = way.x == c.ccw.x && way.y == c.ccw.y;
    if ((side == 201) == ccw) s << "%answer yes\n";
    s << SendLines(c.thread, c.entry);
    return Run(Source(std::string("testdata/dxf/") + c.drawing), s.str(), task);
  }

  // WST saving the task to a file of this test's own (no controller is signalled), picking the
  // path in the middle of its lead-in.
  std::string SendLines(const Pt& thread, const Pt& entry) const {
    char line[128];
    std::snprintf(line, sizeof line, "%.12g,%.12g\n", (thread.x + entry.x) / 2, (thread.y + entry.y) / 2);
    return "WST\n%expect-dialog 5\n%file " + (dir / "road.tsk").string() + "\n%click 211\n" + line + "<enter>\n";
  }

  std::string exe;
  std::filesystem::path dir;
};

TEST_F(DrawingRoad, EveryLoopRecordLiesAtTheCompensationAndTheLoopCloses) {
  for (const RoadCase& c : kRoadCases) {
    const std::unique_ptr<AcDbPolyline> loaded = LoadContour(Source(std::string("testdata/dxf/") + c.drawing));
    ASSERT_TRUE(loaded) << c.drawing;
    const AcDbPolyline& contour = *loaded;
    for (int side : {201, 202}) {
      for (bool ccw : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (side == 201 ? ", left" : ", right") + (ccw ? ", ccw" : ", cw"));
        DecodedTask task;
        ASSERT_TRUE(Run(c, side, ccw ? c.ccw : c.cw, task));
        CheckLoop(contour, c.thread, task, side == 201, ccw);
      }
    }
  }
}

}  // namespace
}  // namespace taskio_test

namespace taskio_test {
namespace {

TEST_F(DrawingRoad, AnExplodedBlockReferenceIsCutRoundItsSlot) {
  // The fixture's script explodes the reference turned by 30 degrees and cuts round its slot
  // counter-clockwise with left compensation (inside); WST sends it.
  std::string script = ReadAll(Source("testdata/dxf/explode_wcp.scr"));
  const Pt thread{24.3301270189, 17.5}, entry{25.5801270189, 15.3349364905};
  script += SendLines(thread, entry);
  DecodedTask task;
  std::string transcript;
  ASSERT_TRUE(Run(Source("testdata/dxf/blocks.dxf"), script, task, &transcript));
  // The transcript: the import line, then each prompt with the script's answer.
  EXPECT_NE(transcript.find("2 entities not imported: 1 ATTDEF, 1 ATTRIB\nCommand: EXPLODE\nSelect objects: 23.0801270189,19.6650635095\n"),
            std::string::npos)
      << transcript;
  EXPECT_NE(transcript.find("请输入穿丝点坐标:24.3301270189,17.5"), std::string::npos) << transcript;
  // The slot of the block (0,-2.5)-(10,2.5) with half circles, turned 30 degrees to (20,15).
  AcDbPolyline slot;
  slot.addVertexAt(0, AcGePoint2d(0, -2.5), 0.0, -1, -1);
  slot.addVertexAt(1, AcGePoint2d(10, -2.5), 1.0, -1, -1);
  slot.addVertexAt(2, AcGePoint2d(10, 2.5), 0.0, -1, -1);
  slot.addVertexAt(3, AcGePoint2d(0, 2.5), 1.0, -1, -1);
  slot.setClosed(true);
  ASSERT_EQ(slot.transformBy(AcGeMatrix3d::translation(AcGeVector3d(20, 15, 0)) *
                             AcGeMatrix3d::rotation(M_PI / 6, AcGeVector3d::kZAxis)),
            Acad::eOk);
  CheckLoop(slot, thread, task, true, true);
}

// A value as printf writes what is no number: "nan", "-nan(0x8)", "inf", "-inf" ...
bool IsNoNumber(std::string value) {
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
  size_t at = value.find_first_not_of(" \t+-");
  std::string lower;
  for (char ch : value.substr(at == std::string::npos ? value.size() : at))
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower.rfind("nan", 0) == 0 || lower == "inf" || lower == "infinity";
}

// WCP and WST as a careless user drives them: "nan", "inf" and overflows typed into the pulse
// width, the speed limit and the jump speed are refused and the dialogs stay open, so the task,
// the exported drawing and the settings written afterwards hold finite numbers only.
TEST_F(DrawingRoad, TextsThatAreNoNumbersReachNoFile) {
  const RoadCase& c = kRoadCases[0];
  const char* bad[] = {"nan", "inf", "-inf", "1e999", "NaN(1)"};
  std::ostringstream s;
  int refused = 0;
  s << "WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n";
  for (int field : {282, 1064})
    for (const char* text : bad) {
      s << "%set " << field << " " << text << "\n%click 1\n%expect-dialog 204\n";
      ++refused;
    }
  // A negative pulse width would wrap round in the record's unsigned field.
  s << "%set 282 -1\n%click 1\n%expect-dialog 204\n%set 282 30\n%set 1064 200\n%click 1\n";
  char line[128];
  for (const Pt& p : {c.thread, c.entry, c.ccw}) {
    std::snprintf(line, sizeof line, "%.12g,%.12g\n", p.x, p.y);
    s << line;
  }
  // Threaded outside, cut inside: the lead-in's question answered Yes.
  s << "%answer yes\nWST\n%expect-dialog 5\n";
  for (const char* text : bad) {
    // The file is chosen first, then the jump speed read.
    s << "%file " << (dir / "road.tsk").string() << "\n%set 213 " << text << "\n%click 211\n%expect-dialog 5\n";
    ++refused;
  }
  s << "%set 213 12\n" << SendLines(c.thread, c.entry).substr(std::string("WST\n%expect-dialog 5\n").size());
  DecodedTask task;
  std::string transcript;
  const std::string dxf = (dir / "out.dxf").string();
  ASSERT_TRUE(Run(Source(std::string("testdata/dxf/") + c.drawing), s.str(), task, &transcript,
                  " --dxf-out \"" + dxf + "\""));
  int said = 0;
  for (size_t at = 0; (at = transcript.find("Please enter a number.", at)) != std::string::npos; ++at) ++said;
  EXPECT_EQ(said, refused) << transcript;
  EXPECT_NE(transcript.find("Please enter a number between 0 and 536870912."), std::string::npos) << transcript;
  // The task: its length and every speed finite, the pulse width the 30 us typed (code 119).
  EXPECT_TRUE(std::isfinite(task.header.m_doLength));
  ASSERT_FALSE(task.params.empty());
  for (const tskfile::ParamRecord& p : task.params) EXPECT_TRUE(std::isfinite(p.m_doLimitSpeed));
  EXPECT_EQ(task.params.back().m_dwPulseWidth, 119u);
  EXPECT_EQ(task.params.back().m_doLimitSpeed, 200.0);
  // The settings and the drawing as text.
  const std::string ini = ReadAll((dir / "VoskArx.INI").string());
  EXPECT_FALSE(ini.empty());
  std::istringstream iniLines(ini);
  for (std::string l; std::getline(iniLines, l);)
    if (l.find('=') != std::string::npos) {
      EXPECT_FALSE(IsNoNumber(l.substr(l.find('=') + 1))) << l;
    }
  const std::string drawing = ReadAll(dxf);
  ASSERT_FALSE(drawing.empty());
  std::istringstream dxfLines(drawing);
  for (std::string l; std::getline(dxfLines, l);) EXPECT_FALSE(IsNoNumber(l)) << l;
}

}  // namespace
}  // namespace taskio_test
