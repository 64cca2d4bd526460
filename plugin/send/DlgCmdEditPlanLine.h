// CDlgCmdEditPlanLine: the cutting order of the paths of one task (template 327). Shows the
// planner nodes in order, moves them by hand (up, down, first, last) or sorts them as an array
// (rows or columns, through CDlgCmdEditPlanLine_Array, template 332) or by the savings planner,
// and draws the order over the drawing view every 100 ms. The nodes stay the caller's.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ListCtrl.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/taskio/SortNode.h"

enum : UINT { IDD_EDIT_PLAN_LINE = 327, IDD_EDIT_PLAN_LINE_ARRAY = 332 };
enum : int {
  IDC_PLAN_LIST = 511,
  IDC_PLAN_DOWN = 3,
  IDC_PLAN_UP = 4,
  IDC_PLAN_ARRAY = 5,
  IDC_PLAN_FIRST = 6,
  IDC_PLAN_LAST = 7,
  IDC_PLAN_IRREGULAR = 8,
  IDC_ARRANGEMENT_FIRST = 515,  // 515 ... 522: arrangements 1 ... 8
};

// Registers both templates once.
void RegisterEditPlanLineTemplates();

// The order stage of the senders: the dialog over the nodes, its left edge at the drawing view's
// left and its bottom edge at the view's bottom (belowView) or top. On OK the nodes are the
// dialog's list, in its order; false when cancelled.
bool RunPlanLineDialog(SortNodeList& nodes, bool belowView);

class CDlgCmdEditPlanLine : public CDialog {
 public:
  explicit CDlgCmdEditPlanLine(UINT nIDTemplate = IDD_EDIT_PLAN_LINE, CWnd* pParent = nullptr);
  ~CDlgCmdEditPlanLine() override;

  // Appends the caller's nodes in its order (the caller's list is not changed).
  void SetPathList(const SortNodeList& list);
  // Empties the caller's list and appends the nodes in their present order.
  void GetPathList(SortNodeList& list) const;

  BOOL PreTranslateMessage(MSG* pMsg) override;

  CWnd* m_pView;
  CDC* m_pViewDC;
  INT m_nAnchorX;  // left edge of the dialog, screen pixels
  INT m_nAnchorY;  // bottom edge
  CListCtrl m_list;
  SortNodeList m_listNode;
  INT m_nCurRow;
  POSITION m_posCur;
  INT m_nRowCount;
  INT m_nLastArrangement;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnSetFirst();
  afx_msg void OnSetLast();
  afx_msg void OnArraySort();
  afx_msg void OnIrregularSort();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  // After a sort: the rows again, the first node current.
  void Refill();
  void MoveCurrent(int step);
  void SwapRows(int a, int b);
  void SelectRow(int row);
  void DeselectRow(int row);
  void InvalidateView();
  void DrawOverlay();
  void DrawMark(const CPoint& at, LPCTSTR text, COLORREF colour);
};

// The arrangement of an array sort: rows or columns, from one of the four corners (1 to 8).
class CDlgCmdEditPlanLine_Array : public CDialog {
 public:
  explicit CDlgCmdEditPlanLine_Array(UINT nIDTemplate = IDD_EDIT_PLAN_LINE_ARRAY, CWnd* pParent = nullptr);

  INT m_nArrangement;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnArrangement(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowArrangement();
};
