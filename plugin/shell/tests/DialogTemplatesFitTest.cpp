// Every dialog template of the module, and of the shared dialogs it opens, keeps its controls
// inside the dialog: none is cut off at the dialog's edges, in any language.
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/ui/TemplateCheck.h"
#include "plugin/shell/ModuleDialogTemplates.h"

namespace {

TEST(DialogTemplatesFitTest, EveryControlOfEveryDialogLiesInsideIt) {
  // What the module registers when it is loaded.
  RegisterModuleDialogTemplates();
  const auto all = kes::ui::RegisteredDialogTemplates();
  ASSERT_GT(all.size(), 50u);
  for (const kes::ui::DlgTemplate* t : all)
    EXPECT_EQ(kes::ui::ControlsOutsideDialog(*t), "")
        << "template " << t->id << " \"" << (t->caption ? t->caption : "") << "\" (" << t->cx << " x " << t->cy << ")";
}

}  // namespace
