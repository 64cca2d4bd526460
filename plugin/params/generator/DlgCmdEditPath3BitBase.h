// What the two 3-bit multi-cut dialogs of a path share: the cut count, working copies of the
// seven cut records and of the path-wide settings, their exchange with the controls, the OK
// checks and the write-back into the path. The path changes only on OK.
#pragma once
#include "common/procdb/odbc/DlgDataBaseEditCore.h"
#include "common/procdb/odbc/ListCtrlEx.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/path/AcDbPath.h"

class CDlgCmdEditPath3BitBase : public CDialog {
 public:
  CDlgCmdEditPath3BitBase(UINT templateId, CWnd* pParent);

  CAcDbPath* m_pPath = nullptr;  // set by the caller; not owned
  int m_nCutTimes = 1;           // 1..7
  CTrackParam m_oTrackParam[7];
  int m_nPauseBeforeTaiJie = 0;
  int m_nPauseAfterTaiJie = 0;
  double m_doTaiJie = 0.0;       // tab width
  int m_nOffsetType = 0;         // 0 none, 1 left, 2 right
  double m_doOffset = 0.0;       // wire compensation
  int m_nNeiKong = 0;            // 0 outline, 1 inner hole, -1 open shape
  double m_doOverCut = 0.0;
  double m_doExtra = 0.0;        // linear compensation
  int m_nTaiJieOneTime = 1;
  double m_doOffsetOfTaiJie = 0.06;
  int m_nClearAngle = 0;         // 0 none, 1 left, 2 right
  CListCtrlEx m_listCut;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  // The columns of the cut table, then seven rows "第1刀" to "第7刀".
  struct CutColumn {
    CString heading;
    int width;
  };
  void InsertCutTable(const CutColumn* columns, size_t count);
  // The path's fields into the working copies (the count, records and path-wide settings).
  void CopyFromPath();
  // Refreshes the controls, the seven rows and the active-row limit.
  void ShowAll();
  void FillAllRows();
  void ShowActiveRows();
  virtual void FillCutRow(int k) = 0;
  // The OK checks: the tab cut offset, then the offset order from cut nFirstOrdered (0-based).
  BOOL CheckOffsets(int nFirstOrdered);
  // The working copies into the path, the generator flag of the seven records by the count.
  void WriteToPath();
  // The first selected row when it is a counted cut, else -1.
  int ClickedCut() const;
  afx_msg void OnEmptyChange() {}
  // Hands the compensation, the shape, the count and the seven records to a database editor and
  // takes them back on IDOK (then refills the rows and the controls); FALSE when cancelled or
  // when the controls do not exchange.
  BOOL RunDatabaseEditor(CDlgDataBaseEditCore& dlg);

  BOOL m_bOpening = FALSE;   // edits set while the dialog opens are not a user's change
  BOOL m_bInChange = FALSE;  // the count handler's own refresh is not a new change
};
