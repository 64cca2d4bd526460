/*
 * Lets the user mark pairs of points on path contours as repair cuts or delete them, then rebuilds
 * the paths or takes the changes back. RunCommand calls one handler per turn, and the handler asks
 * for its pick through AskPoint, which also sets m_nMode for the next turn. A path stays in the
 * untouched list until a handler needs it; TouchPath then gives it a slot, the index shared by the
 * contour, marker, length and tab arrays and by its place in the touched and snapshot lists. Picks
 * split only the slot's contour, which Enter writes back to the path.
 */
#include "plugin/commands/edit/CmdEditRepaire.h"

#include <cstring>
#include <functional>
#include <utility>

#include "common/path/TrackParamIni.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/commands/edit/DlgCmdEditRepairePoint.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/curvetools/EntParam.h"

namespace {
const char kAddFirst[] = "\n[增加修刀点] 请选择修刀点的第 1 个端点 <删除(D) / 全部删除(E)> :";
const char kAddSecond[] = "\n[增加修刀点] 请选择修刀点的第 2 个端点 <删除(D) / 全部删除(E)> :";
const char kDeletePrompt[] = "\n[删除修刀点] 请选择需要删除的修刀点 <增加(A) / 全部删除(E)> :";
const char kDeleteAllPrompt[] = "\n[全部删除] 请选择需要全部删除的轨迹 <增加(A) / 删除(E)> :";
const char kAdded[] = "\n成功增加修刀点";
const char kDeleted[] = "\n成功删除当前修刀点";
const char kDeletedAll[] = "\n成功删除当前轨迹的所有修刀点";
const char kOtherNodes[] =
    "\n当前轨迹有其他工艺点(非台阶暂停点、清角点、延时点、换丝点、拼接点), \n修刀点会清除这些工艺点, 是否要继续设置当前轨迹?";
const char kOddCuts[] = "\n修刀轨迹加工次数只能是奇数次, 加工次数已经自动转换为奇数次!";
const char kOverCut[] = "\n修刀点会去除过切量, 是否要继续设置当前轨迹?";
const char kNoPath[] = "\n数据库中没有可以用的平面轨迹,已经自动退出!";
const char kTooMany[] = "\n同时操作的轨迹数量已经达到了数量上限!";
const char kBadInput[] = "\n非法输入!";
const char kNotOnContour[] = "\n修刀点必须在加工的图元链上, 请重新选择:";
const char kInTab[] = "\n当前点在台阶范围之内, 无效, 请重新选择:";
const char kSwapped[] = "\n当前点在修刀点前点之前, 已经自动交换位置!";
const char kOtherPath[] = "\n当前点与修刀前点不在同一轨迹上,请重新选择!";
const char kConflict[] = "\n与已有修刀点冲突, 请重新选择!";
const char kNoPair[] = "\n没有选择任何修刀点!";
const char kNoTrack[] = "\n没有选择任何轨迹!";
const char kSameStart[] = "与已有修刀点相同!";

const char kSection[] = "RepairPoint";
const char kTimesKey[] = "m_RepairPoint_nTimes";
constexpr int kCyan = 4;
constexpr int kYellow = 2;

double Dist2d(const AcGePoint3d& a, const AcGePoint3d& b) { return CCurveHelper::Distance2d(a.x, a.y, b.x, b.y); }

// Reading and writing the settings both go through this key, so record 3 is looked up under the
// same m_RepairPoint_oTrackParam3 it was stored under.
CString RecordKey(int i) {
  CString key;
  key.Format("m_RepairPoint_oTrackParam%d", i);
  return key;
}

// Both flags end up true whatever they were before. The path may be open for reading only, so it
// is upgraded before they are written.
void SetSnaps(CAcDbPath* path) {
  if (!path->isWriteEnabled()) path->upgradeOpen();
  path->m_bOsnapContour = true;
  path->m_bOsnapTrack = true;
}

// Looks at the generated tracks instead of the contour, which lets DeleteRepaire_All accept a pick
// on either of them.
bool OnTracks(CAcDbPath* path, const AcGePoint3d& pt) {
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;)
    if (CCurveHelper::PtIsOnEntity(pt, &path->m_listTrack.GetNext(pos)->m_oPolyline)) return true;
  return false;
}

bool Ask(const char* question) { return AfxMessageBox(question, MB_YESNO) == IDYES; }
}  // namespace

CCmdEditPath_Repaire::CCmdEditPath_Repaire()
    : m_pView(acedGetAcadDwgView()),
      m_nDragStatus(kNormal),
      m_ptPick(0, 0, 0),
      m_pDrag(nullptr),
      m_nMode(kAdd),
      m_nPathCount(0),
      m_nCurPath(0),
      m_doPickTol(0.001),
      m_doMarkerSize(0.3),
      m_pCurPath(nullptr),
      m_adoLength{},
      m_adoTabFree{},
      m_RepairPoint_nTimes(0) {}

