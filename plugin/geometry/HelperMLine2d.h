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

  // How a cut point meets the segment a-b: 0 not at all, 1 at a, 2 at b (within 0.001), 3 on the
  // segment (squared distance below 0.001, the foot within it); SplitAtPt cuts at the first match.
  static int MatchSegment(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& pt);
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
