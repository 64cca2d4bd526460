// The build of PATH4AXIS: contours of the picked paths, matched node pairs, the boss cut off the
// end of the main chain, the offset passes trimmed at the lead lines, and the tracks in cutting
// order with the return move, all moved to the placement point.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "common/path/CircleCrossings.h"
#include "common/path/OpenPassEnds.h"
#include "common/path/TaperFaceOffset.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcTrack.h"

namespace {
constexpr double kShortestSegment = 0.0005;  // lines and arcs shorter than this add no point
constexpr double kSmallestArcRadius = 0.005; // smaller arcs add their end point only
constexpr double kChordError = 0.001;        // arcs become chords this close to them
constexpr double kShortestChord = 0.005;
// Where a constant taper moves an arc's end out past a corner, the arc's chord there is this long
// (when its chords are more than four times that): the derived face carries the chord's line on
// past the corner by the lean times the tangent of half the turn, and a chord leaves the arc half
// its angle off the tangent.
constexpr double kEndChord = 0.01;
constexpr double kNoBoss = 0.1;              // boss lengths below this leave no boss
constexpr double kSamePoint = 0.001;
// A segment shorter than this gives no direction (as the taper chain's merge of reversed segments
// takes it).
constexpr double kNoDirection = 1e-5;
// A corner turning less than this (the sine of its turn) is no corner for an arc's end chord.
constexpr double kEndChordTurn = 0.001;
// A record of a pivot corner's pass stands within this of where its compensation puts it, at least.
constexpr double kPivotSlack = 0.002;
// Up to this bow of a corner's path between the faces, the derived face's corner merged over the
// moved arc, which stands off it by half the bow, keeps the wire within half of it of the path:
// within the two micrometres the records (whole micrometres) keep the compensation to.
constexpr double kPivotBow = 0.004;
// Without compensation the wire runs on the part's wall, and the merged corner would take it into
// the part by most of the bow: a corner pivots where its path bows by more than the chords' error.
constexpr double kPlainPivotBow = 0.001;

std::vector<CAcGeTaperNode*> Nodes(const CNcTaperChain& chain) {
  std::vector<CAcGeTaperNode*> v;
  for (POSITION pos = chain.m_nodes.GetHeadPosition(); pos;) v.push_back(chain.m_nodes.GetNext(pos));
  return v;
}

CAcGePoint2d Surface(const CAcGeTaperNode* n, bool upper) { return upper ? n->m_ptUpper : n->m_ptLower; }

CAcGeVector2d Unit(const CAcGeVector2d& v) {
  const double len = v.Length();
  return len < 1e-12 ? CAcGeVector2d() : CAcGeVector2d(v.x / len, v.y / len);
}

// The bisector direction of the corner prev-j-next: the unit vector of u2 - u1.
CAcGeVector2d Bisector(const CAcGePoint2d& prev, const CAcGePoint2d& j, const CAcGePoint2d& next) {
  const CAcGeVector2d u1 = Unit(j - prev), u2 = Unit(next - j);
  return Unit(CAcGeVector2d(u2.x - u1.x, u2.y - u1.y));
}

// The segments of a path in order (the walk visits each member once).
std::vector<CAcGeCurve2d*> Segments(CAcDbPath& path) {
  std::vector<CAcGeCurve2d*> v;
  const CTypedPtrList<CObList, CAcGeCurve2d*>& members = path.GetGePath()->Members();
  for (POSITION pos = members.GetHeadPosition(); pos;) v.push_back(members.GetNext(pos));
  return v;
}

// The end points of the segments after the lead-in, the last one dropped.
std::vector<CAcGePoint2d> Corners(CAcDbPath& path) {
  std::vector<CAcGePoint2d> corners;
  const std::vector<CAcGeCurve2d*> segs = Segments(path);
  for (size_t i = 1; i + 1 < segs.size(); ++i) {
    CAcGePoint2d p;
    if (segs[i]->GetEndPoint(p)) corners.push_back(p);
  }
  return corners;
}

// Splits the contour list at the point of each sync record of the path (each record begins with a
// point image).
void SplitAtSyncRecords(CAcDbPath& path, CNcTaperContourList& list) {
  const CAcGePath2d& ge = *path.GetGePath();
  for (int i = 0; i < ge.GetRecordCount(); ++i) {
    CAcGePoint2d p;
    p.GetImage(ge.GetRecord(i).m_byData);
    list.SplitAtPoint(p);
  }
}

// The unit tangent of the arc at p, in its direction.
CAcGeVector2d ArcTangent(const CAcGeArc2d& arc, const CAcGePoint2d& p) {
  const CAcGeVector2d r = Unit(p - arc.Center());
  return arc.GetDirection() ? CAcGeVector2d(r.y, -r.x) : CAcGeVector2d(-r.y, r.x);
}

// A member of the contour near its point `at`, moved by g to the right of its way: a line through
// p along u, or a circle about c of radius r.
struct MovedMember {
  bool circle = false;
  CAcGePoint2d p, c;
  CAcGeVector2d u;
  double r = 0.0;
};

MovedMember Moved(CAcGeCurve2d* seg, const CAcGePoint2d& at, double g) {
  MovedMember m;
  if (auto* arc = dynamic_cast<CAcGeArc2d*>(seg)) {
    m.circle = true;
    m.c = arc->Center();
    m.u = ArcTangent(*arc, at);
  } else {
    CAcGePoint2d s, e;
    seg->GetStartPoint(s);
    seg->GetEndPoint(e);
    m.u = Unit(e - s);
  }
  m.p = at + CAcGeVector2d(g * m.u.y, -g * m.u.x);
  if (m.circle) m.r = m.p.DistanceTo(m.c);
  return m;
}

// The crossings of the moved member `other` (a line, or a circle) with the moved circle of an arc:
// none, or two (the same point where they touch).
int CrossMoved(const MovedMember& other, const MovedMember& circle, CAcGePoint2d x[2]) {
  passclear::CrossingPoint at[2];
  const int count =
      other.circle
          ? passclear::CircleCircleCrossings(other.c.x, other.c.y, other.r, circle.c.x, circle.c.y, circle.r, 0.0, at)
          : passclear::LineCircleCrossings(other.p.x, other.p.y, other.u.x, other.u.y, circle.c.x, circle.c.y, circle.r,
                                           0.0, at);
  for (int k = 0; k < count; ++k) x[k] = CAcGePoint2d(at[k].x, at[k].y);
  return count;
}

// Where on the arc the corner at its point `at` (its start or its end) comes to lie once the
// taper has moved the arc and its neighbour `other` by g to the right of the way: the crossing of
// both moved members nearest the corner, taken back square onto the arc. Its parameter on the
// arc, or -1 where they do not cross.
double LandingParam(CAcGeArc2d& arc, CAcGeCurve2d* other, const CAcGePoint2d& at, double g) {
  const MovedMember a = Moved(&arc, at, g), o = Moved(other, at, g);
  CAcGePoint2d x[2];
  const int count = CrossMoved(o, a, x);
  if (count == 0) return -1.0;
  const CAcGePoint2d& near = x[0].DistanceTo(at) <= x[1].DistanceTo(at) ? x[0] : x[1];
  const CAcGeVector2d r = Unit(near - arc.Center());
  const CAcGePoint2d on = arc.Center() + CAcGeVector2d(r.x * arc.GetRadius(), r.y * arc.GetRadius());
  double t = -1.0;
  if (!arc.GetParamAtPoint(on, t)) return -1.0;
  return t;
}

// Where the moved members of a corner at `at` cross nearest it, moved by g to the right of the way;
// false where they do not cross.
bool MovedCrossing(CAcGeArc2d& arc, CAcGeCurve2d* other, const CAcGePoint2d& at, double g, CAcGePoint2d& crossing) {
  const MovedMember a = Moved(&arc, at, g), o = Moved(other, at, g);
  CAcGePoint2d x[2];
  if (o.circle || CrossMoved(o, a, x) == 0 || !(a.r > kSmallestArcRadius)) return false;
  crossing = x[0].DistanceTo(at) <= x[1].DistanceTo(at) ? x[0] : x[1];
  return true;
}

// A fan of the corner at the arc's point `at` between the moved arc a and the moved line o, the
// face's corner landing at `landed`, the fan's wires turning towards `towards` from the arc's centre.
CNcTaperCornerFan CornerFan(CAcGeArc2d& arc, const CAcGePoint2d& at, const MovedMember& a, const MovedMember& o,
                            const CAcGeVector2d& towards, const CAcGePoint2d& landed, double g, int wireSide,
                            bool arcStarts) {
  CNcTaperCornerFan fan;
  fan.corner = at;
  fan.centre = arc.Center();
  fan.radius = arc.GetRadius();
  fan.along = o.u;
  fan.towards = towards;
  fan.tangent = a.u;
  fan.landed = landed;
  fan.move = g;
  fan.wireSide = wireSide;
  fan.arcStarts = arcStarts;
  return fan;
}

// The fan of a corner at the arc's point `at` (its start, or its end) where the line `other`
// meets it, which the taper, moving both by g to the right of the way, moves out past the arc's
// end: the face's corner is where both moved members cross nearest the corner, and the face runs
// on from there over the moved arc to the point over `at`, in chords within the chord error of
// it. False, nothing added, where they do not cross or the crossing does not lie beyond the arc's
// end.
bool AddCornerFan(CAcGeArc2d& arc, CAcGeCurve2d* other, const CAcGePoint2d& at, double g, bool arcStarts,
                  int wireSide, std::vector<CNcTaperCornerFan>& fans) {
  const MovedMember a = Moved(&arc, at, g), o = Moved(other, at, g);
  CAcGePoint2d x[2];
  if (o.circle || CrossMoved(o, a, x) == 0 || !(a.r > kSmallestArcRadius)) return false;
  const CAcGePoint2d& X = x[0].DistanceTo(at) <= x[1].DistanceTo(at) ? x[0] : x[1];
  // From the crossing to the point over `at`, about the arc's centre: along the arc's way where
  // the arc starts at the corner, against it where it ends there, when the crossing lies beyond it.
  const CAcGeVector2d from = X - a.c, to = a.p - a.c;
  const double sweep = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
  const double way = arc.GetDirection() ? -1.0 : 1.0;  // counter-clockwise positive
  if (!(sweep * way * (arcStarts ? 1.0 : -1.0) > 0.0) || std::fabs(sweep) > kAcGePi / 2.0) return false;
  const double step = 2.0 * std::acos(1.0 - kChordError / a.r);
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
  CNcTaperCornerFan fan = CornerFan(arc, at, a, o, Unit(from), X, g, wireSide, arcStarts);
  CAcGePoint2d s, e;
  if (other->GetStartPoint(s) && other->GetEndPoint(e)) fan.lineLength = s.DistanceTo(e);
  fan.face.push_back(X);
  for (int k = 1; k <= n; ++k) {
    const double turn = sweep * k / n, c = std::cos(turn), s = std::sin(turn);
    fan.face.push_back(a.c + CAcGeVector2d(from.x * c - from.y * s, from.x * s + from.y * c));
  }
  if (!arcStarts) std::reverse(fan.face.begin(), fan.face.end());
  fans.push_back(fan);
  return true;
}

// The fan of a corner at the arc's point `at` where the line `other` meets it, the wire going
// inside the corner, which the taper, moving both by g to the right of the way, moves in along the
// arc: the derived face's nodes over the arc from the corner to where the moved members cross
// stand at that crossing, the wires from the contour's arc there fanning to it. False, nothing
// added, where they do not cross.
bool AddInwardFan(CAcGeArc2d& arc, CAcGeCurve2d* other, const CAcGePoint2d& at, double g, bool arcStarts,
                  int wireSide, std::vector<CNcTaperCornerFan>& fans) {
  CAcGePoint2d landed;
  if (!MovedCrossing(arc, other, at, g, landed)) return false;
  CNcTaperCornerFan fan = CornerFan(arc, at, Moved(&arc, at, g), Moved(other, at, g), Unit(at - arc.Center()), landed,
                                    g, wireSide, arcStarts);
  fan.inward = true;
  fan.convex = false;
  fans.push_back(fan);
  return true;
}


// The pivot corner at the arc's point `at` where the line `other` meets it, the wire going round
// the corner outside, which the taper, moving both by g to the right of the way, moves in along the
// arc: landed is where the moved members cross nearest the corner. A wire between the rounds of
// the faces' corners at the same turn stands half way up where the part's corner has bowed out
// past it, by the bow's share along that turn: nothing is added where that share stays within
// bowAllowed at every turn of the round (the corner's path barely bends, as where the arc is large
// or the taper small, and the merged corner serves), nor where the members do not cross. Where
// the arc bends away from the part (bendsAway, its centre on the wire's side) the merged corner
// stands while the contour's face runs along the arc to under it, each wire a chord of the arc's
// cone that leaves the cone's wall between the faces whatever the bow: such a corner always pivots.
bool AddPivotCorner(CAcGeArc2d& arc, CAcGeCurve2d* other, const CAcGePoint2d& at, double g, bool arcStarts,
                    int wireSide, double bowAllowed, std::vector<CNcTaperCornerFan>& fans, bool bendsAway = false) {
  CAcGePoint2d landed, half;
  if (!MovedCrossing(arc, other, at, g, landed) || !MovedCrossing(arc, other, at, g / 2.0, half)) return false;
  const MovedMember a = Moved(&arc, at, g), o = Moved(other, at, g);
  // The bow of the corner's path half way up, and the round's turns at the corner: from the
  // line's normal to the arc's, on the wire's side.
  const CAcGeVector2d bow = half - CAcGePoint2d((at.x + landed.x) / 2.0, (at.y + landed.y) / 2.0);
  const CAcGeVector2d n1(wireSide * o.u.y, -wireSide * o.u.x), n2(wireSide * a.u.y, -wireSide * a.u.x);
  const double span = n1.x * n2.y - n1.y * n2.x;
  const bool within = (n1.x * bow.y - n1.y * bow.x) * span >= 0.0 && (bow.x * n2.y - bow.y * n2.x) * span >= 0.0;
  const double most = within ? bow.Length() : std::max(bow.x * n1.x + bow.y * n1.y, bow.x * n2.x + bow.y * n2.y);
  if (!bendsAway && !(most > bowAllowed)) return false;
  CNcTaperCornerFan fan = CornerFan(arc, at, a, o, Unit(at - arc.Center()), landed, g, wireSide, arcStarts);
  fan.inward = true;
  fan.pivot = true;
  fan.bendsAway = bendsAway;
  fans.push_back(fan);
  return true;
}

// The index of a fan's corner among count points of the contour in order (point(m) the m-th),
// looked for from `from` on (then from the start): the first point over the corner for an arc that
// starts there, the last of those next to it for one that ends there (a closed contour's start has
// two, apart, and a fan's own points stand over its corner too). count where there is none.
template <class Point>
size_t FanCorner(const CNcTaperCornerFan& fan, size_t count, size_t from, Point point) {
  auto over = [&](size_t m) { return point(m).DistanceTo(fan.corner) < kSamePoint; };
  for (const size_t start : {from, size_t{0}})
    for (size_t m = start; m < count; ++m)
      if (over(m)) {
        if (fan.arcStarts) return m;
        // An arc that ends at a closed contour's start ends at its last point.
        if (m == 0 && count > 1 && over(count - 1)) return count - 1;
        while (m + 1 < count && over(m + 1)) ++m;
        return m;
      }
  return count;
}

// Puts a short chord at each end of an arc of the contour (its points in `out`, made from segs
// with chords[i] chords each) where the corner there turns so that a face grown towards growSide
// (1 right of the way, -1 left) moves the corner out past the arc's end, and the wire, on
// wireSide (0 on the contour), goes round the corner outside: inside a corner a chord that short
// would stand between offsets that cross beyond it. Where the face, moved by lean towards
// growSide, moves the corner in along the arc instead, the arc gets a point where the moved
// corner comes to lie: the face's corner is then the crossing of its moved neighbour with the
// moved arc itself, not with a chord's line that stands off the arc there.
void AddEndChords(const std::vector<CAcGeCurve2d*>& segs, const std::vector<int>& chords, int growSide, int wireSide,
                  int plainSide, double lean, double comp, CAcGePoint2dArray& out,
                  std::vector<CNcTaperCornerFan>* fans) {
  const int n = static_cast<int>(out.GetSize());
  const bool closed = out[0].DistanceTo(out[n - 1]) < kSamePoint;
  std::vector<CAcGePoint2d> pts;
  pts.reserve(static_cast<size_t>(n) + 8);
  // Whether the way turning from `in` to `on` at a corner moves the grown face out past it, or
  // in along the arc.
  auto outward = [&](const CAcGeVector2d& in, const CAcGeVector2d& on) {
    const double cross = in.x * on.y - in.y * on.x;
    return growSide * cross > kEndChordTurn && wireSide * cross >= 0;
  };
  auto inward = [&](const CAcGeVector2d& in, const CAcGeVector2d& on) {
    const double cross = in.x * on.y - in.y * on.x;
    return lean != 0.0 && growSide * cross < -kEndChordTurn;
  };
  // Whether the wire goes inside the corner.
  auto inside = [&](const CAcGeVector2d& in, const CAcGeVector2d& on) {
    return wireSide * (in.x * on.y - in.y * on.x) < 0;
  };
  // The member before segs[i] and the one after it that add points, round a closed contour.
  auto neighbour = [&](size_t i, int dir) -> CAcGeCurve2d* {
    const size_t m = segs.size();
    size_t j = i;
    for (size_t walked = 0; walked < m; ++walked) {
      if (dir < 0) {
        if (j <= 1) {
          if (!closed) return nullptr;
          j = m;
        }
        --j;
      } else {
        if (j + 1 >= m) {
          if (!closed) return nullptr;
          j = 0;
        }
        ++j;
      }
      if (chords[j] != 0) return j == i ? nullptr : segs[j];
    }
    return nullptr;
  };
  const double g = growSide * lean;
  // The wire's side: the compensation's, or where the wire runs on a closed contour, the side
  // away from the part.
  const int side = wireSide != 0 ? wireSide : plainSide;
  // A corner of the arc `arc` at `at` gets a fan where its neighbour is a line and the arc bends
  // round the part, away from where the face grows (its centre on the other side), the wire
  // going round it on the side the face grows to.
  CAcGeArc2d* arc = nullptr;
  auto fannable = [&](CAcGeCurve2d* other, const CAcGePoint2d& at) {
    if (fans == nullptr || other == nullptr || arc == nullptr || lean == 0.0 || (side != 0 && side != growSide) ||
        dynamic_cast<CAcGeLine2d*>(other) == nullptr)
      return false;
    const CAcGeVector2d u = ArcTangent(*arc, at), c = arc->Center() - at;
    return (u.x * c.y - u.y * c.x) * growSide > 0.0;
  };
  // A corner where a line meets an arc that bends away from the part (its centre on the wire's
  // side), which the taper moves out past the arc's end: the derived face's corner is where the
  // moved line meets the moved arc, not a moved chord's line (whose run past the arc's end would
  // stand in the part, the arc bending away from it). It gets a fan whose wires all start from
  // the corner on the contour's face. Where the wire goes inside the corner they run between the
  // line's wall and the arc's (the part lies outside both); where it goes round the corner outside
  // (the part's corner between them), the wire to the crossing lies in the line's wall and each
  // one on from there within the arc's, whose moved circle holds the straight way from the corner.
  auto standingFan = [&](CAcGeCurve2d* other, const CAcGePoint2d& at, const CAcGeVector2d& in, const CAcGeVector2d& on) {
    if (fans == nullptr || other == nullptr || arc == nullptr || lean == 0.0 || side == 0 ||
        dynamic_cast<CAcGeLine2d*>(other) == nullptr)
      return false;
    const double cross = in.x * on.y - in.y * on.x;
    if (!(growSide * cross > kEndChordTurn)) return false;
    const CAcGeVector2d u = ArcTangent(*arc, at), c = arc->Center() - at;
    return (u.x * c.y - u.y * c.x) * side < 0.0;
  };
  // A compensated corner where a line meets an arc that bends round the part (its centre on the
  // side away from the wire) gets an inward fan where the taper moves the corner in along the arc
  // and the wire goes inside the corner.
  auto bendsRound = [&](CAcGeCurve2d* other, const CAcGePoint2d& at) {
    if (fans == nullptr || other == nullptr || arc == nullptr || lean == 0.0 || wireSide == 0 || !(comp > 0.0) ||
        dynamic_cast<CAcGeLine2d*>(other) == nullptr)
      return false;
    const CAcGeVector2d u = ArcTangent(*arc, at), c = arc->Center() - at;
    return (u.x * c.y - u.y * c.x) * wireSide > 0.0;
  };
  // The wire's side at a corner where a line meets the arc that bends round the part, for an
  // inward fan or a pivot: the compensation's side, or, where the wire runs on the contour, the
  // side away from the arc's centre (the part taken on the arc's inside, as for the fans). 0 where
  // the arc does not bend round the part.
  auto roundSide = [&](CAcGeCurve2d* other, const CAcGePoint2d& at) {
    if (wireSide != 0) return bendsRound(other, at) ? wireSide : 0;
    if (fans == nullptr || other == nullptr || arc == nullptr || lean == 0.0 ||
        dynamic_cast<CAcGeLine2d*>(other) == nullptr)
      return 0;
    const CAcGeVector2d u = ArcTangent(*arc, at), c = arc->Center() - at;
    const double turn = u.x * c.y - u.y * c.x;
    const int away = turn > 0.0 ? 1 : (turn < 0.0 ? -1 : 0);
    // An arc whose centre lies on the wire's side bends away from the part.
    return plainSide != 0 && away != plainSide ? 0 : away;
  };
  // The wire's side at a corner where a line meets the arc that bends away from the part (its
  // centre on the wire's side), for a pivot where the wire goes round the corner outside; 0 where
  // the arc bends round the part.
  auto awaySide = [&](CAcGeCurve2d* other, const CAcGePoint2d& at) {
    if (fans == nullptr || other == nullptr || arc == nullptr || lean == 0.0 || side == 0 ||
        dynamic_cast<CAcGeLine2d*>(other) == nullptr)
      return 0;
    const CAcGeVector2d u = ArcTangent(*arc, at), c = arc->Center() - at;
    return (u.x * c.y - u.y * c.x) * side < 0.0 ? side : 0;
  };
  const double bowAllowed = wireSide != 0 ? kPivotBow : kPlainPivotBow;
  // Whether the corner turning from `in` to `on` is one the wire on `side` goes round outside.
  auto outside = [](int side, const CAcGeVector2d& in, const CAcGeVector2d& on) {
    return side * (in.x * on.y - in.y * on.x) >= 0;
  };
  // There, where the wire goes inside the corner, its compensated point on either face stands
  // over the arc where the members moved by the compensation (and the taper) cross: the arc gets
  // a point there too, so that the offset of the chord the wire's corner stands on is the offset
  // of the arc itself.
  std::vector<double> feet;
  if (wireSide != 0 && comp > 0.0) {
    feet.push_back(wireSide * comp);
    if (lean != 0.0) feet.push_back(g + wireSide * comp);
  }
  int at = 1;  // the index in out of the point each segment's points start after
  pts.push_back(out[0]);
  for (size_t i = 1; i < segs.size(); ++i) {
    if (chords[i] == 0) continue;
    const int first = at, last = at + chords[i] - 1;  // the segment's points in out
    arc = dynamic_cast<CAcGeArc2d*>(segs[i]);
    double length = 0.0;
    if (arc != nullptr) segs[i]->GetLength(length);
    const bool fits = arc != nullptr && chords[i] >= 2 && last < n && length / chords[i] > 4 * kEndChord;
    double t0 = 0.0, t1 = 0.0;
    if (fits) {
      arc->GetStartParam(t0);
      arc->GetEndParam(t1);
    }
    const double end = fits ? kEndChord / length : 0.0;
    const double step = (t1 - t0) / chords[i], near = fits ? kShortestChord / length * (t1 - t0) : 0.0;
    // Extra points of the arc at their parameters. A landing off the arc, or within a short chord
    // of a point the arc has, adds nothing.
    std::vector<double> keep;
    auto land = [&](double t) {
      if (!(t > t0 + near && t < t1 - near)) return;
      if (std::fabs(t - (t0 + std::round((t - t0) / step) * step)) < near) return;
      keep.push_back(t);
    };
    if (fits) {
      const CAcGePoint2d& start = out[first - 1];
      const int before = first - 1 > 0 ? first - 2 : (closed ? n - 2 : -1);
      if (before >= 0) {
        const CAcGeVector2d in = Unit(start - out[before]), on = ArcTangent(*arc, start);
        CAcGeCurve2d* other = neighbour(i, -1);
        if (standingFan(other, start, in, on)) {
          if (AddCornerFan(*arc, other, start, g, true, side, *fans)) fans->back().standing = true;
        } else if (outward(in, on) &&
                   !(fannable(other, start) && AddCornerFan(*arc, other, start, g, true, wireSide, *fans)))
          keep.push_back(t0 + end * (t1 - t0));
        if (other != nullptr) {
          if (inward(in, on)) {
            land(LandingParam(*arc, other, start, g));
            if (const int side = roundSide(other, start); side != 0 && !outside(side, in, on))
              AddInwardFan(*arc, other, start, g, true, side, *fans);
            else if (side != 0)
              AddPivotCorner(*arc, other, start, g, true, side, bowAllowed, *fans);
            else if (const int away = awaySide(other, start); away != 0 && outside(away, in, on))
              AddPivotCorner(*arc, other, start, g, true, away, bowAllowed, *fans, true);
            if (inside(in, on))
              for (const double foot : feet) land(LandingParam(*arc, other, start, foot));
          }
        }
      }
      const CAcGePoint2d& stop = out[last];
      const int after = last + 1 < n ? last + 1 : (closed ? 1 : -1);
      if (after >= 0) {
        const CAcGeVector2d on = ArcTangent(*arc, stop), next = Unit(out[after] - stop);
        CAcGeCurve2d* other = neighbour(i, 1);
        if (standingFan(other, stop, on, next)) {
          if (AddCornerFan(*arc, other, stop, g, false, side, *fans)) fans->back().standing = true;
        } else if (outward(on, next) &&
                   !(fannable(other, stop) && AddCornerFan(*arc, other, stop, g, false, wireSide, *fans)))
          keep.push_back(t1 - end * (t1 - t0));
        if (other != nullptr) {
          if (inward(on, next)) {
            land(LandingParam(*arc, other, stop, g));
            if (const int side = roundSide(other, stop); side != 0 && !outside(side, on, next))
              AddInwardFan(*arc, other, stop, g, false, side, *fans);
            else if (side != 0)
              AddPivotCorner(*arc, other, stop, g, false, side, bowAllowed, *fans);
            else if (const int away = awaySide(other, stop); away != 0 && outside(away, on, next))
              AddPivotCorner(*arc, other, stop, g, false, away, bowAllowed, *fans, true);
            if (inside(on, next))
              for (const double foot : feet) land(LandingParam(*arc, other, stop, foot));
          }
        }
      }
    }
    std::sort(keep.begin(), keep.end());
    // Of extra points within a short chord of each other the first stays.
    keep.erase(std::unique(keep.begin(), keep.end(), [&](double a, double b) { return b - a < near; }), keep.end());
    size_t x = 0;
    CAcGePoint2d p;
    for (int k = first; k <= last && k < n; ++k) {
      // The arc's point k holds parameter t0 + (k - first + 1) step (the last one its end).
      const double tk = k == last ? t1 : t0 + (k - first + 1) * step;
      for (; x < keep.size() && keep[x] < tk; ++x)
        if (arc->GetPointAtParam(keep[x], p)) pts.push_back(p);
      pts.push_back(out[k]);
    }
    at = last + 1;
  }
  out.SetSize(static_cast<int>(pts.size()));
  for (size_t k = 0; k < pts.size(); ++k) out[static_cast<int>(k)] = pts[k];
}

// The side of a closed contour the wire runs on without a compensation (1 right of the way, -1
// left), from twice its signed area: outside an outline, inside an inner hole; 0 without area.
int PlainWireSide(double twice, bool inner) { return twice == 0 ? 0 : ((twice > 0) == !inner ? 1 : -1); }

// The list owns its pieces for the build.
struct OwnedContourList : CNcTaperContourList {
  ~OwnedContourList() {
    for (POSITION pos = GetHeadPosition(); pos;) delete GetNext(pos);
  }
};

CNcTrack4AxisNode* LastRecord(CNcTrack4Axis* t) { return t->m_nodes.GetTail(); }
}  // namespace

