// Checks over the registered dialog templates (for the programs' tests).
#pragma once
#include <string>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"

namespace kes::ui {
// Every registered template, in the order of their ids.
std::vector<const DlgTemplate*> RegisteredDialogTemplates();
// The controls of a template that reach beyond its dialog's edges, one line each ("control 1201
// at 190,100 size 59x14 reaches x 249 of 233"); empty when every control lies inside. A dialog
// sized to fit (cx or cy 0) and a control without a rectangle lie inside; a combo box counts
// with its closed height (a template gives the height of its open list).
std::string ControlsOutsideDialog(const DlgTemplate& t);
}  // namespace kes::ui
