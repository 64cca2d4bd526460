/*
 * Builds a gear outline about the origin from one half tooth. The outer land, flank and inner land
 * are made as separate polylines, the fillets trim neighbouring pieces and round the corner
 * between them, and the half tooth is then mirrored about the Y axis and repeated by rotation. The
 * pieces run counter-clockwise from the tooth's middle on +Y to the middle of the space, and the
 * signs of offsets and bulges depend on that direction. BeginCreate has to run before
 * Repeat_Teeth, which allocates the outline that the object owns.
 */
#include "plugin/aids/GearOutline.h"

#include <cmath>

#include "plugin/geometry/CurveFit.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/path/DrawingLayers.h"

namespace {
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
// Radii below this leave the corner sharp.
constexpr double kMinFilletR = 0.004;
// Offsets smaller than this are not made.
constexpr double kMinOffset = 0.003;
// A fillet chord below this is no fillet.
constexpr double kMinChord = 0.001;

// Counter-clockwise for a positive angle: (0, 1) turned by 90 degrees becomes (-1, 0).
AcGePoint2d Rotated(const AcGePoint2d& p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return AcGePoint2d(p.x * c - p.y * s, p.x * s + p.y * c);
}

AcGePoint2d At(const AcDbPolyline& pl, unsigned int i) {
  return kesgeo::PlineVertex(pl, i);
}

double BulgeAt(const AcDbPolyline& pl, unsigned int i) {
  return kesgeo::PlineBulge(pl, i);
}

// A bulge belongs to the segment from its vertex to the next one, so that of the last vertex
// matters only once another follows.
void AddVertex(AcDbPolyline& pl, const AcGePoint2d& p, double bulge = 0.0) { pl.addVertexAt(pl.numVerts(), p, bulge); }

// An arc of the circle about the origin through both points, counter-clockwise from a to b,
// its bulge from the sagitta: twice the sagitta over the chord.
void MakeLand(AcDbPolyline& pl, const AcGePoint2d& a, const AcGePoint2d& b, double radius) {
  const double chord = (b - a).length();
  const AcGePoint2d mid(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
  const double mlen = std::hypot(mid.x, mid.y);
  // With radius 5 and chord 8 the chord's middle is 3 from the origin, the sagitta is 2 and the
  // bulge 2 * 2 / 8 = 0.5. Coinciding points get 0 instead of a division by zero.
  AddVertex(pl, a, chord > 0.0 ? 2.0 * (radius - mlen) / chord : 0.0);
  AddVertex(pl, b);
}

void CopyInto(const AcDbPolyline& src, AcDbPolyline& dst) {
  // The target is emptied first, so source and target must be different objects.
  dst.reset(false, 0);
  CGearOutline::Append_Pline(&src, &dst, true);
}

// The first point where the two offsets cross, not extended.
bool FirstCrossing(const AcDbPolyline* a, const AcDbPolyline* b, AcGePoint3d& c) {
  AcGePoint3dArray pts;
  if (a->intersectWith(b, AcDb::kOnBothOperands, pts) != Acad::eOk || pts.length() == 0) return false;
  c = pts[0];
  return true;
}

// A line from c along the curve's derivative at c turned by +90 degrees.
AcDbLine* CutterAt(const AcDbPolyline* offset, const AcGePoint3d& c) {
  AcGeVector3d d;
  if (offset->getFirstDeriv(c, d) != Acad::eOk) return nullptr;
  // The normal of the offset at the fillet's centre meets the original curve where the fillet
  // touches it. The line's length is irrelevant because SplitKeep extends the cutter.
  return new AcDbLine(c, c + AcGeVector3d(-d.y, d.x, 0.0));
}

// Trims the first curve keeping its head and the second keeping its tail at the cutters made
// from their offsets at the centre c; the joined fillet gets bulge sign * 2h/c.
bool JoinWithFillet(AcDbPolyline& first, const AcDbPolyline* firstOffset, AcDbPolyline& second,
                    const AcDbPolyline* secondOffset, const AcGePoint3d& centre, double sign) {
  AcDbLine* cutFirst = CutterAt(firstOffset, centre);
  AcDbLine* cutSecond = CutterAt(secondOffset, centre);
  AcDbPolyline* head = nullptr;
  AcDbPolyline* tail = nullptr;
  if (cutFirst != nullptr && cutSecond != nullptr) {
    // Trimming returns new polylines; first and second are overwritten only after the checks
    // below, so a failure leaves both as they were.
    head = CGearOutline::Trim_KeepHead(&first, cutFirst);
    tail = CGearOutline::Trim_KeepTail(&second, cutSecond);
  }
  delete cutFirst;
  delete cutSecond;
  bool ok = head != nullptr && tail != nullptr && head->numVerts() > 0 && tail->numVerts() > 0;
  if (ok) {
    const AcGePoint2d e = At(*head, head->numVerts() - 1);
    const AcGePoint2d s = At(*tail, 0);
    const double chord = (e - s).length();
    ok = chord >= kMinChord;
    if (ok) {
      const AcGePoint2d c2(centre.x, centre.y);
      const AcGePoint2d mid(0.5 * (e.x + s.x), 0.5 * (e.y + s.y));
      // The sagitta of the fillet: its radius less the distance from the centre to the middle of
      // the chord. A radius of 5 and chord of 6 give 5 - 4 = 1 and a bulge of 1/3, positive at the
      // tip and negative at the root, where the path turns the other way.
      const double h = (e - c2).length() - (mid - c2).length();
      // Set before s is added, while the last vertex is still the one where the arc begins.
      head->setBulgeAt(head->numVerts() - 1, sign * 2.0 * h / chord);
      AddVertex(*head, s);
      CopyInto(*head, first);
      CopyInto(*tail, second);
    }
  }
  delete head;
  delete tail;
  return ok;
}

// Cuts at the first intersection and returns a new polyline that the caller must delete, or null
// when there is no cut or no such piece.
AcDbPolyline* SplitKeep(const AcDbPolyline* curve, const AcDbCurve* cutter, bool keepHead) {
  if (curve == nullptr || cutter == nullptr) return nullptr;
  AcGePoint3dArray pts;
  if (curve->intersectWith(cutter, AcDb::kExtendArg, pts) != Acad::eOk || pts.length() == 0) return nullptr;
  double param = 0.0;
  if (curve->getParamAtPoint(pts[0], param) != Acad::eOk) return nullptr;
  AcGeDoubleArray params;
  params.append(param);
  AcDbVoidPtrArray pieces;
  if (curve->getSplitCurves(params, pieces) != Acad::eOk) return nullptr;
  AcDbPolyline* kept = nullptr;
  // One split parameter gives the pieces in curve order: 0 before the cut, 1 after it.
  const int want = keepHead ? 0 : 1;
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<AcDbEntity*>(pieces[i]);
    if (i == want && piece != nullptr && piece->isKindOf(AcDbPolyline::desc()))
      kept = AcDbPolyline::cast(piece);
    else
      delete piece;
  }
  return kept;
}
}  // namespace

