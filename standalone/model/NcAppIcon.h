// The application icon (icon resource 128), which the program's dialogs show as their big and
// small icon.
#pragma once
#include "platform/mfc/ui/ui.h"

constexpr UINT kNcIconApp = 128;

// Gives the window the application icon as its big and small icon (none when the program has
// not registered it).
inline void NcSetAppIcon(CWnd* wnd) {
  CWinApp* app = AfxGetApp();
  HICON icon = app ? app->LoadIcon(kNcIconApp) : nullptr;
  wnd->SetIcon(icon, TRUE);
  wnd->SetIcon(icon, FALSE);
}
