// The usage log BrennicLog.txt in the data folder: a section "Log" of counters (total,
// successes, failures or exits, one per label, taper versions) and one entry line appended per
// counted run. Outcome codes: 0 failed, 1 left (cancelled or stopped early), 2 succeeded.
#pragma once
#include "platform/win/types.h"

// Creates the counters (all 0, "AutoLog" 1) unless "AutoLog" is set.
void LogUsage_Init();
// Counts one run under a label and appends its entry line; an empty label does nothing.
void LogUsage_Record(LPCTSTR lpszLabel, int nOutcome);
// Counts one taper run under the taper version of the settings object.
void LogUsage_TaperVersion();

// One entry point per label: LogUsage_Init, LogUsage_Record with the label and, for the
// taper labels, LogUsage_TaperVersion.
void LogUsage_PathExClosed(int nOutcome);        // 新·封闭图形轨迹
void LogUsage_PathExOpen(int nOutcome);          // 新·不封闭图形轨迹
void LogUsage_EditPathNew(int nOutcome);         // 新·编辑轨迹
void LogUsage_TaperPositive(int nOutcome);       // 正锥
void LogUsage_TaperNegative(int nOutcome);       // 倒锥
void LogUsage_TaperOpen(int nOutcome);           // 不封闭图形锥度
void LogUsage_TaperVariable(int nOutcome);       // 变锥
void LogUsage_TaperDifferent(int nOutcome);      // 上下异形
void LogUsage_TaperVariableAngle(int nOutcome);  // 变锥角度设置
void LogUsage_EditSyncLine(int nOutcome);        // 编辑同步线
void LogUsage_EditTaperPath(int nOutcome);       // 编辑锥度轨迹
void LogUsage_SendTaskEx(int nOutcome);          // 新·发送加工任务
void LogUsage_PausePoint(int nOutcome);          // 暂停点
void LogUsage_ClearAngle(int nOutcome);          // 清角点
void LogUsage_WireChange(int nOutcome);          // 换丝点
void LogUsage_TimeWaitPoint(int nOutcome);       // 延时点
void LogUsage_EditLead(int nOutcome);            // 引线设置
void LogUsage_AutoPath(int nOutcome);            // 批量轨迹
void LogUsage_AutoPathTaperPositive(int nOutcome);  // 批量正锥
void LogUsage_AutoPathTaperNegative(int nOutcome);  // 批量倒锥
void LogUsage_Countersink(int nOutcome);         // 落料孔
void LogUsage_CountersinkAuto(int nOutcome);     // 批量落料孔
void LogUsage_EditPathGeneral(int nOutcome);     // 批量修改轨迹
void LogUsage_SettingEx(int nOutcome);           // 高级设置
void LogUsage_GraftPoint(int nOutcome);          // 平面轨迹拼接
void LogUsage_DrawTiaoBu(int nOutcome);          // 设置跳步线
void LogUsage_EditTiaoBu(int nOutcome);          // 修改跳步线
void LogUsage_DuiDao(int nOutcome);              // 对刀点
void LogUsage_DeletePath(int nOutcome);          // 批量删除轨迹

// The entry point of a label given as text (one of the labels above, e.g. "高级设置"); a text
// that is no label is counted like one without the taper version.
void UsageLog_Count(LPCTSTR lpszLabel, int nOutcome);

namespace kes::menus {
// One label of the log and whether its runs also count the taper version.
struct UsageLabel {
  const char* label;
  bool countsTaper;
};
extern const UsageLabel g_usageLabels[];
extern const size_t g_usageLabelCount;

// The clock of the entry lines (local time); nullptr goes back to GetLocalTime.
typedef void (*UsageLogClock)(LPSYSTEMTIME);
void SetUsageLogClock(UsageLogClock clock);
}  // namespace kes::menus
