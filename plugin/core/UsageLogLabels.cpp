// The labels of the usage log in the order of their counters in the file.
#include <iterator>

#include "plugin/core/UsageLog.h"

namespace kes::menus {

const UsageLabel g_usageLabels[] = {
    {"新·封闭图形轨迹", false},  //  _VoskPathExClosed
    {"新·不封闭图形轨迹", false},  // _VoskPathExOpen
    {"新·编辑轨迹", false},        // _EditPath_New
    {"正锥", true},                // _Test1
    {"倒锥", true},                // _Test2
    {"不封闭图形锥度", true},      // _Test3
    {"变锥", true},                // _Test4
    {"上下异形", true},            // _Test5
    {"变锥角度设置", true},        // _TestEidtVariable
    {"编辑同步线", true},          // _TestDifferentContour
    {"编辑锥度轨迹", true},        // _EditTaperPath
    {"新·发送加工任务", false},    // _SendTaskEx
    {"暂停点", false},             // _PausePoint
    {"清角点", false},             // _ClearAngle
    {"换丝点", false},             // _WireChangePath
    {"延时点", false},             // _TimeWaitPoint
    {"引线设置", false},           // _EditLeadPath
    {"批量轨迹", false},           // _AutoPath
    {"批量正锥", true},            // _AutoPath4Axis_P
    {"批量倒锥", true},            // _AutoPath4Axis_N
    {"落料孔", true},              // _CreateCountersinkEx
    {"批量落料孔", true},          // _CreateCountersinkEx_Auto
    {"批量修改轨迹", false},       // _EditPath_General
    {"高级设置", false},           // _SettingEx
    {"平面轨迹拼接", false},       // _GraftPoint
    {"设置跳步线", false},         // _DrawTiaoBu_KV
    {"修改跳步线", false},         // no command counts here
    {"对刀点", false},             // _VoskDuiDao
    {"批量删除轨迹", false},       // _DeletePath
};
const size_t g_usageLabelCount = std::size(g_usageLabels);

}  // namespace kes::menus
