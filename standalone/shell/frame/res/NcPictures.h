// The frame's pictures drawn from steps: the images of the toolbar resources (128, 150, 152,
// 160, 162), of the menu-image resource 175, the menu bitmaps 135 to 137 and the application
// icon 128.
#pragma once
#include <cstddef>

#include "platform/mfc/ui/PictureSteps.h"

// One strip per bitmap resource, one image per button in button order.
extern const kes::ui::PictureStrip kNcPictureStrips[];
extern const size_t kNcPictureStripCount;
// The application icon (icon resource 128, 32 x 32), shown by the program's dialogs.
extern const kes::ui::PictureStrip kNcAppIcon;
