// The program folder: the folder of the running executable, upper-cased, without a trailing
// backslash. Folders and files of the program (Settings, temp, Work, Log, HFParam.dat,
// Quorlan.INI) are formed from it.
#pragma once
#include "platform/mfc/mfc.h"

// The folder of an executable's full path: upper-cased, the file name (everything from the last
// backslash or slash on) cut off, trailing backslashes removed. On Windows a path that does not end
// in "EXE" was kept whole; no executable here ends so, and the whole path would name a file, not a
// folder: the file name is cut whatever the ending.
CString NcProgramFolderOf(const char* exePath);
// The folder of the running executable (GetModuleFileName, at most 256 characters).
CString GetProgramFolder();
// The program folder of this run: the one the application set in the settings object at start-up,
// else the running executable's.
CString NcCurrentProgramFolder();