CCmdEditPath_Repaire::~CCmdEditPath_Repaire() { ReleaseAll(); }

AcEdJig::DragStatus CCmdEditPath_Repaire::sampler() {
  setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                      kAcceptOtherInputString));
  setSpecialCursorType(kEntitySelectNoPersp);
  // The status is stored because AskPoint decides from it once drag has returned. Returning
  // kNoChange tells the jig that there is nothing to update.
  m_nDragStatus = acquirePoint(m_ptPick);
  return kNoChange;
}

bool CCmdEditPath_Repaire::update() { return true; }

AcDbEntity* CCmdEditPath_Repaire::entity() const { return m_pDrag; }

// ---------------------------------------------------------------- the command

void CCmdEditPath_Repaire::RunCommand() {
  CollectPaths();
  if (m_listUntouched.IsEmpty()) {
    acutPrintf("%s", kNoPath);
    return;
  }
  // The drag entity is created only once there are paths to edit. TouchPath adds the marker list
  // of each slot to it, and ReleaseAll deletes it.
  m_pDrag = new CAcDbDrag();
  m_pDrag->m_nType = 3;
  m_pDrag->m_nColor = 2;
  ReadSettings();
  setDispPrompt(nullptr);
  for (;;) {
    bool goOn = true;
    switch (m_nMode) {
      case kAdd: goOn = AddRepaire_ByPoint(); break;
      case kDelete: goOn = DeleteRepaire_ByPoint(); break;
      case kDeleteAll: goOn = DeleteRepaire_All(); break;
      // Reached on the turn after an empty input. ApplyTouched has to run before ReleaseAll, which
      // closes the paths and frees the contours they are rebuilt from.
      case kEnter:
        WriteSettings();
        ApplyTouched();
        ReleaseAll();
        return;
      // kEsc has no case of its own and ends here, with the same result as a handler that returns
      // false.
      default: goOn = false; break;
    }
    if (!goOn) {
      // The snapshots are still needed here, so the restore comes before ReleaseAll deletes them.
      RestoreTouched();
      ReleaseAll();
      return;
    }
  }
}

void CCmdEditPath_Repaire::CollectPaths() {
  // Collected paths stay open for reading until the command ends; they are opened for writing
  // before anything of theirs changes.
  CCmdEditPath_NodeJig::WalkModelSpace([this](AcDbEntity* entity) {
    // isA gives the exact class, so an object of a class derived from CAcDbPath is passed over as
    // well.
    if (entity->isA() != CAcDbPath::desc()) return false;
    CAcDbPath* path = static_cast<CAcDbPath*>(entity);
    path->upgradeOpen();
    // During the command the contour flag is on and the track flag off; SetSnaps turns both on
    // again when the path is applied, restored or released.
    path->m_bOsnapContour = true;
    path->m_bOsnapTrack = false;
    m_listUntouched.AddTail(path);
    // The id list runs parallel to the path list. Whatever is removed from one must be removed at
    // the same place from the other.
    m_listUntouchedId.AddTail(path->objectId());
    return true;
  });
}

void CCmdEditPath_Repaire::ReadSettings() {
  const CString ini = GetVoskArxIniPath();
  m_RepairPoint_nTimes = static_cast<int>(GetPrivateProfileInt(kSection, kTimesKey, 0, ini));
  for (int i = 0; i < kCuts; ++i) {
    ReadTrackParamFromIni(m_RepairPoint_oTrackParam[i], RecordKey(i), kSection, ini);
    // A pause at the end stored in the settings is not carried into the records offered by the
    // dialog.
    m_RepairPoint_oTrackParam[i].m_byPauseAtEnd = 0;
  }
}

// Called on Enter only, so cut counts and records confirmed in the dialog are not stored when the
// command ends with Esc.
void CCmdEditPath_Repaire::WriteSettings() const {
  const CString ini = GetVoskArxIniPath();
  CString times;
  times.Format("%d", m_RepairPoint_nTimes);
  WritePrivateProfileString(kSection, kTimesKey, times, ini);
  for (int i = 0; i < kCuts; ++i) WriteTrackParamToIni(m_RepairPoint_oTrackParam[i], RecordKey(i), kSection, ini);
}

