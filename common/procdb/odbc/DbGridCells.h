// Number cells the process-set grids share: a cell takes what the cut record and the database
// column it goes into can hold, so that no stored value wraps or overflows.
#pragma once
#include "platform/mfc/ui/ui.h"

// The speed limit: the controller's ends (the framework's range message otherwise).
void DDX_LimitSpeedCell(CDataExchange* pDX, int nID, double& value);
// The speed limit as the database's integer column keeps it: truncated toward zero.
LONG LimitSpeedColumn(double value);
