// Arcs cut at a point: the runs on a circle cut as three thirds, as the path creation commands store it, with a tab
// and a pause before it: every pass of either run lies on its offset circle arc by arc, closes
// round the whole turn, and the run with nodes makes the same pass contours as the plain run.
#include <cmath>

#include "plugin/geometry/tests/ContourTestUtil.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using namespace tgtest;

constexpr double kCx = 30, kCy = 20, kR = 5;
constexpr int kCircleId = 10000;

// The circle from (35, 20) in three arcs of a third turn, counter-clockwise or clockwise.
std::vector<Piece> Thirds(bool ccw) {
  const double b = std::tan(M_PI / 6) * (ccw ? 1 : -1);
  std::vector<Piece> v{{kCx + kR, kCy, 0}};
  for (int k = 1; k <= 3; ++k) {
    const double a = (ccw ? 2 : -2) * M_PI * k / 3;
    v.push_back({kCx + kR * std::cos(a), kCy + kR * std::sin(a), b});
  }
  return v;
}

// The segments of a track that come from contour elements (their vertex ids), as generator
// elements: arcs rebuilt from their bulges, all with the id of the whole circle; leads, steps and
// empty segments are left out. Adds the turn the arcs sweep, unsigned and signed.
void TrackContour(CAcDbTrack* t, offtest::Contour& out, double& sweep, double& turn) {
  const AcDbPolyline& pl = t->m_oPolyline;
  for (unsigned k = 0; k + 1 < pl.numVerts(); ++k) {
    const bool contour = t->m_arrEntId[static_cast<int>(k + 1)] >= 1000;
    AcGePoint2d a, b;
    pl.getPointAt(k, a);
    pl.getPointAt(k + 1, b);
    if (!contour || a.distanceTo(b) < 1e-9) continue;
    double bulge = 0;
    pl.getBulgeAt(k, bulge);
    if (bulge == 0) {
      out.list.AddTail(offtest::NewLine(a.x, a.y, b.x, b.y, kCircleId));
      continue;
    }
    out.list.AddTail(offtest::NewBulgeArc(a.x, a.y, b.x, b.y, bulge, kCircleId));
    sweep += 4 * std::atan(std::fabs(bulge));
    turn += 4 * std::atan(bulge);
  }
}

// The main and tab tracks of pass i ("第N刀" and "第N刀(台阶)").
std::vector<CAcDbTrack*> PassTracks(CAcDbPath& path, int i) {
  const std::string main = "第" + std::to_string(i + 1) + "刀";
  std::vector<CAcDbTrack*> v;
  for (CAcDbTrack* t : Tracks(path))
    if (Label(t) == main || Label(t) == main + "(台阶)") v.push_back(t);
  return v;
}

class CircleRuns : public GeneratorTest {};

TEST_F(CircleRuns, PassesLieOnTheirCirclesAndBothRunsAgree) {
  struct Case {
    const char* name;
    bool ccw;
    int offsetType;
    bool inner;
    double tab;
  };
  const Case cases[] = {
      {"hole counter-clockwise, tab inside the last third", true, 1, true, 1.0},
      {"hole clockwise, tab inside the last third", false, 2, true, 1.0},
      {"outline counter-clockwise, tab reaching into the middle third", true, 2, false, 12.0},
      {"outline clockwise, tab reaching into the middle third", false, 1, false, 12.0},
  };
  const double total[2] = {0.35, 0.15};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathSetup s;
    s.contour = Thirds(c.ccw);
    s.neiKong = c.inner;
    s.offsetType = c.offsetType;
    s.nTimes = 1;
    s.passOffsets = {0.2, 0.05};
    s.tab = c.tab;
    s.pauseBefore = true;
    if (c.inner) s.start = s.end = AcGePoint3d(kCx, kCy, 0);
    // What the passes are checked against: the whole circle as one element.
    offtest::Contour circle;
    circle.list.AddTail(TestArc(kCx, kCy, kR, 0, 2 * M_PI, true, kCircleId));
    auto plain = MakePath(s);
    auto nodes = MakePath(s);
    for (CAcDbPath* p : {plain.get(), nodes.get()}) {
      p->m_nNewPathType = 1;
      p->m_bClockWise = !c.ccw;
    }
    ASSERT_TRUE(plain->Calc_Track());
    ASSERT_TRUE(nodes->Calc_TrackWithNodes());
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      offtest::Contour whole[2];
      for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r ? "with nodes" : "plain");
        // Each track's piece lies on the pass's circle; together they sweep the turn once.
        double sweep = 0, turn = 0;
        for (CAcDbTrack* t : PassTracks(r ? *nodes : *plain, i)) {
          offtest::Contour piece;
          TrackContour(t, piece, sweep, turn);
          if (piece.Count() == 0) continue;
          EXPECT_TRUE(offtest::CheckOffset(circle.list, piece.list, offtest::Single(total[i], false))) << Label(t);
          offtest::Clone(piece.list, whole[r]);
        }
        EXPECT_NEAR(sweep, 2 * M_PI, 1e-9);
        // A hole's pass runs on into its tab in the cutting direction and closes.
        if (c.inner) {
          EXPECT_NEAR(turn, c.ccw ? 2 * M_PI : -2 * M_PI, 1e-9);
          EXPECT_TRUE(offtest::CheckOffset(circle.list, whole[r].list, offtest::Single(total[i])));
        }
      }
      // The same elements, end for end.
      ASSERT_EQ(whole[0].Count(), whole[1].Count());
      for (int k = 0; k < whole[0].Count(); ++k) {
        EXPECT_LT(offtest::Dist(offtest::StartPt(whole[0].At(k)), offtest::StartPt(whole[1].At(k))), 1e-9) << k;
        EXPECT_LT(offtest::Dist(offtest::EndPt(whole[0].At(k)), offtest::EndPt(whole[1].At(k))), 1e-9) << k;
        EXPECT_NEAR(whole[0].At(k)->GetLength(), whole[1].At(k)->GetLength(), 1e-9) << k;
      }
    }
  }
}

