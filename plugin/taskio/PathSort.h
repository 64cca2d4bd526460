// CPathSort: plans the cutting order of up to 42 paths by the savings method: one open route
// from the first node through every threading point, then a re-insertion pass that moves a node
// whose neighbours' chord runs outside the route's polygon to its cheapest place.
#pragma once
#include <vector>

#include "plugin/taskio/SortNode.h"

class CPathSort : public SortNodeList {
 public:
  static constexpr int kMaxNodes = 42;

  // Copies the pointers in order; the k-th node must carry m_nIndex k.
  explicit CPathSort(const SortNodeList& source);

  // Plans the order; nothing for an empty list or one of more than 42 nodes.
  void Calc_Order();
  // Empties the list; when the plan holds every node once, appends it in planned order and
  // returns true; otherwise returns false with the list left empty.
  bool GetResult(SortNodeList& list);

 private:
  // The distance and savings matrices for the anchor (the first node).
  void Prepare();
  void BuildRoute();
  void Improve();
  // True when the route holds every input node exactly once; report: say which check failed.
  bool IsComplete(const std::vector<CSortNode*>& route, bool report) const;
  // Re-inserts F[b] at its cheapest edge of the polygon without it; returns its new position.
  size_t Reinsert(size_t b);
  bool IsOutside(double x, double y) const;

  double m_D[kMaxNodes][kMaxNodes];
  double m_S[kMaxNodes][kMaxNodes];
  bool m_bPrepared;
  std::vector<CSortNode*> m_listR;
  INT m_nCount;
  INT m_nAnchor;
  CSortNode* m_pStart;
  std::vector<CSortNode*> m_listF;
  bool m_bImprove;
};
