// CCmdTarget and CWnd: handles, message dispatch through the message maps, window state.
#include "platform/mfc/ui/Wnd.h"

#include <utility>
#include "platform/mfc/ui/Mouse.h"
#include "platform/mfc/ui/MouseTrack.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/mfc/ui/Gdi.h"
#include "platform/mfc/ui/ListCtrl.h"
#include "platform/mfc/ui/TreeCtrl.h"
#include "platform/mfc/ui/UiDriver.h"
#include "platform/mfc/ui/WindowData.h"

using kes::ui::Wd;
using kes::ui::WindowData;
using kes::ui::WndKind;

namespace kes::ui {
// Gives window handles their behaviour: creation, destruction, message dispatch and the state
// calls. A message goes from SendMessage through FromHandle to an object, then through
// AfxCallWndProc and WindowProc to OnWndMsg, which searches the message maps; what is not taken
// there ends in ClassProc through DefWindowProc. CWnd methods and plain functions work on the same
// WindowData, found by Wd, and share the focus, capture, active and lockout handles. A handler may
// destroy its window, so code that needs the WindowData after sending a message must look it up
// again.
void KillTimersOf(HWND hwnd);
CWnd* WndFromHandle(HWND hwnd) { return CWnd::FromHandle(hwnd); }
namespace {
HWND g_focus = nullptr;
HWND g_capture = nullptr;
HWND g_active = nullptr;
// While this names a window, OnCommand and OnNotify of that window swallow what its controls send.
// Commands without a control, such as those of menus and accelerators, still get through.
HWND g_lockout = nullptr;

// A wrapper of the class that fits the window's kind, so a cast of GetDlgItem's result to the
// control class is sound.
std::unique_ptr<CWnd> MakeWrapper(WndKind kind) {
  switch (kind) {
    case WndKind::Button: return std::make_unique<CButton>();
    case WndKind::Edit: return std::make_unique<CEdit>();
    case WndKind::Static: return std::make_unique<CStatic>();
    case WndKind::ComboBox: return std::make_unique<CComboBox>();
    case WndKind::ListBox: return std::make_unique<CListBox>();
    case WndKind::ListView: return std::make_unique<CListCtrl>();
    case WndKind::TreeView: return std::make_unique<CTreeCtrl>();
    case WndKind::Tab: return std::make_unique<CTabCtrl>();
    case WndKind::Spin: return std::make_unique<CSpinButtonCtrl>();
    case WndKind::Slider: return std::make_unique<CSliderCtrl>();
    case WndKind::Progress: return std::make_unique<CProgressCtrl>();
    case WndKind::ScrollBar: return std::make_unique<CScrollBar>();
    // Generic and Dialog windows both end here and get a plain CWnd.
    default: return std::make_unique<CWnd>();
  }
}

CPoint ScreenOrigin(HWND h) { return ClientOriginOnScreen(h); }

// The client size as WM_SIZE carries it.
LPARAM ClientSizeParam(const WindowData& w) {
  CRect c = ClientInWindow(w);
  return MAKELPARAM(c.Width(), c.Height());
}
}  // namespace

// Returns the handle set before, so that a caller can put it back afterwards and lockouts can
// nest. Null ends the lockout.
HWND LockoutNotifications(HWND hwnd) {
  HWND old = g_lockout;
  g_lockout = hwnd;
  return old;
}
}  // namespace kes::ui

// ---------------------------------------------------------------------------------------------
// CCmdTarget

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }
// The root of the map chain. The null handler in its only entry stops the entry loop of
// FindMessageEntry, and the null base function stops the walk from map to map.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

// Searches the most derived map first and each map from its top, so the first match wins and a
// derived class overrides its bases. The ID range is inclusive: an entry for 100 to 110 takes 100,
// 105 and 110. Entries that do not depend on an ID are looked up with 0.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
      if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
  }
  return nullptr;
}

// A found handler counts as having handled the command, whatever it returns; its result is not
// looked at.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, (UINT)nCode, nID);
  if (!e) return FALSE;
  if (pHandlerInfo) return TRUE;  // only asked whether a handler exists
  kes::ui::MsgArgs a{WM_COMMAND, MAKEWPARAM(nID, nCode), 0, nID, (UINT)nCode, pExtra, nullptr};
  e->pfn(this, a);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) kes::ui::NotePointerOver(hWnd);
  // Default passes on m_lastMsg. A handler that sends its own window another message overwrites
  // it, so the outer message is put back when the inner one ends; otherwise a later Default in the
  // outer handler would pass on the wrong message.
  MSG saved = pWnd->m_lastMsg;
  pWnd->m_lastMsg = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
  LRESULT r = pWnd->WindowProc(message, wParam, lParam);
  WindowData* w = Wd(hWnd);
  // The handler may have destroyed the window and deleted the object. The object is written to
  // only when a live window still points to it; OnNcDestroy cuts that link before PostNcDestroy
  // can delete the object.
  if (w && (w->permanent == pWnd || w->temporary.get() == pWnd)) pWnd->m_lastMsg = saved;
  return r;
}

