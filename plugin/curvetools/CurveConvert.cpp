// Conversion between host curves and element chains, the element constructors, element-chain
// reversal and the line fans of taper contours.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/curvetools/CurveHostKinds.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/PlineSeen.h"

#if __has_include("plugin/geometry/CurveFit.h")
#include "plugin/geometry/CurveFit.h"
// The ellipse branch of Trans_CurveToEnt_Single is compiled only when this and
// KES_CURVETOOLS_HAVE_ELLIPSE are both defined.
#define KES_CURVETOOLS_HAVE_APPROX 1
#endif

namespace {
constexpr int kNewElementId = 1000;
// Chords at most this long are treated as a point: no arc can be fitted over them.
constexpr double kZeroChord = 0.00001;

// Elements of a temporary chain move to the tail of out in order.
void AppendAll(CCurveHelper::EntList& tmp, CCurveHelper::EntList& out) { MoveEntList(tmp, out); }

// The polyline's segments, as drawn and as seen from above, into out.
void PolylineToEnts(CCurveHelper::EntList& out, const AcDbPolyline* pl) {
  // The count is unsigned, so the loop starts at 1 and uses i - 1; with no vertices, a bound of n
  // - 1 would wrap to a huge number.
  const unsigned int n = pl->numVerts();
  for (unsigned int i = 1; i < n; ++i) {
    AcGePoint2d p0, p1;
    double b = 0.0;
    kesgeo::PlineSegment(*pl, i - 1, p0, p1, b);
    switch (pl->segType(i - 1)) {
      case AcDbPolyline::kLine:
      // Coincident vertices still give an element, a line of length zero, so the segment is not
      // dropped from the chain.
      case AcDbPolyline::kCoincident:
        out.AddTail(CCurveHelper::NewLine2d(p0, p1));
        break;
      case AcDbPolyline::kArc:
        out.AddTail(CCurveHelper::NewArc2dByBulge(b, p0, p1));
        break;
      default:
        break;
    }
  }
  // The closing segment, judged by its bulge; a polyline without vertices has none.
  if (pl->closed() && n > 0) {
    AcGePoint2d p0, p1;
    double b = 0.0;
    kesgeo::PlineSegment(*pl, n - 1, p0, p1, b);
    if (std::fabs(b) >= 0.001)
      out.AddTail(CCurveHelper::NewArc2dByBulge(b, p0, p1));
    else
      out.AddTail(CCurveHelper::NewLine2d(p0, p1));
  }
}

// Mirrors an angle of an arc whose normal is −Z into the angle seen from above.
double MirrorAngle(double x) { return x > kesgeo::kPi ? 3.0 * kesgeo::kPi - x : kesgeo::kPi - x; }
}  // namespace

CGeLine2d* CCurveHelper::NewLine2d(AcGePoint2d start, AcGePoint2d end) {
  CGeLine2d* line = new CGeLine2d();
  double length = start.distanceTo(end);
  // This direction stays when the ends are within 0.00001 of each other; it avoids dividing by a
  // zero length and keeps the tangents unit vectors.
  AcGeVector2d dir(1.0, 0.0);
  if (length <= 0.00001)
    length = 0.0;
  else
    dir = AcGeVector2d((end.x - start.x) / length, (end.y - start.y) / length);
  line->m_nID = kNewElementId;
  line->m_ptStart = start;
  line->m_vecDir = dir;
  line->m_dLength = length;
  line->m_vecStartTan = dir;
  line->m_vecEndTan = dir;
  return line;
}

