// Sorting keys taken along a contour (the x of its corners or of its pieces' ends, each with its
// own index, so that no two are equal): along a contour they rise and fall in long runs (twice
// round a circle). The runs are merged, at a cost that follows the keys and the number of runs;
// keys in many short runs, or some of which are no number, are sorted as a whole. Either way they
// come out in the order of (value, index), as std::sort gives them.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace passclear {

inline void SortRuns(std::vector<std::pair<double, size_t>>& keys) {
  constexpr size_t kMostRuns = 16;
  const size_t n = keys.size();
  auto at = [&](size_t i) { return keys.begin() + static_cast<std::ptrdiff_t>(i); };
  // Keys that are no number have no order: std::sort takes them as they were given.
  if (std::any_of(keys.begin(), keys.end(), [](const auto& k) { return std::isnan(k.first); })) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  // Where each run ends; a falling run is turned round as it is found. With too many runs the
  // keys are sorted as a whole (they are all different: the order does not depend on how they
  // were given).
  std::vector<size_t> ends;
  for (size_t i = 0; i < n;) {
    if (ends.size() == kMostRuns) {
      std::sort(keys.begin(), keys.end());
      return;
    }
    size_t j = i + 1;
    const bool falling = j < n && keys[j] < keys[i];
    while (j < n && (keys[j] < keys[j - 1]) == falling) ++j;
    if (falling) std::reverse(at(i), at(j));
    ends.push_back(j);
    i = j;
  }
  // Neighbouring runs merged in pairs until one is left.
  while (ends.size() > 1) {
    std::vector<size_t> merged;
    for (size_t k = 0; k < ends.size(); k += 2) {
      if (k + 1 == ends.size()) {
        merged.push_back(ends[k]);
        break;
      }
      std::inplace_merge(at(k == 0 ? 0 : ends[k - 1]), at(ends[k]), at(ends[k + 1]));
      merged.push_back(ends[k + 1]);
    }
    ends.swap(merged);
  }
}

}  // namespace passclear