// A window without an attached object gets its temporary wrapper here at the latest, so it too
// goes through the message maps. A handle that is not live gives 0.
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  CWnd* p = CWnd::FromHandle(hWnd);
  return p ? AfxCallWndProc(p, hWnd, Msg, wParam, lParam) : 0;
}

// ---------------------------------------------------------------------------------------------
// CWnd: handles and creation

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// Only the attached object takes its window down with it; a temporary wrapper or a detached object
// leaves the window alone. The derived parts are already gone at this point, so WM_DESTROY and
// WM_NCDESTROY reach only the handlers of CWnd. A derived class that needs them must call
// DestroyWindow earlier.
CWnd::~CWnd() {
  WindowData* w = Wd(m_hWnd);
  if (w && w->permanent == this) ::DestroyWindow(m_hWnd);
}

HWND CWnd::GetSafeHwnd() const {
  // The library allows a call on a null object; hide the pointer's origin from the optimiser.
  uintptr_t self = reinterpret_cast<uintptr_t>(this);
  // Without this the compiler may take "this" to be non-null, as the language allows, and drop the
  // test below.
  asm("" : "+r"(self));
  return self ? reinterpret_cast<const CWnd*>(self)->m_hWnd : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  WindowData* w = Wd(hWnd);
  return w ? w->permanent : nullptr;
}

// The attached object comes first. A temporary wrapper belongs to the WindowData and dies with it,
// so a pointer from here must not be kept beyond the window's life. It may also stop being the
// answer for a handle once an object is attached.
CWnd* CWnd::FromHandle(HWND hWnd) {
  WindowData* w = Wd(hWnd);
  if (!w) return nullptr;
  if (w->permanent) return w->permanent;
  if (!w->temporary) {
    w->temporary = kes::ui::MakeWrapper(w->kind);
    w->temporary->m_hWnd = hWnd;
  }
  return w->temporary.get();
}

// Fails for a handle that is not live and when this object already has a window; call Detach first
// in that case.
BOOL CWnd::Attach(HWND hWndNew) {
  WindowData* w = Wd(hWndNew);
  if (!w || m_hWnd) return FALSE;
  w->permanent = this;
  m_hWnd = hWndNew;
  return TRUE;
}

// The window lives on, and its messages then go to a temporary wrapper. The link in the window is
// cut only if it still points to this object.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (WindowData* w = Wd(h); w && w->permanent == this) w->permanent = nullptr;
  m_hWnd = nullptr;
  return h;
}

// PreSubclassWindow runs after the attachment, so an override can already use m_hWnd. No WM_CREATE
// is sent here, so set-up for subclassed controls belongs in that override.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND h = ::GetDlgItem(kes::ui::HwndOf(pParent), (int)nID);
  return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

