/*
 * Keeps the usage counters and the entry lines in one text file: the counters go through the
 * profile functions, the entries are appended as plain text. The functions named after a label
 * hand a fixed row of g_usageLabels to CountRow, which sets up the counters if needed, records the
 * run and, where the row asks for it, counts the taper version. UsageLog_Count looks the row up by
 * its text instead. The file path comes from g_pLangStrings, which must be filled before the first
 * call.
 */
#include "plugin/core/UsageLog.h"

#include "platform/mfc/mfc.h"
#include "platform/win/win32.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

using kes::menus::g_usageLabelCount;
using kes::menus::g_usageLabels;

namespace {

const char kSection[] = "Log";
const char kKeyAutoLog[] = "AutoLog";
const char kKeyTotal[] = "总次数:";
const char kKeySuccess[] = "成功次数:";
const char kKeyFailure[] = "失败或退出次数:";
const char kKeyTaperMid[] = "过渡版锥度轨迹:";
const char kKeyTaperNew[] = "新版锥度轨迹:";

kes::menus::UsageLogClock g_clock = nullptr;

// A key that is missing reads as 0, so a label without a prepared counter simply starts there.
int ReadCounter(const char* key) { return (int)GetPrivateProfileIntA(kSection, key, 0, g_pLangStrings->m_strLogFile); }

void WriteCounter(const char* key, int value) {
  CString strValue;
  strValue.Format("%d", value);
  WritePrivateProfileStringA(kSection, key, strValue, g_pLangStrings->m_strLogFile);
}

// Appends the entry text with a line break, so that each run stands on a line of its own.
void AppendEntry(const CString& strEntry) {
  CStdioFile file;
  if (!file.Open(g_pLangStrings->m_strLogFile,
                 CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::typeText))
    return;
  try {
    file.SeekToEnd();
    file.WriteString(strEntry + "\n");
    file.Close();
  } catch (CFileException* e) {
    // MFC throws file exceptions as pointers, and the catcher has to free them with Delete. Abort
    // then closes the file without throwing, whereas a second Close could fail again.
    e->Delete();
    file.Abort();
  }
}

// The row must be below g_usageLabelCount. LogUsage_Init has to come first: run after the record,
// it would set the fresh counts back to 0 on a new file.
void CountRow(size_t row, int nOutcome) {
  LogUsage_Init();
  LogUsage_Record(g_usageLabels[row].label, nOutcome);
  if (g_usageLabels[row].countsTaper) LogUsage_TaperVersion();
}

}  // namespace

namespace kes::menus {
void SetUsageLogClock(UsageLogClock clock) { g_clock = clock; }
}  // namespace kes::menus

void LogUsage_Init() {
  // A non-zero "AutoLog" marks the counters as created; without this test every run would clear
  // them.
  if (GetPrivateProfileIntA(kSection, kKeyAutoLog, 0, g_pLangStrings->m_strLogFile) != 0) return;
  WritePrivateProfileStringA(kSection, kKeyAutoLog, "1", g_pLangStrings->m_strLogFile);
  for (const char* key : {kKeyTotal, kKeySuccess, kKeyFailure}) WriteCounter(key, 0);
  for (size_t i = 0; i < g_usageLabelCount; i++) {
    CString strKey;
    // The key is the label plus a colon, built the same way in LogUsage_Record; the two forms must
    // stay equal.
    strKey.Format("%s:", g_usageLabels[i].label);
    WriteCounter(strKey, 0);
  }
  WriteCounter(kKeyTaperMid, 0);
  WriteCounter(kKeyTaperNew, 0);
}

