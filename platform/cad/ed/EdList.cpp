/*
 * Calls list() on each entity picked at the prompt, opened for read.
 */
#include "platform/cad/ed/EdList.h"

#include "platform/cad/cad.h"
#include "platform/cad/ed/EdSelect.h"

namespace kes::ed {

void CmdList() {
  ForEachSelectedEntity(AcDb::kForRead, [](AcDbEntity* ent) { ent->list(); });
}
}  // namespace kes::ed
