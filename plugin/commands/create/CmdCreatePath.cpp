#include "plugin/commands/create/CmdCreatePath.h"

#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgHSParam.h"
#include "plugin/trackgen/LeadInQuestion.h"

CCmdCreatePath::CCmdCreatePath() : CCurveSearch(new CAcDbPath, PickOptions::ForCommand()) {
  // The path is this command's until it is appended.
  m_bOwnsPath = true;
  m_entPreview.m_pEntity = m_pPath;
  const CLangStrings& L = *g_pLangStrings;
  const CString* texts[kPromptCount] = {&L.m_strPromptThreadPoint, &L.m_strPromptCutInPoint, &L.m_strInvalidCutInPoint,
                                        &L.m_strPromptExitPoint,   nullptr,                    &L.m_strPromptCutDirection,
                                        &L.m_strInvalidCutDirection, &L.m_strPromptOffsetType, &L.m_strOffsetNone,
                                        &L.m_strOffsetLeft,        &L.m_strOffsetRight,        nullptr,
                                        &L.m_strPromptOffsetValue, &L.m_strShortCurveIgnored,  nullptr,
                                        &L.m_strInvalidOffsetValue, &L.m_strOffsetValueRange};
  for (int i = 0; i < kPromptCount; ++i)
    if (texts[i] != nullptr && !texts[i]->IsEmpty()) m_strPrompt[i] = *texts[i];
}

CCmdCreatePath::~CCmdCreatePath() { m_entPreview.m_pEntity = nullptr; }

void CCmdCreatePath::OnArrows(const std::vector<PickArrow>& arrows, int selected) {
  m_entPreview.m_arrPt1.RemoveAll();
  m_entPreview.m_arrPt2.RemoveAll();
  m_entPreview.m_arrPt3.RemoveAll();
  for (const PickArrow& a : arrows) {
    m_entPreview.m_arrPt1.Add(a.wing2);
    m_entPreview.m_arrPt2.Add(a.tip);
    m_entPreview.m_arrPt3.Add(a.wing1);
  }
  if (selected >= 0) {
    m_entPreview.m_ptSel1 = arrows[selected].wing2;
    m_entPreview.m_ptSel2 = arrows[selected].tip;
    m_entPreview.m_ptSel3 = arrows[selected].wing1;
  }
}

bool CCmdCreatePath::RunParamDialog() {
  if (g_pGlobalParam->m_dwOemSkin == 50) {
    CDlgHSParam_Hobrek dlg;
    dlg.m_pPath = m_pPath;
    return dlg.DoModal() == IDOK;
  }
  CDlgHSParam dlg(PluginDialogSettings(), PluginTexts());
  dlg.m_pPath = m_pPath;
  return dlg.DoModal() == IDOK;
}

void CCmdCreatePath::Run() {
  m_idPath = AcDbObjectId::kNull;
  if (m_pPath == nullptr) {
    m_pPath = new CAcDbPath;
    m_bOwnsPath = true;
    m_entPreview.m_pEntity = m_pPath;
  }
  // 1. One cut from the saved one-pass defaults, then the dialog.
  m_pPath->ReadDefaultHSParam();
  m_pPath->m_GY_nTimes = 0;
  m_pPath->m_GY_bPauseBeforeTaiJie = false;
  m_pPath->m_GY_bPauseAfterTaiJie = false;
  m_pPath->m_GY_doTaiJie = 0.0;
  if (!RunParamDialog()) return;
  m_pPath->WriteDefaultHSParam();
  m_pPath->m_bPreview = true;

  // 2. Threading point, entry point and the chain: GetPtStart, then GetPtCutIn and
  // SelectCutDirection with object snap off, again from GetPtCutIn after an undo of the whole
  // chain. The typed side and value stay here: the path keeps the dialog's compensation.
  m_bAutoDir = m_options.autoSelectPairs;
  bool closed = false;
  if (!PickChain(closed)) return;
  RepaintView();

  // 3. Exit point.
  if (closed) {
    m_pPath->SetPtEnd(m_ptStart);
  } else {
    const int r = GetPtEnd();
    if (r < 0) return;
    if (r == 0) m_pPath->SetPtEnd(m_ptStart);
    else if (r == 1) m_pPath->SetPtEnd(m_ptCur);
  }

  // 4. Tracks; a path whose tracks cannot be generated is not added.
  m_pPath->m_bPreview = false;
  if (!m_pPath->Calc_Track()) {
    ReportTrackFailed();
    return;
  }
  // A lead-in through the part is made only when the user says so.
  if (!ConfirmLeadIn(*m_pPath)) return;
  AppendPath();
}

bool CCmdCreatePath::AppendPath() {
  AcDbObjectId id;
  if (!CCurveSearch::AppendPath(id)) return false;
  m_entPreview.m_pEntity = nullptr;
  m_idPath = id;
  return true;
}
