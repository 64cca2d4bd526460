// Chain lengths, chain positions (element id, parameter) and the operations that break a chain
// at a length, cut out the part between two positions or split it into three parts.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/curvetools/EntParam.h"

namespace {
// Elements are numbered 10000, 10100, 10200 and so on. The position functions compare these ids to
// tell what lies before or after, so ids must rise along the chain.
constexpr int kFirstId = 10000;
constexpr int kIdStep = 100;

bool IsZero(double t) { return std::fabs(t) <= 0.0001; }
bool IsOne(double t) { return std::fabs(t - 1.0) <= 0.0001; }
bool SameParam(double a, double b) { return std::fabs(a - b) <= 0.001; }

// Steps 1 to 4 of both position operations: the end-of-chain form (last + 100, 0) becomes
// (last, 1); positions beyond the chain fail.
bool NormalisePositions(const CCurveHelper::EntList& src, int& a, double& ta, int& b, double& tb, int& last) {
  // Both callers return at once on failure, before touching the chain. With a last id of 10200,
  // position (10300, 0) becomes (10200, 1), while (10300, 0.5) fails.
  if (src.IsEmpty()) return false;
  CGeEnt2d* tail = src.GetTail();
  last = tail != nullptr ? tail->m_nID : 0;
  if (a <= kFirstId) a = kFirstId;
  auto fix = [&](int& id, double& t) {
    if (id <= last) return true;
    if (id == last + kIdStep && IsZero(t)) {
      id = last;
      t = 1.0;
      return true;
    }
    return false;
  };
  return fix(a, ta) && fix(b, tb);
}

// Both points of a single element computed first, then its ends moved to them.
void TrimToParams(CGeEnt2d* e, double ta, double tb) {
  // The end first: moving the end by tb keeps the start, and the start at ta of the original
  // element is at ta / tb of the shortened one.
  EntMoveEndToParam(e, tb);
  // With ta = 0.25 and tb = 0.75 the shortened element is cut at 1/3, which is 0.25 of the
  // original. The guard avoids dividing by a zero tb.
  EntMoveStartToParam(e, tb > 1e-12 ? ta / tb : 0.0);
}

// 4 means the part covers the whole chain, 1 that it touches only the start, 3 only the end, and 2
// neither.
int ResultCode(bool fromStart, bool toEnd) {
  if (fromStart && toEnd) return 4;
  if (fromStart) return 1;
  if (toEnd) return 3;
  return 2;
}
}  // namespace

double CCurveHelper::GetEntListLength(const EntList& list) {
  double sum = 0.0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e != nullptr) sum += e->GetLength();
  }
  return sum;
}

double CCurveHelper::SumEntLengths(const EntList& list) { return GetEntListLength(list); }

// Run this after a change to the chain and before using positions on it. A null entry still uses
// up a number, so ids follow the place in the list.
void CCurveHelper::RenumberNodeIds(EntList& list) {
  int k = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++k) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e != nullptr) e->m_nID = kFirstId + kIdStep * k;
  }
}

// Adds a joint at the given distance from either end. The list stays unchanged if the distance is
// not above 0.0001, exceeds the chain or falls within 0.0001 of an existing joint.
void CCurveHelper::BreakEntListAtLength(EntList& list, double length, bool fromStart) {
  if (length <= 0.0001 || list.IsEmpty()) return;
  double sum = 0.0;
  POSITION pos = fromStart ? list.GetHeadPosition() : list.GetTailPosition();
  while (pos != nullptr) {
    POSITION at = pos;
    CGeEnt2d* e = fromStart ? list.GetNext(pos) : list.GetPrev(pos);
    if (e == nullptr) continue;
    const double el = e->GetLength();
    sum += el;
    if (std::fabs(length - sum) < 0.0001) return;
    if (length < sum) {
      if (el <= 0.0) return;
      // t always counts from the element's own start. With two elements of length 10 and a
      // distance of 13, going forward gives (13 - 10) / 10 = 0.3 on the second, going backward (20
      // - 13) / 10 = 0.7 on the first.
      const double t = fromStart ? (length - (sum - el)) / el : (sum - length) / el;
      // The element keeps the part after the point; the part before goes in front of it.
      CGeEnt2d* before = e->Clone();
      EntMoveEndToParam(before, t);
      EntMoveStartToParam(e, t);
      list.InsertBefore(at, before);
      return;
    }
  }
}

