#include "plugin/taskio/SortNodeArray.h"

#include "plugin/taskio/SortTypeTable.h"

#include <algorithm>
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
  std::vector<CSortNode*> nodes;  // in list order
};

double KeyOf(const CSortNode* n, bool byY) { return byY ? n->m_doY : n->m_doX; }

// Nodes join the first group whose key lies within 0.001 of their own; a node that finds none
// opens a group keyed by its own value. More than 100 groups: no grouping (false).
bool GroupNodes(const SortNodeList& list, bool byY, std::vector<Group>& groups) {
  groups.clear();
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
      if (static_cast<int>(groups.size()) == kMaxGroups) return false;
      home = &groups.emplace_back(Group{key, {}});
    }
    home->nodes.push_back(node);
  }
  return true;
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

// Sorts a group on the other coordinate. Equal nodes: rising keeps their list order, falling
// reverses it.
std::vector<CSortNode*> SortGroup(const std::vector<CSortNode*>& nodes, bool byY, bool ascending) {
  std::vector<CSortNode*> sorted = nodes;
  if (ascending) {
    std::stable_sort(sorted.begin(), sorted.end(),
                     [byY](const CSortNode* a, const CSortNode* b) { return KeyOf(a, byY) < KeyOf(b, byY); });
  } else {
    std::reverse(sorted.begin(), sorted.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [byY](const CSortNode* a, const CSortNode* b) { return KeyOf(a, byY) > KeyOf(b, byY); });
  }
  return sorted;
}

// A group's listing shows its nodes latest first, as they were gathered.
void DumpVector(const std::vector<CSortNode*>& nodes, bool latestFirst) {
  SortNodeList list;
  for (CSortNode* n : nodes) {
    if (latestFirst)
      list.AddHead(n);
    else
      list.AddTail(n);
  }
  DumpSortNodeList(list);
}

// Rebuilds the list group by group: groups in key order, each sorted on the other coordinate,
// the direction reversing from one group to the next. Nothing changes past 100 groups.
void SnakeSort(SortNodeList& list, const SortTypeRow& type, bool listings) {
  const bool rows = type.rows;
  if (listings) DumpSortNodeList(list);
  std::vector<Group> groups;
  if (!GroupNodes(list, rows, groups)) return;
  if (listings)
    for (size_t i = 0; i < groups.size() && i < 5; ++i) DumpVector(groups[i].nodes, true);
  list.RemoveAll();
  bool ascending = type.ascendingFirst;
  for (size_t k = 0; k < groups.size(); ++k) {
    Group& g = groups[NextGroup(groups, type.largestFirst)];
    g.key = kUsedKey;
    if (listings) DumpVector(g.nodes, true);
    const std::vector<CSortNode*> sorted = SortGroup(g.nodes, !rows, ascending);
    if (listings) {
      DumpVector(sorted, false);
      DumpVector(sorted, false);
    }
    for (CSortNode* n : sorted) list.AddTail(n);
    ascending = !ascending;
  }
  if (listings) DumpSortNodeList(list);
}

bool IsArray(const SortNodeList& list, int count, bool byY) {
  if (list.IsEmpty()) return false;
  std::vector<Group> groups;
  if (!GroupNodes(list, byY, groups)) return false;
  return static_cast<double>(count) / static_cast<double>(groups.size()) >= 2.0;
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
  SnakeSort(*this, kSortTypes[type], true);
}

void CSortNodeArray::SortByColumns() {
  if (IsEmpty()) return;
  const int type = (m_nSortType == 0 || m_nSortType == 3 || m_nSortType == 4) ? m_nSortType : 7;
  SnakeSort(*this, kSortTypes[type], false);
}

void CSortNodeArray::Sort() {
  if (m_nSortType < 0 || m_nSortType > 7) return;
  if (kSortTypes[m_nSortType].rows)
    SortByRows();
  else
    SortByColumns();
}

void CSortNodeArray::GetResult(SortNodeList& list) const {
  DumpSortNodeList(*this);
  list.RemoveAll();
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) list.AddTail(GetNext(pos));
  DumpSortNodeList(list);
}
