// The rendering-context subset: the pixel format handshake, a triangle drawn through a context
// landing in the device context's picture where it projects, and two contexts that keep their
// own pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/wgl.h"

namespace {

// A memory device context over a bitmap of w x h pixels.
struct BitmapDc {
  BitmapDc(int w, int h) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    dc.SelectObject(&bitmap);
  }
  HDC Handle() { return dc.m_hDC; }
  CDC dc;
  CBitmap bitmap;
};

PIXELFORMATDESCRIPTOR Request() {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cAlphaBits = 32;
  pfd.cDepthBits = 32;
  return pfd;
}

HGLRC ContextFor(HDC hdc) {
  PIXELFORMATDESCRIPTOR pfd = Request();
  const int format = ChoosePixelFormat(hdc, &pfd);
  EXPECT_EQ(1, format);
  EXPECT_TRUE(SetPixelFormat(hdc, format, &pfd));
  EXPECT_EQ(format, GetPixelFormat(hdc));
  EXPECT_EQ(1, DescribePixelFormat(hdc, format, sizeof pfd, &pfd));
  EXPECT_EQ(PFD_TYPE_RGBA, pfd.iPixelType);
  EXPECT_GT(pfd.cDepthBits, 0);
  return wglCreateContext(hdc);
}

TEST(Wgl, PixelFormatIsNeededForAContext) {
  BitmapDc target(16, 16);
  EXPECT_EQ(nullptr, wglCreateContext(target.Handle()));  // no format set yet
  PIXELFORMATDESCRIPTOR indexed = Request();
  indexed.iPixelType = 1;
  EXPECT_EQ(0, ChoosePixelFormat(target.Handle(), &indexed));
  EXPECT_FALSE(SetPixelFormat(target.Handle(), 2, &indexed));
  EXPECT_EQ(0, DescribePixelFormat(target.Handle(), 2, sizeof indexed, &indexed));
  EXPECT_FALSE(SwapBuffers(target.Handle()));  // nothing current
}

TEST(Wgl, ATriangleLandsWhereItProjects) {
  BitmapDc target(64, 48);
  HGLRC rc = ContextFor(target.Handle());
  ASSERT_NE(nullptr, rc);
  ASSERT_TRUE(wglMakeCurrent(target.Handle(), rc));
  EXPECT_EQ(rc, wglGetCurrentContext());
  EXPECT_EQ(target.Handle(), wglGetCurrentDC());
  glViewport(0, 0, 64, 48);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 64, 0, 48, -1, 1);  // one unit per pixel, y up
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 0, 0);
  // The left-bottom half of the square [8, 40] x [8, 40] (y up).
  glBegin(GL_TRIANGLES);
  glVertex2f(8, 8);
  glVertex2f(40, 8);
  glVertex2f(8, 40);
  glEnd();
  ASSERT_TRUE(SwapBuffers(target.Handle()));
  // Window rows count down: model y = 48 - row.
  EXPECT_EQ(RGB(255, 0, 0), target.dc.GetPixel(12, 48 - 12));   // inside, near the right angle
  EXPECT_EQ(RGB(0, 0, 0), target.dc.GetPixel(36, 48 - 36));     // beyond the hypotenuse
  EXPECT_EQ(RGB(0, 0, 0), target.dc.GetPixel(12, 48 - 4));      // below the triangle
  EXPECT_EQ(RGB(255, 0, 0), target.dc.GetPixel(30, 48 - 10));   // along the bottom edge
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(nullptr, wglGetCurrentContext());
  EXPECT_TRUE(wglDeleteContext(rc));
}

TEST(Wgl, TwoContextsKeepTheirOwnPictures) {
  BitmapDc a(20, 10), b(30, 15);
  HGLRC ra = ContextFor(a.Handle()), rb = ContextFor(b.Handle());
  ASSERT_NE(nullptr, ra);
  ASSERT_NE(nullptr, rb);
  ASSERT_TRUE(wglMakeCurrent(a.Handle(), ra));
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(wglMakeCurrent(b.Handle(), rb));
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // A swap on a device context other than the current one does nothing.
  EXPECT_FALSE(SwapBuffers(a.Handle()));
  ASSERT_TRUE(SwapBuffers(b.Handle()));
  ASSERT_TRUE(wglMakeCurrent(a.Handle(), ra));  // a's picture is as a left it
  ASSERT_TRUE(SwapBuffers(a.Handle()));
  EXPECT_EQ(RGB(0, 255, 0), a.dc.GetPixel(10, 5));
  EXPECT_EQ(RGB(0, 0, 255), b.dc.GetPixel(25, 12));
  EXPECT_TRUE(wglDeleteContext(ra));  // the current one: released first
  EXPECT_EQ(nullptr, wglGetCurrentContext());
  EXPECT_TRUE(wglDeleteContext(rb));
}

