/*
 * Lets the user set and remove corner clearings on the tracks of cutting paths: singly, by box, or
 * all of one path at once. HandlePoint sends a click to the method of the current mode; adding
 * looks up a candidate corner, asks for the shape in a dialog and ends in Add_Single_ByPoint,
 * which computes the sub-path. A node's index in m_listClearAngle is also the index of its curve
 * and direction slots, so deleting a single clearing flags the node and leaves it in the list.
 * m_mapEnts ties a node to the track entities before and after its corner; these belong to the
 * path's entity lists, so the map entries have to go before the lists are freed. Preparing a path
 * fills those lists, and regenerating or restoring it drops them first.
 */
#include "plugin/commands/edit/CmdEditClearAngle.h"

#include <cmath>
#include <iterator>

#include "platform/cad/AcutPrint.h"
#include "plugin/curvetools/PickJigDirection.h"
#include "plugin/commands/edit/DlgCmdEditClearAngle.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/PathHelper3.h"

namespace {
const char kLogName[] = "清角点";
// BuildPrompt reads this with m_nMode - 1, so the order of the texts has to follow the mode values
// 1 to 4.
const char* const kPrompts[] = {
    "\n[设置清角点] 请输入清角点坐标 <框选设置(C)/删除(D)/ 全部删除(E)/ 完成(Enter)> :",
    "\n[框选设置清角点] 请输入清角点坐标 <增加(A)/删除(D)/ 全部删除(E)/ 完成(Enter)> :",
    "\n[删除清角点] 请选择需要删除的清角点 <增加(A)/框选设置(C)/ 全部删除(E)>/ 完成(Enter)> :",
    "\n[删除全部清角点] 请选择需要删除清角点的轨迹 <增加(A)/框选设置(C)/ 删除(D)>/ 完成(Enter)> :",
};
const char kBoxFirst[] = "\n请输入框选的第 1 个点: ";
const char kBoxSecond[] = "\n请输入框选的第 2 个点: ";
const CCmdEditPath_NodeJig::Keyword kKeywords[] = {
    {"A", "ADD", CCmdEditPath_ClearAngleEx::kAdd},
    {"C", "CONTINUE", CCmdEditPath_ClearAngleEx::kBox},
    {"D", "DELETE", CCmdEditPath_ClearAngleEx::kDelete},
    {"E", "ERASE", CCmdEditPath_ClearAngleEx::kDeleteAll},
};
const char kInvalidPoint[] = "\n无效清角点, 请重新选择!";
const char kTurnTooSmall[] = "\n此点角度小于设定值，无需清角!";
const char kDuplicate[] = "\n所选点已经设置过清角!";
const char kFull[] = "\n本轨迹的清角点数量已经超过限制，无法增加清角轨迹!";
const char kTrimmed[] = "\n本轨迹的清角点数量已经超过限制，已经去掉超过数量上限的部分清角点!";
const char kBadBox[] = "\n无效框选!";
const char kNoEnts[] = "\nCCmdEditPath_ClearAngle::Add_Single(...)点不在轨迹的Ent链表上!";
const char kVertexGone[] = "\nCCmdEditPath_ClearAngle::Add_Single_ByPoint(...)发生错误!";
// One text for each of the types 4 to 7, read with the type minus 4: a failed type 6 takes entry
// 2. The other types have no text here.
const char* const kShapeFailed[] = {
    "\n清角: V形退化为角平分线形!",
    "\n清角: 半圆形设置失败，请检查参数!",
    "\n清角: 倒角形设置失败，请检查参数!",
    "\n清角: 沟槽形计算发生畸变，请检查参数!",
};
const char kNoClockwise[] = "CCmdEditPath_ClearAngle::GetClearAngleParam(...)方向链表有误, 按照顺时针计算";
const char kNotInTracks[] = "\nCCmdEditPath_ClearAngle::IniList_ClearAngle_EntInAndOut(...)";
const char kNoLiveClearAngle[] = "\n无效点, 请重新选择!";
const char kDeleted[] = "\n成功删除此处清角!";
const char kCalcNotOnTrack[] = "\nCCmdEditPath_ClearAngle::Delete_Single_ByPoint_Calc (...)点不在轨迹上!";
const char kCalcNoInfo[] = "\nCCmdEditPath_ClearAngle::Delete_Single_ByPoint_Calc (...)没有找到相应的清角信息!";
const char kNoTrack[] = "\n未选中任何轨迹!";
const char kDeletedAll[] = "\n成功删除当前轨迹的所有清角点!";

constexpr int kSlots = CAcDbPath::kClearAngleSlots;
constexpr int kTrackLists = CAcDbPath::kTrackEntSlots;

typedef CList<AcGePoint3d*, AcGePoint3d*> PointList;

// Index of the last pass, kept within 0 to 6 because it bounds loops over the per-pass corner
// lists. m_GY_nTimes is one less than the number of passes: 2 stands for passes 0, 1 and 2.
int LastPass(const CAcDbPath* path) {
  const int n = path->m_GY_nTimes;
  return n < 0 ? 0 : (n > 6 ? 6 : n);
}

// The stored count cut to the size of the slot arrays, so that a count out of range in a path
// cannot lead a loop past them.
int UsedSlots(const CAcDbPath* path) {
  const int n = path->m_nClearAngleCount;
  return n < 0 ? 0 : (n > kSlots ? kSlots : n);
}

int TrackListCount(const CAcDbPath* path) {
  const int n = path->m_nTrackEntListCount;
  return n < 0 ? 0 : (n > kTrackLists ? kTrackLists : n);
}

// The bulge comes out of the entity's present end vertex, so callers move the ends of an entity
// first and ask for its bulge afterwards.
double Bulge(CGeEnt2d* e) {
  double x = 0, y = 0, b = 0;
  e->GetEndVertex(x, y, b);
  return b;
}

CGeEnt2d* EntAt(CGeEntPtrList& list, int n) {
  CGeEnt2d* e = nullptr;
  return CCurveHelper::GetEntAt(list, n, e) ? e : nullptr;
}

bool OnAnyTrack(CAcDbPath* path, const AcGePoint3d& pt) {
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;)
    if (CCurveHelper::PtIsOnEntity(pt, &path->m_listTrack.GetNext(pos)->m_oPolyline)) return true;
  return false;
}

