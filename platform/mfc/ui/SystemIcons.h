// The system's own icons (LoadIcon with a null instance): the application icon that windows
// without an icon of their own show. A cursor may be an icon, as on the original platform.
#pragma once
#include <cstdint>

#include "platform/mfc/ui/winuser.h"

#define IDI_APPLICATION ((LPCTSTR)(uintptr_t)32512)

// With a null instance: the system's icon of that id, one shared handle per id (never destroyed);
// null for an id the system does not have or with an instance (program icons are loaded through
// CWinApp::LoadIcon).
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
