// The gear and spline gear outlines, checked geometrically: closure, the rotation of each tooth
// into the next, the radii of the vertices, the tangency of the fillets, the parameter question
// and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/aids/GearProfile.h"
#include "plugin/aids/GearSplineProfile.h"
#include "plugin/aids/tests/GearTestUtil.h"
#include "plugin/core/LangStrings.h"

using namespace geartest;

namespace {

struct GearCase {
  double m;
  int z;
  int z1;
  double alpha, x, ha, c;
  bool external;
  double tipR, rootR;
};

class GearProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { g_pLangStrings->FillChinese(); }

  // Builds the outline; null when Create failed.
  std::unique_ptr<AcDbPolyline> Build(const GearCase& g) {
    CGearProfile gear(nullptr);
    gear.m_doModule = g.m;
    gear.m_nTeeth = g.z;
    gear.m_nValidTeeth = g.z1;
    gear.m_doPressAngle = g.alpha;
    gear.m_doShift = g.x;
    gear.m_doAddendumCoef = g.ha;
    gear.m_doClearanceCoef = g.c;
    gear.m_bExternal = g.external;
    gear.m_doTipFilletR = g.tipR;
    gear.m_doRootFilletR = g.rootR;
    if (!gear.Create()) return nullptr;
    std::unique_ptr<AcDbPolyline> out(gear.m_pOutline);
    gear.m_pOutline = nullptr;
    return out;
  }

  kes::ui::TestDriver driver;
};

// Outer and inner radius of a case.
void Radii(const GearCase& g, double& ro, double& ri) {
  const double r = g.z * g.m / 2.0;
  ro = g.external ? r + g.m * g.ha : r + g.m * (g.ha + g.c);
  ri = g.external ? r - g.m * (g.ha + g.c) : r - g.m * g.ha;
}

void ExpectCompleteGear(const AcDbPolyline& pl, const GearCase& g, const char* what) {
  SCOPED_TRACE(what);
  const unsigned int n = pl.numVerts();
  ASSERT_GT(n, 4u * g.z1);
  // Each tooth adds the same number of vertices after the first.
  ASSERT_EQ((n - 1) % g.z1, 0u);
  const unsigned int per = (n - 1) / g.z1;
  const double pitch = 2.0 * kPi / g.z;
  // The first vertex is the middle of the space before the tooth on +Y.
  EXPECT_NEAR(AngleFromY(Vertex(pl, 0)), -pitch / 2.0, 1e-9);
  EXPECT_NEAR(AngleFromY(Vertex(pl, n - 1)), std::remainder(-pitch / 2.0 + g.z1 * pitch, 2 * kPi), 1e-9);
  if (g.z1 == g.z) {
    EXPECT_LT((Vertex(pl, n - 1) - Vertex(pl, 0)).length(), 1e-9);
  }
  // Every tooth is the one before turned by the pitch, bulges and all.
  for (unsigned int i = 0; i + per < n; ++i) {
    EXPECT_LT((Rotated(Vertex(pl, i), pitch) - Vertex(pl, i + per)).length(), 1e-9) << i;
    if (i + per + 1 < n) {
      EXPECT_NEAR(Bulge(pl, i), Bulge(pl, i + per), 1e-12) << i;
    }
  }
  // Every vertex lies between the inner and outer circle.
  double ro = 0, ri = 0;
  Radii(g, ro, ri);
  for (unsigned int i = 0; i < n; ++i) {
    EXPECT_LE(RadiusOf(Vertex(pl, i)), ro + 1e-6) << i;
    EXPECT_GE(RadiusOf(Vertex(pl, i)), ri - 1e-6) << i;
  }
}

