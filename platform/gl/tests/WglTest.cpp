// The rendering-context subset: the pixel format handshake, a triangle drawn through a context
// landing in the device context's picture where it projects, and two contexts that keep their
// own pictures.
#include <gtest/gtest.h>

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

}  // namespace
