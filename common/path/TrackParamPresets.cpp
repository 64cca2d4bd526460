#include "common/path/TrackParamPresets.h"

const TrackParamPreset g_TrackParamPresets[7] = {
    // offset  width  interval  group width  group interval  silk  tubes  pOn
    {0.04, 119, 6, 0, 0, 1, 7, 30},  // 30.0 us, interval 7, group 1/0, 3 tubes
    {0.02, 47, 6, 0, 0, 2, 7, 12},   // 12.0 us, interval 7, group 1/0, 3 tubes
    {0.0, 7, 3, 4, 5, 3, 3, 2},      // 2.0 us, interval 4, group 5/5, 2 tubes
    {0.0, 7, 3, 4, 5, 3, 3, 2},
    {0.0, 7, 3, 4, 5, 3, 3, 2},
    {0.0, 7, 3, 4, 5, 3, 3, 2},
    {0.0, 7, 3, 4, 5, 3, 3, 2},
};
