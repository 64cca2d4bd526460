/*
 * Keeps the runtime class system: descriptors linked to their parents, stored by name in a class
 * dictionary that is itself an entry of the system registry. Host classes enter through
 * kesRegisterBuiltinClass, which writes to the dictionary directly, while custom classes go
 * through newAcRxClass, which first brings up the registry. Type queries walk the parent links,
 * and objects are created by looking up a descriptor and calling its constructor function.
 * Dictionaries hold plain pointers and do not free what they store.
 */
#include "platform/cad/AcRx.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>

#include "platform/cad/AcRxBuiltin.h"

namespace {
char* dupText(const char* s) {
  if (s == nullptr) return nullptr;
  // Names given through the definition macros arrive stringised, possibly with quotes.
  size_t n = std::strlen(s);
  // Strips one enclosing pair of quotes, so the six characters "LINE" become the four characters
  // LINE. The length test keeps a single quote character from counting as both ends.
  if (n >= 2 && s[0] == '"' && s[n - 1] == '"') { ++s; n -= 2; }
  char* d = new char[n + 1];
  std::memcpy(d, s, n);
  d[n] = '\0';
  return d;
}

AcRxDictionary& rawRegistry() {
  // Allocated once and not deleted, so descriptors can still be looked up while static objects are
  // being destroyed at exit.
  static AcRxDictionary* reg = new AcRxDictionary();
  return *reg;
}

AcRxDictionary& rawClassDictionary() {
  static AcRxDictionary* dict = [] {
    auto* d = new AcRxDictionary();
    rawRegistry().atPut(ACRX_CLASS_DICTIONARY, d);
    return d;
  }();
  return *dict;
}

int gAbortCount = 0;
std::string gAbortMessage;
}  // namespace

struct AcRxDictionary::Impl {
  std::map<std::string, AcRxObject*> items;
};

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc() {
  static AcRxClass* cls = kesRegisterBuiltinClass("AcRxObject", nullptr, nullptr, nullptr);
  return cls;
}

AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

bool AcRxObject::isKindOf(const AcRxClass* cls) const {
  // isA() is virtual, so the test starts from the object's actual class and not from the type of
  // the pointer.
  const AcRxClass* mine = isA();
  return mine != nullptr && mine->isDerivedFrom(cls);
}

AcRxObject* AcRxObject::clone() const { return nullptr; }

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) { return Acad::eNotApplicable; }

AcRxClass::AcRxClass(const char* name, AcRxClass* parent, int dwgVersion, int maintVersion, int proxyFlags,
                     AcRxPseudoConstructor ctor, const char* dxfName, const char* appName)
    : m_name(dupText(name)),
      m_dxfName(dupText(dxfName ? dxfName : "")),
      m_appName(dupText(appName ? appName : "")),
      m_parent(parent),
      m_dwgVersion(dwgVersion),
      m_maintVersion(maintVersion),
      m_proxyFlags(proxyFlags),
      m_ctor(ctor) {}

// The three names are private copies made by dupText and are freed here; the parent is only
// referenced.
AcRxClass::~AcRxClass() {
  delete[] m_name;
  delete[] m_dxfName;
  delete[] m_appName;
}

AcRxClass* AcRxClass::desc() {
  static AcRxClass* cls = kesRegisterBuiltinClass("AcRxClass", AcRxObject::desc(), nullptr, nullptr);
  return cls;
}

AcRxClass* AcRxClass::isA() const { return AcRxClass::desc(); }

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  if (other == nullptr) return false;
  // The walk starts at this class, so a class counts as derived from itself.
  for (const AcRxClass* c = this; c != nullptr; c = c->m_parent)
    if (c == other) return true;
  return false;
}

AcRxDictionary::AcRxDictionary() : m_impl(new Impl) {}
AcRxDictionary::~AcRxDictionary() { delete m_impl; }

AcRxClass* AcRxDictionary::desc() {
  static AcRxClass* cls = kesRegisterBuiltinClass("AcRxDictionary", AcRxObject::desc(), nullptr, nullptr);
  return cls;
}

AcRxClass* AcRxDictionary::isA() const { return AcRxDictionary::desc(); }

AcRxDictionary* AcRxDictionary::cast(const AcRxObject* p) {
  // The registry's own dictionaries are the only ones; a plain downcast is safe for them.
  return static_cast<AcRxDictionary*>(const_cast<AcRxObject*>(p));
}

AcRxObject* AcRxDictionary::at(const char* key) const {
  if (key == nullptr) return nullptr;
  auto it = m_impl->items.find(key);
  return it == m_impl->items.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const char* key, AcRxObject* obj) {
  if (key == nullptr) return nullptr;
  // For a new key, operator[] creates a null slot, so the returned old value is null just as the
  // header promises.
  AcRxObject*& slot = m_impl->items[key];
  AcRxObject* old = slot;
  slot = obj;
  return old;
}

