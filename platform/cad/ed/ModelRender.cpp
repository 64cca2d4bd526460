#include "platform/cad/ed/ModelRender.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/cad/AcCmColor.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcGi.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/PngFile.h"

namespace kes::ed {
namespace {
int LayerColor(AcDbObjectId layer) {
  AcDbLayerTableRecord* rec = nullptr;
  if (layer.isNull() || acdbOpenObject(rec, layer, AcDb::kForRead) != Acad::eOk) return 7;
  int c = rec->color().colorIndex();
  rec->close();
  return c;
}
}  // namespace

void IndexColorRgb(int index, double& r, double& g, double& b) {
  // By block has no palette colour of its own; it draws white like by layer.
  uint32_t rgb = kesAciToRgb(index == 0 ? 7 : index);
  r = ((rgb >> 16) & 0xFF) / 255.0;
  g = ((rgb >> 8) & 0xFF) / 255.0;
  b = (rgb & 0xFF) / 255.0;
}

namespace {
// Draws primitives with the world point (cx, cy) at the middle of a picture of options' size
// viewHeight high; entityColor stands for the colours by entity.
void DrawPrimitives(cairo_t* cr, const KesGiPrimitive* first, const KesGiPrimitive* last, int entityColor, double cx,
                    double cy, double viewHeight, const RenderOptions& options) {
  double scale = options.height / viewHeight;
  auto px = [&](const AcGePoint3d& p) { return options.width / 2.0 + (p.x - cx) * scale; };
  auto py = [&](const AcGePoint3d& p) { return options.height / 2.0 - (p.y - cy) * scale; };
  for (const KesGiPrimitive* it = first; it != last; ++it) {
    const KesGiPrimitive& p = *it;
    int color = p.color == 256 || p.color == 0 ? entityColor : p.color;
    if (p.color == 256 && !p.layerId.isNull()) color = LayerColor(p.layerId);
    double r, g, b;
    IndexColorRgb(color, r, g, b);
    cairo_set_source_rgb(cr, r, g, b);
    if (p.kind == KesGiPrimitive::kText) {
      // Through the window fonts (their faces live for the process; Chinese falls back to the
      // CJK face), not cairo's own font lookup, whose caches outlive every picture.
      LOGFONT lf{};
      lf.lfHeight = -static_cast<LONG>(std::lround(std::max(1.0, p.height * scale)));
      kes::ui::ShowText(cr, kes::ui::ResolveFont(lf), px(p.center), py(p.center), p.text);
      continue;
    }
    std::vector<AcGePoint3d> pts = p.sample(viewHeight / options.height);
    if (pts.empty()) continue;
    if (pts.size() == 1) {
      cairo_arc(cr, px(pts[0]), py(pts[0]), 1.5, 0, 2 * M_PI);
      cairo_fill(cr);
      continue;
    }
    cairo_move_to(cr, px(pts[0]), py(pts[0]));
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, px(pts[i]), py(pts[i]));
    if (p.kind == KesGiPrimitive::kPolygon) cairo_fill(cr);
    else cairo_stroke(cr);
  }
}
}  // namespace

bool DrawModelSpace(cairo_t* cr, AcDbDatabase* db, const RenderOptions& options, std::string* error) {
  if (db == nullptr || options.width <= 0 || options.height <= 0) {
    if (error) *error = "nothing to render";
    return false;
  }
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) {
    if (error) *error = "model space cannot be opened";
    return false;
  }
  std::vector<AcDbObjectId> ids = ms->kesEntities();
  ms->close();

  // One recording of every entity (a drawing may place a million lines through references: no
  // copies of it), each entity's primitives a range of it with the entity's colour.
  struct Drawn {
    size_t first, last;
    int entityColor;
    bool highlighted;
  };
  std::vector<Drawn> drawn;
  KesGiRecorder rec;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const AcDbObjectId& id : ids) {
    if (id.isErased()) continue;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (ent->visibility() == AcDb::kVisible) {
      const size_t first = rec.primitives().size();
      rec.drawEntity(ent);
      int color = ent->colorIndex();
      if (color == 256) color = LayerColor(ent->layerId());
      drawn.push_back({first, rec.primitives().size(), color, options.highlights && ent->kesIsHighlighted()});
      for (size_t k = first; k < rec.primitives().size(); ++k)
        for (const auto& q : rec.primitives()[k].sample(1e9)) {
          x0 = std::min(x0, q.x); y0 = std::min(y0, q.y);
          x1 = std::max(x1, q.x); y1 = std::max(y1, q.y);
        }
    }
    ent->close();
  }

  double cx, cy, viewHeight;
  if (options.fitExtents && x0 <= x1) {
    double aspect = static_cast<double>(options.width) / options.height;
    viewHeight = std::max(y1 - y0, (x1 - x0) / aspect) * 1.1;
    if (!(viewHeight > 0)) viewHeight = 10.0;
    cx = (x0 + x1) / 2;
    cy = (y0 + y1) / 2;
  } else {
    ViewState v = GetView();
    cx = v.centerX;
    cy = v.centerY;
    viewHeight = v.viewHeight * options.height / v.height;
  }
  // The context may come from a window's device context, which draws without smoothing.
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_source_rgb(cr, 0.13, 0.16, 0.19);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1.5);
  const KesGiPrimitive* all = rec.primitives().data();
  for (const Drawn& d : drawn)
    DrawPrimitives(cr, all + d.first, all + d.last, d.entityColor, cx, cy, viewHeight, options);
  // Highlighted entities over the drawing, as the objects picked at a selection show.
  cairo_set_line_width(cr, kHighlightWidth);
  cairo_set_dash(cr, kHighlightDash, 2, 0);
  for (const Drawn& d : drawn)
    if (d.highlighted) DrawPrimitives(cr, all + d.first, all + d.last, d.entityColor, cx, cy, viewHeight, options);
  cairo_restore(cr);
  return true;
}

void DrawPrimitivesInView(cairo_t* cr, const std::vector<KesGiPrimitive>& prims, double lineWidth) {
  ViewState v = GetView();
  RenderOptions options;
  options.width = v.width;
  options.height = v.height;
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_line_width(cr, lineWidth);
  DrawPrimitives(cr, prims.data(), prims.data() + prims.size(), 7, v.centerX, v.centerY, v.viewHeight, options);
  cairo_restore(cr);
}

bool RenderModelSpaceToPng(AcDbDatabase* db, const std::string& path, const RenderOptions& options,
                           std::string* error) {
  if (db == nullptr || options.width <= 0 || options.height <= 0) {
    if (error) *error = "nothing to render";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, options.width, options.height);
  cairo_t* cr = cairo_create(surface);
  bool drawn = DrawModelSpace(cr, db, options, error);
  cairo_destroy(cr);
  if (!drawn) {
    cairo_surface_destroy(surface);
    return false;
  }
  std::string why;
  const bool written = kes::ui::WritePngFile(surface, path, &why);
  cairo_surface_destroy(surface);
  if (!written) {
    if (error) *error = std::string("cannot write ") + path + ": " + why;
    return false;
  }
  return true;
}
}  // namespace kes::ed
