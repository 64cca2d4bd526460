/*
 * Adds chains of open lines, arcs and polylines as grafts at picked points of a path's passes, and
 * deletes them one at a time or per path. Adding grows a chain from the picked curve, lets the
 * preview carry it with the cursor until a place on a pass is found, then stores a node and a copy
 * of the chain in the path. A graft lives in three places that must stay in step: node k of
 * m_listGraft, slot k of the path's curve and direction lists, and the preview group of that path.
 * Deleting also cuts a merged chain back out of the tracks.
 */
#include "plugin/commands/edit/CmdEditGraft.h"

#include <iterator>

#include "platform/cad/AcutPrint.h"
#include "plugin/commands/edit/DlgCmdEditGraftPoint.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/trackgen/PathHelper3.h"

namespace {
const char kLogName[] = "平面轨迹拼接";
// The order is fixed by BuildPrompt, which picks an entry by number: setting, deleting one,
// deleting all.
const char* const kPrompts[] = {
    "\n[设置拼接点] 请选择拼接图形 <删除(D)/ 全部删除(E)/ 完成(Enter)> :",
    "\n[删除拼接点] 请选择需要删除的拼接轨迹 <设置(A))/ 全部删除(E)>/ 完成(Enter)> :",
    "\n[删除全部拼接点] 请选择需要全部删除拼接点的轨迹 <设置(A)/ 删除(D)>/ 完成(Enter)> :",
};
const CCmdEditPath_NodeJig::Keyword kKeywords[] = {
    {"A", "ADD", CCmdEditPath_Graft::kAdd},
    {"D", "DELETE", CCmdEditPath_Graft::kDelete},
    {"E", "ERASE", CCmdEditPath_Graft::kDeleteAll},
};
const char kPlacePrompt[] = "\n请选择轨迹上的插入点: <反向(Enter)>";
const char kPickFailed[] = "\n选择拼接图形失败,请重新选择!";
const char kClosedChain[] = "\n选择了封闭图元链,非法!";
const char kInvalidPlace[] = "\n无效拼接点, 请重新选择!";
const char kNoGraft[] = "\n无效点, 请重新选择!";
const char kDeletedMerged[] = "\n成功删除此处拼接图形!";
const char kDeletedPlain[] = "\n成功删除此处拼接!";
const char kRunNotFound[] = "\nCCmdEditPath_ClearAngle::Delete_Single_ByPoint_Calc (...)点不在轨迹上!";
const char kNoTrack[] = "\n未选中任何轨迹!";
const char kDeletedAll[] = "\n成功删除当前轨迹的所有拼接轨迹点!";

AcGePoint3d StartOf(const AcDbCurve* c) {
  AcGePoint3d p;
  c->getStartPoint(p);
  return p;
}
AcGePoint3d EndOf(const AcDbCurve* c) {
  AcGePoint3d p;
  c->getEndPoint(p);
  return p;
}
// Clamps the count to 0..kGraftSlots, so loops over the slot arrays stay inside them even when the
// stored count is out of range.
int UsedSlots(const CAcDbPath* path) {
  const int n = path->m_nGraftCount;
  return n < 0 ? 0 : (n > CAcDbPath::kGraftSlots ? CAcDbPath::kGraftSlots : n);
}

double Dist2d(const AcGePoint3d& a, const AcGePoint3d& b) { return CCurveHelper::Distance2d(a.x, a.y, b.x, b.y); }

bool IsOnTracks(CAcDbPath* path, const AcGePoint3d& pt) {
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;)
    if (CCurveHelper::PtIsOnEntity(pt, &path->m_listTrack.GetNext(pos)->m_oPolyline)) return true;
  return false;
}

void FreeCurveSlot(CCurvePtrList& curves, CBoolPtrList& flags) {
  DeleteList(curves);
  DeleteList(flags);
}

// Chain slots k+1 .. used-1 move down by one; slot k must be empty.
void ShiftSlotsDown(CCurvePtrList* curves, CBoolPtrList* flags, int k, int used) {
  // Working upwards fills the gap without overwriting a chain still to be moved. With k = 1 and
  // used = 4, slot 2 moves to 1 and slot 3 to 2, which leaves slot 3 empty. The caller passes the
  // count from before the deletion, or the last chain would stay behind.
  for (int i = k; i + 1 < used; ++i) {
    CCurveHelper::MoveList_Curve(curves[i + 1], curves[i]);
    CCurveHelper::MoveList_Bool(flags[i + 1], flags[i]);
  }
}

