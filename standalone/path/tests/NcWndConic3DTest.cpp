// The conic preview: contour points relative to each path's start, the refusals of a contour,
// the workpiece height, and a rendered picture whose red upper and green lower contours land
// where they project.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/mfc/ui/Icon.h"
#include "platform/mfc/ui/SystemIcons.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/NcDlgView3D.h"
#include "standalone/path/NcWndConic3D.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/View3DTestUtil.h"

namespace fs = std::filesystem;

namespace {

// Lead-in (10,10)->(20,10), a line to (30,10), a half circle about (30,20) to (30,30).
std::unique_ptr<CAcDbPath> TwoLinesAndArc(double dx = 0) {
  return MakePath(10 + dx, 10, {{20 + dx, 10}, {30 + dx, 10}, {30 + dx, 30, true, 30 + dx, 20, 0}}, false);
}

TEST(NcWndConic3D, ContourOfTwoLinesAndAnArcGivesTwoPlusTwentyOnePointsAndThreeNodes) {
  auto path = TwoLinesAndArc(5);
  CNcWndConic3D wnd;
  ASSERT_EQ(1, wnd.SetUpperContour(path.get()));
  ASSERT_EQ(23, wnd.m_upperPoints.GetSize());
  ASSERT_EQ(3, wnd.m_upperNodes.GetSize());
  // Relative to the path's start; the arc's points lie on its circle (radius 10 about (20, 10)).
  EXPECT_DOUBLE_EQ(10.0, wnd.m_upperPoints[0].x);
  EXPECT_DOUBLE_EQ(0.0, wnd.m_upperPoints[0].y);
  for (int i = 2; i < 23; ++i) EXPECT_NEAR(10.0, std::hypot(wnd.m_upperPoints[i].x - 20, wnd.m_upperPoints[i].y - 10), 1e-9) << i;
  EXPECT_NEAR(20.0, wnd.m_upperNodes[2].x, 1e-9);
  EXPECT_NEAR(20.0, wnd.m_upperNodes[2].y, 1e-9);
  EXPECT_TRUE(wnd.m_lowerPoints.IsEmpty());
}

TEST(NcWndConic3D, RefusesTheSamePathTwiceSilentlyAndMismatchedCurveCountsWithTheMessage) {
  g_pNcLangStrings->FillEnglish();
  kes::ui::TestDriver driver;
  auto upper = TwoLinesAndArc(), lower = TwoLinesAndArc(40), square = MakeSquare(0, 0, 10);
  CNcWndConic3D wnd;
  EXPECT_EQ(0, wnd.SetUpperContour(nullptr));
  ASSERT_EQ(1, wnd.SetUpperContour(upper.get()));
  EXPECT_EQ(0, wnd.SetUpperContour(upper.get()));
  EXPECT_EQ(0, wnd.SetLowerContour(upper.get()));
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  EXPECT_EQ(0, wnd.SetLowerContour(square.get()));
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("The syn-point does not match between the top and the bottom!", driver.MessageBoxTexts()[0]);
  EXPECT_EQ(nullptr, wnd.m_pLower);
  EXPECT_TRUE(wnd.m_lowerPoints.IsEmpty());
  ASSERT_EQ(1, wnd.SetLowerContour(lower.get()));
  EXPECT_EQ(lower.get(), wnd.m_pLower);
  // A closed path adds its start (0, 0) at the end.
  CNcWndConic3D closed;
  ASSERT_EQ(1, closed.SetLowerContour(square.get()));
  ASSERT_EQ(5, closed.m_lowerPoints.GetSize());
  EXPECT_EQ(0.0, closed.m_lowerPoints[4].x);
  EXPECT_EQ(0.0, closed.m_lowerPoints[4].y);
  EXPECT_EQ(4, closed.m_lowerNodes.GetSize());

  wnd.SetWorkpieceHeight(12.5);
  EXPECT_EQ(12.5, wnd.GetWorkpieceHeight());
  wnd.ClearContours();
  EXPECT_EQ(kNcConicDefaultHeight, wnd.m_doHeight);
  EXPECT_EQ(nullptr, wnd.m_pUpper);
  EXPECT_EQ(nullptr, wnd.m_pLower);
  EXPECT_TRUE(wnd.m_upperPoints.IsEmpty() && wnd.m_lowerPoints.IsEmpty() && wnd.m_upperNodes.IsEmpty() && wnd.m_lowerNodes.IsEmpty());
}

TEST(NcWndConic3D, PreviewDrawsTheUpperContourRedAtItsHeightAndTheLowerGreen) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, "Static", "view", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 400, 300), nullptr, 0));
  CNcWndConic3D* wnd = CNcWndConic3D::CreatePreview(&parent);
  ASSERT_NE(nullptr, wnd);
  EXPECT_EQ(wnd, CNcWndConic3D::CreatePreview(&parent));
  ASSERT_NE(nullptr, wnd->GetBar());
  EXPECT_EQ(wnd, wnd->GetBar()->m_pTarget);
  wnd->MoveWindow(0, 0, 240, 180);
  wnd->ShowWindow(SW_SHOW);
  wnd->m_camera.m_doScale = 0.25;
  wnd->m_camera.SetViewportSize(240, 180);
  auto upper = MakeSquare(100, 100, 10), lower = MakeSquare(0, 0, 20);
  ASSERT_EQ(1, wnd->SetUpperContour(upper.get()));
  ASSERT_EQ(1, wnd->SetLowerContour(lower.get()));
  wnd->SetWorkpieceHeight(15);
  const fs::path dir = fs::path(::testing::TempDir()) / ("horvik_conic3d_" + std::to_string(getpid()));
  fs::create_directories(dir);
  ASSERT_TRUE(kes::ui::RenderWindowToPng(wnd, (dir / "conic3d.png").c_str()));
  EXPECT_GT(fs::file_size(dir / "conic3d.png"), 500u);
  CClientDC dc(wnd);
  auto red = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60; };
  auto green = [](COLORREF c) { return GetGValue(c) > 200 && GetRValue(c) < 60; };
  auto olive = [](COLORREF c) { return GetRValue(c) > 90 && GetGValue(c) > 90 && GetBValue(c) < 40 && GetRValue(c) < 200; };
  // Mid-edges: upper square (side 10) at z 15, lower square (side 20) at z 0; each strip starts
  // at the end of the path's first member.
  for (auto m : {CPoint(10, 5), CPoint(5, 10), CPoint(0, 5)}) EXPECT_NE(RGB(0, 0, 0), ColourNear(dc, Project(wnd->m_camera, m.x, m.y, 15), red)) << m.x << "," << m.y;
  for (auto m : {CPoint(20, 10), CPoint(10, 20), CPoint(0, 10)}) EXPECT_NE(RGB(0, 0, 0), ColourNear(dc, Project(wnd->m_camera, m.x, m.y, 0), green)) << m.x << "," << m.y;
  // The joining line of node 1, halfway between (10, 0, 15) and (20, 0, 0).
  EXPECT_NE(RGB(0, 0, 0), ColourNear(dc, Project(wnd->m_camera, 15, 0, 7.5), olive));
  // Nothing in the middle of the upper square.
  EXPECT_FALSE(LitNear(dc, Project(wnd->m_camera, 5, 5, 15)));
  fs::remove_all(dir);
  CNcWndConic3D::DestroyPreview();
  EXPECT_EQ(nullptr, CNcWndConic3D::Preview());
  parent.DestroyWindow();
}

