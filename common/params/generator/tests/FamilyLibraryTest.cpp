// The machine-family members of the library: the coded HF and KTRV forms, run headless through
// the test opener on the library file the base dialog shares with them.
#include <cstring>

#include "common/params/generator/tests/LibraryDialogTest.h"
#include "common/procdb/TornasWords.h"

namespace {

// Adds the choice of machine family to the base fixture. Skin only changes the settings, so it
// takes effect with the next Open. Library file and cut live as long as the test, which lets a
// test store a record through one member, switch the skin and look at the same record through
// another.
class FamilyLibraryTest : public DlgParamLibraryTest {
 protected:
  void Skin(DWORD skin) { folder.settings.m_dwOemSkin = skin; }
  // A cut whose Tornas words hold the form's initial values (zero words read as 983 us).
  void TornasCut() {
    Skin(10);
    // Fills three words and leaves m_dwPulse_GroupInterval alone; the tests set that one
    // themselves to see whether OK replaces it.
    PackTornasWordsTo({20, 120, 16, 120, 0, 1, 0, 0}, &cut.m_dwPulseWidth, &cut.m_dwPulseInterval,
                      &cut.m_dwPulse_GroupWidth);
  }
};

// The pulse list is not stored by position. In these cases the code is the position with its four
// bits reversed: 8 (1000) is stored as 1 (0001) and 1 as 8, while 0 and 15 stay the same. The
// other three lists store the chosen position as it is.
TEST_F(FamilyLibraryTest, HFListsStoreTheirCodesAndShowThemInTheRows) {
  Skin(14);
  const struct {
    int position;
    DWORD code;
    const char* text;
  } cases[] = {{8, 1, "15us"}, {1, 8, "1us"}, {15, 15, "80us"}, {0, 0, "0.5us"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> row;
    ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
                EXPECT_EQ(326u, d.TemplateId());
                Pick(d, 507, c.position);
                Pick(d, 508, 1);
                Pick(d, 505, 2);
                Pick(d, 506, 0);
                Click(d, 244);
                // Each case saves one more record to the same library, so the newest is the last
                // row.
                row = Rows(d).back();
                Click(d, IDOK);
              }));
    EXPECT_EQ(c.code, DWORD{cut.m_dwPulseWidth});
    EXPECT_EQ(1u, DWORD{cut.m_dwPulseInterval});
    EXPECT_EQ(2u, DWORD{cut.m_dwPulse_GroupWidth});
    EXPECT_EQ(0u, DWORD{cut.m_dwPulse_GroupInterval});
    ASSERT_EQ(11u, row.size());
    EXPECT_EQ(c.text, row[2]);
    EXPECT_EQ("1:6", row[3]);
    EXPECT_EQ("高效", row[4]);
    EXPECT_EQ("低", row[5]);
  }
}

