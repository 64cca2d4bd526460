// The 3D camera: viewport size limits, zoom and pan of the orthographic window, rotations about
// the rotation centre (points on the axis stay put, distances are kept), the adjugate inverse
// against products of random rotations and translations, and pixels mapped back into the model.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "standalone/path/NcGLCamera.h"

namespace {

// M x (p, 1).
void Transform(const CNcGLCamera::Matrix& m, const double (&p)[3], double (&out)[3]) {
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3];
}

double Distance(const double (&a)[3], const double (&b)[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(NcGLCamera, ViewportSizeZoomAndPanShapeTheOrthographicWindow) {
  CNcGLCamera cam;
  EXPECT_EQ(800, cam.m_nWidth);
  EXPECT_EQ(600, cam.m_nHeight);
  struct Case {
    int w, h, expectW, expectH;
  } cases[] = {{-300, 5, 300, 10}, {640, -480, 640, 480}, {0, 9, 10, 10}, {10, 10, 10, 10}};
  for (const Case& c : cases) {
    cam.SetViewportSize(c.w, c.h);
    EXPECT_EQ(c.expectW, cam.m_nWidth) << c.w;
    EXPECT_EQ(c.expectH, cam.m_nHeight) << c.h;
  }
  cam.SetViewportSize(400, 200);
  EXPECT_DOUBLE_EQ(400.0, cam.m_doVisibleWidth);
  EXPECT_DOUBLE_EQ(-200.0, cam.m_doLeft);
  EXPECT_DOUBLE_EQ(100.0, cam.m_doTop);
  // Out then in is not quite back: 1.618 x 0.618.
  cam.ZoomOut();
  EXPECT_DOUBLE_EQ(1.618, cam.m_doScale);
  EXPECT_DOUBLE_EQ(400.0 * 1.618, cam.m_doVisibleWidth);
  cam.ZoomIn();
  EXPECT_NEAR(0.999924, cam.m_doScale, 1e-12);
  EXPECT_NE(1.0, cam.m_doScale);
  // A drag right and down moves the centre left and up by the pixels times the scale.
  cam.m_doScale = 0.5;
  cam.PanPixels(10, 4);
  EXPECT_DOUBLE_EQ(-5.0, cam.m_doCenterX);
  EXPECT_DOUBLE_EQ(2.0, cam.m_doCenterY);
  EXPECT_DOUBLE_EQ(-5.0 - 100.0, cam.m_doLeft);
  EXPECT_DOUBLE_EQ(2.0 + 50.0, cam.m_doTop);
  EXPECT_DOUBLE_EQ(7.5, cam.PixelsToModel(15));
}

TEST(NcGLCamera, RotationsTurnAboutTheRotationCentre) {
  const double p[3] = {10, 0, 0};
  {
    CNcGLCamera cam;
    cam.SetRotationCenter(10, 0, 0);
    cam.RotateZ(M_PI / 2);
    double q[3];
    Transform(cam.m_modelView, p, q);
    EXPECT_LT(Distance(p, q), 1e-12);
    // (10, 1, 0) turns a quarter about the centre: one unit away along x.
    const double a[3] = {10, 1, 0};
    Transform(cam.m_modelView, a, q);
    EXPECT_NEAR(1.0, std::fabs(q[0] - 10), 1e-12);
    EXPECT_NEAR(0.0, q[1], 1e-12);
  }
  // About any axis through the centre: the points of the axis stay, distances are kept.
  struct Case {
    double ax, ay, az, angle;
  } cases[] = {{1, 0, 0, 0.3}, {0, 1, 0, -1.1}, {0, 0, 1, 2.0}, {1, 2, 3, 0.7}, {-2, 0.5, 1, 3.0}};
  for (const Case& c : cases) {
    CNcGLCamera cam;
    cam.SetRotationCenter(3, -4, 5);
    cam.RotateAboutAxis(c.ax, c.ay, c.az, c.angle);
    const double onAxis[3] = {3 + 2 * c.ax, -4 + 2 * c.ay, 5 + 2 * c.az};
    double q[3];
    Transform(cam.m_modelView, onAxis, q);
    EXPECT_LT(Distance(onAxis, q), 1e-9) << c.ax << "," << c.ay << "," << c.az;
    const double a[3] = {1, 2, 3}, b[3] = {-7, 0.5, 9};
    double qa[3], qb[3];
    Transform(cam.m_modelView, a, qa);
    Transform(cam.m_modelView, b, qb);
    EXPECT_NEAR(Distance(a, b), Distance(qa, qb), 1e-9);
    // A point off the axis moves (the angle is not a whole turn).
    EXPECT_GT(Distance(a, qa), 1e-6);
  }
}

TEST(NcGLCamera, InverseUndoesRandomRotationsAndTranslations) {
  std::mt19937 rng(78);
  std::uniform_real_distribution<double> angle(-M_PI, M_PI), shift(-500, 500);
  for (int round = 0; round < 50; ++round) {
    CNcGLCamera cam;
    cam.SetRotationCenter(shift(rng), shift(rng), shift(rng));
    for (int k = 0; k < 6; ++k) {
      switch (rng() % 5) {
        case 0: cam.RotateX(angle(rng)); break;
        case 1: cam.RotateY(angle(rng)); break;
        case 2: cam.RotateZ(angle(rng)); break;
        case 3: cam.RotateAboutAxis(shift(rng), shift(rng), shift(rng) + 1000, angle(rng)); break;
        default: cam.Translate(shift(rng), shift(rng), shift(rng)); break;
      }
    }
    CNcGLCamera::Matrix product;
    CNcGLCamera::Multiply(cam.m_modelView, cam.m_inverse, product);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(i == j ? 1.0 : 0.0, product[i][j], 1e-9) << round << " " << i << j;
  }
  // A singular matrix has no inverse and leaves the output alone.
  CNcGLCamera::Matrix zero = {}, out;
  CNcGLCamera::Identity(out);
  EXPECT_FALSE(CNcGLCamera::Invert(zero, out));
  EXPECT_EQ(1.0, out[0][0]);
}

TEST(NcGLCamera, PixelsMapBackThroughTheInverse) {
  CNcGLCamera cam;
  cam.SetViewportSize(201, 101);
  double x, y, z;
  cam.ScreenToModel(100, 50, 3, x, y, z);  // the centre pixel (odd sizes truncate)
  EXPECT_DOUBLE_EQ(0.0, x);
  EXPECT_DOUBLE_EQ(0.0, y);
  EXPECT_DOUBLE_EQ(3.0, z);
  cam.ScreenToModel(110, 45, 0, x, y, z);  // right and up, scale not applied
  EXPECT_DOUBLE_EQ(10.0, x);
  EXPECT_DOUBLE_EQ(5.0, y);
  // After a translation and a quarter turn the pixel maps to the model point that the model-view
  // sends onto it.
  cam.Translate(7, -2, 1);
  cam.RotateZ(M_PI / 2);
  cam.ScreenToModel(130, 30, 4, x, y, z);
  const double p[3] = {x, y, z};
  double q[3];
  Transform(cam.m_modelView, p, q);
  EXPECT_NEAR(30.0, q[0], 1e-9);
  EXPECT_NEAR(20.0, q[1], 1e-9);
  EXPECT_NEAR(4.0, q[2], 1e-9);
}

}  // namespace

namespace {

// A camera on a window: a line drawn between two model points lands in the window's picture at
// the pixels that the projection gives them; the picture is black elsewhere.
TEST(NcGLCamera, FramesDrawIntoTheWindowThroughTheProjection) {
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
  CNcGLCamera cam;
  ASSERT_TRUE(cam.Create(&wnd));
  EXPECT_EQ(PFD_TYPE_RGBA, CNcGLCamera::s_pixelFormat.iPixelType);
  cam.m_doScale = 0.5;  // 60 x 40 model units visible, centred on the origin
  cam.SetViewportSize(120, 80);
  cam.BeginFrame(true);
  glColor3f(1.0f, 1.0f, 1.0f);
  glBegin(GL_LINES);
  glVertex3d(-20.0, 10.25, 0.0);  // 10.25 up: pixel row 40 - 20.5
  glVertex3d(20.0, 10.25, 0.0);
  glEnd();
  cam.EndFrame(true);
  CClientDC dc(&wnd);
  int lit = 0;
  for (int x = 30; x <= 90; ++x) lit += dc.GetPixel(x, 19) != RGB(0, 0, 0) || dc.GetPixel(x, 20) != RGB(0, 0, 0);
  EXPECT_GE(lit, 75 - 30);
  EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(60, 60));
  EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(10, 19));  // left of the line's start (model x -25)
  // The font's 127 display lists wait for the first text, are built once, and a letter draws
  // faces and moves on.
  EXPECT_FALSE(glIsList(CNcGLCamera::kFontListBase + 'A')) << "no font lists before any text";
  EXPECT_EQ(CNcGLCamera::kFontListBase, cam.FontLists());
  for (GLuint k = 0; k < 127; ++k) EXPECT_TRUE(glIsList(CNcGLCamera::kFontListBase + k)) << k;
  EXPECT_EQ(CNcGLCamera::kFontListBase, cam.FontLists());
  EXPECT_FALSE(glIsList(CNcGLCamera::kFontListBase + 127));
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glCallList(CNcGLCamera::kFontListBase + 'A');
  GLdouble mv[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  EXPECT_GT(mv[12], 0.3);  // an advance of most of an em
  EXPECT_LT(mv[12], 1.2);
  cam.Destroy();
  EXPECT_EQ(nullptr, cam.m_hRC);
  wnd.DestroyWindow();
}

}  // namespace
