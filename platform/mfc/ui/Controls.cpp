// The standard controls over the window state.
#include "platform/mfc/ui/Controls.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include "platform/mfc/ui/WindowData.h"

using kes::ui::ListEntry;
using kes::ui::Wd;
using kes::ui::WindowData;

// Implements the MFC control classes as thin wrappers over a WindowData record, which Wd() looks
// up from the window handle on each call. Buttons and edits mostly forward to SendMessage, while
// lists, ranges, positions and pictures are read and written straight in the record. Combo and
// list boxes share the helpers of the anonymous namespace, so a change there affects both. The
// methods that work on the record check that it exists first: setters called before Create have no
// effect, and getters then give an error value, zero or null.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {
// Case-insensitive prefix test of the list-box search functions.
bool StartsNoCase(const std::string& s, const char* prefix) {
  // An empty prefix matches every string, since comparing zero characters yields equality.
  size_t n = std::strlen(prefix);
  return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

// The search of FindString/FindStringExact: starts after nStart, wraps around once.
int Search(const std::vector<ListEntry>& items, int nStart, const char* s, bool exact) {
  // A null search string or an empty list counts as not found; the early return also keeps the
  // modulo below from dividing by zero.
  int n = (int)items.size();
  if (n == 0 || !s) return -1;
  // A start of -1, or one past the end, begins at entry 0. With 4 entries and nStart 2 the order
  // is 3, 0, 1, 2, so the start entry itself is examined last and can still be the match. With
  // nStart 3, first becomes 4 and the modulo brings it back to 0.
  int first = (nStart < 0 || nStart >= n) ? 0 : nStart + 1;
  for (int k = 0; k < n; ++k) {
    int i = (first + k) % n;
    if (exact ? strcasecmp(items[i].text.c_str(), s) == 0 : StartsNoCase(items[i].text, s)) return i;
  }
  return -1;
}

// Insertion point of a sorted list (case-insensitive, as the sorted boxes compare).
int SortedIndex(const std::vector<ListEntry>& items, const char* s) {
  // Equal texts are passed over, so a duplicate lands after the ones already there: "b" into a, B,
  // c gives 2. The scan stops at the first greater entry and so relies on the list being in order
  // already.
  int i = 0;
  while (i < (int)items.size() && strcasecmp(items[i].text.c_str(), s) <= 0) ++i;
  return i;
}

// Common insertion for both boxes. It returns the index actually used, which a caller needs
// because sorting or appending can differ from the index passed in.
int InsertEntry(WindowData* w, int index, LPCTSTR text, bool sorted) {
  if (!w) return -1;
  ListEntry e;
  e.text = text ? text : "";
  if (sorted) index = SortedIndex(w->items, e.text.c_str());
  // A negative index means append, which is how AddString asks for the end of an unsorted list.
  if (index < 0 || index > (int)w->items.size()) index = (int)w->items.size();
  w->items.insert(w->items.begin() + index, e);
  // The selection follows its entry, not its position: with entry 2 selected, an insertion at 1
  // makes it 3. No selection is -1, which stays put because index is at least 0 here.
  if (w->curSel >= index) ++w->curSel;
  w->invalid = true;
  return index;
}

int DeleteEntry(WindowData* w, UINT index) {
  // The index is unsigned, so a caller's -1 becomes a huge number and is refused by the same
  // bounds test.
  if (!w || index >= w->items.size()) return -1;
  w->items.erase(w->items.begin() + index);
  // Deleting the selected entry leaves nothing selected; deleting one before it moves the
  // selection down, so 3 becomes 2 when entry 1 goes.
  if (w->curSel == (int)index) w->curSel = -1;
  else if (w->curSel > (int)index) --w->curSel;
  w->invalid = true;
  // Success reports the number of entries left, so 0 means the list is now empty, not that the
  // call failed.
  return (int)w->items.size();
}

int CopyOut(const std::string& s, LPTSTR out) {
  // The copy includes the terminating zero, so the caller's buffer must hold the length plus one;
  // GetLBTextLen and GetTextLen give that length. A null buffer just asks for the length.
  if (out) std::memcpy(out, s.c_str(), s.size() + 1);
  return (int)s.size();
}

// The item functions shared by list and combo boxes, which fail with the same value.
constexpr int kNoEntry = CB_ERR;
// The helpers return one constant for both kinds of box, so the build must stop if the two error
// values ever differ.
static_assert(LB_ERR == CB_ERR);

// The shared bounds check: null means no window or an index out of range. The pointer goes into
// the items vector, so it must not be kept across an insertion or deletion.
ListEntry* EntryAt(HWND h, int index) {
  WindowData* w = Wd(h);
  if (!w || index < 0 || index >= (int)w->items.size()) return nullptr;
  return &w->items[index];
}
int InsertAt(HWND h, int index, LPCTSTR s) {
  WindowData* w = Wd(h);
  // InsertEntry would quietly append for an index beyond the end, so that case is refused here
  // first. An index equal to the count, or a negative one, still appends. The sort style is
  // ignored: the entry goes where the caller put it.
  if (w && index > (int)w->items.size()) return kNoEntry;
  return InsertEntry(w, index, s, false);
}
int EntryText(HWND h, int index, LPTSTR out) {
  const ListEntry* e = EntryAt(h, index);
  return e ? CopyOut(e->text, out) : kNoEntry;
}
void EntryText(HWND h, int index, CString& out) {
  // This overload has no return value, so a bad index shows only as an emptied string, the same as
  // an entry with empty text.
  if (const ListEntry* e = EntryAt(h, index)) out = e->text.c_str();
  else out.Empty();
}
int EntryTextLen(HWND h, int index) {
  const ListEntry* e = EntryAt(h, index);
  return e ? (int)e->text.size() : kNoEntry;
}
int FindEntry(HWND h, int start, LPCTSTR s, bool exact) {
  WindowData* w = Wd(h);
  return w ? Search(w->items, start, s, exact) : kNoEntry;
}
int SetEntryData(HWND h, int index, DWORD_PTR d) {
  ListEntry* e = EntryAt(h, index);
  if (!e) return kNoEntry;
  e->data = d;
  // Success is 0, so callers must compare with the error value instead of testing for non-zero.
  return 0;
}
DWORD_PTR EntryData(HWND h, int index) {
  const ListEntry* e = EntryAt(h, index);
  // The cast through intptr_t widens -1 with its sign, giving all bits set at pointer width.
  // Stored data of that same value cannot be told apart from a failure.
  return e ? e->data : (DWORD_PTR)(intptr_t)kNoEntry;
}
int SetTopEntry(HWND h, int index) {
  // A found entry proves that the window exists, which is why the next line uses Wd(h) without a
  // test.
  if (!EntryAt(h, index)) return kNoEntry;
  Wd(h)->topIndex = index;
  return 0;
}

// Buttons and statics keep their picture in the window's data word.
HBITMAP SwapBitmap(HWND h, HBITMAP hBitmap) {
  WindowData* w = Wd(h);
  if (!w) return nullptr;
  // The old handle is handed back and nothing is destroyed here, so whoever replaces a picture
  // must deal with the returned one.
  HBITMAP old = reinterpret_cast<HBITMAP>(w->data);
  w->data = reinterpret_cast<uintptr_t>(hBitmap);
  w->invalid = true;
  return old;
}
HBITMAP BitmapOf(HWND h) {
  WindowData* w = Wd(h);
  return w ? reinterpret_cast<HBITMAP>(w->data) : nullptr;
}
}  // namespace

