// CCmdCreatePath4AxisNew: the construction steps that fill a fresh newer taper path with its
// contour -- the picked contour of path types 1 to 4 with its flags, taper records and side
// questions, or the lower and upper face contours of type 5 -- and the chain operations they use.
#include <cmath>
#include <memory>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/mfc/ui/Dialog.h"
#include "plugin/commands/create/CmdCreatePath4AxisNew.h"
#include "plugin/curvetools/PickJigContour.h"
#include "plugin/curvetools/PickJigDirection.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/Contiguity.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/path/PathLists.h"
#include "plugin/trackgen/PathHelper3.h"

const char* const kTaperNewBaseToBtm = "\n请选择下底面相对于基准面的偏移方向: ";
const char* const kTaperNewBaseToTop = "\n请选择上底面相对于基准面的偏移方向: ";
const char* const kTaperNewOffsetDir = "\n请选择轨迹偏移方向: ";
const char* const kTaperNewExited = "\n*已退出*";
// Unlike its neighbours this text has no extern declaration in the header, so as a const object it
// is visible in this source file only.
const char* const kTaperNewFacesDirDiffer = "系统检测到上下表面的方向不一致，是否继续?";
const char* const kTaperNewBtmClosedTopOpen = "系统检测到系底面封闭，上底面不封闭，是否按照封闭处理?";
const char* const kTaperNewBtmOpenTopClosed = "系统检测到系底面不封闭，上底面封闭，是否按照封闭处理?";

namespace {
// Deletes whatever elements are still in the list when the scope ends, which covers the early
// returns of the construction steps. An element taken out before that must be deleted by hand, as
// the lead lines are.
struct LocalChain {
  CGeEnt2dList list{10};
  ~LocalChain() { DeleteList_Ent(list); }
};


// The start point of the first element and its left and right normals; false for no element.
bool StartNormals(CGeEnt2dList& chain, AcGePoint3d& at, AcGeVector3d& tangent, CSelectDirection::VectorList& out) {
  if (chain.IsEmpty()) return false;
  CGeEnt2d* e = chain.GetHead();
  e->UpdateData();
  e->UpdateTangents();
  double tx, ty;
  e->GetStartTangent(tx, ty);
  // Rounding noise is cut to an exact zero, so that a start along an axis gives normals exactly
  // along the other axis.
  if (std::fabs(tx) <= 0.00001) tx = 0.0;
  if (std::fabs(ty) <= 0.00001) ty = 0.0;
  const AcGePoint2d s = EntStartPoint(e);
  at = AcGePoint3d(s.x, s.y, 0.0);
  tangent = AcGeVector3d(tx, ty, 0.0);
  // Left normal first, then right: a tangent of (1, 0) gives (0, 1) and (0, -1). The vectors are
  // on the heap and the caller deletes them.
  out.AddTail(new AcGeVector3d(-ty, tx, 0.0));
  out.AddTail(new AcGeVector3d(ty, -tx, 0.0));
  return true;
}

// Which side of the tangent the picked normal lies: -1 left, +1 right, 0 parallel; false on cancel.
bool PickSide(CGeEnt2dList& chain, bool noRedraw, int& side) {
  AcGePoint3d at;
  AcGeVector3d tangent;
  CSelectDirection::VectorList candidates;
  if (!StartNormals(chain, at, tangent, candidates)) return false;
  AcGeVector3d picked;
  bool ok = false;
  {
    // The jig holds pointers to the point and the candidate list, so it lives in its own block and
    // is gone before the vectors are deleted. They are deleted before the cancel test, so both
    // outcomes free them.
    CSelectDirection jig(&at, &candidates, noRedraw);
    ok = jig.GetDirection(&picked);
  }
  while (!candidates.IsEmpty()) delete candidates.RemoveHead();
  if (!ok) {
    acutPrintf("%s", kTaperNewExited);
    return false;
  }
  side = CCurveHelper::CrossSign(tangent.x, tangent.y, picked.x, picked.y, 0.0001);
  return true;
}
}  // namespace

