// The Dorum one-cut editor run headless: the switch groups shown from a record's m_dwBM0 and the
// switch word, pulse codes and other fields it stores on OK.
#include <cstring>

#include "common/params/generator/DlgCmdEditPath_EditSub_Dorum.h"
#include "common/params/generator/tests/LibraryDialogTest.h"
#include "common/procdb/SwitchWord.h"

namespace {

class DorumEditorTest : public ::testing::Test {
 protected:
  // The opener: the whole record in, the whole record back on IDOK.
  INT_PTR Edit(std::function<void(DialogAccess&)> act, DWORD languageId = 1) {
    driver.OnDialog(std::move(act));
    CDlgCmdEditPath_EditSub_Dorum dlg(CDlgCmdEditPath_EditSub_Dorum::TemplateForLanguage(languageId));
    std::memcpy(dlg.m_oTrackParam.Bytes(), cut.Bytes(), sizeof cut);
    const INT_PTR result = dlg.DoModal();
    if (result == IDOK) std::memcpy(cut.Bytes(), dlg.m_oTrackParam.Bytes(), sizeof cut);
    return result;
  }
  kes::ui::TestDriver driver;
  CTrackParam cut;
};

TEST_F(DorumEditorTest, AFreshRecordOpensOnAllGroupsSetAndConfirmsTheirWord) {
  cut.m_dwBM0 = 0;
  ASSERT_EQ(IDOK, Edit([&](DialogAccess& d) {
              EXPECT_EQ(313u, d.TemplateId());
              const struct {
                int id;
                const char* value;
              } shown[] = {{457, "3"}, {460, "3"}, {462, "15"}, {456, "15"}, {461, "7"}, {459, "3"}};
              for (const auto& s : shown) EXPECT_EQ(s.value, ValueOf(d, s.id)) << s.id;
              for (int hidden : {458, 463, 464, 519, 154, 520}) EXPECT_FALSE(IsVisible(d, hidden)) << hidden;
              d.Click(IDOK, nullptr);
            }));
  EXPECT_EQ(0x8000Cu, DWORD{cut.m_dwBM0});
}

TEST_F(DorumEditorTest, GroupsPickedAreStoredAsTheSwitchWordAndIgnoredBitsAreCleared) {
  cut.m_dwBM0 = 0x291D1C | 0xFFC08080u;  // bits 7, 15 and 22-31 set besides
  ASSERT_EQ(IDOK, Edit([&](DialogAccess& d) {
              EXPECT_EQ("3", ValueOf(d, 457));
              EXPECT_EQ("2", ValueOf(d, 460));
              EXPECT_EQ("5", ValueOf(d, 462));
              EXPECT_EQ("12", ValueOf(d, 456));
              EXPECT_EQ("6", ValueOf(d, 461));
              EXPECT_EQ("1", ValueOf(d, 459));
              d.Click(IDOK, nullptr);
            }));
  EXPECT_EQ(0x291D1Cu, DWORD{cut.m_dwBM0});
  ASSERT_EQ(IDOK, Edit([&](DialogAccess& d) {
              d.Select(457, 0, nullptr);
              d.Select(456, 0, nullptr);
              d.Click(IDOK, nullptr);
            }));
  EXPECT_EQ(BuildSwitchWord(0, 0, 0, 2, 5, 0, 6, 0, 1), DWORD{cut.m_dwBM0});
}

TEST_F(DorumEditorTest, PulseAndIntervalPassThroughTheirCodecs) {
  const struct {
    DWORD widthCode;
    const char* on;
    DWORD storedWidth;
    const char* off;
    DWORD storedInterval;
  } cases[] = {{4, "1", 3, "1", 0},   {39, "10", 39, "2", 1}, {7, "2", 7, "32", 31},
               {7, "2", 7, "0", 0},   {7, "2", 7, "-5", 31},  {7, "2", 7, "33", 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.widthCode) + " OFF " + c.off);
    cut.m_dwPulseWidth = c.widthCode;
    // No range of its own: the codec holds OFF to the codes 0 to 31 (a negative one stores 31),
    // and a speed limit of 1000 (a record made in the database) is taken as it is.
    bool closed = false;
    ASSERT_EQ(IDOK, Edit([&](DialogAccess& d) {
                EXPECT_EQ(c.on, ValueOf(d, 287));
                d.SetText(467, c.off, nullptr);
                d.SetText(465, "1000", nullptr);
                d.Click(IDOK, nullptr);
                closed = !d.IsOpen();
              }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(c.storedWidth, DWORD{cut.m_dwPulseWidth});
    EXPECT_EQ(c.storedInterval, DWORD{cut.m_dwPulseInterval});
    EXPECT_EQ(1000.0, double{cut.m_doLimitSpeed});
  }
  // A width of 0 is stored as the code -1 and shown again as 0; a negative one would read back as a
  // huge width: refused with the field's range.
  cut.m_dwPulseWidth = 0xFFFFFFFFu;
  bool stayedOpen = false;
  ASSERT_EQ(IDOK, Edit([&](DialogAccess& d) {
              EXPECT_EQ("0", ValueOf(d, 287));
              d.SetText(287, "-1", nullptr);
              d.Click(IDOK, nullptr);
              stayedOpen = d.IsOpen();
              d.SetText(287, "0", nullptr);
              d.Click(IDOK, nullptr);
            }));
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("Please enter an integer between 0 and 536870912.", driver.MessageBoxTexts()[0]);
  EXPECT_EQ(0xFFFFFFFFu, DWORD{cut.m_dwPulseWidth});
}

TEST_F(DorumEditorTest, OkWritesOnlyItsFieldsAndCancelNothing) {
  cut.m_dwHFChannelCode = 7;
  cut.m_dwBM1 = 0x1234;
  cut.m_dwSilkSpeed = 1;
  const CTrackParam before = cut;
  ASSERT_EQ(IDCANCEL, Edit([&](DialogAccess& d) {
              EXPECT_EQ(525u, d.TemplateId());
              d.SetText(455, "0.3", nullptr);
              d.Click(IDCANCEL, nullptr);
            }, 2));
  EXPECT_EQ(0, std::memcmp(&before, &cut, sizeof cut));
  ASSERT_EQ(IDOK, Edit([&](DialogAccess& d) {
              d.SetText(455, "0.3", nullptr);
              d.SetText(466, "40", nullptr);
              d.SetText(465, "12.5", nullptr);
              d.Select(290, 3, nullptr);
              d.Click(IDOK, nullptr);
            }));
  EXPECT_DOUBLE_EQ(0.3, double{cut.m_doOffset});
  EXPECT_EQ(40u, DWORD{cut.m_dwVFSpeed});
  EXPECT_DOUBLE_EQ(12.5, double{cut.m_doLimitSpeed});
  EXPECT_EQ(3u, DWORD{cut.m_dwSilkSpeed});
  EXPECT_EQ(7u, DWORD{cut.m_dwHFChannelCode});
  EXPECT_EQ(0x1234u, DWORD{cut.m_dwBM1});
  // An entry that does not parse keeps the editor open.
  ASSERT_EQ(IDCANCEL, Edit([&](DialogAccess& d) {
              d.SetText(287, "x", nullptr);
              d.Click(IDOK, nullptr);
              EXPECT_TRUE(d.IsOpen());
              d.Click(IDCANCEL, nullptr);
            }));
}

}  // namespace
