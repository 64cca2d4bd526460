// Renders model space of a database to a PNG picture (entities in their colours on a dark
// background), looking at the drawing's extents or at the host view.
#pragma once
#include <string>
#include <vector>

class AcDbDatabase;
struct KesGiPrimitive;
typedef struct _cairo cairo_t;

namespace kes::ed {
// How the view shows a highlighted or picked object: drawn again this wide (pixels), dashed so.
constexpr double kHighlightWidth = 3.0;
constexpr double kHighlightDash[] = {6.0, 4.0};

struct RenderOptions {
  int width = 1024, height = 768;
  bool fitExtents = true;  // false: the host view's centre and height
  bool highlights = false;  // highlighted entities drawn again, dashed and thick (the host view)
};
// Draws model space onto a cairo context of options' size; false with the reason when model
// space cannot be read.
bool DrawModelSpace(cairo_t* cr, AcDbDatabase* db, const RenderOptions& options, std::string* error);
// Draws primitives (a jig's preview) as the host view shows them, lines lineWidth pixels wide;
// colours by entity draw white.
void DrawPrimitivesInView(cairo_t* cr, const std::vector<KesGiPrimitive>& prims, double lineWidth = 1.5);
// False with the reason when the picture cannot be written.
bool RenderModelSpaceToPng(AcDbDatabase* db, const std::string& path, const RenderOptions& options,
                           std::string* error);
// The colour of an index colour (1 red ... 7 white; 256 by layer and 0 by block draw white).
void IndexColorRgb(int index, double& r, double& g, double& b);
}  // namespace kes::ed
