/*
 * Draws an attached track onto a 4-axis path as two chains of lines, one on the lower and one on
 * the upper surface. RunCommand asks for an insertion point until FindAttachPath accepts it, then
 * collects or deletes points until Enter or Esc. Each chain is kept twice, as points in the jig
 * and as lines in the path's slot m_nAttach, and both must change together. The path stays open
 * from FindAttachPath until EndAttachEdit, so every exit in between must go through the latter. On
 * Enter, FinishAttach must run before it, while m_pCurPath is still set.
 */
#include "plugin/commands/edit/CmdEditTrack.h"

#include <cstring>

#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/commands/edit/CmdEditNodeJig.h"
#include "plugin/commands/edit/ScopedOsmode.h"
#include "plugin/params/dialogs/DlgEditParamAssis.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/path/PathEditHelper.h"
#include "plugin/path/PathLists.h"

namespace {
const char kInsertPrompt[] = "\n请输入附属轨迹的插入点:";
const char kInsertInvalid[] = "\n插入点无效，请从新选取！";
const char kSlotsFull[] = "\n当前轨迹的附属轨迹数量已经达到了数量上限!";
const char kAddLower[] = "\n[增加轨迹点_下表面] 请输入增加轨迹的第 %d 个点 <删除(D) / 增加上表面轨迹点(Enter)> :";
const char kAddUpper[] = "\n[增加轨迹点_上表面] 请输入增加轨迹的第 %d 个点 <删除(D) / 完成(Enter)> :";
const char kDeletePrompt[] = "\n[删除轨迹点_%s] 请选择需要删除的轨迹点 <增加(A) / 完成(Enter)> :";
const char kNoInsertDelete[] = "\n*不能删除插入点*";
const char kNoSuchPoint[] = "\n*此删除点无效*";
const char kDeleteFailed[] = "\n*删除此插入点失败*";
const char kRegenAll[] = "_regenall ";
constexpr int kOsmodeTrack = 63;  // end, mid, centre, node, quadrant, intersection
constexpr double kPointTol = 0.0001;
constexpr DWORD kLowerColour = 64000;
constexpr DWORD kUpperColour = 32896;

bool PtIsOnPassCurves(const CAcDbPath4AxisNew& p, const AcGePoint3d& pt, bool& lower) {
  // m_GY_nTimes is used as the index of the last pass, so 0 still searches one pass. A negative
  // value skips the passes, but the two single lists below are still searched.
  const int last = std::min(static_cast<int>(p.m_GY_nTimes), CAcDbPath4AxisNew::kMaxCuts - 1);
  for (int i = 0; i <= last; ++i) {
    // Lower curves are tested first, so a point on both surfaces' curves of a pass counts as
    // lower. The flag is written only when a curve is found.
    if (CCurveHelper::PtIsOnCurveList(pt, p.m_listPassLower[i]) ||
        CCurveHelper::PtIsOnCurveList(pt, p.m_listPassTaiJieLower[i])) {
      lower = true;
      return true;
    }
    if (CCurveHelper::PtIsOnCurveList(pt, p.m_listPassUpper[i]) ||
        CCurveHelper::PtIsOnCurveList(pt, p.m_listPassTaiJieUpper[i])) {
      lower = false;
      return true;
    }
  }
  if (CCurveHelper::PtIsOnCurveList(pt, p.m_listTaiJieOnceLower)) {
    lower = true;
    return true;
  }
  if (CCurveHelper::PtIsOnCurveList(pt, p.m_listTaiJieOnceUpper)) {
    lower = false;
    return true;
  }
  return false;
}
}  // namespace

// Starts in add mode on the lower surface. The height of 20 is only a start value; FindAttachPath
// replaces it with the path's own.
CCmdEditTrack::CCmdEditTrack()
    : m_pView(acedGetAcadDwgView()),
      m_nPathKind(0),
      m_pCurPath(nullptr),
      m_bAddMode(1),
      m_nDragStatus(kNormal),
      m_ptPick(0, 0, 0),
      m_pPtBtm(nullptr),
      m_pPtTop(nullptr),
      m_doHeight(20.0),
      m_nAttach(0),
      m_pAtTrack(nullptr),
      m_bLower(true) {}

CCmdEditTrack::~CCmdEditTrack() {
  // The path is still set only if the edit was not ended. Restoring must come before the deletions
  // below, because it moves the saved curves back into the path.
  if (m_pCurPath != nullptr) EndAttachEdit(true);
  DeleteList_Curve(m_listSavedBtm);
  DeleteList_Curve(m_listSavedTop);
  DeleteList(m_listPtBtm);
  DeleteList(m_listPtTop);
}

