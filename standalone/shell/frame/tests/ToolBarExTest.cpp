// The flat toolbar: the hot frame under the mouse and its end 250 ms after the mouse left, and the
// buttons rearranged by Alt-dragging within a toolbar, onto another one or off it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/mfc/ui/ScriptDriver.h"
#include "platform/mfc/ui/WindowPicture.h"
#include "standalone/shell/frame/NcButtonSets.h"
#include "standalone/shell/frame/NcDecorations.h"
#include "standalone/shell/frame/ToolBarEx.h"

namespace {

// The window that owns the toolbars: answers their insert and delete questions.
class Owner : public CWnd {
 public:
  LRESULT allow = 1;
  std::vector<UINT> asked;
  // Custom drawing: the answer to the whole paint's pre-paint, the button to skip, the stages seen.
  LRESULT prePaint = CDRF_DODEFAULT;
  UINT skip = 0;
  std::vector<std::pair<DWORD, UINT>> stages;
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (nm->code == NM_CUSTOMDRAW) {
      auto* cd = reinterpret_cast<LPNMTBCUSTOMDRAW>(lParam);
      stages.emplace_back(cd->nmcd.dwDrawStage, (UINT)cd->nmcd.dwItemSpec);
      *pResult = cd->nmcd.dwDrawStage == CDDS_PREPAINT                                    ? prePaint
                 : cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && cd->nmcd.dwItemSpec == skip ? CDRF_SKIPDEFAULT
                                                                                           : CDRF_DODEFAULT;
      return TRUE;
    }
    if (nm->code != TBN_QUERYDELETE && nm->code != TBN_QUERYINSERT) return FALSE;
    asked.push_back(nm->code);
    *pResult = allow;
    return TRUE;
  }
};

// Toolbar 160: 34004, 34007, |, 34087, 34088, |, 34081.
const std::vector<UINT> kPath = {34004, 34007, 0, 34087, 34088, 0, 34081};
constexpr int kTop = 10;  // the second toolbar's row lies 40 pixels lower

class ToolBarExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NcRegisterFrameResources();
    NcRegisterFrameBitmaps();
    previous_ = kes::ui::SetDriver(&script_);
    ASSERT_TRUE(owner_.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 200), nullptr, 0));
    owner_.SetActiveWindow();
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(bars_[i].CreateEx(&owner_, TBSTYLE_FLAT | CCS_ADJUSTABLE, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
      ASSERT_TRUE(bars_[i].LoadToolBar(160));
      CSize size = bars_[i].CalcFixedLayout(FALSE, TRUE);
      bars_[i].MoveWindow(0, kTop + 40 * i, size.cx, size.cy);
    }
  }
  void TearDown() override {
    SetKeyStateForTest(VK_MENU, false);
    owner_.DestroyWindow();
    kes::ui::SetDriver(previous_);
  }
  static std::vector<UINT> Ids(CToolBarEx& bar) {
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetItemID(i));
    return ids;
  }
  // A point of a button in the toolbar's client coordinates: its left or right half.
  static CPoint At(CToolBarEx& bar, int index, bool right) {
    CRect r;
    bar.GetItemRect(index, &r);
    return CPoint(right ? r.right - 3 : r.left + 3, r.CenterPoint().y);
  }
  static CPoint Screen(CWnd& w, CPoint p) {
    w.ClientToScreen(&p);
    return p;
  }
  static COLORREF Pixel(CWnd& w, int x, int y) {
    w.UpdateWindow();
    CClientDC dc(&w);
    return dc.GetPixel(x, y);
  }
  // Alt-press on a button, move to a screen point, release there.
  void Drag(CToolBarEx& bar, int index, CPoint screen) {
    SetKeyStateForTest(VK_MENU, true);
    CPoint down = At(bar, index, false);
    SetCursorPos(Screen(bar, down).x, Screen(bar, down).y);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    SetKeyStateForTest(VK_MENU, false);
    CPoint client = screen;
    bar.ScreenToClient(&client);
    SetCursorPos(screen.x, screen.y);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((WORD)(short)client.x, (WORD)(short)client.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM((WORD)(short)client.x, (WORD)(short)client.y));
  }
  // The separator after 34007 widened to 60 pixels carries an edit of 50 x 18.
  static constexpr UINT kEditId = 9700;
  static void PutEdit(CToolBarEx& bar, CEdit& edit) {
    bar.SetButtonInfo(2, kEditId, TBBS_SEPARATOR, 60);
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.MoveWindow(0, kTop, size.cx, size.cy);
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 50, 18), &bar, kEditId));
    bar.SetControl(2, &edit, false);
  }
  Owner owner_;
  CToolBarEx bars_[2];
  kes::ui::ScriptDriver script_;
  kes::ui::UiDriver* previous_ = nullptr;
};

