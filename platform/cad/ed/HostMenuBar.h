// The host's menu bar on the desktop: the pop-ups the automation model has on its menu bar,
// shown over the main window; a chosen item runs its macro on the command line.
#pragma once
#include <string>
#include <vector>

#include "platform/mfc/ui/UiDriver.h"

namespace kes::ui {
class X11Driver;
}

namespace kes::ed {
// The command-line input a menu macro gives: each "^C" at its start cancels (one Esc for them
// all), a space or ';' ends the text before it (Enter when nothing came before it), and text
// left at the end is handed over as if Enter followed.
std::vector<kes::ui::Input> MacroInputs(const std::string& macro);
// Puts the menu bar over the desktop's main window and the toolbars beside it, kept up to date
// with the automation model.
void ShowHostMenuBar(kes::ui::X11Driver& desktop);
}  // namespace kes::ed
