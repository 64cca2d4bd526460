// What a user's mouse and keys do to list views and tree views, as the system's controls do.
// List view: a click selects the row under it (Ctrl adds or takes away one row and Shift a range
// from the selection mark, where several rows may be selected) and tells the parent (NM_CLICK), a
// double click tells it too (NM_DBLCLK); Up, Down, Home and End move the focused row and select
// it, Space selects the focused row (Ctrl+Space toggles it), Enter opens the focused row as a
// click on it does, then tells NM_RETURN. Tree view: the same for its shown items; a click on the
// box before an item with children, a double click and Left/Right open and close the item.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/ListCtrl.h"
#include "platform/mfc/ui/TreeCtrl.h"
#include "platform/mfc/ui/WindowData.h"

namespace kes::ui {

namespace {

bool CtrlDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }
bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

LRESULT NotifyCode(HWND hwnd, UINT code, int item, POINT pt) {
  WindowData* w = Wd(hwnd);
  if (!w) return 0;
  NMITEMACTIVATE nm{};
  nm.hdr.code = code;
  nm.iItem = item;
  nm.ptAction = pt;
  return NotifyParentNm(*w, &nm.hdr);
}

// ---------------------------------------------------------------------------------------------
// List views.

CListCtrl* ListOf(HWND hwnd) { return static_cast<CListCtrl*>(CWnd::FromHandle(hwnd)); }

// Selects the rows from `from` to `to` (both included) and no others unless `keep`; `to` takes the focus.
void SelectRange(HWND hwnd, int from, int to, bool keep) {
  WindowData* w = Wd(hwnd);
  if (!w) return;
  const int lo = std::min(from, to), hi = std::max(from, to);
  CListCtrl* lc = ListOf(hwnd);
  for (int i = 0; w && i < static_cast<int>(w->rows.size()); ++i, w = Wd(hwnd))
    if ((i < lo || i > hi) && !keep && (w->rows[i].state & LVIS_SELECTED)) lc->SetItemState(i, 0, LVIS_SELECTED);
  for (int i = lo; i <= hi && (w = Wd(hwnd)) && i < static_cast<int>(w->rows.size()); ++i)
    lc->SetItemState(i, i == to ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED,
                     i == to ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED);
}

// A user's choice of a row: alone, toggled (ctrl) or as the end of a range from the mark (shift);
// a list that keeps one row selected takes it alone.
void ChooseRow(HWND hwnd, int row, bool ctrl, bool shift) {
  WindowData* w = Wd(hwnd);
  if (!w || row < 0 || row >= static_cast<int>(w->rows.size())) return;
  const bool several = !(w->style & LVS_SINGLESEL);
  if (several && shift && w->selectionMark >= 0) {
    SelectRange(hwnd, w->selectionMark, row, ctrl);
    return;
  }
  if (several && ctrl) {
    const bool on = (w->rows[row].state & LVIS_SELECTED) == 0;
    ListOf(hwnd)->SetItemState(row, (on ? LVIS_SELECTED : 0) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  } else {
    SelectRange(hwnd, row, row, false);
  }
  if ((w = Wd(hwnd))) w->selectionMark = row;
}

int FocusedRow(const WindowData& w) {
  for (int i = 0; i < static_cast<int>(w.rows.size()); ++i)
    if (w.rows[i].state & LVIS_FOCUSED) return i;
  return w.selectionMark;
}

bool ListMouse(HWND hwnd, UINT msg, WPARAM keys, POINT pt) {
  const int row = ListOf(hwnd)->HitTest(CPoint(pt));
  if (row >= 0) ChooseRow(hwnd, row, (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0);
  NotifyCode(hwnd, msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK, row, pt);
  return true;
}

bool ListKey(HWND hwnd, UINT vk) {
  WindowData* w = Wd(hwnd);
  const int count = static_cast<int>(w->rows.size());
  if (count == 0) return vk == VK_UP || vk == VK_DOWN || vk == VK_HOME || vk == VK_END || vk == VK_SPACE;
  const int focused = FocusedRow(*w);
  int to = -1;
  switch (vk) {
    case VK_UP: to = focused < 0 ? 0 : std::max(focused - 1, 0); break;
    case VK_DOWN: to = focused < 0 ? 0 : std::min(focused + 1, count - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    case VK_SPACE:
      ChooseRow(hwnd, focused < 0 ? 0 : focused, CtrlDown(), false);
      return true;
    case VK_RETURN: {
      if (focused >= 0) {
        RECT r{};
        ListOf(hwnd)->GetItemRect(focused, &r, LVIR_BOUNDS);
        NotifyCode(hwnd, NM_CLICK, focused, POINT{r.left + 1, r.top + 1});
      }
      NMHDR hdr{};
      hdr.code = NM_RETURN;
      if ((w = Wd(hwnd))) NotifyParentNm(*w, &hdr);
      return true;
    }
    default: return false;
  }
  // A move with Ctrl takes the focus along without selecting (Space then toggles).
  if (CtrlDown() && !(w->style & LVS_SINGLESEL)) {
    ListOf(hwnd)->SetItemState(to, LVIS_FOCUSED, LVIS_FOCUSED);
    return true;
  }
  ChooseRow(hwnd, to, false, ShiftDown());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Tree views: rows of 18 pixels from y = 2, each level indented by 16 pixels from x = 4, the
// first 12 pixels of an item with children its open/close box (as the tree is drawn).

constexpr int kTreeTop = 2, kTreeRow = 18, kTreeIndent = 16, kTreeLeft = 4, kTreeBox = 12;

CTreeCtrl* TreeOf(HWND hwnd) { return static_cast<CTreeCtrl*>(CWnd::FromHandle(hwnd)); }

// The items shown (their parents open), top to bottom, with their depth.
void ShownItems(const WindowData& w, const std::vector<_TREEITEM*>& level, int depth,
                std::vector<std::pair<_TREEITEM*, int>>& out) {
  for (_TREEITEM* h : level) {
    out.emplace_back(h, depth);
    auto it = w.nodes.find(h);
    if (it != w.nodes.end() && it->second.expanded) ShownItems(w, it->second.children, depth + 1, out);
  }
}

std::vector<std::pair<_TREEITEM*, int>> ShownItems(const WindowData& w) {
  std::vector<std::pair<_TREEITEM*, int>> out;
  ShownItems(w, w.roots, 0, out);
  return out;
}

bool HasChildren(const WindowData& w, _TREEITEM* h) {
  auto it = w.nodes.find(h);
  return it != w.nodes.end() && !it->second.children.empty();
}

bool TreeMouse(HWND hwnd, UINT msg, POINT pt) {
  WindowData* w = Wd(hwnd);
  const auto shown = ShownItems(*w);
  const int row = pt.y >= kTreeTop ? (pt.y - kTreeTop) / kTreeRow : -1;
  _TREEITEM* item = row >= 0 && row < static_cast<int>(shown.size()) ? shown[row].first : nullptr;
  if (item) {
    const int left = kTreeLeft + shown[row].second * kTreeIndent;
    const bool onBox = HasChildren(*w, item) && pt.x >= left && pt.x < left + kTreeBox;
    if (onBox && msg == WM_LBUTTONDOWN) TreeOf(hwnd)->Expand(item, TVE_TOGGLE);
    else TreeOf(hwnd)->SelectItemBy(item, TVC_BYMOUSE);
  }
  if (msg == WM_LBUTTONDBLCLK) {
    // A double click the parent leaves alone opens or closes the item.
    if (!NotifyCode(hwnd, NM_DBLCLK, -1, pt) && item && (w = Wd(hwnd)) && HasChildren(*w, item))
      TreeOf(hwnd)->Expand(item, TVE_TOGGLE);
  } else {
    NotifyCode(hwnd, NM_CLICK, -1, pt);
  }
  return true;
}

bool TreeKey(HWND hwnd, UINT vk) {
  WindowData* w = Wd(hwnd);
  const auto shown = ShownItems(*w);
  if (shown.empty()) return vk == VK_UP || vk == VK_DOWN || vk == VK_HOME || vk == VK_END;
  int at = -1;
  for (int i = 0; i < static_cast<int>(shown.size()); ++i)
    if (shown[i].first == w->selectedNode) at = i;
  _TREEITEM* sel = w->selectedNode;
  _TREEITEM* to = nullptr;
  switch (vk) {
    case VK_UP: to = shown[at < 0 ? 0 : std::max(at - 1, 0)].first; break;
    case VK_DOWN: to = shown[at < 0 ? 0 : std::min(at + 1, static_cast<int>(shown.size()) - 1)].first; break;
    case VK_HOME: to = shown.front().first; break;
    case VK_END: to = shown.back().first; break;
    case VK_LEFT:
      // An open item closes; a closed one hands the selection to its parent.
      if (sel && HasChildren(*w, sel) && w->nodes[sel].expanded) TreeOf(hwnd)->Expand(sel, TVE_COLLAPSE);
      else if (sel && w->nodes[sel].parent) to = w->nodes[sel].parent;
      break;
    case VK_RIGHT:
      if (sel && HasChildren(*w, sel)) {
        if (!w->nodes[sel].expanded) TreeOf(hwnd)->Expand(sel, TVE_EXPAND);
        else to = w->nodes[sel].children.front();
      }
      break;
    case VK_RETURN: {
      NMHDR hdr{};
      hdr.code = NM_RETURN;
      NotifyParentNm(*w, &hdr);
      return true;
    }
    default: return false;
  }
  if (to) TreeOf(hwnd)->SelectItemBy(to, TVC_BYKEYBOARD);
  return true;
}

}  // namespace

LRESULT ItemViewProc(WindowData& w, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = false;
  const HWND hwnd = w.hwnd;
  const bool list = w.kind == WndKind::ListView;
  if (!list && w.kind != WndKind::TreeView) return 0;
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
    if (::GetFocus() != hwnd) ::SetFocus(hwnd);
    if (!Wd(hwnd)) return 0;
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    handled = list ? ListMouse(hwnd, msg, wParam, pt) : TreeMouse(hwnd, msg, pt);
  } else if (msg == WM_KEYDOWN) {
    handled = list ? ListKey(hwnd, static_cast<UINT>(wParam)) : TreeKey(hwnd, static_cast<UINT>(wParam));
  }
  return 0;
}

}  // namespace kes::ui