// Stores the angles in increasing order whichever way the arc is travelled; the direction lives in
// m_bDir alone. The caller owns the new arc.
CGeArc2d* CCurveHelper::NewArc2d(const AcGePoint2d& center, double radius, double angle1, double angle2,
                                 bool counterClockwise) {
  CGeArc2d* arc = new CGeArc2d();
  arc->m_nID = kNewElementId;
  arc->m_ptCenter = center;
  arc->m_dRadius = radius;
  arc->m_bDir = counterClockwise ? 1 : 0;
  // An arc across angle zero gets its end one turn higher: 3π/2 to π/2 becomes 3π/2 to 5π/2, a
  // sweep of π.
  if (angle1 > angle2) angle2 += kesgeo::kTwoPi;
  // Both angles move together so that the sweep is kept: -π/2 to π/2 becomes 3π/2 to 5π/2.
  if (angle1 < 0.0) {
    angle1 += kesgeo::kTwoPi;
    angle2 += kesgeo::kTwoPi;
  }
  arc->m_dAngle1 = angle1;
  arc->m_dAngle2 = angle2;
  arc->UpdateTangents();
  return arc;
}

// Builds the arc from its chord and bulge, the tangent of a quarter of the included angle,
// positive for counter-clockwise. A nearly flat bulge or a point-like chord gives a line instead,
// so callers must check m_nType before casting.
CGeEnt2d* CCurveHelper::NewArc2dByBulge(double bulge, const AcGePoint2d& from, const AcGePoint2d& to) {
  if (std::fabs(bulge) <= 0.001) return NewLine2d(from, to);
  const double c = from.distanceTo(to);
  // No arc spans a zero chord (a closed polyline's last vertex on its first): a point-like line.
  if (c <= kZeroChord) return NewLine2d(from, to);
  // s is the arc's height over the chord, above zero after the two checks, so the division below
  // is defined. From (0,0) to (2,0) with bulge 0.5: c = 2, s = 0.5, r = 1.25 / 1 = 1.25, d = 0.75,
  // and the centre is (1, 0.75).
  const double s = std::fabs(bulge) * c / 2.0;
  const double r = (s * s + c * c / 4.0) / (2.0 * s);
  // Beyond a half circle d turns negative and carries the centre across the chord, so large arcs
  // need no case of their own: bulge 2 over a chord of 2 gives s = 2, r = 1.25, d = -0.75.
  const double d = r - s;
  const AcGeVector2d u((to.x - from.x) / c, (to.y - from.y) / c);
  const AcGePoint2d m((from.x + to.x) / 2.0, (from.y + to.y) / 2.0);
  AcGePoint2d center;
  if (bulge < 0.0)
    center = AcGePoint2d(m.x + d * u.y, m.y - d * u.x);
  else
    center = AcGePoint2d(m.x - d * u.y, m.y + d * u.x);
  const bool ccw = bulge >= 0.0;
  double a1 = std::atan2(from.y - center.y, from.x - center.x);
  double a2 = std::atan2(to.y - center.y, to.x - center.x);
  // The stored angles run counter-clockwise, so a clockwise arc keeps its travel start in angle 2
  // and its travel end in angle 1.
  if (!ccw) std::swap(a1, a2);
  if (a1 < 0.0) a1 += kesgeo::kTwoPi;
  if (a2 < 0.0) a2 += kesgeo::kTwoPi;
  // Here the start is lowered, not the end raised as in NewArc2d, so angle 1 may be negative: 300°
  // to 60° becomes -60° to 60°.
  if (a2 < a1) a1 -= kesgeo::kTwoPi;
  CGeArc2d* arc = new CGeArc2d();
  arc->m_nID = kNewElementId;
  arc->m_ptCenter = center;
  arc->m_dRadius = r;
  arc->m_bDir = ccw ? 1 : 0;
  arc->m_dAngle1 = a1;
  arc->m_dAngle2 = a2;
  arc->UpdateTangents();
  return arc;
}

