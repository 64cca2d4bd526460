// Helper entities in model space, their erasure and the highlighting of path entities, on a
// database of the test's own.
#include <gtest/gtest.h>

#include "plugin/curvetools/tests/CurveTestUtil.h"

using namespace curvetest;

namespace {

class HelperEntities : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getSymbolTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord();
    rec->setName("Brennic-Helper");
    layers->add(rec);
    rec->close();
    layers->close();
  }
  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  AcDbDatabase* db = nullptr;
};

TEST_F(HelperEntities, ElementsBecomeMagentaHelperCurves) {
  ChainOwner c;
  c.list.AddTail(CCurveHelper::NewLine2d({0, 0}, {4, 0}));
  c.list.AddTail(CCurveHelper::NewArc2d({4, 2}, 2.0, -kPi / 2, kPi / 2, false));
  c.list.AddTail(new CGeCircle2d());
  CCurveHelper::IdList ids;
  CCurveHelper::AppendEntsAsCurves(c.list, ids);
  ASSERT_EQ(ids.GetCount(), 2);

  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, ids.GetHead(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->isA(), AcDbLine::desc());
  EXPECT_EQ(ent->colorIndex(), 6);
  EXPECT_EQ(ent->layerName(), "Brennic-Helper");
  ent->close();
  // The clockwise arc element is drawn as the same counter-clockwise host arc.
  AcDbArc* arc = nullptr;
  ASSERT_EQ(acdbOpenObject(arc, ids.GetTail(), AcDb::kForRead), Acad::eOk);
  AcGePoint3d s, e;
  arc->getStartPoint(s);
  arc->getEndPoint(e);
  EXPECT_LT(s.distanceTo(AcGePoint3d(4, 0, 0)), 1e-9);
  EXPECT_LT(e.distanceTo(AcGePoint3d(4, 4, 0)), 1e-9);
  arc->close();

  CCurveHelper::EraseIdList(ids);
  AcDbObject* obj = nullptr;
  EXPECT_NE(acdbOpenObject(obj, ids.GetHead(), AcDb::kForRead), Acad::eOk);
  // Erasing again: the opening fails and nothing changes.
  EXPECT_NE(CCurveHelper::EraseEntity(ids.GetHead()), Acad::eOk);
  CCurveHelper::EraseIdList(ids);
  EXPECT_EQ(ids.GetCount(), 2);

  AcDbObjectId none;
  EXPECT_FALSE(CCurveHelper::AppendEntAsCurve(nullptr, &none));
  EXPECT_FALSE(CCurveHelper::AddToModelSpace_Helper(nullptr, &none));
}

// A stand-in for a registered taper path class: a line whose class carries that name.
AcRxClass* gFakePathClass = nullptr;
class FakeTaperPath : public AcDbLine {
 public:
  FakeTaperPath() : AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)) {}
  AcRxClass* isA() const override { return gFakePathClass; }
};

TEST_F(HelperEntities, HighlightsOnlyPathEntities) {
  gFakePathClass = newAcRxClass("CAcDbPath4AxisEx", "AcDbLine");
  ASSERT_NE(gFakePathClass, nullptr);
  AcDbObjectId pathId, lineId;
  ASSERT_TRUE(CCurveHelper::AddToModelSpace_Helper(new FakeTaperPath(), &pathId));
  ASSERT_TRUE(CCurveHelper::AddToModelSpace_Helper(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)), &lineId));

  auto highlighted = [](AcDbObjectId id) {
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);  // closed again by the helper
    const bool on = ent != nullptr && ent->kesIsHighlighted();
    if (ent != nullptr) ent->close();
    return on;
  };
  CCurveHelper::HighlightPath(pathId, true);
  EXPECT_TRUE(highlighted(pathId));
  CCurveHelper::HighlightPath(lineId, true);
  EXPECT_FALSE(highlighted(lineId));
  CCurveHelper::HighlightPath(pathId, false);
  EXPECT_FALSE(highlighted(pathId));
  CCurveHelper::EraseEntity(pathId);
  CCurveHelper::HighlightPath(pathId, true);  // opening fails: nothing happens
  deleteAcRxClass(gFakePathClass);
  gFakePathClass = nullptr;
}

}  // namespace
