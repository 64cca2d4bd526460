// The view's 3D windows: the "View 3D" dialog and the conic preview with its bar are made hidden
// with the view; the preview and its bar are placed in the upper right quarter when shown and
// cleared when hidden.
#include "standalone/path/NcDlgView3D.h"
#include "standalone/path/NcWndConic3D.h"
#include "standalone/shell/tests/AppFixture.h"

namespace {

using namespace horvik_test;
using TaperWindowsTest = AppFixture;

CRect RectInView(CWnd& view, CWnd& wnd) {
  CRect rc;
  wnd.GetWindowRect(&rc);
  view.ScreenToClient(&rc);
  return rc;
}

TEST_F(TaperWindowsTest, MadeHiddenWithTheViewShownInTheUpperRightQuarterAndClearedWhenHidden) {
  CNcView& view = View();
  CNcDlgView3D* view3D = CNcDlgView3D::Current();
  ASSERT_NE(nullptr, view3D);
  EXPECT_FALSE(view3D->IsWindowVisible());
  EXPECT_EQ(&view3D->m_wnd, view3D->m_pTarget);
  ASSERT_NE(nullptr, view.taperEngineWindow);
  ASSERT_NE(nullptr, view.taperReadoutWindow);
  EXPECT_EQ(view.taperEngineWindow, CNcWndConic3D::Preview());
  EXPECT_EQ(view.taperReadoutWindow, view.taperEngineWindow->GetBar());
  EXPECT_EQ(view.taperEngineWindow, view.taperReadoutWindow->m_pTarget);
  EXPECT_EQ(&view, view.taperEngineWindow->GetParent());
  EXPECT_EQ(&view, view.taperReadoutWindow->GetParent());
  EXPECT_FALSE(view.taperEngineWindow->IsWindowVisible());
  EXPECT_FALSE(view.taperReadoutWindow->IsWindowVisible());

  view.ShowTaperWindows();
  const CRect& client = view.clientRect;
  const int left = client.Width() / 2 + 3, half = client.Height() / 2;
  EXPECT_EQ(CRect(left, -3, client.right, half), RectInView(view, *view.taperEngineWindow));
  EXPECT_EQ(CRect(left + 3, half - 38, left + 303, half - 2), RectInView(view, *view.taperReadoutWindow));
  EXPECT_TRUE(view.taperEngineWindow->IsWindowVisible());
  EXPECT_TRUE(view.taperReadoutWindow->IsWindowVisible());

  view.taperEngineWindow->SetWorkpieceHeight(80);
  view.HideTaperWindows();
  EXPECT_EQ(kNcConicDefaultHeight, view.taperEngineWindow->GetWorkpieceHeight());
  EXPECT_FALSE(view.taperEngineWindow->IsWindowVisible());
  EXPECT_FALSE(view.taperReadoutWindow->IsWindowVisible());
}

}  // namespace
