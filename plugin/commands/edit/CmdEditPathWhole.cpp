/*
 * Changes the cutting values of whole paths through a dialog and regenerates them. The batch
 * command keeps a work copy filled from the first path picked, lets the dialog edit that copy, and
 * then writes the enabled groups into each picked path through the Apply overload for its class.
 * The single command hands the picked path itself to the dialog, so its old pause flags have to be
 * noted beforehand. Picked paths stay open and highlighted until the batch object is destroyed or
 * the single command calls Close.
 */
#include "plugin/commands/edit/CmdEditPathWhole.h"

#include <cstring>

#include "platform/cad/AcutPrint.h"
#include "plugin/curvetools/PickPath.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/core/UsageLog.h"
#include "plugin/params/dialogs/DlgCmdEditPathEx.h"
#include "plugin/commands/edit/TaperPathSnapshot.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/NodeRecords.h"

namespace {
const char kAlreadyPicked[] = "\n该轨迹已经被选中!";
const char kDropHole[] = "\n无法修改落料孔轨迹轨迹!";
const char kConverted[] = "\n旧版轨迹已经自动转为新版本轨迹!";
const char kOldVersion[] = "\n无法修改旧版平面轨迹!";
const char kRegenFailed[] = "\n轨迹生成失败!";
const char kFlagsSection[] = "EditPath_General";
const char* const kFlagKeys[4] = {"m_bEnableEditTimes", "m_bEnableEditOffset", "m_bEnableEditCutDir",
                                  "m_bEnableEditTaiJie"};

// Copies the record byte for byte; sizeof to is the size of the record itself, since to is a
// reference.
void CopyRecord(CTrackParam& to, const CTrackParam& from) { std::memcpy(to.Bytes(), from.Bytes(), sizeof to); }

void PromptSelection() {
  acutPrintf("\n%s", static_cast<const char*>(g_pLangStrings->m_strPromptSelectPathToModify));
}

// Removes and deletes every pause node the test picks.
template <class Pick>
void RemovePauseNodes(CAcDbPath& path, Pick pick) {
  for (POSITION pos = path.m_listPause.GetHeadPosition(); pos;) {
    // GetNext moves pos to the following node first, so removing this one does not disturb the
    // walk.
    const POSITION at = pos;
    CNode_Pause* node = path.m_listPause.GetNext(pos);
    if (!pick(*node)) continue;
    path.m_listPause.RemoveAt(at);
    delete node;
  }
}
}  // namespace

// The path must already hold the new flags, while the caller passes the ones it had before. With
// before going from on to off and after from off to on, the nodes of the first kind go and one
// node of the second is appended.
void FollowTaiJiePauseFlags(CAcDbPath& path, bool oldBefore, bool oldAfter) {
  const bool before = path.m_GY_bPauseBeforeTaiJie, after = path.m_GY_bPauseAfterTaiJie;
  if (oldBefore && !before) RemovePauseNodes(path, [](const CNode_Pause& n) { return n.m_bBeforeTaiJie != 0; });
  if (oldAfter && !after) RemovePauseNodes(path, [](const CNode_Pause& n) { return n.m_bAfterTaiJie != 0; });
  if (!oldBefore && before) {
    CNode_Pause* node = new CNode_Pause();
    node->m_bBeforeTaiJie = 1;
    path.m_listPause.AddTail(node);
  }
  if (!oldAfter && after) {
    CNode_Pause* node = new CNode_Pause();
    node->m_bAfterTaiJie = 1;
    path.m_listPause.AddTail(node);
  }
}

void ConvertOldVersionPath(CAcDbPath& path) {
  // A closed curve list gives type 1, an open one type 2. Neither is 0, so a converted path is not
  // converted again.
  path.m_nNewPathType = CCurveHelper::CurveListIsClosed(path.m_listCurve, path.m_arDirection) ? 1 : 2;
  const bool leftSide = path.m_GY_nOffsetType == 1;
  // For an inner hole the direction is reversed: offset type 1 gives clockwise on an outer contour
  // and counter-clockwise in a hole.
  path.m_bClockWise = path.m_GY_bIsNeiKong ? !leftSide : leftSide;
}

// The pause nodes were brought in line with the tab's pause bytes: the regeneration applies them
// rather than collecting another node from every pausing track.
bool RegeneratePath(CAcDbPath& path) {
  // The flag is raised only for this call and lowered before the result is looked at, so a failure
  // does not leave it set.
  path.m_bPauseEdited = true;
  const bool ok = path.Calc_TrackWithNodes();
  path.m_bPauseEdited = false;
  if (ok) return true;
  acutPrintf(kRegenFailed);
  return false;
}

// ---------------------------------------------------------------- EditPath_General

CCmdEditPath_General::CCmdEditPath_General() : m_pPathParam(new CAcDbPath()) {}

