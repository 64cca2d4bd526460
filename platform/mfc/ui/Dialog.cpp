// CDialog, the driver's view of an open dialog, message boxes and the file dialog.
#include "platform/mfc/ui/Dialog.h"

#include "platform/win/files.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/DialogKeys.h"
#include "platform/mfc/ui/TemplateCheck.h"
#include "platform/mfc/ui/ListCtrl.h"
#include "platform/mfc/ui/UiDriver.h"
#include "platform/mfc/ui/StandardTexts.h"
#include "platform/mfc/ui/WinApp.h"
#include "platform/mfc/ui/WindowData.h"

using kes::ui::Wd;
using kes::ui::WindowData;
using kes::ui::WndKind;

// Builds dialog windows from registered templates and lets the UI driver play the user's part on
// them through DialogAccessImpl. DoModal creates the window, sends WM_INITDIALOG, hands control to
// the driver and destroys the window afterwards, while Create registers a lasting access object
// and returns with the dialog still there. EndDialog connects the two sides: it records the result
// and the ended flag that DoModal and IsOpen read, and hides a modeless window. Controls are
// WindowData records looked up by handle, so handles are checked again after handlers have run.
// Message boxes and the file dialog skip the templates here: they fill in a request, and the
// driver returns the answer.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

namespace {

// What the UI driver sees of a modal dialog.
class DialogAccessImpl : public kes::ui::DialogAccess {
 public:
  explicit DialogAccessImpl(CDialog* dlg, bool modeless = false) : dlg_(dlg), modeless_(modeless) {}
  UINT TemplateId() const override { return dlg_->GetTemplateID(); }
  HWND Window() const override { return dlg_->m_hWnd; }
  std::string Caption() const override {
    WindowData* w = Wd(dlg_->m_hWnd);
    return w ? w->text : std::string();
  }
  // A modeless dialog is open while its window is shown (EndDialog hides it).
  bool IsOpen() const override {
    if (modeless_) return ::IsWindow(dlg_->m_hWnd) && ::IsWindowVisible(dlg_->m_hWnd);
    // EndDialog leaves a modal window in place, so the ended flag has to be tested as well as the
    // window.
    return !dlg_->IsEnded() && ::IsWindow(dlg_->m_hWnd);
  }
  // GetDefID follows the DM_GETDEFID layout, with the id in the low word and DC_HASDEFID in the
  // high word.
  int DefaultButton() const override { return (int)LOWORD(dlg_->GetDefID()); }
  std::vector<kes::ui::ControlInfo> Controls() const override;
  bool SetText(int id, const std::string& text, std::string* why) override {
    // Item runs first, so for an unknown id it has already written the reason to why when the null
    // handle is passed on.
    return After(kes::ui::UserSetText(Item(id, why), text, why));
  }
  bool Select(int id, int index, std::string* why) override {
    return After(kes::ui::UserSelect(Item(id, why), index, why));
  }
  bool SelectText(int id, const std::string& text, std::string* why) override {
    return After(kes::ui::UserSelectText(Item(id, why), text, why));
  }
  bool SetCheck(int id, bool checked, std::string* why) override {
    return After(kes::ui::UserSetCheck(Item(id, why), checked, why));
  }
  bool Click(int id, std::string* why) override {
    // These two ids are looked up with Find rather than Item, because a missing OK or Cancel
    // button is no error and must not fill in why.
    const HWND button = (id == IDOK || id == IDCANCEL) ? Find(id) : nullptr;
    if ((id == IDOK || id == IDCANCEL) && (!button || !::IsWindowVisible(button))) {
      // Enter and Esc reach the dialog as these commands even without such a button, or when
      // it is hidden (a hidden default button is how a dialog takes Enter).
      dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
      // True means that the command was delivered, not that the dialog closed: OnOK keeps it open
      // when UpdateData fails.
      return After(true);
    }
    return After(kes::ui::UserClick(Item(id, why), why));
  }
  // Goes straight to EndDialog, past OnOK and OnCancel, so no control contents are transferred or
  // validated.
  void ForceEnd(int result) override { dlg_->EndDialog(result); }

