/*
 * Writes the passes of a path into a task file as parameter records and motion records, with arcs
 * cut into chords. WalkTrackPoints produces the points, and each line writer fills one reused
 * record from them, so a field keeps its value until it is set again. A pass's parameter record
 * has to be written before its motion records, because that step stores the index they refer to.
 * The plane writer also moves the shared step pointer and gathers the wait points in the track,
 * which WriteWaitPoints files afterwards.
 */
#include "plugin/taskio/TrackWriters.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/path/AcDbPath.h"
#include "common/taskio/MicroMeter.h"
#include "plugin/taskio/TrackArc.h"
#include "plugin/taskio/TskStep.h"

namespace {

// Copies a zero-terminated (or full) text field into a zeroed record field, at most max bytes.
void CopyTextField(char* dst, const char* src, size_t srcSize, size_t max) {
  // No terminator is written: the text ends properly only because the record was cleared before
  // and max leaves room for a zero byte.
  for (size_t k = 0; k < max && k < srcSize && src[k] != '\0'; ++k) dst[k] = src[k];
}

// Visits the points a pass writes, vertex by vertex (vertex 0 writes nothing): onSegment(i) for
// every vertex i = 1 .. n-1, then, unless the segment from vertex i-1 is shorter than
// kTskMinSegment, onPoint for the interior chord points of an arc and for vertex i itself.
template <class OnSegment, class OnPoint>
void WalkTrackPoints(const AcDbPolyline& pl, double chordTol, OnSegment onSegment, OnPoint onPoint) {
  const unsigned n = pl.numVerts();
  for (unsigned i = 1; i < n; ++i) {
    // Called before the length test, so a segment too short to be written still uses up its
    // number.
    onSegment(i);
    AcGePoint2d p, q;
    p = kesgeo::PlineVertex(pl, i - 1);
    q = kesgeo::PlineVertex(pl, i);
    if (p.distanceTo(q) < kTskMinSegment) continue;
    double bulge = kesgeo::PlineBulge(pl, i - 1);
    TrackArc arc;
    const bool isArc = TrackArcOf(p, q, bulge, arc);
    if (isArc && arc.radius > kTskMinChordRadius) {
      // The end vertex is not among the chord points: k = 4 gives the fractions 1/4, 1/2 and 3/4,
      // and a k of 0 or 1 gives none. The vertex then follows with its own coordinates, free of
      // the rounding of the arc calculation.
      const int k = TrackArcChordCount(arc.radius, arc.Length(), chordTol);
      for (int j = 1; j < k; ++j) onPoint(arc.PointAt(static_cast<double>(j) / k), i, false, &arc);
    }
    onPoint(q, i, i == n - 1, isArc ? &arc : nullptr);
  }
}

// Where a pass has recorded each time-wait point so far: the wait record and the motion record.
struct WaitSeen {
  int wait = -1;
  int record = -1;
};

// The path's time-wait points by their whole micrometres from the origin, so that a record finds
// the points within its reach without going through them all.
class WaitIndex {
 public:
  WaitIndex(const CAcDbPath* path, double originX, double originY) {
    if (!path) return;
    // The three arrays are read in parallel, so the shortest one sets the number of points.
    // CollectWaitPoints applies the same limit, which keeps the indices found here inside its
    // list.
    int n = path->m_arTimeWaitX.GetSize();
    if (path->m_arTimeWaitY.GetSize() < n) n = path->m_arTimeWaitY.GetSize();
    if (path->m_arTimeWaitValue.GetSize() < n) n = path->m_arTimeWaitValue.GetSize();
    for (int j = 0; j < n; ++j)
      m_cells[Key(MmToMicron(path->m_arTimeWaitX[j] - originX), MmToMicron(path->m_arTimeWaitY[j] - originY))]
          .push_back(j);
  }
  // The points less than 2 um from (x, y) on both axes, in their order in the path.
  void Near(INT x, INT y, std::vector<int>& out) const {
    out.clear();
    if (m_cells.empty()) return;
    // The coordinates are whole micrometres, so less than 2 apart means a difference of -1, 0 or
    // 1: nine cells to look up. The sums are 64-bit because a neighbour of the largest or smallest
    // INT would overflow.
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const int64_t cx = x + dx, cy = y + dy;
        if (cx < INT32_MIN || cx > INT32_MAX || cy < INT32_MIN || cy > INT32_MAX) continue;
        const auto it = m_cells.find(Key(static_cast<INT>(cx), static_cast<INT>(cy)));
        if (it != m_cells.end()) out.insert(out.end(), it->second.begin(), it->second.end());
      }
    // The cells are visited by position, so sorting the indices brings back the path order.
    std::sort(out.begin(), out.end());
  }

