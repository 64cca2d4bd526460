// Every dialog template of the stand-alone program, and of the shared dialogs it opens, keeps its
// controls inside the dialog: none is cut off at the dialog's edges, in any language.
#include <gtest/gtest.h>

#include <string>

#include "common/params/generator/CutEditTemplates.h"
#include "common/params/generator/LibraryTemplates.h"
#include "common/params/generator/TaperTemplates.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "platform/mfc/ui/TemplateCheck.h"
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

TEST(DialogTemplatesFitTest, EveryControlOfEveryDialogLiesInsideIt) {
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
  for (const kes::ui::DlgTemplate* t : all)
    EXPECT_EQ(kes::ui::ControlsOutsideDialog(*t), "")
        << "template " << t->id << " \"" << (t->caption ? t->caption : "") << "\" (" << t->cx << " x " << t->cy << ")";
}

}  // namespace
