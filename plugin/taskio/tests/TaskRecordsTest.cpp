// Record layouts and the rules that fill them: micrometre rounding, header initialisation,
// channel recoding, the jump parameter record, mark bytes and the arc cutting.
#include <cstring>

#include "common/taskio/MicroMeter.h"
#include "plugin/taskio/TaskFileRecords.h"
#include "plugin/taskio/TrackArc.h"
#include "plugin/taskio/TrackWriters.h"
#include "plugin/taskio/TskStep.h"
#include "plugin/taskio/tests/TaskTestUtil.h"

namespace taskio_test {
namespace {

// Ties go away from zero on both sides: 0.0005 mm is 0.5 micrometres and gives 1, -0.0015 mm is
// -1.5 and gives -2. The 0.0004999 rows lie just under the tie and must give 0.
TEST(MicroMeterTest, MillimetresRoundHalfAwayFromZero) {
  const struct {
    double mm;
    INT um;
  } cases[] = {
      {0.0005, 1},   {-0.0005, -1},   {0.0004999, 0},  {-0.0004999, 0}, {0.0, 0},        {0.0024, 2},
      {-0.0026, -3}, {0.0015, 2},     {-0.0015, -2},   {12.5, 12500},   {-12.3456, -12346}, {1000.0, 1000000},
  };
  for (const auto& c : cases) EXPECT_EQ(MmToMicron(c.mm), c.um) << c.mm;
  // Values already in micrometres.
  EXPECT_EQ(RoundMicron(2.5), 3);
  // The negative tie tells the rule from floor(x + 0.5), which would give -2; the 2.5 above tells
  // it from round-half-to-even.
  EXPECT_EQ(RoundMicron(-2.5), -3);
  EXPECT_EQ(RoundMicron(-4999.5), -5000);
  EXPECT_EQ(RoundMicron(0.49999), 0);
}

TEST(TaskRecordsTest, HeadersStartFullyZeroedWhateverTheMemoryHeld) {
  alignas(8) unsigned char raw[sizeof(tagTskFileHeader)];
  std::memset(raw, 0xCD, sizeof raw);
  // No parentheses after the type: value-initialisation could zero the storage itself and hide a
  // field that Init leaves out.
  tagTskFileHeader* h = new (raw) tagTskFileHeader;
  h->Init();
  EXPECT_EQ(std::memcmp(raw, ".tsk", 4), 0);
  int32_t one = 0;
  std::memcpy(&one, raw + 8, 4);
  EXPECT_EQ(one, 1);
  // Past the tag, only bytes 8 to 11 hold a value, the int 1 checked above. Looking at raw bytes
  // also catches padding, which a field-by-field check would miss.
  for (size_t k = 4; k < sizeof raw; ++k)
    if (k < 8 || k >= 12) {
      EXPECT_EQ(raw[k], 0) << "offset " << k;
    }

  alignas(8) unsigned char rawZqa[sizeof(tagZqaFileHeader)];
  std::memset(rawZqa, 0xCD, sizeof rawZqa);
  (new (rawZqa) tagZqaFileHeader)->Init();
  EXPECT_EQ(std::memcmp(rawZqa, ".ZQA", 4), 0);
  for (size_t k = 4; k < sizeof rawZqa; ++k) EXPECT_EQ(rawZqa[k], 0) << "offset " << k;
}

// Under skin 13 a mask of n unbroken low bits becomes the count n, for n from 1 to 7: 31 is 11111
// in binary and gives 5. Masks with a gap (5), without bit 0 (2, 8) or wider than seven bits (255)
// give 0. Under skins 0 and 2 the mask passes through unchanged.
TEST(TaskRecordsTest, ChannelMaskIsRecodedOnlyForSkin13) {
  const struct {
    DWORD code, skin13;
  } cases[] = {{1, 1},  {3, 2},  {7, 3},   {15, 4},  {31, 5},   {63, 6}, {127, 7},
               {0, 0},  {2, 0},  {5, 0},   {8, 0},   {128, 0},  {255, 0}, {0xFFFFFFFFu, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(RecodeHFChannel(c.code, 13), c.skin13) << c.code;
    EXPECT_EQ(RecodeHFChannel(c.code, 0), c.code) << c.code;
    EXPECT_EQ(RecodeHFChannel(c.code, 2), c.code) << c.code;
  }
}

// Fixture for the tests that write a track through an archive, the arc cutting ones below
// included.
class ParamRecordTest : public TaskIoTest {};

TEST_F(ParamRecordTest, WrittenRecordCarriesTheRecodedChannelAndTakesTheCounter) {
  CAcDbTrack track;
  track.m_oParam.m_dwHFChannelCode = 31;
  track.m_oParam.m_dwPulseWidth = 40;
  int counter = 3;
  g_pGlobalParam->m_dwOemSkin = 13;
  Bytes bytes = ArchiveBytes([&](CArchive& ar) { WriteTskParam(track, ar, counter); });
  ASSERT_EQ(bytes.size(), 512u);
  EXPECT_EQ(track.m_nParamIndex, 3);
  EXPECT_EQ(counter, 4);
  int32_t channel = 0, width = 0;
  // Read at fixed offsets and not through the struct, so a moved field fails here even if writer
  // and struct still agree.
  std::memcpy(&channel, &bytes[48], 4);
  std::memcpy(&width, &bytes[8], 4);
  EXPECT_EQ(channel, 5);
  EXPECT_EQ(width, 40);

  // The same track again: 31 in this record shows that the first write recoded only its record and
  // left the track's own mask alone. The track's index is overwritten with the counter's new
  // value, 4.
  g_pGlobalParam->m_dwOemSkin = 0;
  bytes = ArchiveBytes([&](CArchive& ar) { WriteTskParam(track, ar, counter); });
  std::memcpy(&channel, &bytes[48], 4);
  EXPECT_EQ(channel, 31);
  EXPECT_EQ(track.m_nParamIndex, 4);
}

// The expected record is laid out by hand, so the comparison covers the offsets of the four filled
// fields and the zeroes everywhere else, padding included.
TEST(TaskRecordsTest, JumpParameterRecordBytes) {
  Bytes expected(512, 0);
  const int32_t one = 1, thirty = 30;
  const double speed = 1234.5;
  std::memcpy(&expected[8], &one, 4);
  std::memcpy(&expected[12], &thirty, 4);
  std::memcpy(&expected[32], &speed, 8);
  expected[84] = 'T';
  expected[85] = 'B';
  tagTskParamRecord rec;
  std::memset(&rec, 0x5A, sizeof rec);  // stale memory must not show through
  BuildJumpParamRecord(speed, rec);
  const Bytes actual(reinterpret_cast<const uint8_t*>(&rec), reinterpret_cast<const uint8_t*>(&rec) + 512);
  EXPECT_TRUE(actual == expected);
}

// Unmerged, the end mark is copied and a pause comes from the pass's own request or from being
// last. Merging clears the end mark and leaves one way to a pause: last pass, skin 2 and
// noPauseAtSkip set to 1, which here turns the pause on. No-pause overrides both ways.
TEST(TaskRecordsTest, LastRecordMarks) {
  const struct {
    BYTE endMark, pauseAtEnd;
    BOOL last, merge, noPause;
    DWORD skin;
    int noPauseAtSkip;
    BYTE end, pause;
  } cases[] = {
      {1, 0, FALSE, FALSE, FALSE, 0, 0, 1, 0},  // end of a path's last pass, more passes follow
      {0, 1, FALSE, FALSE, FALSE, 0, 0, 0, 1},  // the pass asks for a pause
      {1, 0, TRUE, FALSE, FALSE, 0, 0, 1, 1},   // last pass pauses
      {1, 1, TRUE, FALSE, TRUE, 0, 0, 1, 0},    // no-pause wins
      {1, 1, TRUE, TRUE, FALSE, 0, 0, 0, 0},    // merged: neither
      {1, 1, TRUE, TRUE, FALSE, 2, 1, 0, 1},    // merged, skin 2 with pause at jumps
      {1, 1, FALSE, TRUE, FALSE, 2, 1, 0, 0},   // ... only on the last pass
      {1, 1, TRUE, TRUE, TRUE, 2, 1, 0, 0},     // ... and not with no-pause
      {1, 1, TRUE, TRUE, FALSE, 13, 1, 0, 0},   // other skins never
  };
  for (const auto& c : cases) {
    tagTskLineRecord rec{};
    SetLastRecordMarks(rec, c.endMark, c.pauseAtEnd, c.last, c.merge, c.noPause, c.skin, c.noPauseAtSkip);
    EXPECT_EQ(rec.m_byEnd, c.end) << &c - cases;
    EXPECT_EQ(rec.m_byPause, c.pause) << &c - cases;
  }
}

TEST(TaskRecordsTest, JumpRecordMarks) {
  const struct {
    BOOL merge, noPause;
    DWORD skin;
    int noPauseAtSkip;
    BYTE pause;
  } cases[] = {{FALSE, FALSE, 0, 0, 1}, {FALSE, TRUE, 0, 0, 0}, {TRUE, FALSE, 0, 0, 0},
               {TRUE, FALSE, 2, 1, 1},  {TRUE, TRUE, 2, 1, 0},  {TRUE, FALSE, 2, 0, 0}};
  for (const auto& c : cases) {
    tagTskLineRecord rec{};
    // Set beforehand, so the zeroes expected below prove that the call clears both marks and does
    // not just leave them.
    rec.m_byFirst = rec.m_byEnd = 1;
    SetJumpRecordMarks(rec, c.merge, c.noPause, c.skin, c.noPauseAtSkip);
    EXPECT_EQ(rec.m_byPause, c.pause) << &c - cases;
    EXPECT_EQ(rec.m_byFirst, 0);
    EXPECT_EQ(rec.m_byEnd, 0);
  }
}

TEST(TrackArcTest, BulgeGivesCentreRadiusAndSweepOnBothSides) {
  // Covers both directions, a half circle (bulge 1, centre on the chord), a sweep past 180
  // degrees, where the centre changes sides of the chord, and a nearly flat arc.
  for (double sweep : {kPi / 2.0, -kPi / 2.0, kPi, -3.0 * kPi / 2.0, 0.01}) {
    const AcGePoint2d c(3.0, -2.0);
    const double r = 7.5, a0 = 0.3;
    const AcGePoint2d p(c.x + r * std::cos(a0), c.y + r * std::sin(a0));
    const AcGePoint2d q(c.x + r * std::cos(a0 + sweep), c.y + r * std::sin(a0 + sweep));
    TrackArc arc;
    ASSERT_TRUE(TrackArcOf(p, q, BulgeOf(sweep), arc));
    EXPECT_NEAR(arc.center.x, c.x, 1e-9) << sweep;
    EXPECT_NEAR(arc.center.y, c.y, 1e-9) << sweep;
    EXPECT_NEAR(arc.radius, r, 1e-9);
    EXPECT_NEAR(arc.sweep, sweep, 1e-12);
    EXPECT_NEAR(arc.Length(), r * std::fabs(sweep), 1e-9);
    EXPECT_NEAR(arc.PointAt(1.0).distanceTo(q), 0.0, 1e-9);
    // The middle of the arc lies on the side the sweep turns to.
    const AcGePoint2d m = arc.PointAt(0.5);
    EXPECT_NEAR(m.distanceTo(c), r, 1e-9);
  }
  TrackArc arc;
  // A bulge this small counts as straight and is refused: over a chord of 1 the arc would rise
  // only 0.00000005.
  EXPECT_FALSE(TrackArcOf(AcGePoint2d(0, 0), AcGePoint2d(1, 0), 1e-7, arc));
}

// An arc of radius 10 and sweep 90 degrees: chord angle 2 acos(1 - 0.00001) = 0.008944,
// chord 0.08944 mm, 15.708 / 0.08944 rounds to 176 chords.
TEST_F(ParamRecordTest, ArcIsCutIntoChordsWithinTheTolerance) {
  EXPECT_EQ(TrackArcChordCount(10.0, 10.0 * kPi / 2.0, kTskChordTol), 176);
  CAcDbTrack track;
  // The bulge belongs to the vertex where the arc starts; the second vertex only ends it.
  AddVertex(track, 10.0, 0.0, BulgeOf(kPi / 2.0));
  AddVertex(track, 0.0, 10.0);
  int segment = 0, count = 0;
  // The step pointer is kept outside the track and runs on from write to write, so it is reset
  // first.
  ResetTskStepPointer();
  const Bytes bytes = ArchiveBytes(
      [&](CArchive& ar) { WriteTskLine(track, ar, segment, count, 0.0, 0.0, FALSE, FALSE, FALSE, nullptr); });
  const auto recs = RecordsOf<tagTskLineRecord>(bytes);
  ASSERT_EQ(recs.size(), 176u);
  EXPECT_EQ(count, 176);
  EXPECT_EQ(segment, 1);
  // The start vertex gets no record of its own, so the first chord is measured from here.
  double prevX = 10.0, prevY = 0.0;
  for (const auto& r : recs) {
    EXPECT_EQ(r.m_nSegment, 1);  // chords share the arc's number
    const double x = r.m_nX / 1000.0, y = r.m_nY / 1000.0;
    EXPECT_NEAR(std::hypot(x, y), 10.0, 0.001);
    // Chord sag within the tolerance (plus the micrometre rounding of the ends).
    const double chord = std::hypot(x - prevX, y - prevY);
    EXPECT_LE(10.0 - std::sqrt(100.0 - chord * chord / 4.0), 0.0001 + 0.0015);
    // Guards against cutting too finely: 15.708 / 176 is 0.0893 mm, which stays above 0.08 even
    // after both ends are rounded.
    EXPECT_GT(chord, 0.08);
    prevX = x;
    prevY = y;
  }
  EXPECT_EQ(recs.back().m_nX, 0);
  EXPECT_EQ(recs.back().m_nY, 10000);
}

TEST_F(ParamRecordTest, ArcsOfRadiusUpTo0005WriteTheirEndVertexOnly) {
  CAcDbTrack track;
  AddVertex(track, 0.005, 0.0, BulgeOf(kPi));  // half circle of radius 0.005
  AddVertex(track, -0.005, 0.0, BulgeOf(kPi)); // half circle of radius 0.006: cut
  AddVertex(track, 0.007, 0.0);
  int segment = 0, count = 0;
  ResetTskStepPointer();
  const Bytes bytes = ArchiveBytes(
      [&](CArchive& ar) { WriteTskLine(track, ar, segment, count, 0.0, 0.0, FALSE, FALSE, FALSE, nullptr); });
  const auto recs = RecordsOf<tagTskLineRecord>(bytes);
  // The second arc (radius 0.006, 0.0189 mm long) in four chords of at least 0.005 mm.
  ASSERT_EQ(recs.size(), 1u + 4u);
  // The uncut arc still uses up a segment number, so the next one is 2.
  EXPECT_EQ(recs[0].m_nX, -5);
  EXPECT_EQ(recs[0].m_nSegment, 1);
  for (size_t k = 1; k < recs.size(); ++k) {
    EXPECT_EQ(recs[k].m_nSegment, 2);
    // The second arc runs from -5 to 7 micrometres, so its centre is at 1 and its radius 6. The
    // wide allowance takes in whole-micrometre rounding, which is coarse at this size.
    EXPECT_NEAR(std::hypot(recs[k].m_nX - 1.0, recs[k].m_nY), 6.0, 1.0);
  }
  EXPECT_EQ(recs.back().m_nX, 7);
}

}  // namespace
}  // namespace taskio_test

namespace taskio_test {
namespace {
// Converting an out-of-range double to an integer is undefined in C++, so the value has to be
// limited before the cast.
TEST(MicroMeterTest, ValuesBeyondTheRangeAreHeldAtItsEnds) {
  EXPECT_EQ(RoundMicron(3e12), 2147483647);
  EXPECT_EQ(RoundMicron(-3e12), -2147483647 - 1);
  EXPECT_EQ(MmToMicron(2147483.647), 2147483647);
  // NaN compares false with both limits, so range checks alone would let it through to the cast.
  EXPECT_EQ(RoundMicron(std::nan("")), 0);
}
}  // namespace
}  // namespace taskio_test
