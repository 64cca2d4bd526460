// The cut-table helpers: layouts, row fillers, the one-maker value lists and the process label.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/procdb/SwitchWord.h"
#include "platform/win/codec.h"
#include "platform/win/win32.h"
#include "plugin/procdb/makers/CutTable.h"
#include "plugin/procdb/makers/ExpertLists.h"
#include "plugin/procdb/makers/HFWord.h"
#include "plugin/procdb/makers/tests/MakersTestEnv.h"

namespace {
// Checks the helpers that show a cut as text, using real Windows list and combo controls on popup
// windows that are never shown. The list tests share one path: strip the columns, let an Init
// function build a layout, add seven empty rows, let a fill function write one row, then read the
// cells back and compare. The combo tests fill a box and send codes through the set and get
// helpers in both directions. Captions are Chinese, so their texts are loaded before a list is
// built, and layouts that depend on configuration are tested by changing the global skin and data
// path.
struct CutTableTest : ::testing::Test {
  CWnd parent;
  CListCtrl list;
  void SetUp() override {
    LoadChineseTexts();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, CRect(0, 0, 600, 300), nullptr, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 600, 300), &parent, 100));
  }
  // A list of the layout's columns with seven empty rows.
  void Rows() {
    // Valid cut indices are 0 to 6; RowFillers expects -1 and 7 to be refused.
    for (int i = 0; i < 7; ++i) list.InsertItem(i, "");
  }
  // Starts at column 1 and leaves out the step column, so index n of the result is list column n +
  // 1.
  std::vector<std::string> Row(int row) {
    std::vector<std::string> out;
    for (int c = 1; c < list.GetColumnCount(); ++c) out.push_back(static_cast<LPCTSTR>(list.GetItemText(row, c)));
    return out;
  }
  std::vector<std::pair<std::string, int>> Columns() {
    std::vector<std::pair<std::string, int>> out;
    for (int c = 0; c < list.GetColumnCount(); ++c) {
      // Cleared for each column, so a heading that cannot be read comes back empty and not as the
      // previous one.
      char text[64] = {};
      LVCOLUMN col{};
      col.mask = LVCF_TEXT;
      col.pszText = text;
      col.cchTextMax = sizeof text;
      list.GetColumn(c, &col);
      out.emplace_back(text, list.GetColumnWidth(c));
    }
    return out;
  }
};

// The values are picked so that the conversions show. In the HF row interval 7 reads 8 and group
// width 3 reads 4 (code plus one), group interval 2 stays 2, and channel code 0x7 reads 3 for its
// three set bits.
CTrackParam SampleCut() {
  CTrackParam p;
  p.m_doOffset = 0.125;
  p.m_dwPulseWidth = 11;  // 3.00 us
  p.m_dwPulseInterval = 7;
  p.m_dwPulse_GroupWidth = 3;
  p.m_dwPulse_GroupInterval = 2;
  p.m_dwHFChannelCode = 0x7;
  p.m_dwSilkSpeed = 2;
  p.m_dwHFVoltage = 1;
  p.m_dwVFSpeed = 85;
  p.m_doLimitSpeed = 2.5;
  p.m_dwSwitchCode = 6;
  // Year, month, day, hour, minute and second, copied as raw INTs onto the fields that start at
  // m_nTime; the rows print them as 2024-03-09 08:05:00.
  const INT stamp[6] = {2024, 3, 9, 8, 5, 0};
  std::memcpy(p.Bytes() + offsetof(CTrackParam, m_nTime), stamp, sizeof stamp);
  const std::string remark = kes::Utf8ToGbk("精修");
  // The remark takes four bytes in GBK. Clearing the field first leaves a zero behind them to end
  // the string.
  std::memset(p.m_szRemark, 0, sizeof p.m_szRemark);
  std::memcpy(p.m_szRemark, remark.data(), remark.size());
  return p;
}
}  // namespace