AcRxObject* AcRxDictionary::remove(const char* key) {
  if (key == nullptr) return nullptr;
  auto it = m_impl->items.find(key);
  if (it == m_impl->items.end()) return nullptr;
  AcRxObject* old = it->second;
  m_impl->items.erase(it);
  return old;
}

// A key stored with a null object counts as absent here, although numEntries() includes it.
bool AcRxDictionary::has(const char* key) const { return at(key) != nullptr; }

uint32_t AcRxDictionary::numEntries() const { return static_cast<uint32_t>(m_impl->items.size()); }

AcRxClass* kesRegisterBuiltinClass(const char* name, AcRxClass* parent, AcRxPseudoConstructor ctor,
                                   const char* dxfName) {
  AcRxDictionary& dict = rawClassDictionary();
  // An existing entry wins and the other arguments are then ignored, so registering twice yields
  // the same descriptor. Using rawClassDictionary() avoids calling back into acrxSysRegistry()
  // during start-up.
  if (AcRxObject* known = dict.at(name)) return static_cast<AcRxClass*>(known);
  auto* cls = new AcRxClass(name, parent, 0, 0, 0, ctor, dxfName, "");
  dict.atPut(name, cls);
  return cls;
}

AcRxDictionary* acrxSysRegistry() {
  static bool started = false;
  if (!started) {
    // Set before the host classes are registered, so a call that comes back here during
    // registration returns the registry at once and does not start a second round.
    started = true;
    rawClassDictionary();
    kesRegisterHostClasses();
  }
  return &rawRegistry();
}

AcRxClass* newAcRxClass(const char* className, const char* parentClassName, int dwgVersion, int maintVersion,
                        int proxyFlags, AcRxPseudoConstructor pseudoConstructor, const char* dxfName,
                        const char* appName, AppNameChangeFuncPtr) {
  AcRxDictionary* dict = acrxClassDictionary;
  if (className == nullptr || *className == '\0' || dict->has(className)) return nullptr;
  auto* parent = static_cast<AcRxClass*>(dict->at(parentClassName));
  // An unregistered parent is refused, so parents must be registered before their children or the
  // inheritance chain would be cut.
  if (parent == nullptr) return nullptr;
  auto* cls = new AcRxClass(className, parent, dwgVersion, maintVersion, proxyFlags, pseudoConstructor,
                            dxfName, appName);
  dict->atPut(cls->name(), cls);
  return cls;
}

AcRxClass* newAcRxClass(const char* className, const char* parentClassName, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor, const char* dxfName, const char* appName) {
  return newAcRxClass(className, parentClassName, 0, 0, proxyFlags, pseudoConstructor, dxfName, appName);
}

void deleteAcRxClass(AcRxClass* cls) {
  if (cls == nullptr) return;
  AcRxDictionary* dict = acrxClassDictionary;
  // The name is removed only if it still maps to this descriptor, which protects another one
  // stored under the same name. Removal comes before the delete because the name belongs to cls.
  if (dict->at(cls->name()) == cls) dict->remove(cls->name());
  delete cls;
}

void acrx_abort(const char* format, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  // Messages longer than 1023 characters are cut to fit the buffer. Control returns to the caller,
  // which has to stop its own work.
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  ++gAbortCount;
  gAbortMessage = buf;
  std::fprintf(stderr, "fatal: %s\n", buf);
}

int acrxAbortCount() { return gAbortCount; }
const char* acrxLastAbortMessage() { return gAbortMessage.c_str(); }

AcRxObject* acrxCreateObject(const char* className) {
  auto* cls = static_cast<AcRxClass*>(acrxClassDictionary->at(className));
  // The class name takes precedence; the DXF name is tried only when no class has that name.
  if (cls == nullptr) cls = acrxClassByDxfName(className);
  return cls ? cls->create() : nullptr;
}

AcRxClass* acrxClassByDxfName(const char* dxfName) {
  if (dxfName == nullptr || *dxfName == '\0') return nullptr;
  AcRxDictionary* dict = acrxClassDictionary;
  // The map is ordered by class name, so when several classes share a DXF name the first in that
  // order is returned. The constructor turns a null DXF name into an empty string, so the
  // comparison gets no null pointer.
  for (auto& [name, obj] : dict->m_impl->items) {
    auto* cls = static_cast<AcRxClass*>(obj);
    if (strcasecmp(cls->dxfName(), dxfName) == 0) return cls;
  }
  return nullptr;
}

int acrxGetApiVersion() { return 16; }
