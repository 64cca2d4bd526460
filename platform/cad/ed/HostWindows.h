// The host's application object, main window and drawing view, and the view's mapping between
// world coordinates and pixels (a view of set size looking at a world rectangle).
#pragma once
#include "platform/cad/ResBuf.h"
#include "platform/mfc/ui/WinApp.h"
#include "platform/mfc/ui/geometry.h"

struct IDispatch;

// The host's class-library application object (its main window is the host's frame). Its
// dispatch interface is the automation application (AcadAutomation.h).
class CAcadHostApp : public CWinApp {
 public:
  CAcadHostApp();
  // The automation application, with a reference added when asked (the caller releases it).
  IDispatch* GetIDispatch(BOOL bAddRef);
};
CAcadHostApp* acedGetAcadWinApp();
// The host's main window.
CWnd* acedGetAcadFrame();
// The drawing view (a child of the main window whose client area is the view's pixels).
CWnd* acedGetAcadDwgView();
HWND adsw_acadMainWnd();
HWND adsw_acadDocWnd();

// World point to view pixel (viewport number ignored: there is one view). True on success.
bool acedCoordFromWorldToPixel(int windnum, const ads_point ptIn, CPoint& ptOut);
// View pixel to world point (z 0).
bool acedCoordFromPixelToWorld(const CPoint& ptIn, ads_point ptOut);
bool acedCoordFromPixelToWorld(int windnum, CPoint ptIn, ads_point ptOut);

// Redraws an entity or the whole view (mode as the host takes it); RTNORM.
int acedRedraw(const ads_name ent, int mode);
// Brings the display up to date; nothing is pending in this host.
void acedUpdateDisplay();

namespace kes::ed {
struct ViewState {
  int width = 1024, height = 768;       // pixels
  double centerX = 0.0, centerY = 0.0;  // world point at the middle of the view
  double viewHeight = 100.0;            // world height shown
};
ViewState GetView();
void SetViewSize(int width, int height);
// Looks at a world centre with the given world height (> 0).
void SetViewCenter(double x, double y, double viewHeight);
// Shows the extents of model space (with a small margin); an empty drawing keeps the view.
void ZoomExtents();
// World length of one pixel.
double PixelSize();
// Number of requests to repaint the view or regenerate the drawing since start (tests).
int RedrawCount();
void NoteRedraw();
}  // namespace kes::ed