bool AtTrackVertex(CAcDbPath* path, const AcGePoint3d& pt) {
  CAcDbTrack* track = nullptr;
  POSITION pos = nullptr;
  int vertex = 0;
  double x = pt.x, y = pt.y;
  return CCurveHelper::FindTrackVertexAtPt(track, pos, vertex, x, y, path->m_listTrack);
}

// Deletes the curves and direction flags of one slot but leaves the node and the count alone, so
// the slots behind it keep their numbers.
void FreeSlot(CAcDbPath* path, int i) {
  if (i < 0 || i >= kSlots) return;
  DeleteList(path->m_listClearAngleCurve[i]);
  DeleteList(path->m_listClearAngleDir[i]);
}

// Inner vertices a built-in shape puts between its start vertex and the track's next vertex.
int InnerVertices(int type) {
  // These counts have to agree with what the sub-path calculation puts into a track, since
  // Delete_Single_ByPoint_Calc removes just this many vertices after the start vertex. For types 4
  // to 7 they are also one less than the number of points IniList_ClearAngle_EntInAndOut compares:
  // type 7 has 3 inner vertices and 4 compared points.
  switch (type) {
    case 2:
    case 7: return 3;
    case 1:
    case 3:
    case 4: return 2;
    case 5:
    case 6: return 1;
    default: return 0;
  }
}
}  // namespace

// The turn limit is pi/2, in radians; MarkHit writes it into a path before its candidates are
// worked out.
CCmdEditPath_ClearAngleEx::CCmdEditPath_ClearAngleEx()
    : CCmdEditPath_NodeJig(false), m_bBoxStarted(0), m_doTurnLimit(1.5707963267948966), m_pPrepared(nullptr) {}

CCmdEditPath_ClearAngleEx::~CCmdEditPath_ClearAngleEx() {
  // Corner data of the touched paths that were neither regenerated nor restored.
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos;) FreeClearAngleData(m_listTouched.GetNext(pos));
  DeleteList(m_listClockwise);
  DeleteList(m_listMarker);
}

const char* CCmdEditPath_ClearAngleEx::LogName() const { return kLogName; }

const char* CCmdEditPath_ClearAngleEx::BuildPrompt() const {
  // A mode outside 1 to 4 falls back to the prompt for adding, just as HandlePoint falls back to
  // Add_Single.
  return m_nMode >= 1 && m_nMode <= 4 ? kPrompts[m_nMode - 1] : kPrompts[0];
}

const char* CCmdEditPath_ClearAngleEx::ExtraPrompt() const { return m_nMode == kBox ? kBoxFirst : nullptr; }

const CCmdEditPath_NodeJig::Keyword* CCmdEditPath_ClearAngleEx::Keywords(int& count) const {
  count = static_cast<int>(std::size(kKeywords));
  return kKeywords;
}

bool CCmdEditPath_ClearAngleEx::HandlePoint() {
  switch (m_nMode) {
    case kBox: return Add_ByBox();
    case kDelete: return Delete_ByPoint();
    case kDeleteAll: return Delete_All();
    default: return Add_Single();
  }
}

// ---------------------------------------------------------------- touching and preparing

void CCmdEditPath_ClearAngleEx::MarkHit(CAcDbPath* path) {
  path->m_bShowClearAngle = true;
  path->m_doClearAngleLimit = m_doTurnLimit;
}

// Adds one direction flag per touched path; GetClearAngleParam later finds it by m_nCurPath, so
// this list has to stay in step with the touched paths.
void CCmdEditPath_ClearAngleEx::OnTouched(CAcDbPath* path) {
  MarkHit(path);
  m_listClockwise.AddTail(new bool(path->Check_Contour() == 1));
  // Add_ByBox has already prepared the path it names in m_pPrepared. A second preparation is
  // skipped for it, and the mark is cleared so that it holds for one touch only.
  if (path != m_pPrepared) PrepareClearAngleData(path);
  m_pPrepared = nullptr;
}

CCmdEditPath_NodeJig::Hit CCmdEditPath_ClearAngleEx::LocateForEdit(const std::function<bool(CAcDbPath*)>& hits) {
  const Hit hit = LocatePath(hits);
  if (hit == Hit::kHit) MarkHit(m_pCurPath);
  return hit;
}

// The order matters: IniList_ClearAngle_EntInAndOut reads the entity lists which the first call
// builds from the tracks.
void CCmdEditPath_ClearAngleEx::PrepareClearAngleData(CAcDbPath* path) {
  CAcDbPathHelper3::Trans_TracksToEntLists(path);
  CAcDbPathHelper3::Calc_ClearAnglePoints(path);
  IniList_ClearAngle_EntInAndOut(path);
}

// The map entries go first because they point into the entity lists freed right after. The nodes
// themselves and their curve slots stay with the path.
void CCmdEditPath_ClearAngleEx::FreeClearAngleData(CAcDbPath* path) {
  for (POSITION pos = path->m_listClearAngle.GetHeadPosition(); pos;) m_mapEnts.erase(path->m_listClearAngle.GetNext(pos));
  CAcDbPathHelper3::Free_TrackEntLists(path);
  CAcDbPathHelper3::Free_ClearAnglePoints(path);
}

