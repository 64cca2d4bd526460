#include "plugin/commands/create/CmdCreateNTimesPath.h"

#include <cmath>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"
#include "plugin/params/generator/DlgCmdEditPath3Bit.h"
#include "plugin/params/generator/DlgCmdEditPath3BitMursel.h"
#include "plugin/trackgen/LeadInQuestion.h"
#include "plugin/trackgen/PathHelper3.h"

namespace {

// The cuts the generator leaves out, said on the command line: every pass must lie at least
// 0.002 closer to the contour than the one before it (the offsets add up from the last cut), and
// a pass on the contour ends the passes. The user asked for more cuts than the path holds, so
// which and why is said; no cut is dropped without a word.
void ReportDroppedPasses(CAcDbPath* path) {
  const int asked = path->m_GY_nTimes;  // index of the last cut asked for
  if (asked <= 0 || asked > 6) return;
  CAcDbPathHelper3 helper(path);
  int side = 0;
  if (!helper.Calc_ValidPasses(true, side) || helper.m_nTimesValid >= asked || helper.m_nTimesValid < 0) return;
  const int kept = helper.m_nTimesValid;  // index of the last cut kept
  const int first = kept + 2, last = asked + 1;  // the dropped cuts, counted from 1
  const bool onContour = std::fabs(double{helper.m_oTrackParam[kept].m_doOffset}) < 0.002;
  CString cuts, text;
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 1:
      if (first == last) cuts.Format("第%d刀", first);
      else cuts.Format("第%d刀至第%d刀", first, last);
      if (onContour) text.Format("\n%s未生成: 第%d刀已在轮廓上(偏移量小于0.002mm)!", (LPCTSTR)cuts, kept + 1);
      else text.Format("\n%s未生成: 每一刀须比前一刀靠近轮廓至少0.002mm, 请检查各刀的偏移量!", (LPCTSTR)cuts);
      break;
    case 3:
      if (first == last) cuts.Format("Проход %d не построен", first);
      else cuts.Format("Проходы %d-%d не построены", first, last);
      if (onContour) text.Format("\n%s: проход %d уже лежит на контуре (смещение меньше 0.002мм)!", (LPCTSTR)cuts, kept + 1);
      else text.Format("\n%s: каждый проход должен быть ближе к контуру, чем предыдущий, не меньше чем на 0.002мм!", (LPCTSTR)cuts);
      break;
    default:
      if (first == last) cuts.Format("Cut %d was", first);
      else cuts.Format("Cuts %d to %d were", first, last);
      if (onContour) text.Format("\n%s not generated: cut %d already runs on the contour (offset below 0.002mm)!", (LPCTSTR)cuts, kept + 1);
      else text.Format("\n%s not generated: each cut must lie at least 0.002mm closer to the contour than the cut before it, please check the offsets of the cuts!", (LPCTSTR)cuts);
      break;
  }
  acutPrintf("%s", (LPCTSTR)text);
}

}  // namespace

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
  // A lead-in through the part is made only when the user says so.
  if (!ConfirmLeadIn(*m_pPath)) return;
  ReportDroppedPasses(m_pPath);
  AcDbObjectId id;
  if (AppendPath(id)) m_idPath = id;
}

bool CCmdCreateNTimesPath::PickContour() { return PickSteps(nullptr); }

bool CCmdCreateNTimesPath::PickContourAndCalc() {
  if (!PickSteps(nullptr)) return false;
  m_pPath->Calc_Track();
  return true;
}