const GearCase kCases[] = {
    // m    z    z1  alpha  x     ha   c    external tipR  rootR
    {2.0, 14, 14, 20.0, 0.0, 1.0, 0.25, true, 0.0, 0.0},
    {2.0, 14, 14, 20.0, 0.0, 1.0, 0.25, true, 0.3, 0.3},
    {2.0, 14, 5, 20.0, 0.0, 1.0, 0.25, true, 0.3, 0.3},
    {1.0, 30, 30, 20.0, 0.2, 1.0, 0.25, true, 0.1, 0.2},
    {3.0, 9, 9, 25.0, 0.3, 1.0, 0.25, true, 0.2, 0.4},
    {0.5, 30, 30, 20.0, 0.0, 0.8, 0.3, true, 0.05, 0.05},
    {2.0, 14, 14, 20.0, 0.0, 1.0, 0.25, false, 0.0, 0.0},
    {2.0, 24, 24, 20.0, 0.0, 1.0, 0.25, false, 0.3, 0.3},
    {2.0, 30, 7, 20.0, 0.1, 1.0, 0.25, false, 0.2, 0.2},
};

TEST_F(GearProfileTest, OutlinesCloseRepeatAndStayBetweenTheCircles) {
  for (const GearCase& g : kCases) {
    const std::string what = "m " + std::to_string(g.m) + " z " + std::to_string(g.z) + " z1 " +
                             std::to_string(g.z1) + (g.external ? " external" : " internal") + " fillets " +
                             std::to_string(g.tipR) + "/" + std::to_string(g.rootR);
    auto pl = Build(g);
    ASSERT_NE(pl, nullptr) << what;
    ExpectCompleteGear(*pl, g, what.c_str());
    EXPECT_TRUE(driver.MessageBoxTexts().empty()) << what;
  }
}

// With both fillets the outline turns nowhere by more than the involute fit's slack (under 3
// degrees); without them it has two sharp corners on each flank.
TEST_F(GearProfileTest, FilletsAreTangentToBothNeighbours) {
  for (const GearCase& g : kCases) {
    auto pl = Build(g);
    ASSERT_NE(pl, nullptr);
    const std::vector<double> turns = TurnsAtVertices(*pl);
    const size_t sharp = std::count_if(turns.begin(), turns.end(), [](double t) { return t > 0.05; });
    if (g.tipR > 0 && g.rootR > 0)
      EXPECT_EQ(sharp, 0u) << g.z << " max turn " << *std::max_element(turns.begin(), turns.end());
    else
      EXPECT_EQ(sharp, 4u * g.z1) << g.z;
  }
}

// Each fillet is an arc of its radius, two per tooth at the tip and two at the root, and
// meets the segments on both sides without a turn.
TEST_F(GearProfileTest, EachFilletArcHasItsRadiusAndTouchesBothNeighbours) {
  for (const GearCase& g : kCases) {
    if (g.tipR <= 0 || g.rootR <= 0) continue;
    SCOPED_TRACE(g.z);
    auto pl = Build(g);
    ASSERT_NE(pl, nullptr);
    int tip = 0, root = 0;
    for (unsigned int i = 1; i + 2 < pl->numVerts(); ++i) {
      const double b = Bulge(*pl, i);
      if (b == 0.0) continue;
      const double c = (Vertex(*pl, i + 1) - Vertex(*pl, i)).length();
      const double radius = c * (1 + b * b) / (4 * std::fabs(b));
      const bool isTip = std::fabs(radius - g.tipR) < 1e-6 && b > 0;
      const bool isRoot = std::fabs(radius - g.rootR) < 1e-6 && b < 0;
      if (!isTip && !isRoot) continue;
      (isTip ? tip : root)++;
      const AcGeVector2d in = SegmentTangent(*pl, i - 1, false), start = SegmentTangent(*pl, i, true);
      const AcGeVector2d end = SegmentTangent(*pl, i, false), out = SegmentTangent(*pl, i + 1, true);
      EXPECT_LT(std::fabs(in.x * start.y - in.y * start.x), 1e-6) << i;
      EXPECT_GT(in.x * start.x + in.y * start.y, 0.0) << i;
      EXPECT_LT(std::fabs(end.x * out.y - end.y * out.x), 1e-6) << i;
      EXPECT_GT(end.x * out.x + end.y * out.y, 0.0) << i;
    }
    EXPECT_EQ(tip, 2 * g.z1);
    EXPECT_EQ(root, 2 * g.z1);
  }
}

