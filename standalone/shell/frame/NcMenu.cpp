/*
 * Builds menus from registered templates and draws their pop-up items. LoadMenu turns template
 * rows into item records and nested CNcMenu objects; LoadToolbar, ModifyItemImage and
 * SetImageForText then look records up and give them images, so they have to follow LoadMenu. Each
 * record's address is the item data of its menu entry, which is how MeasureItem and DrawItem get
 * back to it. The records must therefore live as long as the menu shows them. Pop-up handles are
 * also kept in one list shared by all menu objects.
 */
#include "standalone/shell/frame/NcMenu.h"

#include <algorithm>

namespace {
// Filled by AppendOwnerDrawn and emptied by ReleaseLevel; created on first use, so static
// initialisation order does not matter.
std::vector<HMENU>& Popups() {
  static std::vector<HMENU> list;
  return list;
}

// The menus are drawn as on the newer system shells: frames around images and check columns.
constexpr bool kNewShell = true;

CFont* MenuFont() { return CFont::FromHandle((HFONT)GetStockObject(DEFAULT_GUI_FONT)); }

// A scratch context with the menu font, for measuring texts.
struct MeasureDC {
  // Declared before the context so that it is destroyed after it: members go in reverse order, and
  // the bitmap is still selected into the context until then.
  CBitmap bitmap;
  CDC dc;
  CFont* old = nullptr;
  MeasureDC() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(nullptr, 1, 1);
    dc.SelectObject(&bitmap);
    old = dc.SelectObject(MenuFont());
  }
  int Width(const CString& s) { return s.IsEmpty() ? 0 : dc.GetTextExtent(s).cx; }
};

// The part before the first tab, or the whole text when there is none.
CString Label(const CString& text) {
  int tab = text.Find('\t');
  return tab < 0 ? text : text.Left(tab);
}

// The check mark: a tick of three-pixel-high strokes.
void DrawCheckMark(CDC& dc, int x, int y, COLORREF ink) {
  // The top of the stroke in each of seven columns: down from 2 to 4, then up to 0. With three
  // pixels per column the tick fills a 7 x 7 square.
  const int rise[] = {2, 3, 4, 3, 2, 1, 0};
  for (int i = 0; i < 7; ++i)
    for (int k = 0; k < 3; ++k) dc.SetPixel(x + i, y + rise[i] + k, ink);
}
}  // namespace

const std::vector<HMENU>& CNcMenu::PopupList() { return Popups(); }

// A pop-up released by its parent has been detached and holds no handle, so its menu is not
// destroyed a second time.
CNcMenu::~CNcMenu() { ReleaseLevel(m_hMenu != nullptr); }

BOOL CNcMenu::LoadMenu(UINT nIDResource) {
  const kes::ui::MenuTemplate* t = kes::ui::FindMenuTemplate(nIDResource);
  if (!t) return FALSE;
  Release();
  if (!CreateMenu()) return FALSE;
  // The open levels: this menu, then each pop-up being filled.
  std::vector<CNcMenu*> levels{this};
  for (size_t i = 0; i < t->count; ++i) {
    const kes::ui::MenuItemTemplate& row = t->items[i];
    // A row of depth d belongs in level d, so deeper levels are closed first. After a depth 2 row
    // three levels are open; a following depth 0 row closes two and lands in this menu.
    // Accelerators are aligned at closing, because the padding depends on every label of the
    // level.
    while ((int)levels.size() > row.depth + 1) {
      levels.back()->AlignAccelerators();
      levels.pop_back();
    }
    CNcMenu* level = levels.back();
    if (row.flags & MF_POPUP) {
      auto popup = std::make_unique<CNcMenu>();
      if (!popup->CreatePopupMenu()) return FALSE;
      // The check images are shared, not handed over: ownsCheckImages stays false in the pop-up,
      // so it does not delete them.
      popup->checkImages = checkImages;
      popup->maskColor = maskColor;
      popup->useMaskColor = useMaskColor;
      popup->embossStyle = embossStyle;
      CNcMenu* p = popup.get();
      level->subMenus.push_back(std::move(popup));
      // The new pop-up's handle takes the place of the row's id; an id of 0 would make the item a
      // separator.
      level->AppendOwnerDrawn(row.text, row.flags, reinterpret_cast<UINT_PTR>(p->m_hMenu), -1);
      levels.push_back(p);
    } else {
      level->AppendOwnerDrawn(row.text, row.flags, row.id, -1);
    }
  }
  while (levels.size() > 1) {
    levels.back()->AlignAccelerators();
    levels.pop_back();
  }
  // The menu bar shows plain text items; only the pop-ups are drawn here.
  for (UINT pos = 0; pos < (UINT)items.size(); ++pos) {
    CNcMenuItem& it = *items[pos];
    bool popup = (it.flags & MF_POPUP) != 0;
    // Drops MF_OWNERDRAW but keeps MF_POPUP in the record, since FindCommand and FindText descend
    // only through records that carry it.
    it.flags = popup ? (MF_BYPOSITION | MF_POPUP) : MF_BYPOSITION;
    ModifyMenu(pos, it.flags | (popup ? 0 : MF_STRING), it.commandId, it.text);
  }
  return TRUE;
}

