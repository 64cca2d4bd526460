// The pictures of the toolbar's button bitmaps, delivered as BMP files beside the module under
// the names the menu file's button lines give.
#pragma once
#include <cstddef>

#include "platform/mfc/ui/PictureSteps.h"

struct ButtonPicture {
  const char* file;  // the bitmap's file name in the module folder
  kes::ui::PictureStrip picture;
};
extern const ButtonPicture g_buttonPictures[];
extern const size_t g_buttonPictureCount;
