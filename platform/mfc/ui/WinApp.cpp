// CWinApp, the posted-message queue and the message loop.
#include "platform/mfc/ui/WinApp.h"

#include <deque>
#include "platform/mfc/ui/DocView.h"
#include "platform/mfc/ui/PictureSteps.h"
#include "platform/mfc/ui/UiDriver.h"
#include "platform/mfc/ui/WindowData.h"

namespace {
// Runs the application's message loop over one in-process queue. Posted messages join the back,
// and each one taken is offered to PreTranslateMessage before it is translated and dispatched. Two
// paths drain the queue: Run takes WM_QUIT off and finishes with ExitInstance, while
// PumpPostedMessages stops in front of WM_QUIT so that QuitPosted can still find it. Constructing
// a CWinApp makes it the one the Afx accessors use. A key-state table, set through SetKeyState,
// decides which character a key-down produces.
CWinApp* g_app = nullptr;
std::deque<MSG> g_queue;
}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  if (lpszAppName) {
    m_strAppName = lpszAppName;
    // Points into m_strAppName's buffer, so it must be set again whenever that string changes.
    m_pszAppName = m_strAppName;
  }
  g_app = this;
}

CWinApp::~CWinApp() {
  // A later CWinApp may have taken over as current; destroying the older one must not clear it.
  if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
LPCTSTR AfxGetAppName() { return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : ""; }
HINSTANCE AfxGetInstanceHandle() { return g_app ? g_app->m_hInstance : nullptr; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  // From the message's window up its parents; stops after the main window.
  HWND stop = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
  for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
    // Handles with no permanent CWnd are passed over and the climb goes on to their parent.
    if (CWnd* w = CWnd::FromHandlePermanent(h); w && w->PreTranslateMessage(pMsg)) return TRUE;
    // Tested after the offer, so the main window itself gets its turn. Without a main window the
    // climb runs to the topmost parent.
    if (h == stop) break;
  }
  return FALSE;
}

BOOL CWinApp::PumpMessage() {
  MSG msg;
  if (!::GetMessage(&msg, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  return TRUE;
}

int CWinApp::Run() {
  LONG idle = 0;
  for (;;) {
    if (g_queue.empty()) {
      // OnIdle gets 0, 1, 2 and so on while it keeps returning TRUE. The queue is looked at again
      // after each call, since idle work may post; a FALSE with the queue empty ends the loop.
      if (OnIdle(idle++)) continue;
      break;
    }
    idle = 0;
    if (!PumpMessage()) break;  // WM_QUIT
  }
  return ExitInstance();
}

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // A null window is accepted and makes a message with no target, which DispatchMessage later
  // drops unless a PreTranslateMessage uses it.
  if (hWnd && !IsWindow(hWnd)) return FALSE;
  g_queue.push_back(MSG{hWnd, Msg, wParam, lParam, (DWORD)kes::ui::ClockNow(), {0, 0}});
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  // Joins the back of the queue, so messages posted earlier are still handled before the loop
  // ends.
  g_queue.push_back(MSG{nullptr, WM_QUIT, (WPARAM)nExitCode, 0, 0, {0, 0}});
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
    if (hWnd && it->hwnd != hWnd) continue;
    // Both limits zero means no range filter; otherwise both ends are inclusive.
    if ((wMsgFilterMin || wMsgFilterMax) && (it->message < wMsgFilterMin || it->message > wMsgFilterMax)) continue;
    *lpMsg = *it;
    // Erasing invalidates the iterator, so the function has to return without advancing it.
    if (wRemoveMsg & PM_REMOVE) g_queue.erase(it);
    return TRUE;
  }
  return FALSE;
}

// Headless: returns FALSE at WM_QUIT and also when the queue is empty (nothing will arrive).
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (!PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE)) {
    *lpMsg = MSG{};
    // This WM_QUIT is made up and its wParam is 0; it does not mean that PostQuitMessage was
    // called.
    lpMsg->message = WM_QUIT;
    return FALSE;
  }
  return lpMsg->message != WM_QUIT;
}

