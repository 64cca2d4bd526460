// Edit fields: the user's editing of an edit control or a combo box's edit through the editing
// model, the selection and clipboard messages, and where the text, selection and caret lie on
// the screen. Clicks are placed with the same font measurement the text is drawn with.
#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include "platform/mfc/ui/Clipboard.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/Gdi.h"
#include "platform/mfc/ui/TextEditModel.h"
#include "platform/mfc/ui/WindowData.h"
#include "platform/mfc/ui/Wnd.h"

namespace kes::ui {
namespace {

bool IsCombo(const WindowData& w) { return w.kind == WndKind::ComboBox; }
bool MultiLine(const WindowData& w) { return w.kind == WndKind::Edit && (w.style & ES_MULTILINE); }
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

TextEditModel::Rules RulesOf(const WindowData& w) {
  TextEditModel::Rules r;
  if (w.kind == WndKind::Edit) {
    r.readOnly = (w.style & ES_READONLY) != 0;
    r.digitsOnly = (w.style & ES_NUMBER) != 0;
    r.multiLine = (w.style & ES_MULTILINE) != 0;
    r.secret = (w.style & ES_PASSWORD) != 0;
  }
  r.limit = w.limit;
  return r;
}

TextEditModel ModelOf(const WindowData& w) { return TextEditModel(w.text, w.selStart, w.selEnd, RulesOf(w)); }

// A device context measuring with the field's font (the one its picture is drawn with).
class MeasureDc {
 public:
  explicit MeasureDc(const WindowData& w) {
    bitmap_.CreateCompatibleBitmap(nullptr, 1, 1);
    dc_.CreateCompatibleDC(nullptr);
    old_ = dc_.SelectObject(&bitmap_);
    if (w.font) dc_.SelectObject(CFont::FromHandle(w.font));
  }
  ~MeasureDc() { dc_.SelectObject(old_); }
  CDC& dc() { return dc_; }

 private:
  CBitmap bitmap_;
  CDC dc_;
  CBitmap* old_ = nullptr;
};

// One line of a field's text as drawn: its top, the character boundaries it holds (offsets into
// the whole text) and their x from the line's start.
struct LineLayout {
  int top = 0;
  std::string shown;             // the line as drawn (a password's characters as '*')
  std::vector<int> offsets, xs;  // boundaries and their x in the shown line
  int width = 0;                 // of the whole shown line
  int originX = 0;               // client x of the line's start (aligned and scrolled)

  int XOf(int offset) const {
    for (size_t i = 0; i < offsets.size(); ++i)
      if (offsets[i] >= offset) return xs[i];
    return width;
  }
  int Nearest(int x) const {  // the boundary nearest a client x
    int tx = x - originX, best = 0;
    for (size_t i = 1; i < xs.size(); ++i)
      if (std::abs(xs[i] - tx) < std::abs(xs[best] - tx)) best = static_cast<int>(i);
    return offsets.empty() ? 0 : offsets[best];
  }
  int Start() const { return offsets.front(); }
  int End() const { return offsets.back(); }
};

// Where a field's text lies: its area and its lines (one for a single-line field; a multi-line
// field's at its line breaks, the caret's line scrolled into sight).
struct Layout {
  CRect area;
  int lineH = 0;
  std::vector<LineLayout> lines;

