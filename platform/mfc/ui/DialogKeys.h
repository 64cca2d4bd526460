// The keys a dialog's controls answer beyond their own typing (the desktop driver's routing).
#pragma once
#include "platform/mfc/ui/winuser.h"

namespace kes::ui {
// Acts on a key message sent to a dialog (top) whose focused control is `focus` (top itself when
// none has it): Tab and Shift+Tab, Space on a button, the arrows in a radio group and Alt with a
// caption's "&" letter. True when the key was taken.
bool DialogNavigationKey(HWND top, HWND focus, UINT message, WPARAM key, bool shift);
// Where the focus goes when a tab stop is reached: a radio button's group is entered at its
// checked button (when that one takes the focus); any other control is itself.
HWND IntoRadioGroup(HWND h);
}  // namespace kes::ui
