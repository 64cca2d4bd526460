// CTreeCtrl and CTabCtrl over the window state.
#include "platform/mfc/ui/TreeCtrl.h"

#include <algorithm>
#include <cstring>
#include "platform/mfc/ui/WindowData.h"

using kes::ui::TreeNode;
using kes::ui::Wd;
using kes::ui::WindowData;

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {
// Accepts a null window state or handle, so callers can pass Wd(m_hWnd) straight in. The pointer
// is good only while the node stays in the map: after a call that notifies the parent, look up
// both the window state and the node again.
TreeNode* NodeOf(WindowData* w, HTREEITEM h) {
  if (!w || !h) return nullptr;
  auto it = w->nodes.find(h);
  return it == w->nodes.end() ? nullptr : &it->second;
}

// Null and TVI_ROOT both mean the top level, and an unknown parent gives null. Unlike NodeOf, this
// needs a non-null w.
std::vector<HTREEITEM>* SiblingsOf(WindowData* w, HTREEITEM parent) {
  if (!parent || parent == TVI_ROOT) return &w->roots;
  TreeNode* p = NodeOf(w, parent);
  return p ? &p->children : nullptr;
}

// Builds the item part of a notification. The text is not included and the mask says so; a handler
// can fetch it by handle. With no such node, as when nothing was selected, the state, data and
// images stay zero.
void FillItem(WindowData* w, HTREEITEM h, TVITEM& it) {
  TreeNode* n = NodeOf(w, h);
  it = TVITEM{};
  it.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  it.hItem = h;
  if (n) {
    it.state = n->state;
    it.lParam = (LPARAM)n->data;
    it.iImage = n->image;
    it.iSelectedImage = n->selectedImage;
  }
}
}  // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysTreeView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

// The other InsertItem overloads end here. Only fields named in nMask are taken from the
// arguments; the rest keep the node's defaults. Returns null, with nothing added, when the window
// has no state or the parent is unknown.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return nullptr;
  std::vector<HTREEITEM>* sib = SiblingsOf(w, hParent);
  if (!sib) return nullptr;
  // Handles are the counter times 16, so a counter of 5 gives handle 80. The counter only goes up
  // here, so a deleted item's handle is not handed out again.
  HTREEITEM h = reinterpret_cast<HTREEITEM>((w->nextNode++) * 16);
  TreeNode n;
  n.text = (nMask & TVIF_TEXT) && lpszItem ? lpszItem : "";
  // Top-level nodes store a null parent, which is what ends the walk up through GetParentItem.
  n.parent = hParent == TVI_ROOT ? nullptr : hParent;
  if (nMask & TVIF_IMAGE) n.image = nImage;
  if (nMask & TVIF_SELECTEDIMAGE) n.selectedImage = nSelectedImage;
  if (nMask & TVIF_STATE) n.state = nState & nStateMask;
  if (nMask & TVIF_PARAM) n.data = (DWORD_PTR)lParam;
  // Appending is the default; it also applies when hInsertAfter is not among the parent's
  // children.
  size_t pos = sib->size();
  if (hInsertAfter == TVI_FIRST) pos = 0;
  else if (hInsertAfter == TVI_SORT) {
    // Stops at the first sibling with a greater text, so equal texts keep their insertion order.
    // Among "a" and "c", a new "b" gets position 1. This gives a sorted list only if the siblings
    // were sorted already.
    pos = 0;
    while (pos < sib->size() && NodeOf(w, (*sib)[pos])->text <= n.text) ++pos;
  } else if (hInsertAfter != TVI_LAST) {
    auto it = std::find(sib->begin(), sib->end(), hInsertAfter);
    if (it != sib->end()) pos = (it - sib->begin()) + 1;
  }
  w->nodes.emplace(h, std::move(n));
  // Looked up again because the map has just changed; pos still holds, since the sibling list
  // itself has not.
  sib = SiblingsOf(w, hParent);
  sib->insert(sib->begin() + pos, h);
  w->invalid = true;
  return h;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                    hInsertAfter);
}
// Passes the fields on unfiltered, as the mask decides which ones count. p must not be null.
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT p) {
  return InsertItem(p->item.mask, p->item.pszText, p->item.iImage, p->item.iSelectedImage, p->item.state,
                    p->item.stateMask, p->item.lParam, p->hParent, p->hInsertAfter);
}

