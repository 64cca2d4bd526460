/*
 * Runs an input loop that adds and deletes sync lines on taper paths. The first pick on a path
 * gives it a slot, whose number is also its position in m_listTouched: the slot takes over the
 * path's records as a working list and keeps copies for a cancel. Picks then change the working
 * list, the path's display lines and the coloured markers together, while the path's own record
 * list stays empty. Null input writes the working lists back and recalculates the paths; cancel
 * puts the copies back. Touched paths stay open until the destructor closes them.
 */
#include "plugin/commands/edit/CmdEditSyncLine.h"

#include <cmath>

#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/commands/edit/CmdEditNodeJig.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/core/UsageLog.h"
#include "plugin/path/PathLists.h"

using kessync::SyncEnd;

namespace {
const char kNoPath[] = "\n系统未检测到可用的上下异形锥度轨迹，已退出！";
const char kSameSurface[] = "\n同步线2端必须在不同表面，请重新选择:";
const char kOtherTouched[] = "\n此点与前一点不在同一锥度轨迹上，请重新选择:";
const char kOtherUntouched[] = "\n此点与前一点不在同一个锥度轨迹上，请重新选择:";
const char kBadEnd[] = "\n当前同步线端点非法, 请重新选择:";
const char kAdded[] = "\n成功添加同步线!";
const char kNoSync[] = "\n无效同步线, 请重新选择:";
const char kDeleted[] = "\n成功删除同步线!";
const char kAllDeleted[] = "\n成功删除当前轨迹的所有同步线!";
const char kDisplayMissing[] = "CCmdEditSyncLine::DeleteSync_Single(...)未搜索到同步点图元！";
const char kRegenAll[] = "_regenall ";
const char kPromptAdd1[] = "\n[增加同步线] 请选择同步线的第 1 个端点 <删除(D) / 全部删除(E)> :";
const char kPromptAdd2[] = "\n[增加同步线] 请选择同步线的第 2 个端点 <删除(D) / 全部删除(E)> :";
const char kPromptDelete[] = "\n[删除同步线] 请选择需要删除的同步线 <增加(A) / 全部删除(E)> :";
const char kPromptDeleteAll[] = "\n[全部删除同步线] 请选择需要删除同步线的异形锥度轨迹 <增加(A) / 删除(D)> :";
constexpr double kRecordTol = 0.0001;
constexpr double kMarkerTol = 0.0005;
constexpr double kOnLineTol = 0.001;

enum Outcome { kExit = 1, kSuccess = 2 };

struct KeywordRow {
  const char* shortWord;
  const char* longWord;
  int mode;
};
const KeywordRow kKeywords[] = {
    {"A", "ADD", CCmdEditSyncLine::kAdd},
    {"D", "DELETE", CCmdEditSyncLine::kDelete},
    {"E", "ERASE", CCmdEditSyncLine::kDeleteAll},
};

// The exact class is compared first, so the cast behind && is only reached for an object of that
// class.
bool IsDifferentContourPath(const AcDbEntity* e) {
  return e->isA() == CAcDbPath4AxisNew::desc() &&
         static_cast<const CAcDbPath4AxisNew*>(e)->m_nTaperType == kTaperDifferentContour;
}

// Writing the flag needs the path open for writing. A touched path is that already, so the upgrade
// is skipped for it.
void SetSnapTrack(CAcDbPath4AxisNew* path, bool on) {
  if (!path->isWriteEnabled()) path->upgradeOpen();
  path->m_bOsnapPass = on;
}

// On the display line in space: the two distances to its ends add up to its length and each is
// shorter than it.
bool PtIsOnLine3d(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const double d1 = p.distanceTo(a), d2 = p.distanceTo(b), length = a.distanceTo(b);
  return std::fabs(d1 + d2 - length) <= kOnLineTol && length > d1 && length > d2;
}

// Entries that are null or give no end points are skipped but still counted, so the result is a
// true list position that HandleDelete can pass to FindIndex.
int DisplayLineAt(const CAcDbPath4AxisNew& path, const AcGePoint3d& p) {
  int i = 0;
  for (POSITION pos = path.m_listSyncLineEnt.GetHeadPosition(); pos != nullptr; ++i) {
    AcDbCurve* c = path.m_listSyncLineEnt.GetNext(pos);
    AcGePoint3d a, b;
    if (c == nullptr || c->getStartPoint(a) != Acad::eOk || c->getEndPoint(b) != Acad::eOk) continue;
    if (PtIsOnLine3d(p, a, b)) return i;
  }
  return -1;
}

// The lower contour lies at height zero; only the upper end carries a height of its own.
AcGePoint3d LowerPt(const CSyncLine& s) { return AcGePoint3d(s.m_ptLower[0], s.m_ptLower[1], 0.0); }
AcGePoint3d UpperPt(const CSyncLine& s) { return AcGePoint3d(s.m_ptUpper[0], s.m_ptUpper[1], s.m_doUpperZ); }

void FreeEnts(CGeEnt2dList& list) { DeleteList(list); }
}  // namespace

