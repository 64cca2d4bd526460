// The contour search of the path commands on small drawings: candidates at a cut point inside a
// line and on a circle, at joints, crossings and T joints, and the end of a closed walk.
#include <gtest/gtest.h>

#include <array>

#include "standalone/commands/path/NcContourSearch.h"
#include "standalone/commands/path/tests/PathFixture.h"

namespace path_test {
namespace {

class ContourSearch : public PathFixture {
protected:
  void SetUp() override {
    PathFixture::SetUp();
    path.GetGePath()->AddCurve(lead = new CAcGeLine2d(CAcGePoint2d(-20, -20), CAcGePoint2d(-20, -20)));
    search.gePath = path.GetGePath();
  }
  // The cut point at P and the search from it.
  int Cut(double x, double y) {
    EXPECT_EQ(1, search.PickCutPoint(CAcGePoint2d(x, y), lead));
    return search.FindCandidates(search.currentPoint);
  }
  // Takes the candidate leaving towards (x, y) and searches again.
  int Walk(double x, double y) {
    search.ChooseByDirection(CAcGePoint2d(x, y));
    EXPECT_EQ(1, search.TakeCandidate());
    return search.FindCandidates(search.currentPoint);
  }
  // Start and end of every candidate.
  std::vector<std::pair<CAcGePoint2d, CAcGePoint2d>> Ends() {
    std::vector<std::pair<CAcGePoint2d, CAcGePoint2d>> out;
    for (int i = 0; i < search.GetCandidateCount(); ++i)
      out.emplace_back(StartOf(search.GetCandidate(i)), EndOf(search.GetCandidate(i)));
    return out;
  }

