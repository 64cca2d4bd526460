// The newer taper cutting-parameter dialog of a CAcDbPath4AxisNew, in its two forms:
// CDlgCmdHS4AxisParamEx_New (336) and CDlgCmdHS4AxisParamEx_New_Mid (498, with the guide-wheel
// geometry). One implementation; what differs between the forms is a row of data (TaperTwin).
// The dialog edits copies of the path's values -- number of cuts and the seven cut records in the
// cut table, compensation and side, the tab, thickness and taper angle, the base plane, the
// directions and the contour matching of different upper and lower contours, the arc offsets --
// and writes them into the path on OK, storing them as the preset of the path's kind in the
// ordinary creation use. The opening writes the path's kind into the path.
#pragma once
#include <memory>

#include "common/procdb/odbc/ListCtrlEx.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/params/dialogs/CutTable.h"
#include "plugin/path/AcDbPath4AxisNew.h"

// What sets the two forms apart.
struct TaperTwin {
  UINT templateId;
  bool guideWheels;          // combo 1014 and edits 366, 367, 1002 with their members
  bool newDatabaseRows;      // OEM skin 17 fills rows in the new-database format
  bool noEditorSkins17And50; // a row click opens nothing under OEM skins 17 and 50
  bool dorumReadsMachine;    // the Dorum database load also reads the machine type
};

class CDlgTaperParamNew : public CDialog {
 public:
  CDlgTaperParamNew(const TaperTwin& twin, UINT templateId, CWnd* pParent);
  const TaperTwin& Twin() const { return m_twin; }

  CAcDbPath4AxisNew* m_pPath = nullptr;  // set by the caller; not owned
  int m_nCutTimes = 1;
  CTrackParam m_aTrackParam[7];
  int m_bPauseBeforeTaiJie = 0;
  int m_bPauseAfterTaiJie = 0;
  int m_nOffsetType = 0;
  double m_doOffset = 0.0;
  double m_doTaiJie = 0.0;
  int m_bTaiJieIsOnTop = 0;  // the path's own value, handed back unchanged
  int m_nNeiKong = 0;
  int m_bTaiJieOneTime = 0;
  double m_doOffsetOfTaiJie = 0.01;
  CListCtrlEx m_listCut;
  double m_doH = 30.0;
  int m_nTaperMode = 0;
  double m_doAngle = 0.0;
  int m_nMachineType = 0;
  int m_b3Bit = 0;
  // The arc-offset settings (also the path's) and the cross-check settings (the settings
  // object's), handed to the offset settings dialog.
  bool m_bArcOffset_SameAngle = true;
  bool m_bArcOffset_SameRadius = false;
  bool m_bArcOffset_Radius_All = false;
  bool m_bArcOffset_Radius_Part = true;
  bool m_bCrossCheck;
  bool m_bCrossCheck_All;
  bool m_bCrossCheck_BreakByFirstIntersection;
  bool m_bCrossCheck_Deal_Delete;
  bool m_bCrossCheck_Deal_ToPoint;
  bool m_bCrossCheck_Deal_ByNum;
  bool m_bCrossCheck_Deal_ByLength;
  double m_doThreshold_Delete = 0.01;
  double m_doThreshold_SameRadius = 0.01;
  int m_nCrossCheck_Num;
  int m_nTaperKind = 1;  // 1..5
  int m_nBaseLevelType = 0;
  double m_doOtherBaseHeight = 20.0;
  bool m_bClockWise = false;
  int m_nBaseLevelSel = 0;  // the selection of combo 122 to go back to
  bool m_bDifferentContour_MatchByLength = false;
  bool m_bDifferentContour_BasePoint_Relative = true;
  bool m_bDifferentContour_Btm_ClockWise = true;
  bool m_bDifferentContour_Top_ClockWise = true;
  bool m_bSlantStart = false;
  int m_nClockWiseRadio = 0, m_nBtmRadio = 0, m_nTopRadio = 0, m_nBasePointRadio = 0;
  bool m_bEditMode = false;
  bool m_bPartMode = false;
  bool m_bStraightPart = true;
  bool m_bTaperPart = false;
  bool m_bBatchMode = false;
  double m_doLeadRadiusLimit = 0.5;
  int m_nLeadEntryType = 0;
  double m_doLeadLength = 5.0;
  CComboBox m_comboMachineType;  // guide wheels only
  double m_doH1 = 300.0, m_doH2 = 70.0, m_doR1 = 15.5;  // guide wheels only
  CString m_strDatabaseKey = "0";
  int m_bDorumDatabase = 0;

  // The cut table.
  void InitTableColumns();
  void InsertTableRows();
  void FillTableRow(int nRow);
  void FillTableRow3Bit(int nRow);
  void ShowDatabaseKey(int nKey);
  void OpenDatabaseUserTable();
  // Reached by nothing: the power-code layout (10 columns) and its row i (0..6) from record i;
  // and the database line with row 0 labelled "本次加工".
  void InitTableColumns_PowerCode();
  void FillTableRow_PowerCode(int nRow);
  void ShowDatabaseKeyLabelled(int nKey);

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChangeCutTimes();
  afx_msg void OnClickCutTable(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnOffsetSettings();
  afx_msg void OnBaseLevelChanged();
  afx_msg void OnLeadSettings();
  afx_msg void OnClockWise(UINT id);
  afx_msg void OnBtmDirection(UINT id);
  afx_msg void OnTopDirection(UINT id);
  afx_msg void OnBasePoint(UINT id);
  afx_msg void OnMatchByLength();
  afx_msg void OnSlantStart();
  afx_msg void OnToDatabase();
  afx_msg void OnMachineTypeChanged();

  void LoadFromPath();
  void LoadFromPath3Bit();
  void LoadFromPathDorumDB();
  // The number of cuts' offsets and switch codes of OEM skin 2, on the dialog's records.
  void ApplyCutDefaults_Skin2(bool atLoading);
  void ApplyTaperKind();
  void ApplyPartTitle();
  void ApplyBatchTitle();
  bool ValidateInput();

 private:
  enum class LoadKind { Ordinary, ThreeBit, DorumDB };
  void Load(LoadKind kind);
  bool DorumDatabaseMode() const;
  void FillAllRows(bool threeBit);
  void ShowActiveRows();
  void SetBaseLevelItems();
  void WriteCells(int nRow, const std::vector<CString>& cells);
  void InsertColumns(const std::vector<CutTableHeading>& columns);

  TaperTwin m_twin;
  CutTableFamily m_layout = CutTableFamily::Std;
  bool m_bDatabaseLayout = false;
  bool m_bOpening = false;
  bool m_bInChange = false;
};

class CDlgCmdHS4AxisParamEx_New : public CDlgTaperParamNew {
 public:
  explicit CDlgCmdHS4AxisParamEx_New(UINT templateId = 336, CWnd* pParent = nullptr);
};

class CDlgCmdHS4AxisParamEx_New_Mid : public CDlgTaperParamNew {
 public:
  explicit CDlgCmdHS4AxisParamEx_New_Mid(UINT templateId = 498, CWnd* pParent = nullptr);
};

// The form the settings choose (m_bTaperVersion_Mid: the second), on its own template.
std::unique_ptr<CDlgTaperParamNew> CreateTaperParamDialog();
