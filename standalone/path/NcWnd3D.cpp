/*
 * Turns mouse drags into camera moves for a window with a 3D picture. A button press records where
 * the drag starts; a move with the left button down applies the current mode to the step since the
 * last position, which then becomes the start of the next step. The camera follows the life of the
 * window: it is created after it and destroyed before it. Lines go to OpenGL one by one through a
 * small sink.
 */
#include "standalone/path/NcWnd3D.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr double kRadiansPerPixel = 0.0174532925;
constexpr double kStartTurn = 0.523598775;  // 30 degrees about x, then about z
}  // namespace

// The size is |dx| + |dy| and dx alone gives the sign: (3, -4) turns by 7 degrees, (-3, 4) by -7.
double NcDragAngle(int dx, int dy) { return (dx > 0 ? 1.0 : -1.0) * (std::abs(dx) + std::abs(dy)) * kRadiansPerPixel; }

void CNcGLLines::Color(double r, double g, double b) { glColor3d(r, g, b); }

// A glBegin/glEnd pair of its own lets the stipple be changed between two lines, which OpenGL does
// not allow inside a pair.
void CNcGLLines::Line(double x1, double y1, double z1, double x2, double y2, double z2) {
  glBegin(GL_LINES);
  glVertex3d(x1, y1, z1);
  glVertex3d(x2, y2, z2);
  glEnd();
}

void CNcGLLines::LineStipple(int factor, WORD pattern) {
  glLineStipple(factor, pattern);
  glEnable(GL_LINE_STIPPLE);
}

void CNcGLLines::StippleOff() { glDisable(GL_LINE_STIPPLE); }

BEGIN_MESSAGE_MAP(CNcWnd3D, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CNcWnd3D::CNcWnd3D() : m_ptLast(0, 0), m_ptCurrent(0, 0), m_nMode(kNcView3DNone) {}

int CNcWnd3D::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  m_camera.Create(this);
  m_camera.RotateX(kStartTurn);
  m_camera.RotateZ(kStartTurn);
  return 0;
}

void CNcWnd3D::OnDestroy() {
  m_camera.Destroy();
  CWnd::OnDestroy();
}

void CNcWnd3D::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  m_camera.SetViewportSize(cx, cy);
}

HCURSOR CNcWnd3D::WindowCursor() const { return ::LoadCursor(nullptr, IDC_ARROW); }

BOOL CNcWnd3D::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(WindowCursor());
  // TRUE ends the handling here, so the default processing does not put another cursor in its
  // place.
  return TRUE;
}

void CNcWnd3D::OnLButtonDown(UINT nFlags, CPoint point) {
  m_ptLast = point;
  CWnd::OnLButtonDown(nFlags, point);
}

void CNcWnd3D::OnMouseMove(UINT nFlags, CPoint point) {
  m_ptCurrent = point;
  if (nFlags & MK_LBUTTON) {
    RunMouseAction();
    m_ptLast = m_ptCurrent;
  }
}

void CNcWnd3D::RunMouseAction() {
  const int dx = m_ptCurrent.x - m_ptLast.x, dy = m_ptCurrent.y - m_ptLast.y;
  switch (m_nMode) {
    case kNcView3DPan: PanBy(dx, dy); break;
    case kNcView3DRotateX: m_camera.RotateX(NcDragAngle(dx, dy)); break;
    case kNcView3DRotateY: m_camera.RotateY(NcDragAngle(dx, dy)); break;
    case kNcView3DRotateZ: m_camera.RotateZ(NcDragAngle(dx, dy)); break;
    case kNcView3DFree: {
      CRect rc;
      GetClientRect(&rc);
      const int W = rc.Width(), H = rc.Height();
      double a0[3], a1[3], b0[3], b1[3];
      // The axes are fixed to the screen: the difference of two screen points mapped into the
      // model gives each axis as the model lies now. Both are read before the first turn, since
      // that turn changes the mapping.
      m_camera.ScreenToModel(0, 10, -10, a1[0], a1[1], a1[2]);
      m_camera.ScreenToModel(0, 0, -5, a0[0], a0[1], a0[2]);
      m_camera.ScreenToModel(1, 0, 0, b1[0], b1[1], b1[2]);
      m_camera.ScreenToModel(0, 0, 0, b0[0], b0[1], b0[2]);
      // Equal steps turn less towards the edges. With W = 500, going from x 250 to 350 gives
      // atan2(100, 100) = 45 degrees, and from 350 to 450 only about 18.4.
      double a = std::atan2(double(m_ptCurrent.x - W / 2), double(W / 5)) - std::atan2(double(m_ptLast.x - W / 2), double(W / 5));
      if (m_ptCurrent.y >= H / 2) a = -a;
      m_camera.RotateAboutAxis(a1[0] - a0[0], a1[1] - a0[1], a1[2] - a0[2], a);
      const double b = std::atan2(double(m_ptCurrent.y - H / 2), double(H / 5)) - std::atan2(double(m_ptLast.y - H / 2), double(H / 5));
      m_camera.RotateAboutAxis(b1[0] - b0[0], b1[1] - b0[1], b1[2] - b0[2], b);
      break;
    }
    default: return;
  }
  Invalidate();
}
