/*
 * Runs an OpenGL view of a window: it owns the device and rendering contexts and keeps a flat
 * projection apart from a 4 x 4 model view. Size, zoom and pan change only the projection, all
 * through UpdateProjection; rotations and translations change only the model view, all through
 * Apply, which renews the stored inverse that ScreenToModel uses. Drawing goes between BeginFrame
 * and EndFrame, which do nothing until Create has made a context. Matrices are indexed
 * [row][column] and act on column vectors, so a translation sits in the last column.
 */
#include "standalone/path/NcGLCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kMinViewportPixels = 10;
// The two factors are nearly reciprocal (1.618 * 0.618 = 0.999924), so zooming out and in again
// almost restores the scale.
constexpr double kZoomOutFactor = 1.618;
constexpr double kZoomInFactor = 0.618;

void TranslationMatrix(double x, double y, double z, CNcGLCamera::Matrix& t) {
  CNcGLCamera::Identity(t);
  t[0][3] = x;
  t[1][3] = y;
  t[2][3] = z;
}

// Determinant of the 3 x 3 minor of m without row r and column c.
double Minor(const CNcGLCamera::Matrix& m, int r, int c) {
  double a[3][3];
  // The target indices ii and jj advance only past rows and columns that are kept, so the nine
  // remaining elements close up without a gap.
  for (int i = 0, ii = 0; i < 4; ++i) {
    if (i == r) continue;
    for (int j = 0, jj = 0; j < 4; ++j) {
      if (j == c) continue;
      a[ii][jj++] = m[i][j];
    }
    ++ii;
  }
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}
}  // namespace

PIXELFORMATDESCRIPTOR CNcGLCamera::s_pixelFormat = {
    sizeof(PIXELFORMATDESCRIPTOR), 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA,
    24, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 32, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};

// The starting values agree with what UpdateProjection computes for 800 x 600 pixels at scale 1
// about the origin: left 0 - 800 / 2 = -400, top 0 + 600 / 2 = 300.
CNcGLCamera::CNcGLCamera()
    : m_pDC(nullptr),
      m_hRC(nullptr),
      m_doVisibleHeight(600.0),
      m_doVisibleWidth(800.0),
      m_nWidth(800),
      m_nHeight(600),
      m_doCenterX(0.0),
      m_doCenterY(0.0),
      m_doScale(1.0),
      m_doLeft(-400.0),
      m_doTop(300.0),
      m_doRotCenter{0.0, 0.0, 0.0} {
  Identity(m_modelView);
  Identity(m_inverse);
}

CNcGLCamera::~CNcGLCamera() { Destroy(); }

bool CNcGLCamera::Create(CWnd* pWnd) {
  Destroy();
  m_pDC = new CClientDC(pWnd);
  const HDC hdc = m_pDC->m_hDC;
  const int format = ChoosePixelFormat(hdc, &s_pixelFormat);
  // Windows needs the pixel format set on the device context before wglCreateContext can make a
  // context for it.
  if (format == 0 || !SetPixelFormat(hdc, format, &s_pixelFormat)) {
    Destroy();
    return false;
  }
  // Overwrites the shared request with the description of the format actually set.
  DescribePixelFormat(hdc, GetPixelFormat(hdc), sizeof s_pixelFormat, &s_pixelFormat);
  m_hRC = wglCreateContext(hdc);
  if (m_hRC != nullptr) wglMakeCurrent(hdc, m_hRC);
  ResetModelView();
  return true;
}

// Builds the outline lists on first use, because they need a current context; 0 means there are
// none. A failed build leaves the flag false, so the next call tries again.
GLuint CNcGLCamera::FontLists() {
  if (m_hRC == nullptr) return 0;
  if (!m_bFontBuilt) {
    MakeCurrent();
    m_bFontBuilt = BuildFont();
  }
  return m_bFontBuilt ? kFontListBase : 0;
}

bool CNcGLCamera::BuildFont() {
  LOGFONT lf{};
  lf.lfHeight = 10;
  lf.lfWeight = FW_BOLD;
  lf.lfPitchAndFamily = 54;
  std::strcpy(lf.lfFaceName, "Arial");
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return false;
  CFont* old = m_pDC->SelectObject(&font);
  const BOOL built =
      wglUseFontOutlines(m_pDC->m_hDC, 0, kFontListCount, kFontListBase, 0.0f, 1.0f, WGL_FONT_POLYGONS, nullptr);
  // The old font goes back before the local CFont is destroyed, since a GDI font must not be
  // deleted while selected.
  m_pDC->SelectObject(old);
  return built != FALSE;
}

