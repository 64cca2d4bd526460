#include "standalone/path/NcTaperChain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "standalone/model/AcGeMath.h"

namespace {
constexpr double kUnitMin = 1e-5;
// A wire at or below this horizontal length is vertical.
constexpr double kVerticalWire = 0.001;
// A wire flatter than this across a segment cannot be compensated.
constexpr double kFlattestWire = kAcGePi * 0.001;
constexpr double kStraightLow = 0.9999 * kAcGePi;
constexpr double kStraightHigh = 1.0001 * kAcGePi;
constexpr double kParallel = 1e-6;
// Chords of a curve turn less than this (radians) from one to the next.
constexpr double kMaxChordTurn = 0.2;
// A face's segment nearer than this (the sine of the angle) to running along a curve stands off
// it by no bow allowance.
constexpr double kSteepestAllowance = 0.1;
// The contour's curves are chords within this of them.
constexpr double kChordError = 0.001;

typedef CAcGeTaperNode Node;

CAcGeVector2d Unit(const CAcGeVector2d& v) {
  const double len = std::hypot(v.x, v.y);
  return len < kUnitMin ? v : CAcGeVector2d(v.x / len, v.y / len);
}

double UnsignedAngle(const CAcGeVector2d& a, const CAcGeVector2d& b) {
  return std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
}

double Cross(const CAcGeVector2d& a, const CAcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

CAcGeVector2d Scaled(const CAcGeVector2d& v, double f) { return CAcGeVector2d(v.x * f, v.y * f); }
CAcGeVector2d Sum(const CAcGeVector2d& a, const CAcGeVector2d& b) { return CAcGeVector2d(a.x + b.x, a.y + b.y); }
CAcGePoint2d AsPoint(const CAcGeVector2d& v) { return CAcGePoint2d(v.x, v.y); }

// A direction or normal is there when it is not the zero vector of a missing segment.
bool Present(const CAcGeVector2d& v) { return std::fabs(v.x) + std::fabs(v.y) > 0.5; }

// The fields of one surface, so that one walk serves both.
struct Surface {
  CAcGePoint2d Node::*pt;
  double Node::*fIn;
  double Node::*fOut;
  CAcGeVector2d Node::*nIn;
  CAcGeVector2d Node::*nOut;
  CAcGeVector2d Node::*dirIn;
  CAcGeVector2d Node::*dirOut;
  INT Node::*state;
  double (Node::*p1)[2];
  double (Node::*p2)[2];
};

const Surface kLower = {&Node::m_ptLower,       &Node::m_doLowerFactorIn, &Node::m_doLowerFactorOut,
                        &Node::m_vLowerNormalIn, &Node::m_vLowerNormalOut, &Node::m_vLowerDirIn,
                        &Node::m_vLowerDirOut,   &Node::m_nLowerState,     &Node::m_doLower1,
                        &Node::m_doLower2};
const Surface kUpper = {&Node::m_ptUpper,       &Node::m_doUpperFactorIn, &Node::m_doUpperFactorOut,
                        &Node::m_vUpperNormalIn, &Node::m_vUpperNormalOut, &Node::m_vUpperDirIn,
                        &Node::m_vUpperDirOut,   &Node::m_nUpperState,     &Node::m_doUpper1,
                        &Node::m_doUpper2};

CAcGePoint2d Get(const Node* n, double (Node::*f)[2]) { return CAcGePoint2d((n->*f)[0], (n->*f)[1]); }
void Put(Node* n, double (Node::*f)[2], const CAcGePoint2d& p) {
  (n->*f)[0] = p.x;
  (n->*f)[1] = p.y;
}
void SetOne(Node* n, const Surface& s, const CAcGePoint2d& p) {
  n->*s.state = 1;
  Put(n, s.p1, p);
}
// The last compensated point of a node: point 2 of a corner cut in two, else point 1.
CAcGePoint2d LastOf(const Node* n, const Surface& s) { return n->*s.state == 2 ? Get(n, s.p2) : Get(n, s.p1); }

std::vector<Node*> Nodes(const CAcGeTaperNodeList& list) {
  std::vector<Node*> v;
  v.reserve(static_cast<size_t>(list.GetCount()));
  for (POSITION pos = list.GetHeadPosition(); pos;) v.push_back(list.GetNext(pos));
  return v;
}

// The corner of r (incoming side) and q (outgoing side): one point, or the fallback's two.
void CornerPoint(Node* r, Node* q, const Surface& s, int side, double d, const CAcGeVector2d& A,
                 const CAcGeVector2d& B) {
  const CAcGePoint2d P = r->*s.pt;
  const CAcGeVector2d dirIn = r->*s.dirIn, dirOut = q->*s.dirOut;
  const double phi = CalcCornerAngle(side, Scaled(dirIn, -1.0), dirOut);
  // Trial lines: the incoming offset line extended past the corner, the outgoing one back before it.
  const CAcGeVector2d A1 = A, A2 = Sum(A, Scaled(dirIn, q->*s.fOut * d));
  const CAcGeVector2d B1 = B, B2 = Sum(B, Scaled(dirOut, -(r->*s.fIn) * d));
  auto fallback = [&](const CAcGeVector2d& a, const CAcGeVector2d& b) {
    if (r == q) {
      r->*s.state = 2;
      Put(r, s.p1, P + a);
      Put(r, s.p2, P + b);
    } else {
      SetOne(r, s, P + a);
      SetOne(q, s, (q->*s.pt) + b);
    }
  };
  CAcGePoint2d X;
  if (phi >= kStraightLow && phi <= kStraightHigh) {
    X = AsPoint(Scaled(Sum(A, B), 0.5));
  } else if (phi > kStraightHigh) {
    // The offset lines cross: the corner is inside on the compensation side. The crossing is the
    // one point at the compensation from both segments, however far from the corner it lies;
    // pulled back nearer, the wire would cut into one of them. What lies beyond a short segment
    // is left to the loop removal.
    if (!IntersectLines(AsPoint(A1), AsPoint(A2), AsPoint(B1), AsPoint(B2), X)) return fallback(A2, B2);
  } else if (phi >= kAcGePi / 2.0) {
    if (!IntersectSegments(AsPoint(A1), AsPoint(A2), AsPoint(B1), AsPoint(B2), X)) return fallback(A1, B1);
  } else {
    if (!IntersectSegments(AsPoint(A1), AsPoint(A2), AsPoint(B1), AsPoint(B2), X)) return fallback(A2, B2);
  }
  const CAcGePoint2d point(P.x + X.x, P.y + X.y);
  SetOne(r, s, point);
  SetOne(q, s, point);
}

// The main walk: each node's corner between the segment ending at it and the next segment of
// non-zero length. False when a node has neither an incoming nor an outgoing normal.
bool OffsetWalk(const std::vector<Node*>& v, const Surface& s, int side, double d) {
  const int n = static_cast<int>(v.size());
  int qPrev = -1;
  for (int r = 0; r < n;) {
    Node* R = v[r];
    const bool last = r == n - 1;
    // 1. The node whose outgoing data serve r's corner.
    int q = -1;
    if (Present(R->*s.nOut)) {
      q = r;
    } else if (last) {
      if (qPrev < 0) break;
      q = qPrev;
    } else {
      for (int k = r + 1; k < n && q < 0; ++k)
        if (Present(v[k]->*s.nOut)) q = k;
      if (q < 0) {
        // Only segments of no length to the end (a face's corner merged over the last nodes): they
        // all stand at the end, at the offset of the last segment that has a length, as the end of
        // the chain does; the trim at the end then carries that offset on to the corner.
        if (qPrev < 0 || !Present(R->*s.nIn)) break;
        const CAcGeVector2d B = Scaled(v[qPrev]->*s.nOut, v[qPrev]->*s.fOut * d);
        for (int k = r; k < n; ++k) {
          v[k]->*s.state = 1;
          Put(v[k], s.p1, (v[k]->*s.pt) + B);
          Put(v[k], s.p2, (v[k]->*s.pt) + B);
        }
        break;
      }
    }
    Node* Q = v[q];
    // 2. Offsets of the segment ending at r and of the segment starting at q.
    const CAcGeVector2d A = Scaled(R->*s.nIn, R->*s.fIn * d);
    const CAcGeVector2d B = Scaled(Q->*s.nOut, Q->*s.fOut * d);
    const CAcGePoint2d P = R->*s.pt;
    if (!Present(R->*s.nIn)) {
      // 3. The start of the chain.
      if (!Present(Q->*s.nOut)) return false;
      SetOne(R, s, P + B);
      SetOne(Q, s, P + B);
    } else if (q < r) {
      // 4. The end of the chain: the offset of the segment from the node before.
      R->*s.state = 1;
      Put(R, s.p1, P + B);
      Put(R, s.p2, P + B);
    } else {
      // 5. A corner.
      CornerPoint(R, Q, s, side, d, A, B);
    }
    if (last) break;
    // 6. On after q; nodes between r and q (ends of zero-length segments) wait for the fill.
    qPrev = q;
    r = q + 1;
  }
  return true;
}

// Points for the nodes the walk left without one. False when it gave none at all; the contour
// points then serve.
bool FillStep(const std::vector<Node*>& v, const Surface& s) {
  const int n = static_cast<int>(v.size());
  bool any = false;
  for (const Node* x : v) any = any || x->*s.state != 0;
  if (!any) {
    for (Node* x : v) SetOne(x, s, x->*s.pt);
    return false;
  }
  for (int i = 0; i < n;) {
    if (v[i]->*s.state != 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j < n && v[j]->*s.state == 0) ++j;
    CAcGePoint2d value;
    if (i == 0) {
      value = Get(v[j], s.p1);
    } else if (j == n) {
      value = Get(v[i - 1], s.p1);
    } else {
      const CAcGePoint2d a = Get(v[i - 1], s.p1), b = Get(v[j], s.p1);
      value = CAcGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    }
    for (int k = i; k < j; ++k) SetOne(v[k], s, value);
    i = j;
  }
  return true;
}

// The nearest node before m (dir -1) or after it (dir 1) whose point on the face differs from
// m's, round a closed chain (whose last node repeats its first); -1 when there is none.
long NearestOther(const std::vector<Node*>& v, size_t m, int dir, CAcGePoint2d Node::*face, bool closed) {
  const size_t n = v.size();
  const CAcGePoint2d at = v[m]->*face;
  size_t i = m;
  for (size_t walked = 0; walked < n; ++walked) {
    if (dir < 0) {
      if (i == 0) {
        if (!closed) return -1;
        i = n - 1;
      }
      --i;
    } else {
      if (i + 1 >= n) {
        if (!closed) return -1;
        i = 0;
      }
      ++i;
    }
    if ((v[i]->*face).DistanceTo(at) >= kUnitMin) return static_cast<long>(i);
  }
  return -1;
}

// Whether the face's segments before node k - 1 and after node k (from the nearest nodes that are
// not one point with them) turn by more than 120 degrees: a wall and a wall that runs back.
constexpr double kHairpinCos = -0.5;
bool TurnsBack(const std::vector<Node*>& v, size_t k, CAcGePoint2d Node::*face, bool closed) {
  const long before = NearestOther(v, k - 1, -1, face, closed), after = NearestOther(v, k, 1, face, closed);
  if (before < 0 || after < 0) return false;
  const CAcGeVector2d in = Unit((v[k - 1]->*face) - (v[static_cast<size_t>(before)]->*face));
  const CAcGeVector2d out = Unit((v[static_cast<size_t>(after)]->*face) - (v[k]->*face));
  return in.x * out.x + in.y * out.y < kHairpinCos;
}

// Whether the face's segment from node k - 1 to node k is a chord of a curve: the face turns by
// less than a chord does at both its ends, the same way (from the nearest nodes that are not one
// point with them). A curve the taper shrinks keeps its chords' turns, only their length.
bool OnCurve(const std::vector<Node*>& v, size_t k, CAcGePoint2d Node::*face, bool closed) {
  const long before = NearestOther(v, k - 1, -1, face, closed), after = NearestOther(v, k, 1, face, closed);
  if (before < 0 || after < 0) return false;
  const CAcGeVector2d in = (v[k - 1]->*face) - (v[static_cast<size_t>(before)]->*face);
  const CAcGeVector2d on = (v[k]->*face) - (v[k - 1]->*face);
  const CAcGeVector2d out = (v[static_cast<size_t>(after)]->*face) - (v[k]->*face);
  const double first = std::atan2(Cross(in, on), in.x * on.x + in.y * on.y);
  const double second = std::atan2(Cross(on, out), on.x * out.x + on.y * out.y);
  return std::fabs(first) < kMaxChordTurn && std::fabs(second) < kMaxChordTurn && first * second >= 0.0;
}

// Of a segment of the derived face from node k - 1 to node k, the end that is a corner of the face
// where the other runs on along a curve (the face turns there by less than a chord does): 1 for
// node k - 1, -1 for node k, 0 where neither or both are; turn the corner's turn and bend the
// curve's at the other end (positive to the left). A curve's chord next to a corner is short where
// the taper moved the corner in along the curve.
int CornerEndBesideCurve(const std::vector<Node*>& v, size_t k, CAcGePoint2d Node::*face, bool closed,
                         double& turn, double& bend) {
  const long before = NearestOther(v, k - 1, -1, face, closed), after = NearestOther(v, k, 1, face, closed);
  if (before < 0 || after < 0) return 0;
  const CAcGeVector2d in = (v[k - 1]->*face) - (v[static_cast<size_t>(before)]->*face);
  const CAcGeVector2d on = (v[k]->*face) - (v[k - 1]->*face);
  const CAcGeVector2d out = (v[static_cast<size_t>(after)]->*face) - (v[k]->*face);
  const double turnA = std::atan2(Cross(in, on), in.x * on.x + in.y * on.y);
  const double turnB = std::atan2(Cross(on, out), on.x * out.x + on.y * out.y);
  const bool cornerA = std::fabs(turnA) >= kMaxChordTurn, cornerB = std::fabs(turnB) >= kMaxChordTurn;
  if (cornerA == cornerB) return 0;
  turn = cornerA ? turnA : turnB;
  bend = cornerA ? turnB : turnA;
  return cornerA ? 1 : -1;
}

// A run of segments of the derived face that all run against the contour, from node k - 1 on,
// whose steepest point stands beyond both the face's segment before the run and the one after
// it (away from the contour): the face there is a swallowtail, as a notch narrower than twice
// the taper's offset makes, and what bounds the part is the segments before and after it, which
// meet (or run on in one line) over the notch. The run's nodes move to where those segments'
// lines cross (the middle between the run's ends when they run along each other, or cross far
// off). False, nothing moved, for a run that is no swallowtail.
template <class Move>
bool MergeSwallowtail(const std::vector<Node*>& v, size_t k, CAcGePoint2d Node::*derived, CAcGePoint2d Node::*contour,
                      bool closed, Move move) {
  const size_t n = v.size();
  auto reversedAt = [&](size_t j) {
    const CAcGeVector2d dC = (v[j]->*contour) - (v[j - 1]->*contour), dD = (v[j]->*derived) - (v[j - 1]->*derived);
    return dD.Length() < kUnitMin || (dC.Length() >= kUnitMin && dC.x * dD.x + dC.y * dD.y < 0.0);
  };
  // The run: segments k, k + 1, ... that run backwards or have no length.
  size_t last = k;
  while (last + 1 < n && reversedAt(last + 1)) ++last;
  const size_t a = k - 1, b = last;
  const long p = NearestOther(v, a, -1, derived, closed), q = NearestOther(v, b, 1, derived, closed);
  if (p < 0 || q < 0) return false;
  const CAcGePoint2d P = v[static_cast<size_t>(p)]->*derived, Pa = v[a]->*derived;
  const CAcGePoint2d Q = v[static_cast<size_t>(q)]->*derived, Qb = v[b]->*derived;
  // Whether x stands beyond the line from s to e on the side away from the contour point c.
  auto beyond = [](const CAcGePoint2d& s, const CAcGePoint2d& e, const CAcGePoint2d& c, const CAcGePoint2d& x) {
    const CAcGeVector2d d = Unit(e - s);
    const double cs = Cross(d, c - s), xs = Cross(d, x - s);
    return std::fabs(xs) > kUnitMin && cs * xs < 0.0;
  };
  size_t steepest = a;
  for (size_t j = a; j <= b; ++j)
    if ((v[j]->*derived).DistanceTo(v[j]->*contour) > (v[steepest]->*derived).DistanceTo(v[steepest]->*contour))
      steepest = j;
  const CAcGePoint2d S = v[steepest]->*derived;
  if (!beyond(P, Pa, v[a]->*contour, S) || !beyond(Qb, Q, v[b]->*contour, S)) return false;
  const CAcGePoint2d middle((Pa.x + Qb.x) / 2.0, (Pa.y + Qb.y) / 2.0);
  CAcGePoint2d X = middle;
  CAcGePoint2d crossing;
  if (IntersectLines(P, Pa, Qb, Q, crossing) && crossing.DistanceTo(middle) <= Pa.DistanceTo(Qb)) X = crossing;
  for (size_t j = a; j <= b; ++j) move(j, X);
  return true;
}

// The wire at a corner that the taper moves along a curve twists round the curve between the
// faces, and a straight wire between the corner's points at both faces stands inside the curve
// half way up by the sag of that twist, where the curve bends round the part (partSide 1 left of
// the way, -1 right, 0 unknown). Where the corner turns towards the part, the wire goes round it
// outside: the corner's point on the derived face and the curve's next point stand off the curve
// by half that sag (offCurve for the next point), less what the wire's corner there, the crossing
// of both offsets (comp), stands off the part's corner beyond the compensation. Where the corner
// turns away from the part, the wire goes inside it, and its corner at every compensation up to
// farthest stands back from the crossing along the face's segment into it: there the corner's
// nodes lean instead (leanBack, how far back from the crossing along that segment their points
// go), both faces keeping their contours. The corner's move along the face's segment into it
// (line), from the chord crossed (j to k, the nodes going on away from the corner in direction
// dir) and the corner's twist (from its contour point to the crossing).
CAcGeVector2d BowAllowance(const std::vector<Node*>& v, size_t j, size_t k, int dir, CAcGePoint2d Node::*derived,
                           const CAcGeVector2d& line, const CAcGeVector2d& twist, int partSide, double comp,
                           double farthest, CAcGeVector2d& offCurve, double& leanBack) {
  const size_t n = v.size();
  if (partSide == 0 || (dir > 0 ? k + 1 >= n : k == 0)) return CAcGeVector2d();
  // The crossed chord and the one after it on the way away from the corner, in the way's order.
  const size_t far = dir > 0 ? k + 1 : k - 1;
  CAcGeVector2d first = (v[k]->*derived) - (v[j]->*derived), second = (v[far]->*derived) - (v[k]->*derived);
  if (dir < 0) std::swap(first, second), first = Scaled(first, -1.0), second = Scaled(second, -1.0);
  const double l1 = first.Length(), l2 = second.Length();
  if (l1 < kUnitMin || l2 < kUnitMin) return CAcGeVector2d();
  const double turn = std::atan2(Cross(first, second), first.x * second.x + first.y * second.y);
  // Only a curve of chords that turn a little each, towards the part.
  if (!(std::fabs(turn) > 1e-6 && std::fabs(turn) < kMaxChordTurn) || (turn > 0 ? 1 : -1) != partSide)
    return CAcGeVector2d();
  const double radius = (l1 + l2) / (2.0 * std::fabs(turn));
  const CAcGeVector2d along = Unit(dir > 0 ? first : second);
  const double e = std::fabs(twist.x * along.x + twist.y * along.y), sag = e * e / (8.0 * radius);
  // Away from the curve's centre, along the face's segment into the corner.
  const CAcGeVector2d out = turn > 0 ? CAcGeVector2d(along.y, -along.x) : CAcGeVector2d(-along.y, along.x);
  const CAcGeVector2d u = Unit(line);
  const double slope = u.x * out.x + u.y * out.y;
  if (std::fabs(slope) < kSteepestAllowance) return CAcGeVector2d();
  // The corner's turn between the face's segment and the crossed chord, in the way's order: for a
  // corner met going back (dir -1) the chord comes first and the segment leaves the corner.
  const double cornerTurn = dir > 0 ? UnsignedAngle(line, along) : kAcGePi - UnsignedAngle(line, along);
  // Where the corner turns away from the part, the wire goes inside it. Half way up, the straight
  // wire between the corner's points stands inside the curve by the sag, at the share t of the way
  // up by 4 sag t (1 - t): a wire from the corner's point on the contour's face that leans on
  // along the segment by 4 sag over the slope at the derived face stands off the curve by 4 sag t
  // more, so that it keeps off the curve all the way up (it runs along the path the corner takes
  // up the faces where it leaves the contour's face). At a compensation the wire's corner is the
  // crossing of the offsets, which stands back from the corner along the segment by the
  // compensation times the tangent of half the turn (from the segment onto the curve).
  if (Cross(line, along) * partSide < 0.0) {
    leanBack = farthest * std::tan(cornerTurn / 2.0) + 4.0 * sag / std::fabs(slope);
    return CAcGeVector2d();
  }
  // The wire goes round the corner outside where the corner turns towards the part; up to a
  // square turn its corner is the crossing of both offsets, comp over the cosine of half the turn
  // from the part's corner.
  double by = sag / 2.0;
  if (comp > 0.0 && Cross(line, along) * partSide > 0.0 && cornerTurn <= kAcGePi / 2.0)
    by -= comp * (1.0 / std::cos(cornerTurn / 2.0) - 1.0);
  if (!(by > 0.0)) return CAcGeVector2d();
  // X moves along the face's segment into it, the curve's next point off the curve alike: the
  // wire's corner, which stands over the segment between them, moves with them.
  offCurve = Scaled(out, by);
  return Scaled(u, by / slope);
}

// Nodes of a corner whose wires lean on along the face's segment into it: from the crossing
// where they stand to where they go.
struct CornerLean {
  std::vector<size_t> nodes;
  CAcGePoint2d at, to;
};

// A corner of the derived face (node c) pushed past the nodes next to it, as where the face turns
// onto a curve of short chords: the segment after it runs back (dir 1; dir -1 the segment before
// it). The corner is where the face's segment into it (dir 1; out of it for dir -1) meets the
// first chord a few nodes on that its line crosses, within or beyond the corner (the chords
// between give no wall of the part there); the corner and the nodes between move there, as the
// grown contour runs from the one member straight onto the other. Only nodes whose contour point
// lies within `reach` of the corner's are looked at; where the crossed chord is one of a curve
// that bends round the part, the corner stands off the curve by its bow allowance. False, nothing
// moved, where no segment there is crossed.
template <class Move>
bool CutCornerLoop(const std::vector<Node*>& v, size_t c, int dir, CAcGePoint2d Node::*derived,
                   CAcGePoint2d Node::*contour, bool closed, double reach, int partSide, double comp, double farthest,
                   std::vector<CornerLean>& leans, Move move) {
  const size_t n = v.size();
  const long o = NearestOther(v, c, -dir, derived, closed);
  if (o < 0) return false;
  const CAcGePoint2d C = v[c]->*derived, O = v[static_cast<size_t>(o)]->*derived, K = v[c]->*contour;
  const CAcGeVector2d line = C - O;
  for (size_t step = 1; step < n; ++step) {
    // The segment from node j to node j + dir.
    if (dir > 0 ? c + step + 1 >= n : step + 1 > c) return false;
    const size_t j = dir > 0 ? c + step : c - step, k = dir > 0 ? j + 1 : j - 1;
    if ((v[j]->*contour).DistanceTo(K) > reach) return false;
    const CAcGePoint2d A = v[j]->*derived, B = v[k]->*derived;
    const CAcGeVector2d seg = B - A;
    const double len = seg.Length(), den = Cross(line, seg);
    if (len < kUnitMin || !(std::fabs(den) >= kParallel * line.Length() * len)) continue;
    const double t = Cross(A - O, seg) / den, u = Cross(A - O, line) / den, slack = kUnitMin / len;
    if (t < 0.0 || u < -slack || u > 1.0 + slack) continue;
    CAcGePoint2d X = O + Scaled(line, t);
    if (X.DistanceTo(K) > reach) return false;
    CAcGeVector2d offCurve;
    double leanBack = 0.0;
    X = X + BowAllowance(v, j, k, dir, derived, line, X - K, partSide, comp, farthest, offCurve, leanBack);
    // The face's next point of its own past X moves off the curve with it.
    size_t next = k;
    while ((v[next]->*derived).DistanceTo(X) < kUnitMin && (dir > 0 ? next + 1 < n : next > 0))
      next = dir > 0 ? next + 1 : next - 1;
    if (offCurve.Length() > 0.0 && (v[next]->*derived).DistanceTo(X) >= kUnitMin)
      move(next, (v[next]->*derived) + offCurve);
    // The nodes whose wires lean: the corner's and those that shared its point on the side away
    // from the crossed chord.
    std::vector<size_t> corner{c};
    for (size_t m = c; dir > 0 ? m > 0 : m + 1 < n;) {
      m = dir > 0 ? m - 1 : m + 1;
      if ((v[m]->*derived).DistanceTo(C) >= kUnitMin) break;
      corner.push_back(m);
    }
    if (leanBack > 0.0) {
      // And the nodes on from the corner whose contour points stand under the wire's corner on
      // the contour's face (as far from the corner as the offsets there cross back from it, up to
      // the contour's chord error): their wires start at that corner as well.
      const long before = NearestOther(v, c, -dir, contour, closed), after = NearestOther(v, c, dir, contour, closed);
      if (before >= 0 && after >= 0) {
        const double turn = UnsignedAngle(K - (v[static_cast<size_t>(before)]->*contour),
                                          (v[static_cast<size_t>(after)]->*contour) - K);
        const double under = farthest * std::tan(turn / 2.0) + kChordError;
        for (size_t m = c; m != j;) {
          m = dir > 0 ? m + 1 : m - 1;
          if ((v[m]->*contour).DistanceTo(K) > under) break;
          corner.push_back(m);
        }
      }
    }
    for (size_t m = std::min(c, j); m <= std::max(c, j); ++m) move(m, X);
    if (leanBack > 0.0 && leanBack < X.DistanceTo(O)) leans.push_back({corner, X, X + Scaled(Unit(line), -leanBack)});
    return true;
  }
  return false;
}

int CalcOffsets(const CAcGeTaperNodeList& list, const Surface& s, int side, double d) {
  const std::vector<Node*> v = Nodes(list);
  const bool walked = OffsetWalk(v, s, side, d);
  const bool filled = FillStep(v, s);
  return walked && filled ? 1 : 0;
}

int RemoveLoops(const CAcGeTaperNodeList& list, const Surface& s) {
  const std::vector<Node*> v = Nodes(list);
  if (v.empty()) return 0;
  for (size_t k = 1; k < v.size(); ++k) {
    Node* A = v[k - 1];
    Node* B = v[k];
    const CAcGePoint2d BP = B->*s.pt, B1 = Get(B, s.p1), lastA = LastOf(A, s);
    // 1. Only where the compensated path runs against the contour.
    const CAcGeVector2d u = Unit(BP - (A->*s.pt)), w = Unit(B1 - lastA);
    if (!Present(u) || !Present(w) || !(UnsignedAngle(u, w) > kAcGePi / 2.0)) continue;
    // 2. B's compensation distance and the distance to the last point before it.
    const double h = BP.DistanceTo(B1), g = BP.DistanceTo(lastA);
    if (h > g) {
      // 3. Earlier points inside B's offset circle move to B's point.
      for (size_t j = k; j-- > 0;) {
        Node* X = v[j];
        const double t1 = BP.DistanceTo(Get(X, s.p1));
        if (X->*s.state == 2) {
          const double t2 = BP.DistanceTo(Get(X, s.p2));
          if (t1 > h && t2 > h) break;
          if (t1 < h) Put(X, s.p1, B1);
          if (t2 < h) Put(X, s.p2, B1);
        } else {
          if (t1 >= h) break;
          Put(X, s.p1, B1);
        }
      }
    } else {
      // 4. B halts at the last point before it.
      Put(B, s.p1, lastA);
      Put(B, s.p2, lastA);
    }
  }
  return 1;
}
}  // namespace

double CalcCornerAngle(int side, const CAcGeVector2d& from, const CAcGeVector2d& to) {
  double a = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
  while (a < 0.0) a += kAcGe2Pi;
  while (a >= kAcGe2Pi) a -= kAcGe2Pi;
  return side == kNcSideLeft ? a : kAcGe2Pi - a;
}

bool IntersectLines(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& q1, const CAcGePoint2d& q2,
                    CAcGePoint2d& out) {
  const CAcGeVector2d d1 = p2 - p1, d2 = q2 - q1;
  const double c = Cross(d1, d2);
  if (!(std::fabs(c) >= kParallel)) return false;
  const double u = Cross(q1 - p1, d1) / c;
  out = q1 + Scaled(d2, u);
  return true;
}

bool IntersectSegments(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& q1,
                       const CAcGePoint2d& q2, CAcGePoint2d& out) {
  const CAcGeVector2d d1 = p2 - p1, d2 = q2 - q1;
  const double c = Cross(d1, d2);
  if (!(std::fabs(c) >= kParallel)) return false;
  const double u = Cross(q1 - p1, d1) / c;
  out = q1 + Scaled(d2, u);
  return u >= -1e-6 && u <= 1.000001;
}

CNcTaperChain::CNcTaperChain() : m_nodes(10), m_trackNodes(10) {}

CNcTaperChain::~CNcTaperChain() {
  m_nodes.RemoveAll();
  // Records no pass took would otherwise be lost.
  for (POSITION pos = m_trackNodes.GetHeadPosition(); pos;) delete m_trackNodes.GetNext(pos);
  m_trackNodes.RemoveAll();
}

void CNcTaperChain::DeleteNodes() {
  for (POSITION pos = m_nodes.GetHeadPosition(); pos;) delete m_nodes.GetNext(pos);
  m_nodes.RemoveAll();
}

void CNcTaperChain::AppendCopies(const CNcTaperChain& other) {
  for (POSITION pos = other.m_nodes.GetHeadPosition(); pos;) m_nodes.AddTail(other.m_nodes.GetNext(pos)->Clone());
}

void CNcTaperChain::AddNodesFromPairs(const CNcTaperNodeList& pairs) {
  for (POSITION pos = pairs.GetHeadPosition(); pos;) {
    const tagNcTaperPointPair* p = pairs.GetNext(pos);
    auto* node = new CAcGeTaperNode;
    node->m_ptUpper = CAcGePoint2d(p->m_doUpperX, p->m_doUpperY);
    node->m_ptLower = CAcGePoint2d(p->m_doLowerX, p->m_doLowerY);
    m_nodes.AddTail(node);
  }
}

int CNcTaperChain::CalcNodeGeometry(double H, int side) {
  // 1. Nothing to do on an empty chain.
  if (m_nodes.IsEmpty()) return 0;
  const std::vector<Node*> v = Nodes(m_nodes);
  // 2. The wire of every node.
  for (Node* x : v) {
    x->m_doDx = x->m_ptUpper.x - x->m_ptLower.x;
    x->m_doDy = x->m_ptUpper.y - x->m_ptLower.y;
    x->m_doHorzLength = std::hypot(x->m_doDx, x->m_doDy);
    x->m_doAngleX = std::atan2(H, x->m_doDx);
    x->m_doAngleY = std::atan2(H, x->m_doDy);
    x->m_doAngle = std::atan2(H, x->m_doHorzLength);
  }
  // The factors of one node for the segment with normals nL and nU: 1 / sine of the wire's
  // inclination seen in the plane square to the segment.
  auto factors = [&](const Node* x, const CAcGeVector2d& nL, const CAcGeVector2d& nU, double& fL, double& fU) {
    if (!(x->m_doHorzLength > kVerticalWire)) {
      fL = fU = 1.0;
      return true;
    }
    const CAcGeVector2d wire(x->m_doDx, x->m_doDy);
    const double gL = std::atan2(H, std::cos(UnsignedAngle(wire, nL)) * x->m_doHorzLength);
    const double gU = std::atan2(H, std::cos(UnsignedAngle(wire, nU)) * x->m_doHorzLength);
    if (!(std::fabs(gL) >= kFlattestWire) || !(std::fabs(gU) >= kFlattestWire)) return false;
    fL = 1.0 / std::sin(gL);
    fU = 1.0 / std::sin(gU);
    return true;
  };
  // 3. Directions, normals and factors of every segment.
  for (size_t k = 1; k < v.size(); ++k) {
    Node* A = v[k - 1];
    Node* B = v[k];
    const CAcGeVector2d dL = Unit(B->m_ptLower - A->m_ptLower), dU = Unit(B->m_ptUpper - A->m_ptUpper);
    A->m_vLowerDirOut = B->m_vLowerDirIn = dL;
    A->m_vUpperDirOut = B->m_vUpperDirIn = dU;
    const CAcGeVector2d nL = side == kNcSideLeft ? Unit(CAcGeVector2d(-dL.y, dL.x)) : Unit(CAcGeVector2d(dL.y, -dL.x));
    const CAcGeVector2d nU = side == kNcSideLeft ? Unit(CAcGeVector2d(-dU.y, dU.x)) : Unit(CAcGeVector2d(dU.y, -dU.x));
    A->m_vLowerNormalOut = B->m_vLowerNormalIn = nL;
    A->m_vUpperNormalOut = B->m_vUpperNormalIn = nU;
    if (!factors(A, nL, nU, A->m_doLowerFactorOut, A->m_doUpperFactorOut)) return 0;
    if (!factors(B, nL, nU, B->m_doLowerFactorIn, B->m_doUpperFactorIn)) return 0;
  }
  return 1;
}

int CNcTaperChain::CalcLowerOffsets(int side, double offset) { return CalcOffsets(m_nodes, kLower, side, offset); }
int CNcTaperChain::CalcUpperOffsets(int side, double offset) { return CalcOffsets(m_nodes, kUpper, side, offset); }
int CNcTaperChain::RemoveLowerLoops() { return RemoveLoops(m_nodes, kLower); }
int CNcTaperChain::RemoveUpperLoops() { return RemoveLoops(m_nodes, kUpper); }

int CNcTaperChain::MergeReversedSegments(bool upper, double shortest, int wireSide, double comp) {
  const int partSide = wireSide == 0 ? 0 : (wireSide == kNcSideLeft ? -1 : 1);
  CAcGePoint2d Node::*derived = upper ? &Node::m_ptUpper : &Node::m_ptLower;
  CAcGePoint2d Node::*contour = upper ? &Node::m_ptLower : &Node::m_ptUpper;
  const std::vector<Node*> v = Nodes(m_nodes);
  const size_t n = v.size();
  if (n < 2) return 0;
  const bool closed = (v[0]->*derived).DistanceTo(v[n - 1]->*derived) < kVerticalWire &&
                      (v[0]->*contour).DistanceTo(v[n - 1]->*contour) < kVerticalWire;
  // Moves node m's derived point, with the neighbours that shared it, to `to`.
  auto move = [&](size_t m, const CAcGePoint2d& to) {
    const CAcGePoint2d old = v[m]->*derived;
    size_t lo = m, hi = m;
    while (lo > 0 && (v[lo - 1]->*derived).DistanceTo(old) < kUnitMin) --lo;
    while (hi + 1 < n && (v[hi + 1]->*derived).DistanceTo(old) < kUnitMin) ++hi;
    for (size_t k = lo; k <= hi; ++k) v[k]->*derived = to;
    if (closed && (lo == 0 || hi == n - 1)) v[0]->*derived = v[n - 1]->*derived = to;
  };
  int merged = 0;
  std::vector<CornerLean> leans;
  // Each merge leaves one more segment of zero length, so the sweeps end; a second sweep is
  // needed only where a closed chain's end moved its start.
  for (size_t sweep = 0; sweep < n; ++sweep) {
    bool changed = false;
    for (size_t k = 1; k < n; ++k) {
      Node* A = v[k - 1];
      Node* B = v[k];
      const CAcGeVector2d dC = (B->*contour) - (A->*contour), dD = (B->*derived) - (A->*derived);
      const double lenC = dC.Length(), lenD = dD.Length();
      if (lenC < kUnitMin || lenD < kUnitMin) continue;
      const bool reversed = dC.x * dD.x + dC.y * dD.y < 0.0;
      const bool shortened = lenD < shortest && lenD < lenC;
      if (!reversed && !shortened) continue;
      // An open chain's first or last segment only shortened stays: its free end moves square to
      // it, with no corner beyond to meet in a hairpin, and merged, the chain's end would stand at
      // its corner's point, the wire leaning from there across the part to the other face's end.
      if (!reversed && !closed && (k == 1 || k == n - 1)) continue;
      // A segment only shortened between two walls that turn back on each other (a slot's floor
      // narrowed by the taper) stays: merged, the walls would meet in a hairpin, whose offsets
      // cross far beyond the slot.
      if (!reversed && TurnsBack(v, k, derived, closed)) continue;
      // Nor does a chord of a curve the taper shrank: merged, the chords left stand off the
      // curve by far more than the chord error, the wire's corners with them.
      if (!reversed && OnCurve(v, k, derived, closed)) continue;
      // A segment only shortened between a curve and a corner of the face: the last chord of a
      // curve that bends away from the part into a corner the wire goes inside (both turning
      // towards the wire) stays, its end the curve's point under the wire's corner, whose offset
      // crosses the next member's there (merged, the chord before it would stand off the curve
      // on the wire's side at the corner, and the wire's corner short of the part's). The curve's
      // first chord out of a corner goes into the corner: the corner keeps its point where the
      // face's members meet, where merged onto the curve it would cut across the part's corner.
      double turn = 0.0, bend = 0.0;
      const int corner = reversed ? 0 : CornerEndBesideCurve(v, k, derived, closed, turn, bend);
      if (corner < 0 && turn * partSide < 0.0 && bend * partSide < 0.0) continue;
      // An open chain's first or last segment run backwards (the corner beside the chain's free
      // end pushed past it): the free end moves back onto its segment's line just short of the
      // corner, so that the face keeps the contour's direction there and its offset stays on the
      // wire's side; merged onto the corner, the face would start square to the next segment.
      if (reversed && !closed && n > 2 && (k == 1 || k == n - 1)) {
        const size_t end = k == 1 ? 0 : n - 1, inner = k == 1 ? 1 : n - 2;
        v[end]->*derived = (v[inner]->*derived) + Scaled(dC, (k == 1 ? -kVerticalWire : kVerticalWire) / lenC);
        ++merged;
        changed = true;
        continue;
      }
      ++merged;
      changed = true;
      if (reversed && MergeSwallowtail(v, k, derived, contour, closed, move)) continue;
      // The steeper wire is the corner's, moved along its bisector: its point stays, unless the
      // face's segment into it (or out of it) crosses the face a few nodes on.
      const double leanA = (A->*derived).DistanceTo(A->*contour), leanB = (B->*derived).DistanceTo(B->*contour);
      const bool forward = corner != 0 ? corner > 0 : leanA >= leanB;
      if (reversed && CutCornerLoop(v, forward ? k - 1 : k, forward ? 1 : -1, derived, contour, closed,
                                    2.0 * std::max(leanA, leanB), partSide, comp, shortest, leans, move))
        continue;
      if (forward) {
        move(k, A->*derived);
      } else {
        // The segment before A may now run backwards: look at it again.
        move(k - 1, B->*derived);
        while (k > 1 && (v[k - 2]->*derived).DistanceTo(B->*derived) < kUnitMin) --k;
        k = k > 1 ? k - 2 : 0;
      }
    }
    if (!changed) break;
  }
  // The corners' wires lean once the face's merges are done (a lean leaves a segment in line with
  // the one before it, shorter than a merge would keep), where their nodes still stand at the
  // crossing.
  for (const CornerLean& lean : leans) {
    bool still = true;
    for (const size_t m : lean.nodes) still = still && (v[m]->*derived).DistanceTo(lean.at) < kUnitMin;
    if (!still) continue;
    for (const size_t m : lean.nodes) {
      v[m]->*derived = lean.to;
      if (closed && (m == 0 || m == n - 1)) v[0]->*derived = v[n - 1]->*derived = lean.to;
    }
  }
  return merged;
}

void CNcTaperChain::UseContourAsOffsets(CNcTaperChain& chain) {
  for (POSITION pos = chain.m_nodes.GetHeadPosition(); pos;) {
    Node* x = chain.m_nodes.GetNext(pos);
    SetOne(x, kLower, x->m_ptLower);
    SetOne(x, kUpper, x->m_ptUpper);
  }
}
