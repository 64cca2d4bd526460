// Every dialog template of the module, and of the shared dialogs it opens, keeps its controls
// inside the dialog: none is cut off at the dialog's edges, in any language.
#include <gtest/gtest.h>

#include <string>

#include "common/params/generator/CutEditTemplates.h"
#include "common/params/generator/LibraryTemplates.h"
#include "common/params/generator/TaperTemplates.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "platform/mfc/ui/TemplateCheck.h"
#include "plugin/aids/DlgTaperCalculator_New.h"
#include "plugin/autoprog/AutoprogTemplates.h"
#include "plugin/autoprog/DlgCmdCreateCountersinkEx.h"
#include "plugin/commands/create/DlgCmdEditDuiDao.h"
#include "plugin/commands/edit/DlgCmdEditClearAngle.h"
#include "plugin/commands/edit/DlgCmdEditGraftPoint.h"
#include "plugin/commands/edit/DlgCmdEditOffsetNode.h"
#include "plugin/commands/edit/DlgCmdEditRepairePoint.h"
#include "plugin/commands/edit/DlgCmdSelvar_EditLeadLine.h"
#include "plugin/menus/DlgCmdSettingEx.h"
#include "plugin/params/dialogs/DlgCmdAutoPath_LeadType.h"
#include "plugin/params/dialogs/DlgCmdCreateCountersink.h"
#include "plugin/params/dialogs/DlgCmdEditPathEx.h"
#include "plugin/params/dialogs/DlgCmdVariableTaper.h"
#include "plugin/params/dialogs/DlgEditParamAssis.h"
#include "plugin/params/dialogs/EditPathTemplates.h"
#include "plugin/params/dialogs/HSParamTemplates.h"
#include "plugin/params/dialogs/TaperParamTemplates.h"
#include "plugin/params/generator/Path3BitTemplates.h"
#include "plugin/procdb/makers/BrowserTemplate.h"
#include "plugin/procdb/makers/KtTemplate.h"
#include "plugin/procdb/makers/VarsenTemplates.h"
#include "plugin/send/DlgCmdEditPlanLine.h"
#include "plugin/send/DlgSelectCard.h"
#include "plugin/send/DlgSelectCardEx.h"
#include "plugin/send/DlgSortDialogs.h"
#include "plugin/shell/DlgAbout.h"

namespace {

TEST(DialogTemplatesFitTest, EveryControlOfEveryDialogLiesInsideIt) {
  for (void (*registerTemplates)() :
       {RegisterTaperParamTemplates, RegisterLeadTypeTemplate, RegisterEditPathExTemplates, RegisterParamAssisTemplate,
        RegisterVariableTaperTemplate, RegisterEditPathTemplates, RegisterHSParamTemplates, RegisterCountersinkTemplates,
        RegisterAutoprogTemplates, RegisterCountersinkExTemplates, RegisterKtTemplate, RegisterBrowserTemplate,
        RegisterVarsenTemplates, RegisterSortDialogTemplates, RegisterSelectCardTemplates, RegisterEditPlanLineTemplates,
        RegisterSelectCardExTemplates, RegisterOffsetNodeTemplate, RegisterRepairePointTemplate,
        RegisterClearAngleTemplate, RegisterGraftPointTemplate, RegisterSelvarLeadLineTemplate, RegisterDuiDaoTemplates,
        RegisterDlgTemplate_SettingEx, RegisterDlgTemplates_About, RegisterDlgTemplate_TaperCalculator,
        RegisterPath3BitTemplates, RegisterCutEditTemplates, RegisterLibraryTemplates, RegisterTaperTemplates,
        RegisterDbTemplates})
    registerTemplates();
  const auto all = kes::ui::RegisteredDialogTemplates();
  ASSERT_GT(all.size(), 50u);
  for (const kes::ui::DlgTemplate* t : all)
    EXPECT_EQ(kes::ui::ControlsOutsideDialog(*t), "")
        << "template " << t->id << " \"" << (t->caption ? t->caption : "") << "\" (" << t->cx << " x " << t->cy << ")";
}

}  // namespace
