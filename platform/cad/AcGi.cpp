/*
 * Turns drawing calls into a list of recorded primitives. An entity's worldDraw reaches the
 * recorder through geometry() and subEntityTraits(), which both return the recorder itself, so
 * colour and layer set through one apply to shapes drawn through the other. The three-point, short
 * text and polyline overloads work out their parameters and forward to the calls the recorder
 * overrides. Its geometry calls return false, meaning not aborted.
 */
#include "platform/cad/AcGi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcGeCircArc.h"
#include "platform/cad/AcRxBuiltin.h"

KES_HOST_CLASS(AcGiDrawable, AcRxObject, nullptr, "")

bool AcGiWorldGeometry::circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) {
  AcGeCircArc3d a(p1, p2, p3);
  if (a.radius() <= 0.0) return false;
  return circle(a.center(), a.radius(), a.normal());
}

bool AcGiWorldGeometry::circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                                    AcGi::ArcType arcType) {
  AcGeCircArc3d a(start, point, end);
  // Without a positive radius there is no arc to sweep, so a straight line from start to end is
  // drawn and the middle point is dropped.
  if (a.radius() <= 0.0) {
    AcGePoint3d pts[2] = {start, end};
    return polyline(2, pts);
  }
  return circularArc(a.center(), a.radius(), a.normal(), a.refVec(), a.endAng() - a.startAng(), arcType);
}

bool AcGiWorldGeometry::text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                             const char* pMsg, int length, bool) {
  // A negative length means pMsg runs to its terminator; otherwise length characters are taken, so
  // 3 with "ABCDE" gives "ABC".
  std::string s = length < 0 ? std::string(pMsg ? pMsg : "") : std::string(pMsg ? pMsg : "", length);
  return text(position, normal, direction, 1.0, 1.0, 0.0, s.c_str());
}

bool AcGiWorldGeometry::pline(const AcDbPolyline& pl, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs) {
  unsigned int n = pl.numVerts();
  // Four vertices give 4 segments when closed and 3 when open. The zero check keeps the unsigned n
  // - 1 from wrapping around on an empty polyline.
  unsigned int segs = pl.isClosed() ? n : (n > 0 ? n - 1 : 0);
  if (n == 1) {
    AcGePoint3d p;
    pl.getPointAt(0, p);
    AcGePoint3d pts[2] = {p, p};
    return polyline(2, pts);
  }
  // Zero for numSegs means up to the last segment. With 4 segments, fromIndex 1 and numSegs 2 give
  // last = 3, so segments 1 and 2 are drawn.
  unsigned int last = numSegs == 0 ? segs : std::min(segs, fromIndex + numSegs);
  for (unsigned int i = fromIndex; i < last; ++i) {
    if (pl.segType(i) == AcDbPolyline::kArc) {
      AcGeCircArc3d arc;
      pl.getArcSegAt(i, arc);
      circularArc(arc.center(), arc.radius(), arc.normal(), arc.refVec(), arc.endAng() - arc.startAng());
    } else {
      AcGePoint3d pts[2];
      pl.getPointAt(i, pts[0]);
      // The modulo closes the loop: with 4 vertices, segment 3 runs from vertex 3 to vertex 0.
      pl.getPointAt((i + 1) % n, pts[1]);
      polyline(2, pts);
    }
  }
  return false;
}

std::vector<AcGePoint3d> KesGiPrimitive::sample(double maxChord) const {
  std::vector<AcGePoint3d> out;
  switch (kind) {
    case kPolyline:
    case kPolygon:
    case kXline:
    case kRay:
      out = points;
      if (kind == kPolygon && !points.empty()) out.push_back(points.front());
      break;
    case kCircle:
    case kArc: {
      double sw = kind == kCircle ? AcGe::kTwoPi : sweep;
      AcGeVector3d n = normal.normal();
      // A circle stores no start direction, so an arbitrary perpendicular to the normal serves as
      // angle zero.
      AcGeVector3d x = kind == kCircle ? n.perpVector() : startVector.normal();
      AcGeVector3d y = n.crossProduct(x);
      // A step of maxChord / radius radians spans an arc of length maxChord, and its chord is no
      // longer. A full circle of radius 1 with maxChord 0.1 gives 6.283 / 0.1, rounded up to 63
      // intervals and so 64 points.
      double step = radius > 0 && maxChord > 0 ? maxChord / radius : 0.1;
      int k = std::max(8, static_cast<int>(std::ceil(std::fabs(sw) / std::max(step, 1e-3))));
      k = std::min(k, 4096);
      for (int i = 0; i <= k; ++i) {
        double a = sw * i / k;
        out.push_back(center + (x * std::cos(a) + y * std::sin(a)) * radius);
      }
      break;
    }
    case kText: out.push_back(center); break;
  }
  return out;
}

