// Entity iterators with class filters and segment iterators, through their common interface.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeParamCurves.h"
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

// The iterator keeps the member it read last and the path's count; every walk pattern must give
// the records the path gives for the same index when asked from its first member.
TEST_F(IteratorTest, SegmentIteratorGivesThePathsRecordForEveryIndexWhateverTheWalk) {
  CAcGePath2d path;
  CAcGePoint2d at(0, 0);
  auto line = [&](double dx, double dy) {
    const CAcGePoint2d to(at.x + dx, at.y + dy);
    ASSERT_GE(path.AddCurve(new CAcGeLine2d(at, to)), 0);
    at = to;
  };
  auto arc = [&](double dx, double dy, double bulge) {
    const CAcGePoint2d to(at.x + dx, at.y + dy);
    ASSERT_GE(path.AddCurve(new CAcGeArc2d(at, to, bulge)), 0);
    at = to;
  };
  line(4, 0);
  arc(2, 2, 0.4);
  auto* spiral = new CAcGeParamArchimedes;  // a member of many segments
  spiral->SetOrigin(CAcGePoint2d(20, 20));
  CAcGePoint2d s, e;
  ASSERT_TRUE(spiral->GetStartPoint(s) && spiral->GetEndPoint(e));
  line(s.x - at.x, s.y - at.y);
  ASSERT_GE(path.AddCurve(spiral), 0);
  at = e;
  arc(3, -1, -0.7);
  line(0, -5);
  const int count = path.GetSegmentCount();
  ASSERT_EQ(5 + kAcGeParamSegments, count);

  // Step letters: F first, L last, N next, P previous. The expected index follows the path's own
  // index steps.
  auto run = [&](const std::string& steps) {
    SCOPED_TRACE(steps.size() > 40 ? steps.substr(0, 40) + "..." : steps);
    std::unique_ptr<CAcGeSegmentIterator> it(path.NewSegmentIterator());
    int index = -1;
    for (char step : steps) {
      switch (step) {
        case 'F': it->First(); index = path.GetFirstSegmentIndex(); break;
        case 'L': it->Last(); index = path.GetLastSegmentIndex(); break;
        case 'N': it->Next(); path.GetNextSegmentIndex(index); break;
        case 'P': it->Prev(); path.GetPrevSegmentIndex(index); break;
      }
      ASSERT_EQ(index == -1, it->IsDone() != 0) << "index " << index;
      CAcGeSegment2d want, got = it->Current();
      path.GetSegmentInfo(index, want);
      ASSERT_EQ(want.m_doEndX, got.m_doEndX) << "index " << index;
      ASSERT_EQ(want.m_doEndY, got.m_doEndY) << "index " << index;
      ASSERT_EQ(want.m_doRadius, got.m_doRadius) << "index " << index;
      ASSERT_EQ(want.m_doCenterX, got.m_doCenterX) << "index " << index;
      ASSERT_EQ(want.m_doCenterY, got.m_doCenterY) << "index " << index;
      ASSERT_EQ(want.m_doSweep, got.m_doSweep) << "index " << index;
      ASSERT_EQ(want.m_nDirection, got.m_nDirection) << "index " << index;
      ASSERT_EQ(want.m_bIsArc, got.m_bIsArc) << "index " << index;
    }
  };
  const std::string forward = "F" + std::string(count + 2, 'N');   // past the end and round again
  const std::string backward = "L" + std::string(count + 2, 'P');  // past the start record
  std::string wander = "F";  // mostly on, sometimes back, now and then to an end
  uint32_t r = 12345;
  for (int i = 0; i < 6000; ++i) {
    r = r * 1103515245u + 12345u;
    const uint32_t k = (r >> 16) % 100;
    wander += k < 70 ? 'N' : k < 96 ? 'P' : k < 98 ? 'F' : 'L';
  }
  const std::vector<std::string> walks = {
      forward, backward, "FNNPNNNPPPNNNNN",        // back and forth over the first members
      "FNNN" + std::string(kAcGeParamSegments, 'N') + "PPNNNN",  // out of the spiral and back
      "LPPPPPPP" + std::string(10, 'N'),           // from the end, then on past it
      "NNNN", "PNN", wander};
  for (const std::string& w : walks) run(w);
}

}  // namespace
