// CDlgDataBaseEdit_Dorum_DBUser (template 325): the database dialog of Dorum machines over
// brennic_dx.mdb. The job is described by six option groups whose indices make the process key; the
// set whose [类型] carries the key's decimal text hands its cuts back on OK. Collapsed (806 x 300)
// only the options present in the current table can be picked, each choice narrowing the next
// groups; expanded (806 x 726) every option can be picked and the cut rows, the factory and user
// trees and Add, Update and Delete are shown. The factory table is edited only behind the password.
//
// Sources: DlgDataBaseEdit_Dorum_DBUser.cpp (set-up, expand, cut boxes, OK, option setters),
// ..._DBUserSets.cpp (the key and the operations on rows), ..._DBUserTrees.cpp (trees, tables and
// the option cascade).
#pragma once
#include "common/core/DialogSettings.h"
#include "common/core/TextProvider.h"
#include "common/path/TrackParam.h"
#include "common/procdb/odbc/DorumCutGrid.h"
#include "common/procdb/odbc/DorumOptions.h"
#include "common/procdb/odbc/OdbcGYFact.h"
#include "platform/mfc/ui/ui.h"

class CDlgDataBaseEdit_Dorum_DBUser : public CDialog {
 public:
  // Every caller passes 325.
  CDlgDataBaseEdit_Dorum_DBUser(UINT nIDTemplate, const CDialogSettings& settings, const CTextProvider& texts,
                                CWnd* pParent);

  // In from the caller and back when DoModal gave IDOK with m_bQueryOk set.
  CTrackParam m_oTrackParam[7];
  int m_nProcessNo = 0;         // [工艺号] of the set in hand
  double m_doWireComp = 0.1;    // [钼丝补偿]
  int m_nInnerHole = 0;         // [是内孔]: 0 outline, 1 inner hole
  double m_doWireDiameter = 0;  // [钼丝直径]
  CString m_strFluid;           // [工作液]
  CString m_strMaterial;        // [材料]
  double m_doThickness = 10;    // [工件厚度]
  int m_nCutCount = 1;          // [加工次数]
  double m_doRoughness = 0;     // [光洁度]
  double m_doEfficiency = 0;    // [效率]
  CTabCtrl m_tab;
  CTreeCtrl m_treeFactory;
  CTreeCtrl m_treeUser;
  int m_bFactoryTable = 0;      // current table: 1 GY_FACT, 0 GY_USER
  CButton m_chkOption[28];      // in the order of kDorumOptions
  CButton m_chkOuter;           // 213
  CButton m_chkInner;           // 212
  CString m_strKey;             // the key of the set in hand, decimal text
  CString m_strKeyAtOpen;
  BYTE m_bFactoryPassOk = 0;    // the password was accepted in this dialog
  BYTE m_bEditMode = 0;         // expanded
  INT m_nHP = 0, m_nL = 0, m_nC = 0, m_nFP = 0, m_nSV1 = 0, m_nIP = 0, m_nFON = 0, m_nQ = 0, m_nTT = 0;
  CDorumCutGrid m_grid;
  CButton m_chkCut[7];
  int m_nSelProcessNo = -1;     // the set last loaded from a tree
  CButton m_chkFactoryTable;    // 569
  CButton m_chkUserTable;       // 214
  CStringList m_listFactoryKeys;  // [类型] of every row, in table order
  CStringList m_listUserKeys;
  BYTE m_bQueryOk = 0;          // OK found a set