TEST_F(ToolBarExTest, TheGrippersRoomLiesOutsideTheClientArea) {
  CToolBarEx& bar = bars_[0];
  CRect window, client;
  bar.GetWindowRect(&window);
  bar.GetClientRect(&client);
  CPoint origin(0, 0);
  bar.ClientToScreen(&origin);
  // Horizontal: the client area starts 4 pixels right of the window and keeps every button.
  EXPECT_EQ(window.TopLeft() + CSize(CToolBarEx::kGripperRoomX, 0), origin);
  EXPECT_EQ(window.Width() - CToolBarEx::kGripperRoomX, client.Width());
  CRect last;
  bar.GetItemRect(bar.GetCount() - 1, &last);
  EXPECT_LE(last.right, client.right);
  const CPoint room = window.TopLeft() + CSize(2, window.Height() / 2);
  EXPECT_EQ(HTBORDER, bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(room.x, room.y)));
  EXPECT_EQ(HTCLIENT, bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(origin.x + 1, room.y)));
  // The gripper: a raised line in the room, the first button's flat face right of it.
  cairo_surface_t* pic = kes::ui::ComposeWindowPicture(bar.m_hWnd);
  EXPECT_EQ(bar.highlight, kes::ui::SurfacePixel(pic, 1, 2));
  EXPECT_EQ(bar.shadow, kes::ui::SurfacePixel(pic, 3, window.Height() - 3));
  EXPECT_EQ(bar.face, kes::ui::SurfacePixel(pic, 0, window.Height() / 2));
  cairo_surface_destroy(pic);
  // Vertical: the room lies above the buttons, 6 pixels high.
  bar.SetBarStyle((bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_LEFT);
  CSize size = bar.CalcFixedLayout(FALSE, FALSE);
  bar.MoveWindow(0, kTop, size.cx, size.cy);
  bar.GetClientRect(&client);
  EXPECT_EQ(size.cy - CToolBarEx::kGripperRoomY, client.Height());
  EXPECT_EQ(size.cx, client.Width());
  // Without the flat look there is no room.
  bar.flat = 0;
  bar.SetBarStyle((bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP);
  size = bar.CalcFixedLayout(FALSE, TRUE);
  bar.SetWindowPos(nullptr, 0, kTop, size.cx, size.cy, SWP_NOZORDER | SWP_FRAMECHANGED);
  bar.GetClientRect(&client);
  EXPECT_EQ(size, client.Size());
}

TEST_F(ToolBarExTest, HotFrameFollowsTheMouseAndClearsWithin250MsAfterItLeaves) {
  CToolBarEx& bar = bars_[0];
  CRect r;
  bar.GetItemRect(1, &r);
  ASSERT_EQ(bar.face, Pixel(bar, r.left, r.top));  // flat at rest
  CPoint on = r.CenterPoint();
  SetCursorPos(Screen(bar, on).x, Screen(bar, on).y);
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(on.x, on.y));
  EXPECT_EQ(1, bar.hotButton);
  EXPECT_EQ(bar.highlight, Pixel(bar, r.left, r.top));
  EXPECT_EQ(bar.shadow, Pixel(bar, r.right - 1, r.bottom - 1));
  // Over a separator: no hot button.
  CPoint sep = At(bar, 2, false);
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(sep.x, sep.y));
  EXPECT_EQ(-1, bar.hotButton);
  EXPECT_EQ(bar.face, Pixel(bar, r.left, r.top));
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(on.x, on.y));
  // The mouse leaves the toolbar without a message to it: the timer clears the frame.
  SetCursorPos(0, 0);
  kes::ui::AdvanceClock(200);
  EXPECT_EQ(1, bar.hotButton);
  kes::ui::AdvanceClock(50);
  EXPECT_EQ(-1, bar.hotButton);
  EXPECT_EQ(bar.face, Pixel(bar, r.left, r.top));
  EXPECT_EQ(0u, bar.hotTimer);
  // While the window is not active nothing becomes hot.
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
  other.SetActiveWindow();
  SetCursorPos(Screen(bar, on).x, Screen(bar, on).y);
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(on.x, on.y));
  EXPECT_EQ(-1, bar.hotButton);
  other.DestroyWindow();
}

