// Host curve ↔ element chain conversion: round trips checked geometrically, the element
// constructors and the conversion rules of the list forms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "plugin/curvetools/tests/CurveTestUtil.h"

#if __has_include("platform/cad/AcDbEllipse.h")
#include "platform/cad/AcDbEllipse.h"
// Set only when the header is present, so the ellipse test below drops out of builds without it,
// and the ellipse round trips, which also need the fit header, drop out with either one missing.
#define CT_HAVE_ELLIPSE 1
#endif
#if __has_include("plugin/geometry/CurveFit.h")
#define CT_HAVE_FIT 1
#endif

using namespace curvetest;

namespace {

// Each pair is a vertex and the bulge of the segment leaving it. The last bulge therefore has an
// effect only when the polyline is closed, where it shapes the segment back to the first vertex.
// The caller owns the result.
AcDbPolyline* MakePline(const std::vector<std::pair<AcGePoint2d, double>>& verts, bool closed) {
  auto* pl = new AcDbPolyline();
  for (size_t i = 0; i < verts.size(); ++i) pl->addVertexAt(static_cast<unsigned int>(i), verts[i].first, verts[i].second);
  pl->setClosed(closed);
  return pl;
}

// Holds a factory instead of a curve because gtest copies parameters and runs each case twice.
// Every run makes a fresh curve and deletes it itself.
struct RoundTripCase {
  std::string name;
  std::function<AcDbCurve*()> make;
  int code;            // expected conversion code
  double tol;          // geometric tolerance (approximations are looser)
  // False for the circle: its chain converts back successfully but yields no host curves.
  bool backWhole;      // converting back keeps the whole curve
};

// gtest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

double DistToHost(const AcDbCurve* c, const AcGePoint3d& p) {
  AcGePoint3d q;
  c->getClosestPointTo(p, q);
  return p.distanceTo(q);
}

class RoundTrip : public ::testing::TestWithParam<std::tuple<RoundTripCase, bool>> {};

// Converts a host curve to a chain and back. Distances are measured in both directions because one
// alone would miss a fault: curve to chain finds missing parts, chain to curve finds surplus ones.
TEST_P(RoundTrip, KeepsGeometryDirectionAndClosure) {
  const RoundTripCase& tc = std::get<0>(GetParam());
  const bool asDrawn = std::get<1>(GetParam());
  std::unique_ptr<AcDbCurve> curve(tc.make());
  ChainOwner chain;
  const int code = CCurveHelper::Trans_CurveToEnt_Single(chain.list, curve.get(), asDrawn);
  EXPECT_EQ(code, tc.code);
  ASSERT_FALSE(chain.list.IsEmpty());

  // Every point of the curve lies on the chain and every point of the chain on the curve.
  for (const AcGePoint3d& p : SampleCurve(curve.get(), 64)) EXPECT_LT(DistToChain(chain.list, p.x, p.y), tc.tol);
  for (POSITION pos = chain.list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.list.GetNext(pos);
    // Circles sit out this half of the check. For them the samples taken from the host curve and
    // the length comparison remain.
    if (e->m_nType == GE_KIND_CIRCLE) continue;
    for (int i = 0; i <= 16; ++i) {
      double x, y;
      e->GetPtAtParam(x, y, i / 16.0);
      EXPECT_LT(DistToHost(curve.get(), AcGePoint3d(x, y, 0)), tc.tol) << tc.name << " t=" << i / 16.0;
    }
  }
  // Length catches what point distances cannot, such as a piece covered twice. The limit is ten
  // times the point tolerance because deviations add up along the curve.
  EXPECT_NEAR(ChainLength(chain.list), CurveLength(curve.get()), tc.tol * 10);
  // Fixed at 1e-7 whatever the case's tolerance: an approximated ellipse may stray by 2e-3 between
  // its joints, but its arcs must still meet, and below its two ends must match the host curve.
  EXPECT_LT(MaxJunctionGap(chain.list), 1e-7);

  // Traversal: the chain starts where the curve starts (as drawn) or ends (backwards).
  if (code != 4) {
    AcGePoint3d s, e;
    curve->getStartPoint(s);
    curve->getEndPoint(e);
    const AcGePoint3d from = asDrawn ? s : e, to = asDrawn ? e : s;
    EXPECT_LT(StartOf(chain.list.GetHead()).distanceTo(AcGePoint2d(from.x, from.y)), 1e-7);
    EXPECT_LT(EndOf(chain.list.GetTail()).distanceTo(AcGePoint2d(to.x, to.y)), 1e-7);
    // A chain of a single element is expected to report open, so closure is compared with the host
    // curve only from two elements up.
    EXPECT_EQ(CCurveHelper::EntListIsClosed(chain.list), curve->isClosed() && chain.list.GetCount() > 1);
  }

  // Back to host curves: the same points, the same length, traversed in the same order.
  CurvesOwner back;
  // The result is true even for the circle, which leaves the curve list empty; true does not
  // promise any output.
  EXPECT_TRUE(CCurveHelper::Trans_EntToCurve(back.curves, back.flags, 0.0, chain.list));
  if (!tc.backWhole) {
    EXPECT_TRUE(back.curves.IsEmpty());
    return;
  }
  // One curve per element is needed here, since the loop below walks curves and flags in step and
  // takes the chain's head and tail as the outer ends.
  ASSERT_EQ(back.curves.GetCount(), chain.list.GetCount());
  double length = 0.0;
  AcGePoint3d prevEnd;
  bool first = true;
  POSITION fpos = back.flags.GetHeadPosition();
  for (POSITION pos = back.curves.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* c = back.curves.GetNext(pos);
    const bool fwd = *back.flags.GetNext(fpos);
    for (const AcGePoint3d& p : SampleCurve(c, 16)) EXPECT_LT(DistToHost(curve.get(), p), tc.tol);
    length += CurveLength(c);
    AcGePoint3d s, e;
    c->getStartPoint(s);
    c->getEndPoint(e);
    // A host arc about +Z runs counter-clockwise, so a clockwise element comes back with its flag
    // false. Swapping the ends restores the order of traversal before the joints are compared.
    if (!fwd) std::swap(s, e);
    if (first) {
      EXPECT_LT(AcGePoint2d(s.x, s.y).distanceTo(StartOf(chain.list.GetHead())), 1e-7);
    } else {
      EXPECT_LT(s.distanceTo(prevEnd), 1e-7);
    }
    prevEnd = e;
    first = false;
  }
  EXPECT_NEAR(length, CurveLength(curve.get()), tc.tol * 10);
  EXPECT_LT(AcGePoint2d(prevEnd.x, prevEnd.y).distanceTo(EndOf(chain.list.GetTail())), 1e-7);
}

// With the normal pointing down, the arc's own X axis is world -X and its Y axis stays world Y, so
// a local angle a lies at world angle π - a and increasing angles run clockwise seen from above.
const AcGeVector3d kDown(0, 0, -1);

std::vector<RoundTripCase> Cases() {
  // The third field is the code expected from the conversion: 1 line, 2 arc, 3 polyline, 4 circle.
  // The arcs across zero have an end angle below the start: 5.5 to 0.8 sweeps 0.8 + 2π - 5.5,
  // about 1.58 radians.
  std::vector<RoundTripCase> cases = {
      {"line", [] { return new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(11, 7, 0)); }, 1, 1e-7, true},
      {"arc_up", [] { return new AcDbArc(AcGePoint3d(3, 4, 0), 5.0, 0.3, 2.5); }, 2, 1e-7, true},
      {"arc_up_across_zero", [] { return new AcDbArc(AcGePoint3d(3, 4, 0), 5.0, 5.5, 0.8); }, 2, 1e-7, true},
      {"arc_down_quarter", [] { return new AcDbArc(AcGePoint3d(3, 4, 0), kDown, 5.0, 0.0, kPi / 2); }, 2, 1e-7, true},
      {"arc_down_across_zero", [] { return new AcDbArc(AcGePoint3d(-2, 1, 0), kDown, 2.5, 4.0, 1.0); }, 2, 1e-7, true},
      {"pline_open_bulges",
       [] {
         // Mixes the segment kinds: 0.5 is a counter-clockwise arc of 4·atan(0.5), about 106°, 0.0
         // a line and -1.0 a clockwise half circle.
         return MakePline({{AcGePoint2d(0, 0), 0.5}, {AcGePoint2d(10, 0), 0.0}, {AcGePoint2d(10, 10), -1.0},
                           {AcGePoint2d(0, 10), 0.0}},
                          false);
       },
       3, 1e-7, true},
      {"pline_closed_bulged_closing",
       [] {
         // The closing segment from (0,6) to (0,0) takes the last vertex's bulge of 1.7, an arc of
         // about 238°, so this also covers a sweep beyond the half circle.
         return MakePline({{AcGePoint2d(0, 0), 0.0}, {AcGePoint2d(8, 0), -0.3}, {AcGePoint2d(8, 6), 0.0},
                           {AcGePoint2d(0, 6), 1.7}},
                          true);
       },
       3, 1e-7, true},
      {"circle", [] { return new AcDbCircle(AcGePoint3d(5, -3, 0), AcGeVector3d::kZAxis, 4.0); }, 4, 1e-7, false},
  };
#if defined(CT_HAVE_ELLIPSE) && defined(CT_HAVE_FIT)
  // Ellipses arrive through the kernel's approximation by arcs (code 0, looser tolerance).
  cases.push_back({"ellipse",
                   [] { return new AcDbEllipse(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d(6, 2, 0), 0.4, 0.0, 2 * kPi); },
                   0, 2e-3, true});
  // Unlike the full ellipse this one is open, with its ends at parameters 0.5 and 3.5 off the
  // axes, so start and end are distinct points and a chain built the wrong way round shows up.
  cases.push_back({"elliptical_arc",
                   [] { return new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 5, 0), 0.6, 0.5, 3.5); },
                   0, 2e-3, true});
