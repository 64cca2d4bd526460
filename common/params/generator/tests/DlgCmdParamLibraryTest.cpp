// The library dialogs as a user meets them, run headless through a test opener that hands in a
// cut and reads it back: codecs and checks, the mapping between cut and library record, list
// handling, the offset lock, the update copy, a read-only library, and the variants.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/DlgCmdParamLibrary3BitMursel.h"
#include "common/params/generator/ParamLibraryOpener.h"
#include "common/params/generator/tests/LibraryDialogTest.h"

namespace {

// Control 211 takes the pulse width in us, 1036 the interval and 240 the tube count; button 244
// adds a record, and IDOK writes both the library and the cut. A width P is stored as 4P - 1, so
// 50 gives 199; an interval n as n - 1, so 31 gives 30; n tubes as the n lowest bits, so 6 gives
// 63. Interval 0 shares code 0 with interval 1, which is why it is shown back as 1.
TEST_F(DlgParamLibraryTest, CodecsOfTheFieldsAsStoredAndShownBack) {
  const struct {
    const char *pulse, *interval;
    int tubes;
    // Goes into m_dwConfigHfType8421 before the dialog opens; the 15-tube case is the one that
    // sets it.
    DWORD hf8421;
    DWORD widthCode, intervalCode, mask;
    // Compared as text, so the number of decimals counts: a typed 50 has to come back as 50.00 in
    // the row.
    const char *pulseShown, *intervalShown, *tubesShown;
  } cases[] = {
      {"0.25", "0", 0, 0, 0, 0, 0, "0.25", "1", "0"},
      {"0.25", "1", 3, 0, 0, 0, 7, "0.25", "1", "3"},
      {"50", "31", 6, 0, 199, 30, 63, "50.00", "31", "6"},
      {"30", "8", 15, 1, 119, 7, 0x7FFF, "30.00", "8", "15"},
      // 0 is the code -1, shown again as 0.
      {"0", "1", 1, 0, 0xFFFFFFFFu, 0, 1, "0.00", "1", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pulse);
    folder.settings.m_dwConfigHfType8421 = c.hf8421;
    std::vector<std::string> row;
    ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
                Set(d, 211, c.pulse);
                Set(d, 1036, c.interval);
                Pick(d, 240, c.tubes);
                Click(d, 244);
                // OK saved the records of the earlier cases as well, so the record just added is
                // the last row, not the first.
                row = Rows(d).back();
                Click(d, IDOK);
              }));
    // The braces make a temporary copy. EXPECT_EQ takes its arguments by reference, and this way
    // no reference is bound to the field of the record itself.
    EXPECT_EQ(c.widthCode, DWORD{cut.m_dwPulseWidth});
    EXPECT_EQ(c.intervalCode, DWORD{cut.m_dwPulseInterval});
    EXPECT_EQ(c.mask, DWORD{cut.m_dwHFChannelCode});
    ASSERT_EQ(13u, row.size());
    EXPECT_EQ(c.pulseShown, row[2]);
    EXPECT_EQ(c.intervalShown, row[3]);
    EXPECT_EQ(c.tubesShown, row[6]);
    // Opened again on the stored cut, the controls show the same values.
    ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
                EXPECT_EQ(c.tubesShown, ValueOf(d, 240));
                // Label 212 repeats the row's text with a unit, so both must format the decoded
                // width alike.
                EXPECT_EQ(std::string(c.pulseShown) + " us", ValueOf(d, 212));
                EXPECT_EQ(c.intervalShown, ValueOf(d, 1036));
                Click(d, IDCANCEL);
              }));
  }
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  // A quarter below 0 would be stored as the code -2, read back as a huge width: refused, nothing
  // added.
  ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
              // The five cases above left their records in the library, so the count is taken
              // before the refused add instead of expecting an empty list.
              const size_t before = Rows(d).size();
              Set(d, 211, "-0.25");
              Click(d, 244);
              EXPECT_EQ(before, Rows(d).size());
              Click(d, IDCANCEL);
            }));
  EXPECT_EQ(1u, driver.MessageBoxTexts().size());
}