// The picked paths stay open from TakeSelection until here, also when the dialog is cancelled.
CCmdEditPath_General::~CCmdEditPath_General() {
  delete m_pPathParam;
  while (!m_listEnt.IsEmpty()) {
    AcDbEntity* e = m_listEnt.RemoveHead();
    e->unhighlight();
    e->close();
  }
}

// Fills the work copy from the first path picked, so the dialog opens with that path's values,
// whichever of the two classes it has.
void CCmdEditPath_General::CopyFirst(AcDbEntity* ent) {
  CAcDbPath& w = *m_pPathParam;
  if (ent->isA() == CAcDbPath::desc()) {
    const CAcDbPath& p = *static_cast<CAcDbPath*>(ent);
    w.m_GY_nTimes = p.m_GY_nTimes;
    for (int k = 0; k < 7; ++k) CopyRecord(w.TrackParam(k), p.TrackParam(k));
    w.m_GY_doOffset = p.m_GY_doOffset;
    w.m_GY_bPauseBeforeTaiJie = p.m_GY_bPauseBeforeTaiJie;
    w.m_GY_bPauseAfterTaiJie = p.m_GY_bPauseAfterTaiJie;
    w.m_GY_doTaiJie = p.m_GY_doTaiJie;
    w.m_GY_bTaiJieOneTime = p.m_GY_bTaiJieOneTime;
    w.m_GY_doOffsetOfTaiJie = p.m_GY_doOffsetOfTaiJie;
    w.m_bClockWise = p.m_bClockWise;
  } else {
    const CAcDbPath4AxisNew& p = *static_cast<CAcDbPath4AxisNew*>(ent);
    w.m_GY_nTimes = p.m_GY_nTimes;
    for (int k = 0; k < 7; ++k) CopyRecord(w.TrackParam(k), p.m_GY_oTrackParam[k]);
    w.m_GY_doOffset = p.m_GY_doOffset;
    w.m_GY_bPauseBeforeTaiJie = p.m_GY_bPauseBeforeTaiJie;
    w.m_GY_bPauseAfterTaiJie = p.m_GY_bPauseAfterTaiJie;
    w.m_GY_doTaiJie = p.m_GY_doTaiJie;
    // The 2-axis path keeps this as a number and the taper path as a flag, so it is turned into 1
    // or 0 here; Apply turns it back by comparing with 1.
    w.m_GY_bTaiJieOneTime = p.m_GY_bTaiJieOneTime ? 1 : 0;
    w.m_GY_doOffsetOfTaiJie = p.m_GY_doOffsetOfTaiJie;
    w.m_bClockWise = p.m_bClockWise;
  }
}

void CCmdEditPath_General::TakeSelection(const ads_name ss) {
  Adesk::Int32 count = 0;
  acedSSLength(ss, &count);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    ads_name name;
    AcDbObjectId id;
    if (acedSSName(ss, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
    // The same path may be picked again in a later round; adding it twice would apply the values
    // twice and close it twice.
    if (m_listId.Find(id) != nullptr) {
      acutPrintf(kAlreadyPicked);
      continue;
    }
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || e == nullptr) continue;
    bool take = e->isA() == CAcDbPath::desc();
    if (e->isA() == CAcDbPath4AxisNew::desc()) {
      // Of the taper paths, drop holes are refused with a message; objects of other classes are
      // closed again without one.
      take = !static_cast<CAcDbPath4AxisNew*>(e)->m_bIsDropHole;
      if (!take) acutPrintf(kDropHole);
    }
    if (!take) {
      e->close();
      continue;
    }
    e->highlight();
    // This test has to come before the path is added to the list, or the work copy would never be
    // filled.
    if (m_listEnt.IsEmpty()) CopyFirst(e);
    m_listId.AddTail(id);
    m_listEnt.AddTail(e);
  }
}

// Repeats the prompt and gathers paths from each round. Esc gives up the command even when paths
// are already picked; any other result but RTNORM ends picking, and that succeeds if at least one
// path was taken.
bool CCmdEditPath_General::SelectPaths() {
  for (;;) {
    PromptSelection();
    ads_name ss;
    const int rc = acedSSGet(":S", nullptr, nullptr, nullptr, ss);
    if (rc == RTCAN) return false;
    if (rc != RTNORM) break;
    TakeSelection(ss);
    // Each round makes a new selection set, and AutoCAD allows only a limited number at once, so
    // it is freed before the next prompt.
    acedSSFree(ss);
  }
  return !m_listEnt.IsEmpty();
}

void CCmdEditPath_General::ReadFlags() {
  // The order must match kFlagKeys here and in WriteFlags, since the two arrays are paired by
  // index.
  BYTE* flags[4] = {&m_bEnableEditTimes, &m_bEnableEditOffset, &m_bEnableEditCutDir, &m_bEnableEditTaiJie};
  for (int i = 0; i < 4; ++i)
    *flags[i] = GetPrivateProfileInt(kFlagsSection, kFlagKeys[i], 1, GetVoskArxIniPath()) == 1 ? 1 : 0;
}

