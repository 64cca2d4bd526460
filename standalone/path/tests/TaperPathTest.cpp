// The taper path entity: its lead-in record, the 4-axis task file (a golden file byte for byte and
// a path built through the engine checked point by point), filing with counts checked against the
// data, picking and distances, the default-parameter section shared with the plug-in, and the
// refused workpiece height of 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <iostream>
#include <memory>

#include "common/path/TaperDefaults.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/NcViewport.h"
#include "standalone/model/tests/DocumentTestUtil.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/AcDbPathConic.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcTaskRecords.h"
#include "standalone/path/NcPathClasses.h"
#include "standalone/path/NcTaperTaskWriter.h"
#include "standalone/path/tests/FilingTestUtil.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/TaperTestUtil.h"

namespace fs = std::filesystem;
using taskio_test::Bytes;
using taskio_test::DecodedTask;

namespace {

// A pass of a taper path with its machine values.
CNcTrack4Axis* MakePass(const CAcDbPath4AxisEx& path, const std::vector<std::pair<XY, XY>>& lowerUpper) {
  // The pass is returned as a raw pointer; the callers below hand it straight to AddPass. The
  // machine values are copied at this moment, so a later change to the path does not reach a pass
  // already made.
  auto* t = new CNcTrack4Axis;
  t->m_doH1 = path.m_zd_doH1;
  t->m_doH2 = path.m_zd_doH2;
  // The pass takes the height without its sign, so a path with height -30 gets a pass with height
  // 30.
  t->m_doh = std::fabs(path.m_zd_doh);
  t->m_doR1 = path.m_zd_doR1;
  t->m_doR2 = path.m_zd_doR2;
  t->m_nMachineType = path.m_zd_nMachineType;
  // The input pairs are lower point first, while AddNode takes the upper point first, hence the
  // swapped order.
  for (const auto& [lo, up] : lowerUpper) t->AddNode(up.x, up.y, lo.x, lo.y);
  return t;
}

// A path whose wire stands upright along the points, its lead-in at the first point.
std::unique_ptr<CAcDbPath4AxisEx> UprightPath(const std::vector<XY>& pts, double h = 20.0) {
  auto p = std::make_unique<CAcDbPath4AxisEx>();
  // The height must be set before MakePass runs below, because the pass copies it from the path.
  p->m_zd_doh = h;
  p->m_ptLeadInLower = p->m_ptLeadInUpper = CAcGePoint2d(pts[0].x, pts[0].y);
  std::vector<std::pair<XY, XY>> nodes;
  for (const XY& q : pts) {
    nodes.push_back({q, q});
    // The path receives its own heap copy of each pair. Upper and lower point are the same, so the
    // wire has no lean.
    p->AddNode(new tagNcTaperPointPair{q.x, q.y, q.x, q.y});
  }
  p->AddPass(MakePass(*p, nodes));
  return p;
}

// Runs the writer into memory and returns the bytes written. `expect` is the result the writer
// should give, 0 for a path it must refuse.
Bytes WriteTask(CNcTaperTaskWriter& w, int expect = 1) {
  CMemFile file;
  EXPECT_EQ(w.WriteTask(file), expect);
  Bytes out(file.GetLength());
  // Writing left the position at the end of the file, so without the rewind Read would find
  // nothing.
  file.SeekToBegin();
  // The size check skips the read for an empty vector, whose data() may be null.
  if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

DecodedTask Decode(const Bytes& bytes) {
  DecodedTask t;
  std::string why;
  EXPECT_TRUE(taskio_test::DecodeTask(bytes, t, &why)) << why;
  return t;
}

// memcpy writes the value in the host's byte order and works at any offset, aligned or not. The
// buffer must already reach to `at` + 4.
void Put32(Bytes& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

// One XYUV record: header, running number, lower x y, upper x y, height, X Y U V, the four bytes.
void PutMove4(Bytes& b, size_t at, const std::vector<int32_t>& words, uint8_t first, uint8_t last, uint8_t pause) {
  // The offsets jump from 12 to 20: the word at 16, between lower y and upper x, is not passed in
  // and keeps the zero of the buffer. At most 11 words may be given.
  const size_t offsets[] = {0, 4, 8, 12, 20, 24, 28, 32, 36, 40, 44};
  for (size_t k = 0; k < words.size(); ++k) Put32(b, at + offsets[k], words[k]);
  b[at + 48] = first;
  b[at + 49] = last;
  // The fourth byte, at 51, stays zero and completes the 52-byte record.
  b[at + 50] = pause;
}

// The golden file of two upright paths, laid out here byte by byte from the file format: the
// second path's lead-in record, then its move record, relative to the first path's lead-in.
Bytes GoldenBytes() {
  // A 128-byte file header, two pass headers of 512 and four records of 52 make 1360 bytes.
  // Starting from zeros means that just the non-zero fields need to be set below.
  Bytes b(128 + 2 * 512 + 4 * 52, 0);
  std::memcpy(b.data(), ".tsk", 4);
  Put32(b, 4, 2);  // kind: XYUV moves
  Put32(b, 8, 1);
  Put32(b, 20, 2);  // pass headers
  // The first point of a pass gives no record: the path with three points gives 2, the path with
  // two gives 1, and the second path's lead-in makes 4.
  Put32(b, 28, 4);  // move records, the lead-in included
  for (size_t h : {128u, 640u}) {
    Put32(b, h + 8, 200);  // pulse width of the reset pass record
    Put32(b, h + 12, 7);   // pulse interval
  }
  // The records start after the headers: 128 + 2 * 512 = 1152.
  const size_t m = 1152;
  PutMove4(b, m, {0, 0, 10000, 0, 10000, 0, 20000, 10000, 0, 0, 0}, 1, 0, 0);
  PutMove4(b, m + 52, {0, 0, 10000, 10000, 10000, 10000, 20000, 10000, 10000, 0, 0}, 0, 1, 1);
  // The lead-in carries running number 2, the count of records ahead of it, while the moves carry
  // 0. It still has first word 0; the move after it has 1, the index of the second pass header.
  PutMove4(b, m + 104, {0, 2, 20000, 0, 20000, 0, 20000, 20000, 0, 0, 0}, 0, 0, 1);
  // This pass has a single move, which is both its first and its last, so all three flags are set.
  PutMove4(b, m + 156, {1, 0, 30000, 0, 30000, 0, 20000, 30000, 0, 0, 0}, 1, 1, 1);
  return b;
}

void Publish(const Bytes& bytes, const std::string& name) { EXPECT_TRUE(PublishTask(bytes, name)); }

// Writes one lead-in record through an archive and returns it. With `expect` 0 it checks a refusal
// instead: no bytes, the counter unchanged, and the returned record keeps its fill pattern.
tagTaskMoveXYUV LeadInOf(CAcDbPath4AxisEx& p, double ox, double oy, int counter, int expect = 1) {
  tagTaskMoveXYUV rec;
  // The fill is not zero, so a field that reads 0 afterwards was really written as 0.
  std::memset(&rec, 0xEE, sizeof rec);
  const Bytes b = CaptureBytes([&](CArchive& ar) {
    int n = counter;
    EXPECT_EQ(p.WriteTaskLeadIn(ar, n, ox, oy), expect);
    // `expect` serves as both result and step: a written record moves the counter on by 1, a
    // refused one by 0.
    EXPECT_EQ(n, counter + expect);
  });
  EXPECT_EQ(b.size(), expect ? sizeof rec : 0u);
  if (b.size() == sizeof rec) std::memcpy(&rec, b.data(), sizeof rec);
  return rec;
}

}  // namespace

// ---- the lead-in record ----

TEST(TaperLeadIn, EqualPointsGiveTheUprightWire) {
  // x and y are the lead-in point, ox and oy the origin it is written relative to. In the first
  // case 12.5 - 2.0 gives 10500 and -3.25 - 1.0 gives -4250.
  struct Case {
    double x, y, ox, oy, R1, R2, h;
  };
  const Case cases[] = {
      {12.5, -3.25, 2.0, 1.0, 15.5, 15.5, 20.0},
      {-4.0, 7.0, -1.0, 0.5, 15.0, 16.25, 35.0},
      {0.0005, -0.0005, 0.0, 0.0, 10.0, 12.0, 0.5},  // half micrometres round away from zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    CAcDbPath4AxisEx p;
    p.m_ptLeadInLower = p.m_ptLeadInUpper = CAcGePoint2d(c.x, c.y);
    p.m_zd_doR1 = c.R1;
    p.m_zd_doR2 = c.R2;
    p.m_zd_doh = c.h;
    const tagTaskMoveXYUV r = LeadInOf(p, c.ox, c.oy, 5);
    const INT x = NcTaskMicrometres(c.x - c.ox), y = NcTaskMicrometres(c.y - c.oy);
    EXPECT_EQ(INT{r.m_nHeader}, 0);
    EXPECT_EQ(INT{r.m_nZero1}, 5);
    // With no lean, the lower point, the upper point and the machine position X coincide; the next
    // line checks the same for Y.
    for (INT v : {INT{r.m_nLowerX}, INT{r.m_nUpperX}, INT{r.m_nX}}) EXPECT_EQ(v, x);
    for (INT v : {INT{r.m_nLowerY}, INT{r.m_nUpperY}, INT{r.m_nY}}) EXPECT_EQ(v, y);
    EXPECT_EQ(INT{r.m_nZero2}, 0);
    EXPECT_EQ(INT{r.m_nHeight}, NcTaskMicrometres(c.h));
    // U is not zero even for an upright wire when the radii differ: 16.25 - 15.0 in the second
    // case gives 1250.
    EXPECT_EQ(INT{r.m_nU}, NcTaskMicrometres(c.R2 - c.R1));
    EXPECT_EQ(INT{r.m_nV}, 0);
    EXPECT_EQ(r.m_byFirst, 0);
    EXPECT_EQ(r.m_byLastPass, 0);
    EXPECT_EQ(r.m_byPause, 1);
    EXPECT_EQ(r.m_byZero, 0);
  }
  EXPECT_EQ(NcTaskMicrometres(0.0005), 1);
  EXPECT_EQ(NcTaskMicrometres(-0.0005), -1);
}

// Here the upper point is 1 further in y than the lower one, so the guide positions part from the
// contour points.
TEST(TaperLeadIn, LeaningWireMeetsTheGuidePlanes) {
  // The wire leans in y only (1 over the height 20): the guides stand over x = 10, the lower
  // guide where the wire meets its plane H2 below the table, the upper one H1 higher.
  CAcDbPath4AxisEx p;
  p.m_ptLeadInLower = CAcGePoint2d(10.0, 5.0);
  p.m_ptLeadInUpper = CAcGePoint2d(10.0, 6.0);
  p.m_zd_doh = 20.0;
  const tagTaskMoveXYUV r = LeadInOf(p, 0.0, 0.0, 0);
  // The lean per millimetre of height is 0.05. An H1 of 300, for instance, would give a V of 15
  // mm, or 15000. H1 and H2 are read from the path, so the check does not depend on their
  // defaults.
  const double t = 1.0 / 20.0;
  EXPECT_EQ(INT{r.m_nY}, NcTaskMicrometres(5.0 - t * p.m_zd_doH2));
  EXPECT_EQ(INT{r.m_nV}, NcTaskMicrometres(t * p.m_zd_doH1));
  EXPECT_EQ(INT{r.m_nX}, 10000);  // no lean in x: the guides stand over the point
}

TEST(TaperLeadIn, WorkpieceHeightZeroIsRefused) {
  // 0.0004 mm is 0.4 micrometre and rounds to 0, so a height counts as zero by its written value
  // and not by an exact comparison. The NaN case must end in the same refusal.
  for (double h : {0.0, 0.0004, -0.0004, std::nan("")}) {
    SCOPED_TRACE(h);
    CAcDbPath4AxisEx p;
    p.m_ptLeadInLower = p.m_ptLeadInUpper = CAcGePoint2d(1, 1);
    p.m_zd_doh = h;
    // The last argument makes LeadInOf expect result 0, no bytes and a counter still at 3.
    LeadInOf(p, 0, 0, 3, 0);
  }
}

// ---- the task file ----

TEST(TaperTaskFile, GoldenFileByteForByte) {
  // The first path starts at (0, 0), so positions in the file equal the contour's own coordinates
  // times 1000.
  auto a = UprightPath({{0, 0}, {10, 0}, {10, 10}});
  auto b = UprightPath({{20, 0}, {30, 0}});
  CNcTaperTaskWriter w;
  w.AddPath(a.get());
  w.AddPath(b.get());
  const Bytes bytes = WriteTask(w);
  // DiffTask comes first because its text shows where the files differ; the plain comparison after
  // it then settles equality.
  EXPECT_EQ(taskio_test::DiffTask(bytes, GoldenBytes()), "");
  EXPECT_TRUE(bytes == GoldenBytes());
  EXPECT_EQ(w.m_nPassHeaders, 2);
  EXPECT_EQ(w.m_nMoveRecords, 4);
  Publish(bytes, "taper");
}

TEST(TaperTaskFile, PathsWithoutPassesLeaveTheOriginToTheNext) {
  CAcDbPath4AxisEx empty;
  // If this path set the origin, the first record of `a` would read 13 + 50 = 63 mm, or 63000,
  // instead of 10000.
  empty.m_ptLeadInLower = CAcGePoint2d(-50, -50);
  auto a = UprightPath({{3, 4}, {13, 4}});
  auto b = UprightPath({{20, 4}, {20, 14}});
  CNcTaperTaskWriter w;
  for (CAcDbPath4AxisEx* p : {&empty, a.get(), b.get()}) w.AddPath(p);
  const DecodedTask t = Decode(WriteTask(w));
  // One move of `a`, then the lead-in and one move of `b`; the path without passes adds no record.
  ASSERT_EQ(t.lines4.size(), 3u);
  EXPECT_DOUBLE_EQ(w.m_doOriginX, 3.0);
  EXPECT_DOUBLE_EQ(w.m_doOriginY, 4.0);
  // a: no lead-in, its first record 10 from its own lead-in point.
  EXPECT_EQ(INT{t.lines4[0].m_nLowerX}, 10000);
  EXPECT_EQ(INT{t.lines4[0].m_nLowerY}, 0);
  // b: its lead-in, then its record, relative to a's lead-in point.
  EXPECT_EQ(INT{t.lines4[1].m_nElement}, 1);
  // The lead-in of `b` is at x 20 and the origin at x 3, hence 17000.
  EXPECT_EQ(INT{t.lines4[1].m_nLowerX}, 17000);
  EXPECT_EQ(t.lines4[1].m_byPause, 1);
  EXPECT_EQ(INT{t.lines4[2].m_nLowerY}, 10000);
  // Index 1 shows that the path without passes took up no pass header either.
  EXPECT_EQ(INT{t.lines4[2].m_nParamIndex}, 1);
}

TEST(TaperTaskFile, PathBuiltThroughTheEngineWritesItsNodesInCuttingOrder) {
  // Upper contour: a 6 x 6 square inside the 10 x 10 lower one; matched, as two contours, without
  // compensation, the pass reversed.
  auto lower = MakePiece({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  // Both squares have their corners at 1/4, 1/2 and 3/4 of their length, so matching joins corner
  // to corner.
  auto upper = MakePiece({{2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}});
  ASSERT_EQ(lower->ComputeParams(), 1);
  ASSERT_EQ(upper->ComputeParams(), 1);
  OwnedPairs pairs;
  ASSERT_EQ(pairs.AddMatchedPairs(*upper, *lower), 1);
  OwnedChain chain;
  // From here the steps build on each other: pairs become chain nodes, the contour is taken as the
  // offsets, track nodes are built from those, and the pass is made from the track nodes.
  chain.AddNodesFromPairs(pairs);
  CNcTaperChain::UseContourAsOffsets(chain);
  chain.BuildTrackNodes();
  std::unique_ptr<CNcTrack4Axis> track(chain.MakeTrack4Axis(0));
  ASSERT_TRUE(track);
  std::vector<CNcTrack4AxisNode> nodes;
  // The nodes are copied by value because the track is given away to the path below, while the
  // checks at the end still need them.
  for (POSITION pos = track->m_nodes.GetHeadPosition(); pos;) nodes.push_back(*track->m_nodes.GetNext(pos));

  auto path = std::make_unique<CAcDbPath4AxisEx>();
  path->m_zd_doh = 40.0;
  // The path gets copies, since the originals stay in `pairs`.
  for (const tagNcTaperPointPair& q : PairsOf(pairs)) path->AddNode(new tagNcTaperPointPair(q));
  // This track does not come from MakePass, so the path's machine values are put into it by hand.
  track->m_doH1 = path->m_zd_doH1;
  track->m_doH2 = path->m_zd_doH2;
  track->m_doh = path->m_zd_doh;
  track->m_doR1 = path->m_zd_doR1;
  track->m_doR2 = path->m_zd_doR2;
  path->AddPass(track.release());
  // With the lead-in at the pass's first node, that node's lower point becomes the file's origin,
  // which the expected values below subtract.
  path->m_ptLeadInLower = CAcGePoint2d(nodes[0].m_doLowerX, nodes[0].m_doLowerY);
  path->m_ptLeadInUpper = CAcGePoint2d(nodes[0].m_doUpperX, nodes[0].m_doUpperY);
  auto second = UprightPath({{30, 0}, {40, 0}});

  CNcTaperTaskWriter w;
  w.AddPath(path.get());
  w.AddPath(second.get());
  const Bytes bytes = WriteTask(w);
  Publish(bytes, "taper_engine");
  const DecodedTask t = Decode(bytes);
  // The first path writes its nodes without the first one; the 2 are the second path's lead-in and
  // its single move.
  ASSERT_EQ(t.lines4.size(), nodes.size() - 1 + 2);
  const double ox = nodes[0].m_doLowerX, oy = nodes[0].m_doLowerY;
  for (size_t k = 1; k < nodes.size(); ++k) {
    SCOPED_TRACE(k);
    // Record k - 1 belongs to node k, because node 0 is the start point and has no record.
    const tskfile::LineXYUV& r = t.lines4[k - 1];
    EXPECT_EQ(INT{r.m_nLowerX}, NcTaskMicrometres(nodes[k].m_doLowerX - ox));
    EXPECT_EQ(INT{r.m_nLowerY}, NcTaskMicrometres(nodes[k].m_doLowerY - oy));
    EXPECT_EQ(INT{r.m_nUpperX}, NcTaskMicrometres(nodes[k].m_doUpperX - ox));
    EXPECT_EQ(INT{r.m_nUpperY}, NcTaskMicrometres(nodes[k].m_doUpperY - oy));
    EXPECT_EQ(INT{r.m_nHeight}, 40000);
    // Every node joins a lower corner to the upper corner 2 inward on both axes.
    EXPECT_EQ(std::abs(r.m_nUpperX - r.m_nLowerX), 2000);
    EXPECT_EQ(std::abs(r.m_nUpperY - r.m_nLowerY), 2000);
  }
  // Reversed: the lower contour is walked clockwise back to its start, and is closed.
  EXPECT_DOUBLE_EQ(nodes[1].m_doLowerX, 0.0);
  EXPECT_DOUBLE_EQ(nodes[1].m_doLowerY, 10.0);
  EXPECT_EQ(INT{t.lines4.back().m_nLowerX}, 40000);
  // Index size - 2 is the first path's last record; the two after it belong to the second path.
  EXPECT_EQ(INT{t.lines4[nodes.size() - 2].m_nLowerX}, 0);
  EXPECT_EQ(INT{t.lines4[nodes.size() - 2].m_nLowerY}, 0);
}

TEST(TaperTaskFile, HeightZeroFailsTheFileAndKeepsThePreviousOne) {
  // The process id in the folder name keeps test runs at the same time apart.
  const fs::path dir = fs::path(testing::TempDir()) / ("horvik_taper_file_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string name = (dir / "CN1.tsk").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // WriteFile runs.
  std::ofstream(name, std::ios::binary) << "previous";
  auto a = UprightPath({{0, 0}, {10, 0}, {10, 10}});
  auto b = UprightPath({{20, 0}, {30, 0}});
  CNcTaperTaskWriter w;
  w.AddPath(a.get());
  w.AddPath(b.get());
  ASSERT_TRUE(w.WriteFile(name.c_str()));
  EXPECT_TRUE(taskio_test::ReadBytes(name) == GoldenBytes());
  // The second path has no workpiece height: its lead-in cannot be written.
  b->m_zd_doh = 0.0;
  // The successful write above replaced the old text, so it is put back before the failing write.
  // The pass of `b` still holds height 20; just the path's own height is 0.
  std::ofstream(name, std::ios::binary) << "previous";
  EXPECT_FALSE(w.WriteFile(name.c_str()));
  EXPECT_EQ(ReadFileBytes(name), "previous");
  WriteTask(w, 0);
  fs::remove_all(dir);
}

// ---- the entity ----

namespace {

// A path with mostly distinct field values, so that a field filed at the wrong offset shows up.
// Both passes are made before the machine values change, so they keep the default ones.
std::unique_ptr<CAcDbPath4AxisEx> FilledPath() {
  auto p = UprightPath({{1, 2}, {11, 2}, {11, 12}});
  p->AddPass(MakePass(*p, {{{0, 0}, {1, 1}}, {{5, 0}, {6, 1}}}));
  for (int i = 0; i < 13; ++i) p->m_doReserved1[i] = i + 0.5;
  // Gives -0.25, -1.25, -2.25 and -3.25.
  for (int i = 0; i < 4; ++i) p->m_doReserved2[i] = -i - 0.25;
  p->m_ptLeadInLower = CAcGePoint2d(-1, -2);
  p->m_ptLeadInUpper = CAcGePoint2d(-3, -4);
  p->m_GY_nTimes = 2;
  p->m_GY_bPauseBeforeTaiJie = 1;
  p->m_GY_bPauseAfterTaiJie = 1;
  p->m_GY_doTaiJie = 1.75;
  p->m_GY_nOffsetType = 2;
  p->m_GY_doOffset = 0.125;
  p->m_GY_bTaiJieIsOnTop = 1;
  p->m_GY_bIsNeiKong = 1;
  p->m_zd_doH1 = 310.0;
  p->m_zd_doH2 = 65.0;
  p->m_zd_doh = 25.0;
  p->m_zd_doR1 = 14.0;
  p->m_zd_doR2 = 16.0;
  p->m_zd_doAngle = 3.5;
  p->m_zd_n4AxisType = 1;
  p->m_zd_nMachineType = 1;
  p->m_GY_oTrackParam[3].m_dwPulseWidth = 77;
  p->m_nId = 9;
  return p;
}

Bytes Save(CAcDbEntity& p) { return SaveFiled(p); }
bool Load(CAcDbEntity& p, const Bytes& bytes) { return LoadFiled(p, bytes); }

// Copies the value out of the buffer, as a filed offset need not be aligned for T.
template <class T>
T At(const Bytes& b, size_t at) {
  T v;
  std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

}  // namespace

TEST(TaperPathFiling, RecordLayoutAndRoundTrip) {
  auto p = FilledPath();
  const Bytes b = Save(*p);
  // Offsets below count from the end of the header filed by the base class.
  const size_t r = kAcDbEntityHeaderSize;
  EXPECT_EQ(At<int32_t>(b, r), 2);
  // The first reserved array starts at 8, so its second value, 1.5, is at 16. Its 13 doubles end
  // at 112, where H1 follows.
  EXPECT_EQ(At<double>(b, r + 8 + 8), 1.5);
  EXPECT_EQ(At<double>(b, r + 112), 310.0);
  EXPECT_EQ(At<double>(b, r + 152), 3.5);
  EXPECT_EQ(At<int32_t>(b, r + 160), 1);
  EXPECT_EQ(At<int32_t>(b, r + 164), 2);
  EXPECT_EQ(At<double>(b, r + 176), 1.75);
  EXPECT_EQ(At<int32_t>(b, r + 184), 2);
  EXPECT_EQ(At<double>(b, r + 192), 0.125);
  EXPECT_EQ(At<double>(b, r + 200), -1.0);
  EXPECT_EQ(At<double>(b, r + 224), -4.0);
  EXPECT_EQ(At<double>(b, r + 232), -0.0 - 0.25);
  EXPECT_EQ(At<int32_t>(b, r + 264), 1);
  EXPECT_EQ(At<int32_t>(b, r + 268), 1);
  // Pass records start at 520 and take 506 bytes each; record 3 has its pulse width 10 bytes in,
  // at 2048.
  EXPECT_EQ(At<uint32_t>(b, r + 520 + 3 * 506 + 10), 77u);
  EXPECT_EQ(At<int32_t>(b, r + 4064), 3);      // taper nodes
  // A node is four doubles, upper point first, so its lower x comes 16 bytes in.
  EXPECT_EQ(At<double>(b, r + 4068 + 16), 1.0);  // the first node's lower x
  EXPECT_EQ(At<int32_t>(b, r + 4068 + 3 * 32), 2);  // passes

  CAcDbPath4AxisEx back;
  // Set to 1 so that the 0 after loading proves the load clears it; the switch is not part of the
  // filed record.
  back.m_GY_bTaiJieIsOnTop = 1;
  back.AddPass(MakePass(back, {{{9, 9}, {9, 9}}}));  // replaced by the load
  ASSERT_TRUE(Load(back, b));
  EXPECT_EQ(back.m_GY_bTaiJieIsOnTop, 0);
  EXPECT_EQ(back.GetNodeCount(), 3);
  ASSERT_EQ(back.GetPassCount(), 2);
  EXPECT_EQ(back.GetPass(1)->GetNodeCount(), 2);
  EXPECT_EQ(back.m_zd_doR2, 16.0);
  // Saving again gives the same bytes although the switch differs between the two objects.
  EXPECT_TRUE(Save(back) == b);
  // A copy writes like its source and leaves the boss-on-top switch off.
  std::unique_ptr<CAcDbEntity> copy(p->Clone());
  EXPECT_EQ(static_cast<CAcDbPath4AxisEx*>(copy.get())->m_GY_bTaiJieIsOnTop, 0);
  EXPECT_TRUE(Save(*copy) == b);
}

TEST(TaperPathFiling, CountsBeyondTheDataFailTheLoad) {
  auto p = FilledPath();
  const Bytes good = Save(*p);
  const size_t nodes = kAcDbEntityHeaderSize + 4064, passes = nodes + 4 + 3 * 32;
  // Inside a pass, five doubles, a 4-byte integer and a 506-byte record come before the node
  // count.
  const size_t pass0 = passes + 4, pass0Nodes = pass0 + 5 * 8 + 4 + 506;
  struct Case {
    const char* name;
    size_t at;
    int32_t value;
  };
  const Case cases[] = {{"node count", nodes, 0x7FFFFFFF}, {"negative node count", nodes, -1},
                        {"pass count", passes, 1000000}, {"pass node count", pass0Nodes, 50000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the good bytes, so exactly one count is wrong at a time.
    Bytes bad = good;
    std::memcpy(bad.data() + c.at, &c.value, 4);
    CAcDbPath4AxisEx back;
    EXPECT_FALSE(Load(back, bad));
  }
  // Here the counts are intact, but the data ends 10 bytes before they are satisfied.
  Bytes cut(good.begin(), good.end() - 10);
  CAcDbPath4AxisEx back;
  EXPECT_FALSE(Load(back, cut));
}

TEST(TaperPathFiling, DocumentWithTaperAndConicPathsSavesAndLoadsEqual) {
  int count = 0;
  NcPathFiledClasses(count);
  CAcDbDatabase db;
  CAcDbPath4AxisEx* taper = FilledPath().release();
  taper->m_nId = db.NewId();
  db.Add(taper);
  auto source = MakePath(0, 0, {{10, 0}, {10, 10}}, false);
  auto* conic = new CAcDbPathConic(*source);
  conic->AddSyncPoint(0.5);
  conic->AddSyncPoint(1.25);
  // Set to 0 to show that this switch is not filed: the loaded path has it at 1 again.
  conic->m_bShowMarkers = 0;
  conic->m_nId = db.NewId();
  db.Add(conic);
  const auto body = SaveBody(db);
  CAcDbDatabase loaded;
  LoadBody(loaded, body);
  ASSERT_EQ(loaded.GetCount(), 2);
  CObject* first = loaded.GetEntityList().GetHead();
  CObject* second = loaded.GetEntityList().GetTail();
  // The fatal check guards the casts below, which would be undefined for an object of another
  // class.
  ASSERT_TRUE(first->IsKindOf(RUNTIME_CLASS(CAcDbPath4AxisEx)));
  EXPECT_TRUE(AcDbIsTaperPath(first));
  EXPECT_EQ(static_cast<CAcDbPath4AxisEx*>(first)->m_GY_bTaiJieIsOnTop, 0);
  EXPECT_EQ(static_cast<CAcDbPath4AxisEx*>(first)->GetPassCount(), 2);
  ASSERT_TRUE(second->IsKindOf(RUNTIME_CLASS(CAcDbPathConic)));
  EXPECT_TRUE(AcDbIsPath(second));
  auto* back = static_cast<CAcDbPathConic*>(second);
  EXPECT_EQ(back->m_bShowMarkers, 1);
  ASSERT_EQ(back->m_syncParams.GetSize(), 2);
  EXPECT_EQ(back->m_syncParams[1], 1.25);
  // Loading and saving again must reproduce the body exactly, which also covers the order of the
  // entities.
  EXPECT_EQ(SaveBody(loaded), body);
}

TEST(TaperPathEntity, StartPointPickingAndDistances) {
  CAcDbPath4AxisEx none;
  CAcGePoint2d s(7, 7);
  EXPECT_EQ(none.GetStartPoint(s), 0);
  double d = 3.0;
  EXPECT_EQ(none.GetDistanceTo(0, 0, d), 0);
  EXPECT_EQ(d, 3.0);
  // A pass without nodes has no start either, and the caller's point must stay untouched.
  none.AddPass(new CNcTrack4Axis);
  EXPECT_EQ(none.GetStartPoint(s), 0);
  EXPECT_EQ(s.x, 7.0);

  // Lower contour along y = 0, upper along y = 2, one pass below at y = -5.
  CAcDbPath4AxisEx p;
  p.AddNode(new tagNcTaperPointPair{0, 2, 0, 0});
  p.AddNode(new tagNcTaperPointPair{10, 2, 10, 0});
  p.AddPass(MakePass(p, {{{0, -5}, {0, -5}}, {{10, -5}, {10, -5}}}));
  // The start comes from the pass at y = -5, not from the contours.
  ASSERT_EQ(p.GetStartPoint(s), 1);
  EXPECT_EQ(s.y, -5.0);
  EXPECT_EQ(p.GetEndPoint(s), 0);
  EXPECT_EQ(p.GetGeCurve(), nullptr);
  // The nearest line counts: the upper contour is 2 - 1.25 = 0.75 away, the lower one 1.25.
  ASSERT_EQ(p.GetDistanceTo(5, 1.25, d), 1);
  EXPECT_NEAR(d, 0.75, 1e-12);
  ASSERT_EQ(p.GetDistanceTo(5, -7, d), 1);
  EXPECT_NEAR(d, 2.0, 1e-12);
  // The view: 10 pixels a millimetre, so 3 pixels are 0.3.
  CNcViewport vp;
  struct Pick {
    double x, y;
    BOOL hit;
  } picks[] = {{5, 0.25, 1}, {5, 2.29, 1}, {5, 1, 0}, {0.2, 1, 1}, {5, -4.8, 1}, {5, -4.5, 0}, {20, 0, 0}};
  // With a reach of 0.3, y = 2.29 hits the upper contour and y = 1 misses both. (0.2, 1) hits the
  // line joining the first pair at x = 0, so those lines can be picked too.
  for (const Pick& k : picks) EXPECT_EQ(p.IsPointOnInView(CAcGePoint2d(k.x, k.y), vp), k.hit) << k.x << "," << k.y;
  // Edges of window and crossing selection meet its lines, the pass's included.
  CAcGeLine2d across(CAcGePoint2d(5, -6), CAcGePoint2d(5, -4));
  // This edge runs from y = -6 to -4 and so meets the pass alone; the contours lie at 0 and 2.
  EXPECT_EQ(NcPathMeetsEdge(&p, across), 1);
  CAcGeLine2d beside(CAcGePoint2d(15, -6), CAcGePoint2d(15, 6));
  EXPECT_EQ(NcPathMeetsEdge(&p, beside), 0);
}

TEST(TaperPathEntity, GLLinesStippledWireThenContoursThenPasses) {
  struct Sink : CNcGLLineSink {
    std::vector<std::string> log;
    // Folds a colour into one number: full green logs as c100, full red as c10, and half red with
    // half green as c55.
    void Color(double r, double g, double b) override { log.push_back("c" + std::to_string(int(r * 10 + g * 100 + b * 1000))); }
    void Line(double, double, double z1, double, double, double z2) override {
      // Only the heights are logged, since they tell a lower line (0-0), an upper line (30-30) and
      // a wire (0-30) apart.
      log.push_back("l" + std::to_string(int(z1)) + "-" + std::to_string(int(z2)));
    }
    void LineStipple(int f, WORD pat) override { log.push_back("s" + std::to_string(f) + "/" + std::to_string(pat)); }
    void StippleOff() override { log.push_back("off"); }
  } sink;
  CAcDbPath4AxisEx p;
  // The negative height must still draw upward to z = 30.
  p.m_zd_doh = -30.0;
  p.AddNode(new tagNcTaperPointPair{0, 2, 0, 0});
  p.AddNode(new tagNcTaperPointPair{10, 2, 10, 0});
  p.AddPass(MakePass(p, {{{0, -5}, {0, -5}}, {{10, -5}, {10, -5}}}));
  p.DrawGL(sink);
  // 43690 is 0xAAAA, every second bit set. Stippling is switched off before the contours, so they
  // and the pass are drawn solid.
  const std::vector<std::string> want = {"s2/43690", "c55", "l0-30", "l0-30", "l0-30", "l0-30", "off", "c100",
                                         "l0-0",     "l30-30", "c10", "l0-0", "c5", "l30-30"};
  EXPECT_EQ(sink.log, want);
}

// ---- the default-parameter section ----

TEST(TaperPathDefaults, WrittenByEitherProgramReadsBackInTheOther) {
  const fs::path dir = fs::path(testing::TempDir()) / ("horvik_taper_defaults_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The file sits in a Plugin subfolder because the calls without a file name look for it there,
  // under the program folder.
  fs::create_directories(dir / "Plugin");
  const std::string file = (dir / "Plugin" / "VoskArx.INI").string();

  // This program writes, the plug-in's reader (all keys) reads.
  auto p = FilledPath();
  p->WriteDefaultHFParam4Axis(file.c_str());
  CTaperDefaults plugin;
  ASSERT_TRUE(ReadDefaultHFParam4Axis(plugin, file.c_str(), true));
  EXPECT_EQ(plugin.m_GY_nTimes, 2);
  EXPECT_EQ(plugin.m_zd_doH1, 310.0);
  // Unlike the filed record, the INI section does keep this switch.
  EXPECT_EQ(plugin.m_GY_bTaiJieIsOnTop, true);
  EXPECT_EQ(plugin.m_zd_nMachineType, 1);
  EXPECT_EQ(DWORD{plugin.m_GY_oTrackParam[3].m_dwPulseWidth}, 77u);
  EXPECT_EQ(plugin.m_GY_doOffsetOfTaiJie, 0.1);  // a key this program does not write

  // The plug-in writes, this program reads.
  plugin.m_zd_doR1 = 13.25;
  plugin.m_GY_nOffsetType = 1;
  plugin.m_GY_oTrackParam[6].m_dwPulseInterval = 9;
  WriteDefaultHFParam4Axis(plugin, file.c_str(), true);
  CAcDbPath4AxisEx q;
  ASSERT_TRUE(q.ReadDefaultHFParam4Axis(file.c_str()));
  EXPECT_EQ(q.m_zd_doR1, 13.25);
  EXPECT_EQ(q.m_GY_nOffsetType, 1);
  // 25.0 was written by this program, passed through the plug-in's structure and came back
  // unchanged.
  EXPECT_EQ(q.m_zd_doh, 25.0);
  EXPECT_EQ(q.m_GY_bTaiJieIsOnTop, 1);
  EXPECT_EQ(DWORD{q.m_GY_oTrackParam[6].m_dwPulseInterval}, 9u);
  EXPECT_EQ(DWORD{q.m_GY_oTrackParam[3].m_dwPulseWidth}, 77u);

  // Through the settings object's file under the program folder.
  const CString folder = g_pNcSettings->m_strProgramFolder;
  // The settings object is global, so its folder is saved above and restored after the calls that
  // depend on it.
  g_pNcSettings->m_strProgramFolder = dir.string().c_str();
  CAcDbPath4AxisEx r;
  ASSERT_TRUE(r.ReadDefaultHFParam4Axis());
  EXPECT_EQ(r.m_zd_doR1, 13.25);
  r.m_zd_doAngle = 4.5;
  r.WriteDefaultHFParam4Axis();
  g_pNcSettings->m_strProgramFolder = folder;
  CAcDbPath4AxisEx s;
  // Reading by explicit name shows that the write without a name went to this same file.
  s.ReadDefaultHFParam4Axis(file.c_str());
  EXPECT_EQ(s.m_zd_doAngle, 4.5);
  fs::remove_all(dir);
}

TEST(TaperPathDefaults, AbsentSectionGivesTheSectionDefaultsAndResetRecords) {
  const fs::path dir = fs::path(testing::TempDir()) / ("horvik_taper_defaults_absent_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "VoskArx.INI").string();
  // The same key in a foreign section must be ignored: the height below is 20, not 99.
  std::ofstream(file) << "[Other]\nm_zd_doh=99\n";
  // Starting from a filled path shows that absent keys overwrite the old values with defaults and
  // do not leave them standing.
  auto p = FilledPath();
  ASSERT_TRUE(p->ReadDefaultHFParam4Axis(file.c_str()));
  EXPECT_EQ(p->m_GY_nTimes, 0);
  EXPECT_EQ(p->m_zd_doh, 20.0);
  EXPECT_EQ(p->m_zd_doAngle, 2.0);
  EXPECT_EQ(p->m_zd_doH1, 300.0);
  EXPECT_EQ(p->m_GY_bPauseBeforeTaiJie, 1);
  EXPECT_EQ(p->m_GY_doTaiJie, 1.0);
  CTrackParam reset;
  reset.Reset();
  for (int k = 0; k < kNcTaperPasses; ++k)
    EXPECT_EQ(std::memcmp(p->m_GY_oTrackParam[k].Bytes(), reset.Bytes(), sizeof(CTrackParam)), 0) << k;
  // A last pass index that names no record reads as 0.
  std::ofstream(file) << "[DefaultHFParam4Axis]\nm_GY_nTimes=9\n";
  // The read reports failure, but the index is still set to 0, so it cannot point past the pass
  // records.
  EXPECT_FALSE(p->ReadDefaultHFParam4Axis(file.c_str()));
  EXPECT_EQ(p->m_GY_nTimes, 0);
  fs::remove_all(dir);
}