// A refused value is tried on both ways into the checks, IDOK and the add button 244, and each
// must give the message. The accepted value is then added in the same dialog, which shows that a
// refusal leaves the form usable. Cancel ends the case, so neither the cut nor the library carries
// anything into the next one.
TEST_F(DlgParamLibraryTest, ChecksRefuseWithTheirMessagesAndKeepTheDialogOpen) {
  const struct {
    int id;
    const char *refused, *accepted, *message;
  } cases[] = {
      {243, "1.5", "1", "偏移量的有效范围:0-1mm！"},
      {211, "0.1", "0.25", "脉宽的有效范围:0-2047(必须为0.25的整数倍), 单位:us"},
      {211, "255.25", "255", "脉宽的有效范围:0-2047(必须为0.25的整数倍), 单位:us"},
      // A negative width's code would wrap round in the record.
      {211, "-1", "0.25", "脉宽的有效范围:0-2047(必须为0.25的整数倍), 单位:us"},
      {1036, "32", "31", "脉间距的有效范围:0-31"},
      {1037, "32", "31", "分组脉宽的有效范围:0-31"},
      {1038, "32", "31", "分组脉间距的有效范围:0-31"},
      {1043, "251", "250", "跟踪的有效范围:0-50"},
      {1044, "500.5", "500", "加工限速的有效范围:0-500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    const CTrackParam before = cut;
    // The driver collects messages over the whole test, so a case counts from the number it
    // started with.
    const size_t shown = driver.MessageBoxTexts().size();
    ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
                Set(d, c.id, c.refused);
                Click(d, IDOK);
                EXPECT_TRUE(d.IsOpen());
                Click(d, 244);
                // Earlier cases were cancelled and stored nothing, so a row here could only come
                // from the refused add.
                EXPECT_TRUE(Rows(d).empty());
                Set(d, c.id, c.accepted);
                Click(d, 244);
                EXPECT_EQ(1u, Rows(d).size());
                Click(d, IDCANCEL);
              }));
    // One message from OK and one from the add; the accepted value adds none.
    ASSERT_EQ(shown + 2, driver.MessageBoxTexts().size());
    EXPECT_EQ(c.message, driver.MessageBoxTexts()[shown]);
    EXPECT_EQ(c.message, driver.MessageBoxTexts()[shown + 1]);
    // Compares the whole struct, so a field written early by the refused OK or by the successful
    // add would be noticed despite the Cancel.
    EXPECT_EQ(0, std::memcmp(&before, &cut, sizeof cut));
  }
  // Cancel never wrote the library.
  EXPECT_EQ(0u, ReadBytes(folder.Path("HFParam.dat")).size());
}

// The labels are recomputed on each edit, without a button. With width 10, interval 3, group width
// 1 and group interval 2: A is (3 + 1) x 10 = 40, B is (40 + 10) x (1 + 1) = 100, and the group
// gap is 2 x 100 = 200.
TEST_F(DlgParamLibraryTest, PulseInformationFollowsThePulseEdits) {
  ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
              Set(d, 211, "10");
              Set(d, 1036, "3");
              Set(d, 1037, "1");
              Set(d, 1038, "2");
              // width P, A = (interval + 1) P, B = (A + P)(group width + 1), group interval x B
              EXPECT_EQ("10.00 us", ValueOf(d, 212));
              EXPECT_EQ("40.00 us", ValueOf(d, 1039));
              EXPECT_EQ("100.00 us", ValueOf(d, 1040));
              EXPECT_EQ("200.00 us", ValueOf(d, 1041));
              // Text that is no number brings up a message at once, and the label keeps the last
              // width that could be read.
              Set(d, 211, "x");
              EXPECT_EQ("10.00 us", ValueOf(d, 212));
              Click(d, IDCANCEL);
            }));
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("Please enter a number.", driver.MessageBoxTexts()[0]);
}