// Finds again, for clearings the path already has, the track entities before and after each. The
// points of the stored sub-path are looked up as consecutive vertices of a track; the vertex
// number then gives the entity number, as entity k runs from vertex k to vertex k + 1. A node
// whose slot is empty gets no map entry, nor does one found on no track, which is reported.
void CCmdEditPath_ClearAngleEx::IniList_ClearAngle_EntInAndOut(CAcDbPath* path) {
  const int used = UsedSlots(path);
  const int lists = TrackListCount(path);
  int i = 0;
  for (POSITION pos = path->m_listClearAngle.GetHeadPosition(); pos && i < used; ++i) {
    CNode_ClearAngle* node = path->m_listClearAngle.GetNext(pos);
    const CCurvePtrList& curves = path->m_listClearAngleCurve[i];
    if (curves.IsEmpty()) continue;
    AcGePoint3d pts[7];
    CCurveHelper::GetCurveListPoints(pts, curves, path->m_listClearAngleDir[i]);
    // A chain of n curves has n + 1 points; no more than the 7 that the array holds are used.
    const int have = static_cast<int>(curves.GetCount()) + 1 < 7 ? static_cast<int>(curves.GetCount()) + 1 : 7;
    // Number of points that must agree: start vertex plus inner vertices for types 4 to 7, and the
    // start point alone for the others.
    int match = node->m_nType == 4 ? 3 : (node->m_nType == 5 || node->m_nType == 6 ? 2 : (node->m_nType == 7 ? 4 : 1));
    if (match > have) match = have;
    bool found = false;
    int t = 0;
    for (POSITION tp = path->m_listTrack.GetHeadPosition(); tp && !found; ++t) {
      AcDbPolyline* pl = &path->m_listTrack.GetNext(tp)->m_oPolyline;
      int o = 0;
      double x = pts[0].x, y = pts[0].y;
      if (!CCurveHelper::FindPlineVertexAtPt(o, x, y, pl)) continue;
      bool all = true;
      for (int k = 1; k < match && all; ++k) {
        AcGePoint2d v;
        if (o + k >= static_cast<int>(pl->numVerts())) {
          all = false;
          break;
        }
        v = kesgeo::PlineVertex(*pl, static_cast<unsigned>(o + k));
        all = v.distanceTo(AcGePoint2d(pts[k].x, pts[k].y)) <= 0.001;
      }
      if (!all) continue;
      found = true;
      // Last matched vertex. For type 4 starting at vertex 5, three points match and c is 7: the
      // entity before is number 4, the one after is number 7. If the track has just 8 vertices, 7
      // is its last one and the entity after is the first of the next track.
      const int c = o + match - 1;
      const bool lastVertex = c + 1 >= static_cast<int>(pl->numVerts());
      CGeEnt2d* in = nullptr;
      CGeEnt2d* out = nullptr;
      if (t < lists) {
        // At the first vertex of a track there is no entity before it in the same list, so the
        // last entity of the track before is taken. Either side may stay null when there is no
        // such neighbour.
        if (o > 0) in = EntAt(path->m_listTrackEnt[t], o - 1);
        else if (t > 0 && !path->m_listTrackEnt[t - 1].IsEmpty()) in = path->m_listTrackEnt[t - 1].GetTail();
        if (!lastVertex) out = EntAt(path->m_listTrackEnt[t], c);
        else if (t + 1 < lists && !path->m_listTrackEnt[t + 1].IsEmpty()) out = path->m_listTrackEnt[t + 1].GetHead();
      }
      m_mapEnts[node] = std::make_pair(in, out);
    }
    if (!found) acutPrintf("%s", kNotInTracks);
  }
}

// Passes are searched upwards from 0, so a point that is a corner of several passes belongs to the
// lowest. Returns -1 when the point is no candidate; position is its place in the list of the pass
// found.
int CCmdEditPath_ClearAngleEx::FindCandidatePass(CAcDbPath* path, const AcGePoint3d& pt, int& position) {
  for (int i = 0; i <= LastPass(path); ++i)
    if (CCurveHelper::FindPtInPoint3dList(pt, position, path->m_listPassCornerPoint[i])) return i;
  return -1;
}

bool CCmdEditPath_ClearAngleEx::FindEntInAndOut(CAcDbPath* path, const AcGePoint3d& pt, CGeEnt2d*& entIn,
                                                CGeEnt2d*& entOut) {
  return CAcDbPathHelper3::Find_ClearAngleEnts(entIn, entOut, pt.x, pt.y, path);
}

// Returns the index shared by node and slot, or -1. Deleted nodes are passed over but still
// counted, otherwise the index would no longer fit the slots. With onSubPath a point anywhere on
// the clearing's curves counts as well, not just its corner.
int CCmdEditPath_ClearAngleEx::FindLiveClearAngle(CAcDbPath* path, const AcGePoint3d& pt, double tol,
                                                  bool onSubPath) const {
  const int used = UsedSlots(path);
  int i = 0;
  for (POSITION pos = path->m_listClearAngle.GetHeadPosition(); pos && i < used; ++i) {
    const CNode_ClearAngle* node = path->m_listClearAngle.GetNext(pos);
    if (node->m_bDelete) continue;
    if (CCurveHelper::Distance2d(node->m_ptNode.x, node->m_ptNode.y, pt.x, pt.y) < tol) return i;
    if (onSubPath && CCurveHelper::PtIsOnCurveList(pt, path->m_listClearAngleCurve[i])) return i;
  }
  return -1;
}

// The matching contour corner: the contour point with the index of the pass point at the corner;
// without one, the candidate's own position.
void CCmdEditPath_ClearAngleEx::FillContourCorner(CNode_ClearAngle* node, CAcDbPath* path, int position) {
  int index = position;
  const int pass = node->m_nPass;
  if (pass >= 0 && pass < kPasses) CCurveHelper::FindPtIndex(node->m_ptNode, index, path->m_listPassEndPoint[pass]);
  AcGePoint3d* ref = nullptr;
  // Without a contour point at that index m_ptRef keeps the value it had.
  if (CCurveHelper::GetPoint3dAt(path->m_listClearAnglePoint, index, ref) && ref != nullptr)
    node->m_ptRef.set(ref->x, ref->y, 0.0);
}

