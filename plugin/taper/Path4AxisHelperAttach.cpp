// CAcDbPath4AxisHelper: the finishing steps after the passes: the attached tracks that leave the
// main path at their insertion point and come back the same way, and the taper pause nodes with
// their display circles on both faces.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcutPrint.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/win/codec.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/PathEditHelper.h"
#include "plugin/path/PathLists.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"

// Finishes a computed path by adding attached tracks and by keeping pauses in step with the
// passes. Each attached track becomes an out-and-back pass inserted at the place where its lower
// chain starts. Pauses run both ways: Calc_TaperPauseNodes turns flags on passes into nodes with
// circles, and Calc_PausePoints puts recorded nodes back onto the passes, splitting a pass where
// the pause lies inside it. The node list and the two circle lists correspond by position, so
// entries are added and removed in all three together.
const char* const kTaperAttachNoPlace = "附属轨迹无法找到插入点，已经去除！ ";

namespace {
const char* const kAttachLabel = "附属轨迹";

// Frees its elements when it goes out of scope, which covers the early returns of
// Calc_AttachedTrack as well.
struct LocalChain {
  CGeEnt2dList list{10};
  ~LocalChain() { DeleteList_Ent(list); }
};
}  // namespace

// The count is read again after each track. With 3 tracks and the first removed, it drops to 2 and
// i stays 0; a failure that removes nothing still moves on.
void CAcDbPath4AxisHelper::Calc_AttachedTracks() {
  CAcDbPath4AxisNew* p = m_pPath;
  for (int i = 0; i < p->m_nAttachCount && i < CAcDbPath4AxisNew::kMaxAttach;) {
    const int before = p->m_nAttachCount;
    Calc_AttachedTrack(p->m_listAttachLower[i], p->m_listAttachUpper[i], i, p->m_ptAttachLower[i],
                       p->m_ptAttachUpper[i]);
    // A removed track lets the next one move into place i.
    if (p->m_nAttachCount == before) ++i;
  }
}

bool CAcDbPath4AxisHelper::Calc_AttachedTrack(CCurvePtrList& lower, CCurvePtrList& upper, int i,
                                              const AcGePoint3d& pb, const AcGePoint3d& pt) {
  if (lower.IsEmpty() && upper.IsEmpty()) return false;
  // An empty face pivots about its point.
  if (lower.IsEmpty()) FillPointLines(lower, pb, static_cast<int>(upper.GetCount()));
  // The point lines match the other face's number: 3 lower curves give 3 zero-length upper lines.
  if (upper.IsEmpty()) FillPointLines(upper, pt, static_cast<int>(lower.GetCount()));
  LocalChain btm, top;
  CCurveHelper::Trans_CurveListToEnt_Forward(btm.list, lower);
  CCurveHelper::Trans_CurveListToEnt_Forward(top.list, upper);
  if (btm.list.IsEmpty() || top.list.IsEmpty()) return false;
  if (btm.list.GetCount() != top.list.GetCount()) Match_ByLength(btm.list, top.list);
  double x, y;
  // The start of the lower chain alone decides where the pass is inserted; the upper chain is not
  // consulted.
  btm.list.GetHead()->GetStartPoint(x, y);
  CAcDbTrack4Axis* at = nullptr;
  POSITION atPos = nullptr;
  CAcDbPath4AxisNew* p = m_pPath;
  if (!CPathEditHelper::FindTrack4AxisAtPt(AcGePoint3d(x, y, 0.0), at, atPos, p->m_listTrack)) {
    AfxMessageBox(kTaperAttachNoPlace);
    // When called from Calc_AttachedTracks, lower and upper refer to the very lists that this call
    // empties and refills with the next track, so they must not be used after it.
    Remove_AttachedTrack(i);
    return false;
  }
  CAcDbTrack4Axis* pass = new CAcDbTrack4Axis;
  Calc_TrackNodeFromEntList(btm.list, top.list, m_zd_doh, pass->m_listTrackPoint);
  // The way back is made from a copy, because reversing the pass's own list would lose the way
  // out. Nodes A, B, C are followed by C, B, A, so the pass ends where it began.
  CTrack4AxisNodeList back(10);
  CCurveHelper::CopyList_Track4AxisNode(pass->m_listTrackPoint, back);
  CCurveHelper::ReverseList_Track4AxisNode(back);
  MoveTrack4AxisNodeList(back, pass->m_listTrackPoint);
  pass->m_oParam = p->m_oAttachTrackParam[i];
  // These settings must follow the assignment above, which overwrites the whole parameter block.
  pass->m_oParam.m_byPauseAtEnd = 0;
  // strncpy writes no terminator when it reaches its limit, so the zero fill guarantees one as
  // long as the field is longer than 31 bytes. The label's four characters take 8 bytes in GBK.
  std::memset(pass->m_oParam.m_szName, 0, sizeof pass->m_oParam.m_szName);
  std::strncpy(pass->m_oParam.m_szName, kes::Utf8ToGbk(kAttachLabel).c_str(), 31);
  if (g_pGlobalParam != nullptr && g_pGlobalParam->m_dwOemSkin == 2) pass->m_oParam.m_dwVFSpeed = 256;
  Set_PassGeometry(pass);
  pass->Calc_NodeTaper();
  if (atPos != nullptr)
    p->m_listTrack.InsertBefore(atPos, pass);
  else
    p->m_listTrack.AddTail(pass);
  return true;
}

