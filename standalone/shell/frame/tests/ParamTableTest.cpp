// The processing parameter table: ten fixed headings and five rows, last inserted on top.
#include <gtest/gtest.h>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/shell/frame/NcDecorations.h"
#include "standalone/shell/frame/NcProcessParamTable.h"
#include "standalone/shell/frame/NcTipDlg.h"

namespace {

// The dialog runs modally, so its list can only be read from a driver callback while the window
// exists. The callback copies headings, widths, cells and the caption into locals, then clicks
// Cancel, which lets DoModal return; the copies are compared afterwards.
TEST(ParamTableTest, RowsFromTopAreTheCodes202To100UnderTheFixedHeadings) {
  NcRegisterFrameDialogs();
  NcRegisterFrameBitmaps();
  kes::ui::TestDriver driver;
  CNcDlgProcessParamTable dlg;
  const char* headings[] = {"编号", "脉宽", "脉间距", "分组", "分组间距", "功率管数", "丝速", "正转加工", "反转加工", "备注"};
  const int widths[] = {40, 40, 60, 40, 80, 80, 40, 80, 80, 80};
  const std::vector<std::vector<std::string>> rows = {
      {"202", "2", "7", "5", "5", "3", "0.5", "是", "否", "修光"},
      {"201", "8", "7", "5", "5", "5", "3", "是", "是", "精修"},
      {"102", "1", "7", "5", "5", "3", "0.5", "是", "否", "修光"},
      {"101", "4", "7", "5", "5", "5", "3", "是", "是", "精修"},
      {"100", "24", "3", "5", "5", "6", "15", "是", "是", "粗加工"},
  };
  std::vector<std::vector<std::string>> shown;
  std::vector<std::string> shownHeadings;
  std::vector<int> shownWidths;
  bool picture = false;
  std::string caption;
  // Has to be registered before DoModal, which does not return until the callback has closed the
  // dialog.
  driver.OnDialog([&](kes::ui::DialogAccess& a) {
    caption = a.Caption();
    auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(kNcParamTableList));
    ASSERT_NE(nullptr, list);
    for (int c = 0; c < list->GetColumnCount(); ++c) {
      char text[64] = {};
      // GetColumn copies the heading into the caller's buffer, so the mask asks for text and width
      // and the size bounds the copy.
      LVCOLUMN col{LVCF_TEXT | LVCF_WIDTH, 0, 0, text, sizeof text, 0, 0, 0};
      list->GetColumn(c, &col);
      shownHeadings.push_back(text);
      shownWidths.push_back(col.cx);
    }
    for (int r = 0; r < list->GetItemCount(); ++r) {
      shown.emplace_back();
      for (int c = 0; c < 10; ++c) shown.back().push_back((LPCTSTR)list->GetItemText(r, c));
    }
    auto* pic = dynamic_cast<CStatic*>(dlg.GetDlgItem(kNcParamTablePicture));
    // A missing control or one without a bitmap both give false.
    picture = pic && pic->GetBitmap();
    a.Click(IDCANCEL, nullptr);
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ("加工参数编辑器", caption);
  EXPECT_EQ(std::vector<std::string>(std::begin(headings), std::end(headings)), shownHeadings);
  EXPECT_EQ(std::vector<int>(std::begin(widths), std::end(widths)), shownWidths);
  // Here rows runs from the top of the list down, while kNcParamTableRows is read the other way
  // round below: r = 0 pairs rows[4], "100", with its first entry.
  EXPECT_EQ(rows, shown);
  EXPECT_TRUE(picture);
  // The data rows are kept in insertion order.
  for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[rows.size() - 1 - r][0], kNcParamTableRows[r].cells[0]);
}

}  // namespace