 private:
  HWND Item(int id, std::string* why) const {
    HWND h = Find(id);
    if (!h && why) *why = "dialog " + std::to_string(TemplateId()) + " has no control " + std::to_string(id);
    return h;
  }
  // A control of the dialog, else of the page it shows (a child dialog that is visible and
  // enabled, as a tab page in front is).
  HWND Find(int id) const {
    // The dialog's own control wins when a page has one with the same id.
    if (HWND h = ::GetDlgItem(dlg_->m_hWnd, id)) return h;
    for (HWND page : ShownPages())
      if (HWND h = ::GetDlgItem(page, id)) return h;
    return nullptr;
  }
  std::vector<HWND> ShownPages() const {
    std::vector<HWND> pages;
    WindowData* d = Wd(dlg_->m_hWnd);
    if (!d) return pages;
    for (HWND h : d->children) {
      WindowData* w = Wd(h);
      // Tests the page's own style bit rather than IsWindowVisible, so a page in front counts even
      // while the dialog around it is still hidden.
      if (w && w->className == "#32770" && (w->style & WS_VISIBLE) && ::IsWindowEnabled(h)) pages.push_back(h);
    }
    return pages;
  }
  // The action has already run when its result arrives here as the argument. Messages it posted
  // are then handled, even after a failure, so the driver next sees the dialog in its settled
  // state.
  static bool After(bool ok) {
    kes::ui::PumpPostedMessages();
    return ok;
  }
  CDialog* dlg_;
  bool modeless_;
};

// The driver's handles of the modeless dialogs, by dialog object.
std::map<const CDialog*, std::unique_ptr<DialogAccessImpl>>& ModelessAccess() {
  // The map owns the access objects, while the driver is given plain pointers to them. An entry
  // must therefore be removed through ForgetModeless.
  static std::map<const CDialog*, std::unique_ptr<DialogAccessImpl>> m;
  return m;
}

// Does nothing for a dialog that was never registered, so the destructor can call it for modal
// dialogs too.
void ForgetModeless(const CDialog* dlg) {
  auto it = ModelessAccess().find(dlg);
  if (it == ModelessAccess().end()) return;
  // Unregistering comes before the erase, which destroys the object the driver's pointer refers
  // to.
  kes::ui::UnregisterModelessDialog(it->second.get());
  ModelessAccess().erase(it);
}

std::string KindName(const WindowData& w) {
  // These bits are a button type only for the Button kind; the other cases ignore the value.
  UINT type = w.style & BS_TYPEMASK;
  switch (w.kind) {
    case WndKind::Button:
      if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) return "check";
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return "radio";
      if (type == BS_GROUPBOX) return "group";
      return "button";
    case WndKind::Edit: return "edit";
    case WndKind::Static: return "static";
    case WndKind::ComboBox: return "combo";
    case WndKind::ListBox: return "list";
    case WndKind::ListView: return "listview";
    case WndKind::TreeView: return "tree";
    case WndKind::Tab: return "tab";
    case WndKind::Spin: return "spin";
    case WndKind::Slider: return "slider";
    case WndKind::Progress: return "progress";
    default: return "window";
  }
}

