// The chain search of the automatic path command: from the entry point it walks the host curves
// of model space that touch the current point, asks where the contour branches, converts each
// chosen curve into legacy elements along the direction of travel and finally decides whether
// the contour closes. Host curves are held by id and opened for reading only while read.
#include <cmath>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/Dialog.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/legacy/ChainCurveIndex.h"
#include "plugin/legacy/CmdKVCreatePath.h"
#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/EntPline2d.h"
#include "plugin/legacy/LegacyConst.h"
#include "plugin/legacy/ModelSpaceScan.h"

namespace {

constexpr double kAlongTol = 0.05236;  // 3 degrees

CPoint2d P2(const AcGePoint3d& p) { return {p.x, p.y}; }

// The angle from a to b, as the builder measures it, is within 3 degrees either way.
bool IsAlong(const CVector2d& a, const CVector2d& b) {
  // Both ends of the range are tested because a small turn the other way can come out as nearly a
  // full one: 0.02 and 6.27 both pass.
  const double ang = a.AngleTo(b);
  return std::fabs(ang) <= kAlongTol || std::fabs(ang) >= legacy::kTwoPi - kAlongTol;
}

// Gives an arc element its circle, ends and direction, with its angles and tangents.
void SetArc(CEntArc2d* a, const CPoint2d& c, double r, const CPoint2d& s, const CPoint2d& e, int dir) {
  // The centre, ends, direction and radius go in first, since the angles and tangents are worked
  // out from them.
  a->m_ptCenter = c;
  a->m_ptStart = s;
  a->m_ptEnd = e;
  a->m_nDir = dir;
  a->m_doRadius = r;
  a->CalcAngles();
  a->CalcStartTangent();
  a->CalcEndTangent();
}

// The caller owns the new arc.
CEntArc2d* MakeArc(const CPoint2d& c, double r, const CPoint2d& s, const CPoint2d& e, int dir) {
  auto* a = new CEntArc2d;
  SetArc(a, c, r, s, e, dir);
  return a;
}

CEntLine2d* MakeLine(const CPoint2d& s, const CPoint2d& e) {
  auto* l = new CEntLine2d(s, e);
  l->CalcStartTangent();
  l->CalcEndTangent();
  return l;
}

// The arc of a polyline segment from its end vertices and bulge.
CEntArc2d* MakeBulgeArc(const CPoint2d& s, const CPoint2d& e, double bulge) {
  // A positive bulge turns counterclockwise from s to e, a negative one clockwise.
  const CPoint2d c = CEntArc2d::CalcArcCenter(s, e, bulge);
  return MakeArc(c, CEntArc2d::GetMeanDistance(c, s, e), s, e, bulge > 0 ? ARC_CCW : ARC_CW);
}

CVector2d StartTan(CEntity* e) {
  CVector2d v;
  if (e->m_nType == ENT_LINE) static_cast<CEntLine2d*>(e)->GetStartTangent(v);
  else if (e->m_nType == ENT_ARC) static_cast<CEntArc2d*>(e)->GetStartTangent(v);
  return v;
}
CVector2d EndTan(CEntity* e) {
  CVector2d v;
  if (e->m_nType == ENT_LINE) static_cast<CEntLine2d*>(e)->GetEndTangent(v);
  else if (e->m_nType == ENT_ARC) static_cast<CEntArc2d*>(e)->GetEndTangent(v);
  return v;
}
// A line has the same tangent everywhere, so its start tangent serves for p; an arc's depends on
// the point.
CVector2d TanAt(CEntity* e, const CPoint2d& p) {
  CVector2d v;
  if (e->m_nType == ENT_LINE) static_cast<CEntLine2d*>(e)->GetStartTangent(v);
  else if (e->m_nType == ENT_ARC) static_cast<CEntArc2d*>(e)->GetTangentAt(p, v);
  return v;
}
using legacy::EndPointOf;
using legacy::StartPointOf;

// A polyline's segments as elements, in vertex order, with the segments shorter than 0.001 left
// out. A polyline flagged closed gets its closing segment; the list is closed when its first and
// last vertices are at most 0.0005 apart.
struct PlineSegments {
  // Filled in step with probes, so an index found in one holds for the other. The struct owns
  // these elements until Take is called.
  std::vector<CEntity*> ents;     // the conversion's elements (arcs wherever the bulge is not 0)
  std::vector<CEntity*> probes;   // the test's elements (flat arcs taken as their chords)
  bool closed = false;
  PlineSegments(const PlineSegments&) = delete;
  explicit PlineSegments(const AcDbPolyline* pl) {
    std::vector<CPoint2d> v;
    std::vector<double> b;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint2d p;
      double bulge = 0;
      p = kesgeo::PlineVertex(*pl, i);
      bulge = kesgeo::PlineBulge(*pl, i);
      v.push_back({p.x, p.y});
      // The bulge counts only where the host calls the segment an arc; a 0 here makes the segment
      // a line.
      b.push_back(pl->segType(i) == AcDbPolyline::kArc ? bulge : 0.0);
    }
    if (v.empty()) return;
    // The closing segment uses the bulge already stored for the last drawn vertex; the 0 added
    // here only keeps both lists the same length. When the last vertex already repeats the first,
    // nothing is added.
    if (pl->closed() && v.front().DistanceTo(v.back()) > 0.0005) {
      v.push_back(v.front());
      b.push_back(0.0);
    }
    closed = v.front().DistanceTo(v.back()) <= 0.0005;
    for (size_t i = 1; i < v.size(); ++i) {
      const CPoint2d &s = v[i - 1], &e = v[i];
      // Skipped segments leave no gap in the lists, so an index counts elements, not vertices of
      // the polyline.
      if (s.DistanceTo(e) < 0.001) continue;
      const double bulge = b[i - 1];
      ents.push_back(bulge != 0.0 ? static_cast<CEntity*>(MakeBulgeArc(s, e, bulge)) : MakeLine(s, e));
      // Half the chord times the bulge is the height of the arc over its chord. A chord of 10 with
      // bulge 0.0003 rises 0.0015 and is tested as a line; with bulge 0.001 it rises 0.005 and
      // stays an arc.
      const bool flat = bulge == 0.0 || std::fabs(bulge) * s.DistanceTo(e) / 2 < 0.002;
      probes.push_back(flat ? static_cast<CEntity*>(MakeLine(s, e)) : MakeBulgeArc(s, e, bulge));
    }
  }
  ~PlineSegments() {
    for (CEntity* e : ents) delete e;
    for (CEntity* e : probes) delete e;
  }
  // Index of the first segment holding the point, or -1.
  int Find(const CPoint2d& p) const {
    // At a vertex shared by two segments the earlier one wins, so such a point is normally
    // reported as the end of a segment rather than the start of the next.
    for (size_t i = 0; i < probes.size(); ++i) {
      CEntity* e = probes[i];
      const bool on = e->m_nType == ENT_LINE ? static_cast<CEntLine2d*>(e)->IsPointOn(p)
                                             : static_cast<CEntArc2d*>(e)->IsPointOn(p);
      if (on) return static_cast<int>(i);
    }
    return -1;
  }
  // Hands the elements over (the caller owns them).
  std::vector<CEntity*> Take() {
    // The swap leaves ents empty, so the destructor does not delete what the caller now owns. The
    // probes stay behind for the struct to free.
    std::vector<CEntity*> out;
    out.swap(ents);
    return out;
  }
};