// The Create and CreateEx variants all end here. The window is built from cs and not from the
// arguments, because PreCreateWindow may change the fields or refuse by returning FALSE. After
// that come PreSubclassWindow, the client area, WM_CREATE and WM_SIZE, in this order.
BOOL CWnd::CreateWindowState(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                             const RECT& rect, HWND hParent, UINT nID, LPVOID lpParam) {
  CREATESTRUCT cs{};
  cs.lpCreateParams = lpParam;
  // The control ID travels in the menu field and is turned back into a number for NewWindow, so
  // PreCreateWindow can change it there.
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<uintptr_t>(nID));
  cs.hwndParent = hParent;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.style = (LONG)dwStyle;
  cs.lpszName = lpszWindowName;
  cs.lpszClass = lpszClassName ? lpszClassName : "AfxWnd";
  cs.dwExStyle = dwExStyle;
  if (!PreCreateWindow(cs)) return FALSE;
  WindowData* w = kes::ui::NewWindow(cs.lpszClass ? cs.lpszClass : "AfxWnd", (DWORD)cs.style, cs.dwExStyle,
                                      cs.lpszName ? cs.lpszName : "",
                                      CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), cs.hwndParent,
                                      static_cast<UINT>(reinterpret_cast<uintptr_t>(cs.hMenu)));
  // The object is attached before the first message goes out. Otherwise FromHandle would make a
  // temporary wrapper, and the object's own handlers would miss the client area request and
  // WM_CREATE.
  w->permanent = this;
  m_hWnd = w->hwnd;
  PreSubclassWindow();
  kes::ui::RecalcNonClient(m_hWnd);
  // A WM_CREATE handler refuses the window by answering -1.
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  // A WM_CREATE handler can destroy the window and still not answer -1, hence the new lookup. The
  // result tests m_hWnd last because the WM_SIZE handler can do the same.
  if (WindowData* made = Wd(m_hWnd)) SendMessage(WM_SIZE, 0, kes::ui::ClientSizeParam(*made));
  return m_hWnd != nullptr;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void*) {
  // WS_CHILD is forced, so NewWindow records the given window as parent and not as owner.
  return CreateWindowState(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect,
                           kes::ui::HwndOf(pParentWnd), nID, nullptr);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateWindowState(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, kes::ui::HwndOf(pParentWnd),
                           nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  // Turns position and size into edges: x 10 with width 50 gives left 10 and right 60.
  return CreateWindowState(dwExStyle, lpszClassName, lpszWindowName, dwStyle, CRect(x, y, x + nWidth, y + nHeight),
                           hWndParent, static_cast<UINT>(reinterpret_cast<uintptr_t>(nIDorHMenu)), lpParam);
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

// Cuts the ties between object and window. PostNcDestroy must stay last, since an override may
// delete the object, and nothing here touches a member after it. It runs only for the attached
// object; a temporary wrapper belongs to the window's state.
void CWnd::OnNcDestroy() {
  kes::ui::KillTimersOf(m_hWnd);
  WindowData* w = Wd(m_hWnd);
  bool wasPermanent = w && w->permanent == this;
  if (w && wasPermanent) w->permanent = nullptr;
  m_hWnd = nullptr;
  if (wasPermanent) PostNcDestroy();
}

// Takes the window down from the outside in: WM_DESTROY arrives while the children still exist,
// WM_NCDESTROY after they are gone. The state is freed last, so both handlers can still read it.
BOOL DestroyWindow(HWND hWnd) {
  kes::ui::ForgetTracking(hWnd);
  WindowData* w = Wd(hWnd);
  if (!w || w->destroying) return FALSE;
  // Makes a second call for the same window, for example from its own WM_DESTROY handler, return
  // FALSE instead of starting over.
  w->destroying = true;
  // Done before any message is sent, while the parent links that IsChild follows are still whole.
  // The slots are emptied without WM_KILLFOCUS or WM_CAPTURECHANGED.
  for (HWND* slot : {&kes::ui::g_focus, &kes::ui::g_capture, &kes::ui::g_active})
    if (*slot && (*slot == hWnd || ::IsChild(hWnd, *slot))) *slot = nullptr;
  kes::ui::KillTimersOf(hWnd);
  ::SendMessage(hWnd, WM_DESTROY, 0, 0);
  if ((w = Wd(hWnd)) != nullptr) {
    // Iterates over a copy, because FreeWindow removes each child from w->children as it goes.
    std::vector<HWND> children = w->children;
    for (HWND c : children) ::DestroyWindow(c);
  }
  ::SendMessage(hWnd, WM_NCDESTROY, 0, 0);
  if ((w = Wd(hWnd)) != nullptr) {
    // OnNcDestroy has normally done this already. It is repeated for a class whose own
    // WM_NCDESTROY handler does not call the base, so that no object keeps the handle of a freed
    // window.
    if (w->temporary) w->temporary->m_hWnd = nullptr;
    if (w->permanent) w->permanent->m_hWnd = nullptr;
    kes::ui::FreeWindow(hWnd);
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// CWnd: messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// An entry in the map settles the message. A handler that also wants the built-in behaviour must
// call Default or DefWindowProc itself.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
  return r;
}

// Returns TRUE when the message was taken. Commands and notifications go through OnCommand and
// OnNotify because their map entries are found by code and ID; for other messages the message
// number alone decides.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT dummy = 0;
  if (!pResult) pResult = &dummy;
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam)) { *pResult = 1; return TRUE; }
    return FALSE;
  }
  if (message == WM_NOTIFY) {
    if (lParam && OnNotify(wParam, lParam, pResult)) return TRUE;
    return FALSE;
  }
  UINT mapMessage = message, ctlType = 0;
  // The control colour messages share a single map entry, WM_CTLCOLOR, and the control type is the
  // distance from the first of them. With the usual Windows values, WM_CTLCOLORSTATIC gives 0x138
  // - 0x132 = 6. The arguments still carry the original message.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    mapMessage = WM_CTLCOLOR;
    ctlType = message - WM_CTLCOLORMSGBOX;
  }
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(mapMessage, 0, 0);
  if (!e) return FALSE;
  kes::ui::MsgArgs a{message, wParam, lParam, 0, ctlType, nullptr, pResult};
  *pResult = e->pfn(this, a);
  return TRUE;
}

// Once OnNcDestroy has cleared m_hWnd there is no state left to work on, and the result is 0.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowData* w = Wd(m_hWnd);
  return w ? kes::ui::ClassProc(*w, message, wParam, lParam) : 0;
}

LRESULT CWnd::Default() { return DefWindowProc(m_lastMsg.message, m_lastMsg.wParam, m_lastMsg.lParam); }

// Runs on the control's object, when its parent offers it the control's own notification first.
// Reflected entries sit in the map under WM_REFLECT_BASE plus the message, matched by code. The ID
// searched for is 0, because a control class does not know which ID it will be given.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  UINT code = message == WM_NOTIFY ? reinterpret_cast<NMHDR*>(lParam)->code : HIWORD(wParam);
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_REFLECT_BASE + message, code, 0);
  if (!e) return FALSE;
  kes::ui::MsgArgs a{message, wParam, lParam, (UINT)GetDlgCtrlID(), code, nullptr, pResult};
  LRESULT r = e->pfn(this, a);
  // A WM_NOTIFY handler gets pResult in its arguments and answers there; only for WM_COMMAND does
  // the return value become the result.
  if (message == WM_COMMAND && pResult) *pResult = r;
  return TRUE;
}

