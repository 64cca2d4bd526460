/*
 * Runs the dialog from loading the path to storing it. OnInitDialog builds the table and copies
 * the path into the working members, which the count, row and database handlers then change. OnOK
 * checks them and is the one place here that writes to the path. Setting a control from code also
 * raises change messages, so m_bOpening and m_bInChange tell the count handler which ones to
 * ignore.
 */
#include "plugin/params/generator/DlgCmdEditPath3BitMursel.h"

#include <cstring>
#include <iterator>

#include "common/core/NumberNarrowing.h"
#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/DlgCmdParamLibrary3BitMursel.h"
#include "common/procdb/odbc/DlgDataBaseEdit3BitMursel.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/generator/Path3BitTemplates.h"

namespace {
// The library on cut r (0-based): the whole record in, and back on IDOK.
void RunOnCut(CDlgParamLibraryBase& dlg, int r, CTrackParam& cut) {
  // The library counts cuts from 1, so row 2 opens as cut 3. It edits its own copy of the record,
  // and a cancel therefore leaves the cut as it was.
  dlg.m_nCut = r + 1;
  std::memcpy(dlg.m_oTrackParam.Bytes(), cut.Bytes(), sizeof cut);
  if (dlg.DoModal() == IDOK) std::memcpy(cut.Bytes(), dlg.m_oTrackParam.Bytes(), sizeof cut);
}
}  // namespace

BEGIN_MESSAGE_MAP(CDlgCmdEditPath3BitMursel, CDlgCmdEditPath3BitBase)
  ON_NOTIFY(NM_CLICK, 213, OnClickCutList)
  ON_EN_CHANGE(208, OnChangeCutTimes)
  ON_BN_CLICKED(IDOK, OnOK)
  ON_BN_CLICKED(250, OnToDatabase)
END_MESSAGE_MAP()

CDlgCmdEditPath3BitMursel::CDlgCmdEditPath3BitMursel(CWnd* pParent)
    : CDlgCmdEditPath3BitBase(IDD_PATH3BIT_MURSEL, pParent) {}

BOOL CDlgCmdEditPath3BitMursel::OnInitDialog() {
  // Filling edit 208 raises EN_CHANGE. Without the flag, a path with no side chosen would show the
  // direction prompt while the dialog opens.
  m_bOpening = TRUE;
  CDlgCmdEditPath3BitBase::OnInitDialog();
  if (m_pPath != nullptr) {
    const CLangStrings& t = *g_pLangStrings;
    // After the step and the offset, the 13 headings must keep the order of the values array in
    // FillCutRow.
    const CutColumn columns[] = {{t.m_strColStep, 40}, {t.m_strColOffset, 80}, {"脉宽", 40},   {"脉间", 40},
                                 {"功放", 40},         {"电流", 40},         {"丝速", 40},   {"组宽", 40},
                                 {"组间", 40},         {"组数", 40},         {"阶梯", 40},   {"组状态", 40},
                                 {"电压", 40},         {"跟踪", 40},         {"限速", 40}};
    InsertCutTable(columns, std::size(columns));
    CopyFromPath();
    ShowAll();
  }
  m_bOpening = FALSE;
  return TRUE;
}

void CDlgCmdEditPath3BitMursel::FillCutRow(int k) {
  const CTrackParam& r = m_oTrackParam[k];
  // Value c goes to column c + 2: the first lands in column 2, the thirteenth in column 14. The
  // speed limit is narrowed for display only; the record keeps its double.
  const int values[] = {r.m_wPOn,        r.m_wPOff,         r.m_byMosfet,     r.m_byICurrent, r.m_byWireSpeed,
                        r.m_byGroupPOn,  r.m_byGroupPOff,   r.m_byGroupCount, r.m_byWaveType, r.m_byGroupStatus,
                        r.m_byVoltage,   NarrowToInteger<int>(DWORD{r.m_dwVFSpeed}), NarrowToInteger<int>(double{r.m_doLimitSpeed})};
  CString text;
  text.Format("%.3f", double{r.m_doOffset});
  m_listCut.SetItemText(k, 1, text);
  for (size_t c = 0; c < std::size(values); ++c) {
    text.Format("%d", values[c]);
    m_listCut.SetItemText(k, int(c) + 2, text);
  }
}

void CDlgCmdEditPath3BitMursel::OnChangeCutTimes() {
  if (m_bOpening || m_bInChange || m_pPath == nullptr) return;
  m_bInChange = TRUE;
  // UpdateData overwrites the count, so the old one is kept for a refusal.
  const int old = m_nCutTimes;
  UpdateData(TRUE);
  // No change of the count while no compensation side is chosen; the side is never chosen here.
  if (m_nOffsetType == 0) {
    m_nCutTimes = old;
    UpdateData(FALSE);
    AfxMessageBox(g_pLangStrings->m_strPromptOffsetDirectionFirst);
  } else if (m_nCutTimes > 7 || m_nCutTimes < 1) {
    // DDX_Text stores the number before the range check rejects it. Typing 9 over 3 leaves 9 in
    // the member, and this puts 3 back in member and edit.
    m_nCutTimes = old;
    UpdateData(FALSE);
  } else {
    ShowActiveRows();
  }
  m_bInChange = FALSE;
}

void CDlgCmdEditPath3BitMursel::OnClickCutList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const int r = ClickedCut();
  if (r < 0) return;
  // The generator flag is read again at the click.
  CDialogSettings settings = PluginDialogSettings();
  CString quorlan;
  quorlan.Format("%s\\Quorlan.INI", (LPCTSTR)g_pLangStrings->m_strDataPath);
  // A missing file or key reads as 0 and opens the base library.
  const BOOL mursel = GetPrivateProfileInt("General", "IsMurselHf", 0, quorlan) != 0;
  if (mursel) {
    CDlgCmdParamLibrary3BitMursel dlg(settings, PluginTexts());
    RunOnCut(dlg, r, m_oTrackParam[r]);
  } else {
    CDlgCmdParamLibrary dlg(CDlgCmdParamLibrary::TemplateForLanguage(settings.m_dwLanguageID), settings, PluginTexts());
    RunOnCut(dlg, r, m_oTrackParam[r]);
  }
  FillAllRows();
}

void CDlgCmdEditPath3BitMursel::OnOK() {
  // A value outside its range keeps the dialog open and the path untouched.
  if (!UpdateData(TRUE)) return;
  // From the second cut on no offset may exceed the one before.
  if (!CheckOffsets(1)) return;
  WriteToPath();
  // Called after WriteToPath, when the path already holds the new settings.
  m_pPath->WriteDefaultHFParam();
  // CDialog::OnOK is not used, as it would exchange the controls a second time.
  EndDialog(IDOK);
}

void CDlgCmdEditPath3BitMursel::OnToDatabase() {
  CDlgDataBaseEdit3BitMursel dlg(PluginDialogSettings(), PluginTexts(), nullptr);
  // The count's change message was suppressed during the refill, so the handler is called by hand;
  // with a side chosen it moves the active-row limit to the new count.
  if (RunDatabaseEditor(dlg)) OnChangeCutTimes();
}
