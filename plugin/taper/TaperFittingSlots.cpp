#include "plugin/taper/TaperFittingSlots.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/path/FittingStretch.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/geometry/GeLine2d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool IsBase(const CGeEnt2d* e) { return e->m_nID % 100 == 0; }
// An element the engine could not offset (an arc whose radius the compensation takes to nothing)
// stands where it put it, as a collapsed one does.
bool IsLive(const CGeEnt2d* e) { return IsBase(e) && !e->m_bCollapsed && !e->m_bOffsetFailed; }

// The drawn element as a piece in its direction; an element neither line nor arc as a line of no
// length at its start, which no stretch is walked over.
passclear::Piece DrawnPiece(CGeEnt2d* e) {
  const AcGePoint2d from = EntStartPoint(e), to = EntEndPoint(e);
  if (e->m_nType == GE_KIND_LINE) return passclear::Piece::Line(from.x, from.y, to.x, to.y);
  if (e->m_nType != GE_KIND_ARC) return passclear::Piece::Line(from.x, from.y, from.x, from.y);
  const CGeArc2d* arc = static_cast<const CGeArc2d*>(e);
  double s = arc->m_dAngle2 - arc->m_dAngle1;
  while (s <= 0) s += 2 * kPi;
  while (s > 2 * kPi) s -= 2 * kPi;
  const bool ccw = arc->m_bDir != 0;
  return passclear::Piece::Arc(arc->m_ptCenter.x, arc->m_ptCenter.y, arc->m_dRadius, ccw ? arc->m_dAngle1 : arc->m_dAngle2,
                               ccw ? s : -s, from.x, from.y, to.x, to.y);
}

// Makes e (of the moved element's kind, an arc not come to a point) the moved element.
void SetMoved(CGeEnt2d* e, const passclear::FittedPiece& f) {
  const passclear::Piece& p = f.piece;
  e->m_bOffsetFailed = 0;
  if (!p.arc) {
    static_cast<CGeLine2d*>(e)->SetPoints(p.ax, p.ay, p.bx, p.by);
    e->m_bCollapsed = 0;
    return;
  }
  CGeArc2d* arc = static_cast<CGeArc2d*>(e);
  arc->m_ptCenter = AcGePoint2d(p.cx, p.cy);
  arc->m_dRadius = p.r;
  arc->m_bDir = f.turn > 0 ? 1 : 0;
  arc->m_dAngle1 = p.sweep > 0 ? p.a0 : p.a0 + p.sweep;
  arc->m_dAngle2 = p.sweep > 0 ? p.a0 + p.sweep : p.a0;
  arc->m_bCollapsed = 0;
  arc->UpdateTangents();
}

}  // namespace

