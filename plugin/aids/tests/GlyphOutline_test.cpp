// The glyph outline record: native buffers made by hand (lines, quadratic pieces, closing, fixed
// point rounding, a glyph far larger than a fixed table would hold, broken buffers), and real
// characters of the set-up's font (a blank, a letter, a Chinese character).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/mfc/mfc.h"
#include "plugin/aids/GlyphOutline.h"

namespace {

int32_t Fx(double v) { return static_cast<int32_t>(v * 65536.0); }

// A native outline buffer built record by record.
class Native {
 public:
  // Starts a polygon at (x, y); its size is filled in by the next polygon or Bytes().
  Native& Polygon(double x, double y) {
    Close();
    open_ = bytes_.size();
    Put32(0);
    Put32(24);
    Put32(Fx(x));
    Put32(Fx(y));
    return *this;
  }
  Native& Record(uint16_t type, const std::vector<std::pair<double, double>>& pts) {
    Put16(type);
    Put16(static_cast<uint16_t>(pts.size()));
    for (auto [x, y] : pts) Put32(Fx(x)), Put32(Fx(y));
    return *this;
  }
  std::vector<BYTE> Bytes() {
    Close();
    return bytes_;
  }

 private:
  void Close() {
    if (open_ == SIZE_MAX) return;
    const uint32_t cb = static_cast<uint32_t>(bytes_.size() - open_);
    std::memcpy(&bytes_[open_], &cb, 4);
    open_ = SIZE_MAX;
  }
  void Put32(int32_t v) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    bytes_.insert(bytes_.end(), p, p + 4);
  }
  void Put16(uint16_t v) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    bytes_.insert(bytes_.end(), p, p + 2);
  }
  std::vector<BYTE> bytes_;
  size_t open_ = SIZE_MAX;
};