// Follows one cut byte by byte through the dialog into the file and back. The file is a 128-byte
// header followed by 512-byte records. A record starts with 84 bytes equal to the cut from its
// offset 2, then holds 128 bytes of remark, and is zero from byte 212 on.
TEST_F(DlgParamLibraryTest, LibraryRecordCarriesTheCutFieldsAndOkChangesNoOtherByte) {
  // A running pattern gives neighbouring bytes different values, so a field written to the wrong
  // offset or a cleared byte shows up. The fields the form edits are then overwritten with values
  // that pass its checks and survive decoding and encoding.
  for (size_t i = 0; i < sizeof cut; ++i) cut.Bytes()[i] = static_cast<BYTE>(i * 7 + 3);
  cut.m_doOffset = 0.125;
  // Code 119 is 30 us, since (119 + 1) / 4 = 30. The pattern's own bytes would form a width the
  // range check refuses.
  cut.m_dwPulseWidth = 119;
  cut.m_dwPulseInterval = 5;
  cut.m_dwPulse_GroupWidth = 2;
  cut.m_dwPulse_GroupInterval = 3;
  cut.m_dwSilkSpeed = 2;
  cut.m_doLimitSpeed = 120.5;
  cut.m_dwVFSpeed = 40;
  // Five tubes as the five lowest bits. The form keeps only a count, so a mask with gaps would not
  // come back as it was.
  cut.m_dwHFChannelCode = 0x1F;
  cut.m_dwHFVoltage = 1;
  // The cut's fields the library record keeps no room for (its reserved bytes lie there).
  cut.m_dwSilkForward = cut.m_dwSilkBack = cut.m_dwSwitchCode = 0;
  const CTrackParam before = cut;
  // Longer than the remark field on purpose: 127 characters and the terminator are what fits.
  const std::string remark(200, 'r');
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              const auto controls = d.Controls();
              EXPECT_EQ("第1刀加工参数", Find(controls, 215)->caption);
              Set(d, 247, remark);
              Click(d, 244);
              Click(d, IDOK);
            }));
  const std::vector<unsigned char> file = ReadBytes(folder.Path("HFParam.dat"));
  ASSERT_EQ(128u + 512u, file.size());
  const unsigned char* record = file.data() + 128;
  // The cut is read after OK, so this also shows that record and cut received the same time stamp:
  // it fills the last 24 of these 84 bytes.
  EXPECT_EQ(0, std::memcmp(record, cut.Bytes() + 2, 84));
  // Building the string stops at the first zero byte, so this proves both the cut at 127
  // characters and the terminator in the last byte of the field.
  EXPECT_EQ(std::string(127, 'r'), std::string(reinterpret_cast<const char*>(record) + 84));
  EXPECT_EQ(std::string(127, 'r'), std::string(cut.m_szRemark));
  // The tail must be zeroed when the record is written, or stray memory would end up in the file.
  for (size_t i = 212; i < 512; ++i) ASSERT_EQ(0, record[i]) << i;
  // The generator fields went through decode and encode unchanged; only the time stamp and the
  // remark are new.
  for (size_t i = 0; i < sizeof cut; ++i) {
    // Byte ranges within the cut: 24 bytes of time stamp from 62 and 128 bytes of remark from 118.
    // A change to the layout of CTrackParam has to be followed here.
    const bool stamp = i >= 62 && i < 86, text = i >= 118 && i < 246;
    if (!stamp && !text) {
      ASSERT_EQ(before.Bytes()[i], cut.Bytes()[i]) << "byte " << i;
    }
  }
}

