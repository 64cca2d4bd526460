/*
 * Owns the host's main window, its drawing view and the view state that maps world units to
 * pixels. Windows() creates both windows on first use, and the accessors go through it. The
 * coordinate functions and the zoom code work on the same g_view, so picks and drawing agree.
 * Setting the view centre does not repaint by itself; callers follow it with NoteRedraw, which
 * counts the request and invalidates the view on the desktop.
 */
#include "platform/cad/ed/HostWindows.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/ed/AcadAutomation.h"
#include "platform/cad/ed/HostDocument.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostSnap.h"
#include "platform/cad/ed/HostView.h"
#include "platform/mfc/ui/DocView.h"
#include "platform/mfc/ui/X11Driver.h"

namespace {
// World centre, visible world height and size in pixels; the scale is derived from these, so
// viewHeight and height must stay above zero.
kes::ed::ViewState g_view;
int g_redraws = 0;
// The drawing the view showed or was asked to show last: its database and edit stamp.
const AcDbDatabase* g_shownDb = nullptr;
unsigned long long g_shownStamp = 0;

// The host's main window: on the desktop its drawing view fills it, at the same world scale when
// the user resizes it. Closing it asks first about a changed drawing; F3 toggles the running
// object snaps.
class CHostFrame : public CFrameWnd {
 public:
  CHostFrame() {
    // The frame is a member of the static HostWindows, so it must not be deleted along with its
    // window.
    m_bAutoDelete = false;
    m_strTitle = "cadhost";
  }
  // The drawing: its path starts the file dialogs in its folder, its name is in the title.
  CDocument* GetActiveDocument() override { return &m_drawing; }
  CDocument m_drawing;

