// The main frame's menus as data: the English main menu 212, the Chinese main menu 128, the
// drop-down menus of the toolbar buttons, and the frame's accelerator table.
#pragma once
#include <cstddef>

#include "platform/mfc/ui/ui.h"

constexpr UINT kNcMenuChinese = 128;
constexpr UINT kNcMenuEnglish = 212;

extern const kes::ui::MenuTemplate kNcMenus[];
extern const size_t kNcMenuCount;

// Registers every menu template above.
void NcRegisterMenus();

// The drop-down menu of a toolbar button by language (0 when the button has none).
UINT NcDropDownMenu(UINT buttonId, bool chinese);

struct NcAccelerator {
  BYTE virt;  // FCONTROL, FSHIFT, FALT
  WORD key;   // virtual key
  UINT cmd;
};
constexpr BYTE kNcAccelShift = 0x04, kNcAccelControl = 0x08, kNcAccelAlt = 0x10;
extern const NcAccelerator kNcAccelerators[];
extern const size_t kNcAcceleratorCount;
// The command of a key with its modifiers, 0 when none.
UINT NcFindAccelerator(WORD key, bool control, bool shift, bool alt);
// Whether the command is one of the Edit menu's clipboard commands (cut, copy, paste), whose keys
// an edit field with the focus takes itself.
bool NcIsClipboardCommand(UINT cmd);
