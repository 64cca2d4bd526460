// The readers of values typed on the command line. Each takes the text as typed, returns 1 and
// fills its result when the whole text is one value of its kind, and 0 otherwise; none reports
// anything (the calling command decides what to show).
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"

// "x,y".
int ParsePointAbsolute(CString text, CAcGePoint2d& point);
// "@dx,dy" from the last point.
int ParsePointRelative(CString text, CAcGePoint2d& point);
// "@distance<angle" from the last point, the angle in degrees.
int ParsePointPolar(CString text, CAcGePoint2d& point);
// A plain decimal number of at most six decimals: no sign "+", no exponent, nothing after it.
int ParseNumber(CString text, double& value);
// A decimal integer exactly as "%d" prints it; a refused non-empty text sets the value to 0.
int ParseInteger(CString text, int& value);
// The leading decimal number of a panel's field (blanks, sign, digits, point, exponent), 0 when
// there is none: hexadecimal, infinity and not-a-number spellings and an overflow count as 0.
double DecimalOrZero(const CString& text);
// "Y" gives 1, "N" gives 0, in either case.
int ParseYesNo(CString text, int& value);
