// CAcDbPath4AxisHelper: the lower and upper contour as offsets of the drawn one for the tilted
// wire, and the two ways the offset engine is set up (taper offsets, per-cut offsets).
#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/Contiguity.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/Intersection.h"
#include "plugin/geometry/offset/OffsetEx.h"
#include "plugin/path/PathLists.h"
#include "plugin/path/TaperFaceSides.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/TaperArcsWithoutRoom.h"
#include "plugin/taper/TaperCircleJoins.h"

namespace {

// Where the line `line` followed by the arc `arc` would cross the arc's moved circle, both moved
// by the engine's distance to its side: true, with the distances along the line of the two
// crossings, when the moved line crosses the moved arc twice. The engine closes such a corner at
// the crossing nearer the line's start; the corner's own crossing is the one nearer its end.
bool CrossesTheMovedArcTwice(COffsetEx& engine, CGeEnt2d* line, CGeEnt2d* arc, double& t1, double& t2) {
  CGeEnt2d* l = line->Clone();
  CGeEnt2d* a = arc->Clone();
  // The arc moved as the engine moves it; the engine's own flags stay as they were.
  const uint8_t moved = engine.m_bArcMoved, flipped = engine.m_bArcFlipped;
  Offset_Line(l, engine.m_doDistance, engine.m_nSide);
  const bool arcMoved = engine.Offset_Arc(a, engine.m_doDistance, engine.m_nSide);
  engine.m_bArcMoved = moved;
  engine.m_bArcFlipped = flipped;
  AcGePoint2d p1, p2;
  const bool twice = arcMoved && Intersection_ArcLineSeg(p1, p2, a, l) == 2;
  if (twice) {
    const CGeLine2d* ml = static_cast<CGeLine2d*>(l);
    t1 = (p1 - ml->m_ptStart).dotProduct(ml->m_vecDir);
    t2 = (p2 - ml->m_ptStart).dotProduct(ml->m_vecDir);
  }
  delete l;
  delete a;
  return twice && std::fabs(t1 - t2) > 1e-6;
}

// Each line of the list that the engine would close onto the arc after it at the far crossing is
// split in two between the crossings, so that each piece crosses the arc's moved circle once:
// the first piece meets the element before the line, the second the arc at its own corner. Both
// pieces keep the line's number. The lines split, in list order.
std::vector<CGeEnt2d*> SplitLinesCrossingTheirArcTwice(COffsetEx& engine, CGeEnt2dList& list, bool closed) {
  std::vector<CGeEnt2d*> split;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    const POSITION at = pos;
    CGeEnt2d* e = list.GetNext(pos);
    CGeEnt2d* next = pos != nullptr ? list.GetAt(pos) : closed ? list.GetHead() : nullptr;
    if (next == nullptr || next == e || e->m_nType != GE_KIND_LINE || next->m_nType != GE_KIND_ARC) continue;
    double t1 = 0, t2 = 0;
    if (!CrossesTheMovedArcTwice(engine, e, next, t1, t2)) continue;
    double sx, sy, ex, ey;
    e->GetStartPoint(sx, sy);
    e->GetEndPoint(ex, ey);
    const double len = e->GetLength(), t = (t1 + t2) / 2;
    if (!(t > 0.0 && t < len)) continue;
    const double mx = sx + (ex - sx) * t / len, my = sy + (ey - sy) * t / len;
    CGeEnt2d* second = static_cast<CGeLine2d*>(e->Clone())->SetPoints(mx, my, ex, ey);
    static_cast<CGeLine2d*>(e)->SetPoints(sx, sy, mx, my);
    list.InsertAfter(at, second);
    split.push_back(e);
  }
  return split;
}

// The pieces of each line split above, where the offset kept both next to each other, made one
// line again (a piece the offset dropped leaves the other as the line).
void JoinSplitLines(CGeEnt2dList& list, std::vector<CGeEnt2d*> split) {
  if (split.empty()) return;
  std::sort(split.begin(), split.end());
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (pos == nullptr || e->m_nType != GE_KIND_LINE) continue;
    CGeEnt2d* next = list.GetAt(pos);
    if (next->m_nType != GE_KIND_LINE || next->m_nID != e->m_nID ||
        !std::binary_search(split.begin(), split.end(), e) || !Judge_LinesContinue(e, next))
      continue;
    double sx, sy, ex, ey;
    e->GetStartPoint(sx, sy);
    next->GetEndPoint(ex, ey);
    static_cast<CGeLine2d*>(e)->SetPoints(sx, sy, ex, ey);
    // What the engine put after the line, it put after the second piece.
    e->m_nInsertedAfter = next->m_nInsertedAfter;
    const POSITION drop = pos;
    list.GetNext(pos);
    list.RemoveAt(drop);
    delete next;
  }
}

