// The taper pass: XYUV records, refinement for the guide wheels, filing, lines and picking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcViewport.h"
#include "standalone/model/tests/PictureTestUtil.h"
#include "standalone/path/NcTrack.h"
#include "standalone/path/NcTaskRecords.h"
#include "standalone/path/NcTrack4Axis.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace {

using taskio_test::Bytes;

struct Wire {
  double ux, uy, lx, ly;
};

// A pass with the guide geometry of the machine in the examples: H1 300, H2 70, R 15.5.
std::unique_ptr<CNcTrack4Axis> MakePass(const std::vector<Wire>& nodes, double h = 10.0, int type = 0) {
  auto t = std::make_unique<CNcTrack4Axis>();
  t->m_doH1 = 300.0;
  t->m_doH2 = 70.0;
  t->m_doh = h;
  t->m_doR1 = t->m_doR2 = 15.5;
  t->m_nMachineType = type;
  for (const Wire& w : nodes) t->AddNode(w.ux, w.uy, w.lx, w.ly);
  return t;
}

int32_t Word(const Bytes& b, size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

Bytes Segments(CNcTrack4Axis& t, int& counter, double ox = 0.0, double oy = 0.0, int* result = nullptr) {
  return CaptureBytes([&](CArchive& ar) {
    const int r = t.WriteTaskSegments(ar, counter, ox, oy);
    if (result) *result = r;
  });
}

std::vector<Wire> WiresOf(const CNcTrack4Axis& t) {
  std::vector<Wire> out;
  for (POSITION pos = t.m_nodes.GetHeadPosition(); pos;) {
    const CNcTrack4AxisNode* n = t.m_nodes.GetNext(pos);
    out.push_back({n->m_doUpperX, n->m_doUpperY, n->m_doLowerX, n->m_doLowerY});
  }
  return out;
}

TEST(Track4AxisRecords, OneNodeByteForByte) {
  auto t = MakePass({{0, 0, 0, 0}, {1, 0, 0, 0}});
  t->m_bLastPass = 1;
  t->m_param.m_byPauseAtEnd = 1;
  int headers = 3;
  CaptureBytes([&](CArchive& ar) { t->WriteTaskHeader(ar, headers); });
  EXPECT_EQ(headers, 4);
  int counter = 7;
  const Bytes rec = Segments(*t, counter);
  ASSERT_EQ(rec.size(), 52u);
  EXPECT_EQ(counter, 8);
  const struct {
    size_t at;
    int32_t want;
  } words[] = {{0, 3},      {4, 0},      {8, 0},  {12, 0},     {16, 0}, {20, 1000},
               {24, 0},     {28, 10000}, {32, -7077}, {36, 0}, {40, 30000}, {44, 0}};
  for (const auto& w : words) EXPECT_EQ(Word(rec, w.at), w.want) << "offset " << w.at;
  EXPECT_EQ(rec[48], 1);
  EXPECT_EQ(rec[49], 1);
  EXPECT_EQ(rec[50], 1);
  EXPECT_EQ(rec[51], 0);
  // The origin moves every point and the lower guide, not U and V.
  const Bytes moved = Segments(*t, counter, 0.5, -2.0);
  const struct {
    size_t at;
    int32_t want;
  } shifted[] = {{8, -500}, {12, 2000}, {20, 500}, {24, 2000}, {32, -7577}, {36, 2000}, {40, 30000}, {44, 0}};
  for (const auto& w : shifted) EXPECT_EQ(Word(moved, w.at), w.want) << "offset " << w.at;
}

TEST(Track4AxisRecords, GuidesLieOnTheWireWithoutWheelRadii) {
  // With no wheel radius the lower guide is where the wire meets z = -H2 and the upper guide
  // where it meets z = H1 - H2.
  const Wire w{12.0, -3.0, 10.0, -2.5};
  auto t = MakePass({{0, 0, 0, 0}, w}, 25.0);
  t->m_doR1 = t->m_doR2 = 0.0;
  tagTaskMoveXYUV rec{};
  ASSERT_EQ(ConvertPairToXYUV(*t, rec, *t->m_nodes.GetTail(), 0.0, 0.0), 1);
  const double kx = (w.ux - w.lx) / 25.0, ky = (w.uy - w.ly) / 25.0;
  EXPECT_NEAR(INT{rec.m_nX}, (w.lx - kx * 70.0) * 1000.0, 0.5);
  EXPECT_NEAR(INT{rec.m_nY}, (w.ly - ky * 70.0) * 1000.0, 0.5);
  EXPECT_NEAR(INT{rec.m_nX} + INT{rec.m_nU}, (w.lx + kx * 230.0) * 1000.0, 1.0);
  EXPECT_NEAR(INT{rec.m_nY} + INT{rec.m_nV}, (w.ly + ky * 230.0) * 1000.0, 1.0);
  EXPECT_EQ(INT{rec.m_nHeight}, 25000);
}

TEST(Track4AxisRecords, SwingingGuideAddsItsErrorToXOnly) {
  const Wire w{10.0, 8.0, 0.0, 0.0};
  auto slide = MakePass({{0, 0, 0, 0}, w}, 20.0, 0);
  auto swing = MakePass({{0, 0, 0, 0}, w}, 20.0, 1);
  tagTaskMoveXYUV a{}, b{};
  ASSERT_EQ(ConvertPairToXYUV(*slide, a, *slide->m_nodes.GetTail(), 0, 0), 1);
  ASSERT_EQ(ConvertPairToXYUV(*swing, b, *swing->m_nodes.GetTail(), 0, 0), 1);
  const double e = swing->GuideError(*swing->m_nodes.GetTail());
  EXPECT_GT(std::fabs(e), 0.001);
  EXPECT_NEAR(INT{b.m_nX} - INT{a.m_nX}, e * 1000.0, 1.0);
  EXPECT_EQ(INT{b.m_nY}, INT{a.m_nY});
  EXPECT_EQ(INT{b.m_nU}, INT{a.m_nU});
  EXPECT_EQ(INT{b.m_nV}, INT{a.m_nV});
}

TEST(Track4AxisRecords, NoWorkpieceHeightIsRefused) {
  for (double h : {0.0, 0.0005, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    auto t = MakePass({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 2}}, h, 1);
    int counter = 5, result = -1;
    EXPECT_TRUE(Segments(*t, counter, 0, 0, &result).empty()) << h;
    EXPECT_EQ(result, 0) << h;
    EXPECT_EQ(counter, 5) << h;
    tagTaskMoveXYUV rec;
    std::memset(&rec, 0xAB, sizeof rec);
    EXPECT_EQ(ConvertPairToXYUV(*t, rec, *t->m_nodes.GetTail(), 0, 0), 0) << h;
    EXPECT_EQ(INT{rec.m_nX}, INT(0xABABABAB)) << h;
    EXPECT_EQ(t->RefineForGuideWheels(), 0) << h;
    EXPECT_EQ(t->GetNodeCount(), 3) << h;
  }
}

TEST(Track4AxisRecords, NearNodesAreSkippedAndTheEndMarksStay) {
  // Upper and lower each moving 0.03 (squared 0.0009) write nothing; the next node is compared
  // with the last one written.
  auto t = MakePass({{0, 0, 0, 0}, {0.03, 0, 0.03, 0}, {0.06, 0, 0.06, 0}, {0.07, 0, 0.07, 0}, {5, 0, 5, 0}});
  int counter = 0;
  Bytes out = Segments(*t, counter);
  ASSERT_EQ(out.size(), 2 * 52u);
  EXPECT_EQ(counter, 2);
  EXPECT_EQ(Word(out, 8), 60);
  EXPECT_EQ(Word(out, 52 + 8), 5000);
  // Only the upper point moving far enough writes a record too.
  auto upperOnly = MakePass({{0, 0, 0, 0}, {0.5, 0, 0.01, 0}});
  EXPECT_EQ(Segments(*upperOnly, counter).size(), 52u);
  // The last node skipped (within a micrometre of the last record): its end marks go on the last
  // record written.
  auto t2 = MakePass({{0, 0, 0, 0}, {3, 0, 2, 0}, {4, 0, 3, 0}, {4.0005, 0, 3.0005, 0}});
  t2->m_bLastPass = 1;
  t2->m_param.m_byPauseAtEnd = 1;
  out = Segments(*t2, counter);
  ASSERT_EQ(out.size(), 2 * 52u);
  const struct {
    size_t rec;
    int first, last, pause;
  } marks[] = {{0, 1, 0, 0}, {1, 0, 1, 1}};
  for (const auto& m : marks) {
    EXPECT_EQ(out[m.rec * 52 + 48], m.first) << m.rec;
    EXPECT_EQ(out[m.rec * 52 + 49], m.last) << m.rec;
    EXPECT_EQ(out[m.rec * 52 + 50], m.pause) << m.rec;
  }
  // A pass that is not the last one of its path and does not pause marks nothing.
  t2->m_bLastPass = 0;
  t2->m_param.m_byPauseAtEnd = 0;
  out = Segments(*t2, counter);
  EXPECT_EQ(out[52 + 49], 0);
  EXPECT_EQ(out[52 + 50], 0);
  // Fewer than two nodes write nothing, successfully.
  auto one = MakePass({{0, 0, 0, 0}});
  int result = -1;
  EXPECT_TRUE(Segments(*one, counter, 0, 0, &result).empty());
  EXPECT_EQ(result, 1);
}

// The distance from (x, y) to the polyline through the points.
double ToPolyline(const std::vector<std::pair<double, double>>& line, double x, double y) {
  double best = HUGE_VAL;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto& a = line[i];
    const auto& b = line[std::min(i + 1, line.size() - 1)];
    const double vx = b.first - a.first, vy = b.second - a.second, l2 = vx * vx + vy * vy;
    const double t = l2 > 0 ? std::fmax(0.0, std::fmin(1.0, ((x - a.first) * vx + (y - a.second) * vy) / l2)) : 0.0;
    best = std::fmin(best, std::hypot(x - a.first - t * vx, y - a.second - t * vy));
  }
  return best;
}

