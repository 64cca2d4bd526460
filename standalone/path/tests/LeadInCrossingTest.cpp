// The lead-in of a path against its drawn contour: the shared table of threading points
// (common/path/testing/LeadInCases.h), each made a closed path from its threading point through
// its entry, found crossing the contour where the table says, at the place it names, and nowhere
// else; where the threading point lies in the part or on the contour, the reachable edge worked
// out on its own says so too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/path/testing/LeadInCases.h"
#include "common/path/testing/ReachableEdge.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

TEST(LeadInCrossing, TheTableOfThreadingPointsIsAnsweredAsDrawn) {
  for (const kes::reach::LeadInCase& t : kes::reach::LeadInCases()) {
    SCOPED_TRACE(t.name);
    const auto& o = t.outline;
    const size_t n = o.size();
    const auto& a = o[t.edge];
    const auto& b = o[(t.edge + 1) % n];
    const double ex = a.first + t.at * (b.first - a.first), ey = a.second + t.at * (b.second - a.second);
    // The entry, round the outline the way picked, back to the entry.
    std::vector<PathStep> steps{{ex, ey}};
    for (size_t k = 1; k <= n; ++k) {
      const auto& p = t.ccw ? o[(t.edge + k) % n] : o[(t.edge + n + 1 - k) % n];
      if (std::hypot(p.first - ex, p.second - ey) > 1e-9) steps.push_back({p.first, p.second});
    }
    steps.push_back({ex, ey});
    std::unique_ptr<CAcDbPath> path = MakePath(t.tx, t.ty, steps, true, t.right ? 2 : 1, 100);
    double x = 0, y = 0;
    const bool crosses = NcLeadInCrossing(*path, x, y);
    EXPECT_EQ(crosses, t.crosses);
    if (crosses && t.crosses) EXPECT_LE(std::hypot(x - t.x, y - t.y), 0.002) << "named at " << x << ", " << y;
    if (t.throughFromScrap) continue;
    kes::reach::Contour contour;
    for (size_t k = 0; k + 1 < steps.size(); ++k) contour.v.push_back({steps[k].x, steps[k].y, 0});
    const kes::reach::Pt entry{ex, ey}, thread{t.tx, t.ty};
    const kes::reach::Reach r = kes::reach::ReachableEdge(
        contour, t.right ? kes::reach::Side::Right : kes::reach::Side::Left, 0.1, entry, &thread);
    EXPECT_EQ(r.verdict == kes::reach::Verdict::LeadCrosses, t.crosses) << kes::reach::Describe(r);
  }
}

// Threaded beyond an acute filleted tip of a part cut outside, the way to the pass passing through
// the tip's fillet: a touch (no crossing) or a crossing at the place named, as in the plug-in.
TEST(LeadInCrossing, AWayPastAFilletedTipCrossesOnlyDeeperThanATouch) {
  for (const kes::reach::TipCase& t : kes::reach::LeadInTipCases()) {
    SCOPED_TRACE(t.name);
    const auto& v = t.contour;
    std::vector<PathStep> steps{{v[0].x, v[0].y}};
    for (size_t k = 0; k < v.size(); ++k) {
      const kes::reach::Vertex& a = v[k];
      const kes::reach::Vertex& b = v[(k + 1) % v.size()];
      PathStep step{b.x, b.y};
      if (a.bulge != 0) {
        // The arc's centre from its chord and bulge.
        const double sweep = 4 * std::atan(a.bulge), chord = std::hypot(b.x - a.x, b.y - a.y);
        const double h = chord / 2 / std::tan(sweep / 2);
        step.arc = true;
        step.cx = (a.x + b.x) / 2 - h * (b.y - a.y) / chord;
        step.cy = (a.y + b.y) / 2 + h * (b.x - a.x) / chord;
        step.dir = a.bulge < 0 ? 1 : 0;
      }
      steps.push_back(step);
    }
    std::unique_ptr<CAcDbPath> path = MakePath(t.thread.x, t.thread.y, steps, true, t.right ? 2 : 1, 1000 * t.comp);
    double x = 0, y = 0;
    const bool crosses = NcLeadInCrossing(*path, x, y);
    EXPECT_EQ(crosses, t.crosses);
    if (crosses && t.crosses) EXPECT_LE(std::hypot(x - t.place.x, y - t.place.y), 0.0011) << "named at " << x << ", " << y;
  }
}

// An open cut (0,0)-(40,0) with the wire on its right at 0.1, threaded square above its start:
// the way to the wire's path beside the start runs through the cut's very end point, from one side
// of its line to the other, and is named there; threaded a hair beside that line, beyond the end,
// it goes round the end; threaded on the wire's side or above the cut's middle as before.
TEST(LeadInCrossing, AWayThroughAnOpenCutsEndPointCrossesIt) {
  const std::vector<PathStep> cut = {{0, 0}, {40, 0}};
  const struct Case {
    const char* name;
    double tx, ty;
    bool crosses;
    double x, y;
  } cases[] = {
      {"threaded square above its start", 0, 5, true, 0, 0},
      {"threaded a hair beyond its start", -0.0001, 5, false, 0, 0},
      {"threaded on the wire's side", 20, -5, false, 0, 0},
      {"threaded above its middle", 20, 5, true, 0.392, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CAcDbPath> path = MakePath(c.tx, c.ty, cut, false, 2, 100);
    double x = 0, y = 0;
    const bool crosses = NcLeadInCrossing(*path, x, y);
    EXPECT_EQ(crosses, c.crosses);
    if (crosses && c.crosses) EXPECT_LE(std::hypot(x - c.x, y - c.y), 0.002) << "named at " << x << ", " << y;
  }
}

// The task roads' check of a listed path: the 40 x 30 plate threaded below it at (20,-1.6) and
// cut inside from (20,0) is named there and written only on Yes (No is the default, and what a run
// without an answer takes); cut outside, nothing is asked.
TEST(LeadInCrossing, TheTaskRoadsAskBeforeTheyWriteALeadInThroughThePart) {
  kes::ui::TestDriver driver;
  g_pNcLangStrings->FillChinese();
  const std::vector<PathStep> plate = {{20, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}, {20, 0}};
  struct Case {
    const char* name;
    int side;
    const char* answer;
    bool asked, written;
  } cases[] = {
      {"inside, no answer", 1, nullptr, true, false},
      {"inside, Yes", 1, "%answer yes", true, true},
      {"inside, No", 1, "%answer no", true, false},
      {"outside", 2, nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CAcDbPath> path = MakePath(20, -1.6, plate, true, c.side, 100);
    CNcNcWriter list;
    list.m_listPaths.AddTail(path.get());
    if (c.answer) driver.Push(c.answer);
    const size_t before = driver.MessageBoxTexts().size();
    EXPECT_EQ(NcCheckListedClearance(list) == TRUE, c.written);
    ASSERT_EQ(driver.MessageBoxTexts().size(), before + (c.asked ? 1 : 0));
    if (c.asked) EXPECT_EQ(driver.MessageBoxTexts().back(), "切入线在(20.000, 0.000)处穿过图形, 仍然生成轨迹吗?");
    list.m_listPaths.RemoveAll();
  }
  g_pNcLangStrings->FillEnglish();
}

}  // namespace
