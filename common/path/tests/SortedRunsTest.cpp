// Keys sorted by their runs come out as std::sort puts them: keys taken round a circle (two long
// runs, one falling), runs of one key, values met more than once (their indices decide), keys in
// more short runs than are merged, and keys some of which are no number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "common/path/SortedRuns.h"

namespace {

using Keys = std::vector<std::pair<double, size_t>>;

Keys FromValues(const std::vector<double>& values) {
  Keys keys;
  for (size_t i = 0; i < values.size(); ++i) keys.emplace_back(values[i], i);
  return keys;
}

TEST(SortedRuns, PutsKeysInTheOrderStdSortGives) {
  constexpr double kPi = 3.14159265358979323846;
  std::mt19937 rng(41);
  std::uniform_real_distribution<double> any(-5, 5);
  struct Case {
    const char* what;
    std::vector<double> values;
  };
  std::vector<Case> cases;
  {
    std::vector<double> circle, zigzag, shuffled, steps;
    for (int i = 0; i < 1000; ++i) {
      // Starting part-way round: three runs, the middle one falling.
      circle.push_back(std::cos(2 * kPi * (i + 130) / 1000));
      // Two smooth runs with every other key put out of place: too many runs to merge.
      zigzag.push_back(std::cos(2 * kPi * i / 1000) - (i % 2 ? 0.01 : 0.0));
      shuffled.push_back(any(rng));
      // Long runs of one value, rising and then falling: ties are ordered by their indices.
      steps.push_back(i < 500 ? std::floor(i / 100.0) : std::floor((999 - i) / 50.0));
    }
    cases.push_back({"circle", circle});
    cases.push_back({"zigzag", zigzag});
    cases.push_back({"shuffled", shuffled});
    cases.push_back({"steps", steps});
  }
  cases.push_back({"none", {}});
  cases.push_back({"one", {3}});
  cases.push_back({"falling", {5, 4, 3, 2, 1, 0, -1}});
  cases.push_back({"no number", {3, 1, std::numeric_limits<double>::quiet_NaN(), 2, 0}});
  cases.push_back({"infinite", {std::numeric_limits<double>::infinity(), 1, -std::numeric_limits<double>::infinity(), 0}});
  for (const Case& c : cases) {
    Keys expected = FromValues(c.values), keys = expected;
    std::sort(expected.begin(), expected.end());
    passclear::SortRuns(keys);
    ASSERT_EQ(keys.size(), expected.size()) << c.what;
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(keys[i].second, expected[i].second) << c.what << " at " << i;
      if (!std::isnan(expected[i].first)) {
        EXPECT_EQ(keys[i].first, expected[i].first) << c.what << " at " << i;
      }
    }
  }
}

}  // namespace
