// The .qyt file: a new database, every older record layout, the current layout written back,
// dates, copies, and files that end early or announce more than they hold.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <unistd.h>

#include "common/path/tests/RecordTestUtil.h"
#include "platform/win/codec.h"
#include "plugin/procdb/makers/QytDatabase.h"
#include "plugin/procdb/makers/tests/MakersTestEnv.h"
#include "platform/win/file_failures.h"
#include "platform/win/tests/FullDisk.h"

namespace {
// Hand-built byte images are written to a scratch folder, loaded through CQytDatabase, and the
// loaded records or the file saved from them are checked field by field. The builders below mirror
// the disk layout: a 128-byte header, then the factory records, then the user records, each
// followed by its steps. The active skin decides together with the file's version how a record is
// read, so tests that load records set it through LayoutScope first. The later tests cover damaged
// files, failed saves, packed dates and record copies.
constexpr DWORD kMagicWord = 0x7479712Eu;  // ".qyt"

// Five 4-byte words, two 28-byte passwords and 52 reserved bytes make 128. The reserved parts hold
// non-zero values, so a save that cleared them would be noticed.
Bytes Header(DWORD version, DWORD factory, DWORD user, const char* factoryPw = "fpw", const char* userPw = "upw") {
  Bytes b;
  b.Raw(".qyt", 4).Put<DWORD>(version).Put<DWORD>(0x5A5A0001u).Put(factory).Put(user);
  b.Text(factoryPw, 28).Text(userPw, 28);
  for (int i = 0; i < 52; ++i) b.Put<uint8_t>(static_cast<uint8_t>(i + 1));
  return b;
}

// Writes twelve consecutive values; starting from 1, level 0 is 1 and level 11 is 12, which
// exposes a shifted read.
Bytes& Levels(Bytes& b, uint8_t first) {
  for (int i = 0; i < 12; ++i) b.Put<uint8_t>(static_cast<uint8_t>(first + i));
  return b;
}

// A step whose every byte is known: offset, codes and the reserved tail.
Bytes& Step(Bytes& b, double offset, DWORD code1) {
  // This line fills bytes 0 to 39, so code1 sits at offset 40. Six codes reach 64, the 0x11 bytes
  // reach 79, and the 0xEE tail completes the 128 bytes of a step.
  b.Put(offset).Put(0.5).Put<DWORD>(60).Put<DWORD>(2).Put<DWORD>(3).Put<DWORD>(0).Put(120.0);
  b.Put(code1).Put<DWORD>(8).Put<DWORD>(1).Put<DWORD>(2).Put<DWORD>(3).Put<DWORD>(1);
  for (int i = 0; i < 15; ++i) b.Put<uint8_t>(0x11);
  for (int i = 0; i < 49; ++i) b.Put<uint8_t>(0xEE);
  return b;
}

// The head of the older layouts: levels, text, value A, compensation, two floats.
Bytes& FloatHead(Bytes& b, double roughness, double efficiency) {
  // 12 + 28 + 4 + 4 bytes plus two 8-byte doubles give a 64-byte head.
  Levels(b, 1).Text("head", 28).Put<DWORD>(77).Put<DWORD>(150);
  return b.Put(roughness).Put(efficiency);
}

QytLoadResult LoadBytes(CQytDatabase& db, const Bytes& b, const ScratchDir& dir, const char* name = "in.qyt") {
  b.WriteTo(dir.File(name));
  return db.Load_File(dir.File(name));
}

// The list must not be empty, since its head is dereferenced at once.
const tagQytRecord& First(const CQytDatabase& db, bool user = false) { return *db.List(user).GetHead(); }
}  // namespace

TEST(QytFile, NewDatabaseSavedAtOnceIsItsHeaderOnly) {
  LayoutScope skin(17);
  ScratchDir dir("new");
  CQytDatabase db;
  ASSERT_TRUE(db.Save_File(dir.File("new.qyt")));
  const std::vector<uint8_t> image = ReadAll(dir.File("new.qyt"));
  ASSERT_EQ(image.size(), 128u);
  const FieldExpect fields[] = {
      {"magic", 0, 4, FieldExpect::U32, kMagicWord},
      {"version", 4, 4, FieldExpect::U32, 10},
      {"reserved word", 8, 4, FieldExpect::U32, 0},
      {"factory count", 12, 4, FieldExpect::U32, 0},
      {"user count", 16, 4, FieldExpect::U32, 0},
      {"reserved block", 76, 52, FieldExpect::ZERO, 0},
  };
  for (const FieldExpect& f : fields) EXPECT_EQ(CheckField(image.data(), f), "");
  // Both default passwords, zero-padded, as the settings give them.
  const std::string pw = static_cast<LPCTSTR>(g_pGlobalParam->m_strQytFactoryPassword);
  // An empty password would make the text comparison below pass for a field of zeros.
  ASSERT_FALSE(pw.empty());
  // The factory password starts at 20 and the user password at 48, each 28 bytes long.
  for (size_t at : {20u, 48u}) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[at])), pw);
    for (size_t i = at + pw.size(); i < at + 28; ++i) EXPECT_EQ(image[i], 0) << i;
  }
}