bool CCmdCreatePath4AxisNew::Trans_EntToCurveAtZ(CGeEnt2d* e, double z, AcDbCurve*& curve, bool& flag) {
  curve = nullptr;
  flag = true;
  if (e == nullptr) return true;
  if (e->m_nType == GE_KIND_LINE) {
    const AcGePoint2d s = EntStartPoint(e), t = EntEndPoint(e);
    curve = new AcDbLine(AcGePoint3d(s.x, s.y, z), AcGePoint3d(t.x, t.y, z));
  } else if (e->m_nType == GE_KIND_ARC) {
    const CGeArc2d* a = static_cast<const CGeArc2d*>(e);
    curve = new AcDbArc(AcGePoint3d(a->m_ptCenter.x, a->m_ptCenter.y, z), a->m_dRadius, a->m_dAngle1, a->m_dAngle2);
    // AcDbArc sweeps counterclockwise from its start to its end angle, so the curve alone cannot
    // tell which way the path runs along it; the flag keeps that. A line shows its direction by
    // the order of its points and keeps true. The new curve belongs to the caller.
    flag = a->m_bDir != 0;
  }
  return true;
}

bool CCmdCreatePath4AxisNew::Create_PathContour(CAcDbPath4AxisNew* path, CAcDbPath* work) {
  if (path == nullptr || work == nullptr) return false;
  LocalChain chain;
  {
    CAcDbPathHelper3 helper(work);
    helper.Trans_PathToEntList();
    helper.CopyEntList(chain.list);
  }
  if (chain.list.IsEmpty()) return false;
  path->m_bClosed = CCurveHelper::EntListIsClosed(chain.list);
  // Only a closed contour is turned to the wanted sense; an open one keeps the direction in which
  // it was picked. This has to come before the curves and flags are made, as they record the
  // direction.
  if (path->m_bClosed) SetEntListDir(chain.list, path->m_bClockWise);
  MergeEntList(chain.list);
  path->m_bWholeCircle = Judge_EntListThreeChained(chain.list);
  const int side = GetDirSign(path->m_bClockWise);
  int k = 0;
  for (POSITION pos = chain.list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.list.GetNext(pos);
    // Counted before the null-curve test, so m_nIndex is the one-based place in the merged chain,
    // even if an element before it gave no curve.
    ++k;
    AcDbCurve* curve = nullptr;
    bool flag = true;
    Trans_EntToCurveAtZ(e, m_doBaseLevel, curve, flag);
    // Curve and flag are added together or not at all, which keeps the two lists matched position
    // by position.
    if (curve == nullptr) continue;
    path->m_listCurve.AddTail(curve);
    path->m_listCurveDir.AddTail(new bool(flag));
    if (m_nPathType != kTaperVariable) continue;
    // A variable taper starts out uniform: each curve gets a node with the dialog's angle at both
    // ends, the same side and no extra offset, placed at the element's midpoint. The list takes
    // over the node.
    COffsetNode* node = new COffsetNode;
    node->m_nIndex = k;
    node->m_bIsLine = e->m_nType == GE_KIND_LINE ? 1 : 0;
    node->m_bSameAngle = 1;
    node->m_dStartAngle = node->m_dEndAngle = path->m_zd_doAngle;
    node->m_nStartSide = node->m_nEndSide = side;
    node->m_dStartOffset = node->m_dEndOffset = 0.0;
    double mx, my;
    e->GetMidPoint(mx, my);
    node->m_dPosX = mx;
    node->m_dPosY = my;
    node->m_dParam1 = path->m_doBaseLevel_ToBottom;
    node->m_dParam2 = 1.0;
    path->m_listOffsetNode.AddTail(node);
  }
  if (m_nPathType == kTaperOpen) {
    // Both questions are put at the start of the chain, and the second is not asked when the first
    // is cancelled.
    if (!Pick_BaseLevelOffsetDir(path, chain.list) || !Pick_TrackOffsetDir(path, chain.list)) return false;
  }
  // These types have one picked contour, so both faces share its start and end points. Type 5 sets
  // its points in its own pick routines.
  if (m_nPathType < kTaperDifferentContour) {
    path->m_ptStartLower = path->m_ptStartUpper = AcGePoint2d(work->m_ptStart.x, work->m_ptStart.y);
    path->m_ptEndLower = path->m_ptEndUpper = AcGePoint2d(work->m_ptEnd.x, work->m_ptEnd.y);
  }
  return true;
}

