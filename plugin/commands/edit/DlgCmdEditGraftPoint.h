// CDlgCmdEditGraftPoint: how a graft is cut, inside the pass's own track or as a track of its own
// with the record of a chosen cut. The mode is kept in VoskArx.INI [GraftPoint]; the cut is not.
// One Chinese resource serves every language.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

enum : UINT { IDD_EDIT_GRAFTPOINT = 354 };
enum : int {
  IDC_GP_CUT = 143,
  IDC_GP_IN_TRACK = 157,
  IDC_GP_NEW_TRACK = 161,
  IDC_GP_REVERSE = 203,
};

void RegisterGraftPointTemplate();

class CDlgCmdEditGraftPoint : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdEditGraftPoint)

 public:
  explicit CDlgCmdEditGraftPoint(UINT nIDTemplate = IDD_EDIT_GRAFTPOINT, CWnd* pParent = nullptr);

  int m_nCutCount;  // entries of the cut list, set by the caller
  int m_nCutSel;    // the chosen entry: set by the caller, read back after OK
  CComboBox m_cbCut;
  CButton m_chkInTrack;
  CButton m_chkNewTrack;
  CButton m_chkReverse;
  BYTE m_bTrackOrigin;  // 1 within the pass's own track, 0 a track of its own

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnInTrack();
  afx_msg void OnNewTrack();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowMode();
};
