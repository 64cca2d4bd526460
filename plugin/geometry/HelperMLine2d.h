// A helper multi-line: its vertices and, after CalcParams, the normalised length parameter of
// every interior vertex. The taper path builders split contours into such pieces and pair the
// points of two contours by equal fractions of length.
#pragma once
#include "platform/cad/AcGe2d.h"
#include "platform/mfc/mfc.h"

class CHelperMLine2d {
 public:
  CHelperMLine2d();
  ~CHelperMLine2d();

  // Splits at P: this keeps the part up to P, the returned piece (caller owns it) the part from P;
  // null when P lies on no segment.
  CHelperMLine2d* SplitAtPt(const AcGePoint2d& pt);
  // Recomputes the parameters; false (unchanged) when the total length is below 0.001.
  bool CalcParams();
  // The point at parameter t; true when interpolated, false for an end point or no result.
  bool GetPtAtParam(AcGePoint2d& pt, double t);

  CArray<AcGePoint2d, const AcGePoint2d&> m_arrPoints;
  CArray<double, double> m_arrParams;
};
