/*
 * Falls back to a built-in default record while none is registered. The registered pointer is only
 * borrowed, so its owner must clear it before the record goes away.
 */
#include "standalone/model/AcGeTolerance.h"

#include "platform/win/point_tolerance.h"
#include "standalone/model/AcGeMath.h"

CAcGeTolerance::CAcGeTolerance()
    : m_doSearchDistance(1e8), m_doPointTol(kes::kPointTolerance), m_doAngleTol(kAcGePi * 0.00001),
      m_doPickSeparation(0.1), m_doReserved{} {}

namespace {
const CAcGeTolerance* g_pDocTolerance = nullptr;
}

const CAcGeTolerance& AcGeDocTolerance() {
  static const CAcGeTolerance s_default;
  return g_pDocTolerance ? *g_pDocTolerance : s_default;
}

void AcGeSetDocTolerance(const CAcGeTolerance* pTol) { g_pDocTolerance = pTol; }
