#include "platform/cad/ed/EdList.h"

#include "platform/cad/cad.h"
#include "platform/cad/ed/EdSelect.h"

namespace kes::ed {

void CmdList() {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name en;
    AcDbObjectId id;
    AcDbEntity* ent = nullptr;
    if (acedSSName(ss, i, en) != RTNORM || acdbGetObjectId(id, en) != Acad::eOk) continue;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    ent->list();
    ent->close();
  }
  acedSSFree(ss);
}
}  // namespace kes::ed
