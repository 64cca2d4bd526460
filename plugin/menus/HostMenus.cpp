/*
 * Builds and removes a toolbar and a pop-up menu in the host's base menu group through COM
 * automation. The public functions go from the application to the group and on to its toolbar or
 * menu collection, then search that collection by name before they add or delete anything. The
 * searches tell "not there" from "could not look", and adding goes ahead on the first alone.
 * Interface pointers handed out by the helpers belong to the caller, so the early returns release
 * what has been obtained so far.
 */
#include "plugin/menus/HostMenus.h"

#include <string>

#include "platform/win/win32.h"
#include "plugin/core/LangStrings.h"
#include "plugin/menus/MenuFile.h"

namespace {

// A VT_I4 variant owns no memory, so callers need no VariantClear.
VARIANT IndexVariant(LONG i) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = i;
  return v;
}

// A wide string for an argument; freed when the holder goes.
class WideArg {
 public:
  // A null pointer becomes an empty string. Used as a temporary in a call, the holder lives until
  // the whole call expression ends, so the string stays valid while the host reads it.
  explicit WideArg(const char* utf8) : m_b(SysAllocString(kes::ed::Utf8ToWide(utf8 ? utf8 : "").c_str())) {}
  ~WideArg() { SysFreeString(m_b); }
  WideArg(const WideArg&) = delete;
  WideArg& operator=(const WideArg&) = delete;
  operator BSTR() const { return m_b; }

 private:
  BSTR m_b;
};

// A name read from the host as 8-bit text ("" when it cannot be read).
template <class T, class Getter>
std::string NameOf(T* p, Getter get) {
  // Freed on both paths below; SysFreeString accepts the null that remains when the getter fails
  // without setting it.
  BSTR b = nullptr;
  std::string s;
  if (SUCCEEDED((p->*get)(&b))) s = kes::ed::WideToUtf8(b);
  SysFreeString(b);
  return s;
}

bool SameName(const std::string& a, const char* b) { return _stricmp(a.c_str(), b) == 0; }

struct ButtonDef {
  const char* name;
  const char* help;
  const char* macro;
  // A pointer to member, so the constant table can exist before the string set does; the path is
  // read through g_pLangStrings when the button is made.
  const CString CLangStrings::*bitmap;
};
// The space ending each macro acts as Enter in a menu macro, so the command starts without a
// further key press.
const ButtonDef kToolbarButtons[] = {
    {"TT", "Create Path", "_VoskCreatePath ", &CLangStrings::m_strCreatePathBmp},
    {"SS", "Send Task To Brennic Controller", "_SS ", &CLangStrings::m_strSendTaskBmp},
    {"SSS", "Send Task To Brennic Controller", "_SS ", &CLangStrings::m_strCreatePathBmp},
};

struct PopupItemDef {
  const CString CLangStrings::*label;
  const char* macro;
};
// In the order of adding; each goes in at the top, so the menu reads the other way round.
const PopupItemDef kPopupItems[] = {
    {&CLangStrings::m_strMenuAbout, "VoskAbout "},
    {&CLangStrings::m_strMenuSendTask, "VoskSendTask "},
    {&CLangStrings::m_strMenuCreatePath, "_VoskCreatePath "},
};

// The group is released as soon as the collection has been fetched, since the collection carries
// its own reference. On true the caller must release pToolbars.
bool GetToolbars(IAcadToolbars*& pToolbars) {
  IAcadMenuGroup* pGroup = nullptr;
  if (!GetAcadMenuGroup(pGroup)) return false;
  HRESULT hr = pGroup->get_Toolbars(&pToolbars);
  pGroup->Release();
  return SUCCEEDED(hr) && pToolbars != nullptr;
}

bool GetPopupMenus(IAcadPopupMenus*& pMenus) {
  IAcadMenuGroup* pGroup = nullptr;
  if (!GetAcadMenuGroup(pGroup)) return false;
  HRESULT hr = pGroup->get_Menus(&pMenus);
  pGroup->Release();
  return SUCCEEDED(hr) && pMenus != nullptr;
}

// kFailed stays apart from kNotFound because a walk cut short proves nothing; treating it as
// absence could add a second "Brennic".
enum class Walk { kFound, kNotFound, kFailed };

