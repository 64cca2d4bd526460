// The template registry.
#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/TemplateCheck.h"

#include <algorithm>
#include <map>

namespace kes::ui {
namespace {
// The map is a local static, so it is built on the first call. A template registered during static
// initialization finds it ready, whatever order the source files are initialized in.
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

// Only the descriptor is copied; its items and strings stay where the caller keeps them.
// Registering an id again overwrites the entry in place, so a pointer obtained earlier then shows
// the new template.
void RegisterDialogTemplate(const DlgTemplate& t) { Registry()[t.id] = t; }

void RegisterDialogTemplates(const DlgTemplate* t, size_t count) {
  for (size_t i = 0; i < count; ++i) RegisterDialogTemplate(t[i]);
}

// The pointer leads into a map node, which does not move when further templates are registered.
const DlgTemplate* FindDialogTemplate(UINT id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : &it->second;
}

// The list comes in ascending id order, as the map keeps it.
std::vector<const DlgTemplate*> RegisteredDialogTemplates() {
  std::vector<const DlgTemplate*> all;
  for (const auto& [id, t] : Registry()) all.push_back(&t);
  return all;
}

// Gives one line of text for each control that leaves the dialog's area, and an empty string when
// all of them fit.
std::string ControlsOutsideDialog(const DlgTemplate& t) {
  std::string out;
  for (size_t i = 0; i < t.count; ++i) {
    const DlgItemTemplate& c = t.items[i];
    // An all-zero rectangle means the position is not known, so there is nothing to check.
    if (c.x == 0 && c.y == 0 && c.cx == 0 && c.cy == 0) continue;
    const bool combo = c.kind == DlgItemKind::DropList || c.kind == DlgItemKind::DropDown;
    // A combo box's height includes its dropped list, so at most the closed height counts towards
    // the bottom edge.
    const int right = c.x + c.cx, bottom = c.y + (combo ? std::min<int>(c.cy, kClosedComboHeight) : c.cy);
    std::string why;
    // The first reason found is the one reported. An edge is tested only when the dialog's size is
    // given: in a dialog 200 wide, x 150 with width 60 reaches 210 and is reported, while width 50
    // ends exactly at 200 and passes.
    if (c.x < 0 || c.y < 0) why = "starts outside";
    else if (t.cx > 0 && right > t.cx) why = "reaches x " + std::to_string(right) + " of " + std::to_string(t.cx);
    else if (t.cy > 0 && bottom > t.cy) why = "reaches y " + std::to_string(bottom) + " of " + std::to_string(t.cy);
    if (why.empty()) continue;
    out += "control " + std::to_string(c.id) + (c.caption ? std::string(" \"") + c.caption + "\"" : std::string()) + " at " +
           std::to_string(c.x) + "," + std::to_string(c.y) + " size " + std::to_string(c.cx) + "x" + std::to_string(c.cy) +
           " " + why + "\n";
  }
  return out;
}

const char* ClassOfKind(DlgItemKind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return k.className;
  // A kind without a row in the table becomes a static control.
  return "Static";
}

DWORD StyleOfItem(const DlgItemTemplate& item) {
  // A complete style is returned untouched, so WS_VISIBLE is not added to it: a control described
  // this way without that bit starts hidden.
  if (item.style & WS_CHILD) return item.style;
  DWORD base = 0;
  for (const auto& k : kKinds)
    if (k.kind == item.kind) base = k.style;
  // A kind's own low style bits give way to the ones the item names (e.g. ES_CENTER).
  return WS_CHILD | WS_VISIBLE | base | item.style;
}

}  // namespace kes::ui
