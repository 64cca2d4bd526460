#include <gtest/gtest.h>

#include <cmath>

#include "common/taskio/GuideConversion.h"

namespace {

constexpr double kUm = 0.001;

// The wire through the lower point at z = 0 and the upper point at z = h, evaluated at z.
void WireAt(const TaperWirePoints& w, double h, double z, double& x, double& y) {
  x = w.xl + (w.xu - w.xl) * z / h;
  y = w.yl + (w.yu - w.yl) * z / h;
}

struct Conversion {
  const char* name;
  bool (*fn)(const TaperGuideGeometry&, const TaperWirePoints&, double, double, TaperGuideAxes&);
};
bool BothRadii0(const TaperGuideGeometry& g, const TaperWirePoints& w, double x0, double y0, TaperGuideAxes& a) {
  return TaperGuideAxes_BothRadii(0, g, w, x0, y0, a);
}
bool BothRadii1(const TaperGuideGeometry& g, const TaperWirePoints& w, double x0, double y0, TaperGuideAxes& a) {
  return TaperGuideAxes_BothRadii(1, g, w, x0, y0, a);
}
const Conversion kAll[] = {{"swing", TaperGuideAxes_Swing},
                           {"slide", TaperGuideAxes_Slide},
                           {"both radii, type 0", BothRadii0},
                           {"both radii, type 1", BothRadii1}};

}  // namespace

TEST(GuideConversion, VerticalWireSitsUnderTheNode) {
  const TaperGuideGeometry g{400.0, 50.0, 30.0, 12.0, 8.0};
  const TaperWirePoints w{17.5, -4.25, 17.5, -4.25};
  for (const Conversion& c : kAll) {
    TaperGuideAxes a;
    ASSERT_TRUE(c.fn(g, w, 2.0, 3.0, a)) << c.name;
    // The lower wheel's radius term cancels: -R2 / sin(pi/2) + R2 = 0. The both-radii form sets
    // the upper guide off by the difference of the radii.
    const bool both = c.fn == BothRadii0 || c.fn == BothRadii1;
    EXPECT_NEAR(a.X, 15.5, 1e-9) << c.name;
    EXPECT_NEAR(a.Y, -7.25, 1e-9) << c.name;
    EXPECT_NEAR(a.U, both ? g.R2 - g.R1 : 0.0, 1e-9) << c.name;
    EXPECT_NEAR(a.V, 0.0, 1e-9) << c.name;
  }
}

// With no wheel radii both guides lie on the wire's line: the lower one at -H2, the upper one at
// H1 - H2. The swinging guide does so for a wire tilted in X only.
TEST(GuideConversion, GuidesWithoutRadiiLieOnTheWire) {
  struct Case {
    Conversion conv;
    TaperWirePoints w;
  };
  const Case cases[] = {
      {kAll[1], {12.0, 5.0, 10.0, 4.0}},  {kAll[1], {-3.0, 8.0, 1.0, 1.0}},  {kAll[1], {0.0, 0.0, 0.5, -0.7}},
      {kAll[2], {12.0, 5.0, 10.0, 4.0}},  {kAll[2], {-3.0, 8.0, 1.0, 1.0}},  {kAll[0], {12.0, 4.0, 10.0, 4.0}},
      {kAll[0], {-6.0, 2.0, -1.0, 2.0}},
  };
  const TaperGuideGeometry g{300.0, 40.0, 25.0, 0.0, 0.0};
  const double x0 = 1.5, y0 = -2.5;
  for (const Case& c : cases) {
    TaperGuideAxes a;
    ASSERT_TRUE(c.conv.fn(g, c.w, x0, y0, a)) << c.conv.name;
    double lx, ly, ux, uy;
    WireAt(c.w, g.h, -g.H2, lx, ly);
    WireAt(c.w, g.h, g.H1 - g.H2, ux, uy);
    EXPECT_NEAR(a.X + x0, lx, kUm) << c.conv.name;
    EXPECT_NEAR(a.Y + y0, ly, kUm) << c.conv.name;
    EXPECT_NEAR(a.X + a.U + x0, ux, kUm) << c.conv.name;
    EXPECT_NEAR(a.Y + a.V + y0, uy, kUm) << c.conv.name;
  }
}

// The lower wheel's radius moves the lower guide along X only, by the wire's slant.
TEST(GuideConversion, SlideCorrectsForTheLowerWheel) {
  const TaperWirePoints w{13.0, 4.0, 10.0, 4.0};
  TaperGuideAxes bare, wheel;
  ASSERT_TRUE(TaperGuideAxes_Slide({300.0, 40.0, 25.0, 0.0, 0.0}, w, 0.0, 0.0, bare));
  ASSERT_TRUE(TaperGuideAxes_Slide({300.0, 40.0, 25.0, 0.0, 5.0}, w, 0.0, 0.0, wheel));
  const double ax = std::atan2(25.0, 3.0);
  EXPECT_NEAR(wheel.X - bare.X, -5.0 / std::sin(ax) + 5.0, 1e-12);
  EXPECT_NEAR(wheel.Y, bare.Y, 1e-12);
  EXPECT_NEAR(wheel.U, bare.U, 1e-12);
}

TEST(GuideConversion, GuideErrorOfASwingingGuide) {
  const TaperWirePoints vertical{5.0, 5.0, 5.0, 5.0};
  const TaperWirePoints tilted{8.0, 6.0, 5.0, 5.0};
  EXPECT_NEAR(TaperGuideError(30.0, 20.0, vertical), 0.0, 1e-9);
  EXPECT_EQ(TaperGuideError(30.0, 0.5, tilted), 0.0);
  EXPECT_NE(TaperGuideError(30.0, 0.5, tilted, false), 0.0);
  const double e = TaperGuideError(30.0, 20.0, tilted);
  EXPECT_TRUE(std::isfinite(e));
  EXPECT_GT(std::fabs(e), 1e-5);
  // The both-radii form adds the error to X for guide type 1 only.
  const TaperGuideGeometry g{300.0, 40.0, 30.0, 20.0, 0.0};
  TaperGuideAxes a0, a1;
  ASSERT_TRUE(TaperGuideAxes_BothRadii(0, g, tilted, 0.0, 0.0, a0));
  ASSERT_TRUE(TaperGuideAxes_BothRadii(1, g, tilted, 0.0, 0.0, a1));
  EXPECT_NEAR(a1.X - a0.X, e, 1e-12);
}

// A pass without height, or one whose values are not numbers, converts to nothing.
TEST(GuideConversion, NoHeightConvertsToNothing) {
  const TaperWirePoints w{8.0, 6.0, 5.0, 5.0};
  const TaperGuideGeometry bad[] = {{300.0, 40.0, 0.0, 1.0, 1.0}, {300.0, 40.0, NAN, 1.0, 1.0},
                                    {300.0, INFINITY, 20.0, 1.0, 1.0}};
  for (const TaperGuideGeometry& g : bad) {
    for (const Conversion& c : kAll) {
      TaperGuideAxes a{1.0, 2.0, 3.0, 4.0};
      EXPECT_FALSE(c.fn(g, w, 0.0, 0.0, a)) << c.name;
      EXPECT_EQ(a.X, 1.0);
      EXPECT_EQ(a.V, 4.0);
    }
  }
  EXPECT_EQ(TaperGuideError(0.0, 20.0, w), 0.0);
}
