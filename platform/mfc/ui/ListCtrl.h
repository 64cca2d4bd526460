// CListCtrl: the list view (report view with columns, selection states, item data, owner draw).
#pragma once
#include "platform/mfc/AfxBase.h"
#include "platform/mfc/ui/Controls.h"

// Gives code written for the Windows list view the constants, structures and class it expects,
// without the system's own header. Callers fill an LVCOLUMN or LVITEM, say in its mask which
// fields count, and pass it to CListCtrl, or use the overloads that take plain values. Rows are
// addressed by zero-based index, and an index changes when rows before it come or go. Colours and
// image lists are kept in the object itself.
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
// Mask bits of LVCOLUMN: a field whose bit is missing is neither read nor filled.
#define LVCF_FMT 0x0001u
#define LVCF_WIDTH 0x0002u
#define LVCF_TEXT 0x0004u
#define LVCF_SUBITEM 0x0008u
// Mask bits of LVITEM, with numbering of their own: 0x0001 is the text here but the format in
// LVCF_FMT.
#define LVIF_TEXT 0x0001u
#define LVIF_IMAGE 0x0002u
#define LVIF_PARAM 0x0004u
#define LVIF_STATE 0x0008u
#define LVIS_FOCUSED 0x0001u
#define LVIS_SELECTED 0x0002u
#define LVIS_CUT 0x0004u
#define LVIS_DROPHILITED 0x0008u
// Four bits of the state holding a state image's number, so image 2 is stored as 0x2000.
#define LVIS_STATEIMAGEMASK 0xF000u
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_BELOW 0x0200
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVHT_ONITEMLABEL 0x0004u
#define LVHT_ONITEM 0x000Eu
// Negative on purpose, so that SetColumnWidth can tell these requests from a width in pixels.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u

typedef struct tagLVCOLUMN {
  UINT mask;
  int fmt;
  int cx;
  LPSTR pszText;
  // Size of the caller's buffer with its ending zero, needed when a column is read; when one is
  // set, pszText simply ends at its zero.
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
} LVCOLUMN, *LPLVCOLUMN, LV_COLUMN;

typedef struct tagLVITEM {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  // Names the bits of `state` that are meant, so the others stay as they are when a state is set.
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
} LVITEM, *LPLVITEM, LV_ITEM;

// The caller fills pt, and HitTest writes the other fields.
typedef struct tagLVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
} LVHITTESTINFO, *LPLVHITTESTINFO;

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  int InsertColumn(int nCol, const LVCOLUMN* pColumn);
  BOOL DeleteColumn(int nCol);
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);
  BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
  BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
  int GetColumnCount() const;

  int InsertItem(int nItem, LPCTSTR lpszItem);
  int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
  int InsertItem(const LVITEM* pItem);
  int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
  BOOL SetItem(const LVITEM* pItem);
  BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask, LPARAM lParam);
  BOOL GetItem(LVITEM* pItem) const;
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;

  // State changes of the selection send LVN_ITEMCHANGING/LVN_ITEMCHANGED, as on Windows.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  // Walk the selection by starting here and calling GetNextSelectedItem until the position is
  // null; a null position passed on returns -1 and starts over.
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  UINT GetSelectedCount() const;
  int GetSelectionMark() const;
  int SetSelectionMark(int iIndex);
  int GetNextItem(int nItem, int nFlags) const;

  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  // Rows are laid out without a scroll offset, so row 0 is the top one.
  int GetTopIndex() const { return 0; }
  int GetCountPerPage() const;
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  int HitTest(LVHITTESTINFO* pHitTestInfo) const;
  // Invalidates the whole window, whichever rows are named.
  BOOL RedrawItems(int, int) { Invalidate(); return TRUE; }
  BOOL Update(int) { Invalidate(); return TRUE; }
  // The colour setters store the value and do not invalidate the window.
  BOOL SetBkColor(COLORREF cr) { m_crBk = cr; return TRUE; }
  COLORREF GetBkColor() const { return m_crBk; }
  BOOL SetTextColor(COLORREF cr) { m_crText = cr; return TRUE; }
  COLORREF GetTextColor() const { return m_crText; }
  BOOL SetTextBkColor(COLORREF cr) { m_crTextBk = cr; return TRUE; }
  COLORREF GetTextBkColor() const { return m_crTextBk; }
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageListType) const;
  BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
  BOOL GetCheck(int nItem) const;
  // Owner-drawn rows (LVS_OWNERDRAWFIXED) are drawn through this when the list is rendered.
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}

 private:
  // White background and black text until set otherwise.
  COLORREF m_crBk = 0xFFFFFF, m_crText = 0, m_crTextBk = 0xFFFFFF;
  // Indexed by the image list type, 0 to 2; the lists are not owned.
  CImageList* m_pImageLists[3] = {nullptr, nullptr, nullptr};
};
