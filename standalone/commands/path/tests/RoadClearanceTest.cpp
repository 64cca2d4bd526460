// The look at a part narrower than the wire's path on the roads that write binary tasks: the
// passes of a multi-pass path (CREATENTIMES3B) and the lower and upper faces of a taper path
// (PATH4AXIS) are held to the drawn contour before SENDCUTTASKNTIMES and SENDPATH4AXIS write them.
// A slot entered at its end and a keyhole are named; a plate, and the slot entered from outside,
// pass, and then every point they write keeps the wire offset from the drawn contour and the
// pass goes all the way round the part.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/NcTrack.h"
#include "standalone/path/NcTrack4Axis.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/TaperTestUtil.h"

namespace fs = std::filesystem;

namespace {

constexpr double kComp = 0.1;

// Distance from p to the segment ab.
double SegDist(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / l2 : 0.0;
  t = std::fmin(1.0, std::fmax(0.0, t));
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// Distance from p to a contour of lines (the first step is the entry, the threading point aside).
double ToContour(const std::vector<PathStep>& c, double x, double y) {
  double best = 1e300;
  for (size_t i = 0; i + 1 < c.size(); ++i) best = std::fmin(best, SegDist(x, y, c[i].x, c[i].y, c[i + 1].x, c[i + 1].y));
  return best;
}

const std::vector<PathStep> kSlotEnd = {{20.075, 22}, {20, 22},    {20, 30},    {0, 30},     {0, 0},
                                        {40, 0},      {40, 30},    {20.15, 30}, {20.15, 22}, {20.075, 22}};
const std::vector<PathStep> kSlotOutside = {{10, 0},  {40, 0},  {40, 30}, {20.15, 30}, {20.15, 22},
                                            {20, 22}, {20, 30}, {0, 30},  {0, 0},      {10, 0}};
const std::vector<PathStep> kPlate = {{10, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}, {10, 0}};
// A slit of no width from (20,0) up to (20,10) and back down beside a plate's bottom edge.
const std::vector<PathStep> kKeyhole = {{10, 0}, {20, 0}, {20, 10}, {20, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}, {10, 0}};

struct Row {
  const char* name;
  double tx, ty;  // threading point
  const std::vector<PathStep>* contour;
  passclear::Fault multiPass, taper;  // what each road finds
  double fx, fy, within;  // where a fault is named
  // Where the multi-pass leads from the threading point run to, when not to the entry.
  std::optional<PathStep> leadTo = std::nullopt;
};

// The multi-pass builder and the taper engine bridge a slot they meet from outside. Entered at its
// end, the multi-pass passes go across the slot's mouth, their leads running up the slot's middle
// from the threading point inside it, as the one-pass road's does; the taper road names the slot.
const Row kRows[] = {
    {"slot entered at its end", 20.075, 26, &kSlotEnd, passclear::Fault::None, passclear::Fault::TooNear, 20.075, 26, 4.1,
     PathStep{20.075, 30.2}},
    {"slot entered from outside", 10, -2, &kSlotOutside, passclear::Fault::None, passclear::Fault::None, 0, 0, 0},
    {"plate", 10, -2, &kPlate, passclear::Fault::None, passclear::Fault::None, 0, 0, 0},
    {"keyhole", 10, -2, &kKeyhole, passclear::Fault::Crossing, passclear::Fault::Crossing, 20, 5, 5},
};

// The plate's outer corners, which every pass goes round.
const double kCorners[4][2] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};

class RoadClearance : public path_test::PathFixture {
protected:
  void SetUp() override {
    PathFixture::SetUp();
    dir_ = fs::path(::testing::TempDir()) / ("horvik_roads_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Plugin");
    savedFolder_ = g_pNcSettings->m_strProgramFolder;
    g_pNcSettings->m_strProgramFolder = dir_.string().c_str();
    saved_ = {g_pNcSettings->m_GY_nTimes, g_pNcSettings->m_GY_nOffsetType, g_pNcSettings->m_GY_bIsNeiKong};
    savedOffsets_ = {g_pNcSettings->m_GY_doOffset, g_pNcSettings->m_GY_doTaiJie,
                     g_pNcSettings->m_GY_oTrackParam[0].m_doOffset, g_pNcSettings->m_GY_oTrackParam[1].m_doOffset};
  }
  void TearDown() override {
    g_pNcSettings->m_GY_nTimes = saved_[0];
    g_pNcSettings->m_GY_nOffsetType = saved_[1];
    g_pNcSettings->m_GY_bIsNeiKong = saved_[2];
    g_pNcSettings->m_GY_doOffset = savedOffsets_[0];
    g_pNcSettings->m_GY_doTaiJie = savedOffsets_[1];
    g_pNcSettings->m_GY_oTrackParam[0].m_doOffset = savedOffsets_[2];
    g_pNcSettings->m_GY_oTrackParam[1].m_doOffset = savedOffsets_[3];
    g_pNcSettings->m_strProgramFolder = savedFolder_;
    fs::remove_all(dir_);
  }

