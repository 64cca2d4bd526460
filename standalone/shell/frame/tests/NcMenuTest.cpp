// The owner-drawn menu: images of toolbar buttons beside their items, accelerators in one
// right-aligned column, embossed grey items, check marks; checked by pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "standalone/shell/frame/NcButtonSets.h"
#include "standalone/shell/frame/NcDecorations.h"
#include "standalone/shell/frame/NcMenu.h"
#include "standalone/shell/frame/NcMenus.h"
#include "standalone/shell/frame/tests/TestPicture.h"

namespace {

const COLORREF kMenu = GetSysColor(COLOR_MENU);
constexpr int kRowWidth = 260, kRowHeight = 19;

// A picture that counts what is not the menu colour.
struct Picture : TestPicture {
  Picture(int w, int h) : TestPicture(w, h, RGB(1, 2, 3)) {}
  int Count(const CRect& r, const std::function<bool(COLORREF)>& f) const { return CountIf(r, f); }
  int NotMenu(const CRect& r) const { return NotOf(r, kMenu); }
};

// Draws one item record in a row of kRowWidth x kRowHeight at y.
void DrawRow(CNcMenu& menu, CNcMenuItem* item, CDC& dc, int y, UINT state) {
  DRAWITEMSTRUCT dis{ODT_MENU, 0, (UINT)item->commandId, ODA_DRAWENTIRE, state, nullptr, dc.GetSafeHdc(),
                     CRect(0, y, kRowWidth, y + kRowHeight), reinterpret_cast<ULONG_PTR>(item)};
  menu.DrawItem(&dis);
}

class NcMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NcRegisterFrameResources();
    NcRegisterFrameBitmaps();
  }
  // The English main menu decorated as the frame does.
  void BuildMain() {
    ASSERT_TRUE(menu_.LoadMenu(kNcMenuEnglish));
    for (UINT toolbar : {128u, 150u, 152u, 160u, 162u, 175u}) ASSERT_TRUE(menu_.LoadToolbar(toolbar));
    ASSERT_TRUE(menu_.SetImageForText(nullptr, "Line", kNcBitmapMenuLine));
  }
  CNcMenu menu_;
};

TEST_F(NcMenuTest, MenuBarPlainPopupItemsOwnerDrawnWithTheirRecords) {
  BuildMain();
  ASSERT_EQ(9u, menu_.GetMenuItemCount());
  for (UINT pos = 0; pos < 9; ++pos) {
    EXPECT_EQ(0u, kes::ui::MenuItemData(menu_.m_hMenu, pos)) << pos;
    EXPECT_EQ(UINT(MF_BYPOSITION | MF_POPUP), menu_.items[pos]->flags);
  }
  CString title;
  menu_.GetMenuString(0, title, MF_BYPOSITION);
  EXPECT_EQ(CString("&File"), title);
  CMenu* file = menu_.GetSubMenu(0);
  ASSERT_NE(nullptr, file);
  ASSERT_EQ(11u, file->GetMenuItemCount());
  for (UINT pos = 0; pos < 11; ++pos) {
    EXPECT_NE(0u, file->GetMenuState(pos, MF_BYPOSITION) & MF_OWNERDRAW);
    auto* rec = reinterpret_cast<CNcMenuItem*>(kes::ui::MenuItemData(file->m_hMenu, pos));
    ASSERT_NE(nullptr, rec);
    EXPECT_EQ(file->GetMenuItemID((int)pos), pos == 7 || pos == 9 ? 0u : (UINT)rec->commandId);
  }
  EXPECT_NE(0u, file->GetMenuState(57616, MF_BYCOMMAND) & MF_GRAYED);  // "Recent File"
  // The pop-ups the menu made: File, Draw and its four, Edit ... Help.
  EXPECT_EQ(13u, CNcMenu::PopupList().size());
}