// The first track polyline that holds the run's points as vertices in order; f the vertex of the
// run's start, l that of its last end.
AcDbPolyline* FindSpurInTracks(CAcDbPath* path, const CGeEnt2dList& run, int& f, int& l, POSITION& at) {
  if (run.IsEmpty()) return nullptr;
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the position of this track is kept first; the caller needs it to
    // remove the whole track. f, l and at mean something only when a polyline is returned.
    at = pos;
    AcDbPolyline* pline = &path->m_listTrack.GetNext(pos)->m_oPolyline;
    double sx = 0, sy = 0;
    run.GetHead()->GetStartPoint(sx, sy);
    int hit = 0;
    if (!CCurveHelper::FindPlineVertexFrom(AcGePoint3d(sx, sy, 0), hit, 0, pline)) continue;
    f = hit;
    bool all = true;
    for (POSITION e = run.GetHeadPosition(); e && all;) {
      double x = 0, y = 0;
      run.GetNext(e)->GetEndPoint(x, y);
      // Each search begins one vertex past the last hit, so a chain that runs out and back over
      // the same points matches its return leg at later vertices and not at the outward ones.
      all = CCurveHelper::FindPlineVertexFrom(AcGePoint3d(x, y, 0), hit, hit + 1, pline);
    }
    if (!all) continue;
    l = hit;
    return pline;
  }
  return nullptr;
}
}  // namespace

// The joining tolerance for chain ends comes from the global parameters, or is 0.0005 when these
// do not exist.
CCmdEditPath_Graft::CCmdEditPath_Graft()
    : CCmdEditPath_NodeJig(true),
      m_doTlrcContiguous(g_pGlobalParam != nullptr ? g_pGlobalParam->m_doTlrc_Contiguous : 0.0005),
      m_bPlacing(false),
      m_pDrag(nullptr),
      m_bShowPath(false) {}

CCmdEditPath_Graft::~CCmdEditPath_Graft() {
  for (CPathPtrList* list : {&m_listTouched, &m_listUntouched})
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      CAcDbPath* path = list->GetNext(pos);
      // The flag is a change to the path, so a path not open for write is upgraded first.
      if (!path->isWriteEnabled()) path->upgradeOpen();
      path->m_bShowGraft = false;
    }
  // The jig's entity pointer may be the preview deleted below, so it is cleared first.
  m_pDragEntity = nullptr;
  if (m_pDrag != nullptr) {
    // The chains this command put into the preview's slots are the command's own.
    for (int g = 0; g < CAcDbDrag::kMaxGroups; ++g)
      for (int l = 0; l < CAcDbDrag::kMaxListsPerGroup; ++l)
        FreeCurveSlot(m_pDrag->m_listGroupCurve[g][l], m_pDrag->m_listGroupDir[g][l]);
    delete m_pDrag;
    m_pDrag = nullptr;
  }
  DeleteList(m_listCandidate);
  ClearChain();
}

const char* CCmdEditPath_Graft::LogName() const { return kLogName; }

const char* CCmdEditPath_Graft::BuildPrompt() const {
  switch (m_nMode) {
    case kDelete: return kPrompts[1];
    case kDeleteAll: return kPrompts[2];
    default: return kPrompts[0];
  }
}

const CCmdEditPath_NodeJig::Keyword* CCmdEditPath_Graft::Keywords(int& count) const {
  count = static_cast<int>(std::size(kKeywords));
  return kKeywords;
}

bool CCmdEditPath_Graft::HandlePoint() {
  switch (m_nMode) {
    case kDelete: return DeleteGraft_ByPoint();
    case kDeleteAll: return DeleteGraft_All();
    default: return AddGraft_ByPoint();
  }
}

void CCmdEditPath_Graft::MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const {
  (void)points;
  colour = kGreen;
}

