// The track's writers of motion records, wait points and 3B lines on small hand-built passes.
#include <memory>

#include "common/taskio/MicroMeter.h"
#include "plugin/taskio/PathWriters.h"
#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/taskio/Track3B.h"
#include "plugin/taskio/TrackWriters.h"
#include "plugin/taskio/TskStep.h"
#include "plugin/taskio/tests/TaskTestUtil.h"

namespace taskio_test {
namespace {

// Drives the record writers with passes of a few vertices and compares raw fields, so that
// rounding, numbering and marks are pinned without a whole task file. WriteTskLine advances a
// global step pointer and last position and stores the wait points it reaches in the track;
// WriteTaskWaitPoints later writes these out. The tests therefore call ResetTskStepPointer before
// each use of Lines, and write motion before waits. WriteTaskHeaders likewise runs before
// WriteTaskSegments where the indices it hands out are checked in the records.
class TrackWritersTest : public TaskIoTest {
 protected:
  // Writes the track with the origin at (0, 0) and returns its records; the segment counter is
  // advanced for the caller. The step pointer is not reset here, so a caller that expects steps
  // from zero must do that first.
  std::vector<tagTskLineRecord> Lines(CAcDbTrack& track, int& segment, const CAcDbPath* path = nullptr,
                                      BOOL last = FALSE) {
    int count = 0;
    const Bytes bytes = ArchiveBytes(
        [&](CArchive& ar) { WriteTskLine(track, ar, segment, count, 0.0, 0.0, last, FALSE, FALSE, path); });
    // A record takes 20 bytes, so a count that differs from what was really written fails here for
    // every test using the helper.
    EXPECT_EQ(static_cast<size_t>(count), bytes.size() / 20);
    return RecordsOf<tagTskLineRecord>(bytes);
  }
};

// Coordinates on the half-micrometre boundary go away from zero in every writer.
TEST_F(TrackWritersTest, EveryWriterRoundsHalfAwayFromZero) {
  CAcDbPath path;
  CAcDbTrack* track = new CAcDbTrack;
  AddVertex(*track, 0.0, 0.0);
  // In micrometres the X values are 0.5, -0.5 and 0.4999, expected as 1, -1 and 0. Y grows by 5 mm
  // each time, so no segment is too short to be written.
  AddVertex(*track, 0.0005, 5.0);
  AddVertex(*track, -0.0005, 10.0);
  AddVertex(*track, 0.0004999, 15.0);
  path.m_listTrack.AddTail(track);
  path.m_arTimeWaitX.Add(-0.0005);
  path.m_arTimeWaitY.Add(10.0);
  path.m_arTimeWaitValue.Add(250);

  ResetTskStepPointer();
  int segment = 0;
  const auto lines = Lines(*track, segment, &path);
  ASSERT_EQ(lines.size(), 3u);
  const INT xs[] = {1, -1, 0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(lines[k].m_nX, xs[k]);
    EXPECT_EQ(lines[k].m_nY, 5000 * (k + 1));
  }
  ASSERT_EQ(track->m_arrWaitPoint.GetSize(), 1);
  EXPECT_EQ(track->m_arrWaitPoint[0].m_nX, -1);
  EXPECT_EQ(track->m_arrWaitPoint[0].m_nY, 10000);
  // Two segments of 5000 each; the sideways shifts of 1 and 2 um are too small to change the
  // rounded lengths.
  EXPECT_EQ(track->m_arrWaitPoint[0].m_nStep, 5000 + 5000);
  EXPECT_EQ(track->m_arrWaitPoint[0].m_nWaitMs, 250);

  int count = 0;
  const auto xyuv = RecordsOf<tagTskLine4AxisRecord>(ArchiveBytes([&](CArchive& ar) {
    WriteTskLine4Axis(*track, ar, count, 0.0, 0.0, -0.0005, 0, 0, FALSE, FALSE, FALSE);
  }));
  ASSERT_EQ(xyuv.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(xyuv[k].m_nLowerX, xs[k]);
    EXPECT_EQ(xyuv[k].m_nUpperX, xs[k]);
    EXPECT_EQ(xyuv[k].m_nX, xs[k]);
    EXPECT_EQ(xyuv[k].m_nHeight, -1);
  }

  // 3B: the first segment is (0.5, 5000) um from the running position, so B 1; the next ones
  // are taken from the running position, which ends on the rounded last vertex.
  CStdioFile file;
  ASSERT_TRUE(file.Open(Linux("r.3b").c_str(), CFile::modeCreate | CFile::modeReadWrite));
  int number = 1;
  // Passed by reference as the running position: it starts at the first vertex and is left on the
  // last one, at 0 and 15000.
  INT runX = 0, runY = 0;
  Write3B(*track, file, number, 0.0, 0.0, runX, runY, TRUE);
  file.Close();
  const std::string text = ReadText(Linux("r.3b"));
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "N   1: B      1 B   5000 B   5000 GY   L1 ;     0.001 ,      5.000\r\n");
  EXPECT_EQ(runX, 0);
  EXPECT_EQ(runY, 15000);
  EXPECT_EQ(number, 4);
}

TEST_F(TrackWritersTest, SegmentNumbersCountSkippedSegmentsAndTheFirstMarkSurvivesThem) {
  CAcDbTrack track;
  track.m_nParamIndex = 2;
  AddVertex(track, 0.0, 0.0);
  AddVertex(track, 0.0005, 0.0);  // shorter than 0.001: not written
  AddVertex(track, 5.0, 0.0);
  AddVertex(track, 5.0, 5.0);
  // The counter steps before it is used, and for skipped segments too: the tiny one takes 11, the
  // written ones 12 and 13.
  int segment = 10;
  ResetTskStepPointer();
  const auto lines = Lines(track, segment);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(segment, 13);
  EXPECT_EQ(lines[0].m_nSegment, 12);
  // The mark goes to the first record written, not to the first segment of the pass.
  EXPECT_EQ(lines[0].m_byFirst, 1);
  EXPECT_EQ(lines[0].m_nParamIndex, 2);
  EXPECT_EQ(lines[1].m_nSegment, 13);
  EXPECT_EQ(lines[1].m_byFirst, 0);
  // 5000 along X plus 5000 along Y; the skipped segment adds no step of its own.
  EXPECT_EQ(TskStepPointer, 10000);
  EXPECT_EQ(TskLastX, 5000);
  EXPECT_EQ(TskLastY, 5000);
}

TEST_F(TrackWritersTest, WaitPointReachedByTwoRecordsWithinOneMicrometreIsRecordedTwice) {
  CAcDbPath path;
  CAcDbTrack* track = new CAcDbTrack;
  AddVertex(*track, 0.0, 0.0);
  AddVertex(*track, 5.0, 0.0);
  AddVertex(*track, 5.0, 0.0011);  // 1 um further: still within reach of the wait point
  AddVertex(*track, 5.0, 0.0031);  // 3 um: out of reach
  path.m_listTrack.AddTail(track);
  path.m_arTimeWaitX.Add(5.0);
  path.m_arTimeWaitY.Add(0.0);
  path.m_arTimeWaitValue.Add(900);
  ResetTskStepPointer();
  int segment = 0;
  Lines(*track, segment, &path);
  ASSERT_EQ(track->m_arrWaitPoint.GetSize(), 2);
  EXPECT_EQ(track->m_arrWaitPoint[0].m_nStep, 5000);
  EXPECT_EQ(track->m_arrWaitPoint[0].m_nY, 0);
  EXPECT_EQ(track->m_arrWaitPoint[1].m_nStep, 5001);
  // The stored place is the record's, not the wait's: Y is 1 although the wait lies at 0.
  EXPECT_EQ(track->m_arrWaitPoint[1].m_nY, 1);

  const auto waits = RecordsOf<tagFileWaitPointNode>(
      ArchiveBytes([&](CArchive& ar) { WriteTaskWaitPoints(path, ar, 0); }));
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[1].m_nX, 5000);
  EXPECT_EQ(waits[1].m_nWaitMs, 900);
  EXPECT_EQ(waits[1].m_nReserved[0] | waits[1].m_nReserved[1] | waits[1].m_nReserved[2] | waits[1].m_nReserved[3], 0);

