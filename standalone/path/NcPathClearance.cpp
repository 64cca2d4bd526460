#include "standalone/path/NcPathClearance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "common/path/ArcTangents.h"
#include "common/path/ContourNearness.h"
#include "common/path/EntryMouth.h"
#include "common/path/LeadInCrossing.h"
#include "common/path/MouthRounding.h"
#include "common/path/OpenPassEnds.h"
#include "common/path/PartWidth.h"
#include "common/path/SmoothDips.h"
#include "common/path/TaperFaceOffset.h"
#include "common/path/TrackParam.h"
#include "common/path/WidthDecimals.h"
#include "common/path/WirePathFit.h"
#include "platform/mfc/ui/ui.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/AcGeSegmentIterator.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcTrack.h"
#include "standalone/path/NcTrack4Axis.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/NcTaperWireCheck.h"
#include "standalone/path/NcTrackSeg.h"

namespace {

// Program words are whole micrometres: a wire within a micrometre of its distance keeps it.
constexpr double kClearanceTol = 0.001;
// The taper path's contours are chords of the drawn ones: a wire within two micrometres keeps it.
constexpr double kTaperTol = 0.002;
// Arcs wider than this go to the builder in three parts, as its own contours do.
constexpr double kSplitSweep = 0.9 * kAcGePi;
// Arcs of a radius, and lines of a length, under this share of the compensation are simplified
// before the builder offsets the contour.
constexpr double kTinyShare = 0.05;
// A dip whose radius is short of the compensation by less than passclear::kDipUnder is taken as the
// compensation's own: it goes to the builder as its tangents, whose offsets meet at its centre.
using passclear::kDipUnder;
// Arcs whose centres and radii lie this near each other run along one circle.
constexpr double kSameCircle = 1e-6;
// A walk whose end comes this near its entry has come round.
constexpr double kClosedGap = 0.002;
// A closed wire's path holding less than this width on average holds nothing: no wider than the
// allowance of a feature that fits the wire's path. A hole a micrometre wider than the wire's
// path leaves a strip a micrometre wide (a little less on average, its ends counted), which the
// wire goes round.
constexpr double kEmptyWidth = passclear::kWirePathFit;
// Rounding of a mouth's half width measured against the compensation.
constexpr double kHairTol = 1e-9;
// An entry in the sliver of an inner corner: the wire touches the contour within this many
// compensations along it on either side (a corner of 28 degrees or wider).
constexpr double kSliverReach = 8.0;

// The elementary segments of the path after its start record and lead-in, in millimetres, as
// pieces in the direction of travel.
void DrawnPieces(CAcGePath2d& curve, std::vector<passclear::Piece>& out) {
  out.clear();
  out.reserve(static_cast<size_t>(std::max(curve.GetSegmentCount(), 0)));
  std::unique_ptr<CAcGeSegmentIterator> it(curve.NewSegmentIterator());
  it->First();
  int index = 0;
  double x = 0, y = 0;
  for (; !it->IsDone(); it->Next(), ++index) {
    CAcGeSegment2d seg = it->Current();
    seg.ScaleUnits(1.0);
    // Record 0 is the threading point, record 1 the lead-in to the entry.
    if (index >= 2) {
      if (seg.m_bIsArc) {
        const double a0 = std::atan2(y - seg.m_doCenterY, x - seg.m_doCenterX);
        const double sweep = seg.m_nDirection == 1 ? -seg.m_doSweep : seg.m_doSweep;
        passclear::Piece arc = passclear::Piece::Arc(seg.m_doCenterX, seg.m_doCenterY, seg.m_doRadius, a0, sweep);
        // The ends as written, not as the circle puts them.
        arc.ax = x, arc.ay = y, arc.bx = seg.m_doEndX, arc.by = seg.m_doEndY;
        out.push_back(arc);
      } else if (std::hypot(seg.m_doEndX - x, seg.m_doEndY - y) > 1e-6) {
        out.push_back(passclear::Piece::Line(x, y, seg.m_doEndX, seg.m_doEndY));
      }
    }
    x = seg.m_doEndX;
    y = seg.m_doEndY;
  }
}

std::vector<passclear::Piece> DrawnPieces(CAcGePath2d& curve) {
  std::vector<passclear::Piece> out;
  DrawnPieces(curve, out);
  return out;
}

// Whether the walk of the curve's contour is cut round: the path was made closed, or the walk came
// back to its entry.
bool RunsRound(CAcGePath2d& curve, const std::vector<passclear::Piece>& contour) {
  return curve.IsClosed() ||
         (contour.size() > 1 &&
          std::hypot(contour.front().ax - contour.back().bx, contour.front().ay - contour.back().by) < kClosedGap);
}

// The pieces into the builder's contour: lines by direction and length, arcs by their angles
// (from the lower to the higher), the wide ones in three parts.
void FeedBuilder(CNcPassTrackBuilder& b, const std::vector<passclear::Piece>& pieces) {
  for (const passclear::Piece& p : pieces) {
    if (!p.arc) {
      const double len = std::hypot(p.bx - p.ax, p.by - p.ay);
      if (len > 0) b.AddLine(p.ax, p.ay, (p.bx - p.ax) / len, (p.by - p.ay) / len, len);
      continue;
    }
    const INT ccw = p.sweep > 0 ? 1 : 0;
    const double a0 = ccw ? p.a0 : p.a0 + p.sweep, a1 = a0 + std::fabs(p.sweep);
    const int parts = std::fabs(p.sweep) > kSplitSweep ? 3 : 1;
    const double step = (a1 - a0) / parts;
    for (int k = 0; k < parts; ++k) {
      const double from = ccw ? a0 + k * step : a1 - (k + 1) * step;
      b.AddArc(p.cx, p.cy, p.r, from, from + step, ccw);
    }
  }
}

// A closed contour begun again in the middle of its longest piece: the builder closes its offset
// where the contour runs on smoothly, not at an entry beside a corner.
void FromLongestMiddle(const std::vector<passclear::Piece>& c, std::vector<passclear::Piece>& out) {
  size_t k = 0;
  for (size_t i = 1; i < c.size(); ++i)
    if (c[i].Length() > c[k].Length()) k = i;
  const passclear::Piece& p = c[k];
  double mx, my;
  p.PointAt(0.5, mx, my);
  passclear::Piece first, last;
  if (p.arc) {
    last = passclear::Piece::Arc(p.cx, p.cy, p.r, p.a0, p.sweep / 2, p.ax, p.ay, mx, my);
    first = passclear::Piece::Arc(p.cx, p.cy, p.r, p.a0 + p.sweep / 2, p.sweep / 2, mx, my, p.bx, p.by);
  } else {
    last = passclear::Piece::Line(p.ax, p.ay, mx, my);
    first = passclear::Piece::Line(mx, my, p.bx, p.by);
  }
  out.clear();
  out.reserve(c.size() + 1);
  out.push_back(first);
  out.insert(out.end(), c.begin() + static_cast<std::ptrdiff_t>(k) + 1, c.end());
  out.insert(out.end(), c.begin(), c.begin() + static_cast<std::ptrdiff_t>(k));
  out.push_back(last);
}

using passclear::PieceTangent;
using passclear::TurnBetween;

// Drops the arcs that vanish on the wire's side (under the compensation, bending away from it)
// and run on smoothly into their neighbours at both ends (a dip between two bumps curving the
// other way, the parts of one that the entry split taken as one), or at one end and meet a line at
// a corner at the other, the corner left in the dip's place as a small arc (the rule both
// builders share, passclear::DropsDip): the wire cannot enter the dip, and its path is where the
// neighbours' offsets meet across it, or where the circle of the compensation about the corner
// meets the other neighbour's offset. Arcs of a closed contour only, whose neighbours run round
// its ends.
void DropSmoothDips(std::vector<passclear::Piece>& c, double d, int sideSign) {
  const size_t n = c.size();
  if (n < 4) return;
  auto vanishes = [&](const passclear::Piece& p) {
    return p.arc && p.r < d - kDipUnder && (p.sweep > 0) == (sideSign < 0);
  };
  auto oneCircle = [](const passclear::Piece& a, const passclear::Piece& b) {
    return (a.sweep > 0) == (b.sweep > 0) && std::hypot(a.cx - b.cx, a.cy - b.cy) <= kSameCircle &&
           std::fabs(a.r - b.r) <= kSameCircle;
  };
  std::vector<char> drop(n, 0);
  // The corner arc that takes the place of a dropped dip, by the dip's first part.
  std::vector<std::pair<size_t, passclear::Piece>> corners;
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    if (!vanishes(c[i]) || drop[i]) continue;
    // The run of parts of the arc's circle this one starts (or lies in, round the contour's end).
    size_t first = i, last = i, len = 1;
    while (len < n && oneCircle(c[(first + n - 1) % n], c[i])) first = (first + n - 1) % n, ++len;
    while (len < n && oneCircle(c[(last + 1) % n], c[i])) last = (last + 1) % n, ++len;
    if (len + 2 > n) continue;
    const passclear::Piece& before = c[(first + n - 1) % n];
    const passclear::Piece& after = c[(last + 1) % n];
    if (vanishes(before) || vanishes(after)) continue;
    passclear::DipCorners left;
    if (!passclear::DropsDip(before, c[first], c[last], after, sideSign, left)) continue;
    if (left.atStart) corners.emplace_back(first, left.start);
    if (left.atEnd) corners.emplace_back(first, left.end);
    for (size_t k = 0, j = first; k < len; ++k, j = (j + 1) % n) drop[j] = 1;
    any = true;
  }
  if (!any) return;
  std::vector<passclear::Piece> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    for (const auto& [at, arc] : corners)
      if (at == i) out.push_back(arc);
    if (!drop[i]) out.push_back(c[i]);
  }
  c.swap(out);
}

