// Where the modeless panels of the editing, path and send commands appear: the lower right corner
// of the main window, keeping their size.
#pragma once

#include "platform/mfc/ui/Wnd.h"

// The panel's top-left for a panel of the given size in a main window with the given screen rectangle:
// x = right - width, y = bottom - height - 55.
CPoint NcPanelLowerRight(const RECT& mainWnd, int panelWidth, int panelHeight);

// Moves the panel there (screen pixels). Does nothing without a main window.
void NcPlacePanelLowerRight(CWnd* panel, CWnd* mainWnd);