TEST_F(GearProfileTest, DefaultGearFlankEndsInARadialSegmentFromTheBaseCircle) {
  const GearCase g{2.0, 14, 14, 20.0, 0.0, 1.0, 0.25, true, 0.0, 0.0};
  CGearProfile gear(nullptr);
  gear.m_doModule = g.m;
  gear.m_nTeeth = gear.m_nValidTeeth = g.z;
  gear.m_doPressAngle = g.alpha;
  gear.m_doAddendumCoef = g.ha;
  gear.m_doClearanceCoef = g.c;
  gear.m_bExternal = true;
  ASSERT_TRUE(gear.Create());
  const AcDbPolyline& half = gear.m_plHalfTooth;
  const unsigned int n = half.numVerts();
  EXPECT_NEAR(RadiusOf(Vertex(half, 0)), 16.0, 1e-9);
  EXPECT_NEAR(RadiusOf(Vertex(half, n - 1)), 11.5, 1e-9);
  // Foot of the flank on the inner circle, the point before it on the base circle, both at the
  // same polar angle, joined by a straight segment.
  const double rb = 14.0 * std::cos(20.0 * kPi / 180.0);
  EXPECT_NEAR(rb, 13.1557, 1e-4);
  EXPECT_NEAR(RadiusOf(Vertex(half, n - 2)), 11.5, 1e-9);
  EXPECT_NEAR(RadiusOf(Vertex(half, n - 3)), rb, 1e-9);
  EXPECT_NEAR(AngleFromY(Vertex(half, n - 3)), AngleFromY(Vertex(half, n - 2)), 1e-9);
  EXPECT_EQ(Bulge(half, n - 3), 0.0);
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

// The circles against the base circle: the question comes exactly from these tooth counts on.
TEST_F(GearProfileTest, MismatchQuestionFromTheGivenToothCounts) {
  struct Row {
    bool external;
    int z;
    bool asks;
  } const rows[] = {{true, 41, false}, {true, 42, true}, {true, 100, true}, {false, 33, false}, {false, 34, true}};
  for (const Row& row : rows) {
    kes::ui::TestDriver local;
    local.Push("%answer no");
    const auto pl = Build({2.0, row.z, row.z, 20.0, 0.0, 1.0, 0.25, row.external, 0.0, 0.0});
    EXPECT_EQ(pl == nullptr, row.asks) << row.z;
    ASSERT_EQ(local.MessageBoxTexts().size(), row.asks ? 1u : 0u) << row.z;
    if (row.asks) {
      EXPECT_EQ(local.MessageBoxTexts()[0], std::string(g_pLangStrings->m_strGearParamMismatch2));
    }
  }
  // Yes goes on and draws.
  driver.Push("%answer yes");
  const GearCase g{2.0, 42, 42, 20.0, 0.0, 1.0, 0.25, true, 0.0, 0.0};
  const auto pl = Build(g);
  ASSERT_NE(pl, nullptr);
  ExpectCompleteGear(*pl, g, "42 teeth after yes");
}

TEST_F(GearProfileTest, SmallFilletRadiusIsSilentAndAnImpossibleOneLeavesTheCornerSharp) {
  const auto sharp = Build({2.0, 14, 14, 20.0, 0.0, 1.0, 0.25, true, 0.0, 0.0});
  ASSERT_NE(sharp, nullptr);
  struct Row {
    double tipR, rootR;
    size_t messages;
  } const rows[] = {{0.0039, 0.0039, 0}, {-1.0, -1.0, 0}, {50.0, 0.0, 1}, {0.0, 50.0, 1}};
  for (const Row& row : rows) {
    kes::ui::TestDriver local;
    const auto pl = Build({2.0, 14, 14, 20.0, 0.0, 1.0, 0.25, true, row.tipR, row.rootR});
    ASSERT_NE(pl, nullptr);
    ASSERT_EQ(local.MessageBoxTexts().size(), row.messages) << row.tipR << "/" << row.rootR;
    if (row.messages) {
      EXPECT_EQ(local.MessageBoxTexts()[0], std::string(row.tipR > 1 ? g_pLangStrings->m_strErrTipTransitionBig
                                                                        : g_pLangStrings->m_strErrRootTransitionBig));
    }
    ASSERT_EQ(pl->numVerts(), sharp->numVerts());
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      EXPECT_LT((Vertex(*pl, i) - Vertex(*sharp, i)).length(), 1e-12);
      EXPECT_EQ(Bulge(*pl, i), Bulge(*sharp, i));
    }
  }
}