// Deletes the curves of track i and closes the gap in all five parallel arrays. With 3 tracks and
// i = 0, places 1 and 2 move to 0 and 1. An index outside the clamped count changes nothing.
void CAcDbPath4AxisHelper::Remove_AttachedTrack(int i) {
  CAcDbPath4AxisNew* p = m_pPath;
  const int count = p->m_nAttachCount < CAcDbPath4AxisNew::kMaxAttach ? p->m_nAttachCount
                                                                       : CAcDbPath4AxisNew::kMaxAttach;
  if (i < 0 || i >= count) return;
  CCurveHelper::DeleteCurveList(p->m_listAttachLower[i]);
  CCurveHelper::DeleteCurveList(p->m_listAttachUpper[i]);
  for (int k = i; k + 1 < count; ++k) {
    CCurveHelper::MoveList_Curve(p->m_listAttachLower[k + 1], p->m_listAttachLower[k]);
    CCurveHelper::MoveList_Curve(p->m_listAttachUpper[k + 1], p->m_listAttachUpper[k]);
    p->m_ptAttachLower[k] = p->m_ptAttachLower[k + 1];
    p->m_ptAttachUpper[k] = p->m_ptAttachUpper[k + 1];
    p->m_oAttachTrackParam[k] = p->m_oAttachTrackParam[k + 1];
  }
  // Calc_AttachedTracks recognises the removal by this lower count and visits place i again.
  --p->m_nAttachCount;
}

// Appends n lines of zero length, so that a face without curves stands still at pt while the other
// one moves. The list takes over the new lines.
void CAcDbPath4AxisHelper::FillPointLines(CCurvePtrList& list, const AcGePoint3d& pt, int n) {
  for (int k = 0; k < n; ++k) list.AddTail(new AcDbLine(pt, pt));
}

// Empties all three lists together; clearing one alone would break their match by position.
void CAcDbPath4AxisHelper::Clear_TaperPauseNodes(CAcDbPath4AxisNew* path) {
  while (!path->m_listTaperPause.IsEmpty()) delete path->m_listTaperPause.RemoveHead();
  CCurveHelper::DeleteCurveList(path->m_listPauseCircleLower);
  CCurveHelper::DeleteCurveList(path->m_listPauseCircleUpper);
}

