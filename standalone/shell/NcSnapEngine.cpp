/*
 * Finds the snap point for a mouse pixel and draws its marker. A search first tries the database's
 * stored intersections, then collects entities near the mouse, lets each active kind keep its best
 * point, and picks between the kinds by weighted distance. The result stays in foundKind,
 * snapPoint and the marker pixel until the next search, and both Draw and GetSnapPoint rely on
 * foundKind being nonzero. Perpendicular and tangent points need a base point, so they come from
 * SnapFrom and not from Snap.
 */
#include "standalone/shell/NcSnapEngine.h"

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbGear.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/NcViewport.h"

namespace {

// The running flag of each kind, by kind value (none for kind 0).
const int kRunningFlag[] = {-1, kNcSnapEnd, kNcSnapMid, kNcSnapCenter, kNcSnapNode, kNcSnapIntersection,
                            kNcSnapPerpendicular, kNcSnapTangent, kNcSnapQuadrant, kNcSnapNearest};

// The best point of one kind: nearest to the mouse, replaced only by a strictly nearer one.
struct Best {
  // The distance starts at the document's search distance instead of infinity, so a point that far
  // away or farther is never accepted and found stays false.
  explicit Best(const CAcGePoint2d& w) : mouse(w), dist(AcGeDocTolerance().m_doSearchDistance) {}
  void Offer(const CAcGePoint2d& p) {
    double d = p.DistanceTo(mouse);
    if (d < dist) {
      dist = d;
      point = p;
      found = true;
    }
  }
  CAcGePoint2d mouse;
  double dist;
  CAcGePoint2d point;
  bool found = false;
};

CAcDbCurve* AsCurve(CAcDbEntity* e) { return dynamic_cast<CAcDbCurve*>(e); }
bool IsGear(CAcDbEntity* e) { return dynamic_cast<CAcDbGear*>(e) != nullptr; }

// A gear offers its grip points in place of curve ends. For other curves both ends must be
// available before either is offered; the end point goes first and so wins a tie with the start
// point.
void EndPoints(CAcDbEntity* e, Best& best) {
  if (IsGear(e)) {
    CAcGePoint2dArray pts;
    e->GetGripPoints(pts);
    for (int i = 0; i < pts.GetSize(); ++i) best.Offer(pts[i]);
    return;
  }
  CAcDbCurve* c = AsCurve(e);
  CAcGePoint2d s, t;
  if (c && c->GetEndPoint(t) && c->GetStartPoint(s)) {
    best.Offer(t);
    best.Offer(s);
  }
}

// The middle is taken at the mean of the start and end parameters, so a curve running from 0 to 4
// is evaluated at 2. Gears are left out.
void MidPoint(CAcDbEntity* e, Best& best) {
  CAcDbCurve* c = AsCurve(e);
  double t0 = 0, t1 = 0;
  CAcGePoint2d p;
  if (c && !IsGear(e) && c->GetStartParam(t0) && c->GetEndParam(t1) && c->GetPointAtParam((t0 + t1) / 2, p))
    best.Offer(p);
}

bool CentreOf(CAcDbEntity* e, CAcGePoint2d& centre) {
  if (auto* a = dynamic_cast<CAcDbArc*>(e)) centre = a->GetGeArc().Center();
  else if (auto* c = dynamic_cast<CAcDbCircle*>(e)) centre = c->GetGeCircle().Center();
  else return false;
  return true;
}

// An entity that is neither arc nor circle leaves the array empty, and nothing is offered.
void Quadrants(CAcDbEntity* e, Best& best) {
  CAcGePoint2dArray pts;
  if (auto* a = dynamic_cast<CAcDbArc*>(e)) a->GetGeArc().GetQuadrantPoints(pts);
  else if (auto* c = dynamic_cast<CAcDbCircle*>(e)) c->GetGeCircle().GetQuadrantPoints(pts);
  for (int i = 0; i < pts.GetSize(); ++i) best.Offer(pts[i]);
}

// The line among the candidates nearest to the mouse; null when none is a line.
CAcDbLine* NearestLine(const std::vector<CAcDbEntity*>& candidates, const CAcGePoint2d& w) {
  CAcDbLine* nearest = nullptr;
  double bestDist = AcGeDocTolerance().m_doSearchDistance;
  for (CAcDbEntity* e : candidates) {
    auto* line = dynamic_cast<CAcDbLine*>(e);
    double d = 0;
    if (line && line->GetDistanceTo(w.x, w.y, d) && d < bestDist) {
      bestDist = d;
      nearest = line;
    }
  }
  return nearest;
}

// Skips taper paths and curves without geometry. The tangent points are computed from the
// command's base point, and the mouse decides between them through Offer.
void Tangents(CAcDbEntity* e, const CAcGePoint2d& base, Best& best) {
  CAcDbCurve* c = AsCurve(e);
  if (!c || AcDbIsTaperPath(e) || !c->GetGeCurve()) return;
  CAcGePoint2dArray pts;
  if (!c->GetGeCurve()->GetTangentPoints(base, pts)) return;
  for (int i = 0; i < pts.GetSize(); ++i) best.Offer(pts[i]);
}

void DrawPolyline(CDC* dc, std::initializer_list<POINT> pts) {
  bool first = true;
  for (const POINT& p : pts) {
    if (first) dc->MoveTo(p);
    else dc->LineTo(p);
    first = false;
  }
}

// LineTo leaves out its end pixel, so the marker segments end one pixel further than they show: x
// - 3 to x + 4 paints seven pixels centred on x.
void DrawSegment(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

}  // namespace

CAcGePoint2d NcFootOnLine(const CAcGePoint2d& a, const CAcGePoint2d& b, const CAcGePoint2d& p) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  if (len2 <= 0) return a;
  // t is not clamped to 0..1, so the foot may lie beyond the segment. With a (0,0), b (10,0) and p
  // (12,5), t is 120 / 100 = 1.2 and the foot is (12,0).
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  return CAcGePoint2d(a.x + t * dx, a.y + t * dy);
}

