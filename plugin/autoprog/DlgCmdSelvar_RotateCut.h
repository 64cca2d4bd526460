// CDlgCmdSelvar_RotateCut "Selvar_旋转加工": switches the controller's task loop for rotary
// work on or off, chooses the task to repeat, the number of runs, the total rotation and the
// pulses per turn of the rotary axis; the angle and the pulse count open after five clicks on
// the angle's label. Confirming writes the loop file and the numbered task copies.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

class CDlgCmdSelvar_RotateCut : public CDialog {
 public:
  explicit CDlgCmdSelvar_RotateCut(CWnd* pParent = nullptr);

  // At most this many runs (each a copy of the task) and a total rotation of one turn, so that
  // every run's pulse position (at most the pulses per turn) fits the loop file's integers.
  static constexpr INT kMaxLoopTimes = 1000;
  static constexpr double kMaxLoopAngle = 360.0;

  BYTE m_bLoopEnable = 0;
  BYTE m_bTskChosen = 0;
  CString m_strTskFile;
  INT m_nLoopTimes = 0;
  INT m_nLoopTimesOld = 0;
  double m_doLoopAngle = 0.0;
  INT m_nPulsePerTurn = 0;
  INT m_nLabelClicks = 0;
  CButton m_btnOff, m_btnOn;

  void Read_LoopEnable();
  void Load_Ini();
  void Save_Ini();
  void Set_LoopState(BOOL on);
  BOOL Check_Data();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnLoopOff() { Set_LoopState(FALSE); }
  afx_msg void OnLoopOn() { Set_LoopState(TRUE); }
  afx_msg void OnChooseTsk();
  afx_msg void OnClickAngleLabel();
  DECLARE_MESSAGE_MAP()
};
