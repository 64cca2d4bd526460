// Narrowing of outside numbers: truncation inside the range, the nearest end beyond it, 0 for
// what is no number; never a wrapped value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/core/NumberNarrowing.h"

// Each number goes to three types because each has its own ends: 2147483648.0 is one too many for
// int32_t but an ordinary uint32_t. The rows 255.99 and 256.0 lie on either side of the uint8_t
// bound, which works out as 256.0: the first is still cast, giving 255, and the second takes the
// maximum.
TEST(NumberNarrowing, RealsAreTruncatedAndHeldWithinTheType) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int32_t asInt;
    uint32_t asWord;
    uint8_t asByte;
  } cases[] = {
      {123.9, 123, 123, 123},
      {-2.5, -2, 0, 0},
      {2147483647.0, 2147483647, 2147483647u, 255},
      {2147483648.0, 2147483647, 2147483648u, 255},
      {4294967296.0, 2147483647, 4294967295u, 255},
      {1e20, 2147483647, 4294967295u, 255},
      {-2147483648.0, INT32_MIN, 0, 0},
      {-2147483649.0, INT32_MIN, 0, 0},
      {-1e300, INT32_MIN, 0, 0},
      {inf, 2147483647, 4294967295u, 255},
      {-inf, INT32_MIN, 0, 0},
      {std::nan(""), 0, 0, 0},
      {255.99, 255, 255, 255},
      {256.0, 256, 256, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(NarrowToInteger<int32_t>(c.value), c.asInt);
    EXPECT_EQ(NarrowToInteger<uint32_t>(c.value), c.asWord);
    EXPECT_EQ(NarrowToInteger<uint8_t>(c.value), c.asByte);
  }
  // INT64_MAX has no exact double, so the bound compared with is 2 to the power 63.
  EXPECT_EQ(NarrowToInteger<int64_t>(1e300), INT64_MAX);
  EXPECT_EQ(NarrowToInteger<int64_t>(9007199254740992.0), 9007199254740992LL);
}

TEST(NumberNarrowing, WholeNumbersAreHeldWithinTheType) {
  EXPECT_EQ(NarrowToInteger<int32_t>(uint32_t{0xFFFFFFFFu}), INT32_MAX);
  // Cut to its low 32 bits this value would be 0.
  EXPECT_EQ(NarrowToInteger<int32_t>(uint64_t{0xFFFFFFFFu} + 1), INT32_MAX);
  EXPECT_EQ(NarrowToInteger<int32_t>(uint32_t{7}), 7);
  // Compared as unsigned, -1 would become 4294967295 and not count as below 0.
  EXPECT_EQ(NarrowToInteger<uint32_t>(int32_t{-1}), 0u);
  EXPECT_EQ(NarrowToInteger<int16_t>(int64_t{-40000}), INT16_MIN);
}