bool CCmdCreatePath4AxisNew::Pick_BaseLevelOffsetDir(CAcDbPath4AxisNew* path, CGeEnt2dList& chain) {
  // A base level in the top tenth of the workpiece asks for the lower face's side.
  const double h = path->m_zd_doh;
  // With a height of 40, a base level of 38 is 0.05 of the height away and counts as near the top;
  // 35 is 0.125 away and asks for the upper face instead. The test for zero height comes first to
  // avoid the division.
  const bool nearTop = h != 0.0 && std::fabs(path->m_doBaseLevel_ToBottom - h) / h < 0.1;
  path->m_bSelect_BaseToTop = !nearTop;
  acutPrintf("%s", nearTop ? kTaperNewBaseToBtm : kTaperNewBaseToTop);
  int side = 0;
  if (!PickSide(chain, true, side)) return false;
  // Stored as the raw sign, -1 left and +1 right, unlike the track offset side, which is recoded.
  path->m_nRight_BaseToAnother = side;
  return true;
}

bool CCmdCreatePath4AxisNew::Pick_TrackOffsetDir(CAcDbPath4AxisNew* path, CGeEnt2dList& chain) {
  acutPrintf("%s", kTaperNewOffsetDir);
  int side = 0;
  if (!PickSide(chain, false, side)) return false;
  // Recodes the sign as the entity's offset type: 0 for none, 1 for left, 2 for right. The type 5
  // routines write the same codes directly.
  path->m_GY_nOffsetType = side == 0 ? 0 : (side < 0 ? 1 : 2);
  return true;
}

bool CCmdCreatePath4AxisNew::Pick_ContourToCurveList(double& x, double& y, CCurvePtrList& curves, CBoolPtrList& flags,
                                                     bool clockwise, double z) {
  std::unique_ptr<CAcDbPath> work(new CAcDbPath);
  work->ReadDefaultHFParam();
  // On cancel the caller's point and both lists are still untouched, since they are filled only
  // after the pick.
  if (!PickBareContour(work.get())) return false;
  x = work->m_ptStart.x;
  y = work->m_ptStart.y;
  LocalChain chain;
  {
    CAcDbPathHelper3 helper(work.get());
    helper.Trans_PathToEntList();
    helper.CopyEntList(chain.list);
  }
  MergeEntList(chain.list);
  // Here the sense is applied to the chain whether it is closed or not, after merging, and the
  // loop below reads the directions it leaves.
  SetEntListDir(chain.list, clockwise);
  for (POSITION pos = chain.list.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* curve = nullptr;
    bool flag = true;
    Trans_EntToCurveAtZ(chain.list.GetNext(pos), z, curve, flag);
    if (curve == nullptr) continue;
    curves.AddTail(curve);
    flags.AddTail(new bool(flag));
  }
  return true;
}

