// The track's writers of task-file records: parameter records, 20-byte plane records with the
// wait points met on the way, 52-byte XYUV records of a plane pass, and the wait-point records.
#pragma once
#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbTrack.h"
#include "plugin/taskio/TaskFileRecords.h"

class CAcDbPath;

// Chord tolerances of the arc cutting: plane records, and XYUV and offset records.
constexpr double kTskChordTol = 0.0001;
constexpr double kTskChordTol4Axis = 0.0008;
// Arcs of this radius or less are written as their end vertex only.
constexpr double kTskMinChordRadius = 0.005;
// Segments shorter than this are not written.
constexpr double kTskMinSegment = 0.001;

// Generator channel as the controller of OEM skin 13 expects it: the masks 1, 3, 7 ... 127
// become 1 ... 7, anything else 0. Other skins keep the value.
DWORD RecodeHFChannel(DWORD code, DWORD oemSkin);

// The 512-byte parameter record of a process record.
void BuildTskParamRecord(const CTrackParam& param, DWORD oemSkin, tagTskParamRecord& rec);
// The 512-byte parameter record of the jumps between paths (label "TB").
void BuildJumpParamRecord(double jumpSpeed, tagTskParamRecord& rec);

// True for a type-1 (dry-run) pass: parameter index 0 and no first-record mark.
bool IsType1Track(const CAcDbTrack& track);

// Mark bytes of a pass's last record in the 20-byte layout.
void SetLastRecordMarks(tagTskLineRecord& rec, BYTE endMark, BYTE pauseAtEnd, BOOL bLastPass, BOOL bMerge,
                        BOOL bNoPause, DWORD oemSkin, int noPauseAtSkip);
// Mark bytes of a jump record between paths.
void SetJumpRecordMarks(tagTskLineRecord& rec, BOOL bMerge, BOOL bNoPause, DWORD oemSkin, int noPauseAtSkip);

// Writes the parameter record of a process record; paramIndex takes the counter's value and the
// counter grows by one.
void WriteTskParamRecord(const CTrackParam& param, INT& paramIndex, CArchive& ar, int& counter);

// Writes the pass's parameter record; the pass takes the counter's value as its index and the
// counter grows by one.
void WriteTskParam(CAcDbTrack& track, CArchive& ar, int& counter);

// Writes the pass's 20-byte records and collects its wait points (time-wait points of the
// owning path reached by a record). The segment number grows for every polyline segment.
void WriteTskLine(CAcDbTrack& track, CArchive& ar, int& segment, int& count, double originX, double originY,
                  BOOL bLastPass, BOOL bMerge, BOOL bNoPause, const CAcDbPath* path);
void WriteTskLine_Type1(CAcDbTrack& track, CArchive& ar, int& segment, int& count, double originX, double originY,
                        BOOL bLastPass, BOOL bMerge, BOOL bNoPause, const CAcDbPath* path);

// Writes the pass's 52-byte records: lower = upper = guide = the pass point, U = V = 0.
void WriteTskLine4Axis(CAcDbTrack& track, CArchive& ar, int& count, double originX, double originY, double height,
                       int unused1, int unused2, BOOL bLastPass, BOOL bMerge, BOOL bNoPause);
void WriteTskLine4Axis_Type1(CAcDbTrack& track, CArchive& ar, int& count, double originX, double originY,
                             double height, int unused1, int unused2, BOOL bLastPass, BOOL bMerge, BOOL bNoPause);

// Writes the wait-point records collected by the last WriteTskLine.
void WriteWaitPoints(CAcDbTrack& track, CArchive& ar, int unused);

// Older 20-byte writer: element id first, arc points moved along the radius by offset.
void WriteTskLineOffset(CAcDbTrack& track, CArchive& ar, int& count, double originX, double originY,
                        double offset);

// ---- Taper passes ----
class CAcDbTrack4Axis;

// Writes the taper pass's parameter record; the pass takes the counter's value as its index.
void WriteTskParam(CAcDbTrack4Axis& track, CArchive& ar, int& counter);

// Writes the taper pass's 52-byte records, one per node after the first that moved 0.001 or more
// (upper or lower) from the last node written. False, with nothing written and the count kept,
// when the pass's geometry gives no guide positions (no height, values that are not numbers):
// the caller stops the task instead of sending undefined axis values.
bool WriteTskLine(CAcDbTrack4Axis& track, CArchive& ar, int& count, double originX, double originY, BOOL bMerge);
