// The cut table's layouts and cells: the layout by skin and switch, columns per layout and
// language, the cell formats that differ between families, the codes the HF and KTRV rows put
// back, the key row, and the Dorum word normalisation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/CutTable.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"

namespace {
using T = CutTableFamily;

class CutTable : public ::testing::Test {
 protected:
  void SetUp() override { g_pLangStrings->FillChinese(); }
};

TEST_F(CutTable, LayoutBySkinThenSwitch) {
  const struct {
    DWORD skin, dorum;
    CutTableFamily layout;
    size_t columns;
  } cases[] = {{14, 1, T::HF, 11},      {10, 0, T::Tornas, 13},     {11, 0, T::KTRV, 5},
               {13, 1, T::Kimbel, 6},   {12, 1, T::Pellix, 13},     {17, 0, T::NewDatabase, 0},
               {50, 1, T::Hobrek, 10},  {8, 1, T::Dorum, 13},       {0, 0, T::Std, 13},
               {2, 3, T::Dorum, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin);
    EXPECT_EQ(c.layout, ChooseCutTableFamily(c.skin, c.dorum));
    EXPECT_EQ(c.columns, CutTableColumns(c.layout, 1).size());
    // Every row format of its own fills the columns after the label.
    CTrackParam r;
    const bool sharedRows = c.layout == T::Std || c.layout == T::NewDatabase;
    EXPECT_EQ(sharedRows ? 0 : c.columns - 1, CutTableCells(c.layout, r).size());
  }
}

TEST_F(CutTable, HeadingsAndWidthsByLanguage) {
  const struct {
    CutTableFamily layout;
    DWORD language;
    int column;
    const char* heading;
    int width;
  } cases[] = {{T::Dorum, 1, 0, "工步", 40},    {T::Dorum, 2, 0, "Num", 40},       {T::Dorum, 2, 4, "IP", 70},
               {T::KTRV, 1, 2, "组号", 80},     {T::KTRV, 3, 2, "PowerCode", 50},  {T::Kimbel, 1, 0, "序号", 40},
               {T::Pellix, 2, 4, "电流", 50},   {T::Std, 1, 12, "时间戳", 140},   {T::Tornas, 1, 9, "SV", 40},
               {T::ThreeBit, 2, 4, "放电码", 80}, {T::Skin2, 1, 2, "组号", 80},     {T::Skin2, 3, 2, "PowerCode", 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    const auto columns = CutTableColumns(c.layout, c.language);
    ASSERT_LT(size_t(c.column), columns.size());
    EXPECT_STREQ(c.heading, columns[c.column].heading);
    EXPECT_EQ(c.width, columns[c.column].width);
  }
}

// The speed limit 12.9 is rounded in the Dorum and Tornas layouts (the standard one cuts it, see
// the dialog's tests).
TEST_F(CutTable, SpeedLimitRounded) {
  const struct {
    CutTableFamily layout;
    size_t cell;  // index among the cells (column - 1)
    const char* shown;
  } cases[] = {{T::Dorum, 10, "13"}, {T::Tornas, 11, "13"}, {T::Kimbel, 4, "12.9"}, {T::HF, 7, "12"}};
  for (const auto& c : cases) {
    CTrackParam r;
    r.m_doLimitSpeed = 12.9;
    EXPECT_STREQ(c.shown, CutTableCells(c.layout, r).at(c.cell));
  }
}

TEST_F(CutTable, DorumWordFields) {
  CTrackParam r;
  r.m_dwBM0 = 0xFFFFFFFFu;  // every logical field 0
  const auto cells = CutTableCells(T::Dorum, r);
  for (size_t i = 3; i <= 8; ++i) EXPECT_STREQ(" 0", cells[i]) << i;
  // IP 9 (bits 14-11), HP 2, TT 3, FP 1, FON 5, SV1 bits 10,9,8 = 101 and bit 6 = 1: 11.
  const DWORD w = (9u << 11) | 2u | (3u << 20) | (1u << 4) | (5u << 16) | (5u << 8) | (1u << 6);
  r.m_dwBM0 = ~w;
  const auto set = CutTableCells(T::Dorum, r);
  const char* expected[] = {" 9", " 2", " 3", " 1", " 5", " 11"};
  for (size_t i = 0; i < 6; ++i) EXPECT_STREQ(expected[i], set[i + 3]) << i;
}

// Showing an out-of-range pulse code puts its default back into the record.
TEST_F(CutTable, HFAndKTRVRowsMendTheirCode) {
  CTrackParam r;
  r.m_dwPulseWidth = 20;
  CutTableCells(T::HF, r);
  EXPECT_EQ(9u, DWORD{r.m_dwPulseWidth});
  r.m_dwPulseWidth = 9;
  EXPECT_STREQ("0us", CutTableCells(T::KTRV, r).at(1));
  EXPECT_EQ(0u, DWORD{r.m_dwPulseWidth});
}

TEST_F(CutTable, KeyRow) {
  const struct {
    int wire, fluid, material, thickness, cuts, quality;
    const char *wireText, *fluidText, *materialText, *thicknessText, *cutsText, *qualityText;
    int count;
  } cases[] = {
      {0, 1, 4, 0, 6, 0, "      0.12", "油基液", "  硬质合金", "1 ～ 10", "7", "   粗", 7},
      {2, 0, 0, 11, 0, 2, "      0.20", "水基液", "  钢(硬)", "260 ～ 300", "1", "   细", 1},
      {9, 9, 9, 200, 7, 9, "      0.20", "水基液", "  钢(硬)", "1 ～ 20", "2", "   标准", 2},
      {1, 0, 1, 12, 1, 1, "      0.18", "水基液", "  钢(软)", "220 ～ 260", "2", "   标准", 2},
  };
  for (const auto& c : cases) {
    const DWORD key = (DWORD(c.wire) << 24) | (DWORD(c.fluid) << 20) | (DWORD(c.material) << 16) |
                      (DWORD(c.thickness) << 8) | (DWORD(c.cuts) << 4) | DWORD(c.quality);
    int count = 0;
    const auto cells = KeyTableCells(key, &count);
    ASSERT_EQ(6u, cells.size());
    EXPECT_STREQ(c.wireText, cells[0]);
    EXPECT_STREQ(c.fluidText, cells[1]);
    EXPECT_STREQ(c.materialText, cells[2]);
    EXPECT_STREQ(c.thicknessText, cells[3]);
    EXPECT_STREQ(c.cutsText, cells[4]);
    EXPECT_STREQ(c.qualityText, cells[5]);
    EXPECT_EQ(c.count, count);
  }
}

TEST_F(CutTable, NormalizeDorumHfWord) {
  const struct {
    DWORD in, out;
  } cases[] = {{0xFFFFFFFFu, 0xFFFFFFFFu}, {0xFFFFFFFBu, 0x003F7F7Fu}, {0x0008000Cu, 0x0008000Cu},
               {0x00000000u, 0x0008000Cu}, {0x12345678u, 0x003C567Cu}};
  for (const auto& c : cases) {
    CTrackParam r;
    r.m_dwBM0 = c.in;
    CDlgCmdEditPath::NormalizeDorumHfWord(r);
    EXPECT_EQ(c.out, DWORD{r.m_dwBM0}) << std::hex << c.in;
  }
}

// The power-code layouts no family selects: the 13 columns of the per-cut table and the 10 of the
// taper table, each cell the text of its nibble of m_dwBM0.
TEST_F(CutTable, PowerCodeLayouts) {
  g_pLangStrings->FillChineseExtra();
  CTrackParam r;
  r.m_doOffset = 0.125;
  r.m_doLimitSpeed = 12.9;
  const INT stamp[6] = {2024, 3, 4, 5, 6, 7};
  std::memcpy(r.m_nTime, stamp, sizeof stamp);
  // Pon 3, Poff 2, IP 4, height 1, fine VF 6, tension 0, coarse VF 9, MA 12.
  r.m_dwBM0 = 0xC9061423u;
  const struct {
    CutTableFamily layout;
    DWORD language;
    std::vector<std::string> headings;
    std::vector<int> widths;
    std::vector<std::string> cells;
  } cases[] = {
      {T::PowerCode, 2,
       {"工步", "余量(mm)", "脉宽(us)", "脉间距", "电流", "工件高度", "变频", "变频粗", "丝速", "钼丝张力", "限速",
        "时间戳", "M"},
       {40, 80, 60, 55, 55, 70, 40, 60, 40, 70, 40, 140, 140},
       {"0.125", "2.0uS", "5", "5", "   5-10mm", "7", "10", "", " 4 N", "", "", "M12"}},
      {T::PowerCode10, 1,
       {"工步", "余量(mm)", "脉宽(us)", "脉间距", "电流", "工件高度", "变频", "钼丝张力", "限速", "时间戳"},
       {40, 80, 60, 55, 55, 70, 40, 70, 40, 140},
       {"0.125", "2.0uS", "5", "5", "   5-10mm", "7", " 4 N", "12", "2024-03-04 05:06:07"}},
  };
  for (const auto& c : cases) {
    const auto columns = CutTableColumns(c.layout, c.language);
    ASSERT_EQ(c.headings.size(), columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      EXPECT_EQ(c.headings[i], std::string(columns[i].heading)) << i;
      EXPECT_EQ(c.widths[i], columns[i].width) << i;
    }
    const auto cells = CutTableCells(c.layout, r);
    ASSERT_EQ(c.cells.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(c.cells[i], std::string(cells[i])) << i;
  }
  // The taper table's headings in English.
  g_pLangStrings->FillEnglish();
  const char* english[] = {"Step", "Offset(mm)", "Ton(us)", "Toff", "IP", "H", "F", "N", "Speed", "TimeStamp"};
  const auto columns = CutTableColumns(T::PowerCode10, 2);
  ASSERT_EQ(std::size(english), columns.size());
  for (size_t i = 0; i < columns.size(); ++i) EXPECT_STREQ(english[i], columns[i].heading) << i;
  g_pLangStrings->FillChinese();
}

}  // namespace
