// The arc walk of a 3B line, by segment code: "GX" moves x, "GY" moves y.
#include "plugin/taskio/ThreeBLine.h"

const C3BWalkRow k3BWalkTable[8] = {
    {"NR1", false, +1, true, +1},
    {"NR2", false, +1, false, -1},
    {"NR3", true, -1, false, -1},
    {"NR4", true, -1, true, +1},
    {"SR1", true, +1, false, +1},
    {"SR2", true, +1, true, -1},
    {"SR3", false, -1, true, -1},
    {"SR4", false, -1, false, +1},
};
