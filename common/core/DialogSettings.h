// What shared dialogs read of the program's settings. The code that opens a dialog fills the
// record from its own settings object and hands it over; the dialog never reaches for a global.
#pragma once
#include "platform/mfc/CString.h"
#include "platform/win/types.h"

struct CDialogSettings {
  DWORD m_dwLanguageID = 1;  // 1 Chinese, 2 English, 3 Russian, 4 Turkish
  DWORD m_dwOemSkin = 0;     // machine type: chooses generator-specific dialog variants
  // Controller settings (Quorlan.INI [General]) as they stand when the opener fills the record.
  DWORD m_dwIsMurselHf = 0;               // 3-bit generator
  DWORD m_dwConfigHfType8421 = 0;         // power tubes choosable up to 15
  DWORD m_dwDorum_DB15_Txd_Enable = 0;    // DB15 one-cut editor in place of a library
  // Parameter library files and their update copies (".001").
  CString m_strHFParamFile;
  CString m_strHFParamUpdateFile;
  CString m_strHFParamMurselFile;
  CString m_strHFParamMurselUpdateFile;
};
