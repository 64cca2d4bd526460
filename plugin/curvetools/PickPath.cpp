/*
 * Runs single-pick prompts in one loop that ends when a callback accepts the picked id or the user
 * presses Esc. The two pickers differ in their callback, which opens the entity and decides
 * whether to keep it. A refused entity is closed before the next prompt; a kept one is handed back
 * without being closed here, so closing it falls to the caller.
 */
#include "plugin/curvetools/PickPath.h"

#include <string>

namespace {
// Single picks (the prompt before each) until `take` keeps the picked entity's id; false on Esc.
bool PickIdUntil(const char* prompt, const resbuf* filter, const std::function<bool(const AcDbObjectId&)>& take) {
  for (;;) {
    acutPrintf("%s", prompt);
    ads_name ss = {0, 0};
    const int rc = acedSSGet(":S", nullptr, nullptr, filter, ss);
    if (rc == RTCAN) return false;
    // Only RTCAN ends the loop: Enter or a pick in empty space just brings the prompt again.
    if (rc != RTNORM) continue;
    ads_name name;
    AcDbObjectId id;
    const bool named = acedSSName(ss, 0, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk;
    acedSSFree(ss);
    if (named && take(id)) return true;
  }
}
}  // namespace

AcDbEntity* PickOneEntity(const char* prompt, const resbuf* filter, const std::function<bool(AcDbEntity*)>& take) {
  const std::string shown = std::string("\n") + prompt;
  AcDbEntity* kept = nullptr;
  PickIdUntil(shown.c_str(), filter, [&](const AcDbObjectId& id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || e == nullptr) return false;
    if (take(e)) {
      kept = e;
      return true;
    }
    e->close();
    return false;
  });
  return kept;
}

bool TakePathForWrite(const AcDbObjectId& id, CAcDbPath*& path) {
  path = nullptr;
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk || ent == nullptr) return false;
  // The exact class test is what makes the static_cast below valid.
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
  CAcDbPath* path = nullptr;
  PickIdUntil(prompt, &filter, [&](const AcDbObjectId& id) { return TakePathForWrite(id, path); });
  return path;
}
