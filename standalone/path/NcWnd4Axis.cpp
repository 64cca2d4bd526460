/*
 * Paints one path between two sets of red, green and blue axes, at the model origin and at the
 * rotation centre, within a single camera frame.
 */
#include "standalone/path/NcWnd4Axis.h"

#include "standalone/path/AcDbPath4AxisEx.h"

namespace {
constexpr double kWorldAxisPixels = 100.0;
constexpr double kCentreAxisPixels = 40.0;

void Axes(CNcGLLines& lines, double x, double y, double z, double length) {
  lines.Color(1, 0, 0);
  lines.Line(x, y, z, x + length, y, z);
  lines.Color(0, 1, 0);
  lines.Line(x, y, z, x, y + length, z);
  lines.Color(0, 0, 1);
  lines.Line(x, y, z, x, y, z + length);
}
}  // namespace

BEGIN_MESSAGE_MAP(CNcWnd4Axis, CNcWnd3D)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CNcWnd4Axis::CNcWnd4Axis() : m_pPath(nullptr) {}

int CNcWnd4Axis::SetPath(CAcDbPath4AxisEx* pPath) {
  // Only the pointer is kept and no repaint is asked for; the path must live as long as it is set
  // here.
  m_pPath = pPath;
  return 1;
}

void CNcWnd4Axis::OnPaint() {
  CPaintDC dc(this);
  m_camera.BeginFrame(true);
  CNcGLLines lines;
  // Converted from pixels at each paint, so the axes keep their length on the screen when the zoom
  // changes.
  Axes(lines, 0, 0, 0, m_camera.PixelsToModel(kWorldAxisPixels));
  if (m_pPath != nullptr) m_pPath->DrawGL(lines);
  double x, y, z;
  m_camera.GetRotationCenter(x, y, z);
  Axes(lines, x, y, z, m_camera.PixelsToModel(kCentreAxisPixels));
  m_camera.EndFrame(true);
}