// Picks the lower face, shows it while the upper one is picked, then stores both as curves at
// their own heights. The entity's old face lists are cleared only after both picks have succeeded,
// so a cancel leaves them as they were.
bool CCmdCreatePath4AxisNew::Pick_DifferentContour(CAcDbPath4AxisNew* path) {
  LocalChain btm, top;
  bool closedBtm = true, closedTop = true;
  double bx = 0, by = 0, xx = 0, xy = 0;
  {
    CCurveSearch jig;
    jig.m_strPrompt[0] = "\n请选择 下底面 的基点:";
    jig.m_strPrompt[1] = "\n请选择 下底面 的切入点:";
    if (!jig.PickContour(path->m_bDifferentContour_Btm_ClockWise, &closedBtm, &bx, &by, &xx, &xy, &btm.list)) return false;
  }
  if (btm.list.IsEmpty()) return false;
  // A closed lower face has no exit point of its own, so its base point serves as both start and
  // end.
  const AcGePoint2d b(bx, by), x = closedBtm ? b : AcGePoint2d(xx, xy);
  // The lower face shown while the upper one is picked, with its lead lines.
  CGeEnt2d* leadIn = CCurveHelper::NewLine2d(b, EntStartPoint(btm.list.GetHead()));
  CGeEnt2d* leadOut = closedBtm ? nullptr : CCurveHelper::NewLine2d(EntEndPoint(btm.list.GetTail()), x);
  // The lead lines join the chain only so that they are drawn with it. They are taken out again
  // below, before merging, or they would become part of the face.
  btm.list.AddHead(leadIn);
  if (leadOut != nullptr) btm.list.AddTail(leadOut);
  CCurveHelper::IdList shown;
  CCurveHelper::AppendEntsAsCurves(btm.list, shown);
  double tx = 0, ty = 0, tex = 0, tey = 0;
  bool picked = false;
  {
    CCurveSearch jig;
    jig.m_strPrompt[0] = "\n请选择 上底面 的基点:";
    jig.m_strPrompt[1] = "\n请选择 上底面 的切入点:";
    picked = jig.PickContour(path->m_bDifferentContour_Top_ClockWise, &closedTop, &tx, &ty, &tex, &tey, &top.list);
  }
  // Erased before the result of the pick is tested, so that a cancel does not leave the temporary
  // curves in the drawing.
  CCurveHelper::EraseIdList(shown);
  delete btm.list.RemoveHead();
  if (leadOut != nullptr) delete btm.list.RemoveTail();
  if (!picked || top.list.IsEmpty()) return false;
  bool closed = closedBtm;
  // When only one face is closed the user decides for both. Yes on an open lower face makes the
  // path end at the base point and drops the picked exit point; No makes the path open.
  if (closedBtm != closedTop)
    closed = AfxMessageBox(closedBtm ? kTaperNewBtmClosedTopOpen : kTaperNewBtmOpenTopClosed, MB_YESNO) == IDYES;
  path->m_bClosed = closed;
  CCurveHelper::MergeEntList(btm.list);
  CCurveHelper::MergeEntList(top.list);
  const bool btmClockwise = path->m_bDifferentContour_Btm_ClockWise;
  // Clockwise travel has the enclosed side on its right. With m_GY_bIsNeiKong set the offset goes
  // to that side, so clockwise gives 2 and counterclockwise 1; when it is not set the two are
  // swapped.
  path->m_GY_nOffsetType = path->m_GY_bIsNeiKong ? (btmClockwise ? 2 : 1) : (btmClockwise ? 1 : 2);
  CCurveHelper::DeleteCurveList(path->m_listCurveLower);
  CCurveHelper::DeleteBoolList(path->m_listCurveLowerDir);
  CCurveHelper::DeleteCurveList(path->m_listCurveUpper);
  CCurveHelper::DeleteBoolList(path->m_listCurveUpperDir);
  path->m_ptStartLower = path->m_ptStartUpper = b;
  path->m_ptEndLower = path->m_ptEndUpper = closed ? b : x;
  // For base points (10, 10) below and (110, 10) above, the relative case shifts the upper face by
  // (-100, 0) and records no displacement. Otherwise the face stays where it was picked and (100,
  // 0) is recorded.
  if (path->m_bDifferentContour_BasePoint_Relative) {
    CCurveHelper::MoveEntList(top.list, bx - tx, by - ty, 0.0);
    path->m_doDifferentContour_ReleaveTopX = 0.0;
    path->m_doDifferentContour_ReleaveTopY = 0.0;
  } else {
    path->m_doDifferentContour_ReleaveTopX = tx - bx;
    path->m_doDifferentContour_ReleaveTopY = ty - by;
  }
  // The merged chains become curves only now, after any shift, with the lower face at z 0 and the
  // upper at the workpiece height.
  CCurveHelper::Trans_EntToCurve(path->m_listCurveLower, path->m_listCurveLowerDir, 0.0, btm.list);
  CCurveHelper::Trans_EntToCurve(path->m_listCurveUpper, path->m_listCurveUpperDir, path->m_zd_doh, top.list);
  return true;
}