  // A new run starts a new collection.
  ResetTskStepPointer();
  // The wait now lies 45 mm beyond the pass and matches nothing, so an empty array shows that the
  // two entries of the earlier run are gone.
  path.m_arTimeWaitX[0] = 50.0;
  Lines(*track, segment, &path);
  EXPECT_EQ(track->m_arrWaitPoint.GetSize(), 0);
}

// One record within reach of several waits in the micrometres round it (and of two at one
// place): each is recorded once, in the path's order; one 2 um away is not.
TEST_F(TrackWritersTest, WaitsAroundOneRecordAreRecordedInThePathsOrder) {
  CAcDbPath path;
  CAcDbTrack* track = new CAcDbTrack;
  AddVertex(*track, 0.0, 0.0);
  AddVertex(*track, 5.0, 0.0);
  AddVertex(*track, 5.0, 5.0);
  path.m_listTrack.AddTail(track);
  // Reach is one micrometre on each axis separately, so the diagonal (5.001, -0.001) counts
  // although it is 1.41 um away. X 5.002 and Y 0.0021, which is 2 um after rounding, fall outside.
  const double waits[][2] = {{5.001, -0.001}, {4.999, 0.001}, {5.0, 0.0}, {5.001, 0.0},
                             {5.002, 0.0},    {4.999, -0.001}, {5.0, 0.0}, {5.0, 0.0021}};
  for (int j = 0; j < 8; ++j) {
    path.m_arTimeWaitX.Add(waits[j][0]);
    path.m_arTimeWaitY.Add(waits[j][1]);
    // The value identifies the wait, so the absent 104 and 107 in the expected list are the two
    // out of reach.
    path.m_arTimeWaitValue.Add(100 + j);
  }
  ResetTskStepPointer();
  int segment = 0;
  Lines(*track, segment, &path);
  const INT expected[] = {100, 101, 102, 103, 105, 106};
  ASSERT_EQ(track->m_arrWaitPoint.GetSize(), 6);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(track->m_arrWaitPoint[k].m_nWaitMs, expected[k]) << k;
    EXPECT_EQ(track->m_arrWaitPoint[k].m_nX, 5000) << k;
    EXPECT_EQ(track->m_arrWaitPoint[k].m_nY, 0) << k;
    EXPECT_EQ(track->m_arrWaitPoint[k].m_nStep, 5000) << k;
  }
}

