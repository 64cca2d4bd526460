/*
 * Lets the user pick one taper path, change its parameters in a modal dialog and have it
 * recalculated. The pick leaves the path open for writing and highlighted in m_pPath until Close.
 * A snapshot taken before the dialog lets KeepEditedTaperPath deal with a result that is not to be
 * kept.
 */
#include "plugin/commands/edit/CmdEditTaperPath.h"

#include <memory>

#include "platform/cad/AcutPrint.h"
#include "plugin/curvetools/PickPath.h"
#include "plugin/core/LangStrings.h"
#include "plugin/commands/edit/TaperPathSnapshot.h"
#include "plugin/core/UsageLog.h"
#include "plugin/params/dialogs/DlgCmdHS4AxisParamExNew.h"
#include "plugin/path/AcDbPath4AxisNew.h"

namespace {
const char kDropHole[] = "\n无法修改落料孔轨迹!";
}  // namespace

CCmdEditTaperPath::~CCmdEditTaperPath() { Close(); }

// Clearing the pointer makes a second call harmless, so the destructor can follow a run that has
// already closed the path.
void CCmdEditTaperPath::Close() {
  if (m_pPath == nullptr) return;
  m_pPath->unhighlight();
  m_pPath->close();
  m_pPath = nullptr;
}

bool CCmdEditTaperPath::SelectPath() {
  AcDbEntity* e = PickOneEntity(g_pLangStrings->m_strPromptSelectPathToModify, nullptr, [](AcDbEntity* ent) {
    if (ent->isA() != CAcDbPath4AxisNew::desc()) return false;
    if (static_cast<CAcDbPath4AxisNew*>(ent)->m_bIsDropHole) {
      acutPrintf(kDropHole);
      return false;
    }
    // Written by the dialog and the regeneration: open for writing from here on.
    return ent->upgradeOpen() == Acad::eOk;
  });
  if (e == nullptr) return false;
  m_pPath = static_cast<CAcDbPath4AxisNew*>(e);
  m_pPath->highlight();
  return true;
}

void CCmdEditTaperPath::RunCommand() {
  if (!SelectPath()) {
    LogUsage_EditTaperPath(1);
    return;
  }
  // The dialog writes into the path: what it was is kept for passes that are not to be kept.
  CTaperPathSnapshot before;
  before.Take(*m_pPath);
  std::unique_ptr<CDlgTaperParamNew> dlg = CreateTaperParamDialog();
  dlg->m_pPath = m_pPath;
  dlg->m_b3Bit = 0;
  dlg->m_nTaperKind = m_pPath->m_nTaperType;
  dlg->m_bClockWise = m_pPath->m_bClockWise;
  dlg->m_bEditMode = true;
  if (dlg->DoModal() != IDOK) {
    Close();
    LogUsage_EditTaperPath(1);
    return;
  }
  bool ok = m_pPath->Calc_Track();
  // Reached only when Calc_Track succeeded. Just a kept result posts the regeneration and logs 2,
  // and the path is closed before that.
  if (ok && !KeepEditedTaperPath(*m_pPath, before)) ok = false;
  Close();
  if (ok) acedPostCommand("_regenall ");
  LogUsage_EditTaperPath(ok ? 2 : 1);
}
