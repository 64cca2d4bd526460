// The rendering-context subset of the Windows API for OpenGL 1.1 windows, over Mesa's off-screen
// renderer: one RGBA pixel format with a depth buffer, contexts that draw into their own image
// of the window's client size, and SwapBuffers copying that image into the device context, so
// that a 3D window lands in the window's surface like any other drawing.
#pragma once
// The system types first: the GL header keeps an APIENTRY that is already defined.
#include "platform/mfc/ui/ui.h"

#include <GL/gl.h>

typedef struct KesGlContext* HGLRC;

#pragma pack(push, 1)
struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
#pragma pack(pop)
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);
typedef PIXELFORMATDESCRIPTOR* LPPIXELFORMATDESCRIPTOR;

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_MAIN_PLANE = 0;

// The one format (number 1) for any request that asks for RGBA; 0 otherwise.
int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd);
BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd);
int GetPixelFormat(HDC hdc);
// Describes format number `format` into ppfd (when given); returns the number of formats, 0 for
// a number that names none.
int DescribePixelFormat(HDC hdc, int format, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd);

// A context for a device context whose pixel format is set; null otherwise.
HGLRC wglCreateContext(HDC hdc);
// Makes the context current on the device context, sized to the device context's clip box (its
// image keeps what was drawn while the size stays); null context releases the current one.
BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc);
BOOL wglDeleteContext(HGLRC hglrc);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Finishes drawing and copies the current context's image into the device context (the image's
// bottom row is the window's bottom row). FALSE when no context is current on it.
BOOL SwapBuffers(HDC hdc);

// Font outlines as display lists (the current context's): wglUseFontOutlines.
typedef struct _POINTFLOAT {
  FLOAT x;
  FLOAT y;
} POINTFLOAT, *PPOINTFLOAT;
typedef struct _GLYPHMETRICSFLOAT {
  FLOAT gmfBlackBoxX;
  FLOAT gmfBlackBoxY;
  POINTFLOAT gmfptGlyphOrigin;
  FLOAT gmfCellIncX;
  FLOAT gmfCellIncY;
} GLYPHMETRICSFLOAT, *LPGLYPHMETRICSFLOAT;
constexpr int WGL_FONT_LINES = 0;
constexpr int WGL_FONT_POLYGONS = 1;

// For each character from `first` on, `count` of them, list listBase + k of the current context
// draws the glyph of the font selected into hdc, the em height being one unit: its outline
// (WGL_FONT_LINES) or its filled face in z = 0 facing +z (WGL_FONT_POLYGONS), with `extrusion`
// > 0 also the back face at z = -extrusion and the sides; then it moves the origin by the
// character's advance. Curves are flattened to within `deviation` units (0: a fine default).
// Metrics per character go to metrics when given. FALSE without a current context or a font.
BOOL wglUseFontOutlines(HDC hdc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation, FLOAT extrusion, int format,
                        LPGLYPHMETRICSFLOAT metrics);
