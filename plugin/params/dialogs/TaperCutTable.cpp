// The taper dialog's cut table: its layout, the rows, the per-cut editor behind a row click, the
// Dorum database line and the Dorum user table.
#include <cstdlib>
#include <cstring>

#include "common/params/generator/DlgCmdEditPathA3BitEdit.h"
#include "common/params/generator/DlgCmdEditPath_EditSub_Dorum.h"
#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/DlgCmdParamLibrary3BitMursel.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdHS4AxisParamExNew.h"
#include "plugin/procdb/makers/CutTable.h"

namespace {
CString QuorlanFile() { return g_pLangStrings->m_strDataPath + "\\Quorlan.INI"; }
// Quorlan.INI [General], read anew each time.
bool QuorlanSet(const char* key) { return GetPrivateProfileInt("General", key, 0, QuorlanFile()) != 0; }
bool DB15() { return QuorlanSet("m_dwDorum_DB15_Txd_Enable"); }
DWORD OemSkin() { return g_pGlobalParam->m_dwOemSkin; }
DWORD Language() { return g_pGlobalParam->m_dwLanguageID; }
bool EnglishTexts() { return Language() >= 2 && Language() <= 4; }
// Copies the whole record byte for byte, so every field travels with it.
void CopyRecord(CTrackParam& to, const CTrackParam& from) { std::memcpy(to.Bytes(), from.Bytes(), sizeof to); }

// Runs a one-cut editor on a copy of the record; the record comes back on IDOK only.
template <class Dlg>
bool EditRecord(Dlg& dlg, CTrackParam& record) {
  CopyRecord(dlg.m_oTrackParam, record);
  if (dlg.DoModal() != IDOK) return false;
  CopyRecord(record, dlg.m_oTrackParam);
  return true;
}
}  // namespace

// Picks the column set and remembers the choice in m_bDatabaseLayout and m_layout. Database mode
// wins over everything; then comes OEM skin 2, then the DB15 switch, and only after these does
// m_b3Bit decide between ThreeBit and Std. In database mode m_layout is left as it was.
void CDlgTaperParamNew::InitTableColumns() {
  std::vector<CutTableHeading> columns;
  m_bDatabaseLayout = DorumDatabaseMode();
  if (m_bDatabaseLayout) {
    columns = KeyTableColumns();
  } else {
    if (OemSkin() == 2) m_layout = CutTableFamily::Skin2;
    else if (DB15()) m_layout = CutTableFamily::Dorum;
    else m_layout = m_b3Bit ? CutTableFamily::ThreeBit : CutTableFamily::Std;
    columns = CutTableColumns(m_layout, Language());
  }
  InsertColumns(columns);
}

void CDlgTaperParamNew::InsertColumns(const std::vector<CutTableHeading>& columns) {
  for (size_t i = 0; i < columns.size(); ++i)
    m_listCut.InsertColumn(int(i), columns[i].heading, LVCFMT_LEFT, columns[i].width);
}

void CDlgTaperParamNew::InitTableColumns_PowerCode() {
  InsertColumns(CutTableColumns(CutTableFamily::PowerCode10, Language()));
}

void CDlgTaperParamNew::FillTableRow_PowerCode(int nRow) {
  if (nRow < 0 || nRow > 6) return;
  WriteCells(nRow, CutTableCells(CutTableFamily::PowerCode10, m_aTrackParam[nRow]));
}

void CDlgTaperParamNew::InsertTableRows() {
  const CString* labels[] = {&g_pLangStrings->m_strPassLabel1, &g_pLangStrings->m_strPassLabel2,
                             &g_pLangStrings->m_strPassLabel3, &g_pLangStrings->m_strPassLabel4,
                             &g_pLangStrings->m_strPassLabel5, &g_pLangStrings->m_strPassLabel6,
                             &g_pLangStrings->m_strPassLabel7};
  // Database mode shows a single row that describes the key; otherwise there is one row for each
  // of the seven records, whatever m_nCutTimes says.
  const int rows = DorumDatabaseMode() ? 1 : 7;
  for (int k = 0; k < rows; ++k) m_listCut.InsertItem(k, *labels[k]);
}

void CDlgTaperParamNew::WriteCells(int nRow, const std::vector<CString>& cells) {
  // Column 0 holds the pass label from InsertTableRows, so cell i goes to column i + 1; nine cells
  // fill columns 1 to 9.
  for (size_t i = 0; i < cells.size(); ++i) m_listCut.SetItemText(nRow, int(i) + 1, cells[i]);
}

// The row format by configuration, first match: OEM skin 2, OEM skin 17 (first form only), the
// DB15 generator, the standard row.
void CDlgTaperParamNew::FillTableRow(int nRow) {
  if (nRow < 0 || nRow > 6) return;
  CTrackParam& r = m_aTrackParam[nRow];
  if (OemSkin() == 2) WriteCells(nRow, CutTableCells(CutTableFamily::Skin2, r));
  else if (OemSkin() == 17 && m_twin.newDatabaseRows) FillListRow_NewDatabase(nRow, r, m_listCut);
  else if (DB15()) WriteCells(nRow, CutTableCells(CutTableFamily::Dorum, r));
  else FillListRow_HF(nRow, r, m_listCut);
}

