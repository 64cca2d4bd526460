// CDlgCmdCreateDentalFileTsk "牙锉加工": the dental file's small-end diameter, its pitches at
// both ends, taper angle, thread length, number of starts, machining method and W travel per
// turn; section [CreateDentalFileTsk] of VoskArx.INI.
#pragma once
#include "plugin/autoprog/DlgSpecialTaskBase.h"

class CDlgCmdCreateDentalFileTsk : public CDlgSpecialTaskBase {
 public:
  explicit CDlgCmdCreateDentalFileTsk(CWnd* pParent = nullptr);

  CString m_strFilePath = "请选择文件";
  BYTE m_bRememberFilePath = 1;
  double m_doD_Min = 0.0;
  double m_doPitch_Min = 1.0;
  double m_doPitch_Max = 4.0;
  double m_doA = 2.0;  // degrees
  double m_doLw = 15.0;
  INT m_nWhorledNumber = 1;
  INT m_nRotationDir = 0;
  INT m_nMethod = 0;
  double m_doWLength_OneTurn = 6.28318531;
  BYTE m_bUPulse_StartToWhorled = 1;
  CComboBox m_cbWhorled;

  BOOL Check_Data() override;
  void Load_Ini();
  void Save_Ini() override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnMethod1() { ShowMethod(0); }
  afx_msg void OnMethod2() { ShowMethod(1); }
  afx_msg void OnMethod3() { ShowMethod(2); }
  afx_msg void OnMethod4() { ShowMethod(3); }
  afx_msg void OnSelChangeWhorled();
  afx_msg void OnChangeAngle();
  afx_msg void OnCheckData();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowMethod(int method);
  bool m_bReady = false;  // the controls hold the members (after initialisation)
  CBitmap m_bmMethod[4];  // the method pictures shown by the picture controls
};
