// The cam profile dialog: a base point and polar nodes (radius, angle in degrees and radians kept
// in step); it reads the node file TuLun.txt of the data folder and draws nothing.
#pragma once
#include "common/procdb/odbc/ListCtrlEx.h"
#include "platform/mfc/mfc.h"

class CDlgCmdDrawTuLun : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdDrawTuLun)
 public:
  CDlgCmdDrawTuLun();

  void InitNodeList();
  // 1 when the node file was read (its lines are all comments), 0 (and a beep) when it cannot be.
  int ReadTuLunFile();
  void SetNodeRow(int n, double radius, double degrees, double radians);

  double m_doBaseX = 0.0;
  double m_doBaseY = 0.0;
  double m_doRadius = 10.0;
  double m_doAngleDeg = 0.0;
  double m_doAngleRad = 0.0;
  CListCtrlEx m_listNodes;
  CEdit m_editDeg;
  CEdit m_editRad;
  int m_bDegreeFocus = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnAddNode();
  afx_msg void OnDeleteNode();
  afx_msg void OnMoveNodeUp();
  afx_msg void OnMoveNodeDown();
  afx_msg void OnSetFocusAngleRad();
  afx_msg void OnSetFocusAngleDeg();
  afx_msg void OnChangeAngleRad();
  afx_msg void OnChangeAngleDeg();
  DECLARE_MESSAGE_MAP()
};

void RegisterDlgTemplates_TuLun();
