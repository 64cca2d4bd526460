// Message maps: per class a table of (message, notification code, id range) -> handler. Each
// handler entry is a small function that calls the member with the message's arguments, so the
// member's signature is checked by the compiler.
#pragma once
#include "platform/mfc/ui/geometry.h"
#include "platform/mfc/ui/winuser.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CWnd;
class CScrollBar;

namespace kes::ui {
// The arguments a handler entry receives.
struct MsgArgs {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // The id that actually arrived. The range macros hand it to the member, which is how one handler
  // tells its items apart.
  UINT nCmdId;       // command or control id
  // ON_WM_CTLCOLOR also takes its third argument, the control type, from here.
  UINT nNotifyCode;  // notification code
  void* extra;       // CCmdUI* for update handlers
  // Handed to the member as it is. The member answers through this pointer, apart from the value
  // the entry itself returns.
  LRESULT* result;   // WM_NOTIFY result slot
};
CWnd* WndFromHandle(HWND hwnd);
CDC* DcFromHandle(HDC hdc);
}  // namespace kes::ui

// What the result means depends on the macro: entries for void members return 0, the others pass
// on what the member returned.
typedef LRESULT (*AFX_PMSG)(CCmdTarget* target, const kes::ui::MsgArgs& args);

// One row of a map. Command and notification rows use the code and the ids; rows for window
// messages leave all three 0.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  // Equal to nID when the row stands for a single id.
  UINT nLastID;
  // Null only in the closing row that END_MESSAGE_MAP adds.
  AFX_PMSG pfn;
};

// One class's table and the way to its base's. The rows carry no count, so a search has to stop at
// the row with the null handler.
struct AFX_MSGMAP {
  // A function and not a pointer to the map, because each map is a static local that is built when
  // its function is first called.
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Pseudo messages of map entries.
#define WM_CTLCOLOR 0x0019
// Added to the message number so that a control's own row cannot be mistaken for its parent's:
// WM_COMMAND, 0x0111, becomes 0xBD11.
#define WM_REFLECT_BASE 0xBC00
// BN_CLICKED is 0 in the Windows API too, so ON_BN_CLICKED and ON_COMMAND with the same id make
// rows with equal keys.
#define CN_COMMAND 0
// Update rows share message and id with the command rows; only this code keeps the two apart.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

#define afx_msg

// The static function gives the map of the class named, for the chain to the base; the virtual one
// gives the map of the object's real class. Members declared after this macro are protected until
// the next access specifier.
#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const AFX_MSGMAP* GetThisMessageMap();   \
  virtual const AFX_MSGMAP* GetMessageMap() const;

// Opens a function body and an array that END_MESSAGE_MAP closes, so the two must be used as a
// pair with only entry macros between them. The entries rely on the local name ThisClass defined
// here.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }     \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                     \
    typedef theClass ThisClass;                                                         \
    typedef baseClass TheBaseClass;                                                     \
    static_assert(sizeof(ThisClass*) != 0 && sizeof(TheBaseClass*) != 0);              \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The closing row is added here, so a map without entries is still valid. A base that declares no
// map of its own resolves to the one it inherits.
#define END_MESSAGE_MAP()                                                                     \
  {0, 0, 0, 0, nullptr}};                                                                     \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                         \
  }

// The lambda captures nothing, so it converts to a plain AFX_PMSG. It sits inside a member
// function of the class and may therefore call private and protected handlers. The static_cast is
// unchecked: the target must really be a ThisClass. Each body must return a value, and a comma
// outside parentheses would split the macro argument.
#define KES_ENTRY(msg, code, id, last, body) \
  {(UINT)(msg), (UINT)(code), (UINT)(id), (UINT)(last), [](CCmdTarget* t_, const kes::ui::MsgArgs& a_) -> LRESULT { \
     ThisClass* p_ = static_cast<ThisClass*>(t_); (void)p_; (void)a_; body }},

// Commands and control notifications (WM_COMMAND).
#define ON_COMMAND(id, fn) KES_ENTRY(WM_COMMAND, CN_COMMAND, id, id, p_->fn(); return 0;)
// With a range of 100 to 109, command 104 calls fn(104).
#define ON_COMMAND_RANGE(id, idLast, fn) KES_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, p_->fn(a_.nCmdId); return 0;)
// The member gets the id, and its result becomes the entry's result, where ON_COMMAND returns 0.
#define ON_COMMAND_EX(id, fn) KES_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return p_->fn(a_.nCmdId);)
#define ON_UPDATE_COMMAND_UI(id, fn) \
  KES_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, p_->fn(static_cast<CCmdUI*>(a_.extra)); return 0;)
// The id is not passed separately, so the member has only the CCmdUI to tell which item is asked
// about.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) \
  KES_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, p_->fn(static_cast<CCmdUI*>(a_.extra)); return 0;)
// The button, edit, combo box, list box and static macros below all expand to this one, so their
// members take no arguments.
#define ON_CONTROL(code, id, fn) KES_ENTRY(WM_COMMAND, code, id, id, p_->fn(); return 0;)
#define ON_CONTROL_RANGE(code, id, idLast, fn) KES_ENTRY(WM_COMMAND, code, id, idLast, p_->fn(a_.nCmdId); return 0;)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)