void CCmdCreatePath4AxisNew::Trans_IdListToCurveList(CCurvePtrList& curves, const CCurveHelper::IdList& ids, bool clone) {
  for (POSITION pos = ids.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* curve = nullptr;
    if (!CCurveHelper::OpenCurve(ids.GetNext(pos), curve)) continue;
    if (!clone) {
      curves.AddTail(curve);
    } else if (AcDbCurve* copy = AcDbCurve::cast(curve->clone())) {
      // The clone is not in the drawing, so the receiving list can move and delete it without
      // touching the picked curve. An id that does not open as a curve is skipped.
      curves.AddTail(copy);
    }
    curve->close();
  }
}

namespace {
// One face picked as a chain of drawn curves with its base point; the picked curves stay
// highlighted. False, with nothing highlighted, on cancel.
bool PickFaceChain(CCurveHelper::IdList& ids, CBoolPtrList& flags, double& x, double& y, const char* chainPrompt,
                   const char* basePrompt) {
  if (!CCurveHelper::PickCurveChain(ids, flags, chainPrompt, "\n*结束*", "\n*取消*", "\n*不支持此类图元*")) return false;
  // Highlighted before the base point is asked for, so the user sees which chain the point belongs
  // to; a cancel there takes the highlight off again.
  CCurveHelper::HighlightIdList(ids, true);
  if (CCmdCreatePath4AxisNew::GetBasePoint(x, y, basePrompt)) return true;
  CCurveHelper::HighlightIdList(ids, false);
  return false;
}
}  // namespace

