#include "common/path/FittingStretch.h"

#include <cmath>

#include "common/path/CircleCrossings.h"
#include "common/path/WirePathFit.h"

namespace passclear {
namespace {

// Directions this near one line (the sine between them) continue each other.
constexpr double kStraight = 1e-12;
// A corner turning further than a square one (the cosine of its turn below this) where an arc
// meets, or where two lines turn back on each other, is mitred otherwise by an offset engine, or
// not at all: such a stretch is left as the engine made it. Two lines turning further meet where
// their moved lines cross (a slot bent sharply, whose walls' moved lines meet on its middle line
// at the bend).
constexpr double kSquare = 1e-9;
constexpr double kPi = 3.14159265358979323846;

struct Pt {
  double x = 0, y = 0;
};
struct Dir {
  double x = 1, y = 0;
};

double Angle(const Pt& c, const Pt& p) { return std::atan2(p.y - c.y, p.x - c.x); }
double Distance(const Pt& a, const Pt& b) { return std::hypot(b.x - a.x, b.y - a.y); }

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
  Pt a;
  Dir u;
  Pt c;
  double r = 0, sweep = 0;
  int turn = 0;
  Pt from, to;
  Dir tin, tout;

  // The moved point of the drawn start: the drawn one moved square to the tangent.
  Pt MovedFrom(double d, int side) const { return {from.x + d * side * tin.y, from.y - d * side * tin.x}; }
  // How far along the moved element from p to q, in its direction of travel: along a line, or
  // round an arc, the sweep taken the drawn way round within half a turn of the drawn sweep.
  double Along(const Pt& p, const Pt& q) const {
    if (!arc) return (q.x - p.x) * u.x + (q.y - p.y) * u.y;
    const double s = sweep + Wrapped(Angle(c, q) - Angle(c, p) - sweep);
    return turn * s * r;
  }
};

Dir ArcTangent(const Pt& c, const Pt& p, int turn) {
  const double a = Angle(c, p);
  return {-turn * std::sin(a), turn * std::cos(a)};
}

// The drawn element moved by d on side; false for an element of no length, or an arc whose
// moved radius turns it inside out.
bool MoveElement(const Piece& e, double d, int side, Moved& out) {
  out.from = {e.ax, e.ay};
  out.to = {e.bx, e.by};
  if (!e.arc) {
    const double len = Distance(out.from, out.to);
    if (!(len > 0)) return false;
    out.u = {(out.to.x - out.from.x) / len, (out.to.y - out.from.y) / len};
    out.tin = out.tout = out.u;
    const Pt a = out.MovedFrom(d, side);
    out.a = a;
    return true;
  }
  if (!(e.r > 0) || !(e.sweep != 0)) return false;
  out.arc = true;
  out.c = {e.cx, e.cy};
  out.turn = e.sweep > 0 ? 1 : -1;
  // Right of a counter-clockwise arc is away from its centre.
  out.r = e.r + side * d * out.turn;
  if (out.r < -kWirePathFit) return false;
  // Within a wire's path fit of nothing: the arc's centre, where the wire turns back.
  if (out.r < kWirePathFit) out.r = 0;
  out.sweep = e.sweep;
  out.tin = ArcTangent(out.c, out.from, out.turn);
  out.tout = ArcTangent(out.c, out.to, out.turn);
  return true;
}

// Where the moved element q, following p, meets it; false where the drawn elements turn by more
// than a square corner (but two lines that do not turn back on each other), or their moved ones
// do not meet. Where they continue each other, at the
// drawn shared point moved; else at the crossing nearest to it moved.
bool Meet(const Moved& p, const Moved& q, double d, int side, Pt& at) {
  const double cross = p.tout.x * q.tin.y - p.tout.y * q.tin.x, dot = p.tout.x * q.tin.x + p.tout.y * q.tin.y;
  if (dot < -kSquare && (p.arc || q.arc || std::fabs(cross) < kStraight)) return false;
  const Pt near = q.MovedFrom(d, side);
  if (std::fabs(cross) < kStraight) {
    at = near;
    return true;
  }
  if (!p.arc && !q.arc) {
    const double s = ((q.a.x - p.a.x) * q.u.y - (q.a.y - p.a.y) * q.u.x) / cross;
    at = {p.a.x + s * p.u.x, p.a.y + s * p.u.y};
    return true;
  }
  // Touching within a wire's path fit counts.
  CrossingPoint found[2];
  int n = 0;
  if (p.arc && q.arc) n = CircleCircleCrossings(p.c.x, p.c.y, p.r, q.c.x, q.c.y, q.r, kWirePathFit, found);
  else if (p.arc) n = LineCircleCrossings(q.a.x, q.a.y, q.u.x, q.u.y, p.c.x, p.c.y, p.r, kWirePathFit, found);
  else n = LineCircleCrossings(p.a.x, p.a.y, p.u.x, p.u.y, q.c.x, q.c.y, q.r, kWirePathFit, found);
  if (n == 0) return false;
  const Pt f0{found[0].x, found[0].y}, f1{found[1].x, found[1].y};
  at = Distance(f0, near) <= Distance(f1, near) ? f0 : f1;
  return true;
}

// The piece of the moved element from p to q.
FittedPiece PieceOf(const Moved& m, const Pt& p, const Pt& q) {
  FittedPiece f;
  f.turn = m.turn;
  f.along = m.Along(p, q);
  if (!m.arc || !(m.r > 0)) {
    f.piece = Piece::Line(p.x, p.y, q.x, q.y);
    f.point = m.arc;
    return f;
  }
  const double a = Angle(m.c, p), s = m.sweep + Wrapped(Angle(m.c, q) - a - m.sweep);
  f.piece = Piece::Arc(m.c.x, m.c.y, m.r, a, s, p.x, p.y, q.x, q.y);
  return f;
}

}  // namespace