void CDlgTaperParamNew::FillTableRow3Bit(int nRow) {
  if (nRow < 0 || nRow > 6) return;
  // Skin 2 keeps its own row format ahead of the three-bit one, in line with the columns
  // InitTableColumns picks.
  const CutTableFamily row = OemSkin() == 2 ? CutTableFamily::Skin2 : CutTableFamily::ThreeBit;
  WriteCells(nRow, CutTableCells(row, m_aTrackParam[nRow]));
}

void CDlgTaperParamNew::FillAllRows(bool threeBit) {
  for (int k = 0; k < 7; ++k) threeBit ? FillTableRow3Bit(k) : FillTableRow(k);
}

// Opens the editor for the selected row and rewrites the table when it ends with IDOK. The first
// match decides: m_b3Bit, OEM skin 2, the IsMurselHf switch, DB15, then the standard editor. Each
// works on a copy through EditRecord, so a cancelled edit leaves the record as it was.
void CDlgTaperParamNew::OnClickCutTable(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  POSITION pos = m_listCut.GetFirstSelectedItemPosition();
  if (pos == nullptr) return;
  const int row = m_listCut.GetNextSelectedItem(pos);
  // All seven rows are on show, so with m_nCutTimes 3 only rows 0 to 2 open an editor and a click
  // on row 3 does nothing. In database mode the one row describes a key, not a record.
  if (row < 0 || row > 6 || row >= m_nCutTimes || DorumDatabaseMode()) return;
  if (m_twin.noEditorSkins17And50 && (OemSkin() == 17 || OemSkin() == 50)) return;
  CTrackParam& record = m_aTrackParam[row];
  bool changed = false;
  if (m_b3Bit) {
    CDlgCmdEditPathA3BitEdit dlg(297, PluginDialogSettings());
    if (EditRecord(dlg, record)) FillAllRows(true);
    return;
  }
  if (OemSkin() == 2) {
    CDlgCmdEditPathA3BitEdit dlg(EnglishTexts() ? 317 : 314, PluginDialogSettings());
    changed = EditRecord(dlg, record);
  } else if (QuorlanSet("IsMurselHf")) {
    CDlgCmdParamLibrary3BitMursel dlg(PluginDialogSettings(), PluginTexts());
    // The editor counts cuts from 1, the table rows from 0.
    dlg.m_nCut = row + 1;
    changed = EditRecord(dlg, record);
  } else if (DB15()) {
    CDlgCmdEditPath_EditSub_Dorum dlg(Language() == 1 ? 313 : 525);
    changed = EditRecord(dlg, record);
  } else {
    CDlgCmdParamLibrary dlg(CDlgCmdParamLibrary::TemplateForLanguage(Language()), PluginDialogSettings(),
                            PluginTexts());
    dlg.m_nCut = row + 1;
    changed = EditRecord(dlg, record);
  }
  if (changed) FillAllRows(false);
}

// The cut count is part of the key: KeyTableCells reports it through the pointer and m_nCutTimes
// follows. A value of 6 in bits 4 to 7 of the key, for example, gives 7 cuts.
void CDlgTaperParamNew::ShowDatabaseKey(int nKey) {
  int cuts = 2;
  WriteCells(0, KeyTableCells(DWORD(nKey), &cuts));
  m_nCutTimes = cuts;
}

void CDlgTaperParamNew::ShowDatabaseKeyLabelled(int nKey) {
  // WriteCells leaves column 0 alone, so the label is set separately.
  m_listCut.SetItemText(0, 0, kKeyRowLabel);
  ShowDatabaseKey(nKey);
}

// The Dorum user table on the working values; a chosen database line comes back with its key,
// which the path takes at once.
void CDlgTaperParamNew::OpenDatabaseUserTable() {
  CDlgDataBaseEdit_Dorum_DBUser dlg(325, PluginDialogSettings(), PluginTexts(), nullptr);
  dlg.m_nInnerHole = m_nNeiKong != 0 ? 1 : 0;
  dlg.m_nCutCount = m_nCutTimes;
  for (int k = 0; k < 7; ++k) CopyRecord(dlg.m_oTrackParam[k], m_aTrackParam[k]);
  dlg.m_strKey = m_strDatabaseKey;
  // IDOK alone is not enough: without m_bQueryOk the working values, the key and the path all stay
  // untouched.
  if (dlg.DoModal() != IDOK || !dlg.m_bQueryOk) return;
  m_strDatabaseKey = dlg.m_strKey;
  m_nNeiKong = dlg.m_nInnerHole != 0 ? 1 : 0;
  m_nCutTimes = dlg.m_nCutCount;
  for (int k = 0; k < 7; ++k) CopyRecord(m_aTrackParam[k], dlg.m_oTrackParam[k]);
  // atoi yields 0 for a text that does not start with a number. ShowDatabaseKey then sets
  // m_nCutTimes again from the key, so the count taken from the dialog holds only until that call.
  const int key = std::atoi(m_strDatabaseKey);
  ShowDatabaseKey(key);
  m_pPath->m_nType_DXDB = key;
}
