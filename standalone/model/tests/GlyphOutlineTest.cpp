// Glyph outlines as segments: synthetic native buffers for the conversion rules (codes, closing,
// spline flattening, start-point truncation, limits), then real glyphs of the installed fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "platform/win/codec.h"
#include "standalone/model/AcGeGlyphOutline.h"

namespace {

// Builds a native outline buffer: polygons of a header and curve records, 16.16 coordinates.
class NativeBuffer {
public:
  // Starts a polygon at a start point given in font units (fractions allowed).
  void Polygon(double sx, double sy) {
    header_ = bytes_.size();
    Put32(0);
    Put32(24);
    Put32(Fixed(sx));
    Put32(Fixed(sy));
  }
  void Record(WORD kind, const std::vector<std::pair<double, double>>& pts) {
    Put16(kind);
    Put16(static_cast<WORD>(pts.size()));
    for (const auto& p : pts) {
      Put32(Fixed(p.first));
      Put32(Fixed(p.second));
    }
    const uint32_t cb = static_cast<uint32_t>(bytes_.size() - header_);
    std::memcpy(&bytes_[header_], &cb, 4);
  }
  const std::vector<BYTE>& Bytes() const { return bytes_; }

private:
  static int32_t Fixed(double v) { return static_cast<int32_t>(v * 65536.0); }
  void Put32(int32_t v) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    bytes_.insert(bytes_.end(), p, p + 4);
  }
  void Put16(WORD v) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    bytes_.insert(bytes_.end(), p, p + 2);
  }
  std::vector<BYTE> bytes_;
  size_t header_ = 0;
};

using Pts = std::vector<std::pair<int, int>>;

// The chain of segment points: the first start, then every end.
Pts Chain(const CAcGeGlyphOutline& g) {
  Pts out;
  POINT a, b;
  for (int i = 0; g.GetSegment(i, a, b); ++i) {
    if (i == 0) out.push_back({a.x, a.y});
    out.push_back({b.x, b.y});
  }
  return out;
}

// Every contour of the segments closes: consecutive segments join, and each run of joined
// segments ends where it began.
void ExpectClosedContours(const CAcGeGlyphOutline& g, const char* what) {
  POINT a, b, first{}, prevEnd{};
  bool open = false;
  int contours = 0;
  for (int i = 0; g.GetSegment(i, a, b); ++i) {
    if (!open || a.x != prevEnd.x || a.y != prevEnd.y) {
      if (open) {
        EXPECT_TRUE(prevEnd.x == first.x && prevEnd.y == first.y) << what << " contour " << contours;
      }
      first = a;
      open = true;
      ++contours;
    }
    prevEnd = b;
  }
  ASSERT_TRUE(open) << what;
  EXPECT_TRUE(prevEnd.x == first.x && prevEnd.y == first.y) << what << " last contour";
}

TEST(GlyphOutlineTest, CharacterCodes) {
  const struct { BYTE first, second; UINT code; } cases[] = {
      {'A', 0x55, 'A'},            // the second byte of a single-byte character is ignored
      {0x7F, 0xFF, 0x7F},
      {0xD6, 0xD0, 0xD6D0},        // a double-byte character
      {0x80, 0x00, 0x8000},
  };
  for (const auto& c : cases) {
    CAcGeGlyphOutline g;
    g.SetChar(c.first, c.second);
    EXPECT_EQ(c.code, g.CharCode()) << int(c.first);
  }
}