// Turns one point request into a status and, where needed, a new mode. A normal point leaves
// m_nMode alone, so the same handler runs again on the next turn; Cancel and empty input select
// kEsc and kEnter.
int CCmdEditPath_Repaire::AskPoint(const char* prompt) {
  m_ptPick = AcGePoint3d(0, 0, 0);
  m_nDragStatus = 0;
  acutPrintf("%s", prompt);
  drag();
  if (m_nDragStatus == kCancel) {
    m_nMode = kEsc;
  } else if (m_nDragStatus == kNull) {
    m_nMode = kEnter;
  } else if (m_nDragStatus != kNormal) {
    // Any other status is taken as typed text. A known keyword switches the mode, while an unknown
    // one only shows a message and the current mode goes on.
    char text[256] = {0};
    acquireString(text, sizeof text);
    const std::string typed = NodeJig_NormaliseKeyword(text);
    if (typed == "A" || typed == "ADD") m_nMode = kAdd;
    else if (typed == "D" || typed == "DELETE") m_nMode = kDelete;
    else if (typed == "E" || typed == "ERASE") m_nMode = kDeleteAll;
    else setDispPrompt("%s", kBadInput);
  }
  return m_nDragStatus;
}

// Measures how far 12 screen pixels reach in the drawing, so the tolerance follows the zoom. If
// one pixel covers 0.01 units, the result is 0.12. It must be taken anew for each pick, since the
// view can change in between.
double CCmdEditPath_Repaire::GetPickTolerance() const {
  ads_point a = {0, 0, 0}, b = {0, 0, 0};
  acedCoordFromPixelToWorld(CPoint(0, 0), a);
  acedCoordFromPixelToWorld(CPoint(12, 0), b);
  return CCurveHelper::Distance2d(a[0], a[1], b[0], b[1]);
}

// ---------------------------------------------------------------- paths and slots

CAcDbPath* CCmdEditPath_Repaire::TouchedAt(int slot) const {
  POSITION pos = slot >= 0 ? m_listTouched.FindIndex(slot) : nullptr;
  return pos ? m_listTouched.GetAt(pos) : nullptr;
}

int CCmdEditPath_Repaire::SlotOfTouched(const CAcDbPath* path) const {
  int i = 0;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos; ++i)
    if (m_listTouched.GetNext(pos) == path) return i;
  return -1;
}

// Keeps the slot number, path pointer and object id in step; set them through here and not one by
// one.
void CCmdEditPath_Repaire::MakeCurrent(int slot) {
  CAcDbPath* path = TouchedAt(slot);
  if (path == nullptr) return;
  m_nCurPath = slot;
  m_pCurPath = path;
  m_idCurPath = path->objectId();
}

// Fills the slot with elements made from the path's curves, so that later splits leave m_listCurve
// as it is until Enter. Whatever the slot held before is deleted first, which allows it to be
// tried with one path after another.
void CCmdEditPath_Repaire::BuildRepaireContour(int slot, const CAcDbPath* path) {
  CGeEnt2dList& list = m_listContour[slot];
  DeleteList(list);
  CCurveHelper::Trans_CurveListToEnt_Array(list, path->m_listCurve, path->m_arDirection);
  // The tab start becomes an element boundary, unless the tab is too short to matter.
  if (path->m_GY_doTaiJie > 0.0001) CCurveHelper::BreakEntListAtLength(list, path->m_GY_doTaiJie, false);
  m_adoLength[slot] = CCurveHelper::GetEntListLength(list);
  // The fraction at which the tab begins: a contour of 100 with a tab of 5 gives 0.95, and
  // AddRepaire_ByPoint refuses picks beyond it. A contour shorter than 0.001 gets 1.0, which
  // avoids dividing by almost nothing.
  m_adoTabFree[slot] = m_adoLength[slot] >= 0.001 ? 1.0 - path->m_GY_doTaiJie / m_adoLength[slot] : 1.0;
}

// Walks the elements in order and takes the first one within m_doPickTol, not the nearest. The
// lengths passed on the way give the place along the whole contour: with elements of 10 and 20, a
// hit halfway along the second lies at 10 + 0.5 * 20 = 20, a fraction of 0.667.
bool CCmdEditPath_Repaire::LocateRepairePoint(int slot, const AcGePoint3d& pick, Located& at) {
  CGeEnt2dList& list = m_listContour[slot];
  double sum = 0;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION here = pos;
    CGeEnt2d* e = list.GetNext(pos);
    double x = 0, y = 0, t = 0;
    int where = 0;
    const double length = e->GetLength();
    if (!CCurveHelper::PtIsOnEnt_Tol(pick.x, pick.y, x, y, e, m_doPickTol, t, where)) {
      sum += length;
      continue;
    }
    const double along = sum + t * length;
    if (where == 2) {
      // The point becomes an element boundary: the element ends there, its clone starts there.
      CGeEnt2d* rest = e->Clone();
      // The clone is taken while the element still has its full extent; then one keeps the part
      // before the point and the other the part after it. Their lengths still add up to the old
      // one, so m_adoLength stays valid.
      EntMoveEndToParam(e, t);
      EntMoveStartToParam(rest, t);
      list.InsertAfter(here, rest);
      // After the split the point is the start of the second part, hence parameter 0.
      t = 0;
    }
    at.slot = slot;
    at.point = AcGePoint3d(x, y, 0);
    at.fraction = m_adoLength[slot] > 0 ? along / m_adoLength[slot] : 0;
    at.param = t;
    return true;
  }
  return false;
}