// The low word of wParam is the ID and the high word the code: 0x03000069 is ID 105 with code
// 0x300. A command from a control is offered to the control's attached object first and goes on to
// this window's map only when not taken there.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  int nCode = HIWORD(wParam);
  HWND hCtl = reinterpret_cast<HWND>(lParam);
  if (hCtl) {
    if (kes::ui::g_lockout && kes::ui::g_lockout == m_hWnd) return TRUE;  // locked out: ignored
    LRESULT r = 0;
    if (CWnd* child = FromHandlePermanent(hCtl); child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, &r))
      return TRUE;
  } else if (nCode == 1) {
    nCode = 0;  // an accelerator's command (code 1, no control) is a command as a menu item's is
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Needs a non-null lParam, which OnWndMsg checks. The control's attached object is asked first,
// then this window's map by code and ID.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  NMHDR* h = reinterpret_cast<NMHDR*>(lParam);
  if (kes::ui::g_lockout && kes::ui::g_lockout == m_hWnd) return TRUE;  // locked out: ignored
  if (CWnd* child = FromHandlePermanent(h->hwndFrom); child && child != this &&
      child->OnChildNotify(WM_NOTIFY, h->idFrom, lParam, pResult))
    return TRUE;
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_NOTIFY, h->code, (UINT)h->idFrom);
  if (!e) return FALSE;
  kes::ui::MsgArgs a{WM_NOTIFY, h->idFrom, lParam, (UINT)h->idFrom, h->code, nullptr, pResult};
  // The return value is dropped: the handler answers through pResult, which WindowProc sets to 0
  // beforehand.
  e->pfn(this, a);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// CWnd: relations

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// Changes only the links between the windows. The rectangle keeps its numbers, which now count
// from the new parent's client area, and WS_CHILD stays as it was. The window joins the end of the
// new parent's children and so comes last in tab order. Null makes it top level.
CWnd* CWnd::SetParent(CWnd* pNew) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return nullptr;
  CWnd* old = GetParent();
  if (WindowData* p = Wd(w->parent)) std::erase(p->children, m_hWnd);
  w->parent = kes::ui::HwndOf(pNew);
  if (WindowData* p = Wd(w->parent)) p->children.push_back(m_hWnd);
  return old;
}
// The owner comes first and the parent is the fallback, the reverse of the order in GetParent.
CWnd* CWnd::GetOwner() const {
  WindowData* w = Wd(m_hWnd);
  return w ? FromHandle(w->owner ? w->owner : w->parent) : nullptr;
}
void CWnd::SetOwner(CWnd* pOwnerWnd) {
  if (WindowData* w = Wd(m_hWnd)) w->owner = kes::ui::HwndOf(pOwnerWnd);
}
// Follows parents only, not owners, so an owned dialog is its own top-level parent.
CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  while (WindowData* w = Wd(h)) {
    if (!w->parent) break;
    h = w->parent;
  }
  return FromHandle(h);
}
CWnd* CWnd::GetWindow(UINT nCmd) const {
  WindowData* w = Wd(m_hWnd);
  if (!w) return nullptr;
  if (nCmd == GW_CHILD) return w->children.empty() ? nullptr : FromHandle(w->children.front());
  if (nCmd == GW_OWNER) return FromHandle(w->owner);
  // The remaining commands ask for siblings, which are found through the parent; a top-level
  // window therefore gets null.
  WindowData* p = Wd(w->parent);
  if (!p) return nullptr;
  auto& c = p->children;
  size_t i = std::find(c.begin(), c.end(), m_hWnd) - c.begin();
  switch (nCmd) {
    case GW_HWNDFIRST: return FromHandle(c.front());
    case GW_HWNDLAST: return FromHandle(c.back());
    case GW_HWNDNEXT: return i + 1 < c.size() ? FromHandle(c[i + 1]) : nullptr;
    case GW_HWNDPREV: return i > 0 && i < c.size() ? FromHandle(c[i - 1]) : nullptr;
    default: return nullptr;
  }
}
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return 0;
  int old = (int)w->id;
  w->id = (UINT)nID;
  return old;
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  auto group = kes::ui::RadioGroupOf(kes::ui::HwndOf(pWndCtl));
  if (group.empty()) return pWndCtl;
  size_t i = std::find(group.begin(), group.end(), kes::ui::HwndOf(pWndCtl)) - group.begin();
  // A control outside its own group list leads to the first button of the group.
  if (i >= group.size()) return FromHandle(group.front());
  size_t n = group.size();
  // Wraps around at both ends. Adding n before taking 1 keeps the unsigned index from falling
  // below zero: with n = 3 and i = 0, going back gives (0 + 3 - 1) % 3 = 2.
  return FromHandle(group[bPrevious ? (i + n - 1) % n : (i + 1) % n]);
}
// Considers direct children only, in creation order, that are tab stops, visible and enabled by
// their own style bits. The search wraps around. When pWndCtl is null or not among them, it starts
// at the first one, or at the last when going back.
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  WindowData* w = Wd(m_hWnd);
  if (!w || w->children.empty()) return nullptr;
  std::vector<HWND> tabs;
  for (HWND c : w->children)
    if (WindowData* cw = Wd(c); cw && (cw->style & WS_TABSTOP) && (cw->style & WS_VISIBLE) && !(cw->style & WS_DISABLED))
      tabs.push_back(c);
  if (tabs.empty()) return nullptr;
  size_t i = std::find(tabs.begin(), tabs.end(), kes::ui::HwndOf(pWndCtl)) - tabs.begin();
  size_t n = tabs.size();
  if (i >= n) return FromHandle(bPrevious ? tabs.back() : tabs.front());
  return FromHandle(tabs[bPrevious ? (i + n - 1) % n : (i + 1) % n]);
}
BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, kes::ui::HwndOf(pWnd)); }
// No window is disabled here, so *pWndTop is set to null whenever it is asked for, and the caller
// has nothing to enable again.
CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop) const {
  if (pWndTop) *pWndTop = nullptr;
  if (pParent) return pParent->GetTopLevelParent();
  return AfxGetMainWnd();
}

