// The layout checks a program's tests run over every dialog template it registers, by name.
#pragma once
#include <string>

#include "platform/mfc/ui/TemplateCheck.h"

namespace kes::ui::testing {
struct NamedTemplateCheck {
  const char* name;
  std::string (*check)(const DlgTemplate&);
};

// No control cut off at the dialog's edges, no two controls overlapping (but where a group box or
// a tab control holds the other), every static text fitting its control at the dialog's font,
// every drop list's items shown whole in its closed box at the dialog's font, every radio group
// reached by Tab.
inline constexpr NamedTemplateCheck kTemplateLayoutChecks[] = {
    {"controls outside the dialog", ControlsOutsideDialog},
    {"controls overlapping", OverlappingControls},
    {"static texts not fitting", StaticTextsNotFitting},
    {"drop-list items not fitting", DropListItemsNotFitting},
    {"radio groups no key reaches", RadioGroupsNoKeyReaches},
};
}  // namespace kes::ui::testing
