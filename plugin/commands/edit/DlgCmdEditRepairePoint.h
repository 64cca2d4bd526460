// CDlgCmdEditRepairePoint: the number of cuts (1, 3, 5 or 7) and the seven cut records of a new
// repair pair, in a cut table whose rows open the one-cut editor; the cut offsets must not grow
// from one cut to the next. One Chinese resource serves every language.
#pragma once
#include "common/path/TrackParam.h"
#include "common/procdb/odbc/ListCtrlEx.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

enum : UINT { IDD_EDIT_REPAIREPOINT = 510 };
enum : int {
  IDC_RP_CUTS = 1024,
  IDC_RP_TABLE = 213,
  IDC_RP_TO_DATABASE = 250,
};

void RegisterRepairePointTemplate();

class CDlgCmdEditRepairePoint : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdEditRepairePoint)

 public:
  static constexpr int kCuts = 7;

  explicit CDlgCmdEditRepairePoint(UINT nIDTemplate = IDD_EDIT_REPAIREPOINT, CWnd* pParent = nullptr);

  int m_bShortTable;  // short table layout and the one-cut power-code editor
  int m_nCuts;        // 1, 3, 5 or 7
  CTrackParam m_oTrackParam[kCuts];
  CComboBox m_cbCuts;
  CListCtrlEx m_listCut;
  CString m_strKey;
  int m_bDorumDb;
  int m_bDorumTxd;

  // The cut count of a combo entry: 3, 5, 7 for entries 1, 2, 3, else 1.
  static int CutsOfEntry(int entry);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChangeCuts();
  afx_msg void OnClickTable(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnToDatabase();
  DECLARE_MESSAGE_MAP()

 private:
  bool SingleKeyRow() const;
  void FillRows();
  void ShowActiveRows();
  void ApplyPresets(bool countChange);
};