// Adds a node for each pass whose pause flag is exactly 1, leaving out the tail pass, so a path
// with one pass gets none. Nodes already present are kept, not replaced.
void CAcDbPath4AxisHelper::Calc_TaperPauseNodes(CTrack4AxisPtrList* passes, CAcDbPath4AxisNew* path) {
  if (passes == nullptr || path == nullptr || passes->IsEmpty()) return;
  POSITION last = passes->GetTailPosition();
  for (POSITION pos = passes->GetHeadPosition(); pos != nullptr && pos != last;) {
    CAcDbTrack4Axis* pass = passes->GetNext(pos);
    if (pass != nullptr && pass->m_oParam.m_byPauseAtEnd == 1) Add_TaperPauseNode(pass, path);
  }
}

// The pause sits at the pass's last node, with the lower point at height 0 and the upper at the
// path's height. If both step marks are set, the one for before the step wins.
void CAcDbPath4AxisHelper::Add_TaperPauseNode(CAcDbTrack4Axis* pass, CAcDbPath4AxisNew* path) {
  if (pass->m_listTrackPoint.IsEmpty()) return;
  const CAcDbTrack4AxisNode* t = pass->m_listTrackPoint.GetTail();
  CNode_TaperPause* node = new CNode_TaperPause;
  node->m_ptLower = AcGePoint3d(t->m_ptLower.x, t->m_ptLower.y, 0.0);
  node->m_ptUpper = AcGePoint3d(t->m_ptUpper.x, t->m_ptUpper.y, path->m_zd_doh);
  if (pass->m_bTaiJiePause_Before)
    node->m_bBeforeTaiJie = 1;
  else if (pass->m_bTaiJiePause_After)
    node->m_bAfterTaiJie = 1;
  const AcGeVector3d normal(0.0, 0.0, 1.0);
  path->m_listTaperPause.AddTail(node);
  path->m_listPauseCircleLower.AddTail(new AcDbCircle(node->m_ptLower, normal, path->m_doR_DisplayPause));
  path->m_listPauseCircleUpper.AddTail(new AcDbCircle(node->m_ptUpper, normal, path->m_doR_DisplayPause));
}

namespace {
const char* const kPauseBeforeStepLost = "\n台阶前暂停点计算失败，已经删除！";
const char* const kPauseLost = "\n计算暂停点失败，已经删除！";

// The mark is passed as a pointer to member, so one loop serves both step searches. Without a
// marked pass, out keeps its value.
bool FirstMarkedPass(CAcDbTrack4Axis*& out, CTrack4AxisPtrList& passes, BYTE CAcDbTrack4Axis::*mark) {
  for (POSITION pos = passes.GetHeadPosition(); pos != nullptr;) {
    CAcDbTrack4Axis* pass = passes.GetNext(pos);
    if (pass != nullptr && pass->*mark) {
      out = pass;
      return true;
    }
  }
  return false;
}

// A null position is ignored, which covers a circle list shorter than the node list. The item is
// fetched first because the position is no longer valid after RemoveAt.
template <class T>
void RemoveAndDelete(CList<T*, T*>& list, POSITION pos) {
  if (pos == nullptr) return;
  T* item = list.GetAt(pos);
  list.RemoveAt(pos);
  delete item;
}
}  // namespace

