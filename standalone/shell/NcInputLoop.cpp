#include "standalone/shell/NcInputLoop.h"

#include <string>
#include <vector>

#include "standalone/model/NcViewport.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcEditCommand.h"
#include "standalone/shell/NcView.h"

namespace {

// The code points of UTF-8 text (a byte of no whole character stands for itself).
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    if (i + len > s.size()) len = 1;
    char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

LPARAM PixelParam(POINT p) { return MAKELPARAM((WORD)(short)p.x, (WORD)(short)p.y); }

// The view pixel of a world point.
bool PixelOf(CNcApp& app, double x, double y, POINT& px) {
  if (!app.view || !app.view->Viewport()) return false;
  app.view->Viewport()->WorldToScreen(CAcGePoint2d(x, y), px);
  return true;
}

void Mouse(CNcView* view, UINT message, UINT flags, POINT px) {
  view->SendMessage(message, flags, PixelParam(px));
  kes::ui::PumpPostedMessages();
}

void Key(CNcApp& app, const kes::ui::Input& in) {
  // As a key press reaches the focused window (the view when nothing has the focus) through the
  // message loop, where the application may re-address it, with Shift and Ctrl as they were too. The
  // characters the key made, when the driver tells them (the input method's text), follow its
  // key-down; otherwise the loop makes them of the key.
  bool shift = GetKeyState(VK_SHIFT) & 0x8000, ctrl = GetKeyState(VK_CONTROL) & 0x8000;
  SetKeyState(VK_SHIFT, shift || in.shift);
  SetKeyState(VK_CONTROL, ctrl || in.ctrl);
  CWnd* target = CWnd::GetFocus();
  if (!target && app.view) target = app.view;
  HWND h = target ? target->m_hWnd : nullptr;
  std::vector<MSG> messages;
  if (in.key) messages.push_back(MSG{h, WM_KEYDOWN, in.key, 1, 0, {0, 0}});
  bool taken = false;  // the application took the key-down itself (an accelerator)
  for (char32_t c : CodePoints(in.typed)) messages.push_back(MSG{h, WM_CHAR, (WPARAM)c, 1, 0, {0, 0}});
  if (in.key) messages.push_back(MSG{h, WM_KEYUP, in.key, 1, 0, {0, 0}});
  for (MSG& msg : messages) {
    if (msg.message == WM_CHAR && taken) continue;
    if (msg.message == WM_CHAR) msg.hwnd = h;  // where the key-down went, its characters go
    if (app.PreTranslateMessage(&msg)) {
      taken |= msg.message == WM_KEYDOWN;
    } else {
      if (in.typed.empty()) ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    if (msg.message == WM_KEYDOWN) h = msg.hwnd;
    kes::ui::PumpPostedMessages();
  }
  SetKeyState(VK_SHIFT, shift);
  SetKeyState(VK_CONTROL, ctrl);
}

void ViewMouse(CNcApp& app, const kes::ui::Input& in) {
  CNcView* view = app.view;
  POINT px = view->viewCursor.pixel;
  if ((in.hasPoint || in.mouse != kes::ui::MouseAction::Wheel) && !PixelOf(app, in.x, in.y, px)) return;
  switch (in.mouse) {
    case kes::ui::MouseAction::Move: Mouse(view, WM_MOUSEMOVE, 0, px); break;
    case kes::ui::MouseAction::Press: Mouse(view, WM_MOUSEMOVE, 0, px); Mouse(view, WM_LBUTTONDOWN, MK_LBUTTON, px); break;
    case kes::ui::MouseAction::Drag: Mouse(view, WM_MOUSEMOVE, MK_LBUTTON, px); break;
    case kes::ui::MouseAction::Release: Mouse(view, WM_MOUSEMOVE, MK_LBUTTON, px); Mouse(view, WM_LBUTTONUP, 0, px); break;
    case kes::ui::MouseAction::RightClick:
      Mouse(view, WM_MOUSEMOVE, 0, px);
      Mouse(view, WM_RBUTTONDOWN, MK_RBUTTON, px);
      if (app.view == view) Mouse(view, WM_RBUTTONUP, 0, px);
      break;
    case kes::ui::MouseAction::DoubleClick:
      Mouse(view, WM_MOUSEMOVE, 0, px);
      Mouse(view, WM_LBUTTONDOWN, MK_LBUTTON, px);
      Mouse(view, WM_LBUTTONUP, 0, px);
      Mouse(view, WM_LBUTTONDBLCLK, MK_LBUTTON, px);
      Mouse(view, WM_LBUTTONUP, 0, px);
      break;
    case kes::ui::MouseAction::Wheel: {
      if (in.hasPoint) Mouse(view, WM_MOUSEMOVE, 0, px);
      POINT screen = px;
      view->ClientToScreen(&screen);
      view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)in.delta), PixelParam(screen));
      kes::ui::PumpPostedMessages();
      break;
    }
  }
}

// A line typed into the command line and handed over with Enter, as a person types it.
void TypeLine(CNcApp& app, const std::string& text) {
  CNcEditCommand* edit = app.commandLine;
  if (!edit || !::IsWindow(edit->m_hWnd)) {
    app.OnCommandText(text.c_str());
    return;
  }
  edit->SetWindowText(text.c_str());
  edit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  kes::ui::PumpPostedMessages();
}

void Click(CNcApp& app, double x, double y) {
  POINT px{};
  if (!PixelOf(app, x, y, px)) return;
  Mouse(app.view, WM_MOUSEMOVE, 0, px);
  Mouse(app.view, WM_LBUTTONDOWN, MK_LBUTTON, px);
  if (app.view) Mouse(app.view, WM_LBUTTONUP, 0, px);
}

}  // namespace

void NcRunInput(CNcApp& app) {
  kes::ui::UiDriver& driver = kes::ui::Driver();
  for (;;) {
    kes::ui::PumpPostedMessages();
    if (kes::ui::QuitPosted()) return;
    // The prompt has been shown already: every prompt goes through the log to the driver's output.
    kes::ui::Input in = driver.NextInput("");
    switch (in.kind) {
      case kes::ui::InputKind::End:
        if (app.view && app.view->currentCommand) app.CancelCommand();
        return;
      case kes::ui::InputKind::Esc:
        app.CancelCommand();
        break;
      case kes::ui::InputKind::Enter:
        TypeLine(app, "");
        break;
      case kes::ui::InputKind::Text: {
        double x = 0, y = 0, z = 0;
        if (app.view && kes::ui::ParsePoint(in.text, x, y, z)) Click(app, x, y);
        else TypeLine(app, in.text);
        break;
      }
      case kes::ui::InputKind::Command: {
        CWnd* frame = app.m_pMainWnd;
        if (!frame) {
          driver.Refuse("there is no main window");
        } else if (!kes::ui::QueryCommandState(frame, (UINT)in.id)) {
          driver.Refuse("command " + std::to_string(in.id) + " is disabled");
        } else {
          frame->SendMessage(WM_COMMAND, MAKEWPARAM(in.id, 0), 0);
        }
        break;
      }
      case kes::ui::InputKind::Mouse:
        if (app.view) ViewMouse(app, in);
        else driver.Refuse("there is no view");
        break;
      case kes::ui::InputKind::Key:
        Key(app, in);
        break;
    }
  }
}
