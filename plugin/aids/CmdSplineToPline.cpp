/*
 * Turns a picked spline into a polyline and adds that to model space. PickSpline leaves the spline
 * open for read in m_pSpline, Convert works from it, and RunCommand closes it afterwards.
 */
#include "plugin/aids/CmdSplineToPline.h"

#include "platform/cad/ed/ed.h"
#include "plugin/core/LangStrings.h"
#include "plugin/geometry/CurveFit.h"
#include "plugin/path/DrawingLayers.h"

void CCmdSplineToPline::RunCommand() {
  if (!PickSpline()) return;
  AppendToModelSpace(Convert());
  if (m_pSpline != nullptr) {
    // Closed only now, since Convert needs the open spline; clearing the pointer keeps a later
    // Convert from using it.
    m_pSpline->close();
    m_pSpline = nullptr;
  }
}

bool CCmdSplineToPline::PickSpline() {
  resbuf* filter = acutBuildList(RTDXF0, "SPLINE", 0);
  bool picked = false;
  for (;;) {
    acutPrintf("%s", (LPCTSTR)g_pLangStrings->m_strPromptSelectPathToModify3);
    ads_name ss;
    const int rc = acedSSGet(":S", nullptr, nullptr, filter, ss);
    if (rc == RTCAN) {
      acedSSFree(ss);
      break;
    }
    if (rc == RTNORM) {
      ads_name ent;
      AcDbObjectId id;
      if (acedSSName(ss, 0, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk) {
        m_idSpline = id;
        // On success the spline stays open for the caller; otherwise the prompt is repeated.
        if (OpenIfSpline(id)) {
          acedSSFree(ss);
          picked = true;
          break;
        }
      }
    }
    acedSSFree(ss);
  }
  acutRelRb(filter);
  return picked;
}

bool CCmdSplineToPline::OpenIfSpline(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return false;
  if (ent->isA() == AcDbSpline::desc()) {
    if (AcDbSpline* spline = AcDbSpline::cast(ent)) {
      m_pSpline = spline;
      return true;
    }
  }
  ent->close();
  return false;
}

// Yields null when no spline is open, so PickSpline must have succeeded first.
AcDbPolyline* CCmdSplineToPline::Convert() { return m_pSpline ? Trans_SplineToPline(m_pSpline) : nullptr; }
