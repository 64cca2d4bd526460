// CTaperNodeGenerator: the entries by taper kind, the contours cloned from the paths and placed at
// the new threading point, the per-cut part lists of both surfaces, and the derived contour of the
// taper-angle kind written into the command's work copy.
#include "plugin/taper/TaperNodeGenerator.h"

#include <cmath>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbPolyline.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/ListRelease.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/path/PathLists.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperDerived.h"
#include "plugin/trackgen/PathHelper3.h"

// The part lists of every cut and of the one-time step cut.
struct CTaperNodeGenerator::CutParts {
  // Regular cuts run from slot 0 through m_nTimes inclusive, so m_nTimes has to stay below
  // kMaxCuts or a regular cut would share the last slot with the one-time step cut.
  static constexpr int kSlots = CCmdCreatePath4Axis::kMaxCuts + 1;  // the last one: one-time step cut
  CGeEnt2dList topMain[kSlots], topStep[kSlots], btmMain[kSlots], btmStep[kSlots];
  // The lists hold plain pointers to clones made for this run, so they are freed here, after the
  // pairing has read them.
  ~CutParts() {
    for (int i = 0; i < kSlots; ++i) {
      DeleteList_Ent(topMain[i]);
      DeleteList_Ent(topStep[i]);
      DeleteList_Ent(btmMain[i]);
      DeleteList_Ent(btmStep[i]);
    }
  }
};

namespace {
constexpr int kOneTime = CCmdCreatePath4Axis::kMaxCuts;

AcGePoint2d Xy(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }
}  // namespace

// The cross-check values are copied, so a later change of the global settings does not reach an
// existing generator. The global settings object must exist by now, and the command, held by
// reference, must outlive the generator.
CTaperNodeGenerator::CTaperNodeGenerator(CCmdCreatePath4Axis& cmd)
    : m_bArcOffset_SameRadius(false),
      m_bArcOffset_Radius_All(true),
      m_doThreshold_Delete(0.01),
      m_doThreshold_SameRadius(0.01),
      m_bCrossCheck(g_pGlobalParam->m_bCrossCheck),
      m_bCrossCheck_Deal_ToPoint(g_pGlobalParam->m_bCrossCheck_Deal_ToPoint),
      m_bCrossCheck_Deal_ByNum(g_pGlobalParam->m_bCrossCheck_Deal_ByNum),
      m_nCrossCheck_Num(g_pGlobalParam->m_nCrossCheck_Num),
      m_cmd(cmd) {}

int CTaperNodeGenerator::CutSide() const { return CAcDbPath4AxisHelper::CompensationSideOf(m_cmd.m_nOffsetType); }

bool CTaperNodeGenerator::Calc_TrackNode(CAcDbPath* btm, CAcDbPath* top) {
  if (btm == nullptr || top == nullptr) return false;
  switch (m_cmd.m_n4AxisType) {
    case 1:
    case 2:
      return Calc_TrackNode_SameCount(btm, top);
    case 0:
      return Calc_TrackNode_DiffCount(btm, top, m_cmd.m_listParamCount, m_cmd.m_listParam);
    default:
      return false;
  }
}

// The elements are numbered in a list of their own before they move to out. The numbers must rise
// along the contour, because the step split sorts an offset copy into main and step by comparing
// them with the step element's number.
void CTaperNodeGenerator::Clone_PathToEntList(CAcDbPath* path, CGeEnt2dList& out) {
  CAcDbPathHelper3 helper(path);
  helper.Trans_PathToEntList();
  CGeEnt2dList converted(10);
  helper.CopyEntList(converted);
  CAcDbPath4AxisHelper::Number_EntList(converted);
  MoveEntList(converted, out);
}

// Each path is moved by the difference between its own start and the new threading point, so both
// contours end up starting at the same place. A path starting at (10, 5) with the threading point
// at (2, 1) moves by (-8, -4).
void CTaperNodeGenerator::Place(CGeEnt2dList& list, CAcDbPath* path) const {
  const AcGePoint2d start = Xy(path->m_ptStart);
  Translate_EntList(list, m_cmd.m_ptNewStart.x - start.x, m_cmd.m_ptNewStart.y - start.y);
}

