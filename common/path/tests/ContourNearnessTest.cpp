// The nearness of a contour's pieces (and the clearance's own look at its pieces) against the
// nearest approach of every pair worked out one by one: over generated contours (star outlines with arcs, and polygons of random corners that
// cross themselves) and passes about them, each answer is true when nothing comes near (a
// micrometre's hair aside) and false whenever something does; and its cost follows the pieces.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>

#include "common/path/ContourNearness.h"
#include "common/path/tests/PieceRing.h"

namespace {

using passclear::Piece;

constexpr double kPi = 3.14159265358979323846;
// Answers within this of the limit may go either way.
constexpr double kHair = 1e-6;

// The piece from a to b: a line for bulge 0, else the arc of that bulge (sweep 4 atan b, its
// centre left of the chord for b > 0).
Piece Bulged(double ax, double ay, double bx, double by, double b) {
  if (b == 0) return Piece::Line(ax, ay, bx, by);
  const double sweep = 4 * std::atan(b), c = std::hypot(bx - ax, by - ay);
  const double r = c / (2 * std::sin(std::fabs(sweep) / 2)), h = r * std::cos(sweep / 2) * (b > 0 ? 1 : -1);
  const double cx = (ax + bx) / 2 - h * (by - ay) / c, cy = (ay + by) / 2 + h * (bx - ax) / c;
  return Piece::Arc(cx, cy, r, std::atan2(ay - cy, ax - cx), sweep, ax, ay, bx, by);
}

// A closed outline round the origin through k corners at random radii, some of its sides arcs
// bulging out or in; scaled by s.
std::vector<Piece> Star(std::mt19937& rng, int k, double s) {
  std::uniform_real_distribution<double> radius(2, 4), bulge(-0.4, 0.4);
  std::vector<std::pair<double, double>> v;
  for (int i = 0; i < k; ++i) {
    const double r = radius(rng), a = 2 * kPi * i / k;
    v.emplace_back(s * r * std::cos(a), s * r * std::sin(a));
  }
  std::vector<Piece> out;
  for (int i = 0; i < k; ++i) {
    const auto& [ax, ay] = v[static_cast<size_t>(i)];
    const auto& [bx, by] = v[static_cast<size_t>((i + 1) % k)];
    out.push_back(Bulged(ax, ay, bx, by, rng() % 3 == 0 ? bulge(rng) : 0.0));
  }
  return out;
}

// A closed polygon through k random corners of a square of side 8 (often crossing itself).
std::vector<Piece> Scrawl(std::mt19937& rng, int k) {
  std::uniform_real_distribution<double> at(-4, 4);
  std::vector<std::pair<double, double>> v;
  for (int i = 0; i < k; ++i) v.emplace_back(at(rng), at(rng));
  std::vector<Piece> out;
  for (int i = 0; i < k; ++i) {
    const auto& a = v[static_cast<size_t>(i)];
    const auto& b = v[static_cast<size_t>((i + 1) % k)];
    out.push_back(Piece::Line(a.first, a.second, b.first, b.second));
  }
  return out;
}

// The least nearest approach of a piece of p to a piece of q, pairs that skip answers aside.
template <class Skip>
double Least(const std::vector<Piece>& p, const std::vector<Piece>& q, Skip skip) {
  double least = HUGE_VAL;
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = 0; j < q.size(); ++j) {
      if (skip(i, j)) continue;
      double x, y;
      least = std::fmin(least, passclear::Gap(p[i], q[j], x, y));
    }
  return least;
}

// A true answer where the least approach is at least the limit, a false one where it is under it
// (within a hair of the limit either is right); the number of each kind counted.
struct Tally {
  int kept = 0, near = 0;
  void Expect(bool answer, double least, double limit, const char* what, int c) {
    if (least < limit - kHair) {
      ++near;
      EXPECT_FALSE(answer) << what << " case " << c << ": " << least << " under " << limit;
    } else if (least >= limit + kHair) {
      ++kept;
      EXPECT_TRUE(answer) << what << " case " << c << ": " << least << " over " << limit;
    }
  }
};