bool CNcCmdPath4Axis::ContourOf(CAcDbPath& path, CAcGePoint2dArray& out, int growSide, int wireSide, double lean,
                                double comp, std::vector<CNcTaperCornerFan>* fans, bool inner) {
  out.RemoveAll();
  const std::vector<CAcGeCurve2d*> segs = Segments(path);
  if (segs.empty()) return false;
  // Each segment's chord count, counted first so that the array is sized once: 0 skips a short
  // segment, 1 takes only its end point, n an arc's n - 1 inner points and its end point.
  std::vector<int> chords(segs.size(), 0);
  int total = 1;
  for (size_t i = 1; i < segs.size(); ++i) {
    CAcGeCurve2d* seg = segs[i];
    double length = 0.0;
    seg->GetLength(length);
    if (dynamic_cast<CAcGeLine2d*>(seg) != nullptr) {
      if (length >= kShortestSegment) chords[i] = 1;
    } else if (auto* arc = dynamic_cast<CAcGeArc2d*>(seg)) {
      const double r = arc->GetRadius();
      if (r < kSmallestArcRadius) {
        chords[i] = 1;
      } else if (length >= kShortestSegment) {
        const double s = std::max(2.0 * std::acos(1.0 - kChordError / r) * r, kShortestChord);
        chords[i] = std::max(1, static_cast<int>(std::ceil(length / s)));
      }
    }
    total += chords[i];
  }
  out.SetSize(total);
  CAcGePoint2d p;
  segs[0]->GetEndPoint(p);  // the cut point, where the lead-in line ends
  int at = 0;
  out[at++] = p;
  for (size_t i = 1; i < segs.size(); ++i) {
    if (chords[i] == 0) continue;
    if (auto* arc = dynamic_cast<CAcGeArc2d*>(segs[i])) {
      double t0 = 0.0, t1 = 0.0;
      arc->GetStartParam(t0);
      arc->GetEndParam(t1);
      const int n = chords[i];
      for (int k = 1; k < n; ++k)
        if (arc->GetPointAtParam(t0 + k * (t1 - t0) / n, p)) out[at++] = p;
    }
    segs[i]->GetEndPoint(p);
    out[at++] = p;
  }
  // A point the arc could not give leaves its place unused (and the arcs' points then unknown to
  // the end chords).
  const bool whole = at == total;
  out.SetSize(at);
  // Without a compensation the wire runs on a closed contour on the side away from the part:
  // outside an outline, inside an inner hole.
  int plainSide = 0;
  if (wireSide == 0 && at >= 3 && out[0].DistanceTo(out[at - 1]) < kSamePoint) {
    double twice = 0;
    for (int k = 0; k + 1 < at; ++k) twice += out[k].x * out[k + 1].y - out[k + 1].x * out[k].y;
    plainSide = PlainWireSide(twice, inner);
  }
  if (growSide != 0 && whole && out.GetSize() >= 3)
    AddEndChords(segs, chords, growSide, wireSide, plainSide, lean, comp, out, fans);
  return out.GetSize() >= 2;
}

