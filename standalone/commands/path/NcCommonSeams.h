// The program's side of the seams shared code reads through: its text table as the text provider
// and its settings object as the dialog settings record of the shared dialogs (the process
// database editor and its query, password and naming dialogs).
#pragma once
#include "common/core/DialogSettings.h"
#include "common/core/TextProvider.h"

// Answers the shared texts from the text table as it stands when asked; folders are the
// program folder; texts the program does not have are empty.
class CNcTextProvider : public CTextProvider {
public:
  CString Text(SharedText id) const override;
};

const CTextProvider& NcTexts();

// The record filled from the settings object and the text table: language, library files, the
// factory-password flag kept for the run and the query filter kept in the settings.
CDialogSettings NcDialogSettings();
