// Point location on generated passes and node chains: the vertex of a plane track a point hits,
// the insertion of a vertex at a point, and whether a point lies on a taper pass or on a taper
// contour's node chain, straight or on an arc between nodes.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/path/AcDbTrack.h"
#include "plugin/path/AcDbTrack4Axis.h"

namespace {
// Used for plan distances between vertices or nodes, where z is left out; kNodeTol is ten times
// tighter and serves the segment and arc tests.
constexpr double kVertexTol = 0.001;
constexpr double kNodeTol = 0.0001;

double PlanDist(const AcGePoint3d& a, const AcGePoint3d& b) { return kesgeo::Dist(a.x, a.y, b.x, b.y); }

AcGePoint3d Flat(const AcGePoint2d& p) { return AcGePoint3d(p.x, p.y, 0.0); }
AcGePoint3d Flat(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

// The shared walk of the two node-chain tests: first and last node's points, then every pair of
// consecutive nodes, first points before second points.
template <class List, class Upper, class Lower>
bool PtIsOnNodeChain(const AcGePoint3d& pt, const List& nodes, Upper upper, Lower lower) {
  if (nodes.IsEmpty()) return false;
  // Testing the end nodes on their own lets a chain of one node match, since it has no span to
  // walk. The entries must not be null, because the callbacks read their points directly.
  for (auto* n : {nodes.GetHead(), nodes.GetTail()}) {
    if (pt.distanceTo(upper(n)) <= kNodeTol || pt.distanceTo(lower(n)) <= kNodeTol) return true;
  }
  if (nodes.GetCount() < 2) return false;
  POSITION pos = nodes.GetHeadPosition();
  auto* prev = nodes.GetNext(pos);
  while (pos != nullptr) {
    auto* cur = nodes.GetNext(pos);
    // The upper points and the lower points form two separate lines. A point between the two
    // lines, on neither, is not a hit.
    int code = CCurveHelper::PtOnSegment3d(pt, upper(prev), upper(cur));
    if (code == 0) code = CCurveHelper::PtOnSegment3d(pt, lower(prev), lower(cur));
    if (code != 0) return true;
    prev = cur;
  }
  return false;
}

// A position's code on a node span: on an arc about the centre, or straight.
int SpanCode(const AcGePoint3d& pt, bool onArc, const AcGePoint3d& centre, const AcGePoint3d& a,
             const AcGePoint3d& b) {
  // Both tests share the codes 0 for a miss, 1 at a, 3 at b and 2 in between. The arc test drops z
  // while the straight test keeps it, and centre is ignored for a straight span.
  return onArc ? CCurveHelper::PtOnArc3d(pt, centre, a, b) : CCurveHelper::PtOnSegment3d(pt, a, b);
}
}  // namespace

// Takes x and y as the search point and, on a hit, overwrites them with the exact vertex
// coordinates. The lowest matching index wins; on a miss the arguments stay as they were.
bool CCurveHelper::FindPlineVertexAtPt(int& vertex, double& x, double& y, AcDbPolyline* pline) {
  if (pline == nullptr || pline->numVerts() == 0) return false;
  for (unsigned i = 0; i < pline->numVerts(); ++i) {
    AcGePoint2d v = kesgeo::PlineVertex(*pline, i);
    if (kesgeo::Dist(v.x, v.y, x, y) <= kVertexTol) {
      vertex = static_cast<int>(i);
      x = v.x;
      y = v.y;
      return true;
    }
  }
  return false;
}

bool CCurveHelper::FindTrackVertexAtPt(CAcDbTrack*& track, POSITION& pos, int& vertex, double& x, double& y,
                                       const CList<CAcDbTrack*, CAcDbTrack*>& tracks) {
  for (POSITION p = tracks.GetHeadPosition(); p != nullptr;) {
    // GetNext moves p on to the following entry, so the position of this track has to be saved
    // first.
    POSITION at = p;
    CAcDbTrack* t = tracks.GetNext(p);
    if (t != nullptr && FindPlineVertexAtPt(vertex, x, y, &t->m_oPolyline)) {
      track = t;
      pos = at;
      return true;
    }
  }
  return false;
}

// Works on the first track that the point lies on and leaves the others alone. It returns the
// index of the vertex at the point, whether that vertex was there already or has just been added.
bool CCurveHelper::InsertVertexAtPt(const AcGePoint3d& pt, CAcDbTrack*& track, POSITION& pos, int& vertex,
                                    const CList<CAcDbTrack*, CAcDbTrack*>& tracks) {
  for (POSITION p = tracks.GetHeadPosition(); p != nullptr;) {
    POSITION at = p;
    CAcDbTrack* t = tracks.GetNext(p);
    if (t == nullptr) continue;
    AcGePoint3d located;
    int index = 0, where = 0;
    double bulge1 = 0.0, bulge2 = 0.0;
    if (!LocatePtOnEntity(pt, located, index, where, bulge1, bulge2, &t->m_oPolyline)) continue;
    track = t;
    pos = at;
    // The point falls on an existing vertex, so its index is returned and the polyline stays
    // unchanged.
    if (where != 2) {
      vertex = index;
      return true;
    }
    // Inside segment index: a vertex at the located point, the two halves with their own bulges.
    AcDbPolyline& pl = t->m_oPolyline;
    // A bulge belongs to the vertex its segment starts from, so the new vertex carries the second
    // half's bulge and vertex index gets the first half's. With index 2 the new vertex is 3 and
    // the old 3 becomes 4, so vertex indices held from before the call go out of step beyond the
    // insertion.
    pl.addVertexAt(static_cast<unsigned>(index + 1), AcGePoint2d(located.x, located.y), bulge2, -1.0, -1.0);
    pl.setBulgeAt(static_cast<unsigned>(index), bulge1);
    vertex = index + 1;
    return true;
  }
  return false;
}

bool CCurveHelper::PtIsOnTrackNodes(const AcGePoint3d& pt,
                                    const CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& nodes) {
  // The node points are compared in full 3-D here, so pt needs the right height as well as the
  // right plan position.
  return PtIsOnNodeChain(
      pt, nodes, [](const CAcDbTrack4AxisNode* n) { return n->m_ptUpper; },
      [](const CAcDbTrack4AxisNode* n) { return n->m_ptLower; });
}

bool CCurveHelper::PtIsOnPointChain(const AcGePoint3d& pt,
                                    const CList<CAcDbPath4AxisNode*, CAcDbPath4AxisNode*>& nodes) {
  // The nodes are flattened to z = 0 but pt is not, so it has to be passed with z at 0 to match.
  return PtIsOnNodeChain(
      pt, nodes, [](const CAcDbPath4AxisNode* n) { return Flat(n->m_ptUpper); },
      [](const CAcDbPath4AxisNode* n) { return Flat(n->m_ptLower); });
}

bool CCurveHelper::PtIsOnTrackList(const AcGePoint3d& pt, const CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*>& tracks) {
  for (POSITION p = tracks.GetHeadPosition(); p != nullptr;) {
    const CAcDbTrack4Axis* t = tracks.GetNext(p);
    if (t != nullptr && PtIsOnTrackNodes(pt, t->m_listTrackPoint)) return true;
  }
  return false;
}

int CCurveHelper::PtOnSegment3d(const AcGePoint3d& pt, const AcGePoint3d& a, const AcGePoint3d& b) {
  const double da = pt.distanceTo(a), db = pt.distanceTo(b);
  if (da <= kNodeTol) return 1;
  if (db <= kNodeTol) return 3;
  // The distances to both ends add up to the segment's length just when the point is on it. The
  // tolerance applies to that sum, so the sideways allowance is larger: on a segment of length 10,
  // a point 0.02 off the middle exceeds it by 0.00008 and still passes, while 0.03 off does not.
  return std::fabs(a.distanceTo(b) - da - db) <= kNodeTol ? 2 : 0;
}

int CCurveHelper::PtOnArc3d(const AcGePoint3d& pt, const AcGePoint3d& center, const AcGePoint3d& a,
                            const AcGePoint3d& b) {
  // Everything from here on is measured in plan, so differences in height between pt, the centre
  // and the nodes have no effect.
  const AcGePoint3d p = Flat(pt), c = Flat(center), pa = Flat(a), pb = Flat(b);
  if (p.distanceTo(pa) <= kNodeTol) return 1;
  if (p.distanceTo(pb) <= kNodeTol) return 3;
  const double rp = p.distanceTo(c), ra = pa.distanceTo(c), rb = pb.distanceTo(c);
  // The point and both nodes must share one radius about the centre; otherwise no single arc could
  // hold all three.
  if (!(std::fabs(rp - ra) < kNodeTol && std::fabs(rp - rb) < kNodeTol && std::fabs(ra - rb) < kNodeTol)) return 0;
  const double aP = std::atan2(p.y - c.y, p.x - c.x);
  const double aA = std::atan2(pa.y - c.y, pa.x - c.x);
  const double aB = std::atan2(pb.y - c.y, pb.x - c.x);
  // These limits are in radians, so they reach further than the distance tests above: at radius 10
  // a point up to 0.01 along the arc from a node still takes that node's code.
  if (std::fabs(aP - aA) <= 0.001) return 1;
  if (std::fabs(aP - aB) <= 0.001) return 3;
  // The arc from A to B counter-clockwise; when that sweeps more than a radian the nodes are
  // taken to run the short way round, clockwise.
  const AcGePoint2d c2(c.x, c.y);
  const double r = (ra + rb) / 2.0;
  // The arc is a temporary heap object owned by this function. It has to be deleted before a
  // second one replaces it, and again after the test.
  CGeArc2d* arc = NewArc2d(c2, r, aA, aB, true);
  if (arc->GetLength() > arc->m_dRadius) {
    delete arc;
    arc = NewArc2d(c2, r, aB, aA, false);
  }
  const bool on = arc->IsPtOnEnt(p.x, p.y);
  delete arc;
  return on ? 2 : 0;
}

// Looks for a span with p on its lower line and q on its upper line. On a hit node is the position
// of the span's second node, except that a pair at the last node returns true with node null. The
// return value, not node, therefore tells a hit from a miss.
bool CCurveHelper::FindNodeAtPt(const AcGePoint3d& p, bool pOnArc, const AcGePoint3d& cp, const AcGePoint3d& q,
                                bool qOnArc, const AcGePoint3d& cq, POSITION& node,
                                const CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& nodes) {
  node = nullptr;
  if (nodes.GetCount() < 2) return false;
  const CAcDbTrack4AxisNode* last = nodes.GetTail();
  // Tested before the walk, which would otherwise report this pair as the end of the last span
  // with a position in node.
  if (PlanDist(p, last->m_ptLower) <= kVertexTol && PlanDist(q, last->m_ptUpper) <= kVertexTol) return true;
  POSITION pos = nodes.GetHeadPosition();
  const CAcDbTrack4AxisNode* prev = nodes.GetNext(pos);
  while (pos != nullptr) {
    POSITION at = pos;
    const CAcDbTrack4AxisNode* cur = nodes.GetNext(pos);
    // Both points must fall on the same span, ends included. A pair at the third of five nodes
    // matches first as the end of the second span, so node is the third node's position.
    if (SpanCode(p, pOnArc, cp, prev->m_ptLower, cur->m_ptLower) != 0 &&
        SpanCode(q, qOnArc, cq, prev->m_ptUpper, cur->m_ptUpper) != 0) {
      node = at;
      return true;
    }
    prev = cur;
  }
  return false;
}

// Returns the first track in list order whose polyline holds the point; track and pos are written
// just on a hit.
bool CCurveHelper::FindTrackAtPt(const AcGePoint3d& pt, CAcDbTrack*& track, POSITION& pos,
                                 const CList<CAcDbTrack*, CAcDbTrack*>& tracks) {
  for (POSITION p = tracks.GetHeadPosition(); p != nullptr;) {
    POSITION at = p;
    CAcDbTrack* t = tracks.GetNext(p);
    if (t != nullptr && PtIsOnEntity(pt, &t->m_oPolyline)) {
      track = t;
      pos = at;
      return true;
    }
  }
  return false;
}

bool CCurveHelper::PtPairOnNodeSegment(const AcGePoint3d& p, const AcGePoint3d& q, int& code,
                                       const CAcDbTrack4AxisNode* a, const CAcDbTrack4AxisNode* b) {
  if (a == nullptr || b == nullptr) return false;
  const int cp = PtOnSegment3d(p, a->m_ptLower, b->m_ptLower);
  const int cq = PtOnSegment3d(q, a->m_ptUpper, b->m_ptUpper);
  if (cp == 0 || cq == 0) return false;
  // Equal codes are kept. Otherwise a point at a decides for 1, and the remaining mix of 2 and 3
  // gives 3. So 1 with 3 gives 1, and 2 comes out just when both points lie between the nodes.
  code = cp == cq ? cp : (cp == 1 || cq == 1 ? 1 : 3);
  return true;
}
