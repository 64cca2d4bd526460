// CListCtrl over the window state.
#include "platform/mfc/ui/ListCtrl.h"

#include <cstring>
#include "platform/mfc/ui/WindowData.h"

using kes::ui::LvColumn;
using kes::ui::LvRow;
using kes::ui::Wd;
using kes::ui::WindowData;

// Keeps a list view's columns, rows and selection mark in the WindowData record found through the
// window handle; the CListCtrl object holds only colours and image-list pointers of its own.
// Methods look the record up on each call and return a failure value when there is none, and edits
// that alter what is shown set its `invalid` flag. Deleting rows and changing their state also
// tell the parent through NotifyParentNm. Its handler may delete rows or the window itself, so
// record and row are looked up again after such a call.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
// Null stands both for a missing window and for an index outside the rows, so callers need one
// test. The pointer goes into the rows vector: it dies when rows are inserted or erased, which a
// parent may do during a notification.
LvRow* RowOf(WindowData* w, int nItem) {
  if (!w || nItem < 0 || nItem >= (int)w->rows.size()) return nullptr;
  return &w->rows[nItem];
}
}  // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Inserts before column nCol; a position past the end appends, so 9 with three columns gives 3.
// The unnamed last parameter, the sub-item, is ignored because a column's position also picks its
// text in each row.
int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int) {
  WindowData* w = Wd(m_hWnd);
  if (!w || nCol < 0) return -1;
  if (nCol > (int)w->columns.size()) nCol = (int)w->columns.size();
  LvColumn c;
  c.heading = heading ? heading : "";
  c.format = nFormat;
  // A negative width, the declaration's default, means none was given and becomes 60.
  c.width = nWidth < 0 ? 60 : nWidth;
  w->columns.insert(w->columns.begin() + nCol, c);
  // Row texts are indexed by column, so a row with a text at nCol gets an empty one there to keep
  // later texts under their headings. Shorter rows need nothing, as a missing text reads as empty.
  // An insert at 0 moves no texts: the first stays the row's label.
  for (auto& r : w->rows)
    if ((int)r.texts.size() > nCol && nCol > 0) r.texts.insert(r.texts.begin() + nCol, std::string());
  w->invalid = true;
  return nCol;
}

// Reads only the fields that the mask names; p must not be null.
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* p) {
  return InsertColumn(nCol, (p->mask & LVCF_TEXT) ? p->pszText : "", (p->mask & LVCF_FMT) ? p->fmt : LVCFMT_LEFT,
                      (p->mask & LVCF_WIDTH) ? p->cx : -1);
}

// Rows lose their text for the column too, so later texts move left with their columns. Deleting
// column 0 makes the old second text the row's label.
BOOL CListCtrl::DeleteColumn(int nCol) {
  WindowData* w = Wd(m_hWnd);
  if (!w || nCol < 0 || nCol >= (int)w->columns.size()) return FALSE;
  w->columns.erase(w->columns.begin() + nCol);
  for (auto& r : w->rows)
    if (nCol < (int)r.texts.size()) r.texts.erase(r.texts.begin() + nCol);
  w->invalid = true;
  return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
  WindowData* w = Wd(m_hWnd);
  return w && nCol >= 0 && nCol < (int)w->columns.size() ? w->columns[nCol].width : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  WindowData* w = Wd(m_hWnd);
  if (!w || nCol < 0 || nCol >= (int)w->columns.size()) return FALSE;
  if (cx < 0) {  // automatic widths: a rough measure of the longest text
    // Only LVSCW_AUTOSIZE_USEHEADER counts the heading; any other negative width measures the row
    // texts alone.
    size_t longest = cx == LVSCW_AUTOSIZE_USEHEADER ? w->columns[nCol].heading.size() : 0;
    for (auto& r : w->rows)
      if (nCol < (int)r.texts.size()) longest = std::max(longest, r.texts[nCol].size());
    // A longest text of 10 bytes gives 10 * 7 + 12 = 82; with no text at all the width is 12.
    cx = (int)longest * 7 + 12;
  }
  w->columns[nCol].width = cx;
  w->invalid = true;
  return TRUE;
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* p) const {
  WindowData* w = Wd(m_hWnd);
  if (!w || nCol < 0 || nCol >= (int)w->columns.size() || !p) return FALSE;
  const LvColumn& c = w->columns[nCol];
  if (p->mask & LVCF_FMT) p->fmt = c.format;
  if (p->mask & LVCF_WIDTH) p->cx = c.width;
  if ((p->mask & LVCF_TEXT) && p->pszText && p->cchTextMax > 0) {
    // Leaves room for the ending zero: a buffer of 4 takes "Name" as "Nam". The test above for a
    // positive size keeps the unsigned subtraction from wrapping.
    size_t n = std::min(c.heading.size(), (size_t)p->cchTextMax - 1);
    std::memcpy(p->pszText, c.heading.data(), n);
    p->pszText[n] = '\0';
  }
  if (p->mask & LVCF_SUBITEM) p->iSubItem = nCol;
  return TRUE;
}