  // Checks a finding against the row; for a cut, every point written (leads from and to the
  // threading point aside) keeps the compensation from the drawn contour, and the passes go round
  // the whole part: the last one passes each outer corner at the compensation.
  static void Expect(const Row& r, passclear::Fault expected, const passclear::Finding& f,
                     const std::vector<std::pair<double, double>>& written) {
    EXPECT_EQ(f.fault, expected) << "named at " << f.x << "," << f.y;
    if (expected != passclear::Fault::None) {
      EXPECT_LE(std::hypot(f.x - r.fx, f.y - r.fy), r.within) << f.x << "," << f.y;
      return;
    }
    ASSERT_FALSE(written.empty());
    for (const auto& p : written) EXPECT_GE(ToContour(*r.contour, p.first, p.second), kComp - 0.002) << p.first << "," << p.second;
    for (const auto& c : kCorners) {
      double nearest = 1e300;
      for (size_t i = 0; i + 1 < written.size(); ++i)
        nearest = std::fmin(nearest, SegDist(c[0], c[1], written[i].first, written[i].second, written[i + 1].first,
                                             written[i + 1].second));
      EXPECT_LT(nearest, kComp + 0.002) << "no pass round the corner " << c[0] << "," << c[1];
    }
  }

  fs::path dir_;
  CString savedFolder_;
  std::vector<INT> saved_;
  std::vector<double> savedOffsets_;
};

// CREATENTIMES3B's passes (two passes, right, wire offset 0.1), as SENDCUTTASKNTIMES checks them.
TEST_F(RoadClearance, MultiPassPassesKeepTheWireOffsetOrAreNamed) {
  g_pNcSettings->m_GY_nTimes = 1;
  g_pNcSettings->m_GY_nOffsetType = 2;
  g_pNcSettings->m_GY_doOffset = kComp;
  g_pNcSettings->m_GY_doTaiJie = 0;
  g_pNcSettings->m_GY_bIsNeiKong = 0;
  g_pNcSettings->m_GY_oTrackParam[0].m_doOffset = 0.05;
  g_pNcSettings->m_GY_oTrackParam[1].m_doOffset = 0.0;
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    std::unique_ptr<CAcDbPath> source = MakePath(r.tx, r.ty, *r.contour, true, 2, kComp * 1000);
    CAcDbPathNTimes multi;
    multi.SetSource(source.get());
    source->GetGePath()->GetStartPoint(multi.m_ptStart);
    multi.m_ptEnd = multi.m_ptStart;
    CNcPassTrackBuilder builder;
    builder.SetPath(&multi);
    ASSERT_EQ(1, builder.Build());
    double d = 0;
    const passclear::Finding f = NcCheckMultiPassClearance(multi, d);
    EXPECT_DOUBLE_EQ(d, kComp);
    std::vector<std::pair<double, double>> written;
    for (int i = 0; i < multi.GetTrackCount(); ++i) {
      const CNcTrack* t = multi.GetTrack(i);
      for (int k = 0; k < t->GetVertexCount(); ++k) {
        CAcGePoint2d p;
        t->GetVertexPoint(k, p);
        // The leads run from and back to the threading point.
        if (p.DistanceTo(multi.m_ptStart) > 1e-6 && ToContour({{r.tx, r.ty}, r.leadTo.value_or((*r.contour)[0])}, p.x, p.y) > 1e-6)
          written.emplace_back(p.x, p.y);
      }
    }
    Expect(r, r.multiPass, f, written);
    // SENDCUTTASKNTIMES's look at the listed path, on one compensated copy of its source: it
    // refuses the path exactly when the finding above names a fault, with its message.
    kes::ui::TestDriver driver;
    double width = 0;
    NcCheckMultiPassClearance(multi, d, &width);
    const BOOL sent = NcCheckMultiPassPaths({&multi}, [](CAcDbPathNTimes&) { return nullptr; });
    EXPECT_EQ(sent != FALSE, f.fault == passclear::Fault::None);
    if (f.fault != passclear::Fault::None) {
      ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
      NcTellClearance(f, d, width);
      ASSERT_EQ(driver.MessageBoxTexts().size(), 2u);
      EXPECT_EQ(driver.MessageBoxTexts()[0], driver.MessageBoxTexts()[1]);
    } else {
      // Passed, after one message naming the features its wire bridges, if any.
      const size_t told = driver.MessageBoxTexts().size();
      NcTellBridged(NcBridgedFeatures(multi, d), d);
      ASSERT_EQ(driver.MessageBoxTexts().size(), 2 * told);
      if (told == 1) { EXPECT_EQ(driver.MessageBoxTexts()[0], driver.MessageBoxTexts()[1]); }
    }
  }
}

