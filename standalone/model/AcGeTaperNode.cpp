/*
 * Sets up and duplicates taper node records; the record holds its points, vectors and arrays by
 * value, so a clone can be changed without touching its source.
 */
#include "standalone/model/AcGeTaperNode.h"

#include "standalone/model/AcGeMath.h"

CAcGeTaperNode::CAcGeTaperNode()
    : m_doAngleX(kAcGePi / 2.0), m_doAngleY(kAcGePi / 2.0), m_doAngle(kAcGePi / 2.0), m_doDx(0.0),
      m_doDy(0.0), m_doHorzLength(0.0), m_doLowerFactorIn(0.0), m_doLowerFactorOut(0.0),
      m_doUpperFactorIn(0.0), m_doUpperFactorOut(0.0), m_nLowerState(0), m_doLower1{}, m_doLower2{},
      m_nUpperState(0), m_doUpper1{}, m_doUpper2{} {}

CAcGeTaperNode* CAcGeTaperNode::Clone() const { return new CAcGeTaperNode(*this); }