// Takes a snapshot of the controls as plain values. A shown page appears twice over: as a child
// window of the dialog, and through its own controls appended at the end.
std::vector<kes::ui::ControlInfo> DialogAccessImpl::Controls() const {
  std::vector<kes::ui::ControlInfo> out;
  WindowData* d = Wd(dlg_->m_hWnd);
  if (!d) return out;
  // The dialog's own controls, then those of the page it shows.
  std::vector<HWND> all = d->children;
  for (HWND page : ShownPages())
    if (WindowData* p = Wd(page)) all.insert(all.end(), p->children.begin(), p->children.end());
  for (HWND h : all) {
    WindowData* w = Wd(h);
    if (!w) continue;
    kes::ui::ControlInfo c;
    // Ids are stored as 16 unsigned bits, and the cast restores the sign: a control created with
    // id -1 is held as 65535 and reported as -1 again.
    c.id = (int)(int16_t)w->id;
    c.kind = KindName(*w);
    c.caption = w->text;
    c.enabled = ::IsWindowEnabled(h);
    // This is the control's own style bit, so it stays true while a parent window is hidden.
    c.visible = (w->style & WS_VISIBLE) != 0;
    switch (w->kind) {
      case WndKind::Button:
        // Any check state other than zero and BST_CHECKED is reported as indeterminate. Push
        // buttons and group boxes get no value.
        if (c.kind == "check" || c.kind == "radio") c.value = w->check == BST_CHECKED ? "checked" : w->check ? "indeterminate" : "unchecked";
        break;
      case WndKind::Edit:
        c.secret = (w->style & ES_PASSWORD) != 0;
        // Six asterisks whatever the real length, even for an empty field, so neither the text nor
        // its length gets out.
        c.value = c.secret ? std::string(6, '*') : w->text;
        // The caption was filled from the same window text above and would otherwise still reveal
        // it.
        if (c.secret) c.caption = c.value;
        break;
      case WndKind::ComboBox: case WndKind::ListBox: case WndKind::Tab:
        for (auto& e : w->items) c.items.push_back(e.text);
        // A selection of -1, or one past the end of the items, gives an empty value instead of an
        // invalid access.
        c.value = w->curSel >= 0 && w->curSel < (int)w->items.size() ? w->items[w->curSel].text : std::string();
        // The low two bits hold the combo box type. Types other than the drop-down list have an
        // edit field, whose text may match no item, so that text is the value.
        if (w->kind == WndKind::ComboBox && (w->style & 0x3u) != CBS_DROPDOWNLIST) c.value = w->text;
        break;
      case WndKind::ListView:
        for (size_t i = 0; i < w->rows.size(); ++i) {
          std::string row;
          // Columns are joined into one string: the texts "A" and "10" give "A | 10".
          for (size_t k = 0; k < w->rows[i].texts.size(); ++k) row += (k ? " | " : "") + w->rows[i].texts[k];
          c.items.push_back(row);
          // The value lists the selected row numbers from zero; with the first and third rows
          // selected it is "0,2".
          if (w->rows[i].state & LVIS_SELECTED) c.value += (c.value.empty() ? "" : ",") + std::to_string(i);
        }
        break;
      case WndKind::TreeView: {
        std::vector<_TREEITEM*> all;
        kes::ui::Flatten(*w, w->roots, all);
        for (_TREEITEM* h : all) {
          // at() throws for an unknown item, so each item that Flatten returns must have its entry
          // in nodes.
          const auto& node = w->nodes.at(h);
          c.items.push_back(node.text);
          if (h == w->selectedNode) c.value = node.text;
        }
        break;
      }
      case WndKind::Spin: case WndKind::Slider: case WndKind::Progress: c.value = std::to_string(w->pos); break;
      default: break;
    }
    out.push_back(std::move(c));
  }
  return out;
}

// Controls without a known place are stacked: one row of 14 dialog units each. A combo box's
// window takes its closed height (the template's height is that of its open list), so that it
// covers nothing below it.
CRect ItemRect(const kes::ui::DlgItemTemplate& it, int index) {
  // The index counts all items of the template, placed ones included. Item 2 without a place gets
  // the top 7 + 28 = 35 and the bottom 47, which leaves 2 units before the next row.
  if (it.x == 0 && it.y == 0 && it.cx == 0 && it.cy == 0) return CRect(7, 7 + 14 * index, 7 + 150, 7 + 14 * index + 12);
  const bool combo = it.kind == kes::ui::DlgItemKind::DropList || it.kind == kes::ui::DlgItemKind::DropDown;
  return CRect(it.x, it.y, it.x + it.cx, it.y + (combo ? std::min<int>(it.cy, kes::ui::kClosedComboHeight) : it.cy));
}

// Converts the four edges rather than a position and a size, so rectangles that share an edge in
// dialog units still share it in pixels after rounding.
CRect ToPixels(CRect r) {
  return CRect(kes::ui::DluToPixels(r.left, true), kes::ui::DluToPixels(r.top, false),
               kes::ui::DluToPixels(r.right, true), kes::ui::DluToPixels(r.bottom, false));
}

}  // namespace

