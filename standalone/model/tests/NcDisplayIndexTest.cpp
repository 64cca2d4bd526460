// The display list's index of first entries: the first index of an entity is kept however often
// it registers, through the table's growth (step by step or made at once), and a clear forgets every
// entity at once.
#include <gtest/gtest.h>

#include <vector>

#include "standalone/model/NcDisplayIndex.h"

namespace {

// Distinct addresses for keys (never dereferenced), close together as heap blocks are.
const CAcDbEntity* Key(std::vector<char>& block, int i) {
  return reinterpret_cast<const CAcDbEntity*>(block.data() + 16 * i);
}

TEST(NcDisplayIndex, KeepsFirstEntriesThroughGrowthAndForgetsAllOnClear) {
  std::vector<char> block(16 * 5000);
  CNcDisplayIndex index;
  EXPECT_EQ(-1, index.Find(Key(block, 0)));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const int n = round == 1 ? 10 : 5000;  // a small list after a large one, then large again
    for (int i = 0; i < n; ++i) {
      if (round == 0 && i == n / 2) index.Reserve(n);  // room made with half of them in: those stay
      index.AddFirst(Key(block, i), 2 * i + round);
    }
    for (int i = 0; i < n; ++i) index.AddFirst(Key(block, i), -7);  // a second entry: not its first
    for (int i = 0; i < n; ++i) ASSERT_EQ(2 * i + round, index.Find(Key(block, i))) << i;
    for (int i = n; i < 5000; ++i) ASSERT_EQ(-1, index.Find(Key(block, i))) << i;
    index.Clear();
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(-1, index.Find(Key(block, i))) << i;
  }
}

}  // namespace
