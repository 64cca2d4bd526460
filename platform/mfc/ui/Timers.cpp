// The UI driver's clock and the window timers that run on it.
#include <algorithm>
#include <vector>
#include "platform/mfc/ui/UiDriver.h"
#include "platform/mfc/ui/Wnd.h"

namespace kes::ui {
namespace {
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT period;
  uint64_t due;
  uint64_t seq;  // creation order breaks ties
  TIMERPROC proc;
};
struct Clock {
  uint64_t now = 0;
  uint64_t seq = 0;
  std::vector<Timer> timers;
};
Clock& C() {
  static Clock c;
  return c;
}
}  // namespace

uint64_t ClockNow() { return C().now; }

void AdvanceClock(uint32_t ms) {
  Clock& c = C();
  uint64_t target = c.now + ms;
  for (;;) {
    // Looked up anew on each pass, as handlers may add or remove timers. With periods of 100 and
    // 250 both set at 0, an advance of 300 fires at 100, 200, 250 and 300.
    auto it = std::min_element(c.timers.begin(), c.timers.end(), [](const Timer& a, const Timer& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    if (it == c.timers.end() || it->due > target) break;
    // The handler sees the time its timer was due, not the end of the whole advance.
    c.now = it->due;
    // Moved on before the call, since a handler that changes the vector can leave the iterator
    // dangling. The period is at least 10, so due grows with each firing.
    it->due += it->period;
    Timer t = *it;  // the handler may set or kill timers
    if (t.proc) t.proc(t.hwnd, WM_TIMER, t.id, (DWORD)c.now);
    else ::SendMessage(t.hwnd, WM_TIMER, t.id, 0);
  }
  c.now = target;
}

void KillTimersOf(HWND hwnd) {
  auto& v = C().timers;
  v.erase(std::remove_if(v.begin(), v.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }), v.end());
}
}  // namespace kes::ui

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (hWnd && !IsWindow(hWnd)) return 0;
  auto& c = kes::ui::C();
  UINT period = std::max<UINT>(uElapse, 10);  // the system's smallest timer period
  if (!hWnd && nIDEvent == 0) nIDEvent = 0x7000 + (UINT_PTR)c.seq;
  // A timer with the same window and id is restarted in place and keeps its rank among ties.
  for (auto& t : c.timers)
    if (t.hwnd == hWnd && t.id == nIDEvent) {
      t.period = period;
      t.due = c.now + period;
      t.proc = lpTimerFunc;
      return nIDEvent ? nIDEvent : 1;
    }
  c.timers.push_back({hWnd, nIDEvent, period, c.now + period, c.seq++, lpTimerFunc});
  // Zero would mean failure, so a timer with id 0 reports 1.
  return nIDEvent ? nIDEvent : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  auto& v = kes::ui::C().timers;
  auto it = std::find_if(v.begin(), v.end(), [&](const auto& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
  if (it == v.end()) return FALSE;
  v.erase(it);
  return TRUE;
}