// ---------------------------------------------------------------- parameters and side

bool CCmdEditPath_ClearAngleEx::GetClearAngleParam(CNode_ClearAngle* node, CAcDbPath* path, bool& picked) {
  // Fills the node from the dialog and settles its side; returns false when the dialog is not
  // confirmed, and the caller then drops the node. picked tells the caller that the user asked to
  // choose the side, so that it does not overwrite it. The node must be in m_mapEnts beforehand,
  // because PickClearAngleSide reads its entities there.
  node->m_nType = 1;
  node->m_doL1 = node->m_doL2 = node->m_doR = 5.0;
  node->m_bInTrack = 1;
  node->m_nParamIndex = 0;
  CDlgCmdEditClearAngle dlg(IDD_EDIT_CLEARANGLE, nullptr);
  dlg.m_nPassCount = path->m_GY_nTimes + 1;
  dlg.m_nPassIndex = 0;
  if (dlg.DoModal() != IDOK) return false;
  node->m_doL1 = dlg.m_doLength1;
  node->m_doL2 = dlg.m_doLength2;
  node->m_doR = dlg.m_doRadius;
  node->m_nType = dlg.m_nClearAngleType;
  node->m_nParamIndex = dlg.m_nPassIndex;
  node->m_bInTrack = dlg.m_bTrackOrigin;
  picked = dlg.m_bPickDirection == 1;
  if (picked) {
    const int t = node->m_nType;
    // Types 3 and 6 are not asked for a side: they keep the one the caller put into the node.
    if (t == 1 || t == 2 || t == 4 || t == 5 || t == 7) PickClearAngleSide(node);
    return true;
  }
  node->m_bExtendSide = 1;
  bool clockwise = true;
  // A missing direction entry is reported and the contour taken as clockwise.
  POSITION at = m_listClockwise.FindIndex(m_nCurPath);
  if (at) {
    clockwise = *m_listClockwise.GetAt(at);
  } else {
    acutPrintf("%s", kNoClockwise);
  }
  const bool hole = path->m_GY_bIsNeiKong;
  // Side 1 for a clockwise hole and an anticlockwise outer contour, -1 for the other two cases. A
  // clockwise outer contour, for example, compares true with false and gets -1.
  node->m_nSide = clockwise == hole ? 1 : -1;
  return true;
}

void CCmdEditPath_ClearAngleEx::PickClearAngleSide(CNode_ClearAngle* node) {
  // This value stays when the node has no entity on one side of the corner or when no direction is
  // picked.
  node->m_nSide = -1;
  auto it = m_mapEnts.find(node);
  if (it == m_mapEnts.end() || it->second.first == nullptr || it->second.second == nullptr) return;
  CGeEnt2d* in = it->second.first;
  CGeEnt2d* out = it->second.second;
  double x = 0, y = 0;
  in->GetEndTangent(x, y);
  const AcGeVector3d d1(x, y, 0.0);
  out->GetStartTangent(x, y);
  const AcGeVector3d d2(x, y, 0.0);
  AcGeVector3d v(0, 0, 0);
  const int side = 1;
  // A direction perpendicular to the path at the corner, worked out from the tangent arriving and
  // the tangent leaving. It and its opposite are the two choices offered.
  CCurveHelper::GetVerticalVct(&v, &d1, &d2, &side);
  // The middle between the end of one entity and the start of the next, which is the corner itself
  // when the two meet there.
  const AcGePoint2d a = trackgen::EndPt(in), b = trackgen::StartPt(out);
  const AcGePoint3d corner((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0);
  AcGeVector3d plus = v, minus = -v;
  CSelectDirection::VectorList candidates;
  // The list holds addresses of the local vectors, so both have to live until the picker is done.
  candidates.AddTail(&plus);
  candidates.AddTail(&minus);
  CSelectDirection picker(&corner, &candidates, true);
  AcGeVector3d w;
  if (picker.GetDirection(&w)) node->m_nSide = CCurveHelper::CrossSign(d1.x, d1.y, w.x, w.y, 0.0001);
}

// ---------------------------------------------------------------- adding

bool CCmdEditPath_ClearAngleEx::Add_Single() {
  DeleteList(m_listMarker);
  const Hit hit = LocateForEdit([&](CAcDbPath* p) { return AtTrackVertex(p, m_ptPick); });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss) {
    SetMessage(kInvalidPoint);
    return true;
  }
  CAcDbPath* path = m_pCurPath;
  int position = 0;
  const int pass = FindCandidatePass(path, m_ptPick, position);
  if (pass < 0) {
    SetMessage(kTurnTooSmall);
    return true;
  }
  if (FindLiveClearAngle(path, m_ptPick, 0.001, false) >= 0) {
    SetMessage(kDuplicate);
    return true;
  }
  if (path->m_nClearAngleCount > kMaxClearAngles) {
    SetMessage(kFull);
    return true;
  }
  CGeEnt2d* in = nullptr;
  CGeEnt2d* out = nullptr;
  if (!FindEntInAndOut(path, m_ptPick, in, out)) {
    AfxMessageBox(kNoEnts, MB_OK);
    return false;
  }
  CNode_ClearAngle* node = new CNode_ClearAngle();
  node->m_ptNode = m_ptPick;
  node->m_bDelete = 0;
  node->m_nType = 1;
  node->m_bDone = 0;
  node->m_nPass = pass;
  node->m_nSide = -1;
  node->m_bExtendSide = 1;
  // Entered before the dialog, since picking a side looks the entities up by this node. If the
  // dialog is cancelled, the entry has to be erased together with the node, or the map would keep
  // a dead pointer as key.
  m_mapEnts[node] = std::make_pair(in, out);
  FillContourCorner(node, path, position);
  bool picked = false;
  if (!GetClearAngleParam(node, path, picked)) {
    m_mapEnts.erase(node);
    delete node;
    return false;
  }
  // On the odd passes the side worked out from the contour direction is replaced by a fixed 1,
  // with m_bExtendSide off. A side the user picked stands.
  if (!picked && (pass == 1 || pass == 3 || pass == 5)) {
    node->m_nSide = 1;
    node->m_bExtendSide = 0;
  }
  return Add_Single_ByPoint(node, path);
}

