// Profile (INI file) functions with the Windows behaviour the system and the Windows programs
// sharing its files rely on. File names are Windows paths (mapped through MapPath); strings are
// UTF-8 in memory and GBK on disk.
#pragma once
#include "platform/win/types.h"

// The value of key in section, or the default (trailing blanks removed) when the file, the
// section or the key is missing; a key with an empty value gives "". The result is cut to
// size-1 bytes (at a character boundary). A null section lists the section names, a null key
// the section's key names, each ending in '\0' and the list in a second '\0'. Returns the length
// copied (size-1 when cut, size-2 when a list was cut).
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned,
                              DWORD size, LPCSTR fileName);
// The leading whole number of the value ("1.5" -> 1, "abc" -> 0, "-7" -> -7, "0x10" -> 16);
// the default when the key is missing or its value is empty.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// Creates file, section and key as needed and rewrites an existing value in place; every other
// line keeps its bytes. A null value deletes the key, a null key the whole section.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// The section's lines "key=value" (and other non-comment lines), each ending in '\0', the list
// in a second '\0'.
DWORD GetPrivateProfileSection(LPCSTR section, LPSTR returned, DWORD size, LPCSTR fileName);
DWORD GetPrivateProfileSectionNames(LPSTR returned, DWORD size, LPCSTR fileName);
// Bytes as uppercase hex pairs followed by their sum modulo 256 as two hex digits. A null
// struct deletes the key.
BOOL WritePrivateProfileStruct(LPCSTR section, LPCSTR key, LPCVOID data, UINT size, LPCSTR fileName);
// Fails (and leaves data untouched) on a missing key, a length other than size or a bad checksum.
BOOL GetPrivateProfileStruct(LPCSTR section, LPCSTR key, LPVOID data, UINT size, LPCSTR fileName);

inline constexpr auto& GetPrivateProfileStringA = GetPrivateProfileString;
inline constexpr auto& GetPrivateProfileIntA = GetPrivateProfileInt;
inline constexpr auto& WritePrivateProfileStringA = WritePrivateProfileString;
inline constexpr auto& GetPrivateProfileSectionA = GetPrivateProfileSection;
inline constexpr auto& GetPrivateProfileSectionNamesA = GetPrivateProfileSectionNames;
inline constexpr auto& WritePrivateProfileStructA = WritePrivateProfileStruct;
inline constexpr auto& GetPrivateProfileStructA = GetPrivateProfileStruct;
