// 3B program lines: straight segments, arcs, pauses and the end line, and the 3B lines of a pass.
// Lengths are whole micrometres; every line is written relative to a running position so that
// rounding errors do not add up.
#pragma once
#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbTrack.h"

// Quadrant (1..4) of a point for an arc's direction; a point on an axis belongs to the quadrant
// the arc enters from it; 0 for the centre itself.
int Quadrant3B(bool ccw, INT x, INT y);

// Counting length of an arc from (sx, sy) to (ex, ey) about the centre, counted along X (gx)
// or Y: the sum of the projections of its parts in each quadrant it crosses.
INT ArcCountLength3B(bool ccw, INT r, INT sx, INT sy, INT ex, INT ey, bool gx);

// The line texts ("" when the segment or arc has no length).
CString Format3BSegment(int number, INT dx, INT dy, double endX, double endY);
CString Format3BArc(int number, bool ccw, INT r, INT sx, INT sy, INT ex, INT ey, double endX, double endY);

// Writers: a line that is written takes the number, which then grows by one.
void Write3BSegmentLine(CStdioFile& file, int& number, INT dx, INT dy, double endX, double endY);
void Write3BArcLine(CStdioFile& file, int& number, bool ccw, INT r, INT sx, INT sy, INT ex, INT ey, double endX,
                    double endY);
void Write3BPauseLine(CStdioFile& file, int& number);
void Write3BEndLine(CStdioFile& file, int& number);

// The 3B lines of one pass, relative to the origin; moves the running position (um).
void Write3B(CAcDbTrack& track, CStdioFile& file, int& number, double originX, double originY, INT& runX, INT& runY,
             BOOL bLastPass);
