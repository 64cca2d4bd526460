/*
 * Loads modules, passes them application messages and unloads them again. A module comes from a
 * shared library or from an entry point linked into the program, and both ways meet in Initialise,
 * which lists it and sends the first messages. SendAppMessage records which module is being
 * called, and the command stack uses that to mark the commands it registers. Unloading runs in
 * reverse: messages, removal of commands, the module record, then the library. The
 * AcRxDynamicLinker methods wrap these functions and find modules by application id or path.
 */
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ResBuf.h"
#include "platform/cad/ed/AcApDocManager.h"
#include "platform/cad/ed/AcEdCommandStack.h"
#include "platform/cad/ed/AcRxAppMsg.h"

KES_HOST_CLASS(AcRxDynamicLinker, AcRxObject, nullptr, nullptr)

namespace kes::ed {
namespace {
// Owns the module records. Loaded() lists the same modules as plain pointers in load order, and
// the two must change together.
std::vector<std::unique_ptr<KesArxModule>>& Owned() {
  static std::vector<std::unique_ptr<KesArxModule>> v;
  return v;
}
std::vector<KesArxModule*>& Loaded() {
  static std::vector<KesArxModule*> v;
  return v;
}
KesArxModule* g_inMessage = nullptr;
int g_funCode = RTERROR;

// The id is compared and not dereferenced, so null or an unknown pointer just gives null.
KesArxModule* Find(void* appId) {
  for (KesArxModule* m : Loaded())
    if (m == appId) return m;
  return nullptr;
}

// Erasing the owner frees the record, so callers copy the handle out first and must not touch the
// module afterwards.
void Forget(KesArxModule* module) {
  auto& l = Loaded();
  l.erase(std::remove(l.begin(), l.end(), module), l.end());
  auto& o = Owned();
  o.erase(std::remove_if(o.begin(), o.end(), [&](const auto& p) { return p.get() == module; }), o.end());
}

KesArxModule* Initialise(std::unique_ptr<KesArxModule> owned, std::string* error) {
  KesArxModule* m = owned.get();
  // Listed before kInitAppMsg goes out, because the module may call unlockApplication or
  // registerAppMDIAware while handling it, and both look the id up in Loaded().
  Owned().push_back(std::move(owned));
  Loaded().push_back(m);
  if (SendAppMessage(m, AcRx::kInitAppMsg) != AcRx::kRetOK) {
    if (error) *error = "the module refused to initialise: " + m->path;
    // Commands registered before the refusal hold function pointers into the library, so they go
    // before dlclose.
    acedRegCmds->kesRemoveCommandsOf(m);
    void* h = m->handle;
    Forget(m);
    if (h) dlclose(h);
    return nullptr;
  }
  if (acDocManagerPtr()->curDocument() != nullptr) SendAppMessage(m, AcRx::kLoadDwgMsg);
  return m;
}
}  // namespace

AcRx::AppRetCode SendAppMessage(KesArxModule* module, AcRx::AppMsgCode msg) {
  if (module == nullptr || module->entry == nullptr) return AcRx::kRetError;
  // Messages can nest. If module A loads module B while handling its own message, B is current
  // during the inner call and A is restored after it, so commands A adds later are still marked as
  // A's.
  KesArxModule* outer = g_inMessage;
  g_inMessage = module;
  AcRx::AppRetCode r = module->entry(msg, module);
  g_inMessage = outer;
  return r;
}

KesArxModule* LoadArxModule(const std::string& path, std::string* error) {
  // Paths are compared as plain text, so another spelling of the same path does not count as
  // loaded.
  for (KesArxModule* m : Loaded())
    if (m->path == path) {
      if (error) *error = "the module is loaded already: " + path;
      return nullptr;
    }
  // Clears any earlier error, so the text read below belongs to this dlopen.
  dlerror();
  // RTLD_NOW makes unresolved functions fail here instead of at their first call. RTLD_LOCAL keeps
  // the module's symbols out of the resolution of libraries loaded later.
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) {
    const char* why = dlerror();
    if (error) *error = std::string("cannot load the module ") + path + ": " + (why ? why : "unknown error");
    return nullptr;
  }
  void* sym = dlsym(h, "acrxEntryPoint");
  KesArxEntryPoint entry = nullptr;
  static_assert(sizeof entry == sizeof sym);
  // The bytes are copied because C++ does not guarantee a cast from an object pointer to a
  // function pointer; the assertion checks that the sizes agree.
  std::memcpy(&entry, &sym, sizeof entry);
  if (entry == nullptr) {
    if (error) *error = "the module has no acrxEntryPoint: " + path;
    dlclose(h);
    return nullptr;
  }
  auto m = std::make_unique<KesArxModule>();
  m->path = path;
  m->handle = h;
  m->entry = entry;
  return Initialise(std::move(m), error);
}

