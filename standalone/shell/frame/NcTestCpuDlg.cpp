/*
 * Times a fixed loop on a worker thread and shows the latest result in a dialog. The worker writes
 * a report line under a lock after each cycle, and a timer on the dialog's side copies it to the
 * readout. The worker uses the dialog through a plain pointer, so StopWorker must have waited for
 * it before the dialog goes.
 */
#include "standalone/shell/frame/NcTestCpuDlg.h"

#include <chrono>

namespace {
constexpr UINT_PTR kReadoutTimer = 1;
constexpr int kLoopEnd = 40000000;

uint32_t NowMs() {
  using namespace std::chrono;
  // Cut to 32 bits, but unsigned subtraction still gives the right span across a wrap: 0x10 -
  // 0xFFFFFFF0 is 32 ms.
  return (uint32_t)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

BEGIN_MESSAGE_MAP(CNcTestCpuDlg, CDialog)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CNcTestCpuDlg::~CNcTestCpuDlg() { StopWorker(); }

double CNcTestCpuDlg::RunCycle(double accumulator) {
  for (int i = 1; i < kLoopEnd; ++i) {
    // True for i = 11 to 99, so a cycle adds 89: 89 after the first, 178 after the second.
    if (i > 10 && i < 100) accumulator += 1.0;
    asm volatile("" : "+r"(i));  // the loop is the work: keep the compiler from folding it
  }
  return accumulator;
}

CString CNcTestCpuDlg::FormatReport(int cycle, int milliseconds, double accumulator) {
  double seconds = milliseconds / 1000.0;
  // 39,999,999 steps in 100 ms give about 400 million per second; a cycle of 0 ms reports 0
  // instead of dividing by zero.
  double millionsPerSecond = milliseconds > 0 ? (kLoopEnd - 1) / 1000.0 / milliseconds : 0.0;
  CString line;
  line.Format("(%05d) Delta Time : %d(ms),  (%.5f, %.5f, %.5f)", cycle, milliseconds, accumulator, seconds,
              millionsPerSecond);
  return line;
}

UINT CNcTestCpuDlg::Worker(LPVOID param) {
  auto* dlg = static_cast<CNcTestCpuDlg*>(param);
  double accumulator = 0;
  // The flag is looked at only between cycles, so stopping waits for the current one to finish.
  for (int cycle = 1; dlg->running.load() == 1; ++cycle) {
    uint32_t start = NowMs();
    accumulator = RunCycle(accumulator);
    CString line = FormatReport(cycle, (int)(NowMs() - start), accumulator);
    {
      std::lock_guard<std::mutex> lock(dlg->reportLock);
      dlg->report = line;
    }
    dlg->cycles.store(cycle);
  }
  dlg->running.store(0);
  return 0;
}

CString CNcTestCpuDlg::Report() {
  std::lock_guard<std::mutex> lock(reportLock);
  return report;
}

BOOL CNcTestCpuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  readout.SubclassDlgItem(kNcTestCpuReadout, this);
  // Running before the worker exists, so that a dialog closed at once still stops it; the object is
  // kept (no auto delete) so that closing can wait for the thread.
  running.store(1);
  // Starts suspended so that auto delete is off before the thread can run and end.
  worker = AfxBeginThread(Worker, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  if (worker) {
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
  } else {
    running.store(0);
  }
  SetTimer(kReadoutTimer, 100);
  return TRUE;
}

void CNcTestCpuDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kReadoutTimer && readout.m_hWnd) readout.SetWindowText(Report());
  Default();
}

void CNcTestCpuDlg::StopWorker() {
  // Cleared before the wait, which would otherwise never end. OnDestroy and the destructor both
  // come here; the second call finds no worker and returns.
  running.store(0);
  if (!worker) return;
  WaitForSingleObject(worker->m_hThread, INFINITE);
  delete worker;
  worker = nullptr;
}

void CNcTestCpuDlg::OnDestroy() {
  StopWorker();
  CDialog::OnDestroy();
}
