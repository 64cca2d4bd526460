#include "platform/cad/ed/HostTransients.h"

#include <cairo.h>

#include <algorithm>

#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcGi.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/cad/ed/ModelRender.h"

namespace kes::ed {
namespace {
struct Layer {
  std::vector<KesGiPrimitive> shapes;
  std::vector<AcDbObjectId> picked;
  std::vector<size_t> scopes;  // where the open prompts' shapes begin, innermost last
};
Layer& Current() {
  static Layer layer;
  return layer;
}
}  // namespace

TransientScope::TransientScope() : shapes_(Current().shapes.size()), picked_(Current().picked.size()) {
  Current().scopes.push_back(shapes_);
}

TransientScope::~TransientScope() {
  Layer& l = Current();
  if (!l.scopes.empty()) l.scopes.pop_back();
  bool shown = l.shapes.size() > shapes_ || l.picked.size() > picked_;
  if (l.shapes.size() > shapes_) l.shapes.resize(shapes_);
  if (l.picked.size() > picked_) l.picked.resize(picked_);
  if (shown) NoteRedraw();
}

void ShowTransient(const std::vector<KesGiPrimitive>& shapes) {
  Current().shapes.insert(Current().shapes.end(), shapes.begin(), shapes.end());
  NoteRedraw();
}

void ClearTransient() {
  Layer& l = Current();
  size_t from = l.scopes.empty() ? 0 : std::min(l.scopes.back(), l.shapes.size());
  if (l.shapes.size() == from) return;
  l.shapes.resize(from);
  NoteRedraw();
}

void HighlightPicked(AcDbObjectId id) {
  Layer& l = Current();
  if (id.isNull() || std::find(l.picked.begin(), l.picked.end(), id) != l.picked.end()) return;
  l.picked.push_back(id);
  NoteRedraw();
}

void ClearAllTransients() {
  Layer& l = Current();
  if (l.shapes.empty() && l.picked.empty()) return;
  l.shapes.clear();
  l.picked.clear();
  for (size_t& s : l.scopes) s = 0;
  NoteRedraw();
}

const std::vector<KesGiPrimitive>& TransientShapes() { return Current().shapes; }
const std::vector<AcDbObjectId>& HighlightedObjects() { return Current().picked; }

void DrawTransients(cairo_t* cr) {
  const Layer& l = Current();
  if (!l.picked.empty()) {
    // Picked objects: drawn again thicker and dashed, as the host shows a selection.
    std::vector<KesGiPrimitive> picked;
    for (const AcDbObjectId& id : l.picked) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
      KesGiRecorder rec;
      rec.drawEntity(ent);
      ent->close();
      picked.insert(picked.end(), rec.primitives().begin(), rec.primitives().end());
    }
    cairo_save(cr);
    const double dash[] = {6.0, 4.0};
    cairo_set_dash(cr, dash, 2, 0);
    DrawPrimitivesInView(cr, picked, 3.0);
    cairo_restore(cr);
  }
  if (!l.shapes.empty()) DrawPrimitivesInView(cr, l.shapes);
}
}  // namespace kes::ed