// The contour as the builder takes it well: an arc of a radius far under the compensation that
// does not grow on the wire's side, or one that vanishes there (a notch the wire cannot enter),
// becomes its chord, and pieces
// far shorter than the compensation go, their neighbours' offsets meeting across them. The wire's
// path of the two keeps the compensation from the drawn contour as well (a vanished notch lies
// beyond its chord). An arc that shrinks on the wire's side to under the least offset arc the
// builder keeps, without vanishing (or is a dip of the compensation's radius, kDipUnder), becomes
// its tangents (passclear::AppendArcTangents).
// The pieces are simplified where they are.
void Simplify(std::vector<passclear::Piece>& c, double d, int sideSign) {
  const double tiny = kTinyShare * d;
  const size_t n = c.size();
  size_t kept = 0;
  bool pinched = false;
  auto pinches = [&](const passclear::Piece& p) {
    return p.arc && (p.sweep > 0) == (sideSign < 0) && p.r >= d - kDipUnder && p.r - d < kNcLeastOffsetRadius;
  };
  // Whether two arcs run along one circle the same way.
  auto oneCircle = [](const passclear::Piece& a, const passclear::Piece& b) {
    return (a.sweep > 0) == (b.sweep > 0) && std::hypot(a.cx - b.cx, a.cy - b.cy) <= kSameCircle &&
           std::fabs(a.r - b.r) <= kSameCircle;
  };
  // The arc the last piece kept is the chord of (chordKept), and a short arc made a chord that
  // went just before (carried).
  passclear::Piece lastArc, carried;
  bool chordKept = false, carry = false;
  for (size_t i = 0; i < n; ++i) {
    const passclear::Piece& p = c[i];
    const bool vanishes = p.arc && p.r < d - kDipUnder && (p.sweep > 0) == (sideSign < 0);
    // A small arc that grows on the wire's side (a fillet passed outside) stays: the wire turns
    // round it at the compensation.
    const bool grows = p.arc && (p.sweep > 0) == (sideSign > 0);
    const bool chord = p.arc && ((p.r < tiny && !grows) || vanishes);
    passclear::Piece q = chord ? passclear::Piece::Line(p.ax, p.ay, p.bx, p.by) : p;
    // The short part of an arc split where the path is entered near the arc's end is not left
    // out of its chord, which would bend the chord of the rest to the entry: the chord runs from
    // the arc's one end to its other, the mouth of the notch.
    if (chord && carry && oneCircle(carried, p)) q = passclear::Piece::Line(carried.ax, carried.ay, p.bx, p.by);
    carry = false;
    // A line far shorter than the compensation goes: its neighbours' offsets meet across it.
    if (!q.arc && q.Length() < tiny && n > 2) {
      if (chord && chordKept && kept > 0 && oneCircle(lastArc, p)) {
        c[kept - 1] = passclear::Piece::Line(c[kept - 1].ax, c[kept - 1].ay, p.bx, p.by);
        continue;
      }
      carry = chord;
      carried = p;
      continue;
    }
    pinched = pinched || pinches(q);
    chordKept = chord;
    lastArc = p;
    c[kept++] = q;
  }
  c.resize(kept);
  if (!pinched) return;
  std::vector<passclear::Piece> out;
  out.reserve(c.size() + 8);
  for (const passclear::Piece& p : c)
    if (pinches(p)) passclear::AppendArcTangents(p, out);
    else out.push_back(p);
  c.swap(out);
}

void AppendWire(const CNcTrackSegList& list, std::vector<passclear::Piece>& out) {
  out.reserve(out.size() + static_cast<size_t>(std::max(list.GetCount(), 0)));
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CNcTrackSeg* seg = list.GetNext(pos);
    if (seg->m_nKind == kNcSegArc) {
      const auto* a = static_cast<const CNcTrackArcSeg*>(seg);
      const double sweep = a->m_doA1 - a->m_doA0;
      out.push_back(a->m_bCCW ? passclear::Piece::Arc(a->m_doCX, a->m_doCY, a->m_doRadius, a->m_doA0, sweep)
                              : passclear::Piece::Arc(a->m_doCX, a->m_doCY, a->m_doRadius, a->m_doA1, -sweep));
      continue;
    }
    double sx, sy, ex, ey;
    seg->GetStartPoint(sx, sy);
    seg->GetEndPoint(ex, ey);
    out.push_back(passclear::Piece::Line(sx, sy, ex, ey));
  }
}

// Twice the signed area a closed run of pieces holds (counter-clockwise positive), and its length.
// Where one piece does not start quite where the one before it ends (the builder's offset of a
// feature barely wider than the wire's path drops the caps of a micrometre at its ends), the run
// is taken to go straight across the gap, so that the area is that of the run's own outline
// wherever it lies: measured from its first point.
double Area2(const std::vector<passclear::Piece>& pieces, double& length) {
  double a = 0;
  length = 0;
  if (pieces.empty()) return 0;
  const double ox = pieces.front().ax, oy = pieces.front().ay;
  const passclear::Piece* before = &pieces.back();
  for (const passclear::Piece& p : pieces) {
    a += (before->bx - ox) * (p.ay - oy) - (p.ax - ox) * (before->by - oy);
    a += (p.ax - ox) * (p.by - oy) - (p.bx - ox) * (p.ay - oy);
    if (p.arc) a += p.r * p.r * (p.sweep - std::sin(p.sweep));
    length += p.Length();
    before = &p;
  }
  return a;
}

// Whether the wire's path of a closed contour holds nothing: it does not close, runs the other
// way round than the contour, goes in and back out along one line (a slot hole under the wire's
// path), or is a point (a hole whose inradius is the compensation).
bool WireHoldsNothing(const std::vector<passclear::Piece>& contour, const std::vector<passclear::Piece>& wire) {
  // A wire's path that does not come round to its start holds nothing either.
  if (std::hypot(wire.front().ax - wire.back().bx, wire.front().ay - wire.back().by) > kClosedGap) return true;
  double lc = 0, lw = 0;
  const double ac = Area2(contour, lc), aw = Area2(wire, lw);
  return (ac > 0) != (aw > 0) || std::fabs(aw) <= lw * kEmptyWidth;
}

// Whether the way from (ax, ay) to (bx, by) meets the contour, a micrometre at each of its ends
// left aside.
bool WayMeetsContour(const std::vector<passclear::Piece>& contour, double ax, double ay, double bx, double by) {
  return passclear::WayMeetsPieces(contour, ax, ay, bx, by, kClearanceTol);
}

// Whether the wire can start beside the entry (the start of the contour): the wire's path passes
// at the compensation from it, or the entry lies in the sliver of an inner corner that the wire's
// path keeps: from the wire's point nearest the entry the wire touches the contour on both sides of
// the entry within a short stretch, as at the corner of a pocket, and the contour turns towards
// the wire by less than half a turn between where it touches. A part the wire cannot enter (a
// slot's floor narrower than its path) lies farther along the contour than that stretch, or, in a
// shallow one, its walls turn half a turn from one side of the wire to the other. Beside an open
// chain, whose wire's path may be cut back at its start, the wire is reached from the entry along a
// way that crosses none of the chain. sideSign: the wire's side of the contour (1 right, -1 left).
bool EntryReachable(const std::vector<passclear::Piece>& contour, const std::vector<passclear::Piece>& wire, bool closed,
                    double d, int sideSign) {
  const double ex = contour.front().ax, ey = contour.front().ay;
  double qx = ex, qy = ey;
  const double g = passclear::NearestOnAll(wire, ex, ey, qx, qy);
  if (g <= d + kClearanceTol) return true;
  const double reach = d + kClearanceTol, limit = kSliverReach * d;
  // Beside an open chain the wire is reached from the entry past a corner's trim, or past the end
  // of its path cut back where the wire cannot be: the way from the entry to its path's point
  // nearest the entry, or to its path's start, within the stretch of a sliver, crosses none of
  // the chain.
  if (!closed) {
    auto reached = [&](double x, double y) {
      return std::hypot(x - ex, y - ey) <= limit && !WayMeetsContour(contour, ex, ey, x, y);
    };
    return reached(qx, qy) || reached(wire.front().ax, wire.front().ay);
  }
  // The wire touches the contour within the stretch: at a point of a piece no farther along the
  // contour from the entry than the limit (a long wall whose far end only comes within reach, at
  // the mouth of a slot the entry lies in, is not touched beside the entry). turned adds up how far
  // the contour turns towards the wire from the entry to there.
  const double toWire = -sideSign;
  double turned = toWire * TurnBetween(contour.back(), contour.front());
  auto touches = [&](auto begin, auto end, bool forward) {
    double walked = 0;
    for (auto it = begin; it != end && walked <= limit; ++it) {
      if (it != begin) turned += toWire * (forward ? TurnBetween(*(it - 1), *it) : TurnBetween(*it, *(it - 1)));
      double nx = qx, ny = qy;
      passclear::NearestOn(*it, qx, qy, nx, ny);
      const double arcTurn = it->arc ? toWire * it->sweep : 0.0;
      if (std::hypot(nx - qx, ny - qy) <= reach) {
        const double along = forward ? std::hypot(nx - it->ax, ny - it->ay) : std::hypot(nx - it->bx, ny - it->by);
        if (walked + along <= limit) {
          const double length = it->Length();
          if (it->arc && length > 0) turned += arcTurn * std::min(1.0, it->r * 2 * std::asin(std::min(1.0, along / (2 * it->r))) / length);
          return true;
        }
      }
      turned += arcTurn;
      walked += it->Length();
    }
    return false;
  };
  return touches(contour.begin(), contour.end(), true) && touches(contour.rbegin(), contour.rend(), false) &&
         turned < kAcGePi - 1e-6;
}

// The stretch of piece p from share t0 to share t1, in its direction.
passclear::Piece Stretch(const passclear::Piece& p, double t0, double t1) { return passclear::StretchOf(p, t0, t1); }

// The room the wire has beside the point at share t of piece p: how far the point the
// compensation away from it, square to the contour on the wire's side, keeps from the contour
// (leaving aside the pieces that come nearest it at the point itself). Under the compensation
// inside a feature narrower than the wire's path; the compensation in one as wide as the path.
double RoomBeside(const std::vector<passclear::Piece>& contour, const passclear::Piece& p, double t, double d,
                  int sideSign) {
  double px, py, tx, ty;
  p.PointAt(t, px, py);
  if (t <= 0) px = p.ax, py = p.ay;
  if (p.arc) {
    const double s = p.sweep > 0 ? 1.0 : -1.0, a = p.a0 + t * p.sweep;
    tx = -s * std::sin(a), ty = s * std::cos(a);
  } else {
    const double l = std::hypot(p.bx - p.ax, p.by - p.ay);
    if (!(l > 0)) return 0;
    tx = (p.bx - p.ax) / l, ty = (p.by - p.ay) / l;
  }
  const double cx = px + d * sideSign * ty, cy = py - d * sideSign * tx;
  double room = std::numeric_limits<double>::infinity();
  for (const passclear::Piece& q : contour) {
    double nx, ny;
    passclear::NearestOn(q, cx, cy, nx, ny);
    if (std::hypot(nx - px, ny - py) > 1e-6) room = std::min(room, std::hypot(nx - cx, ny - cy));
  }
  return room;
}

// The room beside the entry, the start of the contour.
double RoomBesideEntry(const std::vector<passclear::Piece>& contour, double d, int sideSign) {
  return RoomBeside(contour, contour.front(), 0, d, sideSign);
}

// The mouth of a feature that holds the entry and that the wire's path goes across (a slot
// narrower than the wire's path, entered at its end or on its wall): the contour runs from the
// entry to f, where the wire's path first comes within the compensation of it, round to g, where
// it last does, and back to the entry; the chord from g to f closes the feature. The wire's path
// runs across that chord at the compensation, and m is the chord's point nearest the entry.
struct BridgedMouth {
  size_t fi = 0, gi = 0;  // the pieces holding f and g
  double ft = 0, gt = 0;  // and their shares there
  double fx = 0, fy = 0, gx = 0, gy = 0, mx = 0, my = 0;
};

