// Hover and leave notifications (TrackMouseEvent). The pointer of the window model is over the
// window that received the last WM_MOUSEMOVE. A hover request is answered at once with a posted
// WM_MOUSEHOVER: between two inputs the pointer does not move, so it rests for any hover time.
// A leave request posts WM_MOUSELEAVE when a mouse move reaches another window or the pointer
// leaves every window. Each request is answered once, as on Windows.
#pragma once
#include "platform/mfc/ui/Wnd.h"

#define TME_HOVER 0x00000001u
#define TME_LEAVE 0x00000002u
#define TME_QUERY 0x40000000u
#define TME_CANCEL 0x80000000u
#define HOVER_DEFAULT 0xFFFFFFFFu

typedef struct tagTRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
} TRACKMOUSEEVENT, *LPTRACKMOUSEEVENT;

// FALSE for a missing structure, a wrong size or a window that does not exist.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
inline BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) { return TrackMouseEvent(lpEventTrack); }

namespace kes::ui {
// Called for every WM_MOUSEMOVE a window receives.
void NotePointerOver(HWND hwnd);
// The pointer left every window (moved off the program's windows).
void PointerLeavesAll();
// A window being destroyed asks for nothing more.
void ForgetTracking(HWND hwnd);
}  // namespace kes::ui