// The face itself stays as it is, since each cut starts again from the unoffset contour; the
// offset runs on clones.
void CTaperNodeGenerator::MakeCutParts(CGeEnt2dList& face, double dist, int side, const CTaperStepPoint& sp,
                                       CGeEnt2dList& main, CGeEnt2dList& step) const {
  CGeEnt2dList work(10);
  AppendEntClones(face, work);
  Offset_Cut(work, dist, side);
  Split_EntListByTaiJie(work, main, step, sp, dist, side);
  // The split puts clones into main and step, so the offset elements still belong to work and are
  // freed here.
  DeleteList_Ent(work);
}

// Fills the lists of the face opposite the base. Without a derived list the base is offset once by
// taper and cut combined; with one, that list gets the cut offset alone.
void CTaperNodeGenerator::MakeDerivedParts(CGeEnt2dList& base, CGeEnt2dList* derived, CutParts& parts,
                                           const CTaperStepPoint& sp) {
  const bool topIsBase = m_cmd.m_nTopIsBaseLevel != 0;
  const int s = CutSide();
  // Carried from cut to cut: a cut whose sides are both 0 keeps the values before it.
  int side = 1;
  double dist = 0.0;
  // Captures side and dist by reference, which is what carries them from one cut to the next.
  auto one = [&](int slot, double c) {
    CGeEnt2dList work(10);
    if (derived == nullptr) {
      Combine_TaperOffset(side, dist, s, c, m_cmd.m_nTopIsBaseLevel, m_cmd.m_doAngle, m_cmd.m_doh);
      AppendEntClones(base, work);
      Offset_Cut(work, dist, side);
    } else {
      AppendEntClones(*derived, work);
      Offset_Cut(work, c, s);
    }
    const double splitDist = derived == nullptr ? dist : c;
    const int splitSide = derived == nullptr ? side : s;
    // With the top as base the derived face is the bottom, and the other way round.
    Split_EntListByTaiJie(work, topIsBase ? parts.btmMain[slot] : parts.topMain[slot],
                          topIsBase ? parts.btmStep[slot] : parts.topStep[slot], sp, splitDist, splitSide);
    DeleteList_Ent(work);
  };
  // The sign of a stored offset is dropped; the direction comes from the offset type through
  // CutSide alone.
  for (int i = 0; i <= m_cmd.m_nTimes; ++i) one(i, std::fabs(double{m_cmd.m_oTrackParam[i].m_doOffset}));
  if (!m_cmd.m_bTaiJieOneTime) return;
  // The one-time cut starts from fresh values, so it does not inherit the combined offset of the
  // last regular cut.
  side = 1;
  dist = 0.0;
  one(kOneTime, m_cmd.m_doOffsetOneTime);
}

// Needs the part lists of both faces filled for each cut in use, and the step parameter already
// recorded, because the recorded counts and parameters decide where nodes are made.
void CTaperNodeGenerator::PairCuts(CGeEnt2dList& ref, CutParts& parts, const CTaperStepPoint& sp) {
  const AcGePoint2d back = m_cmd.m_ptNewStart;
  auto pair = [&](int slot, CTrack4AxisNodeList* main, CTrack4AxisNodeList& step) {
    CTrack4AxisNodeList n1(10), n2(10);
    Append_StartNode(parts.topMain[slot], parts.btmMain[slot], n1);
    Calc_TrackNode_ByParam(ref, m_cmd.m_listParamCount, m_cmd.m_listParam, parts.topMain[slot], parts.topStep[slot],
                           parts.btmMain[slot], parts.btmStep[slot], n1, n2, sp);
    // The contours were placed at the threading point for the calculation; subtracting it again
    // stores the nodes relative to that point.
    Translate_TrackNodes(n1, -back.x, -back.y);
    Translate_TrackNodes(n2, -back.x, -back.y);
    if (main != nullptr) Transfer_TrackNodes(n1, *main);
    // For a regular cut the nodes have already gone to the command's list. The one-time cut has no
    // main list, so its nodes before the step are dropped here.
    DeleteList(n1);
    Transfer_TrackNodes(n2, step);
  };
  for (int i = 0; i <= m_cmd.m_nTimes; ++i)
    pair(i, &m_cmd.m_oCutMain[i].m_listTrackNode, m_cmd.m_oCutTaiJie[i].m_listTrackNode);
  if (m_cmd.m_bTaiJieOneTime) pair(kOneTime, nullptr, m_cmd.m_oTaiJieOneTime.m_listTrackNode);
}