// Position of a point on an element: -1 at its start, 1 at its end, else 0 (0.0005).
int PositionOn(CEntity* e, const CPoint2d& p) {
  // The start is tested first, so it wins when both ends are within reach.
  if (p.DistanceTo(StartPointOf(e)) < 0.0005) return -1;
  if (p.DistanceTo(EndPointOf(e)) < 0.0005) return 1;
  return 0;
}

// Splits an element at a point into two pieces, the first replacing it in `ents`.
void SplitAt(std::vector<CEntity*>& ents, size_t k, const CPoint2d& p) {
  // The second piece must be made before SetEnd, which overwrites the old end point it reads.
  // Elements after k move up by one index.
  CEntity* e = ents[k];
  CEntity* second = nullptr;
  if (e->m_nType == ENT_LINE) {
    auto* l = static_cast<CEntLine2d*>(e);
    second = MakeLine(p, l->m_ptEnd);
    l->SetEnd(p);
    l->CalcStartTangent();
    l->CalcEndTangent();
  } else {
    auto* a = static_cast<CEntArc2d*>(e);
    second = MakeArc(a->m_ptCenter, a->GetRadius(), p, a->m_ptEnd, a->m_nDir);
    a->SetEnd(p);
    a->CalcStartTangent();
    a->CalcEndTangent();
  }
  ents.insert(ents.begin() + static_cast<long>(k) + 1, second);
}

