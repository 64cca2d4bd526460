// What shared dialogs read of the program's settings. The code that opens a dialog fills the
// record from its own settings object and hands it over; the dialog never reaches for a global.
#pragma once
#include "platform/win/types.h"

struct CDialogSettings {
  DWORD m_dwLanguageID = 1;  // 1 Chinese, 2 English, 3 Russian, 4 Turkish
};
