// Extension libraries: a module that shares the class library with its host keeps one
// extension-module record and puts a DLL record on the library's search chain, so its
// resources and classes are found while it is loaded.
#pragma once
#include "platform/mfc/Object.h"
#include "platform/win/types.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
};

// Fills the record for the module; TRUE when done (also when it was done before), FALSE for a
// null module.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Takes the module's DLL records off the search chain (all records when bAll) and clears the
// record's initialised mark.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// One entry of the search chain. Created with new; AfxTermExtensionModule deletes it.
class CDynLinkLibrary : public CObject {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  ~CDynLinkLibrary() override;
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
};

namespace kes {
// Number of DLL records of the module on the search chain (null: all records).
int DynLinkLibraryCount(HMODULE hModule = nullptr);
}  // namespace kes