// Changes only the fields named in the mask; a null pszText leaves the heading as it was.
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* p) {
  WindowData* w = Wd(m_hWnd);
  if (!w || nCol < 0 || nCol >= (int)w->columns.size() || !p) return FALSE;
  LvColumn& c = w->columns[nCol];
  if (p->mask & LVCF_FMT) c.format = p->fmt;
  if (p->mask & LVCF_WIDTH) c.width = p->cx;
  if ((p->mask & LVCF_TEXT) && p->pszText) c.heading = p->pszText;
  w->invalid = true;
  return TRUE;
}

int CListCtrl::GetColumnCount() const {
  WindowData* w = Wd(m_hWnd);
  return w ? (int)w->columns.size() : 0;
}

// The other overloads end here. A position past the end appends, so use the returned index rather
// than nItem. The state is stored directly, without the notifications that SetItemState sends.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam) {
  WindowData* w = Wd(m_hWnd);
  if (!w || nItem < 0) return -1;
  if (nItem > (int)w->rows.size()) nItem = (int)w->rows.size();
  LvRow r;
  r.texts.push_back((nMask & LVIF_TEXT) && lpszItem ? lpszItem : "");
  if (nMask & LVIF_STATE) r.state = nState & nStateMask;
  if (nMask & LVIF_IMAGE) r.image = nImage;
  if (nMask & LVIF_PARAM) r.data = lParam;
  w->rows.insert(w->rows.begin() + nItem, r);
  // The mark is a row index and must follow its row: mark 4 becomes 5 after an insert at 4 or
  // above it. An unset mark of -1 stays, as nItem is at least 0 here.
  if (w->selectionMark >= nItem) ++w->selectionMark;
  w->invalid = true;
  return nItem;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}
int CListCtrl::InsertItem(const LVITEM* p) {
  return InsertItem(p->mask, p->iItem, p->pszText, p->state, p->stateMask, p->iImage, p->lParam);
}

// Column 0 is accepted even when the list has no columns, since every row is made with a label; a
// higher sub-item must name an existing column.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  LvRow* r = RowOf(Wd(m_hWnd), nItem);
  if (!r || nSubItem < 0) return FALSE;
  WindowData* w = Wd(m_hWnd);
  if (nSubItem > 0 && nSubItem >= (int)w->columns.size()) return FALSE;
  // A row starts with one text and grows when a later column is first set; those skipped in
  // between become empty.
  if ((int)r->texts.size() <= nSubItem) r->texts.resize(nSubItem + 1);
  r->texts[nSubItem] = lpszText ? lpszText : "";
  w->invalid = true;
  return TRUE;
}

// A missing row, a missing column and a text never set all give an empty string, so the result
// does not tell them apart.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  LvRow* r = RowOf(Wd(m_hWnd), nItem);
  if (!r || nSubItem < 0 || nSubItem >= (int)r->texts.size()) return CString();
  return CString(r->texts[nSubItem].c_str());
}