CGearOutline::~CGearOutline() { delete m_pOutline; }

AcDbPolyline* CGearOutline::Get_OffsetPline(double distance, const AcDbPolyline* curve) {
  // Null here means that no offset was made. The fillets do not reach this limit, since they skip
  // radii below the larger kMinFilletR.
  if (curve == nullptr || std::fabs(distance) < kMinOffset) return nullptr;
  AcDbVoidPtrArray curves;
  if (curve->getOffsetCurves(distance, curves) != Acad::eOk) {
    for (int i = 0; i < curves.length(); ++i) delete static_cast<AcDbEntity*>(curves[i]);
    return nullptr;
  }
  // An offset that falls into several curves is of no use to the callers and counts as a failure.
  if (curves.length() == 1) {
    auto* only = static_cast<AcDbEntity*>(curves[0]);
    if (only != nullptr && only->isKindOf(AcDbPolyline::desc())) return AcDbPolyline::cast(only);
  }
  for (int i = 0; i < curves.length(); ++i) delete static_cast<AcDbEntity*>(curves[i]);
  return nullptr;
}

AcDbPolyline* CGearOutline::Trim_KeepHead(const AcDbPolyline* curve, const AcDbCurve* cutter) {
  return SplitKeep(curve, cutter, true);
}

AcDbPolyline* CGearOutline::Trim_KeepTail(const AcDbPolyline* curve, const AcDbCurve* cutter) {
  return SplitKeep(curve, cutter, false);
}

