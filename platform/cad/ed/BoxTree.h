// A static tree of planar boxes, built once over a set of items and searched nearest first: the
// running snaps look up what lies near the cursor through it, so a query costs what is near, not
// what the drawing holds.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace kes::ed {
struct Box2d {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Distance squared from (x, y) to the box (0 inside).
  double DistSq(double x, double y) const;
  // All four bounds finite and ordered.
  bool Valid() const;
};

class BoxTree {
 public:
  // Builds over the boxes; item i is boxes[i]. Invalid boxes are left out.
  void Build(const std::vector<Box2d>& boxes);
  // Visits items whose boxes lie within r of (x, y), nearest box first (ties in any order), with
  // the box's distance squared; visiting stops when visit returns false or after maxItems items.
  void Nearest(double x, double y, double r, size_t maxItems,
               const std::function<bool(uint32_t item, double distSq)>& visit) const;
  size_t Size() const { return items_.size(); }

 private:
  struct Node {
    Box2d box;
    uint32_t first = 0, count = 0;  // a leaf's items in items_
    uint32_t left = 0, right = 0;   // an inner node's children (count 0)
  };
  uint32_t BuildRange(const std::vector<Box2d>& boxes, uint32_t first, uint32_t last);

  std::vector<Node> nodes_;
  std::vector<uint32_t> items_;  // item numbers in leaf order
  std::vector<Box2d> boxes_;     // in leaf order
};
}  // namespace kes::ed
