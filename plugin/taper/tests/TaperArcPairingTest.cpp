// The wires of a corner where a flank line meets a root arc (the wire outside both, going inside
// the corner), the upper face the lower one moved by g to the wire's side, held to the part the
// taper makes: at every height the part is the root disc of radius 30 + share * g together with
// the tooth left of the flank moved by share * g. No wire point may stand inside it (a gouge), at
// the wires and between them, where both faces move straight from one wire to the next; and each
// wire must touch it (a wire standing off it all along leaves material it could take). The fan's
// wires, bending round the corner that moves along the arc, touch it at one face only: what
// they leave there no straight wire could take without cutting the tooth at the other face.
// The same for a corner the wire goes round outside (below).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plugin/taper/TaperArcPairing.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRoot = 30.0;

AcGePoint2d Polar(double r, double a) { return AcGePoint2d(r * std::cos(a), r * std::sin(a)); }

// One corner of the 8-tooth gear: the flank from the tip (R38) down to the root corner, then the
// root arc counter-clockwise. Mirrored, the same corner travelled the other way: the root arc
// first, then the flank out.
struct Corner {
  AcGePoint2d tip, corner, arcEnd;
  bool arcFirst = false;
};

Corner GearCorner(bool arcFirst) {
  const double pitch = 2 * kPi / 8;
  Corner c{Polar(38, 0.2 * pitch), Polar(kRoot, 0.3 * pitch), Polar(kRoot, 0.5 * pitch), arcFirst};
  if (arcFirst) {
    for (AcGePoint2d* p : {&c.tip, &c.corner, &c.arcEnd}) p->y = -p->y;
  }
  return c;
}

// The flank moved by g to the right of the way (the wire's side): a point on it and its direction
// of travel.
void MovedFlank(const Corner& c, double g, AcGePoint2d& on, AcGeVector2d& u) {
  u = c.arcFirst ? c.tip - c.corner : c.corner - c.tip;
  u = u / u.length();
  on = c.corner + AcGeVector2d(u.y, -u.x) * g;
}

// The face moved by g: its flank and its root arc (radius kRoot + g) meeting where they cross.
void Face(const Corner& c, double g, TaperLine& line, TaperArc& arc) {
  AcGePoint2d on;
  AcGeVector2d u;
  MovedFlank(c, g, on, u);
  const double r = kRoot + g, half = on.x * u.x + on.y * u.y, disc = half * half - (on.x * on.x + on.y * on.y - r * r);
  const AcGePoint2d x1 = on + u * (-half - std::sqrt(disc)), x2 = on + u * (-half + std::sqrt(disc));
  const AcGePoint2d corner = x1.distanceTo(c.corner) < x2.distanceTo(c.corner) ? x1 : x2;
  const AcGePoint2d tip = c.tip + AcGeVector2d(u.y, -u.x) * g;
  const double endAngle = std::atan2(c.arcEnd.y, c.arcEnd.x);
  arc.centre = AcGePoint2d(0, 0);
  arc.radius = r;
  arc.ccw = true;
  if (c.arcFirst) {
    arc.from = Polar(r, endAngle);
    arc.to = corner;
    line = {corner, tip};
  } else {
    arc.from = corner;
    arc.to = Polar(r, endAngle);
    line = {tip, corner};
  }
}

// How far outside the part the point stands at height share s (negative inside: a gouge).
double Clearance(const Corner& c, double g, double s, const AcGePoint2d& p) {
  AcGePoint2d on;
  AcGeVector2d u;
  MovedFlank(c, s * g, on, u);
  const double right = (p - on).x * u.y - (p - on).y * u.x;
  const double out = std::hypot(p.x, p.y) - (kRoot + s * g);
  return std::min(right, out);
}

struct Found {
  // The deepest point inside the part; of every wire the point nearest to it, the farthest of those.
  double nearest = 1e300, farthest = -1e300;
};