bool CCmdEditPath_Repaire::LocateOnTouched(const AcGePoint3d& pick, Located& at) {
  // The current path is tried first, so where contours overlap the pick stays with the path being
  // edited.
  if (m_nPathCount > 0 && LocateRepairePoint(m_nCurPath, pick, at)) return true;
  for (int slot = 0; slot < m_nPathCount; ++slot)
    if (slot != m_nCurPath && LocateRepairePoint(slot, pick, at)) return true;
  return false;
}

// Tries each untouched path in the next unused slot and, on a hit, moves it to the touched lists.
// The contour must already stand in slot m_nPathCount when TouchPath is called, because TouchPath
// claims that slot without building anything.
bool CCmdEditPath_Repaire::LocateOnUntouched(const AcGePoint3d& pick, Located& at, bool forAdd) {
  POSITION idPos = m_listUntouchedId.GetHeadPosition();
  for (POSITION pos = m_listUntouched.GetHeadPosition(); pos;) {
    // GetNext moves pos and idPos on, so the places of this path are kept for the removals further
    // down.
    POSITION here = pos, hereId = idPos;
    CAcDbPath* path = m_listUntouched.GetNext(pos);
    const AcDbObjectId id = m_listUntouchedId.GetNext(idPos);
    if (m_nPathCount >= kMaxPaths) {
      acutPrintf("%s", kTooMany);
      return false;
    }
    const int slot = m_nPathCount;
    BuildRepaireContour(slot, path);
    if (!LocateRepairePoint(slot, pick, at)) {
      DeleteList(m_listContour[slot]);
      continue;
    }
    // A refusal here ends the whole search, while a refusal about the over-cut below goes on to
    // the next path under the pick.
    if (forAdd && !CheckOtherNodes(path)) {
      DeleteList(m_listContour[slot]);
      return false;
    }
    if (forAdd && !CheckOverCut(path)) {
      DeleteList(m_listContour[slot]);
      continue;
    }
    m_listUntouched.RemoveAt(here);
    m_listUntouchedId.RemoveAt(hereId);
    TouchPath(path, id, true);
    return true;
  }
  return false;
}

bool CCmdEditPath_Repaire::CheckOtherNodes(CAcDbPath* path) {
  // With clear-angle nodes present the question is asked at once, and the pause nodes are left as
  // they are.
  if (!path->m_listClearAngle.IsEmpty()) return Ask(kOtherNodes);
  if (!path->isWriteEnabled()) path->upgradeOpen();
  for (POSITION pos = path->m_listPause.GetHeadPosition(); pos;) {
    CNode_Pause* node = path->m_listPause.GetNext(pos);
    node->m_bBeforeTaiJie = 0;
    node->m_bAfterTaiJie = 0;
  }
  if (path->m_nWireChangeCount > 0 || path->m_nTimeWaitCount > 0 || path->m_nGraftCount > 0) return Ask(kOtherNodes);
  return true;
}

bool CCmdEditPath_Repaire::CheckOverCut(const CAcDbPath* path) {
  // The over-cut may have either sign; amounts within 0.001 of zero count as none and raise no
  // question.
  if (path->m_GY_doOverCut >= 0.001 || path->m_GY_doOverCut <= -0.001) return Ask(kOverCut);
  return true;
}

// Draws a closed triangle with its tip on the point. With a size of 0.3 the base is 0.3 wide and
// lies 0.45 below the tip. The caller owns the polyline.
AcDbPolyline* CCmdEditPath_Repaire::NewMarker(const AcGePoint3d& at, int colour) const {
  const double s = m_doMarkerSize;
  auto* p = new AcDbPolyline;
  p->addVertexAt(0, AcGePoint2d(at.x, at.y));
  p->addVertexAt(1, AcGePoint2d(at.x + s / 2, at.y - 1.5 * s));
  p->addVertexAt(2, AcGePoint2d(at.x - s / 2, at.y - 1.5 * s));
  p->addVertexAt(3, AcGePoint2d(at.x, at.y));
  p->setColorIndex(static_cast<Adesk::UInt16>(colour));
  return p;
}

