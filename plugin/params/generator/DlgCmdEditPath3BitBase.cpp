/*
 * Moves a path's multi-cut settings between the path, the dialog's members and its controls.
 * CopyFromPath fills the members, ShowAll puts them on screen, and UpdateData(TRUE) reads the
 * edits back. WriteToPath stores the members, so a derived OK handler has to exchange the controls
 * and run CheckOffsets before it. RunDatabaseEditor passes the same members through a second
 * dialog and back. m_pPath must be set before CopyFromPath or WriteToPath runs, as neither tests
 * it.
 */
#include "plugin/params/generator/DlgCmdEditPath3BitBase.h"

#include <cstring>

#include "plugin/core/LangStrings.h"
#include "plugin/params/generator/Path3BitTemplates.h"

BEGIN_MESSAGE_MAP(CDlgCmdEditPath3BitBase, CDialog)
  ON_EN_CHANGE(218, OnEmptyChange)
END_MESSAGE_MAP()

CDlgCmdEditPath3BitBase::CDlgCmdEditPath3BitBase(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent) {
  // The template has to be registered before DoModal looks it up; repeated calls cost nothing,
  // because the registration runs once.
  RegisterPath3BitTemplates();
}

void CDlgCmdEditPath3BitBase::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 208, m_nCutTimes);
  DDV_MinMaxInt(pDX, m_nCutTimes, 1, 7);
  DDX_Text(pDX, 209, m_doTaiJie);
  DDV_MinMaxDouble(pDX, m_doTaiJie, 0.0, 100000.0);
  // DDX_Radio stores the position in the group, not the ID. The buttons stand in the order 203,
  // 201, 202, so checking 202 gives 2.
  DDX_Radio(pDX, 203, m_nOffsetType);
  DDX_Text(pDX, 216, m_doOffset);
  DDV_MinMaxDouble(pDX, m_doOffset, 0.0, 0.2);
  DDX_Radio(pDX, 207, m_nNeiKong);
  DDX_Text(pDX, 217, m_doOverCut);
  DDV_MinMaxDouble(pDX, m_doOverCut, 0.0, 10.0);
  DDX_Text(pDX, 218, m_doExtra);
  DDV_MinMaxDouble(pDX, m_doExtra, 0.0, 0.01);
  DDX_Radio(pDX, 206, m_nClearAngle);
  DDX_Check(pDX, 204, m_nPauseBeforeTaiJie);
  DDX_Check(pDX, 205, m_nPauseAfterTaiJie);
  DDX_Check(pDX, 355, m_nTaiJieOneTime);
  DDX_Text(pDX, 220, m_doOffsetOfTaiJie);
  // The first exchange, made by CDialog::OnInitDialog, attaches the list; InsertCutTable can only
  // be called after that.
  DDX_Control(pDX, 213, m_listCut);
}

void CDlgCmdEditPath3BitBase::InsertCutTable(const CutColumn* columns, size_t count) {
  for (size_t i = 0; i < count; ++i)
    m_listCut.InsertColumn(int(i), columns[i].heading, LVCFMT_LEFT, columns[i].width);
  const CString* labels[] = {&g_pLangStrings->m_strPassLabel1, &g_pLangStrings->m_strPassLabel2,
                             &g_pLangStrings->m_strPassLabel3, &g_pLangStrings->m_strPassLabel4,
                             &g_pLangStrings->m_strPassLabel5, &g_pLangStrings->m_strPassLabel6,
                             &g_pLangStrings->m_strPassLabel7};
  // The rows must exist before FillCutRow sets their other columns. All seven are inserted
  // whatever the count is.
  for (int k = 0; k < 7; ++k) m_listCut.InsertItem(k, *labels[k]);
}

void CDlgCmdEditPath3BitBase::CopyFromPath() {
  const CAcDbPath& p = *m_pPath;
  // The path stores the cuts after the first: a stored 2 means three cuts here, and 0 means one.
  m_nCutTimes = p.m_GY_nTimes + 1;
  const CTrackParam* records[] = {&p.m_GY_oTrackParam0, &p.m_GY_oTrackParam1, &p.m_GY_oTrackParam2,
                                  &p.m_GY_oTrackParam3, &p.m_GY_oTrackParam4, &p.m_GY_oTrackParam5,
                                  &p.m_GY_oTrackParam6};
  for (int k = 0; k < 7; ++k) std::memcpy(m_oTrackParam[k].Bytes(), records[k]->Bytes(), sizeof(CTrackParam));
  m_nPauseBeforeTaiJie = p.m_GY_bPauseBeforeTaiJie ? 1 : 0;
  m_nPauseAfterTaiJie = p.m_GY_bPauseAfterTaiJie ? 1 : 0;
  m_doTaiJie = p.m_GY_doTaiJie;
  m_nOffsetType = p.m_GY_nOffsetType;
  m_doOffset = p.m_GY_doOffset;
  m_nNeiKong = p.m_GY_bIsNeiKong ? 1 : 0;
  m_doOverCut = p.m_GY_doOverCut;
  m_doExtra = p.m_GY_doExtra;
  m_nTaiJieOneTime = p.m_GY_bTaiJieOneTime;
  m_doOffsetOfTaiJie = p.m_GY_doOffsetOfTaiJie;
  m_nClearAngle = p.m_GY_nClearAngle;
}