bool CCmdCreatePath4AxisNew::Pick_DifferentContour_Ids(CAcDbPath4AxisNew* path) {
  CCurveHelper::IdList btmIds, topIds;
  CBoolPtrList btmFlags, topFlags;
  double bx = 0, by = 0, tx = 0, ty = 0;
  bool picked = PickFaceChain(btmIds, btmFlags, bx, by, "\n请选择 下底面 的图元链:", "\n请选择 下底面 的基点:");
  if (picked) {
    picked = PickFaceChain(topIds, topFlags, tx, ty, "\n请选择 上底面 的图元链:", "\n请选择 上底面 的基点:");
    // PickFaceChain clears only the highlight of its own chain, so the lower face's must be
    // removed here when the upper pick fails.
    if (!picked) CCurveHelper::HighlightIdList(btmIds, false);
  }
  if (!picked) {
    // The flags are heap objects and may already be filled when a later prompt is cancelled, so
    // both lists are emptied by hand.
    CCurveHelper::DeleteBoolList(btmFlags);
    CCurveHelper::DeleteBoolList(topFlags);
    return false;
  }
  CCurveHelper::DeleteCurveList(path->m_listCurveLower);
  CCurveHelper::DeleteBoolList(path->m_listCurveLowerDir);
  CCurveHelper::DeleteCurveList(path->m_listCurveUpper);
  CCurveHelper::DeleteBoolList(path->m_listCurveUpperDir);
  Trans_IdListToCurveList(path->m_listCurveLower, btmIds, true);
  Trans_IdListToCurveList(path->m_listCurveUpper, topIds, true);
  const AcGePoint2d b(bx, by);
  path->m_ptStartLower = path->m_ptStartUpper = path->m_ptEndLower = path->m_ptEndUpper = b;
  CCurveHelper::MoveCurveList(path->m_listCurveUpper, bx - tx, by - ty, 0.0);
  if (path->m_bDifferentContour_BasePoint_Relative) {
    path->m_doDifferentContour_ReleaveTopX = 0.0;
    path->m_doDifferentContour_ReleaveTopY = 0.0;
  } else {
    path->m_doDifferentContour_ReleaveTopX = tx - bx;
    path->m_doDifferentContour_ReleaveTopY = ty - by;
  }
  CCurveHelper::HighlightIdList(btmIds, false);
  CCurveHelper::HighlightIdList(topIds, false);
  while (!btmFlags.IsEmpty()) path->m_listCurveLowerDir.AddTail(btmFlags.RemoveHead());
  while (!topFlags.IsEmpty()) path->m_listCurveUpperDir.AddTail(topFlags.RemoveHead());
  // The tests for closure and sense and the merging work on plane elements, so the cloned curves
  // are converted here with the flags giving their direction. Both chains are separate from the
  // entity's lists and free themselves.
  LocalChain btm, top;
  CCurveHelper::Trans_CurveListToEnt(btm.list, path->m_listCurveLower, path->m_listCurveLowerDir);
  CCurveHelper::Trans_CurveListToEnt(top.list, path->m_listCurveUpper, path->m_listCurveUpperDir);
  const bool closedBtm = CCurveHelper::EntListIsClosed(btm.list), closedTop = CCurveHelper::EntListIsClosed(top.list);
  bool closed = closedBtm;
  if (closedBtm != closedTop)
    closed = AfxMessageBox(closedBtm ? kTaperNewBtmClosedTopOpen : kTaperNewBtmOpenTopClosed, MB_YESNO) == IDYES;
  path->m_bClosed = closed;
  MergeEntList(btm.list);
  MergeEntList(top.list);
  const bool btmClockwise = EntListIsClockwise(btm.list);
  // The question appears only when the senses differ. Stopping there empties the four lists again,
  // so that the entity does not keep faces the user turned down.
  if (btmClockwise != EntListIsClockwise(top.list) && AfxMessageBox(kTaperNewFacesDirDiffer, MB_YESNO) != IDYES) {
    CCurveHelper::DeleteCurveList(path->m_listCurveLower);
    CCurveHelper::DeleteBoolList(path->m_listCurveLowerDir);
    CCurveHelper::DeleteCurveList(path->m_listCurveUpper);
    CCurveHelper::DeleteBoolList(path->m_listCurveUpperDir);
    return false;
  }
  path->m_GY_nOffsetType = path->m_GY_bIsNeiKong ? (btmClockwise ? 2 : 1) : (btmClockwise ? 1 : 2);
  // The clones have served their purpose once the merged chains exist. They are replaced by curves
  // rebuilt from those chains, which also puts the faces at z 0 and at the workpiece height.
  CCurveHelper::DeleteCurveList(path->m_listCurveLower);
  CCurveHelper::DeleteBoolList(path->m_listCurveLowerDir);
  CCurveHelper::DeleteCurveList(path->m_listCurveUpper);
  CCurveHelper::DeleteBoolList(path->m_listCurveUpperDir);
  CCurveHelper::Trans_EntToCurve(path->m_listCurveLower, path->m_listCurveLowerDir, 0.0, btm.list);
  CCurveHelper::Trans_EntToCurve(path->m_listCurveUpper, path->m_listCurveUpperDir, path->m_zd_doh, top.list);
  return true;
}

// ---- chain operations: the curve tools' own ----

bool CCmdCreatePath4AxisNew::EntListIsClockwise(const CGeEnt2dList& chain) { return CCurveHelper::EntListIsClockwise(chain); }
void CCmdCreatePath4AxisNew::SetEntListDir(CGeEnt2dList& chain, bool clockwise) { CCurveHelper::SetEntListDir(chain, clockwise); }
double CCmdCreatePath4AxisNew::GetTurnAngle(CGeEnt2d* a, CGeEnt2d* b) { return CCurveHelper::GetTurnAngle(a, b); }
double CCmdCreatePath4AxisNew::SumTurnAngles(const CGeEnt2dList& chain) { return CCurveHelper::SumTurnAngles(chain); }
void CCmdCreatePath4AxisNew::ReverseEntList(CGeEnt2dList& chain) { CCurveHelper::ReverseEntList(chain); }
// Pick_DifferentContour calls the helper's merge directly while the other steps come through here,
// so a change in merging has to be made in CCurveHelper to reach them all.
void CCmdCreatePath4AxisNew::MergeEntList(CGeEnt2dList& chain) { CCurveHelper::MergeEntList(chain); }
