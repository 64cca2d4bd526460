/*
 * Lets the user enter a filter, keeps it in the settings store and turns it into a select
 * statement, and in a second dialog takes the header of a new set. The query dialog loads the
 * stored filter when it opens, exchanges it with the controls, and on OK saves it and builds the
 * SQL for the caller to read. Changes to the material list are stored at once, apart from the rest
 * of the filter. The header dialog closes with OK only after its values pass the check and no
 * factory row has the number.
 */
#include "common/procdb/odbc/DlgDataBaseQuery.h"

#include "common/core/TextProvider.h"
#include "common/procdb/odbc/DbHeaderCheck.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/OdbcGYFact.h"

namespace {
// A text as an SQL string literal: its quotes doubled, so it can never end the literal.
CString SqlLiteral(const CString& text) {
  CString quoted = text;
  quoted.Replace("'", "''");
  return "'" + quoted + "'";
}
}  // namespace

// Collects a clause for each condition not ignored and joins them, with both range ends included.
// Thickness 10 to 50 alone gives WHERE [工件厚度]>=10.000000 AND [工件厚度]<=50.000000. With all four
// ignored there is no WHERE and the whole table is selected.
CString BuildQuerySQL(BOOL bFactory, const CDbQueryFilter& f, LPCTSTR lpszFactoryTable, LPCTSTR lpszUserTable) {
  CString clauses[4];
  int n = 0;
  if (!f.m_bIgnoreMaterial) clauses[n++] = " [材料] = " + SqlLiteral(f.m_strMaterial) + " ";
  if (!f.m_bIgnoreHeight) clauses[n++].Format(" [工件厚度]>=%f AND [工件厚度]<=%f ", f.m_doHeightMin, f.m_doHeightMax);
  if (!f.m_bIgnoreEfficiency) clauses[n++].Format(" [效率]>=%f AND [效率]<=%f ", f.m_doEfficiencyMin, f.m_doEfficiencyMax);
  if (!f.m_bIgnoreRoughness) clauses[n++].Format(" [光洁度]>=%f AND [光洁度]<=%f ", f.m_doRoughnessMin, f.m_doRoughnessMax);
  CString where;
  // The bare AND works because every clause begins and ends with a space.
  for (int i = 0; i < n; ++i) where += (i == 0 ? " WHERE " : "AND") + clauses[i];
  CString sql;
  // The conditions go in as an argument and not as part of the format, so a percent sign in a
  // material name stays plain text.
  sql.Format("SELECT * FROM [%s] %s ORDER BY [工艺号]", bFactory ? lpszFactoryTable : lpszUserTable, (LPCTSTR)where);
  return sql;
}

// Each pass strips leading blanks and separators, then cuts off one name and leaves its separator
// for the next pass. " A ;; B" gives A, then B.
std::vector<CString> ParseMaterialList(const CString& strList) {
  std::vector<CString> items;
  CString rest = strList;
  while (!rest.IsEmpty()) {
    rest.TrimLeft();
    rest.TrimLeft(';');
    rest.TrimLeft();
    if (rest.IsEmpty()) break;
    int semi = rest.Find(';');
    CString item = semi < 0 ? rest : rest.Left(semi);
    rest = semi < 0 ? CString() : rest.Mid(semi);
    item.Trim();
    // An empty item can occur: "; ;B" is stripped to ";B", where the separator comes first. The
    // next pass removes it and finds B.
    if (!item.IsEmpty()) items.push_back(item);
  }
  return items;
}

BEGIN_MESSAGE_MAP(CDlgDataBaseQuery, CDialog)
  ON_BN_CLICKED(386, OnBtnAddMaterial)
  ON_BN_CLICKED(387, OnBtnDelMaterial)
END_MESSAGE_MAP()

CDlgDataBaseQuery::CDlgDataBaseQuery(UINT nIDTemplate, const CDialogSettings& settings, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_settings(settings) {
  RegisterDbTemplates();
}

void CDlgDataBaseQuery::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 350, m_cbMaterial);
  DDX_CBString(pDX, 350, m_filter.m_strMaterial);
  ExchangeRanges(pDX);
}

void CDlgDataBaseQuery::ExchangeRanges(CDataExchange* pDX) {
  DDX_Check(pDX, 1085, m_filter.m_bIgnoreMaterial);
  DDX_Text(pDX, 1081, m_filter.m_doHeightMin);
  DDX_Text(pDX, 1082, m_filter.m_doHeightMax);
  DDX_Check(pDX, 1086, m_filter.m_bIgnoreHeight);
  DDX_Text(pDX, 1083, m_filter.m_doEfficiencyMin);
  DDX_Text(pDX, 1084, m_filter.m_doEfficiencyMax);
  DDX_Check(pDX, 1087, m_filter.m_bIgnoreEfficiency);
  DDX_Text(pDX, 1035, m_filter.m_doRoughnessMin);
  DDX_Text(pDX, 1036, m_filter.m_doRoughnessMax);
  DDX_Check(pDX, 1088, m_filter.m_bIgnoreRoughness);
}