AcEdJig::DragStatus CCmdEditPath_Graft::sampler() {
  // When a path is only being shown, no point is asked for, so m_ptPick and m_nDragStatus are not
  // changed here.
  if (m_bShowPath) {
    entity();
    update();
    return kNoChange;
  }
  // Enter and typed strings must both be accepted: during placing, Enter turns the chain round and
  // a string is read as a keyword.
  setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                      kAcceptOtherInputString));
  setSpecialCursorType(kEntitySelectNoPersp);
  m_nDragStatus = acquirePoint(m_ptPick);
  // Moves the chain being placed to the cursor at each sample; m_bPlacing keeps this off while a
  // graft curve is being picked.
  if (m_bPlacing && m_pDrag != nullptr) m_pDrag->SetBasePoint(m_ptPick.x, m_ptPick.y);
  return kNoChange;
}

// The command keeps m_pDrag and deletes it in its destructor. Until this has run the pointer is
// null, which is why OnTouched and DiscardPlacing test it.
AcDbEntity* CCmdEditPath_Graft::CreateDragEntity() {
  m_pDrag = new CAcDbDrag();
  m_pDrag->m_nType = 0;
  m_pDrag->m_nColor = 2;
  return m_pDrag;
}

// Counts a polyline as closed by its flag or when its end vertices lie within 0.0001 of each
// other. Without the flag, two vertices or fewer count as open, and null gives false.
bool CCmdEditPath_Graft::IsPolylineClosed(const AcDbPolyline* pline) {
  if (pline == nullptr) return false;
  if (pline->isClosed()) return true;
  if (pline->numVerts() <= 2) return false;
  AcGePoint2d a, b;
  a = kesgeo::PlineVertex(*pline, 0);
  b = kesgeo::PlineVertex(*pline, pline->numVerts() - 1);
  return a.distanceTo(b) <= 0.0001;
}

void CCmdEditPath_Graft::CollectOther(AcDbEntity* entity) {
  AcRxClass* cls = entity->isA();
  // isA compares the exact class, so objects of derived classes are not taken.
  const bool candidate = cls == AcDbLine::desc() || cls == AcDbArc::desc() ||
                         (cls == AcDbPolyline::desc() && !IsPolylineClosed(AcDbPolyline::cast(entity)));
  if (!candidate) return;
  // The list holds clones owned by this command, so taking curves out or deleting them leaves the
  // drawing's entities alone.
  if (AcDbCurve* copy = AcDbCurve::cast(entity->clone())) m_listCandidate.AddTail(copy);
}

void CCmdEditPath_Graft::ClearChain() {
  DeleteList(m_listChain);
  DeleteList(m_listChainDir);
}

// Finds the first candidate with an end within the tolerance of p, the start being tested before
// the end. Where several curves meet at p, the order of the list decides. byStart tells that the
// curve leaves p in its own direction.
bool CCmdEditPath_Graft::FindChainNeighbour(const AcGePoint3d& p, POSITION& at, bool& byStart) const {
  const double t = m_doTlrcContiguous;
  for (POSITION pos = m_listCandidate.GetHeadPosition(); pos;) {
    POSITION here = pos;
    AcDbCurve* c = m_listCandidate.GetNext(pos);
    if (c->isKindOf(AcDbCircle::desc()) || c->isKindOf(AcDbEllipse::desc())) continue;
    const AcGePoint3d a = StartOf(c), b = EndOf(c);
    // A line or polyline whose two ends coincide within the tolerance would join the chain without
    // moving its free end on, so it is passed over.
    if (Dist2d(a, b) <= t && (c->isKindOf(AcDbLine::desc()) || c->isKindOf(AcDbPolyline::desc()))) continue;
    if (Dist2d(p, a) <= t) {
      at = here;
      byStart = true;
      return true;
    }
    if (Dist2d(p, b) <= t) {
      at = here;
      byStart = false;
      return true;
    }
  }
  return false;
}

