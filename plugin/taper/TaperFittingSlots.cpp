#include "plugin/taper/TaperFittingSlots.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/path/PassClearance.h"
#include "common/path/WirePathFit.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/trackgen/LeadInContour.h"

namespace {

// Directions this near one line (the sine between them) continue each other.
constexpr double kStraight = 1e-12;
// A corner turning further than a square one (the cosine of its turn below this) is mitred
// otherwise by the offset engine, or not at all: such a stretch is left as the engine made it.
constexpr double kSquare = 1e-9;

bool IsBase(const CGeEnt2d* e) { return e->m_nID % 100 == 0; }
bool IsLive(const CGeEnt2d* e) { return IsBase(e) && !e->m_bCollapsed; }


// A drawn line moved sideways by the compensation: its start and unit direction.
struct Moved {
  AcGePoint2d a;
  AcGeVector2d u;
};

bool MoveLine(CGeEnt2d* e, double d, int side, Moved& out) {
  if (e->m_nType != GE_KIND_LINE) return false;
  const AcGePoint2d a = EntStartPoint(e), b = EntEndPoint(e);
  const double len = a.distanceTo(b);
  if (!(len > 0)) return false;
  out.u = AcGeVector2d((b.x - a.x) / len, (b.y - a.y) / len);
  out.a = AcGePoint2d(a.x + d * side * out.u.y, a.y - d * side * out.u.x);
  return true;
}

// Where the moved line q, following p, meets it; false where the drawn lines turn by more than a
// square corner.
bool Meet(const Moved& p, const Moved& q, AcGePoint2d& at) {
  const double cross = p.u.x * q.u.y - p.u.y * q.u.x, dot = p.u.x * q.u.x + p.u.y * q.u.y;
  if (dot < -kSquare) return false;
  if (std::fabs(cross) < kStraight) {
    // On one line: the drawn lines' shared point moved.
    at = q.a;
    return true;
  }
  const double s = ((q.a.x - p.a.x) * q.u.y - (q.a.y - p.a.y) * q.u.x) / cross;
  at = AcGePoint2d(p.a.x + s * p.u.x, p.a.y + s * p.u.y);
  return true;
}

double Along(const AcGePoint2d& from, const AcGePoint2d& to, const AcGeVector2d& u) {
  return (to.x - from.x) * u.x + (to.y - from.y) * u.y;
}

}  // namespace

