#include "plugin/taskio/PathSort.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kOnSegment = 0.00001;
constexpr double kWindingZero = 0.001;
constexpr double kNoEdge = 10000.0;

double Dist(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

// True when (x, y) lies on the segment p-q: the detour through it is no longer than the segment.
bool OnSegment(const CSortNode* p, const CSortNode* q, double x, double y) {
  return std::fabs(Dist(p->m_doX, p->m_doY, q->m_doX, q->m_doY) - Dist(p->m_doX, p->m_doY, x, y) -
                   Dist(x, y, q->m_doX, q->m_doY)) <= kOnSegment;
}

// The angle under which the edge p-q is seen from (x, y), signed by the turn from p to q.
double SignedAngle(const CSortNode* p, const CSortNode* q, double x, double y) {
  const double ux = p->m_doX - x, uy = p->m_doY - y;
  const double vx = q->m_doX - x, vy = q->m_doY - y;
  const double cross = ux * vy - uy * vx;
  if (std::fabs(cross) <= kOnSegment) return 0.0;
  const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
  const double c = std::clamp((ux * vx + uy * vy) / lengths, -1.0, 1.0);
  return cross > 0 ? std::acos(c) : -std::acos(c);
}

}  // namespace

CPathSort::CPathSort(const SortNodeList& source)
    : m_D{}, m_S{}, m_bPrepared(false), m_bStartSet(false), m_bEndSet(false), m_bBothSet(false),
      m_nCount(static_cast<INT>(source.GetCount())), m_nAnchor(0), m_nEnd(0), m_pStart(nullptr),
      m_pEnd(nullptr), m_doLink(10000.0), m_bImprove(true) {
  for (POSITION pos = source.GetHeadPosition(); pos != nullptr;) AddTail(source.GetNext(pos));
}

void CPathSort::SetConstraints(CSortNode* start, CSortNode* end, const SortNodeList* chains, int count) {
  if (start != nullptr) m_pStart = start;
  if (end != nullptr) m_pEnd = end;
  if (count <= 0 || chains == nullptr) return;
  m_bImprove = false;
  for (int c = 0; c < count && c < kMaxChains; ++c) {
    std::vector<CSortNode*>& chain = m_chains.emplace_back();
    for (POSITION pos = chains[c].GetHeadPosition(); pos != nullptr;) chain.push_back(chains[c].GetNext(pos));
  }
}

// Every node of the list and of the constraints must sit at the list position its index names,
// or the matrices would be read out of place.
bool CPathSort::IndicesValid() const {
  std::vector<CSortNode*> nodes;
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) nodes.push_back(GetNext(pos));
  auto placed = [&nodes](const CSortNode* node) {
    return node != nullptr && node->m_nIndex >= 0 && node->m_nIndex < static_cast<INT>(nodes.size()) &&
           nodes[static_cast<size_t>(node->m_nIndex)] == node;
  };
  for (const CSortNode* node : nodes)
    if (!placed(node)) return false;
  if ((m_pStart != nullptr && !placed(m_pStart)) || (m_pEnd != nullptr && !placed(m_pEnd))) return false;
  for (const auto& chain : m_chains)
    for (const CSortNode* node : chain)
      if (!placed(node)) return false;
  return true;
}

void CPathSort::Prepare() {
  if (m_pStart != nullptr) {
    m_bStartSet = true;
    m_bBothSet = false;
    m_nAnchor = m_pStart->m_nIndex;
    if (m_bEndSet) {
      m_bBothSet = true;
      m_bImprove = false;
    }
  }
  if (m_pEnd != nullptr) {
    m_bEndSet = true;
    m_bBothSet = false;
    if (!m_bStartSet) {
      m_nAnchor = m_pEnd->m_nIndex;
      m_pStart = m_pEnd;
    } else {
      m_bBothSet = true;
      m_bImprove = false;
      m_nEnd = m_pEnd->m_nIndex;
    }
  }
  if (m_pStart == nullptr) {
    m_pStart = GetHead();
    m_nAnchor = m_pStart->m_nIndex;
  }
  if (m_bPrepared) return;
  std::vector<CSortNode*> nodes;
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) nodes.push_back(GetNext(pos));
  const int n = m_nCount;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      m_D[i][j] = i == j ? 0.0 : Dist(nodes[i]->m_doX, nodes[i]->m_doY, nodes[j]->m_doX, nodes[j]->m_doY);
  const int a = m_nAnchor;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m_S[i][j] = (i == j || i == a) ? 0.0 : m_D[a][i] + m_D[a][j] - m_D[i][j];
  // Chain links outweigh every geometric saving, earlier links the later ones.
  for (const auto& chain : m_chains) {
    if (chain.size() < 2) continue;
    m_bImprove = false;
    for (size_t c = 0; c + 1 < chain.size(); ++c) {
      const int p = chain[c]->m_nIndex, q = chain[c + 1]->m_nIndex;
      for (int k = 0; k < n; ++k) m_S[p][k] = m_S[k][q] = 0.0;
      m_S[p][q] = m_doLink;
      m_doLink -= 1.0;
    }
  }
  m_bPrepared = true;
}

