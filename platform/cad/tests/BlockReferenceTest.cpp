// Block references: the block transform, explode (geometrically: every exploded curve lies on
// the block's curve under the insert transform, and its ends are the transformed ends), the
// drawing and extents through the transform, and transformBy of a reference.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/cad.h"

namespace {
constexpr double kPi = AcGe::kPi;
constexpr double kTol = 1e-9;

class BlockReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    // Block B, base (2,1): a line, an arc, a circle, a polyline with an arc and a nested
    // reference to block N (a line), placed at (3,0) turned by 90 degrees.
    n = AddBlock("N", AcGePoint3d(0, 0, 0), {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0, -1, -1);
    pl->addVertexAt(1, AcGePoint2d(4, 0), 1.0, -1, -1);
    pl->addVertexAt(2, AcGePoint2d(4, 2), 0.0, -1, -1);
    auto* nested = new AcDbBlockReference(AcGePoint3d(3, 0, 0), n);
    nested->setRotation(kPi / 2);
    b = AddBlock("B", AcGePoint3d(2, 1, 0),
                 {new AcDbLine(AcGePoint3d(2, 1, 0), AcGePoint3d(6, 3, 0)),
                  new AcDbArc(AcGePoint3d(5, 5, 0), 2.0, 0.25 * kPi, 1.5 * kPi),
                  new AcDbCircle(AcGePoint3d(-1, 4, 0), AcGeVector3d::kZAxis, 1.5), pl, nested});
  }
  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db.reset();
  }

  AcDbObjectId AddBlock(const char* name, const AcGePoint3d& base, std::vector<AcDbEntity*> ents) {
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbBlockTableRecord();
    rec->setName(name);
    rec->setOrigin(base);
    AcDbObjectId id;
    EXPECT_EQ(bt->add(id, rec), Acad::eOk);
    bt->close();
    for (AcDbEntity* e : ents) {
      EXPECT_EQ(rec->appendAcDbEntity(e), Acad::eOk);
      e->close();
    }
    rec->close();
    return id;
  }

  // The block's entities, opened for read while the caller looks at them.
  std::vector<AcDbEntity*> BlockEntities(AcDbObjectId block) {
    std::vector<AcDbEntity*> out;
    AcDbBlockTableRecord* rec = nullptr;
    EXPECT_EQ(acdbOpenObject(rec, block, AcDb::kForRead), Acad::eOk);
    for (const AcDbObjectId& id : rec->kesEntities()) {
      AcDbEntity* e = nullptr;
      EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
      out.push_back(e);
    }
    rec->close();
    return out;
  }

  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId b, n;
};

// Every point of an exploded curve maps back onto the block's curve, and its ends are the block
// curve's ends (or, for one of several pieces, ends on it) under the transform.
void ExpectOnBlockCurve(const AcDbCurve* part, const AcDbCurve* source, const AcGeMatrix3d& m, bool sameEnds) {
  const AcGeMatrix3d back = m.inverse();
  double s = 0, e = 0;
  ASSERT_EQ(part->getStartParam(s), Acad::eOk);
  ASSERT_EQ(part->getEndParam(e), Acad::eOk);
  for (int k = 0; k <= 16; ++k) {
    AcGePoint3d p;
    part->getPointAtParam(s + (e - s) * k / 16.0, p);
    AcGePoint3d q = back * p, on;
    source->getClosestPointTo(q, on);
    EXPECT_LT(on.distanceTo(q), kTol) << part->isA()->name() << " sample " << k;
  }
  if (!sameEnds) return;
  if (source->isClosed()) {
    // A closed curve has no ends to compare: it must run once round its image.
    double len = 0, srcLen = 0, srcEnd = 0;
    part->getDistAtParam(e, len);
    source->getEndParam(srcEnd);
    source->getDistAtParam(srcEnd, srcLen);
    if (m.isUniScaledOrtho()) {
      EXPECT_NEAR(len, srcLen * m.scale(), 1e-7);
    }
    EXPECT_TRUE(part->isClosed());
    return;
  }
  AcGePoint3d ps, pe, ss, se;
  part->getStartPoint(ps);
  part->getEndPoint(pe);
  source->getStartPoint(ss);
  source->getEndPoint(se);
  ss = m * ss;
  se = m * se;
  // A mirror may turn the curve round.
  const bool straight = ps.distanceTo(ss) < kTol && pe.distanceTo(se) < kTol;
  const bool turned = ps.distanceTo(se) < kTol && pe.distanceTo(ss) < kTol;
  EXPECT_TRUE(straight || turned) << part->isA()->name();
}

