// The host's automation object model for menus and toolbars: the application, its menu groups,
// their pop-up menus with items and their toolbars with buttons, and the menu bar. Collections
// are indexed from 0 by a variant holding an integer (or by name). Objects stay alive while the
// host runs; Delete takes an item out of its collection.
#pragma once
#include <string>
#include <vector>

#include "platform/cad/ed/ComBase.h"

extern const IID IID_IAcadApplication;  // {93BC4E71-AFE7-4AA7-BC07-F80ACDB672D5}
extern const IID IID_IAcadMenuGroups;
extern const IID IID_IAcadMenuGroup;
extern const IID IID_IAcadPopupMenus;
extern const IID IID_IAcadPopupMenu;
extern const IID IID_IAcadPopupMenuItem;
extern const IID IID_IAcadToolbars;
extern const IID IID_IAcadToolbar;
extern const IID IID_IAcadToolbarItem;
extern const IID IID_IAcadMenuBar;

enum AcToolbarDockStatus {
  acToolbarDockTop = 0,
  acToolbarDockBottom = 1,
  acToolbarDockLeft = 2,
  acToolbarDockRight = 3,
  acToolbarFloating = 4,
};
enum AcMenuItemType { acMenuItem = 0, acMenuSeparator = 1, acMenuSubMenu = 2 };
enum AcToolbarItemType { acToolbarButton = 0, acToolbarSeparator = 1, acToolbarControl = 2, acToolbarFlyout = 3 };

struct IAcadPopupMenu;
struct IAcadPopupMenuItem;
struct IAcadToolbar;
struct IAcadToolbarItem;
struct IAcadMenuGroup;

struct IAcadPopupMenuItem : IDispatch {
  virtual HRESULT get_Label(BSTR* bstrLabel) = 0;
  virtual HRESULT put_Label(BSTR bstrLabel) = 0;
  virtual HRESULT get_Macro(BSTR* bstrMacro) = 0;
  virtual HRESULT get_Index(LONG* nIndex) = 0;
  virtual HRESULT get_Type(AcMenuItemType* itemType) = 0;
  virtual HRESULT get_Parent(IAcadPopupMenu** pParent) = 0;
  virtual HRESULT Delete() = 0;
};

struct IAcadPopupMenu : IDispatch {
  virtual HRESULT get_Name(BSTR* bstrName) = 0;
  virtual HRESULT get_NameNoMnemonic(BSTR* bstrName) = 0;
  virtual HRESULT get_Count(LONG* pVal) = 0;
  virtual HRESULT get_OnMenuBar(VARIANT_BOOL* bOnMenuBar) = 0;
  virtual HRESULT Item(VARIANT Index, IAcadPopupMenuItem** pItem) = 0;
  virtual HRESULT AddMenuItem(VARIANT Index, BSTR Label, BSTR Macro, IAcadPopupMenuItem** pItem) = 0;
  virtual HRESULT AddSeparator(VARIANT Index, IAcadPopupMenuItem** pItem) = 0;
  virtual HRESULT InsertInMenuBar(VARIANT Index) = 0;
  virtual HRESULT RemoveFromMenuBar() = 0;
};

struct IAcadPopupMenus : IDispatch {
  virtual HRESULT get_Count(LONG* pVal) = 0;
  virtual HRESULT Item(VARIANT Index, IAcadPopupMenu** pItem) = 0;
  virtual HRESULT Add(BSTR MenuName, IAcadPopupMenu** pMenu) = 0;
  virtual HRESULT InsertMenuInMenuBar(BSTR MenuName, VARIANT Index) = 0;
  virtual HRESULT RemoveMenuFromMenuBar(VARIANT Index) = 0;
};

struct IAcadToolbarItem : IDispatch {
  virtual HRESULT get_Name(BSTR* bstrName) = 0;
  virtual HRESULT get_HelpString(BSTR* bstrHelp) = 0;
  virtual HRESULT get_Macro(BSTR* bstrMacro) = 0;
  virtual HRESULT get_Index(LONG* nIndex) = 0;
  virtual HRESULT get_Type(AcToolbarItemType* itemType) = 0;
  virtual HRESULT SetBitmaps(BSTR SmallIconName, BSTR LargeIconName) = 0;
  virtual HRESULT GetBitmaps(BSTR* SmallIconName, BSTR* LargeIconName) = 0;
  virtual HRESULT Delete() = 0;
};