// Common-control notifications (WM_NOTIFY).
#define ON_NOTIFY(code, id, fn) \
  KES_ENTRY(WM_NOTIFY, code, id, id, p_->fn(reinterpret_cast<NMHDR*>(a_.lParam), a_.result); return 0;)
// The member takes the id first, before the header and the result pointer that ON_NOTIFY passes.
#define ON_NOTIFY_RANGE(code, id, idLast, fn) \
  KES_ENTRY(WM_NOTIFY, code, id, idLast, p_->fn(a_.nCmdId, reinterpret_cast<NMHDR*>(a_.lParam), a_.result); return 0;)
// Two answers leave the member: the value it returns, which the entry passes on, and the one it
// writes through the result pointer.
#define ON_NOTIFY_EX(code, id, fn) \
  KES_ENTRY(WM_NOTIFY, code, id, id, return p_->fn(a_.nCmdId, reinterpret_cast<NMHDR*>(a_.lParam), a_.result);)

// Notifications a control handles itself (reflected from its parent).
#define ON_NOTIFY_REFLECT(code, fn) \
  KES_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, p_->fn(reinterpret_cast<NMHDR*>(a_.lParam), a_.result); return 0;)
// The ids are 0 because the control handles its own notification and has no need to name itself.
#define ON_CONTROL_REFLECT(code, fn) KES_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, p_->fn(); return 0;)

// Any message with the raw parameters.
#define ON_MESSAGE(msg, fn) KES_ENTRY(msg, 0, 0, 0, return p_->fn(a_.wParam, a_.lParam);)
// The number is known only at run time and is copied into the table when the map is first asked
// for. The variable must hold its registered value by then; a later change is not seen.
#define ON_REGISTERED_MESSAGE(msgVar, fn) KES_ENTRY(msgVar, 0, 0, 0, return p_->fn(a_.wParam, a_.lParam);)

// Window messages with cracked parameters.
#define ON_WM_CREATE() KES_ENTRY(WM_CREATE, 0, 0, 0, return p_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(a_.lParam));)
#define ON_WM_DESTROY() KES_ENTRY(WM_DESTROY, 0, 0, 0, p_->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() KES_ENTRY(WM_NCDESTROY, 0, 0, 0, p_->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() KES_ENTRY(WM_CLOSE, 0, 0, 0, p_->OnClose(); return 0;)
#define ON_WM_PAINT() KES_ENTRY(WM_PAINT, 0, 0, 0, p_->OnPaint(); return 0;)
// The member's result is passed on; in the Windows API non-zero says that the background was
// erased.
#define ON_WM_ERASEBKGND() \
  KES_ENTRY(WM_ERASEBKGND, 0, 0, 0, return p_->OnEraseBkgnd(kes::ui::DcFromHandle(reinterpret_cast<HDC>(a_.wParam)));)
#define ON_WM_TIMER() KES_ENTRY(WM_TIMER, 0, 0, 0, p_->OnTimer(static_cast<UINT_PTR>(a_.wParam)); return 0;)
// Sizes are read as unsigned words, unlike the positions in ON_WM_MOVE.
#define ON_WM_SIZE() KES_ENTRY(WM_SIZE, 0, 0, 0, p_->OnSize((UINT)a_.wParam, LOWORD(a_.lParam), HIWORD(a_.lParam)); return 0;)
// Read as signed: a window at x = -8 arrives as 0xFFF8, which LOWORD would turn into 65528.
#define ON_WM_MOVE() KES_ENTRY(WM_MOVE, 0, 0, 0, p_->OnMove(GET_X_LPARAM(a_.lParam), GET_Y_LPARAM(a_.lParam)); return 0;)
#define ON_WM_SHOWWINDOW() KES_ENTRY(WM_SHOWWINDOW, 0, 0, 0, p_->OnShowWindow((BOOL)a_.wParam, (UINT)a_.lParam); return 0;)
#define ON_WM_SETFOCUS() KES_ENTRY(WM_SETFOCUS, 0, 0, 0, p_->OnSetFocus(kes::ui::WndFromHandle((HWND)a_.wParam)); return 0;)
// The argument is the window that gains the focus; in ON_WM_SETFOCUS it is the one that lost it.
#define ON_WM_KILLFOCUS() KES_ENTRY(WM_KILLFOCUS, 0, 0, 0, p_->OnKillFocus(kes::ui::WndFromHandle((HWND)a_.wParam)); return 0;)
#define ON_WM_CTLCOLOR()                                                                             \
  KES_ENTRY(WM_CTLCOLOR, 0, 0, 0,                                                                    \
            return (LRESULT)p_->OnCtlColor(kes::ui::DcFromHandle(reinterpret_cast<HDC>(a_.wParam)), \
                                           kes::ui::WndFromHandle((HWND)a_.lParam), a_.nNotifyCode);)
