// The maker descriptions: layouts, record captions, value ranges and step conversion.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/procdb/makers/DatabaseInstruction.h"
#include "plugin/procdb/makers/tests/MakersTestEnv.h"

namespace {
// Checks how each maker's description object turns level bytes and step codes into folders,
// captions, ranges and working values, and back again. The tests call the global description
// objects directly and compare results with tables. The data path is global, so the fixture sets
// it to a fixed folder for each test, where it serves as text in the expected paths, and puts the
// old one back afterwards. Chinese texts are loaded first because the captions come from them.
struct InstructionTest : ::testing::Test {
  CString savedData;
  void SetUp() override {
    LoadChineseTexts();
    savedData = g_pLangStrings->m_strDataPath;
    g_pLangStrings->m_strDataPath = "D:\\Data";
  }
  void TearDown() override { g_pLangStrings->m_strDataPath = savedData; }
};

// Copies all twelve slots, so the comparison also covers the unused ones behind the last level.
std::vector<int> Choices(const tagQytLayoutInfo& l) { return {l.m_nLevelChoices, l.m_nLevelChoices + 12}; }
}  // namespace

// In each layout the number of levels equals the number of non-zero choice counts. Dorum has the
// default's levels under its own file suffix, and both ways of asking for the hobrek layout must
// agree.
TEST_F(InstructionTest, LayoutsOfEveryMaker) {
  const auto* n = g_pDatabaseInstruction_Normal;
  const struct {
    const char* name;
    std::function<void(tagQytLayoutInfo&)> get;
    int levels;
    std::vector<int> choices;
    const char* suffix;
  } cases[] = {
      {"default", [&](auto& l) { n->Get_DatabaseLayout_Default(l); }, 6, {3, 2, 5, 11, 4, 3, 0, 0, 0, 0, 0, 0}, ""},
      {"qzw", [&](auto& l) { n->Get_DatabaseLayout_Qzw(l); }, 5, {3, 12, 11, 3, 3, 0, 0, 0, 0, 0, 0, 0}, "_qzw"},
      {"vank", [&](auto& l) { n->Get_DatabaseLayout_Vank(l); }, 6, {4, 2, 6, 8, 3, 3, 0, 0, 0, 0, 0, 0}, "_vank"},
      {"hobrek", [&](auto& l) { g_pDatabaseInstruction_Hobrek->Get_DatabaseLayout(l); }, 4,
       {6, 8, 7, 3, 0, 0, 0, 0, 0, 0, 0, 0}, "_hobrek"},
      {"hobrek of the Normal class", [&](auto& l) { n->Get_DatabaseLayout_Hobrek(l); }, 4,
       {6, 8, 7, 3, 0, 0, 0, 0, 0, 0, 0, 0}, "_hobrek"},
      {"Dorum", [&](auto& l) { g_pDatabaseInstruction_Dorum->Get_DatabaseLayout(l); }, 6,
       {3, 2, 5, 11, 4, 3, 0, 0, 0, 0, 0, 0}, "_Dorum"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tagQytLayoutInfo l;
    // Preset to -1, so the zeros expected behind the last level prove that the getter clears those
    // slots itself.
    for (int& v : l.m_nLevelChoices) v = -1;
    c.get(l);
    EXPECT_EQ(l.m_nLevelCount, c.levels);
    EXPECT_EQ(Choices(l), c.choices);
    EXPECT_EQ(l.m_strButtonFolder, std::string("D:\\Data/DataBase/database_buttons") + c.suffix);
    EXPECT_EQ(l.m_strDatabaseFile, std::string("D:\\Data/DataBase/database") + c.suffix + ".qyt");
  }
}

// Level bytes are wire, fluid, material, thickness, cuts minus one and roughness. For the default
// maker 0, 1, 4, 10, 3, 2 gives 0.12, oil, carbide, 260 to 300, 4 cuts and fine. The bytes 3, 2,
// 5, 11, 4, 3 each lie one past the layout's choices and give the fallbacks: 0.20, ### and one
// cut. Qzw and hobrek show ### for the fluid, and hobrek shows 0.20 for wire byte 0.
TEST_F(InstructionTest, RecordCaptions) {
  const auto* n = g_pDatabaseInstruction_Normal;
  const auto level = [](std::initializer_list<int> bytes) {
    tagQytRecord r;
    int i = 0;
    for (int b : bytes) r.m_byLevel[i++] = static_cast<BYTE>(b);
    return r;
  };
  const struct {
    const char* name;
    std::function<void(const tagQytRecord&, tagQytRecordCaptions&)> get;
    // Owned by the table: each record is deleted at the end of its pass through the loop. The
    // checks before that are EXPECT and not ASSERT, so a mismatch does not skip the delete.
    tagQytRecord* record;
    double wire;
    const char *fluid, *material, *thickness;
    int cuts;
    const char* roughness;
  } cases[] = {
      {"default, nothing set", [&](auto& r, auto& c) { n->Get_RecordCaptions_Default(r, c); }, new tagQytRecord,
       0.20, "###", "###", "###", 1, "###"},
      {"default", [&](auto& r, auto& c) { n->Get_RecordCaptions_Default(r, c); },
       new tagQytRecord(level({0, 1, 4, 10, 3, 2})), 0.12, "油基液", "硬质合金", "260～300", 4, "细"},
      {"default, wire 3 unknown", [&](auto& r, auto& c) { n->Get_RecordCaptions_Default(r, c); },
       new tagQytRecord(level({3, 2, 5, 11, 4, 3})), 0.20, "###", "###", "###", 1, "###"},
      {"vank, wire 3", [&](auto& r, auto& c) { n->Get_RecordCaptions_Vank(r, c); },
       new tagQytRecord(level({3, 1, 6, 7, 2, 0})), 0.25, "水基(IDC-206)", "特殊材料", "150～200", 3, "粗"},
      {"qzw", [&](auto& r, auto& c) { n->Get_RecordCaptions_Qzw(r, c); },
       new tagQytRecord(level({1, 0, 11, 0, 0, 1})), 0.18, "###", "H13", "1～20", 1, "标准"},
      {"hobrek, material 6, roughness 3", [&](auto& r, auto& c) { g_pDatabaseInstruction_Hobrek->Get_RecordCaptions(r, c); },
       new tagQytRecord(level({0, 0, 6, 4, 6, 3})), 0.20, "###", "特殊材料", "  80～100", 7, "###"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tagQytRecordCaptions out;
    // A getter has to overwrite this even when it has no fluid to show.
    out.m_strFluid = "left over";
    c.get(*c.record, out);
    EXPECT_EQ(out.m_doWireDiameter, c.wire);
    EXPECT_EQ(out.m_strFluid, c.fluid);
    EXPECT_EQ(out.m_strMaterial, c.material);
    EXPECT_EQ(out.m_strThickness, c.thickness);
    EXPECT_EQ(out.m_nCuts, c.cuts);
    EXPECT_EQ(out.m_strRoughness, c.roughness);
    delete c.record;
  }
}

// The three makers share the limits for offset, pulse width, SV2 and speed. They differ in the
// interval limits, where hobrek allows 255 against the 31 checked for the other two.
TEST_F(InstructionTest, ValueRanges) {
  tagQytValueRanges normal{}, dorum{}, hobrek{};
  g_pDatabaseInstruction_Normal->Get_ValueRanges(normal);
  g_pDatabaseInstruction_Dorum->Get_ValueRanges(dorum);
  g_pDatabaseInstruction_Hobrek->Get_ValueRanges(hobrek);
  for (const tagQytValueRanges* r : {&normal, &dorum, &hobrek}) {
    EXPECT_EQ(r->m_doOffsetMin, 0.0);
    EXPECT_EQ(r->m_doOffsetMax, 1.0);
    EXPECT_EQ(r->m_doTonMax, 255.0);
    EXPECT_EQ(r->m_nSv2Max, 250);
    EXPECT_EQ(r->m_doLimitSpeedMax, 500.0);
  }
  EXPECT_EQ(normal.m_nToffMax, 31);
  EXPECT_EQ(dorum.m_nGpoffMax, 31);
  EXPECT_EQ(hobrek.m_nToffMax, 255);
  EXPECT_EQ(hobrek.m_nGponMax, 255);
  EXPECT_EQ(hobrek.m_nGpoffMax, 255);
}

// The stored codes differ from the working values: 1.0 us becomes code 3, interval 8 becomes 7,
// group width 4 becomes 3 while group interval 3 stays 3, and five power tubes become 0x1F, five
// set bits. Reading the step back must undo this.
TEST_F(InstructionTest, NormalStepConversionAndComparison) {
  const auto* n = g_pDatabaseInstruction_Normal;
  tagNormalStepValues v;
  v.m_doOffset = 0.1;
  v.m_doAux = 7.5;
  v.m_dwTracking = 80;
  v.m_dwWireSpeed = 2;
  v.m_doLimitSpeed = 250.0;
  v.m_doPulseWidthUs = 1.0;
  v.m_nInterval = 8;
  v.m_nGroupWidth = 4;
  v.m_nGroupInterval = 3;
  v.m_nPowerTubes = 5;
  v.m_dwVoltage = 1;
  tagQytStep step;
  n->Set_StepValues(step, v);
  EXPECT_EQ(DWORD{step.m_dwCode1}, 3u);  // 1.0 us
  EXPECT_EQ(DWORD{step.m_dwCode2}, 7u);
  EXPECT_EQ(DWORD{step.m_dwCode3}, 3u);
  EXPECT_EQ(DWORD{step.m_dwCode4}, 3u);
  EXPECT_EQ(DWORD{step.m_dwCode5}, 0x1Fu);
  EXPECT_EQ(double{step.m_doAux}, 7.5);
  tagNormalStepValues back;
  n->Get_StepValues(step, back);
  EXPECT_EQ(back.m_doPulseWidthUs, 1.0);
  EXPECT_EQ(back.m_nInterval, 8);
  EXPECT_EQ(back.m_nPowerTubes, 5);
  EXPECT_TRUE(n->Is_StepEqual(step, v));

  // Each case changes one value. The second float does not count towards equality. The offset has
  // a small tolerance: a difference of 0.00009 still matches and 0.0002 does not. A speed limit
  // that is off by 0.001 already differs.
  const struct {
    const char* name;
    std::function<void(tagNormalStepValues&)> change;
    bool equal;
  } cases[] = {
      {"second float", [](auto& x) { x.m_doAux = 99; }, true},
      {"offset within the tolerance", [](auto& x) { x.m_doOffset = 0.10009; }, true},
      {"offset beyond it", [](auto& x) { x.m_doOffset = 0.1002; }, false},
      {"speed limit", [](auto& x) { x.m_doLimitSpeed = 250.001; }, false},
      {"pulse width", [](auto& x) { x.m_doPulseWidthUs = 1.25; }, false},
      {"tracking", [](auto& x) { x.m_dwTracking = 81; }, false},
      {"tubes", [](auto& x) { x.m_nPowerTubes = 4; }, false},
      {"voltage", [](auto& x) { x.m_dwVoltage = 0; }, false},
  };
  for (const auto& c : cases) {
    // Starts again from the original values, so the changes do not add up from case to case.
    tagNormalStepValues other = v;
    c.change(other);
    EXPECT_EQ(n->Is_StepEqual(step, other), c.equal) << c.name;
  }
}

// Unlike the Normal maker, hobrek stores its codes unchanged: pulse width 12 stays 12 and current
// 9 stays 9.
TEST_F(InstructionTest, HobrekStepConversionAndComparison) {
  const auto* h = g_pDatabaseInstruction_Hobrek;
  tagHobrekStepValues v;
  v.m_doOffset = 0.2;
  v.m_dwGroupNo = 4;
  v.m_dwPulseWidth = 12;
  v.m_dwInterval = 6;
  v.m_dwCurrent = 9;
  v.m_dwWireSpeed = 1;
  v.m_dwTracking = 70;
  v.m_doLimitSpeed = 100;
  tagQytStep step;
  h->Set_StepValues(step, v);
  EXPECT_EQ(DWORD{step.m_dwGroupNo}, 4u);
  EXPECT_EQ(DWORD{step.m_dwCode1}, 12u);
  EXPECT_EQ(DWORD{step.m_dwCode5}, 9u);
  EXPECT_TRUE(h->Is_StepEqual(step, &v));
  tagHobrekStepValues other = v;
  other.m_doOffset = 0.20005;
  EXPECT_TRUE(h->Is_StepEqual(step, &other));
  // The offset is still 0.20005, which was accepted just above, so the changed current alone makes
  // the step differ.
  other.m_dwCurrent = 8;
  EXPECT_FALSE(h->Is_StepEqual(step, &other));
  // Values are passed by pointer here, and null counts as not equal.
  EXPECT_FALSE(h->Is_StepEqual(step, nullptr));
}
