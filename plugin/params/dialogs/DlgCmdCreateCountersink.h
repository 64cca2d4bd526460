// CDlgCmdCreateCountersink: the drop-hole dialog of the countersink command (template 268, 362 in
// Russian). Thickness, height of the vertical part, taper angle, kind of hole, pause, cutting
// order and the cutting parameters of both parts, kept in VoskArx.INI [DefaultCountersinkParam].
// It works directly on the caller's two taper path entities (not owned).
#pragma once
#include "common/path/TrackParam.h"
#include "platform/mfc/ui/ui.h"

class CAcDbPath4AxisEx;

enum : UINT { IDD_COUNTERSINK = 268, IDD_COUNTERSINK_RU = 362 };

// Registers both templates once.
void RegisterCountersinkTemplates();

class CDlgCmdCreateCountersink : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdCreateCountersink)

 public:
  static constexpr int kMaxCuts = 7;
  static constexpr double kMaxAngle = 60.0;

  explicit CDlgCmdCreateCountersink(UINT nIDTemplate = IDD_COUNTERSINK, CWnd* pParent = nullptr);
  // The template of a language id.
  static UINT TemplateFor(DWORD language) { return language == 3 ? IDD_COUNTERSINK_RU : IDD_COUNTERSINK; }

  // [DefaultCountersinkParam] into the members and the entities, and back; nothing without both
  // entities.
  void LoadDefaultParam();
  void SaveDefaultParam();
  // The taper part takes the cut count and the seven pass records of the vertical part.
  void CopyStraightToTaper();
  void ShowKindPicture();

  double m_doHeight;
  double m_doHeightStraight;
  double m_doAngleTaper;
  INT m_nPosCountersink;  // 0 normal drop hole, 1 inverted
  bool m_blPause;
  bool m_bSameParam;
  bool m_bStraightFirst;
  CAcDbPath4AxisEx* m_pPath4AxisStraight;
  CAcDbPath4AxisEx* m_pPath4AxisTaper;
  CTrackParam m_oTrackParamStraight[kMaxCuts];
  CTrackParam m_oTrackParamTaper[kMaxCuts];

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnNormalHole() { SetKind(0); }
  afx_msg void OnInvertedHole() { SetKind(1); }
  afx_msg void OnPause() { SetPause(true); }
  afx_msg void OnNoPause() { SetPause(false); }
  afx_msg void OnStraightFirst() { SetOrder(true); }
  afx_msg void OnTaperFirst() { SetOrder(false); }
  afx_msg void OnSameParam();
  afx_msg void OnStraightParam() { EditPart(true); }
  afx_msg void OnTaperParam() { EditPart(false); }
  DECLARE_MESSAGE_MAP()

 private:
  bool HasPaths() const { return m_pPath4AxisStraight != nullptr && m_pPath4AxisTaper != nullptr; }
  void CheckPair(int on, int off);
  void SetKind(int kind);
  void SetPause(bool pause);
  void SetOrder(bool straightFirst);
  // The parameter buttons: the part's entity through the taper parameter editor.
  void EditPart(bool straight);
};

// The INI file the dialog keeps its section in.
CString CountersinkIniPath();
