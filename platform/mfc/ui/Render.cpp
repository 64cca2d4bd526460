// The windows' pictures: each window's surface, the default look of the controls, and the
// rendering of a window tree to a PNG file.
#include <cairo.h>

#include <algorithm>
#include <string>
#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/GdiData.h"
#include "platform/mfc/ui/ListCtrl.h"
#include "platform/mfc/ui/TemplateCheck.h"
#include "platform/mfc/ui/TreeCtrl.h"
#include "platform/mfc/ui/WindowData.h"
#include "platform/mfc/ui/Icon.h"
#include "platform/mfc/ui/WindowPicture.h"
#include "platform/mfc/ui/PngFile.h"

namespace kes::ui {
namespace {

// Height of the title bar that RenderWindowToPng adds above the window's own rectangle: a
// 100-pixel-high window with a caption gives a picture 124 pixels high.
const int kCaptionHeight = 24;

COLORREF Background(const WindowData& w) {
  switch (w.kind) {
    case WndKind::Edit: case WndKind::ListBox: case WndKind::ListView: case WndKind::TreeView:
      return GetSysColor(COLOR_WINDOW);
    case WndKind::Generic: return GetSysColor(COLOR_WINDOW);
    default: return GetSysColor(COLOR_BTNFACE);
  }
}

void Frame(CDC& dc, const CRect& r, COLORREF c) {
  CBrush b(c);
  dc.FrameRect(&r, &b);
}

// The rectangle is taken by value because DrawText gets a pointer it may write through. The
// transparent mode keeps what was filled before, such as a selection bar or the parent's brush.
void Text(CDC& dc, const std::string& s, CRect r, UINT fmt, COLORREF color) {
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(color);
  dc.DrawText(s.c_str(), (int)s.size(), &r, fmt);
}

// The last lines of a text that fit a height (a multi-line edit scrolled to its bottom).
std::string LastLines(CDC& dc, const std::string& s, int height) {
  // Walks back from the end, counting newlines. With height 40 and lines of 16, fit is 2, and
  // "a\nb\nc" stops after the first newline and returns "b\nc". A newline at the very end is
  // counted but never ends the walk, so the result is not empty for a text that ends in one. Both
  // max calls keep the division and the count at 1 or more.
  int lineHeight = std::max(1, (int)dc.GetTextExtent("X", 1).cy);
  int fit = std::max(1, height / lineHeight);
  size_t start = s.size();
  for (int lines = 0; start > 0; --start)
    if (s[start - 1] == '\n' && ++lines >= fit && start < s.size()) break;
  return s.substr(start);
}

void CheckMark(CDC& dc, const CRect& box) {
  CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(box.left + 2, box.top + box.Height() / 2);
  dc.LineTo(box.left + box.Width() / 2 - 1, box.bottom - 3);
  dc.LineTo(box.right - 2, box.top + 2);
  // The pen is a local, so the former one is selected again before it is destroyed.
  dc.SelectObject(old);
}

// The dotted rectangle of the control that has the keyboard (every other pixel black).
void FocusRect(CDC& dc, const CRect& r) {
  if (r.Width() < 3 || r.Height() < 3) return;
  cairo_t* cr = dc.GetCairo();
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The squares are gathered into one path and filled once. The top left corner is added by both
  // loops; under cairo's default winding rule a doubled square is still filled.
  for (int x = r.left; x < r.right; x += 2) {
    cairo_rectangle(cr, x, r.top, 1, 1);
    cairo_rectangle(cr, x, r.bottom - 1, 1, 1);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    cairo_rectangle(cr, r.left, y, 1, 1);
    cairo_rectangle(cr, r.right - 1, y, 1, 1);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// Draws three looks: group box, check box or radio button, and a push button for every other type.
// The text colour comes from PaintDefault, which has already asked the parent for it.
void PaintButton(CDC& dc, const WindowData& w, const CRect& rc, COLORREF text) {
  const bool focused = ::GetFocus() == w.hwnd;
  UINT type = w.style & BS_TYPEMASK;
  if (type == BS_GROUPBOX) {
    CSize ext = dc.GetTextExtent(w.text.c_str(), (int)w.text.size());
    // The top line runs through the middle of the caption: a 16-pixel caption puts it 8 pixels
    // down. The fill below then wipes the line behind the caption, with 2 pixels to spare on both
    // sides, so it must come after the frame.
    CRect frame(rc.left, rc.top + ext.cy / 2, rc.right, rc.bottom);
    Frame(dc, frame, GetSysColor(COLOR_BTNSHADOW));
    if (!w.text.empty()) {
      dc.FillSolidRect(rc.left + 6, rc.top, ext.cx + 4, ext.cy, GetSysColor(COLOR_BTNFACE));
      Text(dc, w.text, CRect(rc.left + 8, rc.top, rc.right, rc.top + ext.cy), DT_SINGLELINE, text);
    }
    return;
  }
  bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
  bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  if (check || radio) {
    // The box is 13 pixels at most and centred: in a 20-pixel control it starts (20 - 13) / 2 = 3
    // pixels down. A lower control shrinks it.
    int s = std::min(13, rc.Height());
    CRect box(rc.left, rc.top + (rc.Height() - s) / 2, rc.left + s, rc.top + (rc.Height() - s) / 2 + s);
    CBrush white(RGB(255, 255, 255));
    CPen border(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = dc.SelectObject(&border);
    CBrush* oldBrush = dc.SelectObject(&white);
    if (radio) dc.Ellipse(&box);
    else dc.Rectangle(&box);
    if (w.check) {
      if (radio) {
        CBrush dot(RGB(0, 0, 0));
        dc.SelectObject(&dot);
        CRect in = box;
        in.DeflateRect(4, 4);
        dc.Ellipse(&in);
        // Takes the dot brush out of the DC before it goes out of scope.
        dc.SelectObject(&white);
      } else {
        CheckMark(dc, box);
      }
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    const CRect label(box.right + 4, rc.top, rc.right, rc.bottom);
    Text(dc, w.text, label, DT_SINGLELINE | DT_VCENTER, text);
    if (focused) {
      // Around the caption as it is drawn.
      CRect around = label;
      // DT_CALCRECT only measures and does not centre, so the vertical place is worked out again
      // here. A 16-pixel text in a 20-pixel label starts 2 down; the rectangle goes from 1 to 19,
      // one pixel clear above and below.
      dc.DrawText(w.text.c_str(), (int)w.text.size(), &around, DT_SINGLELINE | DT_CALCRECT);
      const int h = around.Height();
      around.top = label.top + (label.Height() - h) / 2 - 1;
      around.bottom = around.top + h + 2;
      around.left -= 2;
      around.right = std::min<LONG>(around.right + 2, rc.right);
      FocusRect(dc, around);
    }
    return;
  }
  dc.FillSolidRect(&rc, w.pushed ? GetSysColor(COLOR_BTNSHADOW) : RGB(225, 225, 225));
  Frame(dc, rc, type == BS_DEFPUSHBUTTON ? GetSysColor(COLOR_HIGHLIGHT) : RGB(173, 173, 173));
  Text(dc, w.text, rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER, text);
  if (focused) FocusRect(dc, CRect(rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3));
}

// Shared by PaintList and ListBoxItemAt so that a click finds the row that was drawn there. It
// depends on the font selected in the DC, so both need the window's font selected first.
int ListLineHeight(CDC& dc) { return dc.GetTextExtent("X", 1).cy + 2; }

void PaintList(CDC& dc, const std::vector<std::string>& items, int sel, CRect rc, int top) {
  int lineH = ListLineHeight(dc);
  int y = rc.top + 1;
  // Rows start one pixel down, below the frame line. A negative top counts as 0, and a last row
  // that fits only in part is still drawn.
  for (int i = std::max(0, top); i < (int)items.size() && y < rc.bottom; ++i, y += lineH) {
    CRect row(rc.left + 1, y, rc.right - 1, y + lineH);
    COLORREF color = RGB(0, 0, 0);
    if (i == sel) {
      dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
      color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    Text(dc, items[i], CRect(row.left + 2, row.top, row.right, row.bottom), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, color);
  }
}

void PaintListView(CDC& dc, WindowData& w, const CRect& rc) {
  int lineH = 18;
  int y = 0;
  if (!(w.style & LVS_NOCOLUMNHEADER)) {
    int x = 0;
    dc.FillSolidRect(0, 0, rc.Width(), 20, GetSysColor(COLOR_BTNFACE));
    for (const auto& c : w.columns) {
      CRect h(x, 0, x + c.width, 20);
      Frame(dc, h, GetSysColor(COLOR_BTNSHADOW));
      Text(dc, c.heading, CRect(h.left + 4, 0, h.right - 2, 20), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, RGB(0, 0, 0));
      x += c.width;
    }
    y = 20;
  }
  // Null when no permanent CWnd object belongs to the window; an owner-drawn list is then painted
  // as plain text rows. The cast relies on a ListView window's object being a CListCtrl.
  CListCtrl* lc = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(w.hwnd));
  bool ownerDraw = (w.style & LVS_OWNERDRAWFIXED) && lc;
  for (size_t i = 0; i < w.rows.size() && y < rc.bottom; ++i, y += lineH) {
    CRect row(0, y, rc.Width(), y + lineH);
    if (ownerDraw) {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_LISTVIEW;
      dis.CtlID = w.id;
      dis.itemID = (UINT)i;
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = (w.rows[i].state & LVIS_SELECTED) ? ODS_SELECTED : 0;
      dis.hwndItem = w.hwnd;
      dis.hDC = dc.GetSafeHdc();
      dis.rcItem = row;
      dis.itemData = (ULONG_PTR)w.rows[i].data;
      // The row gets neither highlight nor text here: DrawItem paints all of it and learns of the
      // selection through ODS_SELECTED.
      lc->DrawItem(&dis);
      continue;
    }
    COLORREF color = RGB(0, 0, 0);
    if (w.rows[i].state & LVIS_SELECTED) {
      dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
      color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    int x = 0;
    // A list without columns still shows the first text of its rows, over the full width. A row
    // with fewer texts than columns leaves the rest blank.
    for (size_t c = 0; c < std::max<size_t>(w.columns.size(), 1); ++c) {
      int width = c < w.columns.size() ? w.columns[c].width : rc.Width();
      std::string t = c < w.rows[i].texts.size() ? w.rows[i].texts[c] : std::string();
      Text(dc, t, CRect(x + 4, y, x + width - 2, y + lineH), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, color);
      x += width;
    }
  }
}

// Draws a level and, below each expanded node, its children. The y is shared by the whole
// recursion, so a sibling continues under the last drawn descendant: from y = 2, an expanded A
// with child A1 and then B land at 2, 20 and 38. Each depth indents by 16.
void PaintTree(CDC& dc, WindowData& w, const std::vector<_TREEITEM*>& level, int depth, int& y, const CRect& rc) {
  for (_TREEITEM* h : level) {
    const TreeNode& n = w.nodes[h];
    CRect row(4 + depth * 16, y, rc.right, y + 18);
    COLORREF color = RGB(0, 0, 0);
    if (w.selectedNode == h) {
      CSize ext = dc.GetTextExtent(n.text.c_str(), (int)n.text.size());
      dc.FillSolidRect(row.left, row.top, ext.cx + 4, 18, GetSysColor(COLOR_HIGHLIGHT));
      color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    Text(dc, (n.children.empty() ? "" : n.expanded ? "- " : "+ ") + n.text, CRect(row.left + 2, row.top, row.right, row.bottom),
         DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, color);
    y += 18;
    if (n.expanded) PaintTree(dc, w, n.children, depth + 1, y, rc);
  }
}

}  // namespace

// The default erasing of a window's background (WM_ERASEBKGND without a handler of its own).
void EraseDefault(WindowData& w, HDC hdc) {
  CDC* dc = CDC::FromHandle(hdc);
  if (!dc || !dc->GetCairo()) return;
  CBrush brush(Background(w));
  CRect client = ClientInWindow(w);
  // Client coordinates start at (0, 0), so only the client's size is used, not its place inside
  // the window.
  CRect rc(0, 0, client.Width(), client.Height());
  dc->FillRect(&rc, &brush);
}

namespace {
// A picture of the given size in the slot, re-created (background filled) when the size changed.
// True when it was made new.
bool KeepSurface(const WindowData& w, cairo_surface_t*& slot, int width, int height) {
  // An empty client area still gets a 1 by 1 surface, so callers have something to draw on.
  width = std::max(1, width);
  height = std::max(1, height);
  // The slot is the window's own pointer. After a size change the old surface is gone, so a
  // surface fetched before a resize must be fetched again.
  if (slot && (cairo_image_surface_get_width(slot) != width || cairo_image_surface_get_height(slot) != height)) {
    cairo_surface_destroy(slot);
    slot = nullptr;
  }
  if (slot) return false;
  slot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(slot);
  COLORREF bg = Background(w);
  cairo_set_source_rgb(cr, GetRValue(bg) / 255.0, GetGValue(bg) / 255.0, GetBValue(bg) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return true;
}
}  // namespace

cairo_surface_t* WindowSurface(HWND hwnd) {
  WindowData* w = Wd(hwnd);
  if (!w) return nullptr;
  CRect client = ClientInWindow(*w);
  // A new surface holds nothing but the background, so the window is marked for PaintInvalid to
  // draw its contents again.
  if (KeepSurface(*w, w->surface, client.Width(), client.Height())) w->invalid = true;
  return w->surface;
}

cairo_surface_t* WindowFrameSurface(HWND hwnd) {
  WindowData* w = Wd(hwnd);
  if (!w) return nullptr;
  // A window without a non-client area keeps a single surface, and its frame picture is the client
  // picture.
  if (!HasNonClient(*w)) return WindowSurface(hwnd);
  if (KeepSurface(*w, w->frameSurface, w->rect.Width(), w->rect.Height())) w->invalid = true;
  return w->frameSurface;
}

// The look of a window that paints nothing itself: its background, and for a control its
// frame, caption and value.
void PaintDefault(WindowData& w) {
  // Works in layers: the default background, then the parent's brush if it gives one, then the
  // control's own look. Each step paints over the one before, so their order matters.
  HWND h = w.hwnd;
  CDC dc;
  dc.AttachSurface(WindowSurface(h));
  if (!dc.GetCairo()) return;
  if (w.font) dc.SelectObject(CFont::FromHandle(w.font));
  const CRect client = ClientInWindow(w);
  CRect rc(0, 0, client.Width(), client.Height());
  dc.FillSolidRect(&rc, Background(w));
  bool enabled = ::IsWindowEnabled(h);
  COLORREF text = enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
  // The parent chooses the colours of statics, edits, list boxes and check boxes (WM_CTLCOLOR*),
  // the dialog those of its own background.
  UINT type = w.style & BS_TYPEMASK;
  // Stays 0 for kinds whose parent is not asked, push buttons and owner-drawn ones among them;
  // those keep the default colours. Disabled or read-only edits ask as statics, as Windows does.
  UINT ctlColor = 0;
  HWND asked = w.parent;
  bool parentBrush = false;
  switch (w.kind) {
    case WndKind::Static: ctlColor = WM_CTLCOLORSTATIC; break;
    case WndKind::Edit: ctlColor = (!enabled || (w.style & ES_READONLY)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT; break;
    case WndKind::ListBox: ctlColor = WM_CTLCOLORLISTBOX; break;
    case WndKind::Button:
      if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_OWNERDRAW) ctlColor = WM_CTLCOLORSTATIC;
      break;
    case WndKind::Dialog: ctlColor = WM_CTLCOLORDLG; asked = h; break;
    default: break;
  }
  if (ctlColor && asked) {
    // Set before the message, so a handler that leaves the colour alone gives the same one back
    // when it is read below.
    dc.SetTextColor(text);
    dc.SetBkColor(Background(w));
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        ::SendMessage(asked, ctlColor, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(h)));
    // The handler is the program's code and may destroy the window. Then w is no longer valid and
    // nothing more may be drawn through it.
    if (!Wd(h)) return;
    // A handle that Gdi does not resolve is passed over, and the default background stays.
    if (brush && Gdi(brush)) {
      dc.FillRect(&rc, CBrush::FromHandle(brush));
      parentBrush = true;
    }
    text = dc.GetTextColor();
  }
  switch (w.kind) {
    case WndKind::Button: PaintButton(dc, w, rc, text); break;  // the frame and caption on the chosen background
    case WndKind::Static: {
      UINT type = w.style & SS_TYPEMASK;
      // A picture control shows its bitmap from its top left corner.
      if (GdiData* g = type == SS_BITMAP && w.data ? Gdi(reinterpret_cast<HGDIOBJ>(w.data)) : nullptr; g && g->bitmap) {
        cairo_t* cr = dc.GetCairo();
        cairo_save(cr);
        // Outside the bitmap cairo's source is transparent, so a bitmap smaller than the control
        // leaves the background visible around it; a larger one is cut at the control's edge.
        cairo_set_source_surface(cr, g->bitmap, 0, 0);
        cairo_rectangle(cr, 0, 0, rc.Width(), rc.Height());
        cairo_fill(cr);
        cairo_restore(cr);
        break;
      }
      // SS_BITMAP gets this far only when it has no bitmap to show.
      if (type == SS_ETCHEDFRAME || type == SS_BLACKFRAME || type == SS_BITMAP || type == SS_ICON) {
        Frame(dc, rc, GetSysColor(COLOR_BTNSHADOW));
        break;
      }
      UINT fmt = (type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT) | DT_WORDBREAK;
      Text(dc, w.text, rc, fmt, text);
      break;
    }
    case WndKind::Edit: {
      // The grey of a disabled or read-only field yields to a brush the parent chose.
      if (!parentBrush && (!enabled || (w.style & ES_READONLY))) dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
      Frame(dc, rc, RGB(122, 122, 122));
      // Single-line fields, and multi-line ones that scroll rather than wrap, show the caret
      // and the selection.
      if (!(w.style & ES_MULTILINE) || ((w.style & ES_AUTOHSCROLL) && !w.pinnedToBottom)) {
        PaintEditLine(dc, w, text);
        break;
      }
      // One star for each character, not each byte: a letter of two UTF-8 bytes gives one star.
      std::string shown = (w.style & ES_PASSWORD) ? std::string(DecodeUtf8(w.text).size(), '*') : w.text;
      CRect in(rc.left + 3 + w.leftMargin, rc.top + 1, rc.right - 3 - w.rightMargin, rc.bottom - 1);
      UINT fmt = (w.style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
      if ((w.style & ES_MULTILINE) && w.pinnedToBottom) shown = LastLines(dc, shown, in.Height());
      fmt |= (w.style & ES_CENTER) ? DT_CENTER : (w.style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
      Text(dc, shown, in, fmt | DT_NOPREFIX, text);
      break;
    }
    case WndKind::ComboBox: {
      // The field takes only the top of the control: 16-pixel text gives a strip of 24, however
      // high the rectangle is.
      int lineH = std::min((int)rc.Height(), dc.GetTextExtent("X", 1).cy + 8);
      // The arrow button is as wide as a scroll bar.
      const int arrow = std::min(lineH, kComboArrowWidth);
      CRect box(0, 0, rc.Width(), lineH);
      dc.FillSolidRect(&box, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
      Frame(dc, box, RGB(122, 122, 122));
      // The low two bits hold the combo box type. A drop-down list shows the selected item, or
      // nothing when curSel is out of range; the other types show their edit text.
      if ((w.style & 0x3u) == CBS_DROPDOWNLIST) {
        std::string shown = w.curSel >= 0 && w.curSel < (int)w.items.size() ? w.items[w.curSel].text : "";
        Text(dc, shown, CRect(3, 0, box.right - arrow, lineH), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, text);
      } else {
        PaintEditLine(dc, w, text);
      }
      Text(dc, "v", CRect(box.right - arrow, 0, box.right, lineH), DT_SINGLELINE | DT_VCENTER | DT_CENTER, text);
      break;
    }
    case WndKind::ListBox: {
      Frame(dc, rc, RGB(122, 122, 122));
      std::vector<std::string> items;
      for (auto& e : w.items) items.push_back(e.text);
      PaintList(dc, items, w.curSel, rc, w.topIndex);
      break;
    }
    // The frame comes last because the header and rows are filled over the full width and would
    // cover its sides.
    case WndKind::ListView: PaintListView(dc, w, rc); Frame(dc, rc, RGB(122, 122, 122)); break;
    case WndKind::TreeView: {
      int y = 2;
      PaintTree(dc, w, w.roots, 0, y, rc);
      Frame(dc, rc, RGB(122, 122, 122));
      break;
    }
    case WndKind::Tab: {
      int x = 0;
      for (size_t i = 0; i < w.items.size(); ++i) {
        CRect t(x, 0, x + 80, 22);
        if ((int)i == w.curSel) dc.FillSolidRect(&t, GetSysColor(COLOR_WINDOW));
        Frame(dc, t, GetSysColor(COLOR_BTNSHADOW));
        Text(dc, w.items[i].text, t, DT_SINGLELINE | DT_VCENTER | DT_CENTER, text);
        x += 80;
      }
      // Starts at 21, the last pixel row of the 22-pixel tabs, so tabs and page share one border
      // line.
      Frame(dc, CRect(0, 21, rc.right, rc.bottom), GetSysColor(COLOR_BTNSHADOW));
      break;
    }
    case WndKind::Progress: {
      Frame(dc, rc, GetSysColor(COLOR_BTNSHADOW));
      int span = w.upper - w.lower;
      // The product is taken in 64 bits so that a wide range cannot overflow it. A width of 102
      // with range 0 to 200 and pos 50 fills 100 * 50 / 200 = 25 pixels; an empty or reversed
      // range fills none.
      int fill = span > 0 ? (int)((int64_t)(rc.Width() - 2) * (w.pos - w.lower) / span) : 0;
      dc.FillSolidRect(1, 1, fill, rc.Height() - 2, RGB(6, 176, 37));
      break;
    }
    case WndKind::Slider: {
      int mid = rc.Height() / 2;
      dc.FillSolidRect(4, mid - 2, rc.Width() - 8, 4, GetSysColor(COLOR_BTNSHADOW));
      int span = w.upper - w.lower;
      // The track keeps 4 pixels free at both ends. A width of 108 with range 0 to 100 and pos 25
      // gives x = 4 + 25 = 29, and the 6-pixel thumb is centred there, from 26.
      int x = 4 + (span > 0 ? (int)((int64_t)(rc.Width() - 8) * (w.pos - w.lower) / span) : 0);
      dc.FillSolidRect(x - 3, mid - 8, 6, 16, GetSysColor(COLOR_HIGHLIGHT));
      break;
    }
    case WndKind::Spin: {
      Frame(dc, CRect(0, 0, rc.right, rc.bottom / 2), GetSysColor(COLOR_BTNSHADOW));
      Frame(dc, CRect(0, rc.bottom / 2, rc.right, rc.bottom), GetSysColor(COLOR_BTNSHADOW));
      break;
    }
    default: break;
  }
  // Cleared at the end because WindowSurface sets the flag when it makes a new surface at the top.
  // The early returns leave the flag as it is.
  w.invalid = false;
}

// Brings a window and its visible descendants up to date. A hidden window stops the walk for its
// whole subtree. One with redrawing off keeps its old picture, but is still painted if it has no
// surface yet. A window that is itself valid is not painted, yet its children are visited.
void PaintInvalid(HWND h) {
  WindowData* w = Wd(h);
  if (!w || !(w->style & WS_VISIBLE) || (w->redrawOff && w->surface)) return;
  if (w->invalid || !w->surface) {
    if (HasNonClient(*w)) ::SendMessage(h, WM_NCPAINT, 1, 0);
    // Looked up again because the WM_NCPAINT handler may have destroyed the window; the same holds
    // after WM_PAINT below.
    if (Wd(h)) ::SendMessage(h, WM_PAINT, 0, 0);
  }
  if (!(w = Wd(h))) return;
  // A copy, since paint handlers may add or remove children during the loop. A child destroyed
  // meanwhile is not found by Wd, and its call returns at once.
  std::vector<HWND> children = w->children;
  for (HWND c : children) PaintInvalid(c);
}

// Draws the finished surfaces of a window tree with the window's top left corner at (x, y); it
// sends no messages, so PaintInvalid must run first. Child rectangles are relative to the parent's
// client area: a window at (0, 24) with nc.left 2 and nc.top 3 puts a child at (10, 5) on (12,
// 32). Later children cover earlier ones, which is why DeepestAt searches from the back.
void Compose(cairo_t* cr, HWND h, double x, double y) {
  WindowData* w = Wd(h);
  if (!w) return;
  const bool frame = HasNonClient(*w);
  if (frame) {
    // The non-client picture, then the client area and the children kept inside the window.
    cairo_set_source_surface(cr, WindowFrameSurface(h), x, y);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w->rect.Width(), w->rect.Height());
    cairo_clip(cr);
    x += w->nc.left;
    y += w->nc.top;
  }
  cairo_surface_t* s = WindowSurface(h);
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint(cr);
  for (HWND c : w->children) {
    WindowData* cw = Wd(c);
    if (cw && (cw->style & WS_VISIBLE)) Compose(cr, c, x + cw->rect.left, y + cw->rect.top);
  }
  // Lifted only after the children, so that they too are held inside the window's rectangle.
  if (frame) cairo_restore(cr);
}

// The inverse of PaintList's layout, or -1 where no item lies; y = 0 is the frame line. With
// 18-pixel lines and topIndex 3, y = 20 gives 3 + 19 / 18 = 4, the row drawn from 19 to 36.
int ListBoxItemAt(HWND hwnd, int y) {
  WindowData* w = Wd(hwnd);
  if (!w || w->kind != WndKind::ListBox || y < 1) return -1;
  CDC dc;
  dc.AttachSurface(WindowSurface(hwnd));
  if (!dc.GetCairo()) return -1;
  if (w->font) dc.SelectObject(CFont::FromHandle(w->font));
  int index = std::max(0, w->topIndex) + (y - 1) / ListLineHeight(dc);
  return index < static_cast<int>(w->items.size()) ? index : -1;
}

// Paints what is out of date and joins the tree into a new surface, which passes to the caller. A
// hidden window is not repainted but is still composed, from what its surfaces hold.
cairo_surface_t* ComposeWindowPicture(HWND h) {
  WindowData* w = Wd(h);
  if (!w) return nullptr;
  PaintInvalid(h);
  // Painting runs the program's handlers, which may have closed the window.
  if (!(w = Wd(h))) return nullptr;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, (int)w->rect.Width()),
                                                    std::max(1, (int)w->rect.Height()));
  cairo_t* cr = cairo_create(out);
  Compose(cr, h, 0, 0);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

COLORREF SurfacePixel(cairo_surface_t* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
    return CLR_INVALID;
  cairo_surface_flush(s);
  // Pixels are 32-bit words with red in bits 16 to 23, while a COLORREF keeps red in the low byte:
  // 0x112233 here becomes 0x332211.
  uint32_t v = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

bool RenderWindowToPng(CWnd* pWnd, const char* path, std::string* why) {
  HWND h = kes::ui::HwndOf(pWnd);
  WindowData* w = Wd(h);
  if (!w || !path) {
    if (why) *why = "there is no window to draw";
    return false;
  }
  // A hidden window is drawn as it would look when shown.
  DWORD savedStyle = w->style;
  // PaintInvalid skips hidden windows, so the bit is set directly in the style, without the
  // messages of a real show, and the saved style is put back once painting is over.
  w->style |= WS_VISIBLE;
  PaintInvalid(h);
  if ((w = Wd(h))) {
    w->style = savedStyle;
  } else {
    if (why) *why = "the window closed while it was drawn";
    return false;
  }
  // WS_CAPTION consists of two bits, one of them WS_BORDER. Testing for the whole mask keeps a
  // window with only a border from getting a title bar.
  bool caption = (w->style & WS_CAPTION) == WS_CAPTION;
  int top = caption ? kCaptionHeight : 0;
  int width = std::max(1, (int)w->rect.Width()), height = std::max(1, (int)w->rect.Height()) + top;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(out);
  if (caption) {
    CDC dc;
    dc.AttachSurface(out);
    dc.FillSolidRect(0, 0, width, top, GetSysColor(COLOR_ACTIVECAPTION));
    dc.SetBkMode(TRANSPARENT);
    // The small icon (else the big one made small) at the left of the title.
    int textLeft = 6;
    if (HICON icon = w->smallIcon ? w->smallIcon : w->bigIcon) {
      // A 16-pixel icon is centred in the 24-pixel bar at y = 4. The title then starts at 24: 4
      // pixels of margin, 16 of icon and 4 of gap.
      DrawIconEx(dc.GetSafeHdc(), 4, (top - 16) / 2, icon, 16, 16, 0, nullptr, DI_NORMAL);
      textLeft = 24;
    }
    CRect r(textLeft, 0, width, top);
    dc.DrawText(w->text.c_str(), (int)w->text.size(), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.AttachSurface(nullptr);
  }
  Compose(cr, h, 0, top);
  cairo_destroy(cr);
  const bool ok = WritePngFile(out, path, why);
  cairo_surface_destroy(out);
  return ok;
}

}  // namespace kes::ui