// Opening and confirming is not neutral for codes the lists do not know. Each list opens on a
// fallback entry and OK stores that entry's code: width 20 becomes 5, interval 7 becomes 3, and
// group width 5 and group interval 9 both become 1. Tube mask and voltage have no place in this
// form and are stored as 0.
TEST_F(FamilyLibraryTest, HFOpensOutOfRangeCodesOnTheirFallbackAndConfirmsThemWithZeroTubesAndVoltage) {
  Skin(14);
  cut.m_dwPulseWidth = 20;
  cut.m_dwPulseInterval = 7;
  cut.m_dwPulse_GroupWidth = 5;
  cut.m_dwPulse_GroupInterval = 9;
  cut.m_dwHFChannelCode = 7;
  cut.m_dwHFVoltage = 1;
  cut.m_dwSilkSpeed = 2;
  const CTrackParam before = cut;
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              EXPECT_EQ("30us", ValueOf(d, 507));
              EXPECT_EQ("1:10", ValueOf(d, 508));
              EXPECT_EQ("低损", ValueOf(d, 505));
              EXPECT_EQ("高", ValueOf(d, 506));
              // A silk speed within range is shown and kept, in contrast to the codes above.
              EXPECT_EQ("2", ValueOf(d, 241));
              Click(d, IDOK);
            }));
  EXPECT_EQ(5u, DWORD{cut.m_dwPulseWidth});
  EXPECT_EQ(3u, DWORD{cut.m_dwPulseInterval});
  EXPECT_EQ(1u, DWORD{cut.m_dwPulse_GroupWidth});
  EXPECT_EQ(1u, DWORD{cut.m_dwPulse_GroupInterval});
  EXPECT_EQ(0u, DWORD{cut.m_dwHFChannelCode});
  EXPECT_EQ(0u, DWORD{cut.m_dwHFVoltage});
  EXPECT_EQ(2u, DWORD{cut.m_dwSilkSpeed});
  // Nothing outside the fields of the form changed.
  EXPECT_EQ(0, std::memcmp(&before.m_dwSilkForward, &cut.m_dwSilkForward, 2 * sizeof(DWORD)));
  EXPECT_EQ(0, std::memcmp(&before.m_dwSwitchCode, &cut.m_dwSwitchCode, sizeof(DWORD)));
  // Compares from m_dwWaveMode to the end of the struct, so it depends on the field order of
  // CTrackParam; a field of this form moved behind m_dwWaveMode would have to be left out.
  EXPECT_EQ(0, std::memcmp(&before.m_dwWaveMode, &cut.m_dwWaveMode, sizeof cut - offsetof(CTrackParam, m_dwWaveMode)));
}

// The refused value is tried on OK alone, hence one message per case. The accepted value is then
// added, and Cancel keeps the library empty for the next case.
TEST_F(FamilyLibraryTest, HFAndKTRVChecksRefuseWithTheBaseMessages) {
  const struct {
    DWORD skin;
    int id;
    const char *refused, *accepted, *message;
  } cases[] = {
      {14, 243, "1.5", "1", "偏移量的有效范围:0-1mm！"},
      {14, 1043, "251", "250", "跟踪的有效范围:0-50"},
      {14, 1044, "600", "500", "加工限速的有效范围:0-500"},
      {11, 1043, "251", "250", "跟踪的有效范围:0-50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    Skin(c.skin);
    const size_t shown = driver.MessageBoxTexts().size();
    ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
                Set(d, c.id, c.refused);
                Click(d, IDOK);
                EXPECT_TRUE(d.IsOpen());
                Set(d, c.id, c.accepted);
                Click(d, 244);
                EXPECT_EQ(1u, Rows(d).size());
                Click(d, IDCANCEL);
              }));
    ASSERT_EQ(shown + 1, driver.MessageBoxTexts().size());
    EXPECT_EQ(c.message, driver.MessageBoxTexts()[shown]);
  }
}

// Only the width list is visible, and it alone is rewritten: code 12 opens on the entry for 0 and
// is stored as 0. Interval, group values and silk speed have no visible control and must come back
// with the values they had.
TEST_F(FamilyLibraryTest, KTRVShowsOnlyTheGroupNumberAndPassesTheHiddenFieldsThrough) {
  Skin(11);
  cut.m_dwPulseWidth = 12;
  cut.m_dwPulseInterval = 2;
  cut.m_dwPulse_GroupWidth = 0;
  cut.m_dwPulse_GroupInterval = 1;
  cut.m_dwSilkSpeed = 3;
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              EXPECT_EQ(515u, d.TemplateId());
              // The leading space belongs to the entry's text, and the comparison is exact.
              EXPECT_EQ(" 0us", ValueOf(d, 507));
              for (int hidden : {508, 505, 506, 241, 527, 528, 529, 530}) EXPECT_FALSE(IsVisible(d, hidden)) << hidden;
              EXPECT_TRUE(IsVisible(d, 507));
              Click(d, IDOK);
            }));
  EXPECT_EQ(0u, DWORD{cut.m_dwPulseWidth});
  EXPECT_EQ(2u, DWORD{cut.m_dwPulseInterval});
  EXPECT_EQ(0u, DWORD{cut.m_dwPulse_GroupWidth});
  EXPECT_EQ(1u, DWORD{cut.m_dwPulse_GroupInterval});
  EXPECT_EQ(3u, DWORD{cut.m_dwSilkSpeed});
}

