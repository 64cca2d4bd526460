// The modeless panels of the send and code-output commands, placed at the lower right corner of
// the main window: the path join choice of PATHTOG, the select-path panel of SENDCUTTASK and the
// send-taper panel of SENDCUTTASKConic. The command creates, shows and destroys its panel; the
// panels reach their command through a small owner interface.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

// Templates: the first for language id 1, the second otherwise.
constexpr UINT kNcPathJoinChinese = 214;
constexpr UINT kNcPathJoinEnglish = 246;
constexpr UINT kNcSelectPathChinese = 203;
constexpr UINT kNcSelectPathEnglish = 248;
constexpr UINT kNcSendTaperChinese = 184;
constexpr UINT kNcSendTaperEnglish = 249;

enum : int {
  kNcJoinDirect = 1042,   // radio: join mode 0
  kNcJoinPause = 1043,    // radio: join mode 1
  kNcMergeCheck = 1018,   // select-path panel: merge option
  kNcCountLabel = 1053,
  kNcMetricBitmap = 1019,
  kNcImperialBitmap = 1020,
  kNcBottomCheck = 1044,  // send-taper panel
  kNcHeightEdit = 1045,
  kNcTopCheck = 1046,
};

// Registers the panels' templates (again on every call: ids are shared with other dialogs).
void NcRegisterSendPanels();

// What the select-path panel asks of SENDCUTTASK.
class CNcSelectPathOwner {
public:
  virtual ~CNcSelectPathOwner() = default;
  // The join mode (0 directly, 1 with a pause and power-down) for the next picks and the last
  // listed path; the view repaints.
  virtual void SetJoinMode(int mode) = 0;
  // OK: the merge option, the send step, then the end of the command.
  virtual void SendFromPanel(int merge) = 0;
  virtual void CancelFromPanel() = 0;
  // The command-line input field that keys typed in the panel go on to, or null.
  virtual CWnd* CommandLineWindow() { return nullptr; }
};

// What the send-taper panel asks of SENDCUTTASKConic.
class CNcSendTaperOwner {
public:
  virtual ~CNcSendTaperOwner() = default;
  // The workpiece height into the conic preview, which repaints.
  virtual void SetWorkpieceHeight(double height) = 0;
  virtual void SendFromPanel() = 0;
  virtual void CancelFromPanel() = 0;
};

// A modeless panel placed at the lower right corner of the main window when it opens.
class CNcSendPanel : public CDialog {
public:
  CNcSendPanel(UINT nIDTemplate, CWnd* pMainWnd);
  // Creates the panel from its template and shows it.
  BOOL CreateAndShow(CWnd* pParent);
  BOOL OnInitDialog() override;

protected:
  // The metric bitmap while the drawing is in millimetres, else the imperial one.
  void ShowUnitBitmaps();
  CWnd* m_pMainWnd;
};

// PATHTOG's panel: the join radios only; OK and Cancel only close it.
class CNcDlgPathJoin : public CNcSendPanel {
public:
  explicit CNcDlgPathJoin(CWnd* pMainWnd = nullptr);
  int GetJoinMode() const { return IsDlgButtonChecked(kNcJoinDirect) ? 0 : 1; }

protected:
  void OnOK() override { ShowWindow(SW_HIDE); }
  void OnCancel() override { ShowWindow(SW_HIDE); }
};

// SENDCUTTASK's panel: join mode, merge option, the count of listed paths.
class CNcDlgSelectPath : public CNcSendPanel {
public:
  CNcDlgSelectPath(CNcSelectPathOwner* pOwner, CWnd* pMainWnd = nullptr);
  BOOL OnInitDialog() override;
  // "Please select path, %d selected" with the count.
  void ShowCount(int count);
  // Keys typed in the panel go, after the panel's own handling, to the command line, so that
  // typed commands keep working while the panel has the focus.
  BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnJoinDirect();
  afx_msg void OnJoinPause();
  DECLARE_MESSAGE_MAP()

private:
  CNcSelectPathOwner* m_pOwner;  // not owned
};

// SENDCUTTASKConic's panel: which surface is picked next and the workpiece height.
class CNcDlgSendTaper : public CNcSendPanel {
public:
  CNcDlgSendTaper(CNcSendTaperOwner* pOwner, CWnd* pMainWnd = nullptr);
  BOOL OnInitDialog() override;
  bool TopChecked() const { return IsDlgButtonChecked(kNcTopCheck) != 0; }
  bool BottomChecked() const { return IsDlgButtonChecked(kNcBottomCheck) != 0; }
  // After a surface was taken: both boxes swap, so that the other surface is asked for next.
  void SwapSurfaces();

  double m_doHeight;  // workpiece height, 10.0 at start

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnTop();
  afx_msg void OnBottom();
  afx_msg void OnHeightChange();
  DECLARE_MESSAGE_MAP()

private:
  // The height field as a number, quietly; false when it does not parse.
  bool ReadHeight();
  CNcSendTaperOwner* m_pOwner;  // not owned
};