// Takes back the start marker of a pair that was not completed. This works because that marker was
// added last and is still the tail of its list.
void CCmdEditPath_Repaire::DropLastMarker(int slot) {
  if (slot < 0 || slot >= kMaxPaths || m_listMarker[slot].IsEmpty()) return;
  delete m_listMarker[slot].RemoveTail();
}

// First touch. The snapshot is taken before anything changes and carries the repair nodes (a
// copy through filing does not), so that Esc gives back the former pairs and cut count.
void CCmdEditPath_Repaire::TouchPath(CAcDbPath* path, const AcDbObjectId& id, bool adjust) {
  if (!path->isWriteEnabled()) path->upgradeOpen();
  CAcDbPath* snapshot = static_cast<CAcDbPath*>(path->clone());
  if (snapshot != nullptr) {
    snapshot->DeleteRepaireNodes();
    for (POSITION pos = path->m_listRepaire.GetHeadPosition(); pos;)
      snapshot->m_listRepaire.AddTail(path->m_listRepaire.GetNext(pos)->Copy());
    snapshot->m_nRepaireCount = path->m_nRepaireCount;
  }
  // Only 1, 3 and 5 are lowered, 3 becoming 2 for instance. The snapshot above already holds the
  // former value for Esc.
  if (adjust && (path->m_GY_nTimes == 1 || path->m_GY_nTimes == 3 || path->m_GY_nTimes == 5)) {
    acutPrintf("%s", kOddCuts);
    path->m_GY_nTimes -= 1;
  }
  const int slot = m_nPathCount;
  ++m_nPathCount;
  if (adjust)
    for (POSITION pos = path->m_listRepaire.GetHeadPosition(); pos;) {
      // Existing pairs get two markers each in node order, which gives pair n the markers 2n and
      // 2n + 1. DeleteRepaire_ByPoint depends on that layout.
      const CNode_Repaire* node = path->m_listRepaire.GetNext(pos);
      m_listMarker[slot].AddTail(NewMarker(node->m_ptStart, kCyan));
      m_listMarker[slot].AddTail(NewMarker(node->m_ptEnd, kYellow));
    }
  if (m_pDrag != nullptr) m_pDrag->AddObject(&m_listMarker[slot]);
  // Snapshot, path and id are appended together, also when the clone failed and the snapshot is
  // null, so that the same index finds all three.
  m_listSnapshot.AddTail(snapshot);
  m_listTouched.AddTail(path);
  m_listTouchedId.AddTail(id);
  MakeCurrent(slot);
}

// ---------------------------------------------------------------- handlers

bool CCmdEditPath_Repaire::IsRepaireFree(double f) const {
  if (m_pCurPath == nullptr) return true;
  for (POSITION pos = m_pCurPath->m_listRepaire.GetHeadPosition(); pos;) {
    const CNode_Repaire* node = m_pCurPath->m_listRepaire.GetNext(pos);
    // The ends are left free by 0.00001. With a pair from 0.2 to 0.4, a pick at 0.3 is refused but
    // one at 0.4 is accepted, so one pair may begin where another ends.
    if (node->m_doReserved1 + 0.00001 < f && f < node->m_doReserved2 - 0.00001) return false;
  }
  return true;
}