void CCmdEditPath_General::WriteFlags() const {
  const BYTE flags[4] = {m_bEnableEditTimes, m_bEnableEditOffset, m_bEnableEditCutDir, m_bEnableEditTaiJie};
  for (int i = 0; i < 4; ++i) {
    CString v;
    v.Format("%d", flags[i] ? 1 : 0);
    WritePrivateProfileString(kFlagsSection, kFlagKeys[i], v, GetVoskArxIniPath());
  }
}

// Writes the enabled groups of the work copy into a 2-axis path; a group that is switched off
// keeps the path's own values.
bool CCmdEditPath_General::Apply(CAcDbPath& p) {
  const CAcDbPath& w = *m_pPathParam;
  if (m_bEnableEditTimes) {
    p.m_GY_nTimes = w.m_GY_nTimes;
    for (int k = 0; k < 7; ++k) CopyRecord(p.TrackParam(k), w.TrackParam(k));
  }
  if (m_bEnableEditOffset) p.m_GY_doOffset = w.m_GY_doOffset;
  if (p.m_nNewPathType == 0) {
    // Conversion derives the direction from the offset side the path still has, so it must run
    // before the direction group overwrites both. With that group enabled, the user's direction
    // wins.
    ConvertOldVersionPath(p);
    acutPrintf(kConverted);
  }
  if (m_bEnableEditCutDir) {
    p.m_bClockWise = w.m_bClockWise;
    // The offset side depends on the direction and on whether the path is an inner hole, so it is
    // worked out anew for each path instead of being copied.
    p.m_GY_nOffsetType = WholePathOffsetSide(p.m_GY_bIsNeiKong, p.m_bClockWise);
  }
  if (m_bEnableEditTaiJie) {
    // The old flags are read before the new ones are written, because FollowTaiJiePauseFlags works
    // from the difference.
    const bool oldBefore = p.m_GY_bPauseBeforeTaiJie, oldAfter = p.m_GY_bPauseAfterTaiJie;
    p.m_GY_doTaiJie = w.m_GY_doTaiJie;
    p.m_GY_bTaiJieOneTime = w.m_GY_bTaiJieOneTime;
    p.m_GY_doOffsetOfTaiJie = w.m_GY_doOffsetOfTaiJie;
    p.m_GY_bPauseBeforeTaiJie = w.m_GY_bPauseBeforeTaiJie;
    p.m_GY_bPauseAfterTaiJie = w.m_GY_bPauseAfterTaiJie;
    FollowTaiJiePauseFlags(p, oldBefore, oldAfter);
  }
  return RegeneratePath(p);
}

bool CCmdEditPath_General::Apply(CAcDbPath4AxisNew& p) {
  const CAcDbPath& w = *m_pPathParam;
  CTaperPathSnapshot before;
  // The snapshot is taken before the first change, as KeepEditedTaperPath needs the earlier state
  // once the regeneration has succeeded.
  before.Take(p);
  if (m_bEnableEditTimes) {
    p.m_GY_nTimes = w.m_GY_nTimes;
    for (int k = 0; k < 7; ++k) CopyRecord(p.m_GY_oTrackParam[k], w.TrackParam(k));
  }
  if (m_bEnableEditOffset) p.m_GY_doOffset = w.m_GY_doOffset;
  if (m_bEnableEditCutDir) {
    p.m_bClockWise = w.m_bClockWise;
    p.m_GY_nOffsetType = WholePathOffsetSide(p.m_GY_bIsNeiKong, p.m_bClockWise);
  }
  if (m_bEnableEditTaiJie) {
    p.m_GY_bPauseBeforeTaiJie = w.m_GY_bPauseBeforeTaiJie;
    p.m_GY_bPauseAfterTaiJie = w.m_GY_bPauseAfterTaiJie;
    p.m_GY_doTaiJie = w.m_GY_doTaiJie;
    p.m_GY_bTaiJieOneTime = w.m_GY_bTaiJieOneTime == 1;
    p.m_GY_doOffsetOfTaiJie = w.m_GY_doOffsetOfTaiJie;
  }
  if (p.Calc_Track()) return KeepEditedTaperPath(p, before);
  acutPrintf(kRegenFailed);
  return false;
}

