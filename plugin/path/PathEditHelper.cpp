/*
 * Locating a point drives most of the work here: each polyline segment is turned into a temporary
 * line or arc element, the point is judged against it, and the hit comes back as a segment index,
 * a kind and, inside an arc, the bulges of its two halves. The splits insert a vertex when the hit
 * is inside a segment, then cut the pass at that vertex. The tangent query uses the same hit to
 * choose the segments that meet at the point. No state is held between calls; passes, polylines
 * and lists are edited in place.
 */
#include "plugin/path/PathEditHelper.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "plugin/geometry/GeEntEnds.h"
#include "plugin/geometry/PlineSeen.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// Largest distance at which a point counts as lying on a vertex, and largest detour
// PtOnNodeSegment accepts.
constexpr double kAtPoint = 0.0001;
constexpr int32_t kSegmentEntId = 1000;

AcGePoint2d Vertex(AcDbPolyline* pl, int i) { return kesgeo::PlineVertex(*pl, (unsigned)i); }
double Bulge(AcDbPolyline* pl, int i) { return kesgeo::PlineBulge(*pl, (unsigned)i); }
// The bulge of segment i, 0 when the host reports it as a line.
double SegBulge(AcDbPolyline* pl, int i) {
  return pl->segType((unsigned)i) == AcDbPolyline::kLine ? 0.0 : Bulge(pl, i);
}
// The pass is excluded by a set skip flag.
bool IsSkipped(const CAcDbTrack* t, bool skipCorner, bool skipInserted) {
  return (skipCorner && t->m_bClearAngleTrack == 1) || (skipInserted && t->m_bWireChangeTrack == 1);
}
// The first pass from the head, not excluded, whose polyline holds the point; seg and kind say
// where on it, b1 and b2 the bulges of a split there.
struct PointOnTrack {
  CAcDbTrack* track = nullptr;
  POSITION pos = nullptr;
  int seg = 0, kind = 0;
  double b1 = 0.0, b2 = 0.0;
};
// At a joint shared by two passes the earlier one wins, so the hit is reported at its last vertex
// (kind 3) and not at the first vertex of the pass that follows.
bool FindTrackHolding(const AcGePoint2d& p2, bool skipCorner, bool skipInserted, CTrackPtrList* list,
                      PointOnTrack& at) {
  POSITION pos = list->GetHeadPosition();
  while (pos != nullptr) {
    // GetNext moves pos on, so the position of the pass itself is kept first; a cut later inserts
    // the new pass behind it.
    POSITION cur = pos;
    CAcDbTrack* t = list->GetNext(pos);
    if (!IsSkipped(t, skipCorner, skipInserted) &&
        CPathEditHelper::Pline_FindVertexAtPt(p2, t->GetPolyline(), at.seg, at.kind, at.b1, at.b2)) {
      at.track = t;
      at.pos = cur;
      return true;
    }
  }
  return false;
}
// The first pass after (forward) or before the one at start that no set skip flag excludes.
bool FindAdjacentTrack(CAcDbTrack*& out, POSITION& outPos, POSITION start, bool forward, bool skipCorner,
                       bool skipInserted, CTrackPtrList* list) {
  if (list == nullptr || start == nullptr) return false;
  auto step = [&](POSITION& p) { return forward ? list->GetNext(p) : list->GetPrev(p); };
  POSITION pos = start;
  // The first step only leaves the start pass, so that pass is never returned. When nothing
  // qualifies, out and outPos keep the caller's values.
  step(pos);
  while (pos != nullptr) {
    POSITION cur = pos;
    CAcDbTrack* t = step(pos);
    if (IsSkipped(t, skipCorner, skipInserted)) continue;
    out = t;
    outPos = cur;
    return true;
  }
  return false;
}
}  // namespace

CPathEditHelper::CPathEditHelper() {}
CPathEditHelper::~CPathEditHelper() {}

CGeLine2d* CPathEditHelper::Create_LineByPts(const AcGePoint2d& p, const AcGePoint2d& q) {
  CGeLine2d* l = new CGeLine2d();
  l->m_nID = kSegmentEntId;
  l->m_ptStart = p;
  const double len = p.distanceTo(q);
  // Points this close give no usable direction: dividing by len could divide by zero, so the
  // element gets length 0 and the x axis as its direction.
  if (len <= 1e-5) {
    l->m_vecDir.set(1.0, 0.0);
    l->m_dLength = 0.0;
  } else {
    l->m_vecDir = (q - p) / len;
    l->m_dLength = len;
  }
  l->m_vecStartTan = l->m_vecDir;
  l->m_vecEndTan = l->m_vecDir;
  return l;
}

