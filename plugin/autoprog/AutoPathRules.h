// The threading and entry point rules of automatic programming: for one closed shape they find
// the threading point (a start hole of the selection, or one computed from the shape), the entry
// point on the contour in the lead direction, and the contour as an element chain rotated to
// start at the entry point and run in the batch's direction. They work on host curves and
// element chains only (no picks, no drawing), so every batch command shares them: the 2-axis
// batch writes the result into a path, the taper and drop-hole batches into their own paths.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/autoprog/StartHoles.h"
#include "plugin/curvetools/CurveHelper.h"

// Lead direction code 0..7: right, upper right, up, upper left, left, lower left, down, lower
// right (45-degree steps counter-clockwise from +X).
struct LeadCode {
  // The code of the opposite direction.
  static int Mirror(int code) { return code + 4 <= 7 ? code + 4 : code - 4; }
  // The far end of a search ray from (x, y) in the code's direction (offsets of 1414 or 1000).
  static AcGePoint2d RayEnd(int code, const AcGePoint2d& from);
  // k * pi / 4.
  static double Angle(int code);
  // The rectangle offset of the code with half extents hx, hy.
  static AcGeVector2d RectOffset(int code, double hx, double hy);
};

// What a batch hands the rules for every shape.
struct AutoPathRuleParams {
  bool clockwise = false;     // cutting direction of the batch
  bool innerHole = false;     // every shape an inner hole (else every shape an outer shape)
  int leadType = 0;           // lead direction code 0..7
  double leadLength = 10.0;   // lead of an outer shape without a start hole, mm
  double growDistance = 5.0;  // how far outside an outer shape a start hole is still taken, mm
  double minCircleRadius = 0.001;  // a whole circle of at most this radius gets no path (< 0: none refused)

  // The values every batch dialog gives; the others as above.
  static AutoPathRuleParams Batch(bool clockwise, bool innerHole, int leadType, double leadLength) {
    AutoPathRuleParams p;
    p.clockwise = clockwise;
    p.innerHole = innerHole;
    p.leadType = leadType;
    p.leadLength = leadLength;
    return p;
  }
};

// The rules' result for one shape: threading point T, entry point E (z 0) and the contour that
// starts and ends at E in the batch's direction. The chain's elements belong to the result.
struct AutoPathShape {
  AcGePoint3d ptStart;
  AcGePoint3d ptCutIn;
  CCurveHelper::EntList chain;
  bool usedStartHole = false;
  AutoPathShape() = default;
  AutoPathShape(const AutoPathShape&) = delete;
  AutoPathShape& operator=(const AutoPathShape&) = delete;
  ~AutoPathShape() { CCurveHelper::DeleteEntList(chain); }
};

class CAutoPathRules {
 public:
  typedef CCurveHelper::EntList EntList;
  typedef CCurveHelper::CurveList CurveList;
  typedef CCurveHelper::BoolPtrList BoolPtrList;
  typedef CCurveHelper::Point3dList Point3dList;
  typedef CList<AcGePoint2d, const AcGePoint2d&> Point2dList;

  explicit CAutoPathRules(const AutoPathRuleParams& params) : m_p(params) {}

  // One shape, start holes first. A start hole the shape uses is taken out of the list and
  // freed. False (out untouched) when the shape gets no path. A batch files its holes once in a
  // CStartHoles and hands that to every shape.
  bool MakePath(const CurveList& curves, const BoolPtrList& dirs, CStartHoles& holes, AutoPathShape& out) const;
  bool MakePath(const CurveList& curves, const BoolPtrList& dirs, Point3dList& holes, AutoPathShape& out) const;
  // The rules without a start hole.
  bool MakePath_NoHole(const CurveList& curves, const BoolPtrList& dirs, AutoPathShape& out) const;
  // A shape that is one whole circle or polyline.
  bool MakePath_Entity(AcDbCurve* curve, AutoPathShape& out) const;
  bool Calc_StartPt_Circle(const AcDbCircle* circle, AcGePoint3d& start, AcGePoint3d& cutIn) const;
  // Threading and entry point of a polyline; the polyline as drawn goes into chain.
  bool Calc_StartPt_Polyline(AcDbPolyline* pline, AcGePoint3d& start, AcGePoint3d& cutIn, EntList& chain) const;
  // A closed 4-vertex (or open 5-vertex, ends within 0.001) polyline of straight sides parallel to
  // the axes whose first side is horizontal.
  static bool IsRectanglePolyline(const AcDbPolyline* pline);
  // A rectangle chain (four lines, right corners) whose sides are parallel to the axes.
  static bool IsAxisRectangle(const EntList& chain);
  // A chain that is an axis-parallel rectangle, no start hole.
  bool MakePath_Rectangle(EntList& chain, AutoPathShape& out) const;

  // A single circle's centre, else the mean of the elements' start points.
  static void Calc_ShapeCentre(double& x, double& y, const EntList& chain);
  // The start hole for the chain nearest to the centre (first of equals), snapped near 0; null
  // when no hole qualifies.
  AcGePoint3d* FindStartHole(const CStartHoles& holes, const EntList& chain, const AcGePoint2d& centre) const;
  // The holes inside (or on) the chain, in list order.
  static void CollectHolesInShape(std::vector<AcGePoint3d*>& out, const CStartHoles& holes, const EntList& chain);
  // Offsets the chain by distance to a side (-1 left, +1 right of travel); a single circle grows
  // its radius.
  static void GrowShape(EntList& chain, double distance, int side);
  // Intersections of the ray with the chain's lines, arcs and circles in list order.
  static void IntersectRay(Point2dList& out, CGeLine2d* ray, const EntList& chain);
  static bool GetNearestFarthest(AcGePoint2d& nearest, AcGePoint2d& farthest, const AcGePoint2d& from,
                                 const Point2dList& points);
  // Splits the first element the point lies inside of at the point.
  static void SplitEntAtPt(const AcGePoint2d& pt, EntList& chain);
  // The same; a chain of one circle becomes three arcs from the point in the given direction.
  static void SplitEntAtPt_Circle(const AcGePoint2d& pt, EntList& chain, bool clockwise);
  // Rotates the chain to start at the point (which must be an element end).
  static void MakePtStart(const AcGePoint2d& pt, EntList& chain);

 private:
  // The element chain of a shape in the batch's direction.
  bool BuildChain(const CurveList& curves, const BoolPtrList& dirs, EntList& chain) const;
  // The ray rule without a start hole: E on the ray from the centre, T from E (both false when
  // the ray misses).
  bool RayRuleNoHole(const EntList& chain, const AcGePoint2d& centre, AcGePoint2d& start, AcGePoint2d& cutIn) const;
  // Entry at the rectangle offset of the code (mirrored for an outer shape), T from it.
  void RectangleRule(const EntList& chain, const AcGePoint2d& centre, AcGePoint2d& start, AcGePoint2d& cutIn) const;
  // T for an outer shape: the lead length beyond E, away from the centre.
  AcGePoint2d OuterStart(const AcGePoint2d& cutIn, const AcGePoint2d& centre) const;
  // Splits, rotates and hands the chain to out with the points.
  void Finish(EntList& chain, const AcGePoint2d& start, const AcGePoint2d& cutIn, AutoPathShape& out) const;
  int NoHoleCode() const { return m_p.innerHole ? m_p.leadType : LeadCode::Mirror(m_p.leadType); }

  AutoPathRuleParams m_p;
};
