#include "plugin/commands/edit/CmdEditTaperPath.h"

#include <memory>

#include "platform/cad/AcutPrint.h"
#include "plugin/core/LangStrings.h"
#include "plugin/menus/UsageLog.h"
#include "plugin/params/dialogs/DlgCmdHS4AxisParamExNew.h"
#include "plugin/path/AcDbPath4AxisNew.h"

namespace {
const char kDropHole[] = "\n无法修改落料孔轨迹!";
}  // namespace

CCmdEditTaperPath::~CCmdEditTaperPath() { Close(); }

void CCmdEditTaperPath::Close() {
  if (m_pPath == nullptr) return;
  m_pPath->unhighlight();
  m_pPath->close();
  m_pPath = nullptr;
}

bool CCmdEditTaperPath::SelectPath() {
  for (;;) {
    acutPrintf("\n%s", static_cast<const char*>(g_pLangStrings->m_strPromptSelectPathToModify));
    ads_name ss;
    const int rc = acedSSGet(":S", nullptr, nullptr, nullptr, ss);
    if (rc == RTCAN) return false;
    if (rc != RTNORM) continue;
    ads_name ent;
    AcDbObjectId id;
    const bool named = acedSSName(ss, 0, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk;
    acedSSFree(ss);
    AcDbEntity* e = nullptr;
    if (!named || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || e == nullptr) continue;
    if (e->isA() == CAcDbPath4AxisNew::desc()) {
      CAcDbPath4AxisNew* p = static_cast<CAcDbPath4AxisNew*>(e);
      if (p->m_bIsDropHole) {
        acutPrintf(kDropHole);
      } else if (p->upgradeOpen() == Acad::eOk) {
        // Written by the dialog and the regeneration: open for writing from here on.
        m_pPath = p;
        m_pPath->highlight();
        return true;
      }
    }
    e->close();
  }
}

void CCmdEditTaperPath::RunCommand() {
  if (!SelectPath()) {
    LogUsage_EditTaperPath(1);
    return;
  }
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
  const bool ok = m_pPath->Calc_Track();
  Close();
  if (ok) acedPostCommand("_regenall ");
  LogUsage_EditTaperPath(ok ? 2 : 1);
}