BOOL CNcMenu::AppendOwnerDrawn(LPCTSTR text, UINT flags, UINT_PTR id, int imageSource) {
  auto item = std::make_unique<CNcMenuItem>();
  item->text = text ? text : "";
  // The id alone decides what is a separator: the caller's MF_SEPARATOR is removed and set again
  // for id 0.
  item->flags = (flags & ~MF_SEPARATOR) | MF_OWNERDRAW | (id == 0 ? MF_SEPARATOR : 0u);
  item->commandId = id;
  item->imageSource = imageSource;
  CNcMenuItem* raw = item.get();
  if (!AppendMenu(item->flags, id, reinterpret_cast<LPCTSTR>(raw))) return FALSE;
  // Stored only after the menu has accepted it; moving the unique_ptr or growing the vector leaves
  // the record's address, already given to the menu, unchanged.
  items.push_back(std::move(item));
  if (flags & MF_POPUP) Popups().push_back(reinterpret_cast<HMENU>(id));
  return TRUE;
}

// Pads with spaces until each label with an accelerator is as wide as the widest label plus one
// space. If that is 60 pixels and a space is 3, a label of 41 gets seven spaces and ends at 62, so
// labels agree to within one space. The record's text itself changes.
void CNcMenu::AlignAccelerators() {
  MeasureDC m;
  int widest = 0;
  for (const auto& it : items) widest = std::max(widest, m.Width(Label(it->text) + " "));
  for (auto& it : items) {
    int tab = it->text.Find('\t');
    if (tab < 0) continue;
    CString label = it->text.Left(tab), accel = it->text.Mid(tab + 1);
    while (m.Width(label) < widest) label += " ";
    it->text = label + "\t" + accel;
  }
}

CNcMenuItem* CNcMenu::FindCommand(UINT commandId) {
  for (auto& it : items) {
    // A pop-up's commandId holds a menu handle, so it is kept out of the comparison and used below
    // to find the matching object.
    if (!(it->flags & (MF_POPUP | MF_SEPARATOR)) && it->commandId == commandId) return it.get();
    if (it->flags & MF_POPUP)
      for (auto& sub : subMenus)
        if (reinterpret_cast<UINT_PTR>(sub->m_hMenu) == it->commandId)
          if (CNcMenuItem* f = sub->FindCommand(commandId)) return f;
  }
  return nullptr;
}

// Compares the complete text, including padding, tab and accelerator. Unlike FindCommand it can
// return a pop-up's own record, which is tested before the items inside it.
CNcMenuItem* CNcMenu::FindText(LPCTSTR text) {
  if (!text) return nullptr;
  for (auto& it : items) {
    if (!(it->flags & MF_SEPARATOR) && it->text == text) return it.get();
    if (it->flags & MF_POPUP)
      for (auto& sub : subMenus)
        if (reinterpret_cast<UINT_PTR>(sub->m_hMenu) == it->commandId)
          if (CNcMenuItem* f = sub->FindText(text)) return f;
  }
  return nullptr;
}

// Zero ids are separators and have no picture in the strip, so they are not counted: with buttons
// {57600, 0, 57601} the index of 57601 is 1. An id that is no toolbar is taken as a plain bitmap,
// whose first image is used.
int CNcMenu::ImageIndexOf(UINT commandId, UINT nIDImage) {
  const kes::ui::ToolbarResource* r = kes::ui::FindToolbarResource(nIDImage);
  if (!r) return 0;
  int index = 0;
  for (size_t i = 0; i < r->count; ++i) {
    if (r->buttons[i] == commandId) return index;
    if (r->buttons[i]) ++index;
  }
  return -1;
}

BOOL CNcMenu::GiveImage(CNcMenuItem* item, UINT nIDImage, int index) {
  if (!item) return FALSE;
  item->imageSource = (int)nIDImage;
  // Reset first, so that an item whose image cannot be made is drawn without one.
  item->imageIndex = -1;
  item->imageList = std::make_unique<CImageList>();
  CBitmap bitmap;
  if (index < 0 || !item->imageList->Create(imageWidth, imageHeight, ILC_COLOR | ILC_MASK, 1, 1) ||
      !bitmap.LoadMappedBitmap(nIDImage))
    return FALSE;
  // LoadMappedBitmap turns the standard light grey into the button face colour, so that colour is
  // the transparent one unless a mask colour was set.
  COLORREF mask = useMaskColor ? maskColor : GetSysColor(COLOR_BTNFACE);
  // The whole strip is added and cut by image width: 48 pixels give three 16-pixel images, and an
  // index of 3 is refused.
  if (item->imageList->Add(&bitmap, mask) < 0 || index >= item->imageList->GetImageCount()) return FALSE;
  item->imageIndex = index;
  return TRUE;
}

