// The image button: states after hover, leave and clicks, toggling and disabling, title mode,
// the click's hit area, its pictures and its drawing.
#include <cairo.h>

#include "platform/mfc/mfc.h"
#include "plugin/procdb/makers/MyButton.h"
#include "plugin/procdb/makers/tests/MakersTestEnv.h"

namespace {
// These tests drive a real child button through window messages and compare its state number,
// toggle flag and painted pixels with what is expected. The fixture writes six small one-colour
// pictures into a scratch folder, so a single pixel tells which state was drawn. Set_ImagePath
// loads them and shrinks the button to 20 by 12, the size that also bounds its click area.
constexpr int kW = 20, kH = 12;

// One colour per state picture, normal .. title.
constexpr COLORREF kColours[6] = {RGB(255, 0, 0), RGB(0, 255, 0),   RGB(0, 0, 255),
                                  RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)};

// The paint is opaque and covers the whole surface, so each pixel read back later equals c. Cairo
// takes channels from 0 to 1, hence the division by 255.
void WritePng(const std::string& path, COLORREF c) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// Members are destroyed in reverse order: the button goes before its parent window, and the
// picture folder last.
struct MyButtonTest : ::testing::Test {
  ScratchDir dir{"mybutton"};
  CWnd parent;
  CMyButton button;
  std::string base;

  void SetUp() override {
    base = dir.File("btn");
    // The position in this list is the state number: 0 normal, 1 normal under the pointer, 2
    // pressed, 3 pressed under the pointer, 4 disabled, 5 title.
    const char* suffix[6] = {"_normal.png", "_normal_hover.png", "_pressed.png",
                             "_pressed_hover.png", "_disable.png", "_title.png"};
    for (int s = 0; s < 6; ++s) WritePng(base + suffix[s], kColours[s]);
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(30, 40, 90, 80), &parent, 100));
  }

  // The pointer rests on the button, moves off it onto the parent, or clicks inside it.
  void Send(const char* action) { Send(button, action); }
  void Send(CMyButton& target, const char* action) {
    const std::string a = action;
    if (a == "hover") {
      target.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
      // The state after a move is complete only once posted messages have been handled; a click
      // works through sent messages alone and needs no pump.
      kes::ui::PumpPostedMessages();
    } else if (a == "leave") {
      // The point (150, 90) lies outside the fixture's button rectangle, which ends at (90, 80),
      // so the parent receives the move.
      parent.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 90));
      kes::ui::PumpPostedMessages();
    } else if (a == "click") {
      target.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      target.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
  }
};
}  // namespace

TEST_F(MyButtonTest, StatesFollowThePointerAndTheClicks) {
  // The expected state is 2 when toggled plus 1 while the pointer is over the button: hover and
  // click give 3, a second click gives 1, and leaving while toggled gives 2.
  const struct {
    std::vector<const char*> actions;
    int state;
    bool toggled;
  } cases[] = {
      {{}, 0, false},
      {{"hover"}, 1, false},
      {{"hover", "leave"}, 0, false},
      {{"hover", "click"}, 3, true},
      {{"hover", "click", "click"}, 1, false},
      {{"hover", "click", "leave"}, 2, true},
      {{"hover", "click", "leave", "hover"}, 3, true},
  };
  for (const auto& c : cases) {
    CMyButton b;
    ASSERT_TRUE(b.Create("", WS_CHILD | WS_VISIBLE, CRect(30, 40, 90, 80), &parent, 101));
    b.Set_ImagePath(base);
    for (const char* a : c.actions) Send(b, a);
    EXPECT_EQ(b.Get_State(), c.state) << ::testing::PrintToString(c.actions.size());
    EXPECT_EQ(b.Is_Toggled() != 0, c.toggled);
  }
}

TEST_F(MyButtonTest, ReleaseInsideTheDrawingOnly) {
  button.Set_ImagePath(base);
  const struct {
    // The limits are inclusive: (20, 12) still toggles although the last pixel is (19, 11), while
    // x = 21 or y = 13 does not.
    int x, y;
    bool toggles;
  } cases[] = {{kW, kH, true}, {kW + 1, 5, false}, {5, kH + 1, false}, {0, 0, true}};
  for (const auto& c : cases) {
    CMyButton b;
    ASSERT_TRUE(b.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &parent, 102));
    b.Set_ImagePath(base);
    b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    b.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
    EXPECT_EQ(b.Is_Toggled() != 0, c.toggles) << c.x << "," << c.y;
  }
}

TEST_F(MyButtonTest, TogglingDisablingAndTitleMode) {
  button.Set_ImagePath(base);
  button.Set_Toggled(true);
  EXPECT_EQ(button.Get_State(), 2);
  button.Enable_Button(false);
  EXPECT_EQ(button.Get_State(), 4);
  // Disabling also drops the toggle, so enabling again below leads to state 0, not back to 2.
  EXPECT_FALSE(button.Is_Toggled());
  Send("hover");
  Send("click");
  button.Set_Toggled(true);  // disabled: ignored
  EXPECT_EQ(button.Get_State(), 4);
  EXPECT_FALSE(button.Is_Toggled());
  button.Enable_Button(true);
  EXPECT_EQ(button.Get_State(), 0);

  CMyButton title;
  ASSERT_TRUE(title.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &parent, 103));
  title.Set_TitleMode();
  title.Set_ImagePath(base);
  EXPECT_EQ(title.Get_State(), 5);
  for (const char* a : {"hover", "click", "leave", "click"}) Send(title, a);
  title.Set_Toggled(true);
  title.Enable_Button(false);
  // Title mode outranks everything else: pointer, clicks, toggling and even disabling leave state
  // 5 and the enabled flag alone.
  EXPECT_EQ(title.Get_State(), 5);
  EXPECT_FALSE(title.Is_Toggled());
  EXPECT_TRUE(title.Is_Enabled());
}

TEST_F(MyButtonTest, PicturesSizeTheButtonAndAreDrawnOncePerState) {
  // Create was given no owner-draw style, so the class adds it itself; without it the system would
  // not ask the button to draw.
  EXPECT_EQ(button.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
  button.Set_ImagePath(base);
  CRect rc;
  button.GetWindowRect(&rc);
  parent.ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(30, 40, 30 + kW, 40 + kH));  // resized, not moved

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, kW, kH);
  CBitmap* old = dc.SelectObject(&bmp);
  DRAWITEMSTRUCT dis{};
  dis.hDC = dc.GetSafeHdc();
  dis.hwndItem = button.GetSafeHwnd();
  button.DrawItem(&dis);
  EXPECT_EQ(dc.GetPixel(kW - 1, kH - 1), kColours[0]);
  EXPECT_EQ(button.Get_LastDrawnState(), 0);
  // This colour occurs in none of the pictures, so if it survives, the second DrawItem painted
  // nothing.
  dc.FillSolidRect(0, 0, kW, kH, RGB(1, 2, 3));
  button.DrawItem(&dis);  // the state has not changed: nothing is drawn
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(1, 2, 3));
  Send("hover");
  button.DrawItem(&dis);
  EXPECT_EQ(dc.GetPixel(3, 3), kColours[1]);
  // A bitmap must not be deleted while selected into a device context, and bmp is destroyed before
  // dc.
  dc.SelectObject(old);

  // Missing pictures: size 0, nothing to draw, no failure.
  CMyButton missing;
  ASSERT_TRUE(missing.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &parent, 104));
  missing.Set_ImagePath(dir.File("none"));
  EXPECT_EQ(missing.Get_PictureWidth(), 0);
  missing.DrawItem(&dis);
  EXPECT_EQ(missing.Get_LastDrawnState(), 0);
}
