// The task files of the special tasks: the golden dental file record by record, the parameter
// record of each task, and the replacement of a previous task with its backup.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/autoprog/CmdCreateDentalFileTsk.h"
#include "plugin/autoprog/CmdCreateLatheTsk.h"
#include "plugin/autoprog/CmdCreateSpiralKeyTsk.h"
#include "plugin/autoprog/tests/SpecialTaskTestEnv.h"
#include "plugin/taskio/TrackWriters.h"

namespace autoprog_test {
namespace {

using taskio_test::Append;
using taskio_test::DecodedTask;
using taskio_test::DecodeTask;
using taskio_test::DiffTask;

// Millimetres to micrometres, halves away from zero.
int32_t Um(double mm) {
  const double v = mm * 1000.0;
  return static_cast<int32_t>(v < 0.0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

// The bytes a kind-2 special task of these points must have: the header with only its magic,
// kinds and counts set, the parameter record, and the 52-byte records with X, Y at the three
// places, W at 40 and the mark bytes 1, 0, 0, 0.
Bytes ExpectedTask(const CTskPointList& pts, const tagTskParamRecord& param) {
  Bytes out(128, 0);
  std::memcpy(out.data(), ".tsk", 4);
  const int32_t n = static_cast<int32_t>(pts.Count());
  const int32_t words[][2] = {{4, 2}, {8, 1}, {20, 1}, {28, n}};
  for (const auto& w : words) std::memcpy(out.data() + w[0], &w[1], 4);
  Append(out, param);
  for (size_t i = 0; i < pts.Count(); ++i) {
    uint8_t rec[52] = {};
    const int32_t x = Um(pts.x[i]), y = Um(pts.y[i]), w = Um(pts.w[i]);
    for (int at : {8, 20, 32}) std::memcpy(rec + at, &x, 4);
    for (int at : {12, 24, 36}) std::memcpy(rec + at, &y, 4);
    std::memcpy(rec + 40, &w, 4);
    rec[48] = 1;
    out.insert(out.end(), rec, rec + 52);
  }
  return out;
}

class SpecialTaskFileTest : public SpecialTaskTest {};

// P1 1, P2 4, A 2°, Lw 15, one start.
TEST_F(SpecialTaskFileTest, GoldenDentalFile) {
  CCmdCreateDentalFileTsk cmd;
  cmd.Derive(2.0);
  CTskPointList pts;
  cmd.Calc_Points(pts);
  ASSERT_TRUE(cmd.Write_Tsk("C:\\Data\\dental.tsk", pts));
  const Bytes bytes = Read("Data/dental.tsk");
  ASSERT_EQ(bytes.size(), 128u + 512u + 52u * pts.Count());

  CTrackParam reset;
  reset.Reset();
  tagTskParamRecord param;
  BuildTskParamRecord(reset, 0, param);
  std::memset(param.m_szName, 0, sizeof param.m_szName);
  std::strcpy(param.m_szName, "Dental");
  EXPECT_EQ(DiffTask(bytes, ExpectedTask(pts, param)), "");

  DecodedTask task;
  std::string error;
  ASSERT_TRUE(DecodeTask(bytes, task, &error)) << error;
  ASSERT_EQ(task.lines4.size(), pts.Count());
  EXPECT_EQ(0, std::memcmp(bytes.data() + 128 + 84, "Dental\0", 7));
  // The sequence: (0, 0, 0), the groove ending at Lw down the taper, back on the axis on a whole turn.
  const tskfile::LineXYUV first = task.lines4.front(), last = task.lines4.back();
  EXPECT_EQ(INT{first.m_nX}, 0);
  EXPECT_EQ(INT{first.m_nY}, 0);
  EXPECT_EQ(INT{first.m_nU}, 0);
  EXPECT_EQ(INT{last.m_nX}, 0);
  EXPECT_EQ(INT{last.m_nY}, 0);
  EXPECT_EQ(INT{last.m_nU}, Um(7.0 * 6.28318531));  // N = 6.003657 rounds up to 7 turns
  const tskfile::LineXYUV second = task.lines4[1];
  EXPECT_EQ(INT{second.m_nX}, 10);
  EXPECT_EQ(INT{second.m_nY}, 0);  // -0.35 µm rounds to 0
  bool reachedEnd = false;
  for (const auto& r : task.lines4)
    if (INT{r.m_nX} == 15000 && INT{r.m_nY} == Um(-15.0 * std::tan(2.0 * 3.14159265358979323846 / 180.0)))
      reachedEnd = true;
  EXPECT_TRUE(reachedEnd);
}

// Each task names its record; the record's channel goes in as it stands, whatever the skin.
TEST_F(SpecialTaskFileTest, ParameterRecordOfEachTask) {
  g_pGlobalParam->m_dwOemSkin = 13;  // the pass writer recodes the channel for this skin
  CTrackParam param;
  param.m_dwHFChannelCode = 3;
  param.m_dwPulseWidth = 17;
  param.m_doLimitSpeed = 2.5;
  CTskPointList pts;
  pts.Add(0.0, 0.0, 0.0);
  pts.Add(-0.0005, 0.0015, -2.5e-3);
  CCmdCreateLatheTsk lathe;
  lathe.m_GY_oTrackParam = param;
  CCmdCreateSpiralKeyTsk key;
  key.m_GY_oTrackParam = param;
  ASSERT_TRUE(lathe.Write_Tsk("C:\\Data\\lathe.tsk", pts));
  ASSERT_TRUE(key.Write_Tsk("C:\\Data\\key.tsk", pts));
  const struct {
    const char* file;
    const char* name;
  } cases[] = {{"Data/lathe.tsk", "Lathe"}, {"Data/key.tsk", "Spiral"}};
  for (const auto& c : cases) {
    DecodedTask task;
    ASSERT_TRUE(DecodeTask(Read(c.file), task));
    ASSERT_EQ(task.params.size(), 1u);
    const tskfile::ParamRecord& rec = task.params[0];
    EXPECT_STREQ(rec.m_szName, c.name);
    EXPECT_EQ(DWORD{rec.m_dwHFChannel}, 3u);
    EXPECT_EQ(DWORD{rec.m_dwPulseWidth}, 17u);
    EXPECT_EQ(double{rec.m_doLimitSpeed}, 2.5);
    EXPECT_EQ(INT{rec.m_nZero0}, 0);
    EXPECT_EQ(INT{rec.m_nZero4}, 0);
    // Halves away from zero: -0.5 µm to -1, 1.5 µm to 2, -2.5 µm to -3.
    ASSERT_EQ(task.lines4.size(), 2u);
    EXPECT_EQ(INT{task.lines4[1].m_nX}, -1);
    EXPECT_EQ(INT{task.lines4[1].m_nY}, 2);
    EXPECT_EQ(INT{task.lines4[1].m_nU}, -3);
    // The header's length field (bytes 32 to 39) stays zero.
    const Bytes bytes = Read(c.file);
    for (int k = 32; k < 40; ++k) EXPECT_EQ(bytes[static_cast<size_t>(k)], 0) << k;
  }
}

// The lathe task written as its points are made has the bytes of the task written from the
// whole point list, across several buffers of records; the count made without the points is the
// number of records, whatever the cut.
TEST_F(SpecialTaskFileTest, LatheTaskWrittenAsMadeHasTheBytesOfTheWholeList) {
  const struct {
    double d1, d2, l, feed;
  } cases[] = {
      {18.0, 17.8, 30.0, 0.5},   // the defaults: the rotary axis leads, 37 701 points along the axis
      {18.0, 17.8, 300.0, 50.0}, // the plane leads
      {20.0, 10.0, 0.5, 0.5},    // the depth is the longest move
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.l);
    CCmdCreateLatheTsk cmd;
    cmd.m_doD1 = c.d1;
    cmd.m_doD2 = c.d2;
    cmd.m_doL = c.l;
    cmd.m_doXLength_OneTurn = c.feed;
    CTskPointList pts;
    cmd.Calc_Points(pts);
    EXPECT_EQ(cmd.Count_Points(), static_cast<double>(pts.Count()));
    ASSERT_TRUE(cmd.Write_Tsk("C:\\Data\\list.tsk", pts));
    ASSERT_TRUE(cmd.Write_TskAsMade("C:\\Data\\made.tsk"));
    const Bytes made = Read("Data/made.tsk");
    EXPECT_EQ(DiffTask(made, Read("Data/list.tsk")), "");
    EXPECT_EQ(made.size(), 128u + 512u + 52u * pts.Count());
  }
  // The default cut against the record layout itself.
  CCmdCreateLatheTsk cmd;
  CTskPointList pts;
  cmd.Calc_Points(pts);
  ASSERT_TRUE(cmd.Write_TskAsMade("C:\\Data\\made.tsk"));
  ASSERT_EQ(pts.Count(), 37724u);  // (0, 0, 0), 11 in, 37 701 along, 11 out
  CTrackParam param = cmd.m_GY_oTrackParam;
  tagTskParamRecord rec;
  param.m_byPauseAtEnd = 1;
  BuildTskParamRecord(param, 0, rec);
  std::memset(rec.m_szName, 0, sizeof rec.m_szName);
  std::strcpy(rec.m_szName, "Lathe");
  EXPECT_EQ(DiffTask(Read("Data/made.tsk"), ExpectedTask(pts, rec)), "");

  // The points being made never pile up past one buffer.
  size_t held = 0;
  const int n = 50000;
  ASSERT_TRUE(WriteSpecialTskAsMade(
      "C:\\Data\\buffered.tsk",
      [&](CTskPointList& buffer) {
        for (int i = 0; i < n; ++i) {
          buffer.Add(0.001 * i, 0.0, -0.002 * i);
          held = std::max(held, buffer.Count());
        }
      },
      cmd.m_GY_oTrackParam, "Lathe"));
  EXPECT_LT(held, kTskPointBatch);
  DecodedTask task;
  ASSERT_TRUE(DecodeTask(Read("Data/buffered.tsk"), task));
  ASSERT_EQ(task.lines4.size(), static_cast<size_t>(n));
  EXPECT_EQ(INT{task.lines4[n - 1].m_nX}, n - 1);
  EXPECT_EQ(INT{task.lines4[n - 1].m_nU}, -2 * (n - 1));
}

// A lathe task of more records than the header's record count holds is refused with a message
// before any file is written: the previous task stays, no backup and no temporary file appear.
TEST_F(SpecialTaskFileTest, LatheTaskTooLargeForTheControllerIsRefusedBeforeWriting) {
  std::filesystem::create_directories(Linux("Data/Work"));
  WriteText("Data/Work/CN0.tsk", "previous");
  CCmdCreateLatheTsk cmd;
  cmd.Set_Step(1e-7);  // 3.77e9 steps along the axis: more than 2^31 - 1 records
  ASSERT_GT(cmd.Count_Points(), 2147483647.0);
  const size_t shown = Messages().size();
  EXPECT_FALSE(cmd.Write_TskAsMade("C:\\Data\\Work\\CN0.tsk"));
  ASSERT_EQ(Messages().size(), shown + 1);
  EXPECT_NE(Messages().back().find("2147483647"), std::string::npos) << Messages().back();
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(Linux("Data/Work"))) files.push_back(e.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{"CN0.tsk"});
  EXPECT_EQ(ReadText("Data/Work/CN0.tsk"), "previous");
  // An ordinary step writes the task, the previous one kept as the backup.
  cmd.Set_Step(0.01);
  EXPECT_TRUE(cmd.Write_TskAsMade("C:\\Data\\Work\\CN0.tsk"));
  EXPECT_EQ(ReadText("Data/Work/CN0.tsk.bak"), "previous");
}

// A new task replaces the previous one, which becomes the backup (an older backup replaced); a
// task that cannot be written leaves the previous one and its backup as they were.
TEST_F(SpecialTaskFileTest, PreviousTaskIsKeptAsTheBackup) {
  CCmdCreateLatheTsk cmd;
  CTskPointList pts;
  pts.Add(0.0, 0.0, 0.0);
  const struct {
    const char* previous;  // nullptr: none
    const char* oldBackup;
    bool writable;
    const char* backupAfter;  // nullptr: none
    bool written;
  } cases[] = {
      {nullptr, nullptr, true, nullptr, true},
      {"previous", nullptr, true, "previous", true},
      {"previous", "older", true, "previous", true},
      {"previous", "older", false, "older", false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(Linux("Data/Work"));
    std::filesystem::create_directories(Linux("Data/Work"));
    if (c.previous) WriteText("Data/Work/CN1.tsk", c.previous);
    if (c.oldBackup) WriteText("Data/Work/CN1.tsk.bak", c.oldBackup);
    // A folder in the way of the new file's temporary name: it cannot be created.
    if (!c.writable) std::filesystem::create_directories(Linux("Data/Work/CN1.tsk.~" + std::to_string(::getpid())));
    const bool ok = cmd.Write_Tsk("C:\\Data\\Work\\CN1.tsk", pts);
    EXPECT_EQ(ok, c.written);
    if (c.backupAfter) EXPECT_EQ(ReadText("Data/Work/CN1.tsk.bak"), c.backupAfter);
    else EXPECT_FALSE(Exists("Data/Work/CN1.tsk.bak"));
    if (c.written) EXPECT_EQ(Read("Data/Work/CN1.tsk").size(), 128u + 512u + 52u);
    else EXPECT_EQ(ReadText("Data/Work/CN1.tsk"), c.previous);
  }
}

}  // namespace
}  // namespace autoprog_test
