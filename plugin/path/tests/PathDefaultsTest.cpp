/*
 * Checks how a path's default process settings are stored in VoskArx.INI and read back. The
 * fixture gives each test its own temporary folder through the global module path, so the file
 * starts out missing and no test sees another's values. For the plain path the section follows
 * from m_nNewPathType and m_bIs3Bit, so both must be set before a read or write. The taper tests
 * at the end use one section of their own and move the values through a CTaperDefaults structure.
 */
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "common/path/TrackParamIni.h"
#include "plugin/path/tests/PathTestUtil.h"

namespace {

// Points the module folder at a fresh temporary folder holding (or not) VoskArx.INI.
class PathDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter separates the tests within one process and the process id separates test
    // programs running at the same time, so two tests do not share a folder.
    static std::atomic<int> n{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("kes_pathini_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(dir_);
    // Both globals are saved before they are changed, because other tests in the same program use
    // them too.
    savedArx_ = g_pLangStrings->m_strArxPath;
    savedSkin_ = g_pGlobalParam->m_dwOemSkin;
    g_pLangStrings->m_strArxPath = dir_.string().c_str();
    // Skin 0 is the starting point for each test; with skin 2 the reader and writer handle an
    // additional key, which one test below turns on itself.
    g_pGlobalParam->m_dwOemSkin = 0;
  }
  // The framework runs this even after a failed assertion in the test body, so the globals are put
  // back in that case too.
  void TearDown() override {
    g_pLangStrings->m_strArxPath = savedArx_;
    g_pGlobalParam->m_dwOemSkin = savedSkin_;
    std::filesystem::remove_all(dir_);
  }
  std::string Ini() const { return (dir_ / "VoskArx.INI").string(); }
  std::string IniText() const {
    // Binary mode returns the bytes as they are on disk, so the text searches are not affected by
    // line-end conversion.
    std::ifstream in(Ini(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Plants a raw value without going through the path's writer, which lets a test store values the
  // writer itself would not produce.
  void Put(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, Ini().c_str());
  }

  std::filesystem::path dir_;
  CString savedArx_;
  DWORD savedSkin_ = 0;
};

TEST_F(PathDefaults, FreshFileGivesTheReadDefaults) {
  CAcDbPath p;
  p.m_nNewPathType = 1;
  // Deliberately set to values other than the defaults, to show that reading a missing file
  // replaces them and does not just leave them alone.
  p.m_GY_nTimes = 4;
  p.m_GY_doOffsetOfTaiJie = 0.5;
  EXPECT_TRUE(p.ReadDefaultHFParam());
  EXPECT_EQ(p.m_GY_nTimes, 0);
  EXPECT_EQ(p.m_GY_doTaiJie, 1.0);
  EXPECT_EQ(p.m_GY_doOffset, 0.1);
  EXPECT_EQ(p.m_doLeadPath_Length, 5.0);
  EXPECT_EQ(p.m_doLeadPath_Angle, 1.047198);
  EXPECT_EQ(p.m_doLeadPath_Radius, 5.0);
  EXPECT_EQ(p.m_GY_doOffsetOfTaiJie, 0.08);
  EXPECT_TRUE(p.m_GY_bPauseBeforeTaiJie);
  EXPECT_FALSE(p.m_GY_bPauseAfterTaiJie);
  EXPECT_TRUE(p.m_bDisTipInPath);
  EXPECT_EQ(p.m_nLeadPath_Right, 1);
  CTrackParam reset;
  reset.Reset();  // the presets' m_dwVersion_KV is 0 as well, and it is kept
  for (int k = 0; k < 7; ++k) EXPECT_EQ(std::memcmp(p.TrackParam(k).Bytes(), reset.Bytes(), 506), 0) << k;
}

TEST_F(PathDefaults, SectionsByKindAndThreeBitFlag) {
  struct Case {
    int kind;
    bool threeBit;
    const char* section;
  };
  // Kinds 0, 1 and 2 pick the base name and the flag appends _3Bit. A kind outside that range
  // yields an empty name.
  const Case cases[] = {{0, false, "DefaultHFParam_Origin"},     {0, true, "DefaultHFParam_Origin_3Bit"},
                        {1, false, "DefaultHFParam_Closed"},     {1, true, "DefaultHFParam_Closed_3Bit"},
                        {2, false, "DefaultHFParam_UnClosed"},   {2, true, "DefaultHFParam_UnClosed_3Bit"},
                        {3, false, ""}};
  for (const Case& c : cases) {
    CAcDbPath p;
    p.m_nNewPathType = c.kind;
    p.m_bIs3Bit = c.threeBit;
    EXPECT_STREQ(static_cast<LPCTSTR>(p.GetDefaultSectionName()), c.section);
  }
  CAcDbPath closed3;
  closed3.m_nNewPathType = 1;
  closed3.m_bIs3Bit = true;
  closed3.m_GY_doTaiJie = 3.25;
  closed3.WriteDefaultHFParam();
  const std::string text = IniText();
  EXPECT_NE(text.find("[DefaultHFParam_Closed_3Bit]"), std::string::npos);
  // The closing bracket in the search text matters: without it the plain name would also match the
  // _3Bit header, and the check would fail.
  EXPECT_EQ(text.find("[DefaultHFParam_Closed]"), std::string::npos);
}

TEST_F(PathDefaults, WriteThenReadRestoresTheSet) {
  std::unique_ptr<CAcDbPath> src(MakeFullPath());
  src->m_nNewPathType = 2;
  // dst below sets the kind but not this flag, so it is cleared here for both paths to use the
  // same section.
  src->m_bIs3Bit = false;
  src->m_GY_oTrackParam3.m_dwHFVoltage = 9;
  src->WriteDefaultHFParam();
  CAcDbPath dst;
  // The kind has to be set by hand, because the reader uses it to choose the section and does not
  // restore it from the file.
  dst.m_nNewPathType = 2;
  ASSERT_TRUE(dst.ReadDefaultHFParam());
  EXPECT_EQ(dst.m_GY_nTimes, src->m_GY_nTimes);
  EXPECT_EQ(dst.m_GY_bPauseBeforeTaiJie, src->m_GY_bPauseBeforeTaiJie);
  EXPECT_EQ(dst.m_GY_doTaiJie, src->m_GY_doTaiJie);
  EXPECT_EQ(dst.m_GY_nOffsetType, src->m_GY_nOffsetType);
  EXPECT_EQ(dst.m_GY_doOffset, src->m_GY_doOffset);
  EXPECT_EQ(dst.m_GY_bIsNeiKong, src->m_GY_bIsNeiKong);
  EXPECT_EQ(dst.m_GY_nClearAngle, src->m_GY_nClearAngle);
  EXPECT_EQ(dst.m_nLeadPathType, src->m_nLeadPathType);
  EXPECT_EQ(dst.m_doLeadPath_Radius, src->m_doLeadPath_Radius);
  EXPECT_EQ(dst.m_bClockWise, src->m_bClockWise);
  EXPECT_EQ(dst.m_nType_DXDB, src->m_nType_DXDB);
  EXPECT_EQ(dst.m_bDisTipInPath, src->m_bDisTipInPath);
  for (int k = 0; k < 7; ++k) {
    CTrackParam expect = src->TrackParam(k);
    // Lays the raw bytes over the copy, so the expected record does not depend on what copying
    // does to its version fields.
    std::memcpy(expect.Bytes(), src->TrackParam(k).Bytes(), 506);
    expect.m_dwVersion_KV = dst.TrackParam(k).m_dwVersion_KV;  // the reader keeps its own
    EXPECT_EQ(std::memcmp(dst.TrackParam(k).Bytes(), expect.Bytes(), 506), 0) << k;
  }
  // Values as text: doubles "%f", flags 0/1.
  const std::string text = IniText();
  EXPECT_NE(text.find("m_GY_doTaiJie=2.500000"), std::string::npos);
  EXPECT_NE(text.find("m_GY_bPauseBeforeTaiJie=0"), std::string::npos);
  EXPECT_NE(text.find("m_nNewPathType=2"), std::string::npos);
}

TEST_F(PathDefaults, FlagsAreSetOnlyByOne) {
  // The fresh-file default of this flag is true, so a false result proves that the stored 2 was
  // read and not taken as set. The taper section differs: there a 7 counts as true.
  Put("DefaultHFParam_Origin", "m_GY_bPauseBeforeTaiJie", "2");
  Put("DefaultHFParam_Origin", "m_bDisTipInPath", "1");
  CAcDbPath p;
  p.ReadDefaultHFParam();
  EXPECT_FALSE(p.m_GY_bPauseBeforeTaiJie);
  EXPECT_TRUE(p.m_bDisTipInPath);
}

TEST_F(PathDefaults, TabPauseKeyOnlyWithOemSkinTwo) {
  CAcDbPath p;
  p.m_GY_doTaiJiePause = 0.75;
  p.WriteDefaultHFParam();
  EXPECT_EQ(IniText().find("m_GY_doTaiJiePause"), std::string::npos);
  // The key is planted by hand because the writer has just left it out. The read that follows must
  // ignore it and keep 0.
  Put("DefaultHFParam_Origin", "m_GY_doTaiJiePause", "0.5");
  CAcDbPath q;
  q.ReadDefaultHFParam();
  EXPECT_EQ(q.m_GY_doTaiJiePause, 0.0);  // not read
  // Both paths already exist when the skin changes, and both behave differently afterwards, so the
  // skin is looked up at each call and not when a path is built.
  g_pGlobalParam->m_dwOemSkin = 2;
  q.ReadDefaultHFParam();
  EXPECT_EQ(q.m_GY_doTaiJiePause, 0.5);
  p.WriteDefaultHFParam();
  EXPECT_NE(IniText().find("m_GY_doTaiJiePause=0.750000"), std::string::npos);
}

TEST_F(PathDefaults, SingleCutSetKeepsAfterTabPauseUnlessOne) {
  CAcDbPath p;
  p.m_GY_bPauseAfterTaiJie = true;
  Put("DefaultHSParam", "m_GY_bPauseAfterTaiJie", "0");
  // A stored 0 does not clear the flag here: the path's own true survives the read, and in the
  // second half a stored 1 does set it.
  EXPECT_TRUE(p.ReadDefaultHSParam());
  EXPECT_TRUE(p.m_GY_bPauseAfterTaiJie);
  CAcDbPath q;
  q.m_GY_bPauseAfterTaiJie = false;
  Put("DefaultHSParam", "m_GY_bPauseAfterTaiJie", "1");
  q.ReadDefaultHSParam();
  EXPECT_TRUE(q.m_GY_bPauseAfterTaiJie);
  // The writer stores the first record only.
  q.m_GY_oTrackParam0.m_dwBM_Cmd = 5;
  q.WriteDefaultHSParam();
  const std::string text = IniText();
  EXPECT_NE(text.find("m_GY_oTrackParam0="), std::string::npos);
  EXPECT_EQ(text.find("m_GY_oTrackParam1="), std::string::npos);
  CAcDbPath r;
  r.ReadDefaultHSParam();
  // DWORD{} makes a temporary copy, so the comparison binds its reference to that and not to a
  // field inside the record.
  EXPECT_EQ(DWORD{r.m_GY_oTrackParam0.m_dwBM_Cmd}, 5u);
}

// The path's values go through the shared defaults record and back: what a section does not hold
// comes back byte for byte (process records included, whose assignment would mark them version 1).
TEST_F(PathDefaults, ValuesASectionDoesNotHoldComeBackUnchanged) {
  std::unique_ptr<CAcDbPath> p(MakeFullPath());
  // Each record gets its own numbers, 40 to 46 and 70 to 76, so records swapped or copied over one
  // another would be noticed.
  for (int k = 0; k < 7; ++k) {
    p->TrackParam(k).m_dwVersion = 40 + k;
    p->TrackParam(k).m_dwBM1 = 70 + k;
  }
  p->m_GY_doZoomOffset = 0.625;
  p->m_nLeadPathType = 2;
  p->m_nNewPathType = 1;
  // Room for seven records of 506 bytes, 3542 in all; record k starts at k * 506.
  std::vector<BYTE> before(7 * 506);
  for (int k = 0; k < 7; ++k) std::memcpy(&before[k * 506], p->TrackParam(k).Bytes(), 506);
  EXPECT_TRUE(p->ReadDefaultHSParam());  // holds the first record only, and no lead-in or zoom keys
  for (int k = 1; k < 7; ++k) EXPECT_EQ(std::memcmp(p->TrackParam(k).Bytes(), &before[k * 506], 506), 0) << k;
  EXPECT_EQ(p->m_GY_doZoomOffset, 0.625);
  EXPECT_EQ(p->m_nLeadPathType, 2);
  EXPECT_EQ(p->m_nNewPathType, 1);  // written, never read back
  p->WriteDefaultHFParam();
  CAcDbPath q;
  q.m_nNewPathType = 1;
  // Copies the flag so that q reads the very section p has just written.
  q.m_bIs3Bit = p->m_bIs3Bit;
  ASSERT_TRUE(q.ReadDefaultHFParam());
  // Starts at 1 because record 0 was replaced by the single-cut read above and no longer holds its
  // 40 and 70.
  for (int k = 1; k < 7; ++k) {
    EXPECT_EQ(DWORD{q.TrackParam(k).m_dwVersion}, DWORD(40 + k)) << k;
    EXPECT_EQ(DWORD{q.TrackParam(k).m_dwBM1}, DWORD(70 + k)) << k;
  }
  EXPECT_EQ(q.m_GY_doZoomOffset, 0.625);
}

// A stored last cut index that names no process record is refused instead of trusted.
TEST_F(PathDefaults, CutIndexOutOfRangeFailsTheRead) {
  for (const char* bad : {"7", "-1", "100000"}) {
    SCOPED_TRACE(bad);
    // The bad index goes into both sections, since the two readers are checked separately against
    // it.
    Put("DefaultHFParam_Origin", "m_GY_nTimes", bad);
    Put("DefaultHSParam", "m_GY_nTimes", bad);
    CAcDbPath p;
    EXPECT_FALSE(p.ReadDefaultHFParam());
    EXPECT_EQ(p.m_GY_nTimes, 0);
    CAcDbPath q;
    EXPECT_FALSE(q.ReadDefaultHSParam());
    EXPECT_EQ(q.m_GY_nTimes, 0);
  }
  // There are seven records, 0 to 6. This is the highest valid index, so together with the refused
  // 7 it pins the upper limit exactly.
  Put("DefaultHFParam_Origin", "m_GY_nTimes", "6");
  CAcDbPath ok;
  EXPECT_TRUE(ok.ReadDefaultHFParam());
  EXPECT_EQ(ok.m_GY_nTimes, 6);
}

// ---- [DefaultHFParam4Axis] of the taper path ----

constexpr const char* kTaper = "DefaultHFParam4Axis";

// Record k equals the reset record in every byte but the filing version it keeps.
bool IsResetRecord(const CTrackParam& r) {
  CTrackParam reset;
  reset.Reset();
  reset.m_dwVersion_KV = r.m_dwVersion_KV;
  return std::memcmp(r.Bytes(), reset.Bytes(), sizeof(CTrackParam)) == 0;
}

TEST_F(PathDefaults, TaperFreshFileGivesTheSectionDefaults) {
  CAcDbPath4AxisEx p;
  // As in the fresh-file test above, values that differ from the defaults are set first, so the
  // read has something to replace, inside a process record as well.
  p.m_GY_nTimes = 3;
  p.m_GY_oTrackParam[2].m_dwPulseWidth = 99;
  p.ReadDefaultHFParam4Axis();
  EXPECT_EQ(p.m_GY_nTimes, 0);
  EXPECT_EQ(p.m_zd_doh, 20.0);
  EXPECT_EQ(p.m_zd_doH1, 300.0);
  EXPECT_EQ(p.m_zd_doH2, 70.0);
  EXPECT_EQ(p.m_zd_doR1, 15.5);
  EXPECT_EQ(p.m_zd_doR2, 15.5);
  EXPECT_EQ(p.m_zd_doAngle, 2.0);
  EXPECT_EQ(p.m_GY_doOffset, 0.1);
  EXPECT_EQ(p.m_GY_doTaiJie, 1.0);
  // The taper section has its own default for this value: 0.1, where the plain path's sections
  // give 0.08.
  EXPECT_EQ(p.m_GY_doOffsetOfTaiJie, 0.1);
  EXPECT_TRUE(p.m_GY_bPauseBeforeTaiJie);
  EXPECT_FALSE(p.m_GY_bPauseAfterTaiJie);
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(IsResetRecord(p.m_GY_oTrackParam[k])) << k;
}

// Every value the writer writes comes back; doubles with six decimals; a damaged record 3 is
// reset alone; flags are set by any non-zero value.
TEST_F(PathDefaults, TaperWriteReadAndDamagedRecords) {
  std::unique_ptr<CAcDbPath4AxisEx> src(MakeTaperPath());
  src->m_GY_bTaiJieOneTime = true;
  // Seven decimals on purpose: the file holds six, so 0.1234567 is stored as 0.123457. The
  // expected value is adjusted to match before the comparison.
  src->m_GY_doOffsetOfTaiJie = 0.1234567;
  src->m_GY_bTaiJieIsOnTop = true;
  src->WriteDefaultHFParam4Axis();
  const std::string text = IniText();
  EXPECT_NE(text.find("m_GY_doOffsetOfTaiJie=0.123457"), std::string::npos);
  EXPECT_NE(text.find("m_zd_doh=25.000000"), std::string::npos);
  // The positions in the text pin the order of the keys: the pass count comes before the first
  // record, and the angle before the base-level key.
  EXPECT_LT(text.find("m_GY_nTimes="), text.find("m_GY_oTrackParam0="));
  EXPECT_LT(text.find("m_zd_doAngle="), text.find("m_zd_nTopIsBaseLevel="));

  CAcDbPath4AxisEx back;
  back.ReadDefaultHFParam4Axis();
  CTaperDefaults want = src->GetTaperDefaults();
  want.m_GY_doOffsetOfTaiJie = 0.123457;
  const CTaperDefaults got = back.GetTaperDefaults();
  EXPECT_EQ(got.m_GY_nTimes, want.m_GY_nTimes);
  EXPECT_EQ(got.m_GY_doOffsetOfTaiJie, want.m_GY_doOffsetOfTaiJie);
  EXPECT_EQ(got.m_GY_bTaiJieOneTime, want.m_GY_bTaiJieOneTime);
  EXPECT_EQ(got.m_GY_bTaiJieIsOnTop, want.m_GY_bTaiJieIsOnTop);
  EXPECT_EQ(got.m_zd_doh, want.m_zd_doh);
  EXPECT_EQ(got.m_zd_doAngle, want.m_zd_doAngle);
  EXPECT_EQ(got.m_zd_nAngleOrRadius, want.m_zd_nAngleOrRadius);
  EXPECT_EQ(got.m_zd_nTopIsBaseLevel, want.m_zd_nTopIsBaseLevel);
  EXPECT_EQ(got.m_GY_nOffsetType, want.m_GY_nOffsetType);
  EXPECT_EQ(got.m_GY_bIsNeiKong, want.m_GY_bIsNeiKong);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(DWORD{got.m_GY_oTrackParam[k].m_dwPulseWidth}, DWORD{want.m_GY_oTrackParam[k].m_dwPulseWidth}) << k;

  // A damaged record 3 (its checksum broken) resets that record alone.
  char hex[2048];
  GetPrivateProfileString(kTaper, "m_GY_oTrackParam3", "", hex, sizeof hex, Ini().c_str());
  std::string bad(hex);
  // Swaps the last character for another digit, so the text stays valid hexadecimal of the same
  // length and only its content disagrees with the checksum.
  bad.back() = bad.back() == '0' ? '1' : '0';
  Put(kTaper, "m_GY_oTrackParam3", bad.c_str());
  // Flags: any non-zero integer is true.
  Put(kTaper, "m_GY_bPauseAfterTaiJie", "7");
  Put(kTaper, "m_GY_bIsNeiKong", "-1");
  Put(kTaper, "m_GY_bPauseBeforeTaiJie", "0");
  CAcDbPath4AxisEx again;
  again.ReadDefaultHFParam4Axis();
  // Record 3 falls back to the reset values, while the others keep the pulse widths they were
  // written with, 10 + k, so one bad record does not cost the whole set.
  for (int k = 0; k < 7; ++k) {
    if (k == 3)
      EXPECT_TRUE(IsResetRecord(again.m_GY_oTrackParam[k]));
    else
      EXPECT_EQ(DWORD{again.m_GY_oTrackParam[k].m_dwPulseWidth}, DWORD(10 + k)) << k;
  }
  EXPECT_TRUE(again.m_GY_bPauseAfterTaiJie);
  EXPECT_TRUE(again.m_GY_bIsNeiKong);
  EXPECT_FALSE(again.m_GY_bPauseBeforeTaiJie);
}

// The stand-alone program's copy of the section knows four keys fewer: it neither reads nor
// writes them. A last pass index that names no record reads as 0.
TEST_F(PathDefaults, TaperStandAloneCopyAndBadPassIndex) {
  CTaperDefaults v;
  v.m_GY_bTaiJieOneTime = true;
  v.m_GY_doOffsetOfTaiJie = 0.5;
  v.m_zd_nAngleOrRadius = 1;
  v.m_zd_nTopIsBaseLevel = 1;
  v.m_zd_doh = 12.0;
  // The last argument, false, selects the set of keys without the four checked below.
  WriteDefaultHFParam4Axis(v, Ini().c_str(), false);
  const std::string text = IniText();
  for (const char* key : {"m_GY_bTaiJieOneTime", "m_GY_doOffsetOfTaiJie", "m_zd_nAngleOrRadius",
                          "m_zd_nTopIsBaseLevel"})
    EXPECT_EQ(text.find(key), std::string::npos) << key;
  Put(kTaper, "m_zd_nTopIsBaseLevel", "1");
  CTaperDefaults r;
  // A value found neither in the file nor among the defaults seen above. It survives the read
  // although the key is present, which shows that the key is skipped and not reset.
  r.m_zd_nTopIsBaseLevel = 5;
  EXPECT_TRUE(ReadDefaultHFParam4Axis(r, Ini().c_str(), false));
  EXPECT_EQ(r.m_zd_nTopIsBaseLevel, 5);
  EXPECT_EQ(r.m_zd_doh, 12.0);
  for (const char* bad : {"7", "-1"}) {
    Put(kTaper, "m_GY_nTimes", bad);
    CTaperDefaults b;
    // Without the third argument the full set of keys is read. The index rule is the same: a false
    // result, and the index left at 0.
    EXPECT_FALSE(ReadDefaultHFParam4Axis(b, Ini().c_str()));
    EXPECT_EQ(b.m_GY_nTimes, 0);
  }
}

}  // namespace
