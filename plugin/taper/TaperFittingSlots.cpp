#include "plugin/taper/TaperFittingSlots.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/path/CircleCrossings.h"
#include "common/path/PassClearance.h"
#include "common/path/WirePathFit.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/trackgen/LeadInContour.h"

namespace {

// Directions this near one line (the sine between them) continue each other.
constexpr double kStraight = 1e-12;
// A corner turning further than a square one (the cosine of its turn below this) is mitred
// otherwise by the offset engine, or not at all: such a stretch is left as the engine made it.
constexpr double kSquare = 1e-9;
constexpr double kPi = 3.14159265358979323846;

bool IsBase(const CGeEnt2d* e) { return e->m_nID % 100 == 0; }
// An element the engine could not offset (an arc whose radius the compensation takes to nothing)
// stands where it put it, as a collapsed one does.
bool IsLive(const CGeEnt2d* e) { return IsBase(e) && !e->m_bCollapsed && !e->m_bOffsetFailed; }

double Angle(const AcGePoint2d& c, const AcGePoint2d& p) { return std::atan2(p.y - c.y, p.x - c.x); }

// An angle brought into (-pi, pi].
double Wrapped(double a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}

// A drawn element moved sideways by the compensation: a line (its moved start and unit
// direction) or an arc (its centre, its radius moved, its turn: 1 counter-clockwise, -1
// clockwise, and its drawn sweep, signed), with its drawn ends and unit tangents there.
struct Moved {
  bool arc = false;
  AcGePoint2d a;
  AcGeVector2d u;
  AcGePoint2d c;
  double r = 0, sweep = 0;
  int turn = 0;
  AcGePoint2d from, to;
  AcGeVector2d tin, tout;

