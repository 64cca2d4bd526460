// Menus: menu templates as data, menu handles and CMenu. A menu is a list of items (command id,
// text, state); a pop-up item holds a sub-menu. Nothing is shown: the frame asks the update
// handlers for each item's state and a script chooses commands by id.
#pragma once
#include <cstddef>
#include <vector>
#include "platform/mfc/ui/Wnd.h"

class CDC;

#define MF_BYCOMMAND 0x0000u
#define MF_BYPOSITION 0x0400u
#define MF_STRING 0x0000u
#define MF_ENABLED 0x0000u
#define MF_GRAYED 0x0001u
#define MF_DISABLED 0x0002u
#define MF_UNCHECKED 0x0000u
#define MF_CHECKED 0x0008u
#define MF_POPUP 0x0010u
#define MF_MENUBARBREAK 0x0020u
#define MF_MENUBREAK 0x0040u
#define MF_OWNERDRAW 0x0100u
#define MF_SEPARATOR 0x0800u
#define MF_HILITE 0x0080u
#define MF_DEFAULT 0x1000u
#define MF_RADIOCHECK 0x0200u
#define TPM_LEFTALIGN 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_RETURNCMD 0x0100u

namespace kes::ui {
// One line of a menu template: depth 0 is the menu bar (or the top of a pop-up menu); a pop-up
// item (MF_POPUP) is followed by its items one level deeper.
struct MenuItemTemplate {
  int depth;
  UINT id;            // 0 for pop-ups and separators
  const char* text;   // nullptr for separators
  UINT flags;         // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED ...
};
struct MenuTemplate {
  UINT id;
  const MenuItemTemplate* items;
  size_t count;
};
// Registers (or replaces) a template; the table must outlive its use.
void RegisterMenuTemplate(const MenuTemplate& t);
const MenuTemplate* FindMenuTemplate(UINT id);
// True when the menu (or one of its sub-menus) has an item with this command id.
bool MenuHasCommand(HMENU menu, UINT id);
// The item data of an owner-drawn item by position (what AppendMenu got in place of a text); 0
// for other items.
ULONG_PTR MenuItemData(HMENU menu, UINT nPos);
// Draws a pop-up menu as it opens onto a device context at (0, 0) and returns its size. Owner-
// drawn items are measured and drawn by the owner (WM_MEASUREITEM, WM_DRAWITEM); the item at
// position `selected` is drawn highlighted (-1: none). itemRects, when given, receives each
// item's rectangle by position.
CSize DrawPopupMenu(HMENU menu, CWnd* owner, CDC* dc, int selected, std::vector<RECT>* itemRects = nullptr);
// The same pop-up menu written to a PNG file; false when it cannot be written.
bool RenderPopupMenuToPng(HMENU menu, CWnd* owner, int selected, const char* path);
}  // namespace kes::ui

class CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)
 public:
  HMENU m_hMenu = nullptr;

  CMenu() = default;
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // Builds the menu of a registered template; FALSE when there is none.
  BOOL LoadMenu(UINT nIDResource);
  BOOL LoadMenu(LPCTSTR lpszResourceName);
  BOOL DestroyMenu();
  BOOL Attach(HMENU hMenu);
  HMENU Detach();
  // The handle, or null when called on a null menu pointer (the library allows it).
  HMENU GetSafeHmenu() const;
  operator HMENU() const { return GetSafeHmenu(); }
  // A wrapper of the handle, owned by the library (valid while the menu lives).
  static CMenu* FromHandle(HMENU hMenu);

  UINT GetMenuItemCount() const;
  // The item's command id; -1 (as UINT) for a pop-up, 0 for a separator.
  UINT GetMenuItemID(int nPos) const;
  // MF_* state flags of the item, or -1 (as UINT) when there is no such item.
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  // Returns the previous state (MF_ENABLED/MF_GRAYED, MF_CHECKED/MF_UNCHECKED) or -1.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  // Owner-drawn items: the object that built the menu measures and draws them.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  // Headless: no pop-up appears; nothing is chosen.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};