// Frees the contours of a path that was not given a slot. Touch empties both lists when it takes
// them over, so nothing is freed twice. The path itself is not closed here; that is the task of
// ReleaseFound.
CCmdEditSyncLine::Found::~Found() {
  FreeEnts(btm);
  FreeEnts(top);
}

CCmdEditSyncLine::CCmdEditSyncLine()
    : m_pView(acedGetAcadDwgView()),
      m_nDragStatus(kNormal),
      m_ptPick(0, 0, 0),
      m_nMode(kAdd),
      m_nPathCount(0),
      m_nCurPath(0),
      m_pCurPath(nullptr),
      m_nColorAdd(2),
      m_nColorDel(250),
      m_bStop(false),
      m_nPicks(0),
      m_bHasEnd{false, false},
      m_pFirstPath(nullptr) {}

CCmdEditSyncLine::~CCmdEditSyncLine() {
  // Touched paths get their track snap back, are unhighlighted and closed; then every other path.
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos != nullptr;) {
    CAcDbPath4AxisNew* path = m_listTouched.GetNext(pos);
    SetSnapTrack(path, true);
    path->unhighlight();
    path->close();
  }
  m_listTouched.RemoveAll();
  SetSnapTrack_All(true);
  // Runs over all slots, as the lists of unused ones are empty. After a cancel the saved lists are
  // empty too, because RestoreTouched handed their contents to the paths; after Enter they still
  // own their copies.
  for (int k = 0; k < kMaxPaths; ++k) {
    FreeEnts(m_listEntBtm[k]);
    FreeEnts(m_listEntTop[k]);
    DeleteList_SyncLine(m_listSyncWork[k]);
    DeleteList_SyncLine(m_listSyncSaved[k]);
    DeleteList_Curve(m_listDisplaySaved[k]);
  }
}

// The status is kept for RunCommand to act on. Returning kNoChange tells the jig that nothing
// needs redrawing, whatever was entered.
AcEdJig::DragStatus CCmdEditSyncLine::sampler() {
  setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                      kAcceptOtherInputString));
  setSpecialCursorType(kEntitySelectNoPersp);
  m_nDragStatus = acquirePoint(m_ptPick);
  return kNoChange;
}

bool CCmdEditSyncLine::update() { return true; }

// Null until the first Touch, which is why ReadInput does not start a drag before a slot is in
// use.
AcDbEntity* CCmdEditSyncLine::entity() const { return m_pCurPath; }

// ---------------------------------------------------------------- the command