bool CTaperNodeGenerator::Calc_TrackNode_SameCount(CAcDbPath* btm, CAcDbPath* top) {
  if (btm == nullptr || top == nullptr) return false;
  const int kind = m_cmd.m_n4AxisType;
  const bool topIsBase = m_cmd.m_nTopIsBaseLevel != 0;
  CGeEnt2dList l1(10), l2(10);
  if (kind == 0) {
    Clone_PathToEntList(top, l2);
    Place(l2, top);
    Clone_PathToEntList(btm, l1);
    Place(l1, btm);
  } else if (!topIsBase) {
    Clone_PathToEntList(btm, l1);
    Place(l1, btm);
    // The step is measured on the top contour, so a top is derived here even though the drawn
    // contour is the bottom one. At 45 degrees and a height of 10 it lies 10 away from the bottom.
    AppendEntClones(l1, l2);
    Offset_Taper(l2, std::fabs(std::tan(m_cmd.m_doAngle * kesgeo::kPi / 180.0)) * m_cmd.m_doh,
                 TaperSide(m_cmd.m_doAngle, 0));
  } else {
    // The bottom list stays empty in this case; its parts come from MakeDerivedParts, and the
    // other list is read for kind 0 alone.
    Clone_PathToEntList(top, l2);
    Place(l2, top);
  }
  CTaperStepPoint sp;
  // Walks back from the end of the top contour. With lengths 30, 20, 50 and a step of 60, the last
  // element uses up 50 and the remaining 10 falls in the middle one, at distance 10 and fraction
  // 0.5. The step point keeps a pointer into l2, so l2 must live until all parts are split.
  Calc_TaiJieElement(l2, m_cmd.m_listParamCount, m_cmd.m_listParam, m_cmd.m_doTaiJie, sp);

  CGeEnt2dList& base = topIsBase ? l2 : l1;
  CGeEnt2dList& other = topIsBase ? l1 : l2;
  const int s = CutSide();
  CutParts parts;
  auto baseMain = [&](int i) -> CGeEnt2dList& { return topIsBase ? parts.topMain[i] : parts.btmMain[i]; };
  auto baseStep = [&](int i) -> CGeEnt2dList& { return topIsBase ? parts.topStep[i] : parts.btmStep[i]; };
  auto otherMain = [&](int i) -> CGeEnt2dList& { return topIsBase ? parts.btmMain[i] : parts.topMain[i]; };
  auto otherStep = [&](int i) -> CGeEnt2dList& { return topIsBase ? parts.btmStep[i] : parts.topStep[i]; };
  auto cut = [&](int slot, double c) {
    MakeCutParts(base, c, s, sp, baseMain(slot), baseStep(slot));
    // Kind 0 has a second drawn contour, which takes the same cut offset; for the other kinds the
    // opposite face is filled after the cuts.
    if (kind == 0) MakeCutParts(other, c, s, sp, otherMain(slot), otherStep(slot));
  };
  for (int i = 0; i <= m_cmd.m_nTimes; ++i) cut(i, std::fabs(double{m_cmd.m_oTrackParam[i].m_doOffset}));
  if (m_cmd.m_bTaiJieOneTime) cut(kOneTime, m_cmd.m_doOffsetOneTime);
  if (kind != 0) {
    CGeEnt2dList derived(10);
    const bool applied = Calc_DerivedContour(base, derived, m_cmd.m_doAngle, m_cmd.m_doh);
    // When the taper offset took effect, the derived face is made from the base in one combined
    // offset. Otherwise, as with an angle of 0, the list just built gets the cut offset.
    MakeDerivedParts(base, applied ? nullptr : &derived, parts, sp);
    DeleteList_Ent(derived);
  }
  PairCuts(base, parts, sp);
  DeleteList_Ent(l1);
  DeleteList_Ent(l2);
  return true;
}

