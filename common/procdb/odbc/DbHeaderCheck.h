// The checks of a process set's header that Add and the new-set dialog make, in this order:
// wire diameter 0.05..0.5, thickness 0.1..2000, process number 1..3000, compensation
// 0.05..0.15. The first failure is shown in a plain message box; FALSE then.
#pragma once
#include "common/core/TextProvider.h"

BOOL CheckDbHeader(const CTextProvider& texts, double doWireDiameter, double doHeight, int nGYNo, double doWireComp);