// Grows the chain from the picked curve, first onwards from its end, then backwards from its
// start. Each curve taken leaves the candidates, so both loops must end and no curve is used
// twice.
int CCmdEditPath_Graft::PickGraftChain(const AcGePoint3d& pt) {
  AcDbCurve* first = nullptr;
  POSITION at = nullptr;
  if (!CCurveHelper::FindCurveAtPt(pt, first, at, m_listCandidate)) return kNoChain;
  m_listCandidate.RemoveAt(at);
  m_listChain.AddTail(first);
  m_listChainDir.AddTail(new bool(true));
  AcGePoint3d s = StartOf(first), e = EndOf(first);
  bool byStart = false;
  while (FindChainNeighbour(e, at, byStart)) {
    AcDbCurve* c = m_listCandidate.GetAt(at);
    m_listCandidate.RemoveAt(at);
    m_listChain.AddTail(c);
    m_listChainDir.AddTail(new bool(byStart));
    // The free end is now the far end of the added curve: its end if it was met by its start,
    // otherwise its start.
    e = byStart ? EndOf(c) : StartOf(c);
  }
  while (FindChainNeighbour(s, at, byStart)) {
    AcDbCurve* c = m_listCandidate.GetAt(at);
    m_listCandidate.RemoveAt(at);
    m_listChain.AddHead(c);
    // At the head the chain must run towards s, so the flag is the opposite of byStart. If the
    // first curve goes from (0,0) to (10,0) and a candidate from (0,0) to (0,5), the candidate
    // goes in front with false, and s becomes (0,5).
    m_listChainDir.AddHead(new bool(!byStart));
    s = byStart ? EndOf(c) : StartOf(c);
  }
  if (Dist2d(s, e) <= m_doTlrcContiguous) {
    ClearChain();
    return kClosedChain;
  }
  return kOpenChain;
}

// Tries the passes in ascending order and takes the first that holds the point, then the tab list,
// whose hits are reported as pass 0 with onTab set. On failure place is left unchanged.
bool CCmdEditPath_Graft::LocateOnPasses(const CGeEnt2dList* passes, const CGeEnt2dList& tab, const AcGePoint3d& pt,
                                        Place& place) {
  double x = 0, y = 0, t = 0;
  int index = 0;
  CGeEnt2d* element = nullptr;
  int pass = -1;
  bool onTab = false;
  for (int i = 0; i < kPasses && pass < 0; ++i)
    if (CCurveHelper::LocatePtOnEntList(pt.x, pt.y, x, y, element, index, t, &passes[i])) pass = i;
  if (pass < 0 && CCurveHelper::LocatePtOnEntList(pt.x, pt.y, x, y, element, index, t, &tab)) {
    pass = 0;
    onTab = true;
  }
  if (pass < 0 || element == nullptr) return false;
  place.pass = pass;
  place.onTab = onTab;
  place.index = index;
  place.param = t;
  // The id, index and parameter are kept instead of the element pointer, because the lists of an
  // untouched path are freed before the caller reads place.
  place.entId = element->m_nID;
  place.foot = AcGePoint3d(x, y, 0);
  return true;
}

bool CCmdEditPath_Graft::LocateGraftPoint(CAcDbPath* path, const AcGePoint3d& pt, Place& place) {
  const int slot = IndexOfTouched(path);
  if (slot >= 0) return LocateOnPasses(m_listPass[slot], m_listTaiJie[slot], pt, place);
  // An untouched path: its lists are built for the test and freed again; a hit touches it and
  // builds the same lists into its slot.
  CGeEnt2dList contour, passes[kPasses], tab;
  BuildPassListsInto(path, contour, passes, tab);
  const bool hit = LocateOnPasses(passes, tab, pt, place);
  DeleteList(contour);
  for (CGeEnt2dList& l : passes) DeleteList(l);
  DeleteList(tab);
  return hit;
}

// Drops the chain still on the cursor and its reversal, so the next one starts in its own
// direction. Chains already placed sit in the group lists and are not affected.
void CCmdEditPath_Graft::DiscardPlacing() {
  if (m_pDrag != nullptr) {
    DeleteList(m_pDrag->m_listCurve);
    DeleteList(m_pDrag->m_listDir);
    m_pDrag->m_bReverse = false;
  }
  m_bPlacing = false;
}