struct InsertCase {
  const char* name;
  AcGePoint3d position;
  AcGeVector3d scale;
  double rotation;
};

const InsertCase kInsertCases[] = {
    {"translation", {10, -4, 0}, {1, 1, 1}, 0.0},
    {"rotation", {0, 0, 0}, {1, 1, 1}, kPi / 6},
    {"rotation and translation", {-7, 3, 0}, {1, 1, 1}, 2.5},
    {"uniform scale", {1, 1, 0}, {2.5, 2.5, 2.5}, 0.0},
    {"uniform scale in the plane", {1, 1, 0}, {3, 3, 1}, 0.7},
    {"mirrored scale", {4, 0, 0}, {-1, 1, 1}, 0.0},
    {"mirrored, scaled and rotated", {4, 9, 0}, {1.5, -1.5, 1}, kPi / 3},
    {"non-uniform scale", {0, 2, 0}, {2, 0.5, 1}, 0.4},
};

TEST_F(BlockReferenceTest, ExplodeGivesTheBlocksCurvesThroughTheInsertTransform) {
  for (const InsertCase& c : kInsertCases) {
    SCOPED_TRACE(c.name);
    AcDbBlockReference ref(c.position, b);
    ref.setScaleFactors(c.scale);
    ref.setRotation(c.rotation);
    const AcGeMatrix3d m = ref.blockTransform();
    // The base point lands on the position; block axes turn by the rotation.
    EXPECT_LT((m * AcGePoint3d(2, 1, 0)).distanceTo(c.position), kTol);
    const AcGeVector3d x = m * AcGeVector3d::kXAxis;
    EXPECT_NEAR(x.x, c.scale.x * std::cos(c.rotation), kTol);
    EXPECT_NEAR(x.y, c.scale.x * std::sin(c.rotation), kTol);
    // Uniform in the plane is what keeps arcs arcs (the z scale does not matter).
    const bool uniform = std::fabs(std::fabs(c.scale.x) - std::fabs(c.scale.y)) < kTol;

    AcDbVoidPtrArray parts;
    ASSERT_EQ(ref.explode(parts), Acad::eOk);
    std::vector<std::unique_ptr<AcDbEntity>> owned;
    for (void* p : parts) owned.emplace_back(static_cast<AcDbEntity*>(p));
    std::vector<AcDbEntity*> src = BlockEntities(b);
    // Uniform: one part per block entity, of the same class. Non-uniform: the polyline with an
    // arc gives its line and an elliptical arc; circles and arcs become ellipses.
    ASSERT_EQ(owned.size(), uniform ? src.size() : src.size() + 1);
    size_t k = 0;
    for (AcDbEntity* s : src) {
      if (AcDbBlockReference* nested = AcDbBlockReference::cast(s)) {
        // One level: the nested reference stays a reference, its transform the product.
        AcDbBlockReference* part = AcDbBlockReference::cast(owned[k].get());
        ASSERT_NE(part, nullptr);
        if (uniform) {
          const AcGeMatrix3d want = m * nested->blockTransform(), got = part->blockTransform();
          for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 4; ++col) EXPECT_NEAR(got(r, col), want(r, col), kTol) << r << "," << col;
          // Exploding it again: the nested line at the product transform.
          AcDbVoidPtrArray inner;
          ASSERT_EQ(part->explode(inner), Acad::eOk);
          ASSERT_EQ(inner.length(), 1);
          std::unique_ptr<AcDbEntity> line(static_cast<AcDbEntity*>(inner[0]));
          AcDbLine source(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
          ExpectOnBlockCurve(AcDbCurve::cast(line.get()), &source, want, true);
        }
        ++k;
        continue;
      }
      const AcDbCurve* curve = AcDbCurve::cast(s);
      ASSERT_NE(curve, nullptr);
      if (!uniform && AcDbPolyline::cast(s) != nullptr) {
        // Its line and its arc, each on the polyline under the transform.
        for (int piece = 0; piece < 2; ++piece, ++k) {
          const AcDbCurve* part = AcDbCurve::cast(owned[k].get());
          ASSERT_NE(part, nullptr);
          EXPECT_TRUE(piece == 0 ? part->isA() == AcDbLine::desc() : part->isA() == AcDbEllipse::desc());
          ExpectOnBlockCurve(part, curve, m, false);
        }
        continue;
      }
      const AcDbCurve* part = AcDbCurve::cast(owned[k].get());
      ASSERT_NE(part, nullptr);
      if (uniform || s->isA() == AcDbLine::desc()) EXPECT_EQ(part->isA(), s->isA());
      else EXPECT_EQ(part->isA(), AcDbEllipse::desc());
      // The layer and colour come with the copy.
      EXPECT_EQ(part->layerId(), s->layerId());
      ExpectOnBlockCurve(part, curve, m, true);
      ++k;
    }
    for (AcDbEntity* s : src) s->close();
  }
}