TEST(QytFile, DefaultPasswordsComeFromTheSettings) {
  const CString savedF = g_pGlobalParam->m_strQytFactoryPassword, savedU = g_pGlobalParam->m_strQytUserPassword;
  g_pGlobalParam->m_strQytFactoryPassword = "工厂口令";
  g_pGlobalParam->m_strQytUserPassword = "an over-long user password of 40 bytes!!";
  CQytDatabase db;
  // The settings go back right after construction: this shows that the object took its own copy,
  // and later tests see the usual values even if a check below fails.
  g_pGlobalParam->m_strQytFactoryPassword = savedF;
  g_pGlobalParam->m_strQytUserPassword = savedU;
  // On disk the text is GBK; a text too long for the field keeps 27 bytes and its zero.
  EXPECT_EQ(std::string(db.Get_FactoryPassword()), kes::Utf8ToGbk("工厂口令"));
  EXPECT_EQ(std::string(db.Get_UserPassword()), std::string("an over-long user password of 40 bytes!!", 27));
  EXPECT_EQ(std::string(static_cast<LPCTSTR>(Qyt_PasswordText(db.Get_FactoryPassword()))), "工厂口令");
}

TEST(QytFile, SettingAPasswordReplacesTheWholeField) {
  CQytDatabase db;
  char longer[28] = "a-long-old-password-here";
  db.Set_FactoryPassword(longer);
  char shorter[28] = {};
  Qyt_PasswordField(shorter, "new");
  db.Set_FactoryPassword(shorter);
  // The whole field is compared because the string check alone stops at the first zero and would
  // miss remains of the 24-character old password behind "new".
  EXPECT_EQ(std::memcmp(db.Get_FactoryPassword(), shorter, 28), 0);
  EXPECT_EQ(std::string(db.Get_FactoryPassword()), "new");
}