void CCmdEditPath_Graft::OnTouched(CAcDbPath* path) {
  if (m_pDrag == nullptr) return;
  const int a = m_nCurPath;
  const int used = UsedSlots(path);
  for (int i = 0; i < used; ++i) {
    // The preview gets copies, as the path and the preview each free their own chains. The group
    // number is the path's slot m_nCurPath, and list i matches the path's graft slot i.
    CCurveHelper::CopyList_Curve(path->m_listGraftCurve[i], m_pDrag->m_listGroupCurve[a][i]);
    CCurveHelper::CopyList_Bool(path->m_listGraftDir[i], m_pDrag->m_listGroupDir[a][i]);
  }
  m_pDrag->m_nGroupCount = m_nPathCount;
  m_pDrag->m_nCurGroup = a;
  m_pDrag->m_nListCount[a] = used;
}

bool CCmdEditPath_Graft::AddGraft_ByPoint() {
  const int picked = PickGraftChain(m_ptPick);
  if (picked == kClosedChain) {
    acutPrintf("%s", kClosedChain);
    return true;
  }
  if (picked == kNoChain || m_listChain.IsEmpty()) {
    acutPrintf("%s", kPickFailed);
    return true;
  }
  // The chain as elements, then as the preview's chain being placed.
  CGeEnt2dList elements;
  CCurveHelper::Trans_CurveListToEnt(elements, m_listChain, m_listChainDir);
  ClearChain();
  // Clears what an earlier placing left in the preview before the new chain is written there.
  DiscardPlacing();
  CCurveHelper::Trans_EntToCurve(m_pDrag->m_listCurve, m_pDrag->m_listDir, 0.0, elements);
  DeleteList(elements);
  m_pDragEntity = m_pDrag;
  m_bPlacing = true;

  Place place;
  for (;;) {
    acutPrintf("%s", kPlacePrompt);
    drag();
    if (m_nDragStatus == kCancel) {
      DiscardPlacing();
      return false;
    }
    if (m_nDragStatus == kNull) {
      // The chain turns round at its next draw, its other end meeting the cursor.
      m_pDrag->m_bReverse = true;
      continue;
    }
    // Any other input ends this placing: the keyword is read and the chain dropped, with the
    // preview put back as the jig's entity.
    if (m_nDragStatus != kNormal) {
      ParseKeyword();
      DiscardPlacing();
      m_pDragEntity = m_pDrag;
      return true;
    }
    const AcGePoint3d pick = m_ptPick;
    const Hit hit = LocatePath([&](CAcDbPath* p) { return LocateGraftPoint(p, pick, place); });
    if (hit == Hit::kFull) continue;
    // A path holds ten graft chains at most.
    if (hit == Hit::kMiss || m_pCurPath->m_nGraftCount >= CAcDbPath::kGraftSlots) {
      SetMessage(kInvalidPlace);
      continue;
    }
    break;
  }
  CAcDbPath* path = m_pCurPath;
  path->m_bShowGraft = true;
  // Taken before the count goes up: the new node is added at the tail as number k, so its chain
  // must go into slot k.
  const int k = path->m_nGraftCount;
  m_ptPick = place.foot;
  m_pDrag->MoveToPoint(place.foot.x, place.foot.y);

  CDlgCmdEditGraftPoint dlg;
  // The dialog offers one choice more than m_GY_nTimes; with a value of 2 the choices are 0, 1 and
  // 2.
  dlg.m_nCutCount = path->m_GY_nTimes + 1;
  dlg.m_nCutSel = 0;
  if (dlg.DoModal() != IDOK) {
    DiscardPlacing();
    return false;
  }
  CNode_Graft* node = new CNode_Graft();
  node->m_ptNode = place.foot;
  node->m_nPass = place.pass;
  node->m_bInTrack = dlg.m_bTrackOrigin;
  node->m_nParamIndex = dlg.m_nCutSel;
  node->m_bDone = 0;
  node->m_oTrackParam = path->TrackParam(dlg.m_nCutSel);
  node->m_nEntIndex = place.index;
  node->m_doParam = place.param;
  node->m_bOnTaiJie = place.onTab ? 1 : 0;
  // An id that is not a multiple of 100 marks an inserted element, which gets no reference point.
  // So 301 only sets the flag, while 300 looks up the contour element with the same index and
  // stores its point at the same parameter in m_ptRef.
  if (place.entId % 100 != 0) {
    node->m_bInsertedEnt = 1;
  } else {
    CGeEnt2d* ref = nullptr;
    if (!CCurveHelper::GetEntAt(m_listContour[m_nCurPath], place.index, ref) || ref == nullptr) {
      delete node;
      DiscardPlacing();
      return false;
    }
    double cx = 0, cy = 0;
    ref->GetPtAtParam(cx, cy, place.param);
    node->m_ptRef = AcGePoint3d(cx, cy, 0);
  }
  node->m_nEntId = place.entId;
  path->m_listGraft.AddTail(node);
  path->m_nGraftCount += 1;
  m_bPlacing = false;

  // The path keeps a copy of the chain at the graft point; the preview keeps the chain in the
  // path's display slot.
  m_pDrag->m_nGroupCount = m_nPathCount;
  m_pDrag->m_nCurGroup = m_nCurPath;
  m_pDrag->m_nListCount[m_nCurPath] = path->m_nGraftCount;
  // The copy has to come before the move, which empties m_listCurve and m_listDir.
  CCurveHelper::CopyList_Curve(m_pDrag->m_listCurve, path->m_listGraftCurve[k]);
  CCurveHelper::CopyList_Bool(m_pDrag->m_listDir, path->m_listGraftDir[k]);
  CCurveHelper::MoveList_Curve(m_pDrag->m_listCurve, m_pDrag->m_listGroupCurve[m_nCurPath][k]);
  CCurveHelper::MoveList_Bool(m_pDrag->m_listDir, m_pDrag->m_listGroupDir[m_nCurPath][k]);
  m_pDragEntity = m_pDrag;
  return true;
}

