/*
 * Keeps a single document for the whole process, which the manager hands out while the open flag
 * is set and otherwise hides behind a null current document. Locks are a stack of modes inside
 * that document, and resource handles a separate stack that must be pushed and popped in pairs.
 * The functions in kes::ed set the open flag and make a lock request fail.
 */
#include "platform/cad/ed/AcApDocManager.h"

#include <vector>

#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/mfc/CString.h"

KES_HOST_CLASS(AcApDocument, AcRxObject, nullptr, nullptr)
KES_HOST_CLASS(AcApDocManager, AcRxObject, nullptr, nullptr)

namespace {
bool g_open = true;
bool g_failNext = false;
Acad::ErrorStatus g_failStatus = Acad::eNotApplicable;
// Built on first use, so it is ready even for a push made during static initialisation.
std::vector<HINSTANCE>& ResourceStack() {
  static std::vector<HINSTANCE> s;
  return s;
}
AcApDocument& TheDocument() {
  static AcApDocument doc;
  return doc;
}
}  // namespace

AcDbDatabase* AcApDocument::database() const { return acdbHostApplicationServices()->workingDatabase(); }

AcAp::DocLockMode AcApDocument::lockMode(bool) const {
  int strongest = 0;
  // Combines the modes of all recorded locks, then tests from strongest to weakest: a kRead lock
  // taken over a kWrite lock still reports kWrite.
  for (int i = 0; i < m_lockDepth && i < 32; ++i) strongest |= m_lockModes[i];
  if (strongest & AcAp::kXWrite) return AcAp::kXWrite;
  if (strongest & AcAp::kWrite) return AcAp::kWrite;
  if (strongest & AcAp::kProtectedAutoWrite) return AcAp::kProtectedAutoWrite;
  if (strongest & AcAp::kAutoWrite) return AcAp::kAutoWrite;
  if (strongest & AcAp::kRead) return AcAp::kRead;
  return AcAp::kNotLocked;
}

bool AcApDocument::isQuiescent() const { return !kes::ed::CommandActive(); }

void AcApDocument::kesSetFileName(const std::string& name) {
  m_fileName = name;
  // Either slash counts, so "a\b/c.dwg" gives the title "c.dwg"; a name without one is its own
  // title.
  size_t slash = name.find_last_of("/\\");
  m_title = slash == std::string::npos ? name : name.substr(slash + 1);
}

AcApDocument* AcApDocManager::curDocument() const { return g_open ? &TheDocument() : nullptr; }

AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const {
  AcApDocument* doc = curDocument();
  return doc && doc->database() == db ? doc : nullptr;
}

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode, const char*, const char*,
                                               bool) {
  if (pDoc == nullptr || pDoc != curDocument()) return Acad::eNullPtr;
  // Checked after the document test, so a call with a wrong document doesn't use up the armed
  // failure. It applies to one request and leaves the depth unchanged.
  if (g_failNext) {
    g_failNext = false;
    return g_failStatus;
  }
  if (pDoc->m_lockDepth < 32) pDoc->m_lockModes[pDoc->m_lockDepth] = mode;
  // The depth counts on past the 32 recorded modes, so each successful lock still needs its own
  // unlock.
  ++pDoc->m_lockDepth;
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* pDoc) {
  if (pDoc == nullptr || pDoc != curDocument()) return Acad::eNullPtr;
  if (pDoc->m_lockDepth == 0) return Acad::eNotApplicable;
  // Lowering the depth is enough: lockMode reads only entries below it, and the next lock
  // overwrites the old one.
  --pDoc->m_lockDepth;
  return Acad::eOk;
}

void AcApDocManager::pushResourceHandle(HINSTANCE hNewResourceFile) {
  // The handle in use is saved before it is replaced, so pops restore handles in reverse order.
  ResourceStack().push_back(AfxGetResourceHandle());
  AfxSetResourceHandle(hNewResourceFile);
}

void AcApDocManager::popResourceHandle() {
  auto& s = ResourceStack();
  if (s.empty()) return;
  AfxSetResourceHandle(s.back());
  s.pop_back();
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* pDoc, const char* pszExecute, bool, bool, bool) {
  if (pszExecute == nullptr || pDoc == nullptr || pDoc != curDocument()) return Acad::eInvalidInput;
  kes::ed::PostCommandString(pszExecute);
  return Acad::eOk;
}

AcApDocManager* acDocManagerPtr() {
  static AcApDocManager manager;
  return &manager;
}

CAcModuleResourceOverride::CAcModuleResourceOverride(HINSTANCE hInst) { acDocManagerPtr()->pushResourceHandle(hInst); }
CAcModuleResourceOverride::~CAcModuleResourceOverride() { acDocManagerPtr()->popResourceHandle(); }

namespace kes::ed {
// Only the flag changes: the document keeps its name and locks, and reopening shows the same
// object.
void SetDocumentOpen(bool open) { g_open = open; }
void FailNextDocumentLock(Acad::ErrorStatus status) {
  g_failNext = true;
  g_failStatus = status;
}
int ResourceStackDepth() { return static_cast<int>(ResourceStack().size()); }
}  // namespace kes::ed
