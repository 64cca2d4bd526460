/*
 * Shows an upper and a lower contour at two heights, with lines joining their nodes. Setting a
 * contour flattens its path into points and nodes relative to the path's start; painting reads
 * just these arrays and the height, so a path edited later keeps its old picture until the
 * contours are cleared and set again. One shared preview window, with its button bar, is made on
 * demand and held in a static pointer until DestroyPreview takes both down.
 */
#include "standalone/path/NcWndConic3D.h"

#include "platform/mfc/ui/SystemIcons.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/NcDlgView3D.h"

namespace {
constexpr int kCurveSteps = 20;  // a curve that is no line: 21 points, start to end parameter
CNcWndConic3D* s_pPreview = nullptr;

// Joins neighbouring points, so n points give n - 1 lines and an empty or single-point array gives
// none.
void Strip(CNcGLLines& lines, const CAcGePoint2dArray& pts, double z) {
  for (INT_PTR i = 1; i < pts.GetSize(); ++i) lines.Line(pts[i - 1].x, pts[i - 1].y, z, pts[i].x, pts[i].y, z);
}
}  // namespace

// A curve gives one node, its end point, whatever number of outline points it adds; this lets the
// nodes of two paths be paired by index.
void NcConicContourPoints(CAcDbPath& path, CAcGePoint2dArray& points, CAcGePoint2dArray& nodes) {
  CAcGePath2d& ge = *path.GetGePath();
  CAcGePoint2d s;
  ge.GetStartPoint(s);
  for (POSITION pos = ge.Members().GetHeadPosition(); pos != nullptr;) {
    CAcGeCurve2d* c = ge.Members().GetNext(pos);
    if (c->IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) {
      CAcGePoint2d e;
      c->GetEndPoint(e);
      const CAcGePoint2d rel(e.x - s.x, e.y - s.y);
      points.Add(rel);
      nodes.Add(rel);
      continue;
    }
    double t0 = 0, t1 = 0;
    c->GetStartParam(t0);
    c->GetEndParam(t1);
    // The factor is 1 / kCurveSteps and has to change with it: at i = 20 the parameter is t0 + 20
    // * 0.05 * (t1 - t0), which is t1.
    const double step = (t1 - t0) * 0.05;
    CAcGePoint2d p;
    for (int i = 0; i <= kCurveSteps; ++i) {
      c->GetPointAtParam(t0 + i * step, p);
      points.Add(CAcGePoint2d(p.x - s.x, p.y - s.y));
    }
    // The loop leaves p at its last point, the end of the curve.
    nodes.Add(CAcGePoint2d(p.x - s.x, p.y - s.y));
  }
  if (ge.IsClosed()) points.Add(CAcGePoint2d(0, 0));
}

BEGIN_MESSAGE_MAP(CNcWndConic3D, CNcWnd3D)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CNcWndConic3D::CNcWndConic3D() : m_doHeight(kNcConicDefaultHeight), m_pUpper(nullptr), m_pLower(nullptr), m_pBar(nullptr) {}

CNcWndConic3D::~CNcWndConic3D() {
  // Keeps Preview from returning a dangling pointer when the window is deleted in another way than
  // by DestroyPreview.
  if (s_pPreview == this) s_pPreview = nullptr;
}

CNcWndConic3D* CNcWndConic3D::CreatePreview(CWnd* pView) {
  // A later call gets the existing window, and its pView is ignored.
  if (s_pPreview != nullptr) return s_pPreview;
  auto* wnd = new CNcWndConic3D;
  if (!wnd->CreateEx(WS_EX_OVERLAPPEDWINDOW, "Static", "3D-GraphicEngine", WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), pView, 0)) {
    delete wnd;
    AfxMessageBox("初始化3D图形引擎失败!");
    return nullptr;
  }
  s_pPreview = wnd;
  wnd->m_pBar = new CNcDlgView3DBar;
  wnd->m_pBar->m_pTarget = wnd;
  if (!wnd->m_pBar->Create(kNcDlgView3DBar, pView)) {
    // The window stays usable without a bar; the null pointer tells DestroyPreview that there is
    // none to destroy.
    delete wnd->m_pBar;
    wnd->m_pBar = nullptr;
  }
  return wnd;
}

