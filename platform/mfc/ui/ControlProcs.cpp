// The built-in behaviour of the window classes, and what a user's click, typing or pick does.
#include <algorithm>
#include <cstring>
#include <strings.h>
#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/EditField.h"
#include "platform/mfc/ui/ListCtrl.h"
#include "platform/mfc/ui/TextEditModel.h"
#include "platform/mfc/ui/TreeCtrl.h"
#include "platform/mfc/ui/WindowData.h"

namespace kes::ui {
void PaintDefault(WindowData& w);            // Render.cpp
void EraseDefault(WindowData& w, HDC hdc);  // Render.cpp

namespace {

std::string TextOf(const WindowData& w) {
  // The low two bits hold the combo box type as a number, so they are compared as a whole. A
  // drop-down list has no typed text: its text is that of the selected item, or empty without a
  // selection.
  if (w.kind == WndKind::ComboBox && (w.style & 0x3u) == CBS_DROPDOWNLIST)
    return w.curSel >= 0 && w.curSel < (int)w.items.size() ? w.items[w.curSel].text : std::string();
  return w.text;
}

bool IsSingleLineEdit(const WindowData& w) { return w.kind == WndKind::Edit && !(w.style & ES_MULTILINE); }

// Ignores case and returns the first of several equal items, or -1.
int FindExact(const std::vector<ListEntry>& items, const std::string& s) {
  for (size_t i = 0; i < items.size(); ++i)
    if (strcasecmp(items[i].text.c_str(), s.c_str()) == 0) return (int)i;
  return -1;
}

LRESULT SetTextProc(WindowData& w, const char* text) {
  std::string t = text ? text : "";
  HWND h = w.hwnd;
  switch (w.kind) {
    case WndKind::Edit: {
      // The same text again changes and notifies nothing, so an EN_CHANGE handler that writes the
      // text back does not start an endless round. The caret and the modified flag stay too.
      if (t == w.text) return TRUE;
      w.text = t;
      // Text set by the program does not count as the user's edit; UserSetText sets the flag
      // instead.
      w.modified = false;
      w.selStart = w.selEnd = 0;
      w.scrollX = 0;
      w.invalid = true;
      if (IsSingleLineEdit(w)) {
        NotifyParent(w, EN_UPDATE);
        // The EN_UPDATE handler may have destroyed the window, and w with it, so the data is
        // looked up again by its handle.
        if (WindowData* again = Wd(h)) NotifyParent(*again, EN_CHANGE);
      }
      return TRUE;
    }
    case WndKind::ComboBox:
      if ((w.style & 0x3u) == CBS_DROPDOWNLIST) {
        // A drop-down list can show only its own items: a text without a match is refused and the
        // selection stays.
        int i = FindExact(w.items, t);
        if (i < 0) return CB_ERR;
        w.curSel = i;
      } else {
        w.text = t;
        // For a combo box with a text field, -1 is a normal result: the text simply matches no
        // item.
        w.curSel = FindExact(w.items, t);
      }
      w.invalid = true;
      return TRUE;
    default:
      w.text = t;
      w.invalid = true;
      return TRUE;
  }
}

void FocusNotify(WindowData& w, bool gained) {
  switch (w.kind) {
    case WndKind::Edit: NotifyParent(w, gained ? EN_SETFOCUS : EN_KILLFOCUS); break;
    case WndKind::ComboBox: NotifyParent(w, gained ? CBN_SETFOCUS : CBN_KILLFOCUS); break;
    case WndKind::ListBox:
      if (w.style & LBS_NOTIFY) NotifyParent(w, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
      break;
    case WndKind::ListView: case WndKind::TreeView: {
      NMHDR hdr{};
      hdr.code = gained ? NM_SETFOCUS : NM_KILLFOCUS;
      NotifyParentNm(w, &hdr);
      break;
    }
    default: break;
  }
}

// First check of the user's actions. The first test that fails gives the reason; why may be null.
bool Usable(HWND hwnd, std::string* why) {
  WindowData* w = Wd(hwnd);
  if (!w) { if (why) *why = "no such control"; return false; }
  if (!::IsWindowVisible(hwnd)) { if (why) *why = "control " + std::to_string(w->id) + " is hidden"; return false; }
  if (!::IsWindowEnabled(hwnd)) { if (why) *why = "control " + std::to_string(w->id) + " is disabled"; return false; }
  return true;
}

// Returns false so that a caller can report and leave in one statement.
bool FailWith(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

// Lists each parent before its children, collapsed branches included. With roots A (children B and
// C) and D the order is A, B, C, D, so index 2 is C; UserSelect and UserSelectText count tree
// items this way.
void Flatten(const WindowData& w, const std::vector<_TREEITEM*>& level, std::vector<_TREEITEM*>& out) {
  for (_TREEITEM* h : level) {
    out.push_back(h);
    auto it = w.nodes.find(h);
    if (it != w.nodes.end()) Flatten(w, it->second.children, out);
  }
}

// The parent's handler runs before this returns and may destroy the control, so a caller that goes
// on must fetch the WindowData again by handle.
void NotifyParent(WindowData& w, UINT code) {
  if (!w.parent) return;
  ::SendMessage(w.parent, WM_COMMAND, MAKEWPARAM(w.id, code), reinterpret_cast<LPARAM>(w.hwnd));
}

// The caller fills in the code and the sender is added here. The parent's answer is passed back;
// without a parent it is 0, which callers that ask for permission take as consent.
LRESULT NotifyParentNm(WindowData& w, NMHDR* hdr) {
  hdr->hwndFrom = w.hwnd;
  hdr->idFrom = w.id;
  if (!w.parent) return 0;
  return ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(hdr));
}

// Goes back to the nearest child with WS_GROUP (or the first child), then forward to the next one
// with it, collecting the radio buttons. With the children Label, A (WS_GROUP), B, C, OK
// (WS_GROUP), starting from C gives A, B, C.
std::vector<HWND> RadioGroupOf(HWND hwnd) {
  WindowData* w = Wd(hwnd);
  std::vector<HWND> out;
  if (!w) return out;
  WindowData* p = Wd(w->parent);
  if (!p) return {hwnd};
  const auto& c = p->children;
  size_t i = std::find(c.begin(), c.end(), hwnd) - c.begin();
  if (i >= c.size()) return {hwnd};
  size_t start = i;
  while (start > 0) {
    WindowData* s = Wd(c[start]);
    if (s && (s->style & WS_GROUP)) break;
    --start;
  }
  for (size_t k = start; k < c.size(); ++k) {
    WindowData* s = Wd(c[k]);
    if (!s) continue;
    // The start's own WS_GROUP opens the group; only a later one ends it.
    if (k > start && (s->style & WS_GROUP)) break;
    UINT type = s->style & BS_TYPEMASK;
    if (s->kind == WndKind::Button && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)) out.push_back(c[k]);
  }
  return out;
}

LRESULT ClassProc(WindowData& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Edit fields and item views see the message first, and what they leave goes to the common
  // switch. The handled flag is needed because 0 is also a valid result.
  if (IsEditField(w)) {
    bool handled = false;
    LRESULT r = EditFieldProc(w, msg, wParam, lParam, handled);
    if (handled) return r;
  }
  if (w.kind == WndKind::ListView || w.kind == WndKind::TreeView) {
    bool handled = false;
    LRESULT r = ItemViewProc(w, msg, wParam, lParam, handled);
    if (handled) return r;
  }
  switch (msg) {
    case WM_SETTEXT: return SetTextProc(w, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT: {
      char* buf = reinterpret_cast<char*>(lParam);
      if (!buf || wParam == 0) return 0;
      std::string t = TextOf(w);
      // wParam is the buffer's size with the terminator: for "hello" and a size of 4, "hel" is
      // copied and 3 returned.
      size_t n = std::min(t.size(), (size_t)wParam - 1);
      std::memcpy(buf, t.data(), n);
      buf[n] = '\0';
      return (LRESULT)n;
    }
    case WM_GETTEXTLENGTH: return (LRESULT)TextOf(w).size();
    case WM_CLOSE:
      // A dialog gets its Cancel command, so its own handler decides what closing means; other
      // windows are destroyed at once. Either way w may be gone afterwards.
      if (w.kind == WndKind::Dialog) ::SendMessage(w.hwnd, WM_COMMAND, IDCANCEL, 0);
      else ::DestroyWindow(w.hwnd);
      return 0;
    // A button shows the focus by its focus rectangle: it paints again when the focus comes or goes.
    case WM_SETFOCUS: w.invalid = true; FocusNotify(w, true); return 0;
    case WM_KILLFOCUS: w.invalid = true; FocusNotify(w, false); return 0;
    case WM_PAINT: PaintDefault(w); w.invalid = false; return 0;
    case WM_NCHITTEST: return DefaultNcHitTest(w, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    case WM_ERASEBKGND:
      if (wParam) EraseDefault(w, reinterpret_cast<HDC>(wParam));
      // Nonzero tells the sender that the background needs no further erasing.
      return 1;
    case WM_SETFONT: w.font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w.font);
    case BM_GETCHECK: return w.kind == WndKind::Button ? w.check : 0;
    // Sets the mark silently; BN_CLICKED comes from UserClick, which BM_CLICK also uses.
    case BM_SETCHECK: if (w.kind == WndKind::Button) { w.check = (int)wParam; w.invalid = true; } return 0;
    // The check value and the flags share one number: a checked button with the focus gives 1 | 8
    // = 9.
    case BM_GETSTATE: return w.check | (w.pushed ? BST_PUSHED : 0) | (::GetFocus() == w.hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE: w.pushed = wParam != 0; return 0;
    // The button type and its flags are in the low word; the window styles in the high word are
    // kept.
    case BM_SETSTYLE: w.style = (w.style & 0xFFFF0000u) | (DWORD)(wParam & 0xFFFF); w.invalid = true; return 0;
    case BM_CLICK: UserClick(w.hwnd, nullptr); return 0;
    case EM_SETMARGINS:
      if (wParam & EC_LEFTMARGIN) w.leftMargin = (int)LOWORD(lParam);
      if (wParam & EC_RIGHTMARGIN) w.rightMargin = (int)HIWORD(lParam);
      w.invalid = true;
      return 0;
    case EM_GETMARGINS: return MAKELONG(w.leftMargin, w.rightMargin);
    case WM_VSCROLL:
      if (w.kind == WndKind::Edit && (w.style & ES_MULTILINE)) {
        // Only these two requests change the pin; the other scroll codes just cause a repaint.
        if (LOWORD(wParam) == SB_BOTTOM) w.pinnedToBottom = true;
        if (LOWORD(wParam) == SB_TOP) w.pinnedToBottom = false;
        w.invalid = true;
      }
      return 0;
    // A limit of 0 lifts the default one (the largest a field can hold).
    case EM_LIMITTEXT: w.limit = wParam ? (UINT)wParam : 0x7FFFFFFE; return 0;
    case CB_LIMITTEXT: w.limit = wParam ? (UINT)wParam : 0x7FFFFFFE; return TRUE;
    // A stored limit of 0 means that none was set, so the default is reported.
    case EM_GETLIMITTEXT: return w.limit ? w.limit : kes::ui::kDefaultTextLimit;
    case EM_SETREADONLY:
      if (wParam) w.style |= ES_READONLY; else w.style &= ~ES_READONLY;
      w.invalid = true;
      return TRUE;
    case CB_GETCOUNT: case LB_GETCOUNT: return (LRESULT)w.items.size();
    case CB_GETCURSEL: case LB_GETCURSEL: return w.curSel;
    case CB_SETCURSEL: case LB_SETCURSEL:
      // An index of -1 is the usual way to clear the selection and returns CB_ERR as well, so that
      // result need not mean a failure. No selection notification is sent here.
      if ((int)(LONG)wParam < 0 || (size_t)wParam >= w.items.size()) { w.curSel = -1; return CB_ERR; }
      w.curSel = (int)wParam;
      w.invalid = true;
      return w.curSel;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------------------------
// A user's actions.

bool UserClick(HWND hwnd, std::string* why) {
  if (!Usable(hwnd, why)) return false;
  WindowData* w = Wd(hwnd);
  if (w->kind == WndKind::Static) {
    // A static control reports clicks only when it has SS_NOTIFY.
    if (!(w->style & SS_NOTIFY)) return FailWith(why, "control " + std::to_string(w->id) + " cannot be clicked");
    NotifyParent(*w, STN_CLICKED);
    return true;
  }
  if (w->kind != WndKind::Button) return FailWith(why, "control " + std::to_string(w->id) + " is not a button");
  UINT type = w->style & BS_TYPEMASK;
  if (type == BS_GROUPBOX) return FailWith(why, "control " + std::to_string(w->id) + " is a group box");
  ::SetFocus(hwnd);
  // Moving the focus runs handlers that may destroy the button; the click then counts as done.
  if (!(w = Wd(hwnd))) return true;
  switch (type) {
    case BS_AUTOCHECKBOX: w->check = w->check ? BST_UNCHECKED : BST_CHECKED; break;
    // Steps from clear to checked to indeterminate and back: 0, 1, 2, 0.
    case BS_AUTO3STATE: w->check = (w->check + 1) % 3; break;
    case BS_AUTORADIOBUTTON:
      // The other automatic buttons of the group are cleared before BN_CLICKED goes out, so the
      // parent's handler already finds the new choice.
      for (HWND r : RadioGroupOf(hwnd))
        if (WindowData* rw = Wd(r); rw && r != hwnd && (rw->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && rw->check) {
          rw->check = BST_UNCHECKED;
          rw->invalid = true;
        }
      w->check = BST_CHECKED;
      break;
    // Buttons without an automatic style keep their check; changing it is up to the parent's
    // BN_CLICKED handler.
    default: break;
  }
  w->invalid = true;
  NotifyParent(*w, BN_CLICKED);
  return true;
}

bool UserSetCheck(HWND hwnd, bool checked, std::string* why) {
  if (!Usable(hwnd, why)) return false;
  WindowData* w = Wd(hwnd);
  UINT type = w->style & BS_TYPEMASK;
  if (w->kind != WndKind::Button || type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_GROUPBOX ||
      type == BS_OWNERDRAW)
    return FailWith(why, "control " + std::to_string(w->id) + " is not a check box or radio button");
  // A radio button is clicked even when it is already checked, so the parent is notified again.
  if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
    if (!checked) return FailWith(why, "a radio button is cleared only by checking another one");
    return UserClick(hwnd, why);
  }
  // Nothing is clicked or notified when the state already fits; indeterminate counts as checked.
  if ((w->check != BST_UNCHECKED) == checked) return true;
  return UserClick(hwnd, why);
}

bool UserSetText(HWND hwnd, const std::string& text, std::string* why) {
  if (!Usable(hwnd, why)) return false;
  WindowData* w = Wd(hwnd);
  std::string id = std::to_string(w->id);
  switch (w->kind) {
    case WndKind::Edit: {
      if (w->style & ES_READONLY) return FailWith(why, "edit " + id + " is read-only");
      // An empty text passes, so a number field can be cleared.
      if ((w->style & ES_NUMBER) && text.find_first_not_of("0123456789") != std::string::npos)
        return FailWith(why, "edit " + id + " accepts digits only");
      ::SetFocus(hwnd);
      if (!(w = Wd(hwnd))) return true;
      w->text = text;
      // Text that is too long is cut, not refused; the limit counts bytes, and 0 means no cut
      // here.
      if (w->limit && w->text.size() > w->limit) w->text.resize(w->limit);
      // The caret ends up behind the text, as after typing it.
      w->selStart = w->selEnd = (int)w->text.size();
      w->modified = true;
      w->invalid = true;
      NotifyParent(*w, EN_UPDATE);
      // Looked up again because the EN_UPDATE handler may have destroyed the field.
      if ((w = Wd(hwnd))) NotifyParent(*w, EN_CHANGE);
      return true;
    }
    case WndKind::ComboBox:
      // Typing into a drop-down list means picking the item with that text, so a text without a
      // match fails.
      if ((w->style & 0x3u) == CBS_DROPDOWNLIST) return UserSelectText(hwnd, text, why);
      ::SetFocus(hwnd);
      if (!(w = Wd(hwnd))) return true;
      w->text = text;
      w->curSel = FindExact(w->items, text);
      w->invalid = true;
      NotifyParent(*w, CBN_EDITUPDATE);
      if ((w = Wd(hwnd))) NotifyParent(*w, CBN_EDITCHANGE);
      return true;
    case WndKind::Spin: case WndKind::Slider: {
      char* end = nullptr;
      long v = std::strtol(text.c_str(), &end, 10);
      // Empty text leaves end at the start and "12a" leaves it at the "a"; both are refused. "12"
      // goes on as the position 12.
      if (end == text.c_str() || *end) return FailWith(why, "control " + id + " takes a whole number");
      return UserSelect(hwnd, (int)v, why);
    }
    default:
      return FailWith(why, "control " + id + " takes no typed text");
  }
}

// What index means depends on the control: an item or row from 0, a place in Flatten's order for a
// tree, or the new position itself for a slider or spin control.
bool UserSelect(HWND hwnd, int index, std::string* why) {
  if (!Usable(hwnd, why)) return false;
  WindowData* w = Wd(hwnd);
  std::string id = std::to_string(w->id);
  auto noItem = [&]() { return FailWith(why, "control " + id + " has no item " + std::to_string(index)); };
  switch (w->kind) {
    case WndKind::ComboBox:
      if (index < 0 || index >= (int)w->items.size()) return noItem();
      ::SetFocus(hwnd);
      if (!(w = Wd(hwnd))) return true;
      w->curSel = index;
      // A combo box with a text field keeps its text separately, so the item's text is copied; for
      // a drop-down list TextOf derives it from curSel.
      if ((w->style & 0x3u) != CBS_DROPDOWNLIST) w->text = w->items[index].text;
      w->invalid = true;
      NotifyParent(*w, CBN_SELCHANGE);
      return true;
    case WndKind::ListBox:
      if (index < 0 || index >= (int)w->items.size()) return noItem();
      ::SetFocus(hwnd);
      if (!(w = Wd(hwnd))) return true;
      // With multiple selection a pick toggles the item, so picking it twice restores it;
      // otherwise curSel alone says what is selected.
      if (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) w->items[index].selected = !w->items[index].selected;
      w->curSel = index;
      w->invalid = true;
      if (w->style & LBS_NOTIFY) NotifyParent(*w, LBN_SELCHANGE);
      return true;
    case WndKind::ListView: {
      if (index < 0 || index >= (int)w->rows.size()) return noItem();
      ::SetFocus(hwnd);
      CListCtrl* lc = static_cast<CListCtrl*>(CWnd::FromHandle(hwnd));
      if (w->style & LVS_SINGLESEL) {
        for (int i = 0; i < (int)w->rows.size(); ++i)
          if (i != index && (w->rows[i].state & LVIS_SELECTED)) lc->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
      } else {
        for (int i = 0; i < (int)w->rows.size(); ++i)
          if (i != index && (w->rows[i].state & LVIS_SELECTED)) lc->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
      }
      lc->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      if (!(w = Wd(hwnd))) return true;
      w->selectionMark = index;
      NMITEMACTIVATE nm{};
      nm.hdr.code = NM_CLICK;
      nm.iItem = index;
      NotifyParentNm(*w, &nm.hdr);
      return true;
    }
    case WndKind::TreeView: {
      std::vector<_TREEITEM*> all;
      Flatten(*w, w->roots, all);
      if (index < 0 || index >= (int)all.size()) return noItem();
      ::SetFocus(hwnd);
      // TVC_BYMOUSE passes the change on as one made by the user's mouse.
      static_cast<CTreeCtrl*>(CWnd::FromHandle(hwnd))->SelectItemBy(all[index], TVC_BYMOUSE);
      return true;
    }
    case WndKind::Tab: {
      if (index < 0 || index >= (int)w->items.size()) return noItem();
      NMHDR hdr{};
      // Sent while curSel still holds the old tab, so the parent can save or refuse; TCN_SELCHANGE
      // follows when the new one is in place. A refusal still returns true, because the user's
      // action itself took place.
      hdr.code = TCN_SELCHANGING;
      if (NotifyParentNm(*w, &hdr)) return true;  // the parent refused the change
      if (!(w = Wd(hwnd))) return true;
      w->curSel = index;
      w->invalid = true;
      hdr = NMHDR{};
      hdr.code = TCN_SELCHANGE;
      NotifyParentNm(*w, &hdr);
      return true;
    }
    case WndKind::Slider: {
      // A position outside the range moves to the nearest end and is no error: with 0 to 10, 15
      // becomes 10.
      int pos = std::clamp(index, w->lower, w->upper);
      w->pos = pos;
      w->invalid = true;
      UINT msg = (w->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
      // Kept in a local because the first message may destroy the slider; the second then needs
      // only the handles. Together they report a thumb released at its new place.
      HWND parent = w->parent;
      ::SendMessage(parent, msg, MAKEWPARAM(TB_THUMBPOSITION, pos), reinterpret_cast<LPARAM>(hwnd));
      ::SendMessage(parent, msg, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(hwnd));
      return true;
    }
    case WndKind::Spin: {
      // A spin control's range may run backwards, with lower above upper, while std::clamp needs
      // its bounds in order.
      int lo = std::min(w->lower, w->upper), hi = std::max(w->lower, w->upper);
      int pos = std::clamp(index, lo, hi);
      NMUPDOWN nm{};
      nm.hdr.code = UDN_DELTAPOS;
      nm.iPos = w->pos;
      // The parent is told the old position and the step before anything moves: from 3 to 7, iPos
      // is 3 and iDelta 4.
      nm.iDelta = pos - w->pos;
      if (NotifyParentNm(*w, &nm.hdr)) return true;  // the parent refused the change
      if (!(w = Wd(hwnd))) return true;
      static_cast<CSpinButtonCtrl*>(CWnd::FromHandle(hwnd))->SetPos(pos);
      if ((w = Wd(hwnd)))
        ::SendMessage(w->parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pos), reinterpret_cast<LPARAM>(hwnd));
      return true;
    }
    default:
      return FailWith(why, "control " + id + " has no items to select");
  }
}

bool IsEditFieldWindow(HWND hwnd) {
  WindowData* w = Wd(hwnd);
  return w && IsEditField(*w);
}

bool UserSelectText(HWND hwnd, const std::string& text, std::string* why) {
  WindowData* w = Wd(hwnd);
  if (!w) return FailWith(why, "no such control");
  int index = -1;
  switch (w->kind) {
    // These kinds are compared without regard to case; the list and tree views below need the
    // exact text.
    case WndKind::ComboBox: case WndKind::ListBox: case WndKind::Tab: index = FindExact(w->items, text); break;
    case WndKind::ListView:
      // Only the first column counts and rows without texts are passed over; the search stops at
      // the first match.
      for (size_t i = 0; i < w->rows.size() && index < 0; ++i)
        if (!w->rows[i].texts.empty() && w->rows[i].texts[0] == text) index = (int)i;
      break;
    case WndKind::TreeView: {
      std::vector<_TREEITEM*> all;
      Flatten(*w, w->roots, all);
      for (size_t i = 0; i < all.size() && index < 0; ++i)
        if (w->nodes[all[i]].text == text) index = (int)i;
      break;
    }
    default: return FailWith(why, "control " + std::to_string(w->id) + " has no items to select");
  }
  if (index < 0) return FailWith(why, "control " + std::to_string(w->id) + " has no item \"" + text + "\"");
  // Whether the control is visible and enabled is tested only here, so for a hidden control a
  // missing item is reported first.
  return UserSelect(hwnd, index, why);
}

}  // namespace kes::ui
