/*
 * Keeps clipboard text in held_ and exchanges it with other programs through X selections, with
 * one unmapped window acting as both owner and requestor. Own stores the text and claims the
 * selection; later requests arrive as events, which the event loop must pass to Handle so that
 * Answer can serve them. Fetch returns the held text when this window is the owner, and otherwise
 * asks the owner and waits for Receive to read the reply from a property of the window. While it
 * waits it still serves incoming requests.
 */
#include "platform/mfc/ui/XSelections.h"

#include <poll.h>
#include <X11/Xatom.h>

#include <chrono>

#include "platform/win/codec.h"

namespace kes::ui {
namespace {
// UTF-8 text as Latin-1 (STRING); characters beyond it become '?'.
std::string Latin1Of(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c & 0xC0) == 0xC0) {
      // The lead byte tells how many bytes follow and which of its bits count. For C3 A9, more is
      // 1, the mask 0x1F leaves 3, and (3 << 6) | 0x29 gives 0xE9. E2 82 AC gives 0x20AC, which is
      // past 0xFF and becomes '?'. A stray continuation byte matches neither branch and is
      // dropped.
      unsigned cp = 0;
      int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      cp = c & (0x3F >> more);
      // The size check ends a sequence that is cut off at the end of the text.
      for (int k = 0; k < more && i + 1 < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
      out += cp < 0x100 ? static_cast<char>(cp) : '?';
    }
  }
  return out;
}

std::string Utf8OfLatin1(const std::string& latin1) {
  std::string out;
  // Latin-1 bytes equal their code points; the unsigned cast keeps 0x80 and above from turning
  // negative.
  for (char ch : latin1) AppendUtf8(out, static_cast<unsigned char>(ch));
  return out;
}
}  // namespace

XSelections::XSelections(Display* dpy) : dpy_(dpy) {
  int screen = DefaultScreen(dpy_);
  XSetWindowAttributes a{};
  // An InputOnly window shows nothing, yet it can own selections and carry properties. It requires
  // border width and depth 0.
  win_ = XCreateWindow(dpy_, RootWindow(dpy_, screen), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent, 0, &a);
  XSelectInput(dpy_, win_, PropertyChangeMask);
  primary_ = XA_PRIMARY;
  clipboard_ = XInternAtom(dpy_, "CLIPBOARD", False);
  utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
  string_ = XA_STRING;
  text_ = XInternAtom(dpy_, "TEXT", False);
  targets_ = XInternAtom(dpy_, "TARGETS", False);
  incr_ = XInternAtom(dpy_, "INCR", False);
  property_ = XInternAtom(dpy_, "KES_SELECTION", False);
}

XSelections::~XSelections() {
  // Another backend may have been installed since, so only this one is withdrawn, before its
  // window goes.
  if (CurrentClipboardBackend() == this) SetClipboardBackend(nullptr);
  if (win_) XDestroyWindow(dpy_, win_);
}

void XSelections::Own(ClipboardKind kind, const std::string& text) {
  // The text is stored before the claim, so a request that follows at once finds it.
  Held(kind) = text;
  XSetSelectionOwner(dpy_, AtomOf(kind), win_, CurrentTime);
  XFlush(dpy_);
}