// Each older layout read under the skin that reads it, then saved in the current layout.
TEST(QytFile, OlderLayoutsLoadAndSaveAsTheCurrentOne) {
  struct Case {
    const char* name;
    DWORD skin, version;
    bool floatHead;  // the 64-byte head with two floats
    int dateKind;    // 0 six 16-bit values, 1 six 32-bit values, 2 none
    DWORD wantRoughness, wantEfficiency, wantCompensation;
    int wantYear, wantMonth, wantDay;
  };
  // The same version number means different layouts: version 0 has the float head under skin 17
  // but not under skin 50, and version 1 the other way round. The two doubles become thousandths,
  // 0.4 turning into 400 and 12.5 into 12500. A layout without a date yields the empty date word,
  // which reads as year 2020.
  const Case cases[] = {
      {"version 0, skin 17", 17, 0, true, 0, 400, 12500, 150, 2023, 4, 5},
      {"version 1, skin 17", 17, 1, false, 1, 0, 0, 0, 2024, 6, 7},
      {"version 5, skin 17", 17, 5, false, 2, 0, 0, 0, 2020, 0, 0},
      {"version 0, skin 50", 50, 0, false, 0, 0, 0, 0, 2023, 4, 5},
      {"version 1, skin 50", 50, 1, true, 1, 400, 12500, 150, 2024, 6, 7},
      {"version 9, skin 50", 50, 9, false, 2, 0, 0, 0, 2020, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutScope skin(c.skin);
    ScratchDir dir("old");
    Bytes b = Header(c.version, 1, 1);
    // The first pass writes the factory record, number 3 with offset 0.1, and the second the user
    // record, number 4 with offset 0.2; mixing up the two lists would show in these values.
    for (int record = 0; record < 2; ++record) {
      if (c.floatHead) FloatHead(b, 0.4, 12.5);
      else Levels(b, 1);
      b.Put<DWORD>(record + 3).Put<DWORD>(1);
      if (c.dateKind == 0) b.Put<WORD>(2023).Put<WORD>(4).Put<WORD>(5).Put<WORD>(6).Put<WORD>(7).Put<WORD>(8);
      if (c.dateKind == 1) b.Put<INT>(2024).Put<INT>(6).Put<INT>(7).Put<INT>(8).Put<INT>(9).Put<INT>(10);
      Step(b, 0.1 * (record + 1), 50);
    }
    CQytDatabase db;
    ASSERT_EQ(LoadBytes(db, b, dir), QytLoadResult::Loaded);
    ASSERT_EQ(db.List(false).GetCount(), 1);
    ASSERT_EQ(db.List(true).GetCount(), 1);
    const tagQytRecord& r = First(db);
    EXPECT_EQ(DWORD{r.m_dwRoughness}, c.wantRoughness);
    EXPECT_EQ(DWORD{r.m_dwEfficiency}, c.wantEfficiency);
    EXPECT_EQ(DWORD{r.m_dwProcessNo}, 3u);
    EXPECT_EQ(First(db, true).m_lstSteps.GetCount(), 1);
    int y, mo, d, h, mi, s;
    r.Get_Date(y, mo, d, h, mi, s);
    EXPECT_EQ(y, c.wantYear);
    EXPECT_EQ(mo, c.wantMonth);
    EXPECT_EQ(d, c.wantDay);
    if (c.dateKind == 2) {
      EXPECT_EQ(DWORD{r.m_dwDate}, 0u);
    }
    EXPECT_EQ(db.Header().m_dwVersion, 10u);  // the object's own version never follows the file

    ASSERT_TRUE(db.Save_File(dir.File("out.qyt")));
    const std::vector<uint8_t> image = ReadAll(dir.File("out.qyt"));
    // Both records are saved in the current layout whatever they were read from: a 96-byte head
    // and one 128-byte step each, 576 bytes with the header.
    ASSERT_EQ(image.size(), 128u + 2 * (96 + 128));
    DWORD packedDate = 0;
    // The times repeat what the loop above wrote: 6:07:08 for the 16-bit dates, 8:09:10 for the
    // 32-bit ones and zeros where the layout has no date.
    PackQytDate(packedDate, c.wantYear, c.wantMonth, c.wantDay, c.dateKind == 2 ? 0 : (c.dateKind ? 8 : 6),
                c.dateKind == 2 ? 0 : (c.dateKind ? 9 : 7), c.dateKind == 2 ? 0 : (c.dateKind ? 10 : 8));
    // The first record starts at 128 and its step at 128 + 96 = 224, so the reserved tail of that
    // step begins at 224 + 79 = 303.
    const FieldExpect rec[] = {
        {"level 0", 128, 1, FieldExpect::U8, 1},
        {"level 11", 139, 1, FieldExpect::U8, 12},
        {"compensation", 128 + 44, 4, FieldExpect::U32, static_cast<double>(c.wantCompensation)},
        {"roughness", 128 + 48, 4, FieldExpect::U32, static_cast<double>(c.wantRoughness)},
        {"efficiency", 128 + 52, 4, FieldExpect::U32, static_cast<double>(c.wantEfficiency)},
        {"process number", 128 + 64, 4, FieldExpect::U32, 3},
        {"step count", 128 + 68, 4, FieldExpect::U32, 1},
        {"date", 128 + 72, 4, FieldExpect::U32, static_cast<double>(packedDate)},
        {"reserved 20", 128 + 76, 20, FieldExpect::ZERO, 0},
        {"step offset", 128 + 96, 8, FieldExpect::F64, 0.1},
        {"step code 1", 128 + 96 + 40, 4, FieldExpect::U32, 50},
        {"step reserved tail kept", 128 + 96 + 79, 1, FieldExpect::U8, 0xEE},
        {"version", 4, 4, FieldExpect::U32, 10},
        {"reserved word kept", 8, 4, FieldExpect::U32, 0x5A5A0001u},
        {"reserved block kept", 76, 1, FieldExpect::U8, 1},
    };
    for (const FieldExpect& f : rec) EXPECT_EQ(CheckField(image.data(), f), "");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[20])), "fpw");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[48])), "upw");
  }
}

