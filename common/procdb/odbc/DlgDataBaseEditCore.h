// What every process database editor over brennic.mdb shares: the factory and user tables as two
// trees on two tab pages, the set header, the seven cut rows with their check boxes, loading a set
// chosen in a tree, Add (with the free-number search), Update, Delete, the query button, the
// factory password guard and OK (the checked rows back into the cut records). The variants supply
// their cut grid: how a row is shown, exchanged, loaded, stored and labelled in the tree.
#pragma once
#include <memory>

#include "common/core/DialogSettings.h"
#include "common/core/TextProvider.h"
#include "common/path/TrackParam.h"
#include "common/procdb/odbc/OdbcGYFact.h"
#include "platform/mfc/ui/ui.h"

class CDlgDataBaseEditCore : public CDialog {
 public:
  // The texts must outlive the dialog; the data folder is the texts' DataFolder.
  CDlgDataBaseEditCore(UINT nIDTemplate, const CDialogSettings& settings, const CTextProvider& texts, CWnd* pParent);

  int m_nLoadedNo = -1;  // process number of the set last loaded; Update and Delete need one
  int m_nTimes = 1;      // number of cuts: in from the caller, back after OK
  CTrackParam m_oTrackParam[7];
  int m_nGYNo = 0;
  double m_doWireDiameter = 0;
  double m_doHeight = 0;
  double m_doWireComp = 0;  // in from the caller, back after OK
  int m_nInnerHole = 0;     // 0 outline, 1 inner hole; in and back
  double m_doRoughness = 0;
  double m_doEfficiency = 0;
  int m_nDBType = 1;      // table of the grid: 1 factory, 0 user
  int m_nLastDBType = 1;  // table of the last load
  CString m_strMaterialName;

  CButton m_chkCut[7];
  CStatic m_frameTree;
  CTreeCtrl m_treeFactory;
  CTreeCtrl m_treeUser;
  CRect m_rcTree;
  CTabCtrl m_tab;
  CButton m_btnUpdate;
  CButton m_btnDelete;
  CButton m_groupParam;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnCheckCut(UINT nID);
  afx_msg void OnCheckFirstCut() {}
  afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelchangedFactoryTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnClickFactoryTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelchangedUserTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnClickUserTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnBtnAdd();
  afx_msg void OnBtnUpdate();
  afx_msg void OnBtnDelete();
  afx_msg void OnBtnQuery();

  void RefreshRowStates();
  // Both trees, each table through a connection of its own.
  virtual void FillTrees();
  void AddTreeRecord(CTreeCtrl& tree, const COdbcGYFact& rs, BOOL bExpand);
  void ShowTablePage(int nPage);
  void LoadSelectedRecord(int nFactory);
  HTREEITEM FindRootItem(CTreeCtrl& tree, int nNo);
  BOOL CheckInput();
  // The header and the counted cuts into the recordset's members (Add and Update).
  void GridToSet(COdbcGYFact& rs);
  // 1 plus the checked rows from row 2 up to the first unchecked one.
  int CountCheckedCuts();
  // The password guard of Add, Update and Delete on the factory table.
  virtual BOOL FactoryGuard();
  // The query dialog on the table of the grid; on OK the SQL that refills its tree.
  virtual BOOL RunQuery(const COdbcGYFact& rs, CString& strSQL);
  // Opens the editor's database; a failure is shown (its error text, or a message naming the
  // file when the driver gives none) and gives FALSE.
  BOOL OpenDatabase(CDatabase& db);
  CTreeCtrl& TreeOf(int nFactory) { return nFactory ? m_treeFactory : m_treeUser; }
  CString RootLabel(const COdbcGYFact& rs) const;
  // A recordset of the editor's database: its layout, file and tables.
  virtual std::unique_ptr<COdbcGYFact> NewRecordset(CDatabase* pDatabase) const;
  void InsertCutItems(CTreeCtrl& tree, HTREEITEM hRoot, const COdbcGYFact& rs, BOOL bRelabel);
  void SelectProcessText();

  // ---- the cut grid of the variant ----
  virtual void ExchangeGrid(CDataExchange* pDX) = 0;
  virtual void InitGrid() {}
  // Record i of m_oTrackParam to row i and back (i = 0..6).
  virtual void RecordToRow(int i) = 0;
  virtual void RowToRecord(int i) = 0;
  // Cut i of the recordset's current row to row i, and row i into cut i of the recordset's
  // members (an Update keeps the columns the editor does not show).
  virtual void SetToRow(int i, const COdbcGYFact& rs) = 0;
  virtual void RowToSet(int i, COdbcGYFact& rs) = 0;
  virtual void EnableRow(int i, BOOL bEnable) = 0;
  // The tree text of cut i of the recordset's current row; bRelabel: after an Update.
  virtual CString CutLabel(int i, const COdbcGYFact& rs, BOOL bRelabel) const = 0;

  const CDialogSettings m_settings;
  const CTextProvider& m_texts;
  SharedText m_nNoFreeNumberText = SharedText::DbProcessNoFull;  // Add finds no free number
  CString m_strDataFolder;

 private:
  int m_nFactoryEditAllowed = 0;  // used when the settings carry no program flag
};

// The template of the query dialog for a language id.
UINT QueryTemplateFor(DWORD dwLanguageID);
