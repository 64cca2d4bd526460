// The curve tools over the taper paths: their start points, the sync-line copies and moves, and
// the tip-label switch over the paths of model space.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/ed/HostSession.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"

namespace {

void Register() {
  CAcDbPath::rxInit();
  CAcDbPath4AxisEx::rxInit();
  CAcDbPath4AxisNew::rxInit();
}

// The newer path's start: the first curve of its contour (kind 5: of its lower contour), at its
// start when travelled as drawn and at its end otherwise; the older path's: its first lower node.
TEST(TaperPathTools, StartPoints) {
  Register();
  struct Case {
    INT kind;
    bool asDrawn;
    bool hasContour;
    double x, y;
    bool ok;
  };
  const Case cases[] = {
      {1, true, true, 1, 2, true},   {3, false, true, 3, 4, true}, {5, true, true, 5, 6, true},
      {5, false, true, 7, 8, true},  {4, true, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << c.asDrawn);
    CAcDbPath4AxisNew p;
    p.m_nTaperType = c.kind;
    if (c.hasContour) {
      CCurvePtrList& curves = c.kind == 5 ? p.m_listCurveLower : p.m_listCurve;
      CBoolPtrList& flags = c.kind == 5 ? p.m_listCurveLowerDir : p.m_listCurveDir;
      const AcGePoint3d a = c.asDrawn ? AcGePoint3d(c.x, c.y, 0) : AcGePoint3d(-9, -9, 0);
      const AcGePoint3d b = c.asDrawn ? AcGePoint3d(-9, -9, 0) : AcGePoint3d(c.x, c.y, 0);
      curves.AddTail(new AcDbLine(a, b));
      flags.AddTail(new bool(c.asDrawn));
      // The other contour lists hold something else.
      p.m_listCurveUpper.AddTail(new AcDbLine(AcGePoint3d(50, 50, 30), AcGePoint3d(51, 50, 30)));
      if (c.kind == 5) p.m_listCurve.AddTail(new AcDbLine(AcGePoint3d(60, 60, 0), AcGePoint3d(61, 60, 0)));
    }
    double x = -1, y = -1;
    EXPECT_EQ(CCurveHelper::GetPathStartPoint(x, y, &p), c.ok);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  CAcDbPath4AxisEx ex;
  double x = -1, y = -1;
  EXPECT_FALSE(CCurveHelper::GetPathStartPoint(x, y, &ex));
  auto* n = new CAcDbPath4AxisNode;
  n->m_ptLower.set(3, -4);
  n->m_ptUpper.set(2, -4);
  ex.m_listNode.AddTail(n);
  EXPECT_TRUE(CCurveHelper::GetPathStartPoint(x, y, &ex));
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, -4.0);
}

TEST(TaperPathTools, SyncLineCopiesAndMoves) {
  CSyncLine a, b;
  a.m_nIndex1 = 4;
  a.m_doParam2 = 0.5;
  a.m_ptUpper[0] = 1, a.m_ptUpper[1] = 2;
  a.m_ptLower[0] = 3, a.m_ptLower[1] = 4;
  a.m_bFlag = 1;
  b.m_ptUpper[0] = 10;
  CList<CSyncLine*, CSyncLine*> src, dst;
  src.AddTail(&a);
  src.AddTail(static_cast<CSyncLine*>(nullptr));
  src.AddTail(&b);
  CCurveHelper::CopyList_SyncLine(src, dst);
  ASSERT_EQ(dst.GetCount(), 2);
  EXPECT_NE(dst.GetHead(), &a);
  EXPECT_EQ(std::memcmp(dst.GetHead(), &a, 65), 0);
  CCurveHelper::MoveNodePoints(dst, 0.5, -1, false);
  CCurveHelper::MoveNodePoints(dst, 2, 2, true);
  const CSyncLine* m = dst.GetHead();
  EXPECT_EQ(m->m_ptUpper[0], 1.5);
  EXPECT_EQ(m->m_ptUpper[1], 1.0);
  EXPECT_EQ(m->m_ptLower[0], 5.0);
  EXPECT_EQ(m->m_ptLower[1], 6.0);
  EXPECT_EQ(dst.GetTail()->m_ptUpper[0], 10.5);
  EXPECT_EQ(a.m_ptUpper[0], 1.0);  // the source is untouched
  for (POSITION pos = dst.GetHeadPosition(); pos;) delete dst.GetNext(pos);
}

// The switch reaches every newer taper path, and a plane path only while its track is valid; the
// second form leaves plane paths alone. Both regenerate the view.
TEST(TaperPathTools, TipSwitchOverModelSpace) {
  Register();
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* taper = new CAcDbPath4AxisNew;
  auto* valid = new CAcDbPath;
  auto* invalid = new CAcDbPath;
  valid->m_bTrackOK = true;
  invalid->m_bTrackOK = false;
  AcDbObjectId ids[3];
  ms->appendAcDbEntity(ids[0], taper);
  ms->appendAcDbEntity(ids[1], valid);
  ms->appendAcDbEntity(ids[2], invalid);
  const bool before[3] = {taper->m_bDisTipInPath, valid->m_bDisTipInPath, invalid->m_bDisTipInPath};
  taper->close();
  valid->close();
  invalid->close();
  ms->close();
  auto flags = [&]() {
    std::vector<bool> out;
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
      out.push_back(e->isKindOf(CAcDbPath4AxisNew::desc()) ? static_cast<CAcDbPath4AxisNew*>(e)->m_bDisTipInPath
                                                          : static_cast<CAcDbPath*>(e)->m_bDisTipInPath);
      e->close();
    }
    return out;
  };
  kes::ed::ClearHostCommandLog();
  CCurveHelper::SetTaperPathFlagInModelSpace(0);
  EXPECT_EQ(flags(), (std::vector<bool>{false, before[1], before[2]}));
  CCurveHelper::SetPathFlagInModelSpace(1);
  EXPECT_EQ(flags(), (std::vector<bool>{true, true, before[2]}));
  CCurveHelper::SetPathFlagInModelSpace(0);
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, before[2]}));
  kes::ed::RunPostedCommands();
  int regens = 0;
  for (const std::string& line : kes::ed::HostCommandLog()) regens += line.find("REGENALL") != std::string::npos ||
                                                                     line.find("regenall") != std::string::npos;
  EXPECT_GE(regens, 1);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace
