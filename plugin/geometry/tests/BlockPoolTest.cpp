#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"

namespace {

// Lines and arcs made, dropped in part and made again: every live element keeps its own block and
// its values, whichever thread made or dropped the blocks before.
void MakeDropAndCheck(int seed, std::vector<std::unique_ptr<CGeEnt2d>>& handOver) {
  std::vector<std::unique_ptr<CGeEnt2d>> live;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 300; ++i) {
      const double v = seed * 1000.0 + round * 300 + i;
      if (i % 3 == 0) {
        auto a = std::make_unique<CGeArc2d>();
        a->m_dRadius = v;
        live.push_back(std::move(a));
      } else {
        auto l = std::make_unique<CGeLine2d>();
        l->m_dLength = v;
        live.push_back(std::move(l));
      }
    }
    for (size_t i = 0; i < live.size(); i += 2) live[i].reset();  // every other one dropped
    std::erase(live, nullptr);
  }
  std::set<const void*> blocks;
  for (const auto& e : live) {
    EXPECT_TRUE(blocks.insert(e.get()).second) << "two live elements share a block";
    const double v = e->m_nType == GE_KIND_ARC ? static_cast<CGeArc2d*>(e.get())->m_dRadius
                                               : static_cast<CGeLine2d*>(e.get())->m_dLength;
    EXPECT_GE(v, seed * 1000.0);
    EXPECT_LT(v, seed * 1000.0 + 900);
  }
  for (auto& e : live) handOver.push_back(std::move(e));
}

}  // namespace

TEST(GeBlockPool, ElementsKeepTheirOwnBlocksAcrossThreads) {
  std::vector<std::unique_ptr<CGeEnt2d>> fromThreads[3];
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) threads.emplace_back([t, &fromThreads] { MakeDropAndCheck(t + 1, fromThreads[t]); });
  for (auto& th : threads) th.join();
  // Blocks made on threads that have ended are dropped here, then this thread makes its own.
  for (auto& v : fromThreads) {
    EXPECT_EQ(v.size(), 262u);
    v.clear();
  }
  std::vector<std::unique_ptr<CGeEnt2d>> mine;
  MakeDropAndCheck(7, mine);
  EXPECT_EQ(mine.size(), 262u);
}
