// Checks over the registered dialog templates (for the programs' tests).
#pragma once
#include <string>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"

namespace kes::ui {
// The height of a closed combo box in dialog units (a template gives the height of its open list).
constexpr int kClosedComboHeight = 12;

// Every registered template, in the order of their ids.
std::vector<const DlgTemplate*> RegisteredDialogTemplates();
// The controls of a template that reach beyond its dialog's edges, one line each ("control 1201
// at 190,100 size 59x14 reaches x 249 of 233"); empty when every control lies inside. A dialog
// sized to fit (cx or cy 0) and a control without a rectangle lie inside; a combo box counts
// with its closed height (a template gives the height of its open list).
std::string ControlsOutsideDialog(const DlgTemplate& t);
// The pairs of shown controls of a template that overlap, one line each ("control 194 \"mm\" at
// 102,36 size 15x10 overlaps control 193 ..."); empty when none does. A group box may hold
// controls wholly inside it; controls of one kind in one place are alternates (the dialog shows
// one of them); controls hidden in the template and controls without a rectangle do not count;
// a combo box counts with its closed height.
std::string OverlappingControls(const DlgTemplate& t);
// The shown static texts of a template wider or taller, at the dialog's font, than their
// controls (each line of the text on a line of its own), one line each; empty when all fit.
std::string StaticTextsNotFitting(const DlgTemplate& t);
}  // namespace kes::ui