 private:
  static uint64_t Key(INT x, INT y) {
    // Each coordinate goes through an unsigned 32-bit value first, otherwise a negative y would be
    // sign-extended over the half that holds x. For x = 1, y = -1 the key is 0x00000001FFFFFFFF.
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
  std::unordered_map<uint64_t, std::vector<int>> m_cells;
};

// Records a wait for every time-wait point of the path within 1 um of the last written record
// (number record of the pass). A pass that comes back to a point it waited at (a closed pass at its
// start corner, reached from the lead-in and again on closing) waits there once, on the later
// visit: that record replaces the earlier one. A point still within reach of the next record is
// recorded again.
void CollectWaitPoints(CAcDbTrack& track, const CAcDbPath* path, const WaitIndex& index, int record,
                       std::vector<WaitSeen>& seen, std::vector<int>& near) {
  if (!path) return;
  int n = path->m_arTimeWaitX.GetSize();
  if (path->m_arTimeWaitY.GetSize() < n) n = path->m_arTimeWaitY.GetSize();
  if (path->m_arTimeWaitValue.GetSize() < n) n = path->m_arTimeWaitValue.GetSize();
  if (static_cast<int>(seen.size()) < n) seen.resize(n);
  // The position is the one AdvanceTskStepPointer has just been given, so the caller has to
  // advance the pointer before collecting.
  index.Near(TskLastX, TskLastY, near);
  for (const int j : near) {
    tagFileWaitPointNode node{};
    node.m_nStep = TskStepPointer;
    node.m_nX = TskLastX;
    node.m_nY = TskLastY;
    node.m_nWaitMs = path->m_arTimeWaitValue[j];
    // Only a wait from a record other than the one directly before is replaced. A point met at
    // records 4 and 5 keeps both waits; one met at records 0 and 9 keeps only the wait of record
    // 9.
    if (seen[j].wait >= 0 && seen[j].record != record - 1) {
      // The earlier wait goes; the records stay in the order of their steps.
      const int gone = seen[j].wait;
      track.m_arrWaitPoint.RemoveAt(gone);
      // Removing an entry moves the later ones down by one, so the stored positions behind it have
      // to follow, or a later replacement would remove the wrong wait.
      for (WaitSeen& s : seen)
        if (s.wait > gone) --s.wait;
    }
    // The size before Add is the position the new node gets, so this has to stand after the
    // removal and before the Add.
    seen[j].wait = track.m_arrWaitPoint.GetSize();
    track.m_arrWaitPoint.Add(node);
    seen[j].record = record;
  }
}

void WriteTskLineImpl(CAcDbTrack& track, CArchive& ar, int& segment, int& count, double originX, double originY,
                      BOOL bLastPass, BOOL bMerge, BOOL bNoPause, const CAcDbPath* path, bool type1) {
  // The list holds the waits of one pass only; writing the pass again starts it afresh.
  track.m_arrWaitPoint.RemoveAll();
  std::vector<WaitSeen> waitSeen;
  const WaitIndex waitIndex(path, originX, originY);
  std::vector<int> waitNear;
  int record = 0;
  const DWORD oemSkin = g_pGlobalParam->m_dwOemSkin;
  const int noPauseAtSkip = g_pVFParam->m_dwNoPauseAtSkip;
  tagTskLineRecord rec{};
  // A type 1 pass refers to parameter index 0 and carries no first mark; other passes use the
  // index stored by WriteTskParam.
  rec.m_nParamIndex = type1 ? 0 : track.m_nParamIndex;
  rec.m_byFirst = type1 ? 0 : 1;
  WalkTrackPoints(
      track.m_oPolyline, kTskChordTol,
      [&](unsigned) { rec.m_nSegment = ++segment; },
      [&](const AcGePoint2d& pt, unsigned, bool lastVertex, const TrackArc*) {
        // The marks go in just before the final vertex is written. Interior chord points of the
        // last arc arrive with lastVertex false and stay unmarked.
        if (lastVertex)
          SetLastRecordMarks(rec, track.m_bEndMark, track.m_oParam.m_byPauseAtEnd, bLastPass, bMerge, bNoPause,
                             oemSkin, noPauseAtSkip);
        rec.m_nX = MmToMicron(pt.x - originX);
        rec.m_nY = MmToMicron(pt.y - originY);
        ++count;
        ar.Write(&rec, sizeof rec);
        rec.m_byFirst = 0;
        AdvanceTskStepPointer(rec.m_nX, rec.m_nY);
        // The record number counts from 0 within the pass, unlike count, which runs on in the
        // caller's variable. CollectWaitPoints compares these numbers to recognise neighbouring
        // records.
        CollectWaitPoints(track, path, waitIndex, record++, waitSeen, waitNear);
      });
}

void WriteTskLine4AxisImpl(CAcDbTrack& track, CArchive& ar, int& count, double originX, double originY,
                           double height, BOOL bLastPass, BOOL bMerge, BOOL bNoPause, bool type1) {
  tagTskLine4AxisRecord rec{};
  rec.m_nParamIndex = type1 ? 0 : track.m_nParamIndex;
  rec.m_byFirst = type1 ? 0 : 1;
  rec.m_nHeight = MmToMicron(height);
  WalkTrackPoints(
      track.m_oPolyline, kTskChordTol4Axis,
      [&](unsigned i) {
        // The element id of segment i-1, or the vertex index when no id was kept for it.
        const int k = static_cast<int>(i) - 1;
        rec.m_nElement = k < track.m_arrEntId.GetSize() ? track.m_arrEntId[k] : static_cast<INT>(i);
      },
      [&](const AcGePoint2d& pt, unsigned, bool lastVertex, const TrackArc*) {
        if (lastVertex) {
          rec.m_byEnd = track.m_bEndMark;
          rec.m_byPause = track.m_oParam.m_byPauseAtEnd;
          // The order decides: merging clears both marks even on the last pass, and bNoPause
          // clears the pause whatever was set before.
          if (bLastPass) rec.m_byPause = 1;
          if (bMerge) rec.m_byEnd = rec.m_byPause = 0;
          if (bNoPause) rec.m_byPause = 0;
        }
        // The plain, lower and upper coordinates all take the same point, so the record describes
        // a cut without taper.
        rec.m_nLowerX = rec.m_nUpperX = rec.m_nX = MmToMicron(pt.x - originX);
        rec.m_nLowerY = rec.m_nUpperY = rec.m_nY = MmToMicron(pt.y - originY);
        ++count;
        ar.Write(&rec, sizeof rec);
        rec.m_byFirst = 0;
      });
}

}  // namespace