// ---- CButton ----
BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
int CButton::GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, (WPARAM)nCheck); }
UINT CButton::GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, (WPARAM)bHighlight); }
// The low 16 bits of a window style belong to the window class; the general WS_ flags sit above
// them and are masked off.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
void CButton::SetButtonStyle(UINT nStyle, BOOL) { SendMessage(BM_SETSTYLE, nStyle); }
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) { return SwapBitmap(m_hWnd, hBitmap); }
HBITMAP CButton::GetBitmap() const { return BitmapOf(m_hWnd); }
// Icons and bitmaps share one slot, so setting an icon replaces a bitmap, and GetBitmap then
// returns the icon's handle.
HICON CButton::SetIcon(HICON hIcon) { return SetBitmap(hIcon); }

// ---- CEdit ----
BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}
// Going through intptr_t keeps a negative start negative in the wider, unsigned WPARAM.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) { SendMessage(EM_SETSEL, (WPARAM)(intptr_t)nStartChar, nEndChar); }
// The SHORT casts restore the sign of each half: 0xFFFF0000 becomes start 0 and end -1, which
// EM_SETSEL takes as the whole text. Without them the end would be 65535.
void CEdit::SetSel(DWORD dwSelection, BOOL b) { SetSel((SHORT)LOWORD(dwSelection), (SHORT)HIWORD(dwSelection), b); }
DWORD CEdit::GetSel() const { return (DWORD)SendMessage(EM_GETSEL); }
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD d = GetSel();
  // Each position comes from a 16-bit half of the packed result, so both lie between 0 and 65535.
  nStartChar = LOWORD(d);
  nEndChar = HIWORD(d);
}
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
  // A null text is sent as an empty string, so the handler always gets a readable pointer.
  SendMessage(EM_REPLACESEL, (WPARAM)bCanUndo, reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : ""));
}
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, (WPARAM)nChars); }
UINT CEdit::GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return (BOOL)SendMessage(EM_SETREADONLY, (WPARAM)bReadOnly); }
BOOL CEdit::GetModify() const { WindowData* w = Wd(m_hWnd); return w && w->modified; }
void CEdit::SetModify(BOOL bModified) { if (WindowData* w = Wd(m_hWnd)) w->modified = bModified != 0; }
int CEdit::GetLineCount() const {
  WindowData* w = Wd(m_hWnd);
  // Counts line breaks plus one: an empty text has 1 line and "a\nb\n" has 3. Only a missing
  // window gives 0. Lines wrapped for display are not counted.
  return w ? 1 + (int)std::count(w->text.begin(), w->text.end(), '\n') : 0;
}
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::SetMargins(UINT nLeft, UINT nRight) {
  // Both flags are sent so that both margins change together; the left goes in the low word,
  // matching what GetMargins returns.
  SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}