// Walks the toolbars by index for one named "Brennic"; a found toolbar is handed out with its
// reference.
Walk FindBrennicToolbar(IAcadToolbars* pToolbars, IAcadToolbar*& pFound) {
  LONG n = 0;
  if (FAILED(pToolbars->get_Count(&n))) return Walk::kFailed;
  for (LONG i = 0; i < n; i++) {
    IAcadToolbar* pBar = nullptr;
    if (FAILED(pToolbars->Item(IndexVariant(i), &pBar)) || pBar == nullptr) return Walk::kFailed;
    // An unreadable name comes back as "" and does not match, so that toolbar is passed over
    // without failing the walk.
    if (SameName(NameOf(pBar, &IAcadToolbar::get_Name), "Brennic")) {
      pFound = pBar;
      return Walk::kFound;
    }
    pBar->Release();
  }
  return Walk::kNotFound;
}

// The same for the pop-up menus, by their names without mnemonic.
Walk FindBrennicPopup(IAcadPopupMenus* pMenus, IAcadPopupMenu*& pFound) {
  LONG n = 0;
  if (FAILED(pMenus->get_Count(&n))) return Walk::kFailed;
  for (LONG i = 0; i < n; i++) {
    IAcadPopupMenu* pMenu = nullptr;
    if (FAILED(pMenus->Item(IndexVariant(i), &pMenu)) || pMenu == nullptr) return Walk::kFailed;
    if (SameName(NameOf(pMenu, &IAcadPopupMenu::get_NameNoMnemonic), "Brennic")) {
      pFound = pMenu;
      return Walk::kFound;
    }
    pMenu->Release();
  }
  return Walk::kNotFound;
}

// The menu-bar place for the new pop-up: the index of the first pop-up whose name holds "Help"
// or "帮助", else the last index. False when a pop-up cannot be read.
bool HelpMenuPlace(IAcadPopupMenus* pMenus, LONG& nPlace) {
  LONG n = 0;
  if (FAILED(pMenus->get_Count(&n))) return false;
  // The fallback when no help menu turns up. With File, Edit, Help, Brennic the loop sets 2;
  // without Help, three pop-ups leave 2 from here, the last index.
  nPlace = n - 1;
  for (LONG i = 0; i < n; i++) {
    IAcadPopupMenu* pMenu = nullptr;
    if (FAILED(pMenus->Item(IndexVariant(i), &pMenu)) || pMenu == nullptr) return false;
    CString strName = NameOf(pMenu, &IAcadPopupMenu::get_NameNoMnemonic).c_str();
    pMenu->Release();
    // Find is case-sensitive, so "HELP" would not match. The first hit wins.
    if (strName.Find("Help") >= 0 || strName.Find("帮助") >= 0) {
      nPlace = i;
      break;
    }
  }
  return true;
}

}  // namespace

// Goes from the dispatch pointer to the application, its groups and the group named "Acad",
// releasing each step once the next is in hand. pGroup is set only on success; an item that cannot
// be read ends the search with false.
bool GetAcadMenuGroup(IAcadMenuGroup*& pGroup) {
  LPDISPATCH pDisp = nullptr;
  if (!GetAcadDispatch(pDisp)) return false;
  IAcadApplication* pApp = nullptr;
  HRESULT hr = pDisp->QueryInterface(IID_IAcadApplication, reinterpret_cast<void**>(&pApp));
  pDisp->Release();
  if (FAILED(hr) || pApp == nullptr) return false;
  IAcadMenuGroups* pGroups = nullptr;
  hr = pApp->get_MenuGroups(&pGroups);
  pApp->Release();
  if (FAILED(hr) || pGroups == nullptr) return false;

  bool bFound = false;
  LONG n = 0;
  if (SUCCEEDED(pGroups->get_Count(&n))) {
    for (LONG i = 0; i < n; i++) {
      IAcadMenuGroup* p = nullptr;
      if (FAILED(pGroups->Item(IndexVariant(i), &p)) || p == nullptr) break;
      if (SameName(NameOf(p, &IAcadMenuGroup::get_Name), "Acad")) {
        pGroup = p;
        bFound = true;
        break;
      }
      p->Release();
    }
  }
  pGroups->Release();
  return bFound;
}