// The other cuts of an element at a point, on arcs whose cut lies past the half turn (where the
// point's angle wraps): the retract's head split off a lead-out and a chain split at a point.
// Both parts stay on the arc, keep its direction and add up to its length.
TEST_F(CircleRuns, ArcCutsPastTheHalfTurnKeepTheirSweep) {
  struct Case {
    const char* name;
    bool ccw;
    double from;  // angle where the cut lies, from the start of travel
  } cases[] = {{"counter-clockwise", true, 0.4}, {"clockwise", false, 0.4}, {"counter-clockwise, short of the wrap", true, 0.1}};
  PathSetup s;
  s.contour = Square(20);
  auto path = MakePath(s);
  CAcDbPathHelper3 h(path.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A unit-radius arc over the half turn, 2.9 .. 3.9 counter-clockwise (run either way).
    const double length = 1.0;
    const double at = c.ccw ? 2.9 + c.from : 3.9 - c.from;
    const AcGePoint2d P(std::cos(at), std::sin(at));
    auto check = [&](CGeEnt2d* head, CGeEnt2d* tail) {
      ASSERT_NE(head, nullptr);
      ASSERT_NE(tail, nullptr);
      EXPECT_NEAR(head->GetLength(), c.from, 1e-9);
      EXPECT_NEAR(tail->GetLength(), length - c.from, 1e-9);
      EXPECT_LT(trackgen::EndPt(head).distanceTo(P), 1e-9);
      EXPECT_LT(trackgen::StartPt(tail).distanceTo(P), 1e-9);
      for (CGeEnt2d* e : {head, tail}) {
        EXPECT_EQ(int{static_cast<CGeArc2d*>(e)->m_bDir}, c.ccw ? 1 : 0);
        double x = 0, y = 0;
        e->GetMidPoint(x, y);
        EXPECT_NEAR(std::hypot(x, y), 1.0, 1e-9);
        // The middle lies on the uncut arc's sweep.
        const double mid = std::atan2(y, x) < 0 ? std::atan2(y, x) + 2 * M_PI : std::atan2(y, x);
        EXPECT_TRUE(mid > 2.9 - 1e-9 && mid < 3.9 + 1e-9) << mid;
      }
    };
    CGeEnt2dList source, dest;
    source.AddTail(TestArc(0, 0, 1, 2.9, 3.9, c.ccw));
    EXPECT_TRUE(h.Split_RetractHead(source, dest, c.from));
    ASSERT_EQ(dest.GetCount(), 1);
    ASSERT_EQ(source.GetCount(), 1);
    check(dest.GetHead(), source.GetHead());
    FreeList_Ent(source);
    FreeList_Ent(dest);

    CGeEnt2dList chain;
    chain.AddTail(TestArc(0, 0, 1, 2.9, 3.9, c.ccw));
    ASSERT_TRUE(CAcDbPathHelper3::Split_EntListAtPt(chain, AcGePoint3d(P.x, P.y, 0)));
    ASSERT_EQ(chain.GetCount(), 2);
    check(chain.GetHead(), chain.GetTail());
    FreeList_Ent(chain);
  }
}

}  // namespace