bool CTaperNodeGenerator::Calc_TrackNode_DiffCount(CAcDbPath* btm, CAcDbPath* top, CIntPtrList& counts,
                                                   CDoublePtrList& params) {
  if (btm == nullptr || top == nullptr) return false;
  CGeEnt2dList l1(10), l2(10);
  Clone_PathToEntList(top, l2);
  Clone_PathToEntList(btm, l1);
  // The comparison counts converted elements, not the curves of the paths. The same-count run
  // makes its own clones, so these are freed before handing over.
  if (l1.GetCount() == l2.GetCount()) {
    DeleteList_Ent(l1);
    DeleteList_Ent(l2);
    return Calc_TrackNode_SameCount(btm, top);
  }
  Place(l2, top);
  Place(l1, btm);
  // Without a step every node stays in the main slot.
  double stepDist = 0.0;
  if (m_cmd.m_doTaiJie > 0.0001) {
    CTaperStepPoint sp;
    // The step point itself is not used further in this run; the call matters for the parameter it
    // records when there is a single count entry, and for its message on a step that is too long.
    Calc_TaiJieElement(l2, counts, params, m_cmd.m_doTaiJie, sp);
    stepDist = m_cmd.m_doTaiJie;
  }
  const double lenTop = Calc_EntListLength(l2), lenBtm = Calc_EntListLength(l1);
  // Puts a node position exactly at the step: a step of 5 on a top of length 100 gives 0.95. If
  // the call above has already recorded it, the insert finds it within 0.00001 and adds nothing.
  if (stepDist > 0.0 && lenTop > 0.0) Insert_Param(1.0 - stepDist / lenTop, params, params.GetTailPosition());
  const int s = CutSide();
  const AcGePoint2d back = m_cmd.m_ptNewStart;
  // Lengths and positions refer to the unoffset contours, which stay the same for each cut, while
  // the node points come from the offset copies.
  auto cut = [&](double c, CTrack4AxisNodeList* main, CTrack4AxisNodeList& step) {
    CGeEnt2dList topCopy(10), btmCopy(10);
    AppendEntClones(l2, topCopy);
    Offset_Cut(topCopy, c, s);
    AppendEntClones(l1, btmCopy);
    Offset_Cut(btmCopy, c, s);
    CTrack4AxisNodeList n1(10), n2(10);
    Calc_TrackNode_ByLength(l2, topCopy, lenTop, l1, btmCopy, lenBtm, stepDist, params, n1, n2);
    Translate_TrackNodes(n2, -back.x, -back.y);
    Translate_TrackNodes(n1, -back.x, -back.y);
    if (main != nullptr) Transfer_TrackNodes(n1, *main);
    DeleteList(n1);
    Transfer_TrackNodes(n2, step);
    DeleteList_Ent(topCopy);
    DeleteList_Ent(btmCopy);
  };
  for (int i = 0; i <= m_cmd.m_nTimes; ++i)
    cut(std::fabs(double{m_cmd.m_oTrackParam[i].m_doOffset}), &m_cmd.m_oCutMain[i].m_listTrackNode,
        m_cmd.m_oCutTaiJie[i].m_listTrackNode);
  if (m_cmd.m_bTaiJieOneTime) cut(m_cmd.m_doOffsetOneTime, nullptr, m_cmd.m_oTaiJieOneTime.m_listTrackNode);
  DeleteList_Ent(l1);
  DeleteList_Ent(l2);
  return true;
}

// Both lists remain the caller's. The step point refers to an element of top, so the caller's list
// has to stay alive during the run.
bool CTaperNodeGenerator::Calc_TrackNode_FromList(CGeEnt2dList& top, CGeEnt2dList& btm) {
  if (top.IsEmpty() && btm.IsEmpty()) return false;
  CTaperStepPoint sp;
  Calc_TaiJieElement(top, m_cmd.m_listParamCount, m_cmd.m_listParam, m_cmd.m_doTaiJie, sp);
  if (m_cmd.m_n4AxisType != 1 && m_cmd.m_n4AxisType != 2) return false;
  const bool topIsBase = m_cmd.m_nTopIsBaseLevel != 0;
  CGeEnt2dList& base = topIsBase ? top : btm;
  const int s = CutSide();
  CutParts parts;
  auto cut = [&](int slot, double c) {
    MakeCutParts(base, c, s, sp, topIsBase ? parts.topMain[slot] : parts.btmMain[slot],
                 topIsBase ? parts.topStep[slot] : parts.btmStep[slot]);
  };
  for (int i = 0; i <= m_cmd.m_nTimes; ++i) cut(i, std::fabs(double{m_cmd.m_oTrackParam[i].m_doOffset}));
  if (m_cmd.m_bTaiJieOneTime) cut(kOneTime, m_cmd.m_doOffsetOneTime);
  // No derived list is passed, so the opposite face comes from the base by the combined offset.
  MakeDerivedParts(base, nullptr, parts, sp);
  PairCuts(base, parts, sp);
  return true;
}

