// Direction picking: angle order of the candidates, the nearest-direction rule with its ties and
// wrap-round, the chosen vector and the placeholder that never stays in the drawing.
#include <cmath>
#include <string>
#include <vector>

#include "platform/cad/AcGi.h"
#include "platform/cad/ed/HostTransients.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/curvetools/PickJigDirection.h"
#include "plugin/curvetools/tests/PickJigFixture.h"

namespace {

using PickJigDirection = PickJigFixture;

// Checks direction picking at two levels: the angle sort and the nearest-angle choice are called
// directly, then whole prompts run through GetDirection with scripted answers. The candidates
// travel as a list of pointers, so this helper keeps the vectors in store and puts their addresses
// in list. Store must not grow or move after that, or the pointers would dangle. Order reads
// through the pointers in list order, so it shows what the sort and the jig did to the candidates.
struct Vectors {
  std::vector<AcGeVector3d> store;
  CSelectDirection::VectorList list;
  explicit Vectors(std::initializer_list<AcGeVector3d> v) : store(v) {
    for (auto& x : store) list.AddTail(&x);
  }
  std::vector<AcGeVector3d> Order() const {
    std::vector<AcGeVector3d> out;
    for (POSITION p = list.GetHeadPosition(); p;) out.push_back(*list.GetNext(p));
    return out;
  }
};

// The angles are in radians from atan2, and a[i] belongs to the i-th vector of the list. Call it
// after SortByAngle, so that an index from ChooseNearest also fits Order().
void Angles(const Vectors& v, CArray<double, double>& a) {
  a.RemoveAll();
  for (const auto& x : v.Order()) a.Add(std::atan2(x.y, x.x));
}

TEST_F(PickJigDirection, CandidatesAreOrderedByAngle) {
  // The angles go in as 0, pi, pi/2, so the sort has to exchange the last two.
  Vectors v{AcGeVector3d(1, 0, 0), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, 1, 0)};
  CSelectDirection::SortByAngle(&v.list);
  const auto order = v.Order();
  ASSERT_EQ(3u, order.size());
  EXPECT_EQ(AcGeVector3d(1, 0, 0), order[0]);
  EXPECT_EQ(AcGeVector3d(0, 1, 0), order[1]);
  EXPECT_EQ(AcGeVector3d(-1, 0, 0), order[2]);
}

TEST_F(PickJigDirection, NearestDirectionTable) {
  const AcGePoint3d o(0, 0, 0);
  struct Case {
    const char* name;
    std::initializer_list<AcGeVector3d> candidates;
    AcGePoint3d cursor;
    AcGeVector3d chosen;
  } cases[] = {
      {"tie between the normals goes up", {AcGeVector3d(0, 1, 0), AcGeVector3d(0, -1, 0)}, {5, 0, 0}, {0, 1, 0}},
      {"tie above goes to the left", {AcGeVector3d(1, 0, 0), AcGeVector3d(-1, 0, 0)}, {0, 5, 0}, {-1, 0, 0}},
      {"tie below wraps to the right", {AcGeVector3d(1, 0, 0), AcGeVector3d(-1, 0, 0)}, {0, -5, 0}, {1, 0, 0}},
      {"near the first", {AcGeVector3d(1, 0, 0), AcGeVector3d(-1, 0, 0)}, {5, 1, 0}, {1, 0, 0}},
      {"near the second", {AcGeVector3d(1, 0, 0), AcGeVector3d(-1, 0, 0)}, {-5, -1, 0}, {-1, 0, 0}},
      {"single candidate", {AcGeVector3d(0, 1, 0)}, {0, -5, 0}, {0, 1, 0}},
  };
  // In all three ties the winner is the candidate reached by turning anticlockwise from the
  // cursor: with the cursor at -pi/2, the candidates 0 and pi are both pi/2 away and 0 wins. The
  // row "near the second" needs the wrap-round: its cursor lies at about -2.94, which is 6.09 from
  // pi without wrapping but 0.20 with it, against 2.94 from 0.
  for (const Case& c : cases) {
    Vectors v(c.candidates);
    CSelectDirection::SortByAngle(&v.list);
    CArray<double, double> angles;
    Angles(v, angles);
    const int k = CSelectDirection::ChooseNearest(angles, o, c.cursor);
    // Both bounds are asserted before k is used, because indexing the vector outside its range is
    // undefined.
    ASSERT_GE(k, 0) << c.name;
    ASSERT_LT(k, static_cast<int>(v.Order().size())) << c.name;
    EXPECT_EQ(c.chosen, v.Order()[k]) << c.name;
  }
}