// Consumes src: kept elements move to the end of `out`, the others are deleted, and src ends
// empty. From (10000, 0.5) to (10200, 0.25) it keeps the second half of 10000, all of 10100 and
// the first quarter of 10200. If a position is rejected, src keeps its elements.
bool CCurveHelper::GetPartByPos(EntList& src, int a, double ta, int b, double tb, EntList& out) {
  int last = 0;
  if (!NormalisePositions(src, a, ta, b, tb, last)) return false;
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = src.GetNext(pos);
    if (e == nullptr) continue;
    const int id = e->m_nID;
    bool keep = false;
    if (a == b) {
      if (id == a && !(SameParam(ta, tb) || ta > tb)) {
        keep = true;
        if (IsZero(ta) && IsOne(tb)) {
        } else if (IsZero(ta)) {
          EntMoveEndToParam(e, tb);
        } else if (IsOne(tb)) {
          EntMoveStartToParam(e, ta);
        } else {
          TrimToParams(e, ta, tb);
        }
      }
    } else if (id == a) {
      if (IsZero(ta)) {
        // A start at parameter 1 leaves nothing of this element, so it is dropped instead of kept
        // with zero length. The same holds below for an end at parameter 0.
        keep = true;
      } else if (!IsOne(ta)) {
        EntMoveStartToParam(e, ta);
        keep = true;
      }
    } else if (id > a && id < b) {
      keep = true;
    } else if (id == b) {
      if (IsOne(tb)) {
        keep = true;
      } else if (!IsZero(tb)) {
        EntMoveEndToParam(e, tb);
        keep = true;
      }
    }
    if (keep)
      out.AddTail(e);
    else
      delete e;
  }
  src.RemoveAll();
  return true;
}

// Deals the elements of src out to three lists, which then own them, and leaves src empty. It
// returns 0 with src untouched when a position is rejected, otherwise a code from 1 to 4.
int CCurveHelper::SplitByPos(EntList& src, int a, double ta, int b, double tb, EntList& before, EntList& between,
                             EntList& after) {
  int last = 0;
  if (!NormalisePositions(src, a, ta, b, tb, last)) return 0;
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = src.GetNext(pos);
    if (e == nullptr) continue;
    const int id = e->m_nID;
    if (id < a) {
      before.AddTail(e);
    } else if (id > b) {
      after.AddTail(e);
    } else if (a == b) {
      // Coinciding positions leave `between` without a piece and cut the element at most once.
      // SplitAtPos_Std relies on this by passing the same position twice.
      if (SameParam(ta, tb) || tb < ta) {
        if (IsZero(ta)) {
          after.AddTail(e);
        } else if (IsOne(ta)) {
          before.AddTail(e);
        } else {
          CGeEnt2d* rest = EntSplitAtParam(e, ta);
          before.AddTail(e);
          after.AddTail(rest);
        }
      } else if (IsZero(ta) && IsOne(tb)) {
        between.AddTail(e);
      } else if (IsZero(ta)) {
        CGeEnt2d* rest = EntSplitAtParam(e, tb);
        between.AddTail(e);
        after.AddTail(rest);
      } else if (IsOne(tb)) {
        CGeEnt2d* rest = EntSplitAtParam(e, ta);
        before.AddTail(e);
        between.AddTail(rest);
      } else {
        // Both copies are taken before the first edit because ta and tb refer to the whole
        // element. With 0.2 and 0.6, e keeps 0 to 0.2, middle 0.2 to 0.6 and rest 0.6 to 1.
        CGeEnt2d* middle = e->Clone();
        CGeEnt2d* rest = e->Clone();
        EntMoveEndToParam(e, ta);
        TrimToParams(middle, ta, tb);
        EntMoveStartToParam(rest, tb);
        before.AddTail(e);
        between.AddTail(middle);
        after.AddTail(rest);
      }
    } else if (id == a) {
      if (IsZero(ta)) {
        between.AddTail(e);
      } else if (IsOne(ta)) {
        before.AddTail(e);
      } else {
        CGeEnt2d* rest = EntSplitAtParam(e, ta);
        before.AddTail(e);
        between.AddTail(rest);
      }
    } else if (id < b) {
      between.AddTail(e);
    } else {
      if (IsZero(tb)) {
        after.AddTail(e);
      } else if (IsOne(tb)) {
        between.AddTail(e);
      } else {
        CGeEnt2d* rest = EntSplitAtParam(e, tb);
        between.AddTail(e);
        after.AddTail(rest);
      }
    }
  }
  src.RemoveAll();
  // Both positions on one element of a longer chain cannot cover the whole chain, so code 4 is
  // left to the general rule below.
  if (a == b && last != kFirstId) {
    if (a == kFirstId && IsZero(ta)) return 1;
    if (a == last && IsOne(tb)) return 3;
    return 2;
  }
  return ResultCode(a == kFirstId && IsZero(ta), b == last && IsOne(tb));
}