void CCmdEditSyncLine::RunCommand() {
  if (!HasDifferentContourPath()) {
    LogOutcome(kExit);
    acutPrintf("%s", kNoPath);
    return;
  }
  // m_bStop is tested before ReadInput, so a handler that sets it ends the loop without another
  // prompt, on the same way out as a cancel.
  for (;;) {
    if (m_bStop || !ReadInput()) {
      LogOutcome(kExit);
      EraseMarkLines();
      RestoreTouched();
      return;
    }
    // The order matters: the paths' own record lists have been empty since Touch, so the working
    // lists must be written back before Calc_Track runs. The posted command is queued and runs
    // after this one has returned.
    if (m_nDragStatus == kNull) {
      EraseMarkLines();
      WriteSync_ToPaths();
      const bool allKept = RegenerateTouched();
      SetSnapTrack_All(true);
      acedPostCommand(kRegenAll);
      if (m_pView != nullptr) m_pView->InvalidateRect(nullptr, TRUE);
      LogOutcome(allKept ? kSuccess : kExit);
      return;
    }
    if (m_nDragStatus != kNormal) {
      ParseKeyword();
    } else if (m_nMode == kAdd) {
      HandleAdd();
    } else if (m_nMode == kDelete) {
      HandleDelete();
    } else {
      HandleDeleteAll();
    }
    // In this class a message is left by a refused input, which is answered through the next
    // prompt; the other steps repaint the view.
    if (m_message.empty() && m_pView != nullptr) m_pView->InvalidateRect(nullptr, TRUE);
  }
}

void CCmdEditSyncLine::LogOutcome(int outcome) { LogUsage_EditSyncLine(outcome); }

// A first end survives a change of mode, so returning to add mode asks for the second end again.
const char* CCmdEditSyncLine::ModePrompt() const {
  if (m_nMode == kDelete) return kPromptDelete;
  if (m_nMode == kDeleteAll) return kPromptDeleteAll;
  return m_nPicks == 0 ? kPromptAdd1 : kPromptAdd2;
}

// One input with the prompt of the mode or the message of the step before; false on Esc.
bool CCmdEditSyncLine::ReadInput() {
  // A message replaces the mode prompt for one input and is then dropped.
  setDispPrompt("%s", m_message.empty() ? ModePrompt() : m_message.c_str());
  m_message.clear();
  if (m_nPathCount == 0) {
    // Nothing to drag yet: the point is read directly with the sampler's controls.
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                        kAcceptOtherInputString));
    m_nDragStatus = acquirePoint(m_ptPick);
  } else {
    drag();
  }
  // Only a cancel counts as failure. Null input returns true and is told apart by RunCommand.
  return m_nDragStatus != kCancel;
}

// Short and long forms are equal, so E and ERASE both select deleting all lines. Unmatched text
// leaves the mode alone and reports itself in the next prompt.
void CCmdEditSyncLine::ParseKeyword() {
  char text[256] = {0};
  acquireString(text, sizeof text);
  const std::string typed = NodeJig_NormaliseKeyword(text);
  for (const KeywordRow& k : kKeywords) {
    if (typed == k.shortWord || typed == k.longWord) {
      m_nMode = k.mode;
      return;
    }
  }
  SetMessage(NodeJig_InvalidInputText());
}

// The search also switches track snap off on the paths it visits up to the first match. The
// callback answers false throughout because true would keep the entity open, as FindPt uses it.
bool CCmdEditSyncLine::HasDifferentContourPath() {
  bool found = false;
  CCmdEditPath_NodeJig::WalkModelSpace([&found](AcDbEntity* e) {
    if (found || e->isA() != CAcDbPath4AxisNew::desc()) return false;
    SetSnapTrack(static_cast<CAcDbPath4AxisNew*>(e), false);
    found = IsDifferentContourPath(e);
    return false;
  });
  return found;
}

void CCmdEditSyncLine::SetSnapTrack_All(bool on) {
  CCmdEditPath_NodeJig::WalkModelSpace([on](AcDbEntity* e) {
    if (e->isA() == CAcDbPath4AxisNew::desc()) SetSnapTrack(static_cast<CAcDbPath4AxisNew*>(e), on);
    return false;
  });
}

// ---------------------------------------------------------------- finding paths

void CCmdEditSyncLine::MakeCurrent(int slot) {
  POSITION pos = m_listTouched.FindIndex(slot);
  if (pos == nullptr) return;
  m_nCurPath = slot;
  m_pCurPath = m_listTouched.GetAt(pos);
}

