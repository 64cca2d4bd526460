// Which line of an imported ISO program the wire cuts now: the machine positions of the virtual
// card and cards 1-6 from the controllers' position blocks, the machining start point picked in
// the drawing, and the program-line labels of the curves at start point + position.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

class CDlgListIsoLabel : public CDialog {
  DECLARE_DYNAMIC(CDlgListIsoLabel)
 public:
  static constexpr int kCards = 7;  // 0 the virtual card, 1-6 the cards
  explicit CDlgListIsoLabel(UINT nIDTemplate, CWnd* pParent = nullptr);

  int m_nCard = 0;
  double m_doX[kCards] = {};
  double m_doY[kCards] = {};
  CStatic m_stStatus[kCards];
  double m_doSelX = 0.0;
  double m_doSelY = 0.0;
  BOOL m_bRealTime = FALSE;

  // Reads X and Y of every card's position block; the status says whether it could.
  void RefreshPositions();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnRealTime();
  DECLARE_MESSAGE_MAP()
};

class CCmdListIsoLabel {
 public:
  void RunCommand();
  // Asks for the machining start point until one is given; false on cancel.
  bool PickStartPoint();
  // Prints the label of every curve within 0.5 of the point; true when any curve was found.
  bool FindLabelsAt(const AcGePoint3d& point);
  // Prints the curve's "idx_0" label; false when it has none.
  bool ShowLabel(const AcDbCurve* curve);

  AcGePoint3d m_ptWorkStart{0, 0, 0};
  double m_doPosX = 0.0;
  double m_doPosY = 0.0;
};

void RegisterDlgTemplates_ListIsoLabel();
