/*
 * Shared steps of the send commands: the constructor sets the view's cursor, prompt and key
 * routing, and the destructor puts prompt and routing back. In between, ChooseCard fixes the
 * target, WriteTask lets the caller's function write the task file under a lock, and DeliverTask
 * passes it on. A negative card steers the last two to the user's chosen file and folder instead
 * of a controller.
 */
#include "standalone/commands/output/NcSendCommand.h"

#include "common/core/TaskPairLock.h"
#include "common/core/TextProvider.h"
#include "platform/win/file_failures.h"
#include "standalone/framework/NcSaveFailure.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcProgramFolder.h"
#include "standalone/cards/DlgSelectCard.h"

namespace {
// The sender's texts for the hand-over: the program folder and this command's failure text.
class CSendTexts : public CTextProvider {
public:
  explicit CSendTexts(NcText failure) : m_failure(failure) {}
  CString Text(SharedText id) const override {
    if (id == SharedText::ExeFolder || id == SharedText::DataFolder) return NcCurrentProgramFolder();
    if (id == SharedText::StartControllerFailed) return g_pNcLangStrings->Text(m_failure);
    return CString();
  }

private:
  NcText m_failure;
};
}  // namespace

CString NcWorkFolder() {
  CString folder;
  folder.Format("%s\\Work", (LPCTSTR)NcCurrentProgramFolder());
  return folder;
}

CNcSendCommand::CNcSendCommand(CNcDoc* pDocument, CNcCommandView* pView, NcText prompt, bool panelKeys)
    : CNcCommand(pDocument, pView), card(-1), m_bPanelKeys(panelKeys) {
  if (!view) return;
  savedCursorMode = view->SetCursorMode(kNcSendCursorMode);
  // Must come before SetPrompt, or the destructor would restore this command's own prompt.
  view->SavePrompt();
  view->SetPrompt(g_pNcLangStrings->Text(prompt));
  if (m_bPanelKeys) view->SetKeyRouting(0);
}

CNcSendCommand::~CNcSendCommand() {
  if (!view) return;
  view->RestorePrompt();
  view->SetKeyRouting(1);
  view->InvalidateView();
}

int CNcSendCommand::ChooseCard() {
  CDlgSelectCard dlg(0, view ? view->MainWindow() : nullptr);
  if (dlg.DoModal() != IDOK) return 0;
  card = dlg.m_nCard;
  chosenFile = dlg.m_strFile;
  chosenFolder = dlg.m_strFolder;
  return 1;
}

CAcGePoint2d CNcSendCommand::PickPoint(int x, int y) {
  double sx = 0, sy = 0;
  // The snap point is used as it comes; only the raw pixel goes through ViewToWorld.
  if (view && view->GetSnapPoint(sx, sy)) return CAcGePoint2d(sx, sy);
  return ViewToWorld(POINT{x, y});
}

CString CNcSendCommand::TaskFileName() const {
  // Card 3 gives Work\CN3.tsk under the program folder; a negative card creates no folder.
  if (card < 0) return chosenFile;
  const CString work = NcWorkFolder();
  CreateDirectory(work, nullptr);  // an existing folder is fine
  CString name;
  name.Format("%s\\CN%d.tsk", (LPCTSTR)work, card);
  return name;
}

bool CNcSendCommand::WriteTask(const std::function<BOOL(LPCTSTR fileName)>& write) const {
  const CString file = TaskFileName();
  // The controller reads the task with its wait points: never put in place amid another sender's pair.
  const CTaskPairLock pair(file);
  // Taken before either failure below can be reported, so NcTellFailedSave gets the count as it
  // stood before this attempt.
  const int failuresBefore = kes::FileFailureCount();
  // Without the lock, write is not called, and the refusal leaves through the same failure exit as
  // a failed write.
  if (!pair.IsHeld()) kes::ReportFailedSave((LPCTSTR)file, "another sender keeps the task");
  else if (write(file)) return true;
  NcTellFailedSave(NcText::CreateFileError, failuresBefore);
  return false;
}

void CNcSendCommand::DeliverTask() const {
  if (card < 0) {
    OpenChosenFolder();
    return;
  }
  HandOver(ControllerProgram::Quorlan, NcText::StartQuorlanError);
  if (view) view->MinimiseMainWindow();
}

BOOL CNcSendCommand::HandOver(ControllerProgram program, NcText failure) const {
  const CSendTexts texts(failure);
  return HandOverTask(card, texts, nullptr, program);
}

void CNcSendCommand::OpenChosenFolder() const {
  // Only a folder that exists is handed to the shell, never a file or a made-up name.
  const DWORD attributes = GetFileAttributes(chosenFolder);
  // INVALID_FILE_ATTRIBUTES has all bits set, so the directory bit alone would let a missing path
  // through.
  if (chosenFolder.IsEmpty() || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return;
  ShellExecute(nullptr, "open", chosenFolder, nullptr, nullptr, SW_SHOW);
}
