// The shared refinement of a taper pass for a swinging guide, on plain nodes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/taskio/GuideRefinement.h"

namespace {

struct Node {
  TaperWirePoints w;
};

// made owns the middle nodes, while out only points at them and at the caller's end nodes, so
// those must outlive the run. Holding nodes by unique_ptr keeps their addresses fixed while made
// grows.
struct Refinement {
  std::vector<std::unique_ptr<Node>> made;
  std::vector<Node*> out;
  double R = 15.5, h = 10.0;

  void Refine(Node& p, Node& q) {
    auto wire = [](const Node& n) { return n.w; };
    auto error = [this](const Node& n) { return TaperGuideError(h, R, n.w, false); };
    auto mid = [this](const Node& a, const Node& b) {
      made.push_back(std::make_unique<Node>(Node{{(a.w.xu + b.w.xu) / 2, (a.w.yu + b.w.yu) / 2,
                                                  (a.w.xl + b.w.xl) / 2, (a.w.yl + b.w.yl) / 2}}));
      return made.back().get();
    };
    auto append = [this](Node* n) { out.push_back(n); };
    TaperRefineSpan(&p, &q, error(p), error(q), 0, wire, error, mid, append);
  }
};

TEST(GuideRefinement, MiddleNodesWhereTheSlantOrTheErrorMoves) {
  // The points are given as upper x, upper y, lower x, lower y, so in the second row the slant in
  // x goes from 1 - 0 = 1 to 9 - 10 = -1. The output includes the end node but not the start, so a
  // size of 1 means no middle node and 2 means one.
  struct Row {
    const char* what;
    TaperWirePoints a, b;
    size_t minOut, maxOut;
  } rows[] = {
      {"same slant, small error change", {1, 1, 0, 0}, {11, 1.001, 10, 0}, 1, 1},
      {"slant in x changing sign", {1, 1, 0, 0}, {9, 1, 10, 0}, 2, 1u << 16},
      {"untapered: exactly one middle node", {0, 0, 0, 0}, {10, 5, 10, 5}, 2, 2},
      {"error far apart: bounded by the depth", {50, 0, 0, 0}, {-40, 1, 10, 0}, 2, (1u << kRefineSpanMaxDepth) + 1},
  };
  for (const Row& r : rows) {
    Node p{r.a}, q{r.b};
    Refinement run;
    // The label's first letter picks the row that runs with the tiny height, so renaming a row can
    // change its result.
    if (r.what[0] == 'e') run.h = 0.001;
    run.Refine(p, q);
    ASSERT_FALSE(run.out.empty()) << r.what;
    EXPECT_EQ(run.out.back(), &q) << r.what;
    EXPECT_GE(run.out.size(), r.minOut) << r.what;
    EXPECT_LE(run.out.size(), r.maxOut) << r.what;
    // In order along the span: the lower x moves one way.
    for (size_t k = 1; k < run.out.size(); ++k)
      EXPECT_LE((run.out[k - 1]->w.xl - r.a.xl) * (r.b.xl - r.a.xl), (run.out[k]->w.xl - r.a.xl) * (r.b.xl - r.a.xl));
  }
}

}  // namespace
