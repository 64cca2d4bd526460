// testdata/taper/type1_rect.kdw: a regenerated kind-1 newer taper path (the rounded rectangle)
// in a drawing, for viewing with `cadhost testdata/taper/type1_rect.kdw --png out.png`. The test
// regenerates the path and compares it with the drawing loaded back: the same paired nodes and
// cut polylines. With KES_WRITE_TAPER_DRAWING set it writes the drawing instead (to renew it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taper/tests/TaperPathFixture.h"

namespace {

TEST(TaperHelperDrawing, Type1RectangleDrawingHoldsTheRegeneratedPath) {
  CAcDbPath4AxisNew::rxInit();
  const std::string fixture = std::string(KES_SOURCE_DIR) + "/testdata/taper/type1_rect.kdw";
  std::unique_ptr<CAcDbPath4AxisNew> want(taperfix::NewRoundedRectPath());
  ASSERT_TRUE(want->Calc_Track());
  if (std::getenv("KES_WRITE_TAPER_DRAWING") != nullptr) {
    CAcDbPath4AxisNew* path = taperfix::NewRoundedRectPath();
    ASSERT_TRUE(path->Calc_Track());
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ms->appendAcDbEntity(path), Acad::eOk);
    path->close();
    ms->close();
    ASSERT_EQ(db.saveAs(fixture.c_str()), Acad::eOk);
  }
  AcDbDatabase db;
  ASSERT_EQ(db.readDwgFile(fixture.c_str()), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(ms->kesEntities().size(), 1u);
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, ms->kesEntities()[0], AcDb::kForRead), Acad::eOk);
  ASSERT_TRUE(ent->isKindOf(CAcDbPath4AxisNew::desc()));
  const CAcDbPath4AxisNew& got = *static_cast<const CAcDbPath4AxisNew*>(ent);
  ASSERT_EQ(got.m_listNode.GetCount(), want->m_listNode.GetCount());
  POSITION w = want->m_listNode.GetHeadPosition();
  for (POSITION g = got.m_listNode.GetHeadPosition(); g != nullptr;) {
    const CAcDbPath4AxisNode* a = got.m_listNode.GetNext(g);
    const CAcDbPath4AxisNode* b = want->m_listNode.GetNext(w);
    EXPECT_LT(std::hypot(a->m_ptLower.x - b->m_ptLower.x, a->m_ptLower.y - b->m_ptLower.y), 1e-9);
    EXPECT_LT(std::hypot(a->m_ptUpper.x - b->m_ptUpper.x, a->m_ptUpper.y - b->m_ptUpper.y), 1e-9);
  }
  for (int i = 0; i <= want->m_GY_nTimes; ++i) {
    EXPECT_EQ(got.m_listPassLower[i].GetCount(), want->m_listPassLower[i].GetCount()) << i;
    EXPECT_EQ(got.m_listPassUpper[i].GetCount(), want->m_listPassUpper[i].GetCount()) << i;
  }
  EXPECT_EQ(got.m_listCurveUpper.GetCount(), want->m_listCurveUpper.GetCount());
  ent->close();
  ms->close();
}

}  // namespace
