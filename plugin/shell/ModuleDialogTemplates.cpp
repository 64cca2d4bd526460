/*
 * Registers the dialog templates of many subsystems in one pass. The work is a constant array of
 * function pointers, each to a function without arguments or result that puts its own dialog's
 * templates in place, and RegisterModuleDialogTemplates calls them one after another. The about
 * box entry, for example, registers templates 100 and 101. The group comments in the array serve
 * the reader only; at run time it is one flat list.
 */
#include "plugin/shell/ModuleDialogTemplates.h"

#include "common/params/generator/CutEditTemplates.h"
#include "common/params/generator/LibraryTemplates.h"
#include "common/params/generator/TaperTemplates.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "plugin/aids/CmdCalcFee.h"
#include "plugin/aids/CmdListIsoLabel.h"
#include "plugin/aids/DlgCmdConeCalcPages.h"
#include "plugin/aids/DlgCmdDrawGear.h"
#include "plugin/aids/DlgCmdDrawGearSpline.h"
#include "plugin/aids/DlgCmdDrawTuLun.h"
#include "plugin/aids/DlgEntText.h"
#include "plugin/aids/DlgTaperCalculator_New.h"
#include "plugin/aids/IsoImport.h"
#include "plugin/aids/SpecialCurves.h"
#include "plugin/autoprog/AutoprogTemplates.h"
#include "plugin/autoprog/DlgCmdCreateCountersinkEx.h"
#include "plugin/commands/create/DlgCmdEditDuiDao.h"
#include "plugin/commands/edit/DlgCmdEditClearAngle.h"
#include "plugin/commands/edit/DlgCmdEditGraftPoint.h"
#include "plugin/commands/edit/DlgCmdEditOffsetNode.h"
#include "plugin/commands/edit/DlgCmdEditRepairePoint.h"
#include "plugin/commands/edit/DlgCmdEditTimeWait.h"
#include "plugin/commands/edit/DlgCmdEditWireChangePathEx.h"
#include "plugin/commands/edit/DlgCmdSelvar_EditLeadLine.h"
#include "plugin/curvetools/DlgConfigClearAngle.h"
#include "plugin/menus/DlgCmdSettingEx.h"
#include "plugin/params/dialogs/DlgCmdAutoPath_LeadType.h"
#include "plugin/params/dialogs/DlgCmdCreateCountersink.h"
#include "plugin/params/dialogs/DlgCmdEditLeadPath.h"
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
#include "plugin/send/DlgMotor5Point.h"
#include "plugin/send/DlgSelectCard.h"
#include "plugin/send/DlgSelectCardEx.h"
#include "plugin/send/DlgSortDialogs.h"
#include "plugin/shell/DlgAbout.h"

namespace {
// The registrations, by subsystem.
void (*const kRegistrations[])() = {
    // drawing aids and calculators
    RegisterDlgTemplates_SpecialCurves, RegisterDrawGearTemplates, RegisterDrawGearSplineTemplates,
    RegisterDlgTemplates_TuLun, RegisterDlgTemplates_EntText, RegisterDlgTemplates_ConeCalc,
    RegisterDlgTemplate_TaperCalculator, RegisterDlgTemplates_CalcFee, RegisterDlgTemplates_ConfigClearAngle,
    RegisterDlgTemplates_LoadIso, RegisterDlgTemplates_ListIsoLabel,
    // path parameters and taper
    RegisterTaperParamTemplates, RegisterLeadTypeTemplate, RegisterEditPathExTemplates, RegisterParamAssisTemplate,
    RegisterVariableTaperTemplate, RegisterEditPathTemplates, RegisterHSParamTemplates, RegisterCountersinkTemplates,
    RegisterEditLeadPathTemplate, RegisterPath3BitTemplates,
    // special tasks, edit and create commands
    RegisterAutoprogTemplates, RegisterCountersinkExTemplates, RegisterOffsetNodeTemplate, RegisterRepairePointTemplate,
    RegisterClearAngleTemplate, RegisterGraftPointTemplate, RegisterSelvarLeadLineTemplate, RegisterDuiDaoTemplates,
    RegisterTimeWaitTemplate, RegisterWireChangeTemplate,
    // process databases
    RegisterKtTemplate, RegisterBrowserTemplate, RegisterVarsenTemplates,
    // sending and cards
    RegisterSortDialogTemplates, RegisterSelectCardTemplates, RegisterEditPlanLineTemplates,
    RegisterSelectCardExTemplates, RegisterMotor5PointTemplate,
    // menus and the module's own
    RegisterDlgTemplate_SettingEx, RegisterDlgTemplates_About,
    // the shared dialogs
    RegisterCutEditTemplates, RegisterLibraryTemplates, RegisterTaperTemplates, RegisterDbTemplates,
};
}  // namespace

// A new dialog joins this pass by having its header included above and its registration function
// added to the list. Nothing reports one that was left out: the code still compiles and the loop
// simply does not call it. The about box would still open in that case, because its constructor
// registers its templates when they are missing, but a check relying on this function would not
// see them.
void RegisterModuleDialogTemplates() {
  // The array's length follows from its entries, so there is no count to keep in step. Each entry
  // is called without a test and must not be null. No result comes back, so a failure inside a
  // registration is not seen here.
  for (void (*registration)() : kRegistrations) registration();
}