// The arc half of Trans_BulgeSegToEnt: centre from the sagitta, counter-clockwise for b >= 0.
static CGeArc2d* ArcFromBulge(const AcGePoint2d& p, const AcGePoint2d& q, double b) {
  const double c = p.distanceTo(q);
  // A bulge is the tangent of a quarter of the arc's angle, which makes the sagitta h = |b| * c /
  // 2. For p (0,0), q (2,0), b 0.5: c = 2, h = 0.5, r = (0.25 + 1) / 1 = 1.25, k = 0.75 and the
  // centre is (1, 0.75). Both h and c are divisors, so callers send flat or zero-length segments
  // to Create_LineByPts instead.
  const double h = std::fabs(b) * c / 2;
  const double r = (h * h + c * c / 4) / (2 * h);
  // Signed distance from the chord's midpoint to the centre. It turns negative when the arc
  // exceeds a half circle (|b| > 1), which puts the centre on the other side of the chord without
  // a separate case.
  const double k = r - h;
  const AcGeVector2d u = (q - p) / c;
  const AcGePoint2d m((p.x + q.x) / 2, (p.y + q.y) / 2);
  CGeArc2d* a = new CGeArc2d();
  a->m_nID = kSegmentEntId;
  a->m_ptCenter = b >= 0.0 ? m + AcGeVector2d(-u.y, u.x) * k : m + AcGeVector2d(u.y, -u.x) * k;
  a->m_dRadius = r;
  a->m_bDir = b >= 0.0 ? 1 : 0;
  double a1 = std::atan2(p.y - a->m_ptCenter.y, p.x - a->m_ptCenter.x);
  double a2 = std::atan2(q.y - a->m_ptCenter.y, q.x - a->m_ptCenter.x);
  // The angles are stored counter-clockwise from m_dAngle1 to m_dAngle2 whatever the travel
  // direction; m_bDir alone tells that a clockwise arc runs from the second to the first.
  if (!a->m_bDir) std::swap(a1, a2);
  if (a1 < 0.0) a1 += 2 * kPi;
  if (a2 < 0.0) a2 += 2 * kPi;
  // Keeps the first angle at or below the second when the arc crosses the zero direction: 350 and
  // 10 degrees become -10 and 10. The first angle may therefore be negative here, unlike in
  // Create_ArcByCenter.
  if (a2 < a1) a1 -= 2 * kPi;
  a->m_dAngle1 = a1;
  a->m_dAngle2 = a2;
  a->UpdateTangents();
  return a;
}

CGeEnt2d* CPathEditHelper::Trans_BulgeSegToEnt(const AcGePoint2d& p, const AcGePoint2d& q, double bulge) {
  if (std::fabs(bulge) <= 1e-5 || !(p.distanceTo(q) > 0.0)) return Create_LineByPts(p, q);
  return ArcFromBulge(p, q, bulge);
}

CGeEnt2d* CPathEditHelper::Create_ArcByBulge(double bulge, const AcGePoint2d& p, const AcGePoint2d& q) {
  // The limit is coarser than in Trans_BulgeSegToEnt: a bulge of 0.0005 becomes a line here but
  // stays an arc there.
  if (std::fabs(bulge) <= 0.001 || !(p.distanceTo(q) > 0.0)) return Create_LineByPts(p, q);
  return ArcFromBulge(p, q, bulge);
}

// Only the directions from c to s and e are used, so neither point has to lie exactly on the
// radius. Equal directions give a zero sweep, not a full circle.
CGeArc2d* CPathEditHelper::Create_ArcByCenter(const AcGePoint2d& c, double r, const AcGePoint2d& s,
                                              const AcGePoint2d& e, uint8_t dir) {
  CGeArc2d* a = new CGeArc2d();
  a->m_nID = kSegmentEntId;
  a->m_ptCenter = c;
  a->m_dRadius = r;
  a->m_bDir = dir ? 1 : 0;
  const double as = std::atan2(s.y - c.y, s.x - c.x), ae = std::atan2(e.y - c.y, e.x - c.x);
  double a1 = dir ? as : ae, a2 = dir ? ae : as;
  // Raises the end angle past the start: 170 and -170 degrees become 170 and 190. The next step
  // then shifts both by a full turn if the start is negative, so the sweep is unchanged.
  if (a1 > a2) a2 += 2 * kPi;
  if (a1 < 0.0) {
    a1 += 2 * kPi;
    a2 += 2 * kPi;
  }
  a->m_dAngle1 = a1;
  a->m_dAngle2 = a2;
  a->UpdateTangents();
  return a;
}