// The deepest point inside the part at the wires and between them (the faces moving straight from
// one wire to the next), at eleven heights each; of every wire the point nearest to the part, the
// farthest of those. clearance(s, p): how far outside the part p stands at height share s.
template <class Clear>
Found Judge(const std::vector<TaperFacePair>& wires, Clear clearance) {
  Found f;
  for (size_t k = 0; k < wires.size(); ++k)
    for (double between : {0.0, 0.25, 0.5, 0.75}) {
      if (between > 0 && k + 1 == wires.size()) break;
      const TaperFacePair& a = wires[k];
      const TaperFacePair& b = between > 0 ? wires[k + 1] : a;
      const AcGePoint2d btm = a.btm + (b.btm - a.btm) * between, top = a.top + (b.top - a.top) * between;
      double touch = 1e300;
      for (int h = 0; h <= 10; ++h) {
        const double s = h / 10.0;
        const double d = clearance(s, btm + (top - btm) * s);
        f.nearest = std::min(f.nearest, d);
        touch = std::min(touch, d);
      }
      if (between == 0) f.farthest = std::max(f.farthest, touch);
    }
  return f;
}

Found Judge(const Corner& c, double g, const std::vector<TaperFacePair>& wires) {
  return Judge(wires, [&](double s, const AcGePoint2d& p) { return Clearance(c, g, s, p); });
}

// The taper leaning 3 degrees over 20 either way, the corner met from the flank or from the arc.
struct Case {
  bool arcFirst;
  double g;
};

class TaperArcPairing : public ::testing::TestWithParam<Case> {};

TEST_P(TaperArcPairing, WiresAlongTheRootArcKeepToThePart) {
  const Corner c = GearCorner(GetParam().arcFirst);
  const double g = GetParam().g;
  TaperLine lowLine, upLine;
  TaperArc low, up;
  Face(c, 0, lowLine, low);
  Face(c, g, upLine, up);
  TaperFacePair start{up.from, low.from};
  std::vector<TaperFacePair> made;
  std::vector<TaperFan> fans;
  ASSERT_TRUE(PairTaperArcsByAngle(up, low, c.arcFirst ? nullptr : &upLine, c.arcFirst ? nullptr : &lowLine,
                                   c.arcFirst ? &upLine : nullptr, c.arcFirst ? &lowLine : nullptr, start, made, &fans));
  ASSERT_EQ(fans.size(), 1u);
  // The flank's wire up to the corner, the corner's and the arc's.
  std::vector<TaperFacePair> wires;
  if (c.arcFirst) {
    wires.push_back(start);
    wires.insert(wires.end(), made.begin(), made.end());
    wires.push_back({upLine.to, lowLine.to});
  } else {
    wires.push_back({upLine.from, lowLine.from});
    wires.push_back(start);
    wires.insert(wires.end(), made.begin(), made.end());
  }
  const Found f = Judge(c, g, wires);
  EXPECT_GE(f.nearest, -0.0002) << "gouge";
  EXPECT_LE(f.farthest, 0.0002) << "material left";

  // The same arcs paired by equal shares of their lengths twist the wires into the root disc.
  std::vector<TaperFacePair> shares{wires.front()};
  const TaperFacePair& flank = c.arcFirst ? wires.back() : wires.front();
  auto at = [](const TaperArc& a, double t) {
    const double a0 = std::atan2(a.from.y, a.from.x);
    double a1 = std::atan2(a.to.y, a.to.x);
    if (a1 < a0) a1 += 2 * kPi;
    return Polar(a.radius, a0 + (a1 - a0) * t);
  };
  if (!c.arcFirst) shares.push_back({up.from, low.from});
  for (int k = c.arcFirst ? 0 : 1; k <= 100; ++k) shares.push_back({at(up, k / 100.0), at(low, k / 100.0)});
  if (c.arcFirst) shares.push_back(flank);
  EXPECT_LT(Judge(c, g, shares).nearest, -0.002);
}