AcEdJig::DragStatus CCmdEditTrack::sampler() {
  setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                      kAcceptOtherInputString));
  // The status is kept in a member because the function itself returns kNoChange each time;
  // RunCommand reads it after drag().
  m_nDragStatus = acquirePoint(m_ptPick);
  std::vector<CCmdEditPath_NodeJig::Dot> dots;
  // The dots mark the last point of each chain, the one the next line starts from.
  if (m_pPtBtm != nullptr) dots.push_back({*m_pPtBtm, kLowerColour});
  if (m_pPtTop != nullptr) dots.push_back({*m_pPtTop, kUpperColour});
  CCmdEditPath_NodeJig::ShowDots(std::move(dots));
  return kNoChange;
}

bool CCmdEditTrack::update() { return true; }

AcDbEntity* CCmdEditTrack::entity() const { return m_pCurPath; }

// ---------------------------------------------------------------- the command

void CCmdEditTrack::RunCommand() {
  ScopedOsmode snap(kOsmodeTrack);
  // The insertion point.
  m_message = kInsertPrompt;
  for (;;) {
    setDispPrompt("%s", static_cast<const char*>(m_message));
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                        kAcceptOtherInputString));
    m_nDragStatus = acquirePoint(m_ptPick);
    // No path is held yet, so leaving here needs no EndAttachEdit.
    if (m_nDragStatus == kCancel) return;
    if (m_nDragStatus != kNormal) continue;
    bool lower = true;
    if (!FindAttachPath(m_ptPick, lower)) {
      if (m_message != kSlotsFull) m_message = kInsertInvalid;
      continue;
    }
    // A pick on an upper curve starts with the upper chain. The lower one then keeps just its
    // insertion point, and the first Enter in add mode finishes.
    m_bLower = lower;
    break;
  }
  m_message.Empty();
  for (;;) {
    // A pending message replaces the normal prompt for one round and is then cleared.
    if (!m_message.IsEmpty()) {
      setDispPrompt("%s", static_cast<const char*>(m_message));
      m_message.Empty();
    } else if (!m_bAddMode) {
      setDispPrompt(kDeletePrompt, m_bLower ? "下表面" : "上表面");
    } else if (m_bLower) {
      // The count includes the insertion point, so the first point the user adds is shown as
      // number 1.
      setDispPrompt(kAddLower, static_cast<int>(m_listPtBtm.GetCount()));
    } else {
      setDispPrompt(kAddUpper, static_cast<int>(m_listPtTop.GetCount()));
    }
    drag();
    if (m_nDragStatus == kCancel) {
      EndAttachEdit(true);
      return;
    }
    if (m_nDragStatus == kNull) {
      // Enter in add mode on the lower surface moves on to the upper one. In delete mode it
      // finishes at once, whichever surface is current.
      if (m_bAddMode && m_bLower) {
        m_bLower = false;
        continue;
      }
      FinishAttach();
      EndAttachEdit(false);
      // Posted after EndAttachEdit has closed the path.
      acedPostCommand(kRegenAll);
      return;
    }
    if (m_nDragStatus != kNormal) {
      ParseKeyword();
      continue;
    }
    if (!m_bAddMode) {
      DeletePoint(m_ptPick);
      continue;
    }
    // The pick's own height is dropped; each chain lies flat at the height of its surface.
    const double z = m_bLower ? 0.0 : m_doHeight;
    AcGePoint3d* pt = new AcGePoint3d(m_ptPick.x, m_ptPick.y, z);
    CCurveHelper::Point3dList& list = m_bLower ? m_listPtBtm : m_listPtTop;
    // Read before AddTail, since afterwards the tail is the new point itself.
    const AcGePoint3d* previous = list.IsEmpty() ? nullptr : list.GetTail();
    list.AddTail(pt);
    (m_bLower ? m_pPtBtm : m_pPtTop) = pt;
    if (previous != nullptr && list.GetCount() >= 2) AddAttachLine(*previous, *pt, m_bLower);
  }
}

// Changes only the mode. m_bLower stays as it is, so going back to adding continues the same
// chain. Unknown text leaves the mode alone and sets the message for the next prompt.
void CCmdEditTrack::ParseKeyword() {
  char text[256] = {0};
  acquireString(text, sizeof text);
  const std::string typed = NodeJig_NormaliseKeyword(text);
  if (typed == "A" || typed == "ADD")
    m_bAddMode = 1;
  else if (typed == "D" || typed == "DELETE")
    m_bAddMode = 0;
  else
    m_message = NodeJig_InvalidInputText();
}

