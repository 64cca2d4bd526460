/*
 * Keeps the transient graphics in one shared layer of three lists: shapes, painters and picked
 * objects. Each TransientScope remembers the list lengths at its start and cuts the lists back to
 * them at its end, so scopes must nest like a stack. Changes ask for a repaint through NoteRedraw,
 * and DrawTransients then replays the lists in the view's paint.
 */
#include "platform/cad/ed/HostTransients.h"

#include <cairo.h>

#include <algorithm>
#include <unordered_set>

#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcGi.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/cad/ed/ModelRender.h"
#include "platform/mfc/ui/Dc.h"

namespace kes::ed {
namespace {
struct Layer {
  std::vector<KesGiPrimitive> shapes;
  std::vector<std::function<void(CDC&)>> painters;
  std::vector<AcDbObjectId> picked;
  std::unordered_set<const KesObjectStub*> pickedSet;  // what picked holds, looked up per pick
  struct Start {
    size_t shapes, painters;
  };
  std::vector<Start> scopes;  // where the open prompts' shapes and painters begin, innermost last
};
Layer& Current() {
  static Layer layer;
  return layer;
}
}  // namespace

TransientScope::TransientScope()
    : shapes_(Current().shapes.size()), painters_(Current().painters.size()), picked_(Current().picked.size()) {
  Current().scopes.push_back({shapes_, painters_});
}

TransientScope::~TransientScope() {
  Layer& l = Current();
  // The lists may already be shorter than at the start, after ClearAllTransients, so each is cut
  // only when longer; resize would otherwise add empty entries.
  if (!l.scopes.empty()) l.scopes.pop_back();
  bool shown = l.shapes.size() > shapes_ || l.painters.size() > painters_ || l.picked.size() > picked_;
  if (l.shapes.size() > shapes_) l.shapes.resize(shapes_);
  if (l.painters.size() > painters_) l.painters.resize(painters_);
  if (l.picked.size() > picked_) {
    // The set must forget the objects as well, or a later prompt could not highlight them again.
    for (size_t i = picked_; i < l.picked.size(); ++i) l.pickedSet.erase(l.picked[i].stub());
    l.picked.resize(picked_);
  }
  if (shown) NoteRedraw();
}

void ShowTransient(const std::vector<KesGiPrimitive>& shapes) {
  Current().shapes.insert(Current().shapes.end(), shapes.begin(), shapes.end());
  NoteRedraw();
}

void ShowTransientPainter(std::function<void(CDC&)> paint) {
  if (!paint) return;
  Current().painters.push_back(std::move(paint));
  NoteRedraw();
}

void ClearTransient() {
  Layer& l = Current();
  // Cuts back to the innermost prompt's start: with 3 shapes from an outer prompt and 2 from this
  // one, 5 become 3. Outside any prompt everything goes.
  const size_t shapes = l.scopes.empty() ? 0 : std::min(l.scopes.back().shapes, l.shapes.size());
  const size_t painters = l.scopes.empty() ? 0 : std::min(l.scopes.back().painters, l.painters.size());
  if (l.shapes.size() == shapes && l.painters.size() == painters) return;
  l.shapes.resize(shapes);
  l.painters.resize(painters);
  NoteRedraw();
}

void HighlightPicked(AcDbObjectId id) {
  Layer& l = Current();
  // A null id or an object already picked changes nothing and asks for no repaint.
  if (id.isNull() || !l.pickedSet.insert(id.stub()).second) return;
  l.picked.push_back(id);
  NoteRedraw();
}

void ClearAllTransients() {
  Layer& l = Current();
  if (l.shapes.empty() && l.painters.empty() && l.picked.empty()) return;
  l.shapes.clear();
  l.painters.clear();
  l.picked.clear();
  l.pickedSet.clear();
  // The open prompts now start at the front of the emptied lists, so ClearTransient can still take
  // back what they show next.
  for (Layer::Start& s : l.scopes) s = {0, 0};
  NoteRedraw();
}

const std::vector<KesGiPrimitive>& TransientShapes() { return Current().shapes; }
size_t TransientPainterCount() { return Current().painters.size(); }
const std::vector<AcDbObjectId>& HighlightedObjects() { return Current().picked; }

void DrawTransients(CDC& dc) {
  cairo_t* cr = dc.GetCairo();
  const Layer& l = Current();
  if (!l.picked.empty()) {
    // Picked objects: drawn again thicker and dashed, as the host shows a selection.
    std::vector<KesGiPrimitive> picked;
    for (const AcDbObjectId& id : l.picked) {
      AcDbEntity* ent = nullptr;
      // An object that cannot be opened, such as an erased one, is left out while the others are
      // still drawn.
      if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
      KesGiRecorder rec;
      rec.drawEntity(ent);
      ent->close();
      picked.insert(picked.end(), rec.primitives().begin(), rec.primitives().end());
    }
    // The dash must not carry over to the shapes drawn next.
    cairo_save(cr);
    cairo_set_dash(cr, kHighlightDash, 2, 0);
    DrawPrimitivesInView(cr, picked, kHighlightWidth);
    cairo_restore(cr);
  }
  if (!l.shapes.empty()) DrawPrimitivesInView(cr, l.shapes);
  // A copy: a painter may not change the list it is called from.
  const std::vector<std::function<void(CDC&)>> painters = l.painters;
  for (const auto& paint : painters) {
    // Colours, fonts or modes one painter sets are undone before the next one runs.
    const int saved = dc.SaveDC();
    paint(dc);
    dc.RestoreDC(saved);
  }
}
}  // namespace kes::ed
