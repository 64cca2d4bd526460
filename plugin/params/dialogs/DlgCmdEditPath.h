// CDlgCmdEditPath (202, 244, 277): the per-cut parameter table of a multi-pass path. The number
// of cuts, the seven cut records in a table whose columns follow the machine family (a row click
// opens the family's parameter library for that cut), the path-wide settings, the process
// database editors, and under OEM skin 8 with the Dorum user database a key row in place of the
// cuts. OK checks the offsets, writes the path and stores its values as the defaults of its kind;
// Cancel leaves the path untouched. A partial re-cut mode keeps only the count and the table.
#pragma once
#include "common/core/DialogSettings.h"
#include "common/procdb/odbc/ListCtrlEx.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/params/dialogs/CutTable.h"
#include "plugin/path/AcDbPath.h"

class CDlgCmdEditPath : public CDialog {
 public:
  explicit CDlgCmdEditPath(UINT templateId, CWnd* pParent = nullptr);
  ~CDlgCmdEditPath() override;
  // 202 for language 1 (and any unknown id), 244 for 2 and 4, 277 for 3.
  static UINT TemplateFor(DWORD languageId);

  CAcDbPath* m_pPath = nullptr;  // set by the caller; not owned
  int m_nCutCount = 1;           // 1..7
  CTrackParam m_oTrackParam[7];
  int m_bPauseBeforeTaiJie = 0;
  int m_bPauseAfterTaiJie = 0;
  double m_doTaiJie = 0.0;
  int m_nOffsetType = 0;  // 0 none, 1 left, 2 right
  double m_doWireOffset = 0.01;
  int m_bIsNeiKong = 0;  // 0 outline, 1 inner hole
  double m_doOverCut = 0.0;
  double m_doArcCorrect = 0.0;
  double m_doLinearCorrect = 0.0;  // never loaded from or written to the path
  int m_bTaiJieOneTime = 1;
  double m_doOffsetOfTaiJie = 0.06;
  int m_nClearAngle = 0;  // 0 none, 1 left, 2 right
  double m_doTaiJiePause = 0.0;
  double m_doZoomOffset = 0.0;
  CListCtrlEx m_listCut;
  CString m_strType = "0";  // key of the Dorum user database (decimal text)
  int m_dwDorum_DB15_Txd_Enable_DB = 0;
  bool m_bPartialRecut = false;
  bool m_bParamIsInUserDB = false;
  BYTE m_byParamType_DatabaseNew[12];

  // The table (the layout chosen at initialisation; each fill applies the choice anew).
  void InitCutColumns();
  // Fills row nRow (0..6) from its working record; false (nothing written) outside 0..6.
  BOOL FillCutRow(int nRow);
  // The power-code layout (13 columns), which no machine family selects: its columns, and row
  // nRow (0..6; false outside) from the working record.
  void InitCutColumns_PowerCode();
  BOOL FillCutRow_PowerCode(int nRow);
  void InitKeyTable();
  // The key row from a key word; also sets the number of cuts from it.
  void FillKeyRow(int nKey);
  // Rebuilds m_dwBM0 without the flags Q, L and C unless all three are already clear.
  static void NormalizeDorumHfWord(CTrackParam& record);

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChangeCutCount();
  afx_msg void OnClickCutTable(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnToDatabase();
  afx_msg void OnNewDatabase();
  afx_msg void OnClearAngleSettings();
  afx_msg void OnChangeArcCorrect() {}

  void LoadFromPath();
  void LoadFromPathKeyMode();
  void ApplyPartialRecutMode();
  void ReadNewDatabaseSettings();
  void WriteNewDatabaseSettings();
  // The database launchers; each runs its editor on the working values, TRUE when it applied.
  BOOL EditInDatabase_Std();
  BOOL EditInDatabase_Dorum();
  BOOL EditInDatabase_DorumUser();
  BOOL EditInDatabase_KT();
  BOOL EditInDatabase_Kimbel();
  BOOL EditInDatabase_Varsen();
  BOOL EditInNewDatabase();

 private:
  void CopyFromPath();
  void FillAllRows();
  void ShowActiveRows();
  DWORD ReadDorumSwitch() const;
  void InsertCutColumns(CutTableFamily layout);
  void WriteCutCells(int nRow, const std::vector<CString>& cells);
  CDialogSettings Settings() const;
  BOOL m_bOpening = FALSE;   // edits set while the dialog opens are no user's change
  BOOL m_bInChange = FALSE;  // the count handler's own refresh is no new change
  CutTableFamily m_layout = CutTableFamily::Std;
};

class CDlgDataBaseEditCore;
// Hands the count, the seven records, the shape and the compensation to a database editor and
// takes them back on IDOK.
BOOL RunCutDatabaseEditor(CDlgDataBaseEditCore& dlg, int& nCuts, CTrackParam* records, int& innerHole, double& comp);
// Said by a launcher whose editor is not part of this build.
void ReportEditorUnavailable(const char* editor);