// Removes h and everything below it, children first, sending TVN_DELETEITEM for each node while it
// can still be read. It does not take h out of its parent's child list; DeleteItem and
// DeleteAllItems do that for the topmost node, and the lists below go away with their nodes.
void CTreeCtrl::DeleteTree(HTREEITEM h) {
  WindowData* w = Wd(m_hWnd);
  TreeNode* n = NodeOf(w, h);
  if (!n) return;
  // A copy, because the recursive calls run the parent's handlers, which may change the tree
  // during the loop.
  std::vector<HTREEITEM> kids = n->children;
  for (HTREEITEM k : kids) DeleteTree(k);
  // The handlers run for the children may have destroyed the window or removed this node, so both
  // are looked up afresh.
  if (!(w = Wd(m_hWnd)) || !(n = NodeOf(w, h))) return;
  NMTREEVIEW nm{};
  nm.hdr.code = TVN_DELETEITEM;
  FillItem(w, h, nm.itemOld);
  kes::ui::NotifyParentNm(*w, &nm.hdr);
  if (!(w = Wd(m_hWnd))) return;
  // The selection must not keep a handle that is about to leave the map. No selection notification
  // is sent for this.
  if (w->selectedNode == h) w->selectedNode = nullptr;
  w->nodes.erase(h);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return FALSE;
  // Null counts as the root here, so a failed lookup passed straight in empties the whole tree.
  if (hItem == TVI_ROOT || hItem == nullptr) return DeleteAllItems();
  TreeNode* n = NodeOf(w, hItem);
  if (!n) return FALSE;
  // Saved first, because DeleteTree frees the node that holds it.
  HTREEITEM parent = n->parent;
  DeleteTree(hItem);
  if (!(w = Wd(m_hWnd))) return FALSE;
  // Skipped when a handler has removed the parent too, as its child list is then gone.
  if (std::vector<HTREEITEM>* sib = SiblingsOf(w, parent ? parent : TVI_ROOT))
    sib->erase(std::remove(sib->begin(), sib->end(), hItem), sib->end());
  w->invalid = true;
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  WindowData* w = Wd(m_hWnd);
  if (!w) return FALSE;
  std::vector<HTREEITEM> roots = w->roots;
  for (HTREEITEM h : roots) DeleteTree(h);
  if (!(w = Wd(m_hWnd))) return FALSE;
  // Clearing both containers also drops items a handler added while the old ones were being
  // deleted.
  w->roots.clear();
  w->nodes.clear();
  w->selectedNode = nullptr;
  w->invalid = true;
  return TRUE;
}

UINT CTreeCtrl::GetCount() const {
  WindowData* w = Wd(m_hWnd);
  return w ? (UINT)w->nodes.size() : 0;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  WindowData* w = Wd(m_hWnd);
  return w && !w->roots.empty() ? w->roots.front() : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
  WindowData* w = Wd(m_hWnd);
  if (!w) return nullptr;
  // Null or TVI_ROOT asks for the first top-level item, so a walk over the tree can start from
  // either.
  if (hItem == TVI_ROOT || !hItem) return GetRootItem();
  TreeNode* n = NodeOf(w, hItem);
  return n && !n->children.empty() ? n->children.front() : nullptr;
}