namespace {
// The character a key produces, or 0.
UINT CharOfKey(UINT vk) {
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // Ctrl with a letter gives its control character (Ctrl+A 1 ... Ctrl+Z 26), as edit fields
  // take select-all and the clipboard's keys.
  if ((GetKeyState(VK_CONTROL) & 0x8000) && vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
  if (vk >= '0' && vk <= '9') return vk;
  // Letter key codes equal the capital letters, so 'A' (65) without Shift becomes 65 + 32 = 97,
  // 'a'.
  if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk + ('a' - 'A');
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + (vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return 8;
    case VK_ESCAPE: return 27;
    case VK_TAB: return '\t';
    case VK_OEM_PERIOD: case VK_DECIMAL: return '.';
    case VK_OEM_MINUS: case VK_SUBTRACT: return '-';
    case VK_OEM_COMMA: return ',';
    case VK_ADD: return '+';
    case VK_MULTIPLY: return '*';
    case VK_DIVIDE: return '/';
    default: return 0;
  }
}
}  // namespace

// Key-down becomes a character message that is handled right after it.
BOOL TranslateMessage(const MSG* lpMsg) {
  if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN) return FALSE;
  UINT ch = CharOfKey((UINT)lpMsg->wParam);
  if (!ch) return FALSE;
  MSG c = *lpMsg;
  c.message = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  c.wParam = ch;
  // Goes to the front so that the character comes before keys already waiting: key-downs for A and
  // B are handled as down A, char a, down B, char b.
  g_queue.push_front(c);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* lpMsg) {
  if (!lpMsg->hwnd) return 0;
  return ::SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

namespace kes::ui {
int PumpPostedMessages() {
  int n = 0;
  while (!g_queue.empty() && g_queue.front().message != WM_QUIT) {
    // Copied and removed before handling, because a handler may post messages or pump the queue
    // itself.
    MSG msg = g_queue.front();
    g_queue.pop_front();
    bool handled = g_app ? g_app->PreTranslateMessage(&msg) : false;
    if (!g_app) {
      // With no application object the same climb is done here, up to the topmost parent.
      for (HWND h = msg.hwnd; h && !handled; h = ::GetParent(h))
        if (CWnd* w = CWnd::FromHandlePermanent(h); w && w->PreTranslateMessage(&msg)) handled = true;
    }
    if (!handled) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    // Characters made by TranslateMessage are counted too, so one translated key-down adds 2.
    ++n;
  }
  return n;
}

bool QuitPosted(int* exitCode) {
  // Only looks: the message stays queued, and the first WM_QUIT supplies the exit code.
  for (const MSG& m : g_queue)
    if (m.message == WM_QUIT) {
      if (exitCode) *exitCode = (int)m.wParam;
      return true;
    }
  return false;
}
}  // namespace kes::ui

// ---- Keyboard state and system colours ----
namespace {
bool g_keys[256] = {};
}
// Only the high "down" bit is ever reported; the low toggle bit stays 0. Codes outside 0 to 255
// read as up.
SHORT GetKeyState(int nVirtKey) { return nVirtKey >= 0 && nVirtKey < 256 && g_keys[nVirtKey] ? (SHORT)0x8000 : 0; }
SHORT GetAsyncKeyState(int vKey) { return GetKeyState(vKey); }
void SetKeyState(int nVirtKey, bool bDown) {
  if (nVirtKey >= 0 && nVirtKey < 256) g_keys[nVirtKey] = bDown;
}
void SetKeyStateForTest(int nVirtKey, bool bDown) { SetKeyState(nVirtKey, bDown); }

DWORD GetSysColor(int nIndex) {
  // Fixed colours, independent of the machine's theme. Indexes not listed get the light grey at
  // the end.
  switch (nIndex) {
    case COLOR_WINDOW: case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: case COLOR_MENUTEXT: case COLOR_BTNTEXT: case COLOR_CAPTIONTEXT: case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    default: return RGB(240, 240, 240);
  }
}

HICON CWinApp::LoadIcon(UINT nIDResource) const { return kes::ui::LoadRegisteredIcon(nIDResource); }
