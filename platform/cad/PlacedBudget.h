// The number of entities the references of one space or block may place (kKesMaxPlaced unless
// set): reading a drawing and bounding its references stop there. A run that reads many crafted
// drawings under instrumentation (the fuzz targets) sets a smaller one, so each stop comes at
// the same place in the work, only sooner.
#pragma once

long long kesPlacedBudget();
void kesSetPlacedBudget(long long budget);  // 0 or less: back to kKesMaxPlaced

// The bytes the copies an open makes (the cells of arrays) may add, per placed entity of the
// budget, to a file written of the drawing: a small file whose arrays copy a long name into each
// cell would otherwise write hundreds of megabytes.
constexpr long long kKesBytesPerPlaced = 256;