DWORD CEdit::GetMargins() const { return (DWORD)SendMessage(EM_GETMARGINS); }

// ---- CStatic ----
BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) { return SwapBitmap(m_hWnd, hBitmap); }
HBITMAP CStatic::GetBitmap() const { return BitmapOf(m_hWnd); }
HICON CStatic::SetIcon(HICON hIcon) { return SetBitmap(hIcon); }
HICON CStatic::GetIcon() const { return GetBitmap(); }

// ---- CComboBox ----
BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CComboBox::GetCount() const { WindowData* w = Wd(m_hWnd); return w ? (int)w->items.size() : CB_ERR; }
int CComboBox::GetCurSel() const { WindowData* w = Wd(m_hWnd); return w ? w->curSel : CB_ERR; }
// Sets the selection and, for boxes with an edit part, the text shown in it. An index out of
// range, -1 included, clears the selection and returns CB_ERR, so that result is expected when a
// caller clears on purpose.
int CComboBox::SetCurSel(int nSelect) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return CB_ERR;
  w->invalid = true;
  if (nSelect < 0 || nSelect >= (int)w->items.size()) {
    w->curSel = -1;
    // The low two style bits hold the kind of combo box as a number, so they are masked and
    // compared as a whole. A drop-down list has no edit field, and its window text is left alone.
    if ((w->style & 0x3u) != CBS_DROPDOWNLIST) w->text.clear();
    return CB_ERR;
  }
  w->curSel = nSelect;
  if ((w->style & 0x3u) != CBS_DROPDOWNLIST) w->text = w->items[nSelect].text;
  return nSelect;
}
int CComboBox::AddString(LPCTSTR s) {
  WindowData* w = Wd(m_hWnd);
  // The style is read before InsertEntry makes its own null check, hence the test of w here. The
  // -1 appends unless the sort style picks the place.
  return InsertEntry(w, -1, s, w && (w->style & CBS_SORT));
}
int CComboBox::InsertString(int nIndex, LPCTSTR s) { return InsertAt(m_hWnd, nIndex, s); }
int CComboBox::DeleteString(UINT nIndex) { return DeleteEntry(Wd(m_hWnd), nIndex); }
void CComboBox::ResetContent() {
  if (WindowData* w = Wd(m_hWnd)) {
    w->items.clear();
    w->curSel = -1;
    // As in SetCurSel, an editable box loses its text along with its entries.
    if ((w->style & 0x3u) != CBS_DROPDOWNLIST) w->text.clear();
    w->invalid = true;
  }
}
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const { return EntryText(m_hWnd, nIndex, lpszText); }
void CComboBox::GetLBText(int nIndex, CString& rString) const { EntryText(m_hWnd, nIndex, rString); }
int CComboBox::GetLBTextLen(int nIndex) const { return EntryTextLen(m_hWnd, nIndex); }
int CComboBox::FindString(int nStartAfter, LPCTSTR s) const { return FindEntry(m_hWnd, nStartAfter, s, false); }
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR s) const { return FindEntry(m_hWnd, nIndexStart, s, true); }
int CComboBox::SelectString(int nStartAfter, LPCTSTR s) {
  int i = FindString(nStartAfter, s);
  // When nothing matches, the current selection stays as it was. Otherwise the first entry that
  // starts with the text, ignoring case, is selected.
  if (i < 0) return CB_ERR;
  return SetCurSel(i);
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR d) { return SetEntryData(m_hWnd, nIndex, d); }
DWORD_PTR CComboBox::GetItemData(int nIndex) const { return EntryData(m_hWnd, nIndex); }
int CComboBox::GetTopIndex() const { WindowData* w = Wd(m_hWnd); return w ? w->topIndex : CB_ERR; }
int CComboBox::SetTopIndex(int nIndex) { return SetTopEntry(m_hWnd, nIndex); }

