// One-pass parameter dialogs: what they show from a path, what OK writes, the codec edge cases
// as a user meets them, validation and Cancel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>
#include <functional>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "common/procdb/HFCodec.h"
#include "plugin/params/dialogs/DlgHSParam.h"

namespace {

std::string ValueOf(kes::ui::DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c.value;
  return "<none>";
}
size_t ItemCount(kes::ui::DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c.items.size();
  return 0;
}

class DlgHSParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("wcp_dlg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    savedData = g_pLangStrings->m_strDataPath;
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    path.m_GY_doOffset = 0.1;
    path.m_GY_nOffsetType = 0;
    path.m_GY_nTimes = 3;
    path.m_GY_doTaiJie = 1.0;
  }
  void TearDown() override {
    g_pLangStrings->m_strDataPath = savedData;
    std::filesystem::remove_all(dir);
  }
  void WriteQuorlan(const char* text) { std::ofstream(dir / "Quorlan.INI") << text; }
  // Runs the general dialog with the given actions; returns its result.
  INT_PTR Run(std::function<void(kes::ui::DialogAccess&)> act) {
    driver.OnDialog(std::move(act));
    CDlgHSParam dlg(CDialogSettings{}, PluginTexts());
    dlg.m_pPath = &path;
    return dlg.DoModal();
  }

  std::filesystem::path dir;
  CString savedData;
  kes::ui::TestDriver driver;
  CAcDbPath path;
};

TEST_F(DlgHSParamTest, CodecEdgeCasesThroughTheControls) {
  struct Case {
    const char* pulse;
    const char* interval;
    int tubes;
    DWORD widthCode, intervalCode, mask;
    const char *pulseShown, *intervalShown;
    int tubesShown;
  } cases[] = {
      {"30", "1", 3, 119, 0, 7, "30", "1", 3},
      {"30.1", "32", 0, 119, 31, 0, "30", "32", 0},
      {"0.25", "2", 6, 0, 1, 63, "0.25", "2", 6},
      // The codec rounds to the nearest quarter: from 0.125 on a width has the code 0; 0 has the
      // code -1, shown again as 0.
      {"0.125", "1", 1, 0, 0, 1, "0.25", "1", 1},
      {"0", "1", 1, 0xFFFFFFFFu, 0, 1, "0", "1", 1},
      {"0.249", "31", 2, 0, 30, 3, "0.25", "31", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pulse);
    ASSERT_EQ(IDOK, Run([&](kes::ui::DialogAccess& d) {
                d.SetText(282, c.pulse, nullptr);
                d.SetText(283, c.interval, nullptr);
                d.Select(286, c.tubes, nullptr);
                d.Click(IDOK, nullptr);
              }));
    EXPECT_EQ(c.widthCode, +path.m_GY_oTrackParam0.m_dwPulseWidth);
    EXPECT_EQ(c.intervalCode, +path.m_GY_oTrackParam0.m_dwPulseInterval);
    EXPECT_EQ(c.mask, +path.m_GY_oTrackParam0.m_dwHFChannelCode);
    // Opened again, the stored codes show as these values.
    std::string shownPulse, shownInterval, shownTubes;
    ASSERT_EQ(IDCANCEL, Run([&](kes::ui::DialogAccess& d) {
                shownPulse = ValueOf(d, 282);
                shownInterval = ValueOf(d, 283);
                shownTubes = ValueOf(d, 286);
                d.Click(IDCANCEL, nullptr);
              }));
    EXPECT_EQ(c.pulseShown, shownPulse);
    EXPECT_EQ(c.intervalShown, shownInterval);
    EXPECT_EQ(std::to_string(c.tubesShown), shownTubes);
  }
}

TEST_F(DlgHSParamTest, OkWritesTheFixedValuesAndTheCompensation) {
  path.m_GY_oTrackParam0.m_byPauseAtEnd = 1;
  path.m_GY_oTrackParam0.m_doOffset = 0.3;
  path.m_GY_oTrackParam0.m_dwSwitchCode = 5;
  ASSERT_EQ(IDOK, Run([](kes::ui::DialogAccess& d) {
              d.SetCheck(202, true, nullptr);
              d.SetText(216, "0.15", nullptr);
              d.Select(288, 1, nullptr);
              d.Select(290, 2, nullptr);
              d.SetText(289, "12", nullptr);
              d.SetText(1064, "150.5", nullptr);
              d.Click(IDOK, nullptr);
            }));
  const CTrackParam& p = path.m_GY_oTrackParam0;
  EXPECT_EQ(2, path.m_GY_nOffsetType);
  EXPECT_DOUBLE_EQ(0.15, path.m_GY_doOffset);
  EXPECT_EQ(0, path.m_GY_nTimes);
  EXPECT_DOUBLE_EQ(0.0, path.m_GY_doTaiJie);
  EXPECT_EQ(1, +p.m_byHFOn);
  EXPECT_EQ(0, +p.m_byPauseAtEnd);
  EXPECT_DOUBLE_EQ(0.0, +p.m_doOffset);
  EXPECT_EQ(0u, +p.m_dwSwitchCode);
  EXPECT_EQ(1u, +p.m_dwHFVoltage);
  EXPECT_EQ(2u, +p.m_dwSilkSpeed);
  EXPECT_EQ(12u, +p.m_dwVFSpeed);
  EXPECT_DOUBLE_EQ(150.5, +p.m_doLimitSpeed);
  EXPECT_STREQ("HS", p.m_szName);
  EXPECT_EQ(1u, +p.m_dwVersion);
}

