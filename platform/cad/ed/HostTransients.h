// The drawing view's transient graphics: what a command shows while it asks (a jig's arrows,
// rubber lines and markers, and the objects picked at "Select objects:", shown highlighted). They
// are kept in world coordinates and every repaint of the view draws them again over the drawing,
// until the prompt that showed them ends (graphics shown outside a prompt last until the command
// ends).
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/cad/AcDbObjectId.h"

struct KesGiPrimitive;
class CDC;

namespace kes::ed {
// One prompt's graphics: what is shown while it lives goes when it ends, and the view repaints.
class TransientScope {
 public:
  TransientScope();
  ~TransientScope();
  TransientScope(const TransientScope&) = delete;
  TransientScope& operator=(const TransientScope&) = delete;

 private:
  size_t shapes_, painters_, picked_;
};

// Adds shapes (colours are index colours, a polygon is filled) to the current prompt's graphics.
void ShowTransient(const std::vector<KesGiPrimitive>& shapes);
// Adds a painter to the current prompt's graphics: every repaint calls it with the view's DC
// after the drawing, for what is drawn in pixels (labels, dots); it finds drawing points' pixels
// as the view shows them then. It may use what it captured until the prompt ends.
void ShowTransientPainter(std::function<void(CDC&)> paint);
// Takes back the shapes and painters the current prompt showed (the picked objects stay).
void ClearTransient();
// Shows an object picked for a selection highlighted until the selection ends.
void HighlightPicked(AcDbObjectId id);
// Drops every transient graphic (the command ended).
void ClearAllTransients();
// The shapes, painters and picked objects shown now.
const std::vector<KesGiPrimitive>& TransientShapes();
size_t TransientPainterCount();
const std::vector<AcDbObjectId>& HighlightedObjects();
// Draws them over the view.
void DrawTransients(CDC& dc);
}  // namespace kes::ed
