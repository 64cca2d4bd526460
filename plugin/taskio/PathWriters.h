// The 2-axis path's loops over its passes for the task file, the wait-point file, 3B and ISO.
#pragma once
#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4Axis.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taskio/TaskFileRecords.h"

struct TaperGuideGeometry;

// For each pass in order: its parameter record, then its end mark (1 on the last pass).
void WriteTaskHeaders(CAcDbPath& path, CArchive& ar, int& counter);
// For each pass: the end mark set when a type-1 pass follows, then its 20-byte records; the last
// pass is written with the last-pass flag. Run after WriteTaskHeaders.
void WriteTaskSegments(CAcDbPath& path, CArchive& ar, int& segment, int& count, double originX, double originY,
                       BOOL bMerge, BOOL bNoPause);
// The same loop with the 52-byte records of the passes at workpiece height.
void WriteTaskSegments4Axis(CAcDbPath& path, CArchive& ar, int& count, double originX, double originY,
                            double height, double lowerGuideRadius, BOOL bMerge, BOOL bNoPause);
// The wait points collected by the last WriteTaskSegments, pass by pass.
void WriteTaskWaitPoints(CAcDbPath& path, CArchive& ar, int unused);
// The 3B lines of every pass.
void Write3BText(CAcDbPath& path, CStdioFile& file, int& number, double originX, double originY, INT& runX,
                 INT& runY);
// The ISO lines of every pass (head, lines, and the tail when another pass follows).
void WriteIso(CAcDbPath& path, CStdioFile& file, int& number, double originX, double originY);

// ---- Taper paths ----

// Fills the wire fields of a 52-byte record (offsets 8 to 47) for the wire from the lower to the
// upper point, relative to the origin, with both guide-wheel radii corrected; the other fields
// stay. False, with the record untouched, when the geometry gives no guide positions (a height
// too small to divide by, values that are not numbers).
bool MakeTaperWireRecord(const TaperGuideGeometry& g, const AcGePoint3d& lower, const AcGePoint3d& upper,
                         double originX, double originY, tagTskLine4AxisRecord& rec);

// For each pass in order, up to the first null entry: its parameter record, then its last-pass
// flag (set on the last pass only).
void WriteTaskHeaders(CAcDbPath4AxisEx& path, CArchive& ar, int& counter);
// For each pass in order, up to the first null entry: the path's guide type, then its 52-byte
// records. False when a pass's geometry gives no guide positions (that pass writes nothing).
bool WriteTaskSegments(CAcDbPath4AxisEx& path, CArchive& ar, int& count, double originX, double originY,
                       BOOL bMerge);
// The one record that brings the wire to the path's threading point, numbered with the record
// counter, which then advances. False, with nothing written and the counter kept, when the
// workpiece height is too small to divide by: the caller stops the task.
bool WriteTaskLeadIn(CAcDbPath4AxisEx& path, CArchive& ar, int& count, double originX, double originY, BOOL bMerge);

// The same three writers for the newer taper path, on its own members.
void WriteTaskHeaders(CAcDbPath4AxisNew& path, CArchive& ar, int& counter);
bool WriteTaskSegments(CAcDbPath4AxisNew& path, CArchive& ar, int& count, double originX, double originY,
                       BOOL bMerge);
bool WriteTaskLeadIn(CAcDbPath4AxisNew& path, CArchive& ar, int& count, double originX, double originY, BOOL bMerge);

// ---- The first taper path design (its older send routine is not built) ----

// The path's parameter record: zero but 199 at offset 8 and 7 at offset 12. The path takes the
// counter as its header index; the counter is advanced and returned.
int WriteTaskHeader(CAcDbPath4Axis& path, CArchive& ar, int& counter);
// One record per track node pair, then the closing record at the end points (end of path, pause);
// the counter is advanced by the records written and returned.
int WriteTaskSegments(CAcDbPath4Axis& path, CArchive& ar, int& counter, double originX, double originY);
// The record of the wire at the start (end) points with a pause; false, with the record untouched,
// when the workpiece height is below 1.
bool MakeLeadInRecord(const CAcDbPath4Axis& path, tagTskLine4AxisRecord& rec, double originX, double originY);
bool MakeLeadOutRecord(const CAcDbPath4Axis& path, tagTskLine4AxisRecord& rec, double originX, double originY);
