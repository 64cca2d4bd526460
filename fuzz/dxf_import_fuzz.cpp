// DXF import: any text either loads or is refused with a message; what loads answers the
// queries every command starts with.
#include "fuzz/FuzzDrawing.h"
#include "fuzz/FuzzFile.h"
#include "platform/cad/PlacedBudget.h"
#include "platform/cad/cad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A smaller budget of placed entities: the stop is reached sooner, the walk to it is the same.
  kesSetPlacedBudget(20000);
  const std::string& file = kes::fuzz::WriteInputFile(data, size, ".dxf");
  AcDbDatabase db;
  std::string message;
  if (db.dxfIn(file.c_str(), &message) != Acad::eOk) return 0;
  kes::fuzz::ForEachModelSpaceEntity(db, [](AcDbEntity* ent) {
    AcDbExtents box;
    ent->getGeomExtents(box);
    if (AcDbCurve* curve = AcDbCurve::cast(ent)) {
      double end = 0.0, length = 0.0;
      AcGePoint3d p;
      curve->getStartPoint(p);
      curve->getEndPoint(p);
      if (curve->getEndParam(end) == Acad::eOk) curve->getDistAtParam(end, length);
    }
  });
  return 0;
}