// Collects two points in a small state machine: state 0 waits for the first and state 1 for the
// second. A refused point is asked for again without losing the first, whereas a miss of every
// contour ends the attempt and the next turn starts a new pair.
bool CCmdEditPath_Repaire::AddRepaire_ByPoint() {
  int state = 0;
  Located first, second;
  for (;;) {
    const int status = AskPoint(state == 0 ? kAddFirst : kAddSecond);
    if (status != kNormal) {
      // Typed keywords and empty input also abandon a half-finished pair. Only Cancel returns
      // false and so ends the command.
      if (state == 1) DropLastMarker(first.slot);
      return status != kCancel;
    }
    m_doPickTol = GetPickTolerance();
    Located at;
    if (!LocateOnTouched(m_ptPick, at) && !LocateOnUntouched(m_ptPick, at, true)) {
      acutPrintf("%s", kNotOnContour);
      if (state == 1) DropLastMarker(first.slot);
      return true;
    }
    // IsRepaireFree looks at the current path alone, so the path of the first point must be made
    // current before the test.
    if (state == 0) MakeCurrent(at.slot);
    if (state == 1 && at.slot != first.slot) {
      acutPrintf("%s", kOtherPath);
      continue;
    }
    if (!IsRepaireFree(at.fraction)) {
      acutPrintf("%s", kConflict);
      continue;
    }
    // The tab takes up the last stretch of the contour. With the limit at 0.95, a pick at 0.95
    // passes and one at 0.96 is refused.
    if (at.fraction >= m_adoTabFree[at.slot] + 0.0001) {
      acutPrintf("%s", kInTab);
      continue;
    }
    if (state == 0) {
      first = at;
      m_listMarker[at.slot].AddTail(NewMarker(at.point, kCyan));
      state = 1;
      continue;
    }
    second = at;
    break;
  }
  // A pair is stored with its start at the smaller fraction: picks at 0.6 and then 0.3 become a
  // pair from 0.3 to 0.6.
  const bool swapped = first.fraction > second.fraction;
  if (swapped) acutPrintf("%s", kSwapped);
  const Located& from = swapped ? second : first;
  const Located& to = swapped ? first : second;

  CDlgCmdEditRepairePoint dlg;
  dlg.m_bShortTable = 1;
  // The dialog works with the number of cuts and the member with that number less one, so a stored
  // 2 is shown as 3 and turned back after OK.
  dlg.m_nCuts = m_RepairPoint_nTimes + 1;
  for (int i = 0; i < kCuts; ++i) dlg.m_oTrackParam[i] = m_RepairPoint_oTrackParam[i];
  if (dlg.DoModal() != IDOK) {
    DropLastMarker(first.slot);
    return true;
  }
  m_RepairPoint_nTimes = dlg.m_nCuts - 1;
  for (int i = 0; i < kCuts; ++i) m_RepairPoint_oTrackParam[i] = dlg.m_oTrackParam[i];

  CNode_Repaire* node = new CNode_Repaire();
  node->m_ptStart = from.point;
  node->m_doReserved1 = from.fraction;
  // These parameters are provisional, since later picks may split the element again.
  // BindRepaireNodes sets them anew on Enter.
  node->m_doStartParam = from.param;
  node->m_ptEnd = to.point;
  node->m_doReserved2 = to.fraction;
  node->m_doEndParam = to.param;
  node->m_nLastPass = m_RepairPoint_nTimes;
  for (int i = 0; i < kCuts; ++i) node->m_oTrackParam[i] = m_RepairPoint_oTrackParam[i];
  // A pair's markers: its start in cyan, then its end in yellow.
  CCurvePtrList& markers = m_listMarker[first.slot];
  if (!swapped) {
    markers.AddTail(NewMarker(second.point, kYellow));
  } else if (!markers.IsEmpty()) {
    // After a swap the marker already drawn belongs to the end, so it turns yellow and the new
    // cyan one goes in front of it. The order of start before end is thus kept.
    markers.GetTail()->setColorIndex(kYellow);
    markers.InsertBefore(markers.GetTailPosition(), NewMarker(second.point, kCyan));
  }
  CAcDbPath* path = TouchedAt(first.slot);
  path->m_listRepaire.AddTail(node);
  path->m_nRepaireCount += 1;
  acutPrintf("%s", kAdded);
  return true;
}

bool CCmdEditPath_Repaire::DeleteRepaire_ByPoint() {
  const int status = AskPoint(kDeletePrompt);
  if (status == kCancel) return false;
  if (status != kNormal) return true;
  m_doPickTol = GetPickTolerance();
  // The reach is slightly wider than the pick tolerance: 0.12 becomes 0.145. Either end of a pair
  // may be picked, and the first pair in the list that fits is taken.
  const double d = m_doPickTol + 0.025;
  const AcGePoint3d pick = m_ptPick;
  auto nodeAt = [&](const CAcDbPath* path) {
    int n = 0;
    for (POSITION pos = path->m_listRepaire.GetHeadPosition(); pos; ++n) {
      const CNode_Repaire* node = path->m_listRepaire.GetNext(pos);
      if (Dist2d(node->m_ptStart, pick) < d || Dist2d(node->m_ptEnd, pick) < d) return n;
    }
    return -1;
  };
  int slot = -1, n = -1;
  // n is overwritten by each lookup and is meaningful only together with the slot set beside it.
  // The search goes from the current path to the other touched ones and then to the untouched
  // ones.
  if (m_nPathCount > 0 && (n = nodeAt(m_pCurPath)) >= 0) slot = m_nCurPath;
  for (int s = 0; slot < 0 && s < m_nPathCount; ++s)
    if (s != m_nCurPath && (n = nodeAt(TouchedAt(s))) >= 0) slot = s;
  POSITION idPos = m_listUntouchedId.GetHeadPosition();
  for (POSITION pos = m_listUntouched.GetHeadPosition(); slot < 0 && pos;) {
    POSITION here = pos, hereId = idPos;
    CAcDbPath* path = m_listUntouched.GetNext(pos);
    const AcDbObjectId id = m_listUntouchedId.GetNext(idPos);
    if ((n = nodeAt(path)) < 0) continue;
    if (m_nPathCount >= kMaxPaths) {
      acutPrintf("%s", kTooMany);
      break;
    }
    // Deleting needs the contour too, because ApplyTouched rebuilds every touched path from its
    // slot.
    BuildRepaireContour(m_nPathCount, path);
    m_listUntouched.RemoveAt(here);
    m_listUntouchedId.RemoveAt(hereId);
    TouchPath(path, id, true);
    slot = m_nCurPath;
  }
  if (slot < 0) {
    acutPrintf("%s", kNoPair);
    return true;
  }
  MakeCurrent(slot);
  CRepaireNodeList& nodes = m_pCurPath->m_listRepaire;
  POSITION at = nodes.FindIndex(n);
  delete nodes.GetAt(at);
  nodes.RemoveAt(at);
  m_pCurPath->m_nRepaireCount -= 1;
  CCurvePtrList& markers = m_listMarker[slot];
  for (int k = 0; k < 2; ++k)
    if (POSITION m = markers.FindIndex(2 * n)) {
      delete markers.GetAt(m);
      markers.RemoveAt(m);
    }
  acutPrintf("%s", kDeleted);
  return true;
}

