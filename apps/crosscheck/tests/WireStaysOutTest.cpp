// Drawings where the wire came into the part: entries within the compensation of an inner corner,
// fillets smaller than the compensation, and parts narrower than the wire's path. cadhost's WCP
// and Horvik's closed path either cut a pass that keeps the compensation from the drawn contour,
// closes and runs the way picked, or say why they cut nothing and write nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/cadhost/tests/HostCopy.h"
#include "apps/crosscheck/tests/CutReading.h"
#include "apps/horvik/tests/HorvikProgram.h"
#include "common/taskio/testing/TaskFileDecoder.h"

using namespace crosscheck;

namespace {

constexpr double kComp = 0.1;

// ---------------------------------------------------------------- the drawings

// The plate with a notch: 40 x 30, the notch 10 wide from the top edge down to y 20.
const std::vector<Vertex> kNotchPlate = {{0, 0, 0},   {40, 0, 0},  {40, 30, 0}, {25, 30, 0},
                                         {25, 20, 0}, {15, 20, 0}, {15, 30, 0}, {0, 30, 0}};

// The notch plate as one closed polyline with fillets of radius r at (40,0), (40,30) and (25,20).
std::vector<Vertex> FilletPlate(double r) {
  const double b = std::tan(kPi / 8);
  return {{0, 0, 0},         {40 - r, 0, b}, {40, r, 0},      {40, 30 - r, b}, {40 - r, 30, 0}, {25, 30, 0},
          {25, 20 + r, -b},  {25 - r, 20, 0}, {15, 20, 0},    {15, 30, 0},     {0, 30, 0}};
}

// The plate whose top edge holds a slot 0.15 wide reaching down to y 22.
const std::vector<Vertex> kSlotPlate = {{0, 0, 0},      {40, 0, 0},  {40, 30, 0}, {20.15, 30, 0},
                                        {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};

// The keyhole: a slit of no width from the bottom edge at (20,0) up to a hole of radius 5.
const std::vector<Vertex> kKeyhole = {{0, 0, 0},    {20, 0, 0},  {20, 10, -1}, {20, 20, -1}, {20, 10, 0},
                                      {20, 0, 0},   {40, 0, 0},  {40, 30, 0},  {0, 30, 0}};

// The python lines that draw a closed vertex loop as LINEs (bulge 0 only) or as one closed
// LWPOLYLINE.
std::string LinesScript(const std::vector<Vertex>& v) {
  std::ostringstream py;
  py << "pts = [";
  for (const Vertex& p : v) py << "(" << p.x << ", " << p.y << "), ";
  py << "]\nfor i in range(len(pts)): msp.add_line(pts[i], pts[(i + 1) % len(pts)])\n";
  return py.str();
}

std::string PolylineScript(const std::vector<Vertex>& v) {
  std::ostringstream py;
  py.precision(17);
  py << "msp.add_lwpolyline([";
  for (const Vertex& p : v) py << "(" << p.x << ", " << p.y << ", " << p.bulge << "), ";
  py << "], format='xyb', close=True)\n";
  return py.str();
}

// ---------------------------------------------------------------- the cases

struct Cut {
  const char* name;
  Pt thread, entry, way;
  bool right;
  bool ccw;  // the way the picks run round the part, seen from above
  // Extra picks after the way (where a walk stops at a branch).
  std::vector<Pt> more;
};

enum class Expect { Cut, Refuse };

class WireStaysOut : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("wirestaysout_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
    else std::printf("files to look at: %s\n", dir.c_str());
  }

  std::string Drawing(const std::string& name, const std::string& body) {
    const std::string file = (dir / (name + ".dxf")).string();
    const fs::path py = dir / "draw.py";
    std::ofstream(py) << "import ezdxf\ndoc = ezdxf.new('R2000')\nmsp = doc.modelspace()\n"
                      << body << "doc.saveas(r'" << file << "')\n";
    EXPECT_EQ(Shell("/usr/bin/python3 " + py.string() + " >" + (dir / "py.txt").string() + " 2>&1"), 0)
        << ReadText(dir / "py.txt");
    return file;
  }

  // Checks a pass (lead-in end round to the pass end) and its lead-in and lead-out from the
  // threading point against the drawn contour.
  void ExpectClear(const std::vector<Vertex>& contour, const Cut& c, const std::vector<Pt>& loop, double distance) {
    ASSERT_GE(loop.size(), 3u);
    double lo = 1e300;
    Pt low{0, 0};
    auto sample = [&](const Pt& a, const Pt& b, double need) {
      for (int k = 0; k <= 10; ++k) {
        const Pt s{a.x + (b.x - a.x) * k / 10, a.y + (b.y - a.y) * k / 10};
        const double d = DistanceToContour(contour, s);
        EXPECT_GE(d, need - kTol) << "at " << s.x << "," << s.y;
        if (d < lo) lo = d, low = s;
      }
    };
    for (size_t i = 0; i + 1 < loop.size(); ++i) sample(loop[i], loop[i + 1], distance);
    // The threading point is the user's: the leads keep what it keeps, up to the compensation.
    const double lead = std::fmin(distance, DistanceToContour(contour, c.thread));
    sample(c.thread, loop.front(), lead);
    sample(loop.back(), c.thread, lead);
    EXPECT_NEAR(loop.back().x, loop.front().x, kTol);
    EXPECT_NEAR(loop.back().y, loop.front().y, kTol);
    EXPECT_EQ(Area2(loop) > 0, c.ccw);
  }

  // cadhost: WCP with the compensation on the side, then WST writing the task. Gives the pass
  // loop (empty when no task was written) and what cadhost printed.
  std::vector<Pt> CutWithCadhost(const std::string& dxf, const Cut& c, std::string& printed) {
    const fs::path task = dir / "wcp.tsk", script = dir / "wcp.scr";
    fs::remove(task);
    const Pt mid{(c.thread.x + c.entry.x) / 2, (c.thread.y + c.entry.y) / 2};
    std::string text = std::string("WCP\n%expect-dialog 204\n%check ") + (c.right ? "202" : "201") +
                       "\n%set 216 0.1\n%click 1\n" + Coord(c.thread) + Coord(c.entry) + Coord(c.way);
    for (const Pt& p : c.more) text += Coord(p);
    text += "WST\n%expect-dialog 5\n%file " + task.string() + "\n%click 211\n" + Coord(mid) + "<enter>\n";
    std::ofstream(script) << text;
    const fs::path out = dir / "cadhost.txt";
    EXPECT_EQ(Shell(std::string(HostCopy()) + " " + dxf + " --headless --script " + script.string() + " >" +
                    out.string() + " 2>&1"),
              0);
    printed = ReadText(out);
    std::vector<Pt> loop;
    if (!fs::exists(task)) return loop;
    taskio_test::DecodedTask decoded;
    std::string why;
    EXPECT_TRUE(taskio_test::DecodeTask(taskio_test::ReadBytes(task.string()), decoded, &why)) << why;
    for (size_t i = 0; i + 1 < decoded.lines.size(); ++i)
      loop.push_back({c.thread.x + decoded.lines[i].m_nX / 1000.0, c.thread.y + decoded.lines[i].m_nY / 1000.0});
    if (!decoded.lines.empty()) {
      EXPECT_EQ(decoded.lines.back().m_nX, 0);
      EXPECT_EQ(decoded.lines.back().m_nY, 0);
    }
    return loop;
  }

  // Horvik: the drawing imported, its closed path by chain, sent as an NC program to a file.
  // Gives the compensated moves (none when nothing was written) and what Horvik printed.
  NcPass CutWithHorvik(const std::string& dxf, const Cut& c, std::string& printed) {
    const fs::path nc = dir / "horvik.tsk", script = dir / "horvik.scr";
    fs::remove(nc);
    const Pt mid{(c.thread.x + c.entry.x) / 2, (c.thread.y + c.entry.y) / 2};
    std::string text = "%file " + dxf + "\n%command 34060\nPATHLINKCLOSED\n" + Coord(c.thread) + Coord(c.entry) +
                       "%move " + Coord(c.way) + Coord(c.way);
    for (const Pt& p : c.more) text += "%move " + Coord(p) + Coord(p);
    text += std::string(c.right ? "R" : "L") + "\nSENDCUTTASK\n%file " + nc.string() + "\n%click 1017\n" + Coord(mid) +
            "%dialog 203\n%click 1\n";
    std::ofstream(script) << text;
    const fs::path out = dir / "horvik.txt";
    EXPECT_EQ(Shell("cd " + dir.string() + " && " + HorvikExe() + " --script " + script.string() + " >" + out.string() +
                    " 2>&1"),
              0);
    printed = ReadText(out);
    NcPass pass;
    std::string why;
    if (fs::exists(nc)) EXPECT_TRUE(ReadNc(ReadText(nc), c.thread, pass, why)) << why << ReadText(nc);
    return pass;
  }

  void ExpectCadhost(const std::vector<Vertex>& contour, const std::string& dxf, const Cut& c, Expect e) {
    SCOPED_TRACE(std::string("cadhost ") + c.name);
    std::string printed;
    const std::vector<Pt> loop = CutWithCadhost(dxf, c, printed);
    if (e == Expect::Refuse) {
      EXPECT_TRUE(loop.empty()) << "a task was written";
      EXPECT_NE(printed.find("会切入工件"), std::string::npos) << printed;
      return;
    }
    ASSERT_FALSE(loop.empty()) << printed;
    ExpectClear(contour, c, loop, kComp);
  }

  fs::path dir;
};

// ---------------------------------------------------------------- the findings

// Entries within the compensation of the notch's inner corner (25,20): the pass starts and ends
// at the offset corner (24.9,20.1) and never reaches past the walls.
TEST_F(WireStaysOut, EntryNearAnInnerCornerStartsAtTheOffsetCorner) {
  const std::string dxf = Drawing("notch", LinesScript(kNotchPlate));
  struct Row {
    Cut cut;
    bool atCorner;  // the pass starts at the offset corner
  } rows[] = {
      {{"0.05 after", {24.95, 21.6}, {24.95, 20}, {22.45, 20}, true, true, {}}, true},
      {{"0.02 after", {24.95, 21.6}, {24.98, 20}, {22.45, 20}, true, true, {}}, true},
      {{"0.09 after", {24.95, 21.6}, {24.91, 20}, {22.45, 20}, true, true, {}}, true},
      {{"0.05 before, clockwise, left", {24.95, 21.6}, {25, 20.05}, {25, 22}, false, false, {}}, true},
      {{"0.05 before, towards the corner", {24.95, 21.6}, {25, 20.05}, {25, 20.01}, true, true, {}}, true},
      {{"at the corner", {24.95, 21.6}, {25, 20}, {22.45, 20}, true, true, {}}, true},
      {{"0.2 after", {24.8, 21.6}, {24.8, 20}, {22.45, 20}, true, true, {}}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cut.name);
    std::string printed;
    const std::vector<Pt> loop = CutWithCadhost(dxf, r.cut, printed);
    ASSERT_FALSE(loop.empty()) << printed;
    ExpectClear(kNotchPlate, r.cut, loop, kComp);
    if (r.atCorner) {
      EXPECT_NEAR(loop.front().x, 24.9, kTol);
      EXPECT_NEAR(loop.front().y, 20.1, kTol);
    }
  }
}

// Fillets smaller than the compensation at two outer corners and the inner corner, offset to
// either side: a fillet that vanishes on the compensated side goes, and its neighbours meet as at
// a sharp corner.
TEST_F(WireStaysOut, FilletSmallerThanTheCompensationVanishes) {
  for (double r : {0.001, 0.002, 0.005, 0.01}) {
    const std::vector<Vertex> plate = FilletPlate(r);
    const std::string dxf = Drawing("fillet", PolylineScript(plate));
    const Cut cuts[] = {
        {"right", {20, -2}, {20, 0}, {30, 0}, true, true, {}},
        {"left", {20, 2}, {20, 0}, {30, 0}, false, true, {}},
    };
    for (const Cut& c : cuts) {
      SCOPED_TRACE("r " + std::to_string(r));
      ExpectCadhost(plate, dxf, c, Expect::Cut);
    }
  }
}

// A slot narrower than the wire's path entered at its end, and a slit of no width: nothing is
// cut and the user is told where. Entered from outside, the slot is bridged.
TEST_F(WireStaysOut, PartNarrowerThanTheWirePathIsRefused) {
  const std::string slot = Drawing("slot", LinesScript(kSlotPlate));
  ExpectCadhost(kSlotPlate, slot, {"slot end", {20.075, 26}, {20.075, 22}, {20.01, 22}, true, true, {}}, Expect::Refuse);
  ExpectCadhost(kSlotPlate, slot, {"slot from outside", {10, -2}, {10, 0}, {20, 0}, true, true, {}}, Expect::Cut);
  const std::string keyhole = Drawing("keyhole", PolylineScript(kKeyhole));
  ExpectCadhost(kKeyhole, keyhole, {"keyhole", {10, -2}, {10, 0}, {15, 0}, true, true, {}}, Expect::Refuse);
}

}  // namespace