void CNcCmdPath4Axis::CopyParameters() {
  m_nTimes = m_pPath->m_GY_nTimes;
  for (int i = 0; i < kNcTaperMaxPasses; ++i) std::memcpy(m_param[i].Bytes(), m_pPath->m_GY_oTrackParam[i].Bytes(), sizeof(CTrackParam));
  // Each pass runs at the wire offset plus its own allowance and those of the passes after it.
  double sum = 0.0;
  for (int i = m_nTimes; i >= 0; --i) {
    sum += double{m_param[i].m_doOffset};
    m_passOffset[i] = m_pPath->m_GY_doOffset + sum;
  }
}

NcTaperBuildError CNcCmdPath4Axis::MakePairs(CNcTaperNodeList& pairs) {
  const int mode = m_pPath->m_zd_n4AxisType;
  if (mode == 0) {
    if (m_pUpper == nullptr || m_pLower == nullptr) return NcTaperBuildError::kNoPath;
    m_pUpper->GetGePath()->GetStartPoint(m_ptUpperStart);
    m_pLower->GetGePath()->GetStartPoint(m_ptLowerStart);
    OwnedContourList upper, lower;
    upper.AddTail(new CAcGePointArrayPair);
    lower.AddTail(new CAcGePointArrayPair);
    if (!ContourOf(*m_pUpper, upper.GetHead()->m_points) || !ContourOf(*m_pLower, lower.GetHead()->m_points))
      return NcTaperBuildError::kContour;
    SplitAtSyncRecords(*m_pUpper, upper);
    SplitAtSyncRecords(*m_pLower, lower);
    // Without sync points the two shapes are matched corner to corner.
    if (m_pUpper->GetGePath()->GetRecordCount() == 0) {
      const std::vector<CAcGePoint2d> cu = Corners(*m_pUpper), cl = Corners(*m_pLower);
      if (cu.size() == cl.size()) {
        upper.SplitAtPoints(cu);
        lower.SplitAtPoints(cl);
      }
    }
    if (upper.GetCount() != lower.GetCount()) return NcTaperBuildError::kPieceCount;
    for (POSITION pu = upper.GetHeadPosition(), pl = lower.GetHeadPosition(); pu && pl;)
      pairs.AddMatchedPairs(*upper.GetNext(pu), *lower.GetNext(pl));
    return NcTaperBuildError::kNone;
  }
  if (mode != 1) return NcTaperBuildError::kParameters;
  if (m_pLower == nullptr) return NcTaperBuildError::kNoPath;
  m_pLower->GetGePath()->GetStartPoint(m_ptLowerStart);
  m_ptUpperStart = m_ptLowerStart;
  CAcGePointArrayPair piece;
  const double angle = m_pPath->m_zd_doAngle;
  const int wireSide = m_pPath->m_GY_nOffsetType == 0 ? 0 : (m_pPath->m_GY_nOffsetType == kNcSideLeft ? -1 : 1);
  // How far the taper moves the derived face from the contour (towards the other side for a
  // negative height), the angle held to +-45 degrees as the pairs hold it.
  const double lean = std::tan(std::min(45.0, std::fabs(angle)) * kAcGePi / 180.0) * m_pPath->m_zd_doh;
  if (!ContourOf(*m_pLower, piece.m_points, angle > 0 ? 1 : (angle < 0 ? -1 : 0), wireSide, lean,
                 wireSide != 0 ? m_passOffset[0] : 0.0, &m_fans, m_pPath->m_GY_bIsNeiKong != 0))
    return NcTaperBuildError::kContour;
  if (!pairs.AddConstantTaperPairs(piece, m_pPath->m_zd_doAngle, m_pPath->m_zd_doh)) return NcTaperBuildError::kContour;
  ApplyCornerFans(m_fans, m_pPath->m_zd_doh >= 0.0, pairs);
  return NcTaperBuildError::kNone;
}

