// What the running snaps look up: the special points (ends, middles, centres) and the curve pieces
// of model space, each in a dynamic R-tree. The index follows the drawing's changes: an entity
// added, changed or erased updates only its own points and pieces, so the first mouse move after
// an edit costs what the edit touched, not what the drawing holds. It is built whole only for
// another drawing or one whose content was replaced (opened from a file).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/cad/AcDbObjectId.h"
#include "platform/cad/KesCurveKernel.h"

class AcDbDatabase;
class AcDbPolyline;

namespace kes::ed {
enum class SnapKind;

// A special point of a curve; seq is the order the drawing offers it in, which settles ties (the
// earlier curve, and a curve's ends before its middles before its centres).
struct SpecialPoint {
  double x, y;
  SnapKind kind;
  uint64_t seq;
};
// A curve piece: a polyline's segment, or a whole curve of another kind (seg < 0).
struct Piece {
  AcDbObjectId id;
  uint32_t entity;  // order in model space
  int32_t seg;
};

class SnapIndex {
 public:
  SnapIndex();
  ~SnapIndex();
  SnapIndex(const SnapIndex&) = delete;
  SnapIndex& operator=(const SnapIndex&) = delete;

  // Brings the index up to the drawing as it is now.
  void Update(AcDbDatabase* db);
  // Visits the special points within r of (x, y), nearest first, with their distance squared,
  // until visit returns false or maxItems were visited.
  void NearPoints(double x, double y, double r, size_t maxItems,
                  const std::function<bool(const SpecialPoint&, double)>& visit) const;
  // The same for the pieces whose boxes pass within r.
  void NearPieces(double x, double y, double r, size_t maxItems,
                  const std::function<bool(const Piece&)>& visit) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A polyline's segment i as a piece (false for a segment of no length).
bool PolylineSegPiece(const AcDbPolyline* pl, unsigned i, KesPiece& p);
}  // namespace kes::ed