// Takes over the node: it ends up in the path's list or is deleted here, so callers must not touch
// it after a failure. Its map entry is dropped first, because the early exits delete the node, and
// is made anew once the sub-path exists.
bool CCmdEditPath_ClearAngleEx::Add_Single_ByPoint(CNode_ClearAngle* node, CAcDbPath* path) {
  m_mapEnts.erase(node);
  if (!AtTrackVertex(path, node->m_ptNode)) {
    SetMessage(kVertexGone);
    delete node;
    return false;
  }
  CGeEnt2d* in = nullptr;
  CGeEnt2d* out = nullptr;
  // The next free slot. The node is added at the tail and the count raised together, which keeps
  // node index and slot index equal; deleted nodes still occupy their slots and count here.
  const int k = path->m_nClearAngleCount;
  if (!FindEntInAndOut(path, node->m_ptNode, in, out) || k < 0 || k >= kSlots) {
    delete node;
    return false;
  }
  if (CAcDbPathHelper3::Calc_ClearAngleSubPath(node, in, out, path->m_listClearAngleCurve[k],
                                              path->m_listClearAngleDir[k])) {
    path->m_listClearAngle.AddTail(node);
    path->m_nClearAngleCount = k + 1;
    m_mapEnts[node] = std::make_pair(in, out);
    return true;
  }
  // A shape that cannot be computed does not stop the command: the node is dropped and true
  // returned, with a message for types 4 to 7.
  if (node->m_nType >= 4 && node->m_nType <= 7) SetMessage(kShapeFailed[node->m_nType - 4]);
  delete node;
  return true;
}

// Adds a new copy of each candidate in the box to the list, which the caller must delete or pass
// on. The box corners may be clicked in either order, and points up to 0.001 outside still count.
void CCmdEditPath_ClearAngleEx::FindCandidatesInBox(CAcDbPath* path, PointList& points) const {
  AcGePoint3d lo, hi;
  CCurveHelper::GetBoxOfTwoPts(lo, hi, m_ptBox1, m_ptBox2);
  for (int i = 0; i <= LastPass(path); ++i) {
    for (POSITION pos = path->m_listPassCornerPoint[i].GetHeadPosition(); pos;) {
      const AcGePoint3d* p = path->m_listPassCornerPoint[i].GetNext(pos);
      if (p != nullptr && CCurveHelper::PtIsInBox(p->x, p->y, lo, hi, 0.001)) points.AddTail(new AcGePoint3d(p->x, p->y, 0.0));
    }
  }
}

void CCmdEditPath_ClearAngleEx::SetMarkers(PointList& points) {
  DeleteList(m_listMarker);
  CCurveHelper::MoveList_Point3d(points, m_listMarker);
}