// The mouth of the feature the entry lies in, when the wire cannot be beside the entry (nor in
// its inner corner's sliver) and its path runs across the feature: f and g found, and the chord
// between them clear of the contour. An open chain (its wire's path cut back at its ends to where
// the wire can be) holds the feature only when it comes back to it: g, where its wire's path last
// comes within the compensation of it, is then the other corner of a mouth narrower than the
// wire's path.
bool FindMouth(const std::vector<passclear::Piece>& contour, const std::vector<passclear::Piece>& wire, bool closed,
               double d, int sideSign, BridgedMouth& m) {
  if (contour.size() < 3 || wire.empty()) return false;
  const double ex = contour.front().ax, ey = contour.front().ay;
  double qx = ex, qy = ey;
  const double reach = d + kClearanceTol;
  if (passclear::NearestOnAll(wire, ex, ey, qx, qy) <= reach || EntryReachable(contour, wire, closed, d, sideSign)) return false;
  passclear::EntryMouth found;
  if (!passclear::FindEntryMouth(contour, wire, d, reach, found)) return false;
  m.fi = found.fi, m.gi = found.gi, m.ft = found.ft, m.gt = found.gt;
  m.fx = found.fx, m.fy = found.fy, m.gx = found.gx, m.gy = found.gy;
  // An open chain's chord lies across a mouth narrower than the wire's path.
  if (!closed && !(std::hypot(m.fx - m.gx, m.fy - m.gy) < 2 * d)) return false;
  const double vx = m.fx - m.gx, vy = m.fy - m.gy, l2 = vx * vx + vy * vy;
  const double t = l2 > 0 ? std::clamp(((ex - m.gx) * vx + (ey - m.gy) * vy) / l2, 0.0, 1.0) : 0.0;
  m.mx = m.gx + t * vx, m.my = m.gy + t * vy;
  return true;
}

// Whether the feature from the entry to its mouth keeps the wire's path's width (its corners
// aside, which the wire turns): beside every point of it the feature fits the wire's path and the
// wire has no more than a micrometre over the compensation, and one point at least is measured.
bool FeatureKeepsWidth(const std::vector<passclear::Piece>& contour, const BridgedMouth& m, double d, int sideSign) {
  int measured = 0;
  auto keeps = [&](size_t i, double t0, double t1) {
    const passclear::Piece& p = contour[i];
    const int n = std::clamp(static_cast<int>(std::ceil(p.Length() * (t1 - t0) / (d / 2))), 1, 4096);
    for (int k = 0; k <= n; ++k) {
      const double t = t0 + (t1 - t0) * k / n;
      // Within the compensation of a corner the wire turns it: no width to keep there.
      if (std::min(t, 1 - t) * p.Length() < d) continue;
      ++measured;
      const double room = RoomBeside(contour, p, t, d, sideSign);
      if (!passclear::FitsWirePath(d + room, d) || room >= d + kClearanceTol) return false;
    }
    return true;
  };
  for (size_t i = 0; i <= m.fi; ++i)
    if (!keeps(i, 0, i == m.fi ? m.ft : 1)) return false;
  for (size_t i = m.gi; i < contour.size(); ++i)
    if (!keeps(i, i == m.gi ? m.gt : 0, 1)) return false;
  return measured > 0;
}

// Whether the contour turns at the entry (the end of its last piece, the start of its first).
bool EntryAtCorner(const std::vector<passclear::Piece>& contour) {
  double ax, ay, bx, by;
  PieceTangent(contour.back(), true, ax, ay);
  PieceTangent(contour.front(), false, bx, by);
  return std::fabs(ax * by - ay * bx) > 1e-6 || ax * bx + ay * by < 0;
}

// What holds an entry the wire's path does not pass beside (nor its inner corner's sliver).
enum class EntryFeature {
  None,      // nothing the wire reaches it through: refused
  ExactFit,  // a feature as wide as the wire's path from the entry up to its mouth (it fits the
             // path, common/path/WirePathFit.h, and is no wider by a micrometre): the wire stands
             // beside the entry (or in its corner) touching both sides, as the controller puts it
             // there, and runs up the feature
  Bridged,   // a feature narrower than the wire's path, which the wire's path goes across, and
             // the entry reaches its mouth: on a closed contour by a way inside the feature, which
             // the chord closes (up a slot round its bends); beside an open chain it sees the mouth
             // (the way to the chord's point nearest the entry, or to its middle where that point
             // is a corner of the mouth and the way may run along a wall, crosses nothing): the
             // program starts the wire on the bridge
};

// Whether the wire runs outside the closed contour (on its right going counter-clockwise).
bool CutOutside(const std::vector<passclear::Piece>& contour, int sideSign) {
  double length = 0;
  return (Area2(contour, length) > 0) == (sideSign > 0);
}

// Whether the entry may lie where the wire has room beside it and still be a feature's: outside
// an outline, in a pocket behind a mouth narrower than the wire's path (a slot widening past its
// mouth), which the wire's path bridges as it does a narrower feature. Inside a hole such a room
// lies beyond a neck the wire cannot pass, and the hole cannot be cut round: refused.
bool RoomyEntryBridged(const std::vector<passclear::Piece>& contour, double d, int sideSign, double& room) {
  room = RoomBesideEntry(contour, d, sideSign);
  return room < d + kClearanceTol || CutOutside(contour, sideSign);
}

EntryFeature FeatureOfEntry(const std::vector<passclear::Piece>& contour, const std::vector<passclear::Piece>& wire,
                            bool closed, double d, int sideSign, BridgedMouth& m) {
  if (contour.size() < 3) return EntryFeature::None;
  double room = 0;
  if (!RoomyEntryBridged(contour, d, sideSign, room) || !FindMouth(contour, wire, closed, d, sideSign, m))
    return EntryFeature::None;
  if (room < d + kClearanceTol && (EntryAtCorner(contour) || passclear::FitsWirePath(d + room, d)) &&
      FeatureKeepsWidth(contour, m, d, sideSign))
    return EntryFeature::ExactFit;
  if (closed) return EntryFeature::Bridged;
  const double ex = contour.front().ax, ey = contour.front().ay;
  if (!WayMeetsContour(contour, ex, ey, m.mx, m.my) ||
      !WayMeetsContour(contour, ex, ey, (m.gx + m.fx) / 2, (m.gy + m.fy) / 2))
    return EntryFeature::Bridged;
  return EntryFeature::None;
}

}  // namespace

namespace {

// What a check works in: the drawn contour, the wire's path, the builder's copy of the contour,
// the wire's path with its mouths rounded, the contour's clearance and the nearness of its pieces.
struct CheckTables {
  std::vector<passclear::Piece> contour, wire, work;
  std::vector<passclear::RoundedPiece> rounded;
  passclear::ContourClearance clearance;
  passclear::ContourNearness nearness;
};

// The check tables of the thread, kept from one check to the next so that their room need not be
// had again: made afresh, a check of a contour of a thousand pieces spends as long again on
// memory the system hands out page by page as on measuring. The tables of a contour of more pieces
// than kKeptPieces are let go of after it (they would hold megabytes for nothing); a check made
// while the kept tables are held (none is now) gets tables of its own.
class HeldTables {
public:
  HeldTables() {
    Kept& kept = KeptOfThread();
    if (kept.busy) {
      m_own = std::make_unique<CheckTables>();
      m_tables = m_own.get();
      return;
    }
    if (!kept.tables) kept.tables = std::make_unique<CheckTables>();
    kept.busy = true;
    m_tables = kept.tables.get();
  }
  ~HeldTables() {
    if (m_own) return;
    Kept& kept = KeptOfThread();
    kept.busy = false;
    if (m_tables->contour.capacity() > kKeptPieces || m_tables->wire.capacity() > kKeptPieces ||
        m_tables->work.capacity() > kKeptPieces || m_tables->rounded.capacity() > kKeptPieces) {
      kept.tables.reset();
      return;
    }
    // The contour let go of; the room kept.
    static const std::vector<passclear::Piece> kNone;
    m_tables->clearance.Borrow(kNone, 0);
    m_tables->contour.clear();
    m_tables->wire.clear();
    m_tables->work.clear();
    m_tables->rounded.clear();
  }
  HeldTables(const HeldTables&) = delete;
  HeldTables& operator=(const HeldTables&) = delete;
  CheckTables& operator*() const { return *m_tables; }
  CheckTables* operator->() const { return m_tables; }

private:
  static constexpr size_t kKeptPieces = 1 << 15;
  struct Kept {
    std::unique_ptr<CheckTables> tables;
    bool busy = false;
  };
  static Kept& KeptOfThread() {
    thread_local Kept kept;
    return kept;
  }
  CheckTables* m_tables = nullptr;
  std::unique_ptr<CheckTables> m_own;
};

// The drawn contour (not empty) as the open chain its wire's path is held to at d.
passclear::OpenChain OpenChainOf(const std::vector<passclear::Piece>& contour, double d) {
  passclear::OpenChain chain;
  chain.drawn = &contour;
  chain.sx = contour.front().ax, chain.sy = contour.front().ay;
  chain.ex = contour.back().bx, chain.ey = contour.back().by;
  chain.d = d;
  return chain;
}

// The builder's wire at d to the side (1 left, 2 right) of the drawn contour (closed when it runs
// round), work holding the builder's copy of the contour and rounded the wire's path with its
// mouths rounded (when it has any). The nearness of the contour's pieces, when
// given (ready for the contour up to d), tells most contours from those with a mouth to round
// before the mouths are looked for. False for no contour.
bool CompensatedFrom(const std::vector<passclear::Piece>& contour, bool closed, int side, double d,
                     std::vector<passclear::Piece>& wire, std::vector<passclear::Piece>& work,
                     std::vector<passclear::RoundedPiece>& rounded, passclear::ContourNearness* nearness = nullptr) {
  wire.clear();
  if (contour.empty()) return false;
  // The builder's offset of one pass at d, on settings of its own (no radius correction); its
  // segments in memory kept from one check to the next.
  CNcTrackSegKeeping keeping;
  CNcSettings settings;
  CNcPassTrackBuilder b(settings);
  b.m_nOffsetSide = side;
  b.m_doWireOffset = d;
  b.m_nLastPass = 0;
  b.m_nEffectiveLastPass = 0;
  b.m_param[0].m_doOffset = d;
  // An open chain's pass is held to the chain where a collapsed piece parts it for good.
  const passclear::OpenChain chain = OpenChainOf(contour, d);
  if (!closed) b.m_openChain = &chain;
  if (closed) FromLongestMiddle(contour, work);
  else work.assign(contour.begin(), contour.end());
  if (closed) DropSmoothDips(work, d, side == 2 ? 1 : -1);
  Simplify(work, d, side == 2 ? 1 : -1);
  FeedBuilder(b, work);
  b.m_bClosed = closed ? 1 : 0;
  // The main list is offset (which may turn a vanishing arc of it into its chord); the contour
  // list is read after for its two ends alone. Its segments move to the main list, and copies of
  // its ends stay.
  const int count = b.m_contour.GetCount();
  while (!b.m_contour.IsEmpty()) b.m_main.AddTail(b.m_contour.RemoveHead());
  if (count > 0) {
    b.m_contour.AddTail(b.m_main.GetHead()->Clone());
    if (count > 1) b.m_contour.AddTail(b.m_main.GetTail()->Clone());
  }
  const int s = b.SideSign();
  b.OffsetCopy(d, s, b.m_main, b.m_mainPass[0]);
  b.JoinCorners(d, s, b.m_mainPass[0]);
  b.InsertBridges(b.m_mainPass[0]);
  b.RemoveCollapsed(b.m_mainPass[0], d);
  // A slot exactly as wide as the wire's path is gone down, as the builder's passes go down it.
  b.RestoreFittingSlots(b.m_mainPass[0], b.m_main, d);
  if (b.m_bClosed) b.JoinClosure();
  AppendWire(b.m_mainPass[0], wire);
  // The mouths of features narrower than the wire's path: the wire turns round their corners on
  // circles of the compensation, down to where they cross. A mouth has two corners nearer each
  // other than the wire's path is wide: with none, there is none to round.
  if (closed && !(nearness && nearness->CornersApart(2 * d)) &&
      passclear::RoundMouths(contour, closed, wire, d, side == 2 ? 1 : -1, rounded)) {
    wire.clear();
    for (const passclear::RoundedPiece& r : rounded) wire.push_back(r.piece);
  }
  return true;
}

// The drawn contour of a path's curve and the builder's wire at d to the side (1 left, 2 right).
bool Compensated(CAcGePath2d& curve, int side, double d, std::vector<passclear::Piece>& contour,
                 std::vector<passclear::Piece>& wire, bool& closed, std::vector<passclear::Piece>& work) {
  DrawnPieces(curve, contour);
  wire.clear();
  if (contour.empty()) return false;
  // A walk that came back to its entry is cut round, whether or not the path was made closed.
  closed = RunsRound(curve, contour);
  std::vector<passclear::RoundedPiece> rounded;
  return CompensatedFrom(contour, closed, side, d, wire, work, rounded);
}

// The same into the tables of a check, the nearness of the contour's pieces made ready up to d.
bool Compensated(CAcGePath2d& curve, int side, double d, CheckTables& t, bool& closed) {
  DrawnPieces(curve, t.contour);
  t.wire.clear();
  if (t.contour.empty()) return false;
  closed = RunsRound(curve, t.contour);
  t.nearness.Reset(t.contour, d);
  return CompensatedFrom(t.contour, closed, side, d, t.wire, t.work, t.rounded, &t.nearness);
}

// The path's compensation d (millimetres) and side when the program writes a compensation word
// for it; false for what it cuts on the drawn contour.
bool WrittenCompensation(CAcDbPath& path, double& d, int& side) {
  CAcGePath2d& curve = *path.GetGePath();
  side = curve.GetSide();
  if ((side != 1 && side != 2) || !(curve.GetOffset() >= kNcMinCompensation)) return false;
  d = curve.GetOffset() / 1000.0;
  return true;
}

}  // namespace

