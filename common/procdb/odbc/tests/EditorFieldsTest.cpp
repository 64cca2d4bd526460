// The number cells of the process database editors' grids: each takes both ends of its range and
// refuses a value just beyond each end and a text that is no number, the editor staying open. The
// ranges are the codec's (the pulse width from 0, code -1; interval and group width any int,
// which the codec holds to the codes 0 to 31), the cut record's word (group interval, tracking,
// the 3-bit bytes and 16-bit times) and the database's integer column (speed limit); the allowance
// takes any finite number.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEdit.h"
#include "common/procdb/odbc/DlgDataBaseEdit3BitMursel.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum.h"
#include "common/procdb/odbc/DlgDataBaseEdit_V82.h"
#include "common/procdb/odbc/DlgDataBaseQuery.h"
#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "platform/mfc/ui/testing/FieldRangeTable.h"

using kes::ui::DialogAccess;
using kes::ui::testing::FieldRange;

namespace {
struct EditorFieldsTest : DbEditorTestBase {
  // Opens the editor, types the texts, presses OK and cancels the editor if it stayed open.
  void Press(CDialog& dlg, const std::vector<std::pair<int, std::string>>& typed, UINT& templateId,
             bool& stayedOpen) {
    kes::ui::testing::TypeAndPressOnce(driver, typed, IDOK, templateId, stayedOpen, [&] { dlg.DoModal(); });
  }
};

const std::string kNumber = "Please enter a number.", kInt = "Please enter an integer.";
const std::string kUInt = "Please enter a positive integer.";
const std::string kWord = "Please enter an integer between 0 and 2147483647.";
std::string Ints(int lo, int hi) {
  return "Please enter an integer between " + std::to_string(lo) + " and " + std::to_string(hi) + ".";
}
std::string Reals(const char* lo, const char* hi) {
  return std::string("Please enter a number between ") + lo + " and " + hi + ".";
}
// The speed limit goes into the database's 32-bit integer column.
const std::string kColumn = Reals("-2147483648", "2147483647");
FieldRange Finite(const char* dialog, UINT templateId, int field) {
  return {dialog, templateId, field, "-1e309", "-1e308", "1e308", "1e309", kNumber, kNumber, kNumber};
}
}  // namespace

TEST_F(EditorFieldsTest, GridCellsTakeTheEndsOfTheirRangeAndRefuseJustBeyondThem) {
  // The first row's cells of the plain editor: allowance 281, pulse width 282, interval 283, group
  // width 284, group interval 285, tracking 289, speed limit 1064; the other rows share the code.
  const std::vector<std::pair<int, const char*>> plainRow = {{282, "1"}, {283, "1"}, {284, "1"},
                                                             {285, "0"}, {289, "0"}, {1064, "0"}};
  const std::vector<std::pair<int, const char*>> dorumRow = {{282, "1"}, {283, "1"}, {289, "0"}, {1064, "0"}};
  const FieldRange rows[] = {
      Finite("plain", IDD_DB_EDIT_CN, 281),
      {"plain", IDD_DB_EDIT_CN, 282, "-0.25", "0", "536870912", "536870913", Reals("0", "536870912"),
       Reals("0", "536870912"), kNumber, plainRow},
      {"plain", IDD_DB_EDIT_CN, 283, "-2147483649", "-2147483648", "2147483647", "2147483648", kInt, kInt, kInt,
       plainRow},
      {"plain", IDD_DB_EDIT_CN, 284, "-2147483649", "-2147483648", "2147483647", "2147483648", kInt, kInt, kInt,
       plainRow},
      {"plain", IDD_DB_EDIT_CN, 285, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt, plainRow},
      {"plain", IDD_DB_EDIT_CN, 289, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt, plainRow},
      {"plain", IDD_DB_EDIT_CN, 1064, "-2147483648.001", "-2147483648", "2147483647", "2147483647.001", kColumn,
       kColumn, kNumber, plainRow},
      Finite("power code", IDD_DB_EDIT_V82, 281),
      {"power code", IDD_DB_EDIT_V82, 1064, "-2147483648.001", "-2147483648", "2147483647", "2147483647.001", kColumn,
       kColumn, kNumber},
      Finite("3-bit", IDD_DB_EDIT_3BIT, 281),
      {"3-bit", IDD_DB_EDIT_3BIT, 393, "-1", "0", "65535", "65536", Ints(0, 65535), Ints(0, 65535), kInt},
      {"3-bit", IDD_DB_EDIT_3BIT, 395, "-1", "0", "255", "256", Ints(0, 255), Ints(0, 255), kInt},
      {"3-bit", IDD_DB_EDIT_3BIT, 289, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt},
      {"3-bit", IDD_DB_EDIT_3BIT, 1064, "-2147483648.001", "-2147483648", "2147483647", "2147483647.001", kColumn,
       kColumn, kNumber},
      // The Dorum grid (its user-table editor shares it, with speeds beyond the plain controller's):
      // pulse width, tracking and speed limit as the database's columns hold them.
      Finite("Dorum", IDD_DB_EDIT_DORUM, 281),
      {"Dorum", IDD_DB_EDIT_DORUM, 282, "-0.25", "0", "536870912", "536870913", Reals("0", "536870912"),
       Reals("0", "536870912"), kNumber, dorumRow},
      {"Dorum", IDD_DB_EDIT_DORUM, 289, "-1", "0", "2147483647", "2147483648", kUInt, kWord, kUInt, dorumRow},
      {"Dorum", IDD_DB_EDIT_DORUM, 1064, "-2147483648.001", "-2147483648", "2147483647", "2147483647.001", kColumn,
       kColumn, kNumber, dorumRow},
  };
  for (const FieldRange& row : rows) {
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& typed, UINT& templateId, bool& stayedOpen) {
      const std::string name = row.dialog;
      if (name == "plain") {
        CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
        Press(dlg, typed, templateId, stayedOpen);
      } else if (name == "Dorum") {
        CDlgDataBaseEdit_Dorum dlg(IDD_DB_EDIT_DORUM, settings, texts, nullptr);
        Press(dlg, typed, templateId, stayedOpen);
      } else if (name == "power code") {
        CDlgDataBaseEdit_V82 dlg(IDD_DB_EDIT_V82, settings, texts, nullptr);
        Press(dlg, typed, templateId, stayedOpen);
      } else {
        CDlgDataBaseEdit3BitMursel dlg(settings, texts, nullptr);
        Press(dlg, typed, templateId, stayedOpen);
      }
    });
  }
}

