/*
 * Takes the taper command from dialog to drawing. RunCommand makes a work path and a taper entity
 * when it has none, lets the dialog edit the entity, copies the settings back into the command,
 * has the contour built, then regenerates, checks and appends the entity. The first step that
 * fails or is cancelled ends the run, and the entity belongs to the command until AppendToDrawing
 * gives it up. The contour steps read the command's copies as well as the entity, so
 * GetParamFromPath has to run after the dialog and before them.
 */
#include "plugin/commands/create/CmdCreatePath4AxisNew.h"

#include <memory>

#include "plugin/commands/create/CmdCreateNTimesPath.h"
#include "plugin/core/UsageLog.h"
#include "plugin/params/dialogs/DlgCmdHS4AxisParamExNew.h"
#include "plugin/path/DrawingLayers.h"
#include "plugin/path/PathLists.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/trackgen/TaperPassClearance.h"

CCmdCreatePath4AxisNew::CCmdCreatePath4AxisNew()
    : m_pWorkPath(nullptr), m_pPath4Axis(nullptr), m_nTimes(0), m_bPauseBeforeTaiJie(false),
      m_bPauseAfterTaiJie(false), m_doTaiJie(0.0), m_nOffsetType(0), m_doOffset(0.0), m_bTaiJieIsOnTop(false),
      m_bIsNeiKong(false), m_bTaiJieOneTime(false), m_doOffsetOneTime(0.0), m_doH1(0.0), m_doH2(0.0), m_doh(0.0),
      m_doR1(0.0), m_doR2(0.0), m_doAngle(0.0), m_n4AxisType(0), m_nMachineType(0), m_nAngleOrRadius(1),
      m_nTopIsBaseLevel(0), m_bAltLayout(0), m_bArcOffset_SameAngle(false), m_bArcOffset_SameRadius(false),
      m_bArcOffset_Radius_All(false), m_bArcOffset_Radius_Part(false), m_doThreshold_Delete(0.0),
      m_doThreshold_SameRadius(0.0), m_nPathType(1), m_nBaseLevelType(0), m_doBaseLevel(0.0), m_bClockWise(true) {}

CCmdCreatePath4AxisNew::~CCmdCreatePath4AxisNew() {
  delete m_pWorkPath;
  delete m_pPath4Axis;  // never appended
}

void CCmdCreatePath4AxisNew::Trans_UcsOffset(double& x, double& y) { CCmdCreatePath4Axis::Trans_UcsOffset(x, y); }

bool CCmdCreatePath4AxisNew::GetBasePoint(double& x, double& y, const char* prompt) {
  return CCmdCreatePath4Axis::GetUcsPoint(x, y, prompt);
}

// Each flag is a separate heap object that whoever empties the list has to delete; n of zero or
// less adds nothing.
void CCmdCreatePath4AxisNew::AddBoolList(CBoolPtrList& flags, bool value, int n) {
  for (int i = 0; i < n; ++i) flags.AddTail(new bool(value));
}

void CCmdCreatePath4AxisNew::LogUsage(int pathType, int outcome) {
  switch (pathType) {
    case 1: LogUsage_TaperPositive(outcome); break;
    case 2: LogUsage_TaperNegative(outcome); break;
    case 3: LogUsage_TaperOpen(outcome); break;
    case 4: LogUsage_TaperVariable(outcome); break;
    case 5: LogUsage_TaperDifferent(outcome); break;
    default: break;
  }
}

bool CCmdCreatePath4AxisNew::RunParamDialog() {
  std::unique_ptr<CDlgTaperParamNew> dlg = CreateTaperParamDialog();
  // The dialog gets the entity itself, not a copy, so the entity must exist before this call and
  // the settings are read from it afterwards.
  dlg->m_pPath = m_pPath4Axis;
  dlg->m_b3Bit = m_bAltLayout;
  dlg->m_nTaperKind = m_nPathType;
  dlg->m_bClockWise = m_bClockWise;
  return dlg->DoModal() == IDOK;
}

bool CCmdCreatePath4AxisNew::PickWorkContour() { return PickBareContour(m_pWorkPath); }

// Offset, step and further cuts are zeroed because the contour is later read back from this path's
// own geometry, which must not carry any compensation. The work path is dereferenced unchecked, so
// it must not be null.
bool CCmdCreatePath4AxisNew::PickBareContour(CAcDbPath* work) {
  CAcDbPath& w = *work;
  w.m_GY_doOffset = 0.0;
  w.m_GY_doTaiJie = 0.0;
  w.m_GY_nTimes = 0;
  w.m_GY_bPauseAfterTaiJie = false;
  w.m_GY_bIsNeiKong = true;
  w.m_GY_oTrackParam0.m_doOffset = 0.0;
  w.m_bPreview = false;
  w.m_bHeadFlag = true;
  CCmdCreateNTimesPath picker(work);
  picker.m_bAutoDir = true;
  return picker.PickContour();
}