void CNcCmdPath4Axis::StandFansClear(const std::vector<CNcTaperCornerFan>& fans, bool lower, double d,
                                     CNcTaperChain& pass) {
  if (!(d >= 0.0)) return;
  const std::vector<CAcGeTaperNode*> v = Nodes(pass);
  const size_t n = v.size();
  CAcGePoint2d CAcGeTaperNode::*contour = lower ? &CAcGeTaperNode::m_ptLower : &CAcGeTaperNode::m_ptUpper;
  size_t cursor = 0;
  for (const CNcTaperCornerFan& fan : fans) {
    if (fan.pivot || fan.standing || n < 2) continue;
    // The face that holds the apex: the contour's where the corner moves out past the arc, the
    // derived one where it moves in along it.
    const bool onLower = fan.inward ? !lower : lower;
    double(CAcGeTaperNode::*point)[2] = onLower ? &CAcGeTaperNode::m_doLower1 : &CAcGeTaperNode::m_doUpper1;
    double(CAcGeTaperNode::*second)[2] = onLower ? &CAcGeTaperNode::m_doLower2 : &CAcGeTaperNode::m_doUpper2;
    INT CAcGeTaperNode::*state = onLower ? &CAcGeTaperNode::m_nLowerState : &CAcGeTaperNode::m_nUpperState;
    auto set = [&](CAcGeTaperNode* x, const CAcGePoint2d& p) {
      x->*state = 1;
      (x->*point)[0] = (x->*second)[0] = p.x;
      (x->*point)[1] = (x->*second)[1] = p.y;
    };
    // That face's line and arc, moved by the taper (on the derived face) and by d to the wire's side.
    const double shift = (fan.inward ? fan.move : 0.0) + fan.wireSide * d;
    const CAcGePoint2d on = fan.corner + CAcGeVector2d(fan.along.y * shift, -fan.along.x * shift);
    const double radius = (fan.corner + CAcGeVector2d(fan.tangent.y * shift, -fan.tangent.x * shift)).DistanceTo(fan.centre);
    // The apex: where that line meets the tangent of that arc towards the other face's corner.
    const double slope = fan.along.x * fan.towards.x + fan.along.y * fan.towards.y;
    if (std::fabs(slope) < 1e-6) continue;
    const CAcGeVector2d rel = on - fan.centre;
    const double t = (radius - (rel.x * fan.towards.x + rel.y * fan.towards.y)) / slope;
    const CAcGePoint2d apex = on + CAcGeVector2d(fan.along.x * t, fan.along.y * t);
    // The fan's nodes, from the corner's on along the arc; the last one's wire goes on to the arc.
    // The fans come in the contour's order: each corner is looked for from the one before.
    const size_t corner = FanCorner(fan, n, cursor, [&](size_t m) { return v[m]->*contour; });
    if (corner == n) continue;
    cursor = corner;
    std::vector<size_t> run{corner};
    bool ended = false;  // the pass ends within the run
    CAcGeVector2d onArc = fan.towards;
    if (fan.inward) {
      // The contour's nodes over the arc from its corner up to where the derived face's corner
      // lands, in the arc's direction from the centre.
      const CAcGeVector2d landing = Unit(fan.landed - fan.centre);
      const double reach = std::acos(std::clamp(landing.x * fan.towards.x + landing.y * fan.towards.y, -1.0, 1.0));
      // An arc that ends at the start of a closed contour whose boss is cut off runs on from the
      // end of the pass that starts there; where the pass ends within the run (the boss's passes
      // end at the corner), its last node stands over the arc short of the landing too. A node
      // where the boss was cut off lies on the arc's chord.
      for (size_t m = corner; run.size() < n;) {
        if (fan.arcStarts ? m + 1 >= n : (m == 0 && corner != 0)) {
          ended = true;
          break;
        }
        m = fan.arcStarts ? m + 1 : (m == 0 ? n - 1 : m - 1);
        const CAcGeVector2d r = (v[m]->*contour) - fan.centre;
        if (std::fabs(r.Length() - fan.radius) > kChordError) break;
        const CAcGeVector2d u = Unit(r);
        if (std::acos(std::clamp(u.x * fan.towards.x + u.y * fan.towards.y, -1.0, 1.0)) > reach + 1e-6) break;
        run.push_back(m);
      }
      onArc = landing;
    } else {
      for (size_t k = 1; k < fan.face.size(); ++k) {
        const size_t m = fan.arcStarts ? corner + k : corner - k;
        if (m >= n) break;
        run.push_back(m);
      }
      if (run.size() != fan.face.size()) continue;
      onArc = Unit(fan.corner - fan.centre);
    }
    // The pass that starts at the corner where the arc ends begins with the corner's wire.
    if (fan.inward && !fan.arcStarts && corner == 0 && run.size() == 1) set(v[0], apex);
    if (run.size() < 2) continue;
    for (size_t k = 0; k + 1 < run.size(); ++k) set(v[run[k]], apex);
    if (ended) set(v[run.back()], apex);
    // The wire on to the arc: where the wire goes round the corner outside, square to the arc
    // at its corner (the corner the compensation gave lies on the line, from which the face
    // would run back over itself); inside the corner it keeps the crossing of the offsets.
    if (fan.convex) set(v[run.back()], fan.centre + CAcGeVector2d(onArc.x * radius, onArc.y * radius));
  }
}

