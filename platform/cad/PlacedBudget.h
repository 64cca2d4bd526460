// The number of entities the references of one space or block may place (kKesMaxPlaced unless
// set): reading a drawing and bounding its references stop there. A run that reads many crafted
// drawings under instrumentation (the fuzz targets) sets a smaller one, so each stop comes at
// the same place in the work, only sooner.
#pragma once

long long kesPlacedBudget();
void kesSetPlacedBudget(long long budget);  // 0 or less: back to kKesMaxPlaced