// Nodes nearer each other than a record's step: those the moves written pass over within a
// micrometre are left out, a short turn is not cut across, a pass whose whole cut is shorter
// than a step still goes along it, and a pass's last node near its last record is written all the
// same (in place of that record where the move on passes over it). Every node lies on the moves
// written (from the first node, in micrometres) within a micrometre and the rounding, at both
// faces, the last record stands on the last node, no more records are written than the rows allow,
// and the pass left only the nodes written writes the same records.
TEST(Track4AxisRecords, NearNodesOffTheMoveOnAreKept) {
  // The wire round a mouth corner at (20,30) at 0.1 on an arc of 57 um: its middle stands 4 um out
  // of the chord, and the point where it meets the arc about the slot's other corner 12 um below the
  // chord to the mirrored arc's middle.
  const double mx = 20 + 0.1 * std::sin(0.2915), my = 30 + 0.1 * std::cos(0.2915);
  const double cx = 20 + 0.1 * std::sin(0.583), cy = 30 + 0.1 * std::cos(0.583);
  const struct Row {
    const char* what;
    std::vector<Wire> nodes;
    size_t most, least;  // records written
  } rows[] = {
      {"the lower face round a narrow slot's mouth",
       {{19.9, 30.1, 19.9, 30.1}, {19.9, 30.1, 20, 30.1}, {19.9, 30.1, mx, my}, {19.9, 30.1, cx, cy},
        {19.9, 30.1, 40.11 - mx, my}, {19.9, 30.1, 20.11, 30.1}, {19.9, 30.1, 21, 30.1}},
       6, 6},
      {"both faces round it, upright",
       {{19.9, 30.1, 19.9, 30.1}, {20, 30.1, 20, 30.1}, {mx, my, mx, my}, {cx, cy, cx, cy},
        {40.11 - mx, my, 40.11 - mx, my}, {20.11, 30.1, 20.11, 30.1}, {21, 30.1, 21, 30.1}},
       6, 6},
      {"a pass of one line 0.03 long after its lead: the line's end is written as well as its start",
       {{0, 0, 0, 0}, {0.1, 0, 0.1, 0}, {0.13, 0.005, 0.13, 0}},
       2, 2},
      {"a pass whose end lies within a micrometre of its start: the start alone",
       {{0, 0, 0, 0}, {0.1, 0, 0.1, 0}, {0.1005, 0, 0.1, 0.0005}},
       1, 1},
      {"an open chain's end on a bridged slot's floor, the lower face's last step 24 um along it",
       {{40.182906, 0.243875, 40.182906, 0.243875}, {40.156844, 0.243875, 40.121938, 0.243875},
        {40.156844, -0.156844, 40.121938, -0.121938}, {-0.156844, -0.156844, -0.121938, -0.121938},
        {-0.156844, 30.156844, -0.121938, 30.121938}, {21.786731, 30.156844, 21.751824, 30.121938},
        {21.786731, 24.655961, 21.751824, 24.621509}, {21.786731, 24.655961, 21.776211, 24.621509}},
       7, 7},
      {"the end of a pass round a slot's floor 19 um on at the lower face, 14 um at the upper",
       {{18.599085, 25.750808, 18.599085, 25.750808}, {18.664806, 25.756688, 18.629615, 25.750808},
        {18.662692, 25.734836, 18.629615, 25.699318}, {18.687260, 25.698447, 18.641535, 25.659748},
        {18.729375, 25.686032, 18.693025, 25.659748}, {18.749564, 25.694654, 18.744514, 25.659748},
        {18.763949, 25.694654, 18.763949, 25.659748}},
       6, 6},
      {"a straight pass ending 20 um past a record: that record gives way to the end",
       {{0, 0, 0, 0}, {0.1, 0, 0.1, 0}, {1, 0, 1, 0}, {1.02, 0, 1.02, 0}},
       2, 2},
      {"the upper face bending 3 um over 40 um, the lower straight",
       {{0, 0, 0, 0}, {0.02, 0.003, 0.02, 0}, {0.04, 0, 0.04, 0}, {1, 0, 1, 0}},
       3, 3},
      {"bends of half a micrometre left out",
       {{0, 0, 0, 0}, {0.02, 0.0005, 0.02, -0.0005}, {0.04, 0, 0.04, 0}, {0.06, 0.0005, 0.06, 0.0004}, {1, 0, 1, 0}},
       2, 2},
      {"a fine arc of radius 5 left out between records a step (32 um) apart",
       [] {
         std::vector<Wire> w;
         for (int i = 0; i <= 96; ++i) {
           const double a = i * 0.0002;
           w.push_back({5 * std::sin(a), 5 - 5 * std::cos(a), 5 * std::sin(a), 5 - 5 * std::cos(a)});
         }
         return w;
       }(),
       3, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto t = MakePass(r.nodes);
    int counter = 0;
    const Bytes out = Segments(*t, counter, r.nodes[0].lx, r.nodes[0].ly);
    const size_t n = out.size() / 52;
    EXPECT_GE(n, r.least);
    EXPECT_LE(n, r.most);
    for (bool upper : {false, true}) {
      std::vector<std::pair<double, double>> line{{0, 0}};
      for (size_t k = 0; k < n; ++k) line.push_back({Word(out, k * 52 + (upper ? 20 : 8)) / 1000.0, Word(out, k * 52 + (upper ? 24 : 12)) / 1000.0});
      for (size_t i = 0; i < r.nodes.size(); ++i) {
        const Wire& w = r.nodes[i];
        const double x = (upper ? w.ux : w.lx) - r.nodes[0].lx, y = (upper ? w.uy : w.ly) - r.nodes[0].ly;
        EXPECT_LE(ToPolyline(line, x, y), 0.001 + 0.0008) << (upper ? "upper" : "lower") << " node " << i;
      }
      // The wire goes as far as the pass: the last record stands on its last node.
      const Wire& e = r.nodes.back();
      const double ex = (upper ? e.ux : e.lx) - r.nodes[0].lx, ey = (upper ? e.uy : e.ly) - r.nodes[0].ly;
      EXPECT_LE(std::hypot(line.back().first - ex, line.back().second - ey), 0.001 + 0.0008)
          << (upper ? "upper" : "lower") << " end";
    }
    // The pass left only the nodes written (what SENDPATH4AXIS's check judges) writes the same task.
    auto sent = MakePass(r.nodes);
    sent->KeepRecordNodes();
    EXPECT_EQ(static_cast<size_t>(sent->GetNodeCount()), n + 1);
    int again = 0;
    EXPECT_EQ(Segments(*sent, again, r.nodes[0].lx, r.nodes[0].ly), out);
  }
}

TEST(Track4AxisRefine, NodesAddedWhereTheGuideErrorMoves) {
  struct Row {
    const char* what;
    int type;
    Wire a, b;
    int minAdded, maxAdded;
  } rows[] = {
      {"machine type 0 leaves the nodes", 0, {1, 1, 0, 0}, {-1, 1, 10, 0}, 0, 0},
      {"same slant at both ends, small error change", 1, {1, 1, 0, 0}, {11, 1.001, 10, 0}, 0, 0},
      {"x difference changing sign", 1, {1, 1, 0, 0}, {9, 1, 10, 0}, 1, 1 << 16},
      {"y difference zero at an end", 1, {1, 0, 0, 0}, {11, 1, 10, 0}, 1, 1 << 16},
      {"untapered span: exactly one", 1, {0, 0, 0, 0}, {10, 5, 10, 5}, 1, 1},
      {"wire nearly flat: bounded", 1, {50, 0, 0, 0}, {-40, 1, 10, 0}, 1, 1 << 16},
  };
  for (const Row& r : rows) {
    auto t = MakePass({r.a, r.b}, r.what[0] == 'w' ? 0.001 : 10.0, r.type);
    CNcTrack4AxisNode* first = t->m_nodes.GetHead();
    CNcTrack4AxisNode* last = t->m_nodes.GetTail();
    ASSERT_EQ(t->RefineForGuideWheels(), 1) << r.what;
    const int added = t->GetNodeCount() - 2;
    EXPECT_GE(added, r.minAdded) << r.what;
    EXPECT_LE(added, r.maxAdded) << r.what;
    // The old nodes stay, in order; every new node lies between them on both surfaces.
    EXPECT_EQ(t->m_nodes.GetHead(), first) << r.what;
    EXPECT_EQ(t->m_nodes.GetTail(), last) << r.what;
    const auto w = WiresOf(*t);
    for (size_t k = 1; k < w.size(); ++k) {
      const double s = (w[k].lx - r.a.lx) * (r.b.lx - r.a.lx) + (w[k].ly - r.a.ly) * (r.b.ly - r.a.ly);
      const double sPrev = (w[k - 1].lx - r.a.lx) * (r.b.lx - r.a.lx) + (w[k - 1].ly - r.a.ly) * (r.b.ly - r.a.ly);
      EXPECT_GE(s, sPrev) << r.what << " " << k;
      EXPECT_NEAR((w[k].ux - r.a.ux) * (r.b.uy - r.a.uy) - (w[k].uy - r.a.uy) * (r.b.ux - r.a.ux), 0.0, 1e-9);
    }
    if (r.minAdded == 1 && r.maxAdded == 1) {
      EXPECT_EQ(w[1].lx, (r.a.lx + r.b.lx) / 2) << r.what;
      EXPECT_EQ(w[1].uy, (r.a.uy + r.b.uy) / 2) << r.what;
    }
  }
}

TEST(Track4AxisFiling, StoredRawAndLoadedBack) {
  auto t = MakePass({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}, 20.0, 1);
  t->m_nodes.GetHead()->m_byReserved[31] = 0x5A;  // filed raw, reserved bytes included
  std::strcpy(t->m_param.m_szName, "pass");
  const Bytes once = CaptureBytes([&](CArchive& ar) { t->Serialize(ar); });
  ASSERT_EQ(once.size(), 40 + 4 + sizeof(CTrackParam) + 4 + 3 * 112u);
  EXPECT_EQ(Word(once, 40), 1);
  EXPECT_EQ(Word(once, 44 + sizeof(CTrackParam)), 3);
  auto load = [](const Bytes& bytes, CNcTrack4Axis& into) {
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    try {
      CArchive ar(&file, CArchive::load);
      into.Serialize(ar);
      ar.Close();
    } catch (CArchiveException* e) {
      e->Delete();
      return false;
    }
    return true;
  };
  CNcTrack4Axis back;
  ASSERT_TRUE(load(once, back));
  EXPECT_EQ(back.m_doh, 20.0);
  EXPECT_EQ(back.m_nMachineType, 1);
  EXPECT_EQ(back.GetNodeCount(), 3);
  EXPECT_EQ(CaptureBytes([&](CArchive& ar) { back.Serialize(ar); }), once);
  // Node counts the data cannot hold end in the archive's error, without a huge allocation.
  for (int32_t count : {4, 0x7FFFFFFF, -1}) {
    Bytes bad = once;
    std::memcpy(bad.data() + 44 + sizeof(CTrackParam), &count, 4);
    CNcTrack4Axis none;
    EXPECT_FALSE(load(bad, none)) << count;
  }
}

TEST(Track4AxisPass, CopyTranslateAndHeader) {
  auto t = MakePass({{1, 2, 3, 4}, {5, 6, 7, 8}}, 20.0, 1);
  t->m_nHeaderRecord = 9;
  t->m_bLastPass = 1;
  std::unique_ptr<CNcTrack4Axis> c(t->Clone());
  EXPECT_EQ(c->m_nHeaderRecord, 0);
  EXPECT_EQ(c->m_bLastPass, 0);
  EXPECT_EQ(c->m_doH1, 300.0);
  EXPECT_EQ(c->m_nMachineType, 1);
  ASSERT_EQ(c->GetNodeCount(), 2);
  EXPECT_NE(c->m_nodes.GetHead(), t->m_nodes.GetHead());
  c->Translate(10, 20, -1, -2);
  const auto w = WiresOf(*c);
  EXPECT_EQ(w[1].ux, 15.0);
  EXPECT_EQ(w[1].uy, 26.0);
  EXPECT_EQ(w[1].lx, 6.0);
  EXPECT_EQ(w[1].ly, 6.0);
  EXPECT_EQ(WiresOf(*t)[1].ux, 5.0);
  // The pass header is the multi-pass track's for the same pass record.
  CNcTrack plain;
  std::memcpy(plain.m_param.Bytes(), t->m_param.Bytes(), sizeof(CTrackParam));
  std::strcpy(t->m_param.m_szName, "taper");
  std::strcpy(plain.m_param.m_szName, "taper");
  int a = 2, b = 2;
  EXPECT_EQ(CaptureBytes([&](CArchive& ar) { t->WriteTaskHeader(ar, a); }),
            CaptureBytes([&](CArchive& ar) { plain.WriteTaskHeader(ar, b); }));
  EXPECT_EQ(t->m_nHeaderRecord, 2);
  EXPECT_EQ(a, 3);
}

struct Lines : CNcLineCallback {
  std::vector<std::pair<CAcGePoint2d, CAcGePoint2d>> lines;
  void* seen = nullptr;
  void OnLine(CAcGeLine2d& line, void* a, void*) override {
    seen = a;
    lines.emplace_back(line.StartPoint(), line.EndPoint());
  }
};

struct GLSink : CNcGLLineSink {
  std::vector<std::vector<double>> colours;
  std::vector<std::pair<double, size_t>> zs;  // z of each line and the colour it was drawn in
  void Color(double r, double g, double b) override { colours.push_back({r, g, b}); }
  void Line(double, double, double z1, double, double, double z2) override {
    EXPECT_EQ(z1, z2);
    zs.emplace_back(z1, colours.size() - 1);
  }
};

TEST(Track4AxisPass, LinesDistancePickingAndPicture) {
  // Lower polyline along y = 0, upper along y = 10.
  auto t = MakePass({{0, 10, 0, 0}, {10, 10, 10, 0}, {20, 10, 20, 0}}, 7.0);
  Lines c;
  int tag = 0;
  t->EnumLines(c, &tag, nullptr);
  ASSERT_EQ(c.lines.size(), 4u);
  EXPECT_EQ(c.seen, &tag);
  EXPECT_EQ(c.lines[0].first.y, 0.0);  // lower first
  EXPECT_EQ(c.lines[2].first.y, 10.0);
  EXPECT_EQ(c.lines[3].second.x, 20.0);
  double d = -1;
  ASSERT_EQ(t->GetDistanceTo(5, 7, d), 1);
  EXPECT_DOUBLE_EQ(d, 3.0);
  ASSERT_EQ(t->GetDistanceTo(25, -4, d), 1);
  EXPECT_DOUBLE_EQ(d, std::hypot(5.0, 4.0));
  auto one = MakePass({{0, 0, 0, 0}});
  d = -1;
  EXPECT_EQ(one->GetDistanceTo(0, 0, d), 0);
  EXPECT_EQ(d, -1.0);
  CNcViewport vp;  // scale 10: three pixels are 0.3 mm
  const struct {
    double x, y;
    int hit;
  } picks[] = {{5, 0.25, 1}, {5, 9.75, 1}, {5, 5, 0}, {5, 10.4, 0}, {-0.2, 0, 1}};
  for (const auto& p : picks) EXPECT_EQ(t->IsPointOnInView(CAcGePoint2d(p.x, p.y), vp), p.hit) << p.x << "," << p.y;
  EXPECT_EQ(one->IsPointOnInView(CAcGePoint2d(0, 0), vp), 0);
  GLSink gl;
  t->DrawGL(gl);
  ASSERT_EQ(gl.colours.size(), 2u);
  EXPECT_EQ(gl.colours[0], (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(gl.colours[1], (std::vector<double>{0.5, 0, 0}));
  ASSERT_EQ(gl.zs.size(), 4u);
  EXPECT_EQ(gl.zs[0], (std::pair<double, size_t>{0.0, 0}));
  EXPECT_EQ(gl.zs[3], (std::pair<double, size_t>{7.0, 1}));
}

TEST(Track4AxisPass, DrawsBothPolylinesInSolidRed) {
  // Lower polyline along y = -2, upper along y = 2 (the view: 10 pixels a millimetre, the origin
  // at pixel (100, 50)).
  auto t = MakePass({{-5, 2, -5, -2}, {5, 2, 5, -2}});
  CNcViewport vp;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 200, 100));
  CBitmap* pOld = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 200, 100, RGB(0, 0, 0));
  vp.OnSize(RECT{0, 0, 200, 100});
  t->Draw(&vp);  // no device context yet: nothing happens
  vp.SetDC(&dc);
  t->Draw(&vp);
  vp.SetDC(nullptr);
  const std::string png = ::testing::TempDir() + "taper_pass_picture.png";
  cairo_surface_flush(dc.GetSurface());
  ASSERT_EQ(cairo_surface_write_to_png(dc.GetSurface(), png.c_str()), CAIRO_STATUS_SUCCESS);
  dc.SelectObject(pOld);
  Picture pic(png);
  ASSERT_TRUE(pic.Ok());
  for (int x : {60, 100, 140}) {
    EXPECT_EQ(pic.At(x, 70), RGB(255, 0, 0)) << x;  // lower
    EXPECT_EQ(pic.At(x, 30), RGB(255, 0, 0)) << x;  // upper
    EXPECT_EQ(pic.At(x, 50), RGB(0, 0, 0)) << x;
  }
  EXPECT_EQ(pic.At(160, 70), RGB(0, 0, 0));
  std::remove(png.c_str());
}