// A hit on a touched path sets the slot and makes it current. A hit on an untouched one leaves
// slot at -1, the path open and its contours in found, so the caller must follow with Touch or
// ReleaseFound.
bool CCmdEditSyncLine::FindPt(const AcGePoint3d& pt, Found& found) {
  // The current slot first, then the other touched slots in order.
  for (int pass = 0; pass < 2 && m_nPathCount > 0; ++pass) {
    for (int k = 0; k < m_nPathCount; ++k) {
      if ((pass == 0) != (k == m_nCurPath)) continue;
      if (!kessync::LocatePt_OnSurfaces(pt.x, pt.y, pt.z, m_listEntBtm[k], m_listEntTop[k], found.end)) continue;
      MakeCurrent(k);
      found.slot = k;
      found.path = m_pCurPath;
      return true;
    }
  }
  CCmdEditPath_NodeJig::WalkModelSpace([&](AcDbEntity* e) {
    if (found.path != nullptr || !IsDifferentContourPath(e)) return false;
    CAcDbPath4AxisNew* path = static_cast<CAcDbPath4AxisNew*>(e);
    kessync::Trans_ContoursToEnt(*path, found.btm, found.top);
    if (kessync::LocatePt_OnSurfaces(pt.x, pt.y, pt.z, found.btm, found.top, found.end)) {
      found.path = path;
      return true;  // stays open
    }
    // A miss must empty both lists, or the next path would be tested against the contours of this
    // one as well.
    FreeEnts(found.btm);
    FreeEnts(found.top);
    return false;
  });
  return found.path != nullptr;
}

// Works as FindPt does, with the same duties for the caller, but tests the pick against the
// display lines in space and records the index of the line hit.
bool CCmdEditSyncLine::FindSync(const AcGePoint3d& pt, Found& found) {
  for (int pass = 0; pass < 2 && m_nPathCount > 0; ++pass) {
    int k = 0;
    for (POSITION pos = m_listTouched.GetHeadPosition(); pos != nullptr; ++k) {
      CAcDbPath4AxisNew* path = m_listTouched.GetNext(pos);
      if ((pass == 0) != (k == m_nCurPath)) continue;
      const int index = DisplayLineAt(*path, pt);
      if (index < 0) continue;
      MakeCurrent(k);
      found.slot = k;
      found.path = path;
      found.display = index;
      return true;
    }
  }
  // Untouched paths of any type.
  CCmdEditPath_NodeJig::WalkModelSpace([&](AcDbEntity* e) {
    if (found.path != nullptr || e->isA() != CAcDbPath4AxisNew::desc()) return false;
    CAcDbPath4AxisNew* path = static_cast<CAcDbPath4AxisNew*>(e);
    const int index = DisplayLineAt(*path, pt);
    if (index < 0) return false;
    // The contours play no part in this hit. They are converted because Touch moves them into the
    // slot, where a later FindPt looks for ends on this path.
    kessync::Trans_ContoursToEnt(*path, found.btm, found.top);
    found.path = path;
    found.display = index;
    return true;
  });
  return found.path != nullptr;
}

// A slot below zero marks a path opened for this pick alone. Touched paths are left open, since
// the slots go on using them.
void CCmdEditSyncLine::ReleaseFound(Found& found) {
  if (found.slot < 0 && found.path != nullptr) found.path->close();
  found.path = nullptr;
}

