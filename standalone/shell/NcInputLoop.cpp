#include "standalone/shell/NcInputLoop.h"

#include "standalone/model/NcViewport.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcEditCommand.h"
#include "standalone/shell/NcView.h"

namespace {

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

void Key(CNcApp& app, UINT vk) {
  // As a key press reaches the focused window (the view when nothing has the focus) through the
  // message loop, where the application may re-address it.
  CWnd* target = CWnd::GetFocus();
  if (!target && app.view) target = app.view;
  HWND h = target ? target->m_hWnd : nullptr;
  for (UINT message : {(UINT)WM_KEYDOWN, (UINT)WM_KEYUP}) {
    MSG msg{h, message, vk, 1, 0, {0, 0}};
    if (!app.PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    kes::ui::PumpPostedMessages();
  }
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
        Key(app, in.key);
        break;
    }
  }
}
