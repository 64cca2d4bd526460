// The pictures of the 3D button bars: the normal and pressed images of the five mode buttons and
// the images of zoom in, zoom out and reset (bitmaps 182, 195 and 197 to 207).
#pragma once
#include <cstddef>

#include "platform/mfc/ui/PictureSteps.h"

extern const kes::ui::PictureStrip kNcView3DPictures[];
extern const size_t kNcView3DPictureCount;
// Registers them as bitmap resources (again on every call).
void NcRegisterView3DPictures();