// Button 245 overwrites the chosen record, 246 deletes it, and list 213 chooses by row number. The
// number in column 0 is the position, so it must be rewritten after a delete, and the selection
// stays at its index or moves to the new last row.
TEST_F(DlgParamLibraryTest, RowsRenumberAfterADeleteAndTheRowAtTheSameIndexIsShown) {
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              // With no record there is nothing to overwrite, so 245 starts disabled; it is
              // disabled again once the last record is gone.
              EXPECT_FALSE(IsEnabled(d, 245));
              for (const char* offset : {"0.1", "0.2", "0.3"}) {
                Set(d, 243, offset);
                Click(d, 244);
              }
              EXPECT_TRUE(IsEnabled(d, 245));
              Pick(d, 213, 1);
              EXPECT_EQ("0.2", ValueOf(d, 243));
              Set(d, 243, "0.25");
              Click(d, 245);
              // The row shows three decimals while the edit shows the shortest form, so the same
              // offset is 0.250 here and 0.25 there.
              EXPECT_EQ("0.250", Rows(d)[1][1]);
              Click(d, 246);
              auto rows = Rows(d);
              // The ASSERT guards the indexing below. On failure it returns from this callback
              // only, not from the test.
              ASSERT_EQ(2u, rows.size());
              EXPECT_EQ("0", rows[0][0]);
              EXPECT_EQ("1", rows[1][0]);
              EXPECT_EQ("0.300", rows[1][1]);
              EXPECT_EQ("1", ValueOf(d, 213));
              // Deleting row 1 moved the third record to index 1, so its offset 0.3 has to replace
              // the deleted 0.25 in the edit.
              EXPECT_EQ("0.3", ValueOf(d, 243));
              Click(d, 246);  // the last row: the new last one is shown
              EXPECT_EQ("0", ValueOf(d, 213));
              EXPECT_EQ("0.1", ValueOf(d, 243));
              Click(d, 246);
              EXPECT_TRUE(Rows(d).empty());
              EXPECT_EQ("", ValueOf(d, 213));
              EXPECT_FALSE(IsEnabled(d, 245));
              Click(d, IDOK);
            }));
  // Only the header is left: deleting every record still leaves a valid library file, not an empty
  // one.
  EXPECT_EQ(128u, ReadBytes(folder.Path("HFParam.dat")).size());
}

// The FALSE passed to Open locks the offset. Choosing a record then loads it without its offset:
// the record says 0.5, the cut 0.04, and 0.04 has to survive both the choice and OK.
TEST_F(DlgParamLibraryTest, ALockedOffsetIsNeitherEditableNorTakenFromARecord) {
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Set(d, 243, "0.5");
              Click(d, 244);
              Click(d, IDOK);
            }));
  cut.m_doOffset = 0.04;
  ASSERT_EQ(IDOK, Open(
                      [&](DialogAccess& d) {
                        EXPECT_FALSE(IsEnabled(d, 243));
                        Pick(d, 213, 0);
                        EXPECT_EQ("0.04", ValueOf(d, 243));
                        Click(d, IDOK);
                      },
                      FALSE));
  EXPECT_DOUBLE_EQ(0.04, double{cut.m_doOffset});
}

// The last argument of Open is the cut number, and 0 means there is no cut. OK then has nothing to
// confirm, so the offset 7, which is refused for a real cut, passes without a message and is not
// stored.
TEST_F(DlgParamLibraryTest, OkWithoutACutSavesAnEmptyLibraryWithoutChecks) {
  const CTrackParam before = cut;
  ASSERT_EQ(IDOK, Open(
                      [&](DialogAccess& d) {
                        Set(d, 243, "7");
                        Click(d, IDOK);
                      },
                      TRUE, 0));
  std::vector<unsigned char> empty = {0x2E, 0x48, 0x46, 0x50, 0x01, 0, 0, 0, 0, 0, 0, 0};
  // The rest of the 128-byte header is zero and no record follows.
  empty.resize(128, 0);
  EXPECT_EQ(empty, ReadBytes(folder.Path("HFParam.dat")));
  EXPECT_EQ(0, std::memcmp(&before, &cut, sizeof cut));
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(DlgParamLibraryTest, TheUpdateCopyStaysAfterCancelAndGoesWithOk) {
  WriteBytes(folder.Path("HFParam.dat.001"), LibraryImage(1, 1, 1));
  ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
              EXPECT_EQ(1u, Rows(d).size());
              Click(d, IDCANCEL);
            }));
  EXPECT_TRUE(folder.Exists("HFParam.dat.001"));
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) { Click(d, IDOK); }));
  EXPECT_FALSE(folder.Exists("HFParam.dat.001"));
  EXPECT_EQ(LibraryImage(1, 1, 1), ReadBytes(folder.Path("HFParam.dat")));
}