bool NcCompensatedContour(CAcDbPath& path, std::vector<passclear::Piece>& contour, std::vector<passclear::Piece>& wire,
                          double& d, bool* closedOut) {
  // What the program writes no compensation word for is cut on the drawn contour.
  int side = 0;
  if (!WrittenCompensation(path, d, side)) return false;
  bool closed = false;
  std::vector<passclear::Piece> work;
  if (!Compensated(*path.GetGePath(), side, d, contour, wire, closed, work)) return false;
  if (closedOut) *closedOut = closed;
  return true;
}

namespace {

// A road's wire held to its drawn contour: the contour (closed when it runs round), the wire's
// path, the compensation d and the wire's side of the contour (1 right, -1 left).
struct HeldWire {
  HeldTables tables;
  std::vector<passclear::Piece>& contour = tables->contour;
  std::vector<passclear::Piece>& wire = tables->wire;
  bool closed = false;
  double d = 0;
  int sideSign = 1;

  // The contour's clearance at d, made the first time it is asked for (the contour then stays
  // as it is).
  passclear::ContourClearance& Clearance() {
    if (!m_borrowed) tables->clearance.Borrow(contour, d);
    m_borrowed = true;
    return tables->clearance;
  }

  // The nearness of the contour's pieces up to d, the same way (made with the wire's path when
  // the builder made it, nearReady set then).
  passclear::ContourNearness& Nearness() {
    if (!nearReady) tables->nearness.Reset(contour, d);
    nearReady = true;
    return tables->nearness;
  }
  bool nearReady = false;

private:
  bool m_borrowed = false;
};

// Two pieces of a contour nearer than this may touch: the contour's clearance looks where.
constexpr double kMayTouch = 2e-7;

// The check of a wire's path against the held drawn contour at its compensation: a contour that
// touches itself, a wire that holds nothing or cannot be beside the entry (entry set), a wire
// nearer the contour than d (within tol; with necks, a neck narrower than the wire's path by less
// than tol is looked for too). Faults of the wire are named at a point of the drawing
// with the part's width there. The contour's clearance decides where the nearness of its pieces
// cannot tell that nothing comes near: on most contours it is never made.
passclear::Finding CheckWire(HeldWire& h, const std::vector<passclear::Piece>& wire, bool entry, double tol,
                             double* width, bool bridgedEntry = false, bool necks = true) {
  const std::vector<passclear::Piece>& contour = h.contour;
  const bool closed = h.closed;
  const double d = h.d;
  const int sideSign = h.sideSign;
  // The contour touching or crossing itself first, where it does, by the check both programs share
  // (which leaves aside pieces that follow each other within twice the compensation).
  passclear::Finding f;
  if (!h.Nearness().ApartBeyond(closed, 2 * d, kMayTouch)) {
    f = h.Clearance().TouchesItself(closed);
    if (f.fault != passclear::Fault::None) return f;
  }
  // Named at (x, y) of the drawing with the part's width there, on the wire's side of it.
  auto named = [&](double x, double y) {
    f.fault = passclear::Fault::TooNear;
    f.x = x, f.y = y;
    const double w = passclear::PartWidthAt(contour, closed, sideSign, x, y, d);
    f.distance = w / 2;
    if (width) *width = w;
    return f;
  };
  // Nothing of the contour is left at the compensation, or the wire cannot be beside the entry.
  // With bridgedEntry, an entry inside a feature the wire's path goes across is reached up the
  // feature (its program starts the wire on the bridge), and one in a feature exactly as wide as
  // the wire's path has the wire beside it.
  BridgedMouth mouth;
  if (wire.empty() || (entry && closed && WireHoldsNothing(contour, wire)) ||
      (entry && !EntryReachable(contour, wire, closed, d, sideSign) &&
       !(bridgedEntry && FeatureOfEntry(contour, wire, closed, d, sideSign, mouth) != EntryFeature::None))) {
    return named(contour.front().ax, contour.front().ay);
  }
  // The wire's path along the whole contour: a slot or neck narrower than the wire's path.
  // A wire held to the program's micrometre within tol of the compensation but nearer than the
  // wire's path fits is looked at too, for a neck narrower than the path by less than tol. (A
  // taper's faces, chords of the drawn contour, are held to their own wider tolerance only.)
  const int neckSide = necks && tol <= kClearanceTol ? sideSign : 0;
  if (h.Nearness().PassKeeps(wire, d - (neckSide != 0 ? std::fmin(tol, passclear::kWirePathFit) : tol))) return {};
  const passclear::Finding near = h.Clearance().Check(wire, closed, d, tol, false, neckSide);
  if (near.fault == passclear::Fault::None) return near;
  double sx = near.x, sy = near.y;
  passclear::NearestOnAll(contour, near.x, near.y, sx, sy);
  return named(sx, sy);
}

// The piece from a to b with the bulge of a (counter-clockwise positive).
passclear::Piece BulgePiece(double ax, double ay, double bx, double by, double bulge) {
  const double c = std::hypot(bx - ax, by - ay);
  if (std::fabs(bulge) < kNcMinBulge || c <= 0) return passclear::Piece::Line(ax, ay, bx, by);
  const double sweep = 4 * std::atan(bulge);
  const double r = c / (2 * std::sin(std::fabs(sweep) / 2));
  // The centre lies left of the chord for a counter-clockwise arc under half a turn.
  const double h = r * std::cos(sweep / 2) * (bulge > 0 ? 1.0 : -1.0);
  const double mx = (ax + bx) / 2 - h * (by - ay) / c, my = (ay + by) / 2 + h * (bx - ax) / c;
  return passclear::Piece::Arc(mx, my, r, std::atan2(ay - my, ax - mx), sweep, ax, ay, bx, by);
}

// Pieces of a point run, the moves from or to the lead point left out.
void AppendRun(const std::vector<std::pair<double, double>>& pts, const std::vector<double>& bulges, double lx, double ly,
               std::vector<passclear::Piece>& out) {
  constexpr double kSame = 0.001;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[i + 1];
    if (std::hypot(a.first - lx, a.second - ly) < kSame || std::hypot(b.first - lx, b.second - ly) < kSame) continue;
    if (std::hypot(b.first - a.first, b.second - a.second) < 1e-6) continue;
    out.push_back(BulgePiece(a.first, a.second, b.first, b.second, bulges.empty() ? 0 : bulges[i]));
  }
}

// The closed or open polyline of points as pieces, and whether it closes.
std::vector<passclear::Piece> Polyline(const std::vector<std::pair<double, double>>& pts, bool& closed) {
  std::vector<passclear::Piece> out;
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    if (std::hypot(pts[i + 1].first - pts[i].first, pts[i + 1].second - pts[i].second) > 1e-6)
      out.push_back(passclear::Piece::Line(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second));
  closed = out.size() > 2 && std::hypot(out.front().ax - out.back().bx, out.front().ay - out.back().by) < 0.002;
  return out;
}

// Program words are whole micrometres: a point of the contour a micrometre beyond that still
// counts as cut when the features a wire goes across are looked for.
constexpr double kBridgedTol = 2 * kClearanceTol;
// The taper path's contours are chords of the drawn ones: so are they there.
constexpr double kTaperBridgedTol = 2 * kTaperTol;

// The wire's path of an open chain fitted to the chain's ends (common/path/OpenPassEnds.h).
void FitOpenWireEnds(const std::vector<passclear::Piece>& contour, double d, std::vector<passclear::Piece>& wire) {
  if (!contour.empty()) passclear::FitOpenPass(OpenChainOf(contour, d), wire);
}

// A plain path's drawn contour and its wire's path at the compensation, an open chain's fitted
// to the chain's ends; false without a compensation that is written.
bool PathHeld(CAcDbPath& path, HeldWire& h) {
  int side = 0;
  if (!WrittenCompensation(path, h.d, side) || !Compensated(*path.GetGePath(), side, h.d, *h.tables, h.closed))
    return false;
  if (!h.closed) FitOpenWireEnds(h.contour, h.d, h.wire);
  h.sideSign = side == 2 ? 1 : -1;
  h.nearReady = true;
  return true;
}

// A multi-pass path's source contour and the wire's path of one pass at the path's wire offset on
// its side, where its last pass runs (source: the one given, else the one it knows), an open
// chain's fitted to the chain's ends as a plain path's is. d is set first; false without a source
// or a compensation.
bool MultiPassHeld(CAcDbPathNTimes& path, CAcDbPath* source, HeldWire& h) {
  if (source == nullptr) source = path.GetSourcePath();
  const int side = path.m_GY_nOffsetType;
  h.d = std::fabs(path.m_GY_doOffset);
  h.sideSign = side == 2 ? 1 : -1;
  if (source == nullptr || (side != 1 && side != 2) || !(h.d > kClearanceTol)) return false;
  if (!Compensated(*source->GetGePath(), side, h.d, *h.tables, h.closed)) return false;
  if (!h.closed) FitOpenWireEnds(h.contour, h.d, h.wire);
  return h.nearReady = true;
}