// The handle stays null, which later tells the unloading code that there is no library to close.
KesArxModule* LoadArxEntry(const std::string& name, KesArxEntryPoint entry, std::string* error) {
  if (entry == nullptr) {
    if (error) *error = "no entry point";
    return nullptr;
  }
  auto m = std::make_unique<KesArxModule>();
  m->path = name;
  m->entry = entry;
  return Initialise(std::move(m), error);
}

bool UnloadArxModule(KesArxModule* module, bool force, std::string* error) {
  // Checked first, since the lines below read the record and an unlisted pointer may not lead to
  // one.
  if (Find(module) == nullptr) {
    if (error) *error = "the module is not loaded";
    return false;
  }
  // A module starts out locked, so an ordinary unload needs an earlier unlockApplication call.
  if (!module->unlocked && !force) {
    if (error) *error = "the module does not allow unloading: " + module->path;
    return false;
  }
  if (acDocManagerPtr()->curDocument() != nullptr) SendAppMessage(module, AcRx::kUnloadDwgMsg);
  // A module may refuse to be unloaded (kRetError); only a forced unload (host exit) goes on.
  if (SendAppMessage(module, AcRx::kUnloadAppMsg) != AcRx::kRetOK && !force) {
    if (error) *error = "the module refused to unload: " + module->path;
    return false;
  }
  // Commands left behind would point into unmapped code.
  acedRegCmds->kesRemoveCommandsOf(module);
  void* h = module->handle;
  Forget(module);
  if (h) dlclose(h);
  return true;
}

// This is the live list, not a copy: loading or unloading a module while iterating over it
// invalidates the iterators.
const std::vector<KesArxModule*>& LoadedModules() { return Loaded(); }
KesArxModule* ModuleInMessage() { return g_inMessage; }
}  // namespace kes::ed

bool AcRxDynamicLinker::unlockApplication(void* appId) const {
  KesArxModule* m = kes::ed::Find(appId);
  if (m == nullptr) return false;
  m->unlocked = true;
  return true;
}

bool AcRxDynamicLinker::lockApplication(void* appId) const {
  KesArxModule* m = kes::ed::Find(appId);
  if (m == nullptr) return false;
  m->unlocked = false;
  return true;
}

// False can also mean that no loaded module has this name.
bool AcRxDynamicLinker::isApplicationLocked(const char* name) const {
  for (KesArxModule* m : kes::ed::LoadedModules())
    if (name && m->path == name) return !m->unlocked;
  return false;
}

Acad::ErrorStatus AcRxDynamicLinker::registerAppMDIAware(void* appId) const {
  KesArxModule* m = kes::ed::Find(appId);
  if (m == nullptr) return Acad::eInvalidInput;
  m->mdiAware = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcRxDynamicLinker::registerAppNotMDIAware(void* appId) const {
  KesArxModule* m = kes::ed::Find(appId);
  if (m == nullptr) return Acad::eInvalidInput;
  m->mdiAware = false;
  return Acad::eOk;
}

bool AcRxDynamicLinker::loadModule(const char* fileName, bool printit, bool) {
  std::string error;
  bool ok = fileName && kes::ed::LoadArxModule(fileName, &error) != nullptr;
  if (!ok && printit) acutPrintf("\n%s", error.c_str());
  return ok;
}

bool AcRxDynamicLinker::unloadModule(const char* fileName, bool printit, bool) {
  for (KesArxModule* m : kes::ed::LoadedModules())
    if (fileName && m->path == fileName) {
      // The unload changes the list being walked, so the function returns straight after it and
      // does not continue the loop.
      std::string error;
      bool ok = kes::ed::UnloadArxModule(m, false, &error);
      if (!ok && printit) acutPrintf("\n%s", error.c_str());
      return ok;
    }
  return false;
}

AcRxDynamicLinker* kesDynamicLinker() {
  static AcRxDynamicLinker linker;
  return &linker;
}

int acedGetFunCode() { return kes::ed::g_funCode; }