#endif
  return cases;
}

// Combine runs every case with both direction flags. The names built here must be unique and hold
// only letters, digits and underscores, which also limits the case names in the table.
INSTANTIATE_TEST_SUITE_P(EveryCurveKind, RoundTrip, ::testing::Combine(::testing::ValuesIn(Cases()), ::testing::Bool()),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_asDrawn" : "_backwards");
                         });

TEST(Convert, ArcAboutMinusZIsAClockwiseElementFromTheDrawnStart) {
  // Local angle 0 is world angle π, the point (-2,0), and local π/2 is world π/2, the point (0,2).
  // The element stores the counter-clockwise range π/2 to π, and m_bDir 0 makes it run from the
  // second angle to the first.
  AcDbArc arc(AcGePoint3d(0, 0, 0), kDown, 2.0, 0.0, kPi / 2);
  ChainOwner chain;
  ASSERT_EQ(CCurveHelper::Trans_CurveToEnt_Single(chain.list, &arc, true), 2);
  auto* a = static_cast<CGeArc2d*>(chain.list.GetHead());
  EXPECT_EQ(a->m_bDir, 0);
  EXPECT_NEAR(a->m_dAngle1, kPi / 2, 1e-12);
  EXPECT_NEAR(a->m_dAngle2, kPi, 1e-12);
  EXPECT_LT(StartOf(a).distanceTo(AcGePoint2d(-2, 0)), 1e-9);
  EXPECT_LT(EndOf(a).distanceTo(AcGePoint2d(0, 2)), 1e-9);
  EXPECT_EQ(a->m_nID, 1000);
}

