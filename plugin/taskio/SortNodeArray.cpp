#include "plugin/taskio/SortNodeArray.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kSameKey = 0.001;
constexpr int kMaxGroups = 100;
constexpr double kUsedKey = -999999999.0;
constexpr double kLargestStart = -9999999999.0;
constexpr double kSmallestStart = 100000.0;

struct Group {
  double key;
  std::vector<CSortNode*> nodes;  // the latest node first
};

double KeyOf(const CSortNode* n, bool byY) { return byY ? n->m_doY : n->m_doX; }

// Nodes join the first group whose key lies within 0.001 of their own; a node that finds none
// opens a group keyed by its own value (while fewer than 100 are open; later ones join the last).
std::vector<Group> GroupNodes(const SortNodeList& list, bool byY) {
  std::vector<Group> groups;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CSortNode* node = list.GetNext(pos);
    const double key = KeyOf(node, byY);
    Group* home = nullptr;
    for (Group& g : groups)
      if (std::fabs(g.key - key) <= kSameKey) {
        home = &g;
        break;
      }
    if (home == nullptr) {
      if (static_cast<int>(groups.size()) < kMaxGroups)
        home = &groups.emplace_back(Group{key, {}});
      else
        home = &groups.back();
    }
    home->nodes.insert(home->nodes.begin(), node);
  }
  return groups;
}

// The unused group with the largest or the smallest key; group 0 when none qualifies.
size_t NextGroup(const std::vector<Group>& groups, bool largestFirst) {
  size_t best = 0;
  bool found = false;
  double bestKey = largestFirst ? kLargestStart : kSmallestStart;
  for (size_t i = 0; i < groups.size(); ++i) {
    const double key = groups[i].key;
    if (std::fabs(key - kUsedKey) <= 0.0001) continue;
    if (largestFirst ? key > bestKey : key <= bestKey) {
      bestKey = key;
      best = i;
      found = true;
    }
  }
  return found ? best : 0;
}

// Insertion sort on the other coordinate: ascending puts a node before the first sorted node at
// or above it, descending before the first below it.
std::vector<CSortNode*> SortGroup(const std::vector<CSortNode*>& nodes, bool byY, bool ascending) {
  std::vector<CSortNode*> sorted;
  for (CSortNode* node : nodes) {
    const double v = KeyOf(node, byY);
    auto at = sorted.begin();
    for (; at != sorted.end(); ++at) {
      const double w = KeyOf(*at, byY);
      if (ascending ? w >= v : w < v) break;
    }
    sorted.insert(at, node);
  }
  return sorted;
}

void DumpVector(const std::vector<CSortNode*>& nodes) {
  SortNodeList list;
  for (CSortNode* n : nodes) list.AddTail(n);
  DumpSortNodeList(list);
}

// Rebuilds the list group by group: groups in key order, each sorted on the other coordinate,
// the direction reversing from one group to the next.
void SnakeSort(SortNodeList& list, bool rows, bool largestFirst, bool ascendingFirst, bool listings) {
  if (listings) DumpSortNodeList(list);
  std::vector<Group> groups = GroupNodes(list, rows);
  if (listings)
    for (size_t i = 0; i < groups.size() && i < 5; ++i) DumpVector(groups[i].nodes);
  list.RemoveAll();
  bool ascending = ascendingFirst;
  for (size_t k = 0; k < groups.size(); ++k) {
    Group& g = groups[NextGroup(groups, largestFirst)];
    g.key = kUsedKey;
    if (listings) DumpVector(g.nodes);
    const std::vector<CSortNode*> sorted = SortGroup(g.nodes, !rows, ascending);
    if (listings) {
      DumpVector(sorted);
      DumpVector(sorted);
    }
    for (CSortNode* n : sorted) list.AddTail(n);
    ascending = !ascending;
  }
  if (listings) DumpSortNodeList(list);
}

bool IsArray(const SortNodeList& list, int count, bool byY) {
  if (list.IsEmpty()) return false;
  const size_t groups = GroupNodes(list, byY).size();
  return static_cast<double>(count) / static_cast<double>(groups) >= 2.0;
}

}  // namespace

void DumpSortNodeList(const SortNodeList& list) {
  if (list.IsEmpty()) return;
  CString text;
  text.Format("\n本 Node 链表共有 %d 个 node:", static_cast<int>(list.GetCount()));
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i) {
    const CSortNode* n = list.GetNext(pos);
    CString line;
    line.Format("\n第 %d 个Node : %.4f, %.4f", i, n->m_doX, n->m_doY);
    text += line;
  }
  OutputDebugString(text);
}

CSortNodeArray::CSortNodeArray(const SortNodeList& source)
    : m_nCount(static_cast<INT>(source.GetCount())), m_nSortType(0) {
  for (POSITION pos = source.GetHeadPosition(); pos != nullptr;) {
    CSortNode* node = source.GetNext(pos);
    if (node != nullptr) AddTail(node);
  }
}

bool CSortNodeArray::IsRowArray() const { return IsArray(*this, m_nCount, true); }
bool CSortNodeArray::IsColumnArray() const { return IsArray(*this, m_nCount, false); }

void CSortNodeArray::SortByRows() {
  if (IsEmpty() || !IsRowArray()) return;
  const int type = (m_nSortType == 2 || m_nSortType == 5 || m_nSortType == 6) ? m_nSortType : 1;
  SnakeSort(*this, true, type == 1 || type == 2, type == 1 || type == 5, true);
}

void CSortNodeArray::SortByColumns() {
  if (IsEmpty()) return;
  const int type = (m_nSortType == 0 || m_nSortType == 3 || m_nSortType == 4) ? m_nSortType : 7;
  SnakeSort(*this, false, type == 3 || type == 7, type == 4 || type == 7, false);
}

void CSortNodeArray::GetResult(SortNodeList& list) const {
  DumpSortNodeList(*this);
  list.RemoveAll();
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) list.AddTail(GetNext(pos));
  DumpSortNodeList(list);
}