TEST_F(ToolBarExTest, OwnerHearsOfEveryPaintStageAndCanSkipAButton) {
  CToolBarEx& bar = bars_[0];
  auto repaint = [&] {
    owner_.stages.clear();
    bar.Invalidate();
    bar.UpdateWindow();
  };
  // Without item notifications asked for: only the whole paint.
  repaint();
  EXPECT_EQ((std::vector<std::pair<DWORD, UINT>>{{CDDS_PREPAINT, 0}, {CDDS_POSTPAINT, 0}}), owner_.stages);
  // With them: every item before and after, except the one the owner draws itself.
  owner_.prePaint = CDRF_NOTIFYITEMDRAW;
  owner_.skip = 34007;
  repaint();
  std::vector<std::pair<DWORD, UINT>> expected{{CDDS_PREPAINT, 0}};
  for (UINT id : kPath) {
    expected.emplace_back(CDDS_ITEMPREPAINT, id);
    if (id != 34007) expected.emplace_back(CDDS_ITEMPOSTPAINT, id);
  }
  expected.emplace_back(CDDS_POSTPAINT, 0);
  EXPECT_EQ(expected, owner_.stages);
  CRect skipped, drawn;
  bar.GetItemRect(1, &skipped);
  bar.GetItemRect(0, &drawn);
  int inkSkipped = 0, inkDrawn = 0;
  for (int y = 3; y < 18; ++y)
    for (int x = 3; x < 19; ++x) {
      inkSkipped += Pixel(bar, skipped.left + x, skipped.top + y) != bar.face;
      inkDrawn += Pixel(bar, drawn.left + x, drawn.top + y) != bar.face;
    }
  EXPECT_EQ(0, inkSkipped);
  EXPECT_GT(inkDrawn, 10);
}

TEST_F(ToolBarExTest, LatchedButtonSunkenWithHalfToneAwayFromTheMouse) {
  CToolBarEx& bar = bars_[0];
  bar.SetButtonStyle(0, TBBS_BUTTON | TBBS_CHECKED);
  CRect r;
  bar.GetItemRect(0, &r);
  EXPECT_EQ(bar.shadow, Pixel(bar, r.left, r.top));
  EXPECT_EQ(bar.highlight, Pixel(bar, r.right - 1, r.bottom - 1));
  EXPECT_EQ(bar.face, Pixel(bar, r.left + 1, r.top + 1));
  // The half-tone shows where the image leaves the background: alternate highlight and face.
  EXPECT_EQ(bar.highlight, Pixel(bar, r.left + 3, r.top + 2));
  EXPECT_EQ(bar.face, Pixel(bar, r.left + 2, r.top + 2));
}

