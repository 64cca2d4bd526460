/*
 * Exchanges each cell with its control through DDX_Text and lets DDV checks reject values outside
 * their range; the speed limit travels as a double and is narrowed to LONG by a separate call.
 */
#include "common/procdb/odbc/DbGridCells.h"

#include <climits>
#include <cstdint>

#include "common/core/NumberNarrowing.h"
#include "common/procdb/HFCodec.h"

void DDX_UnsignedCell(CDataExchange* pDX, int nID, int& value) {
  DDX_Text(pDX, nID, value);
  DDV_MinMaxInt(pDX, value, 0, INT_MAX);
}

void DDX_HFCells(CDataExchange* pDX, const HFCellIds& ids, double& pulseWidthUs, int& interval, int& groupWidth,
                 int& groupInterval, bool ranged) {
  DDX_Text(pDX, ids.pulseWidth, pulseWidthUs);
  // A DDV call has to follow its own cell's DDX_Text directly, since MFC returns the focus to the
  // control exchanged last.
  if (ranged) DDV_MinMaxDouble(pDX, pulseWidthUs, kHFPulseWidthMinUs, kHFPulseWidthMaxUs);
  DDX_Text(pDX, ids.interval, interval);
  DDX_Text(pDX, ids.groupWidth, groupWidth);
  DDX_Text(pDX, ids.groupInterval, groupInterval);
  if (ranged) DDV_MinMaxInt(pDX, groupInterval, 0, INT_MAX);
}

void DDX_LimitSpeedCell(CDataExchange* pDX, int nID, double& value) {
  DDX_Text(pDX, nID, value);
  DDV_MinMaxDouble(pDX, value, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
}

LONG LimitSpeedColumn(double value) { return NarrowToInteger<LONG>(value); }
