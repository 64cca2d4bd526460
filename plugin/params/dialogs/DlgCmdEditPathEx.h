// CDlgCmdEditPathEx (348 new path and edit one, 356 batch, 499 automatic): everything that applies
// to a 2-axis path as a whole — pass count, the seven pass records in a table, compensation,
// overcut, inner hole or outer shape, cutting direction, the tab and its pauses. OK checks the
// tab offset and the pass offsets, writes the path (the caller owns it and regenerates) and,
// for a new path, stores its values as the defaults of its kind. Cancel changes nothing.
#pragma once
#include "common/procdb/odbc/ListCtrlEx.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/params/dialogs/CutTable.h"
#include "plugin/path/AcDbPath.h"

enum : unsigned {
  IDD_EDITPATHEX = 348,
  IDD_EDITPATHEX_BATCH = 356,
  IDD_EDITPATHEX_AUTO = 499,
};
void RegisterEditPathExTemplates();

// The table layout of the whole-path dialog: skin 2, 10 and 17 have their own, any other the
// Dorum layout when the switch is on, else the standard one. (The key layout of the Dorum user
// database replaces all of them; see m_bKeyMode.)
CutTableFamily ChooseEditPathExLayout(DWORD oemSkin, DWORD dorumEnable);

// The compensation side (1 left, 2 right) of a path cut in a direction: an inner hole cut
// clockwise and an outer shape cut counter-clockwise have the wire on the right.
int WholePathOffsetSide(bool innerHole, bool clockwise);

class CDlgCmdEditPathEx : public CDialog {
 public:
  explicit CDlgCmdEditPathEx(UINT templateId, CWnd* pParent = nullptr);
  ~CDlgCmdEditPathEx() override;

  CAcDbPath* m_pPath = nullptr;  // set by the caller; not owned
  int m_nTimes = 1;              // 1..7
  CTrackParam m_oTrackParam[7];
  int m_bPauseBeforeTaiJie = 0;
  int m_bPauseAfterTaiJie = 0;
  double m_doTaiJie = 0.0;
  int m_nOffsetType = 0;
  double m_doOffset = 0.01;
  int m_nNeiKong = 0;  // 0 outer shape, 1 inner hole
  double m_doOverCut = 0.0;
  double m_doReserve = 0.0;
  double m_doReserve2 = 0.0;  // neither loaded nor stored
  int m_bTaiJieOneTime = 1;
  double m_doOffsetOfTaiJie = 0.06;
  double m_doTaiJiePause = 0.0;
  CListCtrlEx m_listCut;
  BYTE m_bAuto = 0;
  int m_nLeadType = 0;  // entry point 0..7: right, upper right, up, upper left, left, lower left, down, lower right
  double m_doLeadLength = 5.0;
  double m_doR_StartHole = 0.5;
  int m_nPathKind = 0;  // 0 or 1 closed, 2 open
  BYTE m_bClockWise = 0;
  BYTE m_bAddPath_ChangeTimes = 0;
  double m_doLength_AddPath_ChangeTimes = 0.1;
  int m_nCutDir = 0;  // 0 counter-clockwise, 1 clockwise
  int m_nTechnicType = 0;
  int m_nLeadPathType = 0;
  double m_doLeadPath_Length = 5.0;
  double m_doLeadPath_Angle = 60.0;  // the lead's opening angle in degrees (twice the path's half angle)
  double m_doLeadPath_Radius = 5.0;
  BYTE m_bEditOne = 0;
  BYTE m_bEditBatch = 0;
  BYTE m_bEnableEditTimes = 0, m_bEnableEditOffset = 0, m_bEnableEditCutDir = 0, m_bEnableEditTaiJie = 0;
  CString m_strDBType = "0";
  int m_bDorumDB = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChangeTimes();
  afx_msg void OnClickCutTable(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnToDatabase();
  afx_msg void OnSpecialLead();
  afx_msg void OnAddPathChangeTimes();
  afx_msg void OnEnableTimes();
  afx_msg void OnEnableOffset();
  afx_msg void OnEnableCutDir();
  afx_msg void OnEnableTaiJie();
  afx_msg void OnCounterClockwise();
  afx_msg void OnClockwise();
  afx_msg void OnLeadType();
  afx_msg void OnChangeReserve() {}

 private:
  bool KeyMode() const;
  void LoadFromPath();
  void PresetSkin2Records();
  void SetUpMode();
  void InitColumns();
  void FillAllRows();
  void ShowActiveRows();
  void ShowKey();
  void ShowGroup(std::initializer_list<int> ids, bool show);
  void ApplyEnableFlags();
  void ShowLeadPicture();
  CString DefaultsSection() const;
  BOOL m_bOpening = FALSE;
  BOOL m_bInChange = FALSE;
  CutTableFamily m_layout = CutTableFamily::Std;
};
