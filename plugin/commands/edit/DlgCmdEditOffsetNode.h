// CDlgCmdEditOffsetNode: the one-sided taper of one element of a variable-taper path: the same
// taper at both ends or not (an arc keeps the same), the angles at its start and end (0..60
// degrees) and the offset side at each end. The caller copies the fields into the record after
// OK. One Chinese resource serves every language.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

class COffsetNode;

enum : UINT { IDD_EDIT_OFFSETNODE = 335 };
enum : int {
  IDC_ON_SAME = 213,
  IDC_ON_NOT_SAME = 214,
  IDC_ON_START_LEFT = 215,
  IDC_ON_START_RIGHT = 216,
  IDC_ON_END_LEFT = 217,
  IDC_ON_END_RIGHT = 218,
  IDC_ON_START_ANGLE = 539,
  IDC_ON_END_ANGLE = 540,
};

void RegisterOffsetNodeTemplate();

class CDlgCmdEditOffsetNode : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdEditOffsetNode)

 public:
  explicit CDlgCmdEditOffsetNode(CWnd* pParent = nullptr);

  COffsetNode* m_pNode;  // the record shown; set by the caller
  BYTE m_bLine;
  BYTE m_bSame;
  BYTE m_bNotSame;
  double m_doStartAngle;
  double m_doEndAngle;
  BYTE m_bStartLeft;
  BYTE m_bEndLeft;
  CButton m_chkSame, m_chkNotSame, m_chkStartLeft, m_chkStartRight, m_chkEndLeft, m_chkEndRight;
  BYTE m_bBusy;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSame();
  afx_msg void OnNotSame();
  afx_msg void OnStartLeft();
  afx_msg void OnStartRight();
  afx_msg void OnEndLeft();
  afx_msg void OnEndRight();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowSame(bool same);
  void ShowStartSide();
  void ShowEndSide();
  // The fields from the controls; with "same" the end takes the start's angle.
  bool ReadFields();
};
