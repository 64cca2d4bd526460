/*
 * Draws entities into a KesGiRecorder and checks the primitives it collects: their kind, colour,
 * order and geometry. Entities set traits and call geometry functions through the world-draw
 * interface, and the recorder stores what results, so no screen is needed. The primitives pile up
 * from one drawEntity to the next until clear is called. The last test checks the colour index
 * table on its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/cad/cad.h"

namespace {
constexpr double kPi = AcGe::kPi;

// Every sampled point of a primitive lies on the curve it came from.
void expectSamplesOn(const KesGiPrimitive& p, const AcDbCurve& c) {
  for (const AcGePoint3d& s : p.sample(0.05)) {
    AcGePoint3d q;
    c.getClosestPointTo(s, q);
    EXPECT_LT(q.distanceTo(s), 1e-9);
  }
}

TEST(WorldDraw, StandardEntitiesRecordTheirGeometryAndColour) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  line.setColorIndex(1);
  AcDbArc arc(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 2.0, 0.0, kPi / 2);
  AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 3.0);
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
  pl.addVertexAt(1, AcGePoint2d(4, 0));
  pl.addVertexAt(2, AcGePoint2d(4, 4));
  AcDbText text(AcGePoint3d(1, 2, 0), "标注", AcDbObjectId(), 3.0, kPi / 2);

  KesGiRecorder rec;
  for (AcDbEntity* e : std::initializer_list<AcDbEntity*>{&line, &arc, &circle, &pl, &text}) rec.drawEntity(e);
  const auto& prims = rec.primitives();
  // Five entities give six primitives, since the polyline contributes one for its arc and one for
  // its straight side.
  ASSERT_EQ(prims.size(), 6u);
  EXPECT_EQ(prims[0].kind, KesGiPrimitive::kPolyline);
  EXPECT_EQ(prims[0].color, 1);
  EXPECT_EQ(prims[1].kind, KesGiPrimitive::kArc);
  // No colour was set on the arc, so it keeps 256, the index for ByLayer.
  EXPECT_EQ(prims[1].color, 256);
  expectSamplesOn(prims[1], arc);
  EXPECT_EQ(prims[2].kind, KesGiPrimitive::kCircle);
  expectSamplesOn(prims[2], circle);
  // The polyline draws segment by segment: its half circle, then its straight side.
  EXPECT_EQ(prims[3].kind, KesGiPrimitive::kArc);
  expectSamplesOn(prims[3], pl);
  EXPECT_EQ(prims[4].kind, KesGiPrimitive::kPolyline);
  EXPECT_EQ(prims[5].kind, KesGiPrimitive::kText);
  EXPECT_EQ(prims[5].text, "标注");
  EXPECT_EQ(prims[5].height, 3.0);
  EXPECT_NEAR(prims[5].startVector.y, 1.0, 1e-12);
  // The arc ends where the entity ends.
  std::vector<AcGePoint3d> s = prims[1].sample();
  AcGePoint3d end;
  arc.getEndPoint(end);
  EXPECT_LT(s.back().distanceTo(end), 1e-9);
}

TEST(WorldDraw, NestedDrawKeepsTheOuterTraits) {
  // A drawable that sets its colour, draws a line entity inside, then draws a circle.
  struct Outer : AcGiDrawable {
    AcDbLine inner{AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
    bool aborted = true;
    bool worldDraw(AcGiWorldDraw* wd) override {
      wd->subEntityTraits().setColor(5);
      inner.setColorIndex(2);
      // draw returns whether drawing was aborted. The line sets colour 2 for itself, and the outer
      // 5 has to be back in force when the circle follows. Starting aborted as true shows that the
      // call really ran.
      aborted = wd->geometry().draw(&inner);
      wd->geometry().circle(AcGePoint3d(0, 0, 0), 1, AcGeVector3d::kZAxis);
      return true;
    }
  } outer;
  KesGiRecorder rec(AcGi::kStandardDisplay, true);
  EXPECT_TRUE(rec.isDragging());
  rec.drawEntity(&outer);
  EXPECT_FALSE(outer.aborted);
  ASSERT_EQ(rec.primitives().size(), 2u);
  EXPECT_EQ(rec.primitives()[0].color, 2);
  EXPECT_EQ(rec.primitives()[1].color, 5);
  // Invisible entities draw nothing.
  AcDbLine hidden(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  hidden.setVisibility(AcDb::kInvisible);
  // Without this the two primitives from the outer drawable would still be in the list.
  rec.clear();
  rec.drawEntity(&hidden);
  EXPECT_TRUE(rec.primitives().empty());
}

TEST(AciPalette, NamedColoursAndGreys) {
  EXPECT_EQ(kesAciToRgb(1), 0xFF0000u);
  EXPECT_EQ(kesAciToRgb(3), 0x00FF00u);
  EXPECT_EQ(kesAciToRgb(5), 0x0000FFu);
  EXPECT_EQ(kesAciToRgb(7), 0xFFFFFFu);
  EXPECT_EQ(kesAciToRgb(10), 0xFF0000u);
  EXPECT_EQ(kesAciToRgb(250), 0x333333u);
}
}  // namespace
