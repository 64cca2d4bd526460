// The rendering-context subset: the pixel format handshake, a triangle drawn through a context
// landing in the device context's picture where it projects, and two contexts that keep their
// own pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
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

// The triangles (or polygons) a display list draws, through the feedback buffer, in the list's
// own units: the projection is the identity and the model-view halves everything so that a glyph
// of up to two units fits the view.
struct FeedbackPolygon {
  std::vector<std::array<double, 3>> points;
  double Area() const {
    double a = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      const auto& p = points[i];
      const auto& q = points[(i + 1) % points.size()];
      a += p[0] * q[1] - q[0] * p[1];
    }
    return std::fabs(a) / 2;
  }
  bool Flat(double z) const {
    for (const auto& p : points)
      if (std::fabs(p[2] - z) > 1e-4) return false;
    return true;
  }
  bool Contains(double x, double y) const {  // a convex polygon, either way round
    int sign = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      const auto& p = points[i];
      const auto& q = points[(i + 1) % points.size()];
      const double c = (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]);
      if (c == 0) continue;
      if (sign == 0) sign = c > 0 ? 1 : -1;
      else if ((c > 0 ? 1 : -1) != sign) return false;
    }
    return true;
  }
};

std::vector<FeedbackPolygon> Feedback(GLuint list, int size) {
  std::vector<GLfloat> buffer(200000);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glScaled(0.5, 0.5, 0.5);
  glCallList(list);
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<FeedbackPolygon> out;
  // Window coordinates back to the list's units.
  auto unit = [&](GLfloat w) { return (w / (size / 2.0) - 1) * 2; };
  for (GLint i = 0; i < n;) {
    const GLfloat token = buffer[i++];
    if (token == GL_POLYGON_TOKEN) {
      FeedbackPolygon poly;
      const int count = static_cast<int>(buffer[i++]);
      for (int k = 0; k < count; ++k, i += 3)
        poly.points.push_back({unit(buffer[i]), unit(buffer[i + 1]), (buffer[i + 2] * 2 - 1) * 2});
      out.push_back(poly);
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      i += 6;
    } else if (token == GL_POINT_TOKEN) {
      i += 3;
    } else {
      i += 1;  // a pass-through value
    }
  }
  return out;
}

// The 127 characters of a font as display lists of their filled, extruded glyphs, one em high:
// the front face at z = 0 and the back face at z = -1 cover the same area, the front fills the
// glyph's black box and leaves the hole of an "O" open, and each list moves on by its advance.
TEST(Wgl, FontOutlinesBecomeDisplayListsOfTheGlyphs) {
  constexpr int kSize = 64;
  BitmapDc target(kSize, kSize);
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
    const std::vector<FeedbackPolygon> polys = Feedback(1000 + ch, kSize);
    double front = 0, back = 0, minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    int sides = 0;
    for (const FeedbackPolygon& p : polys) {
      if (p.Flat(0)) {
        front += p.Area();
        for (const auto& q : p.points) {
          minX = std::min(minX, q[0]);
          maxX = std::max(maxX, q[0]);
          minY = std::min(minY, q[1]);
          maxY = std::max(maxY, q[1]);
        }
      } else if (p.Flat(-1)) {
        back += p.Area();
      } else {
        ++sides;
      }
    }
    EXPECT_GT(front, 0.1);
    EXPECT_NEAR(front, back, 1e-3 * front);
    EXPECT_GT(sides, 0);
    // The face fills the black box (whole pixels of the font's size around the outline).
    const double pixel = 1.0 / 32;
    EXPECT_NEAR(m.gmfBlackBoxX, maxX - minX, 2 * pixel);
    EXPECT_NEAR(m.gmfBlackBoxY, maxY - minY, 2 * pixel);
    EXPECT_NEAR(m.gmfptGlyphOrigin.x, minX, 2 * pixel);
    EXPECT_NEAR(m.gmfptGlyphOrigin.y, maxY, 2 * pixel);
    EXPECT_LT(front, (maxX - minX) * (maxY - minY));
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    const bool centreCovered = std::any_of(polys.begin(), polys.end(),
                                           [&](const FeedbackPolygon& p) { return p.Flat(0) && p.Contains(cx, cy); });
    EXPECT_EQ(ch == 'H', centreCovered);  // the bar of an H, the hole of an O
    // After the glyph the origin has moved on by its advance.
    glLoadIdentity();
    glCallList(1000 + ch);
    GLdouble mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    EXPECT_NEAR(m.gmfCellIncX, mv[12], 1e-6);
    EXPECT_NEAR(0.0, mv[13], 1e-6);
  }
  // A space draws nothing and moves on.
  EXPECT_TRUE(Feedback(1000 + ' ', kSize).empty());
  EXPECT_GT(metrics[' '].gmfCellIncX, 0.1);
  glDeleteLists(1000, 127);
  EXPECT_TRUE(wglDeleteContext(rc));
}

}  // namespace
