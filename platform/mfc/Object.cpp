// CObject, CRuntimeClass and the registry of classes behind FromName.
#include "platform/mfc/Object.h"

#include "platform/mfc/CString.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
// Links the class records into a list headed by g_firstClass: AFX_CLASSINIT adds a record when
// constructed and unlinks it when destroyed, and FromName searches by name, all under this mutex.
// IsDerivedFrom follows the separate m_pBaseClass chain without locking. The mutex is a local
// static so that it exists even when another source file registers a class earlier during static
// initialisation. Dumps pass through CDumpContext to AfxTrace.
std::mutex& ClassMutex() {
  static std::mutex m;
  return m;
}
// Set to null before any constructor runs, so early registrations are not overwritten.
CRuntimeClass* g_firstClass = nullptr;
}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject));

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) {
  std::lock_guard<std::mutex> lock(ClassMutex());
  // New records go to the front, so FromName finds the latest of two classes with the same name.
  pNewClass->m_pNextClass = g_firstClass;
  g_firstClass = pNewClass;
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
  std::lock_guard<std::mutex> lock(ClassMutex());
  // pp addresses the link itself, so removing the head needs no special case.
  for (CRuntimeClass** pp = &g_firstClass; *pp; pp = &(*pp)->m_pNextClass) {
    if (*pp == m_pClass) {
      *pp = m_pClass->m_pNextClass;
      break;
    }
  }
}

CObject* CRuntimeClass::CreateObject() {
  if (m_pfnCreateObject == nullptr) return nullptr;
  return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // Starts at this class, so a class counts as derived from itself; a null pBaseClass gives FALSE.
  for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName) {
  if (lpszClassName == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(ClassMutex());
  for (CRuntimeClass* p = g_firstClass; p; p = p->m_pNextClass)
    if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0) return p;
  return nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* lpszClassName) {
  // FromName has released the lock by the time the object's constructor runs.
  CRuntimeClass* p = FromName(lpszClassName);
  return p ? p->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&) {}

void CObject::Dump(CDumpContext& dc) const {
  // The cast selects the pointer overload; a plain this would pick the CObject one, which calls
  // Dump again without end.
  dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

CDumpContext afxDump;

CDumpContext& CDumpContext::operator<<(const char* psz) {
  // The fixed format keeps percent signs in psz from being read as conversions.
  AfxTrace("%s", psz ? psz : "(null)");
  return *this;
}
CDumpContext& CDumpContext::operator<<(const void* p) {
  AfxTrace("$%p", p);
  return *this;
}
CDumpContext& CDumpContext::operator<<(int n) {
  AfxTrace("%d", n);
  return *this;
}
CDumpContext& CDumpContext::operator<<(unsigned int n) {
  AfxTrace("%u", n);
  return *this;
}
CDumpContext& CDumpContext::operator<<(double d) {
  AfxTrace("%g", d);
  return *this;
}
CDumpContext& CDumpContext::operator<<(const CObject* pOb) {
  if (pOb == nullptr)
    AfxTrace("NULL");
  else
    pOb->Dump(*this);
  return *this;
}
