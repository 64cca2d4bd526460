// VIEWPATH4AXIS: the "View 3D" dialog is shown and owned while the command runs, a pick of a taper
// path puts it in the dialog's window (other paths are passed over), the rendered dialog shows
// the path where its contours project, and ending the command (Esc or closing the dialog) hides
// the dialog with nothing shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <array>
#include <filesystem>
#include <string>

#include "standalone/commands/path/NcCmdViewPath4Axis.h"
#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcDlgView3D.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace fs = std::filesystem;

namespace {

// A taper path whose lower contour is the square [0, 40]^2 and whose upper one is [10, 30]^2,
// 20 above it.
CAcDbPath4AxisEx* NewFrustum() {
  auto* p = new CAcDbPath4AxisEx;
  const double lower[5][2] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}};
  const double upper[5][2] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
  p->m_zd_doh = 20;
  auto* pass = new CNcTrack4Axis;
  pass->m_doh = 20;
  for (int i = 0; i < 5; ++i) {
    p->AddNode(new tagNcTaperPointPair{upper[i][0], upper[i][1], lower[i][0], lower[i][1]});
    pass->AddNode(upper[i][0], upper[i][1], lower[i][0], lower[i][1]);
  }
  p->AddPass(pass);
  return p;
}

// The window pixel a model point lands on.
CPoint Project(const CNcGLCamera& cam, double x, double y, double z) {
  const double v[3] = {x, y, z};
  double m[3];
  for (int i = 0; i < 3; ++i) m[i] = cam.m_modelView[i][0] * v[0] + cam.m_modelView[i][1] * v[1] + cam.m_modelView[i][2] * v[2] + cam.m_modelView[i][3];
  return CPoint(int(std::floor((m[0] - cam.m_doLeft) / cam.m_doScale)), int(std::floor((cam.m_doTop - m[1]) / cam.m_doScale)));
}

bool LitNear(CDC& dc, CPoint p) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dc.GetPixel(p.x + dx, p.y + dy) != RGB(0, 0, 0)) return true;
  return false;
}

class ViewTaperPath : public path_test::PathFixture {
protected:
  void SetUp() override {
    PathFixture::SetUp();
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
  EXPECT_EQ(cmd, dlg_.m_pCommand);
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
  fs::remove_all(dir);

  Esc();
  EXPECT_FALSE(Running());
  EXPECT_FALSE(dlg_.IsWindowVisible());
  EXPECT_EQ(nullptr, dlg_.m_wnd.GetPath());
  EXPECT_EQ(0, dlg_.m_bActive);
  EXPECT_EQ(nullptr, dlg_.m_pCommand);
}

TEST_F(ViewTaperPath, ClosingTheDialogEndsTheCommand) {
  Start<CNcCmdViewPath4Axis>();
  ASSERT_TRUE(dlg_.IsWindowVisible());
  dlg_.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(dlg_.IsWindowVisible());
  EXPECT_EQ(nullptr, dlg_.m_pCommand);
  // Without a command closing only hides it.
  dlg_.ShowWindow(SW_SHOW);
  dlg_.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(dlg_.IsWindowVisible());
}

}  // namespace
