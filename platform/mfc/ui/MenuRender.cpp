// A pop-up menu drawn as it opens: items stacked top to bottom in the menu colour, owner-drawn
// items measured and drawn by their owner.
#include <cairo.h>

#include <algorithm>
#include <vector>

#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/Gdi.h"
#include "platform/mfc/ui/Menu.h"
#include "platform/mfc/ui/PngFile.h"

namespace {
// Both are pixel sizes. kBorder counts on both sides, so an inner width of 100 gives a menu 106
// wide.
constexpr int kSeparatorHeight = 9, kBorder = 3;
// Room at the right of an item that opens a sub-menu, for its arrow.
constexpr int kArrowRoom = 14;

// One item between the two passes: Measure fills these in menu order and DrawPopupMenu reads them.
// No y is kept, since it follows from the heights of the items before.
struct Placed {
  UINT pos, id, state;
  ULONG_PTR data;
  bool ownerDrawn, separator, popup;
  CString text;
  int height;
};

// Measures the items; the menu's inner width in `width`.
std::vector<Placed> Measure(CMenu* menu, CWnd* owner, CDC* dc, int& width) {
  std::vector<Placed> items;
  width = 0;
  UINT count = menu->GetMenuItemCount();
  for (UINT i = 0; i < count; ++i) {
    UINT state = menu->GetMenuState(i, MF_BYPOSITION);
    Placed p{i, menu->GetMenuItemID((int)i), state, kes::ui::MenuItemData(menu->m_hMenu, i),
             false, false, false, CString(), 0};
    // Non-zero item data alone marks an owner-drawn item; the MF_OWNERDRAW flag is not consulted.
    p.ownerDrawn = p.data != 0;
    p.popup = menu->GetSubMenu((int)i) != nullptr;
    const int arrow = p.popup ? kArrowRoom : 0;
    menu->GetMenuString(i, p.text, MF_BYPOSITION);
    // Without an owner such an item falls through to the separator or text branch. DrawPopupMenu
    // tests the same pair, so that an item is drawn the way it was measured.
    if (p.ownerDrawn && owner) {
      // Width and height start at 0, so an owner that does not answer leaves an item of no height.
      // An answer of 80 wide gives 80 + 13 - 1 = 92, or 106 with an arrow.
      MEASUREITEMSTRUCT mis{ODT_MENU, 0, p.id, 0, 0, p.data};
      owner->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      p.height = (int)mis.itemHeight;
      // Room for the check mark is added to what the owner asked for.
      width = std::max(width, (int)mis.itemWidth + GetSystemMetrics(SM_CXMENUCHECK) - 1 + arrow);
    } else if (state & MF_SEPARATOR) {
      // A separator fits whatever width the other items need, so it leaves the maximum alone.
      p.separator = true;
      p.height = kSeparatorHeight;
    } else {
      p.height = GetSystemMetrics(SM_CYMENU);
      // Of the 40 extra pixels, 20 are the indent DrawPopupMenu puts before the text and the rest
      // is room after it. A text 60 wide needs 100, or 114 with an arrow.
      width = std::max(width, (int)dc->GetTextExtent(p.text).cx + 40 + arrow);
    }
    items.push_back(p);
  }
  return items;
}
}  // namespace

// Fixed values keep the layout the same on every machine; an index not listed gives 0.
int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CYMENU: return 19;
    case SM_CXMENUCHECK: return 13;
    default: return 0;
  }
}

