// One-cut editors of a single pass record, handed in whole and taken back on IDOK:
// CDlgCmdEditPathA3BitEdit (297; OEM skin 2: 314, 317, 364) edits the offset, tracking, speed
// limit and 3-bit discharge code, with an optional idle-run switch that blanks the three
// generator values; CDlgCmdEditPath_EditSub_V82 (312, 309) edits the offset, wire speed, speed
// limit and the eight fields of the power-code word in m_dwBM0.
#pragma once
#include "common/core/DialogSettings.h"
#include "common/path/TrackParam.h"
#include "platform/mfc/ui/ui.h"

class CDlgCmdEditPathA3BitEdit : public CDialog {
 public:
  // The settings give the OEM skin number (skin 2 caps the tracking shown at 255).
  CDlgCmdEditPathA3BitEdit(UINT templateId, const CDialogSettings& settings, CWnd* pParent = nullptr);
  // 297 on ordinary machines; under OEM skin 2: 314 language 1, 364 language 3, else 317.
  static UINT TemplateFor(DWORD languageId, DWORD oemSkin);

  double m_doOffset = 0.0;
  DWORD m_dwVFSpeed = 0;      // tracking, 0..255
  double m_doLimitSpeed = 0.0;
  DWORD m_dwSwitchCode = 0;   // discharge code, 0..7
  CTrackParam m_oTrackParam;  // the pass record: in before DoModal, out after IDOK
  BYTE m_byShowIdle = 0;      // set by an opener that offers the idle-run switch
  BYTE m_byIdle = 0;
  CButton m_btnIdle;
  // The values shown before idle run blanked them.
  DWORD m_dwSavedVFSpeed = 0;
  double m_doSavedLimitSpeed = 0.0;
  DWORD m_dwSavedSwitchCode = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnIdle();
  void ApplyIdleState();

 private:
  DWORD m_dwOemSkin;
};

class CDlgCmdEditPath_EditSub_V82 : public CDialog {
 public:
  // 312 Chinese, 309 English.
  explicit CDlgCmdEditPath_EditSub_V82(UINT templateId, CWnd* pParent = nullptr);
  static UINT TemplateForLanguage(DWORD languageId);

  CTrackParam m_oTrackParam;
  double m_doOffset = 0.02;
  // List positions of the power-code fields and of the wire speed.
  int m_nPon = 0, m_nPoff = 0, m_nIP = 0, m_nHeight = 0, m_nVF1 = 0, m_nVF2 = 0, m_nTension = 0;
  int m_nWireSpeed = 0;
  int m_nMA = 0;
  double m_doLimitSpeed = 0.0;

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