// ---- CListBox ----
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListBox::GetCount() const { WindowData* w = Wd(m_hWnd); return w ? (int)w->items.size() : LB_ERR; }
int CListBox::GetCurSel() const { WindowData* w = Wd(m_hWnd); return w ? w->curSel : LB_ERR; }
int CListBox::SetCurSel(int nSelect) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return LB_ERR;
  // The record is marked for repainting even when the index is refused, because a refused index
  // also clears the selection.
  w->invalid = true;
  if (nSelect < 0 || nSelect >= (int)w->items.size()) {
    w->curSel = -1;
    return nSelect == -1 ? 0 : LB_ERR;
  }
  w->curSel = nSelect;
  return nSelect;
}
int CListBox::AddString(LPCTSTR s) {
  WindowData* w = Wd(m_hWnd);
  return InsertEntry(w, -1, s, w && (w->style & LBS_SORT));
}
int CListBox::InsertString(int nIndex, LPCTSTR s) { return InsertAt(m_hWnd, nIndex, s); }
int CListBox::DeleteString(UINT nIndex) { return DeleteEntry(Wd(m_hWnd), nIndex); }
void CListBox::ResetContent() {
  if (WindowData* w = Wd(m_hWnd)) { w->items.clear(); w->curSel = -1; w->topIndex = 0; w->invalid = true; }
}
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const { return EntryText(m_hWnd, nIndex, lpszBuffer); }
void CListBox::GetText(int nIndex, CString& rString) const { EntryText(m_hWnd, nIndex, rString); }
int CListBox::GetTextLen(int nIndex) const { return EntryTextLen(m_hWnd, nIndex); }
int CListBox::FindString(int nStartAfter, LPCTSTR s) const { return FindEntry(m_hWnd, nStartAfter, s, false); }
int CListBox::FindStringExact(int nIndexStart, LPCTSTR s) const { return FindEntry(m_hWnd, nIndexStart, s, true); }
int CListBox::SelectString(int nStartAfter, LPCTSTR s) {
  int i = FindString(nStartAfter, s);
  // Returning before SetCurSel matters: passing it the -1 would clear the existing selection.
  if (i < 0) return LB_ERR;
  return SetCurSel(i);
}
int CListBox::SetItemData(int nIndex, DWORD_PTR d) { return SetEntryData(m_hWnd, nIndex, d); }
DWORD_PTR CListBox::GetItemData(int nIndex) const { return EntryData(m_hWnd, nIndex); }
int CListBox::GetSel(int nIndex) const {
  WindowData* w = Wd(m_hWnd);
  if (!w || nIndex < 0 || nIndex >= (int)w->items.size()) return LB_ERR;
  // Multiple-selection boxes keep a flag in each entry, while single-selection boxes know only
  // curSel. The style decides which of the two is consulted.
  if (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) return w->items[nIndex].selected ? 1 : 0;
  return w->curSel == nIndex ? 1 : 0;
}
int CListBox::SetSel(int nIndex, BOOL bSelect) {
  WindowData* w = Wd(m_hWnd);
  // Single-selection boxes are refused, since their selection is not held in the entry flags;
  // SetCurSel is the way to change it.
  if (!w || !(w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return LB_ERR;
  // Index -1 addresses all entries at once, so it must be handled before the range check that
  // would reject it.
  if (nIndex == -1) {
    for (auto& e : w->items) e.selected = bSelect != 0;
    return 0;
  }
  if (nIndex < 0 || nIndex >= (int)w->items.size()) return LB_ERR;
  w->items[nIndex].selected = bSelect != 0;
  w->invalid = true;
  return 0;
}
int CListBox::GetSelCount() const {
  WindowData* w = Wd(m_hWnd);
  if (!w || !(w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return LB_ERR;
  return (int)std::count_if(w->items.begin(), w->items.end(), [](const ListEntry& e) { return e.selected; });
}
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
  WindowData* w = Wd(m_hWnd);
  if (!w || !(w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return LB_ERR;
  int n = 0;
  // Indices are written in ascending order and stop at nMaxItems, so the result is the number
  // stored and may be less than GetSelCount. A limit of 0 writes nothing.
  for (int i = 0; i < (int)w->items.size() && n < nMaxItems; ++i)
    if (w->items[i].selected) rgIndex[n++] = i;
  return n;
}
int CListBox::GetTopIndex() const { WindowData* w = Wd(m_hWnd); return w ? w->topIndex : LB_ERR; }
int CListBox::SetTopIndex(int nIndex) { return SetTopEntry(m_hWnd, nIndex); }

// ---- CSpinButtonCtrl ----
BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("msctls_updown32", nullptr, dwStyle, rect, pParentWnd, nID);
}
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
  // The ends are stored as given, so lower may be greater than upper; SetPos copes with either
  // order.
  if (WindowData* w = Wd(m_hWnd)) { w->lower = nLower; w->upper = nUpper; }
}
DWORD CSpinButtonCtrl::GetRange() const {
  WindowData* w = Wd(m_hWnd);
  // The upper end goes in the low word and the lower in the high word, so 0 to 100 gives
  // 0x00000064. Ends that need more than 16 bits are cut; the two-reference overload returns them
  // whole.
  return w ? (DWORD)MAKELONG(w->upper, w->lower) : 0;
}
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  WindowData* w = Wd(m_hWnd);
  lower = w ? w->lower : 0;
  upper = w ? w->upper : 0;
}
int CSpinButtonCtrl::SetPos(int nPos) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return 0;
  // A reversed range such as 100 to 0 is legal for a spin control, and std::clamp needs its bounds
  // in order, so they are sorted first. Position 120 then becomes 100.
  int lo = std::min(w->lower, w->upper), hi = std::max(w->lower, w->upper);
  int old = w->pos;
  w->pos = std::clamp(nPos, lo, hi);
  // The buddy shows the clamped position, not the requested one, and only if the style asks for
  // it. The longest int, "-2147483648", takes 12 bytes with its terminator and fits the buffer.
  if (w->buddy && (w->style & UDS_SETBUDDYINT)) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", w->pos);
    ::SetWindowText(w->buddy, buf);
  }
  return old;
}
int CSpinButtonCtrl::GetPos() const {
  WindowData* w = Wd(m_hWnd);
  // Only the low 16 bits are kept and the high word is zero, so position -1 reads as 65535.
  // GetPos32 returns the full signed value.
  return w ? (int)MAKELONG(w->pos, 0) : 0;
}
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const {
  if (lpbError) *lpbError = FALSE;
  WindowData* w = Wd(m_hWnd);
  return w ? w->pos : 0;
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return nullptr;
  // The old buddy must be read before the next line overwrites it.
  CWnd* old = CWnd::FromHandle(w->buddy);
  w->buddy = kes::ui::HwndOf(pWndBuddy);
  return old;
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
  WindowData* w = Wd(m_hWnd);
  return w ? CWnd::FromHandle(w->buddy) : nullptr;
}

