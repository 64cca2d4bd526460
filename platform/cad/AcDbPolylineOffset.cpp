// Offset of a lightweight polyline, in named steps: offset each segment, join neighbours
// (trim or extend to their crossing, or round the corner when they do not cross), drop straight
// segments the joins turn round (they vanish at that distance), build the result.
#include <cmath>
#include <vector>

#include "platform/cad/AcDbPolyline.h"

namespace {
// One offset segment in the polyline's own plane.
struct OffsetSeg {
  bool arc = false;
  AcGePoint2d a, b;   // start and end
  AcGePoint2d c;      // arc centre
  double r = 0.0;     // arc radius
  bool ccw = true;    // arc direction
  AcGePoint2d corner; // the original vertex at this segment's start
  AcGeVector2d dir;   // a straight segment's original direction
};

double wrap2Pi(double x) {
  x = std::fmod(x, AcGe::kTwoPi);
  return x < 0 ? x + AcGe::kTwoPi : x;
}

// Bulge of an arc segment from a to b about c in the given direction.
double bulgeOf(const OffsetSeg& s) {
  if (!s.arc) return 0.0;
  AcGeVector2d va = s.a - s.c, vb = s.b - s.c;
  double sweep = wrap2Pi(std::atan2(va.crossProduct(vb), va.dotProduct(vb)));
  if (!s.ccw) sweep = wrap2Pi(-sweep);
  if (sweep == 0.0) return 0.0;
  return (s.ccw ? 1.0 : -1.0) * std::tan(sweep / 4.0);
}

// Step 1: every non-degenerate segment moved by d to the right of its direction of travel.
std::vector<OffsetSeg> offsetSegments(const AcDbPolyline& pl, double d) {
  std::vector<OffsetSeg> out;
  const auto& v = pl.kesVertices();
  unsigned int n = static_cast<unsigned int>(v.size());
  unsigned int segs = pl.isClosed() ? n : n - 1;
  for (unsigned int i = 0; i < segs; ++i) {
    const AcGePoint2d& p0 = v[i].pt;
    const AcGePoint2d& p1 = v[(i + 1) % n].pt;
    if (p0.isEqualTo(p1)) continue;
    OffsetSeg s;
    s.corner = p0;
    if (pl.segType(i) == AcDbPolyline::kArc) {
      AcGeCircArc2d ga(p0, p1, v[i].bulge);
      s.arc = true;
      s.c = ga.center();
      s.ccw = v[i].bulge > 0;
      // Right of travel is outward on a counter-clockwise arc, inward on a clockwise one.
      s.r = ga.radius() + (s.ccw ? d : -d);
      if (s.r <= 1e-9) continue;  // the arc vanishes at this distance
      s.a = s.c + (p0 - s.c).normal() * s.r;
      s.b = s.c + (p1 - s.c).normal() * s.r;
    } else {
      AcGeVector2d u = (p1 - p0).normal();
      AcGeVector2d right(u.y, -u.x);
      s.dir = u;
      s.a = p0 + right * d;
      s.b = p1 + right * d;
    }
    out.push_back(s);
  }
  return out;
}

// Crossings of the carriers of two segments (lines unbounded, arcs as full circles).
int carrierCrossings(const OffsetSeg& s, const OffsetSeg& t, AcGePoint2d out[2]) {
  int n = 0;
  AcGeTol tol;
  tol.setEqualPoint(1e-9);
  if (!s.arc && !t.arc) {
    AcGePoint2d p;
    if (AcGeLine2d(s.a, s.b).intersectWith(AcGeLine2d(t.a, t.b), p, tol)) out[n++] = p;
    return n;
  }
  if (s.arc && t.arc) {
    AcGeCircArc2d(s.c, s.r).intersectWith(AcGeCircArc2d(t.c, t.r), n, out[0], out[1], tol);
    return n;
  }
  const OffsetSeg& arc = s.arc ? s : t;
  const OffsetSeg& line = s.arc ? t : s;
  AcGeCircArc2d(arc.c, arc.r).intersectWith(AcGeLine2d(line.a, line.b), n, out[0], out[1], tol);
  return n;
}

// Step 2: join s (ending) to t (starting) at the corner between them; may add a rounding arc.
void joinPair(OffsetSeg& s, OffsetSeg& t, double d, std::vector<OffsetSeg>& rounds) {
  if (s.b.isEqualTo(t.a, AcGeTol())) return;
  if (s.b.distanceTo(t.a) < 1e-9) { t.a = s.b; return; }
  AcGePoint2d cross[2];
  int n = carrierCrossings(s, t, cross);
  const AcGePoint2d& corner = t.corner;
  int best = -1;
  for (int i = 0; i < n; ++i) {
    // A usable crossing lies near the corner (within a few offset distances).
    double dist = cross[i].distanceTo(corner);
    if (dist > 4.0 * std::fabs(d) + 1e-9) continue;
    if (best < 0 || dist < cross[best].distanceTo(corner)) best = i;
  }
  if (best >= 0) {
    s.b = cross[best];
    t.a = cross[best];
    return;
  }
  // No crossing near the corner: round it with an arc about the original vertex.
  OffsetSeg r;
  r.arc = true;
  r.c = corner;
  r.r = std::fabs(d);
  r.a = s.b;
  r.b = t.a;
  AcGeVector2d va = r.a - r.c, vb = r.b - r.c;
  r.ccw = va.crossProduct(vb) > 0;
  rounds.push_back(r);
}

// Step 3: a straight segment that the joins turned round has vanished at this distance.
int reversedSegment(const std::vector<OffsetSeg>& segs) {
  for (size_t i = 0; i < segs.size(); ++i)
    if (!segs[i].arc && (segs[i].b - segs[i].a).dotProduct(segs[i].dir) < 0) return static_cast<int>(i);
  return -1;
}

// Step 4: the result polyline from the joined segments.
AcDbPolyline* buildResult(const AcDbPolyline& src, const std::vector<OffsetSeg>& segs, bool closed) {
  auto* pl = new AcDbPolyline();
  pl->setNormal(src.normal());
  pl->setElevation(src.elevation());
  unsigned int k = 0;
  for (const OffsetSeg& s : segs) pl->addVertexAt(k++, s.a, bulgeOf(s));
  if (!closed) pl->addVertexAt(k++, segs.back().b, 0.0);
  pl->setClosed(closed);
  return pl;
}
}  // namespace

Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double dist, AcDbVoidPtrArray& curves) const {
  assertReadEnabled();
  if (numSegs() == 0) return Acad::eDegenerateGeometry;
  if (dist == 0.0) {
    curves.append(clone());
    return Acad::eOk;
  }
  std::vector<OffsetSeg> base = offsetSegments(*this, dist);
  if (base.empty()) return Acad::eDegenerateGeometry;
  std::vector<OffsetSeg> joined;
  // Join the neighbours; drop a segment the joins reverse and join again without it.
  for (;;) {
    std::vector<OffsetSeg> segs = base;
    size_t n = segs.size();
    size_t pairs = m_closed ? n : n - 1;
    std::vector<std::vector<OffsetSeg>> roundsAfter(n);
    for (size_t i = 0; i < pairs; ++i) joinPair(segs[i], segs[(i + 1) % n], dist, roundsAfter[i]);
    int bad = n > 1 ? reversedSegment(segs) : -1;
    if (bad >= 0 && (m_closed || (bad != 0 && static_cast<size_t>(bad) != n - 1))) {
      base.erase(base.begin() + bad);
      continue;
    }
    for (size_t i = 0; i < n; ++i) {
      joined.push_back(segs[i]);
      for (const OffsetSeg& r : roundsAfter[i]) joined.push_back(r);
    }
    break;
  }
  AcDbPolyline* pl = buildResult(*this, joined, m_closed);
  pl->setPropertiesFrom(this);
  curves.append(pl);
  return Acad::eOk;
}