void CCmdCreatePath4AxisNew::RunCommand() {
  // Both objects are made only when absent. AppendToDrawing nulls the entity pointer, so a run
  // after an appended path starts with a new entity but keeps the work path.
  if (m_pWorkPath == nullptr) {
    m_pWorkPath = new CAcDbPath;
    m_pWorkPath->ReadDefaultHFParam();
  }
  if (m_pPath4Axis == nullptr) {
    m_pPath4Axis = new CAcDbPath4AxisNew;
    m_pPath4Axis->m_nTaperType = m_nPathType;
    m_pPath4Axis->ReadDefaultHFParam();
  }
  // Taken before GetParamFromPath reloads m_nPathType from the entity, so the branch and the usage
  // log below keep to the kind the run started with.
  const int type = m_nPathType;
  if (!RunParamDialog() || !GetParamFromPath()) {
    LogUsage(type, 1);
    return;
  }
  if (type == kTaperDifferentContour) {
    if (!Pick_DifferentContour(m_pPath4Axis)) {
      LogUsage(type, 1);
      return;
    }
  } else {
    if (!PickWorkContour()) return;
    if (!Create_PathContour(m_pPath4Axis, m_pWorkPath)) {
      LogUsage(type, 1);
      return;
    }
  }
  if (!m_pPath4Axis->Calc_Track()) {
    LogUsage(type, 1);
    return;
  }
  // Passes that would cut into the part make no path; a lead-in through the part is added only
  // when the user says so; the features the passes go across are named. The path is held to the
  // contour it keeps, as an edit of it is later, so that both take one decision.
  if (!Accept_TaperPath(*m_pPath4Axis)) {
    LogUsage(type, 1);
    return;
  }
  LogUsage(type, 2);
  AppendToDrawing();
}

void CCmdCreatePath4AxisNew::AppendToDrawing() {
  m_pPath4Axis->setLayer("Brennic");
  AcDbObjectId id;
  const bool appended = AppendToModelSpace(m_pPath4Axis, &id);
  // Appended, or deleted when the drawing refused it: either way no longer the command's.
  m_pPath4Axis = nullptr;
  if (appended && m_nPathType == kTaperVariable) m_idNewPath4Axis = id;
}

bool CCmdCreatePath4AxisNew::GetParamFromPath() {
  const CAcDbPath4AxisNew* p = m_pPath4Axis;
  if (p == nullptr) return false;
  m_nTimes = p->m_GY_nTimes;
  for (int i = 0; i < kMaxCuts; ++i) m_oTrackParam[i] = p->m_GY_oTrackParam[i];
  m_bPauseBeforeTaiJie = p->m_GY_bPauseBeforeTaiJie;
  m_bPauseAfterTaiJie = p->m_GY_bPauseAfterTaiJie;
  m_doTaiJie = p->m_GY_doTaiJie;
  m_nOffsetType = p->m_GY_nOffsetType;
  m_doOffset = p->m_GY_doOffset;
  m_bTaiJieIsOnTop = p->m_GY_bTaiJieIsOnTop;
  m_bIsNeiKong = p->m_GY_bIsNeiKong;
  m_bTaiJieOneTime = p->m_GY_bTaiJieOneTime;
  m_doOffsetOneTime = p->m_GY_doOffsetOfTaiJie + p->m_GY_doOffset;
  // Each cut runs at the compensation plus its own allowance and those of the cuts after it;
  // a count the seven records cannot hold leaves the records as they are.
  if (m_nTimes >= 0 && m_nTimes < kMaxCuts) {
    // Running from the last cut to the first lets the sum be built in place, since each allowance
    // is read before it is overwritten. With m_nTimes 2, compensation 0.1 and allowances 0.05,
    // 0.03 and 0, the records become 0.18, 0.13 and 0.1: m_nTimes + 1 cuts in all.
    double sum = 0.0;
    for (int i = m_nTimes; i >= 0; --i) {
      sum += double{m_oTrackParam[i].m_doOffset};
      m_oTrackParam[i].m_doOffset = m_doOffset + sum;
    }
  }
  m_doH1 = p->m_zd_doH1;
  m_doH2 = p->m_zd_doH2;
  m_doh = p->m_zd_doh;
  m_doR1 = p->m_zd_doR1;
  m_doR2 = p->m_zd_doR2;
  m_doAngle = p->m_zd_doAngle;
  m_n4AxisType = p->m_zd_n4AxisType;
  m_nMachineType = p->m_zd_nMachineType;
  m_nAngleOrRadius = p->m_zd_nAngleOrRadius;
  m_nTopIsBaseLevel = p->m_zd_nTopIsBaseLevel;
  m_bArcOffset_SameAngle = p->m_bArcOffset_SameAngle;
  m_bArcOffset_SameRadius = p->m_bArcOffset_SameRadius;
  m_bArcOffset_Radius_All = p->m_bArcOffset_Radius_All;
  m_bArcOffset_Radius_Part = p->m_bArcOffset_Radius_Part;
  m_doThreshold_Delete = p->m_doThreshold_Delete;
  m_doThreshold_SameRadius = p->m_doThreshold_SameRadius;
  m_nPathType = p->m_nTaperType;
  m_nBaseLevelType = p->m_nBaseLevelType;
  // This height becomes the z of the contour curves in Create_PathContour: the bottom, the full
  // height m_zd_doh, or a distance given from the bottom. Another type leaves the height as it
  // was.
  switch (m_nBaseLevelType) {
    case 0: m_doBaseLevel = 0.0; break;
    case 1: m_doBaseLevel = p->m_zd_doh; break;
    case 2: m_doBaseLevel = p->m_doBaseLevel_ToBottom; break;
    default: break;
  }
  m_bClockWise = p->m_bClockWise;
  return true;
}
