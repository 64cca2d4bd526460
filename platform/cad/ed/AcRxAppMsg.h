// Application messages the host sends to a loaded module through its acrxEntryPoint, and the
// dynamic linker that loads modules and keeps what they declare about themselves.
#pragma once
#include <string>
#include <vector>

#include "platform/cad/AcRx.h"

namespace AcRx {
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

// The exported entry of a module: extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*).
typedef AcRx::AppRetCode (*KesArxEntryPoint)(AcRx::AppMsgCode msg, void* pkt);

// One loaded module. Its address is the packet ("application id") of its messages.
struct KesArxModule {
  std::string path;
  void* handle = nullptr;  // dlopen handle; null for a module registered from code
  KesArxEntryPoint entry = nullptr;
  bool unlocked = false;   // the module allowed unloading (unlockApplication)
  bool mdiAware = false;   // registerAppMDIAware
};

class AcRxDynamicLinker : public AcRxObject {
  KES_DECLARE_HOST_MEMBERS(AcRxDynamicLinker);

 public:
  // The packet is the application id the host passed with kInitAppMsg.
  bool unlockApplication(void* appId) const;
  bool lockApplication(void* appId) const;
  bool isApplicationLocked(const char* name) const;
  Acad::ErrorStatus registerAppMDIAware(void* appId) const;
  Acad::ErrorStatus registerAppNotMDIAware(void* appId) const;
  // Loads a module by path (see kes::ed::LoadArxModule); true when it is loaded and initialised.
  bool loadModule(const char* fileName, bool printit, bool asCmd = false);
  // Unloads a module by path; refused (false) while it keeps itself locked.
  bool unloadModule(const char* fileName, bool printit, bool asCmd = false);
};

AcRxDynamicLinker* kesDynamicLinker();
#define acrxDynamicLinker kesDynamicLinker()

// The code of the external function being invoked (kInvkSubrMsg); RTERROR when none is.
int acedGetFunCode();

namespace kes::ed {
// Loads a shared module, finds its acrxEntryPoint and sends kInitAppMsg, then kLoadDwgMsg when
// a document is open. Null on failure with the reason in *error (the module is unloaded again).
KesArxModule* LoadArxModule(const std::string& path, std::string* error);
// Registers a module whose entry point is linked in (tests); sends the same messages.
KesArxModule* LoadArxEntry(const std::string& name, KesArxEntryPoint entry, std::string* error);
// Sends kUnloadDwgMsg and kUnloadAppMsg, removes commands the module left registered and closes
// it. A locked module is refused unless force is set (the host's own exit forces).
bool UnloadArxModule(KesArxModule* module, bool force, std::string* error);
// Sends one message to a module and returns its answer.
AcRx::AppRetCode SendAppMessage(KesArxModule* module, AcRx::AppMsgCode msg);
// The loaded modules in load order.
const std::vector<KesArxModule*>& LoadedModules();
// The module whose message is being handled now (null outside a message).
KesArxModule* ModuleInMessage();
}  // namespace kes::ed