TEST(Convert, NewLine2dOfCoincidentPointsIsAZeroLineWithUnitXDirection) {
  // The points are about 7e-6 apart, which counts as coincident. The exact comparisons are
  // intended: the length is set to zero and the direction to +X, not computed from the tiny
  // difference.
  std::unique_ptr<CGeLine2d> l(CCurveHelper::NewLine2d(AcGePoint2d(3, 4), AcGePoint2d(3.000005, 4.000005)));
  EXPECT_EQ(l->m_dLength, 0.0);
  EXPECT_EQ(l->m_vecDir.x, 1.0);
  EXPECT_EQ(l->m_vecDir.y, 0.0);
  EXPECT_EQ(l->m_ptStart.x, 3.0);
}

TEST(Convert, NewArc2dRaisesTheEndAngleAndKeepsAnglesNonNegative) {
  // Both angles first gain 2π, giving 2π - 0.5 and 2π - 1.0. The end is then still below the start
  // and gains another 2π, so a stored end angle can exceed 2π.
  std::unique_ptr<CGeArc2d> a(CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 1.0, -0.5, -1.0, true));
  EXPECT_NEAR(a->m_dAngle1, 2 * kPi - 0.5, 1e-12);
  EXPECT_NEAR(a->m_dAngle2, 4 * kPi - 1.0, 1e-12);
}

