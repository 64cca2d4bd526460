// CDlgDataBaseEdit_Varsen_New (template 590): the expert database of the skin-17 machines. It edits
// up to seven cuts of a path, whose generator values are codes from fixed lists packed into the
// two generator words, and keeps the machine's .qyt database ("<data>/Brennic_Varsen.qyt"): the
// factory and user lists as two trees, loading a record into the rows, Add, Update, Delete and
// Query, each list guarded by its password once per module load.
#pragma once
#include <string>

#include "common/path/TrackParam.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/procdb/makers/QytDatabase.h"

class CDlgDataBaseEdit_Varsen_New : public CDialog {
 public:
  explicit CDlgDataBaseEdit_Varsen_New(UINT nIDTemplate, CWnd* pParent = nullptr);

  // Handed in by the opener and taken back after OK.
  int m_nCutCount = 1;
  CTrackParam m_aCutParam[7];
  double m_doCompensation = 0.05;
  int m_nIsNeiKong = 0;

  // The record fields on the right.
  int m_nProcessNo = 1;
  double m_doEfficiency = 0;
  double m_doRoughness = 0;
  int m_nActiveDb = 1;  // 1 factory list, 0 user list
  int m_nLoadedDb = 1;  // list the rows were last loaded from

  // Row values, row i = cut i + 1; the thickness class and material are shared.
  double m_doAllowance[7] = {};
  int m_nPulseWidth[7] = {};
  int m_nInterval[7] = {};
  int m_nPeakCurrent[7] = {};
  int m_nServo[7] = {};
  int m_nGapVoltage[7] = {};
  int m_nTension[7] = {};
  int m_nWireSpeed[7] = {};
  int m_nTracking[7] = {};
  double m_doLimitSpeed[7] = {};
  int m_nThicknessClass = 0;
  int m_nMaterial = 0;

  std::string m_strDatabaseFile;
  CQytDatabase m_db;

  // The rows of cuts 1..n on, the rest off (n below 1: nothing changes).
  void Enable_CutRows(int n);
  // Checks the rows before OK, Add and Update; the first failure is shown and gives FALSE.
  BOOL Validate_Rows();
  // TRUE while the database file may be written: it loaded, or there was none.
  BOOL Can_SaveDatabase() const { return !m_bFileProtected; }

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnRowSwitch(UINT nID);
  afx_msg void OnFirstRowSwitch() {}
  afx_msg void OnSelchangeThickness();
  afx_msg void OnBtnAdd();
  afx_msg void OnBtnUpdate();
  afx_msg void OnBtnDelete();
  afx_msg void OnBtnQuery();
  afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelchangedFactoryTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelchangedUserTree(NMHDR* pNMHDR, LRESULT* pResult);

 private:
  // Rows and records.
  void CutToRow(int i, const CTrackParam& cut);
  void RowToCut(int i, CTrackParam& cut);
  void RowCodes(int i, DWORD& word1, DWORD& word2);
  void FillRowLists(int i);
  void SetAllLists();
  // Database side.
  void LoadDatabase();
  BOOL SaveDatabase();
  void FillTrees();
  CTreeCtrl& TreeOf(int nFactory) { return nFactory ? m_treeFactory : m_treeUser; }
  bool IsUser() const { return m_nActiveDb == 0; }
  HTREEITEM InsertRecord(CTreeCtrl& tree, const tagQytRecord& record, BOOL bExpand);
  void InsertSteps(CTreeCtrl& tree, HTREEITEM hRoot, const tagQytRecord& record);
  HTREEITEM FindRootItem(CTreeCtrl& tree, DWORD processNo);
  void LoadRecord(const tagQytRecord& record);
  void RowsToRecord(tagQytRecord& record);
  BOOL CheckListRights();
  BOOL AskPassword(BOOL bFactory);
  void OnTreeSelection(int nFactory);

  CButton m_chkRow[7];
  CComboBox m_cbPulseWidth[7], m_cbInterval[7], m_cbPeakCurrent[7], m_cbServo[7], m_cbGapVoltage[7], m_cbTension[7],
      m_cbWireSpeed[7];
  CComboBox m_cbThickness, m_cbMaterial;
  CStatic m_frameTree;
  CTreeCtrl m_treeFactory, m_treeUser;
  CTabCtrl m_tab;
  CButton m_btnUpdate, m_btnDelete;
  BOOL m_bFileProtected = FALSE;  // an existing file that did not load is never written over
};

// The tree texts of a record and of its step i (0-based).
CString Varsen_RecordSummary(const tagQytRecord& record);
CString Varsen_StepLine(int i, const tagQytStep& step);