void CNcCmdPath4Axis::ApplyCornerFans(const std::vector<CNcTaperCornerFan>& fans, bool upper, CNcTaperNodeList& pairs) {
  auto contour = [&](const tagNcTaperPointPair* p) {
    return upper ? CAcGePoint2d(p->m_doLowerX, p->m_doLowerY) : CAcGePoint2d(p->m_doUpperX, p->m_doUpperY);
  };
  auto put = [&](tagNcTaperPointPair* p, const CAcGePoint2d& face) {
    (upper ? p->m_doUpperX : p->m_doLowerX) = face.x;
    (upper ? p->m_doUpperY : p->m_doLowerY) = face.y;
  };
  // The pairs in order, and where each stands in the list.
  std::vector<POSITION> where;
  where.reserve(static_cast<size_t>(pairs.GetCount()));
  for (POSITION pos = pairs.GetHeadPosition(); pos; pairs.GetNext(pos)) where.push_back(pos);
  const size_t count = where.size();
  // The fans come in the contour's order: each corner is looked for from the one before (the pairs
  // put in for a fan come after its corner, or just before it).
  size_t cursor = 0;
  for (const CNcTaperCornerFan& fan : fans) {
    if (fan.face.size() < 2) continue;
    const size_t found = FanCorner(fan, count, cursor, [&](size_t m) { return contour(pairs.GetAt(where[m])); });
    if (found == count) continue;
    cursor = found + 1;
    POSITION at = where[found];
    tagNcTaperPointPair* corner = pairs.GetAt(at);
    put(corner, fan.arcStarts ? fan.face.front() : fan.face.back());
    // At a closed contour's start the first pair and the last both stand over the corner: the one
    // the fan does not start from takes the crossing too, so that the pass starts and ends there.
    const size_t twin = found == 0 ? count - 1 : (found == count - 1 ? 0 : count);
    if (twin < count && twin != found && contour(pairs.GetAt(where[twin])).DistanceTo(fan.corner) < kSamePoint)
      put(pairs.GetAt(where[twin]), fan.arcStarts ? fan.face.front() : fan.face.back());
    const size_t n = fan.face.size();
    for (size_t k = 1; k < n; ++k) {
      auto* p = new tagNcTaperPointPair(*corner);
      if (fan.arcStarts) {
        put(p, fan.face[k]);
        at = pairs.InsertAfter(at, p);
      } else {
        put(p, fan.face[n - 1 - k]);
        at = pairs.InsertBefore(at, p);
      }
    }
  }
}

void CNcCmdPath4Axis::PivotCorners(const std::vector<CNcTaperCornerFan>& fans, bool upper, double d,
                                   CNcTaperChain& pass) {
  if (!(d >= 0.0) || std::none_of(fans.begin(), fans.end(), [](const CNcTaperCornerFan& f) { return f.pivot; })) return;
  // A record's point on the contour's face and on the derived one.
  auto contour = [&](const CNcTrack4AxisNode* r) {
    return upper ? CAcGePoint2d(r->m_doLowerX, r->m_doLowerY) : CAcGePoint2d(r->m_doUpperX, r->m_doUpperY);
  };
  auto derived = [&](const CNcTrack4AxisNode* r) {
    return upper ? CAcGePoint2d(r->m_doUpperX, r->m_doUpperY) : CAcGePoint2d(r->m_doLowerX, r->m_doLowerY);
  };
  auto put = [&](CNcTrack4AxisNode* r, const CAcGePoint2d& p) {
    (upper ? r->m_doUpperX : r->m_doLowerX) = p.x;
    (upper ? r->m_doUpperY : r->m_doLowerY) = p.y;
  };
  // The records in order (those put in for a pivot are not looked at again).
  std::vector<POSITION> where;
  where.reserve(static_cast<size_t>(pass.m_trackNodes.GetCount()));
  for (POSITION pos = pass.m_trackNodes.GetHeadPosition(); pos; pass.m_trackNodes.GetNext(pos)) where.push_back(pos);
  const size_t n = where.size();
  if (n < 2) return;
  auto at = [&](size_t k) { return pass.m_trackNodes.GetAt(where[k]); };
  // A record stands off its member by the compensation over the sine of the wire's inclination
  // square to it, a little more than d: within a quarter of d of that it stands on the member.
  const double slack = std::max(0.25 * d, kPivotSlack);
  // The pivots come in the contour's order: each corner is looked for from the one before.
  size_t cursor = 0;
  for (const CNcTaperCornerFan& fan : fans) {
    if (!fan.pivot) continue;
    const CAcGeVector2d right(fan.along.y, -fan.along.x);
    // The right of the arc's way lies away from its centre (1) or towards it (-1).
    const double outward = fan.tangent.y * fan.towards.x - fan.tangent.x * fan.towards.y > 0.0 ? 1.0 : -1.0;
    // How far round the arc from the corner (in the arc's way where it starts there, against it
    // where it ends there) the direction u from the centre lies.
    const double turning = (fan.towards.x * fan.tangent.y - fan.towards.y * fan.tangent.x > 0.0 ? 1.0 : -1.0) *
                           (fan.arcStarts ? 1.0 : -1.0);
    auto round = [&](const CAcGeVector2d& u) {
      return turning * std::atan2(fan.towards.x * u.y - fan.towards.y * u.x, fan.towards.x * u.x + fan.towards.y * u.y);
    };
    const double landing = round(Unit(fan.landed - fan.centre)), margin = kShortestChord / fan.radius;
    // On the line's offset beside the corner, on the arc's from the corner to a little past twice
    // as far round as the moved corner lands.
    auto onLine = [&](const CAcGePoint2d& q) {
      const CAcGeVector2d w = q - fan.corner;
      return w.Length() <= std::max(4.0 * d, slack) &&
             std::fabs(fan.wireSide * (w.x * right.x + w.y * right.y) - d) <= slack;
    };
    // The wire stands off the arc away from its centre, or towards it where the arc bends away
    // from the part.
    const double offArc = fan.radius + (fan.bendsAway ? -d : d);
    auto onArc = [&](const CAcGePoint2d& q) {
      const CAcGeVector2d w = q - fan.centre;
      if (!(std::fabs(w.Length() - offArc) <= slack)) return false;
      const double a = round(Unit(w));
      return a >= -margin && a <= 2.0 * landing + margin;
    };
    // The line's record at the corner, the arc's next to it (after it where the arc starts at the
    // corner, before it where it ends there).
    auto next = [&](size_t k) { return fan.arcStarts ? k + 1 : k - 1; };
    auto pivotsAt = [&](size_t k) {
      return (fan.arcStarts ? k + 1 < n : k > 0) && onLine(contour(at(k))) && onArc(contour(at(next(k)))) &&
             !onLine(contour(at(next(k))));
    };
    // The arc's records from m on, away from the corner, take the arc's own move on the derived
    // face.
    auto moveAlongArc = [&](size_t m) {
      for (;; m = next(m)) {
        CNcTrack4AxisNode* r = at(m);
        const CAcGePoint2d q = contour(r);
        if (!onArc(q) || onLine(q)) break;
        const CAcGeVector2d u = Unit(q - fan.centre);
        const CAcGePoint2d moved = q + CAcGeVector2d(outward * fan.move * u.x, outward * fan.move * u.y);
        // Past the landing, up to the first record that stands where its move puts it already (the
        // merges beside the moved corner may have drawn a few more off it).
        if (round(u) > landing + margin && moved.DistanceTo(derived(r)) <= kPivotSlack) break;
        put(r, moved);
        if (fan.arcStarts ? m + 1 >= n : m == 0) break;
      }
    };
    size_t k = n;
    for (const size_t from : {cursor, size_t{0}}) {
      for (size_t m = from; m < n && k == n; ++m)
        if (pivotsAt(m)) k = m;
      if (k != n) break;
    }
    if (k == n) {
      // A closed contour's pass that ends on the arc short of the corner (starts on it past the
      // corner), the corner's records in the pass after it (before it): its records over the
      // arc within the moved corner's reach move with the arc.
      const size_t end = fan.arcStarts ? 0 : n - 1;
      const CAcGePoint2d q = contour(at(end));
      if (onArc(q) && !onLine(q) && round(Unit(q - fan.centre)) <= landing + margin) moveAlongArc(end);
      continue;
    }
    cursor = k + 1;
    CNcTrack4AxisNode* line = at(k);
    const CAcGePoint2d atLine = contour(line) + CAcGeVector2d(fan.move * right.x, fan.move * right.y);
    put(line, atLine);
    moveAlongArc(next(k));
    if (fan.bendsAway) {
      // The arc bends away from the part: the corner's line runs on at the derived face past the
      // line's own moved end to where it meets the moved arc, and the arc's moved circle runs on
      // back past that crossing to over the corner. The contour's face stands at the line's
      // corner while the derived face runs on along the moved line to the crossing and back
      // across to the moved arc over the corner, from where the wire follows the arc's cone.
      const double top = offArc + outward * fan.move;
      passclear::CrossingPoint x[2];
      const int count = passclear::LineCircleCrossings(atLine.x, atLine.y, fan.along.x, fan.along.y, fan.centre.x,
                                                       fan.centre.y, top, 0.0, x);
      if (count == 0) continue;
      const CAcGePoint2d x0(x[0].x, x[0].y), x1(x[1].x, x[1].y);
      const CAcGePoint2d crossing = x0.DistanceTo(fan.landed) <= x1.DistanceTo(fan.landed) ? x0 : x1;
      const CAcGePoint2d over = fan.centre + CAcGeVector2d(fan.towards.x * top, fan.towards.y * top);
      auto* across = new CNcTrack4AxisNode(*line);
      put(across, crossing);
      auto* back = new CNcTrack4AxisNode(*line);
      put(back, over);
      if (fan.arcStarts) {
        pass.m_trackNodes.InsertAfter(where[k], back);
        pass.m_trackNodes.InsertAfter(where[k], across);
      } else {
        pass.m_trackNodes.InsertBefore(where[k], back);
        pass.m_trackNodes.InsertBefore(where[k], across);
      }
      continue;
    }
    // The wire pivots: the contour's face goes round the corner onto the arc under the line's
    // derived point, then the derived face moves on to the arc's.
    auto* pivot = new CNcTrack4AxisNode(*at(next(k)));
    put(pivot, atLine);
    if (fan.arcStarts)
      pass.m_trackNodes.InsertAfter(where[k], pivot);
    else
      pass.m_trackNodes.InsertBefore(where[k], pivot);
  }
}