// The engine's run over the list, each line that would cross the arc after it twice split for
// the run (SplitLinesCrossingTheirArcTwice).
void OffsetSplittingDoubleCrossings(COffsetEx& engine, CGeEnt2dList& list) {
  double sx, sy, ex, ey;
  list.GetHead()->GetStartPoint(sx, sy);
  list.GetTail()->GetEndPoint(ex, ey);
  const bool closed = std::hypot(ex - sx, ey - sy) <= 0.0005;
  const std::vector<CGeEnt2d*> split = SplitLinesCrossingTheirArcTwice(engine, list, closed);
  engine.Offset();
  JoinSplitLines(list, split);
}

// The engine's run over the list. A closed contour that starts partway along a line has that
// line's two pieces merged into one for the offset; where an arc adjoins it, the merged line may
// cross the arc's moved circle twice (a circular segment's chord shrunk into the segment), and the
// engine then closes the line's corner with the arc at the crossing nearer the line's start: the
// far corner, and the offset collapses to an arc of no length. Started at the element after, each
// piece is offset on its own and crosses the circle once, next to its own corner; the list is
// then turned back to start where it started. A whole line that crosses the arc after it twice
// (the chord of a segment drawn from its corner) is split for the run instead.
void OffsetFromAWholeElement(COffsetEx& engine, CGeEnt2dList& list) {
  if (list.IsEmpty()) return;
  const bool startsMidLine = list.GetCount() >= 3 && list.GetHead()->m_nType == GE_KIND_LINE &&
                             list.GetTail()->m_nType == GE_KIND_LINE && Judge_LinesContinue(list.GetTail(), list.GetHead());
  POSITION second = list.GetHeadPosition(), beforeLast = list.GetTailPosition();
  list.GetNext(second);
  list.GetPrev(beforeLast);
  if (!startsMidLine || (list.GetAt(second)->m_nType != GE_KIND_ARC && list.GetAt(beforeLast)->m_nType != GE_KIND_ARC)) {
    OffsetSplittingDoubleCrossings(engine, list);
    return;
  }
  CGeEnt2d* first = list.RemoveHead();
  const int id = first->m_nID;
  list.AddTail(first);
  OffsetSplittingDoubleCrossings(engine, list);
  // The first element's offset and what the engine put after it go back in front.
  POSITION at = list.GetTailPosition();
  while (at != nullptr && list.GetAt(at)->m_nID != id) list.GetPrev(at);
  if (at == nullptr) return;
  while (list.GetTail()->m_nID != id) list.AddHead(list.RemoveTail());
  list.AddHead(list.RemoveTail());
}

}  // namespace

void CAcDbPath4AxisHelper::Calc_TaperSides(int& sB, double& dB, int& sT, double& dT) const {
  const TaperFaceSides f = ::Calc_TaperSides(m_nPathType, m_bClockWise, m_bSelect_BaseToTop, m_nRight_BaseToAnother,
                                             m_zd_doh, m_doBaseLevel, m_zd_doAngle);
  sB = f.sideBtm, dB = f.distBtm, sT = f.sideTop, dT = f.distTop;
}

void CAcDbPath4AxisHelper::Calc_TaperSide_Open(int& sT, double& dT, int& sB, double& dB, bool baseToTop, int right,
                                               double h, double bl, double a) const {
  const TaperFaceSides f = Calc_TaperSidesOpen(baseToTop, right, h, bl, a);
  sB = f.sideBtm, dB = f.distBtm, sT = f.sideTop, dT = f.distTop;
}

bool CAcDbPath4AxisHelper::OneAngleFaces() const {
  return m_nPathType == kTaperPositive || m_nPathType == kTaperNegative;
}

void CAcDbPath4AxisHelper::Calc_TaperOffset_Const(CGeEnt2dList& base, CGeEnt2dList& btm, CGeEnt2dList& top) {
  m_bOffsetOk_Btm = m_bOffsetOk_Top = false;
  if (m_nPathType != kTaperPositive && m_nPathType != kTaperNegative && m_nPathType != kTaperOpen) return;
  int sB, sT;
  double dB, dT;
  Calc_TaperSides(sB, dB, sT, dT);
  CCurveHelper::CopyList_Ent(base, btm);
  m_bOffsetOk_Btm = Offset_Taper(btm, dB, sB);
  CCurveHelper::CopyList_Ent(base, top);
  m_bOffsetOk_Top = Offset_Taper(top, dT, sT);
  // The part's corners where a line meets an arc stand on the arc's circle.
  if (OneAngleFaces()) {
    JoinLinesToArcsOnCircles(btm, m_bClosed);
    JoinLinesToArcsOnCircles(top, m_bClosed);
  }
}