// On true the path is left open for writing and highlighted, with the slot's curves saved;
// EndAttachEdit undoes this. On false a path that was found has been closed again and no edit has
// begun.
bool CCmdEditTrack::FindAttachPath(const AcGePoint3d& pt, bool& lower) {
  CAcDbPath4AxisNew* found = nullptr;
  CCmdEditPath_NodeJig::WalkModelSpace([&](AcDbEntity* e) {
    if (found != nullptr || e->isA() != CAcDbPath4AxisNew::desc()) return false;
    CAcDbPath4AxisNew* p = static_cast<CAcDbPath4AxisNew*>(e);
    if (!PtIsOnPassCurves(*p, pt, lower)) return false;
    found = p;
    return true;  // stays open
  });
  if (found == nullptr) return false;
  // Seven slots: a path that uses them all takes no further track.
  if (found->m_nAttachCount >= CAcDbPath4AxisNew::kMaxAttach || found->m_nAttachCount < 0) {
    found->close();
    m_message = kSlotsFull;
    return false;
  }
  // The track that begins at the insertion point gives its first node; a point no track holds is
  // no insertion point. Tracks are searched in the plane: a pick on an upper pass curve lies at
  // the upper surface's height.
  found->upgradeOpen();
  CAcDbTrack4Axis* track = nullptr;
  POSITION at = nullptr;
  const AcGePoint3d inPlane(pt.x, pt.y, 0.0);
  if (!CPathEditHelper::FindTrack4AxisAtPt(inPlane, track, at, found->m_listTrack) || track == nullptr ||
      track->m_listTrackPoint.IsEmpty()) {
    found->close();
    return false;
  }
  m_nPathKind = 3;
  m_pCurPath = found;
  m_pAtTrack = track;
  found->m_bShowAttach = true;
  m_doHeight = found->m_zd_doh;
  m_idPath = found->objectId();
  found->highlight();
  // Used slots are 0 to count - 1, so the count is the index of the next one: with two attached
  // tracks the new one goes into slot 2. The test above keeps it below kMaxAttach.
  m_nAttach = found->m_nAttachCount;
  // Copies for Esc, taken before any line is added to the slot.
  CCurveHelper::CopyList_Curve(found->m_listAttachLower[m_nAttach], m_listSavedBtm);
  CCurveHelper::CopyList_Curve(found->m_listAttachUpper[m_nAttach], m_listSavedTop);
  // Both chains begin at the track's first node, not at the picked point; the pick only chooses
  // the track.
  const CAcDbTrack4AxisNode* first = track->m_listTrackPoint.GetHead();
  const AcGePoint3d btm(first->m_ptLower.x, first->m_ptLower.y, 0.0);
  const AcGePoint3d top(first->m_ptUpper.x, first->m_ptUpper.y, m_doHeight);
  found->m_ptAttachLower[m_nAttach] = btm;
  found->m_ptAttachUpper[m_nAttach] = top;
  // The lists own these points; m_pPtBtm and m_pPtTop only point at the last element of each.
  m_pPtBtm = new AcGePoint3d(btm);
  m_pPtTop = new AcGePoint3d(top);
  m_listPtBtm.AddTail(m_pPtBtm);
  m_listPtTop.AddTail(m_pPtTop);
  return true;
}

void CCmdEditTrack::AddAttachLine(const AcGePoint3d& a, const AcGePoint3d& b, bool lower) {
  const double z = lower ? 0.0 : m_doHeight;
  // The line belongs to the path's slot list, and EndAttachEdit deletes it on a restore.
  AcDbLine* line = new AcDbLine(AcGePoint3d(a.x, a.y, z), AcGePoint3d(b.x, b.y, z));
  (lower ? m_pCurPath->m_listAttachLower : m_pCurPath->m_listAttachUpper)[m_nAttach].AddTail(line);
}

// The height counts in the distance, so a pick at height 0 does not find an upper point at height
// 20. Callers rely only on the result being negative when nothing matches.
int CCmdEditTrack::FindPointIndex(const AcGePoint3d& pt, const CCurveHelper::Point3dList& list) {
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i)
    if (list.GetNext(pos)->distanceTo(pt) <= kPointTol) return i;
  return -99;
}

// k is the index of the point to remove and also the 1-based number of the line ending there. With
// points P0 to P3 and k = 2, line P1-P2 is stretched to P3 and P2-P3 is deleted. Outside 1 to the
// line count nothing changes and the result is false.
bool CCmdEditTrack::DeleteAttachLine_At(CCurveHelper::CurveList& lines, int k) {
  const int m = static_cast<int>(lines.GetCount());
  if (m == 0 || k <= 0 || k > m) return false;
  // The last point has no following line, so its line is simply removed.
  if (k == m) {
    delete lines.RemoveTail();
    return true;
  }
  POSITION at = lines.FindIndex(k - 1);
  POSITION next = lines.FindIndex(k);
  AcDbCurve* kept = lines.GetAt(at);
  AcDbCurve* gone = lines.GetAt(next);
  AcGePoint3d end;
  gone->getEndPoint(end);
  if (kept->isA() == AcDbLine::desc()) static_cast<AcDbLine*>(kept)->setEndPoint(end);
  lines.RemoveAt(next);
  delete gone;
  return true;
}