void CNcCmdPath4Axis::LeanFans(const std::vector<CNcTaperCornerFan>& fans, bool upper, double d, CNcTaperChain& pass) {
  if (!(d >= 0.0)) return;
  auto contour = [&](const CNcTrack4AxisNode* r) {
    return upper ? CAcGePoint2d(r->m_doLowerX, r->m_doLowerY) : CAcGePoint2d(r->m_doUpperX, r->m_doUpperY);
  };
  auto derived = [&](const CNcTrack4AxisNode* r) {
    return upper ? CAcGePoint2d(r->m_doUpperX, r->m_doUpperY) : CAcGePoint2d(r->m_doLowerX, r->m_doLowerY);
  };
  auto putContour = [&](CNcTrack4AxisNode* r, const CAcGePoint2d& p) {
    (upper ? r->m_doLowerX : r->m_doUpperX) = p.x;
    (upper ? r->m_doLowerY : r->m_doUpperY) = p.y;
  };
  auto putDerived = [&](CNcTrack4AxisNode* r, const CAcGePoint2d& p) {
    (upper ? r->m_doUpperX : r->m_doLowerX) = p.x;
    (upper ? r->m_doUpperY : r->m_doLowerY) = p.y;
  };
  std::vector<POSITION> where;
  for (POSITION pos = pass.m_trackNodes.GetHeadPosition(); pos; pass.m_trackNodes.GetNext(pos)) where.push_back(pos);
  const size_t n = where.size();
  if (n < 3) return;
  auto at = [&](size_t k) { return pass.m_trackNodes.GetAt(where[k]); };
  const double slack = std::max(0.25 * d, kPivotSlack);
  // The fans that lean: each with the moved arc's circle at the derived face (the wire's offset
  // included) and how far from its corner its point on the contour's face may stand (out along
  // the line from the corner up to the arc's tangent towards the derived face's corner, and off it
  // by the compensation), in square cells of the largest of those reaches about their corners.
  struct Lean {
    const CNcTaperCornerFan* fan;
    double top, reach;
    bool done;
  };
  std::vector<Lean> leans;
  double cell = 0.0;
  for (const CNcTaperCornerFan& fan : fans) {
    if (fan.inward || fan.pivot || fan.standing || !fan.convex || fan.face.size() < 2) continue;
    // A line shorter than the way from the corner to where the moved members cross (a narrow
    // notch's wall, the notch closing between the faces and gone across) is no flank to lean on.
    if (fan.lineLength < fan.landed.DistanceTo(fan.corner)) continue;
    const double reach = fan.face.front().DistanceTo(fan.corner) + 2.0 * d + slack;
    leans.push_back({&fan, fan.face.front().DistanceTo(fan.centre) + d, reach, false});
    cell = std::max(cell, reach);
  }
  if (leans.empty() || !(cell > 0.0)) return;
  auto key = [&](double v) { return static_cast<long long>(std::floor(v / cell)); };
  std::map<std::pair<long long, long long>, std::vector<size_t>> cells;
  for (size_t f = 0; f < leans.size(); ++f)
    cells[{key(leans[f].fan->corner.x), key(leans[f].fan->corner.y)}].push_back(f);
  // The fan of a corner: records standing at one point of the contour's face near the corner,
  // the derived face on the moved circle, the line's record first (last where the arc ends at the
  // corner).
  auto onTop = [&](const Lean& lean, const CAcGePoint2d& q) {
    return std::fabs(q.DistanceTo(lean.fan->centre) - lean.top) <= slack;
  };
  // The fan whose records start at record k, and the last of them; leans.size() where none does.
  // Of the fans of one arc's two corners (the same circle) it is the one whose crossing the line's
  // record stands nearest.
  auto fanAt = [&](size_t k, size_t& last) {
    const CAcGePoint2d c = contour(at(k)), up = derived(at(k));
    size_t best = leans.size();
    double nearest = 0.0;
    for (long long x = key(c.x) - 1; x <= key(c.x) + 1; ++x)
      for (long long y = key(c.y) - 1; y <= key(c.y) + 1; ++y) {
        const auto it = cells.find({x, y});
        if (it == cells.end()) continue;
        for (const size_t f : it->second) {
          const Lean& lean = leans[f];
          if (lean.done || c.DistanceTo(lean.fan->corner) > lean.reach || !onTop(lean, up)) continue;
          size_t end = k;
          while (end + 1 < n && contour(at(end + 1)).DistanceTo(c) < kNoDirection && onTop(lean, derived(at(end + 1))))
            ++end;
          if (end == k) continue;
          const CNcTaperCornerFan& fan = *lean.fan;
          const CAcGePoint2d crossing = fan.arcStarts ? fan.face.front() : fan.face.back();
          const double off = derived(at(fan.arcStarts ? k : end)).DistanceTo(crossing);
          if (best == leans.size() || off < nearest) best = f, nearest = off, last = end;
        }
      }
    return best;
  };
  for (size_t k = 0; k + 1 < n; ++k) {
    size_t last = k;
    const size_t f = fanAt(k, last);
    if (f == leans.size()) continue;
    Lean& lean = leans[f];
    lean.done = true;
    const CNcTaperCornerFan& fan = *lean.fan;
    const CAcGePoint2d c = contour(at(k));
    const CAcGeVector2d right(fan.along.y, -fan.along.x);
    const double bottom = lean.top - std::fabs(fan.move);
    const size_t line = fan.arcStarts ? k : last;
    CNcTrack4AxisNode* lineRec = at(line);
    const CAcGePoint2d crossing = derived(lineRec);
    // Each fan record's contour point goes under its derived one on the arc's circle.
    for (size_t m = k; m <= last; ++m) {
      if (m == line) continue;
      const CAcGeVector2d u = Unit(derived(at(m)) - fan.centre);
      putContour(at(m), fan.centre + CAcGeVector2d(u.x * bottom, u.y * bottom));
    }
    // The line's last wire keeps the line's move; the contour's face runs on along the line
    // to under the crossing, then across to the arc's circle under it.
    const CAcGeVector2d u = Unit(crossing - fan.centre);
    auto* along = new CNcTrack4AxisNode(*lineRec);
    putContour(along, crossing + CAcGeVector2d(-fan.move * right.x, -fan.move * right.y));
    auto* under = new CNcTrack4AxisNode(*lineRec);
    putContour(under, fan.centre + CAcGeVector2d(u.x * bottom, u.y * bottom));
    putDerived(lineRec, c + CAcGeVector2d(fan.move * right.x, fan.move * right.y));
    if (fan.arcStarts) {
      pass.m_trackNodes.InsertAfter(where[line], under);
      pass.m_trackNodes.InsertAfter(where[line], along);
    } else {
      pass.m_trackNodes.InsertBefore(where[line], under);
      pass.m_trackNodes.InsertBefore(where[line], along);
    }
    k = last;
  }
}

NcTaperBuildError CNcCmdPath4Axis::CutBoss() {
  const bool onTop = m_pPath->m_GY_bTaiJieIsOnTop != 0;
  double d = m_pPath->m_GY_doTaiJie;
  CAcGeTaperNodeList& main = m_main.m_nodes;
  CAcGeTaperNodeList& boss = m_boss.m_nodes;
  for (;;) {
    if (d < kNoBoss) {
      if (!boss.IsEmpty()) boss.AddHead(main.GetTail()->Clone());
      return NcTaperBuildError::kNone;
    }
    if (main.GetCount() < 2) return NcTaperBuildError::kBossLength;
    CAcGeTaperNode* last = main.GetTail();
    POSITION before = main.GetTailPosition();
    main.GetPrev(before);
    CAcGeTaperNode* prev = main.GetAt(before);
    const double c = Surface(last, onTop).DistanceTo(Surface(prev, onTop));
    if (std::fabs(c - d) <= kNoBoss) {
      main.RemoveTail();
      boss.AddHead(last);
      boss.AddHead(prev->Clone());
      return NcTaperBuildError::kNone;
    }
    if (d < c) {
      const double f = d / c;
      CAcGeTaperNode* cut = last->Clone();
      cut->m_ptUpper = last->m_ptUpper + CAcGeVector2d((prev->m_ptUpper.x - last->m_ptUpper.x) * f,
                                                       (prev->m_ptUpper.y - last->m_ptUpper.y) * f);
      cut->m_ptLower = last->m_ptLower + CAcGeVector2d((prev->m_ptLower.x - last->m_ptLower.x) * f,
                                                       (prev->m_ptLower.y - last->m_ptLower.y) * f);
      main.RemoveTail();
      boss.AddHead(last);
      main.AddTail(cut);
      boss.AddHead(cut->Clone());
      return NcTaperBuildError::kNone;
    }
    main.RemoveTail();
    boss.AddHead(last);
    d -= c;
  }
}

