/*
 * Checks a 506-byte packed record, CTrackParam, byte by byte against tables of offset, size, kind
 * and value. CheckCoverage first confirms that a table accounts for the whole record, then
 * CheckField compares each entry with the raw bytes from Bytes(); both return an empty string on
 * success. The constructor, Reset and the seven presets are tested this way, while assignment and
 * the INI round trip compare whole records with memcmp. Dump tests capture the debugger output
 * through a process hook and check line counts and selected lines.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/path/TrackParam.h"
#include "common/path/tests/RecordTestUtil.h"

namespace {

using K = FieldExpect;

// Every field of the record with the constructor's default, in file order.
const FieldExpect kTrackParamDefaults[] = {
    {"m_byHFOn", 0, 1, K::U8, 0},
    {"m_byPauseAtEnd", 1, 1, K::U8, 1},
    {"m_doOffset", 2, 8, K::F64, 0.0},
    {"m_dwPulseWidth", 10, 4, K::U32, 200},
    {"m_dwPulseInterval", 14, 4, K::U32, 7},
    {"m_dwPulse_GroupWidth", 18, 4, K::U32, 0},
    {"m_dwPulse_GroupInterval", 22, 4, K::U32, 0},
    {"m_dwSilkSpeed", 26, 4, K::U32, 0},
    {"m_dwSilkForward", 30, 4, K::U32, 0},
    {"m_dwSilkBack", 34, 4, K::U32, 0},
    {"m_doLimitSpeed", 38, 8, K::F64, 0.0},
    {"m_dwVFSpeed", 46, 4, K::U32, 0},
    {"m_dwHFChannelCode", 50, 4, K::U32, 0},
    {"m_dwHFVoltage", 54, 4, K::U32, 0},
    {"m_dwSwitchCode", 58, 4, K::U32, 0},
    {"m_dwReserved", 62, 24, K::ZERO, 0},
    {"m_szName", 86, 32, K::ZERO, 0},
    {"m_szRemark", 118, 128, K::ZERO, 0},
    {"m_dwWaveMode", 246, 4, K::U32, 0},
    {"m_dwVersion", 250, 4, K::U32, 1},
    {"m_wPOn", 254, 2, K::U16, 30},
    {"m_wPOff", 256, 2, K::U16, 8},
    {"m_byMosfet", 258, 1, K::U8, 3},
    {"m_byICurrent", 259, 1, K::U8, 3},
    {"m_byWireSpeed", 260, 1, K::U8, 2},
    {"m_byGroupPOn", 261, 1, K::U8, 0},
    {"m_byGroupPOff", 262, 1, K::U8, 0},
    {"m_byGroupCount", 263, 1, K::U8, 0},
    {"m_byWaveType", 264, 1, K::U8, 0},
    {"m_byGroupStatus", 265, 1, K::U8, 0},
    {"m_byVoltage", 266, 1, K::U8, 0},
    {"m_byTmp1", 267, 1, K::U8, 0},
    {"m_byTmp2", 268, 1, K::U8, 0},
    {"m_byTmp3", 269, 1, K::U8, 0},
    {"m_dwBM0", 270, 4, K::U32, 0},
    {"m_dwBM1", 274, 4, K::U32, 0},
    {"m_dwBM_Cmd", 278, 4, K::U32, 0},
    {"m_dwVersion_KV", 282, 4, K::U32, 1},
    {"m_dwDryRun", 286, 4, K::U32, 0},
    {"m_byReserved", 290, 216, K::ZERO, 0},
};

TEST(TrackParam, ConstructorDefaultsLieAtTheirFileOffsets) {
  // A fatal assertion, because a table with a gap or overlap would make the field checks below
  // prove little. The last entry ends the record: 290 + 216 = 506.
  ASSERT_EQ(CheckCoverage(kTrackParamDefaults, std::size(kTrackParamDefaults), 506), "");
  CTrackParam p;
  for (const FieldExpect& f : kTrackParamDefaults) EXPECT_EQ(CheckField(p.Bytes(), f), "") << f.name;
}

TEST(TrackParam, ResetGivesDefaultsWithVersionKvZero) {
  CTrackParam p;
  // Fills the record with a value that matches no default, so a byte that Reset fails to write
  // shows up. A skipped one-byte field, for example, would read 171.
  std::memset(p.Bytes(), 0xAB, sizeof p);
  p.Reset();
  for (const FieldExpect& f : kTrackParamDefaults) {
    FieldExpect e = f;
    // Reset differs from the constructor in this one field: 0 instead of 1. The table is const, so
    // the expectation is changed in a copy.
    if (std::strcmp(f.name, "m_dwVersion_KV") == 0) e.value = 0;
    EXPECT_EQ(CheckField(p.Bytes(), e), "") << f.name;
  }
}

// What each preset sets beyond the common values; the rest of the record is zero.
struct PresetRow {
  // Selects the setter as setters[k - 1], and is also the value expected in both m_dwSwitchCode
  // and m_byWireSpeed.
  int k;
  double offset;
  uint32_t width, interval, groupWidth, groupInterval, silk, mask;
  uint16_t pOn;
};
const PresetRow kPresets[] = {
    {1, 0.04, 119, 6, 0, 0, 1, 7, 30}, {2, 0.02, 47, 6, 0, 0, 2, 7, 12}, {3, 0.0, 7, 3, 4, 5, 3, 3, 2},
    {4, 0.0, 7, 3, 4, 5, 3, 3, 2},     {5, 0.0, 7, 3, 4, 5, 3, 3, 2},    {6, 0.0, 7, 3, 4, 5, 3, 3, 2},
    {7, 0.0, 7, 3, 4, 5, 3, 3, 2},
};

TEST(TrackParam, PresetsStartFromZeroAndSetTheirCodes) {
  void (CTrackParam::*setters[])() = {&CTrackParam::SetCutDefaults_1, &CTrackParam::SetCutDefaults_2,
                                      &CTrackParam::SetCutDefaults_3, &CTrackParam::SetCutDefaults_4,
                                      &CTrackParam::SetCutDefaults_5, &CTrackParam::SetCutDefaults_6,
                                      &CTrackParam::SetCutDefaults_7};
  for (const PresetRow& r : kPresets) {
    CTrackParam p;
    // Dirties fields that the preset must clear. The texts fall in the zero range starting at 62,
    // and m_dwDryRun and m_dwBM0 in the one starting at 261, so a preset that only overwrote its
    // own fields would fail.
    std::strcpy(p.m_szName, "label");
    std::strcpy(p.m_szRemark, "remark");
    p.m_dwDryRun = 1;
    p.m_dwBM0 = 99;
    (p.*setters[r.k - 1])();
    const FieldExpect expect[] = {
        {"m_byHFOn", 0, 1, K::U8, 1},
        {"m_byPauseAtEnd", 1, 1, K::U8, 0},
        {"m_doOffset", 2, 8, K::F64, r.offset},
        {"m_dwPulseWidth", 10, 4, K::U32, double(r.width)},
        {"m_dwPulseInterval", 14, 4, K::U32, double(r.interval)},
        {"m_dwPulse_GroupWidth", 18, 4, K::U32, double(r.groupWidth)},
        {"m_dwPulse_GroupInterval", 22, 4, K::U32, double(r.groupInterval)},
        {"m_dwSilkSpeed", 26, 4, K::U32, double(r.silk)},
        {"silk..limit", 30, 16, K::ZERO, 0},
        {"m_dwVFSpeed", 46, 4, K::U32, 0},
        {"m_dwHFChannelCode", 50, 4, K::U32, double(r.mask)},
        {"m_dwHFVoltage", 54, 4, K::U32, 0},
        {"m_dwSwitchCode", 58, 4, K::U32, double(r.k)},
        {"reserved, texts, wave mode", 62, 188, K::ZERO, 0},
        {"m_dwVersion", 250, 4, K::U32, 1},
        {"m_wPOn", 254, 2, K::U16, double(r.pOn)},
        {"m_wPOff", 256, 2, K::U16, 8},
        {"m_byMosfet", 258, 1, K::U8, 3},
        {"m_byICurrent", 259, 1, K::U8, 3},
        {"m_byWireSpeed", 260, 1, K::U8, double(r.k)},
        {"rest", 261, 245, K::ZERO, 0},
    };
    // The merged zero ranges must still meet their neighbours exactly, e.g. 62 + 188 = 250, where
    // m_dwVersion starts, and 261 + 245 = 506.
    ASSERT_EQ(CheckCoverage(expect, std::size(expect), 506), "");
    for (const FieldExpect& f : expect) EXPECT_EQ(CheckField(p.Bytes(), f), "") << "preset " << r.k << " " << f.name;
  }
}

TEST(TrackParam, AssignmentCopiesEveryByteAndSetsVersionOne) {
  CTrackParam a, b;
  // Neighbouring bytes differ, so shifted or skipped bytes are noticed. The pattern also leaves
  // a.m_dwVersion different from 1 (its first byte, at offset 250, is 215), so the 1 found in b
  // must come from the assignment.
  for (size_t i = 0; i < sizeof a; ++i) a.Bytes()[i] = static_cast<uint8_t>(i * 7 + 1);
  b = a;
  // The braces make a temporary copy: EXPECT_EQ takes references, and this field lies at offset
  // 250, which is not a multiple of four.
  EXPECT_EQ(DWORD{b.m_dwVersion}, 1u);
  // Removes the one intended difference so that memcmp can cover the whole record.
  b.m_dwVersion = a.m_dwVersion;
  EXPECT_EQ(std::memcmp(a.Bytes(), b.Bytes(), sizeof a), 0);
}

TEST(TrackParam, PresetOutOfRangeChangesNothing) {
  CTrackParam p;
  CTrackParam before = p;
  // 0 and 8 lie just outside the valid range 1 to 7.
  EXPECT_FALSE(p.SetCutDefaults(0));
  EXPECT_FALSE(p.SetCutDefaults(8));
  EXPECT_EQ(std::memcmp(p.Bytes(), before.Bytes(), sizeof p), 0);
}

}  // namespace

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/debug.h"
#include "platform/win/win32.h"
#include "common/path/TrackParamIni.h"

namespace {

// Collects what goes to the debugger output while it lives.
struct DebugCapture {
  std::vector<std::string> lines;
  DebugCapture() {
    // The hook holds this object's address, so the object must stay in place while capturing. Each
    // line is copied into a string because a string_view doesn't own its text.
    kes::SetDebugHook([this](std::string_view s) { lines.emplace_back(s); });
  }
  // Clears the hook before the vector goes away. It doesn't restore an earlier hook, so captures
  // must not be nested.
  ~DebugCapture() { kes::SetDebugHook({}); }
};

TEST(TrackParam, DumpReadsTheUnalignedDoublesAtTheirOffsets) {
  CTrackParam p;
  std::memset(p.Bytes(), 0, sizeof p);
  p.Bytes()[0] = 1;
  const double offset = 0.04;
  // Values are placed by raw offset rather than through the members, so the dump has to find them
  // at the file's positions.
  std::memcpy(p.Bytes() + 2, &offset, 8);
  const uint32_t width = 119;
  std::memcpy(p.Bytes() + 10, &width, 4);
  DebugCapture cap;
  CTrackParam::Dump(p);
  // Stops here on a wrong count, since the fixed indexes below would otherwise run past the
  // vector.
  ASSERT_EQ(cap.lines.size(), 35u);
  EXPECT_EQ(cap.lines[0], "     当前轨迹开高频");
  EXPECT_EQ(cap.lines[1], "     加工结束不暂停");
  EXPECT_EQ(cap.lines[2], "     m_doOffset              = 0.040");
  EXPECT_EQ(cap.lines[3], "     m_dwPulseWidth          = 119");
  EXPECT_EQ(cap.lines[17], "     m_wPOn          = 0");
  EXPECT_EQ(cap.lines[34], "     m_dwVersion_KV  = 0");
}

TEST(TrackParam, CrLfDumpAndCheckMark) {
  CTrackParam a, b, c;
  a.m_dwBM0 = 1;
  b.m_dwBM0 = 2;
  c.m_dwBM0 = 3;
  DebugCapture cap;
  CTrackParam::DumpCrLf(a);
  DumpTrackParamCheckMark(789, a, b, c);
  // 35 lines from DumpCrLf plus two from the check mark, which therefore sit at indexes 35 and 36.
  // The last one lists m_dwBM0 of the three records in argument order.
  ASSERT_EQ(cap.lines.size(), 37u);
  EXPECT_EQ(cap.lines[0], "\r\n     当前轨迹不开高频");
  EXPECT_EQ(cap.lines[1], "\r\n     加工结束暂停");
  EXPECT_EQ(cap.lines[35], "\r\n检测标记: 789");
  EXPECT_EQ(cap.lines[36], "\r\n    1, 2, 3,");
}

class TrackParamIni : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> n{0};
    // The process id separates parallel test runs, and the counter separates tests within one
    // process.
    dir_ = std::filesystem::temp_directory_path() / ("kes_tpini_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(dir_);
    file_ = (dir_ / "VoskArx.INI").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  std::string file_;
};

TEST_F(TrackParamIni, WriteAndReadBackGiveTheSameBytes) {
  CTrackParam w;
  w.SetCutDefaults_2();
  // Must follow the preset, which zeroes the name and m_dwVersion_KV.
  std::strcpy(w.m_szName, "第2刀");
  w.m_dwVersion_KV = 7;
  ASSERT_TRUE(WriteTrackParamToIni(w, "m_GY_oTrackParam1", "DefaultHFParam_Closed", file_.c_str()));
  CTrackParam r;
  ReadTrackParamFromIni(r, "m_GY_oTrackParam1", "DefaultHFParam_Closed", file_.c_str());
  // The reader keeps its own m_dwVersion_KV; every other byte is the stored one.
  EXPECT_EQ(DWORD{r.m_dwVersion_KV}, 1u);
  // Takes over the written value, so the comparison covers all the other bytes.
  r.m_dwVersion_KV = 7;
  EXPECT_EQ(std::memcmp(r.Bytes(), w.Bytes(), sizeof r), 0);
}

TEST_F(TrackParamIni, UnreadableRecordIsResetKeepingVersionKv) {
  // A structure of another length under the key, and a key that is missing.
  uint8_t shortRecord[100] = {1, 2, 3};
  // Section comes before key here, whereas ReadTrackParamFromIni takes the key first.
  ASSERT_TRUE(WritePrivateProfileStruct("S", "bad", shortRecord, sizeof shortRecord, file_.c_str()));
  for (const char* key : {"bad", "missing"}) {
    CTrackParam r;
    // Starts from non-default values, so leftovers of the old record would be seen.
    r.SetCutDefaults_3();
    r.m_dwVersion_KV = 5;
    ReadTrackParamFromIni(r, key, "S", file_.c_str());
    CTrackParam expect;
    expect.Reset();
    // Must come after Reset, which sets this field to 0. The 5 also differs from the constructor's
    // 1, so only a preserved value passes.
    expect.m_dwVersion_KV = 5;
    EXPECT_EQ(std::memcmp(r.Bytes(), expect.Bytes(), sizeof r), 0) << key;
  }
}

}  // namespace
