// Contour offset and corner joins, checked geometrically: every offset element keeps its
// distance from its original, the chain closes, and fillets touch their guide lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "plugin/legacy/EntContourOffset.h"
#include "plugin/legacy/tests/LegacyTestUtil.h"

using namespace legtest;

namespace {

// Offsets a copy of the contour and hands its members over.
void OffsetCopy(const CEntList& contour, double offset, int side, bool closed, EntOwner& out) {
  CEntPline2d pl;
  pl.CopyFrom(contour);
  CEntContourOffset o;
  o.Init(offset, side, 160.0, closed);
  o.Process(&pl);
  legacy::MoveEntList(*pl.GetList(), out.list);
}

struct SquareCase {
  const char* name;
  int side;
  bool closed;
  CPoint2d firstStart, lastEnd;
};

TEST(LegacyOffset, SquareOffsetsMeetAtTheTrimmedCorners) {
  // Counter-clockwise square: the right side is the outside.
  const SquareCase cases[] = {
      {"closed, outside", 1, true, {-0.2, -0.2}, {-0.2, -0.2}},
      {"closed, inside", -1, true, {0.2, 0.2}, {0.2, 0.2}},
      {"open, outside", 1, false, {0, -0.2}, {-0.2, 0}},
  };
  for (const SquareCase& c : cases) {
    SCOPED_TRACE(c.name);
    EntOwner square, out;
    Polygon(square.list, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    OffsetCopy(square.list, 0.2, c.side, c.closed, out);
    ASSERT_EQ(out.Count(), 4);
    EXPECT_LT(MaxGap(out.list, c.closed), 1e-12);
    for (int i = 0; i < 4; ++i) {
      auto* orig = static_cast<CEntLine2d*>(square.At(i));
      auto* off = static_cast<CEntLine2d*>(out.At(i));
      const CVector2d d = orig->m_ptEnd - orig->m_ptStart;
      EXPECT_NEAR(DistToLine(off->m_ptStart, orig->m_ptStart, d), 0.2, 1e-12) << i;
      EXPECT_NEAR(DistToLine(off->m_ptEnd, orig->m_ptStart, d), 0.2, 1e-12) << i;
      EXPECT_LT(DirGap(TrueStartDir(off), d.Unit()), 1e-12) << i;
    }
    EXPECT_LT(StartOf(out.At(0)).DistanceTo(c.firstStart), 1e-12);
    EXPECT_LT(EndOf(out.At(3)).DistanceTo(c.lastEnd), 1e-12);
  }
}

// A half disc (line then upper half circle) and a lens of two arcs: line-arc, arc-line and
// arc-arc corners, offset to both sides. Each offset arc keeps its centre at the radius moved by
// the offset, each offset line stays 0.2 off its original, and where two offset arcs no longer
// meet, lines along their tangents close the corner.
TEST(LegacyOffset, ContoursWithArcsStayAtTheOffsetDistance) {
  struct Case {
    const char* name;
    std::function<void(CEntList&)> make;
    int countRight, countLeft;
  } shapes[] = {
      {"half disc",
       [](CEntList& l) {
         l.AddTail(Line(-2, 0, 2, 0));
         l.AddTail(Arc({0, 0}, 2, 0, 180, ARC_CCW));
       },
       2, 2},
      {"lens",
       [](CEntList& l) {
         l.AddTail(Arc({0, -1}, std::sqrt(2.0), 45, 135, ARC_CCW));
         l.AddTail(Arc({0, 1}, std::sqrt(2.0), 225, 315, ARC_CCW));
       },
       6, 2},  // outside, the grown arcs no longer reach each other
      {"clockwise half disc",
       [](CEntList& l) {
         l.AddTail(Arc({0, 0}, 2, 180, 0, ARC_CW));
         l.AddTail(Line(2, 0, -2, 0));
       },
       2, 2},
  };
  for (const Case& shape : shapes)
    for (int side : {1, -1}) {
      SCOPED_TRACE(std::string(shape.name) + (side == 1 ? " right" : " left"));
      EntOwner contour, out;
      shape.make(contour.list);
      OffsetCopy(contour.list, 0.2, side, true, out);
      ASSERT_EQ(out.Count(), side == 1 ? shape.countRight : shape.countLeft);
      EXPECT_LT(MaxGap(out.list, true), 1e-9);
      int matched = 0;
      for (int i = 0; i < out.Count(); ++i) {
        CEntity* off = out.At(i);
        for (int j = 0; j < contour.Count(); ++j) {
          CEntity* orig = contour.At(j);
          if (orig->m_nType != off->m_nType) continue;
          if (orig->m_nType == ENT_ARC) {
            auto* a = static_cast<CEntArc2d*>(orig);
            auto* b = static_cast<CEntArc2d*>(off);
            if (b->m_ptCenter.DistanceTo(a->m_ptCenter) > 1e-12) continue;
            const bool outside = (a->m_nDir == ARC_CCW) == (side == 1);
            EXPECT_NEAR(b->m_doRadius, a->m_doRadius + (outside ? 0.2 : -0.2), 1e-12);
            EXPECT_LT(ArcRadiusError(*b), 1e-9);
            ++matched;
          } else {
            auto* l = static_cast<CEntLine2d*>(orig);
            const CVector2d d = l->m_ptEnd - l->m_ptStart;
            if (DirGap(TrueStartDir(off), d.Unit()) > 1e-9) continue;
            EXPECT_NEAR(DistToLine(StartOf(off), l->m_ptStart, d), 0.2, 1e-9);
            EXPECT_NEAR(DistToLine(EndOf(off), l->m_ptStart, d), 0.2, 1e-9);
            ++matched;
          }
        }
        if (off->m_nType == ENT_LINE && shape.countRight > 2 && side == 1) {
          // A corner line runs along the tangent of the arc it leaves or reaches.
          CEntity* prev = out.At((i + out.Count() - 1) % out.Count());
          CEntity* next = out.At((i + 1) % out.Count());
          const bool alongPrev = prev->m_nType == ENT_ARC && DirGap(TrueEndDir(prev), TrueStartDir(off)) < 1e-9;
          const bool alongNext = next->m_nType == ENT_ARC && DirGap(TrueEndDir(off), TrueStartDir(next)) < 1e-9;
          EXPECT_TRUE(alongPrev || alongNext) << "corner line " << i;
        }
      }
      EXPECT_EQ(matched, contour.Count());
    }
}

TEST(LegacyOffset, ArcOffsetScalesAboutTheCentre) {
  std::unique_ptr<CEntArc2d> a(Arc({1, 1}, 5, 0, 90, ARC_CCW));
  CEntContourOffset::OffsetArc(*a, 1, 0.2);
  EXPECT_NEAR(a->m_doRadius, 5.2, 1e-12);
  EXPECT_LT(a->m_ptStart.DistanceTo({6.2, 1}), 1e-12);
  EXPECT_NEAR(a->m_vtStart.y, 5.0, 1e-9);  // the cached tangent keeps its direction
  std::unique_ptr<CEntArc2d> b(Arc({0, 0}, 5, 0, 90, ARC_CCW));
  EXPECT_TRUE(CEntContourOffset::IsArcCollapsing(*b, 6, -1));
  EXPECT_FALSE(CEntContourOffset::IsArcCollapsing(*b, 6, 1));
  CEntContourOffset::OffsetArc(*b, -1, 6);
  EXPECT_EQ(b->m_doRadius, 0.0);
  EXPECT_LT(b->m_ptStart.DistanceTo({-1, 0}), 1e-12);  // scaled by -0.2 through the centre
  std::unique_ptr<CEntArc2d> c(Arc({0, 0}, 5, 90, 0, ARC_CW));
  CEntContourOffset::OffsetArc(*c, -1, 0.2);  // left of a clockwise arc: outside
  EXPECT_NEAR(c->m_doRadius, 5.2, 1e-12);
}

TEST(LegacyOffset, SingleMemberHasNoCorner) {
  EntOwner contour, out;
  contour.list.AddTail(Line(0, 0, 4, 0));
  OffsetCopy(contour.list, 0.5, -1, true, out);
  ASSERT_EQ(out.Count(), 1);
  EXPECT_LT(StartOf(out.At(0)).DistanceTo({0, 0.5}), 1e-12);
  EXPECT_LT(EndOf(out.At(0)).DistanceTo({4, 0.5}), 1e-12);
}

// Ordinary joins on prepared offset elements.
TEST(LegacyJoins, OrdinaryJoinTable) {
  CEntContourOffset o;
  struct Row {
    const char* name;
    CEntity *p, *n;
    CPoint2d meet;      // where P ends and N starts afterwards
    int added;          // entities the join made
    CPoint2d pEnd;      // P's end afterwards (when something was added)
  } rows[] = {
      {"ends 0.0004 apart", Line(0, 0, 10, 0), Line(10.0004, 0, 10.0004, 10), {10.0002, 0}, 0, {}},
      {"left turn offset left", Line(0, 0.2, 10, 0.2), Line(9.8, 0, 9.8, 10), {9.8, 0.2}, 0, {}},
      {"collinear with a gap", Line(0, 0, 5, 0), Line(6, 0, 10, 0), {}, 1, {5, 0}},
      {"line outside the arc's circle", Line(0, 3, 5, 3), Arc({10, 0}, 1, 180, 270, ARC_CCW), {}, 1, {9, 3}},
      {"line through the arc", Line(0, 0.2, 2, 0.2), Arc({0, 0}, 1.8, 0, 180, ARC_CCW), {std::sqrt(3.2), 0.2}, 0, {}},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    EntOwner own, tmp;
    own.list.AddTail(r.p);
    own.list.AddTail(r.n);
    if (r.n->m_nType == ENT_LINE)
      o.JoinLineLine(tmp.list, *static_cast<CEntLine2d*>(r.p), *static_cast<CEntLine2d*>(r.n));
    else
      o.JoinLineArc(tmp.list, *static_cast<CEntLine2d*>(r.p), *static_cast<CEntArc2d*>(r.n));
    ASSERT_EQ(tmp.Count(), r.added);
    if (r.added == 0) {
      EXPECT_LT(EndOf(r.p).DistanceTo(r.meet), 1e-9);
      EXPECT_LT(StartOf(r.n).DistanceTo(r.meet), 1e-9);
    } else {
      EXPECT_LT(EndOf(r.p).DistanceTo(r.pEnd), 1e-9);
      // The bridge closes the gap.
      EXPECT_LT(StartOf(tmp.At(0)).DistanceTo(EndOf(r.p)), 1e-12);
      EXPECT_LT(EndOf(tmp.At(r.added - 1)).DistanceTo(StartOf(r.n)), 1e-12);
      if (r.n->m_nType == ENT_ARC) {  // along the arc's start tangent
        EXPECT_LT(DirGap(TrueStartDir(tmp.At(0)), TrueStartDir(r.n)), 1e-9);
      }
    }
    if (r.n->m_nType == ENT_ARC) {
      EXPECT_LT(ArcRadiusError(*static_cast<CEntArc2d*>(r.n)), 1e-9);
    }
  }
}

// A hairpin turning 170 degrees to the left, offset 0.2 to its outside (right) or inside.
CEntList* Hairpin(EntOwner& own) {
  const double a = 170 * M_PI / 180;
  own.list.AddTail(Line(0, 0, 10, 0));
  own.list.AddTail(Line(10, 0, 10 + 10 * std::cos(a), 10 * std::sin(a)));
  return &own.list;
}

TEST(LegacyJoins, HairpinOutsideTakesTheSharpFillet) {
  EntOwner contour, out;
  OffsetCopy(*Hairpin(contour), 0.2, 1, false, out);
  ASSERT_EQ(out.Count(), 3);
  ASSERT_EQ(out.At(1)->m_nType, ENT_ARC);
  auto* fillet = static_cast<CEntArc2d*>(out.At(1));
  EXPECT_NEAR(fillet->m_ptCenter.DistanceTo({10, 0}), 0.6, 1e-9);
  // Along the tip direction: the bisector of the incoming and the reversed outgoing direction.
  const double a = 170 * M_PI / 180;
  const CVector2d tip = CVector2d(1 - std::cos(a), -std::sin(a)).Unit();
  EXPECT_LT(DirGap((fillet->m_ptCenter - CPoint2d(10, 0)).Unit(), tip), 1e-9);
  EXPECT_EQ(fillet->m_nDir, ARC_CCW);
  EXPECT_LT(MaxGap(out.list, false), 1e-12);
  // Tangent to both offset lines.
  EXPECT_LT(DirGap(TrueEndDir(out.At(0)), TrueStartDir(fillet)), 1e-9);
  EXPECT_LT(DirGap(TrueEndDir(fillet), TrueStartDir(out.At(2))), 1e-9);
  EXPECT_LT(ArcRadiusError(*fillet), 1e-12);
  EXPECT_NEAR(fillet->m_doBulge, fillet->GetBulge(), 1e-15);
  EXPECT_GT(fillet->m_doBulge, 0);
  // The lines stay 0.2 off the originals.
  EXPECT_NEAR(EndOf(out.At(0)).y, -0.2, 1e-12);
}

TEST(LegacyJoins, HairpinInsideTakesTheOrdinaryJoin) {
  EntOwner contour, out;
  OffsetCopy(*Hairpin(contour), 0.2, -1, false, out);
  ASSERT_EQ(out.Count(), 2);
  EXPECT_LT(MaxGap(out.list, false), 1e-9);
  EXPECT_NEAR(EndOf(out.At(0)).y, 0.2, 1e-12);
  EXPECT_LT(EndOf(out.At(0)).x, 10.0);  // trimmed back inside the tip
}

// Sharp joins with arcs: a tip of more than 160 degrees with arcs on either side. The chain
// stays continuous and the fillet touches both guide lines (the elements or their tangents).
TEST(LegacyJoins, SharpJoinsWithArcsKeepTheChainTangent) {
  const double a = 170 * M_PI / 180;
  const CPoint2d tip(10, 0);
  auto lineIn = [] { return static_cast<CEntity*>(Line(0, 0, 10, 0)); };
  auto lineOut = [&] { return static_cast<CEntity*>(Line(10, 0, 10 + 10 * std::cos(a), 10 * std::sin(a))); };
  // An arc ending at the tip heading +x (counter-clockwise about (10, 5)), one leaving along 170 degrees.
  auto arcIn = [] { return static_cast<CEntity*>(Arc({10, 5}, 5, 210, 270, ARC_CCW)); };
  auto arcOut = [&] {
    const CVector2d d(std::cos(a), std::sin(a));
    const CPoint2d c = tip + d.TurnedLeft() * 5;  // leaving the tip along d, counter-clockwise
    const double start = std::atan2(tip.y - c.y, tip.x - c.x) * 180 / M_PI;
    return static_cast<CEntity*>(Arc(c, 5, start, start + 40, ARC_CCW));
  };
  struct Row {
    const char* name;
    std::function<CEntity*()> first, second;
    int expected;
  } rows[] = {
      {"line-arc", lineIn, arcOut, 4},
      {"arc-line", arcIn, lineOut, 4},
      {"arc-arc", arcIn, arcOut, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EntOwner contour, out;
    contour.list.AddTail(r.first());
    contour.list.AddTail(r.second());
    OffsetCopy(contour.list, 0.2, 1, false, out);
    ASSERT_EQ(out.Count(), r.expected);
    EXPECT_LT(MaxGap(out.list, false), 1e-9);
    for (int i = 0; i + 1 < out.Count(); ++i)
      EXPECT_LT(DirGap(TrueEndDir(out.At(i)), TrueStartDir(out.At(i + 1))), 1e-6) << "corner " << i;
  }
}

// A line reversed exactly by an arc: the directions are parallel, so the arc's centre tells the
// turn (right), and offset to the left (outside) the tip takes a clockwise fillet.
TEST(LegacyJoins, ExactReversalTakesItsTurnFromTheArc) {
  EntOwner contour, out;
  contour.list.AddTail(Line(0, 0, 10, 0));
  contour.list.AddTail(Arc({10, -1}, 1, 90, 180, ARC_CCW));  // leaves (10, 0) heading -x
  OffsetCopy(contour.list, 0.2, -1, false, out);
  ASSERT_EQ(out.Count(), 4);
  ASSERT_EQ(out.At(1)->m_nType, ENT_ARC);
  auto* fillet = static_cast<CEntArc2d*>(out.At(1));
  EXPECT_EQ(fillet->m_nDir, ARC_CW);
  EXPECT_LT(fillet->m_ptCenter.DistanceTo({10.6, 0}), 1e-9);
  EXPECT_NEAR(fillet->m_doRadius, 0.2, 1e-9);
  EXPECT_LT(MaxGap(out.list, false), 1e-9);
  for (int i = 0; i + 1 < out.Count(); ++i)
    EXPECT_LT(DirGap(TrueEndDir(out.At(i)), TrueStartDir(out.At(i + 1))), 1e-9) << "corner " << i;
  EXPECT_NEAR(static_cast<CEntArc2d*>(out.At(3))->m_doRadius, 0.8, 1e-12);
}

}  // namespace
