// The status-line and tooltip texts of the command ids ("status\ntooltip"), as data.
#pragma once
#include <cstddef>

#include "platform/mfc/ui/ui.h"

// Sorted by id. A text without a line break has no separate tooltip.
extern const AFX_STRING_ROW kNcFlyByTexts[];
extern const size_t kNcFlyByTextCount;

// The status-line part of a command's text ("" when the id has none).
CString NcStatusLineText(UINT id);
// The tooltip part of a command's text ("" when it has none).
CString NcToolTipText(UINT id);
