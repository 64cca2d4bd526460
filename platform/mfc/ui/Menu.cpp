// Menus.
#include "platform/mfc/ui/Menu.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Builds menus as trees in memory, where an HMENU is the address of a MenuData listed in a set of
// live menus. CMenu's methods pass their handle through Md, so a handle outside that set counts as
// no menu. An item with a pop-up owns the menu below it, and FreeMenu takes down the whole tree. A
// CMenu either owns the menu attached to it or is a wrapper that FromHandle made and that goes
// when its menu is freed. LoadMenu turns a registered template into a new tree.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

struct MenuData;
// The flags decide which fields count: MF_POPUP goes with `sub` and MF_OWNERDRAW with `data`.
struct MenuItem {
  UINT id = 0;
  std::string text;
  UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED ...
  MenuData* sub = nullptr;  // owned by the item (a pop-up's menu)
  ULONG_PTR data = 0;       // an owner-drawn item's data
};
struct MenuData {
  std::vector<MenuItem> items;
};

// Built on first use, so a menu made while other static objects are still being set up finds the
// set ready.
std::set<MenuData*>& Live() {
  static std::set<MenuData*> live;
  return live;
}
std::map<UINT, kes::ui::MenuTemplate>& Templates() {
  static std::map<UINT, kes::ui::MenuTemplate> t;
  return t;
}
// The wrappers belong to this map, at most one for each handle.
std::map<HMENU, std::unique_ptr<CMenu>>& Wrappers() {
  static std::map<HMENU, std::unique_ptr<CMenu>> w;
  return w;
}

// Only the address is compared, so a handle that is not in the set is never read through.
MenuData* Md(HMENU h) {
  auto* m = static_cast<MenuData*>(h);
  return m && Live().count(m) ? m : nullptr;
}

MenuData* NewMenu() {
  auto* m = new MenuData;
  Live().insert(m);
  return m;
}

// Works from the deepest menus upwards and ignores a null or a menu no longer listed. Pointers
// that FromHandle gave out for these menus are dead afterwards.
void FreeMenu(MenuData* m) {
  if (!m || !Live().count(m)) return;
  for (auto& it : m->items) FreeMenu(it.sub);
  Live().erase(m);
  if (auto w = Wrappers().find(m); w != Wrappers().end()) {
    // Clearing the handle first leaves the wrapper's destructor nothing to destroy.
    w->second->m_hMenu = nullptr;
    Wrappers().erase(w);
  }
  delete m;
}

// The item by position or by command id (searched through the sub-menus too).
MenuItem* FindItem(MenuData* m, UINT nPos, UINT flags, MenuData** owner = nullptr, size_t* index = nullptr) {
  if (!m) return nullptr;
  // A position counts the items of this level only, separators included.
  if (flags & MF_BYPOSITION) {
    if (nPos >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    if (index) *index = nPos;
    return &m->items[nPos];
  }
  // By command, the search runs depth first and the first match wins. `owner` and `index` then
  // name the menu that directly holds the item, which may be a sub-menu. Pop-ups and separators
  // never match by id.
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (!(it.flags & (MF_POPUP | MF_SEPARATOR)) && it.id == nPos) {
      if (owner) *owner = m;
      if (index) *index = i;
      return &it;
    }
    if (MenuItem* f = FindItem(it.sub, nPos, flags, owner, index)) return f;
  }
  return nullptr;
}

MenuItem MakeItem(UINT flags, UINT_PTR id, LPCTSTR text) {
  MenuItem it;
  // MF_BYPOSITION says how a place was found and is no property of the item, so it is not stored.
  it.flags = flags & ~(MF_BYPOSITION);
  // For a pop-up the id parameter carries the sub-menu's handle; one that is not live leaves `sub`
  // null.
  if (flags & MF_POPUP) it.sub = Md(reinterpret_cast<HMENU>(id));
  else it.id = (UINT)id;
  // An owner-drawn item gets data in place of a text.
  if (flags & MF_OWNERDRAW) it.data = reinterpret_cast<ULONG_PTR>(text);
  else if (!(flags & MF_SEPARATOR) && text) it.text = text;
  return it;
}