KesGiRecorder::KesGiRecorder(AcGi::RegenType regen, bool dragging) : m_regen(regen), m_dragging(dragging) {}

// Copies the colour and layer in force now, so later trait changes leave primitives already
// recorded as they were.
KesGiPrimitive KesGiRecorder::start(KesGiPrimitive::Kind kind) const {
  KesGiPrimitive p;
  p.kind = kind;
  p.color = m_color;
  p.layerId = m_layer;
  return p;
}

bool KesGiRecorder::circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) {
  KesGiPrimitive p = start(KesGiPrimitive::kCircle);
  p.center = center;
  p.radius = radius;
  p.normal = normal;
  m_prims.push_back(std::move(p));
  return false;
}

bool KesGiRecorder::circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                const AcGeVector3d& startVector, double sweepAngle, AcGi::ArcType) {
  KesGiPrimitive p = start(KesGiPrimitive::kArc);
  p.center = center;
  p.radius = radius;
  p.normal = normal;
  p.startVector = startVector;
  p.sweep = sweepAngle;
  m_prims.push_back(std::move(p));
  return false;
}

bool KesGiRecorder::polyline(Adesk::UInt32 n, const AcGePoint3d* pts, const AcGeVector3d*, int) {
  KesGiPrimitive p = start(KesGiPrimitive::kPolyline);
  // The vertices are copied because callers such as pline() pass arrays that live only on their
  // stack.
  p.points.assign(pts, pts + n);
  m_prims.push_back(std::move(p));
  return false;
}

bool KesGiRecorder::polygon(Adesk::UInt32 n, const AcGePoint3d* pts) {
  KesGiPrimitive p = start(KesGiPrimitive::kPolygon);
  p.points.assign(pts, pts + n);
  m_prims.push_back(std::move(p));
  return false;
}

bool KesGiRecorder::text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                         double height, double width, double oblique, const char* msg) {
  KesGiPrimitive p = start(KesGiPrimitive::kText);
  p.center = position;
  p.normal = normal;
  p.startVector = direction;
  p.height = height;
  p.widthFactor = width;
  p.oblique = oblique;
  p.text = msg ? msg : "";
  m_prims.push_back(std::move(p));
  return false;
}

bool KesGiRecorder::xline(const AcGePoint3d& p1, const AcGePoint3d& p2) {
  KesGiPrimitive p = start(KesGiPrimitive::kXline);
  p.points = {p1, p2};
  m_prims.push_back(std::move(p));
  return false;
}

bool KesGiRecorder::ray(const AcGePoint3d& p1, const AcGePoint3d& p2) {
  KesGiPrimitive p = start(KesGiPrimitive::kRay);
  p.points = {p1, p2};
  m_prims.push_back(std::move(p));
  return false;
}

bool KesGiRecorder::draw(AcGiDrawable* drawable) {
  // The drawn object's own traits apply while it draws; ours come back afterwards.
  Adesk::UInt16 color = m_color;
  AcDbObjectId layer = m_layer;
  drawEntity(drawable);
  m_color = color;
  m_layer = layer;
  return false;
}

// Leaves the entity's colour and layer in force afterwards; draw() wraps this call to restore
// them, and nested draws work because each level saves its own pair. A drawable that is not an
// entity inherits the current traits.
bool KesGiRecorder::drawEntity(AcGiDrawable* drawable) {
  if (drawable == nullptr) return false;
  if (AcDbEntity* ent = AcDbEntity::cast(drawable)) {
    // Tested before the traits are touched, so an invisible entity changes nothing and records
    // nothing.
    if (ent->visibility() == AcDb::kInvisible) return true;
    m_color = ent->colorIndex();
    m_layer = ent->layerId();
  }
  return drawable->worldDraw(this);
}