CNcWndConic3D* CNcWndConic3D::Preview() { return s_pPreview; }

void CNcWndConic3D::DestroyPreview() {
  CNcWndConic3D* wnd = s_pPreview;
  if (wnd == nullptr) return;
  // Cleared first, so that Preview gives null while the windows are going down. The bar goes
  // before the window its m_pTarget points to.
  s_pPreview = nullptr;
  if (wnd->m_pBar != nullptr) {
    wnd->m_pBar->DestroyWindow();
    delete wnd->m_pBar;
  }
  wnd->DestroyWindow();
  delete wnd;
}

void CNcWndConic3D::Repaint() {
  // The setters may run before the window exists; they then just store their values.
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CNcWndConic3D::ClearContours() {
  m_doHeight = kNcConicDefaultHeight;
  m_pUpper = m_pLower = nullptr;
  m_upperPoints.RemoveAll();
  m_lowerPoints.RemoveAll();
  m_upperNodes.RemoveAll();
  m_lowerNodes.RemoveAll();
  Repaint();
}

void CNcWndConic3D::SetWorkpieceHeight(double height) {
  m_doHeight = height;
  Repaint();
}

int CNcWndConic3D::SetContour(CAcDbPath* pPath, CAcDbPath*& pThis, const CAcDbPath* pOther, CAcGePoint2dArray& points, CAcGePoint2dArray& nodes) {
  // A path already in use on either side is refused without a message, so one path cannot be both
  // upper and lower.
  if (pPath == nullptr || pPath == m_pUpper || pPath == m_pLower) return 0;
  // Checked before anything changes, so a refused path leaves the old contour in place: 4 curves
  // against 5 would leave a node without a partner.
  if (pOther != nullptr && const_cast<CAcDbPath*>(pOther)->GetGePath()->GetCount() != pPath->GetGePath()->GetCount()) {
    AfxMessageBox(g_pNcLangStrings->Text(NcText::TaperSynMismatch));
    return 0;
  }
  pThis = pPath;
  points.RemoveAll();
  nodes.RemoveAll();
  NcConicContourPoints(*pPath, points, nodes);
  Repaint();
  return 1;
}

int CNcWndConic3D::SetUpperContour(CAcDbPath* pPath) { return SetContour(pPath, m_pUpper, m_pLower, m_upperPoints, m_upperNodes); }

int CNcWndConic3D::SetLowerContour(CAcDbPath* pPath) { return SetContour(pPath, m_pLower, m_pUpper, m_lowerPoints, m_lowerNodes); }

HCURSOR CNcWndConic3D::WindowCursor() const { return ::LoadIcon(nullptr, IDI_APPLICATION); }

// Uses the two pointer positions instead of the pixel step: the shift is the difference of their
// model points, in model units.
void CNcWndConic3D::PanBy(int, int) {
  double a[3], b[3];
  m_camera.ScreenToModel(m_ptLast.x, m_ptLast.y, 0, a[0], a[1], a[2]);
  m_camera.ScreenToModel(m_ptCurrent.x, m_ptCurrent.y, 0, b[0], b[1], b[2]);
  m_camera.Translate(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}

void CNcWndConic3D::OnPaint() {
  CPaintDC dc(this);
  m_camera.BeginFrame(true);
  CNcGLLines lines;
  lines.Color(1, 0, 0);
  Strip(lines, m_upperPoints, m_doHeight);
  lines.Color(0, 1, 0);
  Strip(lines, m_lowerPoints, 0);
  if (m_upperNodes.GetSize() > 0 && m_lowerNodes.GetSize() > 0) {
    lines.Color(0.5, 0.5, 0);
    // Joins the two start points, which the nodes do not hold; both lie at (0, 0) because each
    // contour is taken relative to its own start.
    lines.Line(0, 0, m_doHeight, 0, 0, 0);
    // One joining line per lower node, as far as the upper nodes reach.
    for (INT_PTR i = 0; i < m_lowerNodes.GetSize() && i < m_upperNodes.GetSize(); ++i)
      lines.Line(m_upperNodes[i].x, m_upperNodes[i].y, m_doHeight, m_lowerNodes[i].x, m_lowerNodes[i].y, 0);
  }
  m_camera.EndFrame(true);
}
