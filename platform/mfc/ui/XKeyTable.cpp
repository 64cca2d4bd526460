// Key symbols of the X keyboard and the virtual-key codes the window model uses for them.
#include <X11/keysym.h>

#include "platform/mfc/ui/XEvents.h"

namespace kes::ui {
namespace {
struct KeyRow {
  KeySym sym;
  unsigned vk;
};
// Several symbols may share one code, such as the left and right Shift keys. Shift+Tab usually
// arrives as XK_ISO_Left_Tab, so it needs its own row to count as Tab.
const KeyRow kKeys[] = {
    {XK_BackSpace, VK_BACK},   {XK_Tab, VK_TAB},         {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},    {XK_KP_Enter, VK_RETURN}, {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},    {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},       {XK_Alt_R, VK_MENU},      {XK_Pause, VK_PAUSE},
    {XK_Escape, VK_ESCAPE},    {XK_space, VK_SPACE},     {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},        {XK_End, VK_END},         {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},        {XK_Up, VK_UP},           {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},        {XK_Insert, VK_INSERT},   {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE}, {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
    {XK_F1, VK_F1},   {XK_F2, VK_F2},   {XK_F3, VK_F3},   {XK_F4, VK_F4},
    {XK_F5, VK_F5},   {XK_F6, VK_F6},   {XK_F7, VK_F7},   {XK_F8, VK_F8},
    {XK_F9, VK_F9},   {XK_F10, VK_F10}, {XK_F11, VK_F11}, {XK_F12, VK_F12},
    {XK_period, VK_OEM_PERIOD}, {XK_minus, VK_OEM_MINUS}, {XK_comma, VK_OEM_COMMA},
};
}  // namespace

// Letters and digits are computed from their contiguous ranges, and the table is searched only for
// the rest.
unsigned VirtualKeyOf(KeySym sym) {
  // Both cases give the capital's code: XK_c lies 2 past XK_a and becomes 'C'. The case of the
  // typed letter travels in the text instead.
  if (sym >= XK_a && sym <= XK_z) return static_cast<unsigned>('A' + (sym - XK_a));
  if (sym >= XK_A && sym <= XK_Z) return static_cast<unsigned>('A' + (sym - XK_A));
  if (sym >= XK_0 && sym <= XK_9) return static_cast<unsigned>('0' + (sym - XK_0));
  // Keypad digits keep codes apart from the main row: XK_KP_3 gives VK_NUMPAD0 + 3, not '3'.
  if (sym >= XK_KP_0 && sym <= XK_KP_9) return static_cast<unsigned>(VK_NUMPAD0 + (sym - XK_KP_0));
  for (const KeyRow& k : kKeys)
    if (k.sym == sym) return k.vk;
  // Key() takes 0 as the sign to send no key message.
  return 0;
}

}  // namespace kes::ui