// Blocks for up to kFetchMs for each type tried. Only a refusal leads on to the next type; a
// timeout gives up at once.
bool XSelections::Fetch(ClipboardKind kind, std::string& text) {
  Atom sel = AtomOf(kind);
  Window owner = XGetSelectionOwner(dpy_, sel);
  if (owner == win_) {
    text = Held(kind);
    return true;
  }
  if (owner == 0) return false;
  // Asked as UTF-8 first, as Latin-1 when the owner has no UTF-8.
  for (Atom type : {utf8_, string_}) {
    // Removes what an earlier transfer may have left, so that it cannot be taken for the new
    // answer.
    XDeleteProperty(dpy_, win_, property_);
    XConvertSelection(dpy_, sel, type, property_, win_, CurrentTime);
    XFlush(dpy_);
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFetchMs);
    for (;;) {
      XEvent ev;
      // Only the named event types of this window are taken out; other events stay queued for the
      // main loop.
      if (XCheckTypedWindowEvent(dpy_, win_, SelectionRequest, &ev)) {
        Handle(ev);  // another program asking us meanwhile is answered
        continue;
      }
      if (XCheckTypedWindowEvent(dpy_, win_, SelectionNotify, &ev)) {
        // An answer about the other selection is dropped and the wait goes on.
        if (ev.xselection.selection != sel) continue;
        if (ev.xselection.property == 0) break;  // refused: try the next type
        return Receive(type, text);
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
      if (left <= 0) return false;
      pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
      // Sleeps until the server sends something or the remaining time is over, then moves what
      // arrived into the queue for the next pass.
      poll(&p, 1, static_cast<int>(left));
      XEventsQueued(dpy_, QueuedAfterReading);
    }
  }
  return false;
}

bool XSelections::Receive(Atom type, std::string& text) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length is counted in 32-bit units, and True deletes the property once it has been read to
  // its end.
  if (XGetWindowProperty(dpy_, win_, property_, 0, 0x1000000, True, AnyPropertyType, &actual, &format, &count, &after,
                         &data) != Success)
    return false;
  bool ok = actual != incr_ && format == 8 && data;  // large transfers in pieces are not taken
  if (ok) {
    std::string raw(reinterpret_cast<const char*>(data), count);
    // Bytes are converted only when Latin-1 was both asked for and delivered; otherwise they are
    // kept as they came.
    text = actual == string_ && type == string_ ? Utf8OfLatin1(raw) : raw;
  }
  if (data) XFree(data);
  return ok;
}

void XSelections::Answer(const XSelectionRequestEvent& r) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = r.display;
  reply.requestor = r.requestor;
  reply.selection = r.selection;
  reply.target = r.target;
  reply.time = r.time;
  Atom property = r.property ? r.property : r.target;  // older clients name no property
  // Property 0 means refusal and stays so unless a branch below stores data. The reply goes out
  // either way, so the requestor is not left waiting.
  reply.property = 0;
  bool ours = r.selection == primary_ || r.selection == clipboard_;
  // The server is asked because a SelectionClear may still be queued, in which case the held text
  // is out of date.
  if (ours && XGetSelectionOwner(dpy_, r.selection) == win_) {
    const std::string& held = Held(r.selection == primary_ ? ClipboardKind::Primary : ClipboardKind::Clipboard);
    if (r.target == targets_) {
      Atom list[] = {targets_, utf8_, string_, text_};
      // Format 32 data is passed to Xlib as an array of longs, which Atom matches. The final 4 is
      // the length of the list.
      XChangeProperty(dpy_, r.requestor, property, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(list), 4);
      reply.property = property;
    } else if (r.target == utf8_ || r.target == text_) {
      // TEXT leaves the encoding to the owner, so the reply names UTF8_STRING as the actual type.
      XChangeProperty(dpy_, r.requestor, property, utf8_, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(held.data()), static_cast<int>(held.size()));
      reply.property = property;
    } else if (r.target == string_) {
      std::string latin1 = Latin1Of(held);
      XChangeProperty(dpy_, r.requestor, property, string_, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
      reply.property = property;
    }
  }
  XSendEvent(dpy_, r.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
  XFlush(dpy_);
}

bool XSelections::Handle(const XEvent& ev) {
  if (ev.xany.window != win_) return false;
  if (ev.type == SelectionRequest) {
    Answer(ev.xselectionrequest);
  } else if (ev.type == SelectionClear) {
    // Another program took the selection: what was held here is no longer it.
    if (ev.xselectionclear.selection == primary_) Held(ClipboardKind::Primary).clear();
    if (ev.xselectionclear.selection == clipboard_) Held(ClipboardKind::Clipboard).clear();
  }
  // True also for event types that need no action here, since no other window is concerned.
  return true;
}

}  // namespace kes::ui