// Opens a host entity by id for reading; null when it cannot be opened.
AcDbEntity* OpenForRead(AcDbObjectId id) {
  // The caller must close the entity it gets.
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  return ent;
}

}  // namespace

// Tells whether the line touches pt and which ways lead from there into it. For a line from (0,0)
// to (10,0), the point (10,0) gives pos 1 and v1 (-10,0); the point (4,0) gives pos 0, v1 (10,0)
// and v2 (-10,0). At an end v2 stays empty.
bool CCmdKVCreatePath::Judge_LineAtPoint(const AcDbLine* line, CPoint2d& pt, int& pos, CVector2d& v1,
                                         CVector2d& v2) {
  const CPoint2d s = P2(line->startPoint()), e = P2(line->endPoint());
  if (s.DistanceTo(e) < 0.001) return false;
  v1 = {};
  v2 = {};
  if (pt.DistanceTo(s) <= 0.001) {
    pos = -1;
    v1 = e - s;
  } else if (pt.DistanceTo(e) <= 0.001) {
    pos = 1;
    v1 = s - e;
  } else {
    CEntLine2d l(s, e);
    if (!l.IsPointOn(pt)) return false;
    CPoint2d foot;
    // The point is moved onto the line, so that the piece made from it later starts on the line
    // itself.
    l.GetFoot(pt, foot);
    pt = foot;
    pos = 0;
    v1 = e - s;
    v2 = s - e;
  }
  return true;
}

// A circle has no ends, so a hit is reported as pos 0 with both tangent directions.
bool CCmdKVCreatePath::Judge_CircleAtPoint(const AcDbCircle* circle, CPoint2d& pt, int& pos, CVector2d& v1,
                                           CVector2d& v2) {
  const CPoint2d c = P2(circle->center());
  const double r = circle->radius();
  const double d = pt.DistanceTo(c);
  // The test for d of 0 also guards the division below, as the centre gives no direction to move
  // the point along.
  if (std::fabs(d - r) >= 0.0005 || d == 0.0) return false;
  // With radius 10 and a point 10.0004 from the centre, the point is pulled in to exactly 10.
  pt = c + (pt - c) * (r / d);
  pos = 0;
  v1 = CEntArc2d::TurnedRadius(c, pt, ARC_CCW);
  v2 = -v1;
  return true;
}

// Works on a temporary counterclockwise element built from the host arc and reports, as for a
// line, the directions that lead from pt into the arc.
bool CCmdKVCreatePath::Judge_ArcAtPoint(const AcDbArc* arc, CPoint2d& pt, int& pos, CVector2d& v1, CVector2d& v2) {
  const double r = arc->radius();
  double gap = arc->startAngle() - arc->endAngle();
  if (gap < 0) gap += 2 * M_PI;
  if (r < 0.001 || gap * r < 0.001) return false;
  AcGePoint3d b, d;
  arc->getStartPoint(b);
  arc->getEndPoint(d);
  CEntArc2d* a = MakeArc(P2(arc->center()), r, P2(b), P2(d), ARC_CCW);
  bool found = true;
  v1 = {};
  v2 = {};
  if (pt.DistanceTo(a->m_ptStart) <= 0.001) {
    pos = -1;
    a->GetStartTangent(v1);
  } else if (pt.DistanceTo(a->m_ptEnd) <= 0.001) {
    pos = 1;
    // The end tangent points out of the arc, so it is negated to lead back into it.
    a->GetEndTangent(v1);
    v1 = -v1;
  } else if (a->IsPointOn(pt)) {
    pos = 0;
    a->GetTangentAt(pt, v1);
    v2 = -v1;
  } else {
    found = false;
  }
  delete a;
  return found;
}