// Saving the library and confirming the cut are separate results of OK. The save fails with a
// message and leaves the file byte for byte as it was, so the added record is lost, yet the dialog
// still returns IDOK and the cut takes the new tracking value.
TEST_F(DlgParamLibraryTest, OkOnAReadOnlyLibraryTellsAndStillConfirmsTheCut) {
  WriteBytes(folder.Path("HFParam.dat"), LibraryImage(1, 0, 0));
  std::filesystem::permissions(folder.Path("HFParam.dat"), std::filesystem::perms::owner_read);
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Set(d, 1043, "33");
              Click(d, 244);
              Click(d, IDOK);
            }));
  EXPECT_EQ(33u, DWORD{cut.m_dwVFSpeed});
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("当前工艺库为只读! 请关闭其他使用工艺库的程序,然后再修改工艺库!", driver.MessageBoxTexts()[0]);
  EXPECT_EQ(LibraryImage(1, 0, 0), ReadBytes(folder.Path("HFParam.dat")));
}

// The rows fix the precedence. Skin 8 with the DB15 setting and skin 17 give None even when
// m_dwIsMurselHf is set; after that m_dwIsMurselHf wins over the skin, so skin 14 opens the 3-bit
// library instead of HF. DB15 alone blocks nothing for skin 2.
TEST(ParamLibraryOpenerTest, TheSettingsChooseTheLibraryInOrder) {
  const struct {
    DWORD skin, mursel, db15;
    ParamLibraryKind kind;
  } cases[] = {
      {0, 0, 0, ParamLibraryKind::Base},      {8, 0, 0, ParamLibraryKind::Base},
      {8, 0, 1, ParamLibraryKind::None},      {8, 1, 1, ParamLibraryKind::None},
      {17, 1, 0, ParamLibraryKind::None},     {50, 0, 0, ParamLibraryKind::None},
      {14, 1, 0, ParamLibraryKind::Mursel3Bit}, {0, 1, 0, ParamLibraryKind::Mursel3Bit},
      {14, 0, 0, ParamLibraryKind::HF},       {11, 0, 0, ParamLibraryKind::KTRV},
      {10, 0, 0, ParamLibraryKind::Tornas},   {13, 0, 0, ParamLibraryKind::Kimbel},
      {12, 0, 0, ParamLibraryKind::Pellix},   {2, 0, 1, ParamLibraryKind::Base},
  };
  for (const auto& c : cases) {
    CDialogSettings s;
    s.m_dwOemSkin = c.skin;
    s.m_dwIsMurselHf = c.mursel;
    s.m_dwDorum_DB15_Txd_Enable = c.db15;
    EXPECT_EQ(c.kind, ChooseParamLibrary(s)) << c.skin << " " << c.mursel << " " << c.db15;
  }
  EXPECT_EQ(334u, CDlgCmdParamLibrary::TemplateForLanguage(1));
  EXPECT_EQ(262u, CDlgCmdParamLibrary::TemplateForLanguage(4));
  EXPECT_EQ(280u, CDlgCmdParamLibrary::TemplateForLanguage(3));
  // Language 9 has no template of its own and gets the same one as language 1.
  EXPECT_EQ(334u, CDlgCmdParamLibrary::TemplateForLanguage(9));
  EXPECT_EQ(618u, CDlgCmdParamLibrary_Kimbel::TemplateForLanguage(2));
  EXPECT_EQ(517u, CDlgCmdParamLibrary_Kimbel::TemplateForLanguage(3));
  EXPECT_EQ(519u, CDlgCmdParamLibrary_Kimbel::TemplateForLanguage(1));
}

