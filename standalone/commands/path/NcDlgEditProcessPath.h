// The process-path dialogs of the multi-pass commands: the multi-pass parameters (cut count,
// boss, offset side and wire offset, over-cut, outline or inner hole, the single boss pass with
// its allowance, corner clearing) and the seven pass records in a list, taken from and stored to
// the settings' INI section; the 3B variant shows the 3B code of every pass and edits one pass at
// a time in the 3B pass dialog. "To Database" takes a process set from the process database.
#pragma once
#include "common/path/TrackParam.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

class CNcSettings;

// Templates: the first for language id 1, the second otherwise.
constexpr UINT kNcEditProcessPathChinese = 215;
constexpr UINT kNcEditProcessPathEnglish = 263;
constexpr UINT kNcEditProcessPath3BChinese = 275;
constexpr UINT kNcEditProcessPath3BEnglish = 276;
constexpr UINT kNc3BParamDialog = 254;

enum : int {
  kNcPpOffsetLeft = 201,
  kNcPpOffsetRight = 202,
  kNcPpOffsetNone = 203,
  kNcPpPauseBefore = 204,
  kNcPpPauseAfter = 205,
  kNcPpClearNone = 206,
  kNcPpOutline = 207,
  kNcPpCutTimes = 208,
  kNcPpBossLength = 209,
  kNcPpInnerHole = 210,
  kNcPpClearLeft = 211,
  kNcPpClearRight = 212,
  kNcPpList = 213,
  kNcPpWireOffset = 216,
  kNcPpOverCut = 217,
  kNcPpAllowance = 220,
  kNcPpToDatabase = 250,
  kNcPpBossOnce = 355,
  // The 3B pass dialog.
  kNc3BOffset = 243,
  kNc3BVF = 1043,
  kNc3BMaxSpeed = 1044,
  kNc3BCode = 1045,
};

constexpr int kNcProcessPasses = 7;

// The multi-pass values of the settings that the dialogs edit.
struct NcMultiPassValues {
  INT nTimes = 0;  // cut count - 1
  CTrackParam param[kNcProcessPasses];
  INT bPauseBefore = 1, bPauseAfter = 1;
  double doBossLength = 1.0;
  INT nOffsetType = 0;
  double doWireOffset = 0.1;
  INT bInnerHole = 0;
  double doOverCut = 0;
  double doExtraLength = 0;
  INT bBossOnce = 1;
  double doAllowance = 0.06;
  INT nClearAngle = 0;

  void From(const CNcSettings& s);
  void To(CNcSettings& s) const;
};

// Registers the five templates (again on every call: ids are shared with other dialogs).
void NcRegisterProcessPathDialogs();

class CNcDlgEditProcessPath : public CDialog {
public:
  // The template of the text table's language; the settings object is the program's unless given.
  explicit CNcDlgEditProcessPath(CWnd* pParent = nullptr, CNcSettings* pSettings = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  NcMultiPassValues m_work;  // the working copy
  INT m_nCutCount;           // shown: m_work.nTimes + 1

protected:
  CNcDlgEditProcessPath(UINT nIDTemplate, CWnd* pParent, CNcSettings* pSettings);
  DECLARE_MESSAGE_MAP()
  afx_msg void OnChangeCutTimes();
  afx_msg void OnToDatabase();
  afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
  virtual void InsertColumns();
  virtual void FillRow(int i);
  void FillAllRows();
  // The cut count typed in the edit taken or put back; the list follows.
  void CheckCutTimes();

  CNcSettings& m_settings;
  CListCtrl m_list;
  bool m_bSettingCount;
};

class CNcDlgEditProcessPath3B : public CNcDlgEditProcessPath {
public:
  explicit CNcDlgEditProcessPath3B(CWnd* pParent = nullptr, CNcSettings* pSettings = nullptr);

protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnClickList3B(NMHDR* pNMHDR, LRESULT* pResult);
  void InsertColumns() override;
  void FillRow(int i) override;
};

// The four values of one pass record that matter for 3B output.
class CNcDlg3BParam : public CDialog {
public:
  explicit CNcDlg3BParam(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  CTrackParam m_param;  // the caller's copy in, the edited record out on OK
  double m_doOffset;
  UINT m_nVF;
  double m_doMaxSpeed;
  UINT m_nCode;
};
