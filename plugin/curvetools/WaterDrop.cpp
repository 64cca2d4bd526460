// Water-drop lead shapes: leads from a point off the contour onto the contour point P, arriving
// along the contour direction, and the matching leads from P back out. Every arc is centred at
// C = P + r·n, n the unit normal of the direction on the chosen side, so it touches the contour
// at P.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/curvetools/LeadArcTable.h"

namespace {

// The frame of one lead: P, the normal n on the side and the arc of the builder's table row.
struct DropFrame {
  AcGePoint2d p;
  double nx = 0.0, ny = 0.0;
  // Allocated by MakeFrame and passed on to the caller's list by AppendIn or AppendOut; the frame
  // does not delete it.
  CGeArc2d* arc = nullptr;
  AcGePoint2d s, e;  // the arc's start and end

  AcGePoint2d Out(const AcGePoint2d& from, double t) const {
    AcGePoint2d q;
    CCurveHelper::PtAlongDir(q.x, q.y, from.x, from.y, nx, ny, t);
    return q;
  }
};

// Sets up the frame; false (after the message) for a side other than 1 or -1.
bool MakeFrame(DropFrame& f, const char* builder, double px, double py, double r, double d, double dx, double dy,
               int side) {
  // The lookup comes before the allocation, so a refused side leaves no arc behind and the
  // caller's list unchanged.
  const LeadArcRow* row = FindWaterDropArc(builder, side);
  if (row == nullptr) {
    AfxMessageBox("CCurveHelper::PathIn_WaterDrop (...)方向为0", MB_OK);
    return false;
  }
  f.p.set(px, py);
  // Offsetting the origin by 1 makes the resulting point the unit normal itself.
  CCurveHelper::OffsetPtByNormal(f.nx, f.ny, 0.0, 0.0, dx, dy, 1.0, side);
  // The table's angles are resolved against the contour direction, so one row serves every
  // orientation of the contour.
  const double theta = std::atan2(dy, dx);
  f.arc = new CGeArc2d();
  f.arc->m_ptCenter = f.Out(f.p, r);
  f.arc->m_dRadius = r;
  f.arc->m_bDir = row->flag;
  f.arc->m_dAngle1 = LeadAngleValue(row->angle1, theta, 0.0, d);
  f.arc->m_dAngle2 = LeadAngleValue(row->angle2, theta, 0.0, d);
  // Both angles must be set before the end points are read, because the lead's lines are joined to
  // s and e.
  f.arc->UpdateTangents();
  f.arc->GetStartPoint(f.s.x, f.s.y);
  f.arc->GetEndPoint(f.e.x, f.e.y);
  return true;
}

// An in lead: lines through the points to the arc's start, then the arc.
void AppendIn(const DropFrame& f, std::initializer_list<AcGePoint2d> lead, CCurveHelper::EntList& list) {
  // Null marks the first point, which starts no line yet. Points a and b give the lines a to b and
  // b to s, then the arc. The pointer stays valid because the initializer list lives until the
  // call returns.
  const AcGePoint2d* prev = nullptr;
  for (const AcGePoint2d& pt : lead) {
    if (prev != nullptr) list.AddTail(CCurveHelper::NewLine2d(*prev, pt));
    prev = &pt;
  }
  if (prev != nullptr) list.AddTail(CCurveHelper::NewLine2d(*prev, f.s));
  list.AddTail(f.arc);
}

// An out lead: the arc, then lines from its end through the points.
void AppendOut(const DropFrame& f, std::initializer_list<AcGePoint2d> lead, CCurveHelper::EntList& list) {
  // Points a and b give the arc, then the lines e to a and a to b, so consecutive entities meet
  // end to start.
  list.AddTail(f.arc);
  AcGePoint2d prev = f.e;
  for (const AcGePoint2d& pt : lead) {
    list.AddTail(CCurveHelper::NewLine2d(prev, pt));
    prev = pt;
  }
}

// Distance from P to the drop's tip: r to the centre, then r / sin(d) to the point whose tangents
// to the circle make the angle d with the normal. With r = 2 and d = 30 degrees (passed in
// radians) it is 2 + 4 = 6. d must not be 0, as the sine divides.
double DropReach(double r, double d) { return r + r / std::sin(d); }
}  // namespace

// The lead is one line from the tip to the arc's start, then the arc; d is half the opening angle
// at the tip.
void CCurveHelper::PathIn_WaterDrop(double px, double py, double r, double d, double dx, double dy, int side,
                                    EntList& list) {
  DropFrame f;
  if (!MakeFrame(f, "PathIn_WaterDrop", px, py, r, d, dx, dy, side)) return;
  AppendIn(f, {f.Out(f.p, DropReach(r, d))}, list);
}

void CCurveHelper::PathOut_WaterDrop(double px, double py, double r, double d, double dx, double dy, int side,
                                     EntList& list) {
  DropFrame f;
  if (!MakeFrame(f, "PathOut_WaterDrop", px, py, r, d, dx, dy, side)) return;
  AppendOut(f, {f.Out(f.p, DropReach(r, d))}, list);
}

// The outer point lies L beyond the point of the circle opposite P: with r = 2 and L = 5 that is 9
// from P, the far side being at 4.
void CCurveHelper::PathIn_SemiCircle(double px, double py, double r, double L, double dx, double dy, int side,
                                     EntList& list) {
  DropFrame f;
  if (!MakeFrame(f, "PathIn_SemiCircle", px, py, r, 0.0, dx, dy, side)) return;
  AppendIn(f, {f.Out(f.p, 2.0 * r + L)}, list);
}