// ---------------------------------------------------------------- Kimbel

TEST_F(DlgParamLibraryTest, KimbelGroupNumberIsTheTubeMaskAndRecordsServeTheBaseDialog) {
  folder.settings.m_dwOemSkin = 13;
  cut.m_dwPulseWidth = 39;  // 10 us
  cut.m_dwPulseInterval = 4;
  std::vector<std::string> row;
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              EXPECT_EQ(519u, d.TemplateId());
              for (int hidden : {211, 1036, 1037, 1038, 242, 212, 1039, 1040, 1041})
                EXPECT_FALSE(IsVisible(d, hidden)) << hidden;
              const auto controls = d.Controls();
              // Eight entries for the group numbers 0 to 7, so position and number are the same.
              EXPECT_EQ(8u, Find(controls, 240)->items.size());
              Pick(d, 240, 7);
              Set(d, 1043, "260");  // tracking is still checked
              Click(d, 244);
              EXPECT_TRUE(Rows(d).empty());
              Set(d, 1043, "20");
              Click(d, 244);
              row = Rows(d).back();
              Click(d, IDOK);
            }));
  EXPECT_EQ(127u, DWORD{cut.m_dwHFChannelCode});
  ASSERT_EQ(8u, row.size());
  EXPECT_EQ("7", row[2]);
  EXPECT_EQ("跟踪的有效范围:0-50", driver.MessageBoxTexts().at(0));

  // The base dialog shows the record with the pulse values of the cut it was made from.
  folder.settings.m_dwOemSkin = 0;
  // Both dialogs use the same library file, so the record saved above is the one listed here. Its
  // codes 39 and 4 decode to 10 us and interval 5.
  ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
              Pick(d, 213, 0);
              EXPECT_EQ("10", ValueOf(d, 211));
              EXPECT_EQ("5", ValueOf(d, 1036));
              Click(d, IDCANCEL);
            }));
  // ... and the Kimbel dialog shows a record of the base dialog by its tubes.
  folder.settings.m_dwOemSkin = 13;
  ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
              Pick(d, 213, 0);
              EXPECT_EQ("7", ValueOf(d, 240));
              Click(d, IDCANCEL);
            }));
}

