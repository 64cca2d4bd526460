// The taper cut-parameter dialog: the cut count, the seven cut records and the taper settings of
// a taper path (guide-wheel geometry and type, taper kind and angle), for every machine type of
// the plug-in, in the stand-alone program's older form, and in the reduced 3-bit form. It edits
// the taper path's plain record; the opener copies the path in and out.
#pragma once
#include "common/core/TextProvider.h"
#include "common/params/generator/TaperParamSettings.h"
#include "common/params/generator/TaperTables.h"
#include "common/path/TaperDefaults.h"
#include "common/procdb/odbc/ListCtrlEx.h"
#include "platform/mfc/ui/ui.h"

class CDlgCmdHS4AxisParamEx : public CDialog {
 public:
  // The settings and texts must outlive the dialog.
  CDlgCmdHS4AxisParamEx(UINT templateId, const CTaperDialogSettings& settings, const CTextProvider& texts,
                        CWnd* pParent = nullptr);

  CTaperDefaults* m_pPath = nullptr;  // set by the caller; not owned
  int m_nCutTimes = 1;                // 1..7
  CTrackParam m_oTrackParam[7];
  int m_GY_bPauseBeforeTaiJie = 0;
  int m_GY_bPauseAfterTaiJie = 0;
  int m_GY_nOffsetType = 0;  // 0 none, 1 left, 2 right
  double m_GY_doOffset = 0.0;
  double m_GY_doTaiJie = 0.0;
  int m_GY_bIsNeiKong = 0;   // 0 outline, 1 inner hole, -1 open shape
  int m_GY_bTaiJieOneTime = 0;
  double m_GY_doOffsetOfTaiJie = 0.01;
  double m_zd_doH1 = 300.0;
  double m_zd_doH2 = 70.0;
  double m_zd_doh = 30.0;
  double m_zd_doR1 = 15.5;
  int m_zd_n4AxisType = 0;   // 0 different contours, 1 given angle, 2 variable taper
  double m_zd_doAngle = 0.0;
  int m_zd_nMachineType = 0;
  int m_zd_nAngleOrRadius = 0;
  int m_b3Bit = 0;
  int m_bOpenShape = 0, m_bBottomBig = 0, m_bBaseLevelBottom = 0;
  int m_nDifferentCounter_MatchType = 0;
  BYTE m_bCountersinkPart = 0, m_bStraightPart = 0;
  BYTE m_bVariableTaperEdit = 0;
  CString m_strType = "0";
  int m_dwDorum_DB15_Txd_Enable_DB = 0;
  BYTE m_bParamIsInUserDB = 0;
  BYTE m_byParamType_DatabaseNew[12];
  CListCtrlEx m_listCut;

  // Re-encodes the record's switch word when its Q, L or C group differs from the given values.
  static void NormaliseSwitchWord(CTrackParam& record, int q, int l, int c);
  // The machine offset defaults of OEM skin 2 for a cut count: into records, as the offset mode
  // and the settings flag say.
  static void ApplyOffsetDefaults(CTrackParam* records, int nCuts, int nMode, const CTaperCutTimeValues& values);

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnChangeCutTimes();
  afx_msg void OnClickCutList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTaperKind();
  afx_msg void OnBottomBig();
  afx_msg void OnTopBig();
  afx_msg void OnBaseLevelTop();
  afx_msg void OnBaseLevelBottom();
  afx_msg void OnOpenShape();
  afx_msg void OnClosedShape();
  afx_msg void OnToDatabase();
  afx_msg void OnNewDatabase();
  afx_msg void OnLoadTable();
  afx_msg void OnSaveTable();
  afx_msg void OnEmpty() {}
  // The editor a click on cut row r opens, run on that cut; IDOK when the cut was changed.
  virtual INT_PTR RunRowEditor(const TaperRowChoice& choice, int r);

  TaperDialogMode m_mode;
  CTaperDialogSettings m_settings;
  const CTextProvider& m_texts;

 private:
  bool IsPlugin() const { return m_mode == TaperDialogMode::Plugin; }
  bool IsSkin(DWORD skin) const { return IsPlugin() && m_settings.m_base.m_dwOemSkin == skin; }
  DWORD Skin() const { return m_settings.m_base.m_dwOemSkin; }
  DWORD Language() const { return m_settings.m_base.m_dwLanguageID; }
  int QuorlanInt(const char* section, const char* key) const;
  int OffsetMode() const;
  CTaperCutTimeValues& CutTime();
  bool Checked(int id) const;
  void SetChecked(int id, bool on);
  void Show(int id, bool on);
  void Enable(int id, bool on);
  void Push();
  void Message(SharedText id);

  void InitCutColumns();
  void InsertRows();
  void LoadFromPath();
  void CopyFromPath();
  TaperRowFormat RowFormat() const;
  void FillRow(int r, TaperRowFormat format);
  void FillAllRows(TaperRowFormat format);
  void ShowActiveRows();
  void ShowMatchType(int kind);
  void ShowArcCheck();
  void PositiveAngle();
  BOOL CheckTaperSettings();
  BOOL CheckOffsetOrder();
  void WriteToPath();
  void SetupProcessTypeMode();
  void FillProcessTypeRow(DWORD key);
  void SetupCountersinkPart();
  void SetupVariableTaperEdit();
  void LoadTaperOptions();
  void SaveTaperOptions();
  void LoadNewDatabaseKeys();
  void SaveNewDatabaseKeys();

  bool m_bProcessTypeMode = false;
  bool m_bPushing = false;  // the dialog's own refresh of the controls is not a user's change
  bool m_bLenientCount = false;  // the count handler takes any count and restores it itself
};