bool CCmdEditPath_Repaire::DeleteRepaire_All() {
  const int status = AskPoint(kDeleteAllPrompt);
  if (status == kCancel) return false;
  if (status != kNormal) return true;
  m_doPickTol = GetPickTolerance();
  const AcGePoint3d pick = m_ptPick;
  // A hit on the contour or on a generated track will do, and no element is split, since only the
  // path is wanted.
  auto onSlot = [&](int s, CAcDbPath* path) {
    double x = 0, y = 0, length = 0, t = 0;
    int index = 0;
    CGeEnt2d* e = nullptr;
    return CCurveHelper::LocatePtOnEntList_Tol(pick.x, pick.y, x, y, e, index, length, t, &m_listContour[s],
                                               m_doPickTol) ||
           OnTracks(path, pick);
  };
  int slot = -1;
  if (m_nPathCount > 0 && onSlot(m_nCurPath, m_pCurPath)) slot = m_nCurPath;
  for (int s = 0; slot < 0 && s < m_nPathCount; ++s)
    if (s != m_nCurPath && onSlot(s, TouchedAt(s))) slot = s;
  POSITION idPos = m_listUntouchedId.GetHeadPosition();
  for (POSITION pos = m_listUntouched.GetHeadPosition(); slot < 0 && pos;) {
    POSITION here = pos, hereId = idPos;
    CAcDbPath* path = m_listUntouched.GetNext(pos);
    const AcDbObjectId id = m_listUntouchedId.GetNext(idPos);
    if (m_nPathCount >= kMaxPaths) {
      acutPrintf("%s", kTooMany);
      break;
    }
    // The contour has to be built before the test, as onSlot searches the slot and not the path's
    // own curves.
    BuildRepaireContour(m_nPathCount, path);
    if (!onSlot(m_nPathCount, path)) {
      DeleteList(m_listContour[m_nPathCount]);
      continue;
    }
    m_listUntouched.RemoveAt(here);
    m_listUntouchedId.RemoveAt(hereId);
    // All pairs are about to go, so the path is touched without lowering its cut count and without
    // drawing markers.
    TouchPath(path, id, false);
    slot = m_nCurPath;
  }
  if (slot < 0) {
    acutPrintf("%s", kNoTrack);
    return true;
  }
  MakeCurrent(slot);
  m_pCurPath->DeleteRepaireNodes();
  DeleteList(m_listMarker[slot]);
  acutPrintf("%s", kDeletedAll);
  return true;
}

// ---------------------------------------------------------------- Enter, Esc, the end

void CCmdEditPath_Repaire::BindRepaireNodes(CRepaireNodeList& nodes, const CGeEnt2dList& contour) {
  auto bind = [&](const AcGePoint3d& p, int& id, double& param) {
    for (POSITION pos = contour.GetHeadPosition(); pos;) {
      CGeEnt2d* e = contour.GetNext(pos);
      double x = 0, y = 0;
      e->GetEndPoint(x, y);
      if (CCurveHelper::Distance2d(x, y, p.x, p.y) <= 0.0001) {
        id = e->m_nID;
        param = 1.0;
        return true;
      }
    }
    if (contour.IsEmpty()) return false;
    double x = 0, y = 0;
    contour.GetHead()->GetStartPoint(x, y);
    if (CCurveHelper::Distance2d(x, y, p.x, p.y) > 0.0001) return false;
    id = contour.GetHead()->m_nID;
    param = 1.0;
    return true;
  };
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    POSITION here = pos;
    CNode_Repaire* node = nodes.GetNext(pos);
    if (bind(node->m_ptStart, node->m_nStartEntId, node->m_doStartParam) &&
        bind(node->m_ptEnd, node->m_nEndEntId, node->m_doEndParam))
      continue;
    // One end without an element is enough to drop the pair; the list owns its nodes, so the node
    // is deleted along with its entry.
    delete node;
    nodes.RemoveAt(here);
  }
}