  // ---- the process key and the key lists ----
  static DWORD Calc_ProcessKey(double doWire, const CString& strFluid, const CString& strMaterial, double doThickness,
                               int nCuts, double doRoughness);
  static DWORD Pack_ProcessKey(int wire, int fluid, int material, int thickness, int cuts, int roughness);
  static void Unpack_ProcessKey(DWORD key, int& wire, int& fluid, int& material, int& thickness, int& cuts,
                                int& roughness);
  static BOOL Find_KeyInList(const CString& strKey, const CStringList& list, int& nIndex);
  static BOOL Remove_KeyAt(int nIndex, CStringList& list);
  static BOOL Contains_Key(const CString& strKey, const CStringList& list);
  // ---- the generator word of a cut ----
  static INT Pack_GeneratorWord(INT hp, INT l, INT c, INT fp, INT sv1, INT ip, INT fon, INT q, INT tt);
  DWORD PackGeneratorWord_Row(int nRow) const;
  void UnpackGeneratorWord(DWORD word);

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  // ---- own handlers ----
  afx_msg void OnBnClickedExpand();
  afx_msg void OnCheckFirstCut() {}
  afx_msg void OnCutBox(UINT nID);
  afx_msg void OnBnClickedOk();
  // ---- handlers of the parameter sets ----
  afx_msg void OnBnClickedAddToLibrary();
  afx_msg void OnBnClickedUpdateLibrary();
  afx_msg void OnBnClickedDeleteFromLibrary();
  afx_msg void OnBnClickedQuery() {}
  // ---- handlers of the trees, tables and options ----
  afx_msg void OnTcnSelchangeTable(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTvnSelchangedUserTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTvnSelchangedFactoryTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnNMClickFactoryTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnNMClickUserTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnBnClickedFactoryTable();
  afx_msg void OnBnClickedUserTable();
  afx_msg void OnBnClickedOuterShape();
  afx_msg void OnBnClickedInnerHole();
  afx_msg void OnOptionBox(UINT nID);

  // ---- first half: values between options, boxes, records and rows ----
  void CollectQueryOptions();
  void UpdateCutRowsEnabled();
  void EnableOptionsOfKey(DWORD key);
  void Set_WireOption(int index);
  void Set_FluidOption(int index);
  void Set_MaterialOption(int index);
  void Set_ThicknessOption(int index);
  void Set_CutCountOption(int index);
  void Set_RoughnessOption(int index);
  // The setter of a group: checks the box of the key index (a message when the group has none)
  // and sets the group's member.
  void SetGroupOption(int group, int index);
  void SetOptionMember(const DorumOption& o);
  // What a click on an option box does before the cascade: the box checked alone in its group,
  // its value set, and in the expanded form a cuts box also checks the cut boxes it names.
  void CheckOption(const DorumOption& o);
  // A number of cuts to its option (1..7 to 0..6, anything else 0).
  void Set_CutCountOptionOf(int nCuts);
  void Refresh_OptionsAndTable();
  // Row i from the record handed in (the controls are not updated).
  void ShowCutRecord(int i);
  // ---- the parameter sets ----
  BOOL Check_WireAndThickness();
  void Load_SelectedRow(int nSide);
  BOOL Query_ParamByKey(int bFactory);
  BOOL Select_RowByKey(int bFactory);
  // ---- trees, tables and the option cascade ----
  void Insert_RowToTree(CTreeCtrl& tree, const COdbcGYFact_DX& rs, BOOL bExpand);
  void Fill_TableTrees();
  HTREEITEM Find_TreeRowByNumber(CTreeCtrl& tree, int nNo);
  void Select_Table(int bFactory);
  void Show_TableTree(int nPage);
  void Disable_AllOptions();
  void Disable_OptionsAfter(int nGroup);
  void Scan_TableOptions(int bFactory);
  void Apply_ProcessKey();
  void Filter_KeyList(CStringList& result, int bFactory, const tagDBKeyFields& indices, int nDepth);
  void Refresh_OptionCascade(const CStringList& list, int nGroup);
  tagDBKeyFields Get_OptionIndex() const;

  // Opens brennic_dx.mdb; a failure is shown (the error text, or a message naming the file when
  // the driver gives none) and gives FALSE.
  BOOL OpenDatabase(CDatabase& db);
  CStringList& KeyListOf(int bFactory) { return bFactory ? m_listFactoryKeys : m_listUserKeys; }
  CTreeCtrl& TreeOf(int bFactory) { return bFactory ? m_treeFactory : m_treeUser; }
  DorumOptionValues OptionValues() const;
  // The process number caption of the loaded set on group box 215.
  void ShowProcessCaption();
  // The header members, [加工次数] = nCuts, the cut columns of rows 1..nCuts and [工作液] into the
  // recordset's row (Add and Update).
  void SetToRow(COdbcGYFact_DX& rs, int nCuts) const;
  // Loads grid rows 1..[加工次数] of the recordset's row and checks their cut boxes.
  void ShowSetRows(const COdbcGYFact_DX& rs);
  // Sizes the window keeping its place.
  void SizeWindow(int cx, int cy);
  // Asks the factory password; TRUE when it was given.
  BOOL AskFactoryPassword();
  CString RootText(const COdbcGYFact_DX& rs) const;
  void InsertCutItems(CTreeCtrl& tree, HTREEITEM hRoot, const COdbcGYFact_DX& rs, DorumCutLabelStyle style);

  const CDialogSettings m_settings;
  const CTextProvider& m_texts;
  CString m_strDataFolder;
  CRect m_rcTabPage;
};
