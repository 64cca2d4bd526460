// The number cells of the new-database editor, in the one-maker and the standard layout: each
// takes both ends of its range and refuses a value just beyond each end and a text that is no
// number, the editor staying open on OK with the table's own message, as Add and Update give it.
// OK hands the rows back into the opener's cut records: no wrapped code reaches a cut.
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/ui/testing/FieldRangeTable.h"
#include "plugin/procdb/makers/BrowserTemplate.h"
#include "plugin/procdb/makers/tests/BrowserTestEnv.h"

using kes::ui::DialogAccess;
using kes::ui::testing::FieldRange;

namespace {
const std::string kNumber = "Please enter a number.", kInt = "Please enter an integer.";

// The table's own message for the first row (its lines start a line each).
std::string Row1(const char* what) { return std::string("\n第 1 刀的") + what; }
FieldRange Table(const char* dialog, UINT templateId, int field, const char* below, const char* low, const char* high,
                 const char* above, const std::string& message, bool whole,
                 std::vector<std::pair<int, const char*>> valid = {}) {
  return {dialog, templateId, field, below, low, high, above, message, message, whole ? kInt : kNumber,
          std::move(valid)};
}

struct BrowserFieldsTest : BrowserTest {
  // Opens the editor on the opener's cut, shows the OK button, types the texts into the first row,
  // presses OK and cancels the editor if it stayed open.
  void Press(Opener in, const std::vector<std::pair<int, std::string>>& typed, UINT& templateId, bool& stayedOpen) {
    CDlgDataBaseNew_XP dlg;
    dlg.SetParamIn(in.nCuts, in.choices, in.cuts, in.userList);
    kes::ui::testing::TypeAndPressOnce(
        driver, typed, IDOK, templateId, stayedOpen, [&] { dlg.DoModal(); },
        [](DialogAccess& d) {
          if (!IsVisible(d, IDOK)) Click(d, IDC_DBB_EXPAND);
        });
  }
};
}  // namespace

TEST_F(BrowserFieldsTest, OneMakerCellsTakeWhatTheCutRecordHolds) {
  WriteDb(Fixture());
  Opener in;
  std::fill(in.choices, in.choices + 4, 0);
  in.cuts[0] = TrackOf(Cuts({0.10})[0]);
  const char* const name = "one-maker";
  const UINT id = IDD_DB_BROWSER;
  const FieldRange rows[] = {
      Table(name, id, 281, "-0.001", "0", "1", "1.001", Row1("偏移量必须在:0.000mm - 1.000mm之间!"), false),
      Table(name, id, 1093, "-1", "0", "255", "256", Row1("脉宽必须在:0 - 255之间!"), true),
      Table(name, id, 1100, "-1", "0", "255", "256", Row1("脉间必须在:0 - 255之间!"), true),
      Table(name, id, 1156, "-1", "0", "255", "256", Row1("电流必须在:0 - 255之间!"), true),
      Table(name, id, 1157, "-1", "0", "255", "256", Row1("丝速必须在:0 - 255之间!"), true),
      Table(name, id, 1142, "-1", "0", "250", "251", Row1("跟踪必须在:0 - 250之间!"), true),
      Table(name, id, 1149, "-0.1", "0", "500", "500.1", Row1("限速必须在:0.0 - 500.0之间!"), false),
  };
  for (const FieldRange& row : rows)
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& typed, UINT& templateId, bool& stayedOpen) {
      Press(in, typed, templateId, stayedOpen);
    });
}

// The pulse width's range starts at 0 µs, which the table passes (its code -1 reads back as 0).
TEST_F(BrowserFieldsTest, StandardCellsTakeWhatTheirCodesHold) {
  LayoutScope standard{0};
  Opener in;
  const char* const name = "standard";
  const UINT id = IDD_DB_BROWSER_NEW;
  const std::vector<std::pair<int, const char*>> row1 = {{1093, "1"}, {1100, "1"}, {1107, "1"}, {1108, "0"}};
  const FieldRange rows[] = {
      Table(name, id, 281, "-0.001", "0", "1", "1.001", Row1("偏移量必须在:0.000mm - 1.000mm之间!"), false, row1),
      Table(name, id, 1093, "-0.25", "0", "255", "255.25",
            Row1("脉宽必须在:0.00 - 255.00之间(必须为0.25的整数倍), 单位:us!"), false, row1),
      Table(name, id, 1100, "-1", "0", "31", "32", Row1("脉间必须在:0 - 31之间!"), true, row1),
      Table(name, id, 1107, "-1", "0", "31", "32", Row1("分组脉宽必须在:0 - 31之间!"), true, row1),
      Table(name, id, 1108, "-1", "0", "31", "32", Row1("分组脉间必须在:0 - 31之间!"), true, row1),
      Table(name, id, 1142, "-1", "0", "250", "251", Row1("跟踪必须在:0 - 250之间!"), true, row1),
      Table(name, id, 1149, "-0.1", "0", "500", "500.1", Row1("限速必须在:0.0 - 500.0之间!"), false, row1),
  };
  for (const FieldRange& row : rows)
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& typed, UINT& templateId, bool& stayedOpen) {
      Press(in, typed, templateId, stayedOpen);
    });
}
