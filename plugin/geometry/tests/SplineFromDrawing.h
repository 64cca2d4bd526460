// The first spline of a drawing file, for the tests and benchmarks of the spline conversion.
#pragma once
#include <memory>
#include <string>

#include "platform/cad/cad.h"

namespace splinefile {

// The first spline of the drawing file, a copy of its curve (the database goes with the call);
// null when the file does not load or holds no spline.
inline std::unique_ptr<AcDbSpline> FirstSplineOf(const std::string& file) {
  AcDbDatabase db;
  std::string message;
  if (db.dxfIn(file.c_str(), &message) != Acad::eOk) return nullptr;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return nullptr;
  std::unique_ptr<AcDbSpline> copy;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (AcDbSpline* sp = AcDbSpline::cast(ent); sp != nullptr && copy == nullptr) {
      int degree = 0;
      bool rational = false, closed = false, periodic = false;
      AcGePoint3dArray ctrl;
      AcGeDoubleArray knots, weights;
      double ctrlTol = 0, knotTol = 0;
      if (sp->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol, knotTol) == Acad::eOk)
        copy = std::make_unique<AcDbSpline>(degree, rational, closed, periodic, ctrl, knots, weights);
    }
    ent->close();
  }
  ms->close();
  return copy;
}

}  // namespace splinefile