BOOL CNcMenu::ModifyItemImage(UINT commandId, UINT nIDImage) {
  return GiveImage(FindCommand(commandId), nIDImage, ImageIndexOf(commandId, nIDImage));
}

// Buttons without an item in this menu are skipped. TRUE means that the toolbar exists, not that
// an item got an image.
BOOL CNcMenu::LoadToolbar(UINT nIDToolbar) {
  const kes::ui::ToolbarResource* r = kes::ui::FindToolbarResource(nIDToolbar);
  if (!r) return FALSE;
  for (size_t i = 0; i < r->count; ++i)
    if (r->buttons[i] && FindCommand(r->buttons[i])) ModifyItemImage(r->buttons[i], nIDToolbar);
  return TRUE;
}

BOOL CNcMenu::SetImageForText(LPCTSTR newText, LPCTSTR find, UINT nIDBitmap) {
  CNcMenuItem* item = FindText(find);
  if (!item) return FALSE;
  if (newText) item->text = newText;
  // The result is ignored: TRUE from this method says that the text was found, even if the bitmap
  // could not be loaded.
  GiveImage(item, nIDBitmap, 0);
  return TRUE;
}

void CNcMenu::ReleaseLevel(bool root) {
  for (auto& sub : subMenus) {
    auto& list = Popups();
    // Has to come before Detach, which clears the handle this search needs.
    list.erase(std::remove(list.begin(), list.end(), sub->m_hMenu), list.end());
    sub->ReleaseLevel(false);
    sub->Detach();  // the pop-up's menu goes with the menu that holds it
  }
  subMenus.clear();
  items.clear();
  if (ownsCheckImages) delete checkImages;
  checkImages = nullptr;
  ownsCheckImages = false;
  // Destroying the root menu also destroys the pop-ups attached to it, so only the root does this.
  if (root) DestroyMenu();
}

void CNcMenu::Release() { ReleaseLevel(true); }

void CNcMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  auto* item = reinterpret_cast<CNcMenuItem*>(lpMIS->itemData);
  int menuHeight = GetSystemMetrics(SM_CYMENU);
  if (!item || (item->flags & MF_SEPARATOR)) {
    lpMIS->itemHeight = (UINT)(menuHeight / 2);
    lpMIS->itemWidth = 0;
    return;
  }
  MeasureDC m;
  CString shown = item->text;
  shown.Replace("\t", " ");
  // A text of 80 pixels gives 80 + 2 * 16 + 1 = 113. The height leaves at least two pixels above
  // and below the image.
  lpMIS->itemWidth = (UINT)(m.Width(shown) + 2 * imageWidth + 1);
  lpMIS->itemHeight = (UINT)std::max(menuHeight, imageHeight + 4);
}

void CNcMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  auto* item = reinterpret_cast<CNcMenuItem*>(lpDIS->itemData);
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!item || !pDC) return;
  CDC& dc = *pDC;
  CRect r(lpDIS->rcItem);
  if (item->flags & MF_SEPARATOR) {
    CRect line = r;
    line.top += r.Height() / 2;
    dc.DrawEdge(&line, EDGE_ETCHED, BF_TOP);
    return;
  }
  const UINT state = lpDIS->itemState;
  const bool selected = state & ODS_SELECTED, checked = state & ODS_CHECKED;
  const COLORREF menu = GetSysColor(COLOR_MENU);
  if (!selected) {
    dc.FillSolidRect(&r, menu);
  } else {
    CRect fill = r;
    // Beside an image or check mark the highlight starts 21 pixels in (16 + 5), leaving the image
    // column in the menu colour; otherwise it covers the full row.
    if (item->imageIndex >= 0 || checked) {
      fill.left += imageWidth + 5;
      dc.FillSolidRect(r.left, r.top, imageWidth + 5, r.Height(), menu);
    }
    dc.FillSolidRect(&fill, GetSysColor(COLOR_HIGHLIGHT));
  }
  CFont* oldFont = dc.SelectObject(MenuFont());
  DrawImageColumn(dc, r, *item, state);
  DrawText(dc, r, *item, state);
  dc.SelectObject(oldFont);
}

