/*
 * Derives the upper-cased folder of an executable from its path, a folder already set in the
 * settings object taking precedence.
 */
#include "standalone/model/NcProgramFolder.h"

#include <string>

#include "platform/win/win32.h"
#include "standalone/model/NcSettings.h"

CString NcProgramFolderOf(const char* exePath) {
  CString path = exePath ? exePath : "";
  path.MakeUpper();
  std::string p = (LPCTSTR)path;
  size_t cut = p.find_last_of("\\/");
  if (cut != std::string::npos) p.erase(cut);
  while (!p.empty() && p.back() == '\\') p.pop_back();
  return CString(p.c_str());
}

CString GetProgramFolder() {
  // One byte more than the call may fill, zeroed, so a path cut at 256 characters still ends.
  char buf[257] = {};
  GetModuleFileName(nullptr, buf, 256);
  return NcProgramFolderOf(buf);
}

CString NcCurrentProgramFolder() {
  return g_pNcSettings->m_strProgramFolder.IsEmpty() ? GetProgramFolder() : g_pNcSettings->m_strProgramFolder;
}
