// CDlgCmdCreateCountersinkEx (template 345): the dialog of both drop-hole commands. Thickness,
// straight height, taper angle, kind (positive or inverted drop hole), the order of the two parts,
// the pause between them and the cutting direction; the two part buttons open the taper
// cutting-parameter dialog on the straight and on the taper template. The values and both
// templates are kept in VoskArx.INI, the automatic run in its own "_Auto" sections.
// CDlgCmdCreateCountersink_CutPoint (346): the direction radios of the automatic run on their own.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "plugin/path/AcDbPath4AxisNew.h"

enum : UINT { IDD_CREATE_COUNTERSINK_EX = 345, IDD_COUNTERSINK_CUTPOINT = 346 };
void RegisterCountersinkExTemplates();

class CDlgCmdCreateCountersinkEx : public CDialog {
 public:
  static constexpr double kMaxAngle = 60.0;
  static constexpr double kMaxHeight = 1000.0;

  explicit CDlgCmdCreateCountersinkEx(UINT nIDTemplate = IDD_CREATE_COUNTERSINK_EX, CWnd* pParent = nullptr);

  // The sections of the run ("_Auto" appended in the automatic run).
  CString DialogSection() const;
  CString StraightSection() const;
  CString TaperSection() const;
  // The sections into the members and the templates, and back; nothing without both templates.
  void ReadSections();
  void WriteSections();
  // Thickness, base level, taper type and angle of the kind into both templates; the kind's picture.
  void SetKind();
  // Direction and compensation side into both templates.
  void SetClockWise(bool clockwise);
  // The taper template takes the pass count and the seven pass records of the straight one.
  void CopyStraightToTaper();

  double m_doHeight = 20.0;
  double m_doHeightStraight = 10.0;
  double m_doAngleTaper = 10.0;
  int m_nPosCountersink = 0;  // 0 positive drop hole, 1 inverted
  BYTE m_blPause = 1;
  BYTE m_bSameParam = 0;
  BYTE m_bStraightFirst = 1;
  CAcDbPath4AxisNew* m_pPathStraight = nullptr;  // not owned
  CAcDbPath4AxisNew* m_pPathTaper = nullptr;     // not owned
  BYTE m_bAuto = 0;
  double m_doR_StartHole = 0.5;
  int m_nLeadType = 0;
  BYTE m_bClockWise = 0;
  int m_nPauseRadio = 1;
  int m_nClockWiseRadio = 0;
  int m_nOrderRadio = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnPositive();
  afx_msg void OnInverted();
  afx_msg void OnNoPause() { m_blPause = 0; m_nPauseRadio = 0; }
  afx_msg void OnPause() { m_blPause = 1; m_nPauseRadio = 1; }
  afx_msg void OnClockwise();
  afx_msg void OnCounterClockwise();
  afx_msg void OnTaperFirst() { m_bStraightFirst = 0; m_nOrderRadio = 0; }
  afx_msg void OnStraightFirst() { m_bStraightFirst = 1; m_nOrderRadio = 1; }
  afx_msg void OnSameParam();
  afx_msg void OnStraightParam() { EditPart(true); }
  afx_msg void OnTaperParam() { EditPart(false); }
  afx_msg void OnEntryPoint();

 private:
  bool HasTemplates() const { return m_pPathStraight != nullptr && m_pPathTaper != nullptr; }
  void ShowKindPicture();
  // A part button: the template through the taper cutting-parameter dialog; Cancel puts back
  // what the dialog may have changed.
  void EditPart(bool straight);
};

class CDlgCmdCreateCountersink_CutPoint : public CDialog {
 public:
  explicit CDlgCmdCreateCountersink_CutPoint(UINT nIDTemplate = IDD_COUNTERSINK_CUTPOINT, CWnd* pParent = nullptr);
  int m_nLeadType = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