// The marker starts at x = -100, left of the client area, the same place Search resets it to.
// Candidates get their full capacity here, so a search does not have to grow the vector.
CNcSnapEngine::CNcSnapEngine()
    : markerX(-100), markerY(0), markerColor(RGB(255, 255, 0)), foundKind(0), mode(0) {
  candidates.reserve(kNcSnapMaxCandidates);
}

CNcSnapEngine::~CNcSnapEngine() = default;

// A one-shot mode shuts out the other kinds whatever the running flags say. The kind must be 1 to
// 9, because entry 0 of the flag table is -1 and cannot index the settings.
bool CNcSnapEngine::Takes(int kind) const {
  if (mode != 0) return mode == kind;
  return g_pNcSettings->m_bSnap[kRunningFlag[kind]] != 0;
}

int CNcSnapEngine::GetSnapPoint(double& x, double& y) const {
  if (foundKind == 0) return 0;
  x = snapPoint.x;
  y = snapPoint.y;
  return 1;
}

void CNcSnapEngine::Snap(const NcSnapScene& scene, POINT pixel) { Search(scene, nullptr, pixel); }

void CNcSnapEngine::SnapFrom(const NcSnapScene& scene, const CAcGePoint2d& base, POINT pixel) {
  Search(scene, &base, pixel);
}

