// The 2-axis path's loops over its passes for the task file, the wait-point file, 3B and ISO.
#pragma once
#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbPath.h"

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