// ---------------------------------------------------------------------------------------------
// CWnd: state

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(kes::ui::g_focus); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(kes::ui::g_active); }
// Only records the handle and returns the window that was active before; no activation message is
// sent.
CWnd* CWnd::SetActiveWindow() {
  HWND old = kes::ui::g_active;
  kes::ui::g_active = m_hWnd;
  return FromHandle(old);
}
BOOL CWnd::SetForegroundWindow() { SetActiveWindow(); return TRUE; }
CWnd* CWnd::GetForegroundWindow() { return GetActiveWindow(); }
CWnd* CWnd::SetCapture() {
  HWND old = kes::ui::g_capture;
  kes::ui::g_capture = m_hWnd;
  return FromHandle(old);
}
CWnd* CWnd::GetCapture() { return FromHandle(kes::ui::g_capture); }
BOOL ReleaseCapture() {
  // The slot is emptied before the message goes out, so the handler already sees no capture, and a
  // ReleaseCapture called from inside it sends nothing more.
  HWND old = std::exchange(kes::ui::g_capture, nullptr);
  if (old && ::IsWindow(old)) ::SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}
DWORD CWnd::GetStyle() const { WindowData* w = Wd(m_hWnd); return w ? w->style : 0; }
DWORD CWnd::GetExStyle() const { WindowData* w = Wd(m_hWnd); return w ? w->exStyle : 0; }
// Removes first and adds second, so a bit named in both ends up set: style 5, remove 1, add 2
// gives 6. FALSE also means that nothing changed, and then no repaint is asked for.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return FALSE;
  DWORD n = (w->style & ~dwRemove) | dwAdd;
  if (n == w->style) return FALSE;
  w->style = n;
  w->invalid = true;
  return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return FALSE;
  DWORD n = (w->exStyle & ~dwRemove) | dwAdd;
  if (n == w->exStyle) return FALSE;
  w->exStyle = n;
  return TRUE;
}
// Without redraw the window and its children keep the picture they have; turned on again, the
// window is painted anew.
void CWnd::SetRedraw(BOOL bRedraw) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return;
  w->redrawOff = !bRedraw;
  if (bRedraw) w->invalid = true;
}
// The object keeps the pointer and GetFont returns it, so the CFont must outlive its use here. The
// window itself stores only the font's handle.
void CWnd::SetFont(CFont* pFont, BOOL) {
  m_pFont = pFont;
  if (WindowData* w = Wd(m_hWnd)) w->font = pFont ? pFont->m_hObject : nullptr;
}
CFont* CWnd::GetFont() const {
  WindowData* w = Wd(m_hWnd);
  if (m_pFont) return m_pFont;
  if (w && w->font) return CFont::FromHandle(w->font);
  return CFont::FromHandle(nullptr);
}

// ---------------------------------------------------------------------------------------------
// CWnd: text

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  kes::ui::WindowData* w = kes::ui::Wd(m_hWnd);
  if (!w) return nullptr;
  HICON& slot = bBigIcon ? w->bigIcon : w->smallIcon;
  HICON old = slot;
  slot = hIcon;
  return old;
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
  const kes::ui::WindowData* w = kes::ui::Wd(m_hWnd);
  return w ? (bBigIcon ? w->bigIcon : w->smallIcon) : nullptr;
}
int CWnd::GetWindowText(LPTSTR buf, int nMaxCount) const { return ::GetWindowText(m_hWnd, buf, nMaxCount); }
void CWnd::GetWindowText(CString& rString) const {
  int n = GetWindowTextLength();
  // One more than the length, for the terminating zero. ReleaseBuffer then takes the length from
  // the text actually written.
  char* p = rString.GetBuffer(n + 1);
  ::GetWindowText(m_hWnd, p, n + 1);
  rString.ReleaseBuffer();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetWindowText(::GetDlgItem(m_hWnd, nID), lpszString); }
