// SENDCUTTASKConic in the view: the conic preview shown beside the drawing when the command starts
// from its id, the panel's height in the preview, the picked surfaces as its contours, and the
// preview hidden and cleared when the command ends.
#include <memory>

#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/path/AcDbPathConic.h"
#include "standalone/path/NcWndConic3D.h"
#include "standalone/shell/tests/AppFixture.h"

namespace {

using namespace horvik_test;
using SendConicTest = AppFixture;

std::unique_ptr<CAcDbPathConic> Line(double x0, double y0, double x1, double y1) {
  auto p = std::make_unique<CAcDbPathConic>();
  p->GetGePath()->AddCurve(new CAcGeLine2d(CAcGePoint2d(x0, y0), CAcGePoint2d(x1, y1)));
  return p;
}

TEST_F(SendConicTest, ThePreviewTakesTheHeightAndTheSurfacesAndIsHiddenAtTheEnd) {
  CNcView& view = View();
  CNcWndConic3D* preview = view.taperEngineWindow;
  ASSERT_NE(nullptr, preview);
  // Started from its id, the command's preview is shown beside the drawing.
  view.OnCommandRange(34080);
  EXPECT_TRUE(preview->IsWindowVisible());
  view.EndCommand();

  auto* cmd = new CNcCmdSendCutTaskConic(view.GetNcDocument(), &view);
  view.currentCommand = cmd;
  EXPECT_EQ(10.0, preview->GetWorkpieceHeight());  // the panel's height from the start
  cmd->SetWorkpieceHeight(35.0);
  EXPECT_EQ(35.0, preview->GetWorkpieceHeight());
  auto lower = Line(0, 0, 10, 0), upper = Line(1, 1, 9, 1);
  EXPECT_EQ(1, view.OfferConicContour(lower.get(), false));
  EXPECT_EQ(1, view.OfferConicContour(upper.get(), true));
  EXPECT_EQ(lower.get(), preview->m_pLower);
  EXPECT_EQ(upper.get(), preview->m_pUpper);
  EXPECT_EQ(0, view.OfferConicContour(lower.get(), true));  // already the lower one
  EXPECT_EQ(0, view.OfferConicContour(nullptr, true));
  view.ShowTaperWindows();
  view.EndCommand();
  EXPECT_FALSE(preview->IsWindowVisible());
  EXPECT_EQ(nullptr, preview->m_pLower);  // cleared with the end of the command
  EXPECT_EQ(nullptr, preview->m_pUpper);
}

}  // namespace