// The base call attaches the combo box and shows the default filter, so the loaded filter needs a
// second UpdateData. The list is filled last because it needs both the attached control and the
// loaded names.
BOOL CDlgDataBaseQuery::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadFilter();
  UpdateData(FALSE);
  FillMaterialList();
  return TRUE;
}

// Without a store the filter keeps its default values.
void CDlgDataBaseQuery::LoadFilter() {
  if (m_settings.m_pQueryStore) m_filter = m_settings.m_pQueryStore->Load();
}

void CDlgDataBaseQuery::FillMaterialList() {
  for (const CString& item : ParseMaterialList(m_filter.m_strMaterialList)) m_cbMaterial.AddString(item);
}

// Rebuilds the ';'-separated text from the combo box in the form ParseMaterialList reads, with no
// separator at either end.
void CDlgDataBaseQuery::SaveMaterialList() {
  CString list;
  for (int i = 0; i < m_cbMaterial.GetCount(); ++i) {
    CString item;
    m_cbMaterial.GetLBText(i, item);
    if (item.IsEmpty()) continue;
    if (!list.IsEmpty()) list += ";";
    list += item;
  }
  m_filter.m_strMaterialList = list;
  SaveSettings();
}

void CDlgDataBaseQuery::SaveSettings() {
  if (!m_settings.m_pQueryStore) return;
  // The filter is saved as OK leaves it; a material list change alone keeps the stored filter.
  CDbQueryFilter stored = m_settings.m_pQueryStore->Load();
  stored.m_strMaterialList = m_filter.m_strMaterialList;
  m_settings.m_pQueryStore->Save(stored);
}

// UpdateData first brings the typed name into the filter. A name already in the list, compared
// exactly, is not added again and nothing is saved.
void CDlgDataBaseQuery::OnBtnAddMaterial() {
  if (!UpdateData(TRUE)) return;
  for (int i = 0; i < m_cbMaterial.GetCount(); ++i) {
    CString item;
    m_cbMaterial.GetLBText(i, item);
    if (item == m_filter.m_strMaterial) return;
  }
  m_cbMaterial.AddString(m_filter.m_strMaterial);
  SaveMaterialList();
}

void CDlgDataBaseQuery::OnBtnDelMaterial() {
  if (!UpdateData(TRUE)) return;
  for (int i = 0; i < m_cbMaterial.GetCount(); ++i) {
    CString item;
    m_cbMaterial.GetLBText(i, item);
    if (item == m_filter.m_strMaterial) {
      m_cbMaterial.DeleteString(i);
      SaveMaterialList();
      // Leaving at once matters because the deletion shifts the later indices.
      return;
    }
  }
}

// Invalid input keeps the dialog open. The SQL is built before EndDialog so that the caller finds
// it ready, and from the same filter values that were just saved.
void CDlgDataBaseQuery::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_settings.m_pQueryStore) m_settings.m_pQueryStore->Save(m_filter);
  BuildSQL();
  EndDialog(IDOK);
}

void CDlgDataBaseQuery::BuildSQL() { m_strSQL = BuildQuerySQL(m_nDBType, m_filter, m_strFactoryTable, m_strUserTable); }

// ---- CDlgDataLineName ----

CDlgDataLineName::CDlgDataLineName(UINT nIDTemplate, const CTextProvider& texts, const CString& strDataFolder,
                                   CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_texts(texts), m_strDataFolder(strDataFolder) {
  RegisterDbTemplates();
}

void CDlgDataLineName::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 346, m_nGYNo);
  DDX_Text(pDX, 347, m_doWireDiameter);
  DDX_Text(pDX, 348, m_doHeight);
  DDX_Text(pDX, 351, m_doWireComp);
  // The radio members hold the index of the chosen button within its group, counted from 0.
  DDX_Radio(pDX, 352, m_nInnerHole);
  DDX_Radio(pDX, 349, m_nDBType);
}

// The header check comes first, so the database is read only for values that pass it. The number
// is looked up in the factory table whatever the type buttons say.
void CDlgDataLineName::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!CheckDbHeader(m_texts, m_doWireDiameter, m_doHeight, m_nGYNo, m_doWireComp)) return;
  COdbcGYFact rs(nullptr, m_strDataFolder);
  rs.OpenLine(TRUE, m_nGYNo);
  const BOOL bExists = rs.IsOpen() && !rs.IsEOF();
  // The recordset is closed before the message box, so it is not held open while the user reads
  // the message. The dialog then stays open for another number.
  rs.Close();
  if (bExists) {
    AfxMessageBox(m_texts.Text(SharedText::DbProcessNoExists), MB_OK);
    return;
  }
  m_nFlag = 0;
  EndDialog(IDOK);
}