DWORD RecodeHFChannel(DWORD code, DWORD oemSkin) {
  // For this skin a code with its lowest k bits set becomes the count k: 7 (binary 111) gives 3
  // and 127 gives 7. Other values, such as 0 or 5, give 0.
  if (oemSkin != 13) return code;
  for (DWORD k = 1; k <= 7; ++k)
    if (code == (1u << k) - 1u) return k;
  return 0;
}

void BuildTskParamRecord(const CTrackParam& param, DWORD oemSkin, tagTskParamRecord& rec) {
  // Clearing comes first because the text copies below add no terminator and fields not assigned
  // here must be zero in the file.
  rec.Clear();
  rec.m_dwPulseWidth = param.m_dwPulseWidth;
  rec.m_dwPulseInterval = param.m_dwPulseInterval;
  rec.m_dwPulse_GroupWidth = param.m_dwPulse_GroupWidth;
  rec.m_dwPulse_GroupInterval = param.m_dwPulse_GroupInterval;
  rec.m_dwSilkForward = param.m_dwSilkForward;
  rec.m_dwSilkBack = param.m_dwSilkBack;
  rec.m_doLimitSpeed = param.m_doLimitSpeed;
  rec.m_dwSilkSpeed = param.m_dwSilkSpeed;
  rec.m_dwVFSpeed = param.m_dwVFSpeed;
  rec.m_dwHFChannel = RecodeHFChannel(param.m_dwHFChannelCode, oemSkin);
  rec.m_dwHFVoltage = param.m_dwHFVoltage;
  rec.m_dwSwitchCode = param.m_dwSwitchCode;
  for (int k = 0; k < 6; ++k) rec.m_dwReserved[k] = param.m_dwReserved[k];
  CopyTextField(rec.m_szName, param.m_szName, sizeof param.m_szName, 31);
  CopyTextField(rec.m_szRemark, param.m_szRemark, sizeof param.m_szRemark, 127);
  rec.m_wPOn = param.m_wPOn;
  rec.m_wPOff = param.m_wPOff;
  rec.m_byMosfet = param.m_byMosfet;
  rec.m_byICurrent = param.m_byICurrent;
  rec.m_byWireSpeed = param.m_byWireSpeed;
  rec.m_byGroupPOn = param.m_byGroupPOn;
  rec.m_byGroupPOff = param.m_byGroupPOff;
  rec.m_byGroupCount = param.m_byGroupCount;
  rec.m_byWaveType = param.m_byWaveType;
  rec.m_byGroupStatus = param.m_byGroupStatus;
  rec.m_byVoltage = param.m_byVoltage;
  rec.m_dwBM0 = param.m_dwBM0;
  rec.m_dwBM1 = param.m_dwBM1;
  rec.m_dwBM_Cmd = param.m_dwBM_Cmd;
}

