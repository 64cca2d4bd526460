// Internal: what stands behind a GDI handle, and the region model.
#pragma once
#include <memory>
#include <vector>
#include "platform/mfc/ui/Gdi.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace kes::ui {

enum class GdiKind { Pen, Brush, Font, Region, Bitmap };

// A region: polygons (or an ellipse) at the leaves, combined by RGN_* operations.
struct RgnNode {
  int op = 0;  // 0: leaf, else RGN_AND/OR/XOR/DIFF
  std::vector<std::vector<CPoint>> polygons;
  int fillMode = ALTERNATE;
  bool ellipse = false;
  CRect ellipseRect;
  std::shared_ptr<const RgnNode> a, b;
};

struct GdiData {
  GdiKind kind = GdiKind::Pen;
  bool stock = false;
  LOGPEN pen{};
  LOGBRUSH brush{};
  LOGFONT font{};
  std::shared_ptr<const RgnNode> rgn;
  cairo_surface_t* bitmap = nullptr;  // ARGB32 image of a bitmap
  bool mono = false;                  // a 1-bit bitmap: only black (0) and white (1) pixels
  std::unique_ptr<CGdiObject> temporary;
  ~GdiData();
};

GdiData* NewGdi(GdiKind kind);
HGDIOBJ HandleOf(GdiData* d);

// Region helpers.
bool RgnContains(const RgnNode& r, double x, double y);
CRect RgnBox(const RgnNode& r);
// Renders the region as an A8 mask of the given size (offset: device origin of region coordinates).
cairo_surface_t* RgnMask(const RgnNode& r, int width, int height, double dx, double dy, double sx, double sy);

}  // namespace kes::ui
