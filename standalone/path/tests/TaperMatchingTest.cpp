// Contour polylines, their split at sync points and the matched upper/lower pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "standalone/path/tests/TaperTestUtil.h"

namespace {

std::vector<XY> PointsOf(const CAcGePointArrayPair& piece) {
  std::vector<XY> out;
  for (int i = 0; i < piece.m_points.GetSize(); ++i) out.push_back({piece.m_points[i].x, piece.m_points[i].y});
  return out;
}

void ExpectPoints(const std::vector<XY>& got, const std::vector<XY>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, 1e-12) << what << " vertex " << k;
    EXPECT_NEAR(got[k].y, want[k].y, 1e-12) << what << " vertex " << k;
  }
}

TEST(TaperContour, ParamsAndPointsAtParams) {
  auto piece = MakePiece({{0, 0}, {3, 0}, {3, 1}, {3, 4}});
  ASSERT_EQ(piece->ComputeParams(), 1);
  ASSERT_EQ(piece->m_params.GetSize(), 2);
  EXPECT_DOUBLE_EQ(piece->m_params[0], 3.0 / 7.0);
  EXPECT_DOUBLE_EQ(piece->m_params[1], 4.0 / 7.0);
  struct Row {
    double t;
    int result;
    XY at;
  } rows[] = {
      {0.0, 0, {0, 0}},       {1.5 / 7.0, 1, {1.5, 0}}, {3.0 / 7.0, 1, {3, 0}}, {3.5 / 7.0, 1, {3, 0.5}},
      {5.5 / 7.0, 1, {3, 2.5}}, {1.0, 0, {3, 4}},       {-1.0, 0, {0, 0}},     {2.0, 0, {3, 4}},
  };
  for (const Row& r : rows) {
    CAcGePoint2d p(99, 99);
    EXPECT_EQ(piece->GetPointAtParam(p, r.t), r.result) << r.t;
    EXPECT_NEAR(p.x, r.at.x, 1e-12) << r.t;
    EXPECT_NEAR(p.y, r.at.y, 1e-12) << r.t;
  }
  // Too short or too few vertices: params stay as they were, the point is not touched.
  auto tiny = MakePiece({{0, 0}, {0.0005, 0}, {0.0009, 0}});
  tiny->m_params.Add(0.25);
  EXPECT_EQ(tiny->ComputeParams(), 0);
  ASSERT_EQ(tiny->m_params.GetSize(), 1);
  EXPECT_EQ(tiny->m_params[0], 0.25);
  auto one = MakePiece({{5, 5}});
  CAcGePoint2d p(7, 7);
  EXPECT_EQ(one->ComputeParams(), 0);
  EXPECT_EQ(one->GetPointAtParam(p, 0.0), 0);
  EXPECT_EQ(p.x, 7.0);
  // Params left over from a longer polyline are read only as far as vertices exist.
  auto stale = MakePiece({{0, 0}, {10, 0}});
  for (double t : {0.1, 0.2, 0.3}) stale->m_params.Add(t);
  EXPECT_EQ(stale->GetPointAtParam(p, 0.5), 1);
  EXPECT_NEAR(p.x, 5.0, 1e-12);
}

