// The owner-drawn list rendered: highlight only within the active rows, grey rows past the limit,
// cell texts shortened on whole characters.
#include <gtest/gtest.h>

#include "common/procdb/odbc/ListCtrlEx.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/TestDriver.h"

namespace {
// Four rows in two columns, 60 and 80 wide. The driver is declared first, so it exists before
// either window is created and is destroyed after both.
struct ListFixture : ::testing::Test {
  kes::ui::TestDriver driver;
  CWnd parent;
  CListCtrlEx list;
  void SetUp() override {
    parent.CreateEx(0, "STATIC", "", WS_OVERLAPPED, CRect(0, 0, 400, 200), nullptr, 0);
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED,
                CRect(0, 0, 300, 150), &parent, 213);
    list.InsertColumn(0, "A", LVCFMT_LEFT, 60);
    list.InsertColumn(1, "B", LVCFMT_RIGHT, 80);
    for (int i = 0; i < 4; ++i) {
      list.InsertItem(i, "row");
      list.SetItemText(i, 1, "1.5");
    }
  }
  // The colour in the middle of a row's right half, where no text lies.
  COLORREF RowBackground(CDC& dc, int row) {
    CRect r;
    list.GetItemRect(row, r, LVIR_BOUNDS);
    return dc.GetPixel(r.right - 10, r.CenterPoint().y);
  }
};
}  // namespace

TEST_F(ListFixture, HighlightOnlyUpToTheActiveLimit) {
  // The limit is the index of the last row that may light up, not a count: with 0, row 0 can still
  // be highlighted.
  for (int limit : {0, 2}) {
    list.m_nActiveRowLimit = limit;
    for (int selected : {0, 1, 3}) {
      list.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
      CClientDC dc(&list);
      for (int row = 0; row < 4; ++row) {
        CRect r;
        list.GetItemRect(row, r, LVIR_BOUNDS);
        // Only the row, the device context and the rectangle are filled in. itemState stays 0, so
        // DrawItem has to learn about the selection from the list itself.
        DRAWITEMSTRUCT dis{};
        dis.itemID = UINT(row);
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = r;
        list.DrawItem(&dis);
        // With limit 2, selecting row 1 lights row 1, while selecting row 3 lights no row because
        // 3 > 2.
        const bool lit = row == selected && row <= limit;
        EXPECT_EQ(RowBackground(dc, row), lit ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW))
            << "limit " << limit << " selected " << selected << " row " << row;
      }
      list.SetItemState(selected, 0, LVIS_SELECTED);
    }
  }
}

TEST_F(ListFixture, ShortTextsEndInDotsOnWholeCharacters) {
  CClientDC dc(&list);
  const CString chinese = "钼丝直径工件厚度";
  const int full = dc.GetTextExtent(chinese).cx;
  EXPECT_EQ(std::string(CListCtrlEx::MakeShortString(&dc, chinese, full)), std::string(chinese));  // fits exactly
  EXPECT_EQ(std::string(CListCtrlEx::MakeShortString(&dc, "", 0)), "");
  // One pixel too narrow, half the width, and a width in which not even one character fits.
  for (int width : {full - 1, full / 2, 1}) {
    const std::string s = (LPCTSTR)CListCtrlEx::MakeShortString(&dc, chinese, width);
    ASSERT_TRUE(s.ends_with("...")) << width;
    const std::string kept = s.substr(0, s.size() - 3);
    // Each of these characters takes three bytes in UTF-8, so a remainder means that the cut fell
    // inside one.
    EXPECT_EQ(kept.size() % 3, 0u) << "cut inside a character: " << s;
    EXPECT_FALSE(kept.empty());
    // The first character is kept even when it is too wide, so the width only binds once more than
    // three bytes remain.
    EXPECT_TRUE(kept.size() == 3 || dc.GetTextExtent(s.c_str(), int(s.size())).cx <= width) << s;
  }
  EXPECT_EQ(std::string(CListCtrlEx::MakeShortString(&dc, chinese, 1)), "钼...");
}

TEST_F(ListFixture, RowsPastTheLimitDrawGreyText) {
  list.SetItemText(3, 0, "WWWWWW");
  // Row 3 lies past limit 1, and its wide letters give the scan below plenty of text pixels.
  list.m_nActiveRowLimit = 1;
  CClientDC dc(&list);
  CRect r;
  list.GetItemRect(3, r, LVIR_BOUNDS);
  DRAWITEMSTRUCT dis{};
  dis.itemID = 3;
  dis.hDC = dc.GetSafeHdc();
  dis.rcItem = r;
  list.DrawItem(&dis);
  bool grey = false, black = false;
  // 55 pixels stay inside the first column, which is 60 wide. One grey pixel is enough to pass,
  // but a single pure black one fails the test.
  for (int x = r.left; x < r.left + 55; ++x)
    for (int y = r.top; y < r.bottom; ++y) {
      COLORREF c = dc.GetPixel(x, y);
      grey |= c == RGB(192, 192, 192);
      black |= c == RGB(0, 0, 0);
    }
  EXPECT_TRUE(grey);
  EXPECT_FALSE(black);
}