TEST_F(CutTableTest, LayoutsHaveTheirHeadingsAndWidths) {
  using Cols = std::vector<std::pair<std::string, int>>;
  const struct {
    const char* name;
    void (*init)(CListCtrl&);
    Cols columns;
  } cases[] = {
      {"Std13", InitListColumns_Std13,
       {{"工步", 40}, {"余量(mm)", 80}, {"脉宽(us)", 60}, {"脉间距", 55}, {"分组脉宽", 70}, {"分组脉间距", 80},
        {"功放", 40}, {"丝速", 40}, {"电压", 40}, {"跟踪", 40}, {"限速", 40}, {"备注", 80}, {"时间戳", 140}}},
      {"Dorum16", InitListColumns_Dorum16,
       {{"工步", 80}, {"余量(mm)", 60}, {"ON", 60}, {"OFF", 40}, {"IP", 40}, {"HP", 40}, {"Q", 55}, {"TT", 55},
        {"FP", 40}, {"FON", 55}, {"SV1", 40}, {"SV2", 40}, {"XS", 50}, {"YS", 40}, {"L", 30}, {"C", 30}}},
      {"Type2", InitListColumns_Type2, {{"工步", 40}, {"余量(mm)", 80}, {"组号", 80}}},
      {"Alt13", InitListColumns_Alt13,
       {{"工步", 40}, {"余量(mm)", 70}, {"脉宽(us)", 60}, {"脉间距", 55}, {"组数", 40}, {"组间", 40},
        {"负脉宽", 60}, {"功放", 40}, {"高压", 40}, {"SV", 40}, {"丝速", 40}, {"跟踪", 40}, {"限速", 40}}},
      {"NewDatabase", InitListColumns_NewDatabase,
       {{"工步", 40}, {"余量(mm)", 65}, {"工件高度", 65}, {"脉宽(us)", 65}, {"脉间", 45}, {"峰值电流", 65},
        {"H/A伺服", 65}, {"间隙电压", 65}, {"钼丝张力(N)", 80}, {"切割材料", 75}, {"丝速", 40}, {"跟踪", 40},
        {"限速", 40}, {"时间戳", 120}}},
      {"PowerCode", InitListColumns_PowerCode,
       {{"工步", 40}, {"余量(mm)", 80}, {"脉宽(us)", 60}, {"脉间距", 55}, {"电流", 55}, {"工件高度", 70},
        {"变频", 40}, {"变频粗", 60}, {"丝速", 40}, {"钼丝张力", 70}, {"限速", 40}, {"时间戳", 140}, {"M", 140}}},
      {"DBKey", InitListColumns_DBKey,
       {{"项", 60}, {"钼丝直径(mm)", 100}, {"加工液", 60}, {"材料", 80}, {"厚度(mm)", 80}, {"次数", 60},
        {"粗糙度", 60}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (list.GetColumnCount() > 0) list.DeleteColumn(0);
    // The previous case's columns are gone by now, so the comparison covers the number, order,
    // headings and pixel widths of this layout alone.
    c.init(list);
    EXPECT_EQ(Columns(), c.columns);
  }
}

// The skin is decided before the controller's file: skin 2 gives the three-column layout even with
// the switch at 1. With skin 0 a switch of 1 gives the sixteen Dorum columns, while 2 or a missing
// file gives a five-column layout.
TEST_F(CutTableTest, ByConfigFollowsTheSkinAndTheControllersSwitch) {
  ScratchDir dir("byconfig");
  const CString saved = g_pLangStrings->m_strDataPath;
  g_pLangStrings->m_strDataPath = dir.path.string().c_str();
  const struct {
    const char* name;
    DWORD skin;
    const char* key;  // nullptr: no Quorlan.INI
    int columns;
    const char* third;
  } cases[] = {
      {"no controller file", 0, nullptr, 5, "跟踪"}, {"switch 1", 0, "1", 16, "ON"}, {"switch 2", 0, "2", 5, "跟踪"},
      {"skin 2 first", 2, "1", 3, "组号"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutScope skin(c.skin);
    // Each case starts without the file; otherwise the key written by an earlier case would still
    // be read.
    std::filesystem::remove(dir.path / "Quorlan.INI");
    if (c.key) {
      CString ini;
      ini.Format("%s\\Quorlan.INI", static_cast<LPCTSTR>(g_pLangStrings->m_strDataPath));
      // A full path is needed here, because the profile functions look for a bare file name in the
      // Windows folder. The call creates the file if it does not exist.
      WritePrivateProfileString("General", "m_dwDorum_DB15_Txd_Enable", c.key, ini);
    }
    while (list.GetColumnCount() > 0) list.DeleteColumn(0);
    InitListColumns_ByConfig(list);
    EXPECT_EQ(list.GetColumnCount(), c.columns);
    EXPECT_EQ(Columns()[2].first, c.third);
  }
  // The path is global, so it must be put back before the scratch folder goes out of use.
  g_pLangStrings->m_strDataPath = saved;
}

// Runs the fillers that share one signature through the same checks. Skin 2 makes the short row
// drop tracking and speed limit, so group number 6 moves up from the fourth text to the second.
// IsCutIndexValid stands in as the filler for Alt13: it accepts the index and leaves the row
// empty.
TEST_F(CutTableTest, RowFillers) {
  const CTrackParam cut = SampleCut();
  using Texts = std::vector<std::string>;
  const struct {
    const char* name;
    DWORD skin;
    void (*init)(CListCtrl&);
    BOOL (*fill)(int, const CTrackParam&, CListCtrl&);
    Texts row;
  } cases[] = {
      {"HF", 0, InitListColumns_Std13, FillListRow_HF,
       {"0.125", "3.00", "8", "4", "2", "3", "2", "高压", "85", "2", "精修", "2024-03-09 08:05:00"}},
      {"Short", 0, InitListColumns_Std13, FillListRow_Short,
       {"0.125", "85", "2", "6", "2024-03-09 08:05:00", "", "", "", "", "", "", ""}},
      {"Short, skin 2", 2, InitListColumns_Std13, FillListRow_Short,
       {"0.125", "6", "2024-03-09 08:05:00", "", "", "", "", "", "", "", "", ""}},
      {"Type2", 0, InitListColumns_Type2, FillListRow_Type2, {"0.125", "6"}},
      {"Alt13 writes nothing", 10, InitListColumns_Alt13, IsCutIndexValid,
       {"", "", "", "", "", "", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutScope skin(c.skin);
    list.DeleteAllItems();
    while (list.GetColumnCount() > 0) list.DeleteColumn(0);
    c.init(list);
    // Rows come after the columns, because the cell texts belong to the columns of the layout
    // being tested.
    Rows();
    EXPECT_TRUE(c.fill(3, cut, list));
    EXPECT_EQ(Row(3), c.row);
    // The two indices just outside the range on either side.
    for (int bad : {-1, 7}) {
      EXPECT_FALSE(c.fill(bad, cut, list));
    }
    EXPECT_EQ(Row(2), Texts(c.row.size(), ""));  // no other row written
  }
}

TEST_F(CutTableTest, DorumRowReadsTheInvertedSwitchWordAndRoundsTheSpeedLimit) {
  InitListColumns_Dorum16(list);
  Rows();
  CTrackParam cut = SampleCut();
  // Read back through the row, 2 is HP, 1 is FP, 9 is SV1, 12 is IP, 5 is FON and 3 is TT. The
  // other cells come from plain cut fields: 85 is the tracking, and the speed limit 2.5 shows as 3
  // where the HF row shows 2.
  cut.m_dwBM0 = BuildSwitchWord(2, 0, 0, 1, 9, 12, 5, 0, 3);
  ASSERT_TRUE(FillListRow_Dorum(0, cut, list));
  const std::vector<std::string> want = {"0.125", "3.000", "8", " 12", " 2", " 0", " 3", " 1", " 5", " 9",
                                         "85",    "3",     "2", " 0",  " 0"};
  EXPECT_EQ(Row(0), want);
  // Bit 7 belongs to no value; L, C and Q read from bits 2, 3 and 19.
  cut.m_dwBM0 ^= 1u << 7;
  ASSERT_TRUE(FillListRow_Dorum(1, cut, list));
  EXPECT_EQ(Row(1), want);
  // The word is stored inverted, so clearing a bit turns its value from 0 to 1. In the row, L is
  // index 13, C is 14 and Q is 5.
  cut.m_dwBM0 &= ~((1u << 2) | (1u << 3) | (1u << 19));
  ASSERT_TRUE(FillListRow_Dorum(2, cut, list));
  EXPECT_EQ(Row(2)[13], " 1");
  EXPECT_EQ(Row(2)[14], " 1");
  EXPECT_EQ(Row(2)[5], " 1");
}

TEST_F(CutTableTest, NewDatabaseRowShowsTheGeneratorWords) {
  InitListColumns_NewDatabase(list);
  Rows();
  CTrackParam cut = SampleCut();
  DWORD w1 = 0, w2 = 0;
  // The codes go in as thickness 9, pulse width 17, interval 10, peak 5, servo 1, gap 6, tension
  // 12 and material 3. The row must show these (650-800, 4.0, 6.00 and so on) and not the sample's
  // own pulse width 11 and interval 7.
  Pack_HFWord(9, 17, 10, 5, 1, 6, 12, 3, w1, w2);
  cut.m_dwBM0 = w1;
  cut.m_dwBM1 = w2;
  ASSERT_TRUE(FillListRow_NewDatabase(6, cut, list));
  EXPECT_EQ(Row(6), (std::vector<std::string>{"0.125", "650-800", " 4.0", "6.00", "  6", "手动伺服", "  7", "15",
                                              "      铸铝    ", "2", "85", "2", "2024-03-09 08:05:00"}));
  // A wire speed outside the list leaves its column empty.
  cut.m_dwSilkSpeed = 9;
  // Row 5 has not been written before, so an empty cell cannot hide a text left by the first fill.
  // Index 9 is the wire speed column.
  ASSERT_TRUE(FillListRow_NewDatabase(5, cut, list));
  EXPECT_EQ(Row(5)[9], "");
}

TEST_F(CutTableTest, PowerCodeRow) {
  InitListColumns_PowerCode(list);
  Rows();
  CTrackParam cut = SampleCut();
  // Each hex digit equals its own position, so a field read from the wrong digit gives a wrong
  // text. Height 3 reads 20-40mm, tension 5 reads 14 N, and 1VF 4 and 2VF 6 read 5 and 7, one
  // above their codes.
  cut.m_dwBM0 = 0x76543210u;  // Pon 0, Poff 1, IP 2, Height 3, 1VF 4, Tension 5, 2VF 6, MA 7
  ASSERT_TRUE(FillListRow_PowerCode(0, cut, list));
  EXPECT_EQ(Row(0), (std::vector<std::string>{"0.125", "0.8uS", "4", "3", "  20-40mm", "5", "7", "2", "14 N", "2",
                                              "精修", "M7"}));
}

// From the top, the key holds wire, fluid and material, two hex digits of thickness, then cuts and
// roughness. In 0x01140A32 these are 1, 1, 4, 0A, 3 and 2, giving 0.18, oil, carbide, 260 to 300,
// 3 + 1 = 4 cuts and fine. In 0x0F2F1F75 the digits are out of range and fall back to defaults:
// wire 0.20, two cuts and the first entry elsewhere.
TEST_F(CutTableTest, DBKeyRowSetsTheCutCount) {
  InitListColumns_DBKey(list);
  Rows();
  const struct {
    DWORD key;
    std::vector<std::string> row;
    int cuts;
  } cases[] = {
      {0x00000000u, {"      0.12", "水基液", "钢(硬)", "1 ～ 20", "1", "粗"}, 1},
      {0x01140A32u, {"      0.18", "油基液", "硬质合金", "260 ～ 300", "4", "细"}, 4},
      {0x0F2F1F75u, {"      0.20", "水基液", "钢(硬)", "1 ～ 20", "2", "粗"}, 2},
      {0x02040162u, {"      0.20", "水基液", "硬质合金", "20 ～ 40", "7", "细"}, 7},
  };
  for (const auto& c : cases) {
    // Preset to a value that is no cut count, so the check proves that the filler wrote it.
    int cuts = -1;
    EXPECT_TRUE(FillListRow_DBKey(c.key, &cuts, list));
    EXPECT_EQ(Row(0), c.row) << std::hex << c.key;
    EXPECT_EQ(cuts, c.cuts);
  }
}

// The label is cuts and material code, the lower bound of the thickness class, then the number:
// class 2 starts at 20, class 9 at 650. Material 8 and class 10 are outside the lists and read as
// S and 0. In the last row cuts, material and thickness count by their low byte: 259, 257 and 258
// act as 3, 1 and 2.
TEST(ProcessLabel, Table) {
  const struct {
    int cuts, material, thickness, number;
    const char* label;
  } cases[] = {
      {3, 1, 2, 7, "3Co-20-7"}, {1, 0, 0, 1, "1S-0-1"},     {7, 7, 9, 120, "7Sp2-650-120"},
      {2, 8, 10, 3, "2S-0-3"},  {259, 257, 258, 4, "3Co-20-4"},
  };
  for (const auto& c : cases) {
    CString label;
    Format_ProcessLabel(label, c.cuts, c.material, c.thickness, c.number);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(label)), c.label);
  }
}

TEST(ExpertTexts, CodesOutsideTheListsAndSharedTexts) {
  CString t;
  GetText_PulseWidth(t, 8);
  EXPECT_EQ(std::string(static_cast<LPCTSTR>(t)), " 0.8");
  GetText_PulseWidth(t, 16);
  EXPECT_EQ(std::string(static_cast<LPCTSTR>(t)), " 2.0");
  struct Case {
    const char* name;
    void (*get)(CString&, int);
    int code;
    const char* text;  // from "kept"
  };
  // Getters differ on a code outside their list. Most leave the caller's string as it was, but
  // material 8 and thickness 10 fall back to the first entry. Tension 14 reads 18 because the list
  // skips from 16 to 18 to 20.
  const Case cases[] = {
      {"pulse width 32", GetText_PulseWidth, 32, "kept"},     {"interval 16", GetText_Interval, 16, "kept"},
      {"interval 15", GetText_Interval, 15, "9.00"},          {"peak 12", GetText_PeakCurrent, 12, "kept"},
      {"peak 9", GetText_PeakCurrent, 9, "10"},               {"servo 2", GetText_Servo, 2, "kept"},
      {"gap 16", GetText_GapVoltage, 16, "kept"},             {"tension 14", GetText_WireTension, 14, "18"},
      {"tension -1", GetText_WireTension, -1, "kept"},        {"wire speed 6", GetText_WireSpeed, 6, "6"},
      {"wire speed 7", GetText_WireSpeed, 7, "kept"},         {"material 8", GetText_Material, 8, "    模具钢  "},
      {"material 5", GetText_Material, 5, "硬质合金  "},      {"thickness 10", GetText_ThicknessClass, 10, "  0- 10"},
      {"thickness 4", GetText_ThicknessClass, 4, " 80-150"},
  };
  for (const Case& c : cases) {
    CString text = "kept";
    c.get(text, c.code);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(text)), c.text) << c.name;
  }
}

namespace {
// AddString would reorder entries in a sorted box, while inserting at an index does not. The order
// matters because codes are worked out from the entry's index.
struct ComboTest : ::testing::Test {
  CWnd parent;
  CComboBox combo;
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    // Sorted on purpose: the fillers keep their own order all the same.
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 100, 200), &parent, 50));
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (int i = 0; i < combo.GetCount(); ++i) {
      CString s;
      combo.GetLBText(i, s);
      out.push_back(static_cast<LPCTSTR>(s));
    }
    return out;
  }
};
}  // namespace