// The lower (or upper) contour of a taper path's nodes: the lower one chords within a micrometre
// of the drawn one. (The upper contour of a constant taper is made from it, not drawn.)
std::vector<passclear::Piece> FaceContour(CAcDbPath4AxisEx& path, bool upper, bool& closed) {
  std::vector<std::pair<double, double>> face;
  for (POSITION pos = path.GetNodes().GetHeadPosition(); pos;) {
    const tagNcTaperPointPair* n = path.GetNodes().GetNext(pos);
    face.emplace_back(upper ? n->m_doUpperX : n->m_doLowerX, upper ? n->m_doUpperY : n->m_doLowerY);
  }
  return Polyline(face, closed);
}

std::vector<passclear::Piece> LowerContour(CAcDbPath4AxisEx& path, bool& closed) { return FaceContour(path, false, closed); }

// The lower (or upper) face of a taper path's passes, the leads from the placement point aside.
void AppendFaceRuns(CAcDbPath4AxisEx& path, bool upper, std::vector<passclear::Piece>& out) {
  const CAcGePoint2d lead = upper ? path.m_ptLeadInUpper : path.m_ptLeadInLower;
  for (int i = 0; i < path.GetPassCount(); ++i) {
    std::vector<std::pair<double, double>> pts;
    for (POSITION pos = path.GetPass(i)->m_nodes.GetHeadPosition(); pos;) {
      const CNcTrack4AxisNode* n = path.GetPass(i)->m_nodes.GetNext(pos);
      pts.emplace_back(upper ? n->m_doUpperX : n->m_doLowerX, upper ? n->m_doUpperY : n->m_doLowerY);
    }
    AppendRun(pts, {}, lead.x, lead.y, out);
  }
}

// A taper path's lower contour and the lower face of its passes, the leads from the placement
// point aside. d is set first; false without a compensation or a contour.
bool TaperHeld(CAcDbPath4AxisEx& path, HeldWire& h) {
  const int side = path.m_GY_nOffsetType;
  h.d = std::fabs(path.m_GY_doOffset);
  h.sideSign = side == 2 ? 1 : -1;
  if ((side != 1 && side != 2) || !(h.d > kTaperTol)) return false;
  h.contour = LowerContour(path, h.closed);
  if (h.contour.empty()) return false;
  AppendFaceRuns(path, false, h.wire);
  return true;
}

// The features of the contour the held wire goes across instead of into; a point of the contour
// within tol beyond the compensation of the wire still counts as cut.
std::vector<passclear::BridgedFeature> BridgedOf(const HeldWire& h, double tol) {
  return passclear::FindBridgedFeatures(h.contour, h.closed, h.wire, h.d, h.sideSign, tol);
}

// Where the wire's path of an open chain, standing d off it, goes by the chain's start or end
// nearer than the wire's path allows (common/path/OpenPassEnds.h): named at that end with the
// gap's width. Fault::None for a closed contour or where it does not.
passclear::Finding ChainEndFinding(const std::vector<passclear::Piece>& contour, bool closed,
                                   const std::vector<passclear::Piece>& wire, double d, double* width) {
  passclear::Finding f;
  if (closed || contour.empty()) return f;
  const double ends[2][2] = {{contour.front().ax, contour.front().ay}, {contour.back().bx, contour.back().by}};
  for (const auto& end : ends) {
    double w = 0;
    if (!passclear::PassesChainEndTooNear(wire, contour, end[0], end[1], d, 0, w)) continue;
    f.fault = passclear::Fault::TooNear;
    f.x = end[0], f.y = end[1];
    f.distance = w / 2;
    if (width) *width = w;
    return f;
  }
  return f;
}

// The check of a plain path's held wire, an entry inside a feature its path goes across reached up
// the feature; then an open chain's path going by the chain's start or end nearer than the wire's
// path allows is named there with the gap's width.
passclear::Finding CheckPathWire(HeldWire& h, double* width) {
  const passclear::Finding f = CheckWire(h, h.wire, true, kClearanceTol, width, true);
  if (f.fault != passclear::Fault::None) return f;
  return ChainEndFinding(h.contour, h.closed, h.wire, h.d, width);
}

}  // namespace

std::vector<passclear::Piece> NcTaperLowerContour(CAcDbPath4AxisEx& path, bool& closed) {
  return LowerContour(path, closed);
}

passclear::Finding NcCheckPathClearance(CAcDbPath& path, double& d, double* width) {
  HeldWire h;
  if (!PathHeld(path, h)) return {};
  d = h.d;
  return CheckPathWire(h, width);
}

