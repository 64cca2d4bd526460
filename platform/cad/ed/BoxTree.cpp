/*
 * Builds a binary tree of bounding boxes and walks it best first. Building reorders a list of item
 * numbers in place, so each leaf is a contiguous run of that list, and then copies the boxes in
 * the same order. A query reads only these stored copies, so the caller's boxes need not outlive
 * Build.
 */
#include "platform/cad/ed/BoxTree.h"

#include <algorithm>
#include <cmath>

namespace kes::ed {
namespace {
constexpr uint32_t kLeafSize = 8;
}

// Each axis adds only its overshoot past the nearer side. For a box from (0, 0) to (10, 10), the
// point (13, 14) gives 3 and 4, so 25.
double Box2d::DistSq(double x, double y) const {
  double dx = x < x0 ? x0 - x : (x > x1 ? x - x1 : 0.0);
  double dy = y < y0 ? y0 - y : (y > y1 ? y - y1 : 0.0);
  return dx * dx + dy * dy;
}

// A NaN centre would break the ordering that the median split relies on, so such boxes must not
// get in. A box of zero size passes.
bool Box2d::Valid() const {
  return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1) && x0 <= x1 && y0 <= y1;
}

void BoxTree::Build(const std::vector<Box2d>& boxes) {
  nodes_.clear();
  items_.clear();
  boxes_.clear();
  for (uint32_t i = 0; i < boxes.size(); ++i)
    if (boxes[i].Valid()) items_.push_back(i);
  if (items_.empty()) return;
  nodes_.reserve(2 * items_.size() / kLeafSize + 2);
  BuildRange(boxes, 0, static_cast<uint32_t>(items_.size()));
  // Copied only now, because BuildRange reorders items_; boxes_[i] and items_[i] must describe the
  // same item.
  boxes_.reserve(items_.size());
  for (uint32_t i : items_) boxes_.push_back(boxes[i]);
}

// Splits the items at the median of their centres along the longer side of their box.
uint32_t BoxTree::BuildRange(const std::vector<Box2d>& boxes, uint32_t first, uint32_t last) {
  // The node is kept by index, not by reference, since the recursive calls append to nodes_ and
  // may move it.
  uint32_t at = static_cast<uint32_t>(nodes_.size());
  nodes_.emplace_back();
  Box2d all = boxes[items_[first]];
  for (uint32_t i = first + 1; i < last; ++i) {
    const Box2d& b = boxes[items_[i]];
    all.x0 = std::min(all.x0, b.x0);
    all.y0 = std::min(all.y0, b.y0);
    all.x1 = std::max(all.x1, b.x1);
    all.y1 = std::max(all.y1, b.y1);
  }
  nodes_[at].box = all;
  if (last - first <= kLeafSize) {
    nodes_[at].first = first;
    nodes_[at].count = last - first;
    return at;
  }
  bool alongX = all.x1 - all.x0 >= all.y1 - all.y0;
  uint32_t mid = first + (last - first) / 2;
  // Only the partition around mid is needed, not a full sort. Comparing the sums of two bounds
  // orders by centre without halving. Nine items split into 4 and 5, so neither side is ever
  // empty.
  std::nth_element(items_.begin() + first, items_.begin() + mid, items_.begin() + last, [&](uint32_t a, uint32_t b) {
    const Box2d &p = boxes[a], &q = boxes[b];
    return alongX ? p.x0 + p.x1 < q.x0 + q.x1 : p.y0 + p.y1 < q.y0 + q.y1;
  });
  uint32_t left = BuildRange(boxes, first, mid);
  uint32_t right = BuildRange(boxes, mid, last);
  nodes_[at].left = left;
  nodes_[at].right = right;
  return at;
}

void BoxTree::Nearest(double x, double y, double r, size_t maxItems,
                      const std::function<bool(uint32_t, double)>& visit) const {
  // Written as a negation so that a NaN radius is refused along with a negative one.
  if (nodes_.empty() || !(r >= 0)) return;
  const double r2 = r * r;
  // A min-heap of nodes and items by distance; items carry the top bit.
  struct Entry {
    double d2;
    uint32_t ref;
    bool item;
  };
  auto later = [](const Entry& a, const Entry& b) { return a.d2 > b.d2; };
  std::vector<Entry> heap;
  heap.reserve(64);
  auto push = [&](Entry e) {
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), later);
  };
  double d0 = nodes_[0].box.DistSq(x, y);
  if (d0 <= r2) push({d0, 0, false});
  size_t visited = 0;
  while (!heap.empty() && visited < maxItems) {
    std::pop_heap(heap.begin(), heap.end(), later);
    Entry e = heap.back();
    heap.pop_back();
    // A child's box lies inside its parent's, so nothing still in the heap can lead to a nearer
    // item than the one just popped. That is why it can be visited at once.
    if (e.item) {
      ++visited;
      if (!visit(items_[e.ref], e.d2)) return;
      continue;
    }
    const Node& n = nodes_[e.ref];
    if (n.count > 0) {
      for (uint32_t i = n.first; i < n.first + n.count; ++i) {
        double d = boxes_[i].DistSq(x, y);
        if (d <= r2) push({d, i, true});
      }
      continue;
    }
    for (uint32_t c : {n.left, n.right}) {
      double d = nodes_[c].box.DistSq(x, y);
      if (d <= r2) push({d, c, false});
    }
  }
}
}  // namespace kes::ed
