/*
 * Brings the lengths of a segment record to another unit; the sweep, direction and arc flag do not
 * depend on scale and stay unchanged.
 */
#include "standalone/model/AcGeSegment2d.h"

#include "standalone/model/NcSettings.h"

CAcGeSegment2d::CAcGeSegment2d()
    : m_doEndX(0.0), m_doEndY(0.0), m_doRadius(0.0), m_doCenterX(0.0), m_doCenterY(0.0),
      m_doSweep(0.0), m_nDirection(0), m_bIsArc(0) {}

CAcGeSegment2d::~CAcGeSegment2d() {}

void CAcGeSegment2d::ScaleUnits(double factor) {
  if (!g_pNcSettings->m_bUnitIsMM) factor *= g_pNcSettings->m_doUnitFactor;
  m_doEndX *= factor;
  m_doEndY *= factor;
  m_doRadius *= factor;
  m_doCenterX *= factor;
  m_doCenterY *= factor;
}