void CGearOutline::Append_Pline(const AcDbPolyline* source, AcDbPolyline* target, bool forward) {
  if (source == nullptr || target == nullptr) return;
  const unsigned int n = source->numVerts();
  if (n == 0) return;
  // A target that already has vertices is expected to end where the source begins, so the source's
  // starting point is not added again.
  if (target->numVerts() == 0) AddVertex(*target, At(*source, forward ? 0 : n - 1));
  for (unsigned int k = 1; k < n; ++k) {
    const unsigned int i = forward ? k : n - 1 - k;  // the vertex appended
    // Backwards, the segment from i + 1 to i has its bulge stored at i, and the opposite direction
    // negates it. With three vertices the appended ones are 1 and 0.
    const double bulge = forward ? BulgeAt(*source, i - 1) : -BulgeAt(*source, i);
    target->setBulgeAt(target->numVerts() - 1, bulge);
    AddVertex(*target, At(*source, i));
  }
}

bool CGearOutline::Fillet_Tip(AcDbPolyline& outerLand, AcDbPolyline& flank) const {
  const double r = m_doTipFilletR;
  // A sharp corner is a valid result, not a failure.
  if (r < kMinFilletR) return true;
  // Offset the flank into the tooth, dropping vertices from its inner end until the offset keeps
  // every vertex (arcs smaller than the radius vanish in an inward offset).
  AcDbPolyline copy;
  CopyInto(flank, copy);
  AcDbPolyline* flankOffset = nullptr;
  for (;;) {
    if (copy.numVerts() < 2) return false;
    flankOffset = Get_OffsetPline(-r, &copy);
    // An offset of 9 vertices from a copy of 10 is rejected, and the next round tries with 9.
    // Shortening is harmless to the corner because the flank starts at the tip and loses vertices
    // at its far end.
    if (flankOffset != nullptr && flankOffset->numVerts() == copy.numVerts()) break;
    delete flankOffset;
    flankOffset = nullptr;
    if (copy.numVerts() < 3) return false;
    copy.removeVertexAt(copy.numVerts() - 1);
  }
  AcDbPolyline* landOffset = Get_OffsetPline(-r, &outerLand);
  AcGePoint3d centre;
  const bool ok = landOffset != nullptr && FirstCrossing(flankOffset, landOffset, centre) &&
                  JoinWithFillet(outerLand, landOffset, flank, flankOffset, centre, 1.0);
  delete flankOffset;
  delete landOffset;
  return ok;
}

bool CGearOutline::Fillet_Root(AcDbPolyline& flank, AcDbPolyline& innerLand) const {
  const double r = m_doRootFilletR;
  if (r < kMinFilletR) return true;
  // The opposite sign to the tip: the centre of the root fillet lies in the tooth space, not in
  // the tooth.
  AcDbPolyline* flankOffset = Get_OffsetPline(r, &flank);
  AcDbPolyline* landOffset = Get_OffsetPline(r, &innerLand);
  AcGePoint3d centre;
  const bool ok = flankOffset != nullptr && landOffset != nullptr && FirstCrossing(flankOffset, landOffset, centre) &&
                  JoinWithFillet(flank, flankOffset, innerLand, landOffset, centre, -1.0);
  delete flankOffset;
  delete landOffset;
  return ok;
}

bool CGearOutline::Mirror_HalfTooth() {
  AcDbPolyline mirrored;
  for (unsigned int i = 0; i < m_plHalfTooth.numVerts(); ++i) {
    const AcGePoint2d p = At(m_plHalfTooth, i);
    // Mirroring negates the bulge and the backward append below negates it again, so 0.2 ends as
    // 0.2 and the whole tooth turns one way.
    AddVertex(mirrored, AcGePoint2d(-p.x, p.y), -BulgeAt(m_plHalfTooth, i));
  }
  m_plTooth.reset(false, 0);
  Append_Pline(&mirrored, &m_plTooth, false);
  Append_Pline(&m_plHalfTooth, &m_plTooth, true);
  return true;
}

