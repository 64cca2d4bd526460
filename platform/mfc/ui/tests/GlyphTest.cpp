// GetGlyphOutline: metrics, the native outline records and the Bézier form, checked against
// the font's own metrics and geometrically (closed contours, opposite winding of holes).
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <string>
#include <cstring>
#include <vector>
#include "platform/mfc/mfc.h"

namespace {

// A point in pixels, with y growing upwards from the baseline as the outline records have it.
struct P {
  double x, y;
};
// The start comes from the polygon header and is not repeated in the records, so each record
// continues from the last point before it.
struct Contour {
  P start;
  std::vector<std::pair<WORD, std::vector<P>>> records;
};

// A FIXED holds its fraction in the low word and its whole part in the high word, so its four
// bytes read as one 16.16 integer: whole part 1 with fraction 0x8000 is 98304, and 98304 / 65536
// gives 1.5. Copying the bytes avoids reading the struct through a pointer of another type.
double Fx(const POINTFX& p, bool y) {
  int32_t v;
  std::memcpy(&v, y ? (const void*)&p.y : (const void*)&p.x, 4);
  return v / 65536.0;
}

// Reads the buffer as the system does: polygons of header + curve records.
std::vector<Contour> Parse(const std::vector<uint8_t>& buf) {
  std::vector<Contour> out;
  size_t at = 0;
  while (at < buf.size()) {
    TTPOLYGONHEADER h;
    std::memcpy(&h, &buf[at], sizeof h);
    EXPECT_EQ((DWORD)TT_POLYGON_TYPE, h.dwType);
    // cb counts the header and its curve records together, so a polygon with at least one record
    // is larger than its header.
    EXPECT_GT(h.cb, sizeof h);
    Contour c;
    c.start = {Fx(h.pfxStart, false), Fx(h.pfxStart, true)};
    size_t r = at + sizeof h;
    while (r < at + h.cb) {
      WORD type, n;
      // A curve record is a type word, a count word and then n points of 8 bytes, so a record of 3
      // points moves r on by 28.
      std::memcpy(&type, &buf[r], 2);
      std::memcpy(&n, &buf[r + 2], 2);
      EXPECT_GT(n, 0);
      std::vector<P> pts;
      for (WORD i = 0; i < n; ++i) {
        POINTFX p;
        std::memcpy(&p, &buf[r + 4 + 8 * i], 8);
        pts.push_back({Fx(p, false), Fx(p, true)});
      }
      c.records.push_back({type, pts});
      r += 4 + 8 * (size_t)n;
    }
    // The records must end exactly where the header says the polygon ends, because the next header
    // is read from there.
    EXPECT_EQ(at + h.cb, r);
    out.push_back(c);
    at += h.cb;
  }
  EXPECT_EQ(buf.size(), at);
  return out;
}

// The flattened polygon: start, every point, back to the start.
std::vector<P> Polygon(const Contour& c) {
  // Control points of splines are taken as corners too, so the result is the true shape only for
  // contours made of lines.
  std::vector<P> poly{c.start};
  for (auto& r : c.records) poly.insert(poly.end(), r.second.begin(), r.second.end());
  return poly;
}

// Sums the cross products of neighbouring corners; the modulo joins the last corner to the first,
// which closes the contour. With y upwards a counter-clockwise contour is positive: (0,0), (2,0),
// (2,1), (0,1) sums to 4 and gives 2.
double SignedArea(const std::vector<P>& poly) {
  double a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const P& p = poly[i];
    const P& q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

MAT2 Scale(double sx, double sy) {
  MAT2 m{};
  auto fixed = [](double v) {
    // The reverse of Fx: a scale of 2 becomes 131072, which is whole part 2 and fraction 0.
    int32_t raw = (int32_t)std::lround(v * 65536);
    FIXED f;
    std::memcpy(&f, &raw, 4);
    return f;
  };
  m.eM11 = fixed(sx);
  m.eM22 = fixed(sy);
  m.eM12 = fixed(0);
  m.eM21 = fixed(0);
  return m;
}

class GlyphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc.CreateCompatibleDC(nullptr);
    LOGFONT lf{};
    // A negative height asks for the em size, a positive one for the cell height. The factor of
    // 100 in the FreeType comparison and the width limits of the Chinese test rest on it.
    lf.lfHeight = -100;  // an em of 100 pixels
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    old = dc.SelectObject(&font);
  }
  // The font is declared after the context and so destroyed before it; it has to be out of the
  // context by then.
  void TearDown() override { dc.SelectObject(old); }
  // Asks for the size with no buffer, then fills a buffer of that size, and both calls must report
  // the same size. A blank glyph has size 0 and skips the second call.
  std::vector<uint8_t> Outline(UINT ch, UINT format, GLYPHMETRICS& gm, const MAT2& m) {
    DWORD size = dc.GetGlyphOutline(ch, format, &gm, 0, nullptr, &m);
    EXPECT_NE(GDI_ERROR, size);
    std::vector<uint8_t> buf(size);
    if (size) {
      EXPECT_EQ(size, dc.GetGlyphOutline(ch, format, &gm, size, buf.data(), &m));
    }
    return buf;
  }
  CDC dc;
  CFont font;
  CFont* old = nullptr;
};