// Bulges: sign, the half circle, the threshold and the zero chord.
TEST(Convert, NewArc2dByBulgeGeometry) {
  // Covers half circles both ways, a shallow arc, one of about 286° (bulge -3) and 0.0011, just
  // above the limit at which a segment becomes an arc.
  struct Case {
    double bulge;
    AcGePoint2d from, to;
  } cases[] = {{1.0, {0, 0}, {10, 0}}, {-1.0, {0, 0}, {10, 0}}, {0.25, {1, 1}, {4, 5}}, {-3.0, {1, 1}, {4, 5}},
               {0.0011, {0, 0}, {10, 0}}};
  for (const Case& c : cases) {
    std::unique_ptr<CGeEnt2d> e(CCurveHelper::NewArc2dByBulge(c.bulge, c.from, c.to));
    ASSERT_EQ(e->m_nType, GE_KIND_ARC) << c.bulge;
    auto* a = static_cast<CGeArc2d*>(e.get());
    EXPECT_LT(StartOf(a).distanceTo(c.from), 1e-9);
    EXPECT_LT(EndOf(a).distanceTo(c.to), 1e-9);
    EXPECT_EQ(a->m_bDir, c.bulge >= 0 ? 1 : 0);
    // The included angle is 4·atan(|bulge|).
    EXPECT_NEAR(ArcSweep(a), 4.0 * std::atan(std::fabs(c.bulge)), 1e-9) << c.bulge;
    // The bulge computed back from the finished arc must equal the input, sign included, so the
    // conversion loses nothing.
    double x, y, b;
    ASSERT_TRUE(a->GetEndVertex(x, y, b));
    EXPECT_NEAR(b, c.bulge, 1e-9);
  }
  std::unique_ptr<CGeEnt2d> half(CCurveHelper::NewArc2dByBulge(1.0, AcGePoint2d(0, 0), AcGePoint2d(10, 0)));
  // The centre lies c·(1 - b²)/(4b) from the middle of a chord c. For b = 1 that is zero, so the
  // centre is the midpoint itself.
  EXPECT_LT(static_cast<CGeArc2d*>(half.get())->m_ptCenter.distanceTo(AcGePoint2d(5, 0)), 1e-12);
  // The limit is inclusive: 0.001 still gives a line, while 0.0011 in the table above gives an
  // arc.
  std::unique_ptr<CGeEnt2d> flat(CCurveHelper::NewArc2dByBulge(0.001, AcGePoint2d(0, 0), AcGePoint2d(10, 0)));
  EXPECT_EQ(flat->m_nType, GE_KIND_LINE);
}

// A bulge over a zero chord (a closed polyline whose last vertex sits on its first) must not
// divide by zero: it becomes a point-like line at the vertex.
TEST(Convert, ZeroChordBulgeGivesAFiniteZeroLine) {
  std::unique_ptr<CGeEnt2d> e(CCurveHelper::NewArc2dByBulge(0.5, AcGePoint2d(2, 3), AcGePoint2d(2, 3)));
  ASSERT_EQ(e->m_nType, GE_KIND_LINE);
  auto* l = static_cast<CGeLine2d*>(e.get());
  EXPECT_EQ(l->m_dLength, 0.0);
  EXPECT_TRUE(std::isfinite(l->m_vecDir.x) && std::isfinite(l->m_vecDir.y));

  std::unique_ptr<AcDbPolyline> pl(MakePline(
      {{AcGePoint2d(0, 0), 0.0}, {AcGePoint2d(5, 0), 0.0}, {AcGePoint2d(5, 5), 0.0}, {AcGePoint2d(0, 0), 0.4}}, true));
  ChainOwner chain;
  EXPECT_EQ(CCurveHelper::Trans_CurveToEnt_Single(chain.list, pl.get(), true), 3);
  // The closing segment has no length but stays in the chain as a fourth element, so the elements
  // still match the polyline's segments one to one.
  ASSERT_EQ(chain.list.GetCount(), 4);
  for (POSITION pos = chain.list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* el = chain.list.GetNext(pos);
    EXPECT_TRUE(std::isfinite(el->GetLength()));
    EXPECT_TRUE(std::isfinite(StartOf(el).x) && std::isfinite(EndOf(el).y));
  }
  EXPECT_NEAR(ChainLength(chain.list), 10.0 + std::sqrt(50.0), 1e-9);
}