TEST_F(ComboTest, FixedListsAreAppendedInTheirOrder) {
  FillCombo_WireTension(combo);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "10", "11", "12", "13", "14",
                                                  "15", "16", "18", "20"}));
  // These fillers append, so the box is emptied between lists. The fillers that depend on the
  // thickness class, tested further down, are called again without a reset and still leave just
  // their own entries.
  combo.ResetContent();
  FillCombo_Material(combo);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"模具钢", "紫铜", "黄铜", "铸铝", "合金铝", "硬质合金", "特殊材料1",
                                                  "特殊材料2"}));
  combo.ResetContent();
  FillCombo_Servo(combo);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"自动伺服", "手动伺服"}));
  SetCombo_Servo(combo, 5);  // no such entry: the first
  EXPECT_EQ(combo.GetCurSel(), 0);
  combo.ResetContent();
  FillCombo_ThicknessClass(combo);
  EXPECT_EQ(combo.GetCount(), 10);
  combo.ResetContent();
  FillCombo_GapVoltage(combo);
  EXPECT_EQ(combo.GetCount(), 16);
  combo.ResetContent();
  FillCombo_WireSpeed(combo);
  // The box offers 0 to 3, although GetText_WireSpeed also knows codes up to 6.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"0", "1", "2", "3"}));
}