// Rebuilds the pause flags from the recorded nodes. Flags on all passes but the last are cleared
// first, so a pause whose node is gone does not survive; the last pass keeps its flag.
void CAcDbPath4AxisHelper::Calc_PausePoints() {
  CAcDbPath4AxisNew* p = m_pPath;
  if (p == nullptr) return;
  POSITION last = p->m_listTrack.GetTailPosition();
  for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos != nullptr && pos != last;) {
    CAcDbTrack4Axis* pass = p->m_listTrack.GetNext(pos);
    if (pass != nullptr) pass->m_oParam.m_byPauseAtEnd = 0;
  }
  POSITION pn = p->m_listTaperPause.GetHeadPosition();
  POSITION pl = p->m_listPauseCircleLower.GetHeadPosition();
  POSITION pu = p->m_listPauseCircleUpper.GetHeadPosition();
  while (pn != nullptr) {
    // The current positions are kept before GetNext moves on, so a failed entry can be removed at
    // the end of the round without disturbing the walk.
    const POSITION atN = pn, atL = pl, atU = pu;
    CNode_TaperPause* node = p->m_listTaperPause.GetNext(pn);
    if (pl != nullptr) p->m_listPauseCircleLower.GetNext(pl);
    if (pu != nullptr) p->m_listPauseCircleUpper.GetNext(pu);
    bool placed = false;
    const char* message = kPauseLost;
    // A node with a step mark is tied to the marked pass, not to coordinates, so its point and
    // circles are left alone.
    if (node->m_bBeforeTaiJie) {
      CAcDbTrack4Axis* pass = nullptr;
      placed = Find_TrackPauseBeforeTaiJie(pass, p->m_listTrack);
      if (placed) pass->m_oParam.m_byPauseAtEnd = 1;
      message = kPauseBeforeStepLost;
    } else if (node->m_bAfterTaiJie) {
      CAcDbTrack4Axis* pass = nullptr;
      placed = Find_TrackPauseAfterTaiJie(pass, p->m_listTrack);
      if (placed) pass->m_oParam.m_byPauseAtEnd = 1;
      message = kPauseBeforeStepLost;
    } else {
      placed = Insert_PausePoint(node, p);
      if (placed) {
        // Insert_PausePoint may have relocated the node, so the circles take over its present
        // points.
        if (atL != nullptr) static_cast<AcDbCircle*>(p->m_listPauseCircleLower.GetAt(atL))->setCenter(node->m_ptLower);
        if (atU != nullptr) static_cast<AcDbCircle*>(p->m_listPauseCircleUpper.GetAt(atU))->setCenter(node->m_ptUpper);
      }
    }
    if (placed) continue;
    acutPrintf("%s", message);
    // The node goes together with its circles, which keeps the later entries of the three lists
    // matched.
    RemoveAndDelete(p->m_listTaperPause, atN);
    RemoveAndDelete(p->m_listPauseCircleLower, atL);
    RemoveAndDelete(p->m_listPauseCircleUpper, atU);
  }
}

// Puts the pause on a pass: a hit without a node position means the pass already ends there and
// only needs its flag, any other hit splits the pass. On failure no pass is changed.
bool CAcDbPath4AxisHelper::Insert_PausePoint(CNode_TaperPause* node, CAcDbPath4AxisNew* path) {
  PauseSearchList hits(10);
  PauseSearchPoint* hit = nullptr;
  // Not on any pass as it stands: placed again from where it was recorded, then looked for once more.
  const bool found = Find_PauseSearchPoints(node, hits, path) ||
                     (Locate_PausePoint(node) && Find_PauseSearchPoints(node, hits, path));
  if (!found || !Select_PauseSearchPoint(hit, hits, path)) {
    DeleteList_SearchPoint(hits);
    return false;
  }
  CAcDbTrack4Axis* pass = hit->pass;
  if (hit->node != nullptr) {
    // The pause lies inside the pass: the part before it becomes a pass of its own that pauses
    // at its end, and both parts meet at the pause point.
    CAcDbTrack4Axis* head = CPathEditHelper::CloneTrack4AxisHeader(pass);
    head->m_byMark1 = pass->m_byMark1;
    head->m_byMark2 = pass->m_byMark2;
    head->m_nMarkWord1 = pass->m_nMarkWord1;
    head->m_nMarkWord2 = pass->m_nMarkWord2;
    head->m_byMark3 = pass->m_byMark3;
    head->m_byMark4 = pass->m_byMark4;
    head->m_byMark5 = pass->m_byMark5;
    head->m_byMark6 = pass->m_byMark6;
    head->m_byMark7 = pass->m_byMark7;
    head->m_byMark8 = pass->m_byMark8;
    // Only the front part gets the pause; the remaining part keeps the end flag it had.
    head->m_oParam.m_byPauseAtEnd = 1;
    CCurveHelper::MoveTrack4AxisNodesBefore(pass->m_listTrackPoint, head->m_listTrackPoint, hit->node);
    // With nodes A, B, C, D, a hit at C and the pause at P, the front part becomes A, B, P and the
    // rest P, C, D. Each list gets its own node object, since both delete what they hold.
    head->m_listTrackPoint.AddTail(NewTrackNode(node->m_ptLower, node->m_ptUpper, path->m_zd_doh));
    pass->m_listTrackPoint.AddHead(NewTrackNode(node->m_ptLower, node->m_ptUpper, path->m_zd_doh));
    path->m_listTrack.InsertBefore(hit->passPos, head);
  } else {
    pass->m_oParam.m_byPauseAtEnd = 1;
  }
  DeleteList_SearchPoint(hits);
  return true;
}