// Builds the items of one level from position i of a template; returns the next position.
size_t BuildLevel(MenuData* m, const kes::ui::MenuTemplate& t, size_t i, int depth) {
  // The template is a flat list whose depths give the nesting: depths 0, 1, 1, 0 with a pop-up
  // first make two top items, the first holding two. A row of any other depth ends the level.
  while (i < t.count && t.items[i].depth == depth) {
    const kes::ui::MenuItemTemplate& row = t.items[i];
    MenuItem it;
    it.flags = row.flags;
    it.id = row.id;
    it.text = row.text ? row.text : "";
    ++i;
    // i already stands on the row after the pop-up, where its children begin; if that row is not
    // one level deeper, the pop-up stays empty.
    if (row.flags & MF_POPUP) {
      it.sub = NewMenu();
      i = BuildLevel(it.sub, t, i, depth + 1);
    }
    m->items.push_back(std::move(it));
  }
  return i;
}

}  // namespace

namespace kes::ui {
// A later template with the same id replaces the earlier one.
void RegisterMenuTemplate(const MenuTemplate& t) { Templates()[t.id] = t; }
const MenuTemplate* FindMenuTemplate(UINT id) {
  auto it = Templates().find(id);
  return it == Templates().end() ? nullptr : &it->second;
}
bool MenuHasCommand(HMENU menu, UINT id) { return FindItem(Md(menu), id, MF_BYCOMMAND) != nullptr; }
ULONG_PTR MenuItemData(HMENU menu, UINT nPos) {
  MenuItem* it = FindItem(Md(menu), nPos, MF_BYPOSITION);
  return it && (it->flags & MF_OWNERDRAW) ? it->data : 0;
}
}  // namespace kes::ui

CMenu::~CMenu() {
  // A menu attached to this object is destroyed with it unless it is a library wrapper.
  if (m_hMenu && Md(m_hMenu)) {
    // A menu can have both an owning object and a wrapper, so finding an entry is not enough: it
    // must be this very object.
    auto w = Wrappers().find(m_hMenu);
    if (w == Wrappers().end() || w->second.get() != this) DestroyMenu();
  }
}

BOOL CMenu::CreateMenu() { return Attach(NewMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(NewMenu()); }

// Each load builds its own tree, so later changes to it do not reach the template.
BOOL CMenu::LoadMenu(UINT nIDResource) {
  const kes::ui::MenuTemplate* t = kes::ui::FindMenuTemplate(nIDResource);
  if (!t) return FALSE;
  MenuData* m = NewMenu();
  BuildLevel(m, *t, 0, 0);
  return Attach(m);
}

HMENU CMenu::GetSafeHmenu() const {
  // A call on a null object is allowed; hide the pointer's origin from the optimiser, which may
  // otherwise take `this` as never null and drop the test.
  uintptr_t self = reinterpret_cast<uintptr_t>(this);
  asm("" : "+r"(self));
  return self ? reinterpret_cast<const CMenu*>(self)->m_hMenu : nullptr;
}

// The id is taken from the low 16 bits of the pointer, where MAKEINTRESOURCE puts it; no text is
// read.
BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
  return LoadMenu((UINT)(reinterpret_cast<uintptr_t>(lpszResourceName) & 0xFFFF));
}

BOOL CMenu::DestroyMenu() {
  MenuData* m = Md(m_hMenu);
  // Cleared before the menu is freed because FreeMenu deletes this object if it is the menu's
  // wrapper; no member may be touched after that.
  m_hMenu = nullptr;
  if (!m) return FALSE;
  FreeMenu(m);
  return TRUE;
}

// An object holds one menu at a time, so a second Attach fails until Detach or DestroyMenu.
BOOL CMenu::Attach(HMENU hMenu) {
  if (m_hMenu || !Md(hMenu)) return FALSE;
  m_hMenu = hMenu;
  return TRUE;
}

// The caller takes over the menu, which this object's destructor will no longer free.
HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h;
}

// Gives the same object for a handle as long as the menu lives; callers must not delete it.
CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (!Md(hMenu)) return nullptr;
  auto& w = Wrappers()[hMenu];
  if (!w) {
    w = std::make_unique<CMenu>();
    w->m_hMenu = hMenu;
  }
  return w.get();
}

UINT CMenu::GetMenuItemCount() const {
  MenuData* m = Md(m_hMenu);
  return m ? (UINT)m->items.size() : (UINT)-1;
}