// Gives an untouched path the next free slot and makes it current. A path with a slot returns at
// once, as the search has already made it current. On false the path has been released, so the
// caller only has to return.
bool CCmdEditSyncLine::Touch(Found& found, bool snapOff) {
  if (found.slot >= 0) return true;
  if (m_nPathCount >= kMaxPaths) {
    SetMessage(NodeJig_TooManyPathsText());
    ReleaseFound(found);
    return false;
  }
  CAcDbPath4AxisNew* path = found.path;
  // The path changes from now on: open for writing until the command ends.
  if (!path->isWriteEnabled()) path->upgradeOpen();
  const int k = m_nPathCount;
  // AddTail copies the pointers and RemoveAll drops them without deleting, so ownership moves to
  // the slot and the destructor of found has nothing left to free.
  m_listEntBtm[k].AddTail(&found.btm);
  found.btm.RemoveAll();
  m_listEntTop[k].AddTail(&found.top);
  found.top.RemoveAll();
  // What Esc gives back: the records and display lines as they are now; and the whole path, for
  // passes that are not to be kept.
  m_before[k].Take(*path);
  CCurveHelper::CopyList_SyncLine(path->m_listSyncLine, m_listSyncSaved[k]);
  CCurveHelper::CopyList_Curve(path->m_listSyncLineEnt, m_listDisplaySaved[k]);
  // The records themselves move into the working list, so the snapshot and the copies above have
  // to be taken first; afterwards the path's list is empty. The display lines stay with the path,
  // where DisplayLineAt searches them.
  m_listSyncWork[k].AddTail(&path->m_listSyncLine);
  path->m_listSyncLine.RemoveAll();
  if (snapOff) path->m_bOsnapPass = false;
  // Appending at the tail gives the path position k, which keeps the list in step with the arrays
  // indexed by slot.
  m_listTouched.AddTail(path);
  ++m_nPathCount;
  m_nCurPath = k;
  m_pCurPath = path;
  path->highlight();
  found.slot = k;
  return true;
}

// ---------------------------------------------------------------- the modes

void CCmdEditSyncLine::HandleAdd() {
  Found found;
  if (!FindPt(m_ptPick, found)) {
    SetMessage(kBadEnd);
    return;
  }
  // Ends are stored by surface, 0 for lower and 1 for upper, so the two picks may come in either
  // order. If the first pick is on the upper contour it fills m_end[1], and the second must then
  // fill m_end[0]. A refused second pick keeps the first.
  const int surface = found.end.upper ? 1 : 0;
  if (m_nPicks == 1 && m_bHasEnd[surface]) {
    SetMessage(kSameSurface);
    ReleaseFound(found);
    return;
  }
  if (m_nPicks == 1 && found.path != m_pFirstPath) {
    SetMessage(found.slot >= 0 ? kOtherTouched : kOtherUntouched);
    ReleaseFound(found);
    return;
  }
  // For the second pick the path was touched by the first one and FindPt has made its slot current
  // again, so AddRecord can rely on the current slot.
  if (!Touch(found, true)) return;
  m_end[surface] = found.end;
  m_bHasEnd[surface] = true;
  if (m_nPicks == 0) m_pFirstPath = found.path;
  if (++m_nPicks < 2) return;
  // The ends are copied out before the pick state is cleared, so the next pick begins a new line.
  const SyncEnd lower = m_end[0], upper = m_end[1];
  m_nPicks = 0;
  m_bHasEnd[0] = m_bHasEnd[1] = false;
  m_end[0] = m_end[1] = SyncEnd();
  m_pFirstPath = nullptr;
  AddRecord(lower, upper, true);
}

// The record goes to the working list and its display line to the path. Both are needed: FindSync
// hits the display line, and HandleDelete finds the record by the ends of that line. Without
// marker, the marker handling and the success text are left out.
void CCmdEditSyncLine::AddRecord(const SyncEnd& lower, const SyncEnd& upper, bool marker) {
  CAcDbPath4AxisNew* path = m_pCurPath;
  CSyncLine* line = kessync::NewSyncLine(lower, upper, path->m_bClosed);
  m_listSyncWork[m_nCurPath].AddTail(line);
  path->m_listSyncLineEnt.AddTail(kessync::NewSyncDisplay(*line));
  path->highlight();
  if (!marker) return;
  const AcGePoint3d p1 = LowerPt(*line), p2 = UpperPt(*line);
  std::vector<Marker>& deleted = m_markDel[m_nCurPath];
  // A line deleted earlier in this run and added again loses its deleted marker, so two markers do
  // not lie on each other.
  const int at = LineIsInList(p1, p2, deleted);
  if (at >= 0) {
    CCurveHelper::EraseEntity(deleted[at].id);
    deleted.erase(deleted.begin() + at);
  }
  AddMarkLine(p1, p2, true);
  acutPrintf("%s", kAdded);
}