// The Kimbel form hides the pulse, interval and group cells: they carry the record's values, which
// the user cannot change, so an old record's values there never hold OK up.
TEST_F(EditorFieldsTest, KimbelHiddenCellsCarryTheirValues) {
  CDlgDataBaseEdit_Kimbel dlg(IDD_DB_EDIT_KIMBEL_CN, settings, texts, nullptr);
  dlg.m_nTimes = 1;
  dlg.m_oTrackParam[0].m_dwPulseWidth = 0xFFFFFFFFu;  // an old record's code of 0 us
  dlg.m_oTrackParam[0].m_dwPulseInterval = 40;
  ASSERT_EQ(IDOK, Run(dlg, [](DialogAccess& d) { Click(d, IDOK); }));
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwPulseWidth}, 0xFFFFFFFFu);
}

// The set's header as Add checks it (the user table chosen), with the set's own messages; the
// efficiency and roughness take any finite number.
TEST_F(EditorFieldsTest, HeaderFieldsOnAdd) {
  const std::vector<std::pair<int, const char*>> header = {{347, "2999"}, {348, "0.18"}, {349, "40"}, {351, "0.1"}};
  const UINT id = IDD_DB_EDIT_CN;
  const FieldRange rows[] = {
      {"plain", id, 347, "0", "1", "3000", "3001", "工艺号必须在1到3000之间!", "工艺号必须在1到3000之间!", kInt, header},
      {"plain", id, 348, "0.049", "0.05", "0.5", "0.501", "钼丝直径必须在0.05 到 0.5mm之间!",
       "钼丝直径必须在0.05 到 0.5mm之间!", kNumber, header},
      {"plain", id, 349, "0.099", "0.1", "2000", "2000.001", "工件厚度必须在0.1到2000mm之间!",
       "工件厚度必须在0.1到2000mm之间!", kNumber, header},
      {"plain", id, 351, "0.049", "0.05", "0.15", "0.151", "钼丝补偿值在0.05到0.15之间!", "钼丝补偿值在0.05到0.15之间!",
       kNumber, header},
      {"plain", id, 356, "-1e309", "-1e308", "1e308", "1e309", kNumber, kNumber, kNumber, header},
      {"plain", id, 357, "-1e309", "-1e308", "1e308", "1e309", kNumber, kNumber, kNumber, header},
  };
  for (const FieldRange& row : rows)
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& typed, UINT& templateId, bool& stayedOpen) {
      CDlgDataBaseEdit dlg(id, settings, texts, nullptr);
      // Add keeps the editor open either way: its message tells the refusal.
      kes::ui::testing::TypeAndPressOnce(
          driver, typed, 244, templateId, stayedOpen, [&] { dlg.DoModal(); },
          [](DialogAccess& d) { Pick(d, 252, 1); });  // the user table
    });
}

