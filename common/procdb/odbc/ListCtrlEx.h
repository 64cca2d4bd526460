// CListCtrlEx: the cut-table and library list that draws its own rows. Rows up to the active-row
// limit draw in the window colours (highlighted across the full width when selected); rows past
// it draw grey and never highlight. Cell texts that do not fit end in "...".
#pragma once
#include "platform/mfc/ui/ui.h"

class CListCtrlEx : public CListCtrl {
  DECLARE_DYNAMIC(CListCtrlEx)
 public:
  CListCtrlEx();
  ~CListCtrlEx() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // The text cut to whole characters plus "..." so that it fits nWidth pixels; the text itself
  // when it fits (or is empty). At least the first character stays.
  static CString MakeShortString(CDC* pDC, LPCTSTR lpszLong, int nWidth);

  INT m_nActiveRowLimit;  // highest row index drawn as active
};