namespace {

// A piece (millimetres) appended to a path's records (drawing units, through the unit factor).
void AppendRecord(std::vector<CAcGeSegment2d>& records, const passclear::Piece& p, double unit) {
  if (p.Length() <= 1e-9) return;
  CAcGeSegment2d seg;
  seg.m_doEndX = p.bx / unit, seg.m_doEndY = p.by / unit;
  if (p.arc) {
    seg.m_bIsArc = 1;
    seg.m_doCenterX = p.cx / unit, seg.m_doCenterY = p.cy / unit;
    seg.m_doRadius = p.r / unit;
    seg.m_doSweep = std::fabs(p.sweep);
    seg.m_nDirection = p.sweep < 0 ? 1 : 0;
  }
  records.push_back(seg);
}

// The points that close a feature narrower than the wire's path, from its mouth's corner g (met
// first along the contour) across to f, by lines g -> ... -> f below the mouth on the part's side,
// so that the controller turns the wire round g and round f on circles of the compensation d,
// which meet over the mouth at the point p where the wire's reach ends (a straight chord would
// hold the wire at the compensation over the whole mouth and leave what it could cut there).
// Every closing line lies at d from p, touching the circle of d about p, so that the wire's
// offsets of them all pass through p. Two lines, the tangents at g and at f, meet at the depth
// half^2 / rise under the mouth's middle (rise: p's height over it); for a mouth near twice the
// compensation that depth grows without bound, and three lines are used instead: the tangents at
// g, at the circle's lowest point and at f, none of whose corners lies farther than d * sqrt(2)
// from p; always with threeLines set (a feature too shallow to hold the meeting of the two
// tangents). False when the circles do not meet (a mouth wider than the wire's path).
bool MouthClosing(double gx, double gy, double fx, double fy, double d, int sideSign, std::vector<std::pair<double, double>>& at,
                  bool threeLines = false) {
  at.clear();
  const double w = std::hypot(fx - gx, fy - gy), half = w / 2;
  if (!(w > 0) || half > d + kHairTol) return false;
  const double rise = std::sqrt(std::max(d * d - half * half, 0.0));
  const double tx = (fx - gx) / w, ty = (fy - gy) / w;
  const double nx = sideSign * ty, ny = -sideSign * tx;  // the wire's side of the chord g -> f
  const double mx = (fx + gx) / 2, my = (fy + gy) / 2;
  // The tangents at g and f meet no deeper than this under the mouth: past it (a mouth within
  // about a 256th of the compensation of the wire's path) the three lines close it.
  const double kDeepest = 16 * d;
  if (!threeLines && rise > 0 && half * half <= kDeepest * rise) {
    const double depth = half * half / rise;
    at.emplace_back(mx - depth * nx, my - depth * ny);
    return true;
  }
  // In the frame of p, along the chord and along n: g is (-half, -rise), the lowest point
  // (0, -d); the tangent there meets the one at g at (-d (d - rise) / half, -d), and the one at f
  // mirrored.
  if (!(half > 0)) return false;
  const double px = mx + rise * nx, py = my + rise * ny, out = d * (d - rise) / half;
  at.emplace_back(px - out * tx - d * nx, py - out * ty - d * ny);
  at.emplace_back(px + out * tx - d * nx, py + out * ty - d * ny);
  return true;
}

// The records that close the feature from g across to f: by MouthClosing's points, or by the
// chord where the circles do not meet.
void AppendMouthBridge(std::vector<CAcGeSegment2d>& records, double gx, double gy, double fx, double fy,
                       const std::vector<std::pair<double, double>>& at, double unit) {
  double x = gx, y = gy;
  for (const auto& [vx, vy] : at) {
    AppendRecord(records, passclear::Piece::Line(x, y, vx, vy), unit);
    x = vx, y = vy;
  }
  AppendRecord(records, passclear::Piece::Line(x, y, fx, fy), unit);
}

// The records of a path entered inside a feature its wire's path goes across (see
// NcBridgedEntryRecords); false, the records left, for any other entry.
bool BridgedFromInside(CAcGePath2d& curve, int side, double d, double unit, std::vector<CAcGeSegment2d>& records) {
  const int sideSign = side == 2 ? 1 : -1;
  // Most entries lie apart from every piece of the contour but the two that meet there: no
  // feature narrower than the wire's path holds them, found from the records' boxes alone.
  {
    const double ex = records[1].m_doEndX * unit, ey = records[1].m_doEndY * unit, near = 2 * d + kClearanceTol;
    bool crowded = false;
    for (size_t i = 3; i + 1 < records.size() && !crowded; ++i) {
      const CAcGeSegment2d& a = records[i - 1];
      const CAcGeSegment2d& b = records[i];
      double x0 = std::min(a.m_doEndX, b.m_doEndX), x1 = std::max(a.m_doEndX, b.m_doEndX);
      double y0 = std::min(a.m_doEndY, b.m_doEndY), y1 = std::max(a.m_doEndY, b.m_doEndY);
      if (b.m_bIsArc) {
        x0 = std::min(x0, b.m_doCenterX - b.m_doRadius), x1 = std::max(x1, b.m_doCenterX + b.m_doRadius);
        y0 = std::min(y0, b.m_doCenterY - b.m_doRadius), y1 = std::max(y1, b.m_doCenterY + b.m_doRadius);
      }
      const double dx = std::max({x0 * unit - ex, 0.0, ex - x1 * unit}), dy = std::max({y0 * unit - ey, 0.0, ey - y1 * unit});
      crowded = std::hypot(dx, dy) <= near;
    }
    if (!crowded) return false;
  }
  HeldTables tables;
  std::vector<passclear::Piece>& contour = tables->contour;
  DrawnPieces(curve, contour);
  double room = 0;
  if (contour.size() < 3 || !RoomyEntryBridged(contour, d, sideSign, room)) return false;
  std::vector<passclear::Piece>& wire = tables->wire;
  const bool closed = RunsRound(curve, contour);
  BridgedMouth m;
  if (!CompensatedFrom(contour, closed, side, d, wire, tables->work, tables->rounded)) return false;
  if (!closed) FitOpenWireEnds(contour, d, wire);
  if (FeatureOfEntry(contour, wire, closed, d, sideSign, m) != EntryFeature::Bridged) return false;
  // The contour kept: from f round to g (an open chain's stretches before f and past g lie inside
  // the feature, where the wire reaches none of them).
  std::vector<passclear::Piece> kept;
  if (m.ft < 1) kept.push_back(Stretch(contour[m.fi], m.ft, 1));
  for (size_t i = m.fi + 1; i < m.gi; ++i) kept.push_back(contour[i]);
  if (m.gt > 0) kept.push_back(Stretch(contour[m.gi], 0, m.gt));
  // The lines closing the mouth stay clear of it: two, else three (a feature too shallow for the
  // two to meet within it), or the path is left as drawn.
  std::vector<std::pair<double, double>> closing;
  auto clear = [&] {
    double x = m.gx, y = m.gy;
    for (const auto& [vx, vy] : closing) {
      if (WayMeetsContour(kept, x, y, vx, vy)) return false;
      x = vx, y = vy;
    }
    return closing.empty() || !WayMeetsContour(kept, x, y, m.fx, m.fy);
  };
  MouthClosing(m.gx, m.gy, m.fx, m.fy, d, sideSign, closing);
  if (!clear() && (closing.size() != 1 || !MouthClosing(m.gx, m.gy, m.fx, m.fy, d, sideSign, closing, true) || !clear()))
    return false;
  const CAcGeSegment2d first = records.front();
  records.clear();
  // The start record (the threading point) as the path holds it, the lead-in to the mouth's
  // corner f, where the contour runs on away from the feature: the controller starts the wire
  // beside f on the contour's side past it, a point of the wire's path round that corner.
  records.push_back(first);
  CAcGeSegment2d lead;
  lead.m_doEndX = m.fx / unit, lead.m_doEndY = m.fy / unit;
  records.push_back(lead);
  // Round the contour to g, and back to f across the mouth.
  for (const passclear::Piece& p : kept) AppendRecord(records, p, unit);
  AppendMouthBridge(records, m.gx, m.gy, m.fx, m.fy, closing, unit);
  return true;
}

// The records of a path whose wire's path goes across the mouths of features narrower than it
// (slots or notches of its contour, the entry outside them): each such feature, from the mouth's
// corner met first to the other, closed as AppendMouthBridge does, the rest as drawn; false, the
// records left, when the wire's path goes across no mouth.
bool BridgedMouths(CAcGePath2d& curve, int side, double d, double unit, std::vector<CAcGeSegment2d>& records) {
  const int sideSign = side == 2 ? 1 : -1;
  HeldTables tables;
  std::vector<passclear::Piece>& contour = tables->contour;
  DrawnPieces(curve, contour);
  if (contour.size() < 3) return false;
  // Most contours have no two corners the wire goes round nearer each other than its path is
  // wide: found from the corners alone, before the wire's path is made. A contour of many pieces
  // is asked through the nearness of its pieces first (which then answers for the closing lines
  // below too); one of few, its corners are looked at whole.
  constexpr double kGraze = 1e-6;
  constexpr size_t kGridPieces = 512;
  const size_t n = contour.size();
  const bool closed = RunsRound(curve, contour);
  passclear::ContourNearness* nearness = nullptr;
  if (n >= kGridPieces) {
    nearness = &tables->nearness;
    nearness->Reset(contour, std::max(d, kGraze));
    if (nearness->CornersApart(2 * d)) return false;
  }
  if (!passclear::MouthFinder(contour, closed, sideSign).Any(d)) return false;
  std::vector<passclear::Piece>& wire = tables->wire;
  if (!CompensatedFrom(contour, closed, side, d, wire, tables->work, tables->rounded, nearness) || !closed ||
      wire.size() < 2)
    return false;
  // The contour's vertices: the start of each piece, and the end of the last.
  auto vertex = [&](size_t k, double& x, double& y) {
    if (k < n) x = contour[k].ax, y = contour[k].ay;
    else x = contour[n - 1].bx, y = contour[n - 1].by;
  };
  // The vertices by x, to find the first one at a point from a given index on.
  std::vector<std::pair<double, size_t>> byX(n + 1);
  for (size_t k = 0; k <= n; ++k) {
    double vx, vy;
    vertex(k, vx, vy);
    byX[k] = {vx, k};
  }
  std::sort(byX.begin(), byX.end());
  constexpr double kSame = 1e-6;
  auto vertexAt = [&](size_t from, double x, double y) {
    size_t found = n + 1;
    for (auto it = std::lower_bound(byX.begin(), byX.end(), std::make_pair(x - kSame, size_t{0}));
         it != byX.end() && it->first <= x + kSame; ++it) {
      double vx, vy;
      vertex(it->second, vx, vy);
      if (it->second >= from && it->second < found && std::hypot(vx - x, vy - y) <= kSame) found = it->second;
    }
    return found;
  };
  // Whether the line from a to b meets the contour, a micrometre at each of its ends left aside.
  // The contour's clearance finds the pieces near the line through its grid, its cells a few
  // compensations wide (a closing line is about one long: a finer grid costs more to make than it
  // saves), so that the cost follows the pieces near the line, not the whole contour: none within
  // a nanometre (far above what rounding moves a piece, far below what a program writes), it meets
  // none; one it touches or crosses, it meets it. Only a line that grazes the contour within that
  // nanometre is measured against every piece, each one as the clearance would measure it. A
  // contour of few pieces is measured whole: its grid would cost more to make than it saves. The
  // nearness of the pieces tells most lines that keep the nanometre before the clearance is made.
  bool clearanceReady = false;
  std::vector<std::array<double, 4>> boxes;
  std::vector<passclear::Piece> way(1);
  auto meets = [&](double ax, double ay, double bx, double by) {
    const double l = std::hypot(bx - ax, by - ay);
    if (l <= 2 * kClearanceTol) return false;
    const double ux = (bx - ax) / l * kClearanceTol, uy = (by - ay) / l * kClearanceTol;
    way[0] = passclear::Piece::Line(ax + ux, ay + uy, bx - ux, by - uy);
    if (n >= kGridPieces) {
      if (nearness->PassKeeps(way, kGraze)) return false;
      if (!clearanceReady) tables->clearance.Borrow(contour, std::max(d, kGraze)), clearanceReady = true;
      const passclear::Finding near = tables->clearance.Check(way, false, kGraze, 0, false);
      if (near.fault == passclear::Fault::None) return false;
      if (near.distance <= 0) return true;
    }
    // The pieces' boxes, made once, to measure only the pieces the line's box meets.
    if (boxes.empty()) {
      boxes.reserve(n);
      for (const passclear::Piece& q : contour) {
        double x0 = std::min(q.ax, q.bx), x1 = std::max(q.ax, q.bx), y0 = std::min(q.ay, q.by), y1 = std::max(q.ay, q.by);
        if (q.arc) x0 = std::min(x0, q.cx - q.r), x1 = std::max(x1, q.cx + q.r), y0 = std::min(y0, q.cy - q.r),
                   y1 = std::max(y1, q.cy + q.r);
        boxes.push_back({x0, y0, x1, y1});
      }
    }
    const passclear::Piece& w = way[0];
    const double x0 = std::min(w.ax, w.bx), x1 = std::max(w.ax, w.bx), y0 = std::min(w.ay, w.by), y1 = std::max(w.ay, w.by);
    const std::array<double, 4>* box = boxes.data();
    const passclear::Piece* piece = contour.data();
    for (size_t i = 0; i < n; ++i) {
      const std::array<double, 4>& b = box[i];
      if (b[0] > x1 || b[2] < x0 || b[1] > y1 || b[3] < y0) continue;
      double x, y;
      if (passclear::Gap(w, piece[i], x, y) <= 0) return true;
    }
    return false;
  };
  // The mouths the wire's path goes across: two arcs of the compensation in a row, about two
  // corners of the contour nearer each other than the wire's path is wide, the first ending where
  // the second starts (where their circles cross). The feature runs between those corners.
  struct Closing {
    size_t from, to;                           // the vertices of the mouth's corners, in the contour's order
    std::vector<std::pair<double, double>> at;  // the points closing it
  };
  std::vector<Closing> closings;
  const size_t m = wire.size();
  for (size_t i = 0; i < m; ++i) {
    const passclear::Piece& a = wire[i];
    const passclear::Piece& b = wire[(i + 1) % m];
    if (!a.arc || !b.arc || std::fabs(a.r - d) > 1e-6 || std::fabs(b.r - d) > 1e-6) continue;
    if (std::hypot(a.bx - b.ax, a.by - b.ay) > 1e-6) continue;
    // A feature that fits the wire's path is written as drawn: the wire goes down it touching
    // both walls.
    const double across = std::hypot(b.cx - a.cx, b.cy - a.cy);
    if (!(across > 1e-6) || passclear::FitsWirePath(across, d)) continue;
    const size_t from = vertexAt(0, a.cx, a.cy);
    if (from > n) continue;
    const size_t to = vertexAt(from + 1, b.cx, b.cy);
    if (to > n || to < from + 2) continue;
    // The lines closing it stay within the feature: two, else three (a shallow one whose two
    // lines would meet beyond its floor); one too shallow for either is written as drawn.
    std::vector<std::pair<double, double>> at;
    auto crosses = [&] {
      bool met = false;
      double x = a.cx, y = a.cy;
      for (const auto& [vx, vy] : at) {
        met = met || meets(x, y, vx, vy);
        x = vx, y = vy;
      }
      return !at.empty() && (met || meets(x, y, b.cx, b.cy));
    };
    MouthClosing(a.cx, a.cy, b.cx, b.cy, d, sideSign, at);
    if (crosses() && (at.size() != 1 || !MouthClosing(a.cx, a.cy, b.cx, b.cy, d, sideSign, at, true) || crosses()))
      continue;
    closings.push_back({from, to, std::move(at)});
  }
  if (closings.empty()) return false;
  std::sort(closings.begin(), closings.end(), [](const Closing& x, const Closing& y) { return x.from < y.from; });
  // The start record and the lead-in as the path holds them, then the contour.
  records.resize(2);
  size_t k = 0;
  for (const Closing& c : closings) {
    if (c.from < k) continue;  // within a feature already closed
    for (; k < c.from; ++k) AppendRecord(records, contour[k], unit);
    double gx, gy, fx, fy;
    vertex(c.from, gx, gy);
    vertex(c.to, fx, fy);
    AppendMouthBridge(records, gx, gy, fx, fy, c.at, unit);
    k = c.to;
  }
  for (; k < n; ++k) AppendRecord(records, contour[k], unit);
  return true;
}

}  // namespace

bool NcBridgedEntryRecords(CAcDbPath& path, std::vector<CAcGeSegment2d>& records) {
  CAcGePath2d& curve = *path.GetGePath();
  const int side = curve.GetSide();
  if ((side != 1 && side != 2) || !(curve.GetOffset() >= kNcMinCompensation) || records.size() < 5) return false;
  const double d = curve.GetOffset() / 1000.0;
  // Records are in drawing units: millimetres through the unit factor of an inch drawing.
  const double unit = g_pNcSettings->m_bUnitIsMM ? 1.0 : g_pNcSettings->m_doUnitFactor;
  return BridgedFromInside(curve, side, d, unit, records) || BridgedMouths(curve, side, d, unit, records);
}

