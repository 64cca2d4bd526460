#include "platform/win/profile.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/file_failures.h"
#include "platform/win/ini_text.h"
#include "platform/win/paths.h"

namespace {

// Read-modify-write of profile files is serialised within the process.
std::mutex& ProfileMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}

// Length of s cut to at most max bytes without splitting a UTF-8 character.
size_t CutLength(const std::string& s, size_t max) {
  if (s.size() <= max) return s.size();
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

DWORD CopyString(const std::string& s, LPSTR out, DWORD size) {
  if (!out || size == 0) return 0;
  size_t n = CutLength(s, size - 1);
  std::memcpy(out, s.data(), n);
  out[n] = '\0';
  return static_cast<DWORD>(n);
}

// Strings each ending in '\0' and the list in a second '\0'. When the buffer is too small the
// last string that fits is cut and the result is size-2.
DWORD CopyList(const std::vector<std::string>& items, LPSTR out, DWORD size) {
  if (!out || size == 0) return 0;
  if (size == 1) {
    out[0] = '\0';
    return 0;
  }
  size_t pos = 0;
  for (const auto& item : items) {
    if (pos + item.size() + 1 > size - 1) {
      // The list may already reach size-1; then nothing more fits.
      size_t room = pos < size - 2 ? size - 2 - pos : 0;
      size_t n = CutLength(item, room);
      std::memcpy(out + pos, item.data(), n);
      std::memset(out + pos + n, 0, size - pos - n);
      return size - 2;
    }
    std::memcpy(out + pos, item.c_str(), item.size() + 1);
    pos += item.size() + 1;
  }
  out[pos] = '\0';
  if (pos == 0 && size > 1) out[1] = '\0';
  return static_cast<DWORD>(pos);
}

// A value in single or double quotes is returned without them.
std::string Unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool LoadProfile(LPCSTR fileName, kes::IniText& ini) {
  return fileName && ini.Load(kes::MapPath(fileName));
}

// Looks the key up: true and its value when present.
bool ReadValue(LPCSTR section, LPCSTR key, LPCSTR fileName, std::string& value) {
  kes::IniText ini;
  if (!LoadProfile(fileName, ini)) return false;
  int line = ini.FindKey(ini.FindSection(section), key);
  if (line < 0) return false;
  value = ini.Value(line);
  return true;
}

// Runs an edit on the file and saves it; the file is created when missing.
template <typename Edit>
BOOL EditProfile(LPCSTR fileName, Edit edit) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(ProfileMutex());
  std::string path = kes::MapPath(fileName);
  kes::FolderLock folderLock(path);
  kes::IniText ini;
  if (!ini.Load(path) && errno != ENOENT) return kes::FailFromErrno(errno);
  if (!edit(ini)) return TRUE;  // nothing to change
  if (!ini.Save(path)) {
    // Callers rarely look at the result: the user hears of the lost settings here. A file in a
    // folder that is not there is not kept by this installation, as on Windows, and not told.
    const int err = errno;
    if (err != ENOENT) kes::ReportFailedSaveErrno(fileName, err);
    errno = err;
    if (errno == ENOENT) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    return kes::FailFromErrno(errno);
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned,
                              DWORD size, LPCSTR fileName) {
  std::unique_lock<std::mutex> lock(ProfileMutex());
  kes::IniText ini;
  bool loaded = LoadProfile(fileName, ini);
  if (!section) return CopyList(loaded ? ini.SectionNames() : std::vector<std::string>{}, returned, size);
  if (!key) {
    int s = loaded ? ini.FindSection(section) : -1;
    return CopyList(s >= 0 ? ini.KeyNames(s) : std::vector<std::string>{}, returned, size);
  }
  int line = loaded ? ini.FindKey(ini.FindSection(section), key) : -1;
  if (line >= 0) {
    SetLastError(ERROR_SUCCESS);
    return CopyString(Unquote(ini.Value(line)), returned, size);
  }
  std::string def = defaultValue ? defaultValue : "";
  while (!def.empty() && (def.back() == ' ' || def.back() == '\t')) def.pop_back();
  SetLastError(ERROR_FILE_NOT_FOUND);
  return CopyString(def, returned, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  char buf[32];
  if (GetPrivateProfileString(section, key, "", buf, sizeof buf, fileName) == 0)
    return static_cast<UINT>(defaultValue);
  // Leading whole number: optional blanks and sign, then 0x/0o/0b or decimal digits.
  const char* p = buf;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  unsigned base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) { base = 16; p += 2; }
  else if (p[0] == '0' && (p[1] == 'o' || p[1] == 'O')) { base = 8; p += 2; }
  else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) { base = 2; p += 2; }
  uint32_t value = 0;
  for (;; ++p) {
    int d = HexDigit(*p);
    if (d < 0 || static_cast<unsigned>(d) >= base) break;
    value = value * base + static_cast<uint32_t>(d);
  }
  return negative ? 0u - value : value;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!section) {
    // Flushing the cache: there is none.
    if (!key && !value) return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return EditProfile(fileName, [&](kes::IniText& ini) {
    if (!key) return ini.DeleteSection(section);
    if (!value) return ini.DeleteKey(section, key);
    // A value the file holds already is not written again (programs save every setting as they
    // end; each save rewrites the file and waits for the disk).
    const int sectionLine = ini.FindSection(section);
    const int keyLine = sectionLine < 0 ? -1 : ini.FindKey(sectionLine, key);
    if (keyLine >= 0 && ini.Value(keyLine) == value) return false;
    ini.SetValue(section, key, value);
    return true;
  });
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR returned, DWORD size, LPCSTR fileName) {
  std::lock_guard<std::mutex> lock(ProfileMutex());
  kes::IniText ini;
  std::vector<std::string> lines;
  if (section && LoadProfile(fileName, ini)) lines = ini.SectionLines(ini.FindSection(section));
  return CopyList(lines, returned, size);
}

DWORD GetPrivateProfileSectionNames(LPSTR returned, DWORD size, LPCSTR fileName) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, returned, size, fileName);
}

BOOL WritePrivateProfileStruct(LPCSTR section, LPCSTR key, LPCVOID data, UINT size, LPCSTR fileName) {
  if (!section || !key) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!data) return WritePrivateProfileString(section, key, nullptr, fileName);
  static const char kHex[] = "0123456789ABCDEF";
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::string text;
  text.reserve(size * 2u + 2u);
  uint8_t sum = 0;
  for (UINT i = 0; i < size; ++i) {
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0xF];
    sum = static_cast<uint8_t>(sum + bytes[i]);
  }
  text += kHex[sum >> 4];
  text += kHex[sum & 0xF];
  return WritePrivateProfileString(section, key, text.c_str(), fileName);
}

BOOL GetPrivateProfileStruct(LPCSTR section, LPCSTR key, LPVOID data, UINT size, LPCSTR fileName) {
  if (!section || !key || (!data && size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string text;
  {
    std::lock_guard<std::mutex> lock(ProfileMutex());
    if (!ReadValue(section, key, fileName, text)) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return FALSE;
    }
  }
  if (text.size() != static_cast<size_t>(size) * 2 + 2) {
    SetLastError(ERROR_BAD_LENGTH);
    return FALSE;
  }
  std::vector<uint8_t> bytes(size + 1u);
  for (size_t i = 0; i < bytes.size(); ++i) {
    int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      SetLastError(ERROR_INVALID_DATA);
      return FALSE;
    }
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  uint8_t sum = 0;
  for (UINT i = 0; i < size; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
  if (sum != bytes[size]) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  if (size) std::memcpy(data, bytes.data(), size);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