void CNcCmdPath4Axis::MakePassChains() {
  const int side = m_pPath->m_GY_nOffsetType;
  if (side == 0) {
    m_nTimes = 0;
    // The wire's side of a closed contour: outside an outline, inside a hole.
    double twice = 0;
    const std::vector<CAcGeTaperNode*> ring = Nodes(m_main);
    for (size_t i = 0; i < ring.size(); ++i) {
      const CAcGePoint2d &a = ring[i]->m_ptLower, &b = ring[(i + 1) % ring.size()]->m_ptLower;
      twice += a.x * b.y - b.x * a.y;
    }
    // An open chain tells no side.
    const std::vector<CAcGeTaperNode*> last = m_boss.m_nodes.IsEmpty() ? ring : Nodes(m_boss);
    const bool closed = !ring.empty() && ring.front()->m_ptLower.DistanceTo(last.back()->m_ptLower) < kSamePoint;
    const int wireSide = closed ? PlainWireSide(twice, m_pPath->m_GY_bIsNeiKong != 0) : 0;
    for (auto [pass, src] : {std::pair{&m_passMain[0], &m_main}, std::pair{&m_passBoss[0], &m_boss}}) {
      pass->AppendCopies(*src);
      CNcTaperChain::UseContourAsOffsets(*pass);
      // The wire on the contour goes round the corners the taper moves along an arc as a
      // compensated one does, at no distance.
      StandFansClear(m_fans, m_pPath->m_zd_doh >= 0.0, 0.0, *pass);
      pass->BuildTrackNodes();
      // A feature closed between the faces is gone across, as the compensated passes go.
      if (pass == &m_passMain[0]) m_main.CrossClosedFeatures(wireSide, *pass, m_boss.m_nodes.IsEmpty() ? nullptr : &m_boss);
      PivotCorners(m_fans, m_pPath->m_zd_doh >= 0.0, 0.0, *pass);
      LeanFans(m_fans, m_pPath->m_zd_doh >= 0.0, 0.0, *pass);
    }
    return;
  }
  // The results of the geometry, offset and loop steps are not needed: a node they cannot place
  // keeps its contour point.
  m_main.CalcNodeGeometry(m_pPath->m_zd_doh, side);
  if (!m_boss.m_nodes.IsEmpty()) m_boss.CalcNodeGeometry(m_pPath->m_zd_doh, side);
  for (int i = 0; i <= m_nTimes; ++i)
    for (auto [pass, src] : {std::pair{&m_passMain[i], &m_main}, std::pair{&m_passBoss[i], &m_boss}}) {
      pass->AppendCopies(*src);
      pass->CalcLowerOffsets(side, m_passOffset[i]);
      pass->CalcUpperOffsets(side, m_passOffset[i]);
      StandFansClear(m_fans, m_pPath->m_zd_doh >= 0.0, m_passOffset[i], *pass);
      pass->RemoveLowerLoops();
      pass->RemoveUpperLoops();
      pass->BuildTrackNodes();
    }
  ApplyLeadTrims();
  // The passes go across the mouths their wire cannot enter, on the boss's passes as well.
  const CAcGePoint2d threads[2] = {m_ptLowerStart, m_ptUpperStart};
  if (m_boss.m_nodes.IsEmpty())
    m_main.BridgeNarrowMouths(side, m_passMain, m_passOffset, m_nTimes + 1, threads);
  else
    m_main.BridgeNarrowMouths(side, m_passMain, m_passOffset, m_nTimes + 1, nullptr, &m_boss, m_passBoss);
  // Round the corners the taper moves in along an arc the wire goes round, the derived face keeps
  // clear of the part past the moved corner.
  for (int i = 0; i <= m_nTimes; ++i)
    for (CNcTaperChain* pass : {&m_passMain[i], &m_passBoss[i]}) {
      PivotCorners(m_fans, m_pPath->m_zd_doh >= 0.0, m_passOffset[i], *pass);
      LeanFans(m_fans, m_pPath->m_zd_doh >= 0.0, m_passOffset[i], *pass);
    }
  // An open chain's passes, each face fitted to the chain's ends at that face where the face
  // stands off it, as the wire's path of a plain or multi-pass open path is: the pass's end runs
  // on to touch the chain's end, and each face is cut back where the chain's other end comes near
  // it there.
  if (!m_bLowerClosed && !m_bUpperClosed && m_boss.m_nodes.IsEmpty()) FitOpenFaces();
}

void CNcCmdPath4Axis::NoteReversedEnds(bool upper) {
  m_reversedEnds.clear();
  const std::vector<CAcGeTaperNode*> v = Nodes(m_main);
  const size_t n = v.size();
  if (n < 3) return;
  auto derived = [&](size_t k) { return upper ? v[k]->m_ptUpper : v[k]->m_ptLower; };
  auto contour = [&](size_t k) { return upper ? v[k]->m_ptLower : v[k]->m_ptUpper; };
  if (derived(0).DistanceTo(derived(n - 1)) < kSamePoint && contour(0).DistanceTo(contour(n - 1)) < kSamePoint) return;
  for (const bool atStart : {true, false}) {
    const size_t a = atStart ? 0 : n - 2, b = a + 1;
    const CAcGeVector2d dC = contour(b) - contour(a), dD = derived(b) - derived(a);
    if (dC.Length() < kNoDirection || dD.Length() < kNoDirection || dC.x * dD.x + dC.y * dD.y >= 0.0) continue;
    m_reversedEnds.push_back({atStart, derived(atStart ? 0 : n - 1)});
  }
}

void CNcCmdPath4Axis::FitOpenFaces() {
  const std::vector<CAcGeTaperNode*> nodes = Nodes(m_main);
  // The chain at each face: the main chain's points there, points standing still dropped.
  std::vector<passclear::Piece> drawn[2];
  for (const bool upper : {false, true})
    for (size_t k = 1; k < nodes.size(); ++k) {
      const CAcGePoint2d a = upper ? nodes[k - 1]->m_ptUpper : nodes[k - 1]->m_ptLower;
      const CAcGePoint2d b = upper ? nodes[k]->m_ptUpper : nodes[k]->m_ptLower;
      if (a.DistanceTo(b) > 1e-9) drawn[upper].push_back(passclear::Piece::Line(a.x, a.y, b.x, b.y));
    }
  for (int i = 0; i <= m_nTimes; ++i) {
    passclear::OpenChain chains[2];
    for (const bool upper : {false, true}) {
      if (drawn[upper].empty()) continue;
      passclear::OpenChain& chain = chains[upper];
      chain.drawn = &drawn[upper];
      chain.sx = drawn[upper].front().ax, chain.sy = drawn[upper].front().ay;
      chain.ex = drawn[upper].back().bx, chain.ey = drawn[upper].back().by;
      const double d = std::fabs(m_passOffset[i]);
      chain.d = m_pPath->m_zd_n4AxisType == 1 ? passclear::TaperFaceOffset(d, m_pPath->m_zd_doAngle) : d;
      // Each face is cut back where the wire cannot be at that face. (Where the lean moves the
      // upper chain's end across its other end, the chain touches itself there: the send's check
      // looks at the upper chain for that.)
      m_passMain[i].FitOpenEnds(upper, chain);
      // Where the chain's first or last segment runs backwards at the derived face, its free end
      // there stands out beside the next segment: the face goes round it.
      if (upper == (m_pPath->m_zd_doh >= 0.0))
        for (const ReversedEnd& e : m_reversedEnds) m_passMain[i].GoRoundEndPoint(upper, e.atStart, e.tip, chain.d);
    }
    // The wire between the faces at the chain's ends keeps its distance from them.
    if (!drawn[0].empty() && !drawn[1].empty()) m_passMain[i].FitOpenEndWire(chains[0], chains[1]);
  }
}

void CNcCmdPath4Axis::ApplyLeadTrims() {
  const std::vector<CAcGeTaperNode*> M = Nodes(m_main), B = Nodes(m_boss);
  const bool boss = !B.empty();
  // The node that closes the contour at the entry.
  const CAcGeTaperNode* closing = boss ? B.back() : M.back();
  m_bUpperClosed = M[0]->m_ptUpper.DistanceTo(closing->m_ptUpper) < kSamePoint;
  m_bLowerClosed = M[0]->m_ptLower.DistanceTo(closing->m_ptLower) < kSamePoint;
  // The nodes in cutting order: the main chain, then the boss past its first node (a copy of the
  // main chain's last).
  const std::vector<const CAcGeTaperNode*> ring = [&] {
    std::vector<const CAcGeTaperNode*> v(M.begin(), M.end());
    if (boss) v.insert(v.end(), B.begin() + 1, B.end());
    return v;
  }();
  // The corner's bisector on one surface, from the nearest points before and after it that differ
  // from it: a segment merged to nothing next to the corner (a constant taper's face shortened
  // below the compensation) gives no direction, and a trim line along the next segment would
  // continue the pass past the corner into the face before it.
  auto bisector = [&](CAcGePoint2d CAcGeTaperNode::*pt, size_t prev, size_t j, size_t next) {
    const CAcGePoint2d at = ring[j]->*pt;
    while (prev > 0 && (ring[prev]->*pt).DistanceTo(at) < kSamePoint) --prev;
    while (next + 1 < ring.size() && (ring[next]->*pt).DistanceTo(at) < kSamePoint) ++next;
    return Bisector(ring[prev]->*pt, at, ring[next]->*pt);
  };
  // j is the corner's index in `ring` (the main chain, then the boss past its first node); prev
  // and next the indices of its neighbours there.
  auto lead = [&](Lead& l, size_t prev, size_t j, size_t next, bool closedUpper, bool closedLower) {
    l.upper = ring[j]->m_ptUpper;
    l.lower = ring[j]->m_ptLower;
    l.vUpper = closedUpper ? bisector(&CAcGeTaperNode::m_ptUpper, prev, j, next) : CAcGeVector2d();
    l.vLower = closedLower ? bisector(&CAcGeTaperNode::m_ptLower, prev, j, next) : CAcGeVector2d();
  };
  // The entry closes the contour: its neighbour before it is the one before the closing node.
  const size_t last = ring.size() - 1;
  lead(m_entry, last - 1, 0, 1, m_bUpperClosed, m_bLowerClosed);
  if (boss) lead(m_junction, M.size() - 2, M.size() - 1, M.size(), true, true);
  lead(m_exit, last - 1, last, 1, m_bUpperClosed, m_bLowerClosed);
  auto trimStart = [](CNcTaperChain& c, const Lead& l) {
    c.TrimStartLower(l.lower, l.vLower);
    c.TrimStartUpper(l.upper, l.vUpper);
  };
  auto trimEnd = [](CNcTaperChain& c, const Lead& l) {
    c.TrimEndLower(l.lower, l.vLower);
    c.TrimEndUpper(l.upper, l.vUpper);
  };
  // A face of the step without length (its nodes all stand where the main chain ends on that face:
  // the taper merged the face's corner over the whole step, as where it moves the contour's last
  // corner in along a curve) lies in that face's corner. The merged nodes give the junction no
  // direction there, and the step's records no offset: the main passes end at the corner's own
  // trim line, the exit's, and the step's records on that face stand where they end.
  auto still = [&](CAcGePoint2d CAcGeTaperNode::*pt) {
    return boss && std::all_of(B.begin(), B.end(), [&](const CAcGeTaperNode* b) {
             return (b->*pt).DistanceTo(M.back()->*pt) < kSamePoint;
           });
  };
  const bool upperStill = still(&CAcGeTaperNode::m_ptUpper), lowerStill = still(&CAcGeTaperNode::m_ptLower);
  Lead mainEnd = boss ? m_junction : m_exit;
  if (upperStill) {
    mainEnd.upper = m_exit.upper;
    mainEnd.vUpper = m_exit.vUpper;
  }
  if (lowerStill) {
    mainEnd.lower = m_exit.lower;
    mainEnd.vLower = m_exit.vLower;
  }
  for (int i = 0; i <= m_nTimes; ++i) {
    trimStart(m_passMain[i], m_entry);
    trimEnd(m_passMain[i], mainEnd);
    if (boss) {
      trimStart(m_passBoss[i], m_junction);
      trimEnd(m_passBoss[i], m_exit);
    }
    if ((upperStill || lowerStill) && !m_passMain[i].m_trackNodes.IsEmpty()) {
      const CNcTrack4AxisNode end = *m_passMain[i].m_trackNodes.GetTail();
      for (POSITION pos = m_passBoss[i].m_trackNodes.GetHeadPosition(); pos;) {
        CNcTrack4AxisNode* r = m_passBoss[i].m_trackNodes.GetNext(pos);
        if (upperStill) {
          r->m_doUpperX = end.m_doUpperX;
          r->m_doUpperY = end.m_doUpperY;
        }
        if (lowerStill) {
          r->m_doLowerX = end.m_doLowerX;
          r->m_doLowerY = end.m_doLowerY;
        }
      }
    }
  }
}