// Returns the number of bytes copied without the ending zero, at most nLen - 1.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
  if (!lpszText || nLen <= 0) return 0;
  CString s = GetItemText(nItem, nSubItem);
  int n = std::min(s.GetLength(), nLen - 1);
  std::memcpy(lpszText, (LPCTSTR)s, n);
  lpszText[n] = '\0';
  return n;
}

// The text goes to the given sub-item, while image, data and state belong to the whole row and are
// taken only with sub-item 0. A text that cannot be set stops the call before the rest changes.
BOOL CListCtrl::SetItem(const LVITEM* p) {
  LvRow* r = RowOf(Wd(m_hWnd), p->iItem);
  if (!r) return FALSE;
  if ((p->mask & LVIF_TEXT) && !SetItemText(p->iItem, p->iSubItem, p->pszText)) return FALSE;
  if (p->iSubItem == 0) {
    if (p->mask & LVIF_IMAGE) r->image = p->iImage;
    if (p->mask & LVIF_PARAM) r->data = p->lParam;
    // State comes last because it notifies the parent, whose handler may delete the row and leave
    // r dangling. A refusal by the parent does not alter the result.
    if (p->mask & LVIF_STATE) SetItemState(p->iItem, p->state, p->stateMask);
  }
  return TRUE;
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam) {
  LVITEM it{};
  it.mask = nMask;
  it.iItem = nItem;
  it.iSubItem = nSubItem;
  it.pszText = const_cast<LPSTR>(lpszItem);
  it.iImage = nImage;
  it.state = nState;
  it.stateMask = nStateMask;
  it.lParam = lParam;
  return SetItem(&it);
}

// Text is copied into the caller's buffer of cchTextMax bytes, and only the state bits named in
// stateMask come back.
BOOL CListCtrl::GetItem(LVITEM* p) const {
  LvRow* r = RowOf(Wd(m_hWnd), p->iItem);
  if (!r) return FALSE;
  if ((p->mask & LVIF_TEXT) && p->pszText) GetItemText(p->iItem, p->iSubItem, p->pszText, p->cchTextMax);
  if (p->mask & LVIF_IMAGE) p->iImage = r->image;
  if (p->mask & LVIF_PARAM) p->lParam = r->data;
  if (p->mask & LVIF_STATE) p->state = r->state & p->stateMask;
  return TRUE;
}

BOOL CListCtrl::DeleteItem(int nItem) {
  WindowData* w = Wd(m_hWnd);
  if (!RowOf(w, nItem)) return FALSE;
  // The parent hears of the deletion while the row still exists, and gets the row's data in
  // lParam.
  NMLISTVIEW nm{};
  nm.hdr.code = LVN_DELETEITEM;
  nm.iItem = nItem;
  nm.lParam = w->rows[nItem].data;
  kes::ui::NotifyParentNm(*w, &nm.hdr);
  if (!(w = Wd(m_hWnd)) || nItem >= (int)w->rows.size()) return FALSE;
  w->rows.erase(w->rows.begin() + nItem);
  // The mark goes with its own row and follows a later one up: deleting row 2 turns mark 5 into 4
  // and leaves mark 1.
  if (w->selectionMark == nItem) w->selectionMark = -1;
  else if (w->selectionMark > nItem) --w->selectionMark;
  w->invalid = true;
  return TRUE;
}

// Sends one LVN_DELETEALLITEMS with index -1 and no LVN_DELETEITEM for the single rows, so a
// parent that needs their data must read it during this notification.
BOOL CListCtrl::DeleteAllItems() {
  WindowData* w = Wd(m_hWnd);
  if (!w) return FALSE;
  NMLISTVIEW nm{};
  nm.hdr.code = LVN_DELETEALLITEMS;
  nm.iItem = -1;
  kes::ui::NotifyParentNm(*w, &nm.hdr);
  if (!(w = Wd(m_hWnd))) return FALSE;
  w->rows.clear();
  w->selectionMark = -1;
  w->invalid = true;
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  WindowData* w = Wd(m_hWnd);
  return w ? (int)w->rows.size() : 0;
}