TEST(GlyphOutlineTest, ConversionRules) {
  const struct {
    const char* name;
    double sx, sy;
    std::vector<std::pair<WORD, std::vector<std::pair<double, double>>>> records;
    Pts want;
  } cases[] = {
      {"square of four line points closes through its start to its first point",
       0, 0, {{1, {{100, 0}, {100, 100}, {0, 100}, {0, 0}}}},
       {{100, 0}, {100, 100}, {0, 100}, {0, 0}, {0, 0}, {100, 0}}},
      {"quadratic A, B, end gives A, mid(A, B), B, end",
       0, 0, {{2, {{10, 0}, {20, 10}, {0, 20}}}},
       {{10, 0}, {15, 5}, {20, 10}, {0, 20}, {0, 0}, {10, 0}}},
      {"start point truncated, other points rounded halves up",
       10.75, 3.5, {{1, {{20.5, 3.5}, {20.25, 13.75}, {-0.5, 8.5}}}},
       {{21, 4}, {20, 14}, {0, 9}, {10, 3}, {21, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NativeBuffer buf;
    buf.Polygon(c.sx, c.sy);
    for (const auto& r : c.records) buf.Record(r.first, r.second);
    CAcGeGlyphOutline g;
    ASSERT_EQ(1, g.ConvertNative(buf.Bytes().data(), static_cast<DWORD>(buf.Bytes().size())));
    EXPECT_EQ(c.want, Chain(g));
    EXPECT_EQ(static_cast<int>(c.want.size()) - 1, g.GetSegmentCount());
    int maxX, minX, maxY, minY;
    g.GetExtents(maxX, minX, maxY, minY);
    int wx0 = 1000, wx1 = 0, wy0 = 1000, wy1 = 0;
    for (const auto& p : c.want) {
      wx0 = std::min(wx0, p.first), wx1 = std::max(wx1, p.first);
      wy0 = std::min(wy0, p.second), wy1 = std::max(wy1, p.second);
    }
    EXPECT_EQ(wx1, maxX);
    EXPECT_EQ(wx0, minX);
    EXPECT_EQ(wy1, maxY);
    EXPECT_EQ(wy0, minY);
  }
}

TEST(GlyphOutlineTest, EmptyBadAndOversizedOutlines) {
  CAcGeGlyphOutline g;
  // No polygons: no segments, the box at its start values.
  EXPECT_EQ(1, g.ConvertNative(nullptr, 0));
  int maxX, minX, maxY, minY;
  g.GetExtents(maxX, minX, maxY, minY);
  EXPECT_EQ(0, g.GetSegmentCount());
  EXPECT_EQ(0, maxX);
  EXPECT_EQ(1000, minX);
  EXPECT_EQ(0, maxY);
  EXPECT_EQ(1000, minY);
  POINT a, b;
  EXPECT_EQ(0, g.GetSegment(0, a, b));
  EXPECT_EQ(0, g.GetSegment(-1, a, b));

  // A record whose point count runs past its polygon is refused.
  NativeBuffer bad;
  bad.Polygon(0, 0);
  bad.Record(1, {{1, 1}, {2, 2}});
  std::vector<BYTE> cut = bad.Bytes();
  cut[16 + 2] = 200;  // the record's point count
  EXPECT_EQ(0, g.ConvertNative(cut.data(), static_cast<DWORD>(cut.size())));
  EXPECT_EQ(0, g.GetSegmentCount());

  // Beyond the working buffers: refused whole, nothing kept. At the limits: converted.
  const struct { const char* name; int contours, pointsEach; int ok; } limits[] = {
      {"50 contours", 50, 1, 1},
      {"51 contours", 51, 1, 0},
      {"500 points", 1, 498, 1},
      {"501 points", 1, 499, 0},
  };
  for (const auto& l : limits) {
    SCOPED_TRACE(l.name);
    NativeBuffer big;
    for (int k = 0; k < l.contours; ++k) {
      big.Polygon(k, 0);
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < l.pointsEach; ++i) pts.push_back({k + i, 1.0 + i});
      big.Record(1, pts);
    }
    EXPECT_EQ(l.ok, g.ConvertNative(big.Bytes().data(), static_cast<DWORD>(big.Bytes().size())));
    EXPECT_EQ(l.ok ? l.contours * (l.pointsEach + 1) : 0, g.GetSegmentCount());
    if (l.ok) ExpectClosedContours(g, l.name);
  }
}

class GlyphFontTest : public ::testing::Test {
protected:
  static LOGFONT Font(const char* face) {
    LOGFONT lf{};
    lf.lfHeight = 100;
    lf.lfWeight = 400;
    lf.lfCharSet = 1;
    lf.lfQuality = 2;
    lf.lfPitchAndFamily = 0x20;
    std::strcpy(lf.lfFaceName, face);
    return lf;
  }
  kes::ui::TestDriver driver;
};

TEST_F(GlyphFontTest, RealGlyphsConvertWithinTheLimitsIntoClosedContours) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  const struct { const char* face; const char* utf8; } cases[] = {
      {"Arial", "A"}, {"Arial", "g"}, {"Arial", "8"}, {"Arial", "中"}, {"Arial", "割"}, {"Arial", "線"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::string gbk = kes::Utf8ToGbk(c.utf8);
    ASSERT_FALSE(gbk.empty());
    CAcGeGlyphOutline g;
    g.SetFont(Font(c.face));
    g.SetChar(static_cast<BYTE>(gbk[0]), gbk.size() > 1 ? static_cast<BYTE>(gbk[1]) : 0);
    ASSERT_EQ(1, g.LoadGlyph(&dc));
    EXPECT_GT(g.GetSegmentCount(), 3);
    EXPECT_LE(g.GetSegmentCount(), kAcGeGlyphMaxSegments);
    ExpectClosedContours(g, c.utf8);
    int maxX, minX, maxY, minY;
    g.GetExtents(maxX, minX, maxY, minY);
    // Height 100: the outline stays within the character cell.
    EXPECT_GT(maxY - minY, 30);
    EXPECT_LT(maxY, 110);
    EXPECT_GT(minY, -40);
  }
  // A blank has no outline: read, no segments.
  CAcGeGlyphOutline blank;
  blank.SetFont(Font("Arial"));
  blank.SetChar(' ', 0);
  EXPECT_EQ(1, blank.LoadGlyph(&dc));
  EXPECT_EQ(0, blank.GetSegmentCount());
}

}  // namespace