void CCmdEditSyncLine::HandleDelete() {
  Found found;
  if (!FindSync(m_ptPick, found)) {
    SetMessage(kNoSync);
    return;
  }
  if (!Touch(found, false)) return;
  CAcDbPath4AxisNew* path = m_pCurPath;
  // The index found before Touch still holds, because Touch copies the display lines without
  // changing their order.
  POSITION at = path->m_listSyncLineEnt.FindIndex(found.display);
  if (at == nullptr) {
    AfxMessageBox(kDisplayMissing, MB_OK);
    return;
  }
  AcDbCurve* shown = path->m_listSyncLineEnt.GetAt(at);
  // The ends must be read before the display line is deleted; they are the only link to its record
  // and its marker.
  AcGePoint3d p1, p2;
  shown->getStartPoint(p1);
  shown->getEndPoint(p2);
  path->m_listSyncLineEnt.RemoveAt(at);
  delete shown;
  CSyncLinePtrList& work = m_listSyncWork[m_nCurPath];
  // GetNext moves pos on before the removal, so here keeps the position to remove. The search
  // stops at the first match.
  for (POSITION pos = work.GetHeadPosition(); pos != nullptr;) {
    POSITION here = pos;
    CSyncLine* s = work.GetNext(pos);
    // Heights are ignored, and the start is compared with the lower end only. An offset of 0.00003
    // by 0.00004 is 0.00005 away and matches; 0.0001 by 0.0001 is about 0.00014 away and does not.
    if (std::hypot(s->m_ptLower[0] - p1.x, s->m_ptLower[1] - p1.y) <= kRecordTol &&
        std::hypot(s->m_ptUpper[0] - p2.x, s->m_ptUpper[1] - p2.y) <= kRecordTol) {
      work.RemoveAt(here);
      delete s;
      break;
    }
  }
  path->highlight();
  std::vector<Marker>& added = m_markAdd[m_nCurPath];
  // A line added in this run swaps its added marker for a deleted one.
  const int marker = LineIsInList(p1, p2, added);
  if (marker >= 0) {
    CCurveHelper::EraseEntity(added[marker].id);
    added.erase(added.begin() + marker);
  }
  AddMarkLine(p1, p2, false);
  acutPrintf("%s", kDeleted);
}

// Picking any one line clears the whole path. The path keeps its slot, so Enter still recalculates
// it, now with an empty working list.
void CCmdEditSyncLine::HandleDeleteAll() {
  Found found;
  if (!FindSync(m_ptPick, found)) {
    SetMessage(kNoSync);
    return;
  }
  if (!Touch(found, false)) return;
  const int k = m_nCurPath;
  // Lines added in this command turn into deleted markers.
  for (Marker& m : m_markAdd[k]) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, m.id, AcDb::kForWrite) == Acad::eOk) {
      e->setColorIndex(static_cast<Adesk::UInt16>(m_nColorDel));
      e->highlight();
      e->close();
    }
    m_markDel[k].push_back(m);
  }
  m_markAdd[k].clear();
  // Markers are drawn from the working records, so this has to come before the lists are deleted.
  // Lines whose markers were just recoloured are found in m_markDel and get no second one.
  for (POSITION pos = m_listSyncWork[k].GetHeadPosition(); pos != nullptr;) {
    const CSyncLine* s = m_listSyncWork[k].GetNext(pos);
    if (LineIsInList(LowerPt(*s), UpperPt(*s), m_markDel[k]) < 0) AddMarkLine(LowerPt(*s), UpperPt(*s), false);
  }
  DeleteList_Curve(m_pCurPath->m_listSyncLineEnt);
  DeleteList_SyncLine(m_listSyncWork[k]);
  acutPrintf("%s", kAllDeleted);
}