TEST(ContourNearness, AnswersAsEveryPairOfGeneratedPiecesDoes) {
  struct Generator {
    const char* name;
    std::vector<Piece> (*contour)(std::mt19937&, int);
  };
  const Generator generators[] = {
      {"star", [](std::mt19937& rng, int k) { return Star(rng, k, 1.0); }},
      {"scrawl", [](std::mt19937& rng, int k) { return Scrawl(rng, k); }},
  };
  std::mt19937 rng(125);
  passclear::ContourNearness nearness;
  for (const Generator& g : generators) {
    Tally pass, touch, touchNext, corner;
    for (int c = 0; c < 300; ++c) {
      const int k = 3 + c % 40;
      const std::vector<Piece> contour = g.contour(rng, k);
      const double reach = 0.05 + 0.3 * (c % 5) / 4.0;
      const double gap = reach * (0.2 + 0.8 * (c % 3) / 2.0);
      const bool closed = c % 4 != 0;
      nearness.Reset(contour, reach);
      // A pass about the contour: an outline of the same kind a little larger (through corners of
      // its own), near it in places and clear of it in others.
      std::mt19937 again(static_cast<unsigned>(c));
      const std::vector<Piece> about = Star(again, k, 1.0 + 0.1 * (c % 4));
      pass.Expect(nearness.PassKeeps(about, gap), Least(about, contour, [](size_t, size_t) { return false; }), gap,
                  g.name, c);
      // Pieces that follow each other within the chaining's length (closed: also round the end)
      // left aside, worked out from the lengths along the contour on their own.
      const double chained = 2 * reach;
      std::vector<double> along(contour.size() + 1, 0.0);
      for (size_t i = 0; i < contour.size(); ++i) along[i + 1] = along[i] + contour[i].Length();
      auto follow = [&](size_t i, size_t j) {
        if (j <= i) return true;
        const double between = along[j] - along[i + 1], round = along.back() - along[j + 1] + along[i];
        return between < chained || (closed && round < chained);
      };
      touch.Expect(nearness.ApartBeyond(closed, chained, gap), Least(contour, contour, follow), gap, g.name, c);
      // With no chaining, only the pieces next to each other in the list (closed: also the last
      // and the first) are left aside, however short the pieces between others are.
      auto next = [&](size_t i, size_t j) { return j <= i + 1 || (closed && i == 0 && j + 1 == contour.size()); };
      touchNext.Expect(nearness.ApartBeyond(closed, 0, gap), Least(contour, contour, next), gap, g.name, c);
      // The corners: the starts of the pieces, every pair.
      double least = HUGE_VAL;
      for (size_t i = 0; i < contour.size(); ++i)
        for (size_t j = i + 1; j < contour.size(); ++j)
          least = std::fmin(least, std::hypot(contour[i].ax - contour[j].ax, contour[i].ay - contour[j].ay));
      corner.Expect(nearness.CornersApart(2 * gap), least, 2 * gap, g.name, c);
    }
    // Both answers are met: a nearness that answers false throughout, or true, is caught.
    for (const Tally* t : {&pass, &touch, &touchNext}) {
      EXPECT_GT(t->kept, 0) << g.name;
      EXPECT_GT(t->near, 0) << g.name;
    }
    EXPECT_GT(corner.kept, 0) << g.name;
  }
}

// The contour's clearance answers the same question as the nearness without chaining (the pieces
// next to each other left aside) from its own grid, up to its reach (1.25 times the one it is
// made for), over the same generated contours: true where no other pair comes within the gap,
// false where one does, and false beyond its reach.
TEST(ContourClearance, KeepsApartAsEveryPairOfGeneratedPiecesDoes) {
  std::mt19937 rng(127);
  passclear::ContourClearance clearance;
  Tally tally;
  for (int c = 0; c < 400; ++c) {
    const int k = 3 + c % 40;
    const std::vector<Piece> contour = c % 2 ? Star(rng, k, 1.0) : Scrawl(rng, k);
    const double reach = 0.05 + 0.3 * (c % 5) / 4.0;
    const double gap = 1.25 * reach * (0.1 + 0.9 * (c % 3) / 2.0);
    const bool closed = c % 4 != 0;
    clearance.Borrow(contour, reach);
    auto next = [&](size_t i, size_t j) { return j <= i + 1 || (closed && i == 0 && j + 1 == contour.size()); };
    tally.Expect(clearance.KeepsApart(closed, gap), Least(contour, contour, next), gap, c % 2 ? "star" : "scrawl", c);
    EXPECT_FALSE(clearance.KeepsApart(closed, 1.25 * reach * 1.01)) << c;
  }
  EXPECT_GT(tally.kept, 0);
  EXPECT_GT(tally.near, 0);
}

// A hairpin of short pieces, as a drawn outline has them: out along y = 0 from x = 0 to the
// length, and back at y = width, lines and shallow arcs in turn (bulging with the sign given),
// closed by a line at each end. The pieces of its two sides come within about the width of each
// other; next to each other, its pieces leave out a bulge's sagitta at most.
std::vector<Piece> Hairpin(int perSide, double width, double bulge) {
  const double step = 0.6;
  std::vector<Piece> out;
  for (int i = 0; i < perSide; ++i) out.push_back(Bulged(i * step, 0, (i + 1) * step, 0, i % 2 ? bulge : 0.0));
  const double end = perSide * step;
  out.push_back(Piece::Line(end, 0, end, width));
  for (int i = perSide; i > 0; --i) out.push_back(Bulged(i * step, width, (i - 1) * step, width, i % 2 ? bulge : 0.0));
  out.push_back(Piece::Line(0, width, 0, 0));
  return out;
}