TEST_F(TrackWritersTest, ClosedPassWaitsOnceAtItsStartCorner) {
  // Lead-in from (0, 5) to the corner (0, 0), round the square, back to the corner, lead-out. The
  // start corner waits once, when the square closes; the other corner where the wire reaches it.
  CAcDbPath path;
  CAcDbTrack* track = new CAcDbTrack;
  for (const auto& v : std::vector<std::pair<double, double>>{{0, 5}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {0, 5}})
    AddVertex(*track, v.first, v.second);
  path.m_listTrack.AddTail(track);
  for (const auto& w : std::vector<std::pair<double, double>>{{0, 0}, {10, 10}}) {
    path.m_arTimeWaitX.Add(w.first);
    path.m_arTimeWaitY.Add(w.second);
    path.m_arTimeWaitValue.Add(w.first == 0 ? 700 : 300);
  }
  ResetTskStepPointer();
  int segment = 0;
  Lines(*track, segment, &path);
  const auto waits = RecordsOf<tagFileWaitPointNode>(
      ArchiveBytes([&](CArchive& ar) { WriteTaskWaitPoints(path, ar, 0); }));
  ASSERT_EQ(waits.size(), 2u);
  // Steps are expected from the corner where the square begins, without the 5 mm lead-in: two
  // sides make 20000 and four make 40000. The order is that of arrival, so (10, 10) comes first
  // although the path lists it second.
  EXPECT_EQ(waits[0].m_nStep, 20000);  // (10, 10)
  EXPECT_EQ(waits[0].m_nWaitMs, 300);
  EXPECT_EQ(waits[1].m_nStep, 40000);  // the corner again, after the fourth side
  EXPECT_EQ(waits[1].m_nX, 0);
  EXPECT_EQ(waits[1].m_nY, 0);
  EXPECT_EQ(waits[1].m_nWaitMs, 700);
}