TEST(Convert, PolylineWithoutVerticesGivesNothingEvenWhenClosed) {
  AcDbPolyline pl;
  pl.setClosed(true);
  ChainOwner chain;
  // The code names the kind of curve, not success: 3 comes back with an empty chain, so a caller
  // has to look at the list before using its head.
  EXPECT_EQ(CCurveHelper::Trans_CurveToEnt_Single(chain.list, &pl, true), 3);
  EXPECT_TRUE(chain.list.IsEmpty());
}

TEST(Convert, ClosingSegmentIsJudgedByItsBulge) {
  // The closing segment from (5,5) to (0,0) must follow the same limit as the inner ones: a line
  // at 0.001, an arc at 0.0011.
  for (double b : {0.001, 0.0011}) {
    std::unique_ptr<AcDbPolyline> pl(
        MakePline({{AcGePoint2d(0, 0), 0.0}, {AcGePoint2d(5, 0), 0.0}, {AcGePoint2d(5, 5), b}}, true));
    ChainOwner chain;
    CCurveHelper::Trans_CurveToEnt_Single(chain.list, pl.get(), true);
    EXPECT_EQ(chain.list.GetTail()->m_nType, b > 0.001 ? GE_KIND_ARC : GE_KIND_LINE) << b;
  }
}

TEST(Convert, ListConversionRules) {
  AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
  AcDbLine l1(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbLine l2(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0));
  bool t = true, f = false;
  // Plain lists instead of CurvesOwner, because the curves and flags live on the stack and must
  // not be deleted. RemoveAll drops just the pointers.
  CCurveHelper::CurveList curves;
  CCurveHelper::BoolPtrList flags;
  {  // A leading circle is a contour by itself.
    curves.AddTail(&circle);
    curves.AddTail(&l1);
    flags.AddTail(&t);
    flags.AddTail(&t);
    ChainOwner chain;
    EXPECT_EQ(CCurveHelper::Trans_CurveListToEnt(chain.list, curves, flags), 4);
    EXPECT_EQ(chain.list.GetCount(), 1);
  }
  {  // A circle later on does not stop it; the flags give each curve's direction.
    curves.RemoveAll();
    flags.RemoveAll();
    curves.AddTail(&l1);
    curves.AddTail(&circle);
    curves.AddTail(&l2);
    flags.AddTail(&t);
    flags.AddTail(&t);
    flags.AddTail(&f);
    ChainOwner chain;
    // The circle stays in the chain as the middle element. The false flag walks l2 backwards, so
    // the tail starts at (1,1).
    EXPECT_EQ(CCurveHelper::Trans_CurveListToEnt(chain.list, curves, flags), 1);
    ASSERT_EQ(chain.list.GetCount(), 3);
    EXPECT_LT(StartOf(chain.list.GetTail()).distanceTo(AcGePoint2d(1, 1)), 1e-12);
  }
  {  // Counts that differ convert nothing.
    flags.RemoveTail();
    ChainOwner chain;
    EXPECT_EQ(CCurveHelper::Trans_CurveListToEnt(chain.list, curves, flags), 0);
    EXPECT_TRUE(chain.list.IsEmpty());
    CCurveHelper::BoolArray arr;
    arr.Add(true);
    EXPECT_EQ(CCurveHelper::Trans_CurveListToEnt_Array(chain.list, curves, arr), 0);
    EXPECT_TRUE(chain.list.IsEmpty());
  }
  curves.RemoveAll();
  flags.RemoveAll();
}