// ---------------------------------------------------------------- marker lines

int CCmdEditSyncLine::LineIsInList(const AcGePoint3d& p1, const AcGePoint3d& p2,
                                   const std::vector<Marker>& list) const {
  // Direction does not matter: a marker from A to B also matches a line given from B to A.
  for (size_t i = 0; i < list.size(); ++i) {
    const Marker& m = list[i];
    if ((m.from.distanceTo(p1) <= kMarkerTol && m.to.distanceTo(p2) <= kMarkerTol) ||
        (m.to.distanceTo(p1) <= kMarkerTol && m.from.distanceTo(p2) <= kMarkerTol))
      return static_cast<int>(i);
  }
  return -1;
}

void CCmdEditSyncLine::AddMarkLine(const AcGePoint3d& p1, const AcGePoint3d& p2, bool added) {
  AcDbLine* line = CCurveHelper::NewDbLine(p1, p2);
  if (line == nullptr) return;
  line->setColorIndex(static_cast<Adesk::UInt16>(added ? m_nColorAdd : m_nColorDel));
  Marker m{p1, p2, AcDbObjectId()};
  // Once in model space the line belongs to the drawing and is reached by its id. If it could not
  // be added it is still owned here and must be deleted.
  if (!CCurveHelper::AddToModelSpace_Helper(line, &m.id)) {
    delete line;
    return;
  }
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, m.id, AcDb::kForRead) == Acad::eOk) {
    e->highlight();
    e->close();
  }
  (added ? m_markAdd : m_markDel)[m_nCurPath].push_back(m);
}

// Only used slots can hold markers, since AddMarkLine files them under the current one. An id that
// no longer opens is passed over, and the list is emptied either way.
void CCmdEditSyncLine::EraseMarkLines() {
  for (int k = 0; k < m_nPathCount; ++k) {
    for (std::vector<Marker>* list : {&m_markAdd[k], &m_markDel[k]}) {
      for (const Marker& m : *list) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, m.id, AcDb::kForWrite) != Acad::eOk) continue;
        e->unhighlight();
        e->erase();
        e->close();
      }
      list->clear();
    }
  }
}

// ---------------------------------------------------------------- Enter and Esc

void CCmdEditSyncLine::WriteSync_ToPaths() {
  int k = 0;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos != nullptr; ++k)
    kessync::WriteSync_ToPath(m_listSyncWork[k], *m_listTouched.GetNext(pos));
}

bool CCmdEditSyncLine::RegenerateTouched() {
  bool allKept = true;
  int k = 0;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos != nullptr; ++k) {
    CAcDbPath4AxisNew* path = m_listTouched.GetNext(pos);
    // A path that fails Calc_Track does not reach KeepEditedTaperPath. The result is held in kept
    // before it joins allKept, so a failure on one path does not stop the next from being rebuilt.
    const bool kept = path->Calc_Track() && KeepEditedTaperPath(*path, m_before[k]);
    allKept = allKept && kept;
    path->m_bOsnapPass = true;
  }
  return allKept;
}

// Only records and display lines need to go back, because the passes are not recalculated before
// Enter. RemoveAll after each transfer leaves the path as sole owner; otherwise the destructor
// would delete what the path now holds.
void CCmdEditSyncLine::RestoreTouched() {
  int k = 0;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos != nullptr; ++k) {
    CAcDbPath4AxisNew* path = m_listTouched.GetNext(pos);
    DeleteList_SyncLine(path->m_listSyncLine);
    path->m_listSyncLine.AddTail(&m_listSyncSaved[k]);
    m_listSyncSaved[k].RemoveAll();
    DeleteList_Curve(path->m_listSyncLineEnt);
    path->m_listSyncLineEnt.AddTail(&m_listDisplaySaved[k]);
    m_listDisplaySaved[k].RemoveAll();
  }
}