// Looks at the elements that follow the one with this id, up to the next id divisible by 100, and
// accepts runs of 1 to 5. For 3 elements it returns the second with mid true; for 4 it returns the
// second with mid false, and the caller takes that element's end, the joint between the second and
// third.
bool CAcDbPath4AxisHelper::Find_IdRunNode(CGeEnt2d*& element, bool& mid, int id, const CGeEnt2dList& chain) {
  if (chain.IsEmpty() || id < 0) return false;
  CGeEnt2d* base = nullptr;
  POSITION pos = nullptr;
  if (!CCurveHelper::FindNodeById_Pos(base, pos, id, chain) || pos == nullptr) return false;
  std::vector<CGeEnt2d*> run;
  // Steps over the base element itself, whose own id would otherwise end the run at once.
  chain.GetNext(pos);
  while (pos != nullptr) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e == nullptr || e->m_nID % 100 == 0) break;
    run.push_back(e);
  }
  const size_t n = run.size();
  if (n < 1 || n > 5) return false;
  element = run[(n - 1) / 2];
  mid = n % 2 == 1;
  return true;
}

// Recomputes the pause from the element ids and fractions recorded for each face. m_nAux picks the
// cut, and is checked against the array size before it is used as an index; with m_bFlag1 equal to
// 1 the one-time chains are used instead.
bool CAcDbPath4AxisHelper::Locate_PausePoint(CNode_TaperPause* node) {
  if (node == nullptr || node->m_nAux > m_GY_nTimes) return false;
  const int k = node->m_nAux;
  const CGeEnt2dList* chains[2] = {&m_listEntBtm_OneTime, &m_listEntTop_OneTime};
  if (node->m_bFlag1 != 1) {
    if (k < 0 || k >= kMaxCuts) return false;
    const bool main = node->m_bFlag2 == 1;
    chains[0] = main ? &m_listEntBtm_Cut[k] : &m_listEntBtm_TaiJie[k];
    chains[1] = main ? &m_listEntTop_Cut[k] : &m_listEntTop_TaiJie[k];
  }
  // Both points are gathered here first, so that a failure on the second face leaves the node
  // unchanged.
  AcGePoint2d at[2];
  for (int face = 0; face < 2; ++face) {
    const CGeEnt2dList& chain = *chains[face];
    const int id = node->EntId(face);
    const double t = node->Fraction(face);
    CGeEnt2d* e = nullptr;
    bool mid = false;
    // How the point is taken from the element found.
    enum { kAtFraction, kRunElement, kBaseEnd } take = kAtFraction;
    if (!node->OnBaseEnt(face)) {
      // A fraction within 0.001 of 1 means the element's end, where a run of following elements
      // may have been put in; the middle of that run is then used.
      if (std::fabs(t - 1.0) < 0.001 && Find_IdRunNode(e, mid, id, chain))
        take = kRunElement;
      else
        CCurveHelper::FindNodeById(e, id, chain);
    } else if (!CCurveHelper::FindNodeById(e, id, chain) && CCurveHelper::FindNodeById(e, id - id % 100, chain)) {
      // The recorded id is missing but its base is present: 1203 falls back to 1200, and the end
      // of that element is used.
      take = kBaseEnd;
    }
    if (e == nullptr) return false;
    if (take == kAtFraction)
      e->GetPtAtParam(at[face].x, at[face].y, t);
    else if (take == kRunElement && mid)
      e->GetMidPoint(at[face].x, at[face].y);
    else
      e->GetEndPoint(at[face].x, at[face].y);
  }
  // Only x and y are replaced; the heights stay as recorded.
  node->m_ptLower.x = at[0].x;
  node->m_ptLower.y = at[0].y;
  node->m_ptUpper.x = at[1].x;
  node->m_ptUpper.y = at[1].y;
  return true;
}