 protected:
  afx_msg void OnSize(UINT, int cx, int cy) {
    kes::ed::ViewState v = kes::ed::GetView();
    // An unchanged size ends here, which also stops the loop when SetViewSize moves this frame and
    // a size message comes back.
    if (kes::ui::CurrentX11Driver() == nullptr || cx <= 0 || cy <= 0 || (cx == v.width && cy == v.height)) return;
    // Keeps the scale: 300 units over 600 pixels become 400 units over 800.
    kes::ed::SetViewCenter(v.centerX, v.centerY, v.viewHeight * cy / v.height);
    kes::ed::SetViewSize(cx, cy);
    kes::ed::NoteRedraw();
  }
  afx_msg void OnClose() {
    if (!kes::ed::AskToSaveChanges()) return;  // Cancel, or the drawing could not be saved
    // The application must not keep pointing at a window that is about to be destroyed.
    if (CWinApp* app = acedGetAcadWinApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    DestroyWindow();
  }
  afx_msg void OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_F3) {
      kes::ed::ToggleSnaps();
      kes::ed::NoteRedraw();
    }
    // Ctrl+Z and Ctrl+Y at the command prompt run U and REDO, as if typed there.
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    kes::ui::X11Driver* desktop = kes::ui::CurrentX11Driver();
    if (ctrl && (nChar == 'Z' || nChar == 'Y') && desktop != nullptr && kes::ed::AtCommandPrompt())
      desktop->Submit(kes::ui::Input{kes::ui::InputKind::Text, nChar == 'Z' ? "U" : "REDO"});
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHostFrame, CFrameWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

struct HostWindows {
  CHostFrame frame;
  CHostView view;
  bool made = false;
};

HostWindows& Windows() {
  static HostWindows w;
  if (!w.made) {
    // Set before the windows are created, because messages during creation can lead back here
    // through NoteRedraw and would create them twice.
    w.made = true;
    RECT fr = {0, 0, g_view.width, g_view.height};
    w.frame.CreateEx(0, "KesCadFrame", "cadhost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, fr, nullptr, 0);
    RECT vr = {0, 0, g_view.width, g_view.height};
    w.view.CreateEx(0, "KesCadView", "", WS_CHILD | WS_VISIBLE, vr, &w.frame, 0xE900);
    // Taken only when no main window is set, so one chosen earlier stays.
    if (CWinApp* app = acedGetAcadWinApp(); app && app->m_pMainWnd == nullptr) app->m_pMainWnd = &w.frame;
    // An entity highlighted or unhighlighted shows so at the view's next paint.
    kes::SetDisplaySink([] { kes::ed::NoteRedraw(); });
  }
  return w;
}
}  // namespace

CAcadHostApp::CAcadHostApp() : CWinApp("cadhost") {}

IDispatch* CAcadHostApp::GetIDispatch(BOOL bAddRef) { return kes::ed::AutomationApplication(bAddRef != FALSE); }

CAcadHostApp* acedGetAcadWinApp() {
  // Allocated once and not deleted here, so the pointer callers hold stays valid until the program
  // ends.
  static CAcadHostApp* app = new CAcadHostApp();
  return app;
}

CWnd* acedGetAcadFrame() { return &Windows().frame; }
CWnd* acedGetAcadDwgView() { return &Windows().view; }
HWND adsw_acadMainWnd() { return Windows().frame.GetSafeHwnd(); }
HWND adsw_acadDocWnd() { return Windows().view.GetSafeHwnd(); }

bool acedCoordFromWorldToPixel(int, const ads_point ptIn, CPoint& ptOut) {
  if (ptIn == nullptr) return false;
  // Pixels per world unit: 600 pixels over 300 units give 2, so a point 10 units right of the
  // centre in an 800-pixel view lands at 400 + 20 = 420. World y grows upwards, hence the minus
  // for py.
  double s = g_view.height / g_view.viewHeight;
  double px = g_view.width / 2.0 + (ptIn[0] - g_view.centerX) * s;
  double py = g_view.height / 2.0 - (ptIn[1] - g_view.centerY) * s;
  ptOut.x = static_cast<LONG>(std::lround(px));
  ptOut.y = static_cast<LONG>(std::lround(py));
  return true;
}

// The inverse mapping, without rounding: at 0.5 units a pixel, pixel 420 of 800 lies 10 units
// right of the centre. The result is on the plane z = 0.
bool acedCoordFromPixelToWorld(const CPoint& ptIn, ads_point ptOut) {
  if (ptOut == nullptr) return false;
  double p = kes::ed::PixelSize();
  ptOut[0] = g_view.centerX + (ptIn.x - g_view.width / 2.0) * p;
  ptOut[1] = g_view.centerY - (ptIn.y - g_view.height / 2.0) * p;
  ptOut[2] = 0.0;
  return true;
}

bool acedCoordFromPixelToWorld(int, CPoint ptIn, ads_point ptOut) { return acedCoordFromPixelToWorld(ptIn, ptOut); }

// Whatever entity and mode are given, the whole view is asked to repaint.
int acedRedraw(const ads_name, int) {
  kes::ed::NoteRedraw();
  return RTNORM;
}

void acedUpdateDisplay() { kes::ed::NoteRedraw(); }

namespace kes::ed {
ViewState GetView() { return g_view; }

void SetViewSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // Stored before the windows move, so a size message sent by the move already finds the new size.
  g_view.width = width;
  g_view.height = height;
  HostWindows& w = Windows();
  w.frame.MoveWindow(0, 0, width, height, FALSE);
  w.view.MoveWindow(0, 0, width, height, FALSE);
}

void SetViewCenter(double x, double y, double viewHeight) {
  // Written this way round so that a NaN height is refused too, not only zero or less.
  if (!(viewHeight > 0)) return;
  g_view.centerX = x;
  g_view.centerY = y;
  g_view.viewHeight = viewHeight;
}

// Joins the extents of the model space entities and centres the view on them. Entities that cannot
// be opened or have no extents are skipped, and with none left the view stays as it is.
void ZoomExtents() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  AcDbExtents all;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbExtents e;
    if (ent->getGeomExtents(e) == Acad::eOk && !e.isEmpty()) all.addExt(e);
    ent->close();
  }
  ms->close();
  if (all.isEmpty()) return;
  double w = all.maxPoint().x - all.minPoint().x, h = all.maxPoint().y - all.minPoint().y;
  double aspect = static_cast<double>(g_view.width) / g_view.height;
  // The height must also hold the width: extents of 400 x 100 in an 800 x 600 view need 400 /
  // 1.333 = 300, and the tenth added for a margin makes 330.
  double height = std::max(h, w / aspect) * 1.1;
  // A single point has no size, so it gets a fixed height around it.
  if (!(height > 0)) height = 10.0;
  SetViewCenter((all.minPoint().x + all.maxPoint().x) / 2, (all.minPoint().y + all.maxPoint().y) / 2, height);
}

double PixelSize() { return g_view.viewHeight / g_view.height; }
int RedrawCount() { return g_redraws; }
void SetDocumentPath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p(path);
  // Only an existing file is made absolute; other text is passed on as a bare name. The error code
  // keeps file system failures from throwing.
  if (std::filesystem::is_regular_file(p, ec)) p = std::filesystem::absolute(p, ec);
  Windows().frame.m_drawing.SetPathName(p.string().c_str());
}
void NotePainted() {
  // The pointer is kept for comparison only and is not followed, so it does no harm if that
  // database is gone.
  g_shownDb = acdbHostApplicationServices()->kesPeekWorking();
  g_shownStamp = kesEditStamp();
}
void RedrawIfChanged() {
  if (g_shownDb == acdbHostApplicationServices()->kesPeekWorking() && g_shownStamp == kesEditStamp()) return;
  // Recorded before the paint happens, so further calls without a new edit do not ask again.
  NotePainted();
  NoteRedraw();
}
void NoteRedraw() {
  // Counted without a desktop too, so RedrawCount tells of requests, not of paints.
  ++g_redraws;
  // On the desktop the view paints again (a jig's preview follows the cursor so).
  if (kes::ui::CurrentX11Driver() != nullptr && ::IsWindow(Windows().view.GetSafeHwnd())) Windows().view.Invalidate(FALSE);
}
}  // namespace kes::ed