// Codes 0 to 31 form four groups of eight, and class and cut together choose the group on offer.
// Class 4 at cut 1 and class 5 at cut 2 both get base 16, so its third entry (index 2) stands for
// code 18.
TEST_F(ComboTest, PulseWidthGroupsByClassAndCut) {
  const struct {
    int cls, cut;
    int base;
    const char* first;
  } cases[] = {{0, 0, 24, "5"},  {4, 1, 16, "2"}, {2, 2, 8, "0.8"}, {3, 3, 0, "0.4"}, {0, 4, 24, "5"},
               {5, 2, 16, "2"},  {9, 3, 8, "0.8"}, {7, 4, 0, "0.4"}, {6, 6, 24, "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "class " << c.cls << " cut " << c.cut);
    FillCombo_PulseWidth(combo, c.cls, c.cut);
    ASSERT_EQ(combo.GetCount(), 8);
    EXPECT_EQ(Entries()[0], c.first);
    // Every entry stores the group base plus its index, and every such code selects it again;
    // the entry's value is the text of the code.
    for (int i = 0; i < 8; ++i) {
      combo.SetCurSel(i);
      int code = -1;
      GetCombo_PulseWidth(code, combo, c.cls, c.cut);
      EXPECT_EQ(code, c.base + i);
      // Drops the selection, so that the check below can pass only if the code itself selects the
      // entry again.
      combo.SetCurSel(-1);
      SetCombo_PulseWidth(combo, code, c.cls, c.cut);
      EXPECT_EQ(combo.GetCurSel(), i);
      CString text;
      GetText_PulseWidth(text, code);
      // Compared as numbers, because the two texts differ in form: code 16 reads 2.0 with a
      // leading blank in one and 2 in the other.
      EXPECT_DOUBLE_EQ(std::atof(text), std::atof(Entries()[i].c_str()));
    }
  }
  // Outside the classes nothing is listed and codes stay.
  FillCombo_PulseWidth(combo, 10, 0);
  EXPECT_EQ(combo.GetCount(), 0);
  int code = 13;
  GetCombo_PulseWidth(code, combo, 10, 0);
  EXPECT_EQ(code, 13);
  // Without a selection the code stays as it is.
  FillCombo_PulseWidth(combo, 1, 0);
  combo.SetCurSel(-1);
  GetCombo_PulseWidth(code, combo, 1, 0);
  EXPECT_EQ(code, 13);
}

// Higher classes lose the short intervals: the list starts at code start and runs to 15, so class
// 6 has 16 - 4 = 12 entries and index 0 means code 4. Class 10 is outside the classes: its
// interval list is empty, but its peak list has the same four entries as class 0.
TEST_F(ComboTest, IntervalAndPeakCurrentListsByClass) {
  const struct {
    int cls, start, peaks;
  } cases[] = {{0, 0, 4}, {1, 0, 9}, {2, 0, 12}, {3, 1, 12}, {4, 2, 12}, {5, 3, 12},
               {6, 4, 12}, {7, 5, 12}, {8, 6, 12}, {9, 6, 12}, {10, -1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "class " << c.cls);
    FillCombo_Interval(combo, c.cls);
    if (c.start < 0) {
      EXPECT_EQ(combo.GetCount(), 0);
    } else {
      ASSERT_EQ(combo.GetCount(), 16 - c.start);
      for (int i = 0; i < combo.GetCount(); ++i) {
        combo.SetCurSel(i);
        int code = -1;
        GetCombo_Interval(code, combo, c.cls);
        EXPECT_EQ(code, c.start + i);
        CString text;
        GetText_Interval(text, code);
        EXPECT_DOUBLE_EQ(std::atof(text), std::atof(Entries()[i].c_str()));
      }
      SetCombo_Interval(combo, c.start - 1, c.cls);  // below the list: the first entry
      EXPECT_EQ(combo.GetCurSel(), 0);
    }
    FillCombo_PeakCurrent(combo, c.cls);
    EXPECT_EQ(combo.GetCount(), c.peaks);
    // Peak codes equal the list index, so the last entry must come back unchanged.
    SetCombo_PeakCurrent(combo, c.peaks - 1);
    int peak = -1;
    GetCombo_Selection(peak, combo);
    EXPECT_EQ(peak, c.peaks - 1);
  }
}
