/*
 * Keeps the last text put for each clipboard kind in the process and hands it to the backend too
 * when one is set; reads then ask the backend alone.
 */
#include "platform/mfc/ui/Clipboard.h"

namespace kes::ui {
namespace {
ClipboardBackend* g_backend = nullptr;
std::string g_store[2];

std::string& Store(ClipboardKind kind) { return g_store[kind == ClipboardKind::Primary ? 1 : 0]; }
}  // namespace

void SetClipboardBackend(ClipboardBackend* backend) { g_backend = backend; }
ClipboardBackend* CurrentClipboardBackend() { return g_backend; }

void PutClipboardText(ClipboardKind kind, const std::string& text) {
  Store(kind) = text;
  if (g_backend) g_backend->Own(kind, text);
}

std::string ClipboardText(ClipboardKind kind) {
  std::string text;
  if (g_backend && g_backend->Fetch(kind, text)) return text;
  // With a backend set, a failed Fetch gives an empty text, not the process's own copy.
  return g_backend ? std::string() : Store(kind);
}

}  // namespace kes::ui
