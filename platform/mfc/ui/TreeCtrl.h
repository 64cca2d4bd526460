// CTreeCtrl and CTabCtrl.
#pragma once
#include "platform/mfc/ui/Controls.h"

// Declares the tree and tab controls as CWnd classes, with the flag values and structures that
// callers fill in for them. Tree items are named by opaque HTREEITEM handles and reached from one
// another by relation, while tabs are named by integer position. Both controls exchange item data
// through a structure whose mask says which fields take part. Image lists are held as plain
// pointers, and their setters hand back the list they replace.
struct _TREEITEM;
typedef _TREEITEM* HTREEITEM;
// These are marker values, not items, so they must not be dereferenced. TVI_ROOT goes where a
// parent is expected; the other three go where a preceding sibling is expected.
#define TVI_ROOT ((HTREEITEM)(uintptr_t)0xFFFF0000u)
#define TVI_FIRST ((HTREEITEM)(uintptr_t)0xFFFF0001u)
#define TVI_LAST ((HTREEITEM)(uintptr_t)0xFFFF0002u)
#define TVI_SORT ((HTREEITEM)(uintptr_t)0xFFFF0003u)
#define TVIF_TEXT 0x0001u
#define TVIF_IMAGE 0x0002u
#define TVIF_PARAM 0x0004u
#define TVIF_STATE 0x0008u
#define TVIF_HANDLE 0x0010u
#define TVIF_SELECTEDIMAGE 0x0020u
#define TVIF_CHILDREN 0x0040u
#define TVIS_SELECTED 0x0002u
#define TVIS_BOLD 0x0010u
#define TVIS_EXPANDED 0x0020u
#define TVE_COLLAPSE 0x0001u
#define TVE_EXPAND 0x0002u
// Numerically this is TVE_COLLAPSE | TVE_EXPAND (1 | 2 = 3), so compare the whole code: a test for
// the expand bit alone is also true for a toggle.
#define TVE_TOGGLE 0x0003u
// The TVGN_ values are codes, not bits to combine: TVGN_PARENT (3) equals TVGN_NEXT |
// TVGN_PREVIOUS.
#define TVGN_ROOT 0x0000u
#define TVGN_NEXT 0x0001u
#define TVGN_PREVIOUS 0x0002u
#define TVGN_PARENT 0x0003u
#define TVGN_CHILD 0x0004u
#define TVGN_CARET 0x0009u
#define TVC_UNKNOWN 0x0000u
#define TVC_BYMOUSE 0x0001u
#define TVC_BYKEYBOARD 0x0002u

typedef struct tagTVITEM {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  // By the Win32 convention only the state bits named here count. State 0 with stateMask TVIS_BOLD
  // clears bold and leaves TVIS_EXPANDED as it was.
  UINT stateMask;
  LPSTR pszText;
  // By the Win32 convention this is the capacity of the caller's pszText buffer when text is
  // fetched, and is not used when text is set.
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
} TVITEM, *LPTVITEM, TV_ITEM;

typedef struct tagTVINSERTSTRUCT {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  TVITEM item;
} TVINSERTSTRUCT, *LPTVINSERTSTRUCT, TV_INSERTSTRUCT;

typedef struct tagNMTREEVIEW {
  NMHDR hdr;
  UINT action;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
} NMTREEVIEW, *LPNMTREEVIEW, NM_TREEVIEW;

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // With the defaults the item becomes the last one at the top level.
  HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct);
  HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                       LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
  BOOL DeleteItem(HTREEITEM hItem);
  BOOL DeleteAllItems();
  UINT GetCount() const;
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM hItem) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetParentItem(HTREEITEM hItem) const;
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
  BOOL ItemHasChildren(HTREEITEM hItem) const;
  // Sends TVN_SELCHANGING (the parent may refuse) and TVN_SELCHANGED, as on Windows.
  BOOL SelectItem(HTREEITEM hItem);
  BOOL SelectItemBy(HTREEITEM hItem, UINT action);
  HTREEITEM GetSelectedItem() const;
  BOOL Expand(HTREEITEM hItem, UINT nCode);
  BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
  CString GetItemText(HTREEITEM hItem) const;
  BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
  BOOL GetItem(TVITEM* pItem) const;
  BOOL SetItem(TVITEM* pItem);
  BOOL EnsureVisible(HTREEITEM hItem);
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageListType) const;
  // The background colour; (COLORREF)-1 is the system's.
  COLORREF SetBkColor(COLORREF clr) {
    const COLORREF old = m_crBk;
    // Only the member changes here; no repaint is requested. The old colour is returned so that a
    // caller can put it back.
    m_crBk = clr;
    return old;
  }
  COLORREF GetBkColor() const { return m_crBk; }

 private:
  void DeleteTree(HTREEITEM h);
  // The cast gives 0xFFFFFFFF. RGB() leaves the top byte zero, so no colour built with it can be
  // mistaken for this value.
  COLORREF m_crBk = static_cast<COLORREF>(-1);
  // Indexed by image list type, so valid types are 0 to 2. The class declares no destructor to
  // free the lists, so they must outlive their use here.
  CImageList* m_pImageLists[3] = {nullptr, nullptr, nullptr};
};

#define TCIF_TEXT 0x0001u
#define TCIF_IMAGE 0x0002u
// Differs from TVIF_PARAM (0x0004). In a tree item's mask this same bit means TVIF_STATE, so the
// two flag families must not be mixed.
#define TCIF_PARAM 0x0008u
typedef struct tagTCITEM {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
} TCITEM, *LPTCITEM, TC_ITEM;

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  LONG InsertItem(int nItem, LPCTSTR lpszItem);
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  int SetCurSel(int nItem);  // sends nothing
  // Focus and selection are one thing here: this moves the selection and drops SetCurSel's result.
  void SetCurFocus(int nItem) { SetCurSel(nItem); }
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
  BOOL GetItemRect(int nItem, LPRECT lpRect) const;
  void AdjustRect(BOOL bLarger, LPRECT lpRect);
  // Swaps the pointer without deleting the old list, which goes back to the caller.
  CImageList* SetImageList(CImageList* pImageList) { CImageList* o = m_pImageList; m_pImageList = pImageList; return o; }

 private:
  CImageList* m_pImageList = nullptr;
};