// The position travels in 16 bits, so 70000 would arrive as 4464. CScrollBar is only declared
// here, which rules out a static_cast; the reinterpret_cast leaves the address unchanged.
#define ON_WM_HSCROLL()                                                                                    \
  KES_ENTRY(WM_HSCROLL, 0, 0, 0,                                                                           \
            p_->OnHScroll(LOWORD(a_.wParam), HIWORD(a_.wParam),                                            \
                          reinterpret_cast<CScrollBar*>(kes::ui::WndFromHandle((HWND)a_.lParam))); return 0;)
#define ON_WM_VSCROLL()                                                                                    \
  KES_ENTRY(WM_VSCROLL, 0, 0, 0,                                                                           \
            p_->OnVScroll(LOWORD(a_.wParam), HIWORD(a_.wParam),                                            \
                          reinterpret_cast<CScrollBar*>(kes::ui::WndFromHandle((HWND)a_.lParam))); return 0;)
// Coordinates are signed, so a captured drag to the left of the client area gives a negative x.
// The first argument is wParam: key flags for client messages, the hit code for non-client ones.
#define KES_MOUSE_ENTRY(msg, fn) \
  KES_ENTRY(msg, 0, 0, 0, p_->fn((UINT)a_.wParam, CPoint(GET_X_LPARAM(a_.lParam), GET_Y_LPARAM(a_.lParam))); return 0;)
#define ON_WM_MOUSEMOVE() KES_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSEHOVER() KES_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() KES_ENTRY(WM_MOUSELEAVE, 0, 0, 0, p_->OnMouseLeave(); return 0;)
#define ON_WM_LBUTTONDOWN() KES_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() KES_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() KES_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
// Non-client clicks: the hit code and the point in screen coordinates.
#define ON_WM_NCLBUTTONDOWN() KES_MOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONDBLCLK() KES_MOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCLBUTTONUP() KES_MOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCMOUSEMOVE() KES_MOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
// The non-client area: its size (the client rectangle inside the window), hit tests at a screen
// point and its painting.
#define ON_WM_NCCALCSIZE() \
  KES_ENTRY(WM_NCCALCSIZE, 0, 0, 0, p_->OnNcCalcSize((BOOL)a_.wParam, reinterpret_cast<NCCALCSIZE_PARAMS*>(a_.lParam)); return 0;)
#define ON_WM_NCHITTEST() \
  KES_ENTRY(WM_NCHITTEST, 0, 0, 0, return p_->OnNcHitTest(CPoint(GET_X_LPARAM(a_.lParam), GET_Y_LPARAM(a_.lParam)));)
#define ON_WM_NCPAINT() KES_ENTRY(WM_NCPAINT, 0, 0, 0, p_->OnNcPaint(); return 0;)
#define ON_WM_RBUTTONDOWN() KES_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() KES_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() KES_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() KES_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() KES_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
// The high word is the signed wheel movement: 0xFF88 gives -120, where the word alone would read
// 65416. The point is in screen coordinates, unlike that of the button messages.
#define ON_WM_MOUSEWHEEL()                                                                      \
  KES_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                             \
            return p_->OnMouseWheel(LOWORD(a_.wParam), (short)HIWORD(a_.wParam),                \
                                    CPoint(GET_X_LPARAM(a_.lParam), GET_Y_LPARAM(a_.lParam)));)
// The low word of lParam is the repeat count and the high word the flags: 0x001E0001 gives 1 and
// 0x001E.
#define KES_KEY_ENTRY(msg, fn) \
  KES_ENTRY(msg, 0, 0, 0, p_->fn((UINT)a_.wParam, LOWORD(a_.lParam), HIWORD(a_.lParam)); return 0;)
#define ON_WM_KEYDOWN() KES_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() KES_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() KES_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() KES_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
// Windows uses the low four bits of this wParam itself, so a member compares the command after
// masking with 0xFFF0.
#define ON_WM_SYSCOMMAND() KES_ENTRY(WM_SYSCOMMAND, 0, 0, 0, p_->OnSysCommand((UINT)a_.wParam, a_.lParam); return 0;)
// The first argument is the control id; DrawPopupMenu sends 0 for menu items.
#define ON_WM_DRAWITEM() \
  KES_ENTRY(WM_DRAWITEM, 0, 0, 0, p_->OnDrawItem((int)a_.wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(a_.lParam)); return 0;)
// The member answers by writing into the structure, which the sender reads after the call returns.
#define ON_WM_MEASUREITEM() \
  KES_ENTRY(WM_MEASUREITEM, 0, 0, 0, p_->OnMeasureItem((int)a_.wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(a_.lParam)); return 0;)
#define ON_WM_CAPTURECHANGED() \
  KES_ENTRY(0x0215, 0, 0, 0, p_->OnCaptureChanged(kes::ui::WndFromHandle((HWND)a_.lParam)); return 0;)
// The low word is the hit code and the high word the mouse message, the way MouseAt packs them.
#define ON_WM_SETCURSOR() \
  KES_ENTRY(WM_SETCURSOR, 0, 0, 0, return p_->OnSetCursor(kes::ui::WndFromHandle((HWND)a_.wParam), LOWORD(a_.lParam), HIWORD(a_.lParam));)
