/*
 * Picks plane paths for the five-motor task, asks for a step length and speed between neighbouring
 * picks, and writes the result to a card's work file, a chosen file or a 3B program. Run fixes the
 * target first, then picks, then writes. Each write opens the picked paths again from their ids
 * and lets the writer close them one by one through a callback, after which the paths still open
 * are closed.
 */
#include "plugin/send/CmdSendTaskMotor5.h"

#include <vector>

#include "common/cards/CardStatus.h"
#include "platform/cad/ed/ed.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/send/CmdSendTask2.h"
#include "plugin/send/DlgMotor5Point.h"
#include "plugin/send/DlgSelectCard.h"
#include "plugin/taskio/Motor5TaskWriter.h"
#include "plugin/send/SendSteps.h"

namespace {
typedef CArray<CAcDbPath*, CAcDbPath*> PathArray;

// The callback holds a reference to the array, so it may be called only while the caller's array
// lives. The null it leaves keeps CloseRest from closing the same path again.
std::function<void(CAcDbPath*)> Finisher(PathArray& paths) {
  return [&paths](CAcDbPath* path) {
    path->unhighlight();
    path->close();
    // One entry per write: a path picked twice was opened twice.
    for (int k = 0; k < paths.GetSize(); ++k)
      if (paths[k] == path) {
        paths[k] = nullptr;
        break;
      }
  };
}

void CloseRest(PathArray& paths) {
  for (int k = 0; k < paths.GetSize(); ++k)
    if (paths[k]) paths[k]->close();
}
}  // namespace

CCmdSendTaskMotor5::CCmdSendTaskMotor5() : m_bDrubek(0), m_bMode(0), m_nCard(0) {}

CCmdSendTaskMotor5::~CCmdSendTaskMotor5() = default;

void CCmdSendTaskMotor5::Run() {
  CDlgSelectCard dlg(CardTemplateOfLanguage(g_pGlobalParam->m_dwLanguageID), nullptr);
  if (dlg.DoModal() != IDOK) return;
  const int card = dlg.m_nCard;
  m_bMode = dlg.m_bMode;
  if (!SelectPaths()) return;
  m_nCard = card;

  if (card == -1) {
    WriteTsk(dlg.m_strFile);
    OpenFolderInShell(dlg.m_strFolder);
    return;
  }
  if (card == -2) {
    Write3B(dlg.m_strFile);
    OpenFolderInShell(dlg.m_strFolder);
    return;
  }
  if (card < 0) return;
  if (!WriteTsk(WorkTaskFile(card))) return;
  HandOverTask(card, PluginTexts(), MinimiseHost, m_bDrubek ? ControllerProgram::Drubek : ControllerProgram::Quorlan);
}

bool CCmdSendTaskMotor5::SelectPaths() {
  resbuf* filter = acutBuildList(RTDXF0, "VOSKPATH", 0);
  bool result = true;
  for (;;) {
    AcDbObjectId id;
    const PickResult picked = PickOneEntity(filter, id);
    // Cancelling turns the result false and leaves through the break below; other endings keep
    // true, even with nothing picked.
    if (picked == ePickCancelled) result = false;
    if (picked != ePickMade) break;
    if (!AcceptTrackedPlanePath(id)) continue;
    // Three accepted picks give two steps: step 0 lies between paths 0 and 1, step 1 between paths
    // 1 and 2.
    if (m_arrPathId.GetSize() > 0) {
      CDlgMotor5Point step;
      step.DoModal();
      m_arrStepLength.Add(step.m_doLength);
      m_arrStepSpeed.Add(step.m_doSpeed);
    }
    m_arrPathId.Add(id);
  }
  acutRelRb(filter);
  return result;
}

CAcDbPath* CCmdSendTaskMotor5::OpenPath(int index) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, m_arrPathId[index], AcDb::kForRead) != Acad::eOk || !obj) return nullptr;
  if (obj->isA() == CAcDbPath::desc()) return static_cast<CAcDbPath*>(obj);
  obj->close();
  return nullptr;
}

// A path that can't be opened stays as a null entry, so entry k is still pick k and matches the
// steps.
void CCmdSendTaskMotor5::OpenAll(PathArray& paths) {
  for (int k = 0; k < m_arrPathId.GetSize(); ++k) paths.Add(OpenPath(k));
}

bool CCmdSendTaskMotor5::WriteTsk(CString file) {
  PathArray paths;
  OpenAll(paths);
  std::vector<Motor5Step> steps;
  for (int k = 0; k < m_arrStepLength.GetSize() && k < m_arrStepSpeed.GetSize(); ++k)
    steps.push_back(Motor5Step{m_arrStepLength[k], m_arrStepSpeed[k]});
  std::vector<INT> positions;
  const TaskWriteResult result = WriteMotor5TaskFiles(file, paths, steps, Finisher(paths), &positions);
  CloseRest(paths);
  // The positions of an earlier write are replaced, not extended.
  m_arrStepPos.RemoveAll();
  for (INT p : positions) m_arrStepPos.Add(p);
  // Nothing picked: nothing was moved or written, and the user hears why no task went out.
  if (result == eTaskNothingToWrite) acutPrintf("%s", (LPCTSTR)g_pLangStrings->m_strErrCreateTaskFile);
  return result == eTaskWritten;
}

bool CCmdSendTaskMotor5::Write3B(CString file) {
  PathArray paths;
  OpenAll(paths);
  const TaskWriteResult result = Write3BProgram(file, paths, Finisher(paths));
  CloseRest(paths);
  return result == eTaskWritten;
}