bool RestoreFittingSlots(CGeEnt2dList& drawn, CGeEnt2dList& offset, double d, int side, bool closed, double lost) {
  if (side == 0 || !(d > 0) || drawn.GetCount() < 3 || offset.GetCount() < 2) return false;
  std::vector<CGeEnt2d*> lines;
  std::unordered_map<int, size_t> number;
  for (POSITION pos = drawn.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = drawn.GetNext(pos);
    if (!IsBase(e) || !number.emplace(e->m_nID, lines.size()).second) return false;
    lines.push_back(e);
  }
  // The drawn contour to hold a stretch to, made when one is first looked at.
  std::vector<passclear::Piece> contour;
  std::unique_ptr<passclear::ContourClearance> clearance;
  bool restored = false;
  POSITION live = nullptr;
  std::vector<POSITION> between;  // the collapsed elements after the live one
  for (POSITION pos = offset.GetHeadPosition(); pos != nullptr;) {
    const POSITION here = pos;
    CGeEnt2d* e = offset.GetNext(pos);
    if (!IsLive(e)) {
      // A collapsed element follows the live one; an element the engine added does not belong to
      // a stretch it cut out.
      if (IsBase(e)) between.push_back(here);
      else live = nullptr;
      continue;
    }
    CGeEnt2d* A = live != nullptr ? offset.GetAt(live) : nullptr;
    live = here;
    std::vector<POSITION> cut;
    cut.swap(between);
    if (A == nullptr) continue;
    const auto ia = number.find(A->m_nID), ib = number.find(e->m_nID);
    if (ia == number.end() || ib == number.end() || ib->second < ia->second + 2) continue;
    const size_t first = ia->second, last = ib->second;
    // The drawn lines from A's to B's moved, where each meets the next, and the collapsed
    // elements numbered as drawn ones between them, in order.
    std::vector<Moved> moved(last - first + 1);
    bool lineRun = true;
    for (size_t k = first; k <= last && lineRun; ++k) lineRun = MoveLine(lines[k], d, side, moved[k - first]);
    std::vector<AcGePoint2d> meet(last - first);
    for (size_t k = 0; k + 1 < moved.size() && lineRun; ++k) lineRun = Meet(moved[k], moved[k + 1], meet[k]);
    if (!lineRun) continue;
    if (A->m_nType != GE_KIND_LINE || e->m_nType != GE_KIND_LINE) continue;
    std::vector<POSITION> held(last - first + 1, nullptr);
    size_t k = first;
    for (POSITION c : cut) {
      const CGeEnt2d* h = offset.GetAt(c);
      const auto n = number.find(h->m_nID);
      if (h->m_nType != GE_KIND_LINE || n == number.end() || n->second <= k || n->second >= last) {
        lineRun = false;
        break;
      }
      k = n->second;
      held[k - first] = c;
    }
    if (!lineRun) continue;
    // A up to where it meets the first, B from where the last meets it, each way between them
    // forwards along its drawn line (or back by no more than a wire's path may be too narrow).
    CGeEnt2d* B = e;
    const AcGePoint2d aStart = EntStartPoint(A), bEnd = EntEndPoint(B);
    if (!(Along(aStart, meet.front(), moved.front().u) > 0) || !(Along(meet.back(), bEnd, moved.back().u) > 0)) continue;
    std::vector<passclear::Piece> stretch = {passclear::Piece::Line(aStart.x, aStart.y, meet.front().x, meet.front().y)};
    for (size_t j = 1; j + 1 < moved.size() && lineRun; ++j) {
      lineRun = Along(meet[j - 1], meet[j], moved[j].u) >= -passclear::kWirePathFit;
      stretch.push_back(passclear::Piece::Line(meet[j - 1].x, meet[j - 1].y, meet[j].x, meet[j].y));
    }
    stretch.push_back(passclear::Piece::Line(meet.back().x, meet.back().y, bEnd.x, bEnd.y));
    if (!lineRun) continue;
    // Every point of it the compensation from the whole drawn contour.
    if (!clearance) {
      LeadInContour c;
      KeepLeadInContour(drawn, closed, side, c);
      contour.swap(c.pieces);
      clearance = std::make_unique<passclear::ContourClearance>();
      clearance->Borrow(contour, d);
    }
    if (clearance->Check(stretch, false, d, passclear::kWirePathFit / 2, false).fault != passclear::Fault::None) continue;
    static_cast<CGeLine2d*>(A)->SetPoints(aStart.x, aStart.y, meet.front().x, meet.front().y);
    static_cast<CGeLine2d*>(B)->SetPoints(meet.back().x, meet.back().y, bEnd.x, bEnd.y);
    for (size_t j = 1; j + 1 < moved.size(); ++j) {
      const AcGePoint2d &from = meet[j - 1], &to = meet[j];
      CGeEnt2d* put = held[j] != nullptr ? offset.GetAt(held[j]) : nullptr;
      if (put == nullptr) {
        // Taken out: put back unless it comes to nothing.
        if (from.distanceTo(to) < lost) continue;
        put = lines[first + j]->Clone();
        POSITION next = here;
        for (size_t i = j + 1; i + 1 < moved.size(); ++i)
          if (held[i] != nullptr) {
            next = held[i];
            break;
          }
        offset.InsertBefore(next, put);
      }
      static_cast<CGeLine2d*>(put)->SetPoints(from.x, from.y, to.x, to.y);
      put->m_bCollapsed = 0;
    }
    restored = true;
  }
  return restored;
}
