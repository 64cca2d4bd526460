// The method pictures of the dental file dialog: bitmaps 174 to 177 for the methods 0 to 3.
#pragma once
#include "platform/mfc/ui/PictureSteps.h"

extern const kes::ui::PictureStrip g_dentalMethodPictures[4];
// Registers the four as bitmap resources (again on every call).
void RegisterDentalMethodPictures();