namespace kes::ui {

CSize DrawPopupMenu(HMENU hMenu, CWnd* owner, CDC* dc, int selected, std::vector<RECT>* itemRects) {
  CMenu* menu = CMenu::FromHandle(hMenu);
  if (!menu || !dc) return CSize(0, 0);
  // The font must be selected before Measure runs, because the text widths are taken from this
  // device context.
  CFont* oldFont = dc->SelectObject(CFont::FromHandle((HFONT)GetStockObject(DEFAULT_GUI_FONT)));
  int width = 0;
  std::vector<Placed> items = Measure(menu, owner, dc, width);
  int height = 0;
  for (const Placed& p : items) height += p.height;
  // Two text items around a separator give 19 + 9 + 19 = 47, so the picture is 53 high.
  CSize size(width + 2 * kBorder, height + 2 * kBorder);
  dc->FillSolidRect(0, 0, size.cx, size.cy, GetSysColor(COLOR_MENU));
  CRect frame(0, 0, size.cx, size.cy);
  dc->DrawEdge(&frame, EDGE_RAISED, BF_RECT);
  int y = kBorder;
  // Cleared first, so that an index in the list equals the item's position. The early return above
  // leaves the list as it was.
  if (itemRects) itemRects->clear();
  for (const Placed& p : items) {
    CRect r(kBorder, y, kBorder + width, y + p.height);
    if (itemRects) itemRects->push_back(r);
    bool sel = (int)p.pos == selected;
    if (p.ownerDrawn && owner) {
      UINT st = (sel ? ODS_SELECTED : 0) | (p.state & MF_GRAYED ? ODS_GRAYED : 0) |
                (p.state & MF_DISABLED ? ODS_DISABLED : 0) | (p.state & MF_CHECKED ? ODS_CHECKED : 0);
      // For a menu the window field carries the menu handle, as Windows defines it.
      DRAWITEMSTRUCT dis{ODT_MENU, 0, p.id, ODA_DRAWENTIRE, st, (HWND)hMenu, dc->GetSafeHdc(), r, p.data};
      owner->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    } else if (p.separator) {
      // A strip two pixels high at the middle: a separator from y 22 to 31 has its centre at 26
      // and the strip runs from 25 to 27.
      CRect line(r.left, r.CenterPoint().y - 1, r.right, r.CenterPoint().y + 1);
      dc->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
    } else {
      if (sel) dc->FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
      dc->SetBkMode(TRANSPARENT);
      // Selection wins over graying: a selected grayed item gets the highlight text colour.
      dc->SetTextColor(GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : (p.state & MF_GRAYED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
      CRect t = r;
      t.left += 20;
      dc->DrawText(p.text, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    if (p.popup) {
      // An item that opens a sub-menu shows an arrow at its right.
      COLORREF c = GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : (p.state & MF_GRAYED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
      if (sel && p.ownerDrawn) c = GetSysColor(COLOR_MENUTEXT);  // the owner draws its own highlight
      // The arrow is four columns, one pixel wide and 7, 5, 3 and 1 high, narrowing to a point at
      // the right. It starts 10 pixels from the item's right edge.
      const int cx = r.right - kArrowRoom + 4, cy = r.CenterPoint().y;
      for (int col = 0; col < 4; ++col) dc->FillSolidRect(cx + col, cy - 3 + col, 1, 7 - 2 * col, c);
    }
    y += p.height;
  }
  dc->SelectObject(oldFont);
  return size;
}

// Draws the menu twice, so the owner gets its measure and draw messages twice as well.
bool RenderPopupMenuToPng(HMENU hMenu, CWnd* owner, int selected, const char* path) {
  if (!path || !CMenu::FromHandle(hMenu)) return false;
  // Measured on a scratch picture first, then drawn on one of the menu's size.
  CSize size;
  {
    CBitmap scratch;
    CDC dc;
    scratch.CreateCompatibleBitmap(nullptr, 2000, 2000);
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&scratch);
    size = DrawPopupMenu(hMenu, owner, &dc, selected);
    // The old bitmap goes back before dc and scratch are destroyed at the end of this block.
    dc.SelectObject(old);
  }
  // The border alone makes an empty menu 6 by 6, so a zero size means that nothing was drawn.
  if (size.cx <= 0 || size.cy <= 0) return false;
  CBitmap bitmap;
  CDC dc;
  bitmap.CreateCompatibleBitmap(nullptr, size.cx, size.cy);
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  DrawPopupMenu(hMenu, owner, &dc, selected);
  cairo_surface_t* s = dc.GetSurface();
  bool ok = false;
  if (s) {
    // Cairo may hold back drawing; the flush completes it before the pixels are read.
    cairo_surface_flush(s);
    ok = WritePngFile(s, path);
  }
  dc.SelectObject(old);
  return ok;
}

}  // namespace kes::ui
