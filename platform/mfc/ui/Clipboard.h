// The clipboard of text. Without a desktop the text stays in the process; the desktop driver
// puts it on the display's selections, so text moves between programs: the clipboard (copy,
// cut and paste) and the primary selection (what was last selected, pasted by the middle button).
#pragma once
#include <string>

namespace kes::ui {

enum class ClipboardKind { Clipboard, Primary };

// Where the text goes beyond the process (the display's selections).
class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  // The process now holds this text for the kind.
  virtual void Own(ClipboardKind kind, const std::string& text) = 0;
  // The text the kind holds (another program's included); false when none could be had.
  virtual bool Fetch(ClipboardKind kind, std::string& text) = 0;
};

// The backend in use (nullptr: the process's own store only). The caller keeps it alive.
void SetClipboardBackend(ClipboardBackend* backend);
ClipboardBackend* CurrentClipboardBackend();

void PutClipboardText(ClipboardKind kind, const std::string& text);
// The text of the kind; empty when it holds none.
std::string ClipboardText(ClipboardKind kind);

}  // namespace kes::ui
