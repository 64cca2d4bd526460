/*
 * Keeps one process-wide chain of library records. AfxInitExtensionModule has to fill a module's
 * state first, because each CDynLinkLibrary copies the handles from it and then adds itself to the
 * chain. AfxTermExtensionModule deletes the records whose handle matches, and their destructors
 * take them off the chain.
 */
#include "platform/mfc/ExtensionModule.h"

#include <algorithm>
#include <vector>

namespace {
// Never freed: modules terminate during static destruction.
std::vector<CDynLinkLibrary*>& Chain() {
  static auto* chain = new std::vector<CDynLinkLibrary*>;
  return *chain;
}
}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  if (state.bInitialized) return TRUE;
  if (hModule == nullptr) return FALSE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
  // Collected first, because each delete erases an entry from Chain() and would invalidate a loop
  // running over it.
  std::vector<CDynLinkLibrary*> doomed;
  for (CDynLinkLibrary* lib : Chain())
    if (bAll || lib->m_hModule == state.hModule) doomed.push_back(lib);
  for (CDynLinkLibrary* lib : doomed) delete lib;
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  Chain().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  auto& c = Chain();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

namespace kes {
int DynLinkLibraryCount(HMODULE hModule) {
  int n = 0;
  for (const CDynLinkLibrary* lib : Chain())
    if (hModule == nullptr || lib->m_hModule == hModule) ++n;
  return n;
}
}  // namespace kes
