/*
 * Builds the window menu from the pop-ups of the automation model and turns a chosen item into
 * command-line input. HostBar caches the menu and rebuilds it when the contents differ. Item ids
 * and the macros list are filled in step, so an id leads straight to its macro, which MacroInputs
 * splits and the driver receives piece by piece.
 */
#include "platform/cad/ed/HostMenuBar.h"

#include <algorithm>
#include <memory>

#include "platform/cad/ed/AcadAutomation.h"
#include "platform/cad/ed/HostToolbars.h"
#include "platform/mfc/ui/Menu.h"
#include "platform/mfc/ui/X11Driver.h"

namespace kes::ed {
namespace {
// An item's id is this plus its index in macros: the third item that is no separator gets 1002.
constexpr UINT kFirstItemId = 1000;

// Order counts too: the same pop-ups in another sequence are a different bar.
bool SameBar(const std::vector<MenuBarPopup>& a, const std::vector<MenuBarPopup>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].items.size() != b[i].items.size()) return false;
    for (size_t j = 0; j < a[i].items.size(); ++j)
      if (a[i].items[j].label != b[i].items[j].label || a[i].items[j].macro != b[i].items[j].macro ||
          a[i].items[j].separator != b[i].items[j].separator)
        return false;
  }
  return true;
}

// The window menu made of the automation menu bar; made again when the bar changes.
struct HostBar {
  std::vector<MenuBarPopup> shown;
  std::unique_ptr<CMenu> menu;
  std::vector<std::string> macros;  // by item id less kFirstItemId

  HMENU Current() {
    SyncHostToolbars();
    std::vector<MenuBarPopup> now = MenuBarContents();
    // An unchanged bar keeps its handle. A rebuild replaces the CMenu that owns the old handle, so
    // callers should ask again rather than store it.
    if (menu && SameBar(now, shown)) return menu->m_hMenu;
    shown = now;
    macros.clear();
    menu = std::make_unique<CMenu>();
    menu->CreateMenu();
    for (const MenuBarPopup& p : shown) {
      // A pop-up with nothing to choose is not shown.
      if (std::none_of(p.items.begin(), p.items.end(), [](const MenuBarItem& it) { return !it.separator; })) continue;
      CMenu sub;
      sub.CreatePopupMenu();
      for (const MenuBarItem& it : p.items) {
        if (it.separator) {
          sub.AppendMenu(MF_SEPARATOR);
          continue;
        }
        // The id is taken before the macro is appended, so both refer to the same index.
        sub.AppendMenu(MF_STRING, kFirstItemId + macros.size(), it.label.c_str());
        macros.push_back(it.macro);
      }
      // Detach passes the handle to the parent menu; otherwise sub's destructor would destroy the
      // pop-up at the end of this pass.
      menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), p.name.c_str());
    }
    return menu->m_hMenu;
  }
};
}  // namespace

// For example, "^C^C_LINE 0,0 ;" gives Esc, the text "_LINE", the text "0,0" and, for the ';' with
// nothing before it, Enter.
std::vector<kes::ui::Input> MacroInputs(const std::string& macro) {
  std::vector<kes::ui::Input> out;
  size_t at = 0;
  if (macro.compare(0, 2, "^C") == 0) out.push_back({kes::ui::InputKind::Esc, {}});
  while (macro.compare(at, 2, "^C") == 0) at += 2;
  std::string text;
  bool any = false;  // some text since the last separator
  for (; at < macro.size(); ++at) {
    char ch = macro[at];
    if (ch == ' ' || ch == ';') {
      out.push_back(any ? kes::ui::Input{kes::ui::InputKind::Text, text} : kes::ui::Input{kes::ui::InputKind::Enter, {}});
      text.clear();
      any = false;
    } else {
      text += ch;
      any = true;
    }
  }
  if (any) out.push_back({kes::ui::InputKind::Text, text});
  return out;
}

void ShowHostMenuBar(kes::ui::X11Driver& desktop) {
  // Both callbacks share this object and keep it alive after the function returns. The driver is
  // held by plain pointer and must outlive them.
  auto bar = std::make_shared<HostBar>();
  kes::ui::X11Driver* d = &desktop;
  SyncHostToolbars();
  desktop.SetMenuBar([bar] { return bar->Current(); },
                     [bar, d](UINT id) {
                       // Ids outside the current macros are ignored.
                       if (id < kFirstItemId || id - kFirstItemId >= bar->macros.size()) return;
                       for (const kes::ui::Input& in : MacroInputs(bar->macros[id - kFirstItemId])) d->Submit(in);
                     });
}
}  // namespace kes::ed