// In the second mode an internal gear takes its circles from the diameters themselves, in
// either order; an external gear ignores them (its coefficients were derived from them).
TEST_F(GearProfileTest, SecondModeInternalGearUsesTheDiameters) {
  struct Row {
    bool external;
    double da, df, lo, hi;
  } const rows[] = {{false, 56.0, 66.0, 28.0, 33.0}, {false, 66.0, 56.0, 28.0, 33.0}, {true, 10.0, 90.0, 27.5, 32.0}};
  for (const Row& row : rows) {
    CGearProfile gear(nullptr);
    gear.m_doModule = 2.0;
    gear.m_nTeeth = gear.m_nValidTeeth = 30;
    gear.m_doPressAngle = 20.0;
    gear.m_doAddendumCoef = 1.0;
    gear.m_doClearanceCoef = 0.25;
    gear.m_bExternal = row.external;
    gear.m_nParamMode = 1;
    gear.m_doTipDiameter = row.da;
    gear.m_doRootDiameter = row.df;
    ASSERT_TRUE(gear.Create()) << row.da;
    double lo = 1e9, hi = 0;
    for (unsigned int i = 0; i < gear.m_pOutline->numVerts(); ++i) {
      lo = std::min(lo, RadiusOf(Vertex(*gear.m_pOutline, i)));
      hi = std::max(hi, RadiusOf(Vertex(*gear.m_pOutline, i)));
    }
    EXPECT_NEAR(lo, row.lo, 1e-9) << row.da;
    EXPECT_NEAR(hi, row.hi, 1e-9) << row.da;
  }
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(GearProfileTest, EffectiveToothCountOutsideOneToZDrawsNothing) {
  for (int z1 : {0, -3, 15}) EXPECT_EQ(Build({2.0, 14, z1, 20.0, 0.0, 1.0, 0.25, true, 0.0, 0.0}), nullptr) << z1;
}

// Spline gear: the major circle against the base circle, the minor circle against the major one.
TEST_F(GearProfileTest, SplineGearCircleChecks) {
  struct Row {
    double da, df;
    const CString* message;
  } const rows[] = {
      {26.41, 22.0, &g_pLangStrings->m_strErrTipVsBaseCircle},
      {26.42, 22.0, nullptr},
      {28.0, 28.0, nullptr},
      {28.0, 28.1, &g_pLangStrings->m_strErrRootVsTipCircle},
      {28.0, 0.009, &g_pLangStrings->m_strErrRootVsTipCircle},
  };
  for (const Row& row : rows) {
    kes::ui::TestDriver local;
    CGearSplineProfile spline;
    spline.m_doModule = 2.0;
    spline.m_nTeeth = spline.m_nValidTeeth = 14;
    spline.m_doPressAngle = 20.0;
    spline.m_doTipDiameter = row.da;
    spline.m_doRootDiameter = row.df;
    EXPECT_EQ(spline.Create(), row.message == nullptr) << row.da << " " << row.df;
    if (row.message == nullptr) {
      ASSERT_NE(spline.m_pOutline, nullptr);
      const unsigned int n = spline.m_pOutline->numVerts();
      EXPECT_LT((Vertex(*spline.m_pOutline, n - 1) - Vertex(*spline.m_pOutline, 0)).length(), 1e-9);
      for (unsigned int i = 0; i < n; ++i) {
        EXPECT_LE(RadiusOf(Vertex(*spline.m_pOutline, i)), row.da / 2 + 1e-6);
        EXPECT_GE(RadiusOf(Vertex(*spline.m_pOutline, i)), row.df / 2 - 1e-6);
      }
      EXPECT_TRUE(local.MessageBoxTexts().empty());
    } else {
      ASSERT_EQ(local.MessageBoxTexts().size(), 1u);
      EXPECT_EQ(local.MessageBoxTexts()[0], std::string(*row.message));
    }
  }
}

TEST_F(GearProfileTest, SplineGearWithFilletsIsTangentAndRepeats) {
  CGearSplineProfile spline;
  spline.m_doModule = 2.0;
  spline.m_nTeeth = spline.m_nValidTeeth = 14;
  spline.m_doPressAngle = 20.0;
  spline.m_doTipDiameter = 30.0;
  spline.m_doRootDiameter = 24.0;
  spline.m_doTipFilletR = 0.3;
  spline.m_doRootFilletR = 0.3;
  ASSERT_TRUE(spline.Create());
  const AcDbPolyline& pl = *spline.m_pOutline;
  const unsigned int n = pl.numVerts();
  ASSERT_EQ((n - 1) % 14, 0u);
  const unsigned int per = (n - 1) / 14;
  for (unsigned int i = 0; i + per < n; ++i)
    EXPECT_LT((Rotated(Vertex(pl, i), 2 * kPi / 14) - Vertex(pl, i + per)).length(), 1e-9);
  const std::vector<double> turns = TurnsAtVertices(pl);
  EXPECT_LT(*std::max_element(turns.begin(), turns.end()), 0.05);
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

}  // namespace

namespace {

// The element builder of the spline's half tooth: the same tooth as the polyline builder without
// fillets, its points on the lands and the involute, both fillet messages, and the refusals.
class SplineElementBuilderTest : public GearProfileTest {
 protected:
  static void Fill(CGearSplineProfile& s, double da, double df) {
    s.m_doModule = 2.0;
    s.m_nTeeth = s.m_nValidTeeth = 14;
    s.m_doPressAngle = 20.0;
    s.m_doTipDiameter = da;
    s.m_doRootDiameter = df;
  }
};

TEST_F(SplineElementBuilderTest, HalfToothLiesOnTheLandsAndTheInvolute) {
  CGearSplineProfile s;
  Fill(s, 30.0, 24.0);
  ASSERT_TRUE(s.Calc_HalfTooth2());
  ASSERT_EQ(driver.MessageBoxTexts().size(), 2u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], std::string(g_pLangStrings->m_strErrTipTransitionBig3));
  EXPECT_EQ(driver.MessageBoxTexts()[1], std::string(g_pLangStrings->m_strErrRootTransitionBig3));

  const AcDbPolyline& pl = s.m_plHalfTooth;
  const unsigned int n = pl.numVerts();
  ASSERT_GT(n, 5u);
  const double ro = 15.0, ri = 12.0, r = 14.0, rb = r * std::cos(20.0 * kPi / 180.0);
  const double pitch = 2 * kPi / 14;
  auto inv = [rb](double rad) { const double a = std::acos(rb / rad); return std::tan(a) - a; };
  const double phiI = pitch / 4 - inv(r);  // the minor circle lies inside the base circle
  const double psiO = pitch / 4 - (inv(ro) - inv(r));
  const double beta = pitch / 2 - phiI;
  // Starts on +Y on the major circle, ends in the middle of the space on the minor circle.
  EXPECT_LT((Vertex(pl, 0) - AcGePoint2d(0, ro)).length(), 1e-9);
  EXPECT_NEAR(RadiusOf(Vertex(pl, n - 1)), ri, 1e-9);
  EXPECT_NEAR(AngleFromY(Vertex(pl, n - 1)), pitch / 2, 1e-9);
  // Vertex 1 is the flank's top at psiO; the one before last its foot, straight under the base
  // point.
  EXPECT_NEAR(RadiusOf(Vertex(pl, 1)), ro, 1e-9);
  EXPECT_NEAR(AngleFromY(Vertex(pl, 1)), psiO, 1e-9);
  EXPECT_NEAR(RadiusOf(Vertex(pl, n - 2)), ri, 1e-9);
  EXPECT_NEAR(RadiusOf(Vertex(pl, n - 3)), rb, 1e-9);
  EXPECT_NEAR(AngleFromY(Vertex(pl, n - 3)), AngleFromY(Vertex(pl, n - 2)), 1e-9);
  EXPECT_EQ(Bulge(pl, n - 3), 0.0);
  // Every flank vertex is the involute point of its radius: polar angle (from +Y) beta + t - atan t.
  for (unsigned int i = 1; i + 2 < n; ++i) {
    const double rho = RadiusOf(Vertex(pl, i));
    const double t = -std::sqrt(std::max(0.0, rho * rho / (rb * rb) - 1));
    EXPECT_NEAR(std::remainder(AngleFromY(Vertex(pl, i)) - (beta + t - std::atan(t)), 2 * kPi), 0.0, 1e-9) << i;
  }
  // The lands are arcs of their circles: the bulge gives the circle's radius.
  for (unsigned int i : {0u, n - 2}) {
    const double chord = (Vertex(pl, i + 1) - Vertex(pl, i)).length();
    const double b = Bulge(pl, i);
    EXPECT_NEAR(chord * (1 + b * b) / (4 * std::fabs(b)), i == 0 ? ro : ri, 1e-6) << i;
  }

  // The polyline builder without fillets has the same corners (its flank may be cut finer).
  kes::ui::TestDriver local;
  CGearSplineProfile ref;
  Fill(ref, 30.0, 24.0);
  ASSERT_TRUE(ref.Calc_HalfTooth());
  const AcDbPolyline& rp = ref.m_plHalfTooth;
  const unsigned int m0 = rp.numVerts();
  ASSERT_GT(m0, 5u);
  for (auto [i, j] : {std::pair{0u, 0u}, {1u, 1u}, {n - 3, m0 - 3}, {n - 2, m0 - 2}, {n - 1, m0 - 1}})
    EXPECT_LT((Vertex(rp, j) - Vertex(pl, i)).length(), 1e-9) << i;
  EXPECT_NEAR(Bulge(rp, 0), Bulge(pl, 0), 1e-9);
  EXPECT_NEAR(Bulge(rp, m0 - 2), Bulge(pl, n - 2), 1e-9);

  // Mirrored and repeated it closes, each tooth the one before turned by the pitch.
  ASSERT_TRUE(s.Mirror_HalfTooth() && s.Repeat_Teeth());
  const AcDbPolyline& out = *s.m_pOutline;
  const unsigned int m = out.numVerts();
  EXPECT_LT((Vertex(out, m - 1) - Vertex(out, 0)).length(), 1e-9);
  const unsigned int per = (m - 1) / 14;
  for (unsigned int i = 0; i + per < m; ++i)
    EXPECT_LT((Rotated(Vertex(out, i), pitch) - Vertex(out, i + per)).length(), 1e-9) << i;
}

TEST_F(SplineElementBuilderTest, RefusesCirclesAgainstTheBaseCircle) {
  // rb = 13.1557 for module 2, 14 teeth, 20 degrees.
  struct Row {
    double da, df;
    const CString* message;
  } const rows[] = {
      {26.41, 20.0, &g_pLangStrings->m_strErrTipVsBaseCircle2},
      {28.0, 26.22, &g_pLangStrings->m_strErrRootVsBaseCircle},
      {28.0, 0.09, &g_pLangStrings->m_strErrRootVsBaseCircle},
      {28.0, 26.2, nullptr},
  };
  for (const Row& row : rows) {
    kes::ui::TestDriver local;
    CGearSplineProfile s;
    Fill(s, row.da, row.df);
    EXPECT_EQ(s.Calc_HalfTooth2(), row.message == nullptr) << row.da << " " << row.df;
    if (row.message) {
      ASSERT_EQ(local.MessageBoxTexts().size(), 1u);
      EXPECT_EQ(local.MessageBoxTexts()[0], std::string(*row.message));
    } else {
      EXPECT_EQ(local.MessageBoxTexts().size(), 2u);
    }
  }
}

}  // namespace
