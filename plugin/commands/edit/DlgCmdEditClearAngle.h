// CDlgCmdEditClearAngle: the shape (seven kinds), sizes, side choice, track choice and pass
// record of a corner clearing; kept in VoskArx.INI [ClearAngle]. One Chinese resource serves
// every language.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

enum : UINT { IDD_EDIT_CLEARANGLE = 340 };
enum : int {
  IDC_CA_LENGTH1 = 176,
  IDC_CA_LENGTH2 = 177,
  IDC_CA_RADIUS = 141,
  IDC_CA_RANGE = 180,
  IDC_CA_LABEL_L1 = 174,
  IDC_CA_LABEL_L2 = 158,
  IDC_CA_LABEL_R = 152,
  IDC_CA_PASS = 143,
  IDC_CA_PICK_DIR = 162,
  IDC_CA_AUTO_DIR = 178,
  IDC_CA_IN_TRACK = 157,
  IDC_CA_OWN_TRACK = 161,
};

// The shape check boxes and pictures of types 1 to 7.
extern const int kClearAngleTypeBoxes[7];
extern const int kClearAnglePictures[7];

void RegisterClearAngleTemplate();

class CDlgCmdEditClearAngle : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdEditClearAngle)

 public:
  explicit CDlgCmdEditClearAngle(UINT nIDTemplate = IDD_EDIT_CLEARANGLE, CWnd* pParent = nullptr);

  double m_doLength1;
  double m_doLength2;
  double m_doRadius;
  double m_doRangeAngle;
  int m_nClearAngleType;
  int m_nPassCount;   // entries of the pass list, set by the caller
  int m_nPassIndex;   // the selected entry: set by the caller, read back after OK
  CComboBox m_cbPass;
  BYTE m_bPickDirection;
  BYTE m_bTrackOrigin;

  void LoadSettings();
  void SaveSettings() const;
  void ShowClearAngleType(int type);
  void ShowTrackOption();
  void ShowDirectionOption();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnType1();
  afx_msg void OnType2();
  afx_msg void OnType3();
  afx_msg void OnType4();
  afx_msg void OnType5();
  afx_msg void OnType6();
  afx_msg void OnType7();
  afx_msg void OnInTrack();
  afx_msg void OnOwnTrack();
  afx_msg void OnPickDirection();
  afx_msg void OnAutoDirection();
  DECLARE_MESSAGE_MAP()

 private:
  void ChooseType(int type);
};
