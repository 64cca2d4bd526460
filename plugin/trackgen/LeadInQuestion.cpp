/*
 * Decides whether a path may be added when its straight lead-in crosses the contour. The overloads
 * differ in where they take the lead-in from: the path itself, a given pass start or the first
 * taper track. Without a crossing they return true and ask nothing; otherwise the place goes to
 * one shared routine that prints it, asks in the set language and returns the answer.
 */
#include "plugin/trackgen/LeadInQuestion.h"

#include <cstdio>

#include "common/path/LeadInCrossing.h"
#include "platform/cad/cad.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/mfc/ui/winuser.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbTrack4Axis.h"

bool ConfirmLeadIn(CAcDbPath& path) {
  double x = 0, y = 0;
  if (!path.Find_LeadInCrossing(x, y)) return true;
  return AskLeadInCrossing(x, y);
}

bool ConfirmLeadIn(const LeadInContour& contour, const AcGePoint2d& threading, const AcGePoint2d& passStart) {
  double x = 0, y = 0;
  if (!Find_LeadInCrossing(contour, threading, passStart, x, y)) return true;
  return AskLeadInCrossing(x, y);
}

bool ConfirmLeadIn(const LeadInContour& contour, const AcGePoint2d& threading, const CTrack4AxisPtrList& tracks,
                   double level) {
  if (tracks.IsEmpty()) return true;
  const CAcDbTrack4Axis* first = tracks.GetHead();
  for (POSITION pos = first->m_listTrackPoint.GetHeadPosition(); pos;) {
    const CAcDbTrack4AxisNode* n = first->m_listTrackPoint.GetNext(pos);
    // Interpolates between the faces: lower x 0, upper x 10 and level 0.25 give 2.5.
    const AcGePoint2d p(n->m_ptLower.x + (n->m_ptUpper.x - n->m_ptLower.x) * level,
                        n->m_ptLower.y + (n->m_ptUpper.y - n->m_ptLower.y) * level);
    // A node on the threading point would give a lead-in without length, so the walk goes on to
    // the first node away from it.
    if (p.distanceTo(threading) <= 1e-9) continue;
    return ConfirmLeadIn(contour, threading, p);
  }
  // Every node coincides with the threading point: there is no lead-in to test.
  return true;
}

bool AskLeadInCrossing(double x, double y) {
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
  // The second button, No, is preset, so a bare Enter does not add the path.
  return AfxMessageBox(asked, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
