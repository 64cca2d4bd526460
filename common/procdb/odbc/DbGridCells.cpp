#include "common/procdb/odbc/DbGridCells.h"

#include <climits>

#include "common/core/NumberNarrowing.h"
#include "common/procdb/HFCodec.h"

void DDX_UnsignedCell(CDataExchange* pDX, int nID, int& value) {
  DDX_Text(pDX, nID, value);
  DDV_MinMaxInt(pDX, value, 0, INT_MAX);
}

void DDX_HFCells(CDataExchange* pDX, const HFCellIds& ids, double& pulseWidthUs, int& interval, int& groupWidth,
                 int& groupInterval, bool ranged) {
  DDX_Text(pDX, ids.pulseWidth, pulseWidthUs);
  if (ranged) DDV_MinMaxDouble(pDX, pulseWidthUs, kHFPulseWidthMinUs, kHFPulseWidthMaxUs);
  DDX_Text(pDX, ids.interval, interval);
  if (ranged) DDV_MinMaxInt(pDX, interval, kHFIntervalMin, kHFIntervalMax);
  DDX_Text(pDX, ids.groupWidth, groupWidth);
  if (ranged) DDV_MinMaxInt(pDX, groupWidth, kHFIntervalMin, kHFIntervalMax);
  DDX_Text(pDX, ids.groupInterval, groupInterval);
  if (ranged) DDV_MinMaxInt(pDX, groupInterval, 0, INT_MAX);
}

void DDX_LimitSpeedCell(CDataExchange* pDX, int nID, double& value) {
  DDX_Text(pDX, nID, value);
  DDV_MinMaxDouble(pDX, value, 0.0, kHFLimitSpeedMax);
}

LONG LimitSpeedColumn(double value) { return NarrowToInteger<LONG>(value); }