void CPathSort::Exclude(int i) {
  for (int k = 0; k < m_nCount; ++k) m_S[i][k] = m_S[k][i] = 0.0;
}

int CPathSort::PlaceChain(CSortNode* node) {
  for (const auto& chain : m_chains) {
    if (std::find(chain.begin(), chain.end(), node) == chain.end()) continue;
    if (chain.size() < 2) break;
    for (CSortNode* member : chain) {
      m_listR.push_back(member);
      Exclude(member->m_nIndex);
    }
    if (node != chain.front()) {
      // The route starts at the chain's first node: plan again from it.
      m_pStart = chain.front();
      m_nAnchor = m_pStart->m_nIndex;
      m_bPrepared = false;
      Prepare();
      for (CSortNode* member : chain) Exclude(member->m_nIndex);
    }
    return static_cast<int>(chain.size());
  }
  m_listR.push_back(node);
  return 1;
}

// The route: the prefix (the start node or its chain, and the end node when both are given),
// the seed pair of the largest saving, then growth at its head (right behind the prefix) or at
// its tail, whichever saves more; ties go to the tail.
void CPathSort::BuildRoute() {
  const int n = m_nCount;
  auto nodeAt = [this](int i) { return GetAt(FindIndex(i)); };
  auto clearRow = [this, n](int i) {
    for (int j = 0; j < n; ++j) m_S[i][j] = 0.0;
  };
  auto clearColumn = [this, n](int j) {
    for (int i = 0; i < n; ++i) m_S[i][j] = 0.0;
  };
  m_listR.clear();
  int k = 0;
  if (m_bBothSet) {
    k += PlaceChain(m_pStart);
    m_listR.push_back(m_pEnd);
    Exclude(m_pEnd->m_nIndex);
    ++k;
  } else if (m_bEndSet && !m_bStartSet) {
    m_listR.push_back(m_pStart);  // the end node, planned from as the anchor
    ++k;
  } else {
    k += PlaceChain(m_pStart);
  }
  const size_t prefix = m_listR.size();
  int si = 0, sj = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (m_S[i][j] > m_S[si][sj]) si = i, sj = j;
  m_listR.push_back(nodeAt(si));
  m_listR.push_back(nodeAt(sj));
  clearRow(si);
  clearColumn(sj);
  m_S[si][sj] = m_S[sj][si] = 0.0;
  k += 2;
  int head = si, tail = sj;
  while (k < n) {
    int hi = 0, tj = 0;
    double hs = m_S[0][0], ts = m_S[0][0];
    for (int i = 0; i < n; ++i)
      if (i != tail && m_S[i][head] > hs) hs = m_S[i][head], hi = i;
    for (int j = 0; j < n; ++j)
      if (j != head && m_S[tail][j] > ts) ts = m_S[tail][j], tj = j;
    if (hs > ts) {
      m_listR.insert(m_listR.begin() + static_cast<std::ptrdiff_t>(prefix), nodeAt(hi));
      clearRow(hi);
      clearColumn(head);
      m_S[hi][head] = m_S[head][hi] = 0.0;
      head = hi;
    } else if (ts > 0.0) {
      m_listR.push_back(nodeAt(tj));
      clearRow(tail);
      clearColumn(tj);
      m_S[tail][tj] = m_S[tj][tail] = 0.0;
      tail = tj;
    } else {
      m_listR.push_back(nodeAt(0));  // no saving left: the plan fails its check
    }
    ++k;
  }
  Finish(m_listR);
}

// Puts the fixed ends in place: both given, the nodes built behind the end node come before it; a start alone is rotated to the front; an end alone to the back.
void CPathSort::Finish(std::vector<CSortNode*>& route) const {
  auto rotateToFront = [&route](const CSortNode* node) {
    auto it = std::find(route.begin(), route.end(), node);
    if (it != route.end()) std::rotate(route.begin(), it, route.end());
  };
  if (m_bBothSet) {
    auto end = std::find(route.begin(), route.end(), m_pEnd);
    if (end == route.end()) return;
    // The built run goes before the end node, reversed; with neighbour chains in it, in its
    // built order, so that each chain keeps its cutting order.
    if (m_chains.empty())
      std::reverse(end, route.end());
    else
      std::rotate(end, end + 1, route.end());
    if (!route.empty() && route.front() != m_pStart) std::reverse(route.begin(), route.end());
  } else if (m_bStartSet) {
    rotateToFront(m_pStart);
  } else if (m_bEndSet) {
    rotateToFront(m_pStart);
    std::reverse(route.begin(), route.end());
  }
}

