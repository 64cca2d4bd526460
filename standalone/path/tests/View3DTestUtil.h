// What the tests of the 3D windows share: a small taper path and where a model point lands in a
// window drawn through a camera.
#pragma once
#include <cmath>

#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcGLCamera.h"

// A taper path whose lower contour is the square [0, 40]^2 and whose upper one is [10, 30]^2,
// 20 above it.
inline void MakeFrustum(CAcDbPath4AxisEx& p) {
  const double lower[5][2] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}};
  const double upper[5][2] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
  p.m_zd_doh = 20;
  auto* pass = new CNcTrack4Axis;
  pass->m_doh = 20;
  for (int i = 0; i < 5; ++i) {
    p.AddNode(new tagNcTaperPointPair{upper[i][0], upper[i][1], lower[i][0], lower[i][1]});
    pass->AddNode(upper[i][0], upper[i][1], lower[i][0], lower[i][1]);
  }
  p.AddPass(pass);
}

// The window pixel a model point lands on.
inline CPoint Project(const CNcGLCamera& cam, double x, double y, double z) {
  const double v[3] = {x, y, z};
  double m[3];
  for (int i = 0; i < 3; ++i) m[i] = cam.m_modelView[i][0] * v[0] + cam.m_modelView[i][1] * v[1] + cam.m_modelView[i][2] * v[2] + cam.m_modelView[i][3];
  return CPoint(int(std::floor((m[0] - cam.m_doLeft) / cam.m_doScale)), int(std::floor((cam.m_doTop - m[1]) / cam.m_doScale)));
}

// The first colour within a pixel of p that passes the test, or black.
template <class Test>
COLORREF ColourNear(CDC& dc, CPoint p, Test test) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (COLORREF c = dc.GetPixel(p.x + dx, p.y + dy); test(c)) return c;
  return RGB(0, 0, 0);
}

// Something is drawn within a pixel of p.
inline bool LitNear(CDC& dc, CPoint p) {
  return ColourNear(dc, p, [](COLORREF c) { return c != RGB(0, 0, 0); }) != RGB(0, 0, 0);
}