TEST_F(DlgHSParamTest, OutOfRangeCompensationKeepsTheDialogOpenAndCancelWritesNothing) {
  const CTrackParam before = path.m_GY_oTrackParam0;
  ASSERT_EQ(IDCANCEL, Run([](kes::ui::DialogAccess& d) {
              d.SetText(216, "10.5", nullptr);
              d.Click(IDOK, nullptr);
              EXPECT_TRUE(d.IsOpen());
              d.SetText(216, "abc", nullptr);
              d.Click(IDOK, nullptr);
              EXPECT_TRUE(d.IsOpen());
              d.Click(IDCANCEL, nullptr);
            }));
  EXPECT_EQ(3, path.m_GY_nTimes);
  EXPECT_DOUBLE_EQ(0.1, path.m_GY_doOffset);
  EXPECT_EQ(0, std::memcmp(&before, &path.m_GY_oTrackParam0, sizeof before));
  ASSERT_GE(driver.MessageBoxTexts().size(), 2u);
  EXPECT_EQ("Please enter a number between 0 and 10.", driver.MessageBoxTexts()[0]);
  EXPECT_EQ("Please enter a number.", driver.MessageBoxTexts()[1]);
}

// The speed limit and the interval have no range of their own: a speed limit of 1000 (a record
// made in the database) is taken as it is, the interval is held to its codes 0 to 31 by the codec
// (0 and 1 give 0, 33 and -5 give 31). Refused are what is no finite number, what the int
// members cannot hold, a negative tracking (it would wrap round in the record's unsigned word)
// and a negative pulse width (its code would read back as a huge width); the dialog then stays
// open and the path keeps its record.
TEST_F(DlgHSParamTest, TheFieldsTakeWhatTheirRecordHoldsAndRefuseTheRest) {
  const struct {
    const char* name;
    std::vector<std::pair<int, const char*>> typed;
    double speed;
    DWORD interval, tracking;
  } taken[] = {
      {"a speed limit of 1000", {{1064, "1000"}}, 1000, 5, 0},
      {"a speed limit of 1e20", {{1064, "1e20"}}, 1e20, 5, 0},
      {"interval 0", {{283, "0"}}, 200, 0, 0},
      {"interval 1", {{283, "1"}}, 200, 0, 0},
      {"interval 7", {{283, "7"}}, 200, 6, 0},
      {"interval 32", {{283, "32"}}, 200, 31, 0},
      {"interval 33", {{283, "33"}}, 200, 31, 0},
      {"interval -5", {{283, "-5"}}, 200, 31, 0},
      {"a tracking of 300", {{289, "300"}}, 200, 5, 300},
  };
  for (const auto& c : taken) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(IDOK, Run([&](kes::ui::DialogAccess& d) {
                d.SetText(1064, "200", nullptr);
                d.SetText(283, "6", nullptr);
                d.SetText(289, "0", nullptr);
                for (const auto& [id, text] : c.typed) d.SetText(id, text, nullptr);
                d.Click(IDOK, nullptr);
                EXPECT_FALSE(d.IsOpen());
              }));
    EXPECT_EQ(c.speed, +path.m_GY_oTrackParam0.m_doLimitSpeed);
    EXPECT_EQ(c.interval, +path.m_GY_oTrackParam0.m_dwPulseInterval);
    EXPECT_EQ(c.tracking, +path.m_GY_oTrackParam0.m_dwVFSpeed);
  }
  const char* const kNumber = "Please enter a number.";
  const char* const kInt = "Please enter an integer.";
  const struct {
    int field;
    const char* text;
    const char* message;
  } refused[] = {
      {1064, "1e999", kNumber},
      {1064, "nan", kNumber},
      {283, "2147483648", kInt},
      {283, "-2147483649", kInt},
      {289, "-1", "Please enter an integer between 0 and 2147483647."},
      {282, "-0.25", "Please enter a number between 0 and 536870912."},
  };
  const CTrackParam before = path.m_GY_oTrackParam0;
  for (const auto& c : refused) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
    const size_t shown = driver.MessageBoxTexts().size();
    bool open = false;
    ASSERT_EQ(IDCANCEL, Run([&](kes::ui::DialogAccess& d) {
                d.SetText(c.field, c.text, nullptr);
                d.Click(IDOK, nullptr);
                open = d.IsOpen();
                d.Click(IDCANCEL, nullptr);
              }));
    EXPECT_TRUE(open);
    ASSERT_EQ(driver.MessageBoxTexts().size(), shown + 1);
    EXPECT_EQ(c.message, driver.MessageBoxTexts().back());
    EXPECT_EQ(0, std::memcmp(&before, &path.m_GY_oTrackParam0, sizeof before));
  }
}

