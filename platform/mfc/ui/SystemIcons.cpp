/*
 * Supplies the one stock system icon, built from a short list of drawing steps on first request
 * and shared by later callers.
 */
#include "platform/mfc/ui/SystemIcons.h"

#include "platform/mfc/ui/PictureSteps.h"

namespace {

using kes::ui::Draw;
using kes::ui::PictureStep;

constexpr COLORREF kClear = RGB(255, 0, 255), kFrame = RGB(64, 64, 64), kTitle = RGB(0, 0, 160),
                   kClient = RGB(255, 255, 255), kButton = RGB(192, 192, 192);

// A 32 x 32 window: dark frame, blue title bar with a grey box button, white client area.
const PictureStep kApplicationSteps[] = {
    {Draw::Box, kClient, 3, 10, 28, 26},
    {Draw::Box, kTitle, 3, 5, 28, 9},
    {Draw::Box, kButton, 24, 6, 27, 8},
    {Draw::Rect, kFrame, 2, 4, 29, 27},
};
const kes::ui::PictureStrip kApplication = {32512, 32, 32, kClear, kApplicationSteps,
                                            sizeof kApplicationSteps / sizeof kApplicationSteps[0]};

}  // namespace

HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName) {
  // The name is compared as a number and never read as text, so a real string name also gives
  // null.
  if (hInstance != nullptr || reinterpret_cast<uintptr_t>(lpIconName) != 32512) return nullptr;
  // The static runs the drawing once; every later call returns the same handle, so callers must
  // not destroy it.
  static HICON s_application = kes::ui::PictureStripIcon(kApplication);
  return s_application;
}
