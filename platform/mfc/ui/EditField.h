// Whether a window is an edit field, for programs that route keys themselves.
#pragma once
#include "platform/mfc/ui/winuser.h"

namespace kes::ui {
// Whether the window is an edit field (an edit, or the edit of a combo box): it takes its own
// clipboard keys.
bool IsEditFieldWindow(HWND hwnd);
}  // namespace kes::ui