TEST(QytFile, CurrentLayoutRoundTripsByteForByte) {
  LayoutScope skin(17);
  ScratchDir dir("round");
  const std::string sample = SourceFile("testdata/procdb/small.qyt");
  CQytDatabase db;
  ASSERT_EQ(db.Load_File(sample), QytLoadResult::Loaded);
  ASSERT_TRUE(db.Save_File(dir.File("again.qyt")));
  // Equality of the whole files also covers reserved bytes, which the field checks only sample.
  EXPECT_EQ(ReadAll(dir.File("again.qyt")), ReadAll(sample));
  // The record image covers head, numbers and reserved bytes exactly once.
  const FieldExpect layout[] = {
      {"levels", 0, 12, FieldExpect::ZERO, 0},    {"text", 12, 28, FieldExpect::ZERO, 0},
      {"value A", 40, 4, FieldExpect::U32, 0},    {"compensation", 44, 4, FieldExpect::U32, 0},
      {"roughness", 48, 4, FieldExpect::U32, 0},  {"efficiency", 52, 4, FieldExpect::U32, 0},
      {"reserved 8", 56, 8, FieldExpect::ZERO, 0}, {"process number", 64, 4, FieldExpect::U32, 0},
      {"step count", 68, 4, FieldExpect::U32, 0}, {"date", 72, 4, FieldExpect::U32, 0},
      {"reserved 20", 76, 20, FieldExpect::ZERO, 0},
  };
  // The fields must add up to the size of the structure without gap or overlap, here 96 bytes, so
  // a member added to it fails here until it is listed.
  EXPECT_EQ(CheckCoverage(layout, std::size(layout), sizeof(tagQytRecordFields)), "");
}

TEST(QytFile, RecordBodiesAreReadOnlyUnderTheirSkins) {
  // Under skin 0 nothing of a record is read: it loads blank, but counted.
  LayoutScope skin(0);
  ScratchDir dir("blank");
  CQytDatabase db;
  ASSERT_EQ(db.Load_File(SourceFile("testdata/procdb/small.qyt")), QytLoadResult::Loaded);
  ASSERT_EQ(db.List(false).GetCount(), 2);
  // 255 is not from the file: it is the level a new record holds before anything is read into it.
  EXPECT_EQ(First(db).m_byLevel[0], 255);
  EXPECT_TRUE(First(db).m_lstSteps.IsEmpty());
}

TEST(QytFile, FilesThatCannotLoadAreReportedAndChangeNothingOnDisk) {
  LayoutScope skin(17);
  ScratchDir dir("bad");
  CQytDatabase db;
  // The database takes over the record, so the test does not delete it.
  tagQytRecord* kept = new tagQytRecord;
  kept->m_dwProcessNo = 42;
  db.Add_Record(kept, false);
  // A missing file: nothing changes, no message.
  EXPECT_EQ(db.Load_File(dir.File("missing.qyt")), QytLoadResult::NotOpened);
  EXPECT_EQ(db.List(false).GetCount(), 1);
  EXPECT_TRUE(db.Get_LoadMessage().IsEmpty());
  // Not a .qyt file: empty lists, the passwords held before, a message.
  char before[28];
  std::memcpy(before, db.Get_FactoryPassword(), 28);
  Bytes other = Header(10, 0, 0, "other", "other");
  // Only the first four bytes are spoiled. The passwords "other" stay in the header, so the
  // comparison below would catch a load that accepted them before checking the mark.
  std::memcpy(other.data.data(), "QYT.", 4);
  EXPECT_EQ(LoadBytes(db, other, dir), QytLoadResult::NotQyt);
  EXPECT_TRUE(db.Is_ListEmpty(false));
  EXPECT_EQ(std::memcmp(db.Get_FactoryPassword(), before, 28), 0);
  EXPECT_FALSE(db.Get_LoadMessage().IsEmpty());
  // Counts far beyond the file are refused before anything is allocated.
  const struct {
    const char* name;
    DWORD factory, user, steps;
  } huge[] = {{"factory count", 0xFFFFFFFFu, 0, 1}, {"user count", 1, 0x7FFFFFFFu, 1}, {"step count", 1, 0, 0x40000000u}};
  for (const auto& h : huge) {
    SCOPED_TRACE(h.name);
    Bytes b = Header(10, h.factory, h.user);
    // The record is complete, 12 + 52 + 12 + 20 = 96 bytes, and apart from the one huge count it
    // matches the file. 0x40000000 steps of 128 bytes are 2 to the power 37, which a 32-bit
    // product would turn into 0, so the size check has to be made in a wider type or by division.
    Levels(b, 0).Zeros(52).Put<DWORD>(1).Put(h.steps).Put<DWORD>(0).Zeros(20);
    Step(b, 0.1, 50);
    EXPECT_EQ(LoadBytes(db, b, dir), QytLoadResult::Damaged);
    EXPECT_TRUE(db.Is_ListEmpty(false));
    EXPECT_TRUE(db.Is_ListEmpty(true));
    EXPECT_NE(std::string(static_cast<LPCTSTR>(db.Get_LoadMessage())).find("in.qyt"), std::string::npos);
  }
}

