#include "standalone/model/NcCurveKindNames.h"

const NcCurveKindNameRow kNcCurveKindNames[kNcCurveKindCount] = {
    {"Line", "线段"},
    {"Arc", "圆弧"},
    {"Circle", "整圆"},
    {"Archimedes", "阿基米德螺线"},
    {"Cycloid", "摆线"},
    {"Ellispe", "椭圆"},
    {"Hyperbola", "双曲线"},
    {"Involute", "渐开线"},
    {"Parabola", "抛物线"},
};