// Choosing a list entry refreshes the edits from the dialog's members. The typed 0.5 had not been
// taken over yet, so it falls back to the cut's 0.1, and that is what both the record and the cut
// receive.
TEST_F(FamilyLibraryTest, KTRVSelectionPutsTheMembersBackIntoTheEdits) {
  Skin(11);
  cut.m_doOffset = 0.1;
  std::vector<std::string> row;
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Set(d, 243, "0.5");
              Pick(d, 507, 5);
              EXPECT_EQ("0.1", ValueOf(d, 243));
              Click(d, 244);
              row = Rows(d).back();
              Click(d, IDOK);
            }));
  EXPECT_EQ(5u, DWORD{cut.m_dwPulseWidth});
  EXPECT_DOUBLE_EQ(0.1, double{cut.m_doOffset});
  ASSERT_EQ(7u, row.size());
  EXPECT_EQ("0.100", row[1]);
  EXPECT_EQ("5us", row[2]);
  EXPECT_EQ(19u, row[6].size());  // the time stamp
}

// The library stores bare codes, and each dialog reads them by its own table, so one record can
// show different times. Code 4 is 1.25 us by the base formula, (4 + 1) / 4, but 2us in the HF
// list.
TEST_F(FamilyLibraryTest, ARecordOfTheBaseDialogShowsInTheHFFormByItsCodes) {
  // The base dialog stores 1.25 us as code 4 ("2us" here) and interval 2 as code 1 ("1:6").
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Set(d, 211, "1.25");
              Set(d, 1036, "2");
              Click(d, 244);
              Click(d, IDOK);
            }));
  Skin(14);
  ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
              EXPECT_EQ("2us", Rows(d).at(0).at(2));
              Pick(d, 213, 0);
              EXPECT_EQ("2us", ValueOf(d, 507));
              EXPECT_EQ("1:6", ValueOf(d, 508));
              EXPECT_TRUE(IsEnabled(d, 245));
              Click(d, IDCANCEL);
            }));
}

