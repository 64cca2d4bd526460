/*
 * Keeps registry keys and values as the sections and lines of one INI file. An open key handle
 * holds just a path. Calls that read or change the store load the file afresh under RegistryMutex,
 * and those that may save also hold a FolderLock from before the load until after the save, so
 * load, edit and save form one step. Encode turns typed bytes into the text of a line and Decode
 * turns it back, so the two must change together.
 */
#include "platform/win/registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/file_failures.h"
#include "platform/win/handles.h"
#include "platform/win/ini_text.h"

namespace kes {
namespace {

// The object behind an opened key holds no file state. A handle therefore stays valid after its
// key is deleted, and later calls through it look the path up again.
class RegKeyObject : public KernelObject {
 public:
  explicit RegKeyObject(std::string p) : path(std::move(p)) {}
  std::string path;
};

// Allocated once and not freed, so it can still be locked while static objects are destroyed at
// exit.
std::mutex& RegistryMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}

// Predefined roots are fixed numbers with no object behind them. Null tells the caller that the
// key is not a root and must be looked up as a handle.
const char* RootName(HKEY key) {
  switch (reinterpret_cast<uintptr_t>(key)) {
    case 0x80000000u: return "HKEY_CLASSES_ROOT";
    case 0x80000001u: return "HKEY_CURRENT_USER";
    case 0x80000002u: return "HKEY_LOCAL_MACHINE";
    case 0x80000003u: return "HKEY_USERS";
    default: return nullptr;
  }
}

// Full path of the key, or false for an unknown handle.
bool KeyPath(HKEY key, std::string& path) {
  if (const char* root = RootName(key)) {
    path = root;
    return true;
  }
  auto k = FindHandleAs<RegKeyObject>(key);
  if (!k) return false;
  path = k->path;
  return true;
}

// Appends subKey part by part. Leading, trailing and doubled separators vanish and '/' counts as
// '\': HKEY_USERS with "/A//B\" gives HKEY_USERS\A\B. A null or empty subKey gives base unchanged,
// which RegDeleteKey relies on.
std::string Join(const std::string& base, const char* subKey) {
  std::string out = base;
  std::string part;
  auto flush = [&] {
    if (!part.empty()) out += "\\" + part;
    part.clear();
  };
  for (const char* p = subKey ? subKey : ""; *p; ++p) {
    if (*p == '\\' || *p == '/') flush();
    else part += *p;
  }
  flush();
  return out;
}

// A key also exists when only a deeper one has a section: with just [HKEY_USERS\A\B] in the file,
// HKEY_USERS\A is found through the prefix search.
bool KeyExists(const IniText& ini, const std::string& path) {
  if (path.find('\\') == std::string::npos) return true;  // a root
  if (ini.FindSection(path) >= 0) return true;
  // The added separator keeps HKEY_USERS\AB from passing as a sub-key of HKEY_USERS\A.
  std::string prefix = path + "\\";
  for (const auto& s : ini.SectionNames())
    if (s.size() > prefix.size() && EqualNoCaseAscii(s.substr(0, prefix.size()), prefix)) return true;
  return false;
}

// A missing file counts as an empty registry. On any other load error callers must stop, or their
// save would replace settings that could not be read.
bool LoadRegistry(IniText& ini) {
  ini.SetPreferUtf8(true);
  return ini.Load(RegistryFile()) || errno == ENOENT;
}

// The path of the store, its folders created.
std::string PreparedRegistryFile() {
  std::string file = RegistryFile();
  // Starts at 1 to skip the leading '/', then makes each parent from the top down. The result of
  // mkdir is ignored because folders that exist already make it fail with EEXIST.
  for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
    mkdir(file.substr(0, slash).c_str(), 0700);
  return file;
}

// Reporting may change errno, so the error of the save is put back afterwards.
bool SaveRegistry(const IniText& ini) {
  const std::string file = RegistryFile();
  if (ini.Save(file)) return true;
  const int err = errno;
  ReportFailedSaveErrno(file, err);
  errno = err;
  return false;
}

// The default value, asked for with a null or empty name, is stored as "@". A value named "@" is
// thus the same entry.
std::string ValueKey(const char* name) { return name && *name ? name : "@"; }

// Keeps a string on a single line in a form Unescape can reverse. The backslash itself must be
// doubled, or text such as "\n" in a path would come back as a line break.
std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  // Blanks at the end would be lost as the line is read back.
  size_t end = out.size();
  while (end > 0 && out[end - 1] == ' ') --end;
  // Only the blanks at the end become "\s": "a b" followed by two blanks is stored as "a b\s\s".
  std::string tail;
  for (size_t i = end; i < out.size(); ++i) tail += "\\s";
  return out.substr(0, end) + tail;
}

