#include "plugin/trackgen/LeadInQuestion.h"

#include <cstdio>

#include "common/path/LeadInCrossing.h"
#include "platform/cad/cad.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/mfc/ui/winuser.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"

bool ConfirmLeadIn(CAcDbPath& path) {
  double x = 0, y = 0;
  if (!path.Find_LeadInCrossing(x, y)) return true;
  x = passclear::ShownCoordinate(x), y = passclear::ShownCoordinate(y);
  char said[200], asked[200];
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 1:
      std::snprintf(said, sizeof said, "\n切入线在(%.3f, %.3f)处穿过图形。", x, y);
      std::snprintf(asked, sizeof asked, "切入线在(%.3f, %.3f)处穿过图形, 仍然生成轨迹吗?", x, y);
      break;
    case 3:
      std::snprintf(said, sizeof said, "\nЛиния входа пересекает контур в (%.3f, %.3f).", x, y);
      std::snprintf(asked, sizeof asked, "Линия входа пересекает контур в (%.3f, %.3f). Всё равно построить траекторию?", x, y);
      break;
    default:
      std::snprintf(said, sizeof said, "\nThe lead-in crosses the contour at (%.3f, %.3f).", x, y);
      std::snprintf(asked, sizeof asked, "The lead-in crosses the contour at (%.3f, %.3f). Make the tracks anyway?", x, y);
      break;
  }
  acutPrintf("%s", said);
  return AfxMessageBox(asked, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
