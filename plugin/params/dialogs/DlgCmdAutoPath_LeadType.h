// CDlgCmdAutoPath_LeadType (template 116): how batch programming finds each shape's threading
// and entry point: the start-hole radius limit, the lead direction code 0..7 with its picture,
// and the lead length of outer shapes without a start hole (not asked in drop-hole mode). The
// caller sets the members, runs it and reads them back after OK; Cancel leaves them.
#pragma once
#include "platform/mfc/ui/ui.h"

enum : unsigned { IDD_AUTOPATH_LEADTYPE = 116 };
void RegisterLeadTypeTemplate();

class CDlgCmdAutoPath_LeadType : public CDialog {
 public:
  explicit CDlgCmdAutoPath_LeadType(CWnd* pParent = nullptr);

  int m_nLeadType = 0;
  double m_doLeadLength = 5.0;
  double m_doR_StartHole = 0.5;
  CStatic m_picLeadType[8];
  BYTE m_bDropHole = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnLeadType();

 private:
  // The values handed in: a radio click moves the controls into the members, Cancel puts these back.
  int m_nOpenedLeadType = 0;
  double m_doOpenedLeadLength = 0.0;
  double m_doOpenedR_StartHole = 0.0;
};
