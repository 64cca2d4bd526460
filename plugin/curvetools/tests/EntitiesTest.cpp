// Helper entities in model space, their erasure and the highlighting of path entities, on a
// database of the test's own.
#include <gtest/gtest.h>

#include "plugin/curvetools/tests/CurveTestUtil.h"

using namespace curvetest;

namespace {

// Gives each test an empty drawing of its own and makes it the working database, so that entities
// added to model space end up there and vanish with it.
class HelperEntities : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    AcDbLayerTable* layers = nullptr;
    // A failed assertion here skips the test body, but TearDown still runs and frees the database.
    ASSERT_EQ(db->getSymbolTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord();
    rec->setName("Brennic-Helper");
    layers->add(rec);
    // After add() the table owns the record, so it is closed, not deleted. Record and table must
    // both be closed before other code can open them for write.
    rec->close();
    layers->close();
  }
  void TearDown() override {
    // Detach first, then delete: otherwise the host services would keep a working database that no
    // longer exists.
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
  // Three elements give two ids, because the circle is left out.
  ASSERT_EQ(ids.GetCount(), 2);

  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, ids.GetHead(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->isA(), AcDbLine::desc());
  EXPECT_EQ(ent->colorIndex(), 6);
  EXPECT_EQ(ent->layerName(), "Brennic-Helper");
  // Has to be closed before EraseIdList below, as an object still open for read cannot be opened
  // for write.
  ent->close();
  // The clockwise arc element is drawn as the same counter-clockwise host arc.
  AcDbArc* arc = nullptr;
  ASSERT_EQ(acdbOpenObject(arc, ids.GetTail(), AcDb::kForRead), Acad::eOk);
  AcGePoint3d s, e;
  arc->getStartPoint(s);
  arc->getEndPoint(e);
  // The element itself runs from (4,4) down to (4,0). The host arc covers the same points from
  // (4,0) up to (4,4), so the direction is not kept in the drawing.
  EXPECT_LT(s.distanceTo(AcGePoint3d(4, 0, 0)), 1e-9);
  EXPECT_LT(e.distanceTo(AcGePoint3d(4, 4, 0)), 1e-9);
  arc->close();

  CCurveHelper::EraseIdList(ids);
  AcDbObject* obj = nullptr;
  EXPECT_NE(acdbOpenObject(obj, ids.GetHead(), AcDb::kForRead), Acad::eOk);
  // Erasing again: the opening fails and nothing changes.
  EXPECT_NE(CCurveHelper::EraseEntity(ids.GetHead()), Acad::eOk);
  CCurveHelper::EraseIdList(ids);
  // Erasing removes the entities but leaves their ids in the list; a caller that reuses the list
  // must empty it.
  EXPECT_EQ(ids.GetCount(), 2);

  AcDbObjectId none;
  EXPECT_FALSE(CCurveHelper::AppendEntAsCurve(nullptr, &none));
  EXPECT_FALSE(CCurveHelper::AddToModelSpace_Helper(nullptr, &none));
}

TEST_F(HelperEntities, CurvesByIdOpenConvertAndClose) {
  AcDbObjectId lineId, arcId;
  // Once added, the entity belongs to the database, so the test keeps just its id and does not
  // delete the line.
  ASSERT_TRUE(CCurveHelper::AddToModelSpace_Helper(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)), &lineId));
  ASSERT_TRUE(CCurveHelper::AddToModelSpace_Helper(new AcDbArc(AcGePoint3d(4, 2, 0), 2.0, -kPi / 2, kPi / 2), &arcId));
  AcDbCurve* curve = nullptr;
  ASSERT_TRUE(CCurveHelper::OpenCurve(lineId, curve));
  ASSERT_NE(curve, nullptr);
  EXPECT_TRUE(curve->isReadEnabled());
  curve->close();
  // The model space record is no curve: it is closed again and refused.
  EXPECT_FALSE(CCurveHelper::OpenCurve(db->modelSpaceId(), curve));
  EXPECT_EQ(curve, nullptr);
  AcDbBlockTableRecord* ms = nullptr;
  // Opening for write succeeds only if the refused call released its own opening of the record.
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  ms->close();

  CCurveHelper::IdList ids;
  ids.AddTail(lineId);
  ids.AddTail(arcId);
  ChainOwner chain;
  EXPECT_EQ(CCurveHelper::Trans_IdListToEnt(chain.list, ids), 2);
  ASSERT_EQ(chain.list.GetCount(), 2);
  EXPECT_LT(MaxJunctionGap(chain.list), 1e-9);
  bool fwd = true, back = false;
  CCurveHelper::BoolPtrList dirs;
  dirs.AddTail(&fwd);
  dirs.AddTail(&back);
  ChainOwner dirChain;
  EXPECT_EQ(CCurveHelper::Trans_IdListToEnt_Dir(dirChain.list, ids, dirs), 2);
  // The false flag makes the arc start at (4,4) although the line before it ends at (4,0).
  // Directions are applied as given, even if the chain no longer joins up.
  EXPECT_LT(StartOf(dirChain.list.GetTail()).distanceTo(AcGePoint2d(4, 4)), 1e-9);
  dirs.RemoveAll();
  // Every curve was closed again: each opens for write.
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, arcId, AcDb::kForWrite), Acad::eOk);
  obj->close();
  CCurveHelper::EraseEntity(arcId);
  ChainOwner none;
  // An erased id cannot be opened, which gives code 0 and leaves the chain untouched.
  EXPECT_EQ(CCurveHelper::Trans_IdToEnt(none.list, arcId, true), 0);
  EXPECT_TRUE(none.list.IsEmpty());
}

// A stand-in for a registered taper path class: a line whose class carries that name.
AcRxClass* gFakePathClass = nullptr;
class FakeTaperPath : public AcDbLine {
 public:
  FakeTaperPath() : AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)) {}
  // Geometry and behaviour stay those of a line; just the runtime class differs. It is read from
  // the global at each call, so the class must be registered before such an entity is created.
  AcRxClass* isA() const override { return gFakePathClass; }
};

TEST_F(HelperEntities, HighlightsOnlyPathEntities) {
  gFakePathClass = newAcRxClass("CAcDbPath4AxisEx", "AcDbLine");
  ASSERT_NE(gFakePathClass, nullptr);
  AcDbObjectId pathId, lineId;
  ASSERT_TRUE(CCurveHelper::AddToModelSpace_Helper(new FakeTaperPath(), &pathId));
  ASSERT_TRUE(CCurveHelper::AddToModelSpace_Helper(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)), &lineId));

  // Opening for write doubles as a check that HighlightPath has closed the entity. It is closed
  // again here so that the next call can open it.
  auto highlighted = [](AcDbObjectId id) {
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);  // closed again by the helper
    const bool on = ent != nullptr && ent->kesIsHighlighted();
    if (ent != nullptr) ent->close();
    return on;
  };
  CCurveHelper::HighlightPath(pathId, true);
  EXPECT_TRUE(highlighted(pathId));
  // An ordinary line opens without trouble but has a different class, so the request leaves it
  // unhighlighted.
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
