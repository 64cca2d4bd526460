// Number cells the process-set grids share: a cell takes what the cut record and the database
// column it goes into can hold, so that no stored value wraps or overflows.
#pragma once
#include "platform/mfc/ui/ui.h"

// A whole number that goes into an unsigned word of the cut record: 0 up.
void DDX_UnsignedCell(CDataExchange* pDX, int nID, int& value);
// The generator cells the HF codec turns into codes: the pulse width in microseconds from 0 (code
// -1, read back as 0; a negative width would read back as a huge one), interval and group width any int (the codec holds
// them to the codes 0 to 31) and the group interval, stored as it is. Cells a form hides (ranged
// false) carry the stored values, which the user cannot change: only read.
struct HFCellIds {
  int pulseWidth, interval, groupWidth, groupInterval;
};
void DDX_HFCells(CDataExchange* pDX, const HFCellIds& ids, double& pulseWidthUs, int& interval, int& groupWidth,
                 int& groupInterval, bool ranged = true);
// The speed limit: what the database's integer column holds (the framework's range message).
void DDX_LimitSpeedCell(CDataExchange* pDX, int nID, double& value);
// The speed limit as the database's integer column keeps it: truncated toward zero.
LONG LimitSpeedColumn(double value);
