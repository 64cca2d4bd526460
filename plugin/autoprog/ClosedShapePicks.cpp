/*
 * Runs a selection loop whose callback filters the picks and leaves accepted entities open, so
 * each PickClosedShapes call, even one ended by Esc, needs ReleaseClosedShapes on the same list.
 */
#include "plugin/autoprog/ClosedShapePicks.h"

#include "platform/cad/ed/ed.h"
#include "plugin/curvetools/SelectionLoop.h"
#include "plugin/geometry/PlineSeen.h"

namespace {

constexpr double kClosedTol = 0.0001;

// Compares the exact class, so derived classes are refused. End vertices 0.00005 apart count as
// closed, 0.001 apart do not.
bool IsClosedShape(const AcDbEntity* ent) {
  if (ent->isA() == AcDbCircle::desc()) return true;
  if (ent->isA() != AcDbPolyline::desc()) return false;
  const auto* pl = static_cast<const AcDbPolyline*>(ent);
  if (pl->isClosed()) return true;
  // Without vertices the last index would be -1.
  if (pl->numVerts() == 0) return false;
  AcGePoint2d first, last;
  first = kesgeo::PlineVertex(*pl, 0);
  last = kesgeo::PlineVertex(*pl, pl->numVerts() - 1);
  return first.distanceTo(last) <= kClosedTol;
}

}  // namespace

bool PickClosedShapes(const char* prompt, ShapeEntityList& shapes) {
  SelectionLoop loop;
  loop.prompt = prompt;
  loop.take = [&shapes](AcDbObjectId id) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return;
    if (!IsClosedShape(ent)) {
      ent->close();
      return;
    }
    ent->highlight();
    shapes.AddTail(ent);
  };
  return RunSelectionLoop(loop);
}

void ReleaseClosedShapes(ShapeEntityList& shapes) {
  while (!shapes.IsEmpty()) {
    AcDbEntity* ent = shapes.RemoveHead();
    // Must precede close, after which the pointer may not be used.
    ent->unhighlight();
    ent->close();
  }
}