INSTANTIATE_TEST_SUITE_P(Corners, TaperArcPairing,
                         ::testing::Values(Case{false, 1.048}, Case{false, -1.048}, Case{true, 1.048},
                                           Case{true, -1.048}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.arcFirst ? "ArcThenFlank" : "FlankThenArc") +
                                  (info.param.g > 0 ? "_Grows" : "_Shrinks");
                         });


// A corner where a line meets an arc that bends round the part (the wire outside both, going round
// the corner outside): the chord y = -3 of a circular segment meeting its arc of radius 5, the face
// moved by g to the wire's side its chord at y = -3 - g and its arc of radius 5 + g, crossing where
// the taper moves the corner along the arc. At every height the part is the half-plane above the
// moved chord and inside the moved circle. The line comes first (the arc then runs on
// counter-clockwise to 30 degrees), or the arc does (from 150 degrees), the line after it.
namespace outside {

constexpr double kR = 5.0, kDepth = 3.0;

struct Corner {
  TaperLine line;
  TaperArc arc;
};

// The face moved by g.
Corner Face(bool arcFirst, double g) {
  const double r = kR + g, y = -kDepth - g, x = std::sqrt(r * r - y * y);
  Corner c;
  c.arc.centre = AcGePoint2d(0, 0);
  c.arc.radius = r;
  c.arc.ccw = true;
  if (arcFirst) {
    c.arc.from = Polar(r, 150 * kPi / 180);
    c.arc.to = AcGePoint2d(-x, y);
    c.line = {AcGePoint2d(-x, y), AcGePoint2d(0, y)};
  } else {
    c.line = {AcGePoint2d(0, y), AcGePoint2d(x, y)};
    c.arc.from = AcGePoint2d(x, y);
    c.arc.to = Polar(r, 30 * kPi / 180);
  }
  return c;
}

// How far outside the part the point stands at height share s (negative inside: a gouge).
double Clearance(double g, double s, const AcGePoint2d& p) {
  return std::max(-kDepth - s * g - p.y, std::hypot(p.x, p.y) - (kR + s * g));
}

Found Judge(double g, const std::vector<TaperFacePair>& wires) {
  return ::Judge(wires, [&](double s, const AcGePoint2d& p) { return Clearance(g, s, p); });
}

// The taper leaning 3 degrees over 20 either way (the corner moving out past the arc's end as the
// face grows, in along the arc as it shrinks), and 10 degrees shrinking it, the arc then under a
// third of the drawn one.
struct Case {
  bool arcFirst;
  double g;
};

class TaperArcPairingOutside : public ::testing::TestWithParam<Case> {};

TEST_P(TaperArcPairingOutside, WiresRoundTheCornerKeepToThePart) {
  const bool arcFirst = GetParam().arcFirst;
  const double g = GetParam().g;
  const Corner low = Face(arcFirst, 0), up = Face(arcFirst, g);
  TaperFacePair start{up.arc.from, low.arc.from};
  std::vector<TaperFacePair> made;
  std::vector<TaperFan> fans;
  ASSERT_TRUE(PairTaperArcsByAngle(up.arc, low.arc, arcFirst ? nullptr : &up.line, arcFirst ? nullptr : &low.line,
                                   arcFirst ? &up.line : nullptr, arcFirst ? &low.line : nullptr, start, made, &fans));
  ASSERT_EQ(fans.size(), 1u);
  // The line's wire away from the corner, the corner's and the arc's.
  std::vector<TaperFacePair> wires;
  if (arcFirst) {
    wires.push_back(start);
    wires.insert(wires.end(), made.begin(), made.end());
    wires.push_back({up.line.to, low.line.to});
  } else {
    wires.push_back({up.line.from, low.line.from});
    wires.push_back(start);
    wires.insert(wires.end(), made.begin(), made.end());
  }
  const Found f = Judge(g, wires);
  EXPECT_GE(f.nearest, -0.0002) << "gouge";
  EXPECT_LE(f.farthest, 0.0002) << "material left";

  // The same arcs paired by equal shares of their lengths twist the wires into the part.
  auto at = [](const TaperArc& a, double t) {
    const double a0 = std::atan2(a.from.y, a.from.x);
    double a1 = std::atan2(a.to.y, a.to.x);
    if (a1 < a0) a1 += 2 * kPi;
    return Polar(a.radius, a0 + (a1 - a0) * t);
  };
  std::vector<TaperFacePair> shares;
  if (!arcFirst) shares.push_back({up.line.from, low.line.from});
  for (int k = 0; k <= 100; ++k) shares.push_back({at(up.arc, k / 100.0), at(low.arc, k / 100.0)});
  if (arcFirst) shares.push_back({up.line.to, low.line.to});
  EXPECT_LT(Judge(g, shares).nearest, -0.002);
}

INSTANTIATE_TEST_SUITE_P(Corners, TaperArcPairingOutside,
                         ::testing::Values(Case{false, 1.048}, Case{false, -1.048}, Case{true, 1.048},
                                           Case{true, -1.048}, Case{false, -3.527}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.arcFirst ? "ArcThenLine" : "LineThenArc") +
                                  (info.param.g > 0 ? "_Grows" : "_Shrinks") +
                                  (std::fabs(info.param.g) > 2 ? "_Far" : "");
                         });

}  // namespace outside

}  // namespace