// ---- CSliderCtrl ----
BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("msctls_trackbar32", nullptr, dwStyle, rect, pParentWnd, nID);
}
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL) {
  // The position is pulled into the new range at once: 80 becomes 50 under 0 to 50. The std::max
  // keeps the upper bound from falling below the lower, which std::clamp does not allow; with a
  // range of 10 to 5 the position becomes 10, though the stored maximum stays 5.
  if (WindowData* w = Wd(m_hWnd)) { w->lower = nMin; w->upper = nMax; w->pos = std::clamp(w->pos, nMin, std::max(nMin, nMax)); }
}
// Changing one end reads the other from the window and goes through SetRange, so the position is
// clamped again here too.
void CSliderCtrl::SetRangeMin(int nMin, BOOL b) { SetRange(nMin, GetRangeMax(), b); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL b) { SetRange(GetRangeMin(), nMax, b); }
void CSliderCtrl::GetRange(int& nMin, int& nMax) const { nMin = GetRangeMin(); nMax = GetRangeMax(); }
int CSliderCtrl::GetRangeMin() const { WindowData* w = Wd(m_hWnd); return w ? w->lower : 0; }
int CSliderCtrl::GetRangeMax() const { WindowData* w = Wd(m_hWnd); return w ? w->upper : 0; }
void CSliderCtrl::SetPos(int nPos) {
  if (WindowData* w = Wd(m_hWnd)) { w->pos = std::clamp(nPos, w->lower, std::max(w->lower, w->upper)); w->invalid = true; }
}
int CSliderCtrl::GetPos() const { WindowData* w = Wd(m_hWnd); return w ? w->pos : 0; }
int CSliderCtrl::SetLineSize(int n) { WindowData* w = Wd(m_hWnd); if (!w) return 0; int o = w->lineSize; w->lineSize = n; return o; }
int CSliderCtrl::GetLineSize() const { WindowData* w = Wd(m_hWnd); return w ? w->lineSize : 0; }
int CSliderCtrl::SetPageSize(int n) { WindowData* w = Wd(m_hWnd); if (!w) return 0; int o = w->pageSize; w->pageSize = n; return o; }
int CSliderCtrl::GetPageSize() const { WindowData* w = Wd(m_hWnd); return w ? w->pageSize : 0; }

