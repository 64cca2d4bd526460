// The lead-in of a generated path against the drawn contour: the shared table of threading points
// (common/path/testing/LeadInCases.h) run through the plain generator, each path's straight way
// from its threading point to its pass found crossing the contour where the table says, at the
// place it names, and nowhere else; the reachable edge worked out on its own, which places the
// threading point in the part or the scrap, agrees.
#include <gtest/gtest.h>

#include <cmath>

#include "common/path/testing/LeadInCases.h"
#include "plugin/trackgen/tests/ReachCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

class LeadInCrossing : public tgtest::GeneratorTest {};

TEST_F(LeadInCrossing, TheTableOfThreadingPointsIsAnsweredAsDrawn) {
  for (const kes::reach::LeadInCase& t : kes::reach::LeadInCases()) {
    SCOPED_TRACE(t.name);
    reachcase::Case k;
    for (const auto& p : t.outline) k.c.contour.push_back({p.first, p.second, 0});
    k.c.edge = t.edge;
    k.c.at = t.at;
    k.c.ccw = t.ccw;
    k.c.right = t.right;
    k.c.comp = 0.1;
    k.ownThread = true;
    k.thread.set(t.tx, t.ty);
    const std::vector<clearcase::V> loop = clearcase::FromEntry(k.c);
    AcGePoint2d thread;
    auto path = clearcase::MakeCasePath(k.c, loop, thread);
    clearcase::SetCaseRun(*path, k.c, k.thread);
    ASSERT_TRUE(path->Calc_Track());
    double x = 0, y = 0;
    const bool crosses = path->Find_LeadInCrossing(x, y) == TRUE;
    EXPECT_EQ(crosses, t.crosses);
    if (crosses && t.crosses) {
      EXPECT_LE(std::hypot(x - t.x, y - t.y), 0.002) << "named at " << x << ", " << y;
    }
    // The oracle refuses a threading point in the part or on the contour (not a way through the
    // part from the scrap); the run is held to it.
    // (The run's judge also holds a lead-in to the compensation; one that touches a corner does not
    // keep it, and is no crossing either.)
    if (t.throughFromScrap || t.touchesOnly) continue;
    const std::string why = reachcase::RunCase(k);
    EXPECT_TRUE(why.empty()) << why;
  }
}

// Threaded beyond an acute filleted tip of a part cut outside, the way to the pass passing
// through the tip's fillet: a touch (cut) or a crossing (refused at the place named), and the run
// judged right by the reachable edge.
TEST_F(LeadInCrossing, AWayPastAFilletedTipCrossesOnlyDeeperThanATouch) {
  for (const kes::reach::TipCase& t : kes::reach::LeadInTipCases()) {
    SCOPED_TRACE(t.name);
    reachcase::Case k;
    for (const kes::reach::Vertex& v : t.contour) k.c.contour.push_back({v.x, v.y, v.bulge});
    k.c.edge = 0;
    k.c.at = 0;
    k.c.ccw = true;
    k.c.right = t.right;
    k.c.comp = t.comp;
    k.ownThread = true;
    k.thread.set(t.thread.x, t.thread.y);
    const std::vector<clearcase::V> loop = clearcase::FromEntry(k.c);
    AcGePoint2d thread;
    auto path = clearcase::MakeCasePath(k.c, loop, thread);
    clearcase::SetCaseRun(*path, k.c, k.thread);
    ASSERT_TRUE(path->Calc_Track());
    // The pass starts where the table's way goes.
    AcGePoint2d start;
    path->m_listTrack.GetHead()->m_oPolyline.getPointAt(1, start);
    EXPECT_LE(std::hypot(start.x - t.start.x, start.y - t.start.y), 1e-6) << start.x << ", " << start.y;
    double x = 0, y = 0;
    const bool crosses = path->Find_LeadInCrossing(x, y) == TRUE;
    EXPECT_EQ(crosses, t.crosses);
    if (crosses && t.crosses) {
      EXPECT_LE(std::hypot(x - t.place.x, y - t.place.y), 0.0011) << "named at " << x << ", " << y;
    }
    const std::string why = reachcase::RunCase(k);
    EXPECT_TRUE(why.empty()) << why;
  }
}

}  // namespace