struct Seg {
  int x1, y1, x2, y2;
  bool operator==(const Seg& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

std::vector<Seg> Segments(const CGlyphOutline& g) {
  std::vector<Seg> out;
  int a[2], b[2];
  for (int i = 0; g.GetSegment(i, a, b); ++i) out.push_back({a[0], a[1], b[0], b[1]});
  return out;
}

TEST(GlyphOutline, FixedPointRoundsHalvesUpward) {
  const struct {
    double v;
    int want;
  } cases[] = {{2.5, 3}, {-2.5, -2}, {1.5, 2}, {-1.5, -1}, {2.25, 2}, {2.75, 3}, {-2.75, -3}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CGlyphOutline::FixedToInt(Fx(c.v)), c.want) << c.v;
  EXPECT_EQ(CGlyphOutline::FixedMid(Fx(1), Fx(2)), Fx(1.5));
  EXPECT_EQ(CGlyphOutline::FixedMid(0x7FFFFFFF, 0x7FFFFFFF), 0x7FFFFFFF);  // no overflow
}

TEST(GlyphOutline, ContoursAreFlattenedAndClosed) {
  struct Case {
    const char* name;
    std::vector<BYTE> buffer;
    int contours;
    std::vector<Seg> segs;
  };
  const std::vector<Case> cases = {
      // A square: start (0,0), lines to (10,0), (10,10), (0,10): back to the start and the first point.
      {"one line record of three points",
       Native().Polygon(0, 0).Record(1, {{10, 0}, {10, 10}, {0, 10}}).Bytes(),
       1,
       {{10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}, {0, 0, 10, 0}}},
      // A quadratic record B1, B2, E: B1, the middle of B1 and B2, B2, E.
      {"quadratic record of three points",
       Native().Polygon(0, 0).Record(2, {{0, 10}, {10, 10}, {10, 0}}).Bytes(),
       1,
       {{0, 10, 5, 10}, {5, 10, 10, 10}, {10, 10, 10, 0}, {10, 0, 0, 0}, {0, 0, 0, 10}}},
      // The start point enters by its whole part (2.75 -> 2); other points round (2.75 -> 3).
      {"start point rounded down",
       Native().Polygon(2.75, 2.75).Record(1, {{2.75, 8}}).Bytes(),
       1,
       {{3, 8, 2, 2}, {2, 2, 3, 8}}},
      {"two polygons",
       Native().Polygon(0, 0).Record(1, {{4, 0}, {4, 4}}).Polygon(10, 10).Record(1, {{12, 10}}).Bytes(),
       2,
       {{4, 0, 4, 4}, {4, 4, 0, 0}, {0, 0, 4, 0}, {12, 10, 10, 10}, {10, 10, 12, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGlyphOutline g;
    EXPECT_EQ(g.ParseNative(c.buffer.data(), static_cast<DWORD>(c.buffer.size())), c.contours);
    EXPECT_EQ(g.GetSegmentCount(), static_cast<int>(c.segs.size()));
    EXPECT_TRUE(Segments(g) == c.segs);
    // Each contour closes: every segment ends where the next of its contour starts.
    int a[2], b[2];
    EXPECT_EQ(g.GetSegment(-1, a, b), 0);
    EXPECT_EQ(g.GetSegment(g.GetSegmentCount(), a, b), 0);
  }
}

// A glyph with more points, segments and contours than the old fixed tables (500, 1000, 54).
TEST(GlyphOutline, ALargeGlyphIsReadWhole) {
  Native n;
  const int contours = 80, points = 30;
  for (int k = 0; k < contours; ++k) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 1; i <= points; ++i) pts.push_back({k * 100.0 + i, i % 2 ? 5.0 : 0.0});
    n.Polygon(k * 100.0, 0).Record(1, pts);
  }
  const std::vector<BYTE> buf = n.Bytes();
  CGlyphOutline g;
  EXPECT_EQ(g.ParseNative(buf.data(), static_cast<DWORD>(buf.size())), contours);
  EXPECT_EQ(g.GetSegmentCount(), contours * (points + 1));
  int maxX, minX, maxY, minY;
  g.GetExtents(maxX, minX, maxY, minY);
  EXPECT_EQ(maxX, (contours - 1) * 100 + points);
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(maxY, 5);
}

TEST(GlyphOutline, BrokenBuffersKeepWhatCameBefore) {
  std::vector<BYTE> good = Native().Polygon(0, 0).Record(1, {{10, 0}, {10, 10}}).Bytes();
  std::vector<BYTE> cut = good;
  cut.resize(cut.size() - 4);  // the polygon's size now runs past the buffer
  CGlyphOutline g;
  EXPECT_EQ(g.ParseNative(cut.data(), static_cast<DWORD>(cut.size())), 0);
  EXPECT_EQ(g.GetSegmentCount(), 0);
  std::vector<BYTE> two = good;
  two.insert(two.end(), {0xFF, 0xFF, 0xFF, 0x7F});  // a second header that cannot be
  EXPECT_EQ(g.ParseNative(two.data(), static_cast<DWORD>(two.size())), 1);
  EXPECT_EQ(g.GetSegmentCount(), 3);
  EXPECT_EQ(g.ParseNative(nullptr, 0), 0);
}

class GlyphFromFontTest : public ::testing::Test {
 protected:
  void SetUp() override { dc.CreateCompatibleDC(nullptr); }
  CGlyphOutline Glyph(BYTE lead, BYTE trail, const char* face = "DejaVu Sans") {
    LOGFONT lf{};
    lf.lfHeight = 100;
    lf.lfWeight = 400;
    lf.lfCharSet = 1;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    CGlyphOutline g;
    g.SetChar(lead, trail);
    g.SetLogFont(lf);
    built = g.Build(&dc);
    return g;
  }
  CDC dc;
  int built = -1;
};

TEST_F(GlyphFromFontTest, ABlankBuildsWithNoSegmentsAndTheStartingExtents) {
  CGlyphOutline g = Glyph(' ', 0);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(g.GetSegmentCount(), 0);
  int maxX, minX, maxY, minY;
  g.GetExtents(maxX, minX, maxY, minY);
  EXPECT_EQ(maxX, 0);
  EXPECT_EQ(minX, 1000);
  EXPECT_EQ(maxY, 0);
  EXPECT_EQ(minY, 1000);
}

TEST_F(GlyphFromFontTest, LettersAndChineseCharactersGiveClosedOutlines) {
  const struct {
    const char* name;
    BYTE lead, trail;
  } cases[] = {{"I", 'I', 0}, {"A", 'A', 0}, {"中 (GBK D6 D0)", 0xD6, 0xD0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGlyphOutline g = Glyph(c.lead, c.trail);
    EXPECT_EQ(built, 1);
    ASSERT_GT(g.GetSegmentCount(), 3);
    int maxX, minX, maxY, minY;
    g.GetExtents(maxX, minX, maxY, minY);
    EXPECT_GT(maxY, minY);
    EXPECT_GT(maxX, minX);
    // Segments chain: each starts where one of the others ends (closed polygons).
    const std::vector<Seg> s = Segments(g);
    for (const Seg& a : s) {
      bool joined = false;
      for (const Seg& b : s) joined = joined || (b.x2 == a.x1 && b.y2 == a.y1);
      EXPECT_TRUE(joined);
    }
  }
  // "I" stands on the baseline.
  CGlyphOutline i = Glyph('I', 0);
  int maxX, minX, maxY, minY;
  i.GetExtents(maxX, minX, maxY, minY);
  EXPECT_EQ(minY, 0);
}

}  // namespace
