#include "platform/cad/ed/HostToolbars.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/cad/ed/AcadAutomation.h"
#include "platform/cad/ed/HostMenuBar.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/MouseTrack.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/win/paths.h"

namespace kes::ed {

void DrawToolbarTip(CDC* dc, int width, int height, const char* text) {
  const CRect rc(0, 0, width, height);
  dc->FillSolidRect(&rc, RGB(0xFF, 0xFF, 0xE1));
  dc->Draw3dRect(&rc, RGB(0x60, 0x60, 0x60), RGB(0x60, 0x60, 0x60));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->TextOut(4, 3, text);
}

namespace {
constexpr int kPad = 2;        // around the buttons
constexpr int kImageMax = 256;  // a larger bitmap is no button's
constexpr int kGap = 8;        // between the main window and the toolbars, and between toolbars

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

cairo_surface_t* ReadFileBitmap(const std::string& path) {
  if (path.empty()) return nullptr;
  std::ifstream in(kes::MapPath(path), std::ios::binary);
  if (!in) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadToolbarBitmap(bytes);
}

// The frame the desktop's window manager has put round a window (all 0 without one).
RECT FrameOf(HWND hwnd) {
  kes::ui::X11Driver* desk = kes::ui::CurrentX11Driver();
  return desk && hwnd ? desk->FrameOf(hwnd) : RECT{0, 0, 0, 0};
}

// A window's rectangle moved so that the window with its frame lies inside the desktop's work
// area, as far as it fits there (its left and top edges kept inside first). The rectangle's
// corner is where the frame's outer corner goes.
CRect InsideWorkArea(CRect r, const RECT& frame) {
  kes::ui::X11Driver* desk = kes::ui::CurrentX11Driver();
  if (desk == nullptr) return r;
  const RECT area = desk->DesktopWorkArea();
  if (area.right <= area.left || area.bottom <= area.top) return r;
  const int outerW = r.Width() + frame.left + frame.right, outerH = r.Height() + frame.top + frame.bottom;
  const int x = std::max<int>(area.left, std::min<int>(r.left, area.right - outerW));
  const int y = std::max<int>(area.top, std::min<int>(r.top, area.bottom - outerH));
  r.OffsetRect(x - r.left, y - r.top);
  return r;
}

// A button's tooltip: a small window under the button holding its help text, moved into the
// work area where the button lies near its edge.
class CToolbarTip : public CWnd {
 public:
  void Show(const std::string& text, CPoint at) {
    Hide();
    m_text = text.c_str();
    CSize size(8 * static_cast<int>(text.size()), 16);
    {
      CClientDC dc(nullptr);
      size = dc.GetTextExtent(m_text);
    }
    RECT r = InsideWorkArea(CRect(at.x, at.y, at.x + size.cx + 8, at.y + size.cy + 6), RECT{0, 0, 0, 0});
    CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "KesCadToolTip", text.c_str(), WS_POPUP | WS_VISIBLE, r, nullptr, 0);
  }
  void Hide() {
    if (::IsWindow(m_hWnd)) DestroyWindow();
  }

 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    kes::ed::DrawToolbarTip(&dc, rc.Width(), rc.Height(), m_text);
  }
  DECLARE_MESSAGE_MAP()

