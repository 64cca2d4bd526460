// CSplitterWnd, static form: a grid of panes (views) in one window, each row and column with an
// ideal and a minimum size. Layout gives every row but the last its ideal height (none when the
// ideal is below the minimum or negative) and the last row the rest; a 7-pixel bar separates rows.
#pragma once
#include <vector>
#include "platform/mfc/ui/DocView.h"

class CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)
 public:
  static constexpr int kBarSize = 7;

  BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                    UINT nID = AFX_IDW_PANE_FIRST);
  // Creates the view of a pane; its ideal size is sizeInit. The first view becomes the frame's
  // active view.
  virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);
  CWnd* GetPane(int row, int col) const;
  int IdFromRowCol(int row, int col) const { return (int)AFX_IDW_PANE_FIRST + row * 16 + col; }
  int GetRowCount() const { return (int)m_rows.size(); }
  int GetColumnCount() const { return (int)m_cols.size(); }
  void SetRowInfo(int row, int cyIdeal, int cyMin);
  // The row's laid-out height and its minimum.
  void GetRowInfo(int row, int& cyCur, int& cyMin) const;
  void SetColumnInfo(int col, int cxIdeal, int cxMin);
  void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
  // The ideal height last set for a row.
  int GetRowIdeal(int row) const { return m_rows[row].ideal; }
  virtual void RecalcLayout();

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();

 protected:
  DECLARE_MESSAGE_MAP()
  struct Info {
    int ideal = 0, min = 0, current = 0;
  };
  static void Distribute(std::vector<Info>& infos, int extent);
  std::vector<Info> m_rows, m_cols;
};
