// The host's own drawing file, with the module's path entities filed in it: any bytes either
// load whole or are refused, leaving the drawing as it was.
#include "fuzz/FuzzFile.h"
#include "platform/cad/cad.h"
#include "plugin/path/AcDbDrag.h"
#include "plugin/path/AcDbDuiDao.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPlanLine.h"
#include "plugin/path/AcDbTiaoBu.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CAcDbPath::rxInit();
  CAcDbPath4AxisEx::rxInit();
  CAcDbTiaoBu::rxInit();
  CAcDbPlanLine::rxInit();
  CAcDbDrag::rxInit();
  CAcDbDuiDao::rxInit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = kes::fuzz::WriteInputFile(data, size, ".kdw");
  AcDbDatabase db;
  if (db.readDwgFile(file.c_str()) != Acad::eOk) return 0;
  // A drawing that loaded files again as it came.
  KesTypedDwgFiler filer(AcDb::kCopyFiler);
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    ent->dwgOutFields(&filer);
    AcDbExtents box;
    ent->getGeomExtents(box);
    ent->close();
  }
  ms->close();
  return 0;
}
