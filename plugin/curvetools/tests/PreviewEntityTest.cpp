// The preview entity: nothing without a wrapped entity, outlines of the shortest list, the
// selected head filled only among three or more, moves and copies without effect.
#include <gtest/gtest.h>

#include "platform/cad/cad.h"
#include "plugin/curvetools/AcDbEntityJig.h"

namespace {

// Records what the entity draws and returns the primitives by value, so the result outlives the
// local recorder.
std::vector<KesGiPrimitive> Draw(CAcDbEntityJig& e) {
  KesGiRecorder rec(AcGi::kStandardDisplay, true);
  rec.drawEntity(&e);
  return rec.primitives();
}

// Index 0 of the three lists is (0,0,0), (0,1,0) and (0.5,0,0). The draw test selects exactly
// these points, so its selected head is the first one.
void AddHeads(CAcDbEntityJig& e, int n1, int n2, int n3) {
  for (int i = 0; i < n1; ++i) e.m_arrPt1.Add(AcGePoint3d(i, 0, 0));
  for (int i = 0; i < n2; ++i) e.m_arrPt2.Add(AcGePoint3d(i, 1, 0));
  for (int i = 0; i < n3; ++i) e.m_arrPt3.Add(AcGePoint3d(i + 0.5, 0, 0));
}

TEST(PreviewEntity, DrawsWrappedEntityAndArrowheads) {
  struct Case {
    bool wrapped;
    int n1, n2, n3;
    // Equals the smallest of n1, n2 and n3, since a head needs a point from each list: 3, 1, 2
    // gives 1.
    size_t outlines;  // candidate outlines in colour 6
    // The 3, 1, 2 row still expects a fill although only one head is complete, so the threshold of
    // three does not apply to the shortest list.
    bool filled;
  } cases[] = {
      {false, 3, 3, 3, 0, false}, {true, 2, 2, 2, 2, false}, {true, 3, 3, 3, 3, true}, {true, 3, 1, 2, 1, true},
  };
  for (const Case& c : cases) {
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0));
    CAcDbEntityJig e;
    if (c.wrapped) e.m_pEntity = &line;
    AddHeads(e, c.n1, c.n2, c.n3);
    e.m_ptSel1 = AcGePoint3d(0, 0, 0);
    e.m_ptSel2 = AcGePoint3d(0, 1, 0);
    e.m_ptSel3 = AcGePoint3d(0.5, 0, 0);
    const auto prims = Draw(e);
    if (!c.wrapped) {
      EXPECT_TRUE(prims.empty());
      continue;
    }
    size_t outlines = 0, filled = 0, selected = 0;
    for (const auto& p : prims) {
      // A triangle is recorded as four points, the first repeated at the end.
      if (p.kind == KesGiPrimitive::kPolyline && p.color == 6 && p.points.size() == 4) {
        ++outlines;
        EXPECT_EQ(p.points.front(), p.points.back());  // closed outline
      }
      if (p.kind == KesGiPrimitive::kPolyline && p.color == 3 && p.points.size() == 4) ++selected;
      if (p.kind == KesGiPrimitive::kPolygon) ++filled;
    }
    EXPECT_EQ(c.outlines, outlines) << c.n1 << c.n2 << c.n3;
    // Expected for every wrapped row, including 2, 2, 2 where nothing is filled.
    EXPECT_EQ(1u, selected);
    EXPECT_EQ(c.filled ? 1u : 0u, filled);
  }
}

TEST(PreviewEntity, EditsChangeNothingAndReportSuccess) {
  CAcDbEntityJig e;
  AddHeads(e, 1, 1, 1);
  AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0));
  EXPECT_EQ(Acad::eOk, e.transformBy(move));
  // Had the move been applied, this point would be at (5,0,0).
  EXPECT_EQ(AcGePoint3d(0, 0, 0), e.m_arrPt1[0]);
  // Starts non-null so that the check below proves the call itself cleared it; the pointer is
  // never dereferenced.
  AcDbEntity* copy = reinterpret_cast<AcDbEntity*>(&e);
  EXPECT_EQ(Acad::eOk, e.getTransformedCopy(move, copy));
  EXPECT_EQ(nullptr, copy);
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  EXPECT_EQ(Acad::eOk, e.getGripPoints(grips, modes, ids));
  EXPECT_EQ(0, grips.length());
  AcGePlane plane;
  AcDb::Planarity kind;
  EXPECT_EQ(Acad::eNotApplicable, e.getPlane(plane, kind));
}

}  // namespace