TEST(Wgl, AWindowsOwnContextFollowsTheWindowThroughAResize) {
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "Static", "gl", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
  CClientDC dc(&wnd);  // kept for the window's life, as a 3D window keeps it
  HGLRC rc = ContextFor(dc.m_hDC);
  ASSERT_NE(nullptr, rc);
  wnd.MoveWindow(0, 0, 40, 30);
  ASSERT_TRUE(wglMakeCurrent(dc.m_hDC, rc));
  glClearColor(1, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(SwapBuffers(dc.m_hDC));
  // The whole resized window holds the picture, as a fresh context on it sees.
  CClientDC fresh(&wnd);
  EXPECT_EQ(RGB(255, 255, 0), fresh.GetPixel(35, 25));
  EXPECT_EQ(RGB(255, 255, 0), fresh.GetPixel(2, 2));
  EXPECT_TRUE(wglDeleteContext(rc));
  wnd.DestroyWindow();
}

// The pixels a display list covers, looking down the z axis onto the square from (-0.25, -0.5)
// to (1.25, 1.0) in the list's units, with faces of one winding culled: back faces (the list's
// faces towards +z show) or front faces (those towards -z show).
struct Coverage {
  static constexpr int kSize = 150;  // 100 pixels a unit
  std::vector<GLubyte> pixels = std::vector<GLubyte>(kSize * kSize * 4);
  Coverage(GLuint list, GLenum culled) {
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.25, 1.25, -0.5, 1.0, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(culled);
    glColor3f(1, 1, 1);
    glCallList(list);
    glDisable(GL_CULL_FACE);
    glFinish();
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  bool Lit(int x, int y) const { return pixels[(static_cast<size_t>(y) * kSize + x) * 4] > 128; }
  static double Unit(int px, double origin) { return origin + (px + 0.5) / 100.0; }
  int Count() const {
    int n = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) n += Lit(x, y);
    return n;
  }
  bool Covers(double x, double y) const { return Lit(static_cast<int>((x + 0.25) * 100), static_cast<int>((y + 0.5) * 100)); }
};

// The 127 characters of a font as display lists of their filled, extruded glyphs, one em high:
// the front face at z = 0 and the back face at z = -1 cover the same area, the front fills the
// glyph's black box and leaves the hole of an "O" open, and each list moves on by its advance.
TEST(Wgl, FontOutlinesBecomeDisplayListsOfTheGlyphs) {
  BitmapDc target(Coverage::kSize, Coverage::kSize);
  HGLRC rc = ContextFor(target.Handle());
  ASSERT_NE(nullptr, rc);
  ASSERT_TRUE(wglMakeCurrent(target.Handle(), rc));
  EXPECT_FALSE(wglUseFontOutlines(nullptr, 0, 127, 1000, 0, 1, WGL_FONT_POLYGONS, nullptr));
  CFont font;  // pinned: a face every test machine has
  ASSERT_TRUE(font.CreateFont(40, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 54, "DejaVu Sans"));
  CFont* old = target.dc.SelectObject(&font);
  std::vector<GLYPHMETRICSFLOAT> metrics(127);
  ASSERT_TRUE(wglUseFontOutlines(target.Handle(), 0, 127, 1000, 0, 1.0f, WGL_FONT_POLYGONS, metrics.data()));
  target.dc.SelectObject(old);
  for (GLuint k = 0; k < 127; ++k) EXPECT_TRUE(glIsList(1000 + k)) << k;
  EXPECT_FALSE(glIsList(1127));

  for (char ch : {'H', 'O'}) {
    SCOPED_TRACE(std::string(1, ch));
    const GLYPHMETRICSFLOAT& m = metrics[static_cast<size_t>(ch)];
    EXPECT_GT(m.gmfCellIncX, 0.3);
    EXPECT_LT(m.gmfCellIncX, 1.2);
    EXPECT_GT(m.gmfBlackBoxY, 0.6);  // a capital is most of an em high
    const Coverage front(1000 + ch, GL_BACK), back(1000 + ch, GL_FRONT);
    // The faces towards +z and -z cover the same glyph.
    EXPECT_GT(front.Count(), 1000);
    EXPECT_NEAR(front.Count(), back.Count(), 0.02 * front.Count());
    int minX = Coverage::kSize, maxX = -1, minY = Coverage::kSize, maxY = -1;
    for (int y = 0; y < Coverage::kSize; ++y)
      for (int x = 0; x < Coverage::kSize; ++x)
        if (front.Lit(x, y)) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    // The face fills the black box (whole pixels of the font's size around the outline).
    const double pixel = 1.0 / 32;
    EXPECT_NEAR(m.gmfBlackBoxX, (maxX - minX + 1) / 100.0, 2 * pixel);
    EXPECT_NEAR(m.gmfBlackBoxY, (maxY - minY + 1) / 100.0, 2 * pixel);
    EXPECT_NEAR(m.gmfptGlyphOrigin.x, Coverage::Unit(minX, -0.25), 2 * pixel);
    EXPECT_NEAR(m.gmfptGlyphOrigin.y, Coverage::Unit(maxY, -0.5), 2 * pixel);
    EXPECT_LT(front.Count(), (maxX - minX + 1) * (maxY - minY + 1));
    const double cx = Coverage::Unit((minX + maxX) / 2, -0.25), cy = Coverage::Unit((minY + maxY) / 2, -0.5);
    EXPECT_EQ(ch == 'H', front.Covers(cx, cy));  // the bar of an H, the hole of an O
    // After the glyph the origin has moved on by its advance.
    glLoadIdentity();
    glCallList(1000 + ch);
    GLdouble mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    EXPECT_NEAR(m.gmfCellIncX, mv[12], 1e-6);
    EXPECT_NEAR(0.0, mv[13], 1e-6);
  }
  // Depth: the face towards +z lies at z = 0, the one towards -z at z = -1 (the extrusion). The
  // projection maps z to the depth 0.5 - z / 10.
  {
    const GLuint list = 1000 + 'H';
    glEnable(GL_DEPTH_TEST);
    for (const auto& [culled, z] : {std::pair<GLenum, double>{GL_BACK, 0.0}, {GL_FRONT, -1.0}}) {
      SCOPED_TRACE(z);
      const Coverage face(list, culled);
      std::vector<GLfloat> depth(static_cast<size_t>(Coverage::kSize) * Coverage::kSize);
      glReadPixels(0, 0, Coverage::kSize, Coverage::kSize, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
      int lit = 0;
      for (int y = 0; y < Coverage::kSize; ++y)
        for (int x = 0; x < Coverage::kSize; ++x)
          if (face.Lit(x, y)) {
            ++lit;
            ASSERT_NEAR(0.5 - z / 10, depth[static_cast<size_t>(y) * Coverage::kSize + x], 1e-3) << x << "," << y;
          }
      EXPECT_GT(lit, 1000);
    }
    glDisable(GL_DEPTH_TEST);
  }
  // Side walls: seen along the x axis the faces are edge-on, so what covers a band as wide as the
  // extrusion (z from -1 to 0) and as high as the glyph are the walls between them.
  {
    const GLYPHMETRICSFLOAT& m = metrics['H'];
    std::vector<GLubyte> side(static_cast<size_t>(Coverage::kSize) * Coverage::kSize * 4);
    glViewport(0, 0, Coverage::kSize, Coverage::kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.25, 1.25, -0.5, 1.0, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1.1, 0, 0);  // z = -1 .. 0 lands on x = 0.1 .. 1.1
    glRotated(90, 0, 1, 0);   // x' = z: looking along the x axis
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glCallList(1000 + 'H');
    glFinish();
    glReadPixels(0, 0, Coverage::kSize, Coverage::kSize, GL_RGBA, GL_UNSIGNED_BYTE, side.data());
    int minX = Coverage::kSize, maxX = -1, minY = Coverage::kSize, maxY = -1, lit = 0;
    for (int y = 0; y < Coverage::kSize; ++y)
      for (int x = 0; x < Coverage::kSize; ++x)
        if (side[(static_cast<size_t>(y) * Coverage::kSize + x) * 4] > 128) {
          ++lit;
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    const double pixel = 1.0 / 32;
    EXPECT_NEAR(1.0, (maxX - minX + 1) / 100.0, 0.02);  // the extrusion's depth
    EXPECT_NEAR(0.1, Coverage::Unit(minX, -0.25), 0.02);
    EXPECT_NEAR(m.gmfBlackBoxY, (maxY - minY + 1) / 100.0, 2 * pixel);
    EXPECT_GT(lit, 0.9 * (maxX - minX + 1) * (maxY - minY + 1));  // a filled band, not two lines
  }
  // A space draws nothing and moves on.
  EXPECT_EQ(0, Coverage(1000 + ' ', GL_BACK).Count());
  EXPECT_GT(metrics[' '].gmfCellIncX, 0.1);
  glDeleteLists(1000, 127);
  EXPECT_TRUE(wglDeleteContext(rc));
}

}  // namespace