namespace kes::ui {
// Creates the child windows in template order under any parent window. The parent must exist
// already, and positions are relative to it.
void CreateTemplateControls(HWND parent, const DlgTemplate& t) {
  for (size_t i = 0; i < t.count; ++i) {
    const kes::ui::DlgItemTemplate& it = t.items[i];
    WindowData* c = kes::ui::NewWindow(kes::ui::ClassOfKind(it.kind), kes::ui::StyleOfItem(it), 0,
                                       it.caption ? it.caption : "", ToPixels(ItemRect(it, (int)i)), parent,
                                       (UINT)(uint16_t)it.id);
    // Of these kinds only an edit starts with the template's caption as its content; for the
    // others the caption is dropped, so that it isn't taken for window text.
    if (c->kind == WndKind::Edit || c->kind == WndKind::ListView || c->kind == WndKind::TreeView ||
        c->kind == WndKind::ListBox)
      c->text = it.caption && c->kind == WndKind::Edit ? it.caption : "";
    if (c->kind == WndKind::ComboBox) c->text.clear();
    if (it.items && (c->kind == WndKind::ComboBox || c->kind == WndKind::ListBox)) {
      std::string all = it.items;
      size_t start = 0;
      // The <= lets the last entry through even when it is empty: "A\nB" gives A and B, "A\n"
      // gives A and an empty entry, and an empty string gives one empty entry.
      while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        c->items.push_back({all.substr(start, end - start), 0, false});
        start = end + 1;
      }
      // The kind is tested too because style bits mean different things for each control class.
      // The stable sort keeps the template's order for entries that differ only in case.
      if ((c->style & CBS_SORT) && c->kind == WndKind::ComboBox)
        std::stable_sort(c->items.begin(), c->items.end(),
                         [](const auto& a, const auto& b) { return strcasecmp(a.text.c_str(), b.text.c_str()) < 0; });
    }
  }
}
}  // namespace kes::ui

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd),
      m_nIDTemplate(nIDTemplate) {}
// Takes the id from the low 16 bits of the pointer value, so the argument must come from
// MAKEINTRESOURCE; the text of a real template name is never read.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd),
      m_nIDTemplate((UINT)(reinterpret_cast<uintptr_t>(lpszTemplateName) & 0xFFFF)) {}
// The driver's handle goes first, so that the driver no longer refers to this dialog while its
// window is being destroyed.
CDialog::~CDialog() {
  ForgetModeless(this);
  if (m_hWnd) DestroyWindow();
}

// Creates the window and its controls but sends no WM_INITDIALOG; DoModal and Create do that once
// their own state is ready. An unregistered template is traced and gives FALSE, with no window
// made.
BOOL CDialog::CreateFromTemplate(HWND hParent) {
  const kes::ui::DlgTemplate* t = kes::ui::FindDialogTemplate(m_nIDTemplate);
  if (!t) {
    AfxTrace("dialog template %u is not registered\n", m_nIDTemplate);
    return FALSE;
  }
  CRect bounds(0, 0, t->cx, t->cy);
  if (t->cx == 0 || t->cy == 0) {
    // The rectangles come from ItemRect, so stacked controls and closed combo boxes count with the
    // place they will really take.
    for (size_t i = 0; i < t->count; ++i) bounds.UnionRect(&bounds, ItemRect(t->items[i], (int)i));
    bounds.InflateRect(0, 0, 7, 7);
  }
  CRect px = ToPixels(bounds);
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | t->style;
  // At the template's position (its top left) in the owner's client area.
  CPoint at = hParent && ::IsWindow(hParent) ? kes::ui::ClientOriginOnScreen(hParent) : CPoint(0, 0);
  WindowData* d = kes::ui::NewWindow("#32770", style, 0, t->caption ? t->caption : "",
                                     CRect(at.x, at.y, at.x + px.Width(), at.y + px.Height()), hParent, 0);
  // Ties the window to this object before any message is sent to it, so that messages reach this
  // dialog's handlers.
  d->permanent = this;
  m_hWnd = d->hwnd;
  kes::ui::CreateTemplateControls(m_hWnd, *t);
  return TRUE;
}

