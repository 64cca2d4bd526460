// The drop-hole dialog: first use without its section, the section written in its key order and
// read back equal, the height and angle checks on OK, the angle signs of the two kinds, the
// parameter buttons writing the taper defaults before the editor runs, and "same parameters" as
// a copy made at that moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "platform/win/profile.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdCreateCountersink.h"
#include "plugin/path/AcDbPath4AxisEx.h"

namespace {

using kes::ui::DialogAccess;

class CountersinkDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("kes_countersink_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(dir);
    savedArx = g_pLangStrings->m_strArxPath;
    savedData = g_pLangStrings->m_strDataPath;
    g_pLangStrings->m_strArxPath = dir.string().c_str();
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    g_pLangStrings->FillChinese();
    savedLanguage = g_pGlobalParam->m_dwLanguageID;
    savedSkin = g_pGlobalParam->m_dwOemSkin;
    g_pGlobalParam->m_dwLanguageID = 1;
    g_pGlobalParam->m_dwOemSkin = 2;
  }
  void TearDown() override {
    g_pLangStrings->m_strArxPath = savedArx;
    g_pLangStrings->m_strDataPath = savedData;
    g_pGlobalParam->m_dwLanguageID = savedLanguage;
    g_pGlobalParam->m_dwOemSkin = savedSkin;
    std::filesystem::remove_all(dir);
  }
  std::string Ini() const { return (dir / "VoskArx.INI").string(); }
  // The keys of a section of VoskArx.INI in file order.
  std::vector<std::string> Keys(const char* section) const {
    std::ifstream in(dir / "VoskArx.INI");
    std::vector<std::string> keys;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] == '[') {
        inside = line == std::string("[") + section + "]";
        continue;
      }
      const size_t eq = line.find('=');
      if (inside && eq != std::string::npos) keys.push_back(line.substr(0, eq));
    }
    return keys;
  }
  std::string Value(const char* section, const char* key) const {
    char text[256] = {};
    GetPrivateProfileString(section, key, "", text, sizeof text, Ini().c_str());
    return text;
  }
  // Runs the dialog on the two entities with the actions.
  INT_PTR Run(CAcDbPath4AxisEx& straight, CAcDbPath4AxisEx& taper, std::function<void(DialogAccess&)> act,
              CDlgCmdCreateCountersink** out = nullptr) {
    driver.OnDialog(std::move(act));
    CDlgCmdCreateCountersink dlg(CDlgCmdCreateCountersink::TemplateFor(g_pGlobalParam->m_dwLanguageID));
    dlg.m_pPath4AxisStraight = &straight;
    dlg.m_pPath4AxisTaper = &taper;
    const INT_PTR r = dlg.DoModal();
    last = {dlg.m_doHeight, dlg.m_doHeightStraight, dlg.m_doAngleTaper, dlg.m_nPosCountersink,
            dlg.m_blPause, dlg.m_bSameParam, dlg.m_bStraightFirst};
    return r;
  }
  static void ExpectSameEntity(const CAcDbPath4AxisEx& a, const CAcDbPath4AxisEx& b) {
    const CTaperDefaults x = a.GetTaperDefaults(), y = b.GetTaperDefaults();
    EXPECT_EQ(x.m_GY_nTimes, y.m_GY_nTimes);
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(0, std::memcmp(a.m_GY_oTrackParam[k].Bytes(), b.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam))) << k;
    EXPECT_EQ(x.m_GY_bPauseBeforeTaiJie, y.m_GY_bPauseBeforeTaiJie);
    EXPECT_EQ(x.m_GY_bPauseAfterTaiJie, y.m_GY_bPauseAfterTaiJie);
    EXPECT_EQ(x.m_GY_bIsNeiKong, y.m_GY_bIsNeiKong);
    EXPECT_EQ(x.m_GY_nOffsetType, y.m_GY_nOffsetType);
    EXPECT_EQ(x.m_GY_bTaiJieOneTime, y.m_GY_bTaiJieOneTime);
    for (auto m : {&CTaperDefaults::m_GY_doTaiJie, &CTaperDefaults::m_GY_doOffset, &CTaperDefaults::m_GY_doOffsetOfTaiJie,
                   &CTaperDefaults::m_zd_doH1, &CTaperDefaults::m_zd_doH2, &CTaperDefaults::m_zd_doh,
                   &CTaperDefaults::m_zd_doR1, &CTaperDefaults::m_zd_doR2, &CTaperDefaults::m_zd_doAngle})
      EXPECT_NEAR(x.*m, y.*m, 1e-6);
    for (auto m : {&CTaperDefaults::m_zd_n4AxisType, &CTaperDefaults::m_zd_nMachineType,
                   &CTaperDefaults::m_zd_nAngleOrRadius, &CTaperDefaults::m_zd_nTopIsBaseLevel})
      EXPECT_EQ(x.*m, y.*m);
  }

  struct Members {
    double h, hs, a;
    INT pos;
    bool pause, same, straightFirst;
  } last{};
  kes::ui::TestDriver driver;
  std::filesystem::path dir;
  CString savedArx, savedData;
  DWORD savedLanguage = 1, savedSkin = 0;
};

