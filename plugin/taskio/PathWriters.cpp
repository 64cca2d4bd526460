/*
 * Runs through a path's list of passes and hands each pass to the track writer for the output
 * wanted. GetNext moves the position on before the pass is written, so a null position then means
 * the last pass. Numbers and the 3B running position are passed by reference, so they carry on
 * from one path to the next. WriteTaskHeaders sets the end marks anew, and the segment loops then
 * raise some of them.
 */
#include "plugin/taskio/PathWriters.h"

#include "plugin/taskio/IsoHelper.h"
#include "plugin/taskio/Track3B.h"
#include "plugin/taskio/TrackWriters.h"

void WriteTaskHeaders(CAcDbPath& path, CArchive& ar, int& counter) {
  POSITION pos = path.m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack* track = path.m_listTrack.GetNext(pos);
    WriteTskParam(*track, ar, counter);
    // Replaces a mark left by an earlier send; with three passes the marks become 0, 0, 1.
    track->m_bEndMark = pos ? 0 : 1;
  }
}

void WriteTaskSegments(CAcDbPath& path, CArchive& ar, int& segment, int& count, double originX, double originY,
                       BOOL bMerge, BOOL bNoPause) {
  POSITION pos = path.m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack* track = path.m_listTrack.GetNext(pos);
    // Looks at the next pass without moving on. The mark is only raised here, and it has to be in
    // place before WriteTskLine gets the track.
    if (pos && IsType1Track(*path.m_listTrack.GetAt(pos))) track->m_bEndMark = 1;
    WriteTskLine(*track, ar, segment, count, originX, originY, pos ? FALSE : TRUE, bMerge, bNoPause, &path);
  }
}

void WriteTaskSegments4Axis(CAcDbPath& path, CArchive& ar, int& count, double originX, double originY,
                            double height, double lowerGuideRadius, BOOL bMerge, BOOL bNoPause) {
  (void)lowerGuideRadius;  // a plane pass has no guide geometry
  POSITION pos = path.m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack* track = path.m_listTrack.GetNext(pos);
    if (pos && IsType1Track(*path.m_listTrack.GetAt(pos))) track->m_bEndMark = 1;
    WriteTskLine4Axis(*track, ar, count, originX, originY, height, 0, 0, pos ? FALSE : TRUE, bMerge, bNoPause);
  }
}

void WriteTaskWaitPoints(CAcDbPath& path, CArchive& ar, int unused) {
  POSITION pos = path.m_listTrack.GetHeadPosition();
  while (pos) WriteWaitPoints(*path.m_listTrack.GetNext(pos), ar, unused);
}

void Write3BText(CAcDbPath& path, CStdioFile& file, int& number, double originX, double originY, INT& runX,
                 INT& runY) {
  POSITION pos = path.m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack* track = path.m_listTrack.GetNext(pos);
    Write3B(*track, file, number, originX, originY, runX, runY, pos ? FALSE : TRUE);
  }
}

void WriteIso(CAcDbPath& path, CStdioFile& file, int& number, double originX, double originY) {
  POSITION pos = path.m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack* track = path.m_listTrack.GetNext(pos);
    WriteIsoHead(*track, file, number, originX, originY);
    WriteIso(*track, file, number, originX, originY);
    // With three passes the tail is written after the first two only.
    if (pos) WriteIsoTail(*track, file, number, originX, originY);
  }
}