// Runs the dialog from creation to destruction and returns the value given to EndDialog, or -1
// when the window can't be created or nothing ended the dialog.
INT_PTR CDialog::DoModal() {
  HWND hParent = m_pParentWnd ? kes::ui::HwndOf(m_pParentWnd) : nullptr;
  if (!hParent && AfxGetMainWnd()) hParent = kes::ui::HwndOf(AfxGetMainWnd());
  // The state is reset on each run, so the same object can be shown again without seeing the last
  // run's end or result.
  m_bEnded = false;
  m_bModal = true;
  m_nModalResult = -1;
  // The control that has the focus gets it back when the dialog has gone.
  HWND focusBefore = ::GetFocus();
  if (!CreateFromTemplate(hParent)) return -1;
  // Kept apart from m_hWnd because a handler may destroy the window during the run; the later
  // checks and the final DestroyWindow need the original handle.
  HWND self = m_hWnd;
  CRect placed;
  GetWindowRect(&placed);
  SendMessage(WM_INITDIALOG, 0, 0);
  // A modal dialog that its initialisation left where the template put it is centred over its
  // owner, as one with DS_CENTER always is.
  CRect now;
  if (::IsWindow(self)) GetWindowRect(&now);
  // Only the top left corners are compared, so a dialog that merely changed its size in
  // OnInitDialog is still centred.
  if (!m_bEnded && ::IsWindow(self) && (now.TopLeft() == placed.TopLeft() || (GetStyle() & DS_CENTER))) CenterWindow();
  // OnInitDialog may already have called EndDialog; the dialog is then never shown and the driver
  // never sees it.
  if (!m_bEnded && ::IsWindow(self)) {
    ::ShowWindow(self, SW_SHOW);
    // Messages posted during initialisation are handled before the driver takes over. They may end
    // the dialog, hence the IsOpen test that follows.
    kes::ui::PumpPostedMessages();
    // Lives on the stack, so it is valid for the driver only until RunDialog returns.
    DialogAccessImpl access(this);
    if (access.IsOpen()) {
      kes::ui::Driver().RunDialog(access);
      kes::ui::NoteAnswer(m_nModalResult == IDCANCEL);
    }
  }
  int result = m_nModalResult;
  // EndDialog only sets flags for a modal dialog; the window is destroyed here, after the driver
  // and its handlers have returned.
  if (::IsWindow(self)) ::DestroyWindow(self);
  m_bModal = false;
  if (focusBefore && ::IsWindow(focusBefore) && ::GetFocus() != focusBefore) ::SetFocus(focusBefore);
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
  // A null parent keeps the one given to the constructor.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  m_bEnded = false;
  if (!CreateFromTemplate(kes::ui::HwndOf(m_pParentWnd))) return FALSE;
  // Drops the access object of an earlier Create on the same dialog. Otherwise the assignment
  // below would destroy it while the driver still had it registered.
  ForgetModeless(this);
  auto access = std::make_unique<DialogAccessImpl>(this, true);
  // Registered before WM_INITDIALOG, so the driver already knows the dialog when OnInitDialog
  // runs.
  kes::ui::RegisterModelessDialog(access.get());
  ModelessAccess()[this] = std::move(access);
  SendMessage(WM_INITDIALOG, 0, 0);
  // m_hWnd is tested again from here on because OnInitDialog may have destroyed the window.
  if (m_hWnd && (GetStyle() & DS_CENTER)) CenterWindow();
  const kes::ui::DlgTemplate* t = kes::ui::FindDialogTemplate(nIDTemplate);
  if (t && (t->style & WS_VISIBLE) && m_hWnd) ShowWindow(SW_SHOW);
  return m_hWnd != nullptr;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  return Create((UINT)(reinterpret_cast<uintptr_t>(lpszTemplateName) & 0xFFFF), pParentWnd);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  BOOL focusDefault = OnInitDialog();
  // FALSE from OnInitDialog means that it has set the focus itself, which must then be left alone.
  if (focusDefault && m_hWnd && !m_bEnded) {
    // The first tab stop, a radio group at its checked button (as Tab enters it).
    if (CWnd* first = GetNextDlgTabItem(nullptr)) FocusDlgItem(CWnd::FromHandle(kes::ui::IntoRadioGroup(first->m_hWnd)));
  }
  return focusDefault;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // When a control's content fails validation, the dialog stays open and no result is recorded.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Ends the dialog without destroying its window, so the handler that called this can go on using
// it. DoModal destroys a modal one later; a modeless one is hidden and lives until it is destroyed
// separately.
void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
  if (m_hWnd && !m_bModal) {
    ShowWindow(SW_HIDE);
  }
}

