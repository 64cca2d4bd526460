// The cutting-order sorts: rows and columns of threading points in snake order from each corner,
// the grouping tolerance and the array test, and the savings planner's route over irregular
// points (every node once, a ring walked round, the refusals).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plugin/taskio/PathSort.h"
#include "plugin/taskio/SortNodeArray.h"

namespace {

// Nodes owned by the test, listed in the order given, numbered 0..n-1.
struct Nodes {
  std::vector<std::unique_ptr<CSortNode>> owned;
  SortNodeList list;
  explicit Nodes(const std::vector<std::pair<double, double>>& points) {
    for (auto [x, y] : points) {
      auto n = std::make_unique<CSortNode>();
      n->m_nIndex = n->m_nID = static_cast<INT>(owned.size());
      n->m_doX = x;
      n->m_doY = y;
      list.AddTail(n.get());
      owned.push_back(std::move(n));
    }
  }
};

std::vector<int> Ids(const SortNodeList& list) {
  std::vector<int> ids;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) ids.push_back(list.GetNext(pos)->m_nID);
  return ids;
}

// The 2 x 3 grid with its upper right place empty:  3 4 .
//                                                   0 1 2
const std::vector<std::pair<double, double>> kGrid = {{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}};

TEST(SortNodeArray, SnakeOrdersFromEachCorner) {
  struct Case {
    bool rows;
    int type;
    std::vector<int> expect;
  } cases[] = {
      {true, 5, {0, 1, 2, 4, 3}},    // rows from the lower left
      {true, 6, {2, 1, 0, 3, 4}},    // rows from the lower right
      {true, 1, {3, 4, 2, 1, 0}},    // rows from the upper left
      {true, 2, {4, 3, 0, 1, 2}},    // rows from the upper right
      {true, 9, {3, 4, 2, 1, 0}},    // another type sorts rows as 1
      {false, 4, {0, 3, 4, 1, 2}},   // columns from the lower left
      {false, 0, {3, 0, 1, 4, 2}},   // columns from the upper left
      {false, 7, {2, 4, 1, 0, 3}},   // columns from the lower right
      {false, 3, {2, 1, 4, 3, 0}},   // columns from the upper right
      {false, -1, {2, 4, 1, 0, 3}},  // another type sorts columns as 7
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows ? "rows " : "columns ") + std::to_string(c.type));
    Nodes nodes(kGrid);
    CSortNodeArray array(nodes.list);
    array.m_nSortType = c.type;
    if (c.rows)
      array.SortByRows();
    else
      array.SortByColumns();
    SortNodeList out;
    out.AddTail(nodes.owned[0].get());  // emptied first
    array.GetResult(out);
    EXPECT_EQ(Ids(out), c.expect);
    // A snake: consecutive nodes of one row (column) are neighbours; of the turns only the one
    // past the empty place runs diagonally.
    double length = 0;
    for (int i = 1; i < static_cast<int>(c.expect.size()); ++i) {
      const auto a = kGrid[c.expect[i - 1]], b = kGrid[c.expect[i]];
      length += std::hypot(b.first - a.first, b.second - a.second);
    }
    EXPECT_LE(length, 30.0 + std::hypot(10.0, 10.0) + 1e-9);
  }
}

TEST(SortNodeArray, GroupingToleranceAndTheArrayTest) {
  struct Case {
    std::vector<std::pair<double, double>> points;
    bool columns, rows;
  } cases[] = {
      {{{0, 0}, {0.0009, 10}, {20, 0}, {20, 10}}, true, true},   // 0.0009 apart: one column
      {{{0, 0}, {0.0011, 10}, {20, 0}, {20, 10}}, false, true},  // 0.0011 apart: two columns
      {{}, false, false},
      {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, false, false},  // five different x and y
  };
  for (const Case& c : cases) {
    Nodes nodes(c.points);
    CSortNodeArray array(nodes.list);
    EXPECT_EQ(array.IsColumnArray(), c.columns);
    EXPECT_EQ(array.IsRowArray(), c.rows);
  }
  // 12 nodes in 6 columns average 2.0 a column; 11 do not.
  for (int count : {12, 11}) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < count; ++i) points.emplace_back((i % 6) * 10.0, (i / 6) * 10.0);
    Nodes nodes(points);
    CSortNodeArray array(nodes.list);
    EXPECT_EQ(array.IsColumnArray(), count == 12) << count;
  }
}

