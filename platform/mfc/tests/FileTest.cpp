// Files: CFile (open modes, sharing, status, rename), CStdioFile text and binary modes,
// CMemFile, CFileFind, CTime.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/mfc/mfc.h"
#include "platform/mfc/tests/MfcThrow.h"

namespace {

// Reads in binary mode so that CR and LF arrive as stored. A missing file gives an empty string,
// just like an empty one.
std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Replaces an existing file. The stream closes on return, so the bytes are written before a test
// opens the file through CFile.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

// A fresh folder, also reachable as drive X: ("X:\\...").
class FileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/kes_mfc_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The last argument makes setenv overwrite, since the variable may still name the folder of an
    // earlier test.
    setenv("KESTROVA_DRIVE_X", dir_.c_str(), 1);
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string P(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

TEST_F(FileFixture, WriteSeekReadLengthAndPosition) {
  CFile f;
  CFileException e;
  ASSERT_TRUE(f.Open(P("a.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary, &e));
  f.Write("0123456789", 10);
  EXPECT_EQ(f.GetLength(), 10u);
  EXPECT_EQ(f.GetPosition(), 10u);
  // Four bytes back from the end of ten is offset 6.
  EXPECT_EQ(f.Seek(-4, CFile::end), 6);
  char buf[16] = {};
  // The buffer asks for 16 bytes but four are left, so the returned count tells how much is valid.
  // The zero-filled buffer ends the text for the string comparison.
  EXPECT_EQ(f.Read(buf, sizeof buf), 4u);
  EXPECT_STREQ(buf, "6789");
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u) << "reading at the end gives 0, no exception";
  f.SeekToBegin();
  EXPECT_EQ(f.Seek(2, CFile::current), 2);
  f.SetLength(5);
  EXPECT_EQ(f.GetLength(), 5u);
  EXPECT_EQ(f.SeekToEnd(), 5u);
  EXPECT_MFC_THROW(f.Seek(-10, CFile::begin), CFileException);
  f.Close();
  EXPECT_EQ(ReadAll(P("a.bin")), "01234");
  // Close resets the handle, and the same object is then opened again below.
  EXPECT_EQ(f.m_hFile, CFile::hFileNull);

  // modeNoTruncate keeps the content; modeCreate alone empties it.
  ASSERT_TRUE(f.Open(P("a.bin").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
  EXPECT_EQ(f.GetLength(), 5u);
  f.Close();
  ASSERT_TRUE(f.Open(P("a.bin").c_str(), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(f.GetLength(), 0u);
  f.Close();
}

TEST_F(FileFixture, OpenFailuresReportTheCause) {
  CFile f;
  CFileException e;
  EXPECT_FALSE(f.Open(P("missing.txt").c_str(), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(e.m_lOsError, ERROR_FILE_NOT_FOUND);
  EXPECT_STREQ(e.m_strFileName, P("missing.txt").c_str());
  // modeCreate creates the file but not its folders, so a missing parent reports badPath and not
  // fileNotFound.
  EXPECT_FALSE(f.Open(P("no/such/dir/x.txt").c_str(), CFile::modeCreate | CFile::modeWrite, &e));
  EXPECT_EQ(e.m_cause, CFileException::badPath);
  try {
    // A constructor has no result to return, so the failure arrives as a thrown exception object,
    // which the handler must release with Delete.
    CFile thrown(P("missing.txt").c_str(), CFile::modeRead);
    FAIL() << "the constructor throws";
  } catch (CFileException* ex) {
    EXPECT_EQ(ex->m_cause, CFileException::fileNotFound);
    ex->Delete();
  }
}

TEST_F(FileFixture, ShareModesAreHonouredWithinTheProcess) {
  WriteAll(P("s.txt"), "data");
  const std::string path = P("s.txt");
  // The two opens must accept each other: what the second wants to do has to be allowed by the
  // first, and what the first already does by the second. In the last row the first handle shares
  // everything, but it is writing and the second denies writers, so the second open fails.
  struct Case {
    UINT first;
    UINT second;
    bool secondOpens;
  } cases[] = {
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyNone, false},
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyNone, true},
      {CFile::modeRead | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone, false},
      {CFile::modeRead, CFile::modeRead | CFile::shareDenyNone, false},  // shareCompat is exclusive
      {CFile::modeReadWrite | CFile::shareDenyNone, CFile::modeWrite | CFile::shareDenyNone, true},
      {CFile::modeRead | CFile::shareDenyNone, CFile::modeWrite | CFile::shareDenyWrite, true},
      {CFile::modeWrite | CFile::shareDenyNone, CFile::modeRead | CFile::shareDenyWrite, false},
  };
  for (const Case& c : cases) {
    CFile a, b;
    ASSERT_TRUE(a.Open(path.c_str(), c.first));
    CFileException e;
    // Comparing with FALSE turns the BOOL into a bool that can be matched with secondOpens.
    EXPECT_EQ(b.Open(path.c_str(), c.second, &e) != FALSE, c.secondOpens) << std::hex << c.first << " then " << c.second;
    if (!c.secondOpens) {
      EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    }
    // b may be open or refused at this point, and both handles must be gone before the reopening
    // below, or a lock still held could refuse it.
    b.Abort();
    a.Close();
    CFile again;
    EXPECT_TRUE(again.Open(path.c_str(), c.second)) << "closing releases the share lock";
  }
}

TEST_F(FileFixture, RenameFailsOntoAnExistingFileAndRemove) {
  WriteAll(P("one.txt"), "1");
  WriteAll(P("two.txt"), "2");
  try {
    CFile::Rename(P("one.txt").c_str(), P("two.txt").c_str());
    // ADD_FAILURE records the failure and goes on, so the checks below still show whether the two
    // files were changed.
    ADD_FAILURE() << "renaming onto an existing file must fail";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::accessDenied);
    e->Delete();
  }
  EXPECT_EQ(ReadAll(P("one.txt")), "1");
  EXPECT_EQ(ReadAll(P("two.txt")), "2");
  CFile::Rename(P("one.txt").c_str(), P("three.txt").c_str());
  EXPECT_EQ(ReadAll(P("three.txt")), "1");
  CFile::Remove(P("three.txt").c_str());
  CFileStatus st;
  // A missing file makes GetStatus return FALSE, while Remove reports the same condition by
  // throwing.
  EXPECT_FALSE(CFile::GetStatus(P("three.txt").c_str(), st));
  try {
    CFile::Remove(P("three.txt").c_str());
    ADD_FAILURE() << "removing a missing file throws";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
    e->Delete();
  }
}

TEST_F(FileFixture, StatusNamesAndWindowsPaths) {
  CFile f;
  ASSERT_TRUE(f.Open("X:\\Data.Set.txt", CFile::modeCreate | CFile::modeWrite));
  f.Write("12345", 5);
  f.Flush();
  EXPECT_STREQ(f.GetFileName(), "Data.Set.txt");
  // The title loses just the last extension, so the earlier dot in the name stays.
  EXPECT_STREQ(f.GetFileTitle(), "Data.Set");
  EXPECT_STREQ(f.GetFilePath(), "X:\\Data.Set.txt");
  CFileStatus st;
  ASSERT_TRUE(f.GetStatus(st));
  EXPECT_EQ(st.m_size, 5);
  f.Close();
  // The file was created as Data.Set.txt, so the lookup has to match names without regard to case
  // even where the file system does not. The full name in the status still comes back as the
  // caller spelled it.
  ASSERT_TRUE(CFile::GetStatus("x:\\DATA.SET.TXT", st)) << "drive and case-insensitive names";
  EXPECT_EQ(st.m_size, 5);
  // The modification time comes from the write just above; five seconds of difference either way
  // are accepted.
  EXPECT_LE(std::llabs(st.m_mtime.GetTime() - CTime::GetCurrentTime().GetTime()), 5);
  EXPECT_STREQ(st.m_szFullName, "x:\\DATA.SET.TXT");
  // Copying the current status keeps its other fields, so the time is the one value that changes.
  CFileStatus old = st;
  old.m_mtime = CTime(2001, 2, 3, 4, 5, 6);
  CFile::SetStatus(P("Data.Set.txt").c_str(), old);
  ASSERT_TRUE(CFile::GetStatus(P("Data.Set.txt").c_str(), st));
  EXPECT_EQ(st.m_mtime.GetYear(), 2001);
  EXPECT_EQ(st.m_mtime.GetSecond(), 6);
}

TEST_F(FileFixture, StdioTextModeWritesCrLfAndGbk) {
  {
    // The inner block ends the life of f and so closes the file, which puts the buffered text on
    // disk before ReadAll looks at it.
    CStdioFile f;
    ASSERT_TRUE(f.Open(P("t.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    f.WriteString("第一行\n");
    f.WriteString("line 2\n");
    f.WriteString("无换行");
  }
  const std::string disk = ReadAll(P("t.txt"));
  // Text mode converts the UTF-8 strings to GBK and a newline to CR LF. The last string has no
  // newline and gets none.
  EXPECT_EQ(disk, kes::Utf8ToGbk("第一行") + "\r\nline 2\r\n" + kes::Utf8ToGbk("无换行"));
  EXPECT_EQ(disk.substr(0, 2), "\xB5\xDA") << "GBK bytes of the first character";

  CStdioFile f(P("t.txt").c_str(), CFile::modeRead);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_STREQ(line, "第一行");
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_STREQ(line, "line 2");
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_STREQ(line, "无换行");
  EXPECT_FALSE(f.ReadString(line));
  // At the end of the file the call returns FALSE and also empties the string, so the previous
  // line does not linger.
  EXPECT_TRUE(line.IsEmpty());

  f.SeekToBegin();
  char small[8];
  // Eight bytes leave room for seven plus the terminator. These characters take three bytes each
  // in UTF-8, so two fit in six bytes and the third waits for the next call.
  ASSERT_NE(f.ReadString(small, sizeof small), nullptr);
  EXPECT_STREQ(small, "第一") << "cut at a whole character";
  ASSERT_NE(f.ReadString(small, sizeof small), nullptr);
  EXPECT_STREQ(small, "行\n") << "the rest of the line, newline kept";
  ASSERT_NE(f.ReadString(small, sizeof small), nullptr);
  EXPECT_STREQ(small, "line 2\n");
}

TEST_F(FileFixture, StdioReadsUtf8FilesAndBinaryModeIsRaw) {
  // The file holds UTF-8 bytes rather than GBK, and the text mode reader must still return them
  // correctly.
  WriteAll(P("u.txt"), "甲\r\n\r\nb\n");
  CStdioFile f(P("u.txt").c_str(), CFile::modeRead);
  CString s;
  ASSERT_TRUE(f.ReadString(s));
  EXPECT_STREQ(s, "甲");
  ASSERT_TRUE(f.ReadString(s));
  EXPECT_STREQ(s, "") << "an empty line is still a line";
  ASSERT_TRUE(f.ReadString(s));
  EXPECT_STREQ(s, "b");
  EXPECT_FALSE(f.ReadString(s));
  f.Close();

  CStdioFile b(P("u.txt").c_str(), CFile::modeRead | CFile::typeBinary);
  ASSERT_TRUE(b.ReadString(s));
  EXPECT_STREQ(s, "甲\r") << "binary mode keeps the CR";
  b.Close();

  CStdioFile w(P("w.bin").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
  w.WriteString("甲\n");
  w.Close();
  // Binary mode adds no CR and leaves the UTF-8 bytes as they are.
  EXPECT_EQ(ReadAll(P("w.bin")), "甲\n");

  // Text-mode Read turns CR LF into LF, also across its internal chunks.
  std::string big(511, 'x');
  // The 511 leading bytes put CR at offset 511 and LF at 512, so the pair straddles a 512-byte
  // boundary. The final CR has no LF after it and must stay.
  WriteAll(P("r.txt"), big + "\r\nend\r");
  CStdioFile r(P("r.txt").c_str(), CFile::modeRead);
  std::string got(600, '\0');
  UINT n = r.Read(&got[0], 600);
  // The file has 517 bytes and one CR is dropped, so 516 of the 600 bytes are used; the rest must
  // be cut off before comparing.
  got.resize(n);
  EXPECT_EQ(got, big + "\nend\r");
}

TEST(MemFileTest, GrowsAttachesAndDetaches) {
  CMemFile m(16);
  for (int i = 0; i < 100; i++) m.Write(&i, sizeof i);
  EXPECT_EQ(m.GetLength(), 400u);
  // With four-byte integers offset 8 is the third one, which holds 2.
  m.Seek(8, CFile::begin);
  int v = 0;
  EXPECT_EQ(m.Read(&v, sizeof v), sizeof v);
  EXPECT_EQ(v, 2);
  // Seeking past the end at 400 is allowed. The write is what extends the file: one byte at offset
  // 500 makes the length 501.
  m.Seek(500, CFile::begin);
  m.Write("!", 1);
  EXPECT_EQ(m.GetLength(), 501u);
  // Detach hands the buffer to the caller and leaves the file empty, so the caller has to free it.
  BYTE* p = m.Detach();
  EXPECT_EQ(p[499], 0) << "the gap is zero-filled";
  EXPECT_EQ(p[500], '!');
  EXPECT_EQ(m.GetLength(), 0u);
  std::free(p);

  BYTE fixed[4] = {1, 2, 3, 4};
  // The file works directly on the caller's array, so writes show up in it. No growth step is
  // given, so a write past the fourth byte cannot get more room and throws.
  CMemFile a(fixed, sizeof fixed);
  EXPECT_EQ(a.GetLength(), 4u);
  a.Seek(2, CFile::begin);
  a.Write("\x09", 1);
  EXPECT_EQ(fixed[2], 9);
  a.SeekToEnd();
  EXPECT_MFC_THROW(a.Write("x", 1), CMemoryException);
  EXPECT_MFC_THROW(a.Seek(-1, CFile::begin), CFileException);
}

// A task of many small records written into memory: the buffer grows by a share of itself, so
// the copies stay a few times the file, not one per step (8 MB in 1 KB steps took minutes).
TEST(MemFileTest, WritingRecordByRecordStaysLinear) {
  const auto start = std::chrono::steady_clock::now();
  CMemFile m;
  BYTE record[52];
  // Whole records only: 8388608 / 52 gives 161319 records, or 8388588 bytes.
  const int count = 8 * 1024 * 1024 / static_cast<int>(sizeof record);
  for (int i = 0; i < count; i++) {
    // The fill byte is the low byte of the record number, so the last record can be recognised:
    // 161318 & 0xFF is 38.
    std::memset(record, i & 0xFF, sizeof record);
    m.Write(record, sizeof record);
  }
  EXPECT_EQ(m.GetLength(), static_cast<DWORD>(count) * sizeof record);
  // sizeof is unsigned, so it is cast to a signed type before the minus sign; otherwise the offset
  // would wrap to a huge positive number.
  m.Seek(-static_cast<LONG>(sizeof record), CFile::end);
  ASSERT_EQ(m.Read(record, sizeof record), sizeof record);
  EXPECT_EQ(record[51], (count - 1) & 0xFF);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(FileFixture, FileFindMatchesWildcardsCaseInsensitively) {
  WriteAll(P("a.txt"), "aaa");
  WriteAll(P("B.TXT"), "b");
  WriteAll(P("c.dat"), "c");
  mkdir(P("sub").c_str(), 0755);
  CFileFind ff;
  std::set<std::string> names;
  BOOL more = ff.FindFile("X:\\*.txt");
  ASSERT_TRUE(more);
  while (more) {
    // FindNextFile loads the current match and returns whether another follows. The getters
    // therefore come after it, and the last match is still handled although more is already FALSE.
    more = ff.FindNextFile();
    names.insert(ff.GetFileName().GetString());
    if (ff.GetFileName() == "a.txt") {
      EXPECT_EQ(ff.GetLength(), 3u);
      EXPECT_STREQ(ff.GetFilePath(), "X:\\a.txt");
      EXPECT_STREQ(ff.GetFileTitle(), "a");
      EXPECT_FALSE(ff.IsDirectory());
    }
  }
  EXPECT_EQ(names, (std::set<std::string>{"a.txt", "B.TXT"}));
  ff.Close();

  int dirs = 0, dots = 0, files = 0;
  // The pattern *.* also matches names without a dot, such as sub, and the two entries for the
  // folder itself and its parent.
  more = ff.FindFile((dir_ + "/*.*").c_str());
  while (more) {
    more = ff.FindNextFile();
    // The dot entries are directories too, so they must be tested first or they would be counted
    // in dirs.
    if (ff.IsDots()) dots++;
    else if (ff.IsDirectory()) dirs++;
    else files++;
  }
  EXPECT_EQ(dirs, 1);
  EXPECT_EQ(files, 3);
  EXPECT_EQ(dots, 2);
  EXPECT_FALSE(ff.FindFile("X:\\*.none"));
}

TEST(TimeTest, FieldsFormatAndSpans) {
  CTime t(2024, 2, 29, 13, 5, 9);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 2);
  EXPECT_EQ(t.GetDay(), 29);
  EXPECT_EQ(t.GetHour(), 13);
  EXPECT_EQ(t.GetMinute(), 5);
  EXPECT_EQ(t.GetSecond(), 9);
  // Days count from Sunday as 1, so Thursday is 5.
  EXPECT_EQ(t.GetDayOfWeek(), 5) << "a Thursday";
  EXPECT_STREQ(t.Format("%Y-%m-%d %H:%M:%S"), "2024-02-29 13:05:09");
  // The # flag drops the leading zero, giving 2 instead of 02.
  EXPECT_STREQ(t.Format("%#m/%#d"), "2/29");
  // One day, 2 hours, 3 minutes and 4 seconds after 13:05:09 on 29 February is 15:08:13 on 1
  // March.
  CTime later = t + CTimeSpan(1, 2, 3, 4);
  EXPECT_EQ(later.GetDay(), 1);
  EXPECT_EQ(later.GetMonth(), 3);
  CTimeSpan d = later - t;
  EXPECT_EQ(d.GetDays(), 1);
  EXPECT_EQ(d.GetHours(), 2);
  // The total is 86400 + 7200 + 180 + 4 seconds, whereas GetHours gives just the hours left over
  // after whole days.
  EXPECT_EQ(d.GetTotalSeconds(), 93784);
  EXPECT_STREQ(d.Format("%D:%H:%M:%S"), "1:02:03:04");
  SYSTEMTIME st;
  t.GetAsSystemTime(st);
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(CTime(st), t);
  EXPECT_LT(t, later);
}

}  // namespace