// First use: the defaults of the section's tables and the kind rules; OK writes the general keys,
// then each part's keys, in their order, and a second opening reads back what the first held.
TEST_F(CountersinkDialog, FirstUseAndTheSectionRoundTrip) {
  CAcDbPath4AxisEx s, t;
  EXPECT_EQ(IDCANCEL, Run(s, t, [](DialogAccess& d) { d.Click(IDCANCEL, nullptr); }));
  EXPECT_DOUBLE_EQ(20.0, last.h);
  EXPECT_DOUBLE_EQ(10.0, last.hs);
  EXPECT_DOUBLE_EQ(10.0, last.a);
  EXPECT_EQ(0, last.pos);
  EXPECT_FALSE(last.pause);
  EXPECT_FALSE(last.same);
  EXPECT_FALSE(last.straightFirst);
  for (const CAcDbPath4AxisEx* p : {&s, &t}) {
    EXPECT_DOUBLE_EQ(1.0, p->m_GY_doTaiJie);
    EXPECT_DOUBLE_EQ(0.1, p->m_GY_doOffset);
    EXPECT_DOUBLE_EQ(300.0, p->m_zd_doH1);
    EXPECT_DOUBLE_EQ(70.0, p->m_zd_doH2);
    EXPECT_DOUBLE_EQ(20.0, p->m_zd_doh);
    EXPECT_DOUBLE_EQ(15.5, p->m_zd_doR1);
    EXPECT_DOUBLE_EQ(15.5, p->m_zd_doR2);
    EXPECT_DOUBLE_EQ(2.0, p->m_zd_doAngle);
    EXPECT_EQ(0, p->m_zd_nTopIsBaseLevel);
    EXPECT_EQ(1, p->m_zd_n4AxisType);
  }
  // Cancel stores nothing.
  EXPECT_FALSE(std::filesystem::exists(Ini()));

  // OK with changed values.
  ASSERT_EQ(IDOK, Run(s, t, [](DialogAccess& d) {
              d.SetText(478, "25", nullptr);
              d.SetText(477, "12.5", nullptr);
              d.SetText(479, "7", nullptr);
              d.Click(205, nullptr);
              d.Click(502, nullptr);
              d.Click(504, nullptr);
              d.Click(IDOK, nullptr);
            }));
  std::vector<std::string> expect = {"m_Countersink_doHeight",        "m_Countersink_doHeightStraight",
                                     "m_Countersink_doAngleTaper",    "m_Countersink_nPosCountersink",
                                     "m_Countersink_blPause",         "m_Countersink_bSameParam",
                                     "m_Countersink_StraightFirst"};
  const char* stems[] = {"nTimes",       "TrackParam0",  "TrackParam1",        "TrackParam2",      "TrackParam3",
                         "TrackParam4",  "TrackParam5",  "TrackParam6",        "bPauseBeforeTaiJie", "bPauseAfterTaiJie",
                         "doTaiJie",     "nOffsetType",  "doOffset",           "bIsNeiKong",       "bTaiJieOneTime",
                         "doOffsetOfTaiJie", "doH1",     "doH2",               "doh",              "doR1",
                         "doR2",         "doAngle",      "zd_n4AxisType",      "zd_nMachineType",  "zd_nAngleOrRadius",
                         "zd_nTopIsBaseLevel"};
  for (const char* part : {"m_Countersink_Straight_", "m_Countersink_Taper_"})
    for (const char* stem : stems) expect.push_back(std::string(part) + stem);
  EXPECT_EQ(expect, Keys("DefaultCountersinkParam"));
  EXPECT_EQ("25.000000", Value("DefaultCountersinkParam", "m_Countersink_doHeight"));
  EXPECT_EQ("1", Value("DefaultCountersinkParam", "m_Countersink_StraightFirst"));

  // Read back into new entities: the same values.
  CAcDbPath4AxisEx s2, t2;
  const Members first = last;
  Run(s2, t2, [](DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
  EXPECT_DOUBLE_EQ(first.h, last.h);
  EXPECT_DOUBLE_EQ(first.hs, last.hs);
  EXPECT_DOUBLE_EQ(first.a, last.a);
  EXPECT_EQ(first.pos, last.pos);
  EXPECT_EQ(first.pause, last.pause);
  EXPECT_EQ(first.straightFirst, last.straightFirst);
  ExpectSameEntity(s, s2);
  ExpectSameEntity(t, t2);
}

// OK checks the heights and the angle before anything changes: a thickness below the vertical
// height keeps the dialog open with the message of the language, an equal one passes; an angle
// out of range keeps it open with the entities and the section as they were.
TEST_F(CountersinkDialog, OkChecksHeightsAndAngleFirst) {
  const struct {
    const char *h, *hs, *a;
    DWORD language;
    const char* message;  // nullptr: closes with OK
  } cases[] = {
      {"5", "10", "10", 1, "工件厚度小于直伸长度，请调整参数并重新输入"},
      {"5", "10", "10", 2,
       "The height of straight part is shorter than the total height, please reset the height parameter!"},
      {"5", "10", "10", 3,
       "Внимание: Высота прямой части короче общей высоты, пожалуйста откорректируйте высоту настройки!"},
      {"10", "10", "10", 1, nullptr},
      {"20", "10", "70", 1, ""},  // the platform's range message
      {"20", "10", "-1", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.h) + " " + c.hs + " " + c.a);
    TearDown();
    SetUp();
    g_pGlobalParam->m_dwLanguageID = c.language;
    CAcDbPath4AxisEx s, t;
    bool open = false;
    const size_t messagesBefore = driver.MessageBoxTexts().size();
    const INT_PTR r = Run(s, t, [&](DialogAccess& d) {
      // Russian has a template of its own.
      EXPECT_EQ(c.language == 3 ? 362u : 268u, d.TemplateId());
      d.SetText(478, c.h, nullptr);
      d.SetText(477, c.hs, nullptr);
      d.SetText(479, c.a, nullptr);
      d.Click(IDOK, nullptr);
      open = d.IsOpen();
      if (open) d.Click(IDCANCEL, nullptr);
    });
    if (c.message == nullptr) {
      EXPECT_EQ(IDOK, r);
      EXPECT_TRUE(std::filesystem::exists(Ini()));
      continue;
    }
    EXPECT_TRUE(open);
    EXPECT_EQ(IDCANCEL, r);
    ASSERT_EQ(messagesBefore + 1, driver.MessageBoxTexts().size());
    if (*c.message) {
      EXPECT_EQ(c.message, driver.MessageBoxTexts().back());
    }
    EXPECT_FALSE(std::filesystem::exists(Ini()));
    EXPECT_DOUBLE_EQ(2.0, t.m_zd_doAngle);
    EXPECT_DOUBLE_EQ(2.0, s.m_zd_doAngle);
  }
}

// A taper part with another wire compensation than the vertical part, cut more than once, is
// pointed out in the language's text on OK, which then goes on.
TEST_F(CountersinkDialog, DifferentCompensationIsPointedOut) {
  const struct {
    DWORD language;
    double taperOffset;
    int taperTimes;
    const char* message;  // nullptr: none
  } cases[] = {
      {1, 0.2, 1, "系统检测到锥度段钼丝补偿与直伸段的不一样，是否需要修改 ?"},
      {4, 0.2, 1, "系统检测到锥度段钼丝补偿与直伸段的不一样，是否需要修改 ?"},
      {2, 0.2, 1, "The wire offset of the taper part differs from that of the straight part. Do you need to change it?"},
      {1, 0.2, 0, nullptr},
      {1, 0.1005, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << " " << c.taperOffset << " " << c.taperTimes);
    TearDown();
    SetUp();
    g_pGlobalParam->m_dwLanguageID = c.language;
    if (c.language == 2) g_pLangStrings->FillEnglish();
    std::ofstream(dir / "VoskArx.INI") << "[DefaultCountersinkParam]\r\nm_Countersink_Taper_doOffset=" << c.taperOffset
                                        << "\r\nm_Countersink_Taper_nTimes=" << c.taperTimes << "\r\n";
    CAcDbPath4AxisEx s, t;
    const size_t before = driver.MessageBoxTexts().size();
    EXPECT_EQ(IDOK, Run(s, t, [](DialogAccess& d) { d.Click(IDOK, nullptr); }));
    if (c.message == nullptr) {
      EXPECT_EQ(before, driver.MessageBoxTexts().size());
    } else {
      ASSERT_EQ(before + 1, driver.MessageBoxTexts().size());
      EXPECT_EQ(c.message, driver.MessageBoxTexts().back());
    }
  }
  g_pLangStrings->FillChinese();
}

// After OK the vertical part has no taper, the taper part's angle is negative for a normal hole
// and positive for an inverted one, and both share the base level of the kind.
TEST_F(CountersinkDialog, AngleSignsOfTheKinds) {
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    CAcDbPath4AxisEx s, t;
    bool normalShown = false, invertedShown = false;
    ASSERT_EQ(IDOK, Run(s, t, [&](DialogAccess& d) {
                d.SetText(479, "8", nullptr);
                d.Click(kind == 0 ? 490 : 205, nullptr);
                // Exactly the sketch of the kind is shown.
                for (const kes::ui::ControlInfo& c : d.Controls()) {
                  if (c.id == 508) normalShown = c.visible;
                  if (c.id == 507) invertedShown = c.visible;
                }
                d.Click(IDOK, nullptr);
              }));
    EXPECT_EQ(kind == 0, normalShown);
    EXPECT_EQ(kind == 1, invertedShown);
    EXPECT_DOUBLE_EQ(0.0, s.m_zd_doAngle);
    EXPECT_DOUBLE_EQ(kind == 0 ? -8.0 : 8.0, t.m_zd_doAngle);
    EXPECT_EQ(kind, s.m_zd_nTopIsBaseLevel);
    EXPECT_EQ(kind, t.m_zd_nTopIsBaseLevel);
    EXPECT_EQ(0.0, std::stod(Value("DefaultCountersinkParam", "m_Countersink_Straight_doAngle")));
  }
}

