// Chain positions on a standard list of element pointers: the element at a length, the break at
// a length, the split at one position, a copy of n elements and the last node. The break and the
// split hand the elements to the operations on element chains and take them back.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"

namespace {
void ToChain(CCurveHelper::EntStdList& from, CCurveHelper::EntList& to) {
  for (CGeEnt2d* e : from) to.AddTail(e);
  from.clear();
}
void FromChain(CCurveHelper::EntList& from, CCurveHelper::EntStdList& to) {
  for (POSITION pos = from.GetHeadPosition(); pos != nullptr;) to.push_back(from.GetNext(pos));
  from.RemoveAll();
}
}  // namespace

bool CCurveHelper::FindEntAtLength_Std(const EntStdList& list, double length, bool fromStart, int& index,
                                       CGeEnt2d*& element, double& t, double& remain) {
  index = -1;
  element = nullptr;
  t = 0.0;
  remain = 0.0;
  if (length <= 0.0001 || list.empty()) return false;
  const int count = static_cast<int>(list.size());
  double sum = 0.0;
  int k = 0;
  auto visit = [&](CGeEnt2d* e) {
    const int at = fromStart ? k : count - 1 - k;
    ++k;
    if (e == nullptr) return false;
    const double el = e->GetLength();
    sum += el;
    const bool boundary = std::fabs(length - sum) < 0.0001;
    if (!boundary && !(length < sum)) return false;
    index = at;
    element = e;
    remain = length - (sum - el);
    if (boundary)
      t = fromStart ? 1.0 : 0.0;
    else
      t = el > 0.0 ? (fromStart ? remain / el : (sum - length) / el) : 0.0;
    return true;
  };
  if (fromStart) {
    for (CGeEnt2d* e : list)
      if (visit(e)) return true;
  } else {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (visit(*it)) return true;
  }
  return false;
}

void CCurveHelper::BreakEntListAtLength_Std(EntStdList& list, double length, bool fromStart) {
  EntList chain;
  ToChain(list, chain);
  BreakEntListAtLength(chain, length, fromStart);
  FromChain(chain, list);
}

bool CCurveHelper::SplitAtPos_Std(EntStdList& src, int id, double t, EntStdList& before, EntStdList& after) {
  EntList chain, first, middle, rest;
  ToChain(src, chain);
  const int code = SplitByPos(chain, id, t, id, t, first, middle, rest);
  // A position beyond the chain leaves the source as it was.
  FromChain(chain, src);
  FromChain(first, before);
  FromChain(middle, after);
  FromChain(rest, after);
  return code != 0;
}

int CCurveHelper::CopyEntsFrom_Std(const EntStdList& src, EntStdList::const_iterator& pos, int n, EntStdList& dst) {
  for (CGeEnt2d* e : dst) delete e;
  dst.clear();
  int copied = 0;
  for (; copied < n && pos != src.end(); ++pos) {
    if (*pos == nullptr) continue;
    dst.push_back((*pos)->Clone());
    ++copied;
  }
  return copied;
}

CGeEnt2d* CCurveHelper::GetLastNode_Std(const EntStdList& list) { return list.empty() ? nullptr : list.back(); }
