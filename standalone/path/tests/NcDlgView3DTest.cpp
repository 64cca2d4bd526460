// The button bars of the 3D windows: mode buttons toggle their mode and show their pressed
// picture, zoom and reset; clicks land on the control under the pointer; the "View 3D" dialog
// keeps its window below the bar and moves the rotation centre through the origin dialog.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/NcDlgView3D.h"
#include "standalone/path/NcWndConic3D.h"

using kes::ui::DialogAccess;

namespace {

// The control's own visible style (the bar itself may be hidden).
bool Visible(CDialog& dlg, int id) {
  CWnd* item = dlg.GetDlgItem(id);
  return item != nullptr && (item->GetStyle() & WS_VISIBLE) != 0;
}

// Which picture of each mode button shows: "1" where the pressed one does.
std::string Pressed(CDialog& dlg) {
  std::string s;
  for (int id = kNcView3DPanButton; id <= kNcView3DFreeButton; ++id) {
    EXPECT_NE(Visible(dlg, id), Visible(dlg, id + kNcView3DPressedOffset)) << id;
    s += Visible(dlg, id + kNcView3DPressedOffset) ? '1' : '0';
  }
  return s;
}

class View3DBars : public ::testing::Test {
protected:
  void SetUp() override {
    g_pNcLangStrings->FillEnglish();
    ASSERT_TRUE(parent_.CreateEx(0, "Static", "view", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 500, 400), nullptr, 0));
  }
  void TearDown() override { parent_.DestroyWindow(); }

  kes::ui::TestDriver driver_;
  CWnd parent_;
};

// Every picture control of the bar shows a bitmap of its own: thirteen different pictures.
TEST_F(View3DBars, EveryPictureShowsABitmapOfItsOwn) {
  CNcWndConic3D wnd;
  CNcDlgView3DBar bar;
  bar.m_pTarget = &wnd;
  ASSERT_TRUE(bar.Create(kNcDlgView3DBar, &parent_));
  std::set<std::vector<COLORREF>> seen;
  for (int id = kNcView3DPanButton; id <= kNcView3DFreeButton + kNcView3DPressedOffset; ++id) {
    auto* pic = dynamic_cast<CStatic*>(bar.GetDlgItem(id));
    if (pic == nullptr) continue;
    CBitmap* bitmap = CBitmap::FromHandle(pic->GetBitmap());
    ASSERT_NE(bitmap, nullptr) << id;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(bitmap);
    std::vector<COLORREF> px;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) px.push_back(dc.GetPixel(x, y));
    dc.SelectObject(old);
    EXPECT_TRUE(seen.insert(px).second) << "control " << id << " shows another button's picture";
  }
  EXPECT_EQ(seen.size(), 13u);
  bar.DestroyWindow();
}

TEST_F(View3DBars, ModeButtonsToggleTheirModeAndShowTheirPressedPicture) {
  CNcWndConic3D wnd;
  CNcDlgView3DBar bar;
  bar.m_pTarget = &wnd;
  ASSERT_TRUE(bar.Create(kNcDlgView3DBar, &parent_));
  EXPECT_EQ("00000", Pressed(bar));
  struct Step {
    int button;
    int mode;
    const char* pressed;
  } steps[] = {
      {kNcView3DRotateXButton, kNcView3DRotateX, "01000"}, {kNcView3DRotateXButton, kNcView3DNone, "00000"},
      {kNcView3DPanButton, kNcView3DPan, "10000"},         {kNcView3DFreeButton, kNcView3DFree, "00001"},
      {kNcView3DRotateZButton, kNcView3DRotateZ, "00010"}, {kNcView3DZoomInButton, kNcView3DRotateZ, "00010"},
      {kNcView3DResetButton, kNcView3DNone, "00000"},      {kNcView3DPanButton, kNcView3DPan, "10000"},
      {kNcView3DPanButton, kNcView3DNone, "00000"},
  };
  for (const Step& s : steps) {
    bar.PressButton(s.button);
    EXPECT_EQ(s.mode, wnd.m_nMode) << s.button;
    EXPECT_EQ(s.pressed, Pressed(bar)) << s.button;
    EXPECT_TRUE(Visible(bar, kNcView3DZoomInButton) && Visible(bar, kNcView3DZoomOutButton) && Visible(bar, kNcView3DResetButton));
  }
  // Zoom in then out: 0.618 x 1.618 of the scale.
  const double scale = wnd.m_camera.m_doScale;
  bar.PressButton(kNcView3DZoomInButton);
  EXPECT_NEAR(scale * 0.618, wnd.m_camera.m_doScale, 1e-12);
  bar.PressButton(kNcView3DZoomOutButton);
  EXPECT_NEAR(scale * 0.618 * 1.618, wnd.m_camera.m_doScale, 1e-12);
  bar.DestroyWindow();
}