bool CCmdEditPath_ClearAngleEx::Add_ByBox() {
  // The click that led here is the first corner. From now on DrawOverlay draws the box from it to
  // m_ptPick, so every way out below has to clear m_bBoxStarted.
  m_ptBox1 = m_ptPick;
  m_bBoxStarted = 1;
  acutPrintf("%s", kBoxSecond);
  const int status = DragForPoint();
  if (status == kCancel) {
    m_bBoxStarted = 0;
    return false;
  }
  // Anything but a point or Enter is read as a keyword, and the box is given up.
  if (status != kNormal && status != kNull) {
    ParseKeyword();
    m_bBoxStarted = 0;
    return true;
  }
  m_ptBox2 = m_ptPick;
  m_bBoxStarted = 0;

  // The path: the current one when it has candidates in the box, else the last touched one
  // that has, else the first untouched one that has (prepared for the test).
  PointList points;
  CAcDbPath* chosen = nullptr;
  if (m_pCurPath != nullptr) {
    FindCandidatesInBox(m_pCurPath, points);
    if (!points.IsEmpty()) chosen = m_pCurPath;
  }
  if (chosen == nullptr) {
    int last = -1, i = 0;
    for (POSITION pos = m_listTouched.GetHeadPosition(); pos; ++i) {
      CAcDbPath* p = m_listTouched.GetNext(pos);
      if (p == m_pCurPath) continue;
      // Points of several paths gather in the same list, so a growing count, not a filled list,
      // shows that this path has candidates in the box. The last such path is chosen; points of
      // the others are sorted out further down.
      const INT_PTR before = points.GetCount();
      FindCandidatesInBox(p, points);
      if (points.GetCount() > before) last = i;
    }
    if (last >= 0) {
      MakeCurrent(last);
      chosen = m_pCurPath;
    }
  }
  if (chosen == nullptr) {
    for (POSITION pos = m_listUntouched.GetHeadPosition(); pos && chosen == nullptr;) {
      CAcDbPath* p = m_listUntouched.GetNext(pos);
      if (!p->isWriteEnabled()) p->upgradeOpen();
      // Kept so that a path which turns out to have no candidate, or cannot be touched, gets its
      // own limit back.
      const double limit = p->m_doClearAngleLimit;
      p->m_doClearAngleLimit = m_doTurnLimit;
      PrepareClearAngleData(p);
      FindCandidatesInBox(p, points);
      if (points.IsEmpty()) {
        FreeClearAngleData(p);
        p->m_doClearAngleLimit = limit;
        continue;
      }
      // Touching the path would prepare it again; this tells OnTouched that its data are already
      // there.
      m_pPrepared = p;
      if (!TouchPath(p)) {
        m_pPrepared = nullptr;
        FreeClearAngleData(p);
        p->m_doClearAngleLimit = limit;
        DeleteList(points);
        return true;
      }
      chosen = p;
    }
  }
  if (chosen == nullptr) {
    acutPrintf("%s", kBadBox);
    return true;
  }
  MarkHit(chosen);
  if (chosen->m_nClearAngleCount > kMaxClearAngles) {
    SetMessage(kFull);
    DeleteList(points);
    return true;
  }
  // One node per candidate of this path, not where a live clearing is.
  CList<CNode_ClearAngle*, CNode_ClearAngle*> nodes;
  for (POSITION pos = points.GetHeadPosition(); pos;) {
    POSITION at = pos;
    AcGePoint3d* p = points.GetNext(pos);
    int position = 0;
    // Drops points that are no corner of the chosen path, such as those gathered from other
    // touched paths.
    const int pass = FindCandidatePass(chosen, *p, position);
    if (pass < 0) {
      delete p;
      points.RemoveAt(at);
      continue;
    }
    // The point stays in the list although it gets no node, so it is still shown as a marker.
    if (FindLiveClearAngle(chosen, *p, 0.001, false) >= 0) continue;
    CNode_ClearAngle* node = new CNode_ClearAngle();
    node->m_ptNode.set(p->x, p->y, 0.0);
    node->m_nPass = pass;
    node->m_bDone = 0;
    FillContourCorner(node, chosen, position);
    const bool odd = pass == 1 || pass == 3 || pass == 5;
    // Starting sides by pass: -1 on even passes and 1 on odd ones. The dialog's answer for the
    // model node later keeps or flips them all.
    node->m_nSide = odd ? 1 : -1;
    node->m_bExtendSide = odd ? 0 : 1;
    nodes.AddTail(node);
  }
  // Places left under the limit. With room for 3 and 5 nodes collected, the last 2 are deleted.
  // With no room left the list becomes empty and the dialog is not shown.
  const int room = kMaxClearAngles - chosen->m_nClearAngleCount;
  if (static_cast<int>(nodes.GetCount()) > room) {
    SetMessage(kTrimmed);
    while (static_cast<int>(nodes.GetCount()) > room && !nodes.IsEmpty()) delete nodes.RemoveTail();
  }
  if (nodes.IsEmpty()) {
    DeleteList(points);
    return true;
  }
  // Moves the points into the marker list, so points is empty afterwards and the early returns
  // below need not free it. A node came from one of these points, so the marker list has a tail to
  // read.
  SetMarkers(points);
  CGeEnt2d* in = nullptr;
  CGeEnt2d* out = nullptr;
  if (!FindEntInAndOut(chosen, *m_listMarker.GetTail(), in, out)) {
    AfxMessageBox(kNoEnts, MB_OK);
    DeleteList(nodes);
    return false;
  }
  // A node on the stack that stands for all the collected ones, so the dialog is shown once. The
  // entities at the last marker serve it for picking a side. Its address must leave the map before
  // the function returns.
  CNode_ClearAngle model;
  model.m_nSide = -1;
  model.m_bExtendSide = 1;
  m_mapEnts[&model] = std::make_pair(in, out);
  bool picked = false;
  const bool accepted = GetClearAngleParam(&model, chosen, picked);
  m_mapEnts.erase(&model);
  if (!accepted) {
    DeleteList(nodes);
    return false;
  }
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    CNode_ClearAngle* node = nodes.GetNext(pos);
    node->m_nType = model.m_nType;
    node->m_nParamIndex = model.m_nParamIndex;
    node->m_bInTrack = model.m_bInTrack;
    node->m_doL1 = model.m_doL1;
    node->m_doL2 = model.m_doL2;
    node->m_doR = model.m_doR;
    // The model starts at -1, the side of the even passes. Any other result flips every node: with
    // 1, even passes go from -1 to 1 and odd ones from 1 to -1, so the two kinds stay opposite.
    if (model.m_nSide != -1) node->m_nSide = -node->m_nSide;
    if (model.m_bExtendSide != 1) node->m_bExtendSide = node->m_bExtendSide ? 0 : 1;
  }
  for (POSITION pos = nodes.GetHeadPosition(); pos;) Add_Single_ByPoint(nodes.GetNext(pos), chosen);
  // Each node now belongs to the path or is already deleted, so only the pointers are dropped.
  nodes.RemoveAll();
  return true;
}

// ---------------------------------------------------------------- deleting

bool CCmdEditPath_ClearAngleEx::Delete_ByPoint() {
  DeleteList(m_listMarker);
  int found = -1;
  // The test also leaves the index of the clearing in found, which is used below for the node and
  // its slot.
  const Hit hit = LocateForEdit([&](CAcDbPath* p) { return (found = FindLiveClearAngle(p, m_ptPick, 0.0005, true)) >= 0; });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss) {
    SetMessage(kNoLiveClearAngle);
    return true;
  }
  CNode_ClearAngle* node = nullptr;
  if (!CCurveHelper::GetClearAngleNodeAt(m_pCurPath->m_listClearAngle, found, node) || node == nullptr) return true;
  // m_bDone separates clearings already built into the tracks, whose polylines must be mended,
  // from those set in this session, which exist only as a sub-path beside the track.
  if (node->m_bDone) Delete_Single_ByPoint_Calc(m_pCurPath, node, found);
  else Delete_Single_Preview(m_pCurPath, node, found);
  m_listMarker.AddTail(new AcGePoint3d(m_ptPick));
  return true;
}

