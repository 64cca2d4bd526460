// The multi-pass path entity and its tracks: the filed layout, counts checked against the data,
// the vertex accessors, the lines handed out, picking, and window and crossing selection.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcDrawingPng.h"
#include "standalone/model/NcViewport.h"
#include "standalone/model/tests/DocumentTestUtil.h"
#include "standalone/model/tests/PictureTestUtil.h"
#include "standalone/path/NcPathClasses.h"
#include "standalone/path/tests/FilingTestUtil.h"
#include "standalone/path/tests/MultiPassTestUtil.h"

using taskio_test::Bytes;

namespace {

Bytes Save(CAcDbPathNTimes& p) { return SaveFiled(p); }

// Loads the bytes into the path; false when the archive raised its exception.
bool Load(CAcDbPathNTimes& p, const Bytes& bytes) { return LoadFiled(p, bytes); }

// Copied with memcpy because many filed words start at offsets that are not multiples of four,
// such as g + 102. Nothing checks the range: at + 4 must not pass the end of b, which is why the
// layout test asserts the size first.
int32_t Get32(const Bytes& b, size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// Overwrites four bytes in place, so the length and every later offset stay as they were and a
// test can falsify one count alone.
void Put32(Bytes& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

double GetDouble(const Bytes& b, size_t at) {
  double v;
  std::memcpy(&v, b.data() + at, 8);
  return v;
}

// A path with two tracks and every filed member set.
std::unique_ptr<CAcDbPathNTimes> FilledPath() {
  auto p = MakeNTimes(1.5, -2.0, {{{1.5, -2.0}, {4, -2, 0.25}, {4, 3}}, {{1.5, -2.0}, {6, 1}}});
  p->m_ptEnd = CAcGePoint2d(7.25, 8.5);
  p->m_nId = 12;
  p->m_GY_nTimes = 3;
  p->m_GY_bPauseBeforeTaiJie = 1;
  p->m_GY_bPauseAfterTaiJie = 1;
  p->m_GY_doTaiJie = 1.25;
  p->m_GY_nOffsetType = 2;
  p->m_GY_doOffset = 0.125;
  p->m_GY_bIsNeiKong = 1;
  p->m_GY_bTaiJieIsOnTop = 1;
  // Each pass gets its own value, so a record filed at the wrong place shows: pass 0 holds 300 and
  // pass 6 holds 306.
  for (int i = 0; i < kNcPathNTimesPasses; ++i) p->m_GY_oTrackParam[i].m_dwPulseWidth = 300 + i;
  // Differs from the 7 a new track starts with, so a track filed with default parameters would be
  // noticed.
  p->GetTrack(1)->m_param.m_dwPulseInterval = 9;
  return p;
}

}  // namespace

// ---- filing ----

TEST(MultiPassPathFiling, LayoutOfTheProcessGroupPointsAndTracks) {
  auto p = FilledPath();
  const Bytes b = Save(*p);
  const size_t g = kAcDbEntityHeaderSize;  // the process group follows the entity header
  const size_t points = g + sizeof(tagNcPathNTimesRecord);
  const size_t tracks = points + 2 * kAcGePointImageSize;
  // A track is a 4-byte word, 506 bytes of parameters, a 4-byte vertex count and 32 bytes a
  // vertex. With three vertices the first takes 4 + 506 + 4 + 96 = 610 bytes, and the second
  // starts right after it. The 4 added to tracks skips the track count.
  const size_t track0 = tracks + 4, track1 = track0 + 4 + 506 + 4 + 3 * 32;
  ASSERT_EQ(b.size(), track1 + 4 + 506 + 4 + 2 * 32);
  EXPECT_EQ(Get32(b, 0), 12);  // entity id
  // The pass records start at g + 92, 506 bytes apart, with the pulse width 10 bytes into each;
  // pass 6 is therefore read at g + 92 + 3036 + 10. The same record follows each track's first
  // word, so its pulse width is at track + 4 + 10 and its interval at track + 4 + 14. The vertex
  // count is at track + 510.
  const struct {
    size_t at;
    int32_t value;
  } words[] = {{g + 0, 1}, {g + 4, 3}, {g + 8, 1}, {g + 12, 1}, {g + 24, 2}, {g + 40, 1}, {g + 92 + 10, 300},
               {g + 92 + 6 * 506 + 10, 306}, {tracks, 2}, {track0, 1}, {track0 + 4 + 10, 200},
               {track0 + 510, 3}, {track1 + 4 + 14, 9}, {track1 + 510, 2}};
  for (const auto& w : words) EXPECT_EQ(Get32(b, w.at), w.value) << w.at;
  EXPECT_EQ(GetDouble(b, g + 16), 1.25);
  EXPECT_EQ(GetDouble(b, g + 32), 0.125);
  // The gaps between members must be filed as zeros: 4 bytes at g + 28, 48 at g + 44 and 6 at g +
  // 3634. Stray memory there would make two saves of equal paths differ, and the round trip
  // compares whole files.
  for (size_t k : {g + 28, g + 44, g + 3634})
    for (size_t j = 0; j < (k == g + 44 ? 48u : k == g + 28 ? 4u : 6u); ++j) EXPECT_EQ(b[k + j], 0) << k;
  // Points: type word, x, y.
  EXPECT_EQ(GetDouble(b, points + 4), 1.5);
  EXPECT_EQ(GetDouble(b, points + 12), -2.0);
  EXPECT_EQ(GetDouble(b, points + kAcGePointImageSize + 4), 7.25);
  // The first track's second vertex: tag, reserved, x, y, bulge.
  const size_t v1 = track0 + 514 + 32;
  // 514 is the track's 4 + 506 + 4 bytes ahead of its vertices, and 32 more skips the first
  // vertex.
  EXPECT_EQ(Get32(b, v1), 1);
  EXPECT_EQ(GetDouble(b, v1 + 8), 4.0);
  EXPECT_EQ(GetDouble(b, v1 + 24), 0.25);
}

TEST(MultiPassPathFiling, RoundTripKeepsEverythingButTheUnfiledFlag) {
  auto p = FilledPath();
  const Bytes b = Save(*p);
  CAcDbPathNTimes back;
  back.AddTrack(MakeTrack({{9, 9}, {8, 8}}));  // replaced by the load
  ASSERT_TRUE(Load(back, b));
  EXPECT_EQ(back.m_GY_bTaiJieIsOnTop, 0);
  EXPECT_EQ(back.m_GY_nTimes, 3);
  EXPECT_EQ(back.m_GY_doOffset, 0.125);
  ASSERT_EQ(back.GetTrackCount(), 2);
  EXPECT_EQ(back.GetTrack(0)->GetVertexCount(), 3);
  // The bytes agree although the on-top flag went from 1 to 0, so the flag leaves no trace in the
  // file.
  EXPECT_TRUE(Save(back) == b);
  // Through the drawing: the class is filed by name and comes back.
  CAcDbDatabase db;
  CAcDbPathNTimes* mine = FilledPath().release();
  mine->m_nId = db.NewId();
  db.Add(mine);
  const auto body = SaveBody(db);
  CAcDbDatabase loaded;
  LoadBody(loaded, body);
  ASSERT_EQ(loaded.GetCount(), 1);
  CObject* ob = loaded.GetEntityList().GetHead();
  ASSERT_TRUE(ob->IsKindOf(RUNTIME_CLASS(CAcDbPathNTimes)));
  EXPECT_TRUE(AcDbIsMultiPassPath(ob));
  EXPECT_EQ(static_cast<CAcDbPathNTimes*>(ob)->GetTrackCount(), 2);
  EXPECT_EQ(SaveBody(loaded), body);
}

TEST(MultiPassPathFiling, CountsBeyondTheDataFailTheLoad) {
  auto p = FilledPath();
  const Bytes good = Save(*p);
  const size_t tracks = kAcDbEntityHeaderSize + sizeof(tagNcPathNTimesRecord) + 2 * kAcGePointImageSize;
  // Skips the track count, the first track's leading word and its parameters, which lands on that
  // track's vertex count.
  const size_t vertices0 = tracks + 4 + 4 + 506;
  struct Case {
    const char* name;
    size_t at;
    int32_t value;
  };
  // The data holds two tracks, so a count of 3 runs off its end. 0x40000000 vertices of 32 bytes
  // make 2^35 bytes, which wraps to 0 in 32 bits, so a size check done in that width would let the
  // count pass.
  const Case cases[] = {
      {"track count one too many", tracks, 3},
      {"huge track count", tracks, 0x7FFFFFFF},
      {"negative track count", tracks, -1},
      {"huge vertex count", vertices0, 0x40000000},
      {"negative vertex count", vertices0, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = good;
    Put32(b, c.at, c.value);
    CAcDbPathNTimes back;
    EXPECT_FALSE(Load(back, b));
  }
  // A cut file fails too.
  for (size_t cut : {size_t(10), tracks - 3, good.size() - 1}) {
    CAcDbPathNTimes back;
    // The later cuts end inside the end point's image and one byte short of the last vertex's
    // bulge.
    EXPECT_FALSE(Load(back, Bytes(good.begin(), good.begin() + cut))) << cut;
  }
}

// ---- tracks ----

TEST(MultiPassTrack, VertexAccessorsAndCopies) {
  CNcTrack t;
  CAcGePoint2d pt;
  double bulge = 0;
  EXPECT_EQ(t.GetFirstPoint(pt), 0);
  EXPECT_EQ(t.GetLastPoint(pt), 0);
  // The braces pass a copy: the width lies 10 bytes into the record, not on a 4-byte boundary, and
  // EXPECT_EQ takes its arguments by reference.
  EXPECT_EQ(DWORD{t.m_param.m_dwPulseWidth}, 200u);
  EXPECT_EQ(DWORD{t.m_param.m_dwPulseInterval}, 7u);
  EXPECT_EQ(t.m_param.m_byPauseAtEnd, 1);
  EXPECT_EQ(DWORD{t.m_param.m_dwVersion}, 1u);
  t.AddVertex(5, 1, 2, 0.5);
  // Goes in front, so the vertex added first moves to index 1 and takes its bulge of 0.5 along.
  t.AddVertexAtHead(4, 0, 0, 0);
  ASSERT_EQ(t.GetVertexCount(), 2);
  EXPECT_EQ(t.GetFirstPoint(pt), 1);
  EXPECT_EQ(pt.x, 0.0);
  EXPECT_EQ(t.GetLastPoint(pt), 1);
  EXPECT_EQ(pt.y, 2.0);
  EXPECT_EQ(t.GetBulge(1, bulge), 1);
  EXPECT_EQ(bulge, 0.5);
  EXPECT_EQ(t.SetBulge(0, -0.25), 1);
  // The indices just outside the valid 0 and 1; getters and setter alike answer 0.
  for (int bad : {-1, 2}) {
    EXPECT_EQ(t.GetVertexPoint(bad, pt), 0);
    EXPECT_EQ(t.GetBulge(bad, bulge), 0);
    EXPECT_EQ(t.SetBulge(bad, 1.0), 0);
  }
  std::unique_ptr<CNcTrack> copy(t.Clone());
  t.SetBulge(0, 0.0);
  EXPECT_EQ(copy->GetBulge(0, bulge), 1);
  EXPECT_EQ(bulge, -0.25);  // a deep copy
  EXPECT_EQ(copy->m_nHeaderRecord, 0);
}

namespace {
// Keeps copies of the end points, not the line it is handed, so the results can be read after the
// enumeration ends.
struct LineCollector : CNcLineCallback {
  std::vector<std::pair<CAcGePoint2d, CAcGePoint2d>> lines;
  void* seenA = nullptr;
  void OnLine(CAcGeLine2d& line, void* a, void*) override {
    lines.emplace_back(line.StartPoint(), line.EndPoint());
    seenA = a;
  }
};
}  // namespace

TEST(MultiPassTrack, EnumLinesHandsOutVertexToVertexLinesOfEveryTrack) {
  // A track of n vertices gives n - 1 lines and tracks are not joined to each other: 2 + 0 + 1 =
  // 3.
  auto p = MakeNTimes(0, 0, {{{0, 0, 1.0}, {4, 0}, {4, 4}}, {{7, 7}}, {{1, 1}, {2, 2}}});
  LineCollector c;
  int a = 0;
  p->EnumLines(c, &a, nullptr);
  ASSERT_EQ(c.lines.size(), 3u);  // bulges ignored; a single vertex gives nothing
  EXPECT_EQ(c.seenA, &a);
  EXPECT_EQ(c.lines[0].second.x, 4.0);
  EXPECT_EQ(c.lines[1].second.y, 4.0);
  EXPECT_EQ(c.lines[2].first.x, 1.0);
}

TEST(MultiPassTrack, PickedWithinThreePixelsOfTheChords) {
  CNcViewport vp;  // scale 10: three pixels are 0.3 mm
  std::unique_ptr<CNcTrack> t(MakeTrack({{0, 0}, {10, 0, 1.0}, {10, 10}}));  // then a half circle
  // The half circle has centre (10, 5) and radius 5, so it reaches (15, 5). That point hits and
  // (15.4, 5), 0.4 mm off, misses. (10, 5) lies on the chord but 5 mm from the arc, and misses
  // too.
  const struct {
    double x, y;
    int hit;
  } rows[] = {{5, 0.2, 1}, {5, 0.4, 0}, {15, 5, 1}, {15.4, 5, 0}, {10, 5, 0}, {-0.25, 0, 1}};
  for (const auto& r : rows) EXPECT_EQ(t->IsPointOnInView(CAcGePoint2d(r.x, r.y), vp), r.hit) << r.x << "," << r.y;
  std::unique_ptr<CNcTrack> one(MakeTrack({{0, 0}}));
  // A single vertex makes no segment, so even a pick exactly on it misses.
  EXPECT_EQ(one->IsPointOnInView(CAcGePoint2d(0, 0), vp), 0);
  // The entity without tracks and its distance: never picked by distance.
  CAcDbPathNTimes empty;
  double d = 0;
  EXPECT_EQ(empty.GetDistanceTo(0, 0, d), 0);
  EXPECT_EQ(empty.IsPointOn(CAcGePoint2d(0, 0)), 0);
  EXPECT_EQ(empty.GetGeCurve(), nullptr);
}

TEST(MultiPassPathSelection, CrossingSeesTheTracksWindowNeverTakesThem) {
  int n = 0;
  NcPathFiledClasses(n);
  CAcDbDatabase db;
  CAcDbPathNTimes* p = MakeNTimes(0, 0, {{{0, 0}, {10, 0}, {10, 10}}}).release();
  p->m_nId = db.NewId();
  db.Add(p);
  // The first two boxes have a track running through their sides. The third sits in the corner
  // between the tracks, and the fourth encloses the whole path without its sides touching it, so
  // crossing finds neither.
  const struct {
    double x0, y0, x1, y1;
    int crossing;
  } rows[] = {{4, -1, 6, 1, 1}, {9, 4, 11, 6, 1}, {2, 2, 8, 8, 0}, {-5, -5, 20, 20, 0}, {20, 20, 30, 30, 0}};
  for (const auto& r : rows) {
    CAcDbEntityArray out;
    db.SelectCrossing(CAcGePoint2d(r.x0, r.y0), CAcGePoint2d(r.x1, r.y1), out);
    EXPECT_EQ(out.GetSize(), r.crossing) << r.x0 << "," << r.y0;
    // Emptied so that the crossing result is not counted as the window's.
    out.RemoveAll();
    db.SelectWindow(CAcGePoint2d(r.x0, r.y0), CAcGePoint2d(r.x1, r.y1), out);
    EXPECT_EQ(out.GetSize(), 0);
  }
  CAcGeLine2d edge(CAcGePoint2d(5, -1), CAcGePoint2d(5, 1));
  EXPECT_EQ(NcPathMeetsEdge(p, edge), 1);
  CAcDbLine other(CAcGePoint2d(0, 0), CAcGePoint2d(1, 1));
  EXPECT_EQ(NcPathMeetsEdge(&other, edge), 0);
}

TEST(MultiPassPathPicture, TracksInRedDottedLightRedWhileHighlighted) {
  // A line along y = -2, then a half circle about (5, 0) bulging to x = 7 (the view: 10 pixels a
  // millimetre, the origin at pixel (100, 50)).
  for (int highlighted : {0, 1}) {
    SCOPED_TRACE(highlighted);
    CAcDbDatabase db;
    CNcViewport vp;
    CAcDbPathNTimes* p = MakeNTimes(-5, -2, {{{-5, -2}, {5, -2, 1.0}, {5, 2}}}).release();
    p->m_nId = db.NewId();
    p->SetHighlight(highlighted);
    db.Add(p);
    const std::string png = ::testing::TempDir() + "multipass_picture.png";
    ASSERT_TRUE(NcRenderDrawingToPng(db, vp, 200, 100, png.c_str()));
    Picture pic(png);
    ASSERT_TRUE(pic.Ok());
    // Pixels are compared with the exact colour, so a blended shade does not count as drawn.
    const COLORREF pen = highlighted ? RGB(255, 128, 128) : RGB(255, 0, 0);
    auto count = [&](int x0, int y0, int x1, int y1) {
      int n = 0;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += pic.At(x, y) == pen;
      return n;
    };
    // World y = -2 is pixel row 50 + 20 = 70, and x from -5 to 5 covers columns 50 to 150; the box
    // stays clear of both ends.
    const int line = count(60, 69, 140, 71);  // along the line
    const int arc = count(168, 45, 172, 55);  // the far side of the half circle
    EXPECT_GT(line, 0);
    EXPECT_GT(arc, 0);
    if (!highlighted) {
      EXPECT_EQ(pic.At(100, 70), RGB(255, 0, 0));
    } else {
      // The box is 140 - 60 + 1 = 81 columns wide, so an unbroken line would give at least 81
      // pixels.
      EXPECT_LT(line, 81);  // dotted: gaps along the line
    }
    // A track wrongly closed from (5, 2) back to (-5, -2) would pass through the origin, pixel
    // (100, 50), and be caught here.
    EXPECT_EQ(count(100, 45, 140, 55), 0);  // nothing where no track runs
    std::remove(png.c_str());
  }
}