void CNcSnapEngine::Search(const NcSnapScene& scene, const CAcGePoint2d* base, POINT pixel) {
  // The reset comes before the early returns, so a search that cannot run also withdraws the
  // previous result. snapPoint keeps its old value, and foundKind tells whether it counts.
  foundKind = 0;
  markerX = -100;
  markerY = 0;
  if (!scene.osnapOn || !scene.commandTracks || !scene.viewport || !scene.database) return;
  const CAcGePoint2d w = scene.viewport->ScreenToWorld(pixel);
  // The aperture is fixed in pixels and converted on each search, so its size in world units
  // follows the zoom.
  double aperture = 0;
  scene.viewport->PixelsToWorld(kNcSnapAperturePixels, aperture);

  // 1. Intersections first: the stored one nearest to the mouse, when it lies inside the aperture.
  if (Takes(kNcSnapKindIntersection)) {
    const CAcDbIntersectTable& table = scene.database->GetIntersectTable();
    Best best(w);
    INT kind = 0;
    for (int i = 0; i < table.GetCount(); ++i) {
      tagAcDbIntersectPoint rec;
      table.GetAt(i, rec);
      // Offer reports nothing back, so a drop in best.dist shows that this record was accepted and
      // that its nKind belongs to the best point. That stored value becomes foundKind.
      double before = best.dist;
      best.Offer(CAcGePoint2d(rec.x, rec.y));
      if (best.dist < before) kind = rec.nKind;
    }
    // An intersection inside the aperture ends the search here, even if an end or middle point is
    // nearer to the mouse.
    if (best.found && best.dist <= aperture) {
      foundKind = kind;
      snapPoint = best.point;
      POINT px{};
      scene.viewport->WorldToScreen(snapPoint, px);
      markerX = px.x;
      markerY = px.y;
      return;
    }
  }

  // 2. Candidates: the first entities in drawing order whose distance to the mouse is in the aperture.
  candidates.clear();
  const CAcDbEntityList& list = scene.database->GetEntityList();
  // The limit counts entities that pass the distance test, not those visited. Once 16 are
  // collected, later ones in the list are ignored even if they are nearer.
  for (POSITION pos = list.GetHeadPosition(); pos && (int)candidates.size() < kNcSnapMaxCandidates;) {
    auto* e = static_cast<CAcDbEntity*>(list.GetNext(pos));
    double d = 0;
    if (e && e->GetDistanceTo(w.x, w.y, d) && d <= aperture) candidates.push_back(e);
  }
  if (candidates.empty()) return;

  // 3. Each kind that takes part keeps its point nearest to the mouse.
  Best end(w), mid(w), centre(w), node(w), perpendicular(w), tangent(w), quadrant(w), nearest(w);
  for (CAcDbEntity* e : candidates) {
    if (Takes(kNcSnapKindEnd)) EndPoints(e, end);
    if (Takes(kNcSnapKindMid)) MidPoint(e, mid);
    CAcGePoint2d c;
    if (Takes(kNcSnapKindCenter) && CentreOf(e, c)) centre.Offer(c);
    if (Takes(kNcSnapKindNode))
      if (auto* p = dynamic_cast<CAcDbPoint*>(e)) node.Offer(p->GetPoint());
    if (base && Takes(kNcSnapKindTangent)) Tangents(e, *base, tangent);
    if (Takes(kNcSnapKindQuadrant)) Quadrants(e, quadrant);
  }
  // Perpendicular and nearest points come from lines alone, and from one line per search. The
  // first foot is dropped from the base point, the second from the mouse.
  if (CAcDbLine* line = NearestLine(candidates, w)) {
    if (base && Takes(kNcSnapKindPerpendicular))
      perpendicular.Offer(NcFootOnLine(line->GetStart(), line->GetEnd(), *base));
    if (Takes(kNcSnapKindNearest)) nearest.Offer(NcFootOnLine(line->GetStart(), line->GetEnd(), w));
  }

  // 4. The choice between kinds by weighted distance; on a tie the kind compared first stays.
  struct Weighed { const Best* best; int kind; double weight; };
  // A lower product wins. A centre 20 away weighs 20 * 0.2 = 4 and beats an end point 5 away,
  // while a nearest point 2 away weighs 2 * 5 = 10 and loses to that end point.
  double d = AcGeDocTolerance().m_doSearchDistance;
  const Best* won = nullptr;
  int wonKind = 0;
  auto compare = [&](const Weighed& k) {
    if (k.best->found && k.best->dist * k.weight < d) {
      d = k.best->dist * k.weight;
      won = k.best;
      wonKind = k.kind;
    }
  };
  const Weighed common[] = {{&centre, kNcSnapKindCenter, 0.2}, {&quadrant, kNcSnapKindQuadrant, 1},
                            {&node, kNcSnapKindNode, 1}, {&end, kNcSnapKindEnd, 1}, {&mid, kNcSnapKindMid, 1}};
  for (const Weighed& k : common) compare(k);
  // With a base, the nearest point competes at its weight of 5. Without one it is a fallback, used
  // when no other kind found anything.
  if (base) {
    compare({&perpendicular, kNcSnapKindPerpendicular, 1});
    compare({&nearest, kNcSnapKindNearest, 5});
    compare({&tangent, kNcSnapKindTangent, 1});
  } else if (!won && nearest.found) {
    won = &nearest;
    wonKind = kNcSnapKindNearest;
  }

  // 5. The result and its marker pixel.
  candidates.clear();
  if (!won) return;
  foundKind = wonKind;
  snapPoint = won->point;
  POINT px{};
  scene.viewport->WorldToScreen(snapPoint, px);
  markerX = px.x;
  markerY = px.y;
}