// Collects at most one hit per pass, with the pass's list position so that a new pass can be
// inserted before it. Both faces go into the same match, and hits are appended to what the list
// holds.
bool CAcDbPath4AxisHelper::Find_PauseSearchPoints(const CNode_TaperPause* node, PauseSearchList& hits,
                                                  CAcDbPath4AxisNew* path) {
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos != nullptr;) {
    const POSITION at = pos;
    CAcDbTrack4Axis* pass = path->m_listTrack.GetNext(pos);
    POSITION nodePos = nullptr;
    if (pass == nullptr ||
        !CCurveHelper::FindNodeAtPt(node->m_ptLower, node->m_bArcLower != 0, node->m_ptCenterLower, node->m_ptUpper,
                                    node->m_bArcUpper != 0, node->m_ptCenterUpper, nodePos, pass->m_listTrackPoint))
      continue;
    hits.AddTail(new PauseSearchPoint{pass, at, nodePos});
  }
  return !hits.IsEmpty();
}

bool CAcDbPath4AxisHelper::Find_TrackPauseBeforeTaiJie(CAcDbTrack4Axis*& out, CTrack4AxisPtrList& passes) {
  return FirstMarkedPass(out, passes, &CAcDbTrack4Axis::m_bTaiJiePause_Before);
}

bool CAcDbPath4AxisHelper::Find_TrackPauseAfterTaiJie(CAcDbTrack4Axis*& out, CTrack4AxisPtrList& passes) {
  return FirstMarkedPass(out, passes, &CAcDbTrack4Axis::m_bTaiJiePause_After);
}

// Without a hit at a pass end the first hit stays chosen, and at most five end hits are examined.
// For an inner hit, an end hit and an end hit with m_byMark4, the third is chosen and
// m_GY_bPauseAfterTaiJie is set. The result still belongs to hits and is valid only until that
// list is deleted.
bool CAcDbPath4AxisHelper::Select_PauseSearchPoint(PauseSearchPoint*& out, PauseSearchList& hits,
                                                   CAcDbPath4AxisNew* path) {
  out = nullptr;
  if (hits.IsEmpty()) return false;
  out = hits.GetHead();
  // Points at pass ends win; of those, one on a pass carrying a step mark takes that mark's pause.
  int ends = 0;
  PauseSearchPoint* firstEnd = nullptr;
  for (POSITION pos = hits.GetHeadPosition(); pos != nullptr && ends < 5;) {
    PauseSearchPoint* h = hits.GetNext(pos);
    if (h->node != nullptr) continue;
    ++ends;
    if (firstEnd == nullptr) {
      firstEnd = h;
      continue;
    }
    if (h->pass->m_byMark3) {
      firstEnd = h;
      path->m_GY_bPauseBeforeTaiJie = true;
    } else if (h->pass->m_byMark4) {
      firstEnd = h;
      path->m_GY_bPauseAfterTaiJie = true;
    }
  }
  if (firstEnd != nullptr) out = firstEnd;
  return true;
}

// Sets the heights itself, 0 below and h above, whatever z the points carry. The caller must put
// the node into a list that frees it.
CAcDbTrack4AxisNode* CAcDbPath4AxisHelper::NewTrackNode(const AcGePoint3d& lower, const AcGePoint3d& upper, double h) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  n->m_ptLower = AcGePoint3d(lower.x, lower.y, 0.0);
  n->m_ptUpper = AcGePoint3d(upper.x, upper.y, h);
  return n;
}

// Frees the hit records only; the passes they point to stay in the path's track list.
void CAcDbPath4AxisHelper::DeleteList_SearchPoint(PauseSearchList& hits) {
  while (!hits.IsEmpty()) delete hits.RemoveHead();
}