TEST(TaperContour, SplitAtPoint) {
  const std::vector<XY> poly = {{0, 0}, {10, 0}, {10, 10}};
  struct Row {
    const char* what;
    XY p;
    bool splits;
    std::vector<XY> first, second;
  } rows[] = {
      {"within 0.001 of vertex 0", {0.0005, 0.0003}, true, {{0, 0}, {0, 0}}, {{0, 0}, {10, 0}, {10, 10}}},
      {"at an inner vertex", {10, 0}, true, {{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}},
      {"at the last vertex", {10, 10.0004}, true, {{0, 0}, {10, 0}, {10, 10}}, {{10, 10}, {10, 10}}},
      {"0.03 off the first segment", {4, 0.03}, true, {{0, 0}, {4, 0.03}}, {{4, 0.03}, {10, 0}, {10, 10}}},
      {"0.03 off the second segment", {9.97, 5}, true, {{0, 0}, {10, 0}, {9.97, 5}}, {{9.97, 5}, {10, 10}}},
      {"0.04 off a segment", {4, 0.04}, false, {{0, 0}, {10, 0}, {10, 10}}, {}},
      {"beyond the end of a segment", {12, 0}, false, {{0, 0}, {10, 0}, {10, 10}}, {}},
  };
  for (const Row& r : rows) {
    auto piece = MakePiece(poly);
    std::unique_ptr<CAcGePointArrayPair> second(piece->SplitAtPoint(CAcGePoint2d(r.p.x, r.p.y)));
    ASSERT_EQ(second != nullptr, r.splits) << r.what;
    ExpectPoints(PointsOf(*piece), r.first, r.what);
    if (second) ExpectPoints(PointsOf(*second), r.second, r.what);
  }
  // A segment shorter than 0.001 (squared) holds no split point.
  auto shortSeg = MakePiece({{0, 0}, {0.03, 0}});
  EXPECT_EQ(shortSeg->SplitAtPoint(CAcGePoint2d(0.015, 0.002)), nullptr);
}

TEST(TaperContour, ListSplitsTheFirstPieceHoldingThePoint) {
  auto a = MakePiece({{0, 0}, {10, 0}});
  auto b = MakePiece({{10, 0}, {10, 10}});
  CNcTaperContourList list;
  list.AddTail(a.get());
  list.AddTail(b.get());
  list.SplitAtPoint(CAcGePoint2d(10, 5));
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetHead(), a.get());
  std::unique_ptr<CAcGePointArrayPair> added(list.GetAt(list.FindIndex(2)));
  EXPECT_EQ(list.GetAt(list.FindIndex(1)), b.get());
  ExpectPoints(PointsOf(*b), {{10, 0}, {10, 5}}, "kept");
  ExpectPoints(PointsOf(*added), {{10, 5}, {10, 10}}, "inserted");
  // A point on no piece leaves the list as it was.
  list.SplitAtPoint(CAcGePoint2d(50, 50));
  EXPECT_EQ(list.GetCount(), 3);
}

TEST(TaperMatching, PairsAtMergedRelativeLengths) {
  // Upper: a 20-long line with a vertex at 1/4; lower: a 10 x 10 corner with its vertex at 1/2.
  auto upper = MakePiece({{0, 0}, {5, 0}, {20, 0}});
  auto lower = MakePiece({{0, 0}, {10, 0}, {10, 10}});
  OwnedPairs pairs;
  ASSERT_EQ(pairs.AddMatchedPairs(*upper, *lower), 1);
  const auto got = PairsOf(pairs);
  const double want[][4] = {{0, 0, 0, 0}, {5, 0, 5, 0}, {10, 0, 10, 0}, {20, 0, 10, 10}};
  ASSERT_EQ(got.size(), 4u);
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].m_doUpperX, want[k][0], 1e-12) << k;
    EXPECT_NEAR(got[k].m_doUpperY, want[k][1], 1e-12) << k;
    EXPECT_NEAR(got[k].m_doLowerX, want[k][2], 1e-12) << k;
    EXPECT_NEAR(got[k].m_doLowerY, want[k][3], 1e-12) << k;
  }
  // Every vertex of either contour has its partner at the same relative length on the other.
  auto relative = [](const CAcGePointArrayPair& piece, double x, double y) {
    double along = 0.0, total = 0.0, at = -1.0;
    for (int i = 0; i < piece.m_points.GetSize(); ++i) {
      if (i > 0) total += piece.m_points[i].DistanceTo(piece.m_points[i - 1]);
      if (at < 0 && std::hypot(piece.m_points[i].x - x, piece.m_points[i].y - y) < 1e-9) at = total;
      if (i + 1 < piece.m_points.GetSize() && at < 0) {
        const CAcGePoint2d &a = piece.m_points[i], &b = piece.m_points[i + 1];
        if (std::fabs((x - a.x) * (b.y - a.y) - (y - a.y) * (b.x - a.x)) < 1e-9 &&
            (x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y) >= 0 &&
            (x - b.x) * (a.x - b.x) + (y - b.y) * (a.y - b.y) >= 0)
          along = total + std::hypot(x - a.x, y - a.y), at = along;
      }
    }
    return at / total;
  };
  for (const auto& p : got)
    EXPECT_NEAR(relative(*upper, p.m_doUpperX, p.m_doUpperY), relative(*lower, p.m_doLowerX, p.m_doLowerY), 1e-12);
}

