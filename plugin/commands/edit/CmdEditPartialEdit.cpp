/*
 * Lets the user mark one stretch on each of several 2-axis paths and re-cut just that stretch.
 * RunCommand gathers the paths of model space, asks for the pass records, then alternates start
 * and end picks until Enter or Esc. A path starts in m_listUntouched and moves to the tail of
 * m_listTouched at the first pick that hits it; its position there is its slot, the index into the
 * contour, length and range arrays. Each pick leaves its status in m_nDragStatus and its point in
 * m_ptPick, which the Locate methods turn into a slot and a fraction of the contour length.
 */
#include "plugin/commands/edit/CmdEditPartialEdit.h"

#include "common/path/TrackParamIni.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"

namespace {
const char kNoPath[] = "\n系统未检测到可用的平面轨迹，已退出！";
const char kStartPrompt[] = "\n[设置局部修刀点] 请输入局部修刀的 起点 <完成(Enter)> :";
const char kEndPrompt[] = "\n[设置局部修刀点] 请输入局部修刀的 终点 <完成(Enter)> ";
const char kBadInput[] = "\n无效输入";
const char kHasRange[] = "\n *当前轨迹已经设置了局部修刀点* ";
const char kOtherPath[] = "\n*修刀终点 必须与 修刀起点 在同一条轨迹上*";
const char kOnTab[] = "\n*修刀终点 在台阶轨迹上,请重新选择*";
const char kRegenAll[] = "_regenall ";
const char kSection[] = "PartialEditParam";
constexpr DWORD kOlive = 32896;
constexpr DWORD kGreen = 64000;

CString RecordKey(int i) {
  CString key;
  key.Format("m_GY_oTrackParam_PartialEdit%d", i);
  return key;
}

// The flag can be set only on an object open for writing, so a path still open for reading is
// upgraded first. RunCommand turns the flag off for each path it collects, and the destructor
// turns it on again.
void SetTrackSnap(CAcDbPath* path, bool on) {
  if (!path->isWriteEnabled()) path->upgradeOpen();
  path->m_bOsnapTrack = on;
}

void CutPreset(CTrackParam& r, int i) {
  switch (i) {
    case 0: r.SetCutDefaults_1(); break;
    case 1: r.SetCutDefaults_2(); break;
    case 2: r.SetCutDefaults_3(); break;
    case 3: r.SetCutDefaults_4(); break;
    case 4: r.SetCutDefaults_5(); break;
    case 5: r.SetCutDefaults_6(); break;
    default: r.SetCutDefaults_7(); break;
  }
}

// The record stored under the key; the cut's preset when the key is missing.
void ReadRecord(CTrackParam& r, int i, const CString& ini) {
  // The probe only has to show whether anything is stored: a longer value is cut to 7 characters
  // and still gives a non-zero count.
  char probe[8] = {};
  if (GetPrivateProfileString(kSection, RecordKey(i), "", probe, sizeof probe, ini) == 0)
    CutPreset(r, i);
  else
    ReadTrackParamFromIni(r, RecordKey(i), kSection, ini);
}
}  // namespace

CCmdEditPath_PartialEdit::CCmdEditPath_PartialEdit()
    : m_pView(acedGetAcadDwgView()),
      m_nDragStatus(kNormal),
      m_ptPick(0, 0, 0),
      m_pPtStart(nullptr),
      m_pPtEnd(nullptr),
      m_pCurPath(nullptr),
      m_doContourLength{},
      m_doRangePercent{},
      m_bHasRange{},
      m_nPathCount(0),
      m_nCurPath(0),
      m_nTimes(0),
      m_bFirstInput(true) {}