TEST(QytFile, AFileCutAtEveryLengthNeverLoadsAsWhole) {
  const std::vector<uint8_t> whole = ReadAll(SourceFile("testdata/procdb/small.qyt"));
  ASSERT_GT(whole.size(), 128u);
  // Skins 17 and 50 read record bodies and notice a cut anywhere. Skin 0 can only compare the
  // counts with the bytes left, at 20 bytes for each of the three records, so from 128 + 60 = 188
  // bytes on a cut file no longer stands out.
  for (DWORD skinNo : {17u, 50u, 0u}) {
    LayoutScope skin(skinNo);
    ScratchDir dir("cut");
    for (size_t length = 0; length <= whole.size(); ++length) {
      Bytes b;
      b.Raw(whole.data(), length);
      CQytDatabase db;
      const QytLoadResult r = LoadBytes(db, b, dir);
      if (length == whole.size()) {
        EXPECT_EQ(r, QytLoadResult::Loaded) << skinNo;
        continue;
      }
      // Skin 0 reads no record bodies, so only the record counts can tell a cut file.
      if (skinNo == 0 && length >= 128 + 3 * 20) continue;
      // With fewer than four bytes the mark cannot be complete, so the file is not taken for a
      // .qyt at all; from four bytes on it is a damaged one.
      EXPECT_EQ(r, length < 4 ? QytLoadResult::NotQyt : QytLoadResult::Damaged) << skinNo << " " << length;
      EXPECT_TRUE(db.Is_ListEmpty(false)) << length;
      EXPECT_TRUE(db.Is_ListEmpty(true)) << length;
    }
  }
}

TEST(QytFile, SaveReportsAFileItCannotWrite) {
  ScratchDir dir("ro");
  CQytDatabase db;
  // Saving does not create missing folders; it returns false.
  EXPECT_FALSE(db.Save_File(dir.File("no/such/folder/x.qyt")));
}

// The new copy is written beside the file and put in place whole: when it cannot be written, the
// previous file stays as it was, and a good save leaves nothing else behind.
TEST(QytFile, AFailedSaveKeepsThePreviousFile) {
  ScratchDir dir("keep");
  const std::string file = dir.File("db.qyt");
  CQytDatabase db;
  ASSERT_TRUE(db.Save_File(file));
  const auto size = std::filesystem::file_size(file);
  // Where the new copy would go lies a folder: the save cannot write it.
  const std::string blocked = file + ".~" + std::to_string(::getpid());
  // The blocked name must match the one Save_File builds, the file name followed by ".~" and the
  // process id. If that scheme changes, the save below succeeds and this test has to follow.
  std::filesystem::create_directory(blocked);
  tagQytRecord* r = new tagQytRecord();
  // The extra record makes the next image longer, so the file size alone tells whether the old or
  // the new content is in place.
  db.Add_Record(r, true);
  EXPECT_FALSE(db.Save_File(file));
  EXPECT_EQ(std::filesystem::file_size(file), size);
  // The folder has to go before the second save, which uses the same temporary name within this
  // process.
  std::filesystem::remove(blocked);
  ASSERT_TRUE(db.Save_File(file));
  EXPECT_GT(std::filesystem::file_size(file), size);
  size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path)) entries += e.is_regular_file() || e.is_directory();
  // Only db.qyt itself may remain; a temporary copy left behind would make it 2.
  EXPECT_EQ(entries, 1u);
}