  CAcDbPath path;
  CAcGeLine2d* lead = nullptr;
  CNcContourSearch search{&view, CNcContourSearch::Mode::PathCommand, true};
};

TEST_F(ContourSearch, CutPointInsideALineGivesBothWays) {
  Enter({L(0, 0, 10, 0)});
  ASSERT_EQ(2, Cut(4, 0.001));
  ExpectPoint(CAcGePoint2d(4, 0), *search.entryPoint);
  ExpectPoint(CAcGePoint2d(4, 0), lead->EndPoint());
  auto e = Ends();
  ExpectPoint(CAcGePoint2d(4, 0), e[0].first);
  ExpectPoint(CAcGePoint2d(0, 0), e[0].second);
  ExpectPoint(CAcGePoint2d(4, 0), e[1].first);
  ExpectPoint(CAcGePoint2d(10, 0), e[1].second);
  // Nothing near: no cut point, nothing changes.
  CNcContourSearch other(&view, CNcContourSearch::Mode::PathCommand, true);
  EXPECT_EQ(0, other.PickCutPoint(CAcGePoint2d(5, 8), nullptr));
  EXPECT_EQ(nullptr, other.entryPoint);
}

TEST_F(ContourSearch, LoneCircleGivesTwoFullTurnsCounterClockwiseFirst) {
  Enter({new CAcDbCircle(CAcGePoint2d(0, 0), 5)});
  ASSERT_EQ(2, Cut(0, 5));
  for (int i = 0; i < 2; ++i) {
    auto* arc = dynamic_cast<CAcGeArc2d*>(search.GetCandidate(i));
    ASSERT_NE(nullptr, arc);
    EXPECT_EQ(i, arc->GetDirection());  // 0 counter-clockwise, then 1 clockwise
    EXPECT_NEAR(2 * kPi, arc->Sweep(), 1e-6);
    EXPECT_LT(StartOf(arc).DistanceTo(CAcGePoint2d(0, 5)), 1e-6);
    EXPECT_LT(EndOf(arc).DistanceTo(CAcGePoint2d(0, 5)), 1e-6);
  }
  // One step brings the walk back to the cut point, where the search ends it.
  search.selectedIndex = 0;
  ASSERT_EQ(1, search.TakeCandidate());
  EXPECT_EQ(0, search.FindCandidates(search.currentPoint));
  EXPECT_EQ(0, search.GetCandidateCount());
}

TEST_F(ContourSearch, JointsCrossingsAndTJoints) {
  struct Case {
    const char* what;
    std::vector<std::array<double, 4>> lines;
    double cutX, cutY;   // on the first line
    double towardX, towardY;
    int expected;        // candidates where the first walk stops
    double stopX, stopY;
  } cases[] = {
      // The reversed first line is refused at the joint: only the second line goes on.
      {"joint", {{0, 0, 10, 0}, {10, 0, 10, 10}}, 5, 0, 10, 0, 1, 10, 0},
      // The walk stops at the crossing: on along the line and both ways along the other.
      {"crossing", {{0, 0, 10, 0}, {5, -5, 5, 5}}, 2, 0, 10, 0, 3, 5, 0},
      // A line ending on the middle of another: both halves of the other.
      {"T joint", {{5, 5, 5, 0}, {0, 0, 10, 0}}, 5, 3, 5, 0, 2, 5, 0},
  };
  for (const Case& c : cases) {
    CDrawView fresh;
    CNcContourSearch s(&fresh, CNcContourSearch::Mode::PathCommand, true);
    CAcDbPath p;
    auto* lead = new CAcGeLine2d(CAcGePoint2d(-20, -20), CAcGePoint2d(-20, -20));
    p.GetGePath()->AddCurve(lead);
    s.gePath = p.GetGePath();
    {
      CNcUndoRecord record(nullptr, &fresh);
      for (const auto& l : c.lines) record.AddCreated(L(l[0], l[1], l[2], l[3]));
      record.Redo();
    }
    ASSERT_EQ(1, s.PickCutPoint(CAcGePoint2d(c.cutX, c.cutY), lead)) << c.what;
    ASSERT_EQ(2, s.FindCandidates(s.currentPoint)) << c.what;
    s.ChooseByDirection(CAcGePoint2d(c.towardX, c.towardY));
    ASSERT_EQ(1, s.TakeCandidate()) << c.what;
    ExpectPoint(CAcGePoint2d(c.stopX, c.stopY), s.currentPoint, c.what);
    EXPECT_EQ(c.expected, s.FindCandidates(s.currentPoint)) << c.what;
    // Every candidate starts where the walk stands.
    for (int i = 0; i < s.GetCandidateCount(); ++i)
      EXPECT_LT(StartOf(s.GetCandidate(i)).DistanceTo(s.currentPoint), 1e-9) << c.what;
  }
}

TEST_F(ContourSearch, ClosedWalkEndsAtTheCutPoint) {
  EnterSquare(10);
  ASSERT_EQ(2, Cut(5, 0));
  EXPECT_EQ(1, Walk(10, 0));
  EXPECT_EQ(1, Walk(10, 10));
  EXPECT_EQ(1, Walk(0, 10));
  EXPECT_EQ(1, Walk(0, 0));
  EXPECT_EQ(0, Walk(5, 0));
  CAcGePath2d& g = *path.GetGePath();
  EXPECT_EQ(6, g.GetCount());
  ExpectChained(g);
  EXPECT_LT(EndOf(g.GetAt(5)).DistanceTo(CAcGePoint2d(5, 0)), 0.001);
  double length = 0;
  for (int i = 1; i < g.GetCount(); ++i) {
    double l = 0;
    g.GetAt(i)->GetLength(l);
    length += l;
  }
  EXPECT_NEAR(40, length, 1e-9);
}

TEST_F(ContourSearch, DirectionTiesKeepTheEarlierCandidate) {
  // Two lines on top of one another are one edge: the search gives each way once.
  Enter({L(0, 0, 10, 0), L(0, 0, 10, 0)});
  ASSERT_EQ(2, Cut(5, 0));
  // Candidates that leave the point in the same direction, set by hand as two such lines would
  // give them: the earlier of a tie is chosen.
  search.ClearCandidates();
  for (int k = 0; k < 2; ++k) {
    search.candidates.emplace_back(new CAcGeLine2d(CAcGePoint2d(5, 0), CAcGePoint2d(0, 0)));
    search.candidates.emplace_back(new CAcGeLine2d(CAcGePoint2d(5, 0), CAcGePoint2d(10, 0)));
    search.candidateSourceIds.insert(search.candidateSourceIds.end(), 2, k);
  }
  search.ChooseByDirection(CAcGePoint2d(9, 0));
  EXPECT_EQ(1, search.selectedIndex);
  search.ChooseByDirection(CAcGePoint2d(1, 0.5));
  EXPECT_EQ(0, search.selectedIndex);
}

}  // namespace
}  // namespace path_test
