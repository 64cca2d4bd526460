// CNcTipDlg: the "Tip of the Day" dialog (template 103). It shows the tips of tips.txt in the
// program folder one after another and keeps, in the profile section "Tip", where it stopped
// ("FilePos"), the file's time stamp ("TimeStamp") and the start-up choice ("StartUp").
#pragma once
#include <memory>

#include "platform/mfc/ui/ui.h"
#include "standalone/shell/frame/NcTipReader.h"

constexpr UINT kNcTipDialog = 103;
constexpr int kNcTipFrame = 1000, kNcTipText = 1004, kNcTipStartup = 1001, kNcTipNext = 1002;

class CNcTipDlg : public CDialog {
public:
  // Reads the profile, opens programFolder\tips.txt and reads the first tip to show.
  CNcTipDlg(CWnd* pParent, const CString& programFolder);
  // Stores the position of the next tip when the file is open.
  ~CNcTipDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The text of a file's modification time, as "Wed May  4 11:39:13 2016"; empty when it has none.
  static CString FileTimeStamp(const CString& path);

  int showAtStartup = 0;
  CString tip;

protected:
  afx_msg void OnNextTip();
  afx_msg void OnPaint();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()
  // The next tip into tip; text 133 when the file holds none (the file then counts as closed).
  void GetNextTipString();

  std::unique_ptr<CNcTipReader> file;  // null: no tips file
  CBrush whiteBrush;
};

// Registers the frame's dialog templates (103 tip of the day, 187 parameter table, 274 speed test).
void NcRegisterFrameDialogs();
