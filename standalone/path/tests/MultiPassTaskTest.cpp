// Multi-pass task files: the golden file byte for byte, the chord walk of arcs checked on the arc,
// the marks at the end of passes and paths, link records and origins, copies, and the file on disk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <iostream>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/NcMultiPassTaskWriter.h"
#include "standalone/path/NcTaskRecords.h"
#include "standalone/path/tests/FilingTestUtil.h"
#include "standalone/path/tests/MultiPassTestUtil.h"

namespace fs = std::filesystem;
using taskio_test::Bytes;
using taskio_test::DecodedTask;

namespace {

Bytes WriteTask(CNcMultiPassTaskWriter& w) {
  CMemFile file;
  EXPECT_EQ(w.WriteTask(file), 1);
  Bytes out(file.GetLength());
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

Bytes WritePaths(const std::vector<CAcDbPathNTimes*>& paths, int noPause = 0) {
  CNcMultiPassTaskWriter w;
  w.m_bNoPause = noPause;
  for (CAcDbPathNTimes* p : paths) w.AddPath(p);
  return WriteTask(w);
}

DecodedTask Decode(const Bytes& bytes) {
  DecodedTask t;
  std::string why;
  EXPECT_TRUE(taskio_test::DecodeTask(bytes, t, &why)) << why;
  return t;
}

// The move records of one track written alone, origin (0, 0).
std::vector<tagTaskMoveXY> TrackMoves(CNcTrack& t, int lastOfPath = 1, int suppress = 0) {
  const Bytes b = CaptureBytes([&](CArchive& ar) {
    int n = 0;
    t.WriteTaskSegments(ar, n, 0.0, 0.0, lastOfPath, suppress);
  });
  std::vector<tagTaskMoveXY> out(b.size() / sizeof(tagTaskMoveXY));
  if (!out.empty()) std::memcpy(out.data(), b.data(), out.size() * sizeof(tagTaskMoveXY));
  EXPECT_EQ(b.size() % sizeof(tagTaskMoveXY), 0u);
  return out;
}

void Put32(Bytes& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

void PutMove(Bytes& b, size_t at, int32_t i, int32_t h, int32_t x, int32_t y, uint8_t first, uint8_t last,
             uint8_t pause) {
  Put32(b, at, i);
  Put32(b, at + 4, h);
  Put32(b, at + 8, x);
  Put32(b, at + 12, y);
  b[at + 16] = first;
  b[at + 17] = last;
  b[at + 18] = pause;
}

// The golden file, laid out here byte by byte from the file format.
Bytes GoldenBytes() {
  Bytes b(680, 0);
  std::memcpy(b.data(), ".tsk", 4);
  Put32(b, 4, 1);    // kind: XY moves
  Put32(b, 8, 1);
  Put32(b, 20, 1);   // pass headers
  Put32(b, 28, 2);   // move records
  Put32(b, 128 + 8, 200);  // pulse width of the reset pass record
  Put32(b, 128 + 12, 7);   // pulse interval
  PutMove(b, 640, 1, 0, 10000, 0, 1, 0, 0);
  PutMove(b, 660, 2, 0, 10000, 10000, 0, 1, 1);
  return b;
}

// Writes the file and what the decoder makes of it into out/, and prints the description.
void Publish(const Bytes& bytes, const std::string& name) { EXPECT_TRUE(PublishTask(bytes, name)); }

}  // namespace

// ---- the golden file ----

TEST(MultiPassTaskFile, GoldenFileByteForByte) {
  auto path = MakeNTimes(0, 0, {{{0, 0}, {10, 0}, {10, 10}}});
  const Bytes bytes = WritePaths({path.get()});
  ASSERT_EQ(bytes.size(), 680u);
  EXPECT_EQ(taskio_test::DiffTask(bytes, GoldenBytes()), "");
  EXPECT_TRUE(bytes == GoldenBytes());
  Publish(bytes, "horvik_multipass_golden");
}

TEST(MultiPassTaskFile, PassHeaderCopiesTheRecordWordsAndTexts) {
  auto path = MakeNTimes(0, 0, {{{0, 0}, {1, 0}}});
  CTrackParam& p = path->GetTrack(0)->m_param;
  p.m_dwSwitchCode = 0x01020304;
  p.m_dwReserved[5] = 77;
  p.m_doLimitSpeed = 2.5;
  // Names fill their fields to the end: the header keeps 31 and 127 characters and a NUL.
  std::memset(p.m_szName, 'N', sizeof p.m_szName);
  std::memset(p.m_szRemark, 'R', sizeof p.m_szRemark);
  const Bytes b = WritePaths({path.get()});
  const DecodedTask t = Decode(b);
  ASSERT_EQ(t.params.size(), 1u);
  const BYTE* pass = reinterpret_cast<const BYTE*>(&t.params[0]);
  EXPECT_EQ(std::memcmp(pass + offsetof(tskfile::ParamRecord, m_dwPulseWidth), p.Bytes() + 10, 76), 0);
  EXPECT_EQ(std::string(t.params[0].m_szName), std::string(31, 'N'));
  EXPECT_EQ(std::string(t.params[0].m_szRemark), std::string(127, 'R'));
  for (size_t k = offsetof(tskfile::ParamRecord, m_byZero244); k < sizeof(tskfile::ParamRecord); ++k)
    EXPECT_EQ(pass[k], 0) << k;
  EXPECT_EQ(INT{t.params[0].m_nZero0}, 0);
  EXPECT_EQ(INT{t.params[0].m_nZero4}, 0);
}

TEST(MultiPassTaskFile, SecondPathGetsALinkRecordAndTheFirstPathsOrigin) {
  auto a = MakeNTimes(0, 0, {{{0, 0}, {10, 0}, {10, 10}}});
  auto b = MakeNTimes(20, 5, {{{20, 5}, {30, 5}}});
  const Bytes bytes = WritePaths({a.get(), b.get()});
  const DecodedTask t = Decode(bytes);
  EXPECT_EQ(INT{t.header.m_nParamCount}, 2);
  ASSERT_EQ(INT{t.header.m_nLineCount}, 4);
  const tskfile::LineXY& link = t.lines[2];
  EXPECT_EQ(INT{link.m_nSegment}, 0);
  EXPECT_EQ(INT{link.m_nParamIndex}, 0);
  EXPECT_EQ(INT{link.m_nX}, 20000);
  EXPECT_EQ(INT{link.m_nY}, 5000);
  EXPECT_EQ(link.m_byFirst + link.m_byEnd + link.m_byZero, 0);
  EXPECT_EQ(link.m_byPause, 1);
  const tskfile::LineXY& m = t.lines[3];
  EXPECT_EQ(INT{m.m_nSegment}, 1);
  EXPECT_EQ(INT{m.m_nParamIndex}, 1);  // headers are numbered over the file
  EXPECT_EQ(INT{m.m_nX}, 30000);   // still relative to the first path's start
  EXPECT_EQ(INT{m.m_nY}, 5000);
  EXPECT_EQ(m.m_byFirst, 1);
  EXPECT_EQ(m.m_byEnd, 1);
  EXPECT_EQ(m.m_byPause, 1);
  Publish(bytes, "horvik_multipass_two_paths");

  // The command's no-pause option takes the pause off the link only.
  const DecodedTask quiet = Decode(WritePaths({a.get(), b.get()}, 1));
  EXPECT_EQ(quiet.lines[2].m_byPause, 0);
  EXPECT_EQ(quiet.lines[3].m_byPause, 1);
}

TEST(MultiPassTaskFile, PathWithoutTracksWritesNothingAndLeavesTheOriginToTheNext) {
  auto empty = MakeNTimes(5, 5, {});
  auto b = MakeNTimes(1, 1, {{{1, 1}, {2, 1.5}}});
  const DecodedTask t = Decode(WritePaths({empty.get(), b.get()}));
  EXPECT_EQ(INT{t.header.m_nParamCount}, 1);
  ASSERT_EQ(INT{t.header.m_nLineCount}, 1);  // no link record
  EXPECT_EQ(INT{t.lines[0].m_nX}, 1000);
  EXPECT_EQ(INT{t.lines[0].m_nY}, 500);
  // Alone, a path without tracks gives a bare header.
  const DecodedTask alone = Decode(WritePaths({empty.get()}));
  EXPECT_EQ(INT{alone.header.m_nParamCount}, 0);
  EXPECT_EQ(INT{alone.header.m_nLineCount}, 0);
}

TEST(MultiPassTaskFile, LastPassFlagOnlyOnTheLastTrackOfEachPath) {
  auto a = MakeNTimes(0, 0, {{{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}});
  auto b = MakeNTimes(0, 0, {{{0, 0}, {3, 0}}, {{0, 0}, {4, 0}}});
  // The first track keeps no pause of its own: only the path's last pass is forced to pause.
  a->GetTrack(0)->m_param.m_byPauseAtEnd = 0;
  a->GetTrack(1)->m_param.m_byPauseAtEnd = 1;
  b->GetTrack(1)->m_param.m_byPauseAtEnd = 0;
  const DecodedTask t = Decode(WritePaths({a.get(), b.get()}));
  struct Expect {
    int header;
    int vertex;
    int first, last, pause;
  };
  const Expect rows[] = {
      {0, 1, 1, 0, 0}, {0, 2, 0, 0, 0},  // path a, pass 1: no pause of its own
      {1, 1, 1, 0, 1},                   // pass 2 pauses by its record
      {2, 1, 1, 1, 1},                   // pass 3: the path's last
      {0, 0, 0, 0, 1},                   // link record (header 0, vertex 0)
      {3, 1, 1, 0, 1},                   // path b, pass 1 (reset record: pause)
      {4, 1, 1, 1, 1},                   // last pass: pause forced
  };
  ASSERT_EQ(t.lines.size(), std::size(rows));
  for (size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(INT{t.lines[k].m_nParamIndex}, rows[k].header);
    EXPECT_EQ(INT{t.lines[k].m_nSegment}, rows[k].vertex);
    EXPECT_EQ(t.lines[k].m_byFirst, rows[k].first);
    EXPECT_EQ(t.lines[k].m_byEnd, rows[k].last);
    EXPECT_EQ(t.lines[k].m_byPause, rows[k].pause);
  }
}

TEST(MultiPassTaskFile, CopyWritesLikeItsSourceButHasNoSource) {
  auto a = MakeNTimes(3, 4, {{{3, 4}, {10, 4, 0.5}, {10, 10}}, {{3, 4}, {8, 8}}});
  CAcDbPath source;
  a->SetSource(&source);
  a->m_GY_nTimes = 2;
  std::unique_ptr<CAcDbPathNTimes> copy(static_cast<CAcDbPathNTimes*>(a->Clone()));
  EXPECT_EQ(copy->GetSourcePath(), nullptr);
  EXPECT_EQ(copy->GetSourceCurve(), nullptr);
  EXPECT_EQ(a->GetSourceCurve(), source.GetGePath());
  EXPECT_EQ(copy->m_GY_nTimes, 2);
  const Bytes original = WritePaths({a.get()});
  EXPECT_EQ(taskio_test::DiffTask(WritePaths({copy.get()}), original), "");
}

// ---- the chord walk ----

struct ChordCase {
  const char* name;
  double radius, sweep;  // the arc from vertex 0 to vertex 1
  size_t records;
};

TEST(MultiPassTaskFile, ArcsAreCutIntoChordsWhosePointsLieOnTheArc) {
  const ChordCase cases[] = {
      {"radius 0.004 is walked straight", 0.004, kAcGePi, 1},
      {"radius 0.006: chords raised to 0.005, four of them", 0.006, kAcGePi, 4},
      {"radius 10, quarter turn: 79 chords", 10.0, kAcGePi / 2.0, 79},
      {"clockwise half turn of radius 2", 2.0, -kAcGePi, 0},
  };
  for (const ChordCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double chord = 2.0 * c.radius * std::sin(std::fabs(c.sweep) / 2.0);
    std::unique_ptr<CNcTrack> t(MakeTrack({{0, 0, BulgeOfSweep(c.sweep)}, {chord, 0}}));
    const std::vector<tagTaskMoveXY> moves = TrackMoves(*t);
    if (c.records) {
      EXPECT_EQ(moves.size(), c.records);
    }
    ASSERT_FALSE(moves.empty());
    // The centre lies on the chord's bisector, on the left for a counter-clockwise arc.
    const double h = c.radius * std::cos(c.sweep / 2.0);
    const double cx = chord / 2.0, cy = c.sweep > 0 ? h : -h;
    double prevAngle = std::atan2(0 - cy, 0 - cx);
    for (size_t k = 0; k < moves.size(); ++k) {
      const double x = moves[k].m_nX / 1000.0, y = moves[k].m_nY / 1000.0;
      EXPECT_EQ(INT{moves[k].m_nVertex}, 1);
      if (c.radius > kNcMinChordRadius) {
        EXPECT_NEAR(std::hypot(x - cx, y - cy), c.radius, 0.001) << k;
        // The points go round in the arc's sense.
        const double a = std::atan2(y - cy, x - cx);
        double turn = a - prevAngle;
        if (turn > kAcGePi) turn -= kAcGe2Pi;
        if (turn < -kAcGePi) turn += kAcGe2Pi;
        EXPECT_GT(turn * c.sweep, 0.0) << k;
        prevAngle = a;
      }
    }
    EXPECT_EQ(INT{moves.back().m_nX}, NcTaskMicrometres(chord));
    EXPECT_EQ(INT{moves.back().m_nY}, 0);
  }
}

TEST(MultiPassTaskFile, VertexOnItsPredecessorIsSkippedButTheNextStepStartsFromIt) {
  // Vertex 1 sits 0.0005 from vertex 0 and carries the bulge of a half circle to vertex 2.
  std::unique_ptr<CNcTrack> t(MakeTrack({{0, 0}, {0.0005, 0, 1.0}, {5.0005, 0}}));
  const std::vector<tagTaskMoveXY> moves = TrackMoves(*t);
  ASSERT_GT(moves.size(), 2u);
  for (const tagTaskMoveXY& m : moves) {
    EXPECT_EQ(INT{m.m_nVertex}, 2);
    EXPECT_NEAR(std::hypot(m.m_nX / 1000.0 - 2.5005, m.m_nY / 1000.0), 2.5, 0.001);
  }
  EXPECT_EQ(moves.front().m_byFirst, 1);
}

TEST(MultiPassTaskFile, ArcsBeyondTheFileRangeAreHeldToABoundedWalk) {
  // A half circle of radius 1e8 mm would need millions of chords; a bulge that is not a number
  // is walked straight.
  std::unique_ptr<CNcTrack> far(MakeTrack({{0, 0, 1.0}, {2e8, 0}}));
  const std::vector<tagTaskMoveXY> moves = TrackMoves(*far);
  EXPECT_EQ(moves.size(), static_cast<size_t>(kNcMaxChordsPerArc));
  std::unique_ptr<CNcTrack> nan(MakeTrack({{0, 0, std::nan("")}, {10, 0}}));
  ASSERT_EQ(TrackMoves(*nan).size(), 1u);
  EXPECT_EQ(INT{TrackMoves(*nan)[0].m_nX}, 10000);
}

// ---- the marks at the end of a pass ----

TEST(MultiPassTaskFile, EndMarksGoOnTheLastRecordWrittenWhenTheLastVertexIsSkipped) {
  struct Case {
    const char* name;
    std::vector<TrackVertex> vertices;
    size_t records;
  };
  const Case cases[] = {
      {"last vertex written", {{0, 0}, {10, 0}, {10, 5}}, 2},
      {"last vertex on the one before", {{0, 0}, {10, 0}, {10, 0.0005}}, 1},
      {"after an arc, last vertex skipped", {{0, 0, 1.0}, {10, 0}, {10.0004, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CNcTrack> t(MakeTrack(c.vertices));
    t->m_bLastPass = 1;
    t->m_param.m_byPauseAtEnd = 0;
    const std::vector<tagTaskMoveXY> moves = TrackMoves(*t, 1);
    if (c.records) {
      EXPECT_EQ(moves.size(), c.records);
    }
    ASSERT_FALSE(moves.empty());
    for (size_t k = 0; k + 1 < moves.size(); ++k) EXPECT_EQ(moves[k].m_byLastPass + moves[k].m_byPause, 0);
    EXPECT_EQ(moves.back().m_byLastPass, 1);
    EXPECT_EQ(moves.back().m_byPause, 1);
    // Suppressed flags leave every record unmarked.
    for (const tagTaskMoveXY& m : TrackMoves(*t, 1, 1)) EXPECT_EQ(m.m_byLastPass + m.m_byPause, 0);
  }
}

TEST(MultiPassTaskFile, PassWithOneVertexWritesNoRecord) {
  std::unique_ptr<CNcTrack> t(MakeTrack({{1, 1}}));
  EXPECT_TRUE(TrackMoves(*t).empty());
  std::unique_ptr<CNcTrack> none(new CNcTrack);
  EXPECT_TRUE(TrackMoves(*none).empty());
}

TEST(MultiPassTaskFile, MicrometresRoundHalfAwayFromZero) {
  const struct {
    double mm;
    INT um;
  } rows[] = {{0.0005, 1}, {-0.0005, -1}, {0.0004999, 0}, {-0.0014, -1}, {12.3455, 12346}, {0.0, 0}, {1e12, 2147483647}};
  for (const auto& r : rows) EXPECT_EQ(NcTaskMicrometres(r.mm), r.um) << r.mm;
}

// ---- the file on disk ----

TEST(MultiPassTaskFile, WriteFileReplacesThePreviousFileAndKeepsABackup) {
  const fs::path dir = fs::path(testing::TempDir()) / ("horvik_multipass_file_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string name = (dir / "CN1.tsk").string();
  {
    std::ofstream(name, std::ios::binary) << "previous";
  }
  auto path = MakeNTimes(0, 0, {{{0, 0}, {10, 0}, {10, 10}}});
  CNcMultiPassTaskWriter w;
  w.AddPath(path.get());
  ASSERT_TRUE(w.WriteFile(name.c_str()));
  EXPECT_TRUE(taskio_test::ReadBytes(name) == GoldenBytes());
  EXPECT_EQ(w.m_nPassHeaders, 1);
  EXPECT_EQ(w.m_nMoveRecords, 2);
  std::ifstream bak(name + ".bak");
  std::string previous;
  bak >> previous;
  EXPECT_EQ(previous, "previous");
  // A folder that does not exist fails and creates nothing.
  EXPECT_FALSE(w.WriteFile((dir / "missing" / "CN1.tsk").string().c_str()));
  fs::remove_all(dir);
}

// ---- the decoder ----

TEST(MultiPassTaskDecoder, RefusesFilesThatDoNotFitTheirHeader) {
  Bytes golden = GoldenBytes();
  struct Case {
    const char* name;
    size_t at;
    int32_t value;
    size_t length;
  };
  const Case cases[] = {
      {"too short", 0, 0, 100},
      {"count beyond the data", 28, 3, 680},
      {"negative count", 20, -1, 680},
      {"taper kind", 4, 2, 680},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = golden;
    if (c.length == 680) Put32(b, c.at, c.value);
    b.resize(c.length);
    DecodedTask t;
    std::string why;
    EXPECT_FALSE(taskio_test::DecodeTask(b, t, &why));
    EXPECT_FALSE(why.empty());
  }
  // A difference is named by record and field.
  Bytes moved = golden;
  Put32(moved, 660 + 8, 10001);
  EXPECT_EQ(taskio_test::DiffTask(moved, golden), "line[1].m_nX: 10001 != 10000\n");
  Bytes width = golden;
  Put32(width, 128 + 8, 201);
  EXPECT_EQ(taskio_test::DiffTask(width, golden), "param[0].m_dwPulseWidth: 201 != 200\n");
}