// Takes the order from the parent's child list, or from the root list for a top-level item. Null
// means the last sibling or an unknown item.
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
  WindowData* w = Wd(m_hWnd);
  TreeNode* n = NodeOf(w, hItem);
  if (!n) return nullptr;
  std::vector<HTREEITEM>* sib = SiblingsOf(w, n->parent ? n->parent : TVI_ROOT);
  auto it = std::find(sib->begin(), sib->end(), hItem);
  return it != sib->end() && it + 1 != sib->end() ? *(it + 1) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
  WindowData* w = Wd(m_hWnd);
  TreeNode* n = NodeOf(w, hItem);
  if (!n) return nullptr;
  std::vector<HTREEITEM>* sib = SiblingsOf(w, n->parent ? n->parent : TVI_ROOT);
  auto it = std::find(sib->begin(), sib->end(), hItem);
  return it != sib->end() && it != sib->begin() ? *(it - 1) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
  TreeNode* n = NodeOf(Wd(m_hWnd), hItem);
  return n ? n->parent : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(hItem);
    case TVGN_PARENT: return GetParentItem(hItem);
    case TVGN_CHILD: return GetChildItem(hItem);
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
  }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  TreeNode* n = NodeOf(Wd(m_hWnd), hItem);
  return n && !n->children.empty();
}

// TVC_UNKNOWN tells the parent that neither mouse nor keyboard caused the change.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return SelectItemBy(hItem, TVC_UNKNOWN); }

// Asks the parent with TVN_SELCHANGING, makes the change, then reports TVN_SELCHANGED. A null
// hItem clears the selection, an unknown one fails, and selecting the current item again succeeds
// without any notification.
BOOL CTreeCtrl::SelectItemBy(HTREEITEM hItem, UINT action) {
  WindowData* w = Wd(m_hWnd);
  if (!w || (hItem && !NodeOf(w, hItem))) return FALSE;
  HTREEITEM old = w->selectedNode;
  if (old == hItem) return TRUE;
  NMTREEVIEW nm{};
  nm.hdr.code = TVN_SELCHANGING;
  nm.action = action;
  FillItem(w, old, nm.itemOld);
  FillItem(w, hItem, nm.itemNew);
  if (kes::ui::NotifyParentNm(*w, &nm.hdr)) return FALSE;  // the parent refused the change
  // The handler may have destroyed the window, so the old pointer cannot be used.
  if (!(w = Wd(m_hWnd))) return FALSE;
  if (TreeNode* o = NodeOf(w, old)) o->state &= ~TVIS_SELECTED;
  if (TreeNode* n = NodeOf(w, hItem)) n->state |= TVIS_SELECTED;
  w->selectedNode = hItem;
  // Opens the ancestors only, not hItem itself. When the selection is cleared the loop does not
  // run, because the parent of null is null.
  for (HTREEITEM p = GetParentItem(hItem); p; p = GetParentItem(p))  // the selection is made visible
    if (TreeNode* pn = NodeOf(w, p)) { pn->expanded = true; pn->state |= TVIS_EXPANDED; }
  w->invalid = true;
  // The header is reset so the second notification carries nothing over from the first; nm.action
  // stays.
  nm.hdr = NMHDR{};
  nm.hdr.code = TVN_SELCHANGED;
  // Filled again because the selected bits have moved since the first notification.
  FillItem(w, old, nm.itemOld);
  FillItem(w, hItem, nm.itemNew);
  kes::ui::NotifyParentNm(*w, &nm.hdr);
  return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  WindowData* w = Wd(m_hWnd);
  return w ? w->selectedNode : nullptr;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  WindowData* w = Wd(m_hWnd);
  TreeNode* n = NodeOf(w, hItem);
  if (!n) return FALSE;
  // Any other code collapses the item, as does TVE_TOGGLE on one that is open. The flag and the
  // state bit are then set together, and the parent is not notified.
  bool expand = nCode == TVE_EXPAND || (nCode == TVE_TOGGLE && !n->expanded);
  n->expanded = expand;
  if (expand) n->state |= TVIS_EXPANDED;
  else n->state &= ~TVIS_EXPANDED;
  w->invalid = true;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  TreeNode* n = NodeOf(Wd(m_hWnd), hItem);
  if (!n) return FALSE;
  n->image = nImage;
  n->selectedImage = nSelectedImage;
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TreeNode* n = NodeOf(Wd(m_hWnd), hItem);
  if (!n) return FALSE;
  nImage = n->image;
  nSelectedImage = n->selectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  TreeNode* n = NodeOf(Wd(m_hWnd), hItem);
  if (!n) return FALSE;
  n->data = dwData;
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TreeNode* n = NodeOf(Wd(m_hWnd), hItem);
  return n ? n->data : 0;
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
  WindowData* w = Wd(m_hWnd);
  TreeNode* n = NodeOf(w, hItem);
  if (!n) return FALSE;
  n->text = lpszItem ? lpszItem : "";
  w->invalid = true;
  return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  TreeNode* n = NodeOf(Wd(m_hWnd), hItem);
  return n ? CString(n->text.c_str()) : CString();
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  TreeNode* n = NodeOf(Wd(m_hWnd), hItem);
  if (!n) return FALSE;
  // Only bits in nStateMask change: state 0x22 with nState 0 and mask 0x20 becomes 0x02. The
  // expanded flag is then taken from the result, so it follows the state bit.
  n->state = (n->state & ~nStateMask) | (nState & nStateMask);
  n->expanded = (n->state & TVIS_EXPANDED) != 0;
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  TreeNode* n = NodeOf(Wd(m_hWnd), hItem);
  return n ? (n->state & nStateMask) : 0;
}

