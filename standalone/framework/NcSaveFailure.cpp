/*
 * Joins the program's message with the file failures counted since failuresBefore and shows them
 * in a box.
 */
#include "standalone/framework/NcSaveFailure.h"

#include "platform/mfc/ui/ui.h"
#include "platform/win/file_failures.h"
#include "standalone/model/NcLangStrings.h"

void NcTellFailedSave(NcText text, int failuresBefore) {
  AfxMessageBox(kes::SaveFailureText((LPCTSTR)g_pNcLangStrings->Text(text), failuresBefore).c_str(), MB_OK);
}