// Appends the curve's elements to out, dropping Z, and returns a code for the kind: 1 line, 2 arc,
// 3 polyline, 4 circle. With asDrawn false the elements run against the curve's own direction.
int CCurveHelper::Trans_CurveToEnt_Single(EntList& out, AcDbCurve* curve, bool asDrawn) {
  if (curve == nullptr) return 0;
  // The exact class is compared, so a curve of a class derived from one of these matches no
  // branch.
  AcRxClass* cls = curve->isA();
  if (cls == AcDbLine::desc()) {
    const AcDbLine* line = static_cast<AcDbLine*>(curve);
    const AcGePoint3d a = line->startPoint(), b = line->endPoint();
    const AcGePoint2d a2(a.x, a.y), b2(b.x, b.y);
    out.AddTail(asDrawn ? NewLine2d(a2, b2) : NewLine2d(b2, a2));
    return 1;
  }
  if (cls == AcDbArc::desc()) {
    const AcDbArc* arc = static_cast<AcDbArc*>(curve);
    const AcGePoint3d c = arc->center();
    const AcGeVector3d normal = arc->normal();
    double s = arc->startAngle(), e = arc->endAngle();
    bool dir = asDrawn;
    if (std::fabs(normal.z + 1.0) < 1e-6) {
      // Seen from above the arc runs clockwise: mirror its angles and swap its ends.
      const double ms = MirrorAngle(s), me = MirrorAngle(e);
      // An arc from 0 to π/2 gives ms = π and me = π/2 and is stored as π/2 to π. Without the swap
      // NewArc2d would add a turn to the end and store the other three quarters of the circle.
      s = me;
      e = ms;
      dir = !dir;
    }
    // Travelling an arc backwards changes only the flag; its angles stay as they are.
    out.AddTail(NewArc2d(AcGePoint2d(c.x, c.y), arc->radius(), s, e, dir));
    return 2;
  }
  if (cls == AcDbPolyline::desc()) {
    // The segments are gathered apart because the reversal must not touch elements already in out.
    EntList tmp;
    PolylineToEnts(tmp, static_cast<AcDbPolyline*>(curve));
    if (!asDrawn) ReverseEntList(tmp);
    AppendAll(tmp, out);
    return 3;
  }
  // A circle ignores asDrawn. The list conversions test for its code 4 to stop after a circle at
  // the head.
  if (cls == AcDbCircle::desc()) {
    const AcDbCircle* circle = static_cast<AcDbCircle*>(curve);
    CGeCircle2d* e = new CGeCircle2d();
    e->m_nID = kNewElementId;
    e->m_ptCenter = AcGePoint2d(circle->center().x, circle->center().y);
    e->m_dRadius = circle->radius();
    out.AddTail(e);
    return 4;
  }
#if defined(KES_CURVETOOLS_HAVE_ELLIPSE) && defined(KES_CURVETOOLS_HAVE_APPROX)
  if (cls == AcDbEllipse::desc()) {
    AcDbPolyline* pl = Trans_CurveToPline(curve);
    if (pl != nullptr) {
      EntList tmp;
      // The fitted polyline is converted as drawn and the result is reversed once below, so the
      // direction is applied a single time.
      Trans_CurveToEnt_Single(tmp, pl, true);
      if (!asDrawn) ReverseEntList(tmp);
      AppendAll(tmp, out);
      delete pl;
    }
    return 0;
  }
#endif
  return 0;
}

namespace {
// The list conversions share one walk: flags come from the caller's accessor.
template <class FlagAt>
int ConvertCurveList(CCurveHelper::EntList& out, const CCurveHelper::CurveList& curves, FlagAt flagAt) {
  // The result is the code of the last curve converted, so it tells nothing about the earlier
  // ones.
  int code = 0;
  int i = 0;
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr; ++i) {
    AcDbCurve* curve = curves.GetNext(pos);
    // flagAt must be called once per curve and in order, since the accessor of
    // Trans_CurveListToEnt steps through its list on each call.
    code = CCurveHelper::Trans_CurveToEnt_Single(out, curve, flagAt(i));
    // A circle at the head is a contour by itself.
    if (i == 0 && code == 4) break;
  }
  return code;
}
}  // namespace

int CCurveHelper::Trans_CurveListToEnt(EntList& out, const CurveList& curves, const BoolPtrList& dirs) {
  // The counts must match before the walk starts, because the accessor advances dpos without
  // testing for the end of the list.
  if (curves.IsEmpty() || curves.GetCount() != dirs.GetCount()) return 0;
  POSITION dpos = dirs.GetHeadPosition();
  return ConvertCurveList(out, curves, [&](int) {
    const bool* flag = dirs.GetNext(dpos);
    return flag != nullptr && *flag;
  });
}