void CNcGLCamera::Destroy() {
  // The order matters: the context is released if current, then deleted, and only then does its
  // device context go. Nulling both members makes a repeated call harmless, which Create and the
  // destructor rely on.
  if (m_hRC != nullptr && wglGetCurrentContext() == m_hRC) wglMakeCurrent(nullptr, nullptr);
  if (m_hRC != nullptr) wglDeleteContext(m_hRC);
  m_hRC = nullptr;
  m_bFontBuilt = false;  // the lists went with the context
  delete m_pDC;
  m_pDC = nullptr;
}

void CNcGLCamera::MakeCurrent() const {
  if (m_pDC != nullptr && m_hRC != nullptr) wglMakeCurrent(m_pDC->m_hDC, m_hRC);
}

void CNcGLCamera::BeginFrame(bool backBuffer) {
  if (m_hRC == nullptr) return;
  MakeCurrent();
  // Front buffer drawing goes on top of the picture already shown: nothing is cleared and the
  // model view is not applied, so coordinates are those of the projection.
  if (!backBuffer) {
    glDrawBuffer(GL_FRONT);
    glLoadIdentity();
    return;
  }
  glDrawBuffer(GL_BACK);
  glLoadIdentity();
  // OpenGL takes the matrix column by column.
  GLdouble m[16];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) m[c * 4 + r] = m_modelView[r][c];
  glMultMatrixd(m);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void CNcGLCamera::EndFrame(bool backBuffer) {
  if (m_hRC == nullptr) return;
  glFinish();
  if (backBuffer) {
    // Swaps the device context that BeginFrame made current, so no other context may be made
    // current in between.
    SwapBuffers(wglGetCurrentDC());
    glDrawBuffer(GL_FRONT);
  }
}

void CNcGLCamera::SetViewportSize(int width, int height) {
  // The lower bound keeps the extents passed to glOrtho from collapsing to zero when the window is
  // minimised.
  m_nWidth = std::max(std::abs(width), kMinViewportPixels);
  m_nHeight = std::max(std::abs(height), kMinViewportPixels);
  UpdateProjection();
}