TEST_F(PickJigDirection, ClickHandsBackTheVectorAndRemovesThePlaceholder) {
  const AcGePoint3d base(10, 10, 0);
  // The candidates have length 2 on purpose, so the unit length expected below shows that they
  // were normalised.
  Vectors v{AcGeVector3d(0, 2, 0), AcGeVector3d(0, -2, 0)};
  Script({"hello", "12,5"});  // text is ignored; the click below the point chooses downwards
  CSelectDirection jig(&base, &v.list, true);
  AcGeVector3d out;
  ASSERT_TRUE(jig.GetDirection(&out));
  EXPECT_NEAR(0.0, out.x, 1e-12);
  EXPECT_LT(out.y, 0.0);
  EXPECT_NEAR(1.0, out.length(), 1e-12);  // drawn candidates are normalised in place
  EXPECT_EQ(0u, ModelSpaceCount());
}

TEST_F(PickJigDirection, EscEnterAndNoCandidatesAnswerFalse) {
  const AcGePoint3d base(0, 0, 0);
  // The candidate and the base point are valid here, so the false result comes from the answer
  // alone.
  for (const char* answer : {"<esc>", ""}) {
    Vectors v{AcGeVector3d(1, 0, 0)};
    driver->Push(answer);
    CSelectDirection jig(&base, &v.list, false);
    AcGeVector3d out;
    EXPECT_FALSE(jig.GetDirection(&out));
    EXPECT_EQ(0u, ModelSpaceCount());
  }
  // No answer is queued for these two jigs: an empty list and a null base point must each give
  // false, even with a null result pointer.
  Vectors none{};
  CSelectDirection empty(&base, &none.list, true);
  EXPECT_FALSE(empty.GetDirection(nullptr));
  Vectors one{AcGeVector3d(1, 0, 0)};
  CSelectDirection noBase(nullptr, &one.list, true);
  EXPECT_FALSE(noBase.GetDirection(nullptr));
}

// The arrows are on the view's transient layer while the prompt lasts, where every repaint paints
// them again: after the cursor moved below the base point, the downward arrow green from the base
// point (20 pixels long, the view showing 10 pixels a unit), the other red when all are shown;
// nothing once the direction is chosen.
TEST_F(PickJigDirection, ArrowsOnTheTransientLayerUntilThePromptEnds) {
  struct Watching : kes::ui::TestDriver {
    kes::ui::Input NextInput(const std::string& prompt) override {
      // The shapes are recorded before the next line is handed over, so seen[0] is the state
      // before any input and seen[1] the state after the cursor move.
      seen.push_back(kes::ed::TransientShapes());
      return kes::ui::TestDriver::NextInput(prompt);
    }
    std::vector<std::vector<KesGiPrimitive>> seen;
  };
  const AcGePoint3d base(10, 10, 0);
  for (const bool showAll : {true, false}) {
    SCOPED_TRACE(showAll);
    Watching watching;
    watching.SetViewEvents(true);
    for (const char* line : {"%move 10,5", "10,5"}) watching.Push(line);
    Vectors v{AcGeVector3d(0, 2, 0), AcGeVector3d(0, -2, 0)};
    CSelectDirection jig(&base, &v.list, showAll);
    AcGeVector3d out;
    ASSERT_TRUE(jig.GetDirection(&out));
    EXPECT_TRUE(kes::ed::TransientShapes().empty()) << "the arrows stayed after the prompt";
    ASSERT_EQ(watching.seen.size(), 2u);
    EXPECT_TRUE(watching.seen[0].empty());
    const std::vector<KesGiPrimitive>& shown = watching.seen[1];
    // An arrow is two primitives, a shaft followed by its head, so two arrows give 4 and the
    // chosen one alone gives 2.
    ASSERT_EQ(shown.size(), showAll ? 4u : 2u);
    int green = 0, red = 0;
    for (size_t i = 0; i + 1 < shown.size(); i += 2) {
      const KesGiPrimitive& shaft = shown[i];
      const KesGiPrimitive& head = shown[i + 1];
      ASSERT_EQ(shaft.points.size(), 2u);
      EXPECT_EQ(head.kind, KesGiPrimitive::kPolygon);
      EXPECT_EQ(head.color, shaft.color);
      EXPECT_NEAR(shaft.points[0].distanceTo(base), 0.0, 1e-9);
      // The 2 units are 20 pixels at 10 pixels a unit. They do not come from the candidates' own
      // length of 2, which is normalised away.
      EXPECT_NEAR(shaft.points[1].distanceTo(base), 2.0, 1e-9);
      EXPECT_NEAR(head.points.front().distanceTo(shaft.points[1]), 0.0, 1e-9);  // the head at the tip
      const bool down = shaft.points[1].y < base.y;
      if (shaft.color == 3) {
        ++green;
        EXPECT_TRUE(down) << "the chosen arrow points away from the cursor";
      } else {
        ++red;
        EXPECT_EQ(shaft.color, 1);
        EXPECT_FALSE(down);
      }
    }
    EXPECT_EQ(green, 1);
    EXPECT_EQ(red, showAll ? 1 : 0);
  }
}

}  // namespace