TEST(Convert, EntToCurveDropsCirclesAndKeepsArcDirection) {
  ChainOwner chain;
  chain.list.AddTail(CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 1.0, 0.0, kPi / 2, false));
  auto* c = new CGeCircle2d();
  c->m_dRadius = 3;
  chain.list.AddTail(c);
  CurvesOwner out;
  EXPECT_TRUE(CCurveHelper::Trans_EntToCurve_Array(out.curves, out.array, chain.list));
  // Two elements give one curve and one flag, so output positions need not match element positions
  // once a chain holds a circle.
  ASSERT_EQ(out.curves.GetCount(), 1);
  ASSERT_EQ(out.array.GetSize(), 1);
  EXPECT_FALSE(out.array[0]);
  ChainOwner empty;
  EXPECT_FALSE(CCurveHelper::Trans_EntToCurve_Array(out.curves, out.array, empty.list));
  AcDbCurve* none = nullptr;
  bool dir = true;
  EXPECT_FALSE(CCurveHelper::Trans_EntToCurve_Single(none, dir, 0.0, nullptr));
}

TEST(Convert, ReverseEntListReversesOrderAndEveryElement) {
  ChainOwner chain;
  Polygon(chain.list, {{0, 0}, {4, 0}, {4, 3}}, false);
  chain.list.AddTail(CCurveHelper::NewArc2dByBulge(0.4, AcGePoint2d(4, 3), AcGePoint2d(0, 3)));
  // Taken by value before the call, since the reversal changes the list in place and the old ends
  // could not be read afterwards.
  const AcGePoint2d s = StartOf(chain.list.GetHead()), e = EndOf(chain.list.GetTail());
  const double len = ChainLength(chain.list);
  CCurveHelper::ReverseEntList(chain.list);
  EXPECT_LT(StartOf(chain.list.GetHead()).distanceTo(e), 1e-9);
  EXPECT_LT(EndOf(chain.list.GetTail()).distanceTo(s), 1e-9);
  // Reversing only the order or only the elements would leave gaps at the joints, so this proves
  // that both were done.
  EXPECT_LT(MaxJunctionGap(chain.list), 1e-9);
  EXPECT_NEAR(ChainLength(chain.list), len, 1e-9);
}

TEST(Convert, StarLinesFanOutFromTheFirstPair) {
  CPointPair2d p[3] = {{{0, 0}, {0, 1}}, {{3, 0}, {3, 1}}, {{0, 4}, {0, 5}}};
  CPointPair2dList pairs;
  for (auto& r : p) pairs.AddTail(&r);
  ChainOwner lower, upper;
  CCurveHelper::MakeStarLines_Pair2d(lower.list, upper.list, pairs);
  ASSERT_EQ(lower.list.GetCount(), 2);
  ASSERT_EQ(upper.list.GetCount(), 2);
  // Every line starts at the first pair: the second lower line runs (0,0) to (0,4), length 4.
  // Joining neighbours instead would give (3,0) to (0,4), length 5. Three pairs make two lines per
  // list.
  EXPECT_NEAR(lower.list.GetTail()->GetLength(), 4.0, 1e-12);
  EXPECT_LT(StartOf(upper.list.GetTail()).distanceTo(AcGePoint2d(0, 1)), 1e-12);
}

#ifdef CT_HAVE_ELLIPSE
TEST(Convert, EllipseGivesCodeZeroAndAppendReportsFalse) {
  AcDbEllipse ell(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5, 0.0, 2 * kPi);
  ChainOwner chain;
  EXPECT_EQ(CCurveHelper::Trans_CurveToEnt_Single(chain.list, &ell, true), 0);
  // Code 0 and false come back whether or not an approximation filled the chain, so neither result
  // tells a caller if elements were added.
  EXPECT_FALSE(CCurveHelper::Trans_CurveToEnt_Append(chain.list, &ell));
  // When the approximation is present the chain follows the ellipse.
  for (POSITION pos = chain.list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.list.GetNext(pos);
    for (int i = 0; i <= 4; ++i) {
      double x, y;
      e->GetPtAtParam(x, y, i / 4.0);
      EXPECT_LT(DistToHost(&ell, AcGePoint3d(x, y, 0)), 1e-3);
    }
  }
}
#endif

}  // namespace
