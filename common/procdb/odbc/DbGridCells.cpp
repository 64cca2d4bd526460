#include "common/procdb/odbc/DbGridCells.h"

#include "common/core/NumberNarrowing.h"
#include "common/procdb/HFCodec.h"

void DDX_LimitSpeedCell(CDataExchange* pDX, int nID, double& value) {
  DDX_Text(pDX, nID, value);
  DDV_MinMaxDouble(pDX, value, 0.0, kHFLimitSpeedMax);
}

LONG LimitSpeedColumn(double value) { return NarrowToInteger<LONG>(value); }