// Finds the segment under pt among the probes and gives the directions leading away from it along
// the polyline. Here an empty v2 means there is no second way, and TestCandidate relies on that
// rather than on pos.
bool CCmdKVCreatePath::Judge_PlineAtPoint(const AcDbPolyline* pline, CPoint2d& pt, int& pos, CVector2d& v1,
                                          CVector2d& v2) {
  PlineSegments segs(pline);
  const int k = segs.Find(pt);
  if (k < 0) return false;
  const std::vector<CEntity*>& s = segs.probes;
  const int n = static_cast<int>(s.size());
  CEntity* e = s[k];
  // From the shared vertex into a neighbour: backward into the one before, forward into the next.
  auto backward = [](CEntity* prev) { return -EndTan(prev); };
  auto forward = [](CEntity* next) { return StartTan(next); };
  pos = PositionOn(e, pt);
  v1 = {};
  v2 = {};
  // Inside a segment the two ways are its tangent at the point and the opposite.
  if (pos == 0) {
    v1 = TanAt(e, pt);
    v2 = -v1;
    return true;
  }
  const bool line = e->m_nType == ENT_LINE;
  if (pos == -1) {
    v1 = StartTan(e);
    // At the first vertex a second way exists only if the polyline is closed: back through its
    // last segment.
    if (k == 0) v2 = segs.closed ? backward(s[n - 1]) : CVector2d();
    else v2 = line ? backward(s[k - 1]) : -v1;
    return true;
  }
  v1 = -EndTan(e);
  // Likewise at the last vertex, a closed polyline goes on into its first segment and an open one
  // ends.
  if (k == n - 1) v2 = segs.closed ? forward(s[0]) : CVector2d();
  else if (s[k + 1]->m_nType == ENT_ARC) v2 = line ? EndTan(e) : -v1;
  else v2 = forward(s[k + 1]);
  return true;
}

bool CCmdKVCreatePath::Judge_IsGraphUsed(AcDbObjectId id) const {
  // The set mirrors the list unless someone else filled the list.
  if (m_setUsedCurve.size() == static_cast<size_t>(m_lstUsedCurve.GetCount())) return m_setUsedCurve.count(id.asOldId()) != 0;
  // The slower walk through the list still gives the right answer when the sizes differ.
  return m_lstUsedCurve.Find(id) != nullptr;
}

// List and set must grow together. An id added to one alone, or added twice, makes their sizes
// differ and sends Judge_IsGraphUsed to the list walk.
void CCmdKVCreatePath::MarkUsed(AcDbObjectId id) {
  m_lstUsedCurve.AddTail(id);
  m_setUsedCurve.insert(id.asOldId());
}

// The list owns its direction objects, so they are deleted before the pointers are dropped.
void CCmdKVCreatePath::Clear_VectorList(CChainDirList& dirs) {
  for (POSITION pos = dirs.GetHeadPosition(); pos;) delete dirs.GetNext(pos);
  dirs.RemoveAll();
}

// Adds an unused curve that touches pt to the candidates, with one or two directions. A hit may
// move pt onto the curve, and the curves tested afterwards see the moved point.
bool CCmdKVCreatePath::TestCandidate(AcDbEntity* ent, CPoint2d& pt, CChainDirList& dirs) {
  AcRxClass* cls = ent->isA();
  const AcDbObjectId id = ent->objectId();
  if (Judge_IsGraphUsed(id)) return false;
  int pos = 0;
  CVector2d v1, v2;
  bool hit = false;
  const bool pline = cls == AcDbPolyline::desc();
  if (cls == AcDbLine::desc()) hit = Judge_LineAtPoint(AcDbLine::cast(ent), pt, pos, v1, v2);
  else if (cls == AcDbCircle::desc()) hit = Judge_CircleAtPoint(AcDbCircle::cast(ent), pt, pos, v1, v2);
  else if (cls == AcDbArc::desc()) hit = Judge_ArcAtPoint(AcDbArc::cast(ent), pt, pos, v1, v2);
  else if (pline) hit = Judge_PlineAtPoint(AcDbPolyline::cast(ent), pt, pos, v1, v2);
  if (!hit) return false;
  dirs.AddTail(new CChainDirection{v1, id});
  // Lines, arcs and circles have a second way only when pt is not at an end. A polyline may also
  // have one at a vertex, so there v2 itself decides.
  if (pline ? !v2.IsZero() : pos == 0) dirs.AddTail(new CChainDirection{v2, id});
  // Curves are counted apart from directions: a circle adds one candidate but two directions.
  m_lstCandidate.AddTail(id);
  return true;
}