// The lists are packed into one word, kept in m_dwBM0 of the cut but in the pulse-width field of
// the library record. The form has no use for a remark, so the typed text must reach neither of
// them.
TEST_F(FamilyLibraryTest, PellixListsPackTheWordOfTheCutAndTheLibraryRecord) {
  Skin(12);
  std::vector<std::string> row;
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              EXPECT_EQ(577u, d.TemplateId());
              Pick(d, 1255, 5);
              Pick(d, 1011, 3);
              Pick(d, 1012, 6);
              Pick(d, 1013, 2);
              Pick(d, 1014, 1);
              Pick(d, 1016, 0);
              Pick(d, 1256, 2);
              Set(d, 247, "kept nowhere");
              Click(d, 244);
              row = Rows(d).back();
              Click(d, IDOK);
            }));
  // Pulse 5 sits at bit 0 and interval 3 at bit 6. Current 6 is the tube mask 12 at bit 10. Entry
  // 2 of list 1013 is level 3, stored as the single bit 4 at bit 14. List 1014 sets bit 17, and
  // list 1016 on entry 0 leaves bit 18 clear. Together this is 0x330C5.
  const DWORD word = 5u | (3u << 6) | (12u << 10) | (4u << 14) | (1u << 17);
  EXPECT_EQ(word, DWORD{cut.m_dwBM0});
  EXPECT_EQ(0u, cut.m_dwBM0 & (1u << 18));
  EXPECT_EQ(2u, DWORD{cut.m_dwSilkSpeed});
  EXPECT_EQ('\0', cut.m_szRemark[0]);
  ASSERT_EQ(13u, row.size());
  // The row shows levels, not list positions or masks: entry 2 of list 1013 reads 3, and the mask
  // 12 reads as current 6.
  EXPECT_EQ((std::vector<std::string>{"5", "3", "6", "3", "1", "0"}), std::vector<std::string>(row.begin() + 2, row.begin() + 8));
  EXPECT_EQ("", row[11]);
  // The library record holds the word in its pulse-width field and zero in the fields beside it.
  const auto bytes = ReadBytes(folder.Path("HFParam.dat"));
  ASSERT_EQ(128u + 512u, bytes.size());
  CHFParam record;
  std::memcpy(&record, bytes.data() + 128, sizeof record);
  EXPECT_EQ(word, DWORD{record.m_dwPulseWidth});
  // The OR is zero only if each of the five fields is zero, so one comparison covers them.
  EXPECT_EQ(0u, record.m_dwPulseInterval | record.m_dwPulse_GroupWidth | record.m_dwPulse_GroupInterval |
                    record.m_dwHFChannelCode | record.m_dwHFVoltage);
  EXPECT_EQ('\0', record.m_szRemark[0]);
  // Opened again, the cut's word shows the same positions.
  ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
              EXPECT_EQ("6", ValueOf(d, 1012));
              EXPECT_EQ("3", ValueOf(d, 1013));
              Click(d, IDCANCEL);
            }));
}

// 199 is 7 + 3 x 64, so read as a Pellix word the low bits give pulse 7 and the bits from 6 on
// give interval 3.
TEST_F(FamilyLibraryTest, PellixShowsABaseRecordByTheBitsOfItsPulseCode) {
  // The base dialog stores 50 us as code 199: pulse bits 7, interval bits 3.
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Set(d, 211, "50");
              Click(d, 244);
              Click(d, IDOK);
            }));
  Skin(12);
  cut.m_dwBM0 = 2u << 10;  // only the second weight-1 tube: current 1
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              EXPECT_EQ("1", ValueOf(d, 1012));
              EXPECT_EQ("1", ValueOf(d, 1013));  // no voltage bit: level 1
              const auto row = Rows(d).at(0);
              EXPECT_EQ("7", row.at(2));
              EXPECT_EQ("3", row.at(3));
              Click(d, IDOK);
            }));
  // Masks 1 and 2 both mean current 1. The form keeps the current, not the mask, so OK writes mask
  // 1 even though nothing was edited.
  EXPECT_EQ(1u, (cut.m_dwBM0 >> 10) & 0xF);  // stored again as mask 1
}

// Differs from the base dialog, where a locked offset survives the choice of a record. Here the
// lock only disables the edit: choosing the record brings in its 0.5, and OK stores it over the
// cut's 0.1.
TEST_F(FamilyLibraryTest, PellixTakesARecordsOffsetEvenWhenTheOffsetIsLocked) {
  Skin(12);
  cut.m_doOffset = 0.25;
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Set(d, 243, "0.5");
              Click(d, 244);
              Click(d, IDOK);
            }));
  cut.m_doOffset = 0.1;
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              EXPECT_FALSE(IsEnabled(d, 243));
              EXPECT_TRUE(IsEnabled(d, 245));
              Pick(d, 213, 0);
              EXPECT_EQ("0.5", ValueOf(d, 243));
              Click(d, IDOK);
            }, FALSE));
  EXPECT_DOUBLE_EQ(0.5, double{cut.m_doOffset});
}

