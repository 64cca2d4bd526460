// Entries of the taper path command that take their contour from the caller: the countersink
// builds of the drop-hole command and the variable-taper build from one given path.
#include <cmath>

#include "common/params/generator/DlgCmdHS4AxisParamEx.h"
#include "common/params/generator/TaperTemplates.h"
#include "platform/win/profile.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/params/dialogs/TaperDialogOpener.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperEntityFields.h"

namespace {
AcGePoint2d Xy(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }
}  // namespace

bool CCmdCreatePath4Axis::GetParamFromPath_Countersink() {
  if (!GetParamFromPath()) return false;
  // A drop hole is an inner hole cut on the left of its run.
  m_nOffsetType = 1;
  m_bIsNeiKong = true;
  return true;
}

bool CCmdCreatePath4Axis::Create_ByTaperAngle_Countersink() {
  CAcDbPath* path = m_pPathBtm;
  if (path == nullptr) return false;
  m_ptNewStart = Xy(path->m_ptStart);
  m_ptStartTop = m_ptStartBtm = Xy(path->m_ptStart);
  m_ptEndTop = m_ptEndBtm = Xy(path->m_ptEnd);
  const int cw = path->Check_Contour();
  if (cw) m_doAngle = -m_doAngle;
  if (g_pGlobalParam->m_dwOemSkin != 2) m_nTopIsBaseLevel = m_doh < 0.0 ? 1 : 0;
  m_doh = m_nTopIsBaseLevel == 1 ? -std::fabs(m_doh) : std::fabs(m_doh);
  return Calc_ByTaperAngleDerived(path, cw);
}

bool CCmdCreatePath4Axis::Create_Countersink(double angle, double h, bool positive, bool append) {
  if (m_pPolicy->m_bNewerEntity) {
    if (m_pPath4Axis == nullptr) {
      m_pPath4Axis = new CAcDbPath4AxisNew;
      m_pPath4Axis->m_nTaperType = kTaperPositive;
      m_pPath4Axis->m_bIs3Bit = m_b3Bit != 0;
      m_pPath4Axis->ReadDefaultHFParam();
    }
    // The build runs on the shared fields and hands its results over, also when it stops.
    delete m_pPath;
    m_pPath = new CAcDbPath4AxisEx;
    CopyTaperSettings(*m_pPath4Axis, *m_pPath);
    const bool ok = Build_Countersink(angle, h, positive);
    MoveTaperResults(*m_pPath, *m_pPath4Axis);
    return ok && (!append || AppendToModelSpace());
  }
  if (m_pPath == nullptr) {
    m_pPath = new CAcDbPath4AxisEx;
    m_pPath->ReadDefaultHFParam4Axis();
  }
  return Build_Countersink(angle, h, positive) && (!append || AppendToModelSpace());
}

bool CCmdCreatePath4Axis::Build_Countersink(double angle, double h, bool positive) {
  m_b3Bit = 0;
  m_doh = h;
  m_doAngle = positive ? std::fabs(angle) : -std::fabs(angle);
  m_n4AxisType = 1;
  m_bIsNeiKong = true;
  // The entity's own height, angle and kind replace those just set.
  const bool derived =
      GetParamFromPath_Countersink() && m_n4AxisType == 1 && Create_ByTaperAngle_Countersink();
  // The lower path is the caller's and the upper one the work copy: neither is released here,
  // whichever step stopped.
  m_pPathTop = m_pPathBtm = nullptr;
  return derived && BuildTracks(false);
}

bool CCmdCreatePath4Axis::RunParamDialog_VariableTaper() {
  if (m_pPath == nullptr) {
    m_pPath = new CAcDbPath4AxisEx;
    m_pPath->ReadDefaultHFParam4Axis();
  }
  WritePrivateProfileString(kTaperDefaultsSection, "m_zd_n4AxisType", "2", GetVoskArxIniPath());
  CTaperDefaults record = m_pPath->GetTaperDefaults();
  record.m_zd_n4AxisType = 2;
  const CTaperDialogSettings settings = PluginTaperDialogSettings();
  CDlgCmdHS4AxisParamEx dlg(
      TaperTemplateFor(0, g_pGlobalParam->m_dwLanguageID, g_pGlobalParam->m_dwOemSkin, 0, true), settings,
      PluginTexts());
  dlg.m_pPath = &record;
  dlg.m_b3Bit = m_b3Bit;
  dlg.m_bVariableTaperEdit = 1;
  if (dlg.DoModal() != IDOK) return false;
  m_pPath->SetTaperDefaults(record);
  return GetParamFromPath();
}

bool CCmdCreatePath4Axis::Set_SinglePathContour(CAcDbPath* path) {
  m_pPathTop = nullptr;
  m_pPathBtm = path;
  if (path == nullptr) return false;
  m_ptNewStart = Xy(path->m_ptStart);
  return Calc_VariableTaperContour(path);
}

bool CCmdCreatePath4Axis::Create_VariableTaperFromPath(CAcDbPath* path) {
  if (m_n4AxisType != 2 || !Set_SinglePathContour(path)) return false;
  if (!BuildTracks()) return false;
  AppendToModelSpace();
  return true;
}
