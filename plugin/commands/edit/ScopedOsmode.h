// The host variable OSMODE set to a value for the time the object lives; the old value comes
// back on every way out.
#pragma once
#include "platform/cad/cad.h"

class ScopedOsmode {
 public:
  explicit ScopedOsmode(int value) {
    m_bHave = acedGetVar("OSMODE", &m_saved) == RTNORM;
    resbuf set{};
    set.restype = RTSHORT;
    set.resval.rint = static_cast<short>(value);
    if (m_bHave) acedSetVar("OSMODE", &set);
  }
  ~ScopedOsmode() {
    if (m_bHave) acedSetVar("OSMODE", &m_saved);
  }
  ScopedOsmode(const ScopedOsmode&) = delete;
  ScopedOsmode& operator=(const ScopedOsmode&) = delete;

 private:
  resbuf m_saved{};
  bool m_bHave = false;
};
