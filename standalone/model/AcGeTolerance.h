// The document's tolerance record and the process-wide access to it.
#pragma once

// Tolerances of one drawing. The document holds one record; geometry reads it through
// AcGeDocTolerance().
class CAcGeTolerance {
public:
  CAcGeTolerance();

  double m_doSearchDistance;   // start value of every nearest-object search
  double m_doPointTol;         // two points closer than this are one point
  double m_doAngleTol;         // two directions within this are the same or opposite
  double m_doPickSeparation;   // smallest distance between two picked points
  double m_doReserved[6];      // further values, kept zero
};

// The open document's tolerance record; a record with the constructor's values while no
// document has registered its own.
const CAcGeTolerance& AcGeDocTolerance();
// The document registers its record when it is constructed and clears it (null) when it is
// destroyed.
void AcGeSetDocTolerance(const CAcGeTolerance* pTol);

// The document's point tolerance (the record's second field).
inline double AcGePointTol() { return AcGeDocTolerance().m_doPointTol; }
