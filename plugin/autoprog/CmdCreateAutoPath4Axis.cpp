/*
 * Makes a batch of taper paths from one set of parameters. RunCommand fills a template from the
 * INI section of its taper type, lets the dialog edit it, stores the confirmed values and hands
 * the template to the shape batch. For each shape the batch delivers, the template's start and end
 * points are overwritten and a new path is built from template and contour. The template therefore
 * has to outlive the batch, while each new path is either added to the drawing or deleted.
 */
#include "plugin/autoprog/CmdCreateAutoPath4Axis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin/autoprog/AutoPathBatch.h"
#include "plugin/autoprog/SpecialTask.h"
#include "plugin/autoprog/TaperTemplateIni.h"
#include "plugin/core/UsageLog.h"
#include "plugin/params/dialogs/DlgCmdHS4AxisParamExNew.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/trackgen/ClearanceMessages.h"
#include "plugin/trackgen/LeadInQuestion.h"
#include "plugin/trackgen/TaperPassClearance.h"

// Type 2 has its own section and any other value falls to the positive one, so the two batches
// keep separate parameters.
LPCTSTR CCmdCreateAutoPath4Axis::Section() const {
  return m_nTaperType == 2 ? _T("AutoPath4Axis_N") : _T("AutoPath4Axis_P");
}

void CCmdCreateAutoPath4Axis::ReadAutoPath4AxisParam(CAcDbPath4AxisNew* path, double& rStartHole, int& leadType,
                                                     double& leadLength) const {
  const CString file = GetVoskArxIniPath();
  ReadTaperTemplate(*path, TaperSectionStyle::Batch, Section(), file);
  // Set after the section is read, so the command's type stands whatever the template reader put
  // there.
  path->m_nTaperType = m_nTaperType;
  leadType = GetPrivateProfileInt(Section(), "m_Au4Axis_nLeadType", 0, file);
  leadLength = ReadIniDouble(Section(), "m_Au4Axis_doLeadLength", "5.0", file);
  rStartHole = ReadIniDouble(Section(), "m_Au4Axis_doR_StartHole", "0.5", file);
}

void CCmdCreateAutoPath4Axis::WriteAutoPath4AxisParam(const CAcDbPath4AxisNew* path, double rStartHole, int leadType,
                                                      double leadLength) const {
  const CString file = GetVoskArxIniPath();
  WriteTaperTemplate(*path, TaperSectionStyle::Batch, Section(), file);
  WriteIniInt(Section(), "m_Au4Axis_nLeadType", leadType, file);
  WriteIniDouble(Section(), "m_Au4Axis_doLeadLength", leadLength, file);
  WriteIniDouble(Section(), "m_Au4Axis_doR_StartHole", rStartHole, file);
}

bool CCmdCreateAutoPath4Axis::EditParam(CAcDbPath4AxisNew* path) {
  std::unique_ptr<CDlgTaperParamNew> dlg = CreateTaperParamDialog();
  dlg->m_pPath = path;
  dlg->m_nTaperKind = m_nTaperType;
  dlg->m_bClockWise = path->m_bClockWise;
  dlg->m_bBatchMode = true;
  dlg->m_doLeadRadiusLimit = m_doR_StartHole;
  dlg->m_nLeadEntryType = m_nLeadType;
  dlg->m_doLeadLength = m_doLeadLength;
  if (dlg->DoModal() != IDOK) return false;
  // Copied back only after OK; a cancelled dialog leaves the command's values as they were.
  m_doR_StartHole = dlg->m_doLeadRadiusLimit;
  m_nLeadType = dlg->m_nLeadEntryType;
  m_doLeadLength = dlg->m_doLeadLength;
  return true;
}

// Has to be called after EditParam, since the direction and the inner-hole flag come from the
// edited template and the lead values from the dialog.
AutoPathRuleParams CCmdCreateAutoPath4Axis::RuleParams(const CAcDbPath4AxisNew* tpl) const {
  return AutoPathRuleParams::Batch(tpl->m_bClockWise, tpl->m_GY_bIsNeiKong, m_nLeadType, m_doLeadLength);
}

bool CCmdCreateAutoPath4Axis::CreateTaperPath(const CAcDbPath4AxisNew* tpl, CCurveHelper::CurveList& curves,
                                              CCurveHelper::BoolPtrList& dirs, int index,
                                              const AcGePoint3d& cutIn) {
  CAcDbPath4AxisNew* path = new CAcDbPath4AxisNew();
  CopyTaperTemplateParam(*tpl, *path);
  CCurveHelper::MoveList_Curve(curves, path->m_listCurve);
  CCurveHelper::MoveList_Bool(dirs, path->m_listCurveDir);
  // A path whose tracks fail is still added (the user may mend it), but not silently; one whose
  // passes would cut into the part is not; a lead-in through the part only when the user says so;
  // the features the passes go across are named.
  if (!path->Calc_Track()) {
    ReportShapeTrackFailed(index, cutIn);
  } else if (!Accept_TaperPath(*path)) {
    delete path;
    return false;
  }
  AcDbObjectId id;
  if (CCurveHelper::AddToModelSpace_Helper(path, &id)) return true;
  delete path;
  return false;
}

bool CCmdCreateAutoPath4Axis::MakeTaperPaths(CAcDbPath4AxisNew* tpl) {
  const int n = RunAutoPathBatch(m_doR_StartHole, RuleParams(tpl), [&](AutoPathShape& shape, int i) {
    const AcGePoint2d start(shape.ptStart.x, shape.ptStart.y);
    // All four points are set before CreateTaperPath builds the new path from the template; a
    // shape threaded at (10, 5) gets 10, 5 as start and end in both planes.
    tpl->m_ptStartLower = tpl->m_ptStartUpper = tpl->m_ptEndLower = tpl->m_ptEndUpper = start;
    CCurveHelper::CurveList curves;
    CCurveHelper::BoolPtrList dirs;
    CCurveHelper::Trans_EntToCurve(curves, dirs, 0.0, shape.chain);
    CreateTaperPath(tpl, curves, dirs, i, shape.ptCutIn);
  });
  // The number comes from the batch and CreateTaperPath's result is not looked at, so this is true
  // even when a shape was refused for its clearance.
  return n > 0;
}

void CCmdCreateAutoPath4Axis::RunCommand() {
  auto logUsage = m_nTaperType == 2 ? LogUsage_AutoPathTaperNegative : LogUsage_AutoPathTaperPositive;
  CAcDbPath4AxisNew* tpl = new CAcDbPath4AxisNew();
  tpl->m_nTaperType = m_nTaperType;
  ReadAutoPath4AxisParam(tpl, m_doR_StartHole, m_nLeadType, m_doLeadLength);
  if (!EditParam(tpl)) {
    logUsage(1);
    delete tpl;
    return;
  }
  // Saved before the selection, so confirmed parameters are kept even when no shape is picked.
  WriteAutoPath4AxisParam(tpl, m_doR_StartHole, m_nLeadType, m_doLeadLength);
  const bool found = MakeTaperPaths(tpl);
  delete tpl;
  if (found) logUsage(2);
}
