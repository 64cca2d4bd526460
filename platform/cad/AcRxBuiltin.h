// Registration of the host's own classes (internal to the stand-in).
#pragma once
#include "platform/cad/AcRx.h"

// Registers a host class once, straight into the class dictionary; later calls return it.
AcRxClass* kesRegisterBuiltinClass(const char* name, AcRxClass* parent, AcRxPseudoConstructor ctor,
                                   const char* dxfName);
// Publishes every host class in the class dictionary (called once by the registry).
void kesRegisterHostClasses();

// desc/isA for a host class; CTOR_EXPR is a pseudo-constructor or nullptr.
#define KES_HOST_CLASS(CLASS, PARENT, CTOR_EXPR, DXF)                                        \
  AcRxClass* CLASS::desc() {                                                                \
    static AcRxClass* cls = kesRegisterBuiltinClass(#CLASS, PARENT::desc(), CTOR_EXPR, DXF); \
    return cls;                                                                             \
  }                                                                                         \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }
