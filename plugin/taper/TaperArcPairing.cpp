#include "plugin/taper/TaperArcPairing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/path/CircleCrossings.h"
#include "plugin/path/AcDbTrack4Axis.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Points within this of each other are the same point; angles within kSameAngle the same angle.
constexpr double kSame = 1e-6;
constexpr double kSameAngle = 1e-9;
// A corner the taper moves farther along the arcs than this (radians) is not fanned. A circular
// segment's corner moves about 1 along its arc when the taper shrinks the arc to under a third.
constexpr double kFarthestTurn = 1.2;
// The sagitta of the steps between the wires (the faces move straight from one to the next).
constexpr double kSagitta = 0.0001;
// An offset point of an arc within this of the arc's offset stands square off it (the offset of
// its chords' corners lies farther off by their sagitta's share of the offset).
constexpr double kSquareOff = 1e-5;

double Dot(const AcGeVector2d& a, const AcGeVector2d& b) { return a.x * b.x + a.y * b.y; }

// The point on `line` (through corner, which it ends at when before, starts at otherwise) where
// it meets the tangent of the circle about c of radius r at its point in direction e: back along
// the line where the wire goes inside the corner, on past the corner where it goes round the
// corner outside (the arc bending round the part). False where the line runs along e, or the point
// lies farther from the corner than the line is long.
bool Apex(const TaperLine& line, const AcGePoint2d& corner, bool before, const AcGePoint2d& c, double r,
          const AcGeVector2d& e, AcGePoint2d& apex) {
  if ((before ? line.to : line.from).distanceTo(corner) > kSame) return false;
  const AcGeVector2d d = line.to - line.from;
  const double len = d.length();
  if (!(len > kSame)) return false;
  const AcGeVector2d u = d / len;
  const double slope = Dot(u, e);
  if (std::fabs(slope) < 1e-6) return false;
  const double s = (r - Dot(corner - c, e)) / slope;
  if (!(std::fabs(s) < len)) return false;
  apex = corner + u * s;
  return true;
}

// Whether the line is of no length at the corner: the face's elements on that side of its arc
// closed to a point there (a feature whose walls met at that face), and the face stands at its
// corner while the other face's arc runs on.
bool ClosedAt(const TaperLine* line, const AcGePoint2d& corner) {
  return line != nullptr && line->from.distanceTo(line->to) <= kSame && line->from.distanceTo(corner) <= kSame;
}

}  // namespace

