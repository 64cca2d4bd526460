// CNcGLCamera: the viewing transform of the 3D windows of taper paths: an orthographic window
// sized from the window's pixels and a zoom scale (model units per pixel), and a row-major 4 x 4
// model-view matrix that accumulates rotations about a movable rotation centre and translations,
// with its inverse kept alongside for mapping window pixels back into model space.
#pragma once
#include "platform/gl/wgl.h"

class CNcGLCamera {
public:
  typedef double Matrix[4][4];

  CNcGLCamera();
  virtual ~CNcGLCamera();
  CNcGLCamera(const CNcGLCamera&) = delete;
  CNcGLCamera& operator=(const CNcGLCamera&) = delete;

  // A client device context of the window, the shared pixel format chosen and set (the shared
  // request then describes the chosen format), a rendering context made current and the
  // model-view matrix reset. false, with nothing kept, when the pixel format cannot be chosen or
  // set.
  bool Create(CWnd* pWnd);
  // The first list of the font for 3D text, built the first time text is drawn (building the
  // outlines costs start-up time and memory that a view without text never uses): the outlines
  // of characters 0 to 126 of bold "Arial" 10, filled and extruded by 1, as lists
  // kFontListBase + code, in the current context. 0 without a context or a font.
  GLuint FontLists();
  static constexpr GLuint kFontListBase = 1000;
  static constexpr GLsizei kFontListCount = 127;
  // Releases the current context and deletes the rendering and the device context.
  void Destroy();
  // The context current; with the back buffer: the model-view matrix loaded, the picture cleared
  // black, depth test, alpha test and blending on, polygons filled on both faces.
  void BeginFrame(bool backBuffer);
  // Finishes drawing; with the back buffer the picture goes into the window.
  void EndFrame(bool backBuffer);

  // Absolute values, each raised to at least 10 pixels; then the projection is recomputed.
  void SetViewportSize(int width, int height);
  // The visible size, left and top from the window size, the centre and the scale; with a
  // context, the viewport and the orthographic projection (depth -5000 to 5000).
  void UpdateProjection();
  void ZoomOut();  // scale x 1.618
  void ZoomIn();   // scale x 0.618
  // Moves the view centre by a drag of (dx, dy) pixels (y down).
  void PanPixels(int dx, int dy);
  double PixelsToModel(double n) const { return n * m_doScale; }

  // Rotations by angle (radians) about an axis parallel to the model's x, y or z axis, or about
  // (ax, ay, az), through the rotation centre.
  void RotateX(double angle);
  void RotateY(double angle);
  void RotateZ(double angle);
  void RotateAboutAxis(double ax, double ay, double az, double angle);
  void Translate(double x, double y, double z);
  // The pixel relative to the window centre (y up) at the given depth, through the inverse
  // matrix; the scale is not applied.
  void ScreenToModel(int px, int py, double depth, double& x, double& y, double& z) const;
  void GetRotationCenter(double& x, double& y, double& z) const;
  void SetRotationCenter(double x, double y, double z);
  // The model-view matrix back to identity.
  void ResetModelView();

  // Matrix helpers: identity, product (out may be either operand), copy, and the adjugate
  // inverse; false (out unchanged) for a determinant of zero.
  static void Identity(Matrix& m);
  static void Multiply(const Matrix& a, const Matrix& b, Matrix& out);
  static void Copy(const Matrix& from, Matrix& to);
  static bool Invert(const Matrix& m, Matrix& out);

  // The request shared by every window; overwritten by the chosen format's description.
  static PIXELFORMATDESCRIPTOR s_pixelFormat;

  CDC* m_pDC;     // owned client device context
  HGLRC m_hRC;
  // Visible height and width in model units.
  double m_doVisibleHeight;
  double m_doVisibleWidth;
  int m_nWidth;   // pixels
  int m_nHeight;
  double m_doCenterX;
  double m_doCenterY;
  double m_doScale;  // model units per pixel
  double m_doLeft;
  double m_doTop;
  Matrix m_modelView;
  Matrix m_inverse;
  double m_doRotCenter[3];

private:
  // model-view = model-view x T(c) x r x T(-c); the inverse follows.
  void RotateAboutCenter(const Matrix& r);
  void Apply(const Matrix& x);
  void MakeCurrent() const;
  bool BuildFont();
  bool m_bFontBuilt = false;
};