CNcTrack4Axis* CNcCmdPath4Axis::NewTrack(CNcTaperChain& chain, int forward, int pass, const CString& name) {
  CNcTrack4Axis* t = chain.MakeTrack4Axis(forward);
  if (t != nullptr) SetupTrack(*t, pass, name);
  return t;
}

void CNcCmdPath4Axis::SetupTrack(CNcTrack4Axis& t, int pass, const CString& name) const {
  std::memcpy(t.m_param.Bytes(), m_param[pass].Bytes(), sizeof(CTrackParam));
  NcSetPassLabel(t.m_param, name);
  t.m_param.m_byPauseAtEnd = 0;
  t.m_doH1 = m_pPath->m_zd_doH1;
  t.m_doH2 = m_pPath->m_zd_doH2;
  t.m_doh = std::fabs(m_pPath->m_zd_doh);
  t.m_doR1 = m_pPath->m_zd_doR1;
  t.m_doR2 = m_pPath->m_zd_doR2;
  if (!m_pPath->m_GY_bIsNeiKong) t.m_nMachineType = m_pPath->m_zd_nMachineType;
}

void CNcCmdPath4Axis::MakeTracks(std::vector<CNcTrack4Axis*>& tracks) {
  const CNcLangStrings& texts = *g_pNcLangStrings;
  const int n = m_nTimes;
  const bool pauseBefore = m_pPath->m_GY_bPauseBeforeTaiJie != 0, pauseAfter = m_pPath->m_GY_bPauseAfterTaiJie != 0;
  if (m_pPath->m_GY_bIsNeiKong) {
    for (int i = 0; i <= n; ++i) {
      CNcTrack4Axis* t = NewTrack(m_passMain[i], 1, i, texts.m_strPassName[i]);
      if (t == nullptr) continue;
      tracks.push_back(t);
      if (i == 0 && pauseBefore) {
        t->m_param.m_byPauseAtEnd = 1;
        if (CNcTrack4Axis* b = NewTrack(m_passBoss[0], 1, 0, texts.m_strStepPassName[0])) {
          b->m_param.m_byPauseAtEnd = pauseAfter ? 1 : 0;
          tracks.push_back(b);
        }
      } else {
        m_passBoss[i].MoveTrackNodesTo(t);
      }
    }
  } else {
    CNcTrack4Axis* lastMain = nullptr;
    for (int i = 0; i <= n; ++i)
      if (CNcTrack4Axis* t = NewTrack(m_passMain[i], i % 2 == 0, i, texts.m_strPassName[i])) tracks.push_back(lastMain = t);
    if (lastMain != nullptr && pauseBefore) lastMain->m_param.m_byPauseAtEnd = 1;
    // The boss passes start in the direction of the last main pass and alternate as well.
    const bool lastForward = n % 2 == 0;
    CNcTrack4Axis* lastBoss = nullptr;
    for (int i = 0; i <= n; ++i)
      if (CNcTrack4Axis* t = NewTrack(m_passBoss[i], (i % 2 == 0) == lastForward, i, texts.m_strStepPassName[i]))
        tracks.push_back(lastBoss = t);
    if (lastBoss != nullptr && pauseAfter) lastBoss->m_param.m_byPauseAtEnd = 1;
  }
  if (tracks.empty()) return;
  // Every track begins where the one before ends; the first at the start points.
  for (size_t k = 0; k < tracks.size(); ++k) {
    auto* lead = new CNcTrack4AxisNode;
    if (k == 0) {
      lead->m_doUpperX = m_ptUpperStart.x;
      lead->m_doUpperY = m_ptUpperStart.y;
      lead->m_doLowerX = m_ptLowerStart.x;
      lead->m_doLowerY = m_ptLowerStart.y;
    } else {
      *lead = *LastRecord(tracks[k - 1]);
    }
    tracks[k]->m_nodes.AddHead(lead);
  }
  // The return move: over the first node of the first pass when the contour is closed there.
  auto* back = new CNcTrack4Axis;
  SetupTrack(*back, 0, texts.Text(NcText::PassBack));
  const CNcTrack4AxisNode end = *LastRecord(tracks.back());
  back->AddNode(end.m_doUpperX, end.m_doUpperY, end.m_doLowerX, end.m_doLowerY);
  POSITION second = tracks[0]->m_nodes.GetHeadPosition();
  tracks[0]->m_nodes.GetNext(second);  // past the lead node
  if ((m_bUpperClosed || m_bLowerClosed) && second != nullptr) {
    const CNcTrack4AxisNode* f = tracks[0]->m_nodes.GetAt(second);
    if (std::fabs(f->m_doUpperX - end.m_doUpperX) >= kSamePoint || std::fabs(f->m_doUpperY - end.m_doUpperY) >= kSamePoint ||
        std::fabs(f->m_doLowerX - end.m_doLowerX) >= kSamePoint || std::fabs(f->m_doLowerY - end.m_doLowerY) >= kSamePoint)
      back->AddNode(f->m_doUpperX, f->m_doUpperY, f->m_doLowerX, f->m_doLowerY);
  }
  back->AddNode(m_ptUpperStart.x, m_ptUpperStart.y, m_ptLowerStart.x, m_ptLowerStart.y);
  tracks.push_back(back);
}

void CNcCmdPath4Axis::ClearChains() {
  m_fans.clear();
  m_reversedEnds.clear();
  m_main.DeleteNodes();
  m_boss.DeleteNodes();
  for (int i = 0; i < kNcTaperMaxPasses; ++i) {
    m_passMain[i].DeleteNodes();
    m_passBoss[i].DeleteNodes();
  }
}

NcTaperBuildError CNcCmdPath4Axis::Build(const CAcGePoint2d& place) {
  if (m_pPath == nullptr) return NcTaperBuildError::kParameters;
  if (m_pPath->m_GY_nTimes < 0 || m_pPath->m_GY_nTimes >= kNcTaperMaxPasses) return NcTaperBuildError::kParameters;
  ClearChains();
  CopyParameters();
  CNcTaperNodeList pairs;
  auto fail = [&](NcTaperBuildError e) {
    pairs.DeleteAll();
    ClearChains();
    return e;
  };
  NcTaperBuildError e = MakePairs(pairs);
  if (e != NcTaperBuildError::kNone) return fail(e);
  m_main.AddNodesFromPairs(pairs);
  // Where the constant taper pushed a face's corner past its neighbours, that face would run
  // backwards (and compensation would meet a hairpin corner there): those segments are merged,
  // at the largest offset of any pass; a corner the wire goes round outside stands off by the
  // smallest.
  if (m_pPath->m_zd_n4AxisType == 1) {
    NoteReversedEnds(m_pPath->m_zd_doh >= 0.0);
    const bool compensated = m_pPath->m_GY_nOffsetType != 0;
    m_main.MergeReversedSegments(m_pPath->m_zd_doh >= 0.0, compensated ? m_passOffset[0] : 0.0,
                                 m_pPath->m_GY_nOffsetType, compensated ? m_passOffset[m_nTimes] : 0.0);
  }
  if ((e = CutBoss()) != NcTaperBuildError::kNone) return fail(e);
  if (m_main.m_nodes.GetCount() < 2) return fail(NcTaperBuildError::kShortChain);
  MakePassChains();
  std::vector<CNcTrack4Axis*> tracks;
  MakeTracks(tracks);
  if (tracks.empty()) return fail(NcTaperBuildError::kNoTrack);
  // Everything moves so that both surfaces start at the placement point.
  const double dx = place.x - m_ptUpperStart.x, dy = place.y - m_ptUpperStart.y;
  const double du = place.x - m_ptLowerStart.x, dv = place.y - m_ptLowerStart.y;
  m_pPath->ClearAll();
  while (!pairs.IsEmpty()) {
    tagNcTaperPointPair* p = pairs.RemoveHead();
    p->m_doUpperX += dx;
    p->m_doUpperY += dy;
    p->m_doLowerX += du;
    p->m_doLowerY += dv;
    m_pPath->AddNode(p);
  }
  for (CNcTrack4Axis* t : tracks) {
    t->Translate(dx, dy, du, dv);
    m_pPath->AddPass(t);
  }
  m_pPath->m_ptLeadInUpper = place;
  m_pPath->m_ptLeadInLower = place;
  ClearChains();
  return NcTaperBuildError::kNone;
}
