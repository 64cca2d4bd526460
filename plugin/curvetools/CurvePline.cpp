// Polyline segments as elements, elements around a point of a curve chain, and the axis-parallel
// rectangle test.
#include <cmath>

#include "platform/cad/ed/HostSession.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"

namespace {
// Segment i (vertex i to vertex i + 1) by its segment type: a line, an arc, or nothing.
CGeEnt2d* SegmentToEnt(AcDbPolyline* pl, unsigned int i) {
  AcGePoint2d p0, p1;
  double bulge = 0.0;
  p0 = kesgeo::PlineVertex(*pl, i);
  p1 = kesgeo::PlineVertex(*pl, i + 1);
  bulge = kesgeo::PlineBulge(*pl, i);
  // Segment types other than line and arc, such as coincident points, have no element, so callers
  // must expect null even for a valid index.
  switch (pl->segType(i)) {
    case AcDbPolyline::kLine:
      return CCurveHelper::NewLine2d(p0, p1);
    case AcDbPolyline::kArc:
      return CCurveHelper::NewArc2dByBulge(bulge, p0, p1);
    default:
      return nullptr;
  }
}
}  // namespace

// Builds the segment from vertex 0 to vertex 1. Fewer than two vertices give null, and the caller
// owns the element returned.
CGeEnt2d* CCurveHelper::FirstSegToEnt(AcDbPolyline* pline) {
  if (pline == nullptr || pline->numVerts() < 2) return nullptr;
  return SegmentToEnt(pline, 0);
}

CGeEnt2d* CCurveHelper::LastSegToEnt(AcDbPolyline* pline) {
  if (pline == nullptr || pline->numVerts() < 2) return nullptr;
  const unsigned int n = pline->numVerts();
  if (pline->closed()) {
    AcGePoint2d p0, p1;
    p0 = kesgeo::PlineVertex(*pline, n - 1);
    p1 = kesgeo::PlineVertex(*pline, 0);
    return NewLine2d(p0, p1);
  }
  // An open polyline with n vertices has n - 1 segments, so the last index is n - 2: with 5
  // vertices, segment 3 runs from vertex 3 to vertex 4.
  return SegmentToEnt(pline, n - 2);
}

// Builds the segments that end and start at a vertex, which the caller then owns. Both outputs are
// cleared first, and one may stay null while the result is still true: with 4 vertices, vertex 0
// gives only `after` and vertex 3 only `before`.
bool CCurveHelper::GetSegEntsAtVertex(CGeEnt2d*& before, CGeEnt2d*& after, AcDbPolyline* pline, int vertex) {
  before = nullptr;
  after = nullptr;
  if (pline == nullptr || vertex < 0) return false;
  const int n = static_cast<int>(pline->numVerts());
  auto build = [&](int i) -> CGeEnt2d* {
    if (i < 0 || i + 1 >= n) return nullptr;
    AcGePoint2d p0, p1;
    double bulge = 0.0;
    p0 = kesgeo::PlineVertex(*pline, static_cast<unsigned int>(i));
    p1 = kesgeo::PlineVertex(*pline, static_cast<unsigned int>(i + 1));
    bulge = kesgeo::PlineBulge(*pline, static_cast<unsigned int>(i));
    return NewArc2dByBulge(bulge, p0, p1);
  };
  before = build(vertex - 1);
  after = build(vertex);
  return before != nullptr || after != nullptr;
}

// Converts the curves to a temporary chain, looks for the joint at pt and hands out clones of the
// elements on either side of it. The caller owns the clones; when no joint matches, both outputs
// stay null and the result is false.
bool CCurveHelper::GetEntsAtPtInCurveList(CGeEnt2d*& before, CGeEnt2d*& after, const AcGePoint3d& pt,
                                          const CurveList& curves, const BoolArray& dirs) {
  before = nullptr;
  after = nullptr;
  EntList chain;
  Trans_CurveListToEnt_Array(chain, curves, dirs);
  if (chain.IsEmpty()) return false;
  POSITION foundPos = nullptr;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) {
    // GetNext moves pos on, so the element's own position is kept here for foundPos.
    POSITION at = pos;
    CGeEnt2d* e = chain.GetNext(pos);
    double ex, ey;
    if (e == nullptr) continue;
    e->GetEndPoint(ex, ey);
    // pos already points at the following element, so the test on it leaves out the tail, whose
    // end has no successor. A later match overwrites an earlier one, so the last joint within
    // 0.001 wins.
    if (pos != nullptr && kesgeo::Dist(ex, ey, pt.x, pt.y) <= 0.001) foundPos = at;
  }
  bool ok = false;
  if (foundPos != nullptr) {
    POSITION next = foundPos;
    CGeEnt2d* b = chain.GetNext(next);
    CGeEnt2d* a = chain.GetAt(next);
    // Clones are needed because the chain and its elements are deleted before the return.
    before = b->Clone();
    after = a->Clone();
    ok = true;
  }
  DeleteEntList(chain);
  return ok;
}