void BuildJumpParamRecord(double jumpSpeed, tagTskParamRecord& rec) {
  rec.Clear();
  rec.m_dwPulseWidth = 1;
  rec.m_dwPulseInterval = 30;
  rec.m_doLimitSpeed = jumpSpeed;
  rec.m_szName[0] = 'T';
  rec.m_szName[1] = 'B';
}

bool IsType1Track(const CAcDbTrack& track) { return track.m_oParam.m_dwDryRun == 1; }

// Later rules override earlier ones: the last pass forces a pause, merging then resets both marks,
// and bNoPause finally removes the pause. When merging, a pause survives only on the last pass
// with skin 2 and noPauseAtSkip 1.
void SetLastRecordMarks(tagTskLineRecord& rec, BYTE endMark, BYTE pauseAtEnd, BOOL bLastPass, BOOL bMerge,
                        BOOL bNoPause, DWORD oemSkin, int noPauseAtSkip) {
  rec.m_byEnd = endMark;
  rec.m_byPause = pauseAtEnd;
  if (bLastPass) rec.m_byPause = 1;
  if (bMerge) {
    rec.m_byEnd = 0;
    rec.m_byPause = (oemSkin == 2 && noPauseAtSkip == 1 && !bNoPause && bLastPass) ? 1 : 0;
  }
  if (bNoPause) rec.m_byPause = 0;
}

// Without merging, a jump pauses unless bNoPause is set. With merging it follows the same skin and
// skip condition as SetLastRecordMarks, but without asking for the last pass.
void SetJumpRecordMarks(tagTskLineRecord& rec, BOOL bMerge, BOOL bNoPause, DWORD oemSkin, int noPauseAtSkip) {
  rec.m_byFirst = 0;
  rec.m_byEnd = 0;
  if (!bMerge)
    rec.m_byPause = bNoPause ? 0 : 1;
  else
    rec.m_byPause = (oemSkin == 2 && noPauseAtSkip == 1 && !bNoPause) ? 1 : 0;
  rec.m_byZero = 0;
}

void WriteTskParamRecord(const CTrackParam& param, INT& paramIndex, CArchive& ar, int& counter) {
  // The index is the counter before it grows: a counter of 3 gives index 3 and leaves 4 for the
  // next record.
  paramIndex = counter;
  ++counter;
  tagTskParamRecord rec;
  BuildTskParamRecord(param, g_pGlobalParam->m_dwOemSkin, rec);
  ar.Write(&rec, sizeof rec);
}