// m_doScale is drawing units per pixel. The visible extents are computed even without a context,
// so they stay valid before Create; the OpenGL part needs one. The GL model view is left at
// identity, and BeginFrame loads the real one.
void CNcGLCamera::UpdateProjection() {
  m_doVisibleHeight = m_nHeight * m_doScale;
  m_doVisibleWidth = m_nWidth * m_doScale;
  m_doLeft = m_doCenterX - m_doVisibleWidth / 2;
  m_doTop = m_doCenterY + m_doVisibleHeight / 2;
  if (m_hRC == nullptr) return;
  MakeCurrent();
  glViewport(0, 0, m_nWidth, m_nHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(m_doCenterX - m_doVisibleWidth / 2, m_doCenterX + m_doVisibleWidth / 2, m_doCenterY - m_doVisibleHeight / 2,
          m_doCenterY + m_doVisibleHeight / 2, -5000.0, 5000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void CNcGLCamera::ZoomOut() {
  m_doScale *= kZoomOutFactor;
  UpdateProjection();
}

void CNcGLCamera::ZoomIn() {
  m_doScale *= kZoomInFactor;
  UpdateProjection();
}

// The centre moves against the drag so the picture follows the pointer; pixel y runs down, hence
// the opposite sign. At scale 2, a drag of (10, 5) moves the centre by (-20, +10).
void CNcGLCamera::PanPixels(int dx, int dy) {
  m_doCenterX -= dx * m_doScale;
  m_doCenterY += dy * m_doScale;
  UpdateProjection();
}

// Multiplies on the right, so x acts on model points before the transformations already gathered.
// The inverse must be renewed with each change.
void CNcGLCamera::Apply(const Matrix& x) {
  Multiply(m_modelView, x, m_modelView);
  Invert(m_modelView, m_inverse);
}

// Builds to * r * back: the centre is moved to the origin, turned there and moved back, so the
// rotation centre itself stays fixed.
void CNcGLCamera::RotateAboutCenter(const Matrix& r) {
  Matrix to, back, x;
  TranslationMatrix(m_doRotCenter[0], m_doRotCenter[1], m_doRotCenter[2], to);
  TranslationMatrix(-m_doRotCenter[0], -m_doRotCenter[1], -m_doRotCenter[2], back);
  Multiply(to, r, x);
  Multiply(x, back, x);
  Apply(x);
}

// A positive angle turns clockwise seen from the positive end of the axis, as in RotateY and
// RotateZ: at 90 degrees (0, 1, 0) becomes (0, 0, -1).
void CNcGLCamera::RotateX(double a) {
  const double c = std::cos(a), s = std::sin(a);
  const Matrix r = {{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}};
  RotateAboutCenter(r);
}

void CNcGLCamera::RotateY(double a) {
  const double c = std::cos(a), s = std::sin(a);
  const Matrix r = {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}};
  RotateAboutCenter(r);
}

void CNcGLCamera::RotateZ(double a) {
  const double c = std::cos(a), s = std::sin(a);
  const Matrix r = {{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  RotateAboutCenter(r);
}

// As Apply multiplies on the right, points meet these steps in reverse: the last two calls bring
// the axis onto -z, RotateZ turns about it, and the first two bring it back. Because the axis lies
// on -z, a positive angle is counterclockwise seen from the axis tip: about (0, 0, 1), t is pi, u
// is 0, and 90 degrees take (1, 0, 0) to (0, 1, 0). The axis passes through the rotation centre
// and need not have unit length.
void CNcGLCamera::RotateAboutAxis(double ax, double ay, double az, double angle) {
  const double t = std::atan2(ax, -az), u = std::atan2(-ay, std::sqrt(ax * ax + az * az));
  RotateY(t);
  RotateX(u);
  RotateZ(angle);
  RotateX(-u);
  RotateY(-t);
}

void CNcGLCamera::Translate(double x, double y, double z) {
  Matrix t;
  TranslationMatrix(x, y, z, t);
  Apply(t);
}

void CNcGLCamera::ScreenToModel(int px, int py, double depth, double& x, double& y, double& z) const {
  // Pixel offsets from the viewport's middle with y turned upward: in 800 x 600, pixel (500, 200)
  // gives (100, 100).
  const double v[4] = {double(px - m_nWidth / 2), double(m_nHeight / 2 - py), depth, 1.0};
  double out[3];
  for (int i = 0; i < 3; ++i) out[i] = m_inverse[i][0] * v[0] + m_inverse[i][1] * v[1] + m_inverse[i][2] * v[2] + m_inverse[i][3];
  x = out[0];
  y = out[1];
  z = out[2];
}

void CNcGLCamera::GetRotationCenter(double& x, double& y, double& z) const {
  x = m_doRotCenter[0];
  y = m_doRotCenter[1];
  z = m_doRotCenter[2];
}

void CNcGLCamera::SetRotationCenter(double x, double y, double z) {
  m_doRotCenter[0] = x;
  m_doRotCenter[1] = y;
  m_doRotCenter[2] = z;
}

void CNcGLCamera::ResetModelView() {
  Identity(m_modelView);
  Identity(m_inverse);
}

void CNcGLCamera::Identity(Matrix& m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0 : 0.0;
}

void CNcGLCamera::Multiply(const Matrix& a, const Matrix& b, Matrix& out) {
  // The product is gathered in a local matrix because callers pass the same matrix as operand and
  // result.
  Matrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += a[i][k] * b[k][j];
      r[i][j] = s;
    }
  Copy(r, out);
}

void CNcGLCamera::Copy(const Matrix& from, Matrix& to) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) to[i][j] = from[i][j];
}

// Expands the determinant along the first row, then fills the result from the signed minors. On
// failure out keeps its previous contents.
bool CNcGLCamera::Invert(const Matrix& m, Matrix& out) {
  double det = 0.0;
  for (int j = 0; j < 4; ++j) det += ((j % 2) ? -1.0 : 1.0) * m[0][j] * Minor(m, 0, j);
  // Only rotations and translations reach here (determinant 1); a singular matrix has no inverse.
  if (det == 0.0 || !std::isfinite(det)) return false;
  const double mag = std::fabs(det);
  Matrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r[j][i] = (((i + j) % 2) ? -1.0 : 1.0) * Minor(m, i, j) / mag;
  Copy(r, out);
  return true;
}
