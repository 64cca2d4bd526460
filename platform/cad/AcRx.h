// Runtime classes of the host: class descriptors, the class dictionary and registration of
// custom classes. Every object of the host interface derives from AcRxObject.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/cad/AcadStatus.h"

class AcRxClass;
// The descriptor registered under a DXF name (case-insensitive), or null.
AcRxClass* acrxClassByDxfName(const char* dxfName);

// Allocation through the host's heap (the host frees objects it owns with it).
class AcHeapOperators {
 public:
  static void* operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void* p) { ::operator delete(p); }
  static void* operator new[](size_t size) { return ::operator new[](size); }
  static void operator delete[](void* p) { ::operator delete[](p); }
  static void* operator new(size_t, void* place) { return place; }
  static void operator delete(void*, void*) {}
};

class AcRxObject : public AcHeapOperators {
 public:
  virtual ~AcRxObject();
  static AcRxClass* desc();
  static AcRxObject* cast(const AcRxObject* p) { return const_cast<AcRxObject*>(p); }
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* cls) const;
  // A new object of the same class with the same content, or null when the class cannot copy.
  virtual AcRxObject* clone() const;
  virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
};

typedef AcRxObject* (*AcRxPseudoConstructor)();
typedef void (*AppNameChangeFuncPtr)(const AcRxClass* classObj, char*& newAppName, int saveVer);

class AcRxClass : public AcRxObject {
 public:
  AcRxClass(const char* name, AcRxClass* parent, int dwgVersion, int maintVersion, int proxyFlags,
            AcRxPseudoConstructor ctor, const char* dxfName, const char* appName);
  ~AcRxClass() override;
  static AcRxClass* desc();
  AcRxClass* isA() const override;

  const char* name() const { return m_name; }
  const char* dxfName() const { return m_dxfName; }
  const char* appName() const { return m_appName; }
  AcRxClass* myParent() const { return m_parent; }
  int proxyFlags() const { return m_proxyFlags; }
  int getClassVersion(int& maintVersion) const { maintVersion = m_maintVersion; return m_dwgVersion; }
  // A new object of this class, or null for a class without a constructor.
  AcRxObject* create() const { return m_ctor ? m_ctor() : nullptr; }
  bool isDerivedFrom(const AcRxClass* other) const;

 private:
  char* m_name;
  char* m_dxfName;
  char* m_appName;
  AcRxClass* m_parent;
  int m_dwgVersion, m_maintVersion, m_proxyFlags;
  AcRxPseudoConstructor m_ctor;
};

// A dictionary of named objects; the class dictionary maps class names to their descriptors.
class AcRxDictionary : public AcRxObject {
 public:
  AcRxDictionary();
  ~AcRxDictionary() override;
  static AcRxClass* desc();
  static AcRxDictionary* cast(const AcRxObject* p);
  AcRxClass* isA() const override;

  AcRxObject* at(const char* key) const;
  // Stores the object under the key and returns the object it replaced (or null).
  AcRxObject* atPut(const char* key, AcRxObject* obj);
  // Removes the key and returns its object (or null).
  AcRxObject* remove(const char* key);
  bool has(const char* key) const;
  uint32_t numEntries() const;

 private:
  friend AcRxClass* acrxClassByDxfName(const char* dxfName);
  struct Impl;
  Impl* m_impl;
};

#define ACRX_CLASS_DICTIONARY "ClassDictionary"

// The system registry; its entry "ClassDictionary" is the class dictionary.
AcRxDictionary* acrxSysRegistry();
#define acrxClassDictionary AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_CLASS_DICTIONARY))

// Creates and registers a class descriptor. The parent must be registered. When the name is
// already registered the existing descriptor is left in place and null is returned, so a caller
// can refuse to load instead of the process stopping.
AcRxClass* newAcRxClass(const char* className, const char* parentClassName, int dwgVersion,
                        int maintVersion, int proxyFlags, AcRxPseudoConstructor pseudoConstructor,
                        const char* dxfName, const char* appName,
                        AppNameChangeFuncPtr func = nullptr);
AcRxClass* newAcRxClass(const char* className, const char* parentClassName, int proxyFlags = 0,
                        AcRxPseudoConstructor pseudoConstructor = nullptr, const char* dxfName = nullptr,
                        const char* appName = nullptr);
