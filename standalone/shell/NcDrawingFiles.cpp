/*
 * Puts a file dialog in front of each drawing reader and writer and turns the DXF results into
 * messages; a cancelled dialog ends the action before any reader or writer is called.
 */
#include "standalone/shell/NcDrawingFiles.h"

#include "platform/mfc/ui/ui.h"
#include "platform/win/file_failures.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/Nc3BImporter.h"
#include "standalone/path/NcDxfImporter.h"
#include "standalone/framework/NcCommandView.h"
#include "standalone/framework/NcSaveFailure.h"
#include "standalone/path/NcDxfWriter.h"

void NcImportDxfFile(CNcDoc* pDocument, CNcCommandView* pView) {
  CFileDialog dlg(TRUE, "Dxf", nullptr, OFN_HIDEREADONLY, "AutoCAD Dxf Files (*.Dxf)|*.Dxf|All Files (*.*)|*.*||");
  if (dlg.DoModal() != IDOK) return;
  CNcDxfImporter importer(pDocument, pView);
  if (!importer.ReadFile(dlg.GetPathName())) {
    AfxMessageBox(g_pNcLangStrings->Text(NcText::DxfReadError), MB_ICONINFORMATION);
    // Nothing was imported: a command-line run ends with a failure status.
    kes::CountFileFailure();
    return;
  }
  if (!importer.LeftOut().empty()) AfxMessageBox(importer.LeftOut().c_str(), MB_ICONINFORMATION);
  // Reached after the left-out box as well, so a file whose whole content was left out gives both
  // the box and this prompt.
  if (importer.Imported() == 0) {
    CString text;
    text.Format(g_pNcLangStrings->Text(NcText::NothingImported), (LPCTSTR)dlg.GetPathName());
    if (pView) pView->SetPrompt(text);
    kes::CountFileFailure();
  }
}

void NcImport3BFile(CNc3BImporter& importer) {
  CFileDialog dlg(TRUE, "3B", nullptr, OFN_HIDEREADONLY, "All Files (*.*)|*.*||");
  if (dlg.DoModal() != IDOK) return;
  importer.ImportFile(dlg.GetPathName());
}

BOOL NcExportDxfFile(CNcCommandView* pView) {
  CFileDialog dlg(FALSE, "DXF", "Brennic", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Dxf Files (*.dxf)|*.dxf|All Files (*.*)|*.*||", AfxGetMainWnd());
  if (dlg.DoModal() != IDOK) return FALSE;
  // Has to be read before the write: passed to NcTellFailedSave, it lets failures counted during
  // this write be told from earlier ones.
  const int failuresBefore = kes::FileFailureCount();
  // The writer is a temporary destroyed as soon as the condition is evaluated, so it is gone
  // before the failure message comes up.
  if (CNcDxfWriter(pView).WriteFile(dlg.GetPathName())) return TRUE;
  NcTellFailedSave(NcText::CreateFileFailed, failuresBefore);
  return FALSE;
}