// Returns the slot of the first graft whose node lies within 0.0005 of the point or whose chain
// passes through it, or -1. Nodes and slots are walked with one counter, which relies on both
// having the same order.
int CCmdEditPath_Graft::FindGraftAtPt(const CAcDbPath* path, const AcGePoint3d& pt) {
  int k = 0;
  for (POSITION pos = path->m_listGraft.GetHeadPosition(); pos && k < CAcDbPath::kGraftSlots; ++k) {
    const CNode_Graft* node = path->m_listGraft.GetNext(pos);
    if (k >= path->m_nGraftCount) break;
    if (Dist2d(node->m_ptNode, pt) <= 0.0005) return k;
    if (CCurveHelper::PtIsOnCurveList(pt, path->m_listGraftCurve[k])) return k;
  }
  return -1;
}

void CCmdEditPath_Graft::DeleteGraftNode(CAcDbPath* path, int k) {
  POSITION at = path->m_listGraft.FindIndex(k);
  if (at == nullptr) return;
  CNode_Graft* node = path->m_listGraft.GetAt(at);
  if (node->m_bDone) {
    // The merged chain runs out and back in a track.
    CGeEnt2dList run, back;
    // Rebuilds the run as it lies in the track: a chain of two curves gives four elements, two out
    // and two back, ending where it started.
    CCurveHelper::Trans_CurveListToEnt(run, path->m_listGraftCurve[k], path->m_listGraftDir[k]);
    CCurveHelper::CopyList_Ent(run, back);
    CCurveHelper::ReverseEntList(back);
    while (!back.IsEmpty()) run.AddTail(back.RemoveHead());
    int f = 0, l = 0;
    POSITION trackAt = nullptr;
    AcDbPolyline* pline = FindSpurInTracks(path, run, f, l, trackAt);
    DeleteList(run);
    if (pline == nullptr) {
      SetMessage(kRunNotFound);
    } else {
      if (node->m_bInTrack) {
        // A vertex's bulge shapes the segment that follows it, so f must take over the bulge of l
        // for the track to go on unchanged. With f = 3 and l = 7, vertices 7 to 4 are removed,
        // from the top so that the lower indices stay valid, and vertex 3 gets the old bulge of 7.
        double bulge = kesgeo::PlineBulge(*pline, l);
        for (int v = l; v > f; --v) pline->removeVertexAt(v);
        pline->setBulgeAt(f, bulge);
      } else {
        // Here the merged chain is a track of its own, so the whole track goes.
        delete path->m_listTrack.GetAt(trackAt);
        path->m_listTrack.RemoveAt(trackAt);
      }
      SetMessage(kDeletedMerged);
    }
  } else {
    SetMessage(kDeletedPlain);
  }
  // Read before the count goes down, since the shift needs the old number of slots.
  const int used = UsedSlots(path);
  FreeCurveSlot(path->m_listGraftCurve[k], path->m_listGraftDir[k]);
  ShiftSlotsDown(path->m_listGraftCurve, path->m_listGraftDir, k, used);
  path->m_nGraftCount -= 1;
  delete node;
  path->m_listGraft.RemoveAt(at);
}

