/*
 * Remembers which window the pointer is over and which windows wait for a leave message.
 * TrackMouseEvent records or answers a request, NotePointerOver and PointerLeavesAll post the
 * leaves that fall due, and ForgetTracking drops a window from both records.
 */
#include "platform/mfc/ui/MouseTrack.h"

#include <map>

namespace {
HWND g_pointer = nullptr;
std::map<HWND, DWORD> g_tracked;  // windows waiting for a leave notification

void PostLeave(HWND hwnd) {
  // Erased even when the window is gone, or the loop in PointerLeavesAll would not end.
  g_tracked.erase(hwnd);
  if (::IsWindow(hwnd)) ::PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
}
}  // namespace

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT t) {
  if (!t || t->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  if (t->dwFlags & TME_QUERY) {
    const auto it = g_tracked.find(t->hwndTrack);
    t->dwFlags = it == g_tracked.end() ? 0 : TME_LEAVE;
    return TRUE;
  }
  if (!::IsWindow(t->hwndTrack)) return FALSE;
  if (t->dwFlags & TME_CANCEL) {
    if (t->dwFlags & TME_LEAVE) g_tracked.erase(t->hwndTrack);
    return TRUE;
  }
  if (t->dwFlags & TME_LEAVE) {
    if (g_pointer != t->hwndTrack) PostLeave(t->hwndTrack);  // not over it: the leave is due now
    else g_tracked[t->hwndTrack] = TME_LEAVE;
  }
  if ((t->dwFlags & TME_HOVER) && g_pointer == t->hwndTrack) ::PostMessage(t->hwndTrack, WM_MOUSEHOVER, 0, 0);
  return TRUE;
}

namespace kes::ui {
void NotePointerOver(HWND hwnd) {
  g_pointer = hwnd;
  for (auto it = g_tracked.begin(); it != g_tracked.end();) {
    // The iterator moves on before PostLeave erases this entry; erasing from a std::map
    // invalidates only the erased element's iterator.
    const HWND tracked = (it++)->first;
    if (tracked != hwnd) PostLeave(tracked);
  }
}

void ForgetTracking(HWND hwnd) {
  g_tracked.erase(hwnd);
  if (g_pointer == hwnd) g_pointer = nullptr;
}

void PointerLeavesAll() {
  g_pointer = nullptr;
  while (!g_tracked.empty()) PostLeave(g_tracked.begin()->first);
}
}  // namespace kes::ui
