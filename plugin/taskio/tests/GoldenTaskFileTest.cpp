// A golden task file: a 10 x 10 mm square cut once with left compensation 0.1 mm from a
// threading point outside. The expected bytes are built here from the file layout, field by
// field at their byte offsets, and the points from the square's geometry.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win/codec.h"
#include "plugin/taskio/PlaneTaskWriter.h"
#include "common/taskio/testing/TaskFileDecoder.h"
#include "plugin/taskio/tests/TaskTestUtil.h"

namespace taskio_test {
namespace {

void PutI32(Bytes& b, size_t off, int32_t v) { std::memcpy(&b[off], &v, 4); }
void PutF64(Bytes& b, size_t off, double v) { std::memcpy(&b[off], &v, 8); }
void PutU16(Bytes& b, size_t off, uint16_t v) { std::memcpy(&b[off], &v, 2); }
void PutText(Bytes& b, size_t off, const std::string& s) { std::memcpy(&b[off], s.data(), s.size()); }

constexpr double kOffset = 0.1;
constexpr double kOriginX = -5.0, kOriginY = 5.0;
const double kQuarter = BulgeOf(-kPi / 2.0);  // clockwise quarter circle

// One pass around the square (0,0)-(10,10), clockwise so that the wire on the left of the
// direction runs outside: lead-in, four sides joined by 0.1 mm corner arcs, lead-out.
struct SquareVertex {
  double x, y, bulge;
};
const SquareVertex kSquare[] = {
    {-5.0, 5.0, 0.0},   {-0.1, 5.0, 0.0},  {-0.1, 10.0, kQuarter}, {0.0, 10.1, 0.0},
    {10.0, 10.1, kQuarter}, {10.1, 10.0, 0.0}, {10.1, 0.0, kQuarter},  {10.0, -0.1, 0.0},
    {0.0, -0.1, kQuarter},  {-0.1, 0.0, 0.0},  {-0.1, 5.0, 0.0},     {-5.0, 5.0, 0.0},
};
// Corner arcs by the vertex they start at: centre (a square corner) and start angle.
struct Corner {
  unsigned vertex;
  double cx, cy, startAngle;
};
const Corner kCorners[] = {
    {2, 0.0, 10.0, kPi}, {4, 10.0, 10.0, kPi / 2.0}, {6, 10.0, 0.0, 0.0}, {8, 0.0, 0.0, -kPi / 2.0}};

std::unique_ptr<CAcDbPath> MakeSquarePath() {
  auto path = std::make_unique<CAcDbPath>();
  path->SetPtStart(AcGePoint3d(kOriginX, kOriginY, 0.0));
  path->SetPtCutIn(AcGePoint3d(0.0, 5.0, 0.0));
  path->m_GY_nOffsetType = 1;
  path->m_GY_doOffset = kOffset;
  path->m_GY_nTimes = 0;
  CTrackParam& p = path->TrackParam(0);
  p.m_byHFOn = 1;
  p.m_byPauseAtEnd = 0;
  p.m_doOffset = kOffset;
  p.m_dwPulseWidth = 12;
  p.m_dwPulseInterval = 60;
  p.m_dwPulse_GroupWidth = 3;
  p.m_dwPulse_GroupInterval = 4;
  p.m_dwSilkSpeed = 5;
  p.m_dwSilkForward = 6;
  p.m_dwSilkBack = 7;
  p.m_doLimitSpeed = 8.5;
  p.m_dwVFSpeed = 9;
  p.m_dwHFChannelCode = 7;
  p.m_dwHFVoltage = 11;
  p.m_dwSwitchCode = 2;
  for (int k = 0; k < 6; ++k) p.m_dwReserved[k] = 100 + k;
  std::memset(p.m_szName, 0, sizeof p.m_szName);
  const std::string label = kes::Utf8ToGbk("第1刀");
  std::memcpy(p.m_szName, label.data(), label.size());
  std::memset(p.m_szRemark, 'R', sizeof p.m_szRemark);  // full field, no terminator
  p.m_dwWaveMode = 77;
  p.m_wPOn = 300;
  p.m_wPOff = 400;
  BYTE* bytes = &p.m_byMosfet;
  for (int k = 0; k < 9; ++k) bytes[k] = static_cast<BYTE>(21 + k);
  p.m_byTmp1 = p.m_byTmp2 = p.m_byTmp3 = 0xEE;
  p.m_dwBM0 = 0x11111111;
  p.m_dwBM1 = 0x22222222;
  p.m_dwBM_Cmd = 0x33333333;

  CAcDbTrack* track = NewTrackOf(*path, 0);
  INT id = 10000;
  for (const SquareVertex& v : kSquare) AddVertex(*track, v.x, v.y, v.bulge, id++);
  path->m_listTrack.AddTail(track);
  // A time-wait point at the end of the top-right corner arc.
  path->m_arTimeWaitX.Add(10.1);
  path->m_arTimeWaitY.Add(10.0);
  path->m_arTimeWaitValue.Add(1500);
  return path;
}

struct ExpectedRecord {
  int32_t segment, x, y;
  uint8_t first, end, pause;
};

int32_t Um(double mm) { return static_cast<int32_t>(std::lround(mm * 1000.0)); }

// The chord count of a corner arc from the cutting rule: chord angle 2 acos(1 - 0.0001 / R).
int CornerChords() {
  const double angle = 2.0 * std::acos(1.0 - 0.0001 / kOffset);
  const double step = std::max(angle * kOffset, 0.005);
  return static_cast<int>(kOffset * kPi / 2.0 / step + 0.5);
}

std::vector<ExpectedRecord> ExpectedRecords() {
  std::vector<ExpectedRecord> out;
  const int k = CornerChords();
  const unsigned n = sizeof kSquare / sizeof kSquare[0];
  for (unsigned i = 1; i < n; ++i) {
    for (const Corner& c : kCorners) {
      if (c.vertex != i - 1) continue;
      for (int j = 1; j < k; ++j) {
        const double a = c.startAngle - (kPi / 2.0) * j / k;
        out.push_back({static_cast<int32_t>(i), Um(c.cx + kOffset * std::cos(a) - kOriginX),
                       Um(c.cy + kOffset * std::sin(a) - kOriginY), 0, 0, 0});
      }
    }
    out.push_back({static_cast<int32_t>(i), Um(kSquare[i].x - kOriginX), Um(kSquare[i].y - kOriginY), 0, 0, 0});
  }
  out.front().first = 1;
  out.back().end = 1;    // only pass of the path
  out.back().pause = 1;  // last pass of the task
  return out;
}

Bytes ExpectedTaskBytes(const std::vector<ExpectedRecord>& recs, double length) {
  Bytes b(128 + 512 + 20 * recs.size(), 0);
  PutText(b, 0, ".tsk");
  PutI32(b, 4, 1);
  PutI32(b, 8, 1);
  PutI32(b, 20, 1);
  PutI32(b, 28, static_cast<int32_t>(recs.size()));
  PutF64(b, 32, length);
  const size_t p = 128;
  PutI32(b, p + 8, 12);
  PutI32(b, p + 12, 60);
  PutI32(b, p + 16, 3);
  PutI32(b, p + 20, 4);
  PutI32(b, p + 24, 6);
  PutI32(b, p + 28, 7);
  PutF64(b, p + 32, 8.5);
  PutI32(b, p + 40, 5);
  PutI32(b, p + 44, 9);
  PutI32(b, p + 48, 7);
  PutI32(b, p + 52, 11);
  PutI32(b, p + 56, 2);
  for (int k = 0; k < 6; ++k) PutI32(b, p + 60 + 4 * k, 100 + k);
  PutText(b, p + 84, kes::Utf8ToGbk("第1刀"));
  PutText(b, p + 116, std::string(127, 'R'));
  PutU16(b, p + 252, 300);
  PutU16(b, p + 254, 400);
  for (int k = 0; k < 9; ++k) b[p + 256 + k] = static_cast<uint8_t>(21 + k);
  PutI32(b, p + 268, 0x11111111);
  PutI32(b, p + 272, 0x22222222);
  PutI32(b, p + 276, 0x33333333);
  size_t off = 128 + 512;
  for (const ExpectedRecord& r : recs) {
    PutI32(b, off, r.segment);
    PutI32(b, off + 4, 0);
    PutI32(b, off + 8, r.x);
    PutI32(b, off + 12, r.y);
    b[off + 16] = r.first;
    b[off + 17] = r.end;
    b[off + 18] = r.pause;
    off += 20;
  }
  return b;
}

class GoldenTaskFileTest : public TaskIoTest {};

TEST_F(GoldenTaskFileTest, SquareWithLeftCompensationMatchesTheLayoutByteForByte) {
  auto path = MakeSquarePath();
  CPathPtrArray paths;
  paths.Add(path.get());
  PlaneTaskOptions options;
  options.nSelected = 1;
  int written = 0;
  options.onPathWritten = [&](CAcDbPath* p) { written += p == path.get(); };
  ASSERT_EQ(WritePlaneTaskFiles("C:\\Work\\CN1.tsk", paths, options), eTaskWritten) << m_printed;
  EXPECT_EQ(written, 1);

  // 11 vertices after the first, 17 chord points inside each corner arc.
  ASSERT_EQ(CornerChords(), 18);
  const std::vector<ExpectedRecord> recs = ExpectedRecords();
  ASSERT_EQ(recs.size(), 11u + 4u * 17u);

  // The header's length is the sum of the pass lengths: lead-in and lead-out 4.9 each, sides
  // 5 + 10 + 10 + 10 + 5, four quarter circles of radius 0.1.
  const double length = path->GetTrackLength();
  EXPECT_NEAR(length, 2 * 4.9 + 40.0 + 4 * kOffset * kPi / 2.0, 1e-9);

  const Bytes actual = ReadBytes(Linux("Work/CN1.tsk"));
  const Bytes expected = ExpectedTaskBytes(recs, length);
  EXPECT_EQ(actual.size(), 128u + 512u + 20u * recs.size());
  EXPECT_TRUE(actual == expected) << DiffTask(actual, expected);

  DecodedTask task;
  std::string why;
  ASSERT_TRUE(DecodeTask(actual, task, &why)) << why;
  EXPECT_EQ(task.header.m_nParamCount, 1);
  EXPECT_EQ(task.header.m_nLineCount, static_cast<int>(recs.size()));

  // Every chord point lies on its corner circle and the pass closes on the threading point.
  for (const tskfile::LineXY& r : task.lines) {
    const double x = r.m_nX / 1000.0 + kOriginX, y = r.m_nY / 1000.0 + kOriginY;
    const bool onSide = std::fabs(x + 0.1) < 1e-9 || std::fabs(x - 10.1) < 1e-9 || std::fabs(y + 0.1) < 1e-9 ||
                        std::fabs(y - 10.1) < 1e-9 || std::fabs(y - 5.0) < 1e-9;
    double best = 1e9;
    for (const Corner& c : kCorners) best = std::min(best, std::fabs(std::hypot(x - c.cx, y - c.cy) - kOffset));
    EXPECT_TRUE(onSide || best < 0.0011) << DescribeTask(task);
  }
  EXPECT_EQ(task.lines.back().m_nX, 0);
  EXPECT_EQ(task.lines.back().m_nY, 0);
}

TEST_F(GoldenTaskFileTest, WaitPointFileKeysTheTimeWaitByTheStepCounter) {
  auto path = MakeSquarePath();
  CPathPtrArray paths;
  paths.Add(path.get());
  PlaneTaskOptions options;
  options.nSelected = 1;
  ASSERT_EQ(WritePlaneTaskFiles("C:\\Work\\CN1.tsk", paths, options), eTaskWritten);

  // The step counter after the record at (10.1, 10): the running sum of max(|dx|, |dy|).
  const std::vector<ExpectedRecord> recs = ExpectedRecords();
  int32_t step = 0, lastX = 0, lastY = 0, stepAtWait = -1;
  for (const ExpectedRecord& r : recs) {
    step += std::max(std::abs(r.x - lastX), std::abs(r.y - lastY));
    lastX = r.x;
    lastY = r.y;
    if (r.x == Um(10.1 - kOriginX) && r.y == Um(10.0 - kOriginY)) stepAtWait = step;
  }
  ASSERT_GT(stepAtWait, 0);

  struct stat st {};
  ASSERT_EQ(::stat(Linux("Work/CN1.tsk").c_str(), &st), 0);
  Bytes expected(128 + 32, 0);
  PutText(expected, 0, ".ZQA");
  PutI32(expected, 4, static_cast<int32_t>(static_cast<uint32_t>(st.st_mtime)));
  PutI32(expected, 12, static_cast<int32_t>(st.st_size));
  PutI32(expected, 20, 1);
  PutI32(expected, 128, stepAtWait);
  PutI32(expected, 132, Um(10.1 - kOriginX));
  PutI32(expected, 136, Um(10.0 - kOriginY));
  PutI32(expected, 156, 1500);
  const Bytes actual = ReadBytes(Linux("Work/CN1.ZQA"));
  EXPECT_TRUE(actual == expected) << DiffWait(actual, expected);
  EXPECT_NE(m_printed.find("TskStepPointer: " + std::to_string(step) + "\n"), std::string::npos) << m_printed;
}

}  // namespace
}  // namespace taskio_test