// A type-1 pass writes parameter index 0 without a first mark, and the pass before it ends.
TEST_F(TrackWritersTest, Type1PassAfterAnOrdinaryPass) {
  CAcDbPath path;
  for (int k = 0; k < 2; ++k) {
    CAcDbTrack* t = new CAcDbTrack;
    AddVertex(*t, 0.0, k);
    AddVertex(*t, 5.0, k);
    t->m_oParam.m_dwDryRun = k == 1 ? 1 : 0;
    // Neither pass asks for a pause, so the one expected at the end can only come from being the
    // path's last pass.
    t->m_oParam.m_byPauseAtEnd = 0;
    path.m_listTrack.AddTail(t);
  }
  CAcDbTrack* first = path.m_listTrack.GetHead();
  CAcDbTrack* dry = path.m_listTrack.GetTail();
  int counter = 1;
  // The type-1 pass gets a 512-byte record and an index like the ordinary one, so the counter
  // hands out 1 and 2.
  const Bytes params = ArchiveBytes([&](CArchive& ar) { WriteTaskHeaders(path, ar, counter); });
  EXPECT_EQ(params.size(), 2u * 512u);
  EXPECT_EQ(first->m_nParamIndex, 1);
  EXPECT_EQ(dry->m_nParamIndex, 2);
  // The headers leave the first pass unmarked; its end mark is set only during WriteTaskSegments,
  // because a type-1 pass follows, and is checked again below.
  EXPECT_EQ(first->m_bEndMark, 0);
  EXPECT_EQ(dry->m_bEndMark, 1);

  ResetTskStepPointer();
  int segment = 0, count = 0;
  const auto lines = RecordsOf<tagTskLineRecord>(ArchiveBytes(
      [&](CArchive& ar) { WriteTaskSegments(path, ar, segment, count, 0.0, 0.0, FALSE, FALSE); }));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(first->m_bEndMark, 1);
  EXPECT_EQ(lines[0].m_nParamIndex, 1);
  EXPECT_EQ(lines[0].m_byFirst, 1);
  EXPECT_EQ(lines[0].m_byEnd, 1);
  EXPECT_EQ(lines[0].m_byPause, 0);
  // The record holds 0 although the pass itself was given index 2.
  EXPECT_EQ(lines[1].m_nParamIndex, 0);
  EXPECT_EQ(lines[1].m_byFirst, 0);
  EXPECT_EQ(lines[1].m_byEnd, 1);
  EXPECT_EQ(lines[1].m_byPause, 1);  // last pass of the path
}

TEST_F(TrackWritersTest, XyuvLoopOfAPathMarksThePassBeforeAType1PassAndPausesAtTheEnd) {
  CAcDbPath path;
  for (int k = 0; k < 3; ++k) {
    CAcDbTrack* t = new CAcDbTrack;
    AddVertex(*t, 0.0, k);
    AddVertex(*t, 5.0, k);
    t->m_oParam.m_dwDryRun = k == 1 ? 1 : 0;
    t->m_oParam.m_byPauseAtEnd = 0;
    // Set by hand since no headers are written here: 7 and 9 must show up in the records, while 8
    // gives way to 0.
    t->m_nParamIndex = 7 + k;
    path.m_listTrack.AddTail(t);
  }
  int count = 0;
  const auto recs = RecordsOf<tagTskLine4AxisRecord>(ArchiveBytes(
      [&](CArchive& ar) { WriteTaskSegments4Axis(path, ar, count, 0.0, 0.0, 30.0, 2.0, FALSE, FALSE); }));
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(recs[0].m_nParamIndex, 7);
  EXPECT_EQ(recs[0].m_byEnd, 1);  // a type-1 pass follows
  EXPECT_EQ(recs[0].m_byPause, 0);
  EXPECT_EQ(recs[1].m_nParamIndex, 0);
  EXPECT_EQ(recs[1].m_byFirst, 0);
  EXPECT_EQ(recs[2].m_nParamIndex, 9);
  EXPECT_EQ(recs[2].m_byPause, 1);  // last pass
  EXPECT_EQ(recs[2].m_nHeight, 30000);
}

