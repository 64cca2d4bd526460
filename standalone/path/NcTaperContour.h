// First stage of the taper engine: contour polylines with length parameters, their split at
// sync points, and the matched upper/lower point pairs through which the wire passes.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2dArray.h"

// One contour piece in cutting order, with the relative length of each inner vertex.
class CAcGePointArrayPair {
public:
  CAcGePointArrayPair();

  // Relative lengths of the inner vertices; 0 (params left as they were) for fewer than 2
  // vertices or a total length below 0.001.
  int ComputeParams();
  // Point at relative length t: 1 when interpolated; 0 at or beyond an end (out = that end
  // vertex) or with fewer than 2 vertices (out unchanged).
  int GetPointAtParam(CAcGePoint2d& out, double t) const;
  // The same, looking from inner vertex `from` on (valid while t is at least the t of the call
  // that left `from`) and leaving there the index where it stopped.
  int GetPointAtParam(CAcGePoint2d& out, double t, int& from) const;
  // Splits at p: this keeps the first piece, the second is returned (the caller owns it);
  // nullptr when p lies on no vertex and no segment.
  CAcGePointArrayPair* SplitAtPoint(const CAcGePoint2d& p);

  CAcGePoint2dArray m_points;
  CArray<double, double> m_params;
};

// The pieces of one contour in cutting order; the list does not own them.
class CNcTaperContourList : public CTypedPtrList<CPtrList, CAcGePointArrayPair*> {
public:
  CNcTaperContourList() : CTypedPtrList<CPtrList, CAcGePointArrayPair*>(10) {}
  // Splits the first piece that holds p and puts the second piece right after it.
  void SplitAtPoint(const CAcGePoint2d& p);
  // Splits at each point in turn into the same pieces as SplitAtPoint does, in about linear time
  // when the points follow the contour. Which piece object holds which piece may differ: the
  // front split off a piece can be a new object, the piece's own object keeping the rest.
  void SplitAtPoints(const std::vector<CAcGePoint2d>& points);
};

#pragma pack(push, 1)
struct tagNcTaperPointPair {
  double m_doUpperX;
  double m_doUpperY;
  double m_doLowerX;
  double m_doLowerY;
};
#pragma pack(pop)
static_assert(sizeof(tagNcTaperPointPair) == 32);
static_assert(offsetof(tagNcTaperPointPair, m_doLowerX) == 16);

// Matched pairs in cutting order; the list does not own them.
class CNcTaperNodeList : public CTypedPtrList<CPtrList, tagNcTaperPointPair*> {
public:
  CNcTaperNodeList() : CTypedPtrList<CPtrList, tagNcTaperPointPair*>(10) {}

  // The pairs of one upper and one lower piece at their merged relative lengths; the start
  // pair only while the list is empty. Returns 1.
  int AddMatchedPairs(CAcGePointArrayPair& upper, CAcGePointArrayPair& lower);
  // The upper contour derived from the lower one by a constant angle (degrees, held to +-45)
  // and a height; a negative height makes the contour the upper surface. 0 for fewer than 2
  // vertices.
  int AddConstantTaperPairs(const CAcGePointArrayPair& lower, double angle, double height);
  // Adds nothing. Returns 1.
  int AddVariableTaperPairs(const CAcGePointArrayPair& lower, int mode, double height);
  // Deletes every pair and empties the list (for owners that keep their pairs in it).
  void DeleteAll();
};
