/*
 * Holds fixed English and Chinese text pairs, found by position, so a new row or a changed order
 * must be matched wherever the index is used.
 */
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

// The last two rows are formats that each take one double.
const NcCurveKindNameRow kNcRackMessages[3] = {
    {"Number of gear teeth must be between 10 and 100!", "齿轮齿数必须在10和100之间!"},
    {"The addendum guide circle's radius is too big, must be less than %.2f!", "齿顶导圆半径太大,必须小于%.2f!"},
    {"The dedendum guide circle's radius is too big, must be less than %.2f!", "齿根导圆半径太大,必须小于%.2f!"},
};