// ---- CProgressCtrl ----
BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("msctls_progress32", nullptr, dwStyle, rect, pParentWnd, nID);
}
void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  // Narrowing the range moves the position as well, by the same clamp as the slider's SetRange.
  if (WindowData* w = Wd(m_hWnd)) { w->lower = nLower; w->upper = nUpper; w->pos = std::clamp(w->pos, nLower, std::max(nLower, nUpper)); }
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  WindowData* w = Wd(m_hWnd);
  nLower = w ? w->lower : 0;
  nUpper = w ? w->upper : 0;
}
int CProgressCtrl::SetPos(int nPos) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return 0;
  // The previous position is returned, not the new one, and OffsetPos passes it on.
  int old = w->pos;
  w->pos = std::clamp(nPos, w->lower, std::max(w->lower, w->upper));
  w->invalid = true;
  return old;
}
int CProgressCtrl::GetPos() const { WindowData* w = Wd(m_hWnd); return w ? w->pos : 0; }
// Stops at the ends because SetPos clamps: in 0 to 100, 95 plus 10 gives 100 and returns 95.
// StepIt wraps instead.
int CProgressCtrl::OffsetPos(int n) { return SetPos(GetPos() + n); }
int CProgressCtrl::SetStep(int nStep) { WindowData* w = Wd(m_hWnd); if (!w) return 0; int o = w->step; w->step = nStep; return o; }
int CProgressCtrl::StepIt() {
  WindowData* w = Wd(m_hWnd);
  if (!w) return 0;
  int old = w->pos;
  int next = w->pos + w->step;
  // Only going beyond the upper end wraps: in 0 to 100 with step 10, 90 moves to 100 and stays
  // there, while 95 gives 105 and wraps to 5.
  if (next > w->upper) next = w->lower + (next - w->upper);  // wraps as the control does
  w->pos = next;
  w->invalid = true;
  return old;
}

// ---- CScrollBar ----
BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CScrollBar::GetScrollPos() const { WindowData* w = Wd(m_hWnd); return w ? w->pos : 0; }
int CScrollBar::SetScrollPos(int nPos, BOOL) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return 0;
  int old = w->pos;
  // A maximum below the minimum pins the position to the minimum, and the bounds given to
  // std::clamp stay in order.
  w->pos = std::clamp(nPos, w->lower, std::max(w->lower, w->upper));
  return old;
}
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
  // Both pointers must refer to real variables, since both are written on every call; without a
  // window they receive 0.
  WindowData* w = Wd(m_hWnd);
  *lpMinPos = w ? w->lower : 0;
  *lpMaxPos = w ? w->upper : 0;
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL) {
  if (WindowData* w = Wd(m_hWnd)) { w->lower = nMinPos; w->upper = nMaxPos; }
}