// Accepts two forms of a four-sided outline: closed with 4 vertices, or open with 5 where the last
// repeats the first. Any other vertex count fails before the coordinates are compared.
bool CCurveHelper::PlineIsAxisRectangle(AcDbPolyline* pline) {
  if (pline == nullptr) return false;
  const unsigned int n = pline->numVerts();
  // The fifth slot is used only by the open form, for its repeated end point.
  AcGePoint2d v[5];
  if (pline->closed()) {
    if (n != 4) return false;
    for (unsigned int i = 0; i < 4; ++i) {
      double b = kesgeo::PlineBulge(*pline, i);
      // A bulge is the tangent of a quarter of the arc's included angle, so a straight side has
      // bulge 0 and a semicircle 1.
      if (std::fabs(b) > 1e-6) return false;
    }
  } else {
    if (n != 5) return false;
    v[0] = kesgeo::PlineVertex(*pline, 0);
    v[4] = kesgeo::PlineVertex(*pline, 4);
    // The open form counts as closed when its ends meet within 0.001, a wider tolerance than the
    // 1e-6 used for comparing coordinates.
    if (v[0].distanceTo(v[4]) > 0.001) return false;
    for (unsigned int i = 0; i < 4; ++i) {
      double b = kesgeo::PlineBulge(*pline, i);
      if (std::fabs(b) > 1e-6) return false;
    }
  }
  for (unsigned int i = 0; i < 4; ++i) v[i] = kesgeo::PlineVertex(*pline, i);
  auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-6; };
  return same(v[0].y, v[1].y) && same(v[1].x, v[2].x) && same(v[2].y, v[3].y) && same(v[3].x, v[0].x);
}

// Reads the start point according to the path's class. Where the result is false, x and y stay 0,
// so callers must test the result and not the coordinates.
bool CCurveHelper::GetPathStartPoint(double& x, double& y, AcDbEntity* entity) {
  x = 0.0;
  y = 0.0;
  if (entity == nullptr) return false;
  AcRxClass* plane = CAcDbPath::desc();
  // isA compares the exact class, so an entity of a class derived from CAcDbPath does not enter
  // here, while the isKindOf tests below accept derived classes too.
  if (plane != nullptr && entity->isA() == plane) {
    const CAcDbPath* path = static_cast<const CAcDbPath*>(entity);
    x = path->m_ptCutIn.x;
    y = path->m_ptCutIn.y;
    return true;
  }
  if (entity->isKindOf(CAcDbPath4AxisEx::desc())) {
    const CAcDbPath4AxisEx* path = static_cast<const CAcDbPath4AxisEx*>(entity);
    if (path->m_listNode.IsEmpty()) return false;
    const CAcDbPath4AxisNode* first = path->m_listNode.GetHead();
    x = first->m_ptLower.x;
    y = first->m_ptLower.y;
    return true;
  }
  if (entity->isKindOf(CAcDbPath4AxisNew::desc())) {
    const CAcDbPath4AxisNew* path = static_cast<const CAcDbPath4AxisNew*>(entity);
    // Kind 5 starts on its lower contour, the others on their one contour.
    const bool two = path->m_nTaperType == kTaperDifferentContour;
    const CCurvePtrList& curves = two ? path->m_listCurveLower : path->m_listCurve;
    const CBoolPtrList& flags = two ? path->m_listCurveLowerDir : path->m_listCurveDir;
    if (curves.IsEmpty() || curves.GetHead() == nullptr) return false;
    // A missing or null direction flag counts as drawn direction. A false flag means the curve is
    // run backwards, so its drawn end is the path's start.
    const bool asDrawn = flags.IsEmpty() || flags.GetHead() == nullptr || *flags.GetHead();
    AcGePoint3d p;
    if ((asDrawn ? curves.GetHead()->getStartPoint(p) : curves.GetHead()->getEndPoint(p)) != Acad::eOk) return false;
    x = p.x;
    y = p.y;
    return true;
  }
  return false;
}

namespace {
// Sets the tip-label switch of the paths in model space; plane paths only when asked.
void SetTipSwitchInModelSpace(int value, bool planePaths) {
  AcDbBlockTable* table = nullptr;
  // Each early return must first close what was opened so far: nothing here, the block table in
  // the next check.
  if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead) != Acad::eOk ||
      table == nullptr)
    return;
  AcDbBlockTableRecord* space = nullptr;
  if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead) != Acad::eOk || space == nullptr) {
    table->close();
    return;
  }
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Acad::eOk && it != nullptr) {
    for (it->start(); !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      // Entities that cannot be opened for writing, for example on a locked layer, are skipped and
      // keep their old switch.
      if (it->getEntity(ent, AcDb::kForWrite) != Acad::eOk || ent == nullptr) continue;
      if (planePaths && ent->isA() == CAcDbPath::desc()) {
        CAcDbPath* path = static_cast<CAcDbPath*>(ent);
        // Plane paths change only when m_bTrackOK is set; the taper paths below have no such
        // condition.
        if (path->m_bTrackOK) path->m_bDisTipInPath = value != 0;
      } else if (ent->isKindOf(CAcDbPath4AxisNew::desc())) {
        static_cast<CAcDbPath4AxisNew*>(ent)->m_bDisTipInPath = value != 0;
      }
      // Reached for entities of other classes too, since each one opened by the loop has to be
      // closed again.
      ent->close();
    }
    delete it;
  }
  space->close();
  table->close();
  // The command is only queued and runs after the current code returns. The trailing space acts as
  // the Enter key that starts it.
  acedPostCommand(_T("_regenall "));
}
}  // namespace

void CCurveHelper::SetPathFlagInModelSpace(int value) { SetTipSwitchInModelSpace(value, true); }

void CCurveHelper::SetTaperPathFlagInModelSpace(int value) { SetTipSwitchInModelSpace(value, false); }