// Fills the candidates and directions for pt, by a full scan when no index is set. False means
// that no unused curve touches the point, which ends the chain.
bool CCmdKVCreatePath::SearchGraphsAtPoint(CPoint2d& pt, CChainDirList& dirs) {
  m_lstCandidate.RemoveAll();
  if (m_pCurveIndex == nullptr) {
    legacy::ForEachModelSpaceEntity([&](AcDbEntity* ent) {
      TestCandidate(ent, pt, dirs);
      return true;
    });
    return !m_lstCandidate.IsEmpty();
  }
  // Only the curves near the point can touch it; they come in drawing order as the scan has them.
  std::vector<AcDbObjectId> near;
  // The reach of 0.01 is wider than the 0.001 allowed at the ends of lines and arcs, so the exact
  // tests still decide. The ids are fetched once, before a hit can move pt.
  m_pCurveIndex->Query(pt.x, pt.y, 0.01, near);
  for (const AcDbObjectId& id : near) {
    AcDbEntity* ent = OpenForRead(id);
    if (ent == nullptr) continue;
    TestCandidate(ent, pt, dirs);
    ent->close();
  }
  return !m_lstCandidate.IsEmpty();
}

// Picks the first direction, or asks the user when told to. The result points into dirs, so it
// must be read before that list is cleared.
bool CCmdKVCreatePath::ChooseDirection(const CChainDirList& dirs, const CPoint2d& pt, bool ask, const char* prompt,
                                       CChainDirection*& taken) {
  taken = dirs.IsEmpty() ? nullptr : dirs.GetHead();
  if (!ask) return taken != nullptr;
  ads_point res = {0, 0, 0};
  if (acedGetPoint(nullptr, prompt, res) != RTNORM) return false;
  // The answer counts as a direction from pt: with pt at (5,5), a pick at (9,5) gives (4,0) and
  // matches a curve leaving along +x.
  const CVector2d picked(res[0] - pt.x, res[1] - pt.y);
  for (POSITION pos = dirs.GetHeadPosition(); pos;) {
    taken = dirs.GetNext(pos);
    if (IsAlong(picked, taken->v)) return true;
  }
  return taken != nullptr;  // none matched: the last one offered
}

// Makes the part of the line from pt to the end that v points at. On the first curve, the part
// behind pt is kept for CloseChain.
void CCmdKVCreatePath::Trans_LineToEnt(const AcDbLine* line, CEntLine2d* ent, CPoint2d& pt, const CVector2d& v,
                                       bool first) {
  const CPoint2d s = P2(line->startPoint()), e = P2(line->endPoint());
  const CVector2d d = e - s;
  // The line's own direction is kept unless x or y runs against v; a zero component never counts
  // against it. With d (10,0) and v (-10,0) the product is -100, so the line is travelled
  // backward.
  const bool fwd = !(d.x * v.x < 0) && !(d.y * v.y < 0);
  ent->Set(pt, fwd ? e : s);
  ent->CalcStartTangent();
  ent->CalcEndTangent();
  if (first) {
    const CPoint2d from = fwd ? s : e;
    // The rest runs towards pt, so it can follow the chain's last element if the contour comes
    // round.
    if (from.DistanceTo(pt) >= 0.0005) m_lstRemain.AddTail(MakeLine(from, pt));
  }
}

// Cuts the circle into two half arcs at pt and the point opposite. With centre (0,0), radius 10
// and pt (10,0), they meet at (-10,0), so neither arc has its two ends on one place.
void CCmdKVCreatePath::Trans_CircleToEnt(const AcDbCircle* circle, CEntArc2d* ent1, CEntArc2d* ent2, CPoint2d& pt,
                                         const CVector2d& v) {
  const CPoint2d c = P2(circle->center());
  const double r = circle->radius();
  const double d = pt.DistanceTo(c);
  if (d > 0) pt = c + (pt - c) * (r / d);
  const CPoint2d q(2 * c.x - pt.x, 2 * c.y - pt.y);
  const int dir = IsAlong(CEntArc2d::TurnedRadius(c, pt, ARC_CCW), v) ? ARC_CCW : ARC_CW;
  SetArc(ent1, c, r, pt, q, dir);
  SetArc(ent2, c, r, q, pt, dir);
}