bool RestoreFittingSlots(CGeEnt2dList& drawn, CGeEnt2dList& offset, double d, int side, bool closed, double lost,
                         std::vector<AcGePoint2d>* turns) {
  if (side == 0 || !(d > 0) || drawn.GetCount() < 3 || offset.GetCount() < 2) return false;
  std::vector<CGeEnt2d*> elements;
  std::unordered_map<int, size_t> number;
  for (POSITION pos = drawn.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = drawn.GetNext(pos);
    if (!IsBase(e) || !number.emplace(e->m_nID, elements.size()).second) return false;
    elements.push_back(e);
  }
  const size_t count = elements.size();
  // The offset's elements in the order of travel: a closed contour's from its first live element
  // round to that element again, so that a stretch holding the chain's start (cut out over the
  // list's end) is one run too.
  std::vector<POSITION> order;
  for (POSITION pos = offset.GetHeadPosition(); pos != nullptr; offset.GetNext(pos)) order.push_back(pos);
  if (closed) {
    size_t head = 0;
    while (head < order.size() && !IsLive(offset.GetAt(order[head]))) ++head;
    if (head == order.size()) return false;
    std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(head), order.end());
    order.push_back(order.front());
  }
  // The drawn chain as pieces, walked down where the engine cut a stretch out.
  std::vector<passclear::Piece> pieces;
  pieces.reserve(count);
  for (CGeEnt2d* e : elements) pieces.push_back(DrawnPiece(e));
  passclear::FittingStretch fitting(pieces, d, side);
  std::vector<passclear::FittedPiece> walked;
  bool restored = false;
  POSITION live = nullptr;
  std::vector<POSITION> between;  // the collapsed elements after the live one
  std::vector<POSITION> added;    // the elements the engine added among them
  bool failed = false;            // one of them could not be offset
  for (const POSITION here : order) {
    CGeEnt2d* e = offset.GetAt(here);
    if (!IsLive(e)) {
      // A collapsed element follows the live one; an element the engine added does not belong to
      // a stretch it cut out, but to one where it could not offset an element (joining what it
      // made of that element to its neighbours), and goes with it.
      (IsBase(e) ? between : added).push_back(here);
      failed = failed || (IsBase(e) && e->m_bOffsetFailed);
      continue;
    }
    const POSITION previous = live;
    CGeEnt2d* A = live != nullptr ? offset.GetAt(live) : nullptr;
    live = here;
    std::vector<POSITION> cut, joins;
    cut.swap(between);
    joins.swap(added);
    const bool anyFailed = failed;
    failed = false;
    if (A == nullptr || (!joins.empty() && !anyFailed)) continue;
    const auto ia = number.find(A->m_nID), ib = number.find(e->m_nID);
    if (ia == number.end() || ib == number.end()) continue;
    // Numbers past the chain's end go on from its count round a closed contour.
    const auto lap = [&](size_t k) { return closed && k <= ia->second ? k + count : k; };
    const size_t first = ia->second, last = lap(ib->second);
    if (last < first + 2) continue;
    if (A->m_nType != elements[first]->m_nType || e->m_nType != elements[last % count]->m_nType) continue;
    std::vector<POSITION> held(last - first + 1, nullptr);
    bool run = true;
    size_t k = first;
    for (POSITION c : cut) {
      const CGeEnt2d* h = offset.GetAt(c);
      const auto n = number.find(h->m_nID);
      const size_t at = n == number.end() ? 0 : lap(n->second);
      if (n == number.end() || at <= k || at >= last || h->m_nType != elements[n->second]->m_nType) {
        run = false;
        break;
      }
      k = at;
      held[k - first] = c;
    }
    if (!run) continue;
    // A from its start and B up to its end, the elements between them walked down the slot.
    CGeEnt2d* B = e;
    const AcGePoint2d aStart = EntStartPoint(A), bEnd = EntEndPoint(B);
    if (!fitting.Walk(first, last, aStart.x, aStart.y, bEnd.x, bEnd.y, walked)) continue;
    SetMoved(A, walked.front());
    SetMoved(B, walked.back());
    // Each element put back goes after the one before it in the stretch; the first one past the
    // chain's end goes to the head of the list, where the chain begins.
    POSITION after = previous;
    size_t afterAt = first;
    for (size_t j = 1; j + 1 < walked.size(); ++j) {
      const passclear::FittedPiece& f = walked[j];
      const size_t at = first + j;
      POSITION put = held[j];
      if (f.point) {
        // An arc come to its centre (the round end of a slot as wide as the wire's path) is
        // taken out: the face stays there while the other goes along its arc.
        if (put != nullptr) {
          delete offset.GetAt(put);
          offset.RemoveAt(put);
        }
        if (turns != nullptr) turns->push_back(AcGePoint2d(f.piece.ax, f.piece.ay));
        continue;
      }
      if (put == nullptr) {
        // Taken out: put back unless it comes to nothing.
        if (std::fabs(f.along) < lost) continue;
        CGeEnt2d* copy = elements[at % count]->Clone();
        put = at >= count && afterAt < count ? offset.AddHead(copy) : offset.InsertAfter(after, copy);
      }
      SetMoved(offset.GetAt(put), f);
      after = put;
      afterAt = at;
    }
    for (POSITION j : joins) {
      delete offset.GetAt(j);
      offset.RemoveAt(j);
    }
    restored = true;
  }
  return restored;
}