TEST_F(GlyphTest, LetterAIsTwoClosedContoursInsideItsMetrics) {
  GLYPHMETRICS gm{};
  auto buf = Outline('A', GGO_NATIVE, gm, Scale(1, 1));
  auto contours = Parse(buf);
  ASSERT_EQ(2u, contours.size());  // the outline and the triangular hole

  // A straight-sided letter: lines only; each contour closes back to its start (implicitly).
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  std::vector<double> areas;
  for (auto& c : contours) {
    for (auto& r : c.records) EXPECT_EQ(TT_PRIM_LINE, r.first);
    auto poly = Polygon(c);
    EXPECT_GE(poly.size(), 3u);
    for (auto& p : poly) {
      minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    areas.push_back(SignedArea(poly));
  }
  // The hole winds the other way round.
  EXPECT_LT(areas[0] * areas[1], 0);

  // The box of the points is the glyph's black box.
  EXPECT_NEAR(gm.gmptGlyphOrigin.x, minX, 1.0);
  // The glyph origin is the upper left corner of the black box, so its y is compared with the top
  // of the outline.
  EXPECT_NEAR(gm.gmptGlyphOrigin.y, maxY, 1.0);
  // The black box is the smallest whole-pixel box around the outline.
  EXPECT_GE(gm.gmBlackBoxX, maxX - minX);
  // Rounding outwards adds less than one pixel at each side: points from 0.8 to 67.6 span 66.8 and
  // need a box of 68, which is below 68.8.
  EXPECT_LT(gm.gmBlackBoxX, maxX - minX + 2);
  EXPECT_GE(gm.gmBlackBoxY, maxY - minY);
  EXPECT_LT(gm.gmBlackBoxY, maxY - minY + 2);
  EXPECT_NEAR(0, minY, 0.5);  // on the baseline

  // The box and the advance are the font's own for this letter, in font units scaled to the em.
  FT_Library lib;
  ASSERT_EQ(0, FT_Init_FreeType(&lib));
  FT_Face face;
  ASSERT_EQ(0, FT_New_Face(lib, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face));
  ASSERT_EQ(0, FT_Load_Char(face, 'A', FT_LOAD_NO_SCALE));
  // Turns font units into pixels: with 2048 units to the em, 1400 units become about 68.4 pixels.
  double k = 100.0 / face->units_per_EM;
  FT_BBox box;
  // The control box also takes in off-curve points, but for a letter of straight lines it equals
  // the exact box.
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  EXPECT_NEAR(box.xMin * k, minX, 0.05);
  EXPECT_NEAR(box.xMax * k, maxX, 0.05);
  EXPECT_NEAR(box.yMin * k, minY, 0.05);
  EXPECT_NEAR(box.yMax * k, maxY, 0.05);
  // The cell increment is a whole number of pixels, so it may lie half a pixel from the scaled
  // advance.
  EXPECT_NEAR(face->glyph->advance.x * k, gm.gmCellIncX, 0.6);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}

TEST_F(GlyphTest, SizeQueryMetricsAndErrors) {
  MAT2 id = Scale(1, 1);
  GLYPHMETRICS gm{}, gm2{};
  DWORD size = dc.GetGlyphOutline('O', GGO_NATIVE, &gm, 0, nullptr, &id);
  ASSERT_NE(GDI_ERROR, size);
  ASSERT_GT(size, 0u);
  std::vector<uint8_t> small(size - 1);
  // One byte too few is an error, not a shortened outline.
  EXPECT_EQ(GDI_ERROR, dc.GetGlyphOutline('O', GGO_NATIVE, &gm, size - 1, small.data(), &id));
  EXPECT_EQ(0u, dc.GetGlyphOutline('O', GGO_METRICS, &gm2, 0, nullptr, &id));
  EXPECT_EQ(0, std::memcmp(&gm, &gm2, sizeof gm));
  EXPECT_EQ(GDI_ERROR, dc.GetGlyphOutline('O', GGO_NATIVE, &gm, 0, nullptr, nullptr));
  // A round letter uses quadratic splines that end on the curve.
  auto buf = Outline('O', GGO_NATIVE, gm, id);
  bool sawSpline = false;
  for (auto& c : Parse(buf))
    for (auto& r : c.records) sawSpline |= r.first == TT_PRIM_QSPLINE;
  EXPECT_TRUE(sawSpline);
}

TEST_F(GlyphTest, BlankHasNoOutline) {
  GLYPHMETRICS gm{};
  MAT2 id = Scale(1, 1);
  EXPECT_EQ(0u, dc.GetGlyphOutline(' ', GGO_NATIVE, &gm, 0, nullptr, &id));
  // Size 0 is a valid answer and differs from GDI_ERROR; a space still moves the pen.
  EXPECT_GT(gm.gmCellIncX, 0);
}

TEST_F(GlyphTest, MatrixScalesTheOutline) {
  GLYPHMETRICS one{}, two{};
  Outline('H', GGO_NATIVE, one, Scale(1, 1));
  Outline('H', GGO_NATIVE, two, Scale(2, 1));
  // Both widths are rounded to whole pixels, so the doubled one need not match exactly; the height
  // is not scaled and must be equal.
  EXPECT_NEAR(2.0 * one.gmBlackBoxX, two.gmBlackBoxX, 2.0);
  EXPECT_EQ(one.gmBlackBoxY, two.gmBlackBoxY);
}

TEST_F(GlyphTest, DoubleByteCodeGivesTheChineseCharacter) {
  GLYPHMETRICS gm{};
  auto buf = Outline(0xBCD3, GGO_NATIVE, gm, Scale(1, 1));  // "加" in code page 936
  auto contours = Parse(buf);
  // The left part of the character gives at least one contour and the box on its right two, its
  // outside and its hole.
  EXPECT_GE(contours.size(), 3u);
  EXPECT_GT(gm.gmBlackBoxX, 60u);   // a full-width character in an em of 100
  EXPECT_LE(gm.gmBlackBoxX, 100u);
  GLYPHMETRICS other{};
  auto buf2 = Outline(0xB9A4, GGO_NATIVE, other, Scale(1, 1));  // "工"
  // Two codes with the same outline would mean that both fell back to one placeholder glyph.
  EXPECT_NE(buf, buf2);
}

TEST_F(GlyphTest, BezierFormHasCubicTriples) {
  GLYPHMETRICS gm{}, native{};
  auto buf = Outline('S', GGO_BEZIER, gm, Scale(1, 1));
  Outline('S', GGO_NATIVE, native, Scale(1, 1));
  EXPECT_EQ(0, std::memcmp(&gm, &native, sizeof gm));
  bool sawCurve = false;
  for (auto& c : Parse(buf))
    for (auto& r : c.records) {
      EXPECT_TRUE(r.first == TT_PRIM_LINE || r.first == TT_PRIM_CSPLINE);
      if (r.first == TT_PRIM_CSPLINE) {
        sawCurve = true;
        // A cubic takes two control points and an end point, and starts at the point before it;
        // two joined curves therefore make 6 points.
        EXPECT_EQ(0u, r.second.size() % 3);
      }
    }
  EXPECT_TRUE(sawCurve);
}

}  // namespace