TEST(Track4AxisTaskFile, DecodesAsXYUVRecords) {
  auto t = MakePass({{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 1, 1, 1}, {3, 1, 2, 1}});
  int headers = 0, moves = 0;
  Bytes body = CaptureBytes([&](CArchive& ar) {
    t->WriteTaskHeader(ar, headers);
    t->WriteTaskSegments(ar, moves, 0, 0);
  });
  tagTaskFileHeader h = NcMakeTaskFileHeader(kNcTaskKindXYUV, headers, moves);
  Bytes file;
  taskio_test::Append(file, h);
  file.insert(file.end(), body.begin(), body.end());
  taskio_test::DecodedTask task;
  std::string why;
  ASSERT_TRUE(taskio_test::DecodeTask(file, task, &why)) << why;
  ASSERT_EQ(task.lines4.size(), 3u);
  EXPECT_TRUE(task.lines.empty());
  EXPECT_EQ(INT{task.lines4[2].m_nLowerX}, 2000);
  EXPECT_NE(taskio_test::DescribeTask(task).find("m_nU="), std::string::npos);
  EXPECT_EQ(taskio_test::DiffTask(file, file), "");
  Bytes changed = file;
  changed[128 + 512 + 52 + 40] ^= 1;
  EXPECT_EQ(taskio_test::DiffTask(changed, file).rfind("line4[1].m_nU: ", 0), 0u) << taskio_test::DiffTask(changed, file);
  // A count that does not fit the length is refused.
  h.m_nMoveRecords = moves + 1;
  std::memcpy(file.data(), &h, sizeof h);
  EXPECT_FALSE(taskio_test::DecodeTask(file, task, &why));
}

}  // namespace