int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
  return ::GetWindowText(::GetDlgItem(m_hWnd, nID), lpStr, nMaxCount);
}
int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // Emptied first, so a control that does not exist gives an empty string and length 0.
  rString.Empty();
  if (CWnd* c = GetDlgItem(nID)) c->GetWindowText(rString);
  return rString.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  char buf[32];
  if (bSigned) std::snprintf(buf, sizeof buf, "%d", (int)nValue);
  else std::snprintf(buf, sizeof buf, "%u", nValue);
  SetDlgItemText(nID, buf);
}
// A result of 0 can be a real value or a failure; only *lpTrans tells them apart. Digits are read
// up to the first other character: "12abc" gives 12, "abc" fails. A signed "-5" comes back as
// 0xFFFFFFFB, to be cast to int by the caller.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  if (lpTrans) *lpTrans = FALSE;
  CString s;
  if (!::GetDlgItem(m_hWnd, nID)) return 0;
  GetDlgItemText(nID, s);
  const char* p = s;
  while (*p == ' ' || *p == '\t') ++p;
  if (!bSigned && *p == '-') return 0;
  char* end = nullptr;
  long long v = std::strtoll(p, &end, 10);
  if (end == p) return 0;
  // strtoll stops at the 64-bit limits when the text is too long, and those lie outside both
  // 32-bit ranges, so such numbers fail here as well.
  if (bSigned ? (v < INT32_MIN || v > INT32_MAX) : (v < 0 || v > (long long)UINT32_MAX)) return 0;
  if (lpTrans) *lpTrans = TRUE;
  return static_cast<UINT>(v);
}

// ---------------------------------------------------------------------------------------------
// CWnd: buttons

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0); }
// Both ends belong to the range, and IDs without a control are skipped. For 10 to 12 with 11
// chosen, the buttons get 0, 1, 0. A chosen ID outside the range unchecks them all.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (HWND h = ::GetDlgItem(m_hWnd, id)) ::SendMessage(h, BM_SETCHECK, id == nIDCheckButton, 0);
}
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return (UINT)SendDlgItemMessage(nIDButton, BM_GETCHECK, 0, 0); }
// Any state other than 0 counts as checked, and the first such ID wins. 0 means none.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (IsDlgButtonChecked(id)) return id;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// CWnd: position and painting

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return;
  // Both comparisons need the old rectangle, so they come before it is overwritten. With neither a
  // new size nor a new position, no message is sent.
  bool sized = w->rect.Width() != nWidth || w->rect.Height() != nHeight;
  bool moved = w->rect.left != x || w->rect.top != y;
  w->rect = CRect(x, y, x + nWidth, y + nHeight);
  if (sized) {
    w->invalid = true;
    kes::ui::RecalcNonClient(m_hWnd);
    // Asking for the client area sends the window a message, and its handler may have destroyed
    // the window.
    if (!(w = Wd(m_hWnd))) return;
    SendMessage(WM_SIZE, 0, kes::ui::ClientSizeParam(*w));
  }
  if (moved) SendMessage(WM_MOVE, 0, MAKELPARAM(x, y));
}
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint) { MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint); }
// The window to insert after is ignored, so the order of siblings stays as it is. Position and
// size go through MoveWindow, which sends WM_SIZE and WM_MOVE only for real changes; showing or
// hiding comes last.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return FALSE;
  CRect r = w->rect;
  if (!(nFlags & SWP_NOMOVE)) r.MoveToXY(x, y);
  // Comes after the move, because the right and bottom edges are counted from the new corner:
  // 10..60 moved to 30 is 30..80, and cx 40 then makes it 30..70.
  if (!(nFlags & SWP_NOSIZE)) { r.right = r.left + cx; r.bottom = r.top + cy; }
  MoveWindow(&r);
  if ((nFlags & SWP_FRAMECHANGED) && (w = Wd(m_hWnd))) {
    // The window asks for its client area again; a new client size is told as a size change.
    CRect before = kes::ui::ClientInWindow(*w);
    kes::ui::RecalcNonClient(m_hWnd);
    if (!(w = Wd(m_hWnd))) return FALSE;
    w->invalid = true;
    if (kes::ui::ClientInWindow(*w).Size() != before.Size()) SendMessage(WM_SIZE, 0, kes::ui::ClientSizeParam(*w));
  }
  if (nFlags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
  if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT p) const {
  CPoint o = kes::ui::ScreenOrigin(m_hWnd);
  p->x += o.x; p->y += o.y;
}
void CWnd::ClientToScreen(LPRECT r) const {
  CPoint o = kes::ui::ScreenOrigin(m_hWnd);
  ((CRect*)r)->OffsetRect(o);
}
void CWnd::ScreenToClient(LPPOINT p) const {
  CPoint o = kes::ui::ScreenOrigin(m_hWnd);
  p->x -= o.x; p->y -= o.y;
}
void CWnd::ScreenToClient(LPRECT r) const {
  CPoint o = kes::ui::ScreenOrigin(m_hWnd);
  ((CRect*)r)->OffsetRect(-o.x, -o.y);
}
// Goes by way of screen coordinates; a null target leaves them there. With client origins at
// (100,50) and (130,70), the point (40,30) becomes (140,80) and then (10,10).
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT r) const {
  ClientToScreen(r);
  if (pwndTo) pwndTo->ScreenToClient(r);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT p, UINT n) const {
  for (UINT i = 0; i < n; ++i) {
    ClientToScreen(&p[i]);
    if (pwndTo) pwndTo->ScreenToClient(&p[i]);
  }
}
// Centres the window over its owner (a child over its parent), or over the alternate owner;
// kept from running off the top or left of the screen. Without an owner it stays.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  WindowData* w = Wd(m_hWnd);
  if (!w) return;
  HWND over = pAlternateOwner ? pAlternateOwner->m_hWnd : w->parent ? w->parent : w->owner;
  if (!over || !::IsWindow(over)) return;
  CRect area, own;
  ::GetWindowRect(over, &area);
  GetWindowRect(&own);
  // Half the difference in size goes on each side: over a window at 100 with width 400, one of
  // width 200 lands at 100 + 100 = 200. A window larger than the area may come out negative and is
  // held at 0.
  CPoint at(std::max(0, static_cast<int>(area.left + (area.Width() - own.Width()) / 2)),
            std::max(0, static_cast<int>(area.top + (area.Height() - own.Height()) / 2)));
  // A child's position counts from its parent's client area, so the screen point is converted
  // back. The limit at 0 was applied on the screen, which means the converted numbers may still be
  // negative.
  if (w->parent) {
    CPoint o = kes::ui::ScreenOrigin(w->parent);
    at.Offset(-o.x, -o.y);
  }
  SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