// The dialog gives a control the focus; an edit reached so has its whole text selected, so what
// is typed replaces it.
void CDialog::FocusDlgItem(CWnd* pWndCtrl) {
  if (!pWndCtrl) return;
  HWND h = pWndCtrl->m_hWnd;
  pWndCtrl->SetFocus();
  // SetFocus runs handlers that may destroy the control or move the focus on, so the record is
  // looked up afresh and the focus checked before selecting. The range 0 to -1 means the whole
  // text.
  if (WindowData* w = Wd(h); w && ::GetFocus() == h && kes::ui::IsEditField(*w)) ::SendMessage(h, EM_SETSEL, 0, -1);
}
void CDialog::NextDlgCtrl() const {
  if (CWnd* next = GetNextDlgTabItem(CWnd::GetFocus())) FocusDlgItem(next);
}
void CDialog::PrevDlgCtrl() const {
  if (CWnd* prev = GetNextDlgTabItem(CWnd::GetFocus(), TRUE)) FocusDlgItem(prev);
}
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) { FocusDlgItem(pWndCtrl); }

// Makes one push button the default and turns any other default back into a plain one. Check
// boxes, radio buttons and group boxes keep their type even if the id is theirs, and then no
// button is left as default.
void CDialog::SetDefID(UINT nID) {
  WindowData* d = Wd(m_hWnd);
  if (!d) return;
  for (HWND h : d->children) {
    WindowData* w = Wd(h);
    if (!w || w->kind != WndKind::Button) continue;
    UINT type = w->style & BS_TYPEMASK;
    if (type == BS_DEFPUSHBUTTON && w->id != nID) w->style = (w->style & ~BS_TYPEMASK) | BS_PUSHBUTTON;
    if (type == BS_PUSHBUTTON && w->id == nID) w->style = (w->style & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON;
  }
}

DWORD CDialog::GetDefID() const {
  WindowData* d = Wd(m_hWnd);
  if (d)
    for (HWND h : d->children)
      if (WindowData* w = Wd(h); w && w->kind == WndKind::Button && (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        return MAKELONG(w->id, 0x534B);  // DC_HASDEFID
  // Without a default button the answer is still IDOK, so Enter has a command to send.
  return MAKELONG(IDOK, 0x534B);
}

// ---------------------------------------------------------------------------------------------
// Message boxes

int MessageBox(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  kes::ui::MessageBoxRequest r;
  r.text = lpText ? lpText : "";
  // A null caption becomes "Error", as the Windows function does; an empty one stays empty.
  r.caption = lpCaption ? lpCaption : "Error";
  r.type = uType;
  return kes::ui::Driver().ShowMessageBox(r);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
  kes::ui::MessageBoxRequest r;
  r.text = lpszText ? lpszText : "";
  r.caption = AfxGetAppName() ? AfxGetAppName() : "";
  r.type = nType;
  return kes::ui::Driver().ShowMessageBox(r);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
  CString s;
  s.LoadString(nIDPrompt);
  return AfxMessageBox((LPCTSTR)s, nType);
}

// ---------------------------------------------------------------------------------------------
// CFileDialog

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD)
    : m_bOpenFileDialog(bOpenFileDialog) {
  // The base class is built without a template, so the parent is set here; it later owns the
  // overwrite question.
  m_pParentWnd = pParentWnd;
  if (lpszDefExt) m_strDefExt = lpszDefExt;
  if (lpszFilter) m_strFilter = lpszFilter;
  if (lpszFileName) {
    m_strInitialName = lpszFileName;
    std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
  }
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.Flags = dwFlags;
  // Points at the object's own buffer. A program may put its own buffer here before DoModal, which
  // then fills both.
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.lpstrFilter = m_strFilter;
  // Points into the member string, so m_strDefExt must not change while the structure is in use.
  m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : (LPCTSTR)m_strDefExt;
  m_ofn.nFilterIndex = 1;
}

INT_PTR CFileDialog::DoModal() {
  kes::ui::FileDialogRequest r;
  r.open = m_bOpenFileDialog != 0;
  // Name, extension and title are read from m_ofn at this point, so changes the program made after
  // construction count. The filter comes from m_strFilter instead.
  r.defaultExt = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : "";
  r.fileName = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
  r.filter = m_strFilter.GetString();
  r.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
  std::string path;
  for (;;) {
    if (!kes::ui::Driver().ShowFileDialog(r, path)) {
      kes::ui::NoteAnswer(true);
      // Cancelling leaves m_strPath and the name buffers untouched.
      return IDCANCEL;
    }
    kes::ui::NoteAnswer(false);
    // A name without an extension takes the default extension, as the common dialog does.
    size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Any dot in the name counts as an extension: with the default "ncp", "plan" becomes
    // "plan.ncp" but "plan.v2" stays. This comes before the overwrite check, so the question
    // concerns the file really written.
    if (!r.defaultExt.empty() && name.find('.') == std::string::npos) {
      path += "." + r.defaultExt;
      name += "." + r.defaultExt;
    }
    // Saving over a file asks first when the program wants it; No goes back to the dialog.
    DWORD attributes = r.open ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(path.c_str());
    if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT) || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
      break;
    CString question;
    question.Format(kes::ui::StandardText(kes::ui::StdText::ReplaceFile), name.c_str());
    if (::MessageBox(kes::ui::HwndOf(m_pParentWnd), question,
                     r.title.empty() ? kes::ui::StandardText(kes::ui::StdText::SaveAsTitle) : r.title.c_str(),
                     MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
      break;
    // The refused path, extension included, becomes the proposed name, and the again flag marks
    // the request as a repeat.
    r.fileName = path;
    r.again = true;
  }
  m_strPath = path.c_str();
  std::strncpy(m_szFileName, path.c_str(), sizeof m_szFileName - 1);
  // strncpy writes no terminator when the path fills the space, so it is set by hand and a long
  // path is cut.
  m_szFileName[sizeof m_szFileName - 1] = '\0';
  if (m_ofn.lpstrFile && m_ofn.lpstrFile != m_szFileName && m_ofn.nMaxFile > 0) {
    std::strncpy(m_ofn.lpstrFile, path.c_str(), m_ofn.nMaxFile - 1);
    m_ofn.lpstrFile[m_ofn.nMaxFile - 1] = '\0';
  }
  size_t slash = path.find_last_of("\\/");
  m_ofn.nFileOffset = (WORD)(slash == std::string::npos ? 0 : slash + 1);
  size_t dot = path.find_last_of('.');
  // A dot before the file name belongs to a folder. "C:\a\plan.ncp" has its name at 5 and its
  // extension at 10; "a.b/plan" has no extension, so the offset is the path's length, 8.
  m_ofn.nFileExtension = (WORD)(dot == std::string::npos || dot < m_ofn.nFileOffset ? path.size() : dot + 1);
  return IDOK;
}

CString CFileDialog::GetPathName() const { return m_strPath; }
CString CFileDialog::GetFileName() const {
  std::string p = m_strPath.GetString();
  size_t slash = p.find_last_of("\\/");
  return CString((slash == std::string::npos ? p : p.substr(slash + 1)).c_str());
}
// Takes what follows the last dot, without the dot: "plan.v2.ncp" gives "ncp".
CString CFileDialog::GetFileExt() const {
  std::string n = GetFileName().GetString();
  size_t dot = n.find_last_of('.');
  return CString(dot == std::string::npos ? "" : n.substr(dot + 1).c_str());
}
// Cuts at the last dot only, so "plan.v2.ncp" gives "plan.v2".
CString CFileDialog::GetFileTitle() const {
  std::string n = GetFileName().GetString();
  size_t dot = n.find_last_of('.');
  return CString((dot == std::string::npos ? n : n.substr(0, dot)).c_str());
}
// The separator is left off, so "C:\plan.ncp" gives "C:" and "/plan.ncp" gives an empty string,
// the same as a path without a folder.
CString CFileDialog::GetFolderPath() const {
  std::string p = m_strPath.GetString();
  size_t slash = p.find_last_of("\\/");
  return CString(slash == std::string::npos ? "" : p.substr(0, slash).c_str());
}
