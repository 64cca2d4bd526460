#include "platform/cad/ed/EdExplode.h"

#include <vector>

#include "platform/cad/AcDbBlockReference.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/EdSelect.h"

namespace kes::ed {
namespace {
// Replaces one reference by its exploded entities in the space that holds it; false when it
// cannot be exploded (then it stays).
bool ExplodeOne(const AcDbObjectId& id) {
  AcDbBlockReference* ref = nullptr;
  {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) return false;
    ref = AcDbBlockReference::cast(ent);
    if (ref == nullptr) {
      ent->close();
      return false;
    }
  }
  AcDbVoidPtrArray parts;
  if (ref->explode(parts) != Acad::eOk) {
    for (void* p : parts) delete static_cast<AcDbEntity*>(p);
    ref->close();
    return false;
  }
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, ref->ownerId(), AcDb::kForWrite) != Acad::eOk) {
    for (void* p : parts) delete static_cast<AcDbEntity*>(p);
    ref->close();
    return false;
  }
  // The parts keep their own layers and colours, as the block defines them.
  for (void* p : parts) {
    AcDbEntity* part = static_cast<AcDbEntity*>(p);
    if (space->appendAcDbEntity(part) == Acad::eOk) part->close();
    else delete part;
  }
  space->close();
  ref->erase();
  ref->close();
  return true;
}
}  // namespace

void CmdExplode() {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  int exploded = 0, refused = 0;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name en;
    AcDbObjectId id;
    if (acedSSName(ss, i, en) != RTNORM || acdbGetObjectId(id, en) != Acad::eOk) continue;
    if (ExplodeOne(id)) ++exploded;
    else ++refused;
  }
  acedSSFree(ss);
  if (refused > 0) acutPrintf("\n%d %s not explodable.", refused, refused == 1 ? "was" : "were");
  (void)exploded;
}
}  // namespace kes::ed
