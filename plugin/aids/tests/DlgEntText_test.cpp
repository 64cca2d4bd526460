// Text to curves: the height is the first outlined character's ink, characters advance by their
// rightmost outline x plus the spacing (a blank by the spacing alone), a Chinese character is one
// outline, and Insert adds the previewed segments as lines; checked against the glyphs themselves.
#include <algorithm>
#include <cstring>

#include "platform/cad/AcDbLine.h"
#include "plugin/aids/DlgEntText.h"
#include "plugin/aids/GlyphOutline.h"
#include "plugin/aids/tests/AidsTestEnv.h"

namespace {

using aids_test::AidsTest;
using aids_test::Controls;

constexpr char kFace[] = "DejaVu Sans";  // installed by the set-up
constexpr double kEps = 1e-9;

class EntTextTest : public AidsTest {
 protected:
  void SetUp() override {
    AidsTest::SetUp();
    dc.CreateCompatibleDC(nullptr);
  }
  // The glyph of one ASCII character at the dialog's cell height.
  CGlyphOutline Glyph(char c) {
    LOGFONT lf{};
    lf.lfHeight = 100;
    lf.lfWeight = 400;
    lf.lfCharSet = 1;
    lf.lfQuality = 2;
    lf.lfPitchAndFamily = 0x20;
    std::strncpy(lf.lfFaceName, kFace, LF_FACESIZE - 1);
    CGlyphOutline g;
    g.SetChar(static_cast<BYTE>(c), 0);
    g.SetLogFont(lf);
    EXPECT_EQ(g.Build(&dc), 1);
    return g;
  }
  // Segments of the text (no window: the fields and the face as the dialog would have them).
  struct Box {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    int count = 0;
  };
  // The segments from index `from` to `to` (exclusive) of the last build, as a box.
  Box BoxOf(const CDlgEntText& d, int from, int to) {
    Box b;
    for (int i = from; i < to; ++i) {
      for (double x : {d.m_adX1[i], d.m_adX2[i]}) b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
      for (double y : {d.m_adY1[i], d.m_adY2[i]}) b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
      ++b.count;
    }
    return b;
  }
  int Build(CDlgEntText& d, const char* text, double height, double spacing) {
    d.m_strText = text;
    d.m_dHeight = height;
    d.m_dSpacing = spacing;
    d.m_nStyle = 0;
    return d.BuildSegments(&dc);
  }
  CDC dc;
};

// The set-up's face chosen in the font list; the segments built while the dialog is open.
TEST_F(EntTextTest, HeightIsTheFirstCharactersInkAndCharactersAdvanceByTheirRightmostX) {
  CGlyphOutline I = Glyph('I'), A = Glyph('A'), B = Glyph('B');
  int iMaxX, iMinX, iMaxY, iMinY, aMaxX, aMinX, aMaxY, aMinY, bMaxX, bMinX, bMaxY, bMinY;
  I.GetExtents(iMaxX, iMinX, iMaxY, iMinY);
  A.GetExtents(aMaxX, aMinX, aMaxY, aMinY);
  B.GetExtents(bMaxX, bMinX, bMaxY, bMinY);
  const int nI = I.GetSegmentCount(), nA = A.GetSegmentCount();

  Controls shown;
  CDlgEntText dlg(177);
  driver->Push("%select 1037 =" + std::string(kFace));
  driver->OnDialog([&](kes::ui::DialogAccess&) {
    // "I", height 10: the ink spans y 0..10 exactly, from the letter's bearing.
    ASSERT_EQ(Build(dlg, "I", 10, 2), nI);
    Box one = BoxOf(dlg, 0, nI);
    const double scale = 10.0 / (iMaxY - iMinY);
    EXPECT_NEAR(one.minY, 0.0, kEps);
    EXPECT_NEAR(one.maxY, 10.0, kEps);
    EXPECT_NEAR(one.minX, iMinX * scale, kEps);
    // "II": the second starts at the first's rightmost x times the scale plus 2.
    ASSERT_EQ(Build(dlg, "II", 10, 2), 2 * nI);
    Box second = BoxOf(dlg, nI, 2 * nI);
    EXPECT_NEAR(second.minX, iMaxX * scale + 2 + iMinX * scale, kEps);
    EXPECT_NEAR(second.maxY, 10.0, kEps);
    // "A B", spacing 2: B starts 4 after A's rightmost x, plus its own bearing.
    ASSERT_EQ(Build(dlg, "A B", 10, 2), nA + B.GetSegmentCount());
    const double s = 10.0 / (aMaxY - aMinY);
    Box b = BoxOf(dlg, nA, dlg.m_adX1.GetSize());
    EXPECT_NEAR(b.minX, aMaxX * s + 4 + bMinX * s, kEps);
    // A leading blank: the scale is the first outlined character's, moved by the spacing.
    ASSERT_EQ(Build(dlg, " I", 10, 2), nI);
    Box lead = BoxOf(dlg, 0, nI);
    EXPECT_NEAR(lead.maxY - lead.minY, 10.0, kEps);
    EXPECT_NEAR(lead.minX, 2 + iMinX * scale, kEps);
    // One Chinese character: one outline.
    EXPECT_GT(Build(dlg, "中", 10, 2), 3);
    Box cjk = BoxOf(dlg, 0, dlg.m_adX1.GetSize());
    EXPECT_NEAR(cjk.maxY - cjk.minY, 10.0, kEps);
    EXPECT_EQ(Build(dlg, "   ", 10, 2), 0);
  });
  driver->Push("%click 2");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(ModelSpaceCount(), 0u);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(EntTextTest, PreviewEnablesInsertEditingDisablesItAndInsertAddsTheLines) {
  Controls opened, previewed, edited;
  CDlgEntText dlg(261);
  Snapshot(&opened);
  driver->Push("%select 1037 =" + std::string(kFace));
  driver->Push("%set 1031 I");
  driver->Push("%click 1033");
  Snapshot(&previewed);
  driver->Push("%set 1031 II");
  Snapshot(&edited);
  driver->Push("%click 1033");
  driver->Push("%click 1");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(opened.at(1).enabled);
  EXPECT_EQ(opened.at(1031).value, "Brennic 线切割");  // the string set's product text
  EXPECT_TRUE(previewed.at(1).enabled);
  EXPECT_FALSE(edited.at(1).enabled);
  const int segments = static_cast<int>(dlg.m_adX1.GetSize());
  EXPECT_GT(segments, 3);
  EXPECT_EQ(ModelSpaceCount(), static_cast<size_t>(segments));
  // The lines are the segments, in order.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForRead),
            Acad::eOk);
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, ms->kesEntities().back(), AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(line->endPoint().x, dlg.m_adX2[segments - 1], kEps);
  EXPECT_NEAR(line->endPoint().y, dlg.m_adY2[segments - 1], kEps);
  line->close();
  ms->close();
  // Out of range: the exchange refuses and Preview does nothing.
  CDlgEntText bad(177);
  driver->Push("%set 1035 0.05");
  driver->Push("%click 1033");
  driver->Push("%answer ok");
  driver->Push("%click 2");
  EXPECT_EQ(bad.DoModal(), IDCANCEL);
  EXPECT_EQ(bad.m_adX1.GetSize(), 0);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