// A character with no special meaning after a backslash stands for itself, which is how a doubled
// backslash becomes one. A single backslash at the very end is kept.
std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c == 's' ? ' ' : c;
  }
  return out;
}

std::string Hex(const BYTE* data, DWORD size) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (DWORD i = 0; i < size; ++i) {
    out += kHex[data[i] >> 4];
    out += kHex[data[i] & 0xF];
  }
  return out;
}

// Does not fail on bad text: a character that is no hex digit counts as 0 and an odd last digit is
// dropped, so "1G2" gives the one byte 0x10.
std::vector<BYTE> Unhex(std::string_view s) {
  std::vector<BYTE> out;
  auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 0;
  };
  for (size_t i = 0; i + 1 < s.size(); i += 2) out.push_back(static_cast<BYTE>(digit(s[i]) * 16 + digit(s[i + 1])));
  return out;
}

// "sz:text", "expand_sz:text", "dword:0000000A", "hex:01AB" or "type<n>:hex" -> type and bytes.
void Decode(const std::string& text, DWORD& type, std::vector<BYTE>& bytes) {
  // Only the first colon separates, so the text of "sz:C:/x" is "C:/x". Without a colon the whole
  // text is the tag and the body is empty.
  size_t colon = text.find(':');
  std::string tag = text.substr(0, colon);
  std::string body = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  if (tag == "sz" || tag == "expand_sz") {
    type = tag == "sz" ? REG_SZ : REG_EXPAND_SZ;
    std::string s = Unescape(body);
    bytes.assign(s.begin(), s.end());
    // Encode drops the terminator, so it is added again here and counts in the size that
    // RegQueryValueEx returns.
    bytes.push_back(0);
  } else if (tag == "dword") {
    type = REG_DWORD;
    DWORD v = static_cast<DWORD>(std::strtoul(body.c_str(), nullptr, 16));
    bytes.resize(4);
    std::memcpy(bytes.data(), &v, 4);
  } else if (tag == "hex") {
    type = REG_BINARY;
    bytes = Unhex(body);
  } else {
    // "type7:01AB" gives type 7 with two bytes. An unknown tag gives REG_NONE.
    type = tag.rfind("type", 0) == 0 ? static_cast<DWORD>(std::strtoul(tag.c_str() + 4, nullptr, 10)) : REG_NONE;
    bytes = Unhex(body);
  }
}

std::string Encode(DWORD type, const BYTE* data, DWORD size) {
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    std::string_view s(reinterpret_cast<const char*>(data), size);
    // The text ends at the first '\0' or at size, so "abc" is stored alike whether the caller
    // counted the terminator or not.
    s = s.substr(0, s.find('\0'));
    return std::string(type == REG_SZ ? "sz:" : "expand_sz:") + Escape(s);
  }
  // A REG_DWORD of another size goes on to the last line and is stored as "type4:" with its hex
  // bytes, so that no byte is lost.
  if (type == REG_DWORD && size == 4) {
    DWORD v;
    std::memcpy(&v, data, 4);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return std::string("dword:") + buf;
  }
  if (type == REG_BINARY) return "hex:" + Hex(data, size);
  return "type" + std::to_string(type) + ":" + Hex(data, size);
}

// Shared body of opening and creating. The result is nulled before the other checks, so a later
// failure leaves no stale handle with the caller.
LONG OpenOrCreate(HKEY key, LPCSTR subKey, bool create, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string base;
  if (!KeyPath(key, base)) return ERROR_INVALID_HANDLE;
  std::string path = Join(base, subKey);
  std::lock_guard<std::mutex> lock(RegistryMutex());
  // The folder lock comes after the mutex here and in the other functions that save; keep that
  // order, or two threads could wait for each other.
  FolderLock folderLock(PreparedRegistryFile());
  IniText ini;
  if (!LoadRegistry(ini)) return ERROR_CANTREAD;
  bool exists = KeyExists(ini, path);
  if (!exists && !create) return ERROR_FILE_NOT_FOUND;
  if (!exists) {
    // An empty section marks the key: write its header with a placeholder, then drop the value.
    ini.SetValue(path, "@", "");
    ini.DeleteKey(path, "@");
    if (!SaveRegistry(ini)) return ERROR_CANTWRITE;
  }
  if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *result = AddHandle(std::make_shared<RegKeyObject>(path));
  return ERROR_SUCCESS;
}

}  // namespace

// An empty variable counts as unset, and /tmp is used when neither is set. The environment is read
// on every call.
std::string RegistryFile() {
  std::string base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.config";
  else base = "/tmp";
  return base + "/kestrova/registry.ini";
}

}  // namespace kes