// Replaces the bits named in nMask, for all rows when nItem is -1. A change clears other
// selections if the style asks for it, asks the parent with LVN_ITEMCHANGING, stores the state and
// reports LVN_ITEMCHANGED. A call that changes nothing returns TRUE and notifies no one.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return FALSE;
  if (nItem == -1) {
    for (int i = 0; i < (int)w->rows.size(); ++i) SetItemState(i, nState, nMask);
    return TRUE;
  }
  LvRow* r = RowOf(w, nItem);
  if (!r) return FALSE;
  UINT oldState = r->state;
  // Bits outside the mask survive: a focused row (0x1) given state 0x2 with mask 0x2 ends as 0x3.
  UINT newState = (oldState & ~nMask) | (nState & nMask);
  if (newState == oldState) return TRUE;
  // Single selection: selecting one row clears the others first.
  if ((w->style & LVS_SINGLESEL) && (newState & LVIS_SELECTED) && !(oldState & LVIS_SELECTED)) {
    // Each clearing is a state change of its own, with its notifications. The recursion goes no
    // deeper, as a row being cleared does not enter this block.
    for (int i = 0; i < (int)w->rows.size(); ++i)
      if (i != nItem && (w->rows[i].state & LVIS_SELECTED)) SetItemState(i, 0, LVIS_SELECTED);
    if (!(w = Wd(m_hWnd)) || !(r = RowOf(w, nItem))) return FALSE;
  }
  NMLISTVIEW nm{};
  nm.hdr.code = LVN_ITEMCHANGING;
  nm.iItem = nItem;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = LVIF_STATE;
  nm.lParam = r->data;
  if (kes::ui::NotifyParentNm(*w, &nm.hdr)) return FALSE;  // the parent refused the change
  if (!(w = Wd(m_hWnd)) || !(r = RowOf(w, nItem))) return FALSE;
  r->state = newState;
  // A row that gains the focus takes it from the others, whose bits are cleared directly and
  // without notifications.
  if ((newState & LVIS_FOCUSED) && !(oldState & LVIS_FOCUSED))
    for (int i = 0; i < (int)w->rows.size(); ++i)
      if (i != nItem) w->rows[i].state &= ~LVIS_FOCUSED;
  w->invalid = true;
  nm.hdr = NMHDR{};
  nm.hdr.code = LVN_ITEMCHANGED;
  kes::ui::NotifyParentNm(*w, &nm.hdr);
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  LvRow* r = RowOf(Wd(m_hWnd), nItem);
  return r ? (r->state & nMask) : 0;
}

// A position is the 1-based index of the next selected row.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  // Adding 1 keeps row 0 apart from the null that ends the walk.
  int i = GetNextItem(-1, LVNI_SELECTED);
  return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(i + 1));
}

// Returns the row that pos stands for and moves pos on. With rows 0 and 4 selected, pos 1 returns
// 0 and becomes 5, then 5 returns 4 and becomes null. Deleting rows between calls shifts the row
// that pos refers to.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  int i = static_cast<int>(reinterpret_cast<intptr_t>(pos)) - 1;
  int next = GetNextItem(i, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(next + 1));
  return i;
}

UINT CListCtrl::GetSelectedCount() const {
  WindowData* w = Wd(m_hWnd);
  UINT n = 0;
  if (w)
    for (auto& r : w->rows)
      if (r.state & LVIS_SELECTED) ++n;
  return n;
}

int CListCtrl::GetSelectionMark() const {
  WindowData* w = Wd(m_hWnd);
  return w ? w->selectionMark : -1;
}

int CListCtrl::SetSelectionMark(int iIndex) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return -1;
  int old = w->selectionMark;
  w->selectionMark = iIndex;
  return old;
}

