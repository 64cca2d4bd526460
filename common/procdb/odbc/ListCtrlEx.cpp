/*
 * Draws list rows by hand, one DrawItem call per row. Each call fills the row's background, picks
 * colours from the selection and m_nActiveRowLimit, then draws column 0 in the label rectangle and
 * the further columns to its right. Every cell text first passes through MakeShortString, which
 * measures with the same device context that draws it.
 */
#include "common/procdb/odbc/ListCtrlEx.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CListCtrlEx, CListCtrl)

namespace {
constexpr COLORREF kInactiveText = RGB(192, 192, 192);
constexpr int kCellMargin = 6;

// Start of the UTF-8 character before byte position n.
int PrevCharStart(const char* s, int n) {
  // n must be above 0. Bytes of the form 10xxxxxx continue a character, so the step back goes on
  // to its lead byte: from 6, a three-byte character at bytes 3 to 5 gives 3.
  do --n;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80);
  return n;
}
}  // namespace

// With the limit at 0 only the first row draws as active until the owner raises it.
CListCtrlEx::CListCtrlEx() : m_nActiveRowLimit(0) {}

CListCtrlEx::~CListCtrlEx() = default;

CString CListCtrlEx::MakeShortString(CDC* pDC, LPCTSTR lpszLong, int nWidth) {
  static const char kDots[] = "...";
  const int n = static_cast<int>(std::strlen(lpszLong));
  if (n == 0 || pDC->GetTextExtent(lpszLong, n).cx <= nWidth) return CString(lpszLong);
  const int dots = pDC->GetTextExtent(kDots, 3).cx;
  int k = PrevCharStart(lpszLong, n);
  // Drop one whole character at a time until the rest and the dots fit; the first one stays.
  while (k > 0 && pDC->GetTextExtent(lpszLong, k).cx + dots > nWidth) {
    int prev = PrevCharStart(lpszLong, k);
    // Going on would leave only the dots, so the first character stays even if it is too wide with
    // them.
    if (prev == 0) break;
    k = prev;
  }
  if (k <= 0) k = n;  // a single character: nothing to drop
  return CString(lpszLong, k) + kDots;
}

void CListCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
  CRect rcAll, rcLabel;
  GetItemRect(nItem, rcAll, LVIR_BOUNDS);
  GetItemRect(nItem, rcLabel, LVIR_LABEL);

  const UINT state = GetItemState(nItem, 0xFFFFFFFFu);
  // Without LVS_SHOWSELALWAYS a selected row is not highlighted, while a drop target is in either
  // case.
  const BOOL bSelected =
      ((state & LVIS_SELECTED) && (GetStyle() & LVS_SHOWSELALWAYS)) || (state & LVIS_DROPHILITED);

  const int nSaved = pDC->SaveDC();
  if (bSelected && nItem <= m_nActiveRowLimit) {
    pDC->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    CBrush brush(GetSysColor(COLOR_HIGHLIGHT));
    pDC->FillRect(rcAll, &brush);
  } else {
    pDC->SetBkColor(GetSysColor(COLOR_WINDOW));
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    CBrush brush(GetSysColor(COLOR_WINDOW));
    pDC->FillRect(rcAll, &brush);
    if (nItem > m_nActiveRowLimit) pDC->SetTextColor(kInactiveText);
  }

  const UINT kText = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
  CString text = MakeShortString(pDC, GetItemText(nItem, 0), rcLabel.Width());
  pDC->DrawText(text, rcLabel, kText | DT_LEFT);

  rcLabel.right -= 2;
  int right = rcLabel.right;
  LVCOLUMN col{};
  col.mask = LVCF_FMT | LVCF_WIDTH;
  // GetColumn fails past the last column, which ends the loop.
  for (int c = 1; GetColumn(c, &col); ++c) {
    CRect cell(right, rcAll.top, right + col.cx, rcAll.bottom);
    right = cell.right;
    UINT align = DT_LEFT;
    // The low two bits of fmt hold the alignment; the mask removes other format flags.
    if ((col.fmt & 0x3) == LVCFMT_RIGHT) align = DT_RIGHT;
    else if ((col.fmt & 0x3) == LVCFMT_CENTER) align = DT_CENTER;
    // The margin counts on both sides: an 80 pixel column leaves 68 for text.
    CString cellText = MakeShortString(pDC, GetItemText(nItem, c), col.cx - 2 * kCellMargin);
    cell.left += kCellMargin;
    cell.right -= kCellMargin;
    pDC->DrawText(cellText, cell, kText | align);
  }
  pDC->RestoreDC(nSaved);
}