bool CCmdEditPath_Graft::DeleteGraft_ByPoint() {
  int k = -1;
  const Hit hit = LocatePath([&](CAcDbPath* p) { return (k = FindGraftAtPt(p, m_ptPick)) >= 0; });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss || k < 0) {
    SetMessage(kNoGraft);
    return true;
  }
  DeleteGraftNode(m_pCurPath, k);
  // The preview's chains of this path under the pick go too.
  const int a = m_nCurPath;
  // i stays where it is after a removal, because the next chain has moved into that slot and still
  // has to be tested.
  for (int i = 0; i < m_pDrag->m_nListCount[a];) {
    if (!CCurveHelper::PtIsOnCurveList(m_ptPick, m_pDrag->m_listGroupCurve[a][i])) {
      ++i;
      continue;
    }
    FreeCurveSlot(m_pDrag->m_listGroupCurve[a][i], m_pDrag->m_listGroupDir[a][i]);
    ShiftSlotsDown(m_pDrag->m_listGroupCurve[a], m_pDrag->m_listGroupDir[a], i, m_pDrag->m_nListCount[a]);
    m_pDrag->m_nListCount[a] -= 1;
  }
  ShowPathOnce();
  return true;
}

void CCmdEditPath_Graft::ClearDragSlot(int slot) {
  for (int l = 0; l < CAcDbDrag::kMaxListsPerGroup; ++l)
    FreeCurveSlot(m_pDrag->m_listGroupCurve[slot][l], m_pDrag->m_listGroupDir[slot][l]);
  m_pDrag->m_nListCount[slot] = 0;
}

bool CCmdEditPath_Graft::DeleteGraft_All() {
  // Any point on one of the path's tracks selects it; the pick need not be on a graft.
  const Hit hit = LocatePath([&](CAcDbPath* p) { return IsOnTracks(p, m_ptPick); });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss) {
    SetMessage(kNoTrack);
    return true;
  }
  // The nodes go first, so the recalculated tracks are not built from them.
  m_pCurPath->DeleteGraftNodes();
  m_pCurPath->Calc_Track();
  ClearDragSlot(m_nCurPath);
  ShowPathOnce();
  SetMessage(kDeletedAll);
  return true;
}

// Makes the path itself the jig's entity for one drag, with m_bShowPath telling sampler to redraw
// without asking for a point. The preview must be put back afterwards, as the next pick draws it.
void CCmdEditPath_Graft::ShowPathOnce() {
  m_pDragEntity = m_pCurPath;
  m_bShowPath = true;
  drag();
  m_bShowPath = false;
  m_pDragEntity = m_pDrag;
}

void CCmdEditPath_Graft::RegeneratePath(CAcDbPath* path) {
  // The corner phase fills its work lists again.
  CAcDbPathHelper3::Free_TrackEntLists(path);
  CAcDbPathHelper3::Free_ClearAnglePoints(path);
  path->Calc_TrackWithNodes();
}

void CCmdEditPath_Graft::RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) {
  path->DeleteGraftNodes();
  while (!snapshot->m_listGraft.IsEmpty()) path->m_listGraft.AddTail(snapshot->m_listGraft.RemoveHead());
  // Goes through all slots and not just the used ones, so chains added after the snapshot are
  // freed too.
  for (int i = 0; i < CAcDbPath::kGraftSlots; ++i) {
    FreeCurveSlot(path->m_listGraftCurve[i], path->m_listGraftDir[i]);
    CCurveHelper::MoveList_Curve(snapshot->m_listGraftCurve[i], path->m_listGraftCurve[i]);
    CCurveHelper::MoveList_Bool(snapshot->m_listGraftDir[i], path->m_listGraftDir[i]);
  }
  path->m_nGraftCount = snapshot->m_nGraftCount;
}