  size_t LineOf(int offset) const {
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if (offset <= lines[i].End()) return i;
    return lines.size() - 1;
  }
  int PositionAt(POINT pt) const {
    int row = 0;
    for (size_t i = 0; i < lines.size(); ++i)
      if (pt.y >= lines[i].top) row = static_cast<int>(i);
    return lines[row].Nearest(pt.x);
  }
};

CRect TextArea(const WindowData& w, CDC& dc) {
  CRect client = ClientInWindow(w);
  int cw = client.Width(), ch = client.Height();
  if (IsCombo(w)) {
    int box = std::min(ch, static_cast<int>(dc.GetTextExtent("X", 1).cy) + 8);
    return CRect(3, 0, cw - box, box);
  }
  return CRect(3 + w.leftMargin, 1, cw - 3 - w.rightMargin, ch - 1);
}

LineLayout LayOutLine(const std::string& t, int start, int end, bool secret, CDC& dc) {
  LineLayout l;
  for (int i = start; i <= end; ++i) {
    if (i < end && Continuation(t[i])) continue;
    l.offsets.push_back(i);
    l.xs.push_back(static_cast<int>(dc.GetTextExtent(l.shown.c_str(), static_cast<int>(l.shown.size())).cx));
    if (i < end) {
      int next = i + 1;
      while (next < end && Continuation(t[next])) ++next;
      l.shown += secret ? std::string("*") : t.substr(i, next - i);
    }
  }
  l.width = l.xs.back();
  return l;
}

Layout LayOut(WindowData& w, CDC& dc) {
  Layout l;
  l.area = TextArea(w, dc);
  l.lineH = std::max(1, static_cast<int>(dc.GetTextExtent("X", 1).cy));
  bool secret = w.kind == WndKind::Edit && (w.style & ES_PASSWORD);
  const std::string& t = w.text;
  const int n = static_cast<int>(t.size());
  if (!MultiLine(w)) {
    l.lines.push_back(LayOutLine(t, 0, n, secret, dc));
  } else {
    for (int start = 0;;) {
      int nl = static_cast<int>(std::min(t.find('\n', start), t.size()));
      int end = nl > start && t[nl - 1] == '\r' ? nl - 1 : nl;
      l.lines.push_back(LayOutLine(t, start, end, secret, dc));
      if (nl >= n) break;
      start = nl + 1;
    }
  }
  const int caret = std::clamp(w.selEnd, 0, n);
  const size_t caretLine = l.LineOf(caret);
  // Lines from the top; a multi-line field shows the caret's line.
  if (!MultiLine(w)) {
    l.lines[0].top = l.area.top + (l.area.Height() - l.lineH) / 2;
  } else {
    int visible = std::max(1, static_cast<int>(l.area.Height()) / l.lineH);
    int first = std::clamp(w.firstLine, 0, static_cast<int>(l.lines.size()) - 1);
    if (static_cast<int>(caretLine) < first) first = static_cast<int>(caretLine);
    if (static_cast<int>(caretLine) >= first + visible) first = static_cast<int>(caretLine) - visible + 1;
    w.firstLine = first;
    for (size_t i = 0; i < l.lines.size(); ++i) l.lines[i].top = l.area.top + (static_cast<int>(i) - first) * l.lineH;
  }
  int widest = 0;
  for (const LineLayout& line : l.lines) widest = std::max(widest, line.width);
  int room = l.area.Width();
  if (widest < room) {
    w.scrollX = 0;
    UINT align = w.kind == WndKind::Edit ? (w.style & 0x3u) : ES_LEFT;
    for (LineLayout& line : l.lines)
      line.originX = l.area.left + (align == ES_CENTER ? (room - line.width) / 2 : align == ES_RIGHT ? room - line.width - 1 : 0);
    return l;
  }
  // A text wider than its field scrolls so the caret stays in sight (a quarter of the field
  // at a time when it leaves on the left).
  int caretX = l.lines[caretLine].XOf(caret);
  w.scrollX = std::clamp(w.scrollX, 0, std::max(0, widest - room + 1));
  if (caretX - w.scrollX > room - 1) w.scrollX = caretX - room + 1;
  if (caretX < w.scrollX) w.scrollX = std::max(0, caretX - room / 4);
  for (LineLayout& line : l.lines) line.originX = l.area.left - w.scrollX;
  return l;
}

void KeepCaretInSight(WindowData& w) {
  MeasureDc m(w);
  LayOut(w, m.dc());
}

// Takes the model's state back into the field and tells what changed.
void Apply(WindowData& w, const TextEditModel& m, TextEditModel::Outcome o) {
  using O = TextEditModel::Outcome;
  HWND h = w.hwnd;
  if (o == O::Full && w.kind == WndKind::Edit) NotifyParent(w, EN_MAXTEXT);
  if (o != O::Moved && o != O::Changed) return;
  w.text = m.Text();
  w.selStart = m.Anchor();
  w.selEnd = m.Caret();
  w.invalid = true;
  KeepCaretInSight(w);
  if (o != O::Changed) return;
  w.modified = true;
  if (IsCombo(w)) {
    w.curSel = -1;
    for (size_t i = 0; i < w.items.size(); ++i)
      if (strcasecmp(w.items[i].text.c_str(), w.text.c_str()) == 0) w.curSel = static_cast<int>(i);
    NotifyParent(w, CBN_EDITUPDATE);
    if (WindowData* again = Wd(h)) NotifyParent(*again, CBN_EDITCHANGE);
  } else {
    NotifyParent(w, EN_UPDATE);
    if (WindowData* again = Wd(h)) NotifyParent(*again, EN_CHANGE);
  }
}

bool InTextArea(WindowData& w, POINT pt) {
  if (!IsCombo(w)) return true;
  MeasureDc m(w);
  CRect a = TextArea(w, m.dc());
  return pt.x < a.right && pt.y < a.bottom;
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

bool IsEditField(const WindowData& w) {
  return w.kind == WndKind::Edit || (w.kind == WndKind::ComboBox && (w.style & 0x3u) != CBS_DROPDOWNLIST);
}

int EditPositionAt(WindowData& w, POINT pt) {
  MeasureDc m(w);
  return LayOut(w, m.dc()).PositionAt(pt);
}

void PaintEditLine(CDC& dc, WindowData& w, COLORREF text) {
  Layout l = LayOut(w, dc);
  bool focused = ::GetFocus() == w.hwnd;
  int a = std::clamp(std::min(w.selStart, w.selEnd), 0, static_cast<int>(w.text.size()));
  int b = std::clamp(std::max(w.selStart, w.selEnd), 0, static_cast<int>(w.text.size()));
  int caret = std::clamp(w.selEnd, 0, static_cast<int>(w.text.size()));
  bool showSel = a != b && (focused || (w.kind == WndKind::Edit && (w.style & ES_NOHIDESEL)));
  bool secret = w.kind == WndKind::Edit && (w.style & ES_PASSWORD);
  dc.SaveDC();
  dc.IntersectClipRect(&l.area);
  UINT oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.SetBkMode(TRANSPARENT);
  const size_t caretLine = l.LineOf(caret);
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const LineLayout& line = l.lines[i];
    if (line.top + l.lineH <= l.area.top || line.top >= l.area.bottom) continue;
    dc.SetTextColor(text);
    dc.TextOut(line.originX, line.top, line.shown.c_str(), static_cast<int>(line.shown.size()));
    int la = std::max(a, line.Start()), lb = std::min(b, line.End());
    if (showSel && la < lb) {
      // The selection: highlighted, its text drawn again over the highlight.
      int xa = line.XOf(la), xb = line.XOf(lb);
      dc.FillSolidRect(line.originX + xa, line.top, xb - xa, l.lineH, GetSysColor(COLOR_HIGHLIGHT));
      std::string part = w.text.substr(la, lb - la);
      if (secret) part = std::string(std::count_if(part.begin(), part.end(), [](char c) { return !Continuation(c); }), '*');
      dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
      dc.TextOut(line.originX + xa, line.top, part.c_str(), static_cast<int>(part.size()));
    }
    if (focused && i == caretLine && ::IsWindowEnabled(w.hwnd))
      dc.FillSolidRect(line.originX + line.XOf(caret), line.top, 1, l.lineH, text);
  }
  dc.SetTextAlign(oldAlign);
  dc.RestoreDC(-1);
}

LRESULT EditFieldProc(WindowData& w, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  using O = TextEditModel::Outcome;
  HWND h = w.hwnd;
  switch (msg) {
    case WM_CHAR: {
      TextEditModel m = ModelOf(w);
      O o = m.Char(static_cast<char32_t>(wParam));
      if (wParam == 1) m.ShareSelection();  // select-all offers the text as the primary selection
      Apply(w, m, o);
      return 0;
    }
    case WM_KEYDOWN: {
      TextEditModel m = ModelOf(w);
      bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0, ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      O o = m.KeyDown(static_cast<unsigned>(wParam), shift, ctrl);
      if (o == O::Moved && shift) m.ShareSelection();
      Apply(w, m, o);
      return 0;
    }
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
      POINT pt = PointOf(lParam);
      if (!InTextArea(w, pt)) break;
      if (::GetFocus() != h) {
        ::SetFocus(h);
        if (!Wd(h)) return 0;
      }
      TextEditModel m = ModelOf(w);
      int pos = EditPositionAt(w, pt);
      if (msg == WM_LBUTTONDBLCLK) {
        m.SelectWordAt(pos);
        m.ShareSelection();
      } else {
        m.Press(pos, (wParam & MK_SHIFT) != 0);
        w.selecting = true;
      }
      Apply(w, m, O::Moved);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!w.selecting || !(wParam & MK_LBUTTON)) break;
      TextEditModel m = ModelOf(w);
      m.DragTo(EditPositionAt(w, PointOf(lParam)));
      Apply(w, m, O::Moved);
      return 0;
    }
    case WM_LBUTTONUP: {
      if (!w.selecting) break;
      w.selecting = false;
      ModelOf(w).ShareSelection();
      return 0;
    }
    case WM_MBUTTONDOWN: {
      // The primary selection goes in where the middle button is pressed.
      POINT pt = PointOf(lParam);
      if (!InTextArea(w, pt)) break;
      TextEditModel m = ModelOf(w);
      if (m.GetRules().readOnly) return 0;
      std::string text = ClipboardText(ClipboardKind::Primary);
      if (text.empty()) return 0;
      m.Press(EditPositionAt(w, pt), false);
      Apply(w, m, m.Replace(text));
      return 0;
    }
    case WM_COPY: { ModelOf(w).Copy(); return 0; }
    case WM_CUT: { TextEditModel m = ModelOf(w); Apply(w, m, m.Cut()); return 0; }
    case WM_PASTE: { TextEditModel m = ModelOf(w); Apply(w, m, m.Paste()); return 0; }
    case WM_CLEAR: {
      TextEditModel m = ModelOf(w);
      Apply(w, m, m.HasSelection() ? m.KeyDown(VK_DELETE, false, false) : O::None);
      return 0;
    }
    case EM_REPLACESEL: {
      // The program's own replacement: neither read-only nor digits-only holds it back.
      TextEditModel::Rules r = RulesOf(w);
      r.readOnly = r.digitsOnly = false;
      r.multiLine = true;
      TextEditModel m(w.text, w.selStart, w.selEnd, r);
      const char* text = reinterpret_cast<const char*>(lParam);
      O o = m.Replace(text ? text : "");
      if (o == O::None) o = O::Moved;  // the caret goes to the end of what was put in
      bool modified = w.modified;      // the user's changes only set the flag
      Apply(w, m, o);
      if (WindowData* again = Wd(h)) again->modified = modified;
      return 0;
    }
    case EM_SETSEL: case CB_SETEDITSEL: {
      // EM_SETSEL: start and end in the parameters; CB_SETEDITSEL: both in lParam's words.
      int len = static_cast<int>(w.text.size());
      int a = msg == EM_SETSEL ? static_cast<int>(static_cast<LONG>(wParam)) : static_cast<SHORT>(LOWORD(lParam));
      int b = msg == EM_SETSEL ? static_cast<int>(static_cast<LONG>(lParam)) : static_cast<SHORT>(HIWORD(lParam));
      TextEditModel m = ModelOf(w);
      if (a < 0) m.Select(len, len);  // -1 removes the selection
      else m.Select(a, b < 0 || b > len ? len : b);
      Apply(w, m, O::Moved);
      return msg == CB_SETEDITSEL ? TRUE : 0;
    }
    case EM_GETSEL: case CB_GETEDITSEL: {
      DWORD a = static_cast<DWORD>(std::min(w.selStart, w.selEnd)), b = static_cast<DWORD>(std::max(w.selStart, w.selEnd));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = a;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = b;
      return MAKELONG(a, b);
    }
    case WM_SETFOCUS: case WM_KILLFOCUS:
      w.invalid = true;  // the caret and the selection show only in the focused field
      w.selecting = false;
      break;
    default: break;
  }
  handled = false;
  return 0;
}

}  // namespace kes::ui