// Over the conic preview the pointer is the system's application icon; over the "View 3D"
// dialog's window it is the arrow.
TEST(NcWndConic3D, PreviewShowsTheApplicationIconAsItsCursorAndView3DTheArrow) {
  g_pNcLangStrings->FillEnglish();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, "Static", "view", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 400, 300), nullptr, 0));
  const HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
  ASSERT_NE(nullptr, icon);
  int w = 0, h = 0;
  ASSERT_TRUE(kes::ui::GetIconSize(icon, w, h));
  EXPECT_EQ(32, w);
  EXPECT_EQ(32, h);
  EXPECT_EQ(icon, ::LoadIcon(nullptr, IDI_APPLICATION));
  EXPECT_EQ(nullptr, ::LoadIcon(nullptr, MAKEINTRESOURCE(128)));

  CNcWndConic3D* wnd = CNcWndConic3D::CreatePreview(&parent);
  ASSERT_NE(nullptr, wnd);
  ::SetCursor(nullptr);
  wnd->SendMessage(WM_SETCURSOR, (WPARAM)wnd->m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(icon, ::GetCursor());

  CNcDlgView3D dlg;
  ASSERT_TRUE(dlg.CreateHidden(&parent));
  dlg.m_wnd.SendMessage(WM_SETCURSOR, (WPARAM)dlg.m_wnd.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::LoadCursor(nullptr, IDC_ARROW), ::GetCursor());
  dlg.DestroyWindow();
  CNcWndConic3D::DestroyPreview();
  parent.DestroyWindow();
}

}  // namespace
