/*
 * Turns repeated single selections into callbacks: each readable member goes to `known` first and
 * then either counts as a duplicate or goes to `take`, and `after` gets the count once the set is
 * freed.
 */
#include "plugin/curvetools/SelectionLoop.h"

#include "platform/cad/ed/ed.h"
#include "plugin/curvetools/CurveHelper.h"

bool RunSelectionLoop(const SelectionLoop& loop) {
  for (;;) {
    acutPrintf("%s", loop.prompt);
    ads_name ss = {0, 0};
    const int rc = acedSSGet(":S", nullptr, nullptr, nullptr, ss);
    if (rc != RTNORM) {
      acedSSFree(ss);
      return rc != RTCAN;
    }
    Adesk::Int32 length = 0;
    int duplicates = 0;
    if (acedSSLength(ss, &length) != RTNORM) length = 0;
    for (Adesk::Int32 k = 0; k < length; ++k) {
      ads_name name;
      AcDbObjectId id;
      // A member without a usable id is skipped and does not count as a duplicate.
      if (acedSSName(ss, k, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
      if (loop.known && loop.known(id)) {
        if (loop.highlightKnown) CCurveHelper::HighlightId(id, true);
        if (loop.knownMessage) acutPrintf("%s", loop.knownMessage);
        ++duplicates;
      } else if (loop.take) {
        loop.take(id);
      }
    }
    acedSSFree(ss);
    if (loop.after && !loop.after(duplicates)) return true;
  }
}