// Every way out of RunCommand leaves the paths open, so they are closed here. The two lists hold
// different paths, as a touched one is removed from the other list; only touched ones were
// highlighted.
CCmdEditPath_PartialEdit::~CCmdEditPath_PartialEdit() {
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos;) {
    CAcDbPath* path = m_listTouched.GetNext(pos);
    SetTrackSnap(path, true);
    path->unhighlight();
    path->close();
  }
  for (POSITION pos = m_listUntouched.GetHeadPosition(); pos;) {
    CAcDbPath* path = m_listUntouched.GetNext(pos);
    SetTrackSnap(path, true);
    path->close();
  }
  delete m_pPtStart;
  delete m_pPtEnd;
  for (CGeEnt2dList& l : m_listContour) DeleteList(l);
}

// Returns kNoChange whatever was acquired, so callers must read the outcome from m_nDragStatus
// after drag(). The dots are rebuilt on each call from the start and end points that exist at that
// moment.
AcEdJig::DragStatus CCmdEditPath_PartialEdit::sampler() {
  m_nDragStatus = AcquireDirect();
  std::vector<CCmdEditPath_NodeJig::Dot> dots;
  if (m_pPtStart != nullptr) dots.push_back({*m_pPtStart, kOlive});
  if (m_pPtEnd != nullptr) dots.push_back({*m_pPtEnd, kGreen});
  CCmdEditPath_NodeJig::ShowDots(std::move(dots));
  return kNoChange;
}

int CCmdEditPath_PartialEdit::AcquireDirect() {
  // Accepting a null response lets Enter arrive as kNull, which ends the command or drops a start
  // point. Typed text comes back as a status other than kNormal and is answered as bad input.
  setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                      kAcceptOtherInputString));
  setSpecialCursorType(kEntitySelectNoPersp);
  return acquirePoint(m_ptPick);
}

bool CCmdEditPath_PartialEdit::update() { return true; }

AcDbEntity* CCmdEditPath_PartialEdit::entity() const { return m_pCurPath; }

void CCmdEditPath_PartialEdit::RunCommand() {
  CCmdEditPath_NodeJig::WalkModelSpace([this](AcDbEntity* entity) {
    // isA() gives the exact class, so objects of classes derived from CAcDbPath are not taken.
    if (entity->isA() != CAcDbPath::desc()) return false;
    CAcDbPath* path = static_cast<CAcDbPath*>(entity);
    SetTrackSnap(path, false);
    m_listUntouched.AddTail(path);
    return true;
  });
  if (m_listUntouched.IsEmpty()) {
    acutPrintf("%s", kNoPath);
    return;
  }
  if (!AskPartialEditParam()) return;
  for (;;) {
    acutPrintf("%s", kStartPrompt);
    // Until a path is touched the jig has nothing to drag: the point is asked for directly.
    if (m_bFirstInput)
      m_nDragStatus = AcquireDirect();
    else
      drag();
    // Esc leaves without ApplyPartialRanges, so the stretches gathered so far are dropped.
    if (m_nDragStatus == kCancel) return;
    if (m_nDragStatus == kNull) {
      ApplyPartialRanges();
      acedPostCommand(kRegenAll);
      if (m_pView != nullptr) m_pView->InvalidateRect(nullptr, TRUE);
      return;
    }
    if (m_nDragStatus != kNormal) {
      acutPrintf("%s", kBadInput);
      continue;
    }
    // False means Esc at the end point prompt, which ends the whole command just like Esc here.
    if (!SetPartialRange()) return;
  }
}