// The dialog is built directly instead of through Open, because the test reads the list control's
// columns.
TEST_F(DlgParamLibraryTest, KimbelEnglishColumns) {
  folder.settings.m_dwOemSkin = 13;
  folder.settings.m_dwLanguageID = 2;
  CDlgCmdParamLibrary_Kimbel dlg(CDlgCmdParamLibrary_Kimbel::TemplateForLanguage(2), folder.settings, texts);
  dlg.m_nCut = 1;
  // Has to be registered before DoModal, which runs it while the dialog is up. That is also why it
  // may capture dlg by reference.
  driver.OnDialog([&](DialogAccess& d) {
    char heading[32];
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = heading;
    // Limits what GetColumn writes to the size of the local buffer.
    col.cchTextMax = sizeof heading;
    ASSERT_TRUE(dlg.m_listCtrl.GetColumn(2, &col));
    EXPECT_STREQ("PowerCode", heading);
    EXPECT_EQ(70, col.cx);
    ASSERT_TRUE(dlg.m_listCtrl.GetColumn(7, &col));
    EXPECT_EQ(120, col.cx);
    EXPECT_EQ(8, dlg.m_listCtrl.GetColumnCount());
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// ---------------------------------------------------------------- 3-bit

TEST_F(DlgParamLibraryTest, ThreeBitValuesBeyondTheirRecordFieldsAreRefused) {
  folder.settings.m_dwIsMurselHf = 1;
  const size_t shown = driver.MessageBoxTexts().size();
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              EXPECT_EQ(302u, d.TemplateId());
              EXPECT_EQ("30", ValueOf(d, 393));  // the cut's own values
              // A pulse time beyond the 16-bit field, a current beyond its byte: nothing added.
              Set(d, 393, "70000");
              Click(d, 244);
              EXPECT_TRUE(Rows(d).empty());
              Set(d, 393, "4464");
              Set(d, 396, "300");
              Click(d, 244);
              EXPECT_TRUE(Rows(d).empty());
              Set(d, 396, "44");
              Set(d, 281, "0.2");
              Click(d, 244);
              const auto rows = Rows(d);
              ASSERT_EQ(1u, rows.size());
              ASSERT_EQ(15u, rows[0].size());
              EXPECT_EQ("4464", rows[0][2]);
              EXPECT_EQ("44", rows[0][5]);
              Click(d, IDOK);
            }));
  ASSERT_EQ(shown + 2, driver.MessageBoxTexts().size());
  EXPECT_EQ("Please enter an integer between 0 and 65535.", driver.MessageBoxTexts()[shown]);
  EXPECT_EQ("Please enter an integer between 0 and 255.", driver.MessageBoxTexts()[shown + 1]);
  EXPECT_EQ(4464u, WORD{cut.m_wPOn});
  EXPECT_EQ(44u, BYTE{cut.m_byICurrent});
  EXPECT_DOUBLE_EQ(0.2, double{cut.m_doOffset});
  const std::vector<unsigned char> file = ReadBytes(folder.Path("HFParamMursel.dat"));
  ASSERT_EQ(128u + 512u, file.size());
  // Copied out of the byte buffer into a real struct, so that its fields can be read by name.
  CHFParam3BitMursel record;
  std::memcpy(&record, file.data() + 128, sizeof record);
  EXPECT_EQ(4464u, WORD{record.m_wPOn});
  EXPECT_EQ(44u, BYTE{record.m_byICurrent});
  EXPECT_EQ(3u, BYTE{record.m_byMosfet});
  // The 3-bit member keeps its own file and must not create the one shared by the other dialogs.
  EXPECT_FALSE(folder.Exists("HFParam.dat"));

  // A clicked record's offset always replaces the shown one; checks are offset, tracking, speed.
  cut.m_doOffset = 0.01;
  ASSERT_EQ(IDCANCEL, Open([&](DialogAccess& d) {
              Pick(d, 213, 0);
              EXPECT_EQ("0.2", ValueOf(d, 281));
              EXPECT_TRUE(IsEnabled(d, 245));
              Set(d, 289, "251");
              Click(d, IDOK);
              EXPECT_TRUE(d.IsOpen());
              Click(d, IDCANCEL);
            }));
  // The earlier refusals are still in the driver's list, so the newest message is the one to look
  // at.
  EXPECT_EQ("跟踪的有效范围:0-50", driver.MessageBoxTexts().back());
}

// No record is added here, yet OK still tries to write the library and reports the read-only file.
// The edited voltage must reach the cut all the same.
TEST_F(DlgParamLibraryTest, ThreeBitOkOnAReadOnlyLibraryStillConfirmsTheCut) {
  folder.settings.m_dwIsMurselHf = 1;
  WriteBytes(folder.Path("HFParamMursel.dat"), LibraryImage(1, 0, 0));
  std::filesystem::permissions(folder.Path("HFParamMursel.dat"), std::filesystem::perms::owner_read);
  ASSERT_EQ(IDOK, Open([&](DialogAccess& d) {
              Set(d, 379, "5");
              Click(d, IDOK);
            }));
  EXPECT_EQ(5u, BYTE{cut.m_byVoltage});
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("当前工艺库为只读! 请关闭其他使用工艺库的程序,然后再修改工艺库!", driver.MessageBoxTexts()[0]);
}

}  // namespace