// The vertical part's button writes the taper defaults of that part before its editor runs (the
// editor loads from them) and again after OK; with "same parameters" set, the taper part took a
// copy at that moment, which a later edit of the vertical part leaves alone.
TEST_F(CountersinkDialog, PartButtonAndSameParameters) {
  CAcDbPath4AxisEx s, t;
  s.m_GY_nTimes = 0;
  std::string sectionWhileEditing;
  UINT editorTemplate = 0;
  CTrackParam copied[7];
  ASSERT_EQ(IDOK, Run(s, t, [&](DialogAccess& d) {
              d.SetText(478, "30", nullptr);
              d.Click(492, nullptr);  // same parameters: copied now
              for (int k = 0; k < 7; ++k) copied[k] = t.m_GY_oTrackParam[k];
              driver.OnDialog([&](DialogAccess& editor) {
                editorTemplate = editor.TemplateId();
                sectionWhileEditing = Value("DefaultHFParam4Axis", "m_zd_doh");
                editor.SetText(208, "2", nullptr);
                std::string why;
                EXPECT_TRUE(editor.Click(IDOK, &why)) << why;
                EXPECT_FALSE(editor.IsOpen());
              });
              d.Click(488, nullptr);
              d.Click(IDOK, nullptr);
            }));
  EXPECT_EQ(329u, editorTemplate);
  ASSERT_FALSE(sectionWhileEditing.empty());
  EXPECT_EQ(30.0, std::stod(sectionWhileEditing));
  EXPECT_EQ(1, s.m_GY_nTimes);
  EXPECT_EQ(0, t.m_GY_nTimes);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(0, std::memcmp(copied[k].Bytes(), t.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam))) << k;
  EXPECT_EQ(0.0, s.m_zd_doAngle);
  EXPECT_TRUE(s.m_GY_bIsNeiKong);
}

}  // namespace