TEST_F(NcMenuTest, ImagesComeFromTheToolbarsAndTheBitmaps) {
  BuildMain();
  const struct { UINT cmd; int index, source; } cases[] = {
      {57600, 0, 128},   // first button of the standard bar
      {34009, 4, 128},   // after a separator: the separator has no image
      {34019, 0, 152},   {34054, 10, 162}, {57604, 0, 175},  // the menu-only image set
      {34017, (int)0, (int)kNcBitmapMenuLine},             // "Line": the bitmap wins over toolbar 150
      {34078, -1, -1},   // on no toolbar, no bitmap
      {57665, -1, -1},
  };
  for (const auto& c : cases) {
    CNcMenuItem* it = menu_.FindCommand(c.cmd);
    ASSERT_NE(nullptr, it) << c.cmd;
    EXPECT_EQ(c.index, it->imageIndex) << c.cmd;
    EXPECT_EQ(c.source, it->imageSource) << c.cmd;
    if (c.index >= 0) {
      EXPECT_GT(it->imageList->GetImageCount(), c.index);
    }
  }
}

TEST_F(NcMenuTest, ItemWithoutImageHasAnEmptyColumnOthersShowTheirImage) {
  BuildMain();
  Picture pic(kRowWidth, 2 * kRowHeight);
  DrawRow(menu_, menu_.FindCommand(34078), pic.dc, 0, 0);          // Import 3B File...
  DrawRow(menu_, menu_.FindCommand(57600), pic.dc, kRowHeight, 0);  // New
  const CRect column(0, 0, 16 + 5, kRowHeight);
  EXPECT_EQ(0, pic.NotMenu(column));
  EXPECT_GT(pic.NotMenu(CRect(16 + 9, 0, kRowWidth, kRowHeight)), 20);  // the text
  // New: its white page framed in black sits in the column, vertically centred.
  const CRect image(2, kRowHeight + 2, 18, kRowHeight + 17);
  EXPECT_GT(pic.Count(image, [](COLORREF c) { return c == RGB(255, 255, 255); }), 40);
  EXPECT_GT(pic.Count(image, [](COLORREF c) { return c == RGB(0, 0, 0); }), 20);
  // The image's own grey background is transparent.
  EXPECT_EQ(0, pic.Count(CRect(0, kRowHeight, 21, 2 * kRowHeight), [](COLORREF c) { return c == RGB(192, 192, 192); }));
}

TEST_F(NcMenuTest, SelectedGrayedAndCheckedItems) {
  BuildMain();
  const COLORREF high = GetSysColor(COLOR_HIGHLIGHT), light = GetSysColor(COLOR_BTNHIGHLIGHT),
                 shadow = GetSysColor(COLOR_BTNSHADOW), gray = GetSysColor(COLOR_GRAYTEXT);
  Picture pic(kRowWidth, 4 * kRowHeight);
  DrawRow(menu_, menu_.FindCommand(57600), pic.dc, 0, ODS_SELECTED);
  DrawRow(menu_, menu_.FindCommand(34078), pic.dc, kRowHeight, ODS_SELECTED);
  DrawRow(menu_, menu_.FindCommand(57603), pic.dc, 2 * kRowHeight, ODS_GRAYED);
  DrawRow(menu_, menu_.FindCommand(57665), pic.dc, 3 * kRowHeight, ODS_CHECKED);
  // Selected with image: the highlight starts right of the column, the image on a raised frame.
  EXPECT_EQ(high, pic.dc.GetPixel(21, 1));
  EXPECT_EQ(kMenu, pic.dc.GetPixel(20, 1));
  EXPECT_EQ(light, pic.dc.GetPixel(1, 1));   // frame top-left
  EXPECT_EQ(shadow, pic.dc.GetPixel(18, 17));  // frame bottom-right
  // Selected without image: highlighted across the whole item.
  EXPECT_EQ(high, pic.dc.GetPixel(0, kRowHeight + 1));
  // Grey with image: the column holds only the emboss colours, the text is embossed too.
  const CRect grayColumn(0, 2 * kRowHeight, 21, 3 * kRowHeight);
  EXPECT_EQ(0, pic.Count(grayColumn, [&](COLORREF c) { return c != kMenu && c != light && c != shadow; }));
  EXPECT_GT(pic.Count(grayColumn, [&](COLORREF c) { return c == shadow; }), 10);
  EXPECT_GT(pic.Count(grayColumn, [&](COLORREF c) { return c == light; }), 5);
  const CRect grayText(25, 2 * kRowHeight, kRowWidth, 3 * kRowHeight);
  EXPECT_GT(pic.Count(grayText, [&](COLORREF c) { return c == gray; }), 5);
  EXPECT_GT(pic.Count(grayText, [&](COLORREF c) { return c == light; }), 5);
  EXPECT_EQ(0, pic.Count(grayText, [](COLORREF c) { return c == RGB(0, 0, 0); }));
  // Checked without image: a sunken 3D-light column with the tick from (5, top + 4).
  const int top = 3 * kRowHeight;
  EXPECT_EQ(RGB(0, 0, 0), pic.dc.GetPixel(5, top + 4 + 2));
  EXPECT_EQ(RGB(0, 0, 0), pic.dc.GetPixel(5 + 6, top + 4));
  EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), pic.dc.GetPixel(15, top + 12));
}

