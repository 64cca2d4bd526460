// The batch commands' single-pick selection of whole shapes: every picked circle and every closed
// polyline (closed flag, or first and last vertex within 0.0001) stays open for reading and
// highlighted in the caller's list until the companion releases it.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

using ShapeEntityList = CList<AcDbEntity*, AcDbEntity*>;

// Single picks with the prompt until Enter or a right click (true) or Esc (false); other picks
// are passed over. A shape picked twice is in the list twice.
bool PickClosedShapes(const char* prompt, ShapeEntityList& shapes);
// Removes the highlight of every entity of the list and closes it; the list ends empty.
void ReleaseClosedShapes(ShapeEntityList& shapes);