void CNcSnapEngine::Draw(CDC* pDC) {
  if (!pDC || foundKind == 0) return;
  CPen pen(PS_SOLID, 1, markerColor);
  CPen* oldPen = pDC->SelectObject(&pen);
  // The null brush keeps the ellipses hollow, so the drawing shows through the marker.
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  const int x = markerX, y = markerY;
  switch (foundKind) {
    case kNcSnapKindEnd:
      // Two squares one pixel apart make a thicker outline with the one-pixel pen.
      for (int k : {5, 6}) DrawPolyline(pDC, {{x - k, y - k}, {x + k, y - k}, {x + k, y + k}, {x - k, y + k}, {x - k, y - k}});
      DrawSegment(pDC, x - 3, y, x + 4, y);
      DrawSegment(pDC, x, y - 3, x, y + 4);
      break;
    case kNcSnapKindMid:
      DrawPolyline(pDC, {{x - 5, y + 4}, {x + 5, y + 4}, {x, y - 7}, {x - 5, y + 4}});
      DrawPolyline(pDC, {{x - 4, y + 3}, {x + 4, y + 3}, {x, y - 6}, {x - 4, y + 3}});
      break;
    case kNcSnapKindCenter:
      // The right and bottom bounds of Ellipse are exclusive, so x - 4 to x + 5 is centred on x.
      pDC->Ellipse(x - 4, y - 4, x + 5, y + 5);
      DrawSegment(pDC, x - 2, y, x + 3, y);
      DrawSegment(pDC, x, y - 2, x, y + 3);
      break;
    case kNcSnapKindNode:
      pDC->Ellipse(x - 4, y - 4, x + 5, y + 5);
      break;
    case kNcSnapKindIntersection:
      // Each diagonal is drawn three times, shifted by one pixel, to make a thick cross.
      DrawSegment(pDC, x - 7, y - 7, x + 7, y + 7);
      DrawSegment(pDC, x - 6, y - 7, x + 7, y + 6);
      DrawSegment(pDC, x - 7, y - 6, x + 6, y + 7);
      DrawSegment(pDC, x + 7, y - 7, x - 7, y + 7);
      DrawSegment(pDC, x + 6, y - 7, x - 7, y + 6);
      DrawSegment(pDC, x + 7, y - 6, x - 6, y + 7);
      break;
    case kNcSnapKindPerpendicular:
      DrawSegment(pDC, x + 1, y - 1, x - 4, y - 1);
      DrawSegment(pDC, x + 1, y, x - 4, y);
      DrawSegment(pDC, x, y - 1, x, y + 4);
      DrawSegment(pDC, x + 1, y - 1, x + 1, y + 4);
      DrawSegment(pDC, x + 5, y + 4, x - 6, y + 4);
      DrawSegment(pDC, x + 5, y + 5, x - 6, y + 5);
      DrawSegment(pDC, x - 5, y - 5, x - 5, y + 6);
      DrawSegment(pDC, x - 4, y - 5, x - 4, y + 6);
      break;
    case kNcSnapKindTangent:
      pDC->Ellipse(x - 6, y - 6, x + 7, y + 7);
      DrawSegment(pDC, x - 6, y - 6, x + 7, y - 6);
      DrawSegment(pDC, x - 6, y - 7, x + 7, y - 7);
      break;
    case kNcSnapKindQuadrant:
      for (int k : {7, 6, 5}) DrawPolyline(pDC, {{x, y - k}, {x + k, y}, {x, y + k}, {x - k, y}, {x, y - k}});
      break;
    case kNcSnapKindNearest:
      // The point order gives top edge, diagonal, bottom edge, diagonal: an hourglass. The two
      // segments after it thicken the horizontal edges inwards.
      DrawPolyline(pDC, {{x - 6, y - 6}, {x + 6, y - 6}, {x - 6, y + 6}, {x + 6, y + 6}, {x - 6, y - 6}});
      DrawSegment(pDC, x - 5, y - 5, x + 5, y - 5);
      DrawSegment(pDC, x - 5, y + 5, x + 5, y + 5);
      break;
    default:
      break;
  }
  // The old objects must go back before pen is destroyed at the end of the function, since a pen
  // still selected into a DC cannot be deleted.
  if (oldBrush) pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}
