// CWinApp's profile functions: the registry key of the application after SetRegistryKey,
// otherwise the application's INI file.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/mfc/ui/WinApp.h"
#include "platform/win/errors.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"

namespace {

// Reads and writes an application's settings by section and entry, in one of two stores. Each call
// checks m_strRegistryKey: when it is empty the INI file named by m_pszProfileName is used,
// otherwise a key under HKEY_CURRENT_USER, such as Software\K\A\S for key K, application A and
// section S. SetRegistryKey makes the switch, so call it before the first read or write, or
// settings end up split between the stores. Registry calls open the section, do their work and
// close it again, keeping no handle between calls.
std::string SectionPath(const CString& key, LPCTSTR app, LPCTSTR section) {
  return std::string("Software\\") + (LPCTSTR)key + "\\" + (app ? app : "") + "\\" + (section ? section : "");
}

// HKEY_CURRENT_USER\Software\<key>\<app>\<section>, opened (created when writing).
HKEY OpenSection(const CString& key, LPCTSTR app, LPCTSTR section, bool create) {
  std::string path = SectionPath(key, app, section);
  HKEY h = nullptr;
  // The two modes ask for different rights: a handle opened for creating can write but not read,
  // and the other can only read. Reading never creates a section.
  LONG r = create ? RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                   nullptr, &h, nullptr)
                  : RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &h);
  // The caller owns the returned handle and must close it with RegCloseKey.
  return r == ERROR_SUCCESS ? h : nullptr;
}

}  // namespace

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  // A null or empty key puts all later calls back on the INI file.
  m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
  m_pszRegistryKey = m_strRegistryKey;
  // Fills the name only when none was set, and shares m_pszAppName's buffer instead of copying it.
  if (!m_pszProfileName) m_pszProfileName = m_pszAppName;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  if (m_strRegistryKey.IsEmpty()) {
    if (!m_pszProfileName) return (UINT)nDefault;
    return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
  }
  HKEY h = OpenSection(m_strRegistryKey, m_pszAppName, lpszSection, false);
  if (!h) return (UINT)nDefault;
  DWORD type = 0, value = 0, size = sizeof(value);
  LONG r = RegQueryValueEx(h, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(h);
  // An entry of another type counts as absent. A negative number survives the round trip: -1 is
  // stored as 0xFFFFFFFF and becomes -1 again when the caller casts to int.
  return r == ERROR_SUCCESS && type == REG_DWORD ? (UINT)value : (UINT)nDefault;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  CString def = lpszDefault ? lpszDefault : "";
  if (m_strRegistryKey.IsEmpty()) {
    if (!m_pszProfileName) return def;
    // Limits an INI value to 4095 characters plus the terminator; longer ones are cut.
    std::vector<char> buf(4096);
    GetPrivateProfileString(lpszSection, lpszEntry, def, buf.data(), (DWORD)buf.size(), m_pszProfileName);
    return CString(buf.data());
  }
  HKEY h = OpenSection(m_strRegistryKey, m_pszAppName, lpszSection, false);
  if (!h) return def;
  DWORD type = 0, size = 0;
  // Starts as the default, so a missing entry, a wrong type or a failed second read all return it.
  CString out = def;
  // The first query passes no buffer and only learns the type and size; the second fetches the
  // text.
  if (RegQueryValueEx(h, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
    // The extra zero byte ends the text even if the value was stored without a terminator.
    std::vector<char> buf(size + 1, '\0');
    if (RegQueryValueEx(h, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size) == ERROR_SUCCESS)
      out = buf.data();
  }
  RegCloseKey(h);
  return out;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  if (m_strRegistryKey.IsEmpty()) {
    if (!m_pszProfileName) return FALSE;
    return WritePrivateProfileString(lpszSection, lpszEntry, std::to_string(nValue).c_str(), m_pszProfileName);
  }
  HKEY h = OpenSection(m_strRegistryKey, m_pszAppName, lpszSection, true);
  if (!h) return FALSE;
  DWORD v = (DWORD)nValue;
  LONG r = RegSetValueEx(h, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
  RegCloseKey(h);
  return r == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (m_strRegistryKey.IsEmpty()) {
    if (!m_pszProfileName) return FALSE;
    // A null entry or value is passed on as it is: Win32 then removes the whole section or the
    // single entry.
    return WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
  }
  if (!lpszEntry)  // no entry: the whole section goes
    return RegDeleteKey(HKEY_CURRENT_USER, SectionPath(m_strRegistryKey, m_pszAppName, lpszSection).c_str()) ==
           ERROR_SUCCESS;
  HKEY h = OpenSection(m_strRegistryKey, m_pszAppName, lpszSection, true);
  if (!h) return FALSE;
  LONG r;
  if (!lpszValue) {
    // A null value removes the entry. If the entry does not exist the delete reports an error, so
    // the result is FALSE.
    r = RegDeleteValue(h, lpszEntry);
  } else {
    std::string v = lpszValue;
    // The size includes the terminating zero, as REG_SZ expects: "abc" is stored as 4 bytes.
    r = RegSetValueEx(h, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()), (DWORD)v.size() + 1);
  }
  RegCloseKey(h);
  return r == ERROR_SUCCESS;
}
