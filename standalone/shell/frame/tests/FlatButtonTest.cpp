// The flat button: flat at rest, raised frame within 10 ms of the mouse resting on it, flat again
// when it leaves, sunken with the icon one pixel lower right while pressed; hover per button.
#include <gtest/gtest.h>

#include "platform/mfc/ui/ScriptDriver.h"
#include "standalone/shell/frame/NcFlatButton.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Each test gets a popup with two owner-drawn buttons sharing one solid red icon. Time and cursor
// are driven by the test, and results are read back as pixels.
class FlatButtonTest : public ::testing::Test {
 protected:
  // The script driver goes in before the first window is created, so the windows live entirely
  // under it.
  void SetUp() override {
    previous_ = kes::ui::SetDriver(&script_);
    ASSERT_TRUE(parent_.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 200), nullptr, 0));
    // The buttons span x 10 to 40 and 50 to 80, each 30 x 25, with a gap of 10 pixels between
    // them.
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(buttons_[i].Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10 + 40 * i, 10, 40 + 40 * i, 35),
                                     &parent_, 5010 + i));
    CBitmap color;
    ASSERT_TRUE(color.CreateCompatibleBitmap(nullptr, 18, 15));
    {
      // The bitmap is deselected and the DC gone before the icon is built from the bitmap.
      CDC dc;
      dc.CreateCompatibleDC(nullptr);
      CBitmap* old = dc.SelectObject(&color);
      dc.FillSolidRect(0, 0, 18, 15, kRed);
      dc.SelectObject(old);
    }
    ICONINFO info{TRUE, 0, 0, nullptr, (HBITMAP)color.GetSafeHandle()};
    icon_ = CreateIconIndirect(&info);
    for (auto& b : buttons_) {
      b.SetIcon(icon_, 18, 15);
      Repaint(b);
    }
  }
  // Windows go first, while the icon they show and the driver they were made under still exist. It
  // can't be left to the destructors: script_ is declared after the windows and so is destroyed
  // before them.
  void TearDown() override {
    parent_.DestroyWindow();
    DestroyIcon(icon_);
    kes::ui::SetDriver(previous_);
  }
  static void Repaint(CWnd& w) {
    w.Invalidate();
    w.UpdateWindow();
  }
  static COLORREF Pixel(CWnd& w, int x, int y) {
    CClientDC dc(&w);
    return dc.GetPixel(x, y);
  }
  // The frame of a 30 x 25 button: its top-left and bottom-right corners.
  struct Frame {
    COLORREF topLeft, bottomRight;
  };
  static Frame FrameOf(CNcFlatButton& b) { return {Pixel(b, 0, 0), Pixel(b, 29, 24)}; }
  // The mouse onto a button's centre (or far away) and one move message.
  void MoveOnto(CNcFlatButton* b) {
    CRect r;
    if (b) b->GetWindowRect(&r);
    // Null parks the cursor at (0, 0), outside the popup at (100, 100), and sends no message, so
    // the button has to notice the loss itself as the clock advances.
    SetCursorPos(b ? r.CenterPoint().x : 0, b ? r.CenterPoint().y : 0);
    if (b) b->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(15, 12));
  }
  CWnd parent_;
  CNcFlatButton buttons_[2];
  HICON icon_ = nullptr;
  kes::ui::ScriptDriver script_;
  kes::ui::UiDriver* previous_ = nullptr;
};