bool PairTaperArcsByAngle(const TaperArc& top, const TaperArc& btm, const TaperLine* beforeTop,
                          const TaperLine* beforeBtm, const TaperLine* afterTop, const TaperLine* afterBtm,
                          TaperFacePair& start, std::vector<TaperFacePair>& made, std::vector<TaperFan>* fans) {
  const AcGePoint2d c = btm.centre;
  if (top.centre.distanceTo(c) > kSame || top.ccw != btm.ccw || !(top.radius > kSame) || !(btm.radius > kSame))
    return false;
  if (start.top.distanceTo(top.from) > kSame || start.btm.distanceTo(btm.from) > kSame) return false;
  const double dir = btm.ccw ? 1.0 : -1.0;
  auto angle = [&](const AcGePoint2d& p) { return std::atan2(p.y - c.y, p.x - c.x); };
  const double a0 = angle(btm.from);
  // Angles along the arcs' way from the bottom arc's start.
  auto rel = [&](const AcGePoint2d& p) { return dir * std::remainder(angle(p) - a0, 2.0 * kPi); };
  auto sweep = [&](const TaperArc& a) {
    double s = dir * (angle(a.to) - angle(a.from));
    while (s <= 0.0) s += 2.0 * kPi;
    while (s > 2.0 * kPi) s -= 2.0 * kPi;
    return s;
  };
  const double sb = sweep(btm), t0 = rel(top.from), t1 = t0 + sweep(top);
  if (std::fabs(t0) > kFarthestTurn || std::fabs(t1 - sb) > kFarthestTurn) return false;
  const double lo = std::max(0.0, t0), hi = std::min(sb, t1);
  if (!(hi > lo)) return false;
  auto at = [&](const TaperArc& a, double u) {
    const double w = a0 + dir * u;
    return AcGePoint2d(c.x + a.radius * std::cos(w), c.y + a.radius * std::sin(w));
  };
  auto unit = [&](double u) {
    const double w = a0 + dir * u;
    return AcGeVector2d(std::cos(w), std::sin(w));
  };
  const double r = std::max(top.radius, btm.radius);
  const double step = 2.0 * std::acos(std::max(0.0, 1.0 - kSagitta / r));
  // The wires from u0 to u1 (u0 left out), the one face by `moving`, the other standing at `fixed`.
  std::vector<TaperFacePair> out;
  auto fan = [&](double u0, double u1, const TaperArc& moving, const AcGePoint2d& fixed, bool fixedOnTop) {
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(u1 - u0) / step)));
    for (int k = 1; k <= n; ++k) {
      const AcGePoint2d p = at(moving, u0 + (u1 - u0) * k / n);
      out.push_back(fixedOnTop ? TaperFacePair{fixed, p} : TaperFacePair{p, fixed});
    }
  };
  TaperFacePair first = start;
  std::vector<TaperFan> madeFans;
  auto note = [&](const AcGePoint2d& apex, const TaperLine& line, bool onTop, bool arcStarts) {
    const AcGeVector2d d = line.to - line.from;
    madeFans.push_back({apex, c, d / d.length(), onTop, arcStarts, {}, 0, 0});
  };
  // A face whose line at the corner closed to a point stands at its corner meanwhile: no fan.
  if (t0 > kSameAngle) {
    // The bottom arc starts first: its wires up to the top's corner fan to the top's line.
    AcGePoint2d apex = top.from;
    const bool closedAt = ClosedAt(beforeTop, top.from);
    if (!closedAt && (beforeTop == nullptr || !Apex(*beforeTop, top.from, true, c, top.radius, unit(0.0), apex)))
      return false;
    first.top = apex;
    if (!closedAt) note(apex, *beforeTop, true, true);
    fan(0.0, t0, btm, apex, true);
    out.back() = {top.from, at(btm, t0)};
  } else if (t0 < -kSameAngle) {
    AcGePoint2d apex = btm.from;
    const bool closedAt = ClosedAt(beforeBtm, btm.from);
    if (!closedAt && (beforeBtm == nullptr || !Apex(*beforeBtm, btm.from, true, c, btm.radius, unit(t0), apex)))
      return false;
    first.btm = apex;
    if (!closedAt) note(apex, *beforeBtm, false, true);
    fan(t0, 0.0, top, apex, false);
    out.back() = {at(top, 0.0), btm.from};
  }
  const int n = std::max(1, static_cast<int>(std::ceil((hi - lo) / step)));
  for (int k = 1; k <= n; ++k) {
    const double u = lo + (hi - lo) * k / n;
    out.push_back({at(top, u), at(btm, u)});
  }
  if (t1 < sb - kSameAngle) {
    AcGePoint2d apex = top.to;
    const bool closedAt = ClosedAt(afterTop, top.to);
    if (!closedAt && (afterTop == nullptr || !Apex(*afterTop, top.to, false, c, top.radius, unit(sb), apex)))
      return false;
    out.back().top = top.to;
    if (!closedAt) note(apex, *afterTop, true, false);
    fan(t1, sb, btm, apex, true);
    out.back().btm = btm.to;
  } else if (t1 > sb + kSameAngle) {
    AcGePoint2d apex = btm.to;
    const bool closedAt = ClosedAt(afterBtm, btm.to);
    if (!closedAt && (afterBtm == nullptr || !Apex(*afterBtm, btm.to, false, c, btm.radius, unit(t1), apex)))
      return false;
    out.back().btm = btm.to;
    if (!closedAt) note(apex, *afterBtm, false, false);
    fan(sb, t1, top, apex, false);
    out.back().top = top.to;
  } else {
    out.back() = {top.to, btm.to};
  }
  start = first;
  made.insert(made.end(), out.begin(), out.end());
  if (fans != nullptr) fans->insert(fans->end(), madeFans.begin(), madeFans.end());
  return true;
}