TEST_F(DlgHSParamTest, HfType8421OffersSixteenTubes) {
  WriteQuorlan("[General]\r\nm_dwConfigHfType8421=1\r\n");
  size_t items = 0;
  ASSERT_EQ(IDOK, Run([&](kes::ui::DialogAccess& d) {
              items = ItemCount(d, 286);
              d.Select(286, 15, nullptr);
              d.Click(IDOK, nullptr);
            }));
  EXPECT_EQ(16u, items);
  EXPECT_EQ(32767u, +path.m_GY_oTrackParam0.m_dwHFChannelCode);
}

// The dialog reads through what its opener hands it, not through the plug-in's globals: the
// language of the settings record chooses the template, the provider names Quorlan.INI's folder.
TEST_F(DlgHSParamTest, ReadsTheOpenersSettingsAndTexts) {
  class FolderTexts : public CTextProvider {
   public:
    explicit FolderTexts(std::string folder) : folder_(std::move(folder)) {}
    CString Text(SharedText id) const override { return id == SharedText::DataFolder ? folder_.c_str() : "?"; }

   private:
    std::string folder_;
  };
  const std::filesystem::path own = dir / "own";
  std::filesystem::create_directories(own);
  std::ofstream(own / "Quorlan.INI") << "[General]\r\nm_dwConfigHfType8421=1\r\n";
  const FolderTexts texts(own.string());
  struct Case {
    DWORD language;
    UINT templateId;
  } cases[] = {{1, 204}, {2, 249}, {3, 223}, {4, 249}, {9, 204}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    UINT shownTemplate = 0;
    size_t items = 0;
    driver.OnDialog([&](kes::ui::DialogAccess& d) {
      shownTemplate = d.TemplateId();
      items = ItemCount(d, 286);
      d.Click(IDCANCEL, nullptr);
    });
    CDialogSettings settings;
    settings.m_dwLanguageID = c.language;
    CDlgHSParam dlg(settings, texts);
    dlg.m_pPath = &path;
    ASSERT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(c.templateId, shownTemplate);
    EXPECT_EQ(16u, items);  // the string set's data folder holds no Quorlan.INI
  }
}

TEST_F(DlgHSParamTest, HobrekTakesRawValuesAndTheSwitchCode) {
  path.m_GY_oTrackParam0.m_dwSwitchCode = 4;
  path.m_GY_oTrackParam0.m_dwHFVoltage = 1;
  std::string shown;
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    shown = ValueOf(d, 569);
    d.SetText(564, "9", nullptr);
    d.SetText(566, "21", nullptr);
    d.Click(IDOK, nullptr);
  });
  CDlgHSParam_Hobrek dlg;
  dlg.m_pPath = &path;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ("4", shown);
  EXPECT_EQ(4u, +path.m_GY_oTrackParam0.m_dwSwitchCode);
  EXPECT_EQ(9u, +path.m_GY_oTrackParam0.m_dwPulseWidth);
  EXPECT_EQ(21u, +path.m_GY_oTrackParam0.m_dwHFChannelCode);
  EXPECT_EQ(0u, +path.m_GY_oTrackParam0.m_dwHFVoltage);
  // A switch code outside the list opens with nothing selected and stores -1.
  path.m_GY_oTrackParam0.m_dwSwitchCode = 9;
  driver.OnDialog([&](kes::ui::DialogAccess& d) { d.Click(IDOK, nullptr); });
  CDlgHSParam_Hobrek again;
  again.m_pPath = &path;
  ASSERT_EQ(IDOK, again.DoModal());
  EXPECT_EQ(static_cast<DWORD>(-1), +path.m_GY_oTrackParam0.m_dwSwitchCode);
}

// The pulse width field as a user edits it: a click right of "30" puts the caret after it, so
// a typed 5 makes 305 us, not 530 (which would reach the machine as code 2119).
TEST_F(DlgHSParamTest, AClickRightOfThePulseWidthAndATypedDigitGoAfterIt) {
  std::string shown;
  ASSERT_EQ(IDOK, Run([&](kes::ui::DialogAccess& d) {
              CWnd* field = CWnd::FromHandle(::GetDlgItem(d.Window(), 282));
              CString text;
              field->GetWindowText(text);
              ASSERT_STREQ("30", text);
              CClientDC dc(field);
              int right = 3 + dc.GetTextExtent(text).cx + 2;  // the text starts 3 pixels in
              field->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(right, 8));
              field->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(right, 8));
              field->SendMessage(WM_CHAR, '5', 1);
              shown = ValueOf(d, 282);
              d.Click(IDOK, nullptr);
            }));
  EXPECT_EQ("305", shown);
  EXPECT_EQ(HF_PulseWidthUsToCode(305.0), static_cast<int>(path.m_GY_oTrackParam0.m_dwPulseWidth));
  EXPECT_EQ(1219u, +path.m_GY_oTrackParam0.m_dwPulseWidth);
}

}  // namespace