void CDlgCmdEditPath3BitBase::FillAllRows() {
  for (int k = 0; k < 7; ++k) FillCutRow(k);
}

void CDlgCmdEditPath3BitBase::ShowActiveRows() {
  // The limit is the 0-based index of the last counted row, so three cuts give 2.
  m_listCut.m_nActiveRowLimit = m_nCutTimes - 1;
  m_listCut.Invalidate();
}

void CDlgCmdEditPath3BitBase::ShowAll() {
  UpdateData(FALSE);
  FillAllRows();
  ShowActiveRows();
}

BOOL CDlgCmdEditPath3BitBase::CheckOffsets(int nFirstOrdered) {
  if (m_doOffsetOfTaiJie < 0.001 || m_doOffsetOfTaiJie > 1.0) {
    AfxMessageBox(g_pLangStrings->m_strRangeStepOffset);
    return FALSE;
  }
  // nFirstOrdered must be at least 1, since each offset is compared with the one before. With
  // three cuts at 0.05, 0.0 and 0.03, the check from 1 stops at i = 2 and names cut 3. Equal
  // offsets pass, and records past the count are not looked at.
  for (int i = nFirstOrdered; i < m_nCutTimes && i < 7; ++i) {
    if (double{m_oTrackParam[i].m_doOffset} > double{m_oTrackParam[i - 1].m_doOffset}) {
      CString text;
      text.Format(g_pLangStrings->m_strErrPassOffsetInvalid, i + 1);
      AfxMessageBox(text);
      return FALSE;
    }
  }
  return TRUE;
}

void CDlgCmdEditPath3BitBase::WriteToPath() {
  CAcDbPath& p = *m_pPath;
  p.m_GY_nTimes = m_nCutTimes - 1;
  CTrackParam* records[] = {&p.m_GY_oTrackParam0, &p.m_GY_oTrackParam1, &p.m_GY_oTrackParam2,
                            &p.m_GY_oTrackParam3, &p.m_GY_oTrackParam4, &p.m_GY_oTrackParam5,
                            &p.m_GY_oTrackParam6};
  for (int k = 0; k < 7; ++k) {
    // All seven records get the same flag, also those past the count: 0 for a single cut, 1 for
    // two or more.
    m_oTrackParam[k].m_byHFOn = p.m_GY_nTimes != 0 ? 1 : 0;
    std::memcpy(records[k]->Bytes(), m_oTrackParam[k].Bytes(), sizeof(CTrackParam));
  }
  p.m_GY_bPauseBeforeTaiJie = m_nPauseBeforeTaiJie != 0;
  p.m_GY_bPauseAfterTaiJie = m_nPauseAfterTaiJie != 0;
  p.m_GY_doTaiJie = m_doTaiJie;
  p.m_GY_nOffsetType = m_nOffsetType;
  p.m_GY_doOffset = m_doOffset;
  p.m_GY_bIsNeiKong = m_nNeiKong != 0;
  p.m_GY_doOverCut = m_doOverCut;
  p.m_GY_doExtra = m_doExtra;
  p.m_GY_bTaiJieOneTime = m_nTaiJieOneTime;
  p.m_GY_doOffsetOfTaiJie = m_doOffsetOfTaiJie;
  p.m_GY_nClearAngle = m_nClearAngle;
}

int CDlgCmdEditPath3BitBase::ClickedCut() const {
  POSITION pos = m_listCut.GetFirstSelectedItemPosition();
  if (pos == nullptr) return -1;
  const int r = m_listCut.GetNextSelectedItem(pos);
  // With three cuts, rows 0 to 2 are accepted and a click on row 3 gives -1.
  return r >= 0 && r <= 6 && r < m_nCutTimes ? r : -1;
}

BOOL CDlgCmdEditPath3BitBase::RunDatabaseEditor(CDlgDataBaseEditCore& dlg) {
  // Picks up what has been typed but not yet read, so that the editor starts from the values on
  // screen.
  if (!UpdateData(TRUE)) return FALSE;
  dlg.m_doWireComp = m_doOffset;
  dlg.m_nInnerHole = m_nNeiKong;
  dlg.m_nTimes = m_nCutTimes;
  for (int k = 0; k < 7; ++k) std::memcpy(dlg.m_oTrackParam[k].Bytes(), m_oTrackParam[k].Bytes(), sizeof(CTrackParam));
  if (dlg.DoModal() != IDOK) return FALSE;
  m_doOffset = dlg.m_doWireComp;
  m_nNeiKong = dlg.m_nInnerHole;
  m_nCutTimes = dlg.m_nTimes;
  for (int k = 0; k < 7; ++k) std::memcpy(m_oTrackParam[k].Bytes(), dlg.m_oTrackParam[k].Bytes(), sizeof(CTrackParam));
  FillAllRows();
  // UpdateData(FALSE) rewrites edit 208, which sends EN_CHANGE. The flag makes the count handler
  // ignore it, so the caller has to refresh the active rows itself.
  m_bInChange = TRUE;
  UpdateData(FALSE);
  m_bInChange = FALSE;
  return TRUE;
}