void AddToolbar_Brennic() {
  IAcadToolbars* pToolbars = nullptr;
  if (!GetToolbars(pToolbars)) return;
  IAcadToolbar* pExisting = nullptr;
  Walk walk = FindBrennicToolbar(pToolbars, pExisting);
  // Covers both an existing toolbar and a failed walk; pExisting is null in the second case.
  if (walk != Walk::kNotFound) {
    if (pExisting) pExisting->Release();
    pToolbars->Release();
    return;
  }
  IAcadToolbar* pBar = nullptr;
  HRESULT hr = pToolbars->Add(WideArg("Brennic"), &pBar);
  pToolbars->Release();
  if (FAILED(hr) || pBar == nullptr) return;

  for (const ButtonDef& def : kToolbarButtons) {
    VARIANT flyout;
    VariantInit(&flyout);
    flyout.vt = VT_BOOL;
    // False asks for a plain button, not one that opens a flyout toolbar.
    flyout.boolVal = VARIANT_FALSE;
    IAcadToolbarItem* pButton = nullptr;
    // A button that cannot be added is skipped and the rest still go in, unlike the pop-up items
    // below, where the first failure ends the loop.
    if (FAILED(pBar->AddToolbarButton(IndexVariant(100), WideArg(def.name), WideArg(def.help), WideArg(def.macro), flyout,
                                      &pButton)) ||
        pButton == nullptr)
      continue;
    const CString& strBitmap = g_pLangStrings->*def.bitmap;
    // The same file serves as the small and the large icon.
    pButton->SetBitmaps(WideArg(strBitmap), WideArg(strBitmap));
    pButton->Release();
  }
  pBar->Dock(acToolbarDockLeft);
  pBar->Release();
}

void AddPopupMenu_Brennic() {
  IAcadPopupMenus* pMenus = nullptr;
  if (!GetPopupMenus(pMenus)) return;
  IAcadPopupMenu* pExisting = nullptr;
  Walk walk = FindBrennicPopup(pMenus, pExisting);
  if (walk != Walk::kNotFound) {
    if (pExisting) pExisting->Release();
    pMenus->Release();
    return;
  }
  IAcadPopupMenu* pPopup = nullptr;
  if (FAILED(pMenus->Add(WideArg("Brennic"), &pPopup)) || pPopup == nullptr) {
    pMenus->Release();
    return;
  }
  LONG nPlace = 0;
  // Runs after Add, so the count it works from is taken with the new pop-up already created.
  bool bPlaced = HelpMenuPlace(pMenus, nPlace);
  pMenus->Release();
  if (!bPlaced) {
    pPopup->Release();  // the pop-up stays in the group, off the menu bar
    return;
  }
  if (FAILED(pPopup->InsertInMenuBar(IndexVariant(nPlace)))) {
    pPopup->Release();
    return;
  }
  for (const PopupItemDef& def : kPopupItems) {
    IAcadPopupMenuItem* pItem = nullptr;
    // Index 0 puts each item above the earlier ones: About goes in first and ends at the bottom,
    // with Create Path on top.
    HRESULT hr = pPopup->AddMenuItem(IndexVariant(0), WideArg(g_pLangStrings->*def.label), WideArg(def.macro), &pItem);
    if (pItem) pItem->Release();
    if (FAILED(hr)) break;
  }
  pPopup->Release();
}

void ClearPopupMenu_Brennic() {
  IAcadPopupMenus* pMenus = nullptr;
  if (!GetPopupMenus(pMenus)) return;
  IAcadPopupMenu* pPopup = nullptr;
  if (FindBrennicPopup(pMenus, pPopup) != Walk::kFound) {
    pMenus->Release();
    return;
  }
  // Deletes the first item until none is left; a failing call stops the loop rather than
  // spinning on an item that will not go.
  LONG n = 0;
  // The count is read again on each turn because a deletion moves the next item to index 0.
  while (SUCCEEDED(pPopup->get_Count(&n)) && n > 0) {
    IAcadPopupMenuItem* pItem = nullptr;
    if (FAILED(pPopup->Item(IndexVariant(0), &pItem)) || pItem == nullptr) break;
    HRESULT hr = pItem->Delete();
    pItem->Release();
    if (FAILED(hr)) break;
  }
  pPopup->Release();
  pMenus->Release();
}

void DeleteToolbar_Brennic() {
  IAcadToolbars* pToolbars = nullptr;
  if (!GetToolbars(pToolbars)) return;
  IAcadToolbar* pBar = nullptr;
  if (FindBrennicToolbar(pToolbars, pBar) == Walk::kFound) {
    pBar->Delete();
    // Deleting the toolbar in the host does not give up this reference, so it is still released
    // here.
    pBar->Release();
  }
  pToolbars->Release();
}