// Segment i as the host types it: a line, an arc, or nothing for other types.
static CGeEnt2d* TypedSegToEnt(AcDbPolyline* pl, int i, const AcGePoint2d& p, const AcGePoint2d& q) {
  switch (pl->segType((unsigned)i)) {
    case AcDbPolyline::kLine:
      return CPathEditHelper::Create_LineByPts(p, q);
    case AcDbPolyline::kArc:
      return CPathEditHelper::Create_ArcByBulge(Bulge(pl, i), p, q);
    default:
      return nullptr;
  }
}

CGeEnt2d* CPathEditHelper::Trans_FirstSegToEnt(AcDbPolyline* pl) {
  if (pl == nullptr || pl->numVerts() < 2) return nullptr;
  return TypedSegToEnt(pl, 0, Vertex(pl, 0), Vertex(pl, 1));
}

CGeEnt2d* CPathEditHelper::Trans_LastSegToEnt(AcDbPolyline* pl) {
  if (pl == nullptr || pl->numVerts() < 2) return nullptr;
  const int n = (int)pl->numVerts();
  // The last segment of a closed polyline runs from the last vertex back to vertex 0; it is built
  // as a line without reading the segment's type or bulge.
  if (pl->isClosed()) return Create_LineByPts(Vertex(pl, n - 1), Vertex(pl, 0));
  return TypedSegToEnt(pl, n - 2, Vertex(pl, n - 2), Vertex(pl, n - 1));
}

// Appends one new element per pair of neighbouring vertices, so n vertices give n - 1 elements;
// the closing segment of a closed polyline is not among them. Elements already in the list stay in
// front.
void CPathEditHelper::Trans_PlineToEntList(AcDbPolyline* pl, CGeEnt2dList* list) {
  if (pl == nullptr || list == nullptr || pl->numVerts() < 2) return;
  for (int i = 0; i + 1 < (int)pl->numVerts(); ++i)
    list->AddTail(Trans_BulgeSegToEnt(Vertex(pl, i), Vertex(pl, i + 1), Bulge(pl, i)));
}

bool CPathEditHelper::Judge_PtOnEnt(const AcGePoint2d& p, CGeEnt2d* e, int& kind) {
  kind = 0;
  if (e == nullptr) return false;
  // The ends are tested before the inside, and the start before the end, so a point near both ends
  // of a very short element is reported as kind 1.
  if (p.distanceTo(EntStartPoint(e)) <= kAtPoint) {
    kind = 1;
  } else if (p.distanceTo(EntEndPoint(e)) <= kAtPoint) {
    kind = 3;
  } else if (e->IsPtOnEnt(p.x, p.y)) {
    kind = 2;
  }
  return kind != 0;
}

// Returns the first segment that holds the point. An inner vertex is reported as kind 1 of the
// segment starting there, so kind 3 remains for the last vertex only. The bulges stay 0 unless the
// point lies inside an arc, which also suits the two halves of a line.
bool CPathEditHelper::Pline_FindVertexAtPt(const AcGePoint2d& p, AcDbPolyline* pl, int& seg, int& kind,
                                           double& bulgeBefore, double& bulgeAfter) {
  bulgeBefore = bulgeAfter = 0.0;
  if (pl == nullptr) return false;
  const int n = (int)pl->numVerts();
  for (int i = 0; i + 1 < n; ++i) {
    const double b = SegBulge(pl, i);
    std::unique_ptr<CGeEnt2d> e(Trans_BulgeSegToEnt(Vertex(pl, i), Vertex(pl, i + 1), b));
    if (!Judge_PtOnEnt(p, e.get(), kind)) continue;
    seg = i;
    if (kind == 2 && e->m_nType == GE_KIND_ARC) {
      const CGeArc2d* a = static_cast<CGeArc2d*>(e.get());
      const uint8_t dir = b > 0.0 ? 1 : 0;
      // Both halves keep the arc's centre, radius and direction and differ only in their end
      // points; GetEndVertex then supplies the bulge of each, while x and y are discarded.
      std::unique_ptr<CGeArc2d> h1(Create_ArcByCenter(a->m_ptCenter, a->m_dRadius, Vertex(pl, i), p, dir));
      std::unique_ptr<CGeArc2d> h2(Create_ArcByCenter(a->m_ptCenter, a->m_dRadius, p, Vertex(pl, i + 1), dir));
      double x, y;
      h1->GetEndVertex(x, y, bulgeBefore);
      h2->GetEndVertex(x, y, bulgeAfter);
    }
    // With 4 vertices and the point at vertex 2, segment 1 reports its end first; i = 1 differs
    // from n - 2 = 2, so the hit becomes segment 2, kind 1.
    if (kind == 3 && i != n - 2) {
      seg = i + 1;
      kind = 1;
    }
    return true;
  }
  return false;
}

