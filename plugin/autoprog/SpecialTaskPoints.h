// Helpers of the special-task generators that no command reaches: a text file of points read
// into the point lists, the points listed for the developer, and a line written straight into a
// task file with W growing with the square of the distance.
#pragma once
#include "plugin/autoprog/SpecialTask.h"

// One line "x,y,w": the text up to the first comma, up to the second and the rest, each read as
// a number (what does not read as one counts 0). False for a line without a comma.
bool Parse_PointLine(const char* line, double& x, double& y, double& w);
// Appends the points of a text file after its first line, one per line; each line taken or
// refused is written to the debugger output. False for an empty path or a file that cannot be
// opened.
bool Read_PointFile(LPCTSTR path, CTskPointList& points);
// "\n\n本次数据检测", then one "\n %.4f, %.4f, %.4f" per point, to the debugger output.
void Dump_Points(const CTskPointList& points);
// The 52-byte point records of the line from (x0, y0, w0) to (x1, y1, w1), written into the open
// file from its start one step apart in the plane, the end point exact and last; W at distance d
// of length l is w0 + d²·(w1 - w0)/l². count is raised by the records written; false when the
// file refused them, and (nothing written) for a step that is not positive or a line that is not
// finite.
bool Write_ParabolaLine(CFile& file, double x0, double y0, double w0, double x1, double y1, double w1, double step,
                        int& count);
