// Entity iterators with class filters and segment iterators, through their common interface.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/AcGeSegmentIterator.h"

// The path class as the path library registers it: a curve subclass under its own name.
class CAcDbPath : public CAcDbCurve {
  DECLARE_DYNAMIC(CAcDbPath)
};
IMPLEMENT_DYNAMIC(CAcDbPath, CAcDbCurve)

namespace {

class IteratorTest : public ::testing::Test {
protected:
  template <class T>
  T* Add(T* e) {
    e->m_nId = db.NewId();
    db.Add(e);
    return e;
  }
  std::vector<INT> Walk(CAcDbEntityIterator& it, bool backwards = false) {
    std::vector<INT> ids;
    CNcIterator& base = it;  // every walk goes through the common interface
    for (backwards ? base.Last() : base.First(); !base.IsDone(); backwards ? base.Prev() : base.Next())
      ids.push_back(it.GetEntity()->m_nId);
    return ids;
  }
  CAcDbDatabase db;
};

TEST_F(IteratorTest, FiltersByClass) {
  Add(new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(1, 0)));              // 1
  Add(new CAcDbArc(CAcGePoint2d(0, 0), 2.0, 0.0, 1.0, 0));                // 2
  Add(new CAcDbPoint(CAcGePoint2d(3, 3)));                                // 3
  Add(new CAcDbLine(CAcGePoint2d(0, 1), CAcGePoint2d(1, 1)));              // 4
  struct Case {
    const char* what;
    std::vector<CRuntimeClass*> include, exclude;
    std::vector<INT> ids;
  } cases[] = {
      {"no filter", {}, {}, {1, 2, 3, 4}},
      {"paths over a drawing without paths", {RUNTIME_CLASS(CAcDbPath)}, {}, {}},
      {"curves but not lines", {RUNTIME_CLASS(CAcDbCurve)}, {RUNTIME_CLASS(CAcDbLine)}, {2}},
      {"every include class must hold", {RUNTIME_CLASS(CAcDbCurve), RUNTIME_CLASS(CAcDbLine)}, {}, {1, 4}},
      {"exclude only", {}, {RUNTIME_CLASS(CAcDbCurve)}, {3}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CAcDbEntityIterator> it(db.NewIterator());
    for (CRuntimeClass* k : c.include) it->AddIncludeClass(k);
    for (CRuntimeClass* k : c.exclude) it->AddExcludeClass(k);
    EXPECT_EQ(c.ids, Walk(*it)) << c.what;
    std::vector<INT> back(c.ids.rbegin(), c.ids.rend());
    EXPECT_EQ(back, Walk(*it, true)) << c.what;
    it->First();
    if (c.ids.empty()) {
      EXPECT_EQ(nullptr, it->GetEntity()) << c.what;
    }
  }
  // Deleting the iterators left every entity in the drawing.
  EXPECT_EQ(4, db.GetCount());
  EXPECT_NE(nullptr, db.FindById(3));
}

TEST_F(IteratorTest, SegmentIteratorOverAnEmptyPathIsDoneAtBothEnds) {
  CAcGePath2d empty;
  std::unique_ptr<CAcGeSegmentIterator> it(empty.NewSegmentIterator());
  CNcIterator& base = *it;
  base.First();
  EXPECT_TRUE(base.IsDone());
  base.Last();
  EXPECT_TRUE(base.IsDone());

  CAcGePath2d path;
  path.AddCurve(new CAcGeLine2d(CAcGePoint2d(0, 0), CAcGePoint2d(4, 0)));
  path.AddCurve(new CAcGeLine2d(CAcGePoint2d(4, 0), CAcGePoint2d(4, 3)));
  std::unique_ptr<CAcGeSegmentIterator> walk(path.NewSegmentIterator());
  walk->Last();
  ASSERT_FALSE(walk->IsDone());
  CAcGeSegment2d seg;
  walk->Current(seg);
  EXPECT_DOUBLE_EQ(4, seg.m_doEndX);
  EXPECT_DOUBLE_EQ(3, seg.m_doEndY);
  int steps = 0;
  for (; !walk->IsDone(); walk->Prev()) ++steps;
  EXPECT_EQ(3, steps);  // the start record and two segments
}

}  // namespace