bool CPathSort::IsComplete(const std::vector<CSortNode*>& route, bool report) const {
  if (static_cast<INT>(route.size()) != m_nCount) return false;
  std::vector<CSortNode*> scratch = route;
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
    auto it = std::find(scratch.begin(), scratch.end(), GetNext(pos));
    if (it == scratch.end()) {
      if (report) OutputDebugString("算法有问题");
      return false;
    }
    scratch.erase(it);  // each match used once: a node twice in the route fails
  }
  return true;
}

bool CPathSort::IsOutside(double x, double y) const {
  const size_t n = m_listF.size();
  double winding = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const CSortNode* p = m_listF[i];
    const CSortNode* q = m_listF[(i + 1) % n];
    if (OnSegment(p, q, x, y)) return false;
    winding += SignedAngle(p, q, x, y);
  }
  return std::fabs(winding) <= kWindingZero;
}

size_t CPathSort::Reinsert(size_t b) {
  CSortNode* node = m_listF[b];
  m_listF.erase(m_listF.begin() + static_cast<std::ptrdiff_t>(b));
  const size_t n = m_listF.size();
  size_t best = n;
  double bestCost = kNoEdge;
  for (size_t i = 0; i < n; ++i) {
    const CSortNode* p = m_listF[i];
    const CSortNode* q = m_listF[(i + 1) % n];
    const double cost = m_D[node->m_nIndex][q->m_nIndex] + m_D[node->m_nIndex][p->m_nIndex] - m_D[p->m_nIndex][q->m_nIndex];
    if (cost < bestCost) bestCost = cost, best = i;
  }
  const size_t at = best < n ? best + 1 : b;  // no edge: back where it was
  m_listF.insert(m_listF.begin() + static_cast<std::ptrdiff_t>(at), node);
  return at;
}

// Step 3: the route as a closed polygon; a node whose neighbours' chord runs outside it moves to
// its cheapest edge. At most as many moves as nodes are made at one position, and the walk ends
// after four rounds of the polygon.
void CPathSort::Improve() {
  m_listF = m_listR;
  const size_t n = m_listF.size();
  if (n < 3 || !IsComplete(m_listF, false)) return;
  auto indexOf = [this](const CSortNode* node) {
    return static_cast<size_t>(std::find(m_listF.begin(), m_listF.end(), node) - m_listF.begin());
  };
  const CSortNode* firstA = m_listF[0];
  const CSortNode* firstC = m_listF[2];
  int lap = 1;
  size_t a = 0;
  size_t movesHere = 0;
  size_t advances = 0;
  for (;;) {
    if (m_listF[a] == firstC && lap >= 2) break;
    const CSortNode* A = m_listF[a];
    const size_t b = (a + 1) % n;
    const CSortNode* B = m_listF[b];
    const CSortNode* C = m_listF[(a + 2) % n];
    bool moved = false;
    if (!OnSegment(A, C, B->m_doX, B->m_doY) && movesHere < n) {
      bool outside = true;
      for (double t : {0.25, 0.5, 0.75})
        outside = outside && IsOutside(A->m_doX + t * (C->m_doX - A->m_doX), A->m_doY + t * (C->m_doY - A->m_doY));
      if (outside) {
        const size_t at = Reinsert(b);
        const size_t after = (at + n - 1) % n;
        moved = m_listF[after] != A;
        a = indexOf(A);
      }
    }
    if (moved) {
      ++movesHere;
      continue;
    }
    movesHere = 0;
    a = (a + 1) % n;
    if (m_listF[a] == firstA) ++lap;
    if (++advances > 4 * n) break;  // moves may carry the first nodes away: four rounds at most
  }
  Finish(m_listF);
}

void CPathSort::Calc_Order() {
  if (m_nCount == 0 || m_nCount > kMaxNodes || !IndicesValid()) return;
  Prepare();
  BuildRoute();
  if (m_bImprove) Improve();
}

bool CPathSort::GetResult(SortNodeList& list) {
  list.RemoveAll();
  const std::vector<CSortNode*>& result = m_bImprove ? m_listF : m_listR;
  if (!IsComplete(result, true)) {
    OutputDebugString("排序算法出现错误");
    return false;
  }
  for (CSortNode* node : result) list.AddTail(node);
  return true;
}