// Fills only the fields the mask names and leaves the others as the caller had them. p->hItem
// picks the item.
BOOL CTreeCtrl::GetItem(TVITEM* p) const {
  WindowData* w = Wd(m_hWnd);
  TreeNode* n = NodeOf(w, p->hItem);
  if (!n) return FALSE;
  if ((p->mask & TVIF_TEXT) && p->pszText && p->cchTextMax > 0) {
    // One place is kept for the terminator: with cchTextMax 4, "Folder" comes back as "Fol".
    size_t k = std::min(n->text.size(), (size_t)p->cchTextMax - 1);
    std::memcpy(p->pszText, n->text.data(), k);
    p->pszText[k] = '\0';
  }
  if (p->mask & TVIF_IMAGE) p->iImage = n->image;
  if (p->mask & TVIF_SELECTEDIMAGE) p->iSelectedImage = n->selectedImage;
  if (p->mask & TVIF_STATE) p->state = n->state & p->stateMask;
  if (p->mask & TVIF_PARAM) p->lParam = (LPARAM)n->data;
  if (p->mask & TVIF_CHILDREN) p->cChildren = n->children.empty() ? 0 : 1;
  return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* p) {
  TreeNode* n = NodeOf(Wd(m_hWnd), p->hItem);
  if (!n) return FALSE;
  // A null text pointer leaves the old text in place, whereas SetItemText turns null into an empty
  // text.
  if ((p->mask & TVIF_TEXT) && p->pszText) n->text = p->pszText;
  if (p->mask & TVIF_IMAGE) n->image = p->iImage;
  if (p->mask & TVIF_SELECTEDIMAGE) n->selectedImage = p->iSelectedImage;
  if (p->mask & TVIF_STATE) n->state = (n->state & ~p->stateMask) | (p->state & p->stateMask);
  if (p->mask & TVIF_PARAM) n->data = (DWORD_PTR)p->lParam;
  return TRUE;
}

// Answers only whether the item exists; nothing is expanded or scrolled.
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) { return NodeOf(Wd(m_hWnd), hItem) != nullptr; }

// Stores the pointer and hands back the previous one without deleting either. Types outside 0 to 2
// are refused with null, the same answer as for an empty slot.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nType) {
  if (nType < 0 || nType > 2) return nullptr;
  CImageList* old = m_pImageLists[nType];
  m_pImageLists[nType] = pImageList;
  return old;
}

CImageList* CTreeCtrl::GetImageList(int nType) const { return nType >= 0 && nType <= 2 ? m_pImageLists[nType] : nullptr; }

