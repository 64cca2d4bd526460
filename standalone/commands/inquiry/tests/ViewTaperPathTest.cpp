// VIEWPATH4AXIS: the "View 3D" dialog is shown and owned while the command runs, a pick of a taper
// path puts it in the dialog's window (other paths are passed over), the rendered dialog shows
// the path where its contours project, and ending the command (Esc or closing the dialog) hides
// the dialog with nothing shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "standalone/commands/edit/tests/EditFixture.h"
#include "standalone/commands/inquiry/NcCmdViewPath4Axis.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcDlgView3D.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/View3DTestUtil.h"

namespace fs = std::filesystem;

namespace {

CAcDbPath4AxisEx* NewFrustum() {
  auto* p = new CAcDbPath4AxisEx;
  MakeFrustum(*p);
  return p;
}

class ViewTaperPath : public edit_test::EditFixture {
protected:
  void SetUp() override {
    EditFixture::SetUp();
    ASSERT_TRUE(dlg_.CreateHidden(nullptr));
    CNcDlgView3D::SetCurrent(&dlg_);
    dlg_.MoveWindow(0, 0, 300, 260);
  }
  void TearDown() override {
    view.EndCommand();
    CNcDlgView3D::SetCurrent(nullptr);
    dlg_.DestroyWindow();
  }
  CNcDlgView3D dlg_;
};

TEST_F(ViewTaperPath, APickedTaperPathIsShownAndEndingTheCommandHidesTheDialog) {
  CAcDbPath4AxisEx* taper = NewFrustum();
  std::unique_ptr<CAcDbPath> flat = MakeSquare(100, 0, 20);
  Enter({taper, flat.release()});
  CNcCmdViewPath4Axis* cmd = Start<CNcCmdViewPath4Axis>();
  EXPECT_EQ("请选择一个锥度轨迹:", LastLine());
  EXPECT_TRUE(dlg_.IsWindowVisible());
  EXPECT_EQ(1, dlg_.m_bActive);
  EXPECT_EQ(cmd, dlg_.OnCloseOwner());
  // A 2-axis path and empty space are passed over.
  Click(110, 0);
  Click(70, 70);
  EXPECT_EQ(nullptr, dlg_.m_wnd.GetPath());
  // The lower contour of the taper path is picked.
  Click(20, 0);
  CAcDbPath4AxisEx* shown = dlg_.m_wnd.GetPath();
  ASSERT_NE(nullptr, shown);
  EXPECT_EQ(All<CAcDbPath4AxisEx>().front(), shown);
  EXPECT_TRUE(Running());

  CNcGLCamera& cam = dlg_.m_wnd.m_camera;
  cam.m_doScale = 0.5;
  CRect rc;
  dlg_.m_wnd.GetClientRect(&rc);
  cam.SetViewportSize(rc.Width(), rc.Height());
  const fs::path dir = fs::path(::testing::TempDir()) / ("horvik_viewpath4axis_" + std::to_string(getpid()));
  fs::create_directories(dir / "out");
  ASSERT_TRUE(kes::ui::RenderWindowToPng(&dlg_, (dir / "out" / "view3d.png").c_str()));
  EXPECT_GT(fs::file_size(dir / "out" / "view3d.png"), 500u);
  CClientDC dc(&dlg_.m_wnd);
  for (const auto& m : {std::array<double, 3>{20, 0, 0}, {40, 20, 0}, {20, 40, 0}, {20, 10, 20}, {30, 20, 20}, {20, 30, 20}})
    EXPECT_TRUE(LitNear(dc, Project(cam, m[0], m[1], m[2]))) << m[0] << "," << m[1] << "," << m[2];
  EXPECT_FALSE(LitNear(dc, Project(cam, 20, 20, 20)));
  // The bar's pictures are drawn: a dark rim round a light face, inverted on a pressed button.
  dlg_.PressButton(kNcView3DRotateYButton);
  ASSERT_TRUE(kes::ui::RenderWindowToPng(&dlg_, (dir / "out" / "view3d_pressed.png").c_str()));
  const struct {
    int id;
    COLORREF rim, face;
  } pictures[] = {{kNcView3DRotateXButton, RGB(0, 0, 0), RGB(212, 208, 200)},
                  {kNcView3DRotateYButton + kNcView3DPressedOffset, RGB(255, 255, 255), RGB(64, 64, 64)},
                  {kNcView3DResetButton, RGB(0, 0, 0), RGB(212, 208, 200)}};
  for (const auto& p : pictures) {
    CClientDC picture(dlg_.GetDlgItem(p.id));
    EXPECT_EQ(p.rim, picture.GetPixel(0, 0)) << p.id;
    EXPECT_EQ(p.face, picture.GetPixel(14, 14)) << p.id;
  }
  fs::remove_all(dir);

  Esc();
  EXPECT_FALSE(Running());
  EXPECT_FALSE(dlg_.IsWindowVisible());
  EXPECT_EQ(nullptr, dlg_.m_wnd.GetPath());
  EXPECT_EQ(0, dlg_.m_bActive);
  EXPECT_EQ(nullptr, dlg_.OnCloseOwner());
}

TEST_F(ViewTaperPath, ClosingTheDialogEndsTheCommand) {
  Start<CNcCmdViewPath4Axis>();
  ASSERT_TRUE(dlg_.IsWindowVisible());
  dlg_.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(dlg_.IsWindowVisible());
  EXPECT_EQ(nullptr, dlg_.OnCloseOwner());
  // Without a command closing only hides it.
  dlg_.ShowWindow(SW_SHOW);
  dlg_.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(dlg_.IsWindowVisible());
}

}  // namespace