// Removes a class from the dictionary and frees its descriptor.
void deleteAcRxClass(AcRxClass* cls);
// Nothing further to do: classes are published at registration.
inline void acrxBuildClassHierarchy() {}
// The host's fatal stop. The stand-in records the message and returns so tests and the host
// program can report the failure and refuse the module instead of ending the process.
void acrx_abort(const char* format, ...);
int acrxAbortCount();
const char* acrxLastAbortMessage();
// The object of a class by class name (or DXF name), or null when the class is unknown.
AcRxObject* acrxCreateObject(const char* className);
// The descriptor registered under a DXF name, or null.
int acrxGetApiVersion();

// Members of the host's own classes (descriptor, checked downcast, class query).
#define KES_DECLARE_HOST_MEMBERS(CLASS)                               \
 public:                                                               \
  static AcRxClass* desc();                                            \
  static CLASS* cast(const AcRxObject* inPtr) {                        \
    return (inPtr == nullptr || !inPtr->isKindOf(CLASS::desc()))       \
               ? nullptr                                               \
               : static_cast<CLASS*>(const_cast<AcRxObject*>(inPtr));  \
  }                                                                    \
  AcRxClass* isA() const override

// Members every runtime class declares.
#define ACRX_DECLARE_MEMBERS(CLASS)                                   \
 private:                                                              \
  static AcRxClass* gpDesc;                                            \
                                                                       \
 public:                                                               \
  static AcRxClass* desc();                                            \
  static CLASS* cast(const AcRxObject* inPtr) {                        \
    return (inPtr == nullptr || !inPtr->isKindOf(CLASS::desc()))       \
               ? nullptr                                               \
               : static_cast<CLASS*>(const_cast<AcRxObject*>(inPtr));  \
  }                                                                    \
  AcRxClass* isA() const override;                                     \
  static void rxInit();                                                \
  static AcRxObject* pseudoConstructor()

// Defines desc/isA/rxInit for a class registered by name with a DXF name. rxInit does nothing
// when the dictionary already holds this very descriptor and stops with "Class mismatch" when
// the name belongs to another descriptor.
#define ACRX_DXF_DEFINE_MEMBERS(CLASS, PARENT, DWG_VERSION, MAINT_VERSION, PROXY_FLAGS, DXF_NAME, APP) \
  AcRxClass* CLASS::gpDesc = nullptr;                                                                    \
  AcRxClass* CLASS::desc() {                                                                             \
    if (gpDesc == nullptr) gpDesc = static_cast<AcRxClass*>(acrxClassDictionary->at(#CLASS));            \
    return gpDesc;                                                                                       \
  }                                                                                                      \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }                                                \
  AcRxObject* CLASS::pseudoConstructor() { return new CLASS(); }                                         \
  void CLASS::rxInit() {                                                                                 \
    if (gpDesc != nullptr) {                                                                             \
      AcRxObject* known = acrxClassDictionary->at(#CLASS);                                               \
      if (known == gpDesc) return;                                                                       \
      if (known != nullptr) { acrx_abort("Class mismatch"); return; }                                    \
    }                                                                                                    \
    gpDesc = newAcRxClass(#CLASS, #PARENT, DWG_VERSION, MAINT_VERSION, PROXY_FLAGS,                      \
                          &CLASS::pseudoConstructor, #DXF_NAME, #APP);                                   \
    if (gpDesc == nullptr) acrx_abort("Class mismatch");                                                 \
  }

#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS, PARENT)                                                       \
  AcRxClass* CLASS::gpDesc = nullptr;                                                                    \
  AcRxClass* CLASS::desc() {                                                                             \
    if (gpDesc == nullptr) gpDesc = static_cast<AcRxClass*>(acrxClassDictionary->at(#CLASS));            \
    return gpDesc;                                                                                       \
  }                                                                                                      \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }                                                \
  AcRxObject* CLASS::pseudoConstructor() { return nullptr; }                                             \
  void CLASS::rxInit() {                                                                                 \
    if (acrxClassDictionary->at(#CLASS) == nullptr)                                                      \
      gpDesc = newAcRxClass(#CLASS, #PARENT, 0, nullptr, nullptr, nullptr);                              \
  }