void CCmdEditPath_ClearAngleEx::Delete_Single_Preview(CAcDbPath* path, CNode_ClearAngle* node, int index) {
  auto it = m_mapEnts.find(node);
  if (it != m_mapEnts.end()) {
    // Puts the ends of both neighbouring entities back on the corner, so they meet there again
    // once the clearing is gone.
    if (it->second.first) it->second.first->ResetEndPt(node->m_ptNode.x, node->m_ptNode.y);
    if (it->second.second) it->second.second->ResetStartPt(node->m_ptNode.x, node->m_ptNode.y);
    m_mapEnts.erase(it);
  }
  FreeSlot(path, index);
  // The node stays in the list as deleted; removing it would shift the later nodes against their
  // slots.
  node->m_bDelete = 1;
  SetMessage(kDeleted);
}

// Takes a clearing out of the finished tracks. Its stored sub-path is located as a run of
// vertices, then either cut out of the track that holds it or removed as a track of its own, and
// the neighbours are joined at the corner again. Nothing is changed until the track and both
// neighbouring entities are found; otherwise a message is set and false returned.
bool CCmdEditPath_ClearAngleEx::Delete_Single_ByPoint_Calc(CAcDbPath* path, CNode_ClearAngle* node, int index) {
  CGeEnt2dList chain;
  CCurveHelper::Trans_CurveListToEnt(chain, path->m_listClearAngleCurve[index], path->m_listClearAngleDir[index]);
  // The track and the vertex run s .. e that hold the sub-path.
  int t = -1, s = -1, e = -1;
  POSITION trackPos = nullptr;
  if (!chain.IsEmpty()) {
    const AcGePoint2d first = trackgen::StartPt(chain.GetHead());
    int i = 0;
    for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos && t < 0; ++i) {
      POSITION at = pos;
      AcDbPolyline* pl = &path->m_listTrack.GetNext(pos)->m_oPolyline;
      int start = 0;
      if (!CCurveHelper::FindPlineVertexFrom(AcGePoint3d(first.x, first.y, 0), start, 0, pl)) continue;
      int prev = start;
      bool all = true;
      for (POSITION cp = chain.GetHeadPosition(); cp && all;) {
        const AcGePoint2d end = trackgen::EndPt(chain.GetNext(cp));
        int v = 0;
        // Each end point is searched only behind the vertex found before, so the run keeps the
        // order of the sub-path even where a point occurs twice, as when a clearing comes back to
        // its corner.
        all = CCurveHelper::FindPlineVertexFrom(AcGePoint3d(end.x, end.y, 0), v, prev + 1, pl);
        prev = v;
      }
      if (!all) continue;
      t = i;
      s = start;
      e = prev;
      trackPos = at;
    }
  }
  const int count = static_cast<int>(chain.GetCount());
  DeleteList(chain);
  if (t < 0 || count == 0) {
    SetMessage(kCalcNotOnTrack);
    return false;
  }
  const int lists = TrackListCount(path);
  CGeEntPtrList* L = path->m_listTrackEnt;
  CGeEnt2d* entry = nullptr;
  CGeEnt2d* exit = nullptr;
  if (t < lists) {
    // Entity s - 1 ends at vertex s and entity e starts at vertex e. If a three-curve clearing
    // runs over vertices 5 to 8, its neighbours are entities 4 and 8. At a track's end the search
    // goes on in the next list and, if that is empty, in the one after it.
    if (s > 0) entry = EntAt(L[t], s - 1);
    else if (t > 0 && !L[t - 1].IsEmpty()) entry = L[t - 1].GetTail();
    else if (t > 1 && !L[t - 2].IsEmpty()) entry = L[t - 2].GetTail();
    if (e < static_cast<int>(L[t].GetCount())) exit = EntAt(L[t], e);
    else if (t + 1 < lists && !L[t + 1].IsEmpty()) exit = L[t + 1].GetHead();
    else if (t + 2 < lists && !L[t + 2].IsEmpty()) exit = L[t + 2].GetHead();
  }
  if (entry == nullptr || exit == nullptr) {
    SetMessage(kCalcNoInfo);
    return false;
  }
  const double cx = node->m_ptNode.x, cy = node->m_ptNode.y;
  CAcDbTrack* track = path->m_listTrack.GetAt(trackPos);
  // Part of a longer track: the inner vertices go, the start vertex moves to the corner, and the
  // entities between the neighbours are deleted. In the example of vertices 5 to 8, type 7 loses
  // vertices 6, 7 and 8 and entities 5, 6 and 7, so vertices and entities match again.
  if (node->m_bInTrack) {
    AcDbPolyline& pl = track->m_oPolyline;
    for (int r = InnerVertices(node->m_nType); r > 0 && s + 1 < static_cast<int>(pl.numVerts()); --r)
      pl.removeVertexAt(static_cast<unsigned>(s + 1));
    pl.setPointAt(static_cast<unsigned>(s), AcGePoint2d(cx, cy));
    entry->ResetEndPt(cx, cy);
    exit->ResetStartPt(cx, cy);
    // An arc whose end has moved has another bulge, so it is read after the reset. A polyline
    // keeps a segment's bulge at its first vertex: s - 1 for the segment arriving at the corner, s
    // for the one leaving.
    if (s > 0 && entry->m_nType == GE_KIND_ARC) pl.setBulgeAt(static_cast<unsigned>(s - 1), Bulge(entry));
    if (s + 1 < static_cast<int>(pl.numVerts()) && exit->m_nType == GE_KIND_ARC)
      pl.setBulgeAt(static_cast<unsigned>(s), Bulge(exit));
    CCurveHelper::DeleteEntRange(L[t], s, e - 1);
  } else {
    // The clearing is a track of its own. The positions of its neighbours are taken before it is
    // removed; they become null at the ends of the list.
    POSITION before = trackPos, after = trackPos;
    path->m_listTrack.GetPrev(before);
    path->m_listTrack.GetNext(after);
    if (node->m_nType >= 4 && node->m_nType <= 7) {
      entry->ResetEndPt(cx, cy);
      exit->ResetStartPt(cx, cy);
      if (before) {
        AcDbPolyline& pl = path->m_listTrack.GetAt(before)->m_oPolyline;
        const unsigned n = pl.numVerts();
        if (n > 0) pl.setPointAt(n - 1, AcGePoint2d(cx, cy));
        // The last of n vertices is n - 1, so the last segment keeps its bulge at n - 2.
        if (n > 1 && entry->m_nType == GE_KIND_ARC) pl.setBulgeAt(n - 2, Bulge(entry));
      }
      if (after) {
        AcDbPolyline& pl = path->m_listTrack.GetAt(after)->m_oPolyline;
        if (pl.numVerts() > 0) pl.setPointAt(0, AcGePoint2d(cx, cy));
        if (pl.numVerts() > 1 && exit->m_nType == GE_KIND_ARC) pl.setBulgeAt(0, Bulge(exit));
      }
    }
    path->m_listTrack.RemoveAt(trackPos);
    delete track;
    if (t < lists) {
      DeleteList(L[t]);
      // Closes the gap in the entity lists so that list k belongs to track k again. With 4 lists
      // and track 1 removed, list 2 moves to 1 and list 3 to 2, leaving 3. Only pointers move:
      // RemoveAll empties the source without deleting the entities.
      for (int k = t; k + 1 < lists; ++k) {
        L[k].AddTail(&L[k + 1]);
        L[k + 1].RemoveAll();
      }
      path->m_nTrackEntListCount = lists - 1;
    }
  }
  m_mapEnts.erase(node);
  FreeSlot(path, index);
  node->m_bDelete = 1;
  SetMessage(kDeleted);
  return true;
}

