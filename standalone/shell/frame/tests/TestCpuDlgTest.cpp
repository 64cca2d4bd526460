// The processor speed test: the loop, the report line, the 100 ms read-out of the driver's clock
// and the worker's end when the dialog closes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/shell/frame/NcTestCpuDlg.h"
#include "standalone/shell/frame/NcTipDlg.h"

namespace {

// Waits (real time) until the worker has finished at least n cycles.
bool WaitForCycles(const CNcTestCpuDlg& dlg, int n) {
  for (int i = 0; i < 60000 && dlg.Cycles() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return dlg.Cycles() >= n;
}

// The cycle number of a report line "(00012) ...", -1 for no line.
int CycleOf(const CString& line) { return line.GetLength() > 6 && line[0] == '(' ? std::atoi((LPCTSTR)line + 1) : -1; }

TEST(TestCpuTest, LoopAndReportLine) {
  EXPECT_EQ(89.0, CNcTestCpuDlg::RunCycle(0.0));
  EXPECT_EQ(178.0, CNcTestCpuDlg::RunCycle(89.0));  // the accumulator runs on
  const struct { int cycle, ms; double acc; const char* want; } cases[] = {
      {1, 40, 89.0, "(00001) Delta Time : 40(ms),  (89.00000, 0.04000, 999.99998)"},
      {12345, 0, 0.0, "(12345) Delta Time : 0(ms),  (0.00000, 0.00000, 0.00000)"},
  };
  for (const auto& c : cases) EXPECT_EQ(CString(c.want), CNcTestCpuDlg::FormatReport(c.cycle, c.ms, c.acc));
}

class TestCpuDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { NcRegisterFrameDialogs(); }
  kes::ui::TestDriver driver;
};

TEST_F(TestCpuDlgTest, ReadoutFollowsTheDriversClockEvery100Ms) {
  CNcTestCpuDlg dlg;
  int shownFirst = -1, shownLater = -1, cyclesAtFirst = 0;
  CString beforeTimer = "?", at50 = "?";
  driver.OnDialog([&](kes::ui::DialogAccess& a) {
    ASSERT_TRUE(WaitForCycles(dlg, 1));
    dlg.GetDlgItemText(kNcTestCpuReadout, beforeTimer);  // a line exists, the timer has not run
    kes::ui::AdvanceClock(50);
    dlg.GetDlgItemText(kNcTestCpuReadout, at50);
    cyclesAtFirst = dlg.Cycles();
    kes::ui::AdvanceClock(50);
    CString text;
    dlg.GetDlgItemText(kNcTestCpuReadout, text);
    shownFirst = CycleOf(text);
    ASSERT_TRUE(WaitForCycles(dlg, shownFirst + 2));
    kes::ui::AdvanceClock(100);
    dlg.GetDlgItemText(kNcTestCpuReadout, text);
    shownLater = CycleOf(text);
    a.Click(IDOK, nullptr);
  });
  dlg.DoModal();
  EXPECT_EQ(CString(""), beforeTimer);
  EXPECT_EQ(CString(""), at50);
  EXPECT_GE(shownFirst, cyclesAtFirst);  // the last finished cycle when the timer ran
  EXPECT_GE(shownLater, shownFirst + 2);
  EXPECT_TRUE(dlg.WorkerEnded());
}

TEST_F(TestCpuDlgTest, ClosingMidCycleEndsTheWorkerAfterThatCycleAndNothingIsWrittenAfterwards) {
  const struct { const char* name; int cyclesBeforeClose; } cases[] = {
      {"closed at once", 0},
      {"closed during the third cycle", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CNcTestCpuDlg dlg;
    int atClose = -1;
    driver.OnDialog([&](kes::ui::DialogAccess& a) {
      ASSERT_TRUE(WaitForCycles(dlg, c.cyclesBeforeClose));
      atClose = dlg.Cycles();
      a.Click(IDOK, nullptr);
    });
    dlg.DoModal();
    EXPECT_TRUE(dlg.WorkerEnded());
    EXPECT_EQ(0, dlg.running.load());
    const int cycles = dlg.Cycles();
    const CString report = dlg.Report();
    EXPECT_LE(cycles, atClose + 1);  // at most the cycle under way
    EXPECT_EQ(cycles, CycleOf(report) < 0 ? 0 : CycleOf(report));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(cycles, dlg.Cycles());
    EXPECT_EQ(report, dlg.Report());
  }
}

}  // namespace