TEST(TaperMatching, CloseParamsGiveOnePairAndPiecesJoinWithoutDuplicate) {
  // Inner parameters 0.5 and 0.500005 are one pair at their mean.
  auto upper = MakePiece({{0, 0}, {50, 0}, {100, 0}});
  auto lower = MakePiece({{0, 10}, {50.0005, 10}, {100, 10}});
  OwnedPairs pairs;
  pairs.AddMatchedPairs(*upper, *lower);
  auto got = PairsOf(pairs);
  ASSERT_EQ(got.size(), 3u);
  const double mean = (0.5 + 50.0005 / 100.0) / 2.0;
  EXPECT_NEAR(got[1].m_doUpperX, mean * 100.0, 1e-9);
  EXPECT_NEAR(got[1].m_doLowerX, mean * 100.0, 1e-9);
  // Params 0.00002 apart stay two pairs.
  auto lower2 = MakePiece({{0, 10}, {50.002, 10}, {100, 10}});
  OwnedPairs apart;
  apart.AddMatchedPairs(*upper, *lower2);
  EXPECT_EQ(apart.GetCount(), 4);
  // A second piece adds its inner and end pairs only.
  auto upperNext = MakePiece({{100, 0}, {100, 50}});
  auto lowerNext = MakePiece({{100, 10}, {100, 60}});
  pairs.AddMatchedPairs(*upperNext, *lowerNext);
  got = PairsOf(pairs);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[3].m_doUpperY, 50.0);
  EXPECT_EQ(got[3].m_doLowerY, 60.0);
}

// The constant taper of a contour, with the pairs' points in list order.
std::vector<tagNcTaperPointPair> ConstantTaper(const std::vector<XY>& contour, double angle, double height,
                                               int* result = nullptr) {
  auto lower = MakePiece(contour);
  OwnedPairs pairs;
  const int r = pairs.AddConstantTaperPairs(*lower, angle, height);
  if (result) *result = r;
  return PairsOf(pairs);
}

bool SamePairs(const std::vector<tagNcTaperPointPair>& a, const std::vector<tagNcTaperPointPair>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (std::fabs(a[k].m_doUpperX - b[k].m_doUpperX) > 1e-12 || std::fabs(a[k].m_doUpperY - b[k].m_doUpperY) > 1e-12 ||
        std::fabs(a[k].m_doLowerX - b[k].m_doLowerX) > 1e-12 || std::fabs(a[k].m_doLowerY - b[k].m_doLowerY) > 1e-12)
      return false;
  return true;
}

const std::vector<XY> kOpenL = {{0, 0}, {10, 0}, {10, 10}};

TEST(TaperMatching, ConstantTaperAngleAndHeight) {
  // Angles beyond 45 degrees act as 45 on their side.
  EXPECT_TRUE(SamePairs(ConstantTaper(kOpenL, 60, 5), ConstantTaper(kOpenL, 45, 5)));
  EXPECT_TRUE(SamePairs(ConstantTaper(kOpenL, -60, 5), ConstantTaper(kOpenL, -45, 5)));
  EXPECT_FALSE(SamePairs(ConstantTaper(kOpenL, 45, 5), ConstantTaper(kOpenL, -45, 5)));
  // Angle 0: upper points are the lower points.
  for (const auto& p : ConstantTaper(kOpenL, 0, 5)) {
    EXPECT_EQ(p.m_doUpperX, p.m_doLowerX);
    EXPECT_EQ(p.m_doUpperY, p.m_doLowerY);
  }
  // A positive angle puts the upper contour on the right of the travel, a negative on the left;
  // a negative height swaps which surface the contour is.
  struct Row {
    double angle, height;
    XY upperStart, lowerStart;
  } rows[] = {
      {45, 5, {0, -5}, {0, 0}},
      {-45, 5, {0, 5}, {0, 0}},
      {45, -5, {0, 0}, {0, 5}},
      {-45, -5, {0, 0}, {0, -5}},
  };
  for (const Row& r : rows) {
    const auto pairs = ConstantTaper(kOpenL, r.angle, r.height);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_NEAR(pairs[0].m_doUpperX, r.upperStart.x, 1e-12) << r.angle << " " << r.height;
    EXPECT_NEAR(pairs[0].m_doUpperY, r.upperStart.y, 1e-12) << r.angle << " " << r.height;
    EXPECT_NEAR(pairs[0].m_doLowerX, r.lowerStart.x, 1e-12) << r.angle << " " << r.height;
    EXPECT_NEAR(pairs[0].m_doLowerY, r.lowerStart.y, 1e-12) << r.angle << " " << r.height;
  }
  // Fewer than 2 vertices: nothing.
  int result = -1;
  EXPECT_TRUE(ConstantTaper({{1, 1}}, 10, 10, &result).empty());
  EXPECT_EQ(result, 0);
  // The variable taper adds nothing.
  auto lower = MakePiece(kOpenL);
  OwnedPairs none;
  EXPECT_EQ(none.AddVariableTaperPairs(*lower, 1, 10.0), 1);
  EXPECT_TRUE(none.IsEmpty());
}