int CCurveHelper::Trans_CurveListToEnt_Array(EntList& out, const CurveList& curves, const BoolArray& dirs) {
  if (curves.IsEmpty() || curves.GetCount() != dirs.GetSize()) return 0;
  return ConvertCurveList(out, curves, [&](int i) { return dirs[i]; });
}

void CCurveHelper::Trans_CurveListToEnt_Forward(EntList& out, const CurveList& curves) {
  if (curves.IsEmpty()) return;
  ConvertCurveList(out, curves, [](int) { return true; });
}

// On success the curve is open for read and the caller must close it; on failure out is null and
// nothing stays open.
bool CCurveHelper::OpenCurve(const AcDbObjectId& id, AcDbCurve*& out) {
  out = nullptr;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || obj == nullptr) return false;
  if (!obj->isKindOf(AcDbCurve::desc())) {
    obj->close();
    return false;
  }
  out = static_cast<AcDbCurve*>(obj);
  return true;
}

int CCurveHelper::Trans_IdToEnt(EntList& out, const AcDbObjectId& id, bool asDrawn) {
  AcDbCurve* curve = nullptr;
  if (!OpenCurve(id, curve)) return 0;
  const int code = Trans_CurveToEnt_Single(out, curve, asDrawn);
  // The elements hold copied coordinates, so they outlive the closed curve.
  curve->close();
  return code;
}

int CCurveHelper::Trans_IdListToEnt(EntList& out, const IdList& ids) {
  int code = 0;
  int i = 0;
  for (POSITION pos = ids.GetHeadPosition(); pos != nullptr; ++i) {
    code = Trans_IdToEnt(out, ids.GetNext(pos), true);
    if (i == 0 && code == 4) break;
  }
  return code;
}

int CCurveHelper::Trans_IdListToEnt_Dir(EntList& out, const IdList& ids, const BoolPtrList& dirs) {
  if (ids.IsEmpty() || ids.GetCount() != dirs.GetCount()) return 0;
  int code = 0;
  int i = 0;
  POSITION dpos = dirs.GetHeadPosition();
  for (POSITION pos = ids.GetHeadPosition(); pos != nullptr; ++i) {
    const bool* flag = dirs.GetNext(dpos);
    // A null flag counts as false, so that curve is converted against its drawn direction.
    code = Trans_IdToEnt(out, ids.GetNext(pos), flag != nullptr && *flag);
    if (i == 0 && code == 4) break;
  }
  return code;
}

bool CCurveHelper::Trans_CurveToEnt_Append(EntList& out, AcDbCurve* curve) {
  // Converting into a temporary list leaves out unchanged when the code is 0.
  EntList tmp;
  const int code = Trans_CurveToEnt_Single(tmp, curve, true);
  if (code == 0) {
    DeleteEntListAll(tmp);
    return false;
  }
  AppendAll(tmp, out);
  return true;
}

// True does not promise a curve: a kind other than line or arc leaves out null, so callers test
// both. A new curve belongs to the caller.
bool CCurveHelper::Trans_EntToCurve_Single(AcDbCurve*& out, bool& asDrawn, double z, const CGeEnt2d* element) {
  out = nullptr;
  if (element == nullptr) return false;
  CGeEnt2d* e = const_cast<CGeEnt2d*>(element);
  if (e->m_nType == GE_KIND_LINE) {
    double sx, sy, ex, ey;
    e->GetStartPoint(sx, sy);
    e->GetEndPoint(ex, ey);
    out = new AcDbLine(AcGePoint3d(sx, sy, z), AcGePoint3d(ex, ey, z));
    asDrawn = true;
  } else if (e->m_nType == GE_KIND_ARC) {
    const CGeArc2d* arc = static_cast<const CGeArc2d*>(element);
    // A host arc runs counter-clockwise from its start angle to its end angle, so clockwise travel
    // can only be passed on through asDrawn.
    out = new AcDbArc(AcGePoint3d(arc->m_ptCenter.x, arc->m_ptCenter.y, z), arc->m_dRadius, arc->m_dAngle1,
                      arc->m_dAngle2);
    asDrawn = arc->m_bDir != 0;
  }
  return true;
}