// The last vertex is not tested. A found index is thus at most n - 2, which keeps it below the
// upper limit of Track_CutAtVertex. On failure index is left as it was.
bool CPathEditHelper::Pline_FindVertex(const AcGePoint2d& p, AcDbPolyline* pl, int& index) {
  if (pl == nullptr) return false;
  for (int i = 0; i + 1 < (int)pl->numVerts(); ++i) {
    if (p.distanceTo(Vertex(pl, i)) <= kAtPoint) {
      index = i;
      return true;
    }
  }
  return false;
}

bool CPathEditHelper::Pline_InsertVertex(const AcGePoint2d& p, int seg, AcDbPolyline* pl, double bulgeBefore,
                                         double bulgeAfter) {
  if (pl == nullptr || seg < 0 || seg > (int)pl->numVerts() - 2) return false;
  pl->addVertexAt((unsigned)seg + 1, p);
  // A bulge belongs to the vertex where its segment starts. The old value at seg described the
  // whole segment, so it has to be replaced together with setting the new vertex's own.
  pl->setBulgeAt((unsigned)seg, bulgeBefore);
  pl->setBulgeAt((unsigned)seg + 1, bulgeAfter);
  return true;
}

bool CPathEditHelper::Track_InsertVertex(const AcGePoint2d& p, int seg, CAcDbTrack* track, double bulgeBefore,
                                         double bulgeAfter) {
  if (track == nullptr || !Pline_InsertVertex(p, seg, track->GetPolyline(), bulgeBefore, bulgeAfter)) return false;
  CArray<INT, INT>& ids = track->m_arrEntId;
  // The id array may be shorter than the vertex list, in which case nothing is inserted. Ids 7, 8,
  // 9 with seg 1 become 7, 8, 8, 9.
  if (seg < ids.GetSize()) ids.InsertAt(seg + 1, ids[seg]);
  return true;
}

CAcDbTrack* CPathEditHelper::Track_CutAtVertex(CAcDbTrack* found, int index) {
  CAcDbTrack* t = new CAcDbTrack();
  t->m_oParam = found->m_oParam;
  std::strncpy(t->m_oParam.m_szName, found->m_oParam.m_szName, 31);
  // strncpy writes no terminator when the source fills all 31 characters, so the last one is set
  // here.
  t->m_oParam.m_szName[31] = '\0';
  t->m_nTrackNo = found->m_nTrackNo;
  // The tail must be copied before it is removed from the found pass. With 5 vertices and index 2,
  // the new pass receives 2 to 4 and the found one keeps 0 to 2, so both hold the cut vertex.
  Pline_CopyTail(found->GetPolyline(), t->GetPolyline(), index);
  Pline_RemoveVertices(found->GetPolyline(), index, true);
  // The ids follow their vertices, as far as the pass holds them; the shared vertex keeps its id
  // in both.
  CArray<INT, INT>& ids = found->m_arrEntId;
  for (int i = index; i < ids.GetSize(); ++i) t->m_arrEntId.Add(ids[i]);
  // The test keeps SetSize from lengthening an id array that is already shorter than the vertices
  // kept.
  if (index + 1 < ids.GetSize()) ids.SetSize(index + 1);
  return t;
}

// Vertex k survives in both directions: with 5 vertices and k = 2, fromEnd keeps 0 to 2, otherwise
// 2 to 4 remain.
bool CPathEditHelper::Pline_RemoveVertices(AcDbPolyline* pl, int k, bool fromEnd) {
  if (pl == nullptr || k < 0 || (int)pl->numVerts() < k) return false;
  if (fromEnd) {
    while ((int)pl->numVerts() > k + 1) pl->removeVertexAt(pl->numVerts() - 1);
  } else {
    for (int i = 0; i < k; ++i) pl->removeVertexAt(0);
  }
  return true;
}

