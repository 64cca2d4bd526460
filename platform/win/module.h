// Loaded modules: the running executable and the shared objects in the process. A module
// handle is the address the object is loaded at.
#pragma once
#include <cstring>
#include <string>

#include "platform/win/types.h"

// The reasons a module's entry point (DllMain) is called for.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// NULL gives the running executable. A name matches a loaded object's file name ignoring case,
// or, for "Name.ext", the shared object "libname.so" (so "Kestrova.arx" finds libkestrova.so).
HMODULE GetModuleHandle(LPCSTR moduleName);
// The full Linux path of the module (NULL: the running executable). A path longer than the
// buffer is cut to size-1, and the result is size with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size);

inline constexpr auto& GetModuleHandleA = GetModuleHandle;
inline constexpr auto& GetModuleFileNameA = GetModuleFileName;

namespace kes {
// The module that holds code or data at the address (use the address of a function of your
// own module), or NULL.
HMODULE ModuleOfAddress(const void* address);
// The folder (no trailing '/') of the module that holds the address; "" when unknown.
std::string ModuleFolderOf(const void* address);

// The same for the address of a function (a function pointer is not an object pointer in C++).
template <typename R, typename... A>
HMODULE ModuleOfAddress(R (*fn)(A...)) {
  const void* p;
  static_assert(sizeof p == sizeof fn);
  std::memcpy(&p, &fn, sizeof p);
  return ModuleOfAddress(p);
}
template <typename R, typename... A>
std::string ModuleFolderOf(R (*fn)(A...)) {
  const void* p;
  static_assert(sizeof p == sizeof fn);
  std::memcpy(&p, &fn, sizeof p);
  return ModuleFolderOf(p);
}
}  // namespace kes