// The clearance finds the pairs whose boxes come near in the order of the pieces' left ends,
// which the hairpins' many short pieces keep in long runs (its grid stands in where a box reaches
// far beyond its piece): its answer is every pair's, for gaps under and over the least approach of
// pieces that are not neighbours, with the bulges both ways and the sides near and apart.
TEST(ContourClearance, KeepsApartOnOutlinesOfShortPiecesAsEveryPairDoes) {
  passclear::ContourClearance clearance;
  Tally tally;
  const double widths[] = {0.05, 0.3, 2.0}, bulges[] = {0.05, -0.05, 0.4, 0.0};
  const double shares[] = {0.5, 0.97, 1.03, 1.6};
  std::vector<std::vector<Piece>> contours;
  for (double width : widths)
    for (double bulge : bulges) contours.push_back(Hairpin(30, width, bulge));
  // An arc bulging left of its piece's left end, beyond the right side of a line across a notch
  // from it: the pair is met only through how far the arc's box reaches past its ends.
  const std::pair<double, double> notch[] = {{0, 1}, {0, 3}, {-1, 3}, {-1, 0.8}, {-0.1, 0.8}, {-0.1, 0.2},
                                             {-1, 0.2}, {-1, -2}, {0, -2}, {0, 0}};
  contours.push_back({Bulged(0, 0, 0, 1, -0.19)});
  for (size_t i = 0; i + 1 < std::size(notch); ++i)
    contours.back().push_back(Piece::Line(notch[i].first, notch[i].second, notch[i + 1].first, notch[i + 1].second));
  int c = 0;
  for (const std::vector<Piece>& contour : contours) {
    const bool closed = true;
    auto next = [&](size_t i, size_t j) { return j <= i + 1 || (closed && i == 0 && j + 1 == contour.size()); };
    const double least = Least(contour, contour, next);
    for (double share : shares) {
      const double gap = share * least;
      clearance.Borrow(contour, gap);
      tally.Expect(clearance.KeepsApart(closed, gap), least, gap, "outline", c++);
    }
  }
  EXPECT_GT(tally.kept, 0);
  EXPECT_GT(tally.near, 0);
}

// Questions it cannot answer from its grid (a gap beyond the reach, corners farther apart than
// twice it) are left to the exact search, and so is a pass that touches a corner exactly.
TEST(ContourNearness, LeavesWhatLiesBeyondItsReachToTheExactSearch) {
  const std::vector<Piece> square{Piece::Line(0, 0, 10, 0), Piece::Line(10, 0, 10, 10), Piece::Line(10, 10, 0, 10),
                                  Piece::Line(0, 10, 0, 0)};
  passclear::ContourNearness nearness;
  nearness.Reset(square, 0.1);
  EXPECT_TRUE(nearness.PassKeeps({Piece::Line(-0.1, -0.2, 10.1, -0.2)}, 0.1));
  EXPECT_FALSE(nearness.PassKeeps({Piece::Line(-0.1, -0.2, 10.1, -0.2)}, 0.15));
  EXPECT_FALSE(nearness.PassKeeps({Piece::Arc(10, 10, 0.1, 0, kPi / 2)}, 0.1));
  EXPECT_TRUE(nearness.PassKeeps({Piece::Arc(10, 10, 0.1 + 2 * kHair, 0, kPi / 2)}, 0.1));
  EXPECT_TRUE(nearness.CornersApart(0.2));
  EXPECT_FALSE(nearness.CornersApart(0.3));
  EXPECT_TRUE(nearness.ApartBeyond(true, 0.2, 0.1));
  EXPECT_FALSE(nearness.ApartBeyond(true, 0.2, 0.2));
  // Without chaining: the sides meet only their neighbours, the last side the first only round
  // the end of a closed contour.
  EXPECT_TRUE(nearness.ApartBeyond(true, 0, 0.1));
  EXPECT_FALSE(nearness.ApartBeyond(false, 0, 0.1));
}

// The outlines of the cost: a square pulled out to 10^6 and 10^5 points at one place,
// each answered both ways well within a second (seconds bound it here, for a loaded machine).
TEST(ContourNearness, CostFollowsThePiecesNotTheExtent) {
  passclear::ContourNearness nearness;
  for (const piecetest::CostOutline& c : piecetest::CostOutlines()) {
    const auto start = std::chrono::steady_clock::now();
    nearness.Reset(c.contour, 0.1);
    EXPECT_TRUE(nearness.PassKeeps(c.clear, 0.1 - 1e-6)) << c.name;
    EXPECT_FALSE(nearness.PassKeeps(c.near, 0.1)) << c.name;
    EXPECT_TRUE(nearness.ApartBeyond(true, 0.2, 1e-7)) << c.name;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0) << c.name;
  }
}

}  // namespace