bool CGearOutline::Repeat_Teeth() {
  // Overwrites the pointer without deleting, so BeginCreate must have cleared it.
  m_pOutline = new AcDbPolyline();
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(kTwoPi / m_nTeeth, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  for (int i = 0; i < m_nValidTeeth; ++i) {
    Append_Pline(&m_plTooth, m_pOutline, true);
    // Turns m_plTooth itself, which therefore does not return to +Y; another run needs
    // Mirror_HalfTooth first. With 20 teeth each step is 18 degrees, and 5 valid teeth cover 90.
    m_plTooth.transformBy(turn);
  }
  return true;
}

void CGearOutline::Calc_HalfToothFrame(double ro, double ri, double rb, double pitchAngle, double psiO, double phiI,
                                       double invI, HalfToothFrame& frame) {
  // The angle from the tooth's middle to the start of the involute on the base circle. At radius r
  // the flank lies at beta less the involute function, which at ri gives pitchAngle / 2 - phiI,
  // the place of f.
  const double beta = pitchAngle / 2.0 - phiI + invI;
  frame.a = AcGePoint2d(0.0, ro);
  frame.t = Rotated(frame.a, psiO);
  frame.f = Rotated(AcGePoint2d(0.0, ri), pitchAngle / 2.0 - phiI);
  frame.g = Rotated(AcGePoint2d(0.0, ri), pitchAngle / 2.0);
  // The involute runs from the outer circle inwards (negative roll parameters).
  auto rollAt = [rb](double radius) {
    if (radius <= rb) return 0.0;
    const double a = std::acos(rb / radius);
    // The sum equals tan(a): for rb = 3 and radius = 5 the parameter is -4/3.
    return -(a + (std::tan(a) - a));
  };
  frame.t0 = rollAt(ro);
  // There is no involute inside the base circle, so the flank stops there and goes straight on to
  // f.
  frame.radialFoot = ri < rb;
  frame.t1 = frame.radialFoot ? 0.0 : rollAt(ri);
  // The quarter turn converts an angle measured from +Y into one from +X.
  frame.angle = beta + kHalfPi;
}

void CGearOutline::Build_HalfToothPieces(double ro, double ri, double rb, double pitchAngle, double psiO, double phiI,
                                         double invI, HalfToothPieces& pieces) {
  HalfToothFrame fr;
  Calc_HalfToothFrame(ro, ri, rb, pitchAngle, psiO, phiI, invI, fr);
  // Outer land: from +Y to the flank's top; inner land: from the flank's foot to the middle of
  // the tooth space.
  MakeLand(pieces.outerLand, fr.a, fr.t, ro);
  MakeLand(pieces.innerLand, fr.f, fr.g, ri);
  AddVertex(pieces.flank, fr.t);
  Involute_ToPline(rb, fr.t0, fr.t1, fr.angle, &pieces.flank);
  if (fr.radialFoot) AddVertex(pieces.flank, fr.f);
}

double CGearOutline::InvoluteAt(double r, double rb) {
  // At or inside the base circle the result is 0, which also keeps the argument of acos from
  // exceeding 1. For r = 5 and rb = 3 the value is about 0.406.
  if (r <= rb) return 0.0;
  const double a = std::acos(rb / r);
  return std::tan(a) - a;
}

bool CGearOutline::BeginCreate() {
  // The old outline goes before the range check, so a refused run leaves a null pointer and not
  // the previous gear.
  delete m_pOutline;
  m_pOutline = nullptr;
  return ValidTeethInRange();
}

double CGearOutline::LengthOf(const AcDbPolyline& pline) {
  if (pline.numVerts() < 2) return 0.0;
  double endParam = 0.0, dist = 0.0;
  // A failed query gives 0, the same as a polyline without a segment.
  if (pline.getEndParam(endParam) != Acad::eOk || pline.getDistAtParam(endParam, dist) != Acad::eOk) return 0.0;
  return dist;
}

bool Gear_AppendToModelSpace(AcDbPolyline* outline) { return AppendToModelSpace(outline); }