bool CCmdEditPath_PartialEdit::AskPartialEditParam() {
  const CString ini = GetVoskArxIniPath();
  m_nTimes = static_cast<int>(GetPrivateProfileInt(kSection, "m_nTimes", 0, ini));
  for (int i = 0; i < kCuts; ++i) ReadRecord(m_GY_oTrackParam_PartialEdit[i], i, ini);
  // A temporary path carries the values into the dialog and back. It is never added to the
  // drawing, so it must be deleted on both ways out.
  CAcDbPath* temp = new CAcDbPath();
  temp->m_GY_nOffsetType = 2;
  temp->m_GY_bTaiJieOneTime = 0;
  temp->m_GY_nTimes = m_nTimes;
  for (int i = 0; i < kCuts; ++i) temp->TrackParam(i) = m_GY_oTrackParam_PartialEdit[i];
  CDlgCmdEditPath dlg(CDlgCmdEditPath::TemplateFor(g_pGlobalParam->m_dwLanguageID));
  dlg.m_pPath = temp;
  dlg.m_bPartialRecut = true;
  if (dlg.DoModal() != IDOK) {
    delete temp;
    return false;
  }
  // The values are copied out before the temporary path is deleted, and they reach the INI file
  // only after OK.
  m_nTimes = temp->m_GY_nTimes;
  for (int i = 0; i < kCuts; ++i) m_GY_oTrackParam_PartialEdit[i] = temp->TrackParam(i);
  delete temp;
  CString times;
  times.Format("%d", m_nTimes);
  WritePrivateProfileString(kSection, "m_nTimes", times, ini);
  for (int i = 0; i < kCuts; ++i) WriteTrackParamToIni(m_GY_oTrackParam_PartialEdit[i], RecordKey(i), kSection, ini);
  return true;
}

// On success m_ptPick may have been moved onto the contour in x and y; z stays as it was. On a
// miss it is unchanged, so the next slot can be tried with the same pick.
bool CCmdEditPath_PartialEdit::LocateOnSlot(int slot, double& fraction) {
  CGeEnt2d* element = nullptr;
  int index = 0, where = 0;
  double along = 0;
  const AcGePoint2d pt(m_ptPick.x, m_ptPick.y);
  if (!CCurveHelper::LocatePtOnEntList_Dist(pt, element, index, where, along, m_listContour[slot], 0.001)) return false;
  double x = m_ptPick.x, y = m_ptPick.y;
  if (element != nullptr && element->IsPtOnEntClosest(m_ptPick.x, m_ptPick.y, x, y, 0.001)) {
    m_ptPick.x = x;
    m_ptPick.y = y;
  }
  // With 30 along a contour of length 120 the fraction is 0.25; a contour without length gives 0
  // rather than a division by zero.
  fraction = m_doContourLength[slot] > 0 ? along / m_doContourLength[slot] : 0;
  return true;
}

bool CCmdEditPath_PartialEdit::LocateOnContour_Touched(double& fraction) {
  // The current path is tried first, so a point shared by two contours stays with the path last
  // worked on.
  if (m_nPathCount > 0 && LocateOnSlot(m_nCurPath, fraction)) return true;
  int slot = 0;
  // The slot counts along with the list, which holds only while paths are added at the tail and
  // none is removed.
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos; ++slot) {
    CAcDbPath* path = m_listTouched.GetNext(pos);
    if (slot == m_nCurPath || !LocateOnSlot(slot, fraction)) continue;
    m_nCurPath = slot;
    m_pCurPath = path;
    return true;
  }
  return false;
}

bool CCmdEditPath_PartialEdit::LocateOnContour_Untouched(double& fraction) {
  if (m_nPathCount >= kMaxPaths) return false;
  // The next free slot serves as scratch space: each candidate's contour is built there and stays
  // only if the pick lies on it.
  const int slot = m_nPathCount;
  for (POSITION pos = m_listUntouched.GetHeadPosition(); pos;) {
    POSITION here = pos;
    CAcDbPath* path = m_listUntouched.GetNext(pos);
    CCurveHelper::Trans_CurveListToEnt_Array(m_listContour[slot], path->m_listCurve, path->m_arDirection);
    m_doContourLength[slot] = CCurveHelper::GetEntListLength(m_listContour[slot]);
    if (!LocateOnSlot(slot, fraction)) {
      // The slot's list must be emptied before the next candidate's contour is built into it.
      DeleteList(m_listContour[slot]);
      continue;
    }
    // GetNext has already moved pos on, so the saved position is the one to remove.
    m_listUntouched.RemoveAt(here);
    m_nCurPath = slot;
    ++m_nPathCount;
    m_pCurPath = path;
    m_listTouched.AddTail(path);
    path->highlight();
    // From here on m_pCurPath is set, so entity() has something for drag() to work with.
    m_bFirstInput = false;
    return true;
  }
  return false;
}

