// The conic path: its ordered synchronisation parameters, the removing pick within 3 pixels, the
// numbered markers, member end parameters, filing with the count checked against the data, and
// the markers on screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/NcDrawingPng.h"
#include "standalone/model/NcViewport.h"
#include "standalone/model/tests/PictureTestUtil.h"
#include "standalone/path/AcDbPathConic.h"
#include "standalone/path/tests/FilingTestUtil.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "standalone/path/tests/PathTestUtil.h"

using taskio_test::Bytes;

namespace {

// Two lines (0,0)-(10,0)-(10,10): the first member ends at parameter 1, the second at 2.
CAcDbPathConic Corner() {
  auto p = MakePath(0, 0, {{10, 0}, {10, 10}}, false);
  return CAcDbPathConic(*p);
}

std::vector<double> Params(const CAcDbPathConic& c) {
  std::vector<double> v;
  for (int i = 0; i < c.m_syncParams.GetSize(); ++i) v.push_back(c.m_syncParams[i]);
  return v;
}

Bytes Save(CAcDbPathConic& p) { return SaveFiled(p); }
bool Load(CAcDbPathConic& p, const Bytes& bytes) { return LoadFiled(p, bytes); }

}  // namespace

TEST(ConicPath, SyncParametersAreKeptInOrderAndNeverOnAMemberEnd) {
  struct Case {
    const char* name;
    std::vector<double> added;
    std::vector<double> stored;
  };
  const Case cases[] = {
      {"below 0.001", {0.0005, 0.0, -1.0}, {}},
      {"on a member end", {1.0005, 0.9995, 2.0, 1.9991}, {}},
      {"just off a member end", {1.0011, 0.998}, {0.998, 1.0011}},
      {"sorted on insertion", {1.5, 0.25, 1.75, 0.5}, {0.25, 0.5, 1.5, 1.75}},
      {"the same value twice", {0.5, 0.5}, {0.5, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAcDbPathConic p = Corner();
    for (double t : c.added) p.AddSyncPoint(t);
    EXPECT_EQ(Params(p), c.stored);
    EXPECT_EQ(p.GetMarkerCount(), 2 + static_cast<int>(c.stored.size()) + 1);
  }
  CAcDbPathConic p = Corner();
  EXPECT_EQ(p.GetMemberEndParam(0), 1.0);
  EXPECT_EQ(p.GetMemberEndParam(1), 2.0);
  EXPECT_EQ(p.GetMemberEndParam(2), 0.0);
  EXPECT_EQ(p.GetMemberEndParam(-1), 0.0);
}

TEST(ConicPath, RemovingPickWithinThreePixels) {
  // The view: 10 pixels a millimetre; parameter 0.5 is the point (5, 0).
  CNcViewport vp;
  struct Case {
    const char* name;
    double pick;
    std::vector<double> left;
  };
  const Case cases[] = {
      {"on the point", 0.5, {0.25, 1.5}},
      {"0.25 mm (2.5 pixels) away", 0.525, {0.25, 1.5}},
      {"0.4 mm (4 pixels) from every point", 0.09, {0.25, 0.5, 1.5}},
      {"on the second member, 2 pixels away", 1.48, {0.25, 0.5}},
      {"on the second member, 5 pixels away", 1.45, {0.25, 0.5, 1.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAcDbPathConic p = Corner();
    for (double t : {0.25, 0.5, 1.5}) p.AddSyncPoint(t);
    p.RemoveSyncPointInView(c.pick, vp);
    EXPECT_EQ(Params(p), c.left);
  }
  CAcDbPathConic empty = Corner();
  empty.RemoveSyncPointInView(0.5, vp);
  EXPECT_TRUE(Params(empty).empty());
}

TEST(ConicPath, MarkersNumberStartParametersAndMemberEnds) {
  auto square = MakeSquare(0, 0, 10);
  CAcDbPathConic p(*square);
  p.AddSyncPoint(2.5);
  std::vector<NcConicMarker> m;
  p.GetMarkers(m);
  ASSERT_EQ(static_cast<int>(m.size()), p.GetMarkerCount());
  const double want[][2] = {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}, {0, 0}};
  for (size_t k = 0; k < m.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(m[k].number, static_cast<int>(k) + 1);
    EXPECT_NEAR(m[k].point.x, want[k][0], 1e-9);
    EXPECT_NEAR(m[k].point.y, want[k][1], 1e-9);
  }
  // Closed: the highest number sits on the start marker.
  EXPECT_LT(m.front().point.DistanceTo(m.back().point), 1e-9);
  EXPECT_EQ(m.back().number, 6);
}

TEST(ConicPath, FilingShowsTheMarkersAgainAndChecksTheCount) {
  CAcDbPathConic p = Corner();
  for (double t : {0.25, 1.5}) p.AddSyncPoint(t);
  p.m_bShowMarkers = 0;
  const Bytes b = Save(p);
  EXPECT_EQ(p.m_bShowMarkers, 1);
  CAcDbPathConic back;
  back.m_bShowMarkers = 0;
  back.AddSyncPoint(0.75);  // replaced by the load
  ASSERT_TRUE(Load(back, b));
  EXPECT_EQ(back.m_bShowMarkers, 1);
  EXPECT_EQ(Params(back), Params(p));
  EXPECT_TRUE(Save(back) == b);
  // The count: 16 bits before the two doubles.
  const size_t count = b.size() - 2 * 8 - 2;
  uint16_t n;
  std::memcpy(&n, b.data() + count, 2);
  EXPECT_EQ(n, 2);
  Bytes bad = b;
  const uint16_t big = 0xFFFE;
  std::memcpy(bad.data() + count, &big, 2);
  CAcDbPathConic broken;
  EXPECT_FALSE(Load(broken, bad));
  // A copy keeps the parameters and the marker flag.
  p.m_bShowMarkers = 0;
  CAcDbPathConic copy(p);
  EXPECT_EQ(copy.m_bShowMarkers, 0);
  EXPECT_EQ(Params(copy), Params(p));
}

TEST(ConicPath, MarkersOnScreenOnlyWhileShown) {
  for (int shown : {1, 0}) {
    SCOPED_TRACE(shown);
    CAcDbDatabase db;
    CNcViewport vp;
    // A short first line (drawn red), then a long one (drawn blue) with the sync point.
    auto src = MakePath(-5, -2, {{-4, -2}, {5, -2}}, false);
    auto* p = new CAcDbPathConic(*src);
    p->AddSyncPoint(1.5);
    p->m_bShowMarkers = shown;
    p->m_nId = db.NewId();
    db.Add(p);
    const std::string png = ::testing::TempDir() + "conic_picture.png";
    ASSERT_TRUE(NcRenderDrawingToPng(db, vp, 200, 100, png.c_str()));
    Picture pic(png);
    ASSERT_TRUE(pic.Ok());
    // The sync point (0.5, -2) lies at pixel (105, 70): a red marker on the blue line there.
    int red = 0;
    for (int y = 68; y <= 72; ++y)
      for (int x = 103; x <= 107; ++x) red += pic.At(x, y) == RGB(255, 0, 0);
    if (shown)
      EXPECT_GT(red, 0);
    else
      EXPECT_EQ(red, 0);
    std::remove(png.c_str());
  }
}

namespace {

// The markers the slow way: the start, the parameters and each member end inserted after every
// value not greater than it, each point looked up along the whole chain.
std::vector<NcConicMarker> MarkersByLookup(CAcDbPathConic& c) {
  std::vector<double> params(1, 0.0);
  for (int i = 0; i < c.m_syncParams.GetSize(); ++i) params.push_back(c.m_syncParams[i]);
  double sum = 0.0;
  for (int i = 0; i < c.GetGePath()->GetCount(); ++i) {
    double e = 0.0;
    if (c.GetGePath()->GetAt(i)->GetEndParam(e)) sum += e;
    size_t at = 0;
    while (at < params.size() && !(params[at] > sum)) ++at;
    params.insert(params.begin() + static_cast<std::ptrdiff_t>(at), sum);
  }
  std::vector<NcConicMarker> out;
  for (size_t i = 0; i < params.size(); ++i) {
    NcConicMarker m{static_cast<int>(i) + 1, CAcGePoint2d(), CAcGePoint2d()};
    if (!c.GetGePath()->GetPointAtParam(params[i], m.point)) continue;
    m.next = m.point;
    c.GetGePath()->GetPointAtParam(params[i] + 0.01, m.next);
    out.push_back(m);
  }
  return out;
}

}  // namespace

TEST(ConicPath, MarkersMatchThePointLookedUpAlongTheChain) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Lines, then lines and arcs: a slot of width 4 with round ends, closed.
  const std::vector<PathStep> lines = {{10, 0}, {10, 10}, {0, 10}, {0, 5}};
  const std::vector<PathStep> arcs = {
      {10, 0}, {10, 4, true, 10, 2, 0}, {0, 4}, {0, 0, true, 0, 2, 0}};
  struct Case {
    const char* name;
    const std::vector<PathStep>* steps;
    bool closed;
    std::vector<double> sync;  // stored as a file may hold them
  };
  const Case cases[] = {
      {"lines", &lines, false, {}},
      {"lines, sync points", &lines, false, {0.25, 1.5, 2.999, 3.75}},
      {"lines, on member ends and twice", &lines, false, {1.0, 1.0, 2.0, 2.5, 2.5, 4.0}},
      {"lines, at the start and past the end", &lines, false, {0.0, 0.0, 3.995, 4.5, 7.0}},
      {"arcs", &arcs, true, {}},
      {"arcs, sync points", &arcs, true, {0.5, 1.25, 1.995, 3.5}},
      {"arcs, on member ends and twice", &arcs, true, {1.0, 2.0, 2.0, 3.0, 4.0, 4.0}},
      // Out of order, below the start or not a number: the list and points as before.
      {"lines, unsorted", &lines, false, {2.5, 0.5, 1.0, 0.5}},
      {"arcs, below the start", &arcs, true, {-0.5, 1.5}},
      {"lines, not a number", &lines, false, {0.5, nan, 1.5}},
      {"no members", nullptr, false, {0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto src = c.steps ? MakePath(0, 0, *c.steps, c.closed) : std::make_unique<CAcDbPath>();
    ASSERT_EQ(src->GetGePath()->GetCount(), c.steps ? static_cast<int>(c.steps->size()) : 0);
    CAcDbPathConic p(*src);
    for (double t : c.sync) p.m_syncParams.Add(t);
    std::vector<NcConicMarker> got;
    p.GetMarkers(got);
    const std::vector<NcConicMarker> want = MarkersByLookup(p);
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(got[k].number, want[k].number);
      EXPECT_LT(got[k].point.DistanceTo(want[k].point), 1e-9);
      EXPECT_LT(got[k].next.DistanceTo(want[k].next), 1e-9);
    }
    // Every member's end point carries a marker.
    for (int i = 0; i < src->GetGePath()->GetCount(); ++i) {
      CAcGePoint2d end;
      ASSERT_TRUE(src->GetGePath()->GetAt(i)->GetEndPoint(end));
      bool found = false;
      for (const NcConicMarker& m : got) found = found || m.point.DistanceTo(end) < 1e-9;
      EXPECT_TRUE(found) << "member " << i;
    }
  }
}
