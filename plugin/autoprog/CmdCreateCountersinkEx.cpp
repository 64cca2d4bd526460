/*
 * Turns a contour into one drop-hole path that holds the passes of a straight and a taper part.
 * The dialog edits two templates; the contour and its threading point come either from a single
 * pick or, in mode 1, from the shape batch. Both ways set the points on the templates and end in
 * Create_Path, which computes the two parts separately, checks both against the drawn hole and
 * then moves the passes of the part cut second behind those of the first. The templates belong to
 * the run that created them and are deleted at its end.
 */
#include "plugin/autoprog/CmdCreateCountersinkEx.h"

#include <cmath>
#include <vector>

#include "plugin/autoprog/AutoPathBatch.h"
#include "plugin/autoprog/DlgCmdCreateCountersinkEx.h"
#include "plugin/autoprog/TaperTemplateIni.h"
#include "plugin/curvetools/PickJigContour.h"
#include "plugin/core/UsageLog.h"
#include "plugin/trackgen/ClearanceMessages.h"
#include "plugin/trackgen/LeadInQuestion.h"
#include "plugin/trackgen/TaperPassClearance.h"

namespace {
// Bridged features nearer each other than this are one, named once.
constexpr double kSamePlace = 0.001;

// The lead of a shape without a start hole; never used, as every shape is an inner hole.
constexpr double kLeadLength = 5.0;

void SetPoints(CAcDbPath4AxisNew& p, const AcGePoint2d& start, const AcGePoint2d& exit) {
  p.m_ptStartLower = p.m_ptStartUpper = start;
  p.m_ptEndLower = p.m_ptEndUpper = exit;
}
}  // namespace

bool CCmdCreateCountersinkEx::EditParam(CAcDbPath4AxisNew* straight, CAcDbPath4AxisNew* taper) {
  if (straight == nullptr || taper == nullptr) return false;
  CDlgCmdCreateCountersinkEx dlg(IDD_CREATE_COUNTERSINK_EX);
  dlg.m_pPathStraight = straight;
  dlg.m_pPathTaper = taper;
  dlg.m_bAuto = m_bMode;
  if (dlg.DoModal() != IDOK) return false;
  m_bStraightFirst = dlg.m_bStraightFirst;
  m_bPause = dlg.m_blPause;
  m_doR_StartHole = dlg.m_doR_StartHole;
  m_nLeadType = dlg.m_nLeadType;
  m_bClockWise = dlg.m_bClockWise;
  return true;
}

bool CCmdCreateCountersinkEx::Pick_DropHole(CCurveHelper::CurveList& curves, CCurveHelper::BoolPtrList& dirs,
                                            bool clockwise, double z, AcGePoint2d& start, AcGePoint2d& exit) {
  PickOptions options = PickOptions::ForPicker();
  options.startPrompt = "\n[落料孔] 请选择 落料孔 的穿丝点:";
  options.cutInPrompt = "\n[落料孔] 请选择 下底面 的切入点:";
  CCurveSearch jig(nullptr, options);
  bool closed = true;
  double sx = 0, sy = 0, ex = 0, ey = 0;
  CCurveHelper::EntList chain;
  if (!jig.PickContour(clockwise, &closed, &sx, &sy, &ex, &ey, &chain)) {
    // The chain is freed on a cancel too, as the picker may already have put entities into it;
    // after a successful pick the caller keeps only the curves made from it.
    CCurveHelper::DeleteEntList(chain);
    return false;
  }
  CCurveHelper::Trans_EntToCurve(curves, dirs, z, chain);
  CCurveHelper::DeleteEntList(chain);
  start = AcGePoint2d(sx, sy);
  exit = AcGePoint2d(ex, ey);
  return true;
}

void CCmdCreateCountersinkEx::Move_TrackToPath(CAcDbPath4AxisNew& from, CAcDbPath4AxisNew& to) {
  // The passes change owner rather than being copied, so the source path can be deleted
  // afterwards; taking nodes from the head and adding them at the tail keeps their order.
  CCurveHelper::MoveList_Track4Axis(from.m_listTrack, to.m_listTrack);
  while (!from.m_listNode.IsEmpty()) to.m_listNode.AddTail(from.m_listNode.RemoveHead());
}