TEST(SortNodeArray, RowSortLeavesANonArrayAndEqualPointsKeepTheirOrder) {
  Nodes diagonal({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
  CSortNodeArray array(diagonal.list);
  array.m_nSortType = 5;
  array.SortByRows();
  SortNodeList out;
  array.GetResult(out);
  EXPECT_EQ(Ids(out), (std::vector<int>{0, 1, 2, 3, 4}));
  // Equal x in one row: rising x keeps their order, falling x reverses it.
  Nodes same({{5, 0}, {5, 0}, {1, 0}, {9, 10}, {9, 10}, {1, 10}});
  CSortNodeArray rows(same.list);
  rows.m_nSortType = 5;
  rows.SortByRows();
  rows.GetResult(out);
  EXPECT_EQ(Ids(out), (std::vector<int>{2, 0, 1, 4, 3, 5}));
  // Null elements are left out; the count still counts them.
  SortNodeList withNull;
  withNull.AddTail(same.owned[0].get());
  withNull.AddTail(static_cast<CSortNode*>(nullptr));
  CSortNodeArray copy(withNull);
  EXPECT_EQ(copy.GetCount(), 1);
  EXPECT_EQ(copy.m_nCount, 2);
}

double RouteLength(const SortNodeList& list) {
  double length = 0;
  const CSortNode* prev = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    const CSortNode* n = list.GetNext(pos);
    if (prev) length += std::hypot(n->m_doX - prev->m_doX, n->m_doY - prev->m_doY);
    prev = n;
  }
  return length;
}

TEST(PathSort, RouteHoldsEveryNodeOnce) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(0, 200);
  for (int n : {3, 5, 12, 42}) {
    SCOPED_TRACE(n);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i) points.emplace_back(coord(rng), coord(rng));
    Nodes nodes(points);
    CPathSort sort(nodes.list);
    sort.Calc_Order();
    SortNodeList out;
    ASSERT_TRUE(sort.GetResult(out));
    std::vector<int> ids = Ids(out);
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(ids[i], i);
    EXPECT_EQ(nodes.list.GetCount(), n);  // the caller's list is not touched
  }
}

TEST(PathSort, RingIsWalkedRound) {
  // Twelve points on a circle, listed out of order: the route walks from one to its neighbour,
  // one chord short of the whole ring.
  const int order[12] = {0, 5, 9, 2, 7, 11, 4, 1, 8, 3, 10, 6};
  std::vector<std::pair<double, double>> points;
  for (int k : order) points.emplace_back(50 * std::cos(k * M_PI / 6), 50 * std::sin(k * M_PI / 6));
  Nodes nodes(points);
  CPathSort sort(nodes.list);
  sort.Calc_Order();
  SortNodeList out;
  ASSERT_TRUE(sort.GetResult(out));
  const double chord = 2 * 50 * std::sin(M_PI / 12);
  EXPECT_NEAR(RouteLength(out), 11 * chord, 1e-9);
}

TEST(PathSort, RefusalsLeaveTheResultEmpty) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> points;
    bool ok;
  } cases[] = {
      {"empty", {}, true},
      {"one node", {{1, 1}}, false},
      {"two nodes", {{1, 1}, {5, 5}}, false},
      // The first node between the others on one line: no saving is left after the seed pair.
      {"anchor inside a line", {{10, 0}, {0, 0}, {20, 0}, {30, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Nodes nodes(c.points);
    CPathSort sort(nodes.list);
    sort.Calc_Order();
    SortNodeList out;
    out.AddTail(static_cast<CSortNode*>(nullptr));
    EXPECT_EQ(sort.GetResult(out), c.ok);
    EXPECT_TRUE(out.IsEmpty());
  }
  // More than 42 nodes are not planned.
  std::vector<std::pair<double, double>> many;
  for (int i = 0; i < 43; ++i) many.emplace_back(i, i * i % 17);
  Nodes nodes(many);
  CPathSort sort(nodes.list);
  sort.Calc_Order();
  SortNodeList out;
  EXPECT_FALSE(sort.GetResult(out));
}

// Plans with the given constraints (node numbers, -1 none) and returns the ids, empty on failure.
std::vector<int> Plan(Nodes& nodes, int start, int end, const std::vector<std::vector<int>>& chains) {
  std::vector<SortNodeList> lists(chains.size());
  for (size_t c = 0; c < chains.size(); ++c)
    for (int id : chains[c]) lists[c].AddTail(nodes.owned[static_cast<size_t>(id)].get());
  CPathSort sort(nodes.list);
  sort.SetConstraints(start < 0 ? nullptr : nodes.owned[static_cast<size_t>(start)].get(),
                      end < 0 ? nullptr : nodes.owned[static_cast<size_t>(end)].get(), lists.data(),
                      static_cast<int>(lists.size()));
  sort.Calc_Order();
  SortNodeList out;
  if (!sort.GetResult(out)) return {};
  return Ids(out);
}

bool HoldsEachOnce(std::vector<int> ids, int n) {
  std::sort(ids.begin(), ids.end());
  for (int i = 0; i < n; ++i)
    if (static_cast<int>(ids.size()) != n || ids[static_cast<size_t>(i)] != i) return false;
  return true;
}

// Random layouts with a fixed first or last path, or both, and with neighbour chains: every path
// once, the fixed ones in place, each chain cut in one run in its order.
TEST(PathSort, ConstraintsHoldOnRandomLayouts) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(0, 300);
  struct Case {
    const char* name;
    int start, end;
    std::vector<std::vector<int>> chains;
  } cases[] = {
      {"start and end", 3, 7, {}},
      {"start only", 5, -1, {}},
      {"end only", -1, 2, {}},
      {"chains", -1, -1, {{4, 9, 1}, {6, 0}}},
      {"start, end and a chain", 8, 3, {{10, 2, 5}}},
      {"start heads a chain", 4, -1, {{4, 11, 7}}},
  };
  for (int n : {12, 42}) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i) points.emplace_back(coord(rng), coord(rng));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(n));
      Nodes nodes(points);
      const std::vector<int> ids = Plan(nodes, c.start, c.end, c.chains);
      ASSERT_TRUE(HoldsEachOnce(ids, n));
      if (c.start >= 0) { EXPECT_EQ(ids.front(), c.start); }
      if (c.end >= 0) { EXPECT_EQ(ids.back(), c.end); }
      for (const auto& chain : c.chains) {
        const auto at = std::find(ids.begin(), ids.end(), chain.front());
        ASSERT_LE(static_cast<size_t>(ids.end() - at), ids.size());
        ASSERT_GE(ids.end() - at, static_cast<std::ptrdiff_t>(chain.size()));
        EXPECT_TRUE(std::equal(chain.begin(), chain.end(), at));
      }
    }
  }
}