TEST(TaperMatching, ConstantTaperSquareIsOffsetByTheHeight) {
  // A counter-clockwise 20 x 20 square, closed; angle 45 and height 10 put the upper contour
  // 10 outside it (on the right of the travel).
  const std::vector<XY> square = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
  int result = 0;
  const auto pairs = ConstantTaper(square, 45, 10, &result);
  ASSERT_EQ(result, 1);
  ASSERT_EQ(pairs.size(), 5u);
  // A closed contour: identical start and end pairs, mitred.
  EXPECT_EQ(std::memcmp(&pairs.front(), &pairs.back(), sizeof(tagNcTaperPointPair)), 0);
  const XY centre{10, 10};
  for (size_t k = 0; k < pairs.size(); ++k) {
    const XY lo{pairs[k].m_doLowerX, pairs[k].m_doLowerY}, up{pairs[k].m_doUpperX, pairs[k].m_doUpperY};
    EXPECT_NEAR(lo.x, square[k].x, 1e-12);
    EXPECT_NEAR(lo.y, square[k].y, 1e-12);
    // 10 * sqrt(2) from the corner, along the bisector (away from the centre).
    EXPECT_NEAR(std::hypot(up.x - lo.x, up.y - lo.y), 10.0 * std::sqrt(2.0), 1e-9) << k;
    const double bx = lo.x - centre.x, by = lo.y - centre.y;
    EXPECT_NEAR(std::fabs((up.x - lo.x) * by - (up.y - lo.y) * bx), 0.0, 1e-9) << k;
    EXPECT_GT((up.x - lo.x) * bx + (up.y - lo.y) * by, 0.0) << k;
  }
  // Every upper edge is parallel to its lower edge at distance 10.
  for (size_t k = 1; k < pairs.size(); ++k) {
    const XY la{pairs[k - 1].m_doLowerX, pairs[k - 1].m_doLowerY}, lb{pairs[k].m_doLowerX, pairs[k].m_doLowerY};
    const XY ua{pairs[k - 1].m_doUpperX, pairs[k - 1].m_doUpperY}, ub{pairs[k].m_doUpperX, pairs[k].m_doUpperY};
    EXPECT_NEAR((ub.x - ua.x) * (lb.y - la.y) - (ub.y - ua.y) * (lb.x - la.x), 0.0, 1e-9) << k;
    EXPECT_NEAR(LineDistance(ua, la, lb), 10.0, 1e-9) << k;
    EXPECT_NEAR(LineDistance(ub, la, lb), 10.0, 1e-9) << k;
  }
}

TEST(TaperMatching, ConstantTaperTurningBack) {
  // A contour that reverses at (10, 0): the offset point moves L along the incoming direction for
  // a positive angle and against it for a negative one->
  for (double angle : {45.0, -45.0}) {
    const auto pairs = ConstantTaper({{0, 0}, {10, 0}, {5, 0}}, angle, 2.0);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_NEAR(pairs[1].m_doUpperX, angle > 0 ? 12.0 : 8.0, 1e-12) << angle;
    EXPECT_NEAR(pairs[1].m_doUpperY, 0.0, 1e-12) << angle;
  }
}

}  // namespace