TEST_F(FlatButtonTest, HoverLeavePressAndRelease) {
  CNcFlatButton& b = buttons_[0];
  const COLORREF face = b.face, light = b.highlight, dark = b.shadow;
  // Were these colours equal, a missing frame would go unnoticed.
  ASSERT_NE(face, light);
  ASSERT_NE(face, dark);
  // Steps build on each other, so their order matters. The resting icon corner is ((30 - 18) / 2,
  // (25 - 15) / 2) = (6, 5). After the release the mouse is still on the button, but the clock
  // hasn't moved, so the frame is flat.
  const struct {
    const char* step;
    std::function<void()> act;
    Frame frame;
    POINT iconCorner;  // the icon's top-left pixel
  } steps[] = {
      {"at rest: flat", [] {}, {face, face}, {6, 5}},
      {"mouse on, before the check", [&] { MoveOnto(&b); }, {face, face}, {6, 5}},
      {"10 ms later: raised", [] { kes::ui::AdvanceClock(10); }, {light, dark}, {6, 5}},
      {"mouse off, 10 ms later: flat", [&] { MoveOnto(nullptr); kes::ui::AdvanceClock(10); }, {face, face}, {6, 5}},
      {"pressed: sunken, icon lower right", [&] { MoveOnto(&b); b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 12)); }, {dark, light}, {7, 6}},
      {"pressed: no hover frame", [] { kes::ui::AdvanceClock(30); }, {dark, light}, {7, 6}},
      {"released: flat", [&] { b.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(15, 12)); }, {face, face}, {6, 5}},
  };
  // Nothing here calls Repaint: the button must redraw itself.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act();
    Frame f = FrameOf(b);
    EXPECT_EQ(s.frame.topLeft, f.topLeft);
    EXPECT_EQ(s.frame.bottomRight, f.bottomRight);
    EXPECT_EQ(kRed, Pixel(b, s.iconCorner.x, s.iconCorner.y));
    // With the corner at (6, 5), pixels (6, 5) and (23, 19) are red while (5, 5) and (24, 19) are
    // not, which pins the icon's horizontal extent.
    EXPECT_NE(kRed, Pixel(b, s.iconCorner.x - 1, s.iconCorner.y));
    EXPECT_EQ(kRed, Pixel(b, s.iconCorner.x + 17, s.iconCorner.y + 14));
    EXPECT_NE(kRed, Pixel(b, s.iconCorner.x + 18, s.iconCorner.y + 14));
  }
}

TEST_F(FlatButtonTest, HoverIsKeptPerButton) {
  CNcFlatButton &a = buttons_[0], &b = buttons_[1];
  MoveOnto(&a);
  kes::ui::AdvanceClock(10);
  EXPECT_TRUE(a.hoverDrawn);
  EXPECT_FALSE(b.hoverDrawn);
  // Only the second button gets a message; the first must drop its hover by itself.
  MoveOnto(&b);
  kes::ui::AdvanceClock(10);
  EXPECT_FALSE(a.hoverDrawn);
  EXPECT_TRUE(b.hoverDrawn);
  EXPECT_EQ(a.face, FrameOf(a).topLeft);
  EXPECT_EQ(b.highlight, FrameOf(b).topLeft);
  MoveOnto(nullptr);
  kes::ui::AdvanceClock(10);
  EXPECT_EQ(b.face, FrameOf(b).topLeft);
}

TEST_F(FlatButtonTest, WithoutIconTheTextIsCentredGreyWhenDisabled) {
  CNcFlatButton plain;
  ASSERT_TRUE(plain.Create("MMMM", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 50, 90, 80), &parent_, 5020));
  const struct { BOOL enabled; COLORREF ink, other; } cases[] = {
      {TRUE, plain.buttonText, plain.grayText}, {FALSE, plain.grayText, plain.buttonText}};
  for (const auto& c : cases) {
    plain.EnableWindow(c.enabled);
    Repaint(plain);
    int marked = 0, ink = 0, other = 0, left = 80, right = 0;
    // The outermost pixels are skipped so that an edge isn't counted as text.
    for (int y = 1; y < 29; ++y)
      for (int x = 1; x < 79; ++x) {
        COLORREF p = Pixel(plain, x, y);
        ink += p == c.ink;
        other += p == c.other;
        if (p != plain.face) ++marked, left = std::min(left, x), right = std::max(right, x);
      }
    EXPECT_GT(marked, 20);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(0, other);
    // The midpoint of the marked columns is compared with half the width of 80, so only horizontal
    // centring is checked.
    EXPECT_NEAR(40, (left + right) / 2.0, 3.0);  // centred
  }
  plain.DestroyWindow();
}

}  // namespace
