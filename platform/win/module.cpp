/*
 * Identifies loaded modules by load address and turns such an address back into a file path.
 * GetModuleHandle fills a Search and lets Visit test the loader's objects through dl_iterate_phdr,
 * while the reverse direction asks dladdr. The executable takes its own route through MainModule
 * and /proc/self/exe. Nothing is cached, so each call sees the modules loaded at that moment.
 */
#include "platform/win/module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

#include "platform/win/errors.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExecutablePath() {
  char buf[4096];
  // readlink adds no terminator, so one byte is kept back for it.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  buf[n] = '\0';
  return buf;
}

// Load address of an object: its bias plus the address of its first loaded segment.
uintptr_t BaseOf(const dl_phdr_info* info) {
  // For a fixed-address executable the bias is 0 and the segment address is the whole answer; for
  // a shared object whose first segment is at 0 the bias is.
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_LOAD) return info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
  return info->dlpi_addr;
}

struct Search {
  std::string exact;    // lower-case file name asked for
  std::string libName;  // lower-case "lib<stem>.so"
  bool wantMain = false;
  uintptr_t base = 0;
  std::string path;
};

// A non-zero result ends the walk, so the first match wins. Without a match base stays 0, which
// GetModuleHandle reads as not found.
int Visit(dl_phdr_info* info, size_t, void* data) {
  auto* s = static_cast<Search*>(data);
  std::string name = info->dlpi_name ? info->dlpi_name : "";
  if (s->wantMain) {
    if (name.empty()) {  // the first entry without a name is the executable
      s->base = BaseOf(info);
      s->path = ExecutablePath();
      return 1;
    }
    return 0;
  }
  if (name.empty()) return 0;
  std::string base = Lower(BaseName(name));
  if (base == s->exact || base == s->libName) {
    s->base = BaseOf(info);
    s->path = name;
    return 1;
  }
  return 0;
}

HMODULE MainModule() {
  Search s;
  s.wantMain = true;
  dl_iterate_phdr(Visit, &s);
  return reinterpret_cast<HMODULE>(s.base);
}

}  // namespace

HMODULE GetModuleHandle(LPCSTR moduleName) {
  if (!moduleName) return MainModule();
  Search s;
  s.exact = Lower(BaseName(moduleName));
  for (char& c : s.exact)
    if (c == '\\') c = '/';
  s.exact = BaseName(s.exact);
  // The stem ends at the first dot: "C:\Apps\Foo.Bar.dll" gives exact "foo.bar.dll" and libName
  // "libfoo.so".
  std::string stem = s.exact.substr(0, s.exact.find('.'));
  s.libName = "lib" + stem + ".so";
  dl_iterate_phdr(Visit, &s);
  if (!s.base) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HMODULE>(s.base);
}

DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size) {
  std::string path;
  if (!module || module == MainModule()) {
    path = ExecutablePath();
  } else {
    Dl_info info{};
    // Only the exact load address counts as a handle; an address further inside the module is
    // refused.
    if (dladdr(module, &info) && info.dli_fname && info.dli_fbase == module) path = info.dli_fname;
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The terminator needs room too: a path of 10 characters with size 10 is cut to 9 and returns
  // 10.
  if (path.size() >= size) {
    std::memcpy(fileName, path.data(), size - 1);
    fileName[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(fileName, path.c_str(), path.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}

namespace kes {

HMODULE ModuleOfAddress(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info)) return nullptr;
  return info.dli_fbase;
}

std::string ModuleFolderOf(const void* address) {
  HMODULE module = ModuleOfAddress(address);
  if (!module) return {};
  char buf[4096];
  DWORD n = GetModuleFileName(module, buf, sizeof buf);
  // A cut path could name the wrong folder, so it counts as unknown.
  if (n == 0 || n >= sizeof buf) return {};
  std::string path(buf, n);
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace kes