void CCmdEditPath_General::RunCommand() {
  if (!SelectPaths()) {
    // Usage is logged as 1 for a cancelled command or one where some path failed, and as 2 only
    // when every path was regenerated.
    LogUsage_EditPathGeneral(1);
    return;
  }
  ReadFlags();
  CDlgCmdEditPathEx dlg(IDD_EDITPATHEX_BATCH);
  dlg.m_pPath = m_pPathParam;
  dlg.m_nPathKind = 1;
  dlg.m_bClockWise = m_pPathParam->m_bClockWise ? 1 : 0;
  dlg.m_bEditBatch = 1;
  dlg.m_bEnableEditTimes = m_bEnableEditTimes;
  dlg.m_bEnableEditOffset = m_bEnableEditOffset;
  dlg.m_bEnableEditCutDir = m_bEnableEditCutDir;
  dlg.m_bEnableEditTaiJie = m_bEnableEditTaiJie;
  if (dlg.DoModal() != IDOK) {
    LogUsage_EditPathGeneral(1);
    return;
  }
  // The user may have switched groups in the dialog, so the flags are taken back before any path
  // is changed.
  m_bEnableEditTimes = dlg.m_bEnableEditTimes;
  m_bEnableEditOffset = dlg.m_bEnableEditOffset;
  m_bEnableEditCutDir = dlg.m_bEnableEditCutDir;
  m_bEnableEditTaiJie = dlg.m_bEnableEditTaiJie;
  bool allRegenerated = true;
  for (POSITION pos = m_listEnt.GetHeadPosition(); pos;) {
    AcDbEntity* e = m_listEnt.GetNext(pos);
    // Held open for reading since the pick; written only from here on.
    if (e->upgradeOpen() != Acad::eOk) {
      allRegenerated = false;
      // A path that cannot be opened for writing is passed over; the others are still edited, but
      // the result counts as failed.
      continue;
    }
    // TakeSelection lets in just these two classes, so whatever is not a CAcDbPath can be cast to
    // the taper class.
    const bool ok = e->isA() == CAcDbPath::desc() ? Apply(*static_cast<CAcDbPath*>(e))
                                                  : Apply(*static_cast<CAcDbPath4AxisNew*>(e));
    allRegenerated = allRegenerated && ok;
  }
  LogUsage_EditPathGeneral(allRegenerated ? 2 : 1);
  acedPostCommand("_regenall ");
  // The group choice is stored after OK even if a path failed; a cancelled dialog leaves the
  // stored choice alone.
  WriteFlags();
}

// ---------------------------------------------------------------- EditPath_New

CCmdEditPath_New::~CCmdEditPath_New() { Close(); }

// Clearing the pointer makes a second call harmless: Run closes the path early and the destructor
// calls this again.
void CCmdEditPath_New::Close() {
  if (m_pPath == nullptr) return;
  m_pPath->unhighlight();
  m_pPath->close();
  m_pPath = nullptr;
}

bool CCmdEditPath_New::SelectPath() {
  AcDbEntity* e = PickOneEntity(g_pLangStrings->m_strPromptSelectPathToModify, nullptr, [](AcDbEntity* ent) {
    if (ent->isA() != CAcDbPath::desc()) return false;
    // Paths of the old version are refused here, while the batch command converts them.
    if (static_cast<CAcDbPath*>(ent)->m_nNewPathType == 0) {
      acutPrintf(kOldVersion);
      return false;
    }
    // Written by the dialog and the regeneration: open for writing from here on.
    return ent->upgradeOpen() == Acad::eOk;
  });
  if (e == nullptr) return false;
  m_pPath = static_cast<CAcDbPath*>(e);
  m_pPath->highlight();
  return true;
}

void CCmdEditPath_New::Run() {
  if (!SelectPath()) {
    LogUsage_EditPathNew(1);
    return;
  }
  CAcDbPath& p = *m_pPath;
  // The dialog works on the path itself, so after DoModal the old flags could no longer be read.
  const bool oldBefore = p.m_GY_bPauseBeforeTaiJie, oldAfter = p.m_GY_bPauseAfterTaiJie;
  CDlgCmdEditPathEx dlg(IDD_EDITPATHEX);
  dlg.m_pPath = &p;
  dlg.m_nPathKind = p.m_nNewPathType;
  dlg.m_bClockWise = p.m_bClockWise ? 1 : 0;
  dlg.m_bAddPath_ChangeTimes = p.m_bAddPath_ChangeTimes ? 1 : 0;
  dlg.m_doLength_AddPath_ChangeTimes = p.m_doLength_AddPath_ChangeTimes;
  dlg.m_bEditOne = 1;
  if (dlg.DoModal() != IDOK) {
    Close();
    LogUsage_EditPathNew(1);
    return;
  }
  // The pause nodes must agree with the new flags before the regeneration, which applies the list
  // as it stands.
  FollowTaiJiePauseFlags(p, oldBefore, oldAfter);
  const bool ok = RegeneratePath(p);
  // The path is closed before the drawing-wide regeneration is posted.
  Close();
  acedPostCommand("_regenall ");
  LogUsage_EditPathNew(ok ? 2 : 1);
}
