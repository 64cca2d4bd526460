/*
 * Repeats a single selection until the caller's function accepts an entity or Esc ends it. The
 * accepted entity is returned still open for reading, so the caller has to close it.
 */
#include "plugin/commands/edit/PickOneEntity.h"

#include "platform/cad/AcutPrint.h"

AcDbEntity* PickOneEntity(const char* prompt, const resbuf* filter, const std::function<bool(AcDbEntity*)>& take) {
  for (;;) {
    acutPrintf("\n%s", prompt);
    ads_name ss;
    const int rc = acedSSGet(":S", nullptr, nullptr, filter, ss);
    if (rc == RTCAN) return nullptr;
    // An empty pick also lands here and asks again.
    if (rc != RTNORM) continue;
    ads_name ent;
    AcDbObjectId id;
    const bool named = acedSSName(ss, 0, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk;
    // Freed before the entity is opened, so every path below leaves no selection set behind; the
    // object id is enough from here on.
    acedSSFree(ss);
    AcDbEntity* e = nullptr;
    if (!named || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || e == nullptr) continue;
    if (take(e)) return e;
    e->close();
  }
}
