// The taper pass's task records, read back through the task decoder.
#include <cmath>

#include "plugin/path/AcDbTrack4Axis.h"
#include "common/taskio/MicroMeter.h"
#include "plugin/taskio/TrackWriters.h"
#include "plugin/taskio/tests/TaskTestUtil.h"

namespace taskio_test {
namespace {

struct NodePts {
  double xu, yu, xl, yl;
};

void AddNode(CAcDbTrack4Axis& t, const NodePts& p) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  n->m_ptUpper.set(p.xu, p.yu, t.m_doh);
  n->m_ptLower.set(p.xl, p.yl, 0.0);
  t.m_listTrackPoint.AddTail(n);
}

class TaperWriterTest : public TaskIoTest {
 protected:
  // The pass written as a whole task file (header, its parameter record, its records) and decoded.
  DecodedTask Write(CAcDbTrack4Axis& t, double x0, double y0, BOOL merge, bool* ok = nullptr) {
    int params = 0, count = 0;
    bool written = true;
    Bytes body = ArchiveBytes([&](CArchive& ar) {
      WriteTskParam(t, ar, params);
      written = WriteTskLine(t, ar, count, x0, y0, merge);
    });
    if (ok) *ok = written;
    tagTskFileHeader h;
    h.Init();
    h.m_nKind = kTskKindXYUV;
    h.m_nParamCount = params;
    h.m_nLineCount = count;
    Bytes file;
    Append(file, h);
    file.insert(file.end(), body.begin(), body.end());
    DecodedTask task;
    std::string error;
    EXPECT_TRUE(DecodeTask(file, task, &error)) << error;
    return task;
  }
};

// A vertical wire of guide type 0 sits right under its node: X, Y the lower point, no U, V.
TEST_F(TaperWriterTest, VerticalWireRecords) {
  CAcDbTrack4Axis t;
  t.m_doH1 = 400.0;
  t.m_doH2 = 50.0;
  t.m_doh = 30.0;
  t.m_doR2 = 5.0;
  t.m_nParamIndex = 9;
  const NodePts pts[] = {{0, 0, 0, 0}, {10.0004, 5.0, 10.0004, 5.0}, {-2.5, 7.25, -2.5, 7.25}};
  for (const NodePts& p : pts) AddNode(t, p);
  const DecodedTask task = Write(t, 1.0, 2.0, FALSE);
  ASSERT_EQ(task.lines4.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    const tskfile::LineXYUV& r = task.lines4[k];
    const NodePts& p = pts[k + 1];
    EXPECT_EQ(r.m_nParamIndex, 0);  // the index WriteTskParam handed out
    EXPECT_EQ(r.m_nLowerX, MmToMicron(p.xl - 1.0));
    EXPECT_EQ(r.m_nUpperY, MmToMicron(p.yu - 2.0));
    EXPECT_EQ(r.m_nHeight, 30000);
    EXPECT_EQ(r.m_nX, MmToMicron(p.xl - 1.0));
    EXPECT_EQ(r.m_nY, MmToMicron(p.yl - 2.0));
    EXPECT_EQ(r.m_nU, 0);
    EXPECT_EQ(r.m_nV, 0);
    EXPECT_EQ(r.m_byFirst, k == 0 ? 1 : 0);
  }
}

// Nodes that stay within 0.001 of the last written node add nothing, but their small steps add
// up: the next record comes once the distance from that written node reaches 0.001.
TEST_F(TaperWriterTest, TinyStepsAddUp) {
  CAcDbTrack4Axis t;
  t.m_doh = 20.0;
  t.m_doH1 = 300.0;
  t.m_doH2 = 40.0;
  for (int i = 0; i <= 10; ++i) AddNode(t, {i * 0.0003, 0.0, i * 0.0003, 0.0});
  const DecodedTask task = Write(t, 0.0, 0.0, FALSE);
  // Written at 0.0012 (i = 4), 0.0024 (i = 8); i = 10 is within 0.001 of 0.0024.
  ASSERT_EQ(task.lines4.size(), 2u);
  EXPECT_EQ(task.lines4[0].m_nLowerX, 1);
  EXPECT_EQ(task.lines4[1].m_nLowerX, 2);
  // Upper points moving alone are a step too.
  CAcDbTrack4Axis u;
  u.m_doh = 20.0;
  AddNode(u, {0, 0, 0, 0});
  AddNode(u, {0.002, 0, 0, 0});
  EXPECT_EQ(Write(u, 0.0, 0.0, FALSE).lines4.size(), 1u);
}

TEST_F(TaperWriterTest, EndMarksOnTheLastNodeUnlessMerged) {
  for (BOOL merge : {FALSE, TRUE}) {
    CAcDbTrack4Axis t;
    t.m_doh = 20.0;
    t.m_bEndMark = 1;
    t.m_oParam.m_byPauseAtEnd = 1;
    for (int i = 0; i < 4; ++i) AddNode(t, {i * 1.0, 0.0, i * 1.0, 0.5});
    const DecodedTask task = Write(t, 0.0, 0.0, merge);
    ASSERT_EQ(task.lines4.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      const bool markedLast = !merge && k == 2;
      EXPECT_EQ(task.lines4[k].m_byEnd, markedLast ? 1 : 0) << merge << k;
      EXPECT_EQ(task.lines4[k].m_byPause, markedLast ? 1 : 0) << merge << k;
      EXPECT_EQ(task.lines4[k].m_byZero, 0);
    }
  }
}

// With no wheel radii and guide type 0 the lower guide at -H2 and the upper guide at H1 - H2
// lie on the wire through the node's two points, to the micrometre.
TEST_F(TaperWriterTest, GuidesLieOnTheWire) {
  CAcDbTrack4Axis t;
  t.m_doH1 = 350.0;
  t.m_doH2 = 60.0;
  t.m_doh = 25.0;
  const NodePts pts[] = {{0, 0, 0, 0}, {12.0, 5.0, 10.0, 4.0}, {3.0, -8.0, 5.5, -6.0}, {-20.0, 1.0, -17.0, 3.0}};
  for (const NodePts& p : pts) AddNode(t, p);
  const double x0 = 3.0, y0 = -1.0;
  const DecodedTask task = Write(t, x0, y0, FALSE);
  ASSERT_EQ(task.lines4.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const NodePts& p = pts[k + 1];
    const tskfile::LineXYUV& r = task.lines4[k];
    auto wire = [&](double z, double& x, double& y) {
      x = p.xl + (p.xu - p.xl) * z / t.m_doh;
      y = p.yl + (p.yu - p.yl) * z / t.m_doh;
    };
    double lx, ly, ux, uy;
    wire(-t.m_doH2, lx, ly);
    wire(t.m_doH1 - t.m_doH2, ux, uy);
    EXPECT_NEAR(r.m_nX / 1000.0 + x0, lx, 0.001);
    EXPECT_NEAR(r.m_nY / 1000.0 + y0, ly, 0.001);
    EXPECT_NEAR((r.m_nX + r.m_nU) / 1000.0 + x0, ux, 0.001);
    EXPECT_NEAR((r.m_nY + r.m_nV) / 1000.0 + y0, uy, 0.001);
  }
}

// A pass without height writes nothing and says so; a pass of one node writes nothing, fine.
TEST_F(TaperWriterTest, PassWithoutHeightIsRefused) {
  for (int type = 0; type < 2; ++type) {
    CAcDbTrack4Axis t;
    t.m_nMachineType = type;
    t.m_doH1 = 300.0;
    AddNode(t, {0, 0, 0, 0});
    AddNode(t, {5, 1, 4, 1});
    bool ok = true;
    const DecodedTask task = Write(t, 0.0, 0.0, FALSE, &ok);
    EXPECT_FALSE(ok) << type;
    EXPECT_TRUE(task.lines4.empty());
  }
  CAcDbTrack4Axis one;
  AddNode(one, {0, 0, 0, 0});
  bool ok = false;
  EXPECT_TRUE(Write(one, 0.0, 0.0, FALSE, &ok).lines4.empty());
  EXPECT_TRUE(ok);
}

TEST_F(TaperWriterTest, ParameterIndexFromTheCounter) {
  CAcDbTrack4Axis t;
  t.m_oParam.m_dwPulseWidth = 33;
  int counter = 4;
  const Bytes b = ArchiveBytes([&](CArchive& ar) { WriteTskParam(t, ar, counter); });
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(t.m_nParamIndex, 4);
  ASSERT_EQ(b.size(), 512u);
  EXPECT_EQ(RecordsOf<tagTskParamRecord>(b)[0].m_dwPulseWidth, 33u);
}

}  // namespace
}  // namespace taskio_test
