// The template registry.
#include "platform/mfc/ui/DialogTemplate.h"

#include <map>

namespace kes::ui {
namespace {
std::map<UINT, DlgTemplate>& Registry() {
  static std::map<UINT, DlgTemplate> r;
  return r;
}

// Class name and the style a resource compiler gives each kind by default.
const struct {
  DlgItemKind kind;
  const char* className;
  DWORD style;
} kKinds[] = {
    {DlgItemKind::PushButton, "Button", BS_PUSHBUTTON | WS_TABSTOP},
    {DlgItemKind::DefPushButton, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {DlgItemKind::CheckBox, "Button", BS_CHECKBOX | WS_TABSTOP},
    {DlgItemKind::AutoCheckBox, "Button", BS_AUTOCHECKBOX | WS_TABSTOP},
    {DlgItemKind::RadioButton, "Button", BS_RADIOBUTTON},
    {DlgItemKind::AutoRadioButton, "Button", BS_AUTORADIOBUTTON},
    {DlgItemKind::GroupBox, "Button", BS_GROUPBOX},
    {DlgItemKind::Label, "Static", SS_LEFT | WS_GROUP},
    {DlgItemKind::LabelRight, "Static", SS_RIGHT | WS_GROUP},
    {DlgItemKind::LabelCenter, "Static", SS_CENTER | WS_GROUP},
    {DlgItemKind::Picture, "Static", SS_ETCHEDFRAME},
    {DlgItemKind::Edit, "Edit", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {DlgItemKind::DropList, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {DlgItemKind::DropDown, "ComboBox", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP},
    {DlgItemKind::ListBox, "ListBox", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {DlgItemKind::ListCtrl, "SysListView32", LVS_REPORT | WS_BORDER | WS_TABSTOP},
    {DlgItemKind::TreeCtrl, "SysTreeView32", TVS_HASBUTTONS | TVS_HASLINES | WS_BORDER | WS_TABSTOP},
    {DlgItemKind::TabCtrl, "SysTabControl32", WS_TABSTOP},
    {DlgItemKind::Spin, "msctls_updown32", UDS_ARROWKEYS},
    {DlgItemKind::Slider, "msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP},
    {DlgItemKind::Progress, "msctls_progress32", WS_BORDER},
    {DlgItemKind::RichEdit, "RichEdit20A", ES_MULTILINE | WS_BORDER | WS_TABSTOP},
};
}  // namespace

void RegisterDialogTemplate(const DlgTemplate& t) { Registry()[t.id] = t; }

void RegisterDialogTemplates(const DlgTemplate* t, size_t count) {
  for (size_t i = 0; i < count; ++i) RegisterDialogTemplate(t[i]);
}

const DlgTemplate* FindDialogTemplate(UINT id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : &it->second;
}

const char* ClassOfKind(DlgItemKind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return k.className;
  return "Static";
}

DWORD StyleOfItem(const DlgItemTemplate& item) {
  if (item.style & WS_CHILD) return item.style;
  DWORD base = 0;
  for (const auto& k : kKinds)
    if (k.kind == item.kind) base = k.style;
  // A kind's own low style bits give way to the ones the item names (e.g. ES_CENTER).
  return WS_CHILD | WS_VISIBLE | base | item.style;
}

}  // namespace kes::ui
