/*
 * Sends picked plane paths to a machine card or saves them to a file. Run takes the target and
 * options from the dialog, lets SelectPaths gather object ids, then branches on the card number:
 * -1 saves a task file, -2 a 3B file, other values write the card's task file and hand it over.
 * Between picking and writing just the ids are held. Each writer opens the paths for its own run,
 * and the paths are closed either as they are written or by CloseRest.
 */
#include "plugin/send/CmdSendTask2.h"

#include "common/cards/CardStatus.h"
#include "platform/cad/ed/ed.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/send/DlgSelectCard.h"
#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/send/SendSteps.h"

namespace {

typedef CArray<CAcDbPath*, CAcDbPath*> PathArray;

// Compares the exact class, so an object of a derived class is turned down too.
bool IsPlanePath(const AcDbObject* obj) { return obj && obj->isA() == CAcDbPath::desc(); }

// A written path loses its highlight and is closed.
void FinishPath(CAcDbPath* path, PathArray& paths) {
  path->unhighlight();
  path->close();
  // Clearing the slot keeps CloseRest from closing the same path a second time.
  for (int k = 0; k < paths.GetSize(); ++k)
    if (paths[k] == path) paths[k] = nullptr;
}

}  // namespace

void OpenFolderInShell(LPCTSTR folder) {
  // An empty or missing folder would leave the shell to open something else.
  if (!folder || !*folder) return;
  const DWORD attributes = GetFileAttributes(folder);
  // The invalid value has every bit set and would pass the directory test, so it is ruled out
  // first.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  ShellExecute(nullptr, "open", folder, nullptr, nullptr, SW_SHOWNORMAL);
}

CCmdSendTask2::CCmdSendTask2() : m_bDrubek(0), m_bMode(0), m_bNoPauseAtTiaoBu(0), m_doLimitSpeed(0.0) {}

CCmdSendTask2::~CCmdSendTask2() { Clear(); }

void CCmdSendTask2::Clear() {
  while (!m_listPath.IsEmpty()) delete m_listPath.RemoveHead();
  m_arrPathId.RemoveAll();
}

void CCmdSendTask2::Run() {
  CDlgSelectCard dlg(CardTemplateOfLanguage(g_pGlobalParam->m_dwLanguageID), nullptr);
  if (dlg.DoModal() != IDOK) return;
  const int card = dlg.m_nCard;
  m_bMode = dlg.m_bMode;
  m_bNoPauseAtTiaoBu = dlg.m_bNoPauseAtTiaoBu;
  m_doLimitSpeed = dlg.m_doLimitSpeed;

  if (!SelectPaths()) return;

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
  // The task file has to be complete before the hand-over; a failed write stops here and the
  // controller is not involved.
  if (!WriteTsk(WorkTaskFile(card))) return;
  if (g_pGlobalParam->m_dwOemSkin == 50) WriteHF3BitIni();
  HandOverTask(card, PluginTexts(), MinimiseHost, m_bDrubek ? ControllerProgram::Drubek : ControllerProgram::Quorlan);
}

bool CCmdSendTask2::SelectPaths() {
  Clear();
  // The filter is released after the loop, so the loop must be left by break and not by return.
  resbuf* filter = acutBuildList(RTDXF0, "VOSKPATH", 0);
  bool result = true;
  for (;;) {
    AcDbObjectId id;
    const PickResult picked = PickOneEntity(filter, id);
    // Cancel gives false; ending the selection normally gives true, even with nothing picked.
    if (picked == ePickCancelled) result = false;
    if (picked != ePickMade) break;
    // A path picked again is sent once only: its motion would otherwise be cut twice.
    bool already = false;
    for (int k = 0; k < m_arrPathId.GetSize() && !already; ++k) already = m_arrPathId[k] == id;
    if (already) {
      acutPrintf(g_pGlobalParam->m_dwLanguageID == 1 ? "\n该路径已选择, 只发送一次." : "\nPath already selected; it is sent once.");
    } else if (AcceptPick(id)) {
      m_arrPathId.Add(id);
    }
  }
  acutRelRb(filter);
  return result;
}

bool CCmdSendTask2::AcceptPick(AcDbObjectId id) { return AcceptTrackedPlanePath(id); }

CAcDbPath* CCmdSendTask2::OpenPath(int index) {
  if (index < 0 || index >= m_arrPathId.GetSize()) return nullptr;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, m_arrPathId[index], AcDb::kForRead) != Acad::eOk || !obj) return nullptr;
  if (IsPlanePath(obj)) return static_cast<CAcDbPath*>(obj);
  // The caller gets null and could not close a rejected object itself. A path that is returned
  // stays open, and closing it is the caller's duty.
  obj->close();
  return nullptr;
}

void CCmdSendTask2::OpenAll(PathArray& paths) {
  // Null entries are kept, so position k here matches m_arrPathId[k].
  for (int k = 0; k < m_arrPathId.GetSize(); ++k) paths.Add(OpenPath(k));
}

void CCmdSendTask2::CloseRest(PathArray& paths) {
  for (int k = 0; k < paths.GetSize(); ++k)
    if (paths[k]) paths[k]->close();
  paths.RemoveAll();
}

bool CCmdSendTask2::WriteTsk(LPCTSTR file) {
  PathArray paths;
  OpenAll(paths);
  PlaneTaskOptions options;
  options.nSelected = static_cast<int>(m_arrPathId.GetSize());
  options.bMerge = m_bMode;
  options.bNoPause = m_bNoPauseAtTiaoBu;
  options.doJumpSpeed = m_doLimitSpeed;
  // The callback holds a reference to the local array, which therefore has to outlive the write
  // call.
  options.onPathWritten = [&paths](CAcDbPath* path) { FinishPath(path, paths); };
  const TaskWriteResult result = WritePlaneTaskFiles(file, paths, options);
  CloseRest(paths);
  return result == eTaskWritten;
}

bool CCmdSendTask2::Write3B(LPCTSTR file) {
  PathArray paths;
  OpenAll(paths);
  // The dialog's merge, pause and speed choices are not passed on to the 3B program.
  const TaskWriteResult result = Write3BProgram(file, paths, [&paths](CAcDbPath* path) { FinishPath(path, paths); });
  CloseRest(paths);
  return result == eTaskWritten;
}

void CCmdSendTask2::WriteHF3BitIni() {
  // Later writes replace earlier ones: the first pass of the first path using a code wins.
  for (int k = static_cast<int>(m_arrPathId.GetSize()) - 1; k >= 0; --k) {
    CAcDbPath* path = OpenPath(k);
    if (!path) continue;
    // The lambda returns a reference into the open path, so the path is closed after the update.
    // With picks A then B, B is written first and A last, and A's values stay.
    UpdateHF3BitIni(path->m_GY_nTimes, [path](int pass) -> const CTrackParam& { return path->TrackParam(pass); });
    path->close();
  }
}
