// CDlgCmdEditPath3Bit (295, 296; OEM skin 2: 316, 318, 360): the multi-cut parameters of a path
// whose generator takes a small discharge code per cut. Cut count, the offset, tracking, speed
// limit and code of each cut (a row click opens the one-cut editor), the path-wide settings, the
// cut-table text file, and under OEM skin 2 a reduced table with the machine's defaults and an
// open-shape choice. OK writes the path and stores its settings as the next path's defaults;
// Cancel leaves the path as it was.
#pragma once
#include "plugin/params/generator/DlgCmdEditPath3BitBase.h"

class CDlgCmdEditPath3Bit : public CDlgCmdEditPath3BitBase {
 public:
  explicit CDlgCmdEditPath3Bit(UINT templateId, CWnd* pParent = nullptr);
  // The template by the settings' language and OEM skin (the multi-pass command's choice).
  static UINT TemplateFor(DWORD languageId, DWORD oemSkin);

  int m_bEditPath = 0;  // 1: an existing path edited under OEM skin 2
  double m_doTaiJiePause = 0.0;
  double m_doZoomOffset = 0.0;  // second offset
  int m_bIsOpenShape = 1;
  CButton m_btnLoad, m_btnSave, m_btnNone, m_btnLeft, m_btnRight, m_btnOpenShape;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void FillCutRow(int k) override;
  void LoadFromPath();
  afx_msg void OnClickCutList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnChangeCutTimes();
  afx_msg void OnToDatabase();
  afx_msg void OnLoadTable();
  afx_msg void OnSaveTable();
  afx_msg void OnOpenShape();
  afx_msg void OnClosedShape();

 private:
  BOOL IsSkin2() const;
  void ShowSideRadios(BOOL bShow);
};

// The machine's defaults of a cut count (OEM skin 2): the offsets and discharge codes of the first
// cuts by the offset mode of NarbeCorvel.INI (1, 2, or 3 for the multi-cut settings' own values),
// the fixed modes only when bFlag (the settings' m_dwLoadDefaultOffset) is set. bCountChange adds
// cut 2's reset for one cut, as a change of the count does.
void ApplyCutCountDefaults(CTrackParam records[7], int nCuts, int nMode, BOOL bFlag, BOOL bCountChange);
// The offset mode: NarbeCorvel.INI [General] m_dwLoadDefaultOffset in the data folder, default 0.
int ReadOffsetMode();