void CNcMenu::DrawImageColumn(CDC& dc, const CRect& r, const CNcMenuItem& item, UINT state) {
  const bool selected = state & ODS_SELECTED, checked = state & ODS_CHECKED, grayed = state & ODS_GRAYED;
  CRect col(r.left + 1, r.top, r.left + imageWidth + 3, r.bottom);
  const int top = r.top + (r.Height() - imageHeight) / 2;
  // One pixel larger than the image on each side: 18 x 17 around the 16 x 15 image drawn at `at`.
  CRect frame(col.left, top - 1, col.right, top + imageHeight + 1);
  CPoint at(col.left + 1, top);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  if (item.imageIndex >= 0 && item.imageList) {
    if (grayed) {
      // Embossed: the image's dark pixels in the highlight colour one pixel down-right, then in
      // the shadow colour on top.
      CBitmap bitmap;
      CDC scratch;
      bitmap.CreateCompatibleBitmap(nullptr, imageWidth, imageHeight);
      scratch.CreateCompatibleDC(nullptr);
      CBitmap* old = scratch.SelectObject(&bitmap);
      scratch.FillSolidRect(0, 0, imageWidth, imageHeight, RGB(255, 255, 255));
      item.imageList->Draw(&scratch, item.imageIndex, CPoint(0, 0), ILD_TRANSPARENT);
      std::vector<CPoint> dark;
      for (int y = 0; y < imageHeight; ++y)
        for (int x = 0; x < imageWidth; ++x) {
          COLORREF c = scratch.GetPixel(x, y);
          // Dark means a channel sum below 600: grey 192 gives 576 and counts, while the white
          // background gives 765 and does not.
          if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 200) dark.emplace_back(x, y);
        }
      scratch.SelectObject(old);
      // All light pixels go first, so that none of them covers a neighbour's shadow pixel.
      for (const CPoint& p : dark) dc.SetPixel(at.x + p.x + 1, at.y + p.y + 1, light);
      for (const CPoint& p : dark) dc.SetPixel(at.x + p.x, at.y + p.y, shadow);
      return;
    }
    if (checked && !selected) {
      dc.FillSolidRect(&frame, GetSysColor(COLOR_3DLIGHT));
      dc.Draw3dRect(&frame, shadow, light);
    } else if (selected && kNewShell) {
      if (checked) dc.Draw3dRect(&frame, shadow, light);
      else dc.Draw3dRect(&frame, light, shadow);
    }
    item.imageList->Draw(&dc, item.imageIndex, at, ILD_TRANSPARENT);
    return;
  }
  // Without an image the column is used only for a check or radio mark.
  if (!checked) return;
  dc.FillSolidRect(&frame, selected || !kNewShell ? GetSysColor(COLOR_MENU) : GetSysColor(COLOR_3DLIGHT));
  if (kNewShell) dc.Draw3dRect(&frame, shadow, light);
  const COLORREF ink = GetSysColor(COLOR_MENUTEXT);
  if (item.flags & MF_RADIOCHECK) {
    CBrush brush(ink);
    CPen pen(PS_SOLID, 1, ink);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Ellipse(col.left + 5, r.top + 4, col.left + 11, r.top + 10);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
  } else {
    DrawCheckMark(dc, col.left + 4, r.top + 4, ink);
  }
}

void CNcMenu::DrawText(CDC& dc, const CRect& r, const CNcMenuItem& item, UINT state) {
  const bool selected = state & ODS_SELECTED, grayed = state & ODS_GRAYED;
  int tab = item.text.Find('\t'), lastTab = item.text.ReverseFind('\t');
  CString label = tab < 0 ? item.text : item.text.Left(tab);
  // The accelerator follows the last tab, the label ends at the first; a text without a tab is all
  // label.
  CString accel = lastTab < 0 ? CString() : item.text.Mid(lastTab + 1);
  CRect text(r.left + imageWidth + 9, r.top, r.right - imageWidth, r.bottom);
  dc.SetBkMode(TRANSPARENT);
  auto out = [&](const CRect& at, COLORREF ink) {
    dc.SetTextColor(ink);
    CRect a = at;
    dc.DrawText(label, &a, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!accel.IsEmpty()) {
      a = at;
      dc.DrawText(accel, &a, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
  };
  // Grey items get a light copy one pixel lower right under the grey text; on the highlight a
  // single pass in the menu colour replaces both.
  if (grayed && !selected) {
    CRect shifted = text;
    shifted.OffsetRect(1, 1);
    out(shifted, GetSysColor(COLOR_BTNHIGHLIGHT));
    out(text, GetSysColor(COLOR_GRAYTEXT));
  } else if (grayed) {
    out(text, GetSysColor(COLOR_MENU));
  } else {
    out(text, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  }
}
