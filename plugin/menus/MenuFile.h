// The module's menu groups: the menu source files Brennic.mnu and BrennicNew.mnu written into
// the module folder in the user's language and for the machine type, and their installation
// into the host (load command and pop-up placement) when the host has not loaded them yet.
#pragma once
#include "platform/cad/ed/ComBase.h"
#include "platform/mfc/mfc.h"

// The host's automation dispatch interface with a reference added (the caller releases it);
// false, leaving pDisp untouched, when the host has none.
bool GetAcadDispatch(LPDISPATCH& pDisp);

// Writes Brennic.mnu and has the host load it, unless the group "Brennic" is loaded already.
void InstallMenu_Brennic();
// The same for the second group "BrennicNew" (only when the settings ask for the new version).
void InstallMenu_BrennicNew();

// Reads the language from Quorlan.INI into the settings object and runs that language's writer.
void WriteMenuFile_Brennic(CString strPath);
// The writers: true when the file was created and written, false when it could not be created.
bool WriteMenuFile_Chinese(CString strPath);
bool WriteMenuFile_English(CString strPath);
bool WriteMenuFile_Russian(CString strPath);
bool WriteMenuFile_BrennicNew(CString strPath);