// Searches the lower chain and then the upper one, whichever surface is being drawn. Index 0 is
// the insertion point, which both chains need as their start, so only indices from 1 are removed.
void CCmdEditTrack::DeletePoint(const AcGePoint3d& pt) {
  struct Chain {
    CCurveHelper::Point3dList* points;
    CCurveHelper::CurveList* lines;
    AcGePoint3d** last;
  };
  const Chain chains[2] = {{&m_listPtBtm, &m_pCurPath->m_listAttachLower[m_nAttach], &m_pPtBtm},
                           {&m_listPtTop, &m_pCurPath->m_listAttachUpper[m_nAttach], &m_pPtTop}};
  for (int c = 0; c < 2; ++c) {
    const Chain& chain = chains[c];
    const int index = FindPointIndex(pt, *chain.points);
    if (index >= 1) {
      // The line goes first: if that fails the point stays too, and points and lines still match.
      if (!DeleteAttachLine_At(*chain.lines, index)) {
        m_message = kDeleteFailed;
        return;
      }
      CCurveHelper::DeletePoint3dAt(*chain.points, index);
      *chain.last = chain.points->IsEmpty() ? nullptr : chain.points->GetTail();
      return;
    }
    if (index == 0) m_message = kNoInsertDelete;
    if (c == 1 && index < 0) m_message = kNoSuchPoint;
  }
}

void CCmdEditTrack::FinishAttach() {
  CAcDbPath4AxisNew* p = m_pCurPath;
  p->m_nAttachCount += 1;
  if (p->m_listAttachLower[m_nAttach].IsEmpty() && p->m_listAttachUpper[m_nAttach].IsEmpty()) return;
  // Limits the last pass index to the parameter array. With m_GY_nTimes at 3, passes 0 to 3 are
  // copied to the dialog and its cut count is 4.
  const int last = std::clamp(static_cast<int>(p->m_GY_nTimes), 0, CAcDbPath4AxisNew::kMaxCuts - 1);
  // The new track starts with the parameters of the track it is attached to, or with those of the
  // last pass if there is none.
  if (m_pAtTrack != nullptr)
    std::memcpy(static_cast<void*>(&p->m_oAttachTrackParam[m_nAttach]), &m_pAtTrack->m_oParam, sizeof(CTrackParam));
  else
    std::memcpy(static_cast<void*>(&p->m_oAttachTrackParam[m_nAttach]), &p->m_GY_oTrackParam[last], sizeof(CTrackParam));
  CDlgEditParamAssis dlg(IDD_EDIT_PARAM_ASSIS, nullptr);
  for (int i = 0; i <= last; ++i)
    std::memcpy(static_cast<void*>(&dlg.m_oTrackParam[i]), &p->m_GY_oTrackParam[i], sizeof(CTrackParam));
  dlg.m_nCutCount = last + 1;
  std::memcpy(static_cast<void*>(&dlg.m_oResult), &p->m_oAttachTrackParam[m_nAttach], sizeof(CTrackParam));
  dlg.m_nCurSel = 0;
  // Cancel keeps the parameters chosen above; the path is regenerated either way.
  if (dlg.DoModal() == IDOK)
    std::memcpy(static_cast<void*>(&p->m_oAttachTrackParam[m_nAttach]), &dlg.m_oResult, sizeof(CTrackParam));
  m_pAtTrack = nullptr;  // the regeneration deletes the tracks
  p->Calc_Track();
}

// With no current path this does nothing, so the destructor can follow a finished command.
// Restoring replaces the slot's lines with the saved ones; otherwise the saved copies are freed
// and the new lines stay.
void CCmdEditTrack::EndAttachEdit(bool restore) {
  CAcDbPath4AxisNew* p = m_pCurPath;
  if (p == nullptr) return;
  if (restore) {
    DeleteList_Curve(p->m_listAttachLower[m_nAttach]);
    DeleteList_Curve(p->m_listAttachUpper[m_nAttach]);
    CCurveHelper::MoveList_Curve(m_listSavedBtm, p->m_listAttachLower[m_nAttach]);
    CCurveHelper::MoveList_Curve(m_listSavedTop, p->m_listAttachUpper[m_nAttach]);
  } else {
    DeleteList_Curve(m_listSavedBtm);
    DeleteList_Curve(m_listSavedTop);
  }
  p->m_bShowAttach = false;
  p->unhighlight();
  p->close();
  m_pCurPath = nullptr;
  // These point into the two lists, so they are cleared before the points are deleted; sampler
  // would otherwise read freed memory.
  m_pPtBtm = m_pPtTop = nullptr;
  DeleteList(m_listPtBtm);
  DeleteList(m_listPtTop);
}