 private:
  CString m_text;
};
BEGIN_MESSAGE_MAP(CToolbarTip, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

constexpr UINT_PTR kTipShowTimer = 1, kTipHideTimer = 2;
constexpr UINT kTipDelayMs = kes::ed::kToolbarTipDelayMs, kTipShownMs = 5000;

// One toolbar's window: its buttons left to right.
class CHostToolbar : public CWnd {
 public:
  explicit CHostToolbar(ToolbarView view) : m_view(std::move(view)) {
    for (const ToolbarButtonView& b : m_view.buttons) m_images.push_back(b.separator ? nullptr : ReadFileBitmap(b.bitmap));
  }
  ~CHostToolbar() override {
    for (cairo_surface_t* s : m_images)
      if (s) cairo_surface_destroy(s);
  }
  const ToolbarView& View() const { return m_view; }
  int Width() const {
    int w = 2 * kPad;
    for (const ToolbarButtonView& b : m_view.buttons) w += b.separator ? kToolbarSeparator : kToolbarButton;
    return w;
  }
  // The left edge of a button.
  int Left(int index) const {
    int left = kPad;
    for (int i = 0; i < index; ++i) left += m_view.buttons[i].separator ? kToolbarSeparator : kToolbarButton;
    return left;
  }
  // The button under x, or -1.
  int ButtonAt(int x, int y) const {
    if (y < kPad || y >= kPad + kToolbarButton) return -1;
    int left = kPad;
    for (size_t i = 0; i < m_view.buttons.size(); ++i) {
      int w = m_view.buttons[i].separator ? kToolbarSeparator : kToolbarButton;
      if (x >= left && x < left + w) return m_view.buttons[i].separator ? -1 : static_cast<int>(i);
      left += w;
    }
    return -1;
  }

 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(0xE4, 0xE4, 0xE4));
    cairo_t* cr = dc.GetCairo();
    int left = kPad;
    for (size_t i = 0; i < m_view.buttons.size(); ++i) {
      const ToolbarButtonView& b = m_view.buttons[i];
      if (b.separator) {
        dc.FillSolidRect(left + kToolbarSeparator / 2, kPad + 2, 1, kToolbarButton - 4, RGB(0x90, 0x90, 0x90));
        left += kToolbarSeparator;
        continue;
      }
      if (static_cast<int>(i) == m_down) dc.FillSolidRect(left, kPad, kToolbarButton, kToolbarButton, RGB(0xB8, 0xC8, 0xE8));
      if (cairo_surface_t* img = m_images[i]) {
        // Centred, made smaller to fit the button when it is larger.
        int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        double scale = std::min(1.0, (kToolbarButton - 4.0) / std::max(iw, ih));
        cairo_save(cr);
        cairo_translate(cr, left + (kToolbarButton - iw * scale) / 2, kPad + (kToolbarButton - ih * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
      } else {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        CString name = b.name.substr(0, 3).c_str();
        dc.TextOut(left + 2, kPad + 5, name);
      }
      dc.Draw3dRect(left, kPad, kToolbarButton, kToolbarButton, RGB(0xFF, 0xFF, 0xFF), RGB(0x80, 0x80, 0x80));
      left += kToolbarButton;
    }
  }
  afx_msg void OnLButtonDown(UINT, CPoint point) {
    EndTip();
    m_down = ButtonAt(point.x, point.y);
    Invalidate(FALSE);
  }
  // Resting on a button shows its help text after a while; moving off it or away hides it.
  afx_msg void OnMouseMove(UINT, CPoint point) {
    int over = ButtonAt(point.x, point.y);
    if (over != m_hover) {
      EndTip();
      m_hover = over;
      if (over >= 0) SetTimer(kTipShowTimer, kTipDelayMs, nullptr);
    }
    TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    TrackMouseEvent(&t);
  }
  afx_msg void OnMouseLeave() {
    EndTip();
    m_hover = -1;
  }
  afx_msg void OnTimer(UINT_PTR id) {
    KillTimer(id);
    if (id == kTipHideTimer || m_hover < 0) {
      m_tip.Hide();
      return;
    }
    const ToolbarButtonView& b = m_view.buttons[m_hover];
    // Below the bar as it lies on the screen: inside the frame a window manager put round it.
    CRect bar;
    GetWindowRect(&bar);
    const RECT frame = FrameOf(m_hWnd);
    m_tip.Show(b.help.empty() ? b.name : b.help,
               CPoint(bar.left + frame.left + Left(m_hover), bar.bottom + frame.top + frame.bottom + 2));
    SetTimer(kTipHideTimer, kTipShownMs, nullptr);
  }
  afx_msg void OnLButtonUp(UINT, CPoint point) {
    int down = m_down;
    m_down = -1;
    Invalidate(FALSE);
    // A click: down and up on the same button.
    kes::ui::X11Driver* desk = kes::ui::CurrentX11Driver();
    if (down < 0 || down != ButtonAt(point.x, point.y) || desk == nullptr) return;
    for (const kes::ui::Input& in : MacroInputs(m_view.buttons[down].macro)) desk->Submit(in);
  }
  DECLARE_MESSAGE_MAP()

 private:
  void EndTip() {
    KillTimer(kTipShowTimer);
    KillTimer(kTipHideTimer);
    m_tip.Hide();
  }

  ToolbarView m_view;
  std::vector<cairo_surface_t*> m_images;
  int m_down = -1;
  int m_hover = -1;  // the button under the cursor
  CToolbarTip m_tip;
};
BEGIN_MESSAGE_MAP(CHostToolbar, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

bool SameView(const ToolbarView& a, const ToolbarView& b) {
  if (a.name != b.name || a.buttons.size() != b.buttons.size()) return false;
  for (size_t i = 0; i < a.buttons.size(); ++i)
    if (a.buttons[i].name != b.buttons[i].name || a.buttons[i].macro != b.buttons[i].macro ||
        a.buttons[i].bitmap != b.buttons[i].bitmap || a.buttons[i].separator != b.buttons[i].separator)
      return false;
  return true;
}

std::vector<std::unique_ptr<CHostToolbar>>& Shown() {
  // Never destroyed: the windows outlive no part of the window model at the program's end.
  static auto* shown = new std::vector<std::unique_ptr<CHostToolbar>>();
  return *shown;
}
}  // namespace

cairo_surface_t* ReadToolbarBitmap(const std::string& b) {
  // File header (14 bytes) and an information header of at least 40 bytes.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return nullptr;
  uint32_t dataAt = Le(b, 10, 4), infoSize = Le(b, 14, 4);
  if (infoSize < 40 || infoSize > b.size() - 14) return nullptr;
  int32_t width = static_cast<int32_t>(Le(b, 18, 4)), height = static_cast<int32_t>(Le(b, 22, 4));
  uint32_t bits = Le(b, 28, 2), compression = Le(b, 30, 4), colours = Le(b, 46, 4);
  bool topDown = height < 0;
  if (topDown) height = height == INT32_MIN ? 0 : -height;
  if (width <= 0 || height <= 0 || width > kImageMax || height > kImageMax) return nullptr;
  if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) return nullptr;
  std::vector<uint32_t> palette;
  if (bits <= 8) {
    uint32_t n = colours == 0 || colours > (1u << bits) ? (1u << bits) : colours;
    size_t at = 14 + infoSize;
    if (at + 4ull * n > b.size()) return nullptr;
    for (uint32_t i = 0; i < n; ++i) palette.push_back(Le(b, at + 4 * i, 3));
  }
  size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  if (dataAt > b.size() || stride * height > b.size() - dataAt) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  unsigned char* out = cairo_image_surface_get_data(s);
  int outStride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < height; ++y) {
    size_t row = dataAt + stride * (topDown ? y : height - 1 - y);
    auto* px = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
    for (int x = 0; x < width; ++x) {
      uint32_t rgb = 0;
      if (bits >= 24) {
        rgb = Le(b, row + static_cast<size_t>(x) * (bits / 8), 3);
      } else {
        size_t bit = static_cast<size_t>(x) * bits;
        unsigned byte = static_cast<unsigned char>(b[row + bit / 8]);
        unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        rgb = index < palette.size() ? palette[index] : 0;
      }
      px[x] = 0xFF000000u | rgb;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

void SyncHostToolbars() {
  std::vector<ToolbarView> now = ToolbarContents();
  auto& shown = Shown();
  bool same = now.size() == shown.size();
  for (size_t i = 0; same && i < now.size(); ++i) same = SameView(now[i], shown[i]->View()) && ::IsWindow(shown[i]->m_hWnd);
  if (!same) {
    for (auto& t : shown)
      if (::IsWindow(t->m_hWnd)) t->DestroyWindow();
    shown.clear();
  }
  // Beside the main window, one under the other from the top of its model window; they follow
  // the main window when it moves or takes a new size. Where the main window leaves no room
  // beside it (maximised), they lie over its right edge, inside the work area with their frames.
  CRect frame;
  if (CWnd* f = acedGetAcadFrame()) f->GetWindowRect(&frame);
  int top = frame.top;
  if (same) {
    for (auto& bar : shown) {
      const RECT edges = FrameOf(bar->m_hWnd);
      CRect r = InsideWorkArea(CRect(frame.right + kGap, top, frame.right + kGap + bar->Width(), top + kToolbarButton + 2 * kPad), edges);
      CRect was;
      bar->GetWindowRect(&was);
      if (was != r) bar->MoveWindow(&r, FALSE);
      top = r.bottom + edges.top + edges.bottom + kGap;
    }
    return;
  }
  for (const ToolbarView& v : now) {
    auto bar = std::make_unique<CHostToolbar>(v);
    RECT r = InsideWorkArea(CRect(frame.right + kGap, top, frame.right + kGap + bar->Width(), top + kToolbarButton + 2 * kPad),
                            RECT{0, 0, 0, 0});
    if (!bar->CreateEx(WS_EX_TOOLWINDOW, "KesCadToolbar", v.name.c_str(), WS_POPUP | WS_VISIBLE, r, nullptr, 0)) continue;
    top = r.bottom + kGap;
    shown.push_back(std::move(bar));
  }
}

int HostToolbarColumn() {
  int widest = 0;
  for (auto& t : Shown()) widest = std::max(widest, t->Width());
  return widest > 0 ? widest + 2 * kGap : 0;
}

int HostToolbarCount() { return static_cast<int>(Shown().size()); }

HWND HostToolbarWindow(const std::string& name) {
  for (auto& t : Shown())
    if (t->View().name == name) return t->m_hWnd;
  return nullptr;
}
}  // namespace kes::ed
