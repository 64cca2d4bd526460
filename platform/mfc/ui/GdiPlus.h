// The part of GDI+ the program uses: images loaded from PNG files, their size, and drawing them
// onto a device context, served by cairo. An image that cannot be loaded is an object in an error
// state: its size is 0 and drawing it draws nothing.
#pragma once
#include <string>

#include "platform/mfc/ui/Dc.h"

typedef struct _cairo_surface cairo_surface_t;

namespace Gdiplus {

enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3, FileNotFound = 10,
              UnknownImageFormat = 13 };
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };

struct Rect {
  INT X = 0, Y = 0, Width = 0, Height = 0;
  Rect() = default;
  Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
};

class Image {
 public:
  // The file name is the program's own (UTF-8, Windows form; mapped like every file name). Only
  // PNG pictures are read; colour management is never applied.
  explicit Image(const char* filename, BOOL useEmbeddedColorManagement = FALSE);
  explicit Image(const wchar_t* filename, BOOL useEmbeddedColorManagement = FALSE);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  static Image* FromFile(const wchar_t* filename, BOOL useEmbeddedColorManagement = FALSE) {
    return new Image(filename, useEmbeddedColorManagement);
  }

  Status GetLastStatus() const { return m_status; }
  UINT GetWidth() const;
  UINT GetHeight() const;
  cairo_surface_t* Surface() const { return m_surface; }

 private:
  void Load(const std::string& path);
  cairo_surface_t* m_surface = nullptr;
  Status m_status = GenericError;
};

class Graphics {
 public:
  explicit Graphics(HDC hdc);
  Status GetLastStatus() const { return m_dc ? Ok : InvalidParameter; }
  // Draws the source rectangle of the image into the destination rectangle, scaled to fit.
  Status DrawImage(Image* image, const Rect& dest, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit);
  Status DrawImage(Image* image, INT x, INT y);

 private:
  CDC* m_dc = nullptr;
};

struct GdiplusStartupInput {
  UINT GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
// Nothing to start: cairo needs no start-up. Kept so callers read as they would on Windows.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
void GdiplusShutdown(ULONG_PTR token);

}  // namespace Gdiplus
