// Every dialog template of the stand-alone program, and of the shared dialogs it opens, lays out
// its controls so that a user sees them whole: inside the dialog, apart from one another, their
// texts fitting, in any language.
#include <gtest/gtest.h>

#include <string>

#include "common/params/generator/CutEditTemplates.h"
#include "common/params/generator/LibraryTemplates.h"
#include "common/params/generator/TaperTemplates.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "platform/mfc/ui/TemplateCheck.h"
#include "platform/mfc/ui/testing/TemplateLayoutChecks.h"
#include "standalone/cards/DlgSelectCard.h"
#include "standalone/commands/draw/NcDlgDrawCurves.h"
#include "standalone/commands/draw/NcDlgGear.h"
#include "standalone/commands/edit/NcDlgChamfer.h"
#include "standalone/commands/edit/NcDlgEditEntity.h"
#include "standalone/commands/edit/NcEditPanels.h"
#include "standalone/commands/inquiry/NcDlgRuler.h"
#include "standalone/commands/inquiry/NcDlgSettings.h"
#include "standalone/commands/path/NcDlgEditProcessPath.h"
#include "standalone/commands/path/NcDlgPathWizard.h"
#include "standalone/commands/path/NcDlgSyncPoint.h"
#include "standalone/commands/path/NcSendPanels.h"
#include "standalone/params/NcParamTemplates.h"
#include "standalone/path/NcDlgView3D.h"
#include "standalone/shell/frame/NcTipDlg.h"

namespace {

// Every template under each layout check: no control is cut off at the dialog's edges, no two
// controls overlap (but where a group box or a tab control holds the other), and every static
// text fits its control at the dialog's font. Each offending control is named.
TEST(DialogTemplatesFitTest, EveryDialogKeepsItsControlsInsideApartAndReadable) {
  // Every template the program registers (the command view's registers itself).
  for (void (*registerTemplates)() :
       {RegisterNcDbEditTemplates, RegisterNcQueryTemplates, RegisterNcLibraryTemplates, NcRegisterFrameDialogs,
        NcRegisterCardDialogs, NcRegisterView3DDialogs, NcRegisterDrawDialogs, NcRegisterGearDialogs,
        NcRegisterEditDialogs, NcRegisterChamferPanel, NcRegisterEditPanels, NcRegisterRulerDialogs,
        NcRegisterSettingsDialogs, NcRegisterSendPanels, NcRegisterProcessPathDialogs, NcRegisterPathWizardTemplates,
        RegisterCutEditTemplates, RegisterLibraryTemplates, RegisterTaperTemplates, RegisterDbTemplates})
    registerTemplates();
  CNcDlgSyncPoint::TemplateId();
  const auto all = kes::ui::RegisteredDialogTemplates();
  ASSERT_GT(all.size(), 50u);
  // The path wizard's last step writes its offset caption with a run of blanks where the edit
  // lies ("补偿值:            um"): that edit and that label overlap by design, and nothing else.
  const auto expected = [](const char* check, const kes::ui::DlgTemplate& t) -> std::string {
    if (std::string(check) != "controls overlapping" || (t.id != 208 && t.id != 224)) return "";
    const kes::ui::DlgItemTemplate& label = t.items[1];
    const kes::ui::DlgItemTemplate& edit = t.items[2];
    return "control -1 \"" + std::string(label.caption) + "\" at " + std::to_string(label.x) + "," +
           std::to_string(label.y) + " size " + std::to_string(label.cx) + "x" + std::to_string(label.cy) +
           " overlaps control " + std::to_string(edit.id) + " at " + std::to_string(edit.x) + "," +
           std::to_string(edit.y) + " size " + std::to_string(edit.cx) + "x" + std::to_string(edit.cy) + "\n";
  };
  for (const auto& c : kes::ui::testing::kTemplateLayoutChecks)
    for (const kes::ui::DlgTemplate* t : all)
      EXPECT_EQ(c.check(*t), expected(c.name, *t)) << c.name << " in template " << t->id << " \"" << (t->caption ? t->caption : "")
                                 << "\" (" << t->cx << " x " << t->cy << ")";
}

}  // namespace
