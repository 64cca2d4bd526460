// The newer taper path's task writers run the older taper path's routine on its own members: the
// same lead-in bytes for the same geometry, the same refusal of a height that cannot be divided
// by, and the same pass loops.
#include <cmath>
#include <memory>

#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taskio/PathWriters.h"
#include "plugin/taskio/tests/TaskTestUtil.h"

namespace taskio_test {
namespace {

class NewTaperPathWriters : public TaskIoTest {};

template <class P>
void SetGeometry(P& p, double h) {
  p.m_zd_doH1 = 310;
  p.m_zd_doH2 = 65;
  p.m_zd_doh = h;
  p.m_zd_doR1 = 14;
  p.m_zd_doR2 = 16;
  p.m_ptStartLower.set(3, -2);
  p.m_ptStartUpper.set(4.5, -1);
  p.m_zd_nMachineType = 1;
}

template <class P>
Bytes Written(P& p, int& headers, int& count, bool& ok) {
  return ArchiveBytes([&](CArchive& ar) {
    WriteTaskHeaders(p, ar, headers);
    ok = WriteTaskLeadIn(p, ar, count, 1.0, 2.0, FALSE);
    if (ok) ok = WriteTaskSegments(p, ar, count, 1.0, 2.0, FALSE);
  });
}

void AddPass(CTrack4AxisPtrList& passes, int k) {
  auto* t = new CAcDbTrack4Axis;
  t->m_doH1 = 310;
  t->m_doH2 = 65;
  t->m_doh = 25;
  t->m_doR1 = 14;
  t->m_doR2 = 16;
  for (int i = 0; i < 3; ++i) {
    auto* n = new CAcDbTrack4AxisNode;
    n->m_ptLower.set(i * 10.0, k, 0);
    n->m_ptUpper.set(i * 10.0 + 1, k, 25);
    t->m_listTrackPoint.AddTail(n);
  }
  passes.AddTail(t);
}

// Both classes write byte-identical records for the same geometry and passes; an empty path writes
// only its lead-in; a height of 0 writes nothing and keeps the counter.
TEST_F(NewTaperPathWriters, SameRecordsAsTheOlderTaperPath) {
  struct Case {
    const char* name;
    double h;
    int passes;
    bool ok;
  };
  const Case cases[] = {
      {"no passes", 25, 0, true},
      {"two passes", 25, 2, true},
      {"negative height", -25, 2, true},
      {"height 0", 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAcDbPath4AxisEx ex;
    CAcDbPath4AxisNew nw;
    SetGeometry(ex, c.h);
    SetGeometry(nw, c.h);
    for (int k = 0; k < c.passes; ++k) {
      AddPass(ex.m_listTrack, k);
      AddPass(nw.m_listTrack, k);
    }
    int hEx = 2, cEx = 5, hNew = 2, cNew = 5;
    bool okEx = false, okNew = false;
    const Bytes a = Written(ex, hEx, cEx, okEx);
    const Bytes b = Written(nw, hNew, cNew, okNew);
    EXPECT_EQ(okNew, c.ok);
    EXPECT_EQ(okEx, okNew);
    EXPECT_EQ(a, b);
    EXPECT_EQ(hEx, hNew);
    EXPECT_EQ(cEx, cNew);
    EXPECT_EQ(hNew, 2 + c.passes);
    if (!c.ok) {
      EXPECT_EQ(cNew, 5);
    }
    if (c.ok && c.passes == 0) {
      EXPECT_EQ(cNew, 6);
    }
    for (POSITION pos = nw.m_listTrack.GetHeadPosition(); c.ok && pos;)
      EXPECT_EQ(nw.m_listTrack.GetNext(pos)->m_nMachineType, 1);
  }
}

}  // namespace
}  // namespace taskio_test