// Values are packed into words of limited width, so some change on the way. The numbers for the
// pulse fit steps of 0.03 us counted down from 32769: 1 us is 33 whole steps, stored as 32736 and
// shown back as 0.99. An interval of 0.3 is 10 steps, stored as 32759.
TEST_F(FamilyLibraryTest, TornasPacksItsValuesIntoTheThreeWordsAndShowsThemBack) {
  TornasCut();
  cut.m_dwPulse_GroupInterval = 77;
  std::vector<std::string> row;
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              EXPECT_EQ(333u, d.TemplateId());
              EXPECT_EQ(11u, Find(d.Controls(), 240)->items.size());
              EXPECT_EQ(11u, Find(d.Controls(), 249)->items.size());
              for (int hidden : {212, 1039, 1040, 1041}) EXPECT_FALSE(IsVisible(d, hidden)) << hidden;
              Set(d, 211, "1.0");
              Set(d, 1036, "0.3");
              Set(d, 516, "20");
              Set(d, 515, "900");
              Set(d, 518, "9");
              Pick(d, 240, 9);
              Pick(d, 249, 5);
              Set(d, 247, "not kept");
              Click(d, 244);
              ASSERT_EQ(1u, Rows(d).size());
              row = Rows(d).back();
              // Clicked, the record shows its values as stored.
              EXPECT_EQ("1.0", ValueOf(d, 211));  // as typed
              Pick(d, 213, 0);
              // Choosing the record decodes its words, whereas the add before left the typed text
              // in the edit.
              EXPECT_EQ("0.99", ValueOf(d, 211));
              EXPECT_EQ("9", ValueOf(d, 240));
              Click(d, IDOK);
            }));
  EXPECT_EQ(32736u, cut.m_dwPulseInterval & 0xFFFF);
  EXPECT_EQ(32759u, cut.m_dwPulse_GroupWidth & 0xFFFF);
  // The group count is stored as 17 minus the count. The typed 20 is held to 16, which gives 1.
  EXPECT_EQ(1u, (cut.m_dwPulseWidth >> 6) & 0x1F);
  EXPECT_EQ(2771u, cut.m_dwPulseWidth >> 16);
  EXPECT_EQ(9u, cut.m_dwPulseWidth & 0xF);       // power 9 reads back as 9
  // Two bits remain of the 5 (101), which leaves 1; the row shows that 1 as well.
  EXPECT_EQ(1u, (cut.m_dwPulseWidth >> 4) & 3);  // high voltage 5 keeps bits 4-5
  // Three bits are read here; the 9 typed into 518 is 1001, and its low three bits are 1.
  EXPECT_EQ(1u, (cut.m_dwPulse_GroupWidth >> 16) & 7);
  EXPECT_EQ(0u, DWORD{cut.m_dwPulse_GroupInterval});    // the added record's, brought along
  EXPECT_EQ('\0', cut.m_szRemark[0]);
  ASSERT_EQ(13u, row.size());
  // The times appear as typed, 1.0 and not 0.99, while the group count and the last two values
  // already appear as they are stored.
  EXPECT_EQ((std::vector<std::string>{"1.0", "0.3", "16", "900.0", "0.0", "9", "1", "1"}),
            std::vector<std::string>(row.begin() + 2, row.begin() + 10));
}

// OK has two sources for the words. With a record chosen in list 213 they come from that record,
// and later edits do not count; with none chosen the edits are packed and m_dwPulse_GroupInterval
// of the cut stays as it was.
TEST_F(FamilyLibraryTest, TornasOkTakesTheChosenRecordsWordsElseThoseOfTheEdits) {
  TornasCut();
  // No record chosen: the edits are packed and the cut keeps its group interval.
  cut.m_dwPulse_GroupInterval = 77;
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Click(d, IDOK);
            }));
  // 20 us holds 666 whole steps of 0.03 us, and 32769 - 666 is 32103.
  EXPECT_EQ(32103u, cut.m_dwPulseInterval & 0xFFFF);  // the initial 20 us
  EXPECT_EQ(77u, DWORD{cut.m_dwPulse_GroupInterval});
  // A record made with 1 us, clicked, then the edit changed: the record's words win.
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Set(d, 211, "1");
              Click(d, 244);
              Click(d, IDOK);
            }));
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Pick(d, 213, 0);
              Set(d, 211, "500");
              Click(d, IDOK);
            }));
  // Still the word for 1 us, although the edit said 500 when OK was clicked.
  EXPECT_EQ(32736u, cut.m_dwPulseInterval & 0xFFFF);
  // Deleting the only record leaves none chosen: the edits are packed again.
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Pick(d, 213, 0);
              Click(d, 246);
              Set(d, 211, "20");
              Click(d, IDOK);
            }));
  EXPECT_EQ(32103u, cut.m_dwPulseInterval & 0xFFFF);
}