  // The moved point of the drawn start: the drawn one moved square to the tangent.
  AcGePoint2d MovedFrom(double d, int side) const {
    return AcGePoint2d(from.x + d * side * tin.y, from.y - d * side * tin.x);
  }
  // How far along the moved element from p to q, in its direction of travel: along a line, or
  // round an arc, the sweep taken the drawn way round within half a turn of the drawn sweep.
  double Along(const AcGePoint2d& p, const AcGePoint2d& q) const {
    if (!arc) return (q.x - p.x) * u.x + (q.y - p.y) * u.y;
    const double s = sweep + Wrapped(Angle(c, q) - Angle(c, p) - sweep);
    return turn * s * r;
  }
};

AcGeVector2d ArcTangent(const AcGePoint2d& c, const AcGePoint2d& p, int turn) {
  const double a = Angle(c, p);
  return AcGeVector2d(-turn * std::sin(a), turn * std::cos(a));
}

// The drawn element moved by d on side; false for an element neither a line nor an arc, of no
// length, or an arc whose moved radius turns it inside out.
bool MoveElement(CGeEnt2d* e, double d, int side, Moved& out) {
  out.from = EntStartPoint(e);
  out.to = EntEndPoint(e);
  if (e->m_nType == GE_KIND_LINE) {
    const double len = out.from.distanceTo(out.to);
    if (!(len > 0)) return false;
    out.u = AcGeVector2d((out.to.x - out.from.x) / len, (out.to.y - out.from.y) / len);
    out.tin = out.tout = out.u;
    out.a = out.MovedFrom(d, side);
    return true;
  }
  if (e->m_nType != GE_KIND_ARC) return false;
  const CGeArc2d* arc = static_cast<const CGeArc2d*>(e);
  if (!(arc->m_dRadius > 0)) return false;
  out.arc = true;
  out.c = arc->m_ptCenter;
  out.turn = arc->m_bDir ? 1 : -1;
  // Right of a counter-clockwise arc is away from its centre.
  out.r = arc->m_dRadius + side * d * out.turn;
  if (out.r < -passclear::kWirePathFit) return false;
  // Within a wire's path fit of nothing: the arc's centre, where the wire turns back.
  if (out.r < passclear::kWirePathFit) out.r = 0;
  double s = arc->m_dAngle2 - arc->m_dAngle1;
  while (s <= 0) s += 2 * kPi;
  while (s > 2 * kPi) s -= 2 * kPi;
  out.sweep = out.turn * s;
  out.tin = ArcTangent(out.c, out.from, out.turn);
  out.tout = ArcTangent(out.c, out.to, out.turn);
  return true;
}

// Where the moved element q, following p, meets it; false where the drawn elements turn by more
// than a square corner, or their moved ones do not meet. Where they continue each other, at the
// drawn shared point moved; else at the crossing nearest to it moved.
bool Meet(const Moved& p, const Moved& q, double d, int side, AcGePoint2d& at) {
  const double cross = p.tout.x * q.tin.y - p.tout.y * q.tin.x, dot = p.tout.x * q.tin.x + p.tout.y * q.tin.y;
  if (dot < -kSquare) return false;
  const AcGePoint2d near = q.MovedFrom(d, side);
  if (std::fabs(cross) < kStraight) {
    at = near;
    return true;
  }
  if (!p.arc && !q.arc) {
    const double s = ((q.a.x - p.a.x) * q.u.y - (q.a.y - p.a.y) * q.u.x) / cross;
    at = AcGePoint2d(p.a.x + s * p.u.x, p.a.y + s * p.u.y);
    return true;
  }
  // Touching within a wire's path fit counts.
  passclear::CrossingPoint found[2];
  const double fit = passclear::kWirePathFit;
  int n = 0;
  if (p.arc && q.arc) n = passclear::CircleCircleCrossings(p.c.x, p.c.y, p.r, q.c.x, q.c.y, q.r, fit, found);
  else if (p.arc) n = passclear::LineCircleCrossings(q.a.x, q.a.y, q.u.x, q.u.y, p.c.x, p.c.y, p.r, fit, found);
  else n = passclear::LineCircleCrossings(p.a.x, p.a.y, p.u.x, p.u.y, q.c.x, q.c.y, q.r, fit, found);
  if (n == 0) return false;
  const AcGePoint2d f0(found[0].x, found[0].y), f1(found[1].x, found[1].y);
  at = f0.distanceTo(near) <= f1.distanceTo(near) ? f0 : f1;
  return true;
}

// The piece of the moved element from p to q, as the clearance check takes it.
passclear::Piece PieceOf(const Moved& m, const AcGePoint2d& p, const AcGePoint2d& q) {
  if (!m.arc || !(m.r > 0)) return passclear::Piece::Line(p.x, p.y, q.x, q.y);
  const double s = m.sweep + Wrapped(Angle(m.c, q) - Angle(m.c, p) - m.sweep);
  return passclear::Piece::Arc(m.c.x, m.c.y, m.r, Angle(m.c, p), s, p.x, p.y, q.x, q.y);
}

// Makes e (of the moved element's kind, an arc not come to a point) the moved element from p to q.
void SetMoved(CGeEnt2d* e, const Moved& m, const AcGePoint2d& p, const AcGePoint2d& q) {
  e->m_bOffsetFailed = 0;
  if (!m.arc) {
    static_cast<CGeLine2d*>(e)->SetPoints(p.x, p.y, q.x, q.y);
    e->m_bCollapsed = 0;
    return;
  }
  CGeArc2d* arc = static_cast<CGeArc2d*>(e);
  arc->m_ptCenter = m.c;
  const double a = Angle(m.c, p), s = m.sweep + Wrapped(Angle(m.c, q) - a - m.sweep);
  arc->m_dRadius = m.r;
  arc->m_bDir = m.turn > 0 ? 1 : 0;
  arc->m_dAngle1 = s > 0 ? a : a + s;
  arc->m_dAngle2 = s > 0 ? a + s : a;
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
  // The drawn contour to hold a stretch to, made when one is first looked at.
  std::vector<passclear::Piece> contour;
  std::unique_ptr<passclear::ContourClearance> clearance;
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
    // The drawn elements from A's to B's moved, where each meets the next, and the collapsed
    // elements numbered as drawn ones between them, in order.
    std::vector<Moved> moved(last - first + 1);
    bool run = true;
    for (size_t k = first; k <= last && run; ++k) run = MoveElement(elements[k % count], d, side, moved[k - first]);
    std::vector<AcGePoint2d> meet(last - first);
    for (size_t k = 0; k + 1 < moved.size() && run; ++k) run = Meet(moved[k], moved[k + 1], d, side, meet[k]);
    if (!run || A->m_nType != elements[first]->m_nType || e->m_nType != elements[last % count]->m_nType) continue;
    std::vector<POSITION> held(last - first + 1, nullptr);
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
    // A up to where it meets the first, B from where the last meets it, each way between them
    // forwards along its drawn element (or back by no more than a wire's path may be too narrow).
    CGeEnt2d* B = e;
    const AcGePoint2d aStart = EntStartPoint(A), bEnd = EntEndPoint(B);
    if (!(moved.front().Along(aStart, meet.front()) > 0) || !(moved.back().Along(meet.back(), bEnd) > 0)) continue;
    std::vector<passclear::Piece> stretch = {PieceOf(moved.front(), aStart, meet.front())};
    for (size_t j = 1; j + 1 < moved.size() && run; ++j) {
      run = moved[j].Along(meet[j - 1], meet[j]) >= -passclear::kWirePathFit;
      stretch.push_back(PieceOf(moved[j], meet[j - 1], meet[j]));
    }
    stretch.push_back(PieceOf(moved.back(), meet.back(), bEnd));
    if (!run) continue;
    // Every point of it the compensation from the whole drawn contour.
    if (!clearance) {
      LeadInContour c;
      KeepLeadInContour(drawn, closed, side, c);
      contour.swap(c.pieces);
      clearance = std::make_unique<passclear::ContourClearance>();
      clearance->Borrow(contour, d);
    }
    if (clearance->Check(stretch, false, d, passclear::kWirePathFit / 2, false).fault != passclear::Fault::None)
      continue;
    SetMoved(A, moved.front(), aStart, meet.front());
    SetMoved(B, moved.back(), meet.back(), bEnd);
    // Each element put back goes after the one before it in the stretch; the first one past the
    // chain's end goes to the head of the list, where the chain begins.
    POSITION after = previous;
    size_t afterAt = first;
    for (size_t j = 1; j + 1 < moved.size(); ++j) {
      const AcGePoint2d &from = meet[j - 1], &to = meet[j];
      const size_t at = first + j;
      POSITION put = held[j];
      if (moved[j].arc && !(moved[j].r > 0)) {
        // An arc come to its centre (the round end of a slot as wide as the wire's path) is
        // taken out: the face stays there while the other goes along its arc.
        if (put != nullptr) {
          delete offset.GetAt(put);
          offset.RemoveAt(put);
        }
        if (turns != nullptr) turns->push_back(from);
        continue;
      }
      if (put == nullptr) {
        // Taken out: put back unless it comes to nothing.
        if (std::fabs(moved[j].Along(from, to)) < lost) continue;
        CGeEnt2d* copy = elements[at % count]->Clone();
        put = at >= count && afterAt < count ? offset.AddHead(copy) : offset.InsertAfter(after, copy);
      }
      SetMoved(offset.GetAt(put), moved[j], from, to);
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