// Appends vertices a to the last with their bulges behind whatever dst already holds. The limit on
// a guarantees at least one full segment.
bool CPathEditHelper::Pline_CopyTail(AcDbPolyline* src, AcDbPolyline* dst, int a) {
  if (src == nullptr || dst == nullptr || a < 0 || a > (int)src->numVerts() - 2) return false;
  for (int i = a; i < (int)src->numVerts(); ++i) dst->addVertexAt(dst->numVerts(), Vertex(src, i), Bulge(src, i));
  return true;
}

// Inserts the elements' vertices behind vertex a, walking the list from its head with end points,
// or from its tail with start points. For a > 0 vertex a is taken as the chain's starting point
// and is not moved; for a = 0 that point is inserted first. An empty polyline is refused, since a
// has to name an existing vertex.
void CPathEditHelper::Pline_FromEntList(CGeEnt2dList* list, int a, bool forward, AcDbPolyline* pl) {
  if (list == nullptr || pl == nullptr || list->IsEmpty() || a < 0 || a >= (int)pl->numVerts()) return;
  if (a == 0) {
    const AcGePoint2d first = forward ? EntStartPoint(list->GetHead()) : EntEndPoint(list->GetTail());
    pl->addVertexAt(0, first);
  }
  // The loop overwrites the bulge at a, so the one leading on to the next old vertex is kept and
  // given to the last inserted vertex. With a = 2 and three elements, new vertices land at 3 to 5,
  // element bulges at 2 to 4 and the saved one at 5.
  const double saved = Bulge(pl, a);
  POSITION pos = forward ? list->GetHeadPosition() : list->GetTailPosition();
  while (pos != nullptr) {
    CGeEnt2d* e = forward ? list->GetNext(pos) : list->GetPrev(pos);
    double x, y, b;
    if (forward) {
      e->GetEndVertex(x, y, b);
    } else {
      e->GetStartVertex(x, y, b);
    }
    pl->addVertexAt((unsigned)a + 1, AcGePoint2d(x, y));
    pl->setBulgeAt((unsigned)a, b);
    ++a;
  }
  pl->setBulgeAt((unsigned)a, saved);
}

// True means the point was found, not that a pass was cut. At the end of the last pass in the list
// the result is true with out still null, so callers have to test out as well.
bool CPathEditHelper::Split_TrackListAtPt(CAcDbTrack*& out, POSITION& outPos, const AcGePoint3d& p, bool skipCorner,
                                          bool skipInserted, CTrackPtrList* list) {
  // 1. Outputs start empty.
  out = nullptr;
  outPos = nullptr;
  if (list == nullptr || list->IsEmpty()) return false;
  // 2. The first pass, not excluded, whose polyline holds the point.
  const AcGePoint2d p2(p.x, p.y);
  PointOnTrack at;
  if (!FindTrackHolding(p2, skipCorner, skipInserted, list, at)) return false;
  CAcDbTrack* found = at.track;
  POSITION foundPos = at.pos;
  int seg = at.seg;
  const int kind = at.kind;
  const double b1 = at.b1, b2 = at.b2;
  const int n = (int)found->GetPolyline()->numVerts();
  // 3. At its first vertex: the pass itself, uncut.
  if (seg == 0 && kind == 1) {
    out = found;
    outPos = foundPos;
    return true;
  }
  // 4. At its last vertex: the next pass, uncut.
  if (seg == n - 2 && kind == 3) {
    POSITION next = foundPos;
    list->GetNext(next);
    if (next != nullptr) {
      // The following pass is returned whatever its skip flags say; they apply only to the search
      // for the point.
      out = list->GetAt(next);
      outPos = next;
    }
    return true;
  }
  // 5. Cut at the point (a vertex inserted there first when it lies inside a segment).
  if (kind == 2) {
    Track_InsertVertex(p2, seg, found, b1, b2);
    // The inserted vertex follows the start of its segment, so its index is seg + 1. For a hit on
    // an existing inner vertex, seg already is that vertex's index.
    ++seg;
  }
  out = Track_CutAtVertex(found, seg);
  // Placing the new pass directly behind the one it came from keeps the list in path order.
  outPos = list->InsertAfter(foundPos, out);
  // 6. Done.
  return true;
}