// A cut that never held Tornas values can be opened but not confirmed as it stands: the zero pulse
// word decodes to 32769 x 0.03 = 983.07, above the limit of 900. The group count is 17 - 0 = 17.
TEST_F(FamilyLibraryTest, TornasOpensOnZeroWordsAsLongTimesTheChecksRefuse) {
  Skin(10);
  cut.m_dwPulseWidth = cut.m_dwPulseInterval = cut.m_dwPulse_GroupWidth = 0;
  // Zero words are times of 983.07 us and 17 groups.
  ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
              EXPECT_EQ("983.07", ValueOf(d, 211));
              EXPECT_EQ("17", ValueOf(d, 516));
              Click(d, IDOK);
              EXPECT_TRUE(d.IsOpen());
              Click(d, IDCANCEL);
            }));
  EXPECT_EQ("脉宽不得大于900!", driver.MessageBoxTexts().at(0));
}

// The limit itself is allowed: 900 is added where 900.5 is refused. TornasCut keeps the other
// times in range, so exactly one check fails and its message can be told apart.
TEST_F(FamilyLibraryTest, TornasRefusesTimesAbove900) {
  TornasCut();
  const struct {
    int id;
    const char* message;
  } cases[] = {{211, "脉宽不得大于900!"}, {517, "负脉宽不得大于900!"}, {1036, "脉间不得大于900!"}, {515, "组间不得大于900!"}};
  for (const auto& c : cases) {
    const size_t shown = driver.MessageBoxTexts().size();
    ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
                Set(d, c.id, "900.5");
                Click(d, IDOK);
                EXPECT_TRUE(d.IsOpen());
                Set(d, c.id, "900");
                Click(d, 244);
                EXPECT_EQ(1u, Rows(d).size());
                Click(d, IDCANCEL);
              }));
    ASSERT_EQ(shown + 1, driver.MessageBoxTexts().size());
    EXPECT_EQ(c.message, driver.MessageBoxTexts()[shown]);
  }
}

// Goes through OpenParamLibrary itself and recognises the member by its template id, so a skin
// sent to the wrong dialog shows up even if both dialogs would accept the cut.
TEST(FamilyOpenerTest, EverySkinReachesItsMember) {
  LibraryFolder folder;
  TestTexts texts;
  const struct {
    DWORD skin;
    UINT templateId;
  } cases[] = {{14, 326}, {11, 515}, {10, 333}, {12, 577}, {13, 519}, {0, 334}};
  for (const auto& c : cases) {
    folder.settings.m_dwOemSkin = c.skin;
    // A new driver for each skin, so that a callback of an earlier round cannot answer this
    // dialog.
    kes::ui::TestDriver driver;
    // Stays 0 if no dialog comes up, which then fails the comparison below.
    UINT seen = 0;
    driver.OnDialog([&](DialogAccess& d) {
      seen = d.TemplateId();
      d.Click(IDCANCEL, nullptr);
    });
    CTrackParam cut;
    EXPECT_EQ(IDCANCEL, OpenParamLibrary(folder.settings, texts, 1, cut)) << c.skin;
    EXPECT_EQ(c.templateId, seen) << c.skin;
  }
}

}  // namespace
