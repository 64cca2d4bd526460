// CPathSort: plans the cutting order of up to 42 paths by the savings method: one open route
// through every threading point, honouring an optional first path, an optional last path and up
// to 100 neighbour chains (paths cut one right after the other); without chains and without both
// ends fixed, a re-insertion pass then moves a node whose neighbours' chord runs outside the
// route's polygon to its cheapest place.
#pragma once
#include <vector>

#include "plugin/taskio/SortNode.h"

class CPathSort : public SortNodeList {
 public:
  static constexpr int kMaxNodes = 42;
  static constexpr int kMaxChains = 100;

  // Copies the pointers in order; the k-th node must carry m_nIndex k.
  explicit CPathSort(const SortNodeList& source);

  // The first and the last node (null: free; they must be nodes of the list) and `count`
  // neighbour chains, each a list of nodes in cutting order. Any chain turns the re-insertion
  // pass off; chains beyond the 100th are not taken.
  void SetConstraints(CSortNode* start, CSortNode* end, const SortNodeList* chains, int count);
  // Plans the order; nothing for an empty list, one of more than 42 nodes or one whose nodes
  // are not numbered by their position.
  void Calc_Order();
  // Empties the list; when the plan holds every node once, appends it in planned order and
  // returns true; otherwise returns false with the list left empty.
  bool GetResult(SortNodeList& list);

 private:
  // The anchor from the constraints, then (unless up to date) the distance matrix and the
  // savings S[i][j] of cutting j right after i, with the chain links entered on top.
  void Prepare();
  bool IndicesValid() const;
  void BuildRoute();
  // Appends the node's neighbour chain (or the node alone) to R; returns the number placed.
  int PlaceChain(CSortNode* node);
  void Exclude(int i);
  void Finish(std::vector<CSortNode*>& route) const;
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
  bool m_bStartSet;
  bool m_bEndSet;
  bool m_bBothSet;
  INT m_nCount;
  INT m_nAnchor;
  INT m_nEnd;
  CSortNode* m_pStart;
  CSortNode* m_pEnd;
  double m_doLink;
  std::vector<std::vector<CSortNode*>> m_chains;
  std::vector<CSortNode*> m_listF;
  bool m_bImprove;
};
