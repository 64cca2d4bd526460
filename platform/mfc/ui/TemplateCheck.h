// Checks over the registered dialog templates (for the programs' tests).
#pragma once
#include <string>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"

namespace kes::ui {
// The height of a closed combo box in dialog units (a template gives the height of its open list).
constexpr int kClosedComboHeight = 12;
// The width in pixels of a closed combo box's arrow button (a scroll bar's width).
constexpr int kComboArrowWidth = 17;

// Every registered template, in the order of their ids.
std::vector<const DlgTemplate*> RegisteredDialogTemplates();
// The controls of a template that reach beyond its dialog's edges, one line each ("control 1201
// at 190,100 size 59x14 reaches x 249 of 233"); empty when every control lies inside. A dialog
// sized to fit (cx or cy 0) and a control without a rectangle lie inside; a combo box counts
// with its closed height (a template gives the height of its open list).
std::string ControlsOutsideDialog(const DlgTemplate& t);
// The pairs of shown controls of a template that overlap, one line each ("control 194 \"mm\" at
// 102,36 size 15x10 overlaps control 193 ..."); empty when none does. A group box or a tab control
// may hold controls wholly inside it; controls of one kind in one place are alternates (the dialog
// shows one of them); controls hidden in the template and controls without a rectangle do not
// count; a combo box counts with its closed height.
std::string OverlappingControls(const DlgTemplate& t);
// The shown static texts of a template that do not fit their controls at the dialog's font, one
// line each; empty when all fit. A text starts a line at each line break; a left, centred or right
// aligned text also wraps onto a further line where its next word would run past the control
// (after spaces, or between two CJK characters), so it fits when its lines fit in the control's
// width and height. A word wider than the control does not fit; nor does a line of a text that
// does not wrap (SS_LEFTNOWORDWRAP, SS_SIMPLE) wider than it.
std::string StaticTextsNotFitting(const DlgTemplate& t);
// The items of the shown drop lists of a template (their initial items) that the closed box cannot
// show whole at the dialog's font, one line each; empty when all fit. The box shows its item
// beside its arrow button.
std::string DropListItemsNotFitting(const DlgTemplate& t);
// The radio groups of a template that no key reaches: a group (from a control with WS_GROUP up to
// the next) whose radio buttons have no WS_TABSTOP, so Tab never enters it. One line each; empty
// when every group has its tab stop.
std::string RadioGroupsNoKeyReaches(const DlgTemplate& t);
}  // namespace kes::ui
