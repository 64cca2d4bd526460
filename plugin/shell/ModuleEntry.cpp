/*
 * Connects the module to MFC and to the host. A static object calls DllMain on load and unload;
 * attach stores the instance handle in the application object before the MFC record is set up, and
 * later host messages go through acrxEntryPoint to that same object.
 */
#include "plugin/shell/ModuleEntry.h"

#include "plugin/shell/KestrovaApp.h"

KesModuleRecord g_ExtensionModule = {};
KesModuleRecord* const g_pExtensionModule = &g_ExtensionModule;

namespace {
void AttachModuleRecord(HINSTANCE hInstance) {
  if (g_ExtensionModule.m_bAttached) return;
  g_ExtensionModule.m_bAttached = AfxInitExtensionModule(g_ExtensionModule.m_module, hInstance);
  if (!g_ExtensionModule.m_bAttached) return;
  g_ExtensionModule.m_hDefaultResource = AfxGetResourceHandle();
  g_ExtensionModule.m_hModuleResource = hInstance;
  // The object links itself into MFC's resource search chain, and AfxTermExtensionModule deletes
  // it, so no pointer is kept.
  new CDynLinkLibrary(g_ExtensionModule.m_module);
}

void DetachModuleRecord() {
  // Terminates only a record that was attached, so a failed or repeated call does nothing.
  if (!g_ExtensionModule.m_bAttached) return;
  AfxTermExtensionModule(g_ExtensionModule.m_module);
  g_ExtensionModule.m_bAttached = FALSE;
}

// The loader's calls of the entry point: when the module is mapped and before it is unmapped.
struct ModuleLoaderCalls {
  ModuleLoaderCalls() { DllMain(kes::ModuleOfAddress(&DllMain), DLL_PROCESS_ATTACH, nullptr); }
  ~ModuleLoaderCalls() { DllMain(kes::ModuleOfAddress(&DllMain), DLL_PROCESS_DETACH, nullptr); }
};
const ModuleLoaderCalls g_loaderCalls;
}  // namespace

BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    GetArxApp()->m_hModule = hInstance;
    AttachModuleRecord(hInstance);
    InitAcUiDLL();
  } else if (dwReason == DLL_PROCESS_DETACH) {
    DetachModuleRecord();
  }
  return TRUE;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
  return GetArxApp()->EntryPoint(msg, pkt);
}
