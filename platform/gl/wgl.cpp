/*
 * Draws OpenGL into a memory image owned by each context and copies that image to a device context
 * pixel by pixel. A pixel format must be set on the device context before a context can be created
 * for it. Making the context current sizes its image to the clip box and hands the memory to
 * OSMesa, and SwapBuffers later reads the same memory. Formats sit in one map for the whole
 * process, while the current context and its device context are kept per thread.
 */
#include "platform/gl/wgl.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <map>
#include <vector>

struct KesGlContext {
  OSMesaContext mesa = nullptr;
  // OSMesa draws straight into this memory, so after a reallocation it must be given the new
  // pointer through OSMesaMakeCurrent.
  std::vector<GLubyte> image;  // RGBA, bottom row first
  int width = 0;
  int height = 0;
};

namespace {
constexpr int kFormatCount = 1;
constexpr BYTE kDepthBits = 24;

// Pixel formats set on device contexts; contexts made current, by thread.
std::map<HDC, int>& Formats() {
  static std::map<HDC, int> formats;
  return formats;
}
thread_local HGLRC t_current = nullptr;
thread_local HDC t_currentDc = nullptr;

void Describe(PIXELFORMATDESCRIPTOR& pfd) {
  pfd = PIXELFORMATDESCRIPTOR{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cRedBits = pfd.cGreenBits = pfd.cBlueBits = pfd.cAlphaBits = 8;
  pfd.cGreenShift = 8;
  pfd.cBlueShift = 16;
  pfd.cAlphaShift = 24;
  pfd.cDepthBits = kDepthBits;
  pfd.iLayerType = PFD_MAIN_PLANE;
}
}  // namespace

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd) {
  if (hdc == nullptr || ppfd == nullptr || ppfd->iPixelType != PFD_TYPE_RGBA) return 0;
  return 1;
}

BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*) {
  if (hdc == nullptr || format < 1 || format > kFormatCount) return FALSE;
  Formats()[hdc] = format;
  return TRUE;
}

int GetPixelFormat(HDC hdc) {
  auto it = Formats().find(hdc);
  return it == Formats().end() ? 0 : it->second;
}

int DescribePixelFormat(HDC, int format, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd) {
  if (format < 1 || format > kFormatCount) return 0;
  // With a null or too small buffer nothing is written, yet the format count is still returned.
  if (ppfd != nullptr && nBytes >= sizeof *ppfd) Describe(*ppfd);
  return kFormatCount;
}

HGLRC wglCreateContext(HDC hdc) {
  // A null hdc ends here too: SetPixelFormat refuses it, so its format is always 0.
  if (GetPixelFormat(hdc) == 0) return nullptr;
  OSMesaContext mesa = OSMesaCreateContextExt(OSMESA_RGBA, kDepthBits, 0, 0, nullptr);
  if (mesa == nullptr) return nullptr;
  auto* rc = new KesGlContext;
  rc->mesa = mesa;
  return rc;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC rc) {
  if (rc == nullptr) {
    if (t_current != nullptr) glFinish();
    t_current = nullptr;
    t_currentDc = nullptr;
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    return TRUE;
  }
  if (hdc == nullptr) return FALSE;
  // A window's own context follows the window through resizes.
  if (auto* client = dynamic_cast<CClientDC*>(CDC::FromHandle(hdc))) client->FollowWindow();
  RECT box{0, 0, 0, 0};
  CDC::FromHandle(hdc)->GetClipBox(&box);
  // An empty clip box still gives a 1 x 1 image, since OSMesa rejects a zero width or height.
  const int w = std::max(1, static_cast<int>(box.right - box.left)), h = std::max(1, static_cast<int>(box.bottom - box.top));
  if (w != rc->width || h != rc->height) {
    rc->width = w;
    rc->height = h;
    // Four bytes per pixel, all cleared: 640 x 480 takes 1,228,800 bytes.
    rc->image.assign(static_cast<size_t>(w) * h * 4, 0);
  }
  if (!OSMesaMakeCurrent(rc->mesa, rc->image.data(), GL_UNSIGNED_BYTE, w, h)) return FALSE;
  t_current = rc;
  t_currentDc = hdc;
  return TRUE;
}

BOOL wglDeleteContext(HGLRC rc) {
  if (rc == nullptr) return FALSE;
  // Released first, so that t_current does not keep pointing at the deleted context.
  if (t_current == rc) wglMakeCurrent(nullptr, nullptr);
  OSMesaDestroyContext(rc->mesa);
  delete rc;
  return TRUE;
}

// The off-screen renderer keeps its drawing buffers and dispatch tables in lists of its own until
// the process ends; the leak checker is told so (it calls this when it runs, nothing else does).
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }

HGLRC wglGetCurrentContext() { return t_current; }
HDC wglGetCurrentDC() { return t_currentDc; }

BOOL SwapBuffers(HDC hdc) {
  if (t_current == nullptr || hdc == nullptr || hdc != t_currentDc) return FALSE;
  glFinish();
  CDC* dc = CDC::FromHandle(hdc);
  RECT box{0, 0, 0, 0};
  dc->GetClipBox(&box);
  const KesGlContext& rc = *t_current;
  for (int row = 0; row < rc.height; ++row) {
    const GLubyte* src = rc.image.data() + static_cast<size_t>(row) * rc.width * 4;
    // The image starts with its bottom row, so rows are flipped: with height 100 and box.top 0,
    // row 0 lands on y = 99 and row 99 on y = 0.
    const int y = box.top + rc.height - 1 - row;
    for (int x = 0; x < rc.width; ++x, src += 4) dc->SetPixel(box.left + x, y, RGB(src[0], src[1], src[2]));
  }
  return TRUE;
}