struct IAcadToolbar : IDispatch {
  virtual HRESULT get_Name(BSTR* bstrName) = 0;
  virtual HRESULT get_Count(LONG* pVal) = 0;
  virtual HRESULT get_DockStatus(AcToolbarDockStatus* pStatus) = 0;
  virtual HRESULT Item(VARIANT Index, IAcadToolbarItem** pItem) = 0;
  virtual HRESULT AddToolbarButton(VARIANT Index, BSTR Name, BSTR HelpString, BSTR Macro, VARIANT FlyoutButton,
                                   IAcadToolbarItem** pItem) = 0;
  virtual HRESULT AddSeparator(VARIANT Index, IAcadToolbarItem** pItem) = 0;
  virtual HRESULT Dock(AcToolbarDockStatus Side) = 0;
  virtual HRESULT Float(LONG Top, LONG Left, LONG NumberFloatRows) = 0;
  virtual HRESULT Delete() = 0;
};

struct IAcadToolbars : IDispatch {
  virtual HRESULT get_Count(LONG* pVal) = 0;
  virtual HRESULT Item(VARIANT Index, IAcadToolbar** pItem) = 0;
  virtual HRESULT Add(BSTR ToolbarName, IAcadToolbar** pToolbar) = 0;
};

struct IAcadMenuGroup : IDispatch {
  virtual HRESULT get_Name(BSTR* pVal) = 0;
  virtual HRESULT get_MenuFileName(BSTR* pVal) = 0;
  virtual HRESULT get_Menus(IAcadPopupMenus** pMenus) = 0;
  virtual HRESULT get_Toolbars(IAcadToolbars** pToolbars) = 0;
  virtual HRESULT Unload() = 0;
};

struct IAcadMenuGroups : IDispatch {
  virtual HRESULT get_Count(LONG* pVal) = 0;
  virtual HRESULT Item(VARIANT Index, IAcadMenuGroup** pItem) = 0;
  virtual HRESULT Load(BSTR MenuFileName, VARIANT BaseMenu, IAcadMenuGroup** pMenuGroup) = 0;
};

struct IAcadMenuBar : IDispatch {
  virtual HRESULT get_Count(LONG* pVal) = 0;
  virtual HRESULT Item(VARIANT Index, IAcadPopupMenu** pItem) = 0;
};

struct IAcadApplication : IDispatch {
  virtual HRESULT get_MenuGroups(IAcadMenuGroups** pMenuGroups) = 0;
  virtual HRESULT get_MenuBar(IAcadMenuBar** pMenuBar) = 0;
  virtual HRESULT get_Caption(BSTR* bstrCaption) = 0;
};

namespace kes::ed {
// The application object; with addRef a reference is added for the caller.
IDispatch* AutomationApplication(bool addRef);
// Back to the host's own menus: base group "ACAD" with its pop-ups on the menu bar and its
// toolbars; groups loaded since are gone.
void ResetAutomation();
// Makes the next `times` calls of a method fail with E_FAIL, the method named as
// "IAcadToolbars::Add", "IAcadPopupMenu::InsertInMenuBar", "IUnknown::QueryInterface" ...
void FailAutomationCall(const std::string& method, int times = 1);
void ClearAutomationFailures();
// References handed out and not yet released (AddRef minus Release over all objects).
int64_t OutstandingAutomationRefs();
// Loads a menu source file (GBK or UTF-8; a Windows path is mapped) as a menu group: its ***MENUGROUP name, its pop-up
// menus (***POPn) and toolbars (***TOOLBARS). False with the reason when the file cannot be
// read, names no group or the group is loaded already.
bool LoadMenuFile(const std::string& path, std::string* error);
// Puts the pop-up "menu" of group "group" on the menu bar at a place (counted from 0; past the
// end appends); false when there is no such pop-up.
bool InsertPopupInMenuBar(const std::string& group, const std::string& menu, int place);
// Whether a menu group of that name (any case) is loaded.
bool MenuGroupLoaded(const std::string& group);
// Puts the pop-up on the menu bar when its group is loaded later (a menu command that follows
// the posted load of its menu file).
void PlacePopupWhenLoaded(const std::string& group, const std::string& menu, int place);
// What the menu bar shows, left to right: each pop-up's name and its items (label and macro; a
// separator has neither).
struct MenuBarItem {
  std::string label, macro;
  bool separator = false;
};
struct MenuBarPopup {
  std::string name;
  std::vector<MenuBarItem> items;
};
std::vector<MenuBarPopup> MenuBarContents();
// The toolbars that have items, group by group: name, whether it floats (and where: top and
// left in pixels), and its buttons (name, help, macro, small bitmap's path; a separator has none).
struct ToolbarButtonView {
  std::string name, help, macro, bitmap;
  bool separator = false;
};
struct ToolbarView {
  std::string name;
  bool floating = true;
  long top = 0, left = 0;
  std::vector<ToolbarButtonView> buttons;
};
std::vector<ToolbarView> ToolbarContents();
// Takes the pop-up at a place of the menu bar off it.
bool RemovePopupFromMenuBar(int place);
// UTF-8 <-> wide strings.
std::wstring Utf8ToWide(const std::string& s);
std::string WideToUtf8(const wchar_t* s);
}  // namespace kes::ed
