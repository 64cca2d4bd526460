#include "plugin/taper/TaperMethodPolicy.h"

const CTaperMethodPolicy kTaperMethodPolicies[2] = {
    // record  cutEq  circTop splineEnds cutCode endPts afterLast lead  outer msg  inner msg
    //   workPath newer firstPass leadFromExit
    {false, false, false, true, true, true, false, 0.2, nullptr, nullptr, false, false, false, false},
    {true, true, true, false, false, false, true, 0.5, "引线长度不足0.5mm，生成轨迹失败！",
     "引线长度不足0.2mm，生成轨迹失败！", true, true, true, true},
};