bool CPathEditHelper::Split_TrackListAtPtAll(CAcDbTrack*& out, POSITION& outPos, const AcGePoint3d& p,
                                             CTrackPtrList* list) {
  return Split_TrackListAtPt(out, outPos, p, false, false, list);
}

// The single-pass form of the split. At either end of the pass it returns true with newTrack null;
// otherwise the caller receives the new pass and has to insert or release it.
bool CPathEditHelper::Pline_SplitTrackAtPt(CAcDbTrack*& newTrack, const AcGePoint3d& p, bool skipCorner,
                                           bool skipInserted, CAcDbTrack* track) {
  newTrack = nullptr;
  if (track == nullptr || IsSkipped(track, skipCorner, skipInserted)) return false;
  const AcGePoint2d p2(p.x, p.y);
  int seg = 0, kind = 0;
  double b1 = 0.0, b2 = 0.0;
  if (!Pline_FindVertexAtPt(p2, track->GetPolyline(), seg, kind, b1, b2)) return false;
  const int n = (int)track->GetPolyline()->numVerts();
  if ((seg == 0 && kind == 1) || (seg == n - 2 && kind == 3)) return true;
  if (kind == 2) {
    Track_InsertVertex(p2, seg, track, b1, b2);
    ++seg;
  }
  newTrack = Track_CutAtVertex(track, seg);
  return true;
}

// Cuts only at existing vertices and ignores the skip flags. As Pline_FindVertex passes over last
// vertices, a point on a joint is found at vertex 0 of the later pass, which is returned uncut.
bool CPathEditHelper::Pline_SplitAtVertex(CAcDbTrack*& out, POSITION& outPos, const AcGePoint3d& p,
                                          CTrackPtrList* list) {
  out = nullptr;
  outPos = nullptr;
  if (list == nullptr) return false;
  const AcGePoint2d p2(p.x, p.y);
  POSITION pos = list->GetHeadPosition();
  while (pos != nullptr) {
    POSITION cur = pos;
    CAcDbTrack* t = list->GetNext(pos);
    int index = 0;
    if (!Pline_FindVertex(p2, t->GetPolyline(), index)) continue;
    if (index == 0) {
      out = t;
      outPos = cur;
    } else {
      out = Track_CutAtVertex(t, index);
      outPos = list->InsertAfter(cur, out);
    }
    return true;
  }
  return false;
}

bool CPathEditHelper::InsertVertexInTrack(const AcGePoint3d& p, bool& inserted, CAcDbTrack* track) {
  if (track == nullptr) return false;
  const AcGePoint2d p2(p.x, p.y);
  int seg = 0, kind = 0;
  double b1 = 0.0, b2 = 0.0;
  if (!Pline_FindVertexAtPt(p2, track->GetPolyline(), seg, kind, b1, b2)) return false;
  if (kind == 2) {
    Track_InsertVertex(p2, seg, track, b1, b2);
    // The flag is only ever set, never cleared, so the caller has to start it at false. A hit on
    // an existing vertex returns true and leaves it alone.
    inserted = true;
  }
  return true;
}

// Stops at the first pass that holds the point, so at most one pass gains a vertex; index is that
// pass's place in the list, counted from 0.
bool CPathEditHelper::InsertVertexInTrackList(const AcGePoint3d& p, int& index, bool& inserted, CTrackPtrList* list) {
  if (list == nullptr) return false;
  POSITION pos = list->GetHeadPosition();
  for (int i = 0; pos != nullptr; ++i) {
    if (InsertVertexInTrack(p, inserted, list->GetNext(pos))) {
      index = i;
      return true;
    }
  }
  return false;
}

bool CPathEditHelper::FindNextTrack(CAcDbTrack*& out, POSITION& outPos, POSITION start, bool skipCorner,
                                    bool skipInserted, CTrackPtrList* list) {
  return FindAdjacentTrack(out, outPos, start, true, skipCorner, skipInserted, list);
}

bool CPathEditHelper::FindPrevTrack(CAcDbTrack*& out, POSITION& outPos, POSITION start, bool skipCorner,
                                    bool skipInserted, CTrackPtrList* list) {
  return FindAdjacentTrack(out, outPos, start, false, skipCorner, skipInserted, list);
}

