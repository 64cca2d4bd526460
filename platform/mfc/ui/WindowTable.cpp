// The table of live windows behind the handles.
#include <cairo.h>

#include <algorithm>
#include <unordered_map>
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/WindowData.h"

namespace kes::ui {
namespace {
// Owns the state of the live windows and turns handles into it. NewWindow makes a record and its
// handle and links a child into its parent's list; FreeWindow undoes both, and Wd is the lookup in
// between. A handle is a counter value used as a key, not an address, so a stale one simply finds
// nothing. A pointer got from Wd is good only until FreeWindow runs for that handle.
struct Table {
  std::unordered_map<HWND, std::unique_ptr<WindowData>> windows;
  std::vector<HWND> order;  // creation order
  // Raised by 4 before each use, so the first handle is 0x10004.
  uintptr_t next = 0x10000;
};
Table& T() {
  static Table t;
  return t;
}

const struct {
  const char* name;
  WndKind kind;
} kClasses[] = {
    {"#32770", WndKind::Dialog},        {"Button", WndKind::Button},
    {"Edit", WndKind::Edit},            {"Static", WndKind::Static},
    {"ComboBox", WndKind::ComboBox},    {"ListBox", WndKind::ListBox},
    {"SysListView32", WndKind::ListView}, {"SysTreeView32", WndKind::TreeView},
    {"SysTabControl32", WndKind::Tab},  {"msctls_updown32", WndKind::Spin},
    {"msctls_trackbar32", WndKind::Slider}, {"msctls_progress32", WndKind::Progress},
    {"ScrollBar", WndKind::ScrollBar}, {"RichEdit20A", WndKind::Edit},
};

bool SameNoCase(const std::string& a, const char* b) {
  size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}
}  // namespace

WindowData::~WindowData() {
  if (surface) cairo_surface_destroy(surface);
  if (frameSurface) cairo_surface_destroy(frameSurface);
}

WndKind KindOfClass(const std::string& className) {
  for (const auto& c : kClasses)
    if (SameNoCase(className, c.name)) return c.kind;
  return WndKind::Generic;
}

WindowData* Wd(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto it = T().windows.find(hwnd);
  return it == T().windows.end() ? nullptr : it->second.get();
}

WindowData* NewWindow(const std::string& className, DWORD style, DWORD exStyle, const std::string& text,
                      const RECT& rect, HWND parent, UINT id) {
  auto w = std::make_unique<WindowData>();
  Table& t = T();
  t.next += 4;
  w->hwnd = reinterpret_cast<HWND>(t.next);
  w->className = className;
  w->kind = KindOfClass(className);
  w->style = style;
  w->exStyle = exStyle;
  w->text = text;
  w->rect = rect;
  w->id = id;
  // Without WS_CHILD the same argument becomes the owner, and the window counts as top level in
  // TopLevelWindows.
  if (parent && (style & WS_CHILD)) {
    w->parent = parent;
    if (WindowData* p = Wd(parent)) p->children.push_back(w->hwnd);
  } else {
    w->owner = parent;
  }
  if (w->kind == WndKind::Progress) w->upper = 100;
  // A spin starts with lower above upper, so code must not assume that lower <= upper.
  if (w->kind == WndKind::Spin) { w->lower = 100; w->upper = 0; }
  WindowData* raw = w.get();
  t.order.push_back(raw->hwnd);
  t.windows.emplace(raw->hwnd, std::move(w));
  return raw;
}

void FreeWindow(HWND hwnd) {
  Table& t = T();
  auto it = t.windows.find(hwnd);
  if (it == t.windows.end()) return;
  if (WindowData* p = Wd(it->second->parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
  }
  t.order.erase(std::remove(t.order.begin(), t.order.end(), hwnd), t.order.end());
  // The record leaves the map before it dies: its destructor also destroys the temporary wrapper,
  // and ~CWnd calls Wd, which must not search a map in the middle of an erase.
  std::unique_ptr<WindowData> dead = std::move(it->second);
  t.windows.erase(it);
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> out;
  for (HWND h : T().order)
    if (WindowData* w = Wd(h); w && !w->parent) out.push_back(h);
  return out;
}

}  // namespace kes::ui