// The rectangle is ignored: there is one flag per window, so the whole window counts as painted.
void CWnd::ValidateRect(LPCRECT) {
  if (WindowData* w = Wd(m_hWnd)) w->invalid = false;
}
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
// Invalidates before updating, since UpdateWindow paints only an invalid window. With both flags
// set, the painting happens inside this call.
BOOL CWnd::RedrawWindow(LPCRECT, void*, UINT flags) {
  if (flags & RDW_INVALIDATE) Invalidate();
  if (flags & RDW_UPDATENOW) UpdateWindow();
  return TRUE;
}
// The caller owns the new object and must hand it to ReleaseDC, which deletes it.
CDC* CWnd::GetDC() { return new CClientDC(this); }
CDC* CWnd::GetWindowDC() { return new CWindowDC(this); }
int CWnd::ReleaseDC(CDC* pDC) {
  delete pDC;
  return 1;
}
void CWnd::MapDialogRect(LPRECT r) const {
  r->left = kes::ui::DluToPixels(r->left, true); r->right = kes::ui::DluToPixels(r->right, true);
  r->top = kes::ui::DluToPixels(r->top, false); r->bottom = kes::ui::DluToPixels(r->bottom, false);
}

// ---------------------------------------------------------------------------------------------
// CWnd: timers and message boxes

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

// ---------------------------------------------------------------------------------------------
// Plain API

BOOL IsWindow(HWND hWnd) { return Wd(hWnd) != nullptr; }
// Walks up from hWnd, so descendants at any depth count, but a window is not its own child. The
// test for null keeps a top-level window, whose parent is null, from matching a null hParent.
BOOL IsChild(HWND hParent, HWND hWnd) {
  for (WindowData* w = Wd(hWnd); w; w = Wd(w->parent))
    if (w->parent == hParent && hParent) return TRUE;
  return FALSE;
}
// The window's own bit is not enough: one hidden ancestor makes everything below it invisible.
BOOL IsWindowVisible(HWND hWnd) {
  WindowData* w = Wd(hWnd);
  if (!w) return FALSE;
  for (; w; w = Wd(w->parent))
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}
// Looks only at the window's own bit; unlike in IsWindowVisible, a disabled parent makes no
// difference.
BOOL IsWindowEnabled(HWND hWnd) {
  WindowData* w = Wd(hWnd);
  return w && !(w->style & WS_DISABLED);
}
// Returns whether the window was disabled before the call, not whether the call worked.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  WindowData* w = Wd(hWnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (bEnable) w->style &= ~WS_DISABLED;
  else w->style |= WS_DISABLED;
  // Already in the wanted state. For an enabled window and bEnable 1 this compares 0 with 0, so
  // there is neither a repaint nor a WM_ENABLE.
  if (wasDisabled == (BOOL)!bEnable) return wasDisabled;
  w->invalid = true;
  ::SendMessage(hWnd, WM_ENABLE, bEnable ? 1 : 0, 0);
  return wasDisabled;
}
// Every command except SW_HIDE makes the window visible, minimizing included. Minimized and
// maximized exclude each other, so setting one bit clears the other. Returns whether the window
// was visible before.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  WindowData* w = Wd(hWnd);
  if (!w) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  bool show = nCmdShow != SW_HIDE;
  if (show) w->style |= WS_VISIBLE;
  else w->style &= ~WS_VISIBLE;
  if (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMINNOACTIVE)
    w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
  else if (nCmdShow == SW_MAXIMIZE)  // SW_SHOWMAXIMIZED has the same value
    w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
  else if (nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL)
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  // Sent only when the visibility changes; going from normal to maximized does not send it.
  if (wasVisible != (BOOL)show) ::SendMessage(hWnd, WM_SHOWWINDOW, show, 0);
  return wasVisible;
}
BOOL IsIconic(HWND hWnd) {
  WindowData* w = Wd(hWnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}
// Falls back to the owner for a window without a parent, so a top-level dialog names its owner
// here. IsChild does not follow that link.
HWND GetParent(HWND hWnd) {
  WindowData* w = Wd(hWnd);
  return w ? (w->parent ? w->parent : w->owner) : nullptr;
}
// Searches direct children only. When several share an ID, the first in the list wins.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  WindowData* w = Wd(hDlg);
  if (!w) return nullptr;
  for (HWND c : w->children)
    if (WindowData* cw = Wd(c); cw && (int)cw->id == nIDDlgItem) return c;
  return nullptr;
}
int GetDlgCtrlID(HWND hWnd) {
  WindowData* w = Wd(hWnd);
  return w ? (int)w->id : 0;
}
// Null takes the focus away from every window. A handle that is not live changes nothing, and
// neither does the window that has the focus already.
HWND SetFocus(HWND hWnd) {
  HWND old = kes::ui::g_focus;
  if (old == hWnd || (hWnd && !Wd(hWnd))) return old;
  // Set before either message, so handlers that ask for the focus see the new window.
  kes::ui::g_focus = hWnd;
  if (Wd(old)) ::SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere; the window is then not told that
  // it has it.
  if (hWnd && kes::ui::g_focus == hWnd) ::SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}
