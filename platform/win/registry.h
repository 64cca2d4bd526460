// Registry-style settings (REG_SZ, REG_DWORD, REG_BINARY), kept in an INI-like file under the
// user's config folder: $XDG_CONFIG_HOME/kestrova/registry.ini or ~/.config/kestrova/registry.ini.
// Each key is a section named by its full path; each value a line "name=type:data".
#pragma once
#include <string>

#include "platform/win/files.h"

#define HKEY_CLASSES_ROOT ((HKEY)(uintptr_t)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(uintptr_t)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(uintptr_t)0x80000002u)
#define HKEY_USERS ((HKEY)(uintptr_t)0x80000003u)

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_READ 0x00020019u
#define KEY_WRITE 0x00020006u
#define KEY_ALL_ACCESS 0x000F003Fu

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

typedef DWORD REGSAM;
typedef LONG LSTATUS;
typedef HKEY* PHKEY;

// Results are ERROR_SUCCESS or an error code (the thread error code is not used).
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                    REGSAM desired, LPSECURITY_ATTRIBUTES sa, PHKEY result, LPDWORD disposition);
// data null: only the type and size. A buffer too small gives ERROR_MORE_DATA and the size
// needed. REG_SZ sizes include the terminating '\0'.
LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                     LPDWORD dataSize);
LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD dataSize);
LONG RegDeleteValue(HKEY key, LPCSTR valueName);
// Fails with ERROR_ACCESS_DENIED while the key has sub-keys.
LONG RegDeleteKey(HKEY key, LPCSTR subKey);
LONG RegCloseKey(HKEY key);

inline constexpr auto& RegOpenKeyExA = RegOpenKeyEx;
inline constexpr auto& RegCreateKeyExA = RegCreateKeyEx;
inline constexpr auto& RegQueryValueExA = RegQueryValueEx;
inline constexpr auto& RegSetValueExA = RegSetValueEx;
inline constexpr auto& RegDeleteValueA = RegDeleteValue;
inline constexpr auto& RegDeleteKeyA = RegDeleteKey;

namespace kes {
// The Linux path of the file that holds the registry settings.
std::string RegistryFile();
}  // namespace kes