namespace {
struct Families {
  std::vector<std::string> names;
  std::vector<DWORD> types;
  // Negative means no limit.
  int stopAfter = -1;
};
int CALLBACK CollectFamily(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM p) {
  auto* f = reinterpret_cast<Families*>(p);
  f->names.push_back(lf->lfFaceName);
  f->types.push_back(type);
  // Zero ends the enumeration: with stopAfter 1 the first family is stored, 1 < 1 is false, and no
  // second call follows.
  return f->stopAfter < 0 || static_cast<int>(f->names.size()) < f->stopAfter;
}
}  // namespace

// The installed families, each once and in name order; the set-up's fonts are TrueType.
TEST(FontFamilies, EnumerationNamesEachInstalledFamilyOnce) {
  Families all;
  EXPECT_EQ(EnumFontFamilies(nullptr, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&all)), 1);
  ASSERT_FALSE(all.names.empty());
  EXPECT_TRUE(std::is_sorted(all.names.begin(), all.names.end()));
  // Looking at neighbours is enough to find duplicates because the names are sorted.
  EXPECT_EQ(std::adjacent_find(all.names.begin(), all.names.end()), all.names.end());
  const auto dejavu = std::find(all.names.begin(), all.names.end(), "DejaVu Sans");
  ASSERT_NE(dejavu, all.names.end());
  // CollectFamily fills names and types in step, so a name's position also finds its type.
  EXPECT_TRUE(all.types[dejavu - all.names.begin()] & TRUETYPE_FONTTYPE);
  Families one;
  EnumFontFamilies(nullptr, "DejaVu Sans", CollectFamily, reinterpret_cast<LPARAM>(&one));
  EXPECT_EQ(one.names, std::vector<std::string>{"DejaVu Sans"});
  Families stopped;
  stopped.stopAfter = 1;
  EXPECT_EQ(EnumFontFamilies(nullptr, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&stopped)), 0);
  EXPECT_EQ(stopped.names.size(), 1u);
  Families none;
  EnumFontFamilies(nullptr, "No Such Family 123", CollectFamily, reinterpret_cast<LPARAM>(&none));
  EXPECT_TRUE(none.names.empty());
}
