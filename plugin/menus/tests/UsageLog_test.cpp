// The usage log BrennicLog.txt: counters per label and outcome, taper versions, the entry line of
// each run with an injected clock, and the reset through "AutoLog".
#include "plugin/core/UsageLog.h"
#include "plugin/menus/tests/MenusTestEnv.h"

namespace {

// The same file in two spellings: the Windows path for the profile calls, the path relative to D:
// for OnD and direct reading.
const char kLog[] = "D:\\MACHINE\\BrennicLog.txt";
const char kLogRel[] = "MACHINE/BrennicLog.txt";

// The clock is a plain function without a context argument, so the time it returns has to live in
// a global that tests can change between runs.
SYSTEMTIME g_now;
void FixedClock(LPSYSTEMTIME t) { *t = g_now; }

class UsageLogTest : public menus_test::MenusTest {
 protected:
  // The base class must come first: it creates drive D: and saves the settings, which also lets
  // its TearDown undo the taper version set here. The one-digit time values make the padding of
  // the entry line visible.
  void SetUp() override {
    MenusTest::SetUp();
    g_now = SYSTEMTIME{};
    g_now.wYear = 2024;
    g_now.wMonth = 3;
    g_now.wDay = 5;
    g_now.wHour = 8;
    g_now.wMinute = 7;
    g_now.wSecond = 9;
    kes::menus::SetUsageLogClock(FixedClock);
    g_pGlobalParam->m_bTaperVersion_Mid = false;
  }
  void TearDown() override {
    // The injected clock is withdrawn so that it does not reach into tests of other fixtures.
    kes::menus::SetUsageLogClock(nullptr);
    MenusTest::TearDown();
  }
  // The default -1 tells a missing key from a counter that exists and is 0.
  static int Counter(const std::string& key) { return (int)GetPrivateProfileIntA("Log", key.c_str(), -1, kLog); }
  // The entry lines: the file's lines after the section's key lines.
  std::vector<std::string> Entries() {
    // Entry lines share the section with the counters and are recognised by their first character.
    // CrLfLines decodes them from GBK and checks the line ends on the way; a missing file gives an
    // empty list.
    std::vector<std::string> out;
    for (const std::string& l : CrLfLines(ReadFile(OnD(kLogRel))))
      if (l.rfind("第", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(UsageLogTest, FirstConfirmedRunCreatesEveryCounterAndOneEntry) {
  LogUsage_SettingEx(2);
  EXPECT_EQ(Counter("AutoLog"), 1);
  EXPECT_EQ(Counter("总次数:"), 1);
  EXPECT_EQ(Counter("成功次数:"), 1);
  EXPECT_EQ(Counter("失败或退出次数:"), 0);
  EXPECT_EQ(Counter("过渡版锥度轨迹:"), 0);
  EXPECT_EQ(Counter("新版锥度轨迹:"), 0);
  // The first run creates a counter for every label in the table, not just the one used: one label
  // stands at 1 and all others at 0, where a missing key would read -1.
  for (size_t i = 0; i < kes::menus::g_usageLabelCount; i++) {
    std::string label = kes::menus::g_usageLabels[i].label;
    EXPECT_EQ(Counter(label + ":"), label == "高级设置" ? 1 : 0) << label;
  }
  std::string bytes = ReadFile(OnD(kLogRel));
  // Month, day and time parts are padded with blanks to two places and the run number to three, so
  // March becomes " 3" and run 1 becomes "  1".
  const std::string entry = "第   1 次操作,  时间:  2024- 3- 5  8: 7: 9,  类别:  高级设置,  操作成功";
  // The entry is the last line of the file, GBK on disk, ended by a line break.
  const std::string tail = kes::Utf8ToGbk(entry) + "\r\n";
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
  EXPECT_EQ(Entries(), std::vector<std::string>{entry});
}

TEST_F(UsageLogTest, OutcomesCountWhereTheyBelongAndNameTheirKind) {
  struct Case {
    int outcome;
    int success, failure;
    const char* kind;
  };
  // Outcome 2 is a success, while 1 (left) and 0 (failed) share one counter and differ only in the
  // entry text. An unknown outcome such as 5 still counts in the total and under its label, but in
  // neither outcome counter, and its entry ends after the category heading.
  const Case cases[] = {{2, 1, 0, "高级设置,  操作成功"},
                        {1, 0, 1, "高级设置,  退出"},
                        {0, 0, 1, "高级设置,  操作失败"},
                        {5, 0, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    // Each case starts without a log, so its run number and counters begin at 1 again.
    std::filesystem::remove(OnD(kLogRel));
    LogUsage_SettingEx(c.outcome);
    EXPECT_EQ(Counter("总次数:"), 1);
    EXPECT_EQ(Counter("高级设置:"), 1);
    EXPECT_EQ(Counter("成功次数:"), c.success);
    EXPECT_EQ(Counter("失败或退出次数:"), c.failure);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0], std::string("第   1 次操作,  时间:  2024- 3- 5  8: 7: 9,  类别:  ") + c.kind);
  }
}

TEST_F(UsageLogTest, RunsAccumulateWithOneEntryLineEach) {
  LogUsage_SettingEx(2);
  // Two-digit values fill the padding completely: "12-31 17:45:30" against " 3- 5  8: 7: 9" in the
  // first entry.
  g_now.wHour = 17;
  g_now.wMinute = 45;
  g_now.wSecond = 30;
  g_now.wMonth = 12;
  g_now.wDay = 31;
  LogUsage_SettingEx(1);
  LogUsage_SendTaskEx(2);
  EXPECT_EQ(Counter("总次数:"), 3);
  EXPECT_EQ(Counter("成功次数:"), 2);
  EXPECT_EQ(Counter("失败或退出次数:"), 1);
  EXPECT_EQ(Counter("高级设置:"), 2);
  EXPECT_EQ(Counter("新·发送加工任务:"), 1);
  EXPECT_EQ(Entries(), (std::vector<std::string>{
                           "第   1 次操作,  时间:  2024- 3- 5  8: 7: 9,  类别:  高级设置,  操作成功",
                           "第   2 次操作,  时间:  2024-12-31 17:45:30,  类别:  高级设置,  退出",
                           "第   3 次操作,  时间:  2024-12-31 17:45:30,  类别:  新·发送加工任务,  操作成功"}));
}

TEST_F(UsageLogTest, TaperRunsCountTheTaperVersionInForce) {
  // The taper version is counted whatever the outcome, so this cancelled run adds to it as well as
  // to the failures.
  LogUsage_TaperPositive(1);  // a cancelled positive taper, newest version
  EXPECT_EQ(Counter("正锥:"), 1);
  EXPECT_EQ(Counter("失败或退出次数:"), 1);
  EXPECT_EQ(Counter("新版锥度轨迹:"), 1);
  EXPECT_EQ(Counter("过渡版锥度轨迹:"), 0);
  // The setting is read at each run: the next taper run goes to the other version counter and the
  // first one keeps its value.
  g_pGlobalParam->m_bTaperVersion_Mid = true;
  LogUsage_TaperPositive(2);
  EXPECT_EQ(Counter("新版锥度轨迹:"), 1);
  EXPECT_EQ(Counter("过渡版锥度轨迹:"), 1);
  // A label without the taper version leaves both alone.
  LogUsage_PausePoint(2);
  EXPECT_EQ(Counter("新版锥度轨迹:"), 1);
  EXPECT_EQ(Counter("过渡版锥度轨迹:"), 1);
}

TEST_F(UsageLogTest, EveryEntryPointCountsUnderItsOwnLabel) {
  struct Row {
    void (*fn)(int);
    const char* label;
    bool taper;
  };
  const Row rows[] = {
      {LogUsage_PathExClosed, "新·封闭图形轨迹", false},
      {LogUsage_PathExOpen, "新·不封闭图形轨迹", false},
      {LogUsage_EditPathNew, "新·编辑轨迹", false},
      {LogUsage_TaperPositive, "正锥", true},
      {LogUsage_TaperNegative, "倒锥", true},
      {LogUsage_TaperOpen, "不封闭图形锥度", true},
      {LogUsage_TaperVariable, "变锥", true},
      {LogUsage_TaperDifferent, "上下异形", true},
      {LogUsage_TaperVariableAngle, "变锥角度设置", true},
      {LogUsage_EditSyncLine, "编辑同步线", true},
      {LogUsage_EditTaperPath, "编辑锥度轨迹", true},
      {LogUsage_SendTaskEx, "新·发送加工任务", false},
      {LogUsage_PausePoint, "暂停点", false},
      {LogUsage_ClearAngle, "清角点", false},
      {LogUsage_WireChange, "换丝点", false},
      {LogUsage_TimeWaitPoint, "延时点", false},
      {LogUsage_EditLead, "引线设置", false},
      {LogUsage_AutoPath, "批量轨迹", false},
      {LogUsage_AutoPathTaperPositive, "批量正锥", true},
      {LogUsage_AutoPathTaperNegative, "批量倒锥", true},
      {LogUsage_Countersink, "落料孔", true},
      {LogUsage_CountersinkAuto, "批量落料孔", true},
      {LogUsage_EditPathGeneral, "批量修改轨迹", false},
      {LogUsage_SettingEx, "高级设置", false},
      {LogUsage_GraftPoint, "平面轨迹拼接", false},
      {LogUsage_DrawTiaoBu, "设置跳步线", false},
      {LogUsage_EditTiaoBu, "修改跳步线", false},
      {LogUsage_DuiDao, "对刀点", false},
      {LogUsage_DeletePath, "批量删除轨迹", false},
  };
  // A label added to the table without a row here fails the test, so none can go unchecked.
  ASSERT_EQ(std::size(rows), kes::menus::g_usageLabelCount);
  int taperRuns = 0;
  for (size_t i = 0; i < std::size(rows); i++) {
    SCOPED_TRACE(rows[i].label);
    rows[i].fn(2);
    EXPECT_EQ(Counter(std::string(rows[i].label) + ":"), 1);
    taperRuns += rows[i].taper ? 1 : 0;
    EXPECT_EQ(Counter("新版锥度轨迹:"), taperRuns);
    // Holds only because the total is set back at the end of every round. In the first round the
    // entry point makes it 1, the count by text 2, and the write below returns it to 1, so the
    // second row finds 2.
    EXPECT_EQ(Counter("总次数:"), static_cast<int>(i + 1));
    // Counting by the label's text does the same as the entry point.
    UsageLog_Count(rows[i].label, 1);
    EXPECT_EQ(Counter(std::string(rows[i].label) + ":"), 2);
    taperRuns += rows[i].taper ? 1 : 0;
    EXPECT_EQ(Counter("新版锥度轨迹:"), taperRuns);
    // Reset the total for the next row's check.
    WritePrivateProfileStringA("Log", "总次数:", std::to_string(i + 1).c_str(), kLog);
  }
  // Setting back the total removes no entries: 29 rows with two runs each leave 58 lines.
  EXPECT_EQ(Entries().size(), 2 * std::size(rows));
}

TEST_F(UsageLogTest, EmptyLabelDoesNothing) {
  // An empty or null label returns before anything is written; not even the log with its zero
  // counters is created.
  LogUsage_Record("", 2);
  LogUsage_Record(nullptr, 2);
  EXPECT_FALSE(Exists(OnD(kLogRel)));
}

TEST_F(UsageLogTest, AutoLogClearedByHandStartsTheCountersAgain) {
  LogUsage_SettingEx(2);
  // The value 50 is a marker: a counter that escaped the reset would show 50 or 51 afterwards. The
  // last key belongs to a label that the next run does not use.
  for (const char* key : {"总次数:", "成功次数:", "高级设置:", "正锥:"}) WritePrivateProfileStringA("Log", key, "50", kLog);
  WritePrivateProfileStringA("Log", "AutoLog", "0", kLog);
  // The reset happens at the start of this run, which is then counted itself. That is why the
  // total is 1 and the success counter 0.
  LogUsage_SettingEx(1);
  EXPECT_EQ(Counter("AutoLog"), 1);
  EXPECT_EQ(Counter("总次数:"), 1);
  EXPECT_EQ(Counter("成功次数:"), 0);
  EXPECT_EQ(Counter("失败或退出次数:"), 1);
  EXPECT_EQ(Counter("高级设置:"), 1);
  EXPECT_EQ(Counter("正锥:"), 0);
  // The entries already written stay.
  std::vector<std::string> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].substr(0, std::string("第   1 次").size()), "第   1 次");
  // The run number comes from the total, so after the reset a second entry with number 1 follows
  // the first.
  EXPECT_EQ(entries[1].substr(0, std::string("第   1 次").size()), "第   1 次");
}

TEST_F(UsageLogTest, RunNumbersPastThreePlacesWidenTheEntry) {
  // Creates the log with AutoLog set first. Without it the next run would start the counters
  // afresh and lose the 999 written below.
  LogUsage_Init();
  WritePrivateProfileStringA("Log", "总次数:", "999", kLog);
  LogUsage_DuiDao(2);
  LogUsage_DuiDao(2);
  std::vector<std::string> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  // Three places are a minimum width: 999 + 1 = 1000 is written in full and moves the rest of the
  // line by one place.
  EXPECT_EQ(entries[0], "第 1000 次操作,  时间:  2024- 3- 5  8: 7: 9,  类别:  对刀点,  操作成功");
  EXPECT_EQ(entries[1], "第 1001 次操作,  时间:  2024- 3- 5  8: 7: 9,  类别:  对刀点,  操作成功");
}

}  // namespace
