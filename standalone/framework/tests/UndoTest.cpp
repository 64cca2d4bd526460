// Undo records and the undo manager on a drawing, following the commit protocol of the commands.
#include <gtest/gtest.h>

#include <vector>

#include "standalone/framework/NcUndo.h"
#include "standalone/framework/tests/FakeCommandView.h"
#include "standalone/model/AcDbLine.h"

namespace {

class UndoTest : public ::testing::Test {
protected:
  // A command's creation of a line: fresh id, after-state with content, before-state without.
  INT DrawLine(double y, INT color = 47) {
    auto* record = new CNcUndoRecord(nullptr, &view);
    auto* line = new CAcDbLine(CAcGePoint2d(0, y), CAcGePoint2d(10, y));
    line->m_nColor = color;
    INT id = record->AddCreated(line);  // the drawing will hold a copy made from the snapshot
    EXPECT_EQ(view.db.GetLastId(), id);
    record->Redo();
    manager.Add(record);
    return id;
  }
  // A command's erasure: before-states with content, after-states without.
  void Erase(const std::vector<INT>& ids) {
    auto* record = new CNcUndoRecord(nullptr, &view);
    for (INT id : ids) {
      CAcDbEntity* e = view.db.FindById(id);
      record->AddBefore(e->MakeUndoSnapshot(1));
      record->AddAfter(e->MakeUndoSnapshot(0));
    }
    record->Redo();
    manager.Add(record);
  }
  std::vector<INT> Order() const {
    std::vector<INT> ids;
    const CAcDbEntityList& list = view.db.GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos;) ids.push_back(static_cast<CAcDbEntity*>(list.GetNext(pos))->m_nId);
    return ids;
  }
  CFakeView view;
  CNcUndoManager manager;
};

TEST_F(UndoTest, DrawUndoRedoKeepsIdAndColour) {
  EXPECT_EQ(0, manager.CanUndo());
  EXPECT_EQ(0, manager.CanRedo());
  manager.Undo();  // empty stacks: nothing happens
  manager.Redo();
  INT id = DrawLine(0, 12);
  ASSERT_EQ((std::vector<INT>{id}), Order());
  EXPECT_EQ(1, view.db.GetViewport()->GetDisplayCount());
  manager.Undo();
  EXPECT_TRUE(Order().empty());
  EXPECT_EQ(0, view.viewport.GetDisplayCount());  // the display list was rebuilt
  EXPECT_EQ(0, manager.CanUndo());
  EXPECT_EQ(1, manager.CanRedo());
  manager.Redo();
  ASSERT_EQ((std::vector<INT>{id}), Order());
  CAcDbEntity* back = view.db.FindById(id);
  EXPECT_EQ(12, back->m_nColor);
  EXPECT_DOUBLE_EQ(10, static_cast<CAcDbLine*>(back)->GetEnd().x);
  EXPECT_GE(view.invalidated, 3);
}

TEST_F(UndoTest, ErasedEntitiesComeBackAtTheTail) {
  INT a = DrawLine(0), b = DrawLine(1), c = DrawLine(2);
  Erase({a, b});
  EXPECT_EQ((std::vector<INT>{c}), Order());
  manager.Undo();
  EXPECT_EQ((std::vector<INT>{c, a, b}), Order());
  // The intersection-free parallels gave no records, and the display list holds all three.
  EXPECT_EQ(3, view.viewport.GetDisplayCount());
}

TEST_F(UndoTest, AModificationComesBackUnderTheSameId) {
  INT id = DrawLine(0);
  auto* record = new CNcUndoRecord(nullptr, &view);
  auto* line = static_cast<CAcDbLine*>(view.db.FindById(id));
  record->AddBefore(line->MakeUndoSnapshot(1));
  CAcDbLine moved(*line);
  moved.SetEndPoint(CAcGePoint2d(0, 7));
  record->AddAfter(moved.MakeUndoSnapshot(1));
  record->Redo();
  manager.Add(record);
  EXPECT_DOUBLE_EQ(7, static_cast<CAcDbLine*>(view.db.FindById(id))->GetEnd().y);
  manager.Undo();
  ASSERT_EQ((std::vector<INT>{id}), Order());
  EXPECT_DOUBLE_EQ(10, static_cast<CAcDbLine*>(view.db.FindById(id))->GetEnd().x);
}

TEST_F(UndoTest, ANewChangeAfterUndoEmptiesRedo) {
  DrawLine(0);
  DrawLine(1);
  manager.Undo();
  manager.Undo();
  EXPECT_EQ(1, manager.CanRedo());
  INT id = DrawLine(5);
  EXPECT_EQ(0, manager.CanRedo());
  EXPECT_EQ((std::vector<INT>{id}), Order());
  manager.Clear();
  EXPECT_EQ(0, manager.CanUndo());
  EXPECT_EQ((std::vector<INT>{id}), Order());  // clearing the stacks leaves the drawing
}

TEST_F(UndoTest, CrossingLinesRecordTheirIntersectionAndDropItOnUndo) {
  DrawLine(0);
  auto* record = new CNcUndoRecord(nullptr, &view);
  record->AddCreated(new CAcDbLine(CAcGePoint2d(5, -5), CAcGePoint2d(5, 5)));
  EXPECT_EQ(1, record->GetAfterCount());
  EXPECT_EQ(1, record->GetBeforeCount());
  record->ApplyAfterPlain();  // without the intersection update
  EXPECT_EQ(0, view.db.GetIntersectTable().GetCount());
  record->Redo();
  EXPECT_EQ(1, view.db.GetIntersectTable().GetCount());
  manager.Add(record);
  manager.Undo();
  EXPECT_EQ(0, view.db.GetIntersectTable().GetCount());
}

}  // namespace
