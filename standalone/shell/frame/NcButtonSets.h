// The main frame's toolbar button sets, the menu image set and the indicator texts of the status
// bar, as data (the command texts are in NcCommandTexts.h).
#pragma once
#include <cstddef>

#include "platform/mfc/ui/ui.h"
#include "standalone/shell/frame/NcCommandTexts.h"

struct NcButtonSet {
  UINT id;              // toolbar resource id
  const UINT* buttons;  // command ids in button order, 0 for a separator
  size_t count;
};
// Toolbars 128 "Standard", 150 "Draw", 152 "Edit", 160 "Path", 162 "OSnap", and image set 175.
extern const NcButtonSet kNcButtonSets[];
extern const size_t kNcButtonSetCount;
// The status bar's indicator texts.
extern const AFX_STRING_ROW kNcIndicatorTexts[];
extern const size_t kNcIndicatorTextCount;

// Registers the toolbars, the texts and the menus of the main frame (once).
void NcRegisterFrameResources();