// PATH4AXIS at a constant taper of 3 degrees on the lower contour (one pass, right, 0.1), as
// SENDPATH4AXIS checks it: the lower face against the drawn contour, moved to the placement point.
TEST_F(RoadClearance, TaperFacesKeepTheWireOffsetOrAreNamed) {
  const CAcGePoint2d place(100, 50);
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    std::unique_ptr<CAcDbPath> lower = MakePath(r.tx, r.ty, *r.contour, true, 2, kComp * 1000);
    CNcCmdPath4Axis cmd(nullptr, &view);
    auto* p = NewConstantTaperPath(kComp, 20, 3);
    cmd.m_pPath = p;
    cmd.m_pLower = lower.get();
    if (cmd.Build(place) != NcTaperBuildError::kNone) {
      // A build that stops makes nothing to write: only a part the wire cannot cut may stop it.
      EXPECT_NE(r.taper, passclear::Fault::None);
      continue;
    }
    double d = 0;
    passclear::Finding f = NcCheckTaperClearance(*cmd.m_pPath, d);
    EXPECT_DOUBLE_EQ(d, kComp);
    // The lower face, moved back from the placement point onto the drawing.
    const double dx = r.tx - place.x, dy = r.ty - place.y;
    f.x += dx, f.y += dy;
    std::vector<std::pair<double, double>> written;
    for (int i = 0; i < cmd.m_pPath->GetPassCount(); ++i) {
      for (POSITION pos = cmd.m_pPath->GetPass(i)->m_nodes.GetHeadPosition(); pos;) {
        const CNcTrack4AxisNode* n = cmd.m_pPath->GetPass(i)->m_nodes.GetNext(pos);
        const double x = n->m_doLowerX + dx, y = n->m_doLowerY + dy;
        if (ToContour({{r.tx, r.ty}, (*r.contour)[0]}, x, y) > 1e-6) written.emplace_back(x, y);
      }
    }
    Expect(r, r.taper, f, written);
  }
}

// What the stop names for a pass found too near the drawn contour: a width only where the part is
// narrower than the wire's path there (a hair under it included, the width and the need then with
// as many decimals as part them); where the part leaves the path room, or only just, the pass runs
// on the part's side, and no width is named that is not too narrow. A contour touching itself is
// named so. A place a hair below zero reads as 0.000, never as -0.000.
TEST(RoadClearanceTexts, AWidthIsNamedOnlyWhereItIsNarrowerThanTheWiresPath) {
  const double d = 0.1;
  CNcLangStrings& strings = *g_pNcLangStrings;
  const DWORD language = strings.m_dwLanguageID;
  strings.m_dwLanguageID = 1;
  strings.FillChinese();
  struct Case {
    passclear::Fault fault;
    double width;
    const char* said;
    double x = 20.1, y = 22.0;
  } cases[] = {
      {passclear::Fault::TooNear, 0.15, "图形在(20.100, 22.000)处宽度只有0.150, 电极丝轨迹需要0.200, 会切入工件!"},
      {passclear::Fault::TooNear, 0.199, "图形在(20.100, 22.000)处宽度只有0.199, 电极丝轨迹需要0.200, 会切入工件!"},
      {passclear::Fault::TooNear, 0.1999, "图形在(20.100, 22.000)处宽度只有0.1999, 电极丝轨迹需要0.2000, 会切入工件!"},
      {passclear::Fault::TooNear, 0.19999, "图形在(20.100, 22.000)处宽度只有0.19999, 电极丝轨迹需要0.20000, 会切入工件!"},
      {passclear::Fault::TooNear, 0.2, "补偿后的轨迹在(20.100, 22.000)处位于工件一侧, 会切入工件!"},
      {passclear::Fault::TooNear, 0.4, "补偿后的轨迹在(20.100, 22.000)处位于工件一侧, 会切入工件!"},
      {passclear::Fault::Crossing, 0.0, "图形在(20.100, 22.000)处自身相接, 补偿0.100后的轨迹在此自相交, 会切入工件!"},
      {passclear::Fault::TooNear, 0.15, "图形在(0.000, 22.000)处宽度只有0.150, 电极丝轨迹需要0.200, 会切入工件!", -0.0004},
      {passclear::Fault::TooNear, 0.4, "补偿后的轨迹在(20.100, 0.000)处位于工件一侧, 会切入工件!", 20.1, -0.0004},
      {passclear::Fault::Crossing, 0.0, "图形在(0.000, 0.000)处自身相接, 补偿0.100后的轨迹在此自相交, 会切入工件!", -1e-9, -0.0004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    kes::ui::TestDriver driver;
    passclear::Finding f;
    f.fault = c.fault;
    f.x = c.x;
    f.y = c.y;
    NcTellClearance(f, d, c.width);
    ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
    EXPECT_EQ(driver.MessageBoxTexts()[0], c.said);
  }
  strings.m_dwLanguageID = language;
  if (language == 1) strings.FillChinese(); else strings.FillEnglish();
}

}  // namespace