TEST_F(BlockReferenceTest, DrawsAndMeasuresThroughTheTransform) {
  AcDbBlockReference ref(AcGePoint3d(100, 50, 0), b);
  ref.setRotation(kPi / 2);
  ref.setScaleFactors(AcGeVector3d(2, 2, 2));
  AcDbExtents ext;
  ASSERT_EQ(ref.getGeomExtents(ext), Acad::eOk);
  // The union of the exploded parts' extents.
  AcDbVoidPtrArray parts;
  ASSERT_EQ(ref.explode(parts), Acad::eOk);
  AcDbExtents want;
  for (void* p : parts) {
    std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(p));
    AcDbExtents one;
    part->getGeomExtents(one);
    want.addExt(one);
  }
  EXPECT_LT(ext.minPoint().distanceTo(want.minPoint()), kTol);
  EXPECT_LT(ext.maxPoint().distanceTo(want.maxPoint()), kTol);
  // The circle (-1,4) r 1.5 lies 3 left and 3 up of the base: turned and doubled, its centre is
  // at (94,44) with radius 3.
  KesGiRecorder rec;
  rec.drawEntity(&ref);
  bool sawCircle = false;
  for (const KesGiPrimitive& p : rec.primitives())
    if (p.kind == KesGiPrimitive::kCircle) {
      sawCircle = true;
      EXPECT_LT(p.center.distanceTo(AcGePoint3d(94, 44, 0)), kTol);
      EXPECT_NEAR(p.radius, 3.0, kTol);
    }
  EXPECT_TRUE(sawCircle);
}

TEST_F(BlockReferenceTest, TransformByComposesWithTheInsertTransform) {
  struct Case {
    const char* name;
    AcGeMatrix3d m;
    Acad::ErrorStatus status;
  };
  AcGeMatrix3d shear;
  shear(0, 1) = 0.5;
  AcGeMatrix3d mirrorX;
  mirrorX(0, 0) = -1;
  const Case cases[] = {
      {"move", AcGeMatrix3d::translation(AcGeVector3d(3, -2, 0)), Acad::eOk},
      {"turn", AcGeMatrix3d::rotation(1.1, AcGeVector3d::kZAxis, AcGePoint3d(5, 5, 0)), Acad::eOk},
      {"scale", AcGeMatrix3d::scaling(0.5, AcGePoint3d(1, 2, 0)), Acad::eOk},
      {"mirror", mirrorX, Acad::eOk},
      {"shear", shear, Acad::eCannotScaleNonUniformly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbBlockReference ref(AcGePoint3d(7, 1, 0), b);
    ref.setRotation(0.3);
    ref.setScaleFactors(AcGeVector3d(2, 2, 1));
    const AcGeMatrix3d want = c.m * ref.blockTransform();
    ASSERT_EQ(ref.transformBy(c.m), c.status);
    if (c.status != Acad::eOk) continue;
    const AcGeMatrix3d got = ref.blockTransform();
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 4; ++col) EXPECT_NEAR(got(r, col), want(r, col), kTol) << r << "," << col;
  }
}

}  // namespace
