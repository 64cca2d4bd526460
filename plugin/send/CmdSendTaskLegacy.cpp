#include "plugin/send/CmdSendTaskLegacy.h"

#include "common/cards/CardStatus.h"
#include "platform/cad/ed/ed.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4Axis.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/send/CmdSendTask2.h"
#include "plugin/send/DlgSelectCard.h"
#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/send/SendSteps.h"
#include "plugin/taskio/TaperTaskWriter.h"

namespace {

struct Target {
  int card = 0;
  CString file, folder;
};

bool AskTarget(Target& t) {
  CDlgSelectCard dlg(CardTemplateOfLanguage(g_pGlobalParam->m_dwLanguageID), nullptr);
  if (dlg.DoModal() != IDOK) return false;
  t.card = dlg.m_nCard;
  t.file = dlg.m_strFile;
  t.folder = dlg.m_strFolder;
  return true;
}

// The pick loop of the unfiltered senders: entities of the class are highlighted and kept.
template <class Accept>
bool PickPaths(CArray<AcDbObjectId, AcDbObjectId>& ids, const resbuf* filter, Accept accept) {
  for (;;) {
    AcDbObjectId id;
    const PickResult picked = PickOneEntity(filter, id);
    if (picked == ePickCancelled) return false;
    if (picked != ePickMade) return true;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || !ent) continue;
    if (accept(ent)) {
      ent->highlight();
      ids.Add(id);
    } else {
      ent->unhighlight();
    }
    ent->close();
  }
}

// The picked entities of one class opened for reading (null for the others), written by write,
// the rest closed again.
template <class T, class Test, class Write>
TaskWriteResult WriteOpened(const CArray<AcDbObjectId, AcDbObjectId>& ids, Test test, Write write) {
  CArray<T*, T*> paths;
  for (int k = 0; k < ids.GetSize(); ++k) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, ids[k], AcDb::kForRead) != Acad::eOk || !ent) continue;
    if (test(ent)) paths.Add(static_cast<T*>(ent));
    else ent->close();
  }
  const TaskWriteResult result = write(paths, [&paths](T* path) {
    path->unhighlight();
    path->close();
    // One entry per write: a path picked twice was opened twice.
    for (int k = 0; k < paths.GetSize(); ++k)
      if (paths[k] == path) {
        paths[k] = nullptr;
        break;
      }
  });
  for (int k = 0; k < paths.GetSize(); ++k)
    if (paths[k]) paths[k]->close();
  return result;
}

// The road of both simple taper senders: the 3B choice ends without output (a save choice is
// never a card number), the file choice writes the chosen file, a card gets its task and its
// controller with the taper option.
template <class Sender>
void RunTaperSender(Sender& sender) {
  Target t;
  if (!AskTarget(t)) return;
  if (t.card == -2) return;
  if (!sender.SelectPaths()) return;
  if (t.card == -1) {
    sender.WriteTsk(t.file);
    OpenFolderInShell(t.folder);
    return;
  }
  if (t.card < 0) return;
  if (!sender.WriteTsk(WorkTaskFile(t.card))) return;
  HandOverTask(t.card, PluginTexts(), MinimiseHost, ControllerProgram::QuorlanTaper);
}

bool IsLegacyTaperPath(const AcDbObject* obj) {
  const AcRxClass* cls = CAcDbPath4Axis::desc();
  return obj && cls && obj->isA() == cls;
}

}  // namespace

// ---- CCmdSendTask ----

CCmdSendTask::CCmdSendTask() : m_bDrubek(0) {}
CCmdSendTask::~CCmdSendTask() = default;

void CCmdSendTask::Run() {
  Target t;
  if (!AskTarget(t)) return;
  if (!SelectPaths()) return;
  if (t.card == -1) {
    WriteIso(t.file);
    OpenFolderInShell(t.folder);
    return;
  }
  if (t.card < 0) return;  // no ISO text for the 3B choice, and no card -2
  if (!WriteIso(WorkTaskFile(t.card))) return;
  HandOverTask(t.card, PluginTexts(), MinimiseHost,
               m_bDrubek ? ControllerProgram::Drubek : ControllerProgram::Quorlan);
}

bool CCmdSendTask::SelectPaths() {
  resbuf* filter = acutBuildList(RTDXF0, "VOSKPATH", 0);
  const bool result = PickPaths(m_arrPathId, filter, [](AcDbEntity* e) {
    return IsPlanePathEntity(e) && static_cast<CAcDbPath*>(e)->m_bTrackOK;
  });
  acutRelRb(filter);
  return result;
}

bool CCmdSendTask::WriteIso(CString file) {
  return WriteOpened<CAcDbPath>(m_arrPathId, IsPlanePathEntity, [&file](const CPathPtrArray& paths, auto done) {
           return WriteIsoProgram(file, paths, done);
         }) == eTaskWritten;
}

// ---- CCmdSendTaskPath4AxisEx ----

void CCmdSendTaskPath4AxisEx::Run() { RunTaperSender(*this); }

bool CCmdSendTaskPath4AxisEx::SelectPaths() {
  return PickPaths(m_arrPathId, nullptr, [](AcDbEntity* e) { return IsTaperPathEx(e); }) && m_arrPathId.GetSize() > 0;
}

bool CCmdSendTaskPath4AxisEx::WriteTsk(CString file) {
  return WriteOpened<AcDbEntity>(m_arrPathId, IsTaperPathEx, [&file](const CEntityPtrArray& paths, auto done) {
           TaperTaskOptions options;
           options.bJumpRecord = false;
           options.bMerge = FALSE;
           options.onPathWritten = done;
           return WriteTaperTaskFile(file, paths, options);
         }) == eTaskWritten;
}

// ---- CCmdSendTaskPath4Axis ----

void CCmdSendTaskPath4Axis::Run() { RunTaperSender(*this); }

bool CCmdSendTaskPath4Axis::SelectPaths() {
  return PickPaths(m_arrPathId, nullptr, IsLegacyTaperPath) && m_arrPathId.GetSize() > 0;
}

bool CCmdSendTaskPath4Axis::WriteTsk(CString file) {
  return WriteOpened<CAcDbPath4Axis>(m_arrPathId, IsLegacyTaperPath,
                                     [&file](const CPath4AxisPtrArray& paths, auto done) {
                                       return WriteLegacyTaperTaskFile(file, paths, done);
                                     }) == eTaskWritten;
}