// The search starts after nItem, so -1 begins at row 0. With both flags a row must be selected and
// focused; with LVNI_ALL the next row is returned whatever its state.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  WindowData* w = Wd(m_hWnd);
  if (!w) return -1;
  for (int i = nItem + 1; i < (int)w->rows.size(); ++i) {
    UINT s = w->rows[i].state;
    if ((nFlags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) continue;
    if ((nFlags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

// Replaces the whole style, so to add one bit combine it with GetExtendedStyle first.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return 0;
  DWORD old = w->lvExStyle;
  w->lvExStyle = dwNewStyle;
  w->invalid = true;
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const {
  WindowData* w = Wd(m_hWnd);
  return w ? w->lvExStyle : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  LvRow* r = RowOf(Wd(m_hWnd), nItem);
  if (!r) return FALSE;
  r->data = (LPARAM)dwData;
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LvRow* r = RowOf(Wd(m_hWnd), nItem);
  return r ? (DWORD_PTR)r->data : 0;
}

// Nothing is scrolled; the result only tells whether the row exists.
BOOL CListCtrl::EnsureVisible(int nItem, BOOL) { return RowOf(Wd(m_hWnd), nItem) != nullptr; }

// Row geometry used for hit tests and drawing: a header row, then rows of 18 pixels.
static const int kHeaderHeight = 20, kRowHeight = 18;

// Counts whole rows: a client height of 200 gives (200 - 20) / 18 = 10.
int CListCtrl::GetCountPerPage() const {
  CRect rc;
  GetClientRect(&rc);
  return std::max(0, (rc.Height() - kHeaderHeight) / kRowHeight);
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  WindowData* w = Wd(m_hWnd);
  if (!RowOf(w, nItem)) return FALSE;
  // A column total narrower than the window is widened to it below, so a click to the right of the
  // last column still hits the row.
  int width = 0;
  for (auto& c : w->columns) width += c.width;
  // Under a header, row 2 starts at 20 + 2 * 18 = 56 and ends before 74.
  int top = ((w->style & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight) + nItem * kRowHeight;
  // The label is the text of column 0 (no icons are shown); the icon rectangle is empty.
  int right = std::max(width, w->rect.Width());
  if (nCode == LVIR_LABEL) right = w->columns.empty() ? right : w->columns[0].width;
  if (nCode == LVIR_ICON) right = 0;
  *lpRect = CRect(0, top, right, top + kRowHeight);
  return TRUE;
}

// A hit in any column counts as the label; the header and the space below the last row give -1.
// PtInRect leaves out the bottom edge, so under a header y = 38 belongs to row 1, not row 0.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  if (pFlags) *pFlags = 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect r;
    GetItemRect(i, &r, LVIR_BOUNDS);
    if (r.PtInRect(pt)) {
      if (pFlags) *pFlags = LVHT_ONITEMLABEL;
      return i;
    }
  }
  return -1;
}

// The column is not worked out: iSubItem is set to 0 wherever the point lies.
int CListCtrl::HitTest(LVHITTESTINFO* p) const {
  p->iItem = HitTest(CPoint(p->pt), &p->flags);
  p->iSubItem = 0;
  return p->iItem;
}

// Only the pointer is kept, so the caller must keep the image list alive while it is set here.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nType) {
  if (nType < 0 || nType > 2) return nullptr;
  CImageList* old = m_pImageLists[nType];
  m_pImageLists[nType] = pImageList;
  return old;
}

CImageList* CListCtrl::GetImageList(int nType) const { return nType >= 0 && nType <= 2 ? m_pImageLists[nType] : nullptr; }

// The check box is a state image held in bits 12 to 15: image 1 is unchecked and image 2 checked.
// Going through SetItemState lets the parent refuse the change.
BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
  return SetItemState(nItem, fCheck ? 0x2000u : 0x1000u, LVIS_STATEIMAGEMASK);
}

// 0x2000 >> 12 is 2, so checked; a row that was never given a check state yields 0 and reads as
// unchecked.
BOOL CListCtrl::GetCheck(int nItem) const { return (GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) == 2; }
