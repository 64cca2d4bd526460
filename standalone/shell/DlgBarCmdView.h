// CDlgBarCmdView: the command-line pane below the drawing: the history of prompts and typed lines
// above the input field. While it exists it publishes the history control, which the log writer
// fills.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/shell/NcEditCommand.h"

constexpr UINT kNcCmdViewTemplate = 273;
constexpr UINT kNcHistoryId = 1093;
constexpr UINT kNcCommandEditId = 1002;
// The history font is set up once more this long after the pane is created.
constexpr UINT kNcFontTimer = 1;
constexpr UINT kNcFontTimerDelay = 4000;
// The command that applies the history font again.
constexpr UINT kNcApplyFontCommand = 1032;
constexpr int kNcCommandEditHeight = 26;

class CDlgBarCmdView : public CFormView {
  DECLARE_DYNCREATE(CDlgBarCmdView)
public:
  CDlgBarCmdView();
  ~CDlgBarCmdView() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Courier 10 points as the history's default character format.
  void ApplyHistoryFont();

  CNcEditCommand m_wndCommand;
  CRichEditCtrl m_wndHistory;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()
};
