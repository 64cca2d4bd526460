/*
 * Collects wire paths by clicks and writes them to one NC code file. The constructor sets the
 * prompt, gives the writer its template and shows the join panel; left clicks change the writer's
 * list, and a right click checks it, saves it and ends the command. The destructor undoes the
 * prompt and the panel.
 */
#include "standalone/commands/output/NcCmdPathToG.h"

#include "platform/win/file_failures.h"
#include "standalone/framework/NcSaveFailure.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcProgramFolder.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/NcPathClearance.h"

CNcCmdPathToG::CNcCmdPathToG(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcCommand(pDocument, pView), panel(pView ? pView->MainWindow() : nullptr) {
  if (!view) return;
  view->SavePrompt();
  view->SetPrompt(g_pNcLangStrings->Text(NcText::JobSelectPath));
  writer.SetTemplate(&isoTemplate);
  isoFolder.Format("%s\\ISO", (LPCTSTR)NcCurrentProgramFolder());
  CreateDirectory(isoFolder, nullptr);  // an existing folder is fine
  panel.CreateAndShow(view->ViewWindow());
}

CNcCmdPathToG::~CNcCmdPathToG() {
  if (view) view->RestorePrompt();
  if (panel.GetSafeHwnd()) panel.DestroyWindow();
}

void CNcCmdPathToG::OnLButtonDown(UINT, int x, int y) {
  CAcDbDatabase* db = view ? view->Database() : nullptr;
  if (db == nullptr) return;
  double sx = 0, sy = 0;
  // A snap point wins over the raw click position.
  const CAcGePoint2d at = view->GetSnapPoint(sx, sy) ? CAcGePoint2d(sx, sy) : ViewToWorld(POINT{x, y});
  // Every path under the click, not only the first.
  const CAcDbEntityList& list = db->GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* path = dynamic_cast<CAcDbPath*>(static_cast<CAcDbEntity*>(list.GetNext(pos)));
    if (path != nullptr && path->IsPointOn(at)) writer.Toggle(path);
  }
  view->UpdateAll();
  view->InvalidateView();
}

void CNcCmdPathToG::OnRButtonDown(UINT, int, int) {
  // A path whose wire would cut into its part is named, and no program is written.
  if (writer.GetCount() > 0 && NcCheckListedClearance(writer)) {
    CFileDialog dlg(FALSE, "NCG", "Brennic", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Nc Code Files (*.NCG)|*.NCG|All Files (*.*)|*.*||", view ? view->MainWindow() : nullptr);
    // Taken before the save, so that the message can tell this save's file failures from earlier
    // ones. Dismissing the dialog reports nothing.
    const int failuresBefore = kes::FileFailureCount();
    if (dlg.DoModal() == IDOK && !writer.WriteFile(dlg.GetPathName())) NcTellFailedSave(NcText::CreateFileFailed, failuresBefore);
  }
  OnCancel();
}