TEST_F(TrackWritersTest, XyuvRecordsOfAPlanePass) {
  CAcDbTrack track;
  track.m_nParamIndex = 4;
  track.m_bEndMark = 1;
  track.m_oParam.m_byPauseAtEnd = 1;
  // Vertices are added directly because AddVertex would also append an id for each one, and this
  // pass needs fewer ids than segments.
  track.m_oPolyline.addVertexAt(0, AcGePoint2d(1.0, 1.0), 0.0, -1.0, -1.0);
  track.m_oPolyline.addVertexAt(1, AcGePoint2d(2.0, 1.0), 0.0, -1.0, -1.0);
  track.m_oPolyline.addVertexAt(2, AcGePoint2d(2.0, 3.0), 0.0, -1.0, -1.0);
  track.m_oPolyline.addVertexAt(3, AcGePoint2d(4.0, 3.0), 0.0, -1.0, -1.0);
  track.m_arrEntId.Add(700);  // ids of the first two segments only
  track.m_arrEntId.Add(701);
  int count = 5;
  auto recs = RecordsOf<tagTskLine4AxisRecord>(ArchiveBytes([&](CArchive& ar) {
    WriteTskLine4Axis(track, ar, count, 1.0, 1.0, 12.3456, 99, 99, FALSE, FALSE, FALSE);
  }));
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(count, 8);
  // The third segment has no id, so its one-based number within the pass, 3, is written instead.
  const INT elements[] = {700, 701, 3};
  const INT xs[] = {1000, 1000, 3000}, ys[] = {0, 2000, 2000};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(recs[k].m_nParamIndex, 4);
    EXPECT_EQ(recs[k].m_nElement, elements[k]);
    EXPECT_EQ(recs[k].m_nLowerX, xs[k]);
    EXPECT_EQ(recs[k].m_nLowerY, ys[k]);
    EXPECT_EQ(recs[k].m_nUpperX, xs[k]);
    EXPECT_EQ(recs[k].m_nUpperY, ys[k]);
    EXPECT_EQ(recs[k].m_nX, xs[k]);
    EXPECT_EQ(recs[k].m_nY, ys[k]);
    EXPECT_EQ(recs[k].m_nU | recs[k].m_nV | recs[k].m_nZero16, 0);
    EXPECT_EQ(recs[k].m_nHeight, 12346);
    EXPECT_EQ(recs[k].m_byFirst, k == 0 ? 1 : 0);
  }
  EXPECT_EQ(recs[2].m_byEnd, 1);
  EXPECT_EQ(recs[2].m_byPause, 1);

  // Merged: neither end mark nor pause; a type-1 pass: index 0 and no first mark.
  track.m_oParam.m_dwDryRun = 1;
  recs = RecordsOf<tagTskLine4AxisRecord>(ArchiveBytes([&](CArchive& ar) {
    // The track still has its end mark and pause set, so the zeros expected for them come from the
    // arguments and not from the track.
    WriteTskLine4Axis(track, ar, count, 1.0, 1.0, 0.0, 0, 0, TRUE, TRUE, FALSE);
  }));
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0].m_nParamIndex, 0);
  EXPECT_EQ(recs[0].m_byFirst, 0);
  EXPECT_EQ(recs[2].m_byEnd, 0);
  EXPECT_EQ(recs[2].m_byPause, 0);
}

TEST_F(TrackWritersTest, OffsetWriterMovesArcPointsAlongTheRadius) {
  CAcDbTrack track;
  track.m_nParamIndex = 1;
  // A quarter circle of radius 10 round the origin; with the offset of 0.5 its points are expected
  // at radius 10500 um.
  AddVertex(track, 10.0, 0.0, BulgeOf(kPi / 2.0), 31);
  AddVertex(track, 0.0, 10.0, 0.0, 32);
  // The last vertex starts no segment, so id 33 appears in no record.
  AddVertex(track, 0.0, 20.0, 0.0, 33);
  int count = 0;
  const auto recs = RecordsOf<tagTskLineRecord>(
      ArchiveBytes([&](CArchive& ar) { WriteTskLineOffset(track, ar, count, 0.0, 0.0, 0.5); }));
  // The arc is broken into several short moves whose number is left open; the records before the
  // last one belong to it.
  ASSERT_GT(recs.size(), 3u);
  for (size_t k = 0; k + 1 < recs.size(); ++k) {
    EXPECT_EQ(recs[k].m_nSegment, 31);
    EXPECT_EQ(recs[k].m_nParamIndex, 1);
    // X and Y are rounded separately, which can shift the radius by up to 0.7 um, hence the
    // tolerance of 1.
    EXPECT_NEAR(std::hypot(recs[k].m_nX, recs[k].m_nY), 10500.0, 1.0);
  }
  EXPECT_EQ(recs[recs.size() - 2].m_nY, 10500);
  EXPECT_EQ(recs.back().m_nSegment, 32);
  // The end of the straight segment keeps its Y of 20000; moved along the radius like the arc
  // points, it would be at 20500.
  EXPECT_EQ(recs.back().m_nY, 20000);
}

// Three characters are replaced whatever the extension's length, so job.task loses only "ask". A
// name shorter than three characters is replaced whole.
TEST(WaitPointFileNameTest, LastThreeCharactersBecomeZqa) {
  EXPECT_STREQ(WaitPointFileName("C:\\Work\\CN1.tsk"), "C:\\Work\\CN1.ZQA");
  EXPECT_STREQ(WaitPointFileName("job.task"), "job.tZQA");
  EXPECT_STREQ(WaitPointFileName("ab"), "ZQA");
}

}  // namespace
}  // namespace taskio_test
