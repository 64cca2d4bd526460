/*
 * Sends taper and plane paths together as one task. The card dialog supplies the target and the
 * options, the pick loop fills m_arrPathId, and the later steps reopen those ids for read.
 * Entities stay open only while one method works on them, so between steps the selection exists as
 * ids alone. The task file must be written before the controller is started on it.
 */
#include "plugin/send/CmdSendTask4Axis.h"

#include "common/cards/CardStatus.h"
#include "platform/cad/ed/ed.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/send/CmdSendTask2.h"
#include "plugin/send/DlgSelectCard.h"
#include "plugin/send/SendSteps.h"
#include "plugin/taskio/TaperTaskWriter.h"

namespace {
constexpr LPCTSTR kNo3BForTaper = "\n锥度轨迹无法生成3B代码！";
}  // namespace

CCmdSendTask4Axis::CCmdSendTask4Axis() : m_bMode(0), m_bNoPauseAtTiaoBu(0), m_doLimitSpeed(0.0) {}

CCmdSendTask4Axis::~CCmdSendTask4Axis() { m_arrPathId.RemoveAll(); }

void CCmdSendTask4Axis::Run() {
  CDlgSelectCard dlg(CardTemplateOfLanguage(g_pGlobalParam->m_dwLanguageID), nullptr);
  if (dlg.DoModal() != IDOK) return;
  const int card = dlg.m_nCard;
  m_bMode = dlg.m_bMode;
  m_bNoPauseAtTiaoBu = dlg.m_bNoPauseAtTiaoBu;
  m_doLimitSpeed = dlg.m_doLimitSpeed;
  // A kind-2 task has no 3B form; the choice must not pass as card -2 either.
  if (card == -2) {
    acutPrintf("%s", kNo3BForTaper);
    return;
  }
  if (!SelectPaths()) return;

  if (card == -1) {
    WriteTsk(dlg.m_strFile);
    OpenFolderInShell(dlg.m_strFolder);
    return;
  }
  // Only numbers from 0 up have a work file and a controller; -2 and -1 have returned above.
  if (card < 0) return;
  if (!WriteTsk(WorkTaskFile(card))) return;
  if (g_pGlobalParam->m_dwOemSkin == 50) WriteHF3BitIni();
  HandOverTask(card, PluginTexts(), MinimiseHost, ControllerProgram::QuorlanTaper);
}

bool CCmdSendTask4Axis::SelectPaths() {
  m_arrPathId.RemoveAll();
  for (;;) {
    AcDbObjectId id;
    const PickResult picked = PickOneEntity(nullptr, id);
    if (picked == ePickCancelled) return false;
    // Any result other than a pick or a cancel ends the loop normally, and the size check below
    // decides whether there is something to send.
    if (picked != ePickMade) break;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || !ent) continue;
    if (IsAnySendablePath(ent)) {
      ent->highlight();
      m_arrPathId.Add(id);
    }
    ent->close();
  }
  return m_arrPathId.GetSize() > 0;
}

bool CCmdSendTask4Axis::WriteTsk(CString file) {
  CEntityPtrArray paths;
  for (int k = 0; k < m_arrPathId.GetSize(); ++k) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, m_arrPathId[k], AcDb::kForRead) != Acad::eOk || !ent) continue;
    // An accepted entity stays open past this loop; the callback or the sweep after the writer
    // closes it.
    if (IsAnySendablePath(ent)) paths.Add(ent);
    else ent->close();
  }
  TaperTaskOptions options;
  options.bJumpRecord = true;
  options.bMerge = m_bMode;
  options.doJumpSpeed = m_doLimitSpeed;
  // Closing the entity and clearing its entry belong together: the null keeps the sweep below from
  // closing the same opening a second time.
  options.onPathWritten = [&paths](AcDbEntity* ent) {
    ent->unhighlight();
    ent->close();
    // One entry per write: a path picked twice was opened twice.
    for (int k = 0; k < paths.GetSize(); ++k)
      if (paths[k] == ent) {
        paths[k] = nullptr;
        break;
      }
  };
  const TaskWriteResult result = WriteTaperTaskFile(file, paths, options);
  // What is still non-null here was not reported as written, so it is closed without touching its
  // highlight.
  for (int k = 0; k < paths.GetSize(); ++k)
    if (paths[k]) paths[k]->close();
  return result == eTaskWritten;
}

void CCmdSendTask4Axis::WriteHF3BitIni() {
  for (int k = static_cast<int>(m_arrPathId.GetSize()) - 1; k >= 0; --k) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, m_arrPathId[k], AcDb::kForRead) != Acad::eOk || !ent) continue;
    if (IsTaperPathEx(ent)) {
      auto* p = static_cast<CAcDbPath4AxisEx*>(ent);
      // The pass parameters are reached differently in each path class, so the update gets a pass
      // count and an accessor. The accessor refers to the open entity and is valid only until the
      // close below.
      UpdateHF3BitIni(p->m_GY_nTimes, [p](int pass) -> const CTrackParam& { return p->m_GY_oTrackParam[pass]; });
    } else if (IsTaperPathNew(ent)) {
      auto* p = static_cast<CAcDbPath4AxisNew*>(ent);
      UpdateHF3BitIni(p->m_GY_nTimes, [p](int pass) -> const CTrackParam& { return p->m_GY_oTrackParam[pass]; });
    } else if (IsPlanePathEntity(ent)) {
      auto* p = static_cast<CAcDbPath*>(ent);
      UpdateHF3BitIni(p->m_GY_nTimes, [p](int pass) -> const CTrackParam& { return p->TrackParam(pass); });
    }
    ent->close();
  }
}