// The options and desired rights are not used.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  return kes::OpenOrCreate(key, subKey, false, result, nullptr);
}

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition) {
  return kes::OpenOrCreate(key, subKey, true, result, disposition);
}

// Takes no folder lock, as it saves nothing.
LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  std::string path;
  if (!kes::KeyPath(key, path)) return ERROR_INVALID_HANDLE;
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(kes::RegistryMutex());
  kes::IniText ini;
  if (!kes::LoadRegistry(ini)) return ERROR_CANTREAD;
  int line = ini.FindKey(ini.FindSection(path), kes::ValueKey(valueName));
  if (line < 0) return ERROR_FILE_NOT_FOUND;
  DWORD t;
  std::vector<BYTE> bytes;
  kes::Decode(ini.Value(line), t, bytes);
  if (type) *type = t;
  DWORD needed = static_cast<DWORD>(bytes.size());
  if (!dataSize) return ERROR_SUCCESS;
  // With 5 bytes stored and room for 4, the caller gets the size 5 and its buffer stays untouched;
  // the type has been set by then.
  if (data && *dataSize < needed) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  if (data) std::memcpy(data, bytes.data(), needed);
  *dataSize = needed;
  return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  std::string path;
  if (!kes::KeyPath(key, path)) return ERROR_INVALID_HANDLE;
  if (!data && dataSize) return ERROR_INVALID_PARAMETER;
  // Gives Encode a real address to build its view from when data is null; the size passed is then
  // 0.
  static const BYTE kEmpty[1] = {0};
  std::string text = kes::Encode(type, data ? data : kEmpty, data ? dataSize : 0);
  std::lock_guard<std::mutex> lock(kes::RegistryMutex());
  kes::FolderLock folderLock(kes::PreparedRegistryFile());
  kes::IniText ini;
  if (!kes::LoadRegistry(ini)) return ERROR_CANTREAD;
  // A value the key holds already is not written again: every write rewrites the file and waits
  // for the disk, and programs store all their settings as they end.
  const int sectionLine = ini.FindSection(path);
  const int keyLine = sectionLine < 0 ? -1 : ini.FindKey(sectionLine, kes::ValueKey(valueName));
  if (keyLine >= 0 && ini.Value(keyLine) == text) return ERROR_SUCCESS;
  ini.SetValue(path, kes::ValueKey(valueName), text);
  return kes::SaveRegistry(ini) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

// DeleteKey returning false means there was nothing to remove, so the file is not rewritten.
LONG RegDeleteValue(HKEY key, LPCSTR valueName) {
  std::string path;
  if (!kes::KeyPath(key, path)) return ERROR_INVALID_HANDLE;
  std::lock_guard<std::mutex> lock(kes::RegistryMutex());
  kes::FolderLock folderLock(kes::PreparedRegistryFile());
  kes::IniText ini;
  if (!kes::LoadRegistry(ini)) return ERROR_CANTREAD;
  if (!ini.DeleteKey(path, kes::ValueKey(valueName))) return ERROR_FILE_NOT_FOUND;
  return kes::SaveRegistry(ini) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey) {
  std::string base;
  if (!kes::KeyPath(key, base)) return ERROR_INVALID_HANDLE;
  std::string path = kes::Join(base, subKey);
  // An empty subKey means the key itself, which is refused for a predefined root.
  if (path == base && kes::RootName(key)) return ERROR_ACCESS_DENIED;
  std::lock_guard<std::mutex> lock(kes::RegistryMutex());
  kes::FolderLock folderLock(kes::PreparedRegistryFile());
  kes::IniText ini;
  if (!kes::LoadRegistry(ini)) return ERROR_CANTREAD;
  if (!kes::KeyExists(ini, path)) return ERROR_FILE_NOT_FOUND;
  // KeyExists also accepts a key known only through its sub-keys; such a key is refused here like
  // any other that has them.
  std::string prefix = path + "\\";
  for (const auto& s : ini.SectionNames())
    if (s.size() > prefix.size() && kes::EqualNoCaseAscii(s.substr(0, prefix.size()), prefix))
      return ERROR_ACCESS_DENIED;
  ini.DeleteSection(path);
  return kes::SaveRegistry(ini) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

// Roots have nothing to close. The type check keeps a handle of another kind from being closed
// here.
LONG RegCloseKey(HKEY key) {
  if (kes::RootName(key)) return ERROR_SUCCESS;
  if (!kes::FindHandleAs<kes::RegKeyObject>(key)) return ERROR_INVALID_HANDLE;
  CloseHandle(key);
  return ERROR_SUCCESS;
}