// A pop-up has no command id and gives -1, as a bad position does; a separator gives 0.
UINT CMenu::GetMenuItemID(int nPos) const {
  MenuData* m = Md(m_hMenu);
  if (!m || nPos < 0 || nPos >= (int)m->items.size()) return (UINT)-1;
  const MenuItem& it = m->items[nPos];
  if (it.flags & MF_POPUP) return (UINT)-1;
  if (it.flags & MF_SEPARATOR) return 0;
  return it.id;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  MenuItem* it = FindItem(Md(m_hMenu), nID, nFlags);
  if (!it) return (UINT)-1;
  UINT s = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_DEFAULT | MF_OWNERDRAW);
  // The number of items in a pop-up goes above the low byte: three items add 0x300.
  if (it->sub) s |= (UINT)it->sub->items.size() << 8;
  return s;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  MenuItem* it = FindItem(Md(m_hMenu), nIDItem, nFlags);
  rString = it ? it->text.c_str() : "";
  return it ? (int)it->text.size() : 0;
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  MenuItem* it = FindItem(Md(m_hMenu), nIDItem, nFlags);
  // Without a buffer the full length is returned, so a caller can size one, adding 1 for the
  // ending zero.
  if (!lpString || nMaxCount <= 0) return it ? (int)it->text.size() : 0;
  std::string t = it ? it->text : "";
  size_t n = std::min(t.size(), (size_t)nMaxCount - 1);
  std::memcpy(lpString, t.data(), n);
  lpString[n] = '\0';
  return (int)n;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  MenuData* m = Md(m_hMenu);
  if (!m || nPos < 0 || nPos >= (int)m->items.size() || !m->items[nPos].sub) return nullptr;
  return FromHandle(m->items[nPos].sub);
}

// With MF_POPUP this menu takes over the sub-menu. A CMenu that made it must Detach it, or its
// destructor frees a menu the item still points to.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuData* m = Md(m_hMenu);
  if (!m) return FALSE;
  m->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem));
  return TRUE;
}

// The new item goes before the one found. By command that may be inside a sub-menu, and the item
// is then inserted there.
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuData* owner = Md(m_hMenu);
  size_t index = owner ? owner->items.size() : 0;
  if (!owner) return FALSE;
  if (!FindItem(owner, nPosition, nFlags, &owner, &index)) {
    owner = Md(m_hMenu);
    index = owner->items.size();  // no such item: appended, as Windows does
  }
  owner->items.insert(owner->items.begin() + (long)index, MakeItem(nFlags, nIDNewItem, lpszNewItem));
  return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuItem* it = FindItem(Md(m_hMenu), nPosition, nFlags);
  if (!it) return FALSE;
  MenuData* oldSub = it->sub;
  // The item is built anew, so a check mark or grey state not in nFlags is lost.
  MenuItem n = MakeItem(nFlags, nIDNewItem, lpszNewItem);
  if (!(nFlags & MF_POPUP) && oldSub) FreeMenu(oldSub);
  *it = std::move(n);
  return TRUE;
}

// The removed pop-up's menu stays live, and whoever holds its handle must destroy it.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  MenuData* owner = nullptr;
  size_t index = 0;
  if (!FindItem(Md(m_hMenu), nPosition, nFlags, &owner, &index)) return FALSE;
  owner->items.erase(owner->items.begin() + (long)index);  // a pop-up's menu is kept
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  MenuData* owner = nullptr;
  size_t index = 0;
  if (!FindItem(Md(m_hMenu), nPosition, nFlags, &owner, &index)) return FALSE;
  // Unlike RemoveMenu, this frees the pop-up's menu with all below it; for a plain command `sub`
  // is null and nothing happens.
  FreeMenu(owner->items[index].sub);
  owner->items.erase(owner->items.begin() + (long)index);
  return TRUE;
}

// nEnable carries both the way to search and the new state. MF_ENABLED is 0, so passing it clears
// both bits. The earlier state is returned, or -1 if no item is found.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  MenuItem* it = FindItem(Md(m_hMenu), nIDEnableItem, nEnable);
  if (!it) return (UINT)-1;
  UINT prev = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return prev;
}

// MF_UNCHECKED is 0, so a call without MF_CHECKED removes the mark.
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  MenuItem* it = FindItem(Md(m_hMenu), nIDCheckItem, nCheck);
  if (!it) return (UINT)-1;
  UINT prev = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
  return prev;
}

BOOL CMenu::TrackPopupMenu(UINT, int, int, CWnd*, LPCRECT) { return FALSE; }