struct FittingStretch::Impl {
  const std::vector<Piece>& drawn;
  double d;
  int side;
  const std::vector<Piece>& contour;
  // The caller's, or one made when a stretch is first held to the contour.
  ContourClearance* given;
  std::unique_ptr<ContourClearance> clearance;
  // Kept from one walk to the next.
  std::vector<Moved> moved;
  std::vector<Pt> meet;
  std::vector<Piece> stretch;
};

FittingStretch::FittingStretch(const std::vector<Piece>& drawn, double d, int side, const std::vector<Piece>* contour,
                               ContourClearance* clearance)
    : m_impl(std::make_unique<Impl>(
          Impl{drawn, d, side, contour != nullptr ? *contour : drawn, clearance, nullptr, {}, {}, {}})) {}

FittingStretch::~FittingStretch() = default;

bool FittingStretch::Walk(size_t first, size_t last, double fromX, double fromY, double toX, double toY,
                          std::vector<FittedPiece>& out) {
  out.clear();
  Impl& m = *m_impl;
  const size_t count = m.drawn.size();
  if (m.side == 0 || !(m.d > 0) || count < 3 || last < first + 2) return false;
  // The drawn elements from the first to the last moved, and where each meets the next, in order.
  m.moved.assign(last - first + 1, Moved{});
  for (size_t k = first; k <= last; ++k)
    if (!MoveElement(m.drawn[k % count], m.d, m.side, m.moved[k - first])) return false;
  m.meet.assign(last - first, Pt{});
  for (size_t k = 0; k + 1 < m.moved.size(); ++k)
    if (!Meet(m.moved[k], m.moved[k + 1], m.d, m.side, m.meet[k])) return false;
  // The first up to where it meets the second, the last from where the one before meets it, each
  // way between them forwards along its drawn element (or back by no more than a wire's path may
  // be too narrow).
  const Pt from{fromX, fromY}, to{toX, toY};
  if (!(m.moved.front().Along(from, m.meet.front()) > 0) || !(m.moved.back().Along(m.meet.back(), to) > 0))
    return false;
  out.reserve(m.moved.size());
  out.push_back(PieceOf(m.moved.front(), from, m.meet.front()));
  for (size_t j = 1; j + 1 < m.moved.size(); ++j) {
    out.push_back(PieceOf(m.moved[j], m.meet[j - 1], m.meet[j]));
    if (!(out.back().along >= -kWirePathFit)) {
      out.clear();
      return false;
    }
  }
  out.push_back(PieceOf(m.moved.back(), m.meet.back(), to));
  // Every point of it the compensation from the whole drawn contour.
  if (m.given == nullptr && !m.clearance) {
    m.clearance = std::make_unique<ContourClearance>();
    m.clearance->Borrow(m.contour, m.d);
  }
  ContourClearance& clearance = m.given != nullptr ? *m.given : *m.clearance;
  m.stretch.clear();
  for (const FittedPiece& f : out) m.stretch.push_back(f.piece);
  if (clearance.Check(m.stretch, false, m.d, kWirePathFit / 2, false).fault != Fault::None) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace passclear