TEST_F(ToolBarExTest, AltDragRearrangesRemovesAndMovesButtons) {
  const struct {
    const char* what;
    int button;
    int onBar;      // 0, 1, or -1 for outside every toolbar
    int dropOn;     // the button dropped on
    bool rightHalf;
    std::vector<UINT> first, second;
  } cases[] = {
      {"last button off the toolbar: the separator before it goes too", 6, -1, 0, false,
       {34004, 34007, 0, 34087, 34088}, kPath},
      {"last button moved forward: no separator left at the end", 6, 0, 3, false,
       {34004, 34007, 0, 34081, 34087, 34088}, kPath},
      {"first button moved behind 34087", 0, 0, 3, true, {34007, 0, 34087, 34004, 34088, 0, 34081}, kPath},
      {"dropped right after itself: a separator before it", 1, 0, 1, true,
       {34004, 0, 34007, 0, 34087, 34088, 0, 34081}, kPath},
      {"dropped right after itself behind a separator: nothing", 3, 0, 3, true, kPath, kPath},
      {"dropped on itself: the separator before it goes", 3, 0, 3, false, {34004, 34007, 34087, 34088, 0, 34081}, kPath},
      {"last button onto the other toolbar", 6, 1, 1, false, {34004, 34007, 0, 34087, 34088},
       {34004, 34081, 34007, 0, 34087, 34088, 0, 34081}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& b : bars_) ASSERT_TRUE(b.LoadToolBar(160));
    CPoint screen = c.onBar < 0 ? CPoint(50, 50) : Screen(bars_[c.onBar], At(bars_[c.onBar], c.dropOn, c.rightHalf));
    Drag(bars_[0], c.button, screen);
    EXPECT_FALSE(CToolBarEx::Dragging());
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    EXPECT_EQ(c.first, Ids(bars_[0]));
    EXPECT_EQ(c.second, Ids(bars_[1]));
  }
}

TEST_F(ToolBarExTest, ButtonTakenByAnotherToolbarKeepsItsImage) {
  // The image of 34081 on the first toolbar, pixel by pixel.
  CRect from;
  bars_[0].GetItemRect(6, &from);
  std::vector<COLORREF> before;
  for (int y = 3; y < 18; ++y)
    for (int x = 3; x < 19; ++x) before.push_back(Pixel(bars_[0], from.left + x, from.top + y));
  Drag(bars_[0], 6, Screen(bars_[1], At(bars_[1], 0, false)));
  ASSERT_EQ(34081u, bars_[1].GetItemID(0));
  TBBUTTON moved{};
  ASSERT_TRUE(bars_[1].GetToolBarCtrl().GetButton(0, &moved));
  EXPECT_EQ(5, moved.iBitmap);  // appended after the five images of its own strip
  CRect to;
  bars_[1].GetItemRect(0, &to);
  std::vector<COLORREF> after;
  for (int y = 3; y < 18; ++y)
    for (int x = 3; x < 19; ++x) after.push_back(Pixel(bars_[1], to.left + x, to.top + y));
  EXPECT_EQ(before, after);
  EXPECT_GT(std::count_if(after.begin(), after.end(), [&](COLORREF p) { return p != bars_[1].face; }), 10);
}

TEST_F(ToolBarExTest, AddBitmapAndSizeMessages) {
  CToolBarEx& bar = bars_[0];
  // Two more 16 x 15 images: appended after the strip's five, the result the first new index.
  CBitmap two;
  ASSERT_TRUE(two.CreateCompatibleBitmap(nullptr, 32, 15));
  TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(two.m_hObject)};
  EXPECT_EQ(5, bar.SendMessage(TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)));
  EXPECT_EQ(7, bar.SendMessage(TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)));
  TBADDBITMAP fromResource{reinterpret_cast<HINSTANCE>(1), 160};
  EXPECT_EQ(-1, bar.SendMessage(TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&fromResource)));
  // The image sits in the middle of the button after either size changes.
  const struct { UINT message; CSize size; CSize button; int offsetX, offsetY; } sizes[] = {
      {TB_SETBUTTONSIZE, CSize(40, 30), CSize(40, 30), 12, 7},
      {TB_SETBITMAPSIZE, CSize(20, 20), CSize(40, 30), 10, 5},
      {TB_SETBUTTONSIZE, CSize(10, 10), CSize(27, 27), 3, 3},  // never smaller than the image plus 7
  };
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.size.cx);
    EXPECT_TRUE(bar.SendMessage(c.message, 0, MAKELPARAM(c.size.cx, c.size.cy)));
    EXPECT_EQ(c.button, bar.GetButtonSize());
    EXPECT_EQ(c.offsetX, bar.imageOffsetX);
    EXPECT_EQ(c.offsetY, bar.imageOffsetY);
  }
}