// False is returned only for Esc at the end point; a missed start, a path already marked or an
// Enter returns true, and RunCommand asks for a start again.
bool CCmdEditPath_PartialEdit::SetPartialRange() {
  double fs = 0;
  const bool found = m_bFirstInput ? LocateOnContour_Untouched(fs)
                                   : (LocateOnContour_Touched(fs) || LocateOnContour_Untouched(fs));
  if (!found) return true;
  const int slot = m_nCurPath;
  // Each path takes one stretch; a second start on it is refused.
  if (m_bHasRange[slot]) {
    acutPrintf("%s", kHasRange);
    return true;
  }
  delete m_pPtStart;
  delete m_pPtEnd;
  m_pPtEnd = nullptr;
  m_pPtStart = new AcGePoint3d(m_ptPick.x, m_ptPick.y, 0);
  const AcGePoint3d s = *m_pPtStart;
  CAcDbPath* path = m_pCurPath;
  const double length = m_doContourLength[slot];
  // The tab takes the last m_GY_doTaiJie of the contour.
  const double limit = length > 0 ? 1.0 - path->m_GY_doTaiJie / length : 1.0;
  AcGePoint3d e;
  double fe = 0;
  for (;;) {
    acutPrintf("%s", kEndPrompt);
    drag();
    if (m_nDragStatus == kCancel) return false;
    // Enter here drops the start point. The path stays in the touched list without a range, and
    // ApplyPartialRanges passes over it.
    if (m_nDragStatus == kNull) return true;
    if (m_nDragStatus != kNormal) {
      acutPrintf("%s", kBadInput);
      continue;
    }
    const AcGePoint3d picked = m_ptPick;
    if (!LocateOnSlot(slot, fe)) {
      acutPrintf("%s", kOtherPath);
      continue;
    }
    if (fe <= limit) {
      e = picked;
      break;
    }
    if (path->m_GY_bIsNeiKong) {
      // An inner hole: the tab now begins at the end point.
      if (!path->isWriteEnabled()) path->upgradeOpen();
      // On a length of 100 an end at 0.97 leaves a tab of 3. This is written at once, not at
      // Enter.
      path->m_GY_doTaiJie = (1.0 - fe) * length;
      e = picked;
      break;
    }
    acutPrintf("%s", kOnTab);
  }
  m_pPtEnd = new AcGePoint3d(e.x, e.y, 0);
  // The stretch is stored in contour order whichever way it was picked: a start at 0.7 and an end
  // at 0.2 are kept as 0.2 and 0.7, points swapped along with fractions.
  const bool startFirst = fs <= fe;
  m_ptRange[slot][0] = startFirst ? s : e;
  m_ptRange[slot][1] = startFirst ? e : s;
  m_doRangePercent[slot][0] = startFirst ? fs : fe;
  m_doRangePercent[slot][1] = startFirst ? fe : fs;
  m_bHasRange[slot] = 1;
  return true;
}

void CCmdEditPath_PartialEdit::ApplyPartialRanges() {
  int slot = 0;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos; ++slot) {
    CAcDbPath* path = m_listTouched.GetNext(pos);
    if (!m_bHasRange[slot]) continue;
    if (!path->isWriteEnabled()) path->upgradeOpen();
    path->m_bPartialEdit = true;
    path->m_ptPartialEditStart = m_ptRange[slot][0];
    path->m_ptPartialEditEnd = m_ptRange[slot][1];
    path->m_nPartialEditTimes = m_nTimes;
    for (int i = 0; i < kCuts; ++i) path->m_oTrackParamPartialEdit[i] = m_GY_oTrackParam_PartialEdit[i];
    // Regenerating comes last, once the points, the pass count and all the records are in the
    // path.
    path->Calc_TrackWithNodes();
  }
}