namespace {

// The offsets of the passes the builder makes of the path's cuts (its wire offset and the cuts'
// allowances), first to last.
std::vector<double> PassOffsets(const CAcDbPathNTimes& path) {
  CNcSettings s;
  s.m_GY_nTimes = path.m_GY_nTimes;
  s.m_GY_doOffset = path.m_GY_doOffset;
  for (int i = 0; i < kNcPathNTimesPasses && i < kNcBuilderPasses; ++i)
    s.m_GY_oTrackParam[i].m_doOffset = path.m_GY_oTrackParam[i].m_doOffset;
  CNcPassTrackBuilder b(s);
  b.SettlePassCount();
  std::vector<double> out;
  for (int i = 0; i <= b.m_nEffectiveLastPass; ++i) out.push_back(std::fabs(b.m_param[i].m_doOffset));
  return out;
}

// Whether a pass ending at pts' last point runs there on its way back to the threading point: its
// last move is straight, and the next track is the move from its end straight on, the same way, to
// the point it goes back to. That move and the pass's last are a lead, as the lead-in is (which
// may run down a feature narrower than the wire's path to a threading point drawn inside it).
bool RetractsTo(const std::vector<std::pair<double, double>>& pts, const std::vector<double>& bulges,
                const CNcTrack& next) {
  constexpr double kSame = 1e-6, kStraight = 1e-9;
  if (pts.size() < 2 || next.GetVertexCount() != 2 || std::fabs(bulges[pts.size() - 2]) > kNcMinBulge) return false;
  const tagNcTrackVertex* m = next.m_vertices.GetHead();
  const tagNcTrackVertex* x = next.m_vertices.GetTail();
  const auto& [ex, ey] = pts[pts.size() - 2];
  const auto& [mx, my] = pts.back();
  if (std::hypot(m->x - mx, m->y - my) > kSame) return false;
  const double ux = mx - ex, uy = my - ey, vx = x->x - mx, vy = x->y - my;
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  return lu > 0 && lv > 0 && std::fabs(ux * vy - uy * vx) <= kStraight * lu * lv + kSame * (lu + lv) &&
         ux * vx + uy * vy > 0;
}

// The look at a multi-pass path's passes against its held source (see NcCheckMultiPassClearance);
// d is set to the offset of the wire's path a fault names.
passclear::Finding MultiPassFinding(CAcDbPathNTimes& path, CAcDbPath* source, HeldWire& h, double& d, double* width) {
  d = h.d;
  // The last pass runs where the wire's path of the source at the wire offset runs: its entry and
  // its narrow places are named as the path's own are, an entry inside a feature the wire's path
  // goes across reached up the feature. Where the passes built from such an entry then cut into
  // the part (a rough pass run down the feature), the entry is named with the part's width there,
  // as one the wire is not reached at, not a place of the passes.
  double entryWidth = 0;
  passclear::Finding inside = CheckWire(h, h.wire, true, kClearanceTol, &entryWidth);
  if (inside.fault != passclear::Fault::None) {
    const passclear::Finding own = CheckWire(h, h.wire, true, kClearanceTol, width, true);
    if (own.fault != passclear::Fault::None) return own;
  }
  // An open chain's: going by the chain's start or end nearer than the wire's path allows, it is
  // named there with the gap's width, as a plain path's is.
  const passclear::Finding end = ChainEndFinding(h.contour, h.closed, h.wire, h.d, width);
  if (end.fault != passclear::Fault::None) return end;
  // The passes' fault, or the entry's when it lies inside a feature.
  const auto named = [&](const passclear::Finding& f) {
    if (f.fault == passclear::Fault::None || inside.fault == passclear::Fault::None) return f;
    if (width) *width = entryWidth;
    d = h.d;
    return inside;
  };
  // So does every pass farther out at its own offset, as a plain path's is: a hole or neck with
  // room for the finishing cut's path but not for a rough cut's is named with the rough cut's path
  // (an entry inside a feature the rough cut goes across is reached up the feature). Each pass's
  // held wire is kept for the look at that pass below (none where the pass runs at the wire offset).
  if (source == nullptr) source = path.GetSourcePath();
  const std::vector<double> offsets = PassOffsets(path);
  std::vector<std::unique_ptr<HeldWire>> held(offsets.size());
  for (size_t i = 0; i < offsets.size(); ++i) {
    const double o = offsets[i];
    if (!(o > h.d + kHairTol) || source == nullptr) continue;
    auto r = std::make_unique<HeldWire>();
    r->d = o;
    r->sideSign = h.sideSign;
    if (!Compensated(*source->GetGePath(), path.m_GY_nOffsetType, o, *r->tables, r->closed)) continue;
    if (!r->closed) FitOpenWireEnds(r->contour, o, r->wire);
    r->nearReady = true;
    passclear::Finding rough = CheckWire(*r, r->wire, true, kClearanceTol, width, true);
    if (rough.fault == passclear::Fault::None) rough = ChainEndFinding(r->contour, r->closed, r->wire, o, width);
    if (rough.fault != passclear::Fault::None) {
      d = o;
      return rough;
    }
    held[i] = std::move(r);
  }
  // The passes' pieces, each held to the offset of its own pass: the builder writes the passes
  // first to last as the path's first tracks, a pass after the first led from where the one before
  // ended. Those leads, and what comes after the passes (a boss, the way back), are held to the
  // wire offset, as is a pass run there. (With a boss on a hole, a pass's boss follows it: each
  // later track is then held to the offset of a pass no farther out than its own.)
  std::vector<std::vector<passclear::Piece>> pieces(offsets.size() + 1);
  std::vector<std::pair<double, double>> pts;
  std::vector<double> bulges;
  for (int i = 0; i < path.GetTrackCount(); ++i) {
    const CNcTrack* t = path.GetTrack(i);
    // The vertices walked along the track's list (looked up by index, each costs a walk of it).
    pts.clear();
    bulges.clear();
    pts.reserve(static_cast<size_t>(t->GetVertexCount()));
    bulges.reserve(static_cast<size_t>(t->GetVertexCount()));
    for (POSITION pos = t->m_vertices.GetHeadPosition(); pos;) {
      const tagNcTrackVertex* v = t->m_vertices.GetNext(pos);
      pts.emplace_back(v->x, v->y);
      bulges.push_back(v->bulge);
    }
    if (i + 1 < path.GetTrackCount() && RetractsTo(pts, bulges, *path.GetTrack(i + 1))) pts.pop_back(), bulges.pop_back();
    const size_t pass = static_cast<size_t>(i) < offsets.size() ? static_cast<size_t>(i) : offsets.size();
    const double lx = path.m_ptStart.x, ly = path.m_ptStart.y;
    if (i == 0 || pass == offsets.size() || pts.size() < 2) {
      AppendRun(pts, bulges, lx, ly, pieces[pass]);
      continue;
    }
    AppendRun({pts[0], pts[1]}, {bulges[0]}, lx, ly, pieces[offsets.size()]);
    pts.erase(pts.begin());
    bulges.erase(bulges.begin());
    AppendRun(pts, bulges, lx, ly, pieces[pass]);
  }
  // The necks were looked for on the wire's paths above; the passes are held to their offsets
  // alone.
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].empty()) continue;
    HeldWire& at = i < held.size() && held[i] ? *held[i] : h;
    const passclear::Finding f = CheckWire(at, pieces[i], false, kClearanceTol, width, false, false);
    if (f.fault != passclear::Fault::None) {
      d = at.d;
      return named(f);
    }
  }
  return {};
}

// The features a multi-pass path's finishing cut goes across, d set to that cut's offset (the
// compensation and the cut's own): found on the held wire's path where the cut runs at the
// compensation, else on the source's wire's path at the cut's offset (the source: the one given,
// else the one it knows).
std::vector<passclear::BridgedFeature> MultiPassBridged(CAcDbPathNTimes& path, CAcDbPath* source, const HeldWire& h,
                                                        double& d) {
  d = h.d;
  const double finish =
      FinishingCutOffset(path.m_GY_doOffset, path.m_GY_oTrackParam, kNcPathNTimesPasses, path.m_GY_nTimes);
  if (source == nullptr) source = path.GetSourcePath();
  if (!(finish > h.d + kHairTol) || source == nullptr) return BridgedOf(h, kBridgedTol);
  HeldWire f;
  f.d = finish;
  f.sideSign = h.sideSign;
  if (!Compensated(*source->GetGePath(), path.m_GY_nOffsetType, finish, *f.tables, f.closed))
    return BridgedOf(h, kBridgedTol);
  if (!f.closed) FitOpenWireEnds(f.contour, finish, f.wire);
  d = finish;
  return BridgedOf(f, kBridgedTol);
}

}  // namespace

passclear::Finding NcCheckMultiPassClearance(CAcDbPathNTimes& path, double& d, double* width, CAcDbPath* source) {
  HeldWire h;
  const bool held = MultiPassHeld(path, source, h);
  d = h.d;
  if (!held) return {};
  return MultiPassFinding(path, source, h, d, width);
}

passclear::Finding NcCheckTaperClearance(CAcDbPath4AxisEx& path, double& d, double* width) {
  HeldWire h;
  const bool held = TaperHeld(path, h);
  d = h.d;
  if (!held) return {};
  const passclear::Finding f = CheckWire(h, h.wire, false, kTaperTol, width);
  if (f.fault != passclear::Fault::None) return f;
  // An open chain's faces, each fitted to the chain's ends at that face as a plain path's wire's
  // path is, going by the chain's start or end nearer than the wire's path allows where the face
  // stands (the finishing cut's offset, of one taper angle all round over the cosine of the
  // angle) are named at the drawn chain's end with the gap's width, as a plain path's is: the
  // lower face, then the upper, whose chain the lean has moved.
  if (h.closed) return {};
  const double finish =
      std::fmax(h.d, FinishingCutOffset(path.m_GY_doOffset, path.m_GY_oTrackParam, kNcTaperPasses, path.m_GY_nTimes));
  const double faceD = path.m_zd_n4AxisType == 1 ? passclear::TaperFaceOffset(finish, path.m_zd_doAngle) : finish;
  std::vector<passclear::Piece> fitted = h.wire;
  FitOpenWireEnds(h.contour, faceD, fitted);
  passclear::Finding end = ChainEndFinding(h.contour, false, fitted, faceD, width);
  if (end.fault == passclear::Fault::None) {
    bool closed = false;
    const std::vector<passclear::Piece> upper = FaceContour(path, true, closed);
    std::vector<passclear::Piece> top;
    AppendFaceRuns(path, true, top);
    if (upper.empty() || top.empty()) return end;
    // The lean can move the upper chain's free end across its other end, where the drawn chain
    // ends a little short of its start: the upper chain then touches itself, which no wire cuts.
    // Named at the drawn chain's end whose piece meets the other, as a drawn chain touching itself
    // is named where it does.
    bool touchAtStart = false;
    if (passclear::ChainEndTouches(upper, std::fmax(0.01, 2.5 * faceD), touchAtStart, end.x, end.y)) {
      end.fault = passclear::Fault::Crossing;
      end.x = touchAtStart ? h.contour.front().ax : h.contour.back().bx;
      end.y = touchAtStart ? h.contour.front().ay : h.contour.back().by;
      d = faceD;
      return end;
    }
    FitOpenWireEnds(upper, faceD, top);
    end = ChainEndFinding(upper, false, top, faceD, width);
    if (end.fault == passclear::Fault::None) return end;
    const bool atStart = end.x == upper.front().ax && end.y == upper.front().ay;
    end.x = atStart ? h.contour.front().ax : h.contour.back().bx;
    end.y = atStart ? h.contour.front().ay : h.contour.back().by;
  }
  d = faceD;
  return end;
}

