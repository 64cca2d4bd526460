// Modeless command panels open at the lower right corner of the main window, keeping their size.
#include <gtest/gtest.h>

#include "platform/mfc/ui/geometry.h"
#include "standalone/framework/NcPanelPlacement.h"

TEST(PanelPlacement, LowerRightCornerOfTheMainWindowKeepingTheSize) {
  CWnd mainWnd;
  CWnd panel;
  ASSERT_TRUE(mainWnd.CreateEx(0, "Static", "", WS_POPUP, CRect(100, 50, 1100, 850), nullptr, 0));
  ASSERT_TRUE(panel.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 240, 180), nullptr, 0));
  NcPlacePanelLowerRight(&panel, &mainWnd);
  CRect r;
  panel.GetWindowRect(&r);
  EXPECT_EQ(r.right, 1100);                // flush with the main window's right edge
  EXPECT_EQ(r.bottom, 850 - 55);           // 55 pixels above its bottom
  EXPECT_EQ(r.Width(), 240);
  EXPECT_EQ(r.Height(), 180);
  NcPlacePanelLowerRight(&panel, nullptr);  // no main window: left where it is
  CRect same;
  panel.GetWindowRect(&same);
  EXPECT_EQ(same, r);
  panel.DestroyWindow();
  mainWnd.DestroyWindow();
}