// ---- CTabCtrl ----
BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  WindowData* w = Wd(m_hWnd);
  if (!w || nItem < 0) return -1;
  // An index past the end appends: 9 in a control with three tabs becomes 3, and that is the index
  // returned.
  if (nItem > (int)w->items.size()) nItem = (int)w->items.size();
  kes::ui::ListEntry e;
  e.text = lpszItem ? lpszItem : "";
  w->items.insert(w->items.begin() + nItem, e);
  // The first tab inserted becomes the selected one. Otherwise the selection stays with its tab:
  // with tab 1 selected, an insert at 0 moves curSel to 2.
  if (w->curSel < 0) w->curSel = 0;
  else if (w->curSel >= nItem && w->items.size() > 1) ++w->curSel;
  w->invalid = true;
  return nItem;
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* p) {
  LONG i = InsertItem(nItem, (p->mask & TCIF_TEXT) ? p->pszText : "");
  // Uses the returned index i, since nItem may have been past the end.
  if (i >= 0 && (p->mask & TCIF_PARAM))
    if (WindowData* w = Wd(m_hWnd)) w->items[i].data = (DWORD_PTR)p->lParam;
  return i;
}

BOOL CTabCtrl::DeleteItem(int nItem) {
  WindowData* w = Wd(m_hWnd);
  if (!w || nItem < 0 || nItem >= (int)w->items.size()) return FALSE;
  w->items.erase(w->items.begin() + nItem);
  // Deleting the selected tab leaves none selected (-1). Deleting an earlier one moves the index
  // down, so with tab 3 selected, deleting tab 1 makes it 2.
  if (w->curSel == nItem) w->curSel = -1;
  else if (w->curSel > nItem) --w->curSel;
  w->invalid = true;
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  WindowData* w = Wd(m_hWnd);
  if (!w) return FALSE;
  w->items.clear();
  w->curSel = -1;
  w->invalid = true;
  return TRUE;
}

int CTabCtrl::GetItemCount() const {
  WindowData* w = Wd(m_hWnd);
  return w ? (int)w->items.size() : 0;
}

int CTabCtrl::GetCurSel() const {
  WindowData* w = Wd(m_hWnd);
  return w ? w->curSel : -1;
}

// Returns the previous selection, so -1 can mean either a bad index or that no tab was selected.
// The parent is not notified.
int CTabCtrl::SetCurSel(int nItem) {
  WindowData* w = Wd(m_hWnd);
  if (!w || nItem < 0 || nItem >= (int)w->items.size()) return -1;
  int old = w->curSel;
  w->curSel = nItem;
  w->invalid = true;
  return old;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* p) const {
  WindowData* w = Wd(m_hWnd);
  if (!w || nItem < 0 || nItem >= (int)w->items.size()) return FALSE;
  const auto& e = w->items[nItem];
  // Text is cut to fit cchTextMax, terminator included, as in the tree's GetItem.
  if ((p->mask & TCIF_TEXT) && p->pszText && p->cchTextMax > 0) {
    size_t k = std::min(e.text.size(), (size_t)p->cchTextMax - 1);
    std::memcpy(p->pszText, e.text.data(), k);
    p->pszText[k] = '\0';
  }
  if (p->mask & TCIF_PARAM) p->lParam = (LPARAM)e.data;
  return TRUE;
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* p) {
  WindowData* w = Wd(m_hWnd);
  if (!w || nItem < 0 || nItem >= (int)w->items.size()) return FALSE;
  if ((p->mask & TCIF_TEXT) && p->pszText) w->items[nItem].text = p->pszText;
  if (p->mask & TCIF_PARAM) w->items[nItem].data = (DWORD_PTR)p->lParam;
  w->invalid = true;
  return TRUE;
}

// Tabs are laid out left to right, 80 pixels wide and 22 high.
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
  // A bad index leaves lpRect untouched. Tab 2, for example, spans 160 to 240 across.
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  *lpRect = CRect(nItem * 80, 0, nItem * 80 + 80, 22);
  return TRUE;
}

// Converts between the control's rectangle and the page area inside it; the two branches undo each
// other. The top moves by 26, the 22-pixel tab height plus the 4-pixel margin used on the other
// sides. With bLarger false, (0, 0, 200, 100) becomes (4, 26, 196, 96).
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT r) {
  if (bLarger) { r->left -= 4; r->right += 4; r->top -= 26; r->bottom += 4; }
  else { r->left += 4; r->right -= 4; r->top += 26; r->bottom -= 4; }
}
