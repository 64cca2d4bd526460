// The window of "View 3D": a small taper path drawn through the camera lands where its contours
// project, the picture goes into a PNG, and drags in the rotate modes turn by a degree per pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcWnd4Axis.h"
#include "standalone/path/tests/View3DTestUtil.h"

namespace fs = std::filesystem;

namespace {

TEST(NcWnd4Axis, TaperPathIsDrawnWhereItsContoursProject) {
  CAcDbPath4AxisEx path;
  MakeFrustum(path);
  CNcWnd4Axis wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "Static", "NcWnd4Axis", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 180), nullptr, 0));
  wnd.m_camera.m_doScale = 0.5;
  wnd.m_camera.SetViewportSize(240, 180);
  EXPECT_EQ(1, wnd.SetPath(&path));
  wnd.Invalidate();
  const fs::path dir = fs::path(::testing::TempDir()) / ("horvik_view3d_" + std::to_string(getpid()));
  fs::create_directories(dir / "out");
  ASSERT_TRUE(kes::ui::RenderWindowToPng(&wnd, (dir / "out" / "view3d.png").c_str()));
  EXPECT_GT(fs::file_size(dir / "out" / "view3d.png"), 500u);
  CClientDC dc(&wnd);
  // Mid-edges of both contours (away from the axes at the origin) are drawn.
  const double marks[][3] = {{20, 0, 0}, {40, 20, 0}, {20, 40, 0}, {20, 10, 20}, {30, 20, 20}, {20, 30, 20}};
  for (const auto& m : marks) EXPECT_TRUE(LitNear(dc, Project(wnd.m_camera, m[0], m[1], m[2]))) << m[0] << "," << m[1] << "," << m[2];
  // The middle of the top face is empty.
  EXPECT_FALSE(LitNear(dc, Project(wnd.m_camera, 20, 20, 20)));
  fs::remove_all(dir);
  wnd.DestroyWindow();
}

TEST(NcWnd4Axis, DragsInTheRotateModesTurnByADegreePerPixel) {
  EXPECT_NEAR(15 * M_PI / 180, NcDragAngle(10, 5), 1e-9);
  EXPECT_NEAR(-15 * M_PI / 180, NcDragAngle(-10, 5), 1e-9);
  EXPECT_NEAR(-3 * M_PI / 180, NcDragAngle(0, -3), 1e-9);
  struct Case {
    int dx;
    double degrees;
  } cases[] = {{10, 15}, {-10, -15}};
  for (const Case& c : cases) {
    CNcWnd4Axis wnd;
    CNcGLCamera expected;
    expected.RotateX(c.degrees * M_PI / 180);
    wnd.m_nMode = kNcView3DRotateX;
    wnd.m_ptLast = CPoint(50, 50);
    wnd.m_ptCurrent = CPoint(50 + c.dx, 55);
    wnd.RunMouseAction();
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(expected.m_modelView[i][j], wnd.m_camera.m_modelView[i][j], 1e-9) << c.dx;
  }
  // Mode 0 leaves the camera alone.
  CNcWnd4Axis idle;
  idle.m_ptCurrent = CPoint(30, 30);
  idle.RunMouseAction();
  EXPECT_EQ(1.0, idle.m_camera.m_modelView[1][1]);
}

}  // namespace