// On the first curve v sets the direction and pt may lie anywhere on the arc. On later curves pt
// is taken to be at one of the ends, and the nearer test alone sets the direction.
void CCmdKVCreatePath::Trans_ArcToEnt(const AcDbArc* arc, CEntArc2d* ent, CPoint2d& pt, const CVector2d& v,
                                      bool first) {
  const CPoint2d c = P2(arc->center());
  const double r = arc->radius();
  AcGePoint3d b3, d3;
  arc->getStartPoint(b3);
  arc->getEndPoint(d3);
  const CPoint2d b = P2(b3), d = P2(d3);
  CPoint2d s, e;
  int dir = ARC_CCW;
  if (first) {
    dir = IsAlong(CEntArc2d::TurnedRadius(c, pt, ARC_CCW), v) ? ARC_CCW : ARC_CW;
    // Snapping pt to the end makes the exact comparison with 0.0 below hold, so no tiny leftover
    // arc is made.
    if (pt.DistanceTo(b) <= 0.0005) pt = b;
    else if (pt.DistanceTo(d) <= 0.0005) pt = d;
    const bool atOwnStart = dir == ARC_CCW ? pt.DistanceTo(b) == 0.0 : pt.DistanceTo(d) == 0.0;
    s = pt;
    e = dir == ARC_CCW ? d : b;
    if (!atOwnStart) {
      // The part behind pt keeps the direction of travel and ends at pt.
      const CPoint2d from = dir == ARC_CCW ? b : d;
      m_lstRemain.AddTail(MakeArc(c, r, from, pt, dir));
    }
  } else if (d.DistanceTo(pt) <= 0.0005) {
    // The host arc runs counterclockwise from b to d, so entering at d means going clockwise.
    dir = ARC_CW;
    s = d;
    e = b;
  } else {
    s = b;
    e = d;
  }
  SetArc(ent, c, r, s, e, dir);
}

// Splits the polyline at pt into the part ahead, which goes to ent, and the part behind, which
// goes to m_lstRemain. The segments are taken out of the helper, so each path here must pass them
// on or delete them.
void CCmdKVCreatePath::Trans_PlineToEnt(const AcDbPolyline* pline, CEntPline2d* ent, CPoint2d& pt,
                                        const CVector2d& v, bool first) {
  PlineSegments segs(pline);
  const int found = segs.Find(pt);
  std::vector<CEntity*> ents = segs.Take();
  CEntList whole;
  // Starting at the first vertex of a closed polyline takes the whole loop and leaves no rest; v
  // only decides whether it is reversed.
  if (first && segs.closed && !ents.empty() && pt.DistanceTo(StartPointOf(ents.front())) < 0.0005) {
    for (CEntity* e : ents) whole.AddTail(e);
    if (!IsAlong(StartTan(ents.front()), v)) Reverse_EntList(whole);
    ent->CopyFrom(whole);
    Delete_EntList(whole);
    return;
  }
  if (found < 0 || ents.size() != segs.probes.size()) {
    // The point lies on none of the segments: the polyline is taken as drawn.
    for (CEntity* e : ents) whole.AddTail(e);
    ent->CopyFrom(whole);
    Delete_EntList(whole);
    return;
  }
  size_t k = static_cast<size_t>(found);
  int pos = PositionOn(ents[k], pt);
  bool fwd;
  if (pos == -1) fwd = IsAlong(StartTan(ents[k]), v);
  else if (pos == 1) fwd = !IsAlong(-EndTan(ents[k]), v);
  else fwd = IsAlong(TanAt(ents[k], pt), v);
  // After the split, segment k ends at pt, so the case becomes the same as standing at its end.
  if (pos == 0) {
    SplitAt(ents, k, pt);
    pos = 1;
  }
  CEntList keep;
  if (fwd) {
    // With four segments and pt at the end of segment 1, going forward keeps 2 and 3, while 0 and
    // 1 become the rest leading up to pt.
    const size_t firstKept = pos == -1 ? k : k + 1;
    for (size_t i = 0; i < ents.size(); ++i) (i < firstKept ? m_lstRemain : keep).AddTail(ents[i]);
  } else {
    // Going back in the same example, the loop runs from last to first and reverses each segment:
    // 3 and 2 become the rest, ending at pt, and 1 and 0 are kept, starting there.
    const size_t firstRemain = pos == 1 ? k + 1 : k;
    for (size_t i = ents.size(); i-- > 0;) {
      ents[i]->Reverse();
      legacy::CalcTangentsOf(ents[i]);
      (i >= firstRemain ? m_lstRemain : keep).AddTail(ents[i]);
    }
  }
  ent->CopyFrom(keep);
  Delete_EntList(keep);
}

