// The plug-in's side of the seams shared code reads through: its string set as the text
// provider, and its settings object as the dialog settings record.
#pragma once
#include "common/core/DialogSettings.h"
#include "common/core/TextProvider.h"

// Answers every shared text from the string set g_pLangStrings as it stands when asked.
class CLangTextProvider : public CTextProvider {
 public:
  CString Text(SharedText id) const override;
};

// The module's text provider (one object for the load of the module).
const CTextProvider& PluginTexts();

// The dialog settings record filled from the settings object g_pGlobalParam.
CDialogSettings PluginDialogSettings();