// The query's bounds take any finite number (they only narrow the lists); the new set's header
// takes the ranges of the set's check, with its own messages.
TEST_F(EditorFieldsTest, QueryBoundsAndNewSetHeader) {
  const std::vector<std::pair<int, const char*>> header = {{346, "2999"}, {347, "0.18"}, {348, "40"}, {351, "0.1"}};
  const UINT query = IDD_DB_QUERY_CN, set = IDD_DB_LINENAME_CN;
  const FieldRange rows[] = {
      Finite("query", query, 1081),
      Finite("query", query, 1082),
      Finite("query", query, 1083),
      Finite("query", query, 1084),
      Finite("query", query, 1035),
      Finite("query", query, 1036),
      {"new set", set, 346, "0", "1", "3000", "3001", "工艺号必须在1到3000之间!", "工艺号必须在1到3000之间!", kInt,
       header},
      {"new set", set, 347, "0.049", "0.05", "0.5", "0.501", "钼丝直径必须在0.05 到 0.5mm之间!",
       "钼丝直径必须在0.05 到 0.5mm之间!", kNumber, header},
      {"new set", set, 348, "0.099", "0.1", "2000", "2000.001", "工件厚度必须在0.1到2000mm之间!",
       "工件厚度必须在0.1到2000mm之间!", kNumber, header},
      {"new set", set, 351, "0.049", "0.05", "0.15", "0.151", "钼丝补偿值在0.05到0.15之间!",
       "钼丝补偿值在0.05到0.15之间!", kNumber, header},
  };
  // The query's bounds are enabled by clearing their "ignore" checks.
  store.filter.m_bIgnoreHeight = store.filter.m_bIgnoreEfficiency = store.filter.m_bIgnoreRoughness = FALSE;
  for (const FieldRange& row : rows) {
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& typed, UINT& templateId, bool& stayedOpen) {
      if (std::string(row.dialog) == "query") {
        CDlgDataBaseQuery dlg(query, settings, nullptr);
        Press(dlg, typed, templateId, stayedOpen);
      } else {
        CDlgDataLineName dlg(set, texts, "Q:\\D", nullptr);
        Press(dlg, typed, templateId, stayedOpen);
      }
    });
  }
}

// A cut record handed in with a pulse width, interval and speed limit beyond the cells' ranges
// (an old set) shows them as they are; OK refuses them until they are typed in range, so that no
// wrapped code or overflowed speed reaches the cut record or the database.
TEST_F(EditorFieldsTest, SpeedLimitTheDatabaseColumnCannotHoldNeverReachesIt) {
  CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
  dlg.m_nTimes = 1;
  dlg.m_oTrackParam[0].m_doLimitSpeed = 1e12;
  dlg.m_oTrackParam[0].m_dwPulseWidth = 3;
  const std::vector<int> before = Numbers(FALSE);
  ASSERT_EQ(IDCANCEL, Run(dlg, [&](DialogAccess& d) {
              ValidHeader(d, "9");
              Set(d, 282, "-0.25");
              Click(d, 244);  // Add: refused by the pulse width
              Set(d, 282, "1");
              Click(d, 244);  // Add: refused by the speed limit shown
              Click(d, IDCANCEL);
            }));
  // The tab page read the cells too: the speed limit shown is refused there first.
  const std::vector<std::string> expected = {kColumn, Reals("0", "536870912"), kColumn};
  EXPECT_EQ(expected, driver.MessageBoxTexts());
  EXPECT_EQ(before, Numbers(FALSE));
}

// The grid's interval and group width go through the codec, which holds them to the codes 0 to 31
// (0 and 1 give 0, 33 and -5 give 31), and a speed limit of 1000 reaches the cut record as typed.
TEST_F(EditorFieldsTest, IntervalAndGroupWidthCellsGiveTheCodecsCodes) {
  const struct {
    const char* typed;
    DWORD code;
  } cases[] = {{"0", 0}, {"1", 0}, {"7", 6}, {"32", 31}, {"33", 31}, {"-5", 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
    dlg.m_nTimes = 1;
    ASSERT_EQ(IDOK, Run(dlg, [&](DialogAccess& d) {
                Set(d, 283, c.typed);
                Set(d, 284, c.typed);
                Set(d, 1064, "1000");
                Click(d, IDOK);
              }));
    EXPECT_TRUE(driver.MessageBoxTexts().empty());
    EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwPulseInterval}, c.code);
    EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwPulse_GroupWidth}, c.code);
    EXPECT_EQ(double{dlg.m_oTrackParam[0].m_doLimitSpeed}, 1000.0);
  }
}
