// The words of the DB15 process database's user-table editor: the process key of six options
// (and the indices the option cascade filters by), the generator word of a cut with L, C and Q
// packed as given, and the key lists that mirror the key column.
#include <gtest/gtest.h>

#include "common/procdb/SwitchWord.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"
#include "common/procdb/odbc/DorumOptions.h"

namespace {
using Dlg = CDlgDataBaseEdit_Dorum_DBUser;

TEST(DorumProcessKeyTest, OptionsPackIntoTheKeyAndItsText) {
  const struct {
    DorumOptionValues v;
    DWORD key;
  } cases[] = {
      {{0.18, "水基液", "钢(硬)", 30, 2, 3.2}, 16777745u},
      {{0.12, "油基液", "硬质合金", 280, 4, 1.6}, 1313586u},
      {{0.2, "水基液", "铜", 5, 1, 6.4}, 0x02020000u},
      {{0.20000001, "油基液", "铝", 10, 7, 6.4}, 0x02130160u},
      // Values off the tables: wire class 1, fluid and material 0, thickness 2, cuts 1, roughness 1.
      {{0.19, "水基液体", "钢", 12, 0, 3.3}, 0x01000211u},
      // 245 mm is shown for a stored thickness index 12 but encodes as 30 mm.
      {{0.12, "水基液", "钢(软)", 245, 3, 3.2}, 0x00010221u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DorumProcessKey(c.v), c.key) << (LPCTSTR)c.v.material << " " << c.v.thickness;
    EXPECT_EQ(Dlg::Calc_ProcessKey(c.v.wire, c.v.fluid, c.v.material, c.v.thickness, c.v.cuts, c.v.roughness), c.key);
  }
  CString text;
  text.Format("%u", Dlg::Calc_ProcessKey(0.18, "水基液", "钢(硬)", 30, 2, 3.2));
  EXPECT_EQ(std::string(text), "16777745");
}

TEST(DorumProcessKeyTest, CascadeIndicesDifferOnlyInTheUnknownThickness) {
  const DorumOptionValues known{0.12, "油基液", "硬质合金", 280, 4, 1.6};
  const tagDBKeyFields a = DorumOptionIndices(known, 1), b = DorumOptionIndices(known, 2);
  EXPECT_EQ((std::vector<int>{a.m_nWire, a.m_nFluid, a.m_nMaterial, a.m_nThickness, a.m_nCuts, a.m_nQuality}),
            (std::vector<int>{0, 1, 4, 11, 3, 2}));
  EXPECT_EQ(b.m_nThickness, a.m_nThickness);
  const DorumOptionValues unknown{0.12, "油基液", "硬质合金", 245, 4, 1.6};
  EXPECT_EQ(DorumOptionIndices(unknown, 1).m_nThickness, 1);
  EXPECT_EQ(DorumOptionIndices(unknown, 2).m_nThickness, 2);
}

TEST(DorumProcessKeyTest, PackAndUnpackAreTheKeyWord) {
  int f[6] = {};
  const DWORD key = Dlg::Pack_ProcessKey(1, 2, 3, 300, 1, 2);
  EXPECT_EQ(key, DBKey_Pack(1, 2, 3, 300, 1, 2));
  Dlg::Unpack_ProcessKey(key, f[0], f[1], f[2], f[3], f[4], f[5]);
  EXPECT_EQ((std::vector<int>(f, f + 6)), (std::vector<int>{1, 2, 3, 300 & 255, 1, 2}));
}

TEST(DorumProcessKeyTest, KeyTextsReadAsTheirLeadingNumber) {
  const struct {
    const char* text;
    DWORD key;
  } cases[] = {{"16777745", 16777745u}, {"16777745 ", 16777745u}, {"016777745", 16777745u}, {"", 0u}, {"abc", 0u}};
  for (const auto& c : cases) EXPECT_EQ(DorumKeyOfText(c.text), c.key) << c.text;
}

TEST(DorumOptionTablesTest, KeyIndicesNameTheirBoxes) {
  const struct {
    int group, index, box;
  } cases[] = {
      {kOptWire, 0, 503},       {kOptWire, 2, 505},       {kOptWire, 3, 0},         {kOptFluid, 1, 507},
      {kOptMaterial, 4, 522},   {kOptMaterial, 5, 0},     {kOptThickness, 0, 512},  {kOptThickness, 1, 512},
      {kOptThickness, 10, 529}, {kOptThickness, 12, 529}, {kOptThickness, 13, 530}, {kOptThickness, 14, 0},
      {kOptCuts, 3, 534},       {kOptCuts, 4, 0},         {kOptRoughness, 2, 520},  {kOptRoughness, -1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DorumOptionBox(c.group, c.index), c.box) << c.group << "/" << c.index;
  EXPECT_DOUBLE_EQ(kDorumThicknessCodes[0].thickness, 5);
  EXPECT_DOUBLE_EQ(kDorumThicknessCodes[12].thickness, 245);
  EXPECT_DOUBLE_EQ(kDorumThicknessCodes[13].thickness, 280);
}

TEST(DorumGeneratorWordTest, PacksEveryFieldAsGiven) {
  const struct {
    tagSwitchGroups g;
    DWORD word;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x3F7F7Fu},
      {{1, 0, 1, 2, 5, 10, 3, 1, 2}, 0x142D16u},
      {{3, 1, 1, 3, 15, 15, 7, 1, 3}, 0u},
      // Out of their choices: packed as 0.
      {{4, 0, 0, 0, 0, 0, 8, 0, 0}, 0x3F7F7Fu},
      {{-1, -1, 2, -3, 16, -1, -1, 5, 4}, 0x3F7F7Fu},
  };
  for (const auto& c : cases) {
    const tagSwitchGroups& g = c.g;
    EXPECT_EQ(DWORD(Dlg::Pack_GeneratorWord(g.HP, g.L, g.C, g.FP, g.SV1, g.IP, g.FON, g.Q, g.TT)), c.word) << std::hex << c.word;
    EXPECT_EQ(PackSwitchGroups(g), c.word);
  }
  // The switch word of the one-cut editor is the same encoder with L, C and Q as 0.
  EXPECT_EQ(BuildSwitchWord(1, 0, 1, 2, 5, 10, 3, 1, 2), DWORD(Dlg::Pack_GeneratorWord(1, 0, 0, 2, 5, 10, 3, 0, 2)));
  // SV1 2 clears word bit 8 and sets 6, 9 and 10; bit 7 is never used.
  const DWORD sv1 = PackSwitchGroups({0, 0, 0, 0, 2, 0, 0, 0, 0});
  EXPECT_EQ(sv1 & 0x7C0u, 0x640u);
}

TEST(DorumGeneratorWordTest, UnpacksIntoTheNineSettings) {
  CDialogSettings settings;
  struct NoTexts : CTextProvider {
    CString Text(SharedText) const override { return ""; }
  } texts;
  Dlg dlg(325, settings, texts, nullptr);
  const struct {
    DWORD word;
    tagSwitchGroups g;
  } cases[] = {
      {0u, {3, 1, 1, 3, 15, 15, 7, 1, 3}},
      {0x142D16u, {1, 0, 1, 2, 5, 10, 3, 1, 2}},
      {0x142D16u | 0x80u | 0x8000u | 0xFFC00000u, {1, 0, 1, 2, 5, 10, 3, 1, 2}},  // unused bits ignored
  };
  for (const auto& c : cases) {
    dlg.UnpackGeneratorWord(c.word);
    EXPECT_EQ((std::vector<int>{dlg.m_nHP, dlg.m_nL, dlg.m_nC, dlg.m_nFP, dlg.m_nSV1, dlg.m_nIP, dlg.m_nFON, dlg.m_nQ,
                                dlg.m_nTT}),
              (std::vector<int>{c.g.HP, c.g.L, c.g.C, c.g.FP, c.g.SV1, c.g.IP, c.g.FON, c.g.Q, c.g.TT}))
        << std::hex << c.word;
  }
}

TEST(DorumKeyListTest, FindRemoveAndContain) {
  CStringList list;
  int index = -1;
  EXPECT_FALSE(Dlg::Find_KeyInList("1", list, index));
  EXPECT_FALSE(Dlg::Remove_KeyAt(0, list));
  EXPECT_FALSE(Dlg::Contains_Key("1", list));
  for (const char* k : {"16777745", "1313586", "16777745"}) list.AddTail(k);
  ASSERT_TRUE(Dlg::Find_KeyInList("16777745", list, index));
  EXPECT_EQ(index, 0);
  ASSERT_TRUE(Dlg::Find_KeyInList("1313586", list, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(Dlg::Contains_Key("16777745 ", list));
  EXPECT_FALSE(Dlg::Remove_KeyAt(3, list));
  EXPECT_TRUE(Dlg::Remove_KeyAt(0, list));
  EXPECT_TRUE(Dlg::Contains_Key("16777745", list));  // the second one stays
  EXPECT_EQ(list.GetCount(), 2);
}
}  // namespace
