/*
 * Answers the host's load and unload messages. Loading adds the commands first and then runs
 * InitApplication; if that fails, the commands are taken out again and an error is returned.
 * Unloading tests the drawing before it removes anything, so a refused unload leaves commands and
 * classes in place.
 */
#include "plugin/shell/KestrovaApp.h"

#include "plugin/shell/CommandTable.h"
#include "plugin/shell/StartUp.h"

namespace {
void RemoveCommands() {
  AcEdCommandStack* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
  if (stack == nullptr) return;
  for (const tagCommandEntry& e : g_CommandTable) stack->removeCmd(e.pszCmdGroupName, e.pszCmdGlobalName);
}
}  // namespace

CKestrovaApp::CKestrovaApp() : m_hModule(nullptr), m_bAllowUnload(true), m_bMdiAware(true) {}

// The object is built on first call, so it is ready even for DllMain running during static
// initialisation.
CKestrovaApp* GetArxApp() {
  static CKestrovaApp theApp;
  return &theApp;
}

AcRx::AppRetCode CKestrovaApp::On_kInitAppMsg(void* pkt) {
  if (m_bAllowUnload) acrxDynamicLinker->unlockApplication(pkt);
  if (m_bMdiAware) acrxDynamicLinker->registerAppMDIAware(pkt);
  RegisterServerComponents();
  AcEdCommandStack* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
  if (stack != nullptr) {
    for (const tagCommandEntry& e : g_CommandTable) {
      // Session commands get no resource handle; every current row has that flag.
      HINSTANCE hResource = (e.dwFlags & ACRX_CMD_SESSION) ? nullptr : m_hModule;
      stack->addCommand(e.pszCmdGroupName, e.pszCmdGlobalName, e.pszCmdLocalName, static_cast<Adesk::Int32>(e.dwFlags),
                        e.pCmdFunc, e.pUIContext, -1, hResource, nullptr);
    }
  }
  if (!InitApplication()) {
    RemoveCommands();
    return AcRx::kRetError;
  }
  PrintBanner();
  return AcRx::kRetOK;
}

AcRx::AppRetCode CKestrovaApp::On_kUnloadAppMsg(void* pkt) {
  // The entities' code leaves with the module: it stays while the drawing holds any of them.
  if (DrawingHoldsModuleEntities()) {
    acutPrintf(_T("\nKestrova stays loaded: the drawing holds its path entities."));
    return AcRx::kRetError;
  }
  RemoveCommands();
  UnregisterEntityClasses();
  return AcRx::kRetOK;
}