// A pop-up window owner that hands its owner-drawn items to the menu.
class MenuOwner : public CWnd {
 public:
  CNcMenu* menu = nullptr;
  afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT p) { menu->MeasureItem(p); }
  afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT p) { menu->DrawItem(p); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
  ON_WM_MEASUREITEM()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TEST_F(NcMenuTest, AcceleratorsLineUpInOneRightAlignedColumn) {
  static const kes::ui::MenuItemTemplate rows[] = {
      {0, 0, "&File", MF_POPUP},
      {1, 57600, "&New\tCtrl+N", 0},
      {1, 57601, "Open a rather long name. . .\tCtrl+O", 0},
      {1, 0, nullptr, MF_SEPARATOR},
      {1, 57603, "S\tF12", 0},
      {1, 57665, "Exit", 0},
  };
  kes::ui::RegisterMenuTemplate({9001, rows, std::size(rows)});
  ASSERT_TRUE(menu_.LoadMenu(9001));
  CMenu* popup = menu_.GetSubMenu(0);
  ASSERT_NE(nullptr, popup);
  MenuOwner owner;
  owner.menu = &menu_;
  ASSERT_TRUE(owner.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  Picture pic(600, 200);
  CSize size = kes::ui::DrawPopupMenu(popup->m_hMenu, &owner, &pic.dc, -1);
  owner.DestroyWindow();
  ASSERT_GT(size.cx, 0);
  // Rows: 3 + 19 each for the items, 9 for the separator.
  const int rowTop[] = {3, 22, -1, 50, 69};
  int rightmost[3] = {}, labelRight = 0, accelLeft = size.cx;
  int k = 0;
  for (int row : {0, 1, 3}) {
    CRect r(3, rowTop[row], size.cx - 3, rowTop[row] + 19);
    int right = 0, left = size.cx;
    for (int x = r.right - 1; x > r.left && !right; --x)
      for (int y = r.top; y < r.bottom; ++y)
        if (pic.dc.GetPixel(x, y) != kMenu) { right = x; break; }
    rightmost[k++] = right;
    // The gap before the accelerator: the last run of ink-free columns left of it.
    int x = right;
    auto inkFree = [&](int cx) {
      for (int y = r.top; y < r.bottom; ++y) if (pic.dc.GetPixel(cx, y) != kMenu) return false;
      return true;
    };
    while (x > r.left && !inkFree(x)) --x;
    left = x + 1;
    accelLeft = std::min(accelLeft, left);
    if (row == 1) {
      while (x > r.left && inkFree(x)) --x;
      labelRight = x;
    }
  }
  // One column: every accelerator ends 16 pixels (and the frame) before the menu's right edge.
  for (int r : rightmost) EXPECT_NEAR(size.cx - 3 - 16 - 1, r, 2);
  // The widest label ends before any accelerator starts.
  EXPECT_LT(labelRight, accelLeft);
  // The item without an accelerator is not padded.
  EXPECT_EQ(CString("Exit"), menu_.FindCommand(57665)->text);
  CString padded = menu_.FindCommand(57600)->text;
  EXPECT_EQ(CString("&New "), padded.Left(5));
  EXPECT_EQ(CString("\tCtrl+N"), padded.Right(7));
}

TEST_F(NcMenuTest, SetImageForTextFindsByTextOrChangesNothing) {
  BuildMain();
  auto snapshot = [&] {
    std::string s;
    std::function<void(CNcMenu&)> walk = [&](CNcMenu& m) {
      for (auto& it : m.items) s += std::string(it->text) + "|" + std::to_string(it->imageIndex) + "|" + std::to_string(it->imageSource) + ";";
      for (auto& sub : m.subMenus) walk(*sub);
    };
    walk(menu_);
    return s;
  };
  const std::string before = snapshot();
  EXPECT_FALSE(menu_.SetImageForText("Changed", "No such item", kNcBitmapMenuArc));
  EXPECT_FALSE(menu_.SetImageForText(nullptr, nullptr, kNcBitmapMenuArc));
  EXPECT_EQ(before, snapshot());
  // The pop-up item "Arc" under Draw takes the arc bitmap and a new text.
  EXPECT_TRUE(menu_.SetImageForText("Arcs", "Arc", kNcBitmapMenuArc));
  CNcMenuItem* arc = menu_.FindText("Arcs");
  ASSERT_NE(nullptr, arc);
  EXPECT_NE(0u, arc->flags & MF_POPUP);
  EXPECT_EQ(0, arc->imageIndex);
  EXPECT_EQ((int)kNcBitmapMenuArc, arc->imageSource);
}

TEST_F(NcMenuTest, MeasuredSizes) {
  BuildMain();
  CNcMenuItem* item = menu_.FindCommand(57600);
  MEASUREITEMSTRUCT mis{ODT_MENU, 0, 57600, 0, 0, reinterpret_cast<ULONG_PTR>(item)};
  menu_.MeasureItem(&mis);
  EXPECT_EQ(19u, mis.itemHeight);  // the menu height beats 15 + 4
  EXPECT_GT(mis.itemWidth, 33u);
  CMenu* file = menu_.GetSubMenu(0);
  MEASUREITEMSTRUCT sep{ODT_MENU, 0, 0, 5, 5, kes::ui::MenuItemData(file->m_hMenu, 7)};
  menu_.MeasureItem(&sep);
  EXPECT_EQ(9u, sep.itemHeight);
  EXPECT_EQ(0u, sep.itemWidth);
}

TEST_F(NcMenuTest, ReleaseFreesRecordsPopupsAndTheMenu) {
  BuildMain();
  HMENU root = menu_.m_hMenu;
  menu_.Release();
  EXPECT_EQ(nullptr, menu_.m_hMenu);
  EXPECT_TRUE(menu_.items.empty());
  EXPECT_TRUE(menu_.subMenus.empty());
  EXPECT_TRUE(CNcMenu::PopupList().empty());
  EXPECT_EQ(nullptr, CMenu::FromHandle(root));
  // A detached menu stays with whoever took it; the records are freed all the same.
  BuildMain();
  CMenu taken;
  taken.Attach(menu_.Detach());
  menu_.Release();
  EXPECT_NE(nullptr, taken.GetSubMenu(0));
  EXPECT_TRUE(taken.DestroyMenu());
}

TEST_F(NcMenuTest, RenderedPopupShowsTheImagesBesideTheirItems) {
  BuildMain();
  MenuOwner owner;
  owner.menu = &menu_;
  ASSERT_TRUE(owner.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("ncmenu_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string png = (dir / "edit_menu.png").string();
  CMenu* edit = menu_.GetSubMenu(2);
  ASSERT_TRUE(kes::ui::RenderPopupMenuToPng(edit->m_hMenu, &owner, 3, png.c_str()));
  owner.DestroyWindow();
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(s));
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  auto px = [&](int x, int y) {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride)[x] & 0xFFFFFFu;
  };
  const uint32_t menuRgb = (uint32_t)GetRValue(kMenu) << 16 | (uint32_t)GetGValue(kMenu) << 8 | GetBValue(kMenu);
  // Edit: Undo, Redo, a separator, then fourteen items, all on the edit or standard bar.
  EXPECT_EQ(3 + 2 * 19 + 9 + 15 * 19 + 3, h);
  int rowsWithImage = 0;
  for (int row = 0; row < 17; ++row) {
    if (row == 2) continue;
    int top = 3 + row * 19 + (row > 2 ? 9 - 19 : 0);
    int ink = 0;
    for (int y = top + 2; y < top + 17; ++y)
      for (int x = 5; x < 19; ++x) ink += px(x, y) != menuRgb;
    rowsWithImage += ink > 10;
  }
  EXPECT_EQ(16, rowsWithImage);
  EXPECT_GT(w, 100);
  cairo_surface_destroy(s);
  fs::remove_all(dir);
}

}  // namespace