// A full disk (a file-size limit): the .qyt file stays byte for byte, and the failure is told on
// stderr naming the file and counted for the run's status.
TEST(QytFile, AFullDiskKeepsThePreviousFileAndIsTold) {
  ScratchDir dir("full");
  const std::string file = dir.File("db.qyt");
  CQytDatabase db;
  ASSERT_TRUE(db.Save_File(file));
  std::ifstream in(file, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Eight more records push the new image well past the limit, which leaves just ten bytes above
  // the old size.
  for (int i = 0; i < 8; ++i) db.Add_Record(new tagQytRecord(), true);
  // The save runs in a child, so its outcome comes back as the exit status: 0 only if the save
  // failed and the failure count rose by exactly one. The count is read after the save because &&
  // evaluates from left to right.
  const kes::test::ChildResult r = kes::test::RunOnFullDisk(before.size() + 10, [&] {
    const int failures = kes::FileFailureCount();
    return !db.Save_File(file) && kes::FileFailureCount() == failures + 1 ? 0 : 1;
  });
  EXPECT_EQ(r.status, 0) << "the save did not fail, or was not counted";
  EXPECT_NE(r.err.find("cannot save " + file + ": File too large"), std::string::npos) << r.err;
  std::ifstream again(file, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
}

TEST(QytDate, PackAndUnpack) {
  // The word holds, from the top, six bits of years since 2020, four of month, five of day, five
  // of hour, six of minute and six of second. 2023 is stored as 3, and 2083 as 63, the last year
  // that fits. An earlier year is raised to 2020 while the other fields stay, so 2019-12-31 reads
  // back as 2020-12-31.
  const struct {
    int y, mo, d, h, mi, s;
    DWORD word;
    int readYear;
  } cases[] = {
      {2020, 0, 0, 0, 0, 0, 0u, 2020},
      {2019, 12, 31, 23, 59, 59, (12u << 22) | (31u << 17) | (23u << 12) | (59u << 6) | 59u, 2020},
      {2023, 5, 14, 9, 30, 1, (3u << 26) | (5u << 22) | (14u << 17) | (9u << 12) | (30u << 6) | 1u, 2023},
      {2083, 15, 31, 31, 63, 63, 0xFFFFFFFFu, 2083},
  };
  for (const auto& c : cases) {
    // Starting from 1 shows that packing replaces the whole word instead of adding bits to it; the
    // first case expects exactly 0.
    DWORD w = 1;
    PackQytDate(w, c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(w, c.word) << c.y;
    int y, mo, d, h, mi, s;
    UnpackQytDate(w, y, mo, d, h, mi, s);
    EXPECT_EQ(y, c.readYear);
    EXPECT_EQ(mo, c.mo);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(mi, c.mi);
    EXPECT_EQ(s, c.s);
  }
}

TEST(QytRecord, CopiesDropTheNumberAndTheReservedStepBytes) {
  LayoutScope skin(17);
  CQytDatabase db;
  ASSERT_EQ(db.Load_File(SourceFile("testdata/procdb/small.qyt")), QytLoadResult::Loaded);
  tagQytRecord& source = *db.List(false).GetHead();
  // Index 48 is the last of the 49 reserved bytes, so a copy that cleared the field only partly
  // would be caught.
  source.m_lstSteps.GetHead()->m_byReserved[48] = 0x7F;  // only a file fills these
  source.m_lstSteps.GetHead()->m_bySpare[0] = 0x33;
  const tagQytRecord copy(source);
  EXPECT_EQ(DWORD{copy.m_dwProcessNo}, 0u);
  EXPECT_EQ(DWORD{copy.m_dwStepCount}, DWORD{source.m_dwStepCount});
  ASSERT_EQ(copy.m_lstSteps.GetCount(), source.m_lstSteps.GetCount());
  const tagQytStep& step = *copy.m_lstSteps.GetHead();
  // The comparison stops at byte 79, where the reserved tail of the 128-byte step begins;
  // everything before it must be copied.
  EXPECT_EQ(std::memcmp(&step, source.m_lstSteps.GetHead(), 79), 0);
  for (BYTE b : step.m_byReserved) EXPECT_EQ(b, 0);
  EXPECT_EQ(std::memcmp(copy.m_byLevel, source.m_byLevel, 12), 0);
  EXPECT_EQ(DWORD{copy.m_dwEfficiency}, DWORD{source.m_dwEfficiency});
  // A new step holds the defaults.
  const tagQytStep fresh;
  EXPECT_EQ(double{fresh.m_doOffset}, 0.02);
  EXPECT_EQ(DWORD{fresh.m_dwCode1}, 50u);
  EXPECT_EQ(DWORD{fresh.m_dwCode2}, 7u);
  // Steps grow and shrink at the end; the count follows on writing.
  tagQytRecord r;
  tagQytRecord::Resize_Steps(r.m_lstSteps, 3, true);
  // Removing five steps from a list of three stops at the empty list. Resize_Steps gets only the
  // list and cannot adjust the record's step count, whereas Add_Step below raises it at once.
  tagQytRecord::Resize_Steps(r.m_lstSteps, 5, false);
  EXPECT_TRUE(r.m_lstSteps.IsEmpty());
  r.Add_Step(fresh);
  EXPECT_EQ(DWORD{r.m_dwStepCount}, 1u);
}
