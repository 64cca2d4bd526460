// The host's own drawing file, with the module's path entities filed in it: any bytes either
// load whole or are refused, leaving the drawing as it was. A drawing that loaded is saved and
// loaded again: its layer names and texts come back as they were, whatever characters they hold
// (the code page's own, \U+XXXX units, or what looks like one).
#include <string>
#include <vector>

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

namespace {
// The drawing's layer names and the words of its texts, in order.
std::vector<std::string> NamesOf(AcDbDatabase& db) {
  std::vector<std::string> names;
  AcDbLayerTable* lt = nullptr;
  if (db.getLayerTable(lt, AcDb::kForRead) == Acad::eOk) {
    for (const AcDbObjectId& id : lt->kesRecords()) {
      AcDbSymbolTableRecord* rec = nullptr;
      if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
      names.push_back(rec->kesName());
      rec->close();
    }
    lt->close();
  }
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return names;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) continue;
    names.push_back(text->kesText());
    text->close();
  }
  ms->close();
  return names;
}
}  // namespace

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
  // Saved and loaded again, its names and texts are what they were.
  const std::string again = file + ".again.kdw";
  if (db.saveAs(again.c_str()) != Acad::eOk) return 0;
  AcDbDatabase back;
  if (back.readDwgFile(again.c_str()) != Acad::eOk || NamesOf(back) != NamesOf(db)) __builtin_trap();
  return 0;
}