void CCmdKVCreatePath::Append_PlineToChain(CEntList& members, CEntList& chain) {
  // The chain receives the members' own pointers, in order, not copies.
  for (POSITION pos = members.GetHeadPosition(); pos;) chain.AddTail(members.GetNext(pos));
}

// Turns the path round: A to B, B to C becomes C to B, B to A. Each element's tangents are
// computed again, as they depend on its direction.
void CCmdKVCreatePath::Reverse_EntList(CEntList& list) {
  CEntList reversed;
  for (POSITION pos = list.GetTailPosition(); pos;) {
    CEntity* e = list.GetPrev(pos);
    e->Reverse();
    legacy::CalcTangentsOf(e);
    reversed.AddTail(e);
  }
  // The old pointers go first, or each element would end up in the list twice.
  list.RemoveAll();
  legacy::MoveEntList(reversed, list);
}

// Converts the chosen curve, appends it to the chain and moves pt to where the next search starts.
// If the curve cannot be opened, chain and pt stay as they are.
void CCmdKVCreatePath::ConvertCandidate(AcDbObjectId id, CPoint2d& pt, const CVector2d& v, bool first) {
  AcDbEntity* ent = OpenForRead(id);
  if (ent == nullptr) return;
  AcRxClass* cls = ent->isA();
  if (cls == AcDbLine::desc()) {
    auto* l = new CEntLine2d;
    Trans_LineToEnt(AcDbLine::cast(ent), l, pt, v, first);
    m_lstChain.AddTail(l);
    pt = l->m_ptEnd;
  } else if (cls == AcDbArc::desc()) {
    auto* a = new CEntArc2d;
    Trans_ArcToEnt(AcDbArc::cast(ent), a, pt, v, first);
    m_lstChain.AddTail(a);
    pt = a->m_ptEnd;
  } else if (cls == AcDbCircle::desc()) {
    auto* a1 = new CEntArc2d;
    auto* a2 = new CEntArc2d;
    // pt is not moved on, because the second half arc returns to it.
    Trans_CircleToEnt(AcDbCircle::cast(ent), a1, a2, pt, v);
    m_lstChain.AddTail(a1);
    m_lstChain.AddTail(a2);
  } else if (cls == AcDbPolyline::desc()) {
    CEntPline2d pl;
    Trans_PlineToEnt(AcDbPolyline::cast(ent), &pl, pt, v, first);
    pl.GetEndPoint(pt);
    Append_PlineToChain(pl.m_lstEnt, m_lstChain);
  }
  ent->close();
}

void CCmdKVCreatePath::SearchGraphChain(int, AcGePoint3d entry) {
  // The drawing does not change while the chain is searched: its curves are gathered once.
  CChainCurveIndex index;
  index.Build();
  m_pCurveIndex = &index;
  SearchChainFrom(entry);
  // The index lives only in this call; with the pointer cleared, a later search scans model space
  // instead of using a dead object.
  m_pCurveIndex = nullptr;
}

