#include "plugin/commands/create/CmdCreateNTimesPathEx.h"

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/core/UsageLog.h"
#include "plugin/params/dialogs/DlgCmdEditPathEx.h"
#include "plugin/trackgen/LeadInQuestion.h"

CCmdCreateNTimesPathEx::CCmdCreateNTimesPathEx() {
  // The picker made a path with the plain defaults; this command makes its own in Run.
  delete m_pPath;
  m_pPath = nullptr;
  m_bOwnsPath = true;
}

CCmdCreateNTimesPathEx::CCmdCreateNTimesPathEx(CAcDbPath* path) : CCmdCreateNTimesPath(path) {}

void CCmdCreateNTimesPathEx::Log(int outcome) const {
  if (m_nPathType == 1) LogUsage_PathExClosed(outcome);
  else if (m_nPathType == 2) LogUsage_PathExOpen(outcome);
}

bool CCmdCreateNTimesPathEx::PickStepsEx() {
  // A closed figure takes the first of two directions by itself; an open one is always picked.
  m_bAutoDir = m_nPathType != 2;
  m_bAutoDirInvert = false;
  m_bAutoDirInvertCollinear = false;
  bool closed = false;
  if (!PickToExitPoint(closed)) return false;
  CAcDbPath& p = *m_pPath;
  if (m_nPathType == 1) {
    // The contour runs in the direction chosen in the editor.
    CCurveHelper::SetCurveListDir_Array(p.m_listCurve, p.m_arDirection, p.m_bClockWise);
  } else {
    p.m_GY_nOffsetType = 1;
    if (!GetOffsetDir()) return false;
  }
  p.m_bPreview = false;
  return true;
}

void CCmdCreateNTimesPathEx::Run() {
  m_idPath = AcDbObjectId::kNull;
  if (m_pPath == nullptr) {
    m_pPath = new CAcDbPath;
    m_bOwnsPath = true;
    m_pPath->m_nNewPathType = m_nPathType;
    m_pPath->ReadDefaultHFParam();
  }
  CDlgCmdEditPathEx dlg(IDD_EDITPATHEX);
  dlg.m_pPath = m_pPath;
  dlg.m_nPathKind = m_nPathType;
  if (dlg.DoModal() != IDOK || !PickStepsEx()) {
    Log(1);
    return;
  }
  // A path whose tracks cannot be generated is not added; the user is told.
  if (!m_pPath->Calc_TrackWithNodes()) {
    ReportTrackFailed();
    Log(0);
    return;
  }
  // A lead-in through the part is made only when the user says so.
  if (!ConfirmLeadIn(*m_pPath)) {
    Log(0);
    return;
  }
  AcDbObjectId id;
  if (!AppendPath(id)) {
    Log(0);
    return;
  }
  m_idPath = id;
  Log(2);
}