void CCmdEditPath_Repaire::SortRepaireNodes(CRepaireNodeList& nodes) {
  CRepaireNodeList sorted;
  while (!nodes.IsEmpty()) {
    CNode_Repaire* node = nodes.RemoveHead();
    bool same = false;
    POSITION before = nullptr;
    for (POSITION pos = sorted.GetHeadPosition(); pos && !before && !same;) {
      POSITION here = pos;
      const CNode_Repaire* s = sorted.GetNext(pos);
      if (s->m_doReserved1 - node->m_doReserved1 < 0.00001 && node->m_doReserved1 - s->m_doReserved1 < 0.00001)
        same = true;
      else if (s->m_doReserved1 > node->m_doReserved1)
        before = here;
    }
    if (same) {
      acutPrintf("%s", kSameStart);
      delete node;
    } else if (before) {
      sorted.InsertBefore(before, node);
    } else {
      sorted.AddTail(node);
    }
  }
  while (!sorted.IsEmpty()) nodes.AddTail(sorted.RemoveHead());
}

void CCmdEditPath_Repaire::ApplyTouched() {
  int slot = 0;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos && slot < kMaxPaths; ++slot) {
    CAcDbPath* path = m_listTouched.GetNext(pos);
    if (!path->isWriteEnabled()) path->upgradeOpen();
    CGeEnt2dList& contour = m_listContour[slot];
    // Binding copies the element ids into the nodes, so the numbering must be done before it.
    CCurveHelper::RenumberNodeIds(contour);
    BindRepaireNodes(path->m_listRepaire, contour);
    SortRepaireNodes(path->m_listRepaire);
    // Counted only now, because both binding and sorting can drop pairs.
    path->m_nRepaireCount = static_cast<INT>(path->m_listRepaire.GetCount());
    // The contour gets element boundaries at the tab start and at every repair point.
    DeleteList(path->m_listCurve);
    path->m_arDirection.RemoveAll();
    CCurveHelper::Trans_EntToCurve_Array(path->m_listCurve, path->m_arDirection, contour);
    // The tracks are calculated last, when the curves, their directions and the sorted pairs are
    // all in place.
    path->Calc_TrackWithNodes();
    SetSnaps(path);
  }
}

// Up to this point the path's own curves have not been replaced, so putting back the pairs, the
// cut count and the over-cut is enough and no contour is rebuilt.
void CCmdEditPath_Repaire::RestoreTouched() {
  POSITION s = m_listSnapshot.GetHeadPosition();
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos && s;) {
    CAcDbPath* path = m_listTouched.GetNext(pos);
    CAcDbPath* snapshot = m_listSnapshot.GetNext(s);
    if (!path->isWriteEnabled()) path->upgradeOpen();
    path->DeleteRepaireNodes();
    if (snapshot != nullptr) {
      path->m_GY_nTimes = snapshot->m_GY_nTimes;
      path->m_GY_doOverCut = snapshot->m_GY_doOverCut;
      while (!snapshot->m_listRepaire.IsEmpty()) path->m_listRepaire.AddTail(snapshot->m_listRepaire.RemoveHead());
      path->m_nRepaireCount = static_cast<INT>(path->m_listRepaire.GetCount());
    }
    SetSnaps(path);
  }
}

void CCmdEditPath_Repaire::ReleaseAll() {
  // RunCommand releases on Enter and Esc, and the destructor calls this again; the flag keeps the
  // second call from doing the work twice.
  if (m_bReleased) return;
  m_bReleased = true;
  for (CPathPtrList* list : {&m_listUntouched, &m_listTouched})
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      CAcDbPath* path = list->GetNext(pos);
      // The flags are set while the path is still open, before close gives up access to it.
      SetSnaps(path);
      path->close();
    }
  m_listUntouched.RemoveAll();
  m_listTouched.RemoveAll();
  m_listUntouchedId.RemoveAll();
  m_listTouchedId.RemoveAll();
  DeleteList(m_listSnapshot);
  for (int i = 0; i < kMaxPaths; ++i) {
    DeleteList(m_listContour[i]);
    DeleteList(m_listMarker[i]);
  }
  m_pCurPath = nullptr;
  delete m_pDrag;
  m_pDrag = nullptr;
  // Repaints the view, so that markers drawn during the command do not remain on the screen.
  if (m_pView != nullptr) m_pView->InvalidateRect(nullptr, TRUE);
}