void LogUsage_Record(LPCTSTR lpszLabel, int nOutcome) {
  if (lpszLabel == nullptr || lpszLabel[0] == '\0') return;
  CString strKey;
  strKey.Format("%s:", lpszLabel);
  int nTotal = ReadCounter(kKeyTotal);
  int nSuccess = ReadCounter(kKeySuccess);
  int nFailure = ReadCounter(kKeyFailure);
  int nLabel = ReadCounter(strKey);
  // Any other code raises only the total and the label's counter, and leaves the kind in the entry
  // line empty.
  if (nOutcome == 0 || nOutcome == 1) nFailure++;
  else if (nOutcome == 2) nSuccess++;
  nTotal++;
  nLabel++;
  WriteCounter(kKeyTotal, nTotal);
  WriteCounter(kKeySuccess, nSuccess);
  WriteCounter(kKeyFailure, nFailure);
  WriteCounter(strKey, nLabel);

  SYSTEMTIME st{};
  if (g_clock) g_clock(&st);
  else GetLocalTime(&st);
  CString strTime;
  // The fields are padded with blanks, not zeros: 5 March 2024, 9:07:03 becomes "2024- 3- 5  9: 7:
  // 3".
  strTime.Format("%4d-%2d-%2d %2d:%2d:%2d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);

  CString strKind;
  switch (nOutcome) {
    case 0: strKind.Format("%s,  操作失败", lpszLabel); break;
    case 1: strKind.Format("%s,  退出", lpszLabel); break;
    case 2: strKind.Format("%s,  操作成功", lpszLabel); break;
    default: break;
  }
  CString strEntry;
  // The total is already raised here, so the first run is entry 1.
  strEntry.Format("第 %3d 次操作,  时间:  %s,  类别:  %s", nTotal, (LPCTSTR)strTime, (LPCTSTR)strKind);
  AppendEntry(strEntry);
}

void LogUsage_TaperVersion() {
  int nMid = ReadCounter(kKeyTaperMid);
  int nNew = ReadCounter(kKeyTaperNew);
  if (g_pGlobalParam->m_bTaperVersion_Mid) WriteCounter(kKeyTaperMid, nMid + 1);
  else WriteCounter(kKeyTaperNew, nNew + 1);
}

void UsageLog_Count(LPCTSTR lpszLabel, int nOutcome) {
  for (size_t i = 0; i < g_usageLabelCount; i++)
    if (lpszLabel != nullptr && strcmp(lpszLabel, g_usageLabels[i].label) == 0) {
      CountRow(i, nOutcome);
      return;
    }
  // Reached when no row matches. A null or empty label still creates the counters, but
  // LogUsage_Record then returns at once.
  LogUsage_Init();
  LogUsage_Record(lpszLabel, nOutcome);
}

// The numbers from here on are positions in g_usageLabels, so the table and these calls must
// change together. Row 3, for example, is "正锥", whose runs also count the taper version.
void LogUsage_PathExClosed(int nOutcome) { CountRow(0, nOutcome); }
void LogUsage_PathExOpen(int nOutcome) { CountRow(1, nOutcome); }
void LogUsage_EditPathNew(int nOutcome) { CountRow(2, nOutcome); }
void LogUsage_TaperPositive(int nOutcome) { CountRow(3, nOutcome); }
void LogUsage_TaperNegative(int nOutcome) { CountRow(4, nOutcome); }
void LogUsage_TaperOpen(int nOutcome) { CountRow(5, nOutcome); }
void LogUsage_TaperVariable(int nOutcome) { CountRow(6, nOutcome); }
void LogUsage_TaperDifferent(int nOutcome) { CountRow(7, nOutcome); }
void LogUsage_TaperVariableAngle(int nOutcome) { CountRow(8, nOutcome); }
void LogUsage_EditSyncLine(int nOutcome) { CountRow(9, nOutcome); }
void LogUsage_EditTaperPath(int nOutcome) { CountRow(10, nOutcome); }
void LogUsage_SendTaskEx(int nOutcome) { CountRow(11, nOutcome); }
void LogUsage_PausePoint(int nOutcome) { CountRow(12, nOutcome); }
void LogUsage_ClearAngle(int nOutcome) { CountRow(13, nOutcome); }
void LogUsage_WireChange(int nOutcome) { CountRow(14, nOutcome); }
void LogUsage_TimeWaitPoint(int nOutcome) { CountRow(15, nOutcome); }
void LogUsage_EditLead(int nOutcome) { CountRow(16, nOutcome); }
void LogUsage_AutoPath(int nOutcome) { CountRow(17, nOutcome); }
void LogUsage_AutoPathTaperPositive(int nOutcome) { CountRow(18, nOutcome); }
void LogUsage_AutoPathTaperNegative(int nOutcome) { CountRow(19, nOutcome); }
void LogUsage_Countersink(int nOutcome) { CountRow(20, nOutcome); }
void LogUsage_CountersinkAuto(int nOutcome) { CountRow(21, nOutcome); }
void LogUsage_EditPathGeneral(int nOutcome) { CountRow(22, nOutcome); }
void LogUsage_SettingEx(int nOutcome) { CountRow(23, nOutcome); }
void LogUsage_GraftPoint(int nOutcome) { CountRow(24, nOutcome); }
void LogUsage_DrawTiaoBu(int nOutcome) { CountRow(25, nOutcome); }
void LogUsage_EditTiaoBu(int nOutcome) { CountRow(26, nOutcome); }
void LogUsage_DuiDao(int nOutcome) { CountRow(27, nOutcome); }
void LogUsage_DeletePath(int nOutcome) { CountRow(28, nOutcome); }