void WriteTskParam(CAcDbTrack& track, CArchive& ar, int& counter) {
  WriteTskParamRecord(track.m_oParam, track.m_nParamIndex, ar, counter);
}

void WriteTskLine(CAcDbTrack& track, CArchive& ar, int& segment, int& count, double originX, double originY,
                  BOOL bLastPass, BOOL bMerge, BOOL bNoPause, const CAcDbPath* path) {
  WriteTskLineImpl(track, ar, segment, count, originX, originY, bLastPass, bMerge, bNoPause, path,
                   IsType1Track(track));
}

void WriteTskLine_Type1(CAcDbTrack& track, CArchive& ar, int& segment, int& count, double originX, double originY,
                        BOOL bLastPass, BOOL bMerge, BOOL bNoPause, const CAcDbPath* path) {
  WriteTskLineImpl(track, ar, segment, count, originX, originY, bLastPass, bMerge, bNoPause, path, true);
}

// The two unnamed integers have no effect. This writer leaves the step pointer and the track's
// wait points untouched, unlike WriteTskLine.
void WriteTskLine4Axis(CAcDbTrack& track, CArchive& ar, int& count, double originX, double originY, double height,
                       int, int, BOOL bLastPass, BOOL bMerge, BOOL bNoPause) {
  WriteTskLine4AxisImpl(track, ar, count, originX, originY, height, bLastPass, bMerge, bNoPause,
                        IsType1Track(track));
}

void WriteTskLine4Axis_Type1(CAcDbTrack& track, CArchive& ar, int& count, double originX, double originY,
                             double height, int, int, BOOL bLastPass, BOOL bMerge, BOOL bNoPause) {
  WriteTskLine4AxisImpl(track, ar, count, originX, originY, height, bLastPass, bMerge, bNoPause, true);
}

// Files what the last WriteTskLine call on this track collected, so it has to run before the track
// is written again. The nodes go out as raw bytes in list order, which is the order of their
// steps; an empty list writes nothing.
void WriteWaitPoints(CAcDbTrack& track, CArchive& ar, int) {
  for (int k = 0; k < track.m_arrWaitPoint.GetSize(); ++k) {
    const tagFileWaitPointNode& node = track.m_arrWaitPoint[k];
    ar.Write(&node, sizeof node);
  }
}

void WriteTskLineOffset(CAcDbTrack& track, CArchive& ar, int& count, double originX, double originY,
                        double offset) {
  tagTskLineRecord rec{};
  rec.m_nParamIndex = track.m_nParamIndex;
  rec.m_byFirst = 1;
  WalkTrackPoints(
      track.m_oPolyline, kTskChordTol4Axis,
      [&](unsigned i) {
        // Segment i runs from vertex i-1, so its id sits at i-1; where no id was kept, the vertex
        // index stands in.
        const int k = static_cast<int>(i) - 1;
        rec.m_nSegment = k < track.m_arrEntId.GetSize() ? track.m_arrEntId[k] : static_cast<INT>(i);
      },
      [&](const AcGePoint2d& pt, unsigned, bool lastVertex, const TrackArc* arc) {
        AcGePoint2d p = pt;
        // Shifts the point along the radius, outwards for a positive offset: with the centre at
        // (0, 0) and radius 10, the point (10, 0) and offset 0.1 give (10.1, 0). Points of
        // straight segments and of arcs at or below the minimum chord radius stay where they are.
        if (arc && arc->radius > kTskMinChordRadius) {
          p.x += (pt.x - arc->center.x) / arc->radius * offset;
          p.y += (pt.y - arc->center.y) / arc->radius * offset;
        }
        if (lastVertex) {
          // The track's own marks are taken unchanged here, with no last-pass, merge or no-pause
          // rule applied.
          rec.m_byEnd = track.m_bEndMark;
          rec.m_byPause = track.m_oParam.m_byPauseAtEnd;
        }
        rec.m_nX = MmToMicron(p.x - originX);
        rec.m_nY = MmToMicron(p.y - originY);
        ++count;
        ar.Write(&rec, sizeof rec);
        rec.m_byFirst = 0;
      });
}
