// The decoder that golden-file comparisons use to say which field differs.
#include <cstring>

#include <gtest/gtest.h>

#include "common/taskio/testing/TaskFileDecoder.h"

namespace taskio_test {
namespace {

// Builds 128 bytes of header, 512 of parameters and four lines of 20 bytes, 720 in all; the tests
// patch bytes at offsets counted from these sizes. Line k has segment k + 1 and x 1000 * k, so a
// value tells which record it came from.
Bytes SmallTask() {
  tskfile::Header h{};
  std::memcpy(h.m_szMagic, ".tsk", 4);
  h.m_nOne = 1;
  h.m_nKind = tskfile::kKindXY;
  h.m_nParamCount = 1;
  h.m_nLineCount = 4;
  h.m_doLength = 2.5;
  Bytes b;
  Append(b, h);
  tskfile::ParamRecord p{};
  p.m_dwHFChannel = 3;
  Append(b, p);
  for (int k = 0; k < 4; ++k) {
    tskfile::LineXY r{};
    r.m_nSegment = k + 1;
    r.m_nX = 1000 * k;
    Append(b, r);
  }
  return b;
}

TEST(TaskFileDecoderTest, DifferencesAreNamedByRecordAndField) {
  const Bytes expected = SmallTask();
  Bytes actual = expected;
  EXPECT_EQ(DiffTask(actual, expected), "");
  int32_t x = 3001;
  // Offset 708 is the x of the fourth line: 640 bytes come before the lines, three lines take 60,
  // and x sits 8 bytes into its record.
  std::memcpy(&actual[128 + 512 + 3 * 20 + 8], &x, 4);
  actual[128 + 48] = 5;
  actual[128 + 512 + 18] = 1;
  // Byte 36 lies inside the eight-byte m_doLength that starts at 32; the check below looks for the
  // field's name, not its value.
  actual[36] = 0x7F;
  const std::string diff = DiffTask(actual, expected);
  EXPECT_NE(diff.find("line[3].m_nX: 3001 != 3000"), std::string::npos) << diff;
  EXPECT_NE(diff.find("param[0].m_dwHFChannel: 5 != 3"), std::string::npos) << diff;
  EXPECT_NE(diff.find("line[0].m_byPause: 1 != 0"), std::string::npos) << diff;
  EXPECT_NE(diff.find("header.m_doLength"), std::string::npos) << diff;
  EXPECT_EQ(diff.find("line[1]"), std::string::npos) << diff;

  // Removes exactly the last line record, so the other three can still be compared.
  actual.resize(actual.size() - 20);
  EXPECT_NE(DiffTask(actual, expected).find("line[3]: missing in the actual file"), std::string::npos);
}

TEST(TaskFileDecoderTest, LengthMustMatchTheHeaderCounts) {
  Bytes b = SmallTask();
  DecodedTask task;
  std::string why;
  ASSERT_TRUE(DecodeTask(b, task, &why)) << why;
  EXPECT_EQ(task.lines.size(), 4u);
  EXPECT_NE(DescribeTask(task).find("line[2]: m_nSegment=3 m_nParamIndex=0 m_nX=2000"), std::string::npos)
      << DescribeTask(task);
  // One byte too many: 721 against the 720 that the counts give.
  b.push_back(0);
  EXPECT_FALSE(DecodeTask(b, task, &why));
  EXPECT_NE(why.find("header's counts"), std::string::npos);

  Bytes wait(128 + 32, 0);
  std::memcpy(wait.data(), ".ZQA", 4);
  // Sets the low byte of the first point's m_nStep, which reads as 9 on a little-endian machine.
  wait[128] = 9;
  DecodedWait w;
  ASSERT_TRUE(DecodeWait(wait, w));
  EXPECT_EQ(w.points.size(), 1u);
  EXPECT_EQ(w.points[0].m_nStep, 9);
  wait.pop_back();
  EXPECT_FALSE(DecodeWait(wait, w));
}

// Only files with the tag and one of the two record kinds decode; the XYUV kind gives XYUV records.
TEST(TaskFileDecoderTest, TagAndKindDecideTheLayout) {
  const Bytes good = SmallTask();
  struct Case {
    const char* name;
    size_t at;
    uint8_t value;
  } cases[] = {{"no tag", 0, 'x'}, {"kind 0", 4, 0}, {"kind 3", 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = good;
    // The other bytes of the kind are zero, so replacing byte 4 sets the whole number; 0 and 3 lie
    // just outside the accepted kinds 1 and 2.
    b[c.at] = c.value;
    DecodedTask task;
    std::string why;
    EXPECT_FALSE(DecodeTask(b, task, &why));
    EXPECT_FALSE(why.empty());
  }
  // The same bytes as kind 2: 80 bytes of records are not whole 52-byte records.
  Bytes xyuv = good;
  xyuv[4] = tskfile::kKindXYUV;
  DecodedTask task;
  std::string why;
  // The line count is still 4, so the header now asks for 128 + 512 + 4 * 52 = 848 bytes against
  // 720.
  EXPECT_FALSE(DecodeTask(xyuv, task, &why));
  // One 52-byte record fits.
  const int32_t one = 1;
  std::memcpy(&xyuv[28], &one, 4);
  xyuv.resize(128 + 512 + 52);
  ASSERT_TRUE(DecodeTask(xyuv, task, &why)) << why;
  EXPECT_EQ(task.lines4.size(), 1u);
  EXPECT_TRUE(task.lines.empty());
}

}  // namespace
}  // namespace taskio_test
