/*
 * Asks for a path until one can be opened for writing or the user cancels. The path is returned
 * open and highlighted, so closing it falls to the caller.
 */
#include "plugin/commands/create/PickPath.h"

bool TakePathForWrite(const AcDbObjectId& id, CAcDbPath*& path) {
  path = nullptr;
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk || ent == nullptr) return false;
  if (ent->isA() != CAcDbPath::desc()) {
    ent->close();
    return false;
  }
  ent->highlight();
  path = static_cast<CAcDbPath*>(ent);
  return true;
}

CAcDbPath* PickPathForWrite(const char* prompt) {
  resbuf filter{};
  filter.restype = 0;
  filter.resval.rstring = const_cast<char*>("VOSKPATH");
  for (;;) {
    acutPrintf("%s", prompt);
    ads_name ss = {0, 0};
    const int rc = acedSSGet(":S", nullptr, nullptr, &filter, ss);
    if (rc == RTCAN) return nullptr;
    // An empty answer or a failed pick asks again; only cancel leaves the loop without a path.
    if (rc != RTNORM) continue;
    ads_name name;
    AcDbObjectId id;
    const bool named = acedSSName(ss, 0, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk;
    // Freed on every round, since the id no longer needs the set.
    acedSSFree(ss);
    CAcDbPath* path = nullptr;
    if (named && TakePathForWrite(id, path)) return path;
  }
}
