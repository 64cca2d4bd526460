// CNcTestCpuDlg: the processor speed test (dialog 274). A worker thread runs a fixed floating-point
// loop again and again; every 100 ms the dialog shows the report line of the last finished cycle.
#pragma once
#include <atomic>
#include <mutex>

#include "platform/mfc/ui/ui.h"

constexpr UINT kNcTestCpuDialog = 274;
constexpr int kNcTestCpuReadout = 1053;
constexpr UINT kNcTestCpuMenuItem = 32838;

class CNcTestCpuDlg : public CDialog {
public:
  explicit CNcTestCpuDlg(CWnd* pParent = nullptr) : CDialog(kNcTestCpuDialog, pParent) {}
  // Waits for a worker that is still running.
  ~CNcTestCpuDlg() override;
  BOOL OnInitDialog() override;

  // The last cycle's report line (empty before the first cycle has finished).
  CString Report();
  // Cycles finished so far.
  int Cycles() const { return cycles.load(); }
  // True once the worker has ended (or none was started).
  bool WorkerEnded() const { return worker == nullptr; }

  // One cycle of the fixed loop: i = 1 .. 39,999,999, adding 1.0 to the accumulator for
  // 10 < i < 100. Returns the accumulator.
  static double RunCycle(double accumulator);
  // The report line of a cycle: its number, its milliseconds and, in parentheses, the running
  // accumulator, the cycle in seconds and the loop steps in millions per second.
  static CString FormatReport(int cycle, int milliseconds, double accumulator);

  std::atomic<int> running{0};

protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
  static UINT Worker(LPVOID param);
  // Tells the worker to stop and waits until it has ended.
  void StopWorker();

  std::mutex reportLock;
  CString report;  // guarded by reportLock
  std::atomic<int> cycles{0};
  CWinThread* worker = nullptr;
  CStatic readout;
};