// Follows the contour curve by curve until no unused curve touches the current point, then tests
// whether it closes.
void CCmdKVCreatePath::SearchChainFrom(const AcGePoint3d& entry) {
  CPoint2d pt = P2(entry);
  bool first = true;
  CChainDirList dirs;
  while (SearchGraphsAtPoint(pt, dirs)) {
    CChainDirection* taken = nullptr;
    bool ok;
    // Several curves at the point always raise the question. A single curve raises it only at the
    // start, when it leads two ways; later its first direction is taken.
    if (m_lstCandidate.GetCount() > 1) {
      ok = ChooseDirection(dirs, pt, true, "\n系统检测到有多个分支方向，请选择分支向量:", taken);
    } else {
      ok = ChooseDirection(dirs, pt, first && dirs.GetCount() == 2, "\n系统检测到有2个分支方向，请选择分支向量:", taken);
    }
    if (!ok) {
      Clear_VectorList(dirs);
      m_lstCandidate.RemoveAll();
      return;  // a cancelled question ends the search without the closing test
    }
    // Both values are copied because clearing dirs deletes the object that taken points to.
    const CVector2d v = taken->v;
    const AcDbObjectId id = taken->idCurve;
    ConvertCandidate(id, pt, v, first);
    if (first) {
      m_vecFirst = v;
      first = false;
    }
    // Marked even if the conversion failed; otherwise the next pass would find the same curve at
    // the same point and the loop would not end.
    MarkUsed(id);
    Clear_VectorList(dirs);
    m_lstCandidate.RemoveAll();
  }
  Clear_VectorList(dirs);
  CloseChain();
}

// Decides whether the contour is closed and, if so, turns it to run the way first chosen. An empty
// chain leaves the flag untouched.
void CCmdKVCreatePath::CloseChain() {
  if (m_lstChain.IsEmpty()) return;
  const CPoint2d start = StartPointOf(m_lstChain.GetHead()), end = EndPointOf(m_lstChain.GetTail());
  if (m_lstRemain.IsEmpty()) {
    // Without a rest, the chain must come back to its own start.
    m_bClosed = start.DistanceTo(end) < 0.005 ? 1 : 0;
  } else if (end.DistanceTo(StartPointOf(m_lstRemain.GetHead())) <= 0.0005) {
    // The search began inside a curve and has come round to that curve's far end; the part left
    // behind then fills the gap up to the entry point.
    legacy::MoveEntList(m_lstRemain, m_lstChain);
    m_bClosed = 1;
  } else {
    m_bClosed = 0;
  }
  if (m_bClosed == 1 && std::fabs(StartTan(m_lstChain.GetHead()).AngleTo(m_vecFirst)) > kAlongTol)
    Reverse_EntList(m_lstChain);
}

// Takes one unused line with an end within 0.005 of pt and moves pt to its other end. Other curve
// types are passed over, and a curve of a type not listed also raises a message.
bool CCmdKVCreatePath::SearchNextGraph(CPoint2d& pt) {
  bool taken = false;
  legacy::ForEachModelSpaceEntity([&](AcDbEntity* ent) {
    AcDbCurve* curve = AcDbCurve::cast(ent);
    if (curve == nullptr) return true;
    AcRxClass* cls = ent->isA();
    if (cls != AcDbLine::desc()) {
      const bool known = cls == AcDbCircle::desc() || cls == AcDbEllipse::desc() || cls == AcDbArc::desc() ||
                         cls == AcDbPolyline::desc() || cls == AcDbSpline::desc();
      if (!known) AfxMessageBox("CCmdKVCreatePath::SearchNextGraph(...) 出现错误，图元类型为0");
      return true;
    }
    if (Judge_IsGraphUsed(ent->objectId())) return true;
    const AcDbLine* line = AcDbLine::cast(ent);
    const CPoint2d s = P2(line->startPoint()), e = P2(line->endPoint());
    if (pt.DistanceTo(s) > 0.005 && pt.DistanceTo(e) > 0.005) return true;
    if (pt.DistanceTo(s) <= 0.005) {
      m_lstChain.AddTail(MakeLine(s, e));
      pt = e;
    }
    if (pt.DistanceTo(e) <= 0.005) {
      m_lstChain.AddTail(MakeLine(e, s));
      pt = s;
    }
    MarkUsed(ent->objectId());
    taken = true;
    // Returning false stops the scan, so a call takes one line at most.
    return false;
  });
  return taken;
}