HWND GetFocus() { return kes::ui::g_focus; }
BOOL SetWindowText(HWND hWnd, LPCSTR lpString) {
  // The text travels as a message, so a class can handle WM_SETTEXT itself. Null is sent as an
  // empty string.
  return Wd(hWnd) ? (BOOL)::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")) : FALSE;
}
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (!lpString || nMaxCount <= 0) return 0;
  // Leaves a valid empty string even when the window is not live or its handler writes nothing.
  lpString[0] = '\0';
  return Wd(hWnd) ? (int)::SendMessage(hWnd, WM_GETTEXT, (WPARAM)nMaxCount, reinterpret_cast<LPARAM>(lpString)) : 0;
}
int GetWindowTextLength(HWND hWnd) { return Wd(hWnd) ? (int)::SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0) : 0; }
// The rectangle is ignored and the whole window marked. Nothing is painted here; that waits for
// UpdateWindow or another paint.
BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) {
  WindowData* w = Wd(hWnd);
  if (!w) return FALSE;
  w->invalid = true;
  return TRUE;
}
BOOL UpdateWindow(HWND hWnd) {
  WindowData* w = Wd(hWnd);
  if (!w) return FALSE;
  if (w->invalid) ::SendMessage(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}
BOOL GetClientRect(HWND hWnd, LPRECT r) {
  WindowData* w = Wd(hWnd);
  if (!w) return FALSE;
  // ClientInWindow counts from the window's corner; callers get only the size, with the origin at
  // 0,0.
  CRect c = kes::ui::ClientInWindow(*w);
  *r = CRect(0, 0, c.Width(), c.Height());
  return TRUE;
}
BOOL GetWindowRect(HWND hWnd, LPRECT r) {
  WindowData* w = Wd(hWnd);
  if (!w) return FALSE;
  // The stored rectangle counts from the parent's client area, so the parent's origin is added and
  // not the window's own.
  CPoint o = kes::ui::ScreenOrigin(w->parent);
  *r = w->rect;
  ((CRect*)r)->OffsetRect(o);
  return TRUE;
}
LONG GetWindowLong(HWND hWnd, int nIndex) {
  WindowData* w = Wd(hWnd);
  if (!w) return 0;
  switch (nIndex) {
    case GWL_STYLE: return (LONG)w->style;
    case GWL_EXSTYLE: return (LONG)w->exStyle;
    case GWL_ID: return (LONG)w->id;
    default: return 0;
  }
}
// Writes the value as given, without a message or a repaint, so a caller who changes the look must
// invalidate the window. An index other than these three changes nothing and returns 0.
LONG SetWindowLong(HWND hWnd, int nIndex, LONG v) {
  WindowData* w = Wd(hWnd);
  if (!w) return 0;
  LONG old = GetWindowLong(hWnd, nIndex);
  if (nIndex == GWL_STYLE) w->style = (DWORD)v;
  else if (nIndex == GWL_EXSTYLE) w->exStyle = (DWORD)v;
  else if (nIndex == GWL_ID) w->id = (UINT)v;
  return old;
}
HWND GetDesktopWindow() { return nullptr; }

int kes::ui::DluToPixels(int v, bool horizontal) {
  // Dialog base units of the 8-point dialog font: 6 x 13 pixels per 4 x 8 dialog units.
  int num = horizontal ? 6 : 13, den = horizontal ? 4 : 8;
  // Multiplied in 64 bits, so a large v cannot overflow.
  int64_t p = (int64_t)v * num;
  // Adding half the divisor rounds to the nearest pixel, with halves going away from zero.
  // Horizontally, 3 units give 18, then (18 + 2) / 4 = 5, and -3 gives -5. Vertically, 5 units
  // give 65, then (65 + 4) / 8 = 8.
  return (int)((p >= 0 ? p + den / 2 : p - den / 2) / den);
}