void StandTaperFansClear(const std::vector<CAcGePoint4Axis*>& chain, const std::vector<TaperFan>& fans,
                         std::vector<TaperWrapFan>* wraps, double offset) {
  const size_t n = chain.size();
  auto raw = [&](size_t k, bool top) {
    const AcGePoint3d& p = top ? chain[k]->m_ptUpper : chain[k]->m_ptLower;
    return AcGePoint2d(p.x, p.y);
  };
  auto moved = [&](size_t k, bool top) { return top ? chain[k]->m_ptUpperA : chain[k]->m_ptLowerA; };
  for (const TaperFan& fan : fans) {
    if (fan.at.empty() || fan.corner >= n || fan.own >= n) continue;
    bool fits = true;
    for (size_t k : fan.at) fits = fits && k < n;
    if (!fits) continue;
    // The chain may stand elsewhere than the nodes did: the centre moves with it.
    const AcGeVector2d shift = raw(fan.at.front(), fan.onTop) - fan.apex;
    for (size_t k : fan.at) fits = fits && raw(k, fan.onTop).distanceTo(raw(fan.at.front(), fan.onTop)) < kSame;
    // The node on the lines' far side of the corner (round a closed chain the second one).
    const size_t away = fan.arcStarts ? (fan.corner > 0 ? fan.corner - 1 : n) : (fan.corner + 1 < n ? fan.corner + 1 : 1);
    if (!fits || away >= n || n < 3) continue;
    const AcGePoint2d centre = fan.centre + shift;
    // Each face's moved line: through the moved node there, along the line.
    auto movedLine = [&](bool top, AcGeVector2d& u) {
      const AcGePoint2d corner = fan.arcStarts ? raw(fan.corner, top) : raw(fan.corner == n - 1 ? 0 : fan.corner, top);
      u = corner - raw(away, top);
      if (!fan.arcStarts) u = -u;
      return moved(away, top);
    };
    AcGeVector2d uLong, uShort;
    const AcGePoint2d onLong = movedLine(!fan.onTop, uLong), onShort = movedLine(fan.onTop, uShort);
    if (!(uLong.length() > kSame) || !(uShort.length() > kSame)) continue;
    uLong = uLong / uLong.length();
    // The long face's moved corner: its moved line against its moved arc, the crossing next to
    // the corner; the moved arcs' radii from the nodes next to the corners on them.
    const size_t longArc = fan.arcStarts ? std::min(fan.corner + 1, n - 1) : fan.corner - 1;
    const double rLong = moved(longArc, !fan.onTop).distanceTo(centre);
    double rShort = moved(fan.own, fan.onTop).distanceTo(centre);
    // Where the short face's line runs past its own corner to the apex (the corner is an outside
    // one: the arc bends round the part), the face turns back along its line to its corner, and
    // the offset made the corner and the arc's points next to it of a line run backwards. They
    // stand square off the arc instead, as far off as the line's points stand off the line.
    const AcGeVector2d unitShort = uShort / uShort.length();
    const AcGePoint2d rawOwn = raw(fan.own, fan.onTop);
    if (Dot(raw(fan.at.front(), fan.onTop) - rawOwn, unitShort) * (fan.arcStarts ? 1.0 : -1.0) > kSame) {
      const AcGeVector2d off = onShort - raw(away, fan.onTop);
      double d = std::fabs(off.x * unitShort.y - off.y * unitShort.x);
      // The line's offset factor on the short face: of the piece from the far node to the corner.
      const CAcGePoint4Axis* far = chain[away];
      const double factor = fan.onTop ? (fan.arcStarts ? far->m_doUpperFactorOut : far->m_doUpperFactorIn)
                                      : (fan.arcStarts ? far->m_doLowerFactorOut : far->m_doLowerFactorIn);
      if (offset > 0 && std::isfinite(factor) && factor >= 1) d = offset * factor;
      const double rRaw = rawOwn.distanceTo(centre);
      rShort = rRaw + d;
      auto square = [&](size_t k) {
        const AcGeVector2d r = raw(k, fan.onTop) - centre;
        const AcGePoint2d p = centre + r * (rShort / r.length());
        const bool done = moved(k, fan.onTop).distanceTo(p) < kSquareOff;
        CAcGePoint4Axis* q = chain[k];
        (fan.onTop ? q->m_ptUpperA : q->m_ptLowerA) = p;
        (fan.onTop ? q->m_ptUpperB : q->m_ptLowerB) = p;
        return done;
      };
      square(fan.own);
      // On along the arc up to the first point the offset left square to it, short of the arc's
      // end (round a closed chain past its start).
      const bool closed = raw(0, true).distanceTo(raw(n - 1, true)) < kSame &&
                          raw(0, false).distanceTo(raw(n - 1, false)) < kSame;
      const size_t none = n;
      auto step = [&](size_t k) {
        if (fan.arcStarts) return k + 1 < n ? k + 1 : (closed ? 1 : none);
        return k > 0 ? k - 1 : (closed ? n - 2 : none);
      };
      for (size_t k = fan.own, walked = 0; walked + 2 < n; ++walked) {
        k = step(k);
        const size_t after = k == none ? none : step(k);
        if (after == none || std::fabs(raw(k, fan.onTop).distanceTo(centre) - rRaw) > kSame ||
            std::fabs(raw(after, fan.onTop).distanceTo(centre) - rRaw) > kSame || square(k))
          break;
      }
    }
    passclear::CrossingPoint x[2];
    if (!(rShort > kSame) ||
        passclear::LineCircleCrossings(onLong.x, onLong.y, uLong.x, uLong.y, centre.x, centre.y, rLong, 0.0, x) == 0)
      continue;
    const AcGePoint2d x1(x[0].x, x[0].y), x2(x[1].x, x[1].y);
    const AcGePoint2d near = x1.distanceTo(moved(fan.corner, !fan.onTop)) <= x2.distanceTo(moved(fan.corner, !fan.onTop)) ? x1 : x2;
    const AcGeVector2d e = (near - centre) / (near - centre).length();
    const double slope = Dot(uShort, e) / uShort.length();
    if (std::fabs(slope) < 1e-6) continue;
    const AcGePoint2d apex = onShort + (uShort / uShort.length()) * ((rShort - Dot(onShort - centre, e)) / slope);
    if (wraps != nullptr && fan.at.back() == 0 && fan.at.size() > 1 && fan.at[fan.at.size() - 2] == n - 1)
      wraps->push_back({apex, fan.onTop, fan.at.size() - 1});
    for (size_t k : fan.at) {
      CAcGePoint4Axis* p = chain[k];
      if (fan.onTop) {
        p->m_ptUpperA = p->m_ptUpperB = apex;
      } else {
        p->m_ptLowerA = p->m_ptLowerB = apex;
      }
    }
  }
}