TEST(PathSort, StartInsideAChainBeginsWithTheWholeChain) {
  // A row of five plus two above; the chain 6-2-4 is given, the start is its middle node.
  Nodes nodes({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {10, 30}, {30, 30}});
  const std::vector<int> ids = Plan(nodes, 2, -1, {{6, 2, 4}});
  ASSERT_TRUE(HoldsEachOnce(ids, 7));
  EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), (std::vector<int>{6, 2, 4}));
}

TEST(PathSort, TiesAndTheFixedEndsOfASmallLayout) {
  // The seed pair's tie: 1 and 2 lie mirrored about the anchor; the first maximum (1 then 2) wins.
  Nodes mirrored({{0, 0}, {10, 10}, {-10, 10}});
  EXPECT_EQ(Plan(mirrored, -1, -1, {}), (std::vector<int>{0, 1, 2}));
  // A head saving equal to the tail saving goes to the tail (a one-node chain turns the
  // re-insertion pass off and leaves the built route as it is).
  Nodes tie({{0, 0}, {-10, -10}, {-10, 0}, {-10, 10}, {0, -10}});
  EXPECT_EQ(Plan(tie, -1, -1, {{0}}), (std::vector<int>{0, 4, 1, 2, 3}));
  // Both ends fixed: the start first, the end last, the others between.
  Nodes row({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 5}});
  const std::vector<int> both = Plan(row, 2, 0, {});
  ASSERT_TRUE(HoldsEachOnce(both, 5));
  EXPECT_EQ(both.front(), 2);
  EXPECT_EQ(both.back(), 0);
}

TEST(PathSort, FarApartNodesAndBadNumberingAreNotLost) {
  // Every re-insertion costs 10000 or more: nodes stay where the route put them.
  Nodes far({{0, 0}, {50000, 0}, {50000, 60000}, {0, 60000}, {25000, 90000}, {70000, 20000}});
  EXPECT_TRUE(HoldsEachOnce(Plan(far, -1, -1, {}), 6));
  // A node that does not carry its list position is not planned.
  Nodes bad({{0, 0}, {10, 0}, {20, 5}, {0, 10}});
  bad.owned[2]->m_nIndex = 7;
  EXPECT_TRUE(Plan(bad, -1, -1, {}).empty());
  // A start node that is not in the list is refused as well.
  Nodes other({{5, 5}});
  Nodes good({{0, 0}, {10, 0}, {20, 5}, {0, 10}});
  CPathSort sort(good.list);
  sort.SetConstraints(other.owned[0].get(), nullptr, nullptr, 0);
  sort.Calc_Order();
  SortNodeList out;
  EXPECT_FALSE(sort.GetResult(out));
}

TEST(SortNodeArray, SortDispatchesByTypeAndRefusesTooManyGroups) {
  for (int type = -1; type <= 8; ++type) {
    SCOPED_TRACE(type);
    Nodes a(kGrid), b(kGrid);
    CSortNodeArray viaSort(a.list), direct(b.list);
    viaSort.m_nSortType = direct.m_nSortType = type;
    viaSort.Sort();
    if (type == 0 || type == 3 || type == 4 || type == 7) direct.SortByColumns();
    if (type == 1 || type == 2 || type == 5 || type == 6) direct.SortByRows();
    SortNodeList x, y;
    viaSort.GetResult(x);
    direct.GetResult(y);
    EXPECT_EQ(Ids(x), Ids(y));
  }
  // 202 nodes in 101 columns of two: no array, and sorting leaves the order.
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 202; ++i) points.emplace_back((i % 101) * 10.0, (i / 101) * 10.0);
  Nodes nodes(points);
  CSortNodeArray array(nodes.list);
  EXPECT_FALSE(array.IsColumnArray());
  array.m_nSortType = 4;
  array.SortByColumns();
  SortNodeList out;
  array.GetResult(out);
  std::vector<int> expect(202);
  for (int i = 0; i < 202; ++i) expect[static_cast<size_t>(i)] = i;
  EXPECT_EQ(Ids(out), expect);
}

}  // namespace
