// CDlgCmdVariableTaper: edits the taper angles of a variable-taper contour one element at a time
// (template 308). The element being edited is drawn highlighted over the drawing view, its
// geometry is listed, and every element whose taper differs from the lead's carries a label; the
// overlay is redrawn every 50 ms. The caller owns the records and the elements.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

class CGeEnt2d;

enum : UINT { IDD_VARIABLE_TAPER = 308 };

// The taper of one contour element.
struct VTaperNode {
  CGeEnt2d* m_pEnt = nullptr;  // the line or arc of the contour the record belongs to
  bool m_bSameTaper = true;    // one angle for the whole element
  double m_doTaper = 0.0;      // degrees, with m_bSameTaper
  double m_doTaperStart = 0.0; // degrees, without it
  double m_doTaperEnd = 0.0;
};
using VTaperNodeList = CList<VTaperNode*, VTaperNode*>;

// Registers the template once.
void RegisterVariableTaperTemplate();

class CDlgCmdVariableTaper : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdVariableTaper)

 public:
  explicit CDlgCmdVariableTaper(CWnd* pParent = nullptr);
  CDlgCmdVariableTaper(UINT nIDTemplate, CWnd* pParent);
  ~CDlgCmdVariableTaper() override;

  void SetTaperNodes(VTaperNodeList* nodes, INT companion);
  void SetPathContext(bool closed, const INT& largeTaper, const POSITION& current, CGeEnt2d* leadIn,
                      CGeEnt2d* leadOut);

  // Shows the record at a position of the node list: its element highlighted and listed, its
  // angles in the edits.
  void FreshStatus(POSITION pos);

  bool m_bSameTaper;
  bool m_bLeadScope;  // 1: a lead change goes to the elements tapered as the lead; 0: to all
  double m_doTaper;
  double m_doTaperStart;
  double m_doTaperEnd;
  CString m_strInfo;
  VTaperNodeList* m_pNodes;
  INT m_nCompanion;
  bool m_bClosed;
  INT m_nLargeTaper;
  POSITION m_posCurrent;
  CGeEnt2d* m_pLeadIn;
  CGeEnt2d* m_pLeadOut;
  CGeEnt2d* m_pCurEnt;
  CWnd* m_pView;
  CDC* m_pViewDC;
  INT m_nPosX;  // left edge of the window
  INT m_nPosY;  // bottom edge of the window

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSame() { SetSameTaper(true); }
  afx_msg void OnDifferent() { SetSameTaper(false); }
  afx_msg void OnScopeLike() { SetLeadScope(true); }
  afx_msg void OnScopeAll() { SetLeadScope(false); }
  afx_msg void OnPrevious() { Move(false); }
  afx_msg void OnNext() { Move(true); }
  DECLARE_MESSAGE_MAP()

 private:
  bool IsLead(const CGeEnt2d* ent) const;
  // Takes the edits into the current record (and, for the lead, the records it reaches); false
  // when the user kept the small taper kind.
  bool Apply();
  void Move(bool next);
  void SetSameTaper(bool same);
  void SetLeadScope(bool like);
  void ShowAngleEdits();
  void BuildInfo();
  void DrawOverlay();
  void DrawHighlight();
  void DrawLabel(const VTaperNode* node, COLORREF colour, const CString& text);
};