bool CCmdEditPath_ClearAngleEx::Delete_All() {
  const Hit hit = LocateForEdit([&](CAcDbPath* p) { return OnAnyTrack(p, m_ptPick); });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss) {
    SetMessage(kNoTrack);
    return true;
  }
  DeleteAll_ClearAngle(m_pCurPath);
  SetMessage(kDeletedAll);
  return true;
}

// The slots are freed while the count still tells how many there are, and the map entries erased
// while the nodes still exist. The tracks are then calculated without any clearing, and the entity
// lists built from the new tracks, as the old entities would no longer fit them.
void CCmdEditPath_ClearAngleEx::DeleteAll_ClearAngle(CAcDbPath* path) {
  for (int i = 0; i < UsedSlots(path); ++i) FreeSlot(path, i);
  for (POSITION pos = path->m_listClearAngle.GetHeadPosition(); pos;) m_mapEnts.erase(path->m_listClearAngle.GetNext(pos));
  CAcDbPathHelper3::Free_TrackEntLists(path);
  DeleteList(path->m_listClearAngle);
  path->Calc_Track();
  path->m_nClearAngleCount = 0;
  CAcDbPathHelper3::Trans_TracksToEntLists(path);
}

// ---------------------------------------------------------------- markers, Enter and Esc

void CCmdEditPath_ClearAngleEx::MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const {
  // Red where clearings are removed, green where they are set.
  colour = m_nMode == kDelete || m_nMode == kDeleteAll ? kRed : kGreen;
  for (POSITION pos = m_listMarker.GetHeadPosition(); pos;) {
    const AcGePoint3d* p = m_listMarker.GetNext(pos);
    points.emplace_back(p->x, p->y, 0.0);
  }
}

void CCmdEditPath_ClearAngleEx::DrawOverlay(CDC& dc) {
  if (!m_bBoxStarted) return;
  // Sorts the two corners, so the box is drawn properly whichever way it is dragged. The fifth
  // point repeats the first to close it.
  const double x1 = std::min(m_ptBox1.x, m_ptPick.x), x2 = std::max(m_ptBox1.x, m_ptPick.x);
  const double y1 = std::max(m_ptBox1.y, m_ptPick.y), y2 = std::min(m_ptBox1.y, m_ptPick.y);
  const double corners[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  CPen pen(PS_SOLID, 2, kBlue);
  CPen* old = dc.SelectObject(&pen);
  for (int i = 0; i < 5; ++i) {
    const ads_point world = {corners[i][0], corners[i][1], 0.0};
    CPoint pixel(0, 0);
    acedCoordFromWorldToPixel(0, world, pixel);
    if (i == 0) dc.MoveTo(pixel);
    else dc.LineTo(pixel);
  }
  // The old pen goes back before the local one is destroyed, as a pen must not be deleted while it
  // is selected.
  dc.SelectObject(old);
}

// The tracks are about to be replaced, so the data made from the old ones are dropped first. The
// nodes stay in the path for the new calculation.
void CCmdEditPath_ClearAngleEx::RegeneratePath(CAcDbPath* path) {
  FreeClearAngleData(path);
  path->Calc_TrackWithNodes();
}

// Gives the path back the clearings of the snapshot, whose lists are emptied by the moves. The
// session data go first, while the path's present nodes can still be looked up in the map, and the
// old slots are freed by the old count; only then may the count be overwritten.
void CCmdEditPath_ClearAngleEx::RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) {
  FreeClearAngleData(path);
  for (int i = 0; i < UsedSlots(path); ++i) FreeSlot(path, i);
  for (int i = 0; i < UsedSlots(snapshot); ++i) {
    CCurveHelper::MoveList_Curve(snapshot->m_listClearAngleCurve[i], path->m_listClearAngleCurve[i]);
    CCurveHelper::MoveList_Bool(snapshot->m_listClearAngleDir[i], path->m_listClearAngleDir[i]);
  }
  DeleteList(path->m_listClearAngle);
  CCurveHelper::MoveList_ClearAngle(snapshot->m_listClearAngle, path->m_listClearAngle);
  path->m_nClearAngleCount = snapshot->m_nClearAngleCount;
  path->m_bShowClearAngle = snapshot->m_bShowClearAngle;
  path->m_doClearAngleLimit = snapshot->m_doClearAngleLimit;
}
