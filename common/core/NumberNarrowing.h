// Narrowing of a number that came from outside (a stored file, a record, a typed field) into a
// narrower type: never undefined, never wrapped round. A value beyond the type's range gives the
// nearest end; a value that is no number gives 0. Old files holding such values still open and
// list, show and send the nearest value the field can hold.
#pragma once
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

// Truncated toward zero, as a cast would, held within I's range.
template <typename I>
constexpr I NarrowToInteger(double value) {
  static_assert(std::is_integral_v<I>);
  if (value != value) return I{0};  // NaN
  constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
  // The smallest double above the largest I (a power of two, exact).
  constexpr double above = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
  if (value <= lo) return std::numeric_limits<I>::min();
  if (value >= above) return std::numeric_limits<I>::max();
  return static_cast<I>(value);
}

// A whole number held within I's range.
template <typename I, typename W>
constexpr I NarrowToInteger(W value) requires std::is_integral_v<W> {
  static_assert(std::is_integral_v<I>);
  if (std::cmp_less(value, std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (std::cmp_greater(value, std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(value);
}
