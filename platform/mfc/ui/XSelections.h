// The clipboard on an X display: the CLIPBOARD and PRIMARY selections, held through a hidden
// window of the program's own and asked of their owners when another program holds them. Only
// the desktop driver and its tests include this (it pulls in the X headers).
#pragma once
#include <X11/Xlib.h>

#include <string>

#include "platform/mfc/ui/Clipboard.h"

namespace kes::ui {

class XSelections : public ClipboardBackend {
 public:
  // How long another program has to hand its selection over.
  static constexpr int kFetchMs = 2000;

  explicit XSelections(Display* dpy);
  ~XSelections() override;
  XSelections(const XSelections&) = delete;
  XSelections& operator=(const XSelections&) = delete;

  void Own(ClipboardKind kind, const std::string& text) override;
  bool Fetch(ClipboardKind kind, std::string& text) override;
  // Answers another program's request for a selection held here and forgets one taken by
  // another; true when the event was for the selections' window.
  bool Handle(const XEvent& ev);
  Window window() const { return win_; }

 private:
  Atom AtomOf(ClipboardKind kind) const { return kind == ClipboardKind::Primary ? primary_ : clipboard_; }
  std::string& Held(ClipboardKind kind) { return held_[kind == ClipboardKind::Primary ? 1 : 0]; }
  void Answer(const XSelectionRequestEvent& r);
  bool Receive(Atom type, std::string& text);

  Display* dpy_;
  Window win_ = 0;
  Atom primary_ = 0, clipboard_ = 0, utf8_ = 0, string_ = 0, text_ = 0, targets_ = 0, incr_ = 0, property_ = 0;
  std::string held_[2];
};

}  // namespace kes::ui