// Gives the arriving direction in `in` and the leaving one in `out`; they differ where the path
// has a corner at p. The chain is not treated as closed, so its very first and very last points
// return false.
bool CPathEditHelper::Calc_TrackTangentsAtPt(AcGeVector3d& in, AcGeVector3d& out, const AcGePoint3d& p,
                                             bool skipCorner, bool skipInserted, CTrackPtrList* list) {
  // 1. Outputs start at (1, 1, 1).
  in.set(1.0, 1.0, 1.0);
  out.set(1.0, 1.0, 1.0);
  if (list == nullptr || list->IsEmpty()) return false;
  // 2. The pass holding the point.
  const AcGePoint2d p2(p.x, p.y);
  PointOnTrack at;
  if (!FindTrackHolding(p2, skipCorner, skipInserted, list, at)) return false;
  CAcDbTrack* found = at.track;
  POSITION foundPos = at.pos;
  const int seg = at.seg, kind = at.kind;
  AcDbPolyline* pl = found->GetPolyline();
  const int n = (int)pl->numVerts();
  std::unique_ptr<CGeEnt2d> before, after;
  if (seg == 0 && kind == 1) {
    // 3. At the first vertex: the previous pass's last segment comes in.
    CAcDbTrack* prev = nullptr;
    POSITION prevPos = nullptr;
    if (!FindPrevTrack(prev, prevPos, foundPos, skipCorner, skipInserted, list)) return false;
    before.reset(Trans_LastSegToEnt(prev->GetPolyline()));
    after.reset(Trans_FirstSegToEnt(pl));
  } else if (seg == n - 2 && kind == 3) {
    // 4. At the last vertex: the next pass's first segment goes on.
    CAcDbTrack* next = nullptr;
    POSITION nextPos = nullptr;
    if (!FindNextTrack(next, nextPos, foundPos, skipCorner, skipInserted, list)) return false;
    before.reset(Trans_LastSegToEnt(pl));
    after.reset(Trans_FirstSegToEnt(next->GetPolyline()));
  } else {
    // 5. Inside the pass.
    std::unique_ptr<CGeEnt2d> e(Trans_BulgeSegToEnt(Vertex(pl, seg), Vertex(pl, seg + 1), SegBulge(pl, seg)));
    if (kind == 2) {
      // Shortening the element to end at the point makes its end tangent the direction there, once
      // UpdateTangents has run on the new end. Inside a segment there is no corner, so both
      // outputs are equal.
      e->ResetEndPt(p2.x, p2.y);
      e->UpdateTangents();
      in.x = out.x = e->m_vecEndTan.x;
      in.y = out.y = e->m_vecEndTan.y;
      return true;
    }
    if (seg < 1) return false;
    // Here the point is an inner vertex, where segment seg - 1 arrives and segment seg, already
    // built as e, leaves.
    before.reset(Trans_BulgeSegToEnt(Vertex(pl, seg - 1), Vertex(pl, seg), SegBulge(pl, seg - 1)));
    after = std::move(e);
  }
  // An end segment is null when its polyline has fewer than two vertices or the host types it as
  // neither line nor arc.
  if (before == nullptr || after == nullptr) return false;
  // 6. Only x and y are written.
  in.x = before->m_vecEndTan.x;
  in.y = before->m_vecEndTan.y;
  out.x = after->m_vecStartTan.x;
  out.y = after->m_vecStartTan.y;
  return true;
}

double CPathEditHelper::GetDist2d(const AcGePoint3d& p, const AcGePoint3d& q) { return std::hypot(q.x - p.x, q.y - p.y); }

double CPathEditHelper::GetDist3d(const AcGePoint3d& p, const AcGePoint3d& q) { return p.distanceTo(q); }

// The nodes are flattened to z = 0 for d1 and d2, so p is expected at z = 0. For nodes (0,0,50)
// and (10,0,50) and p (4,0,0), the distances 4 and 6 add up to the node distance 10, giving 2.
int CPathEditHelper::PtOnNodeSegment(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const double d1 = p.distanceTo(AcGePoint3d(a.x, a.y, 0.0));
  const double d2 = p.distanceTo(AcGePoint3d(b.x, b.y, 0.0));
  if (d1 <= kAtPoint) return 1;
  if (d2 <= kAtPoint) return 3;
  // The tolerance bounds the detour through p, not its offset from the line: 0.02 beside the
  // middle of a segment of length 10 adds only about 0.00008 and still counts as on it.
  return std::fabs(a.distanceTo(b) - d1 - d2) <= kAtPoint ? 2 : 0;
}