namespace {

TEST(TaperArcPairingClosed, AFaceWhoseElementsClosedToAPointAtItsCornerStandsThere) {
  // Concentric arcs counter-clockwise from 80 degrees, the lower one (radius 30) to 90, the upper
  // one (radius 31) only to 88: past there the upper face's elements (a notch's walls and floor)
  // closed to a point at its corner, a line of no length. The wires go square across the arcs up
  // to 88 degrees, and the upper face stands at its corner while the lower arc runs on to its
  // end; no fan is noted. Without any line after the upper arc the pairing is refused, as before.
  const double deg = kPi / 180;
  TaperArc top{AcGePoint2d(0, 0), 31, Polar(31, 80 * deg), Polar(31, 88 * deg), true};
  TaperArc btm{AcGePoint2d(0, 0), 30, Polar(30, 80 * deg), Polar(30, 90 * deg), true};
  const TaperLine closed{top.to, top.to};
  for (const bool withLine : {true, false}) {
    SCOPED_TRACE(withLine ? "a line of no length after the upper arc" : "no line after the upper arc");
    TaperFacePair start{top.from, btm.from};
    std::vector<TaperFacePair> made;
    std::vector<TaperFan> fans;
    const bool paired = PairTaperArcsByAngle(top, btm, nullptr, nullptr, withLine ? &closed : nullptr, nullptr, start,
                                             made, &fans);
    ASSERT_EQ(paired, withLine);
    if (!paired) continue;
    EXPECT_TRUE(fans.empty());
    ASSERT_FALSE(made.empty());
    EXPECT_LT(made.back().btm.distanceTo(btm.to), 1e-9);
    double last = 80 * deg;
    for (const TaperFacePair& w : made) {
      const double a = std::atan2(w.btm.y, w.btm.x), b = std::atan2(w.top.y, w.top.x);
      EXPECT_NEAR(std::hypot(w.btm.x, w.btm.y), 30, 1e-9);
      EXPECT_NEAR(std::hypot(w.top.x, w.top.y), 31, 1e-9);
      // Square across the arcs, or the upper face at its corner with the lower one past it.
      if (a <= 88 * deg + 1e-9)
        EXPECT_NEAR(a, b, 1e-9);
      else
        EXPECT_LT(w.top.distanceTo(top.to), 1e-9);
      EXPECT_GE(a, last - 1e-12);
      last = a;
    }
  }
}

}  // namespace
