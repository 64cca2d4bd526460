// Profile (INI) reads of any file with buffers of every small size: nothing is written past a
// buffer and every list ends in two terminators inside it.
#include <string>
#include <vector>

#include "fuzz/FuzzFile.h"
#include "platform/win/win32.h"

namespace {
constexpr char kCanary = '\x5A';

// A buffer of the size with canary bytes behind it; aborts when a read wrote past it.
struct Buffer {
  explicit Buffer(DWORD n) : size(n), bytes(n + 8, kCanary) {}
  void Check() const {
    for (size_t i = size; i < bytes.size(); ++i)
      if (bytes[i] != kCanary) __builtin_trap();
  }
  DWORD size;
  std::vector<char> bytes;
};

// The names of a list result (strings ended by '\0', the list by a second one).
std::vector<std::string> Names(const char* list, DWORD length) {
  std::vector<std::string> out;
  for (DWORD i = 0; i < length;) {
    std::string s(list + i);
    if (s.empty()) break;
    i += static_cast<DWORD>(s.size()) + 1;
    out.push_back(s);
  }
  return out;
}

// Runs one list read at each small size and checks the buffer's end.
template <typename Read>
void ListAtEverySize(Read read) {
  for (DWORD size : {1u, 2u, 3u, 4u, 5u, 7u, 16u}) {
    Buffer b(size);
    const DWORD n = read(b.bytes.data(), size);
    b.Check();
    // The list ends in two terminators inside the buffer: the last string's (before the count,
    // or after it when the list was cut) and the list's.
    if (n > size - 1 || b.bytes[n] != '\0') __builtin_trap();
    const bool cut = n + 1 < size && b.bytes[n + 1] == '\0';
    if (size > 1 && !cut && !(n > 0 && b.bytes[n - 1] == '\0')) __builtin_trap();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = kes::fuzz::WriteInputFile(data, size, ".ini");
  const char* ini = file.c_str();
  ListAtEverySize([&](char* b, DWORD n) { return GetPrivateProfileSectionNames(b, n, ini); });
  std::vector<char> all(65536);
  const std::vector<std::string> sections =
      Names(all.data(), GetPrivateProfileSectionNames(all.data(), static_cast<DWORD>(all.size()), ini));
  for (const std::string& section : sections) {
    const char* s = section.c_str();
    ListAtEverySize([&](char* b, DWORD n) { return GetPrivateProfileSection(s, b, n, ini); });
    ListAtEverySize([&](char* b, DWORD n) { return GetPrivateProfileString(s, nullptr, "", b, n, ini); });
    const std::vector<std::string> keys =
        Names(all.data(), GetPrivateProfileString(s, nullptr, "", all.data(), static_cast<DWORD>(all.size()), ini));
    for (const std::string& key : keys) {
      for (DWORD n : {1u, 2u, 3u, 8u}) {
        Buffer b(n);
        const DWORD got = GetPrivateProfileString(s, key.c_str(), "default", b.bytes.data(), n, ini);
        b.Check();
        if (got >= n || b.bytes[got] != '\0') __builtin_trap();
      }
      GetPrivateProfileInt(s, key.c_str(), -1, ini);
      for (UINT n : {0u, 1u, 4u, 16u}) {
        Buffer b(n);
        GetPrivateProfileStruct(s, key.c_str(), b.bytes.data(), n, ini);
        b.Check();
      }
    }
  }
  return 0;
}