void CAcDbPath4AxisHelper::Calc_TaperOffset_Variable(CGeEnt2dList& base, const COffsetNodePtrList& nodes,
                                                     CGeEnt2dList& btm, CGeEnt2dList& top) {
  if (m_nPathType != kTaperVariable) return;
  int sB, sT;
  double dB, dT;
  Calc_TaperSides(sB, dB, sT, dT);
  COffsetNodePtrList copy(10);
  CCurveHelper::CopyList_Ent(base, btm);
  CCurveHelper::CopyList_OffsetNode(nodes, copy);
  Calc_NodeOffset(copy, m_doBaseLevel);
  // A record's side is where the upper face lies from the lower one. Drawn at a level between
  // the faces, the wire turns about the drawn contour: the lower face lies on the other side of
  // it, so that each face is moved by its own distance from the drawn level and the wire leans by
  // the whole height. A contour drawn on the upper face keeps its lower face on the record's side,
  // as such paths have always been cut.
  if (m_nBaseLevelType == 2) Flip_NodeSides(copy);
  Offset_TaperByNode(btm, copy, sB);
  Drop_ArcsWithoutRoom(base, btm);
  DeleteList_OffsetNode(copy);
  CCurveHelper::CopyList_Ent(base, top);
  CCurveHelper::CopyList_OffsetNode(nodes, copy);
  Calc_NodeOffset(copy, m_zd_doh - m_doBaseLevel);
  Offset_TaperByNode(top, copy, sT);
  Drop_ArcsWithoutRoom(base, top);
  DeleteList_OffsetNode(copy);
}

void CAcDbPath4AxisHelper::Calc_NodeOffset(COffsetNodePtrList& nodes, double h) {
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    COffsetNode* n = nodes.GetNext(pos);
    if (n == nullptr) continue;
    n->m_dStartOffset = std::tan(n->m_dStartAngle * kesgeo::kPi / 180.0) * h;
    n->m_dEndOffset = std::tan(n->m_dEndAngle * kesgeo::kPi / 180.0) * h;
  }
}

void CAcDbPath4AxisHelper::Flip_NodeSides(COffsetNodePtrList& nodes) {
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    COffsetNode* n = nodes.GetNext(pos);
    if (n == nullptr) continue;
    n->m_nStartSide = -n->m_nStartSide;
    n->m_nEndSide = -n->m_nEndSide;
  }
}

void CAcDbPath4AxisHelper::ConfigureTaper(COffsetEx& engine) const {
  engine.m_doSharpAngle = kesgeo::kPi;
  engine.m_bSmallArcAsCorner = m_bArcOffset_SameRadius ? 1 : 0;
  engine.m_bAllArcsAsCorner = m_bArcOffset_Radius_All ? 1 : 0;
  engine.m_doThreshold_Delete = 0.0001;
  engine.m_doSmallArcRadius = m_doThreshold_SameRadius;
  engine.m_bCrossCheck = m_bCrossCheck ? 1 : 0;
  engine.m_nCross_CheckNum = m_nCrossCheck_Num;
  engine.m_bCrossStopAtFirst = m_bCrossCheck_Part ? 1 : 0;
  engine.m_bCross_DealByNum = m_bCrossCheck_Deal_ByNum ? 1 : 0;
  engine.m_bKeepCutElements = 1;
}

bool CAcDbPath4AxisHelper::Offset_Taper(CGeEnt2dList& list, double distance, int side) {
  COffsetEx engine(&list);
  engine.SetParam(distance, side, m_bArcOffset_SameRadius ? 1 : 0, 1);
  ConfigureTaper(engine);
  OffsetFromAWholeElement(engine, list);
  // The engine reports no failure of its own: failed elements stay as placeholders.
  return true;
}

bool CAcDbPath4AxisHelper::Offset_TaperByNode(CGeEnt2dList& list, COffsetNodePtrList& nodes, int side) {
  COffsetEx engine(&list, &nodes);
  engine.SetParam(0.0, side, m_bArcOffset_SameRadius ? 1 : 0, 1);
  ConfigureTaper(engine);
  engine.Offset();
  return true;
}

bool CAcDbPath4AxisHelper::Offset_Cut(CGeEnt2dList& list, double distance, int side) {
  COffsetEx engine(&list);
  engine.SetParam(distance, side, 0, m_bCrossCheck_Deal_ToPoint ? 1 : 0);
  engine.m_bSmallArcAsCorner = 0;
  engine.m_bAllArcsAsCorner = m_bArcOffset_Radius_All ? 1 : 0;
  engine.m_doThreshold_Delete = m_doThreshold_Delete;
  engine.m_doSmallArcRadius = m_doThreshold_SameRadius;
  engine.m_bCrossCheck = m_bCrossCheck ? 1 : 0;
  engine.m_nCross_CheckNum = m_nCrossCheck_Num;
  engine.m_bCrossStopAtFirst = m_bCrossCheck_Part ? 1 : 0;
  engine.m_bCross_DealByNum = m_bCrossCheck_Deal_ByNum ? 1 : 0;
  engine.m_bKeepCutElements = m_bCrossCheck_Deal_ToPoint ? 1 : 0;
  OffsetFromAWholeElement(engine, list);
  return true;
}
