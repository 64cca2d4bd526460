// Internal: the state of one window, kept apart from the C++ objects that wrap it (as the
// system keeps it apart from class-library objects). Only the window model's sources use this.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/mfc/ui/geometry.h"
#include "platform/mfc/ui/winuser.h"

class CWnd;
class CDC;
typedef struct _cairo_surface cairo_surface_t;
struct _TREEITEM;

namespace kes::ui {

enum class WndKind { Generic, Dialog, Button, Edit, Static, ComboBox, ListBox, ListView, TreeView, Tab, Spin, Slider, Progress, ScrollBar };

struct ListEntry {
  std::string text;
  DWORD_PTR data = 0;
  bool selected = false;  // multiple-selection list boxes
};

struct LvColumn {
  std::string heading;
  int width = 60;
  int format = 0;
};

struct LvRow {
  std::vector<std::string> texts;  // one per column (sub-item), grown on demand
  UINT state = 0;
  LPARAM data = 0;
  int image = 0;
};

struct TreeNode {
  std::string text;
  _TREEITEM* parent = nullptr;
  std::vector<_TREEITEM*> children;
  int image = 0;
  int selectedImage = 0;
  DWORD_PTR data = 0;
  UINT state = 0;
  bool expanded = false;
};

struct WindowData {
  HWND hwnd = nullptr;
  WndKind kind = WndKind::Generic;
  std::string className;
  CWnd* permanent = nullptr;              // the object attached by Create/Attach/Subclass
  std::unique_ptr<CWnd> temporary;        // a wrapper made for FromHandle when none is attached
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT id = 0;
  std::string text;
  CRect rect;                             // in the parent's client coordinates (screen for top level)
  // The non-client area's width on each side (WM_NCCALCSIZE); a side may be negative when the
  // client area is shifted past the window's edge.
  CRect nc{0, 0, 0, 0};
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;             // in creation (tab) order
  HFONT font = nullptr;
  HICON bigIcon = nullptr, smallIcon = nullptr;  // not owned
  bool destroying = false;

  // Buttons.
  int check = BST_UNCHECKED;
  bool pushed = false;
  // Edits.
  int selStart = 0, selEnd = 0;
  UINT limit = 0;                         // 0: no limit of our own
  bool modified = false;
  int leftMargin = 0, rightMargin = 0;   // pixels kept free beside the text
  bool pinnedToBottom = false;           // multi-line: scrolled to the last line
  int scrollX = 0;                        // pixels of text scrolled out on the left
  int firstLine = 0;                      // multi-line: the first line in sight
  bool selecting = false;                 // the left button went down in the text and is held
  // Combo boxes, list boxes, tab controls.
  std::vector<ListEntry> items;
  int curSel = -1;
  int topIndex = 0;
  // List views.
  std::vector<LvColumn> columns;
  std::vector<LvRow> rows;
  DWORD lvExStyle = 0;
  int selectionMark = -1;
  // Trees.
  std::map<_TREEITEM*, TreeNode> nodes;
  std::vector<_TREEITEM*> roots;
  _TREEITEM* selectedNode = nullptr;
  uintptr_t nextNode = 1;
  // Spin, slider, progress.
  int lower = 0, upper = 100, pos = 0;
  int step = 10, lineSize = 1, pageSize = 10;
  HWND buddy = nullptr;
  uintptr_t data = 0;                     // bitmap or icon of buttons and statics

  // Drawing: the window's own picture (client area), kept until the next paint.
  cairo_surface_t* surface = nullptr;
  bool invalid = true;
  bool redrawOff = false;                 // SetRedraw(FALSE): the picture stays as it is
  // The whole window's picture when it has a non-client area (the client picture lies over it).
  cairo_surface_t* frameSurface = nullptr;
  ~WindowData();
};

// The state behind a handle, or nullptr when the handle is not a live window.
WindowData* Wd(HWND hwnd);
// Creates the state of a new window and returns it (handle assigned).
WindowData* NewWindow(const std::string& className, DWORD style, DWORD exStyle, const std::string& text,
                      const RECT& rect, HWND parent, UINT id);
// Removes the state of a window (after WM_NCDESTROY).
void FreeWindow(HWND hwnd);
// All live top-level windows, in creation order.
std::vector<HWND> TopLevelWindows();
// The window kind for a class name ("Button", "Edit", "SysListView32" ...).
WndKind KindOfClass(const std::string& className);

// The client area in the window's own coordinates (origin at the window's top left).
CRect ClientInWindow(const WindowData& w);
inline bool HasNonClient(const WindowData& w) { return w.nc.left || w.nc.top || w.nc.right || w.nc.bottom; }
// Asks the window for its client area (WM_NCCALCSIZE) and keeps the answer.
void RecalcNonClient(HWND hwnd);
// The screen position of a window's client origin.
CPoint ClientOriginOnScreen(HWND hwnd);
// The deepest shown child of h under a point of h's client area (h itself when none); a child's
// own children are searched only when the point lies in its client area. The point becomes the
// found window's client point (outside its client rectangle over its non-client area).
HWND DeepestAt(HWND h, POINT& pt);
// The system's hit test: HTCLIENT in the client area, HTBORDER elsewhere in the window, else
// HTNOWHERE (a screen point).
LRESULT DefaultNcHitTest(const WindowData& w, CPoint screen);

// The built-in behaviour of the window classes (what the system's class procedures do).
LRESULT ClassProc(WindowData& w, UINT msg, WPARAM wParam, LPARAM lParam);
// Sends WM_COMMAND with a notification code from a control to its parent.
void NotifyParent(WindowData& w, UINT code);
// Sends WM_NOTIFY with the given header (hwndFrom, idFrom filled in) to the parent.
LRESULT NotifyParentNm(WindowData& w, NMHDR* hdr);
// Radio buttons of the group w belongs to (WS_GROUP starts a group), in order.
std::vector<HWND> RadioGroupOf(HWND hwnd);

// Edit fields (edits and the edit of a combo box): what the user's keys, characters and mouse
// and the selection and clipboard messages do. Sets handled when the message was taken.
LRESULT EditFieldProc(WindowData& w, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
// List views and tree views: what the user's clicks and keys do (selection, opening, the
// notifications). Sets handled when the message was taken.
LRESULT ItemViewProc(WindowData& w, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
// Whether a window is an edit field (an edit, or a combo box with an edit).
bool IsEditField(const WindowData& w);
// Draws a field's text line by line (not wrapped) with its selection and (when focused) its caret.
void PaintEditLine(CDC& dc, WindowData& w, COLORREF text);
// The text position (byte offset) a client point of an edit field lies nearest to.
int EditPositionAt(WindowData& w, POINT pt);

// All tree items from this level down, in display order (depth first).
void Flatten(const WindowData& w, const std::vector<_TREEITEM*>& level, std::vector<_TREEITEM*>& out);
}  // namespace kes::ui