namespace {

// The threading point and the entry of a path: the ends of its first two records.
bool ThreadAndEntry(CAcGePath2d& curve, double& tx, double& ty, double& ex, double& ey) {
  std::unique_ptr<CAcGeSegmentIterator> it(curve.NewSegmentIterator());
  it->First();
  for (int index = 0; !it->IsDone() && index < 2; it->Next(), ++index) {
    CAcGeSegment2d seg = it->Current();
    seg.ScaleUnits(1.0);
    if (index == 0) tx = seg.m_doEndX, ty = seg.m_doEndY;
    else {
      ex = seg.m_doEndX, ey = seg.m_doEndY;
      return true;
    }
  }
  return false;
}

// The drawn contour of a path's curve and whether it runs round (as the check takes it).
std::vector<passclear::Piece> DrawnContour(CAcGePath2d& curve, bool& closed) {
  std::vector<passclear::Piece> contour = DrawnPieces(curve);
  closed = RunsRound(curve, contour);
  return contour;
}

// The way from the threading point t to the point s it goes to, against the contour; side 1 left,
// 2 right.
bool LeadCrosses(const std::vector<passclear::Piece>& contour, bool closed, int side, double tx, double ty, double sx,
                 double sy, double& x, double& y) {
  if ((side != 1 && side != 2) || contour.empty() || std::hypot(sx - tx, sy - ty) <= 1e-9) return false;
  const std::vector<passclear::Piece> lead{passclear::Piece::Line(tx, ty, sx, sy)};
  return passclear::LeadInCrossing(contour, closed, side == 2 ? 1 : -1, lead, x, y);
}

// Where the way from the path's threading point to its wire's path crosses the drawn contour.
bool LeadCrossesHeld(CAcDbPath& path, const HeldWire& h, double& x, double& y) {
  CAcGePath2d& curve = *path.GetGePath();
  double tx = 0, ty = 0, ex = 0, ey = 0;
  if (!ThreadAndEntry(curve, tx, ty, ex, ey)) return false;
  // The controller takes the wire from the threading point to its path beside the entry: the
  // point of the compensated path nearest the entry, or, the entry lying in a feature the path
  // goes across, over that feature's mouth (common/path/EntryMouth.h).
  double sx = ex, sy = ey;
  if (h.closed) passclear::WireStartForEntry(h.contour, h.wire, h.d, h.d + kClearanceTol, sx, sy);
  else if (!h.wire.empty()) passclear::NearestOnAll(h.wire, ex, ey, sx, sy);
  return LeadCrosses(h.contour, h.closed, curve.GetSide(), tx, ty, sx, sy, x, y);
}

}  // namespace

bool NcLeadInCrossing(CAcDbPath& path, double& x, double& y) {
  HeldWire h;
  return PathHeld(path, h) && LeadCrossesHeld(path, h, x, y);
}

namespace {

// Where the way from a multi-pass path's threading point to the first point of its first pass
// crosses its source's drawn contour (closed when it runs round).
bool MultiPassLeadCrosses(CAcDbPathNTimes& path, const std::vector<passclear::Piece>& contour, bool closed, double& x,
                          double& y) {
  const CNcTrack* t = path.GetTrack(0);
  // Walked along the track's list (looked up by index, each vertex would cost a walk of it).
  for (POSITION pos = t->m_vertices.GetHeadPosition(); pos;) {
    const tagNcTrackVertex* v = t->m_vertices.GetNext(pos);
    if (std::hypot(v->x - path.m_ptStart.x, v->y - path.m_ptStart.y) <= 1e-9) continue;
    return LeadCrosses(contour, closed, path.m_GY_nOffsetType, path.m_ptStart.x, path.m_ptStart.y, v->x, v->y, x, y);
  }
  return false;
}

}  // namespace

bool NcLeadInCrossing(CAcDbPathNTimes& path, double& x, double& y, CAcDbPath* source) {
  if (source == nullptr) source = path.GetSourcePath();
  if (source == nullptr || path.GetTrackCount() == 0) return false;
  bool closed = false;
  const std::vector<passclear::Piece> contour = DrawnContour(*source->GetGePath(), closed);
  return MultiPassLeadCrosses(path, contour, closed, x, y);
}

bool NcLeadInCrossing(CAcDbPath4AxisEx& path, double& x, double& y) {
  bool closed = false;
  const std::vector<passclear::Piece> contour = LowerContour(path, closed);
  if (contour.empty() || path.GetPassCount() == 0) return false;
  const CAcGePoint2d t = path.m_ptLeadInLower;
  for (POSITION pos = path.GetPass(0)->m_nodes.GetHeadPosition(); pos;) {
    const CNcTrack4AxisNode* n = path.GetPass(0)->m_nodes.GetNext(pos);
    if (std::hypot(n->m_doLowerX - t.x, n->m_doLowerY - t.y) <= 1e-9) continue;
    return LeadCrosses(contour, closed, path.m_GY_nOffsetType, t.x, t.y, n->m_doLowerX, n->m_doLowerY, x, y);
  }
  return false;
}

BOOL NcAskLeadIn(double x, double y) {
  CString text;
  text.Format(g_pNcLangStrings->Text(NcText::LeadInCrossesContour), passclear::ShownCoordinate(x),
              passclear::ShownCoordinate(y));
  return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES ? TRUE : FALSE;
}

BOOL NcCheckListedClearance(const CNcTaskList& list) {
  for (POSITION pos = list.m_listPaths.GetHeadPosition(); pos;) {
    CAcDbPath* path = list.m_listPaths.GetNext(pos);
    // The check, the lead-in and the bridged features are found on one compensated copy of the
    // path.
    HeldWire h;
    const bool held = PathHeld(*path, h);
    if (!NcCheckOneClearance(
            *path,
            [&](CAcDbPath&, double& d, double* w) {
              if (!held) return passclear::Finding{};
              d = h.d;
              return CheckPathWire(h, w);
            },
            [&](CAcDbPath& p, double& x, double& y) { return held && LeadCrossesHeld(p, h, x, y); },
            [&](CAcDbPath&, double& d) {
              if (!held) return std::vector<passclear::BridgedFeature>{};
              d = h.d;
              return BridgedOf(h, kBridgedTol);
            }))
      return FALSE;
  }
  return TRUE;
}

std::vector<passclear::BridgedFeature> NcBridgedFeatures(CAcDbPath& path, double& d) {
  HeldWire h;
  if (!PathHeld(path, h)) return {};
  d = h.d;
  return BridgedOf(h, kBridgedTol);
}

std::vector<passclear::BridgedFeature> NcBridgedFeatures(CAcDbPathNTimes& path, double& d, CAcDbPath* source) {
  HeldWire h;
  const bool held = MultiPassHeld(path, source, h);
  d = h.d;
  if (!held) return {};
  return MultiPassBridged(path, source, h, d);
}

std::vector<passclear::BridgedFeature> NcBridgedFeatures(CAcDbPath4AxisEx& path, double& d) {
  HeldWire h;
  const bool held = TaperHeld(path, h);
  d = h.d;
  if (!held) return {};
  // What the finishing cut, standing its own offset beyond the compensation, goes across.
  d = std::fmax(h.d, FinishingCutOffset(path.m_GY_doOffset, path.m_GY_oTrackParam, kNcTaperPasses, path.m_GY_nTimes));
  // Of one taper angle all round, the wire leans square to the contour and keeps its offset square
  // to itself: each face's path stands that offset over the cosine of the angle off the walls.
  const double faceD = path.m_zd_n4AxisType == 1 ? passclear::TaperFaceOffset(d, path.m_zd_doAngle) : d;
  std::vector<passclear::BridgedFeature> bridged =
      passclear::FindBridgedFeatures(h.contour, h.closed, h.wire, faceD, h.sideSign, kTaperBridgedTol);
  // Of one taper angle all round, a feature is named with its width at the face where the part is
  // largest (the contour held is the lower face's).
  if (path.m_zd_n4AxisType == 1) passclear::NarrowBridgedToWidestPart(bridged, h.contour, h.sideSign, 0.0, NcTaperWireRuns(path));
  return bridged;
}

void NcTellBridged(const std::vector<passclear::BridgedFeature>& features, double d) {
  if (features.empty()) return;
  CString text, line;
  for (const passclear::BridgedFeature& f : features) {
    const int n = passclear::WidthDecimals(f.width, 2 * d);
    line.Format(g_pNcLangStrings->Text(NcText::PathFeatureBridged), passclear::ShownCoordinate(f.x),
                passclear::ShownCoordinate(f.y), n, f.width, n, 2 * d);
    if (!text.IsEmpty()) text += "\n";
    text += line;
  }
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void NcTellClearance(const passclear::Finding& f, double d, double width) {
  CString text;
  const double x = passclear::ShownCoordinate(f.x), y = passclear::ShownCoordinate(f.y);
  if (f.fault == passclear::Fault::Crossing)
    text.Format(g_pNcLangStrings->Text(NcText::PathTouchesItself), x, y, d);
  else if (passclear::FitsWirePath(width, d))
    // The part leaves the wire's path room there: the pass itself has gone wrong, and a width
    // that is not too narrow is not named as if it were.
    text.Format(g_pNcLangStrings->Text(NcText::PathOnPartSide), x, y);
  else {
    const int n = passclear::WidthDecimals(width, 2 * d);
    text.Format(g_pNcLangStrings->Text(NcText::PathNarrowerThanWire), x, y, n, width, n, 2 * d);
  }
  AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

BOOL NcCheckMultiPassPaths(const std::vector<CAcDbPathNTimes*>& paths,
                           const std::function<CAcDbPath*(CAcDbPathNTimes&)>& sourceOf) {
  for (CAcDbPathNTimes* path : paths) {
    CAcDbPath* source = sourceOf(*path);
    if (source == nullptr) source = path->GetSourcePath();
    // The check, the lead-in and the bridged features are found on one compensated copy of the
    // source.
    HeldWire h;
    const bool held = MultiPassHeld(*path, source, h);
    if (!NcCheckOneClearance(
            *path,
            [&](CAcDbPathNTimes& p, double& d, double* w) {
              d = h.d;
              return held ? MultiPassFinding(p, source, h, d, w) : passclear::Finding{};
            },
            [&](CAcDbPathNTimes& p, double& x, double& y) {
              if (!held) return NcLeadInCrossing(p, x, y, source);
              return p.GetTrackCount() > 0 && MultiPassLeadCrosses(p, h.contour, h.closed, x, y);
            },
            [&](CAcDbPathNTimes& p, double& d) {
              d = h.d;
              return held ? MultiPassBridged(p, source, h, d) : std::vector<passclear::BridgedFeature>{};
            }))
      return FALSE;
  }
  return TRUE;
}