TEST_F(ToolBarExTest, ControlsOnWideSeparatorsFollowTheirButtons) {
  CToolBarEx& bar = bars_[0];
  CEdit edit;
  PutEdit(bar, edit);
  if (HasFatalFailure()) return;
  auto placed = [&](CToolBarEx& on) {
    CRect r, button;
    edit.GetWindowRect(&r);
    on.ScreenToClient(&r);
    on.GetItemRect(on.CommandToIndex(kEditId), &button);
    EXPECT_EQ(button.TopLeft(), r.TopLeft());
    EXPECT_EQ(CSize(50, 18), r.Size());
    EXPECT_EQ(60, button.Width());
    EXPECT_TRUE(edit.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(&on, edit.GetParent());
  };
  placed(bar);
  EXPECT_EQ(&edit, bar.ControlAt(2));
  EXPECT_EQ(nullptr, bar.ControlAt(5));  // a plain separator carries none
  // Alt-dragged behind 34088: the control moves with its separator.
  Drag(bar, 2, Screen(bar, At(bar, 4, true)));
  EXPECT_EQ((std::vector<UINT>{34004, 34007, 34087, 34088, kEditId, 0, 34081}), Ids(bar));
  placed(bar);
  // Onto the other toolbar: handed over with its width.
  Drag(bar, 4, Screen(bars_[1], At(bars_[1], 0, false)));
  EXPECT_EQ(kEditId, bars_[1].GetItemID(0));
  EXPECT_EQ(nullptr, bar.ControlAt(bar.CommandToIndex(kEditId)));
  placed(bars_[1]);
  // Deleting its button destroys it.
  EXPECT_TRUE(bars_[1].GetToolBarCtrl().DeleteButton(0));
  EXPECT_FALSE(::IsWindow(edit.m_hWnd));
  EXPECT_EQ(nullptr, bars_[1].ControlAt(0));
}

TEST_F(ToolBarExTest, AltOnAControlTakingTheFocusDragsItsButton) {
  CToolBarEx& bar = bars_[0];
  CEdit edit;
  PutEdit(bar, edit);
  if (HasFatalFailure()) return;
  const std::vector<UINT> start{34004, 34007, kEditId, 34087, 34088, 0, 34081};
  ASSERT_EQ(start, Ids(bar));
  // The focus goes from the toolbar to a window: no drag in any of these.
  const struct {
    const char* what;
    bool alt, shift;
    LRESULT allow;
    CWnd* to;
    size_t asked;  // removal questions to the owner
  } none[] = {
      {"without Alt", false, false, 1, &edit, 0},
      {"Alt with Shift", true, true, 1, &edit, 0},
      {"the owner refuses the removal", true, false, 0, &edit, 1},
      {"to a window that is no control of the toolbar", true, false, 1, &bars_[1], 0},
  };
  for (const auto& c : none) {
    SCOPED_TRACE(c.what);
    bar.SetFocus();
    SetKeyStateForTest(VK_MENU, c.alt);
    SetKeyStateForTest(VK_SHIFT, c.shift);
    owner_.allow = c.allow;
    owner_.asked.clear();
    c.to->SetFocus();
    SetKeyStateForTest(VK_MENU, false);
    SetKeyStateForTest(VK_SHIFT, false);
    EXPECT_FALSE(CToolBarEx::Dragging());
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    EXPECT_EQ(c.to, CWnd::GetFocus());
    EXPECT_EQ(c.asked, owner_.asked.size());
    EXPECT_EQ(start, Ids(bar));
  }
  // Alt held: the edit's button is dragged, outlined by a black two-pixel frame; the toolbar has
  // the mouse and the focus back.
  owner_.allow = 1;
  owner_.asked.clear();
  bar.SetFocus();
  bar.UpdateWindow();
  SetKeyStateForTest(VK_MENU, true);
  edit.SetFocus();
  SetKeyStateForTest(VK_MENU, false);
  ASSERT_TRUE(CToolBarEx::Dragging());
  EXPECT_EQ(std::vector<UINT>{TBN_QUERYDELETE}, owner_.asked);
  EXPECT_EQ(&bar, CWnd::GetCapture());
  EXPECT_EQ(&bar, CWnd::GetFocus());
  CRect r;
  bar.GetItemRect(2, &r);
  CClientDC dc(&bar);  // read without repainting: the frame is drawn over the bar's picture
  for (int ring = 0; ring < 3; ++ring) {
    SCOPED_TRACE(ring);
    const COLORREF want = ring < 2 ? RGB(0, 0, 0) : bar.face;
    // Right of the edit (50 of the 60 pixels) and below it the bar's own picture shows.
    EXPECT_EQ(want, dc.GetPixel(r.right - 1 - ring, r.CenterPoint().y));
    EXPECT_EQ(want, dc.GetPixel(r.right - 5, r.bottom - 1 - ring));
  }
  // Dropped behind 34088: the button moves with its edit.
  const CPoint drop = At(bar, 4, true);
  SetCursorPos(Screen(bar, drop).x, Screen(bar, drop).y);
  bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
  EXPECT_FALSE(CToolBarEx::Dragging());
  EXPECT_EQ(nullptr, CWnd::GetCapture());
  EXPECT_EQ((std::vector<UINT>{34004, 34007, 34087, 34088, kEditId, 0, 34081}), Ids(bar));
  EXPECT_EQ(&edit, bar.ControlAt(4));
  CRect button, placed;
  bar.GetItemRect(4, &button);
  edit.GetWindowRect(&placed);
  bar.ScreenToClient(&placed);
  EXPECT_EQ(button.TopLeft(), placed.TopLeft());
}

TEST_F(ToolBarExTest, NoDragWithoutLeaveShiftOrAdjustableStyleAndLostCaptureChangesNothing) {
  CToolBarEx& bar = bars_[0];
  owner_.allow = 0;
  Drag(bar, 6, CPoint(50, 50));
  EXPECT_EQ(kPath, Ids(bar));
  EXPECT_EQ(std::vector<UINT>{TBN_QUERYDELETE}, owner_.asked);
  owner_.allow = 1;
  SetKeyStateForTest(VK_SHIFT, true);
  Drag(bar, 6, CPoint(50, 50));
  SetKeyStateForTest(VK_SHIFT, false);
  EXPECT_EQ(kPath, Ids(bar));
  bar.ModifyStyle(CCS_ADJUSTABLE, 0);
  Drag(bar, 6, CPoint(50, 50));
  EXPECT_EQ(kPath, Ids(bar));
  bar.ModifyStyle(0, CCS_ADJUSTABLE);
  // The capture taken away mid-drag: the drag ends, nothing moves.
  SetKeyStateForTest(VK_MENU, true);
  CPoint down = At(bar, 6, false);
  bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
  SetKeyStateForTest(VK_MENU, false);
  ASSERT_TRUE(CToolBarEx::Dragging());
  EXPECT_EQ(&bar, CWnd::GetCapture());
  ReleaseCapture();
  EXPECT_FALSE(CToolBarEx::Dragging());
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(kPath, Ids(bar));
}

}  // namespace