void CCurveHelper::PathOut_SemiCircle(double px, double py, double r, double L, double dx, double dy, int side,
                                      EntList& list) {
  DropFrame f;
  if (!MakeFrame(f, "PathOut_SemiCircle", px, py, r, 0.0, dx, dy, side)) return;
  AppendOut(f, {f.Out(f.p, 2.0 * r + L)}, list);
}

// The lead starts L beyond the arc's centre on the normal through P, crosses to the point L beyond
// the arc's start, and then follows the normal's direction down to that start.
void CCurveHelper::PathIn_Corner(double px, double py, double r, double L, double dx, double dy, int side,
                                 EntList& list) {
  DropFrame f;
  if (!MakeFrame(f, "PathIn_Corner", px, py, r, 0.0, dx, dy, side)) return;
  AppendIn(f, {f.Out(f.p, r + L), f.Out(f.s, L)}, list);
}

// The same two offsets as the in lead, taken from the arc's end and in the opposite order, so the
// lead finishes on the normal through P.
void CCurveHelper::PathOut_Corner(double px, double py, double r, double L, double dx, double dy, int side,
                                  EntList& list) {
  DropFrame f;
  if (!MakeFrame(f, "PathOut_Corner", px, py, r, 0.0, dx, dy, side)) return;
  AppendOut(f, {f.Out(f.e, L), f.Out(f.p, r + L)}, list);
}

void CCurveHelper::PathIn_WaterDropStem(double px, double py, double r, double d, double L, double dx, double dy,
                                        int side, EntList& list) {
  // Remembers the old tail, so that the first entity added by the drop can be found in a list that
  // already held others. An empty list has no tail, and then the first entity is the head.
  POSITION before = list.GetTailPosition();
  PathIn_WaterDrop(px, py, r, d, dx, dy, side, list);
  POSITION first = before != nullptr ? before : list.GetHeadPosition();
  if (before != nullptr) list.GetNext(first);
  // Null here means the drop was refused and added nothing.
  if (first == nullptr) return;
  // The stem runs along the normal onto the drop's tip.
  AcGePoint2d s, m;
  list.GetAt(first)->GetStartPoint(s.x, s.y);
  double nx = 0.0, ny = 0.0;
  OffsetPtByNormal(nx, ny, 0.0, 0.0, dx, dy, 1.0, side);
  PtAlongDir(m.x, m.y, s.x, s.y, nx, ny, L);
  // Goes in front of the drop, not at the list's end, to keep the path in running order. With r =
  // 2, d = 30 degrees and L = 3 the stem runs from 9 to 6 on the normal, and the drop goes on from
  // 6.
  list.InsertBefore(first, NewLine2d(m, s));
}

void CCurveHelper::PathOut_WaterDropStem(double px, double py, double r, double d, double L, double dx, double dy,
                                         int side, EntList& list) {
  const int count = list.GetCount();
  PathOut_WaterDrop(px, py, r, d, dx, dy, side, list);
  // An unchanged count means the side was refused; the tail would then be missing or belong to an
  // earlier path.
  if (list.GetCount() == count) return;
  AcGePoint2d e, m;
  list.GetTail()->GetEndPoint(e.x, e.y);
  double nx = 0.0, ny = 0.0;
  OffsetPtByNormal(nx, ny, 0.0, 0.0, dx, dy, 1.0, side);
  PtAlongDir(m.x, m.y, e.x, e.y, nx, ny, L);
  list.AddTail(NewLine2d(e, m));
}

// `angle` is the full opening at the tip, while the single builders take half of it. Each list
// gets an arc of its own, so the two can be released separately.
void CCurveHelper::PathInOut_WaterDrop(double px, double py, double r, double angle, double dx, double dy, int side,
                                       EntList& listIn, EntList& listOut) {
  PathIn_WaterDrop(px, py, r, angle / 2.0, dx, dy, side, listIn);
  PathOut_WaterDrop(px, py, r, angle / 2.0, dx, dy, side, listOut);
}

void CCurveHelper::PathInOut_SemiCircle(double px, double py, double r, double L, double dx, double dy, int side,
                                        EntList& listIn, EntList& listOut) {
  PathIn_SemiCircle(px, py, r, L, dx, dy, side, listIn);
  PathOut_SemiCircle(px, py, r, L, dx, dy, side, listOut);
}

void CCurveHelper::PathInOut_WaterDropStem(double px, double py, double r, double angle, double L, double dx,
                                           double dy, int side, EntList& listIn, EntList& listOut) {
  PathIn_WaterDropStem(px, py, r, angle / 2.0, L, dx, dy, side, listIn);
  PathOut_WaterDropStem(px, py, r, angle / 2.0, L, dx, dy, side, listOut);
}

void CCurveHelper::PathInOut_Corner(double px, double py, double r, double L, double dx, double dy, int side,
                                    EntList& listIn, EntList& listOut) {
  PathIn_Corner(px, py, r, L, dx, dy, side, listIn);
  PathOut_Corner(px, py, r, L, dx, dy, side, listOut);
}

// The meaning of b depends on the type: the length L for 1 and 3, the full tip angle in radians
// for 2. a is the radius throughout, and c, the stem length, is read by type 2 only. Any other
// type leaves both lists unchanged and gives no message.
void CCurveHelper::PathInOut_ByType(int type, double px, double py, double a, double b, double c, double dx,
                                    double dy, int side, EntList& listIn, EntList& listOut) {
  switch (type) {
    case 1:
      PathInOut_SemiCircle(px, py, a, b, dx, dy, side, listIn, listOut);
      break;
    case 2:
      PathInOut_WaterDropStem(px, py, a, b, c, dx, dy, side, listIn, listOut);
      break;
    case 3:
      PathInOut_Corner(px, py, a, b, dx, dy, side, listIn, listOut);
      break;
    default:
      break;
  }
}
