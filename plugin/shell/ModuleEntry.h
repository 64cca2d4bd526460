// The module record and the library entry point of the module.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

struct KesModuleRecord {
  BOOL m_bAttached;
  HINSTANCE m_hDefaultResource;
  HINSTANCE m_hModuleResource;
  AFX_EXTENSION_MODULE m_module;
};

extern KesModuleRecord g_ExtensionModule;
extern KesModuleRecord* const g_pExtensionModule;

// Attaches the module record on process attach and terminates it on process detach; TRUE
// always. The loader calls it when the module is mapped and before it is unmapped.
BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);

// The host's entry into the module.
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg,
                                                                                 void* pkt);