TEST_F(View3DBars, AClickOrADoubleClickActsOnTheButtonUnderThePointer) {
  CNcWndConic3D wnd;
  CNcDlgView3DBar bar;
  bar.m_pTarget = &wnd;
  ASSERT_TRUE(bar.Create(kNcDlgView3DBar, &parent_));
  auto centre = [&](int id) {
    CRect rc;
    bar.GetDlgItem(id)->GetWindowRect(&rc);
    bar.ScreenToClient(&rc);
    return rc.CenterPoint();
  };
  for (int id : {kNcView3DPanButton, kNcView3DRotateXButton, kNcView3DRotateYButton, kNcView3DRotateZButton, kNcView3DFreeButton,
                 kNcView3DZoomInButton, kNcView3DZoomOutButton, kNcView3DResetButton})
    EXPECT_EQ(id, bar.HitTest(centre(id))) << id;
  // Below the buttons (over the unused edit) nothing is hit.
  EXPECT_EQ(0, bar.HitTest(CPoint(centre(kNcView3DPanButton).x, 200)));
  const CPoint y = centre(kNcView3DRotateYButton);
  bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(y.x, y.y));
  EXPECT_EQ(kNcView3DRotateY, wnd.m_nMode);
  bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(y.x, y.y));
  EXPECT_EQ(kNcView3DNone, wnd.m_nMode);
  // A picture that reports its own click: the normal picture sets the mode, the pressed one
  // (now showing) clears it again.
  auto notify = [&](int id) { bar.SendMessage(WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), (LPARAM)bar.GetDlgItem(id)->m_hWnd); };
  notify(kNcView3DRotateZButton);
  EXPECT_EQ(kNcView3DRotateZ, wnd.m_nMode);
  EXPECT_EQ("00010", Pressed(bar));
  notify(kNcView3DRotateZButton + kNcView3DPressedOffset);
  EXPECT_EQ(kNcView3DNone, wnd.m_nMode);
  EXPECT_EQ("00000", Pressed(bar));
  bar.DestroyWindow();
}

TEST_F(View3DBars, View3DKeepsItsWindowBelowTheBarAndItsResetMovesTheRotationCentre) {
  for (DWORD language : {1u, 2u}) {
    if (language == 1) g_pNcLangStrings->FillChinese();
    else g_pNcLangStrings->FillEnglish();
    g_pNcLangStrings->m_dwLanguageID = language;
    CNcDlgView3D dlg;
    ASSERT_TRUE(dlg.CreateHidden(&parent_));
    EXPECT_FALSE(dlg.IsWindowVisible());
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(language == 1 ? CString("锥度轨迹3维显示") : CString("View 3D"), caption);
    ASSERT_EQ(&dlg.m_wnd, dlg.m_pTarget);
    dlg.MoveWindow(0, 0, 320, 300);
    CRect client, child;
    dlg.GetClientRect(&client);
    dlg.m_wnd.GetWindowRect(&child);
    dlg.ScreenToClient(&child);
    EXPECT_EQ(CRect(0, 35, client.Width(), client.Height()), child);

    dlg.PressButton(kNcView3DRotateXButton);
    driver_.OnDialog([&](DialogAccess& d) {
      EXPECT_EQ(language == 1 ? kNcDlgRotateOriginChinese : kNcDlgRotateOriginEnglish, d.TemplateId());
      EXPECT_EQ(language == 1 ? "参考坐标系原点" : "Rotate Origin", d.Caption());
      d.SetText(kNcRotateOriginX, "10", nullptr);
      d.SetText(kNcRotateOriginY, "-2.5", nullptr);
      d.SetText(kNcRotateOriginZ, "7", nullptr);
      d.Click(IDOK, nullptr);
    });
    dlg.PressButton(kNcView3DResetButton);
    EXPECT_EQ(kNcView3DNone, dlg.m_wnd.m_nMode);
    double x, y, z;
    dlg.m_wnd.m_camera.GetRotationCenter(x, y, z);
    EXPECT_EQ(10.0, x);
    EXPECT_EQ(-2.5, y);
    EXPECT_EQ(7.0, z);
    // Cancel leaves the centre; the dialog shows the current one.
    driver_.OnDialog([&](DialogAccess& d) {
      for (const auto& c : d.Controls())
        if (c.id == kNcRotateOriginY) {
          EXPECT_EQ(-2.5, std::stod(c.value));
        }
      d.SetText(kNcRotateOriginX, "99", nullptr);
      d.Click(IDCANCEL, nullptr);
    });
    dlg.PressButton(kNcView3DResetButton);
    dlg.m_wnd.m_camera.GetRotationCenter(x, y, z);
    EXPECT_EQ(10.0, x);
    dlg.DestroyWindow();
  }
  g_pNcLangStrings->FillEnglish();
}

}  // namespace
