#include "plugin/commands/create/CmdCreateNTimesPath.h"

#include <cmath>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"
#include "plugin/params/generator/DlgCmdEditPath3Bit.h"
#include "plugin/params/generator/DlgCmdEditPath3BitMursel.h"

CCmdCreateNTimesPath::CCmdCreateNTimesPath() : CCurveSearch(nullptr, PickOptions::ForNTimesPath()) {}

CCmdCreateNTimesPath::CCmdCreateNTimesPath(CAcDbPath* path)
    : CCurveSearch(path, PickOptions::ForNTimesPath()), m_bPathBorrowed(true) {}

bool CCmdCreateNTimesPath::RunParamDialog(bool& openFigure) {
  openFigure = false;
  const CString quorlan = g_pLangStrings->m_strDataPath + "\\Quorlan.INI";
  const int murselHf = int(GetPrivateProfileInt("General", "IsMurselHf", 0, quorlan));
  if (m_b3Bit) {
    CDlgCmdEditPath3Bit dlg(CDlgCmdEditPath3Bit::TemplateFor(g_pGlobalParam->m_dwLanguageID, g_pGlobalParam->m_dwOemSkin));
    dlg.m_pPath = m_pPath;
    if (dlg.DoModal() != IDOK) return false;
    openFigure = dlg.m_bIsOpenShape != 0;
    return true;
  }
  if (murselHf != 0) {
    CDlgCmdEditPath3BitMursel dlg;
    dlg.m_pPath = m_pPath;
    return dlg.DoModal() == IDOK;
  }
  CDlgCmdEditPath dlg(CDlgCmdEditPath::TemplateFor(g_pGlobalParam->m_dwLanguageID));
  dlg.m_pPath = m_pPath;
  return dlg.DoModal() == IDOK;
}

bool CCmdCreateNTimesPath::PickToExitPoint(bool& closed) {
  CAcDbPath& p = *m_pPath;
  p.m_bPreview = true;
  // Threading point, then entry point and chain with object snap off (again after an undo of
  // the whole chain).
  closed = false;
  if (!PickChain(closed)) return false;
  RepaintView();
  // Exit point.
  if (closed) {
    p.SetPtEnd(m_ptStart);
  } else {
    const int r = GetPtEnd();
    if (r < 0) return false;
    if (r == 0) p.SetPtEnd(m_ptStart);
    else if (r == 1) p.SetPtEnd(m_ptCur);
    // "N": the exit point stays where the cursor last put it.
  }
  // No compensation when the first cut's offset and the wire compensation cancel out.
  if (std::fabs(double{p.m_GY_oTrackParam0.m_doOffset} + p.m_GY_doOffset) < 0.001) p.m_GY_nOffsetType = 0;
  return true;
}

bool CCmdCreateNTimesPath::PickSteps(const bool* openFigure) {
  CAcDbPath& p = *m_pPath;
  m_bAutoDir = m_bAutoDir || m_options.autoSelectPairs;
  bool closed = false;
  if (!PickToExitPoint(closed)) return false;
  // Compensation side.
  const bool open = openFigure != nullptr ? *openFigure : !closed;
  if (g_pGlobalParam->m_dwOemSkin == 2) {
    if (open) {
      p.m_GY_nOffsetType = 1;
      if (!GetOffsetDir()) return false;
    } else {
      const bool clockwise = p.Check_Contour() != 0;
      p.m_GY_nOffsetType = p.m_GY_bIsNeiKong ? (clockwise ? 2 : 1) : (clockwise ? 1 : 2);
    }
  } else if (g_pGlobalParam->m_bChkPickOffsetDir && p.m_GY_nOffsetType != 0) {
    if (!GetOffsetDir()) return false;
  }
  p.m_bPreview = false;
  return true;
}

void CCmdCreateNTimesPath::Run() {
  m_idPath = AcDbObjectId::kNull;
  if (m_pPath == nullptr) {
    m_pPath = new CAcDbPath;
    m_pPath->ReadDefaultHFParam();
    m_bOwnsPath = true;
  }
  bool openFigure = false;
  if (!RunParamDialog(openFigure)) return;
  if (!PickSteps(&openFigure)) return;
  m_pPath->m_bIs3Bit = m_b3Bit != 0;
  // A path whose tracks cannot be generated is not added; the user is told.
  if (!m_pPath->Calc_Track()) {
    ReportTrackFailed();
    return;
  }
  AcDbObjectId id;
  if (AppendPath(id)) m_idPath = id;
}

bool CCmdCreateNTimesPath::PickContour() { return PickSteps(nullptr); }

bool CCmdCreateNTimesPath::PickContourAndCalc() {
  if (!PickSteps(nullptr)) return false;
  m_pPath->Calc_Track();
  return true;
}