bool CCurveHelper::Trans_EntToCurve(CurveList& curves, BoolPtrList& dirs, double z, const EntList& elements) {
  if (elements.IsEmpty()) return false;
  for (POSITION pos = elements.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* curve = nullptr;
    bool asDrawn = true;
    if (Trans_EntToCurve_Single(curve, asDrawn, z, elements.GetNext(pos)) && curve != nullptr) {
      // The curve and its flag are added together, so a skipped element leaves no gap and the two
      // lists stay paired. Both are heap objects that the caller must free.
      curves.AddTail(curve);
      dirs.AddTail(new bool(asDrawn));
    }
  }
  return true;
}

bool CCurveHelper::Trans_EntToCurve_Array(CurveList& curves, BoolArray& dirs, const EntList& elements) {
  if (elements.IsEmpty()) return false;
  for (POSITION pos = elements.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* curve = nullptr;
    bool asDrawn = true;
    if (Trans_EntToCurve_Single(curve, asDrawn, 0.0, elements.GetNext(pos)) && curve != nullptr) {
      curves.AddTail(curve);
      dirs.Add(asDrawn);
    }
  }
  return true;
}

// Reverses the order and then each element, so that the ends still meet: A to B, B to C becomes C
// to B, B to A. The elements are reused, not copied, and pointers held elsewhere see them
// reversed.
void CCurveHelper::ReverseEntList(EntList& list) {
  if (list.IsEmpty()) return;
  EntList tmp;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) tmp.AddHead(list.GetNext(pos));
  list.RemoveAll();
  for (POSITION pos = tmp.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = tmp.GetNext(pos);
    if (e != nullptr) e->Reverse();
    list.AddTail(e);
  }
}

// Draws a fan from the first pair's points to those of each later pair, dropping Z. Four pairs
// without nulls give three lines in each list; a single pair gives none.
void CCurveHelper::MakeStarLines_Pair3d(EntList& lower, EntList& upper, const CPointPair3dList& pairs) {
  if (pairs.IsEmpty()) return;
  POSITION pos = pairs.GetHeadPosition();
  const CPointPair3d* first = pairs.GetNext(pos);
  if (first == nullptr) return;
  while (pos != nullptr) {
    const CPointPair3d* r = pairs.GetNext(pos);
    // A null pair is skipped for both lists, so line i of lower and line i of upper still come
    // from the same pair, provided the lists were equally long on entry.
    if (r == nullptr) continue;
    lower.AddTail(NewLine2d(AcGePoint2d(first->m_ptLower.x, first->m_ptLower.y),
                            AcGePoint2d(r->m_ptLower.x, r->m_ptLower.y)));
    upper.AddTail(NewLine2d(AcGePoint2d(first->m_ptUpper.x, first->m_ptUpper.y),
                            AcGePoint2d(r->m_ptUpper.x, r->m_ptUpper.y)));
  }
}

void CCurveHelper::MakeStarLines_Pair2d(EntList& lower, EntList& upper, const CPointPair2dList& pairs) {
  if (pairs.IsEmpty()) return;
  POSITION pos = pairs.GetHeadPosition();
  const CPointPair2d* first = pairs.GetNext(pos);
  // Without a first pair the fan has no apex, so both lists are left as they were.
  if (first == nullptr) return;
  while (pos != nullptr) {
    const CPointPair2d* r = pairs.GetNext(pos);
    if (r == nullptr) continue;
    lower.AddTail(NewLine2d(first->m_ptLower, r->m_ptLower));
    upper.AddTail(NewLine2d(first->m_ptUpper, r->m_ptUpper));
  }
}
