// The taper path's task writers: the guide-wheel lead-in record, the pass loops and the refusal
// of a height that cannot be divided by.
#include <algorithm>
#include <cmath>
#include <memory>

#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/taskio/PathWriters.h"
#include "plugin/taskio/tests/TaskTestUtil.h"

namespace taskio_test {
namespace {

std::vector<tagTskLine4AxisRecord> LeadIn(CAcDbPath4AxisEx& p, int& count, double ox, double oy, BOOL merge,
                                          bool* ok = nullptr) {
  bool written = false;
  const Bytes bytes = ArchiveBytes([&](CArchive& ar) { written = WriteTaskLeadIn(p, ar, count, ox, oy, merge); });
  if (ok) *ok = written;
  EXPECT_EQ(bytes.size() % sizeof(tagTskLine4AxisRecord), 0u);
  return RecordsOf<tagTskLine4AxisRecord>(bytes);
}

std::vector<INT> WireFields(const tagTskLine4AxisRecord& r) {
  return {r.m_nLowerX, r.m_nLowerY, r.m_nZero16, r.m_nUpperX, r.m_nUpperY,
          r.m_nHeight, r.m_nX,      r.m_nY,      r.m_nU,      r.m_nV};
}

class TaperPathWriters : public TaskIoTest {};

// H1 300, H2 70, h 30, R1 = R2 = 15.5 (the constructed path), origin (0, 0) unless given.
TEST_F(TaperPathWriters, LeadInRecord) {
  struct Case {
    const char* name;
    double ax, ay, bx, by;
    double r1, r2;
    double ox, oy;
    std::vector<INT> want;
  };
  const Case cases[] = {
      {"vertical at (10, 5)", 10, 5, 10, 5, 15.5, 15.5, 0, 0, {10000, 5000, 0, 10000, 5000, 30000, 10000, 5000, 0, 0}},
      {"slanted", 0, 0, 3, 2, 15.5, 15.5, 0, 0, {0, 0, 0, 3000, 2000, 30000, -7077, -4667, 30000, 20000}},
      {"vertical, wheels differ", 10, 5, 10, 5, 12.0, 15.5, 2, 1, {8000, 4000, 0, 8000, 4000, 30000, 8000, 4000, 3500, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAcDbPath4AxisEx p;
    p.m_ptStartLower.set(c.ax, c.ay);
    p.m_ptStartUpper.set(c.bx, c.by);
    p.m_zd_doR1 = c.r1;
    p.m_zd_doR2 = c.r2;
    for (BOOL merge : {FALSE, TRUE}) {
      int count = 41;
      const auto recs = LeadIn(p, count, c.ox, c.oy, merge);
      ASSERT_EQ(recs.size(), 1u);
      const tagTskLine4AxisRecord& r = recs[0];
      EXPECT_EQ(INT{r.m_nParamIndex}, 0);
      EXPECT_EQ(INT{r.m_nElement}, 41);  // the record counter, then advanced
      EXPECT_EQ(count, 42);
      EXPECT_EQ(WireFields(r), c.want);
      EXPECT_EQ(int{r.m_byFirst}, 0);
      EXPECT_EQ(int{r.m_byEnd}, 0);
      EXPECT_EQ(int{r.m_byPause}, merge ? 0 : 1);
      EXPECT_EQ(int{r.m_byZero}, 0);
    }
  }
}

// A workpiece height too small to divide by writes nothing, keeps the counter and says so.
TEST_F(TaperPathWriters, LeadInRefusesAHeightItCannotDivideBy) {
  for (double h : {0.0, 1e-12, std::nan("")}) {
    SCOPED_TRACE(h);
    CAcDbPath4AxisEx p;
    p.m_zd_doh = h;
    p.m_ptStartUpper.set(1, 1);
    int count = 3;
    bool ok = true;
    EXPECT_TRUE(LeadIn(p, count, 0, 0, FALSE, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 3);
  }
  CAcDbPath4AxisEx negative;
  negative.m_zd_doh = -30.0;
  int count = 0;
  const auto recs = LeadIn(negative, count, 0, 0, FALSE);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(INT{recs[0].m_nHeight}, 30000);
}

// An empty path writes no header and no segment record, but its one lead-in record.
TEST_F(TaperPathWriters, EmptyPathWritesOnlyItsLeadIn) {
  CAcDbPath4AxisEx p;
  int headers = 0, count = 0;
  const Bytes bytes = ArchiveBytes([&](CArchive& ar) {
    WriteTaskHeaders(p, ar, headers);
    EXPECT_TRUE(WriteTaskLeadIn(p, ar, count, 0, 0, FALSE));
    EXPECT_TRUE(WriteTaskSegments(p, ar, count, 0, 0, FALSE));
  });
  EXPECT_EQ(headers, 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(bytes.size(), sizeof(tagTskLine4AxisRecord));
}

// Two passes: one parameter record each with the header counter, the last-pass flag on the last
// pass only, the path's guide type on every pass, and a later path's lead-in numbered before its
// segment records.
TEST_F(TaperPathWriters, PassLoops) {
  CAcDbPath4AxisEx p;
  p.m_zd_nMachineType = 1;
  p.m_ptStartLower.set(-5, 0);
  p.m_ptStartUpper.set(-5, 0);
  for (int k = 0; k < 2; ++k) {
    auto* t = new CAcDbTrack4Axis;
    t->m_doH1 = 300;
    t->m_doH2 = 70;
    t->m_doh = 30;
    t->m_doR1 = t->m_doR2 = 15.5;
    for (int i = 0; i < 3; ++i) {
      auto* n = new CAcDbTrack4AxisNode;
      n->m_ptLower.set(i * 10.0, k, 0);
      n->m_ptUpper.set(i * 10.0, k, 30);
      t->m_listTrackPoint.AddTail(n);
    }
    p.m_listTrack.AddTail(t);
  }
  int headers = 5, count = 7;
  const Bytes params = ArchiveBytes([&](CArchive& ar) { WriteTaskHeaders(p, ar, headers); });
  EXPECT_EQ(params.size(), 2 * sizeof(tagTskParamRecord));
  EXPECT_EQ(headers, 7);
  EXPECT_EQ(int{p.m_listTrack.GetHead()->m_bEndMark}, 0);
  EXPECT_EQ(int{p.m_listTrack.GetTail()->m_bEndMark}, 1);
  EXPECT_EQ(p.m_listTrack.GetHead()->m_nParamIndex, 5);
  EXPECT_EQ(p.m_listTrack.GetTail()->m_nParamIndex, 6);
  const Bytes lines = ArchiveBytes([&](CArchive& ar) {
    EXPECT_TRUE(WriteTaskLeadIn(p, ar, count, 0, 0, FALSE));
    EXPECT_TRUE(WriteTaskSegments(p, ar, count, 0, 0, FALSE));
  });
  const auto recs = RecordsOf<tagTskLine4AxisRecord>(lines);
  ASSERT_EQ(recs.size(), 5u);  // the lead-in, then two records per pass
  EXPECT_EQ(INT{recs[0].m_nElement}, 7);
  EXPECT_EQ(count, 12);
  for (const CAcDbTrack4Axis* t : {p.m_listTrack.GetHead(), p.m_listTrack.GetTail()}) EXPECT_EQ(t->m_nMachineType, 1);
  EXPECT_EQ(int{recs.back().m_byEnd}, 1);

  // A null pass entry stops both loops.
  p.m_listTrack.AddHead(static_cast<CAcDbTrack4Axis*>(nullptr));
  int h2 = 0, c2 = 0;
  const Bytes none = ArchiveBytes([&](CArchive& ar) {
    WriteTaskHeaders(p, ar, h2);
    EXPECT_TRUE(WriteTaskSegments(p, ar, c2, 0, 0, FALSE));
  });
  EXPECT_TRUE(none.empty());
  p.m_listTrack.RemoveHead();
}

// ---- The first taper path design ----

CAcDbPath4Axis* LegacyPath(double h) {
  auto* p = new CAcDbPath4Axis;
  p->m_doH1 = 300;
  p->m_doH2 = 70;
  p->m_doh = h;
  p->m_doR1 = p->m_doR2 = 15.5;
  p->m_ptStartLower.set(0, 0, 0);
  p->m_ptStartUpper.set(3, 2, h);
  p->m_ptEndLower.set(10, 5, 0);
  p->m_ptEndUpper.set(10, 5, h);
  return p;
}

// The lead records share the taper path's wire geometry: the same points give the same fields.
TEST_F(TaperPathWriters, LegacyLeadRecords) {
  std::unique_ptr<CAcDbPath4Axis> p(LegacyPath(30.0));
  tagTskLine4AxisRecord in{}, out{};
  in.m_nParamIndex = out.m_nParamIndex = 9;
  ASSERT_TRUE(MakeLeadInRecord(*p, in, 0, 0));
  ASSERT_TRUE(MakeLeadOutRecord(*p, out, 0, 0));
  EXPECT_EQ(WireFields(in), (std::vector<INT>{0, 0, 0, 3000, 2000, 30000, -7077, -4667, 30000, 20000}));
  EXPECT_EQ(WireFields(out), (std::vector<INT>{10000, 5000, 0, 10000, 5000, 30000, 10000, 5000, 0, 0}));
  for (const tagTskLine4AxisRecord& r : {in, out}) {
    EXPECT_EQ(INT{r.m_nParamIndex}, 0);
    EXPECT_EQ(int{r.m_byPause}, 1);
    EXPECT_EQ(int{r.m_byFirst}, 0);
  }
  // Below a height of 1 the record is refused untouched.
  for (double h : {0.99, 0.0, -30.0}) {
    SCOPED_TRACE(h);
    std::unique_ptr<CAcDbPath4Axis> low(LegacyPath(h));
    tagTskLine4AxisRecord r{};
    r.m_nX = 123;
    EXPECT_FALSE(MakeLeadInRecord(*low, r, 0, 0));
    EXPECT_FALSE(MakeLeadOutRecord(*low, r, 0, 0));
    EXPECT_EQ(INT{r.m_nX}, 123);
  }
}

TEST_F(TaperPathWriters, LegacyHeaderAndSegments) {
  std::unique_ptr<CAcDbPath4Axis> p(LegacyPath(30.0));
  int counter = 4;
  const Bytes header = ArchiveBytes([&](CArchive& ar) { EXPECT_EQ(WriteTaskHeader(*p, ar, counter), 5); });
  ASSERT_EQ(header.size(), sizeof(tagTskParamRecord));
  EXPECT_EQ(p->m_nHeaderIndex, 4);
  const auto params = RecordsOf<tagTskParamRecord>(header);
  EXPECT_EQ(DWORD{params[0].m_dwPulseWidth}, 199u);   // offset 8
  EXPECT_EQ(DWORD{params[0].m_dwPulseInterval}, 7u);  // offset 12
  Bytes zeroRest(header.begin() + 16, header.end());
  EXPECT_EQ(std::count(zeroRest.begin(), zeroRest.end(), 0), static_cast<long>(zeroRest.size()));

  for (double x : {10.0, 20.0}) {
    auto* n = new CAcDbPath4AxisNode;
    n->m_ptLower.set(x, 0);
    n->m_ptUpper.set(x, 0);
    p->m_listTrackNode.AddTail(n);
  }
  int count = 2;
  const Bytes lines = ArchiveBytes([&](CArchive& ar) { EXPECT_EQ(WriteTaskSegments(*p, ar, count, 1, 0), 5); });
  const auto recs = RecordsOf<tagTskLine4AxisRecord>(lines);
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(INT{recs[0].m_nParamIndex}, 4);
  EXPECT_EQ(INT{recs[0].m_nElement}, 0);
  EXPECT_EQ(int{recs[0].m_byFirst}, 1);
  EXPECT_EQ(int{recs[1].m_byFirst}, 0);
  EXPECT_EQ(INT{recs[1].m_nLowerX}, 19000);
  EXPECT_EQ(INT{recs[1].m_nX}, 19000);  // a vertical wire: X under the node
  EXPECT_EQ(INT{recs[1].m_nHeight}, 30000);
  // The closing record at the end points: end of path and pause.
  EXPECT_EQ(INT{recs[2].m_nLowerX}, 9000);
  EXPECT_EQ(INT{recs[2].m_nParamIndex}, 0);
  EXPECT_EQ(int{recs[2].m_byEnd}, 1);
  EXPECT_EQ(int{recs[2].m_byPause}, 1);

  // Below a height of 1 the closing record keeps the last node's values.
  p->m_doh = 0.5;
  count = 0;
  const auto low = RecordsOf<tagTskLine4AxisRecord>(
      ArchiveBytes([&](CArchive& ar) { EXPECT_EQ(WriteTaskSegments(*p, ar, count, 1, 0), 3); }));
  ASSERT_EQ(low.size(), 3u);
  EXPECT_EQ(INT{low[2].m_nLowerX}, INT{low[1].m_nLowerX});
  EXPECT_EQ(INT{low[2].m_nParamIndex}, 4);
  EXPECT_EQ(int{low[2].m_byEnd}, 1);
  EXPECT_EQ(int{low[2].m_byPause}, 1);
}

}  // namespace
}  // namespace taskio_test