bool CCmdCreateCountersinkEx::Create_Path(const CAcDbPath4AxisNew* straight, const CAcDbPath4AxisNew* taper,
                                          CCurveHelper::CurveList& curves, CCurveHelper::BoolPtrList& dirs) {
  // The drawn hole the lead-in meets; a drop hole is cut inside.
  LeadInContour hole;
  {
    // Built from the caller's lists before they are moved into the straight path below, which
    // leaves them empty.
    CCurveHelper::EntList chain;
    CCurveHelper::Trans_CurveListToEnt(chain, curves, dirs);
    KeepLeadInContour(chain, CCurveHelper::EntListIsClosed(chain), 0, hole);
    CCurveHelper::DeleteEntList(chain);
    hole.side = InsideSide(hole);
  }
  CAcDbPath4AxisNew* s = new CAcDbPath4AxisNew();
  CAcDbPath4AxisNew* t = new CAcDbPath4AxisNew();
  CopyTaperTemplateParam(*straight, *s);
  CopyTaperTemplateParam(*taper, *t);
  // The taper path takes copies first and the straight path then takes the originals; in the
  // opposite order the copies would be made from emptied lists.
  CCurveHelper::CopyList_Curve(curves, t->m_listCurve);
  CCurveHelper::CopyList_Bool(dirs, t->m_listCurveDir);
  CCurveHelper::MoveList_Curve(curves, s->m_listCurve);
  CCurveHelper::MoveList_Bool(dirs, s->m_listCurveDir);
  s->m_bIsDropHole = t->m_bIsDropHole = true;
  // A failed computation has been reported by the taper builder; the path keeps what was computed.
  s->Calc_Track();
  t->Calc_Track();
  // Passes that would cut into the part make no path, the straight part's held first; a lead-in
  // through the part is added only when the user says so: the straight part's wire stands upright
  // on the drawn hole, from the threading point to its pass. The features the passes go across are
  // named, each once.
  std::vector<passclear::BridgedFeature> bridged, taperBridged;
  // The tests stop at the first failure: the taper part is checked only once the straight part has
  // passed, and the user is asked about the lead-in only when both have. A refusal at any of the
  // three drops both parts.
  if (!Check_TaperPassClearance(hole, *s, bridged) || !Check_TaperPassClearance(hole, *t, taperBridged) ||
      !ConfirmLeadIn(hole, s->m_ptStartLower, s->m_listTrack)) {
    delete s;
    delete t;
    return false;
  }
  for (const passclear::BridgedFeature& b : bridged) Say_BridgedFeature(b.x, b.y, b.width, TaperFinishingOffset(*s));
  for (const passclear::BridgedFeature& b : taperBridged) {
    bool said = false;
    // A taper feature is compared with those of the straight part: against one at (10, 5), a
    // feature at (10.0005, 5) lies 0.0005 away and is not named again, while one at (10.01, 5) is.
    for (const passclear::BridgedFeature& o : bridged) said = said || std::hypot(b.x - o.x, b.y - o.y) <= kSamePlace;
    if (!said) Say_BridgedFeature(b.x, b.y, b.width, TaperFinishingOffset(*t));
  }
  CAcDbPath4AxisNew* first = m_bStraightFirst ? s : t;
  CAcDbPath4AxisNew* second = m_bStraightFirst ? t : s;
  // Has to come before the second part's passes are appended: the tail is still the last pass of
  // the part cut first, where the wire would stop between the parts. Later the tail would be the
  // end of the whole hole.
  if (!m_bPause && !first->m_listTrack.IsEmpty()) first->m_listTrack.GetTail()->m_oParam.m_byPauseAtEnd = 0;
  CCurveHelper::MoveList_Curve(second->m_listCurveLower, first->m_listCurveLower);
  CCurveHelper::MoveList_Bool(second->m_listCurveLowerDir, first->m_listCurveLowerDir);
  CCurveHelper::MoveList_Curve(second->m_listCurveUpper, first->m_listCurveUpper);
  CCurveHelper::MoveList_Bool(second->m_listCurveUpperDir, first->m_listCurveUpperDir);
  Move_TrackToPath(*second, *first);
  // Its lower and upper curves, passes and nodes now belong to the first path; the contour left in
  // it is the same one the first path holds.
  delete second;
  AcDbObjectId id;
  if (CCurveHelper::AddToModelSpace_Helper(first, &id)) return true;
  delete first;
  return false;
}

AutoPathRuleParams CCmdCreateCountersinkEx::RuleParams() const {
  AutoPathRuleParams p = AutoPathRuleParams::Batch(m_bClockWise != 0, true, m_nLeadType, kLeadLength);
  // No radius is below -1, so this lower limit keeps no circle out.
  p.minCircleRadius = -1.0;
  return p;
}

int CCmdCreateCountersinkEx::Create_PathAuto(CAcDbPath4AxisNew* straight, CAcDbPath4AxisNew* taper) {
  return RunAutoPathBatch(m_doR_StartHole, RuleParams(), [&](AutoPathShape& shape, int) {
    const AcGePoint2d start(shape.ptStart.x, shape.ptStart.y);
    // The exit is the threading point again, and both templates are overwritten for each shape, so
    // Create_Path has to finish with one shape before the next is set.
    SetPoints(*straight, start, start);
    SetPoints(*taper, start, start);
    CCurveHelper::CurveList curves;
    CCurveHelper::BoolPtrList dirs;
    CCurveHelper::Trans_EntToCurve(curves, dirs, 0.0, shape.chain);
    Create_Path(straight, taper, curves, dirs);
  });
}

void CCmdCreateCountersinkEx::RunCommand() {
  if (m_bMode == 1) {
    RunCommand_Auto();
    return;
  }
  CAcDbPath4AxisNew* straight = new CAcDbPath4AxisNew();
  CAcDbPath4AxisNew* taper = new CAcDbPath4AxisNew();
  CCurveHelper::CurveList curves;
  CCurveHelper::BoolPtrList dirs;
  AcGePoint2d start, exit;
  // The dialog runs first because the pick takes its direction and height from the straight
  // template as edited; a cancelled dialog starts no pick.
  if (!EditParam(straight, taper) ||
      !Pick_DropHole(curves, dirs, straight->m_bClockWise, straight->m_doBaseLevel_ToBottom, start, exit)) {
    LogUsage_Countersink(1);
    delete straight;
    delete taper;
    return;
  }
  SetPoints(*straight, start, exit);
  SetPoints(*taper, start, exit);
  Create_Path(straight, taper, curves, dirs);
  delete straight;
  delete taper;
  LogUsage_Countersink(2);
}

void CCmdCreateCountersinkEx::RunCommand_Auto() {
  CAcDbPath4AxisNew* straight = new CAcDbPath4AxisNew();
  CAcDbPath4AxisNew* taper = new CAcDbPath4AxisNew();
  // A cancelled dialog skips the selection, and it is logged as 1 just like a selection that found
  // no shape; the templates are deleted in either case.
  const bool ran = EditParam(straight, taper) && Create_PathAuto(straight, taper) > 0;
  delete straight;
  delete taper;
  LogUsage_CountersinkAuto(ran ? 2 : 1);
}