void CTaperNodeGenerator::Create_TaperOffsetContour(CAcDbPath* path, CAcDbPath*& slot, double h, double angle) {
  // Set before the path is checked, so even a null path leaves slot pointing at the work copy. The
  // command owns that object and each call hands out the same one, so the caller must not delete
  // it.
  slot = &m_cmd.m_oPathWork;
  if (path == nullptr) return;
  CAcDbPathHelper3 helper(path);
  helper.Trans_PathToEntList();
  CGeEnt2dList list(10);
  helper.CopyEntList(list);
  // A negative height derives the contour on the other side.
  int side = angle > 0.0 ? 1 : (angle < 0.0 ? -1 : 0);
  if (h < 0.0) side = -side;
  // Numbered as a converted contour: the offset engine keeps one element per base element by
  // these identifiers (unnumbered elements came out as nothing).
  CAcDbPath4AxisHelper::Number_EntList(list);
  // The height is inside the absolute value, so the distance stays positive and the side alone
  // carries the direction: angle 45 with h -20 gives distance 20 on side -1. The result keeps the
  // path's own coordinates, as it is not placed at the threading point.
  Offset_Taper(list, std::fabs(std::tan(angle * kesgeo::kPi / 180.0) * h), side);
  Trans_EntListToPath(list, m_cmd.m_oPathWork);
  DeleteList_Ent(list);
}

double CTaperNodeGenerator::Get_CurveLength(AcDbCurve* curve) {
  if (curve == nullptr) return 0.0;
  if (curve->isKindOf(AcDbLine::desc())) {
    const AcDbLine* l = AcDbLine::cast(curve);
    return l->startPoint().distanceTo(l->endPoint());
  }
  if (curve->isKindOf(AcDbArc::desc())) {
    const AcDbArc* a = AcDbArc::cast(curve);
    double start = a->startAngle();
    // An arc running through angle 0 has a start larger than its end. From 350 to 10 degrees the
    // start becomes -10, which gives the sweep of 20 instead of 340.
    if (start > a->endAngle()) start -= 2.0 * kesgeo::kPi;
    return a->radius() * std::fabs(a->endAngle() - start);
  }
  if (curve->isKindOf(AcDbPolyline::desc())) {
    AcDbPolyline* p = AcDbPolyline::cast(curve);
    double total = 0.0;
    AcGePoint3d prev;
    for (unsigned i = 0; i < p->numVerts(); ++i) {
      AcGePoint3d q;
      p->getPointAt(i, q);
      if (i > 0) total += prev.distanceTo(q);
      prev = q;
    }
    return total;
  }
  // Remove_ShortCurves deletes whatever measures 0, so a further curve kind must get its length
  // here before paths containing it are passed there.
  return 0.0;
}

void CTaperNodeGenerator::Remove_ShortCurves(CAcDbPath* path) {
  if (path == nullptr) return;
  for (POSITION pos = path->m_listCurve.GetHeadPosition(); pos != nullptr;) {
    // GetNext moves pos on before the removal, so taking out the entry at the remembered position
    // does not disturb the walk.
    const POSITION here = pos;
    AcDbCurve* c = path->m_listCurve.GetNext(pos);
    if (std::fabs(Get_CurveLength(c)) > 0.0001) continue;
    // The list holds bare pointers, so the curve is deleted as well as its entry. A length of
    // exactly 0.0001 is removed too.
    delete c;
    path->m_listCurve.RemoveAt(here);
  }
}
