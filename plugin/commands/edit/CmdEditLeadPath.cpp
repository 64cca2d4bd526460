/*
 * Runs the command as one straight sequence: pick a path, read the dialog, point to a side, then
 * write the lead fields and recalculate the tracks. The picked path stays open in m_listPath
 * throughout, and each exit after a successful pick goes through CloseAll. Cancelling any step
 * leaves the path's values as they were, because nothing is assigned until all input is in.
 */
#include "plugin/commands/edit/CmdEditLeadPath.h"

#include <cmath>

#include "platform/cad/AcutPrint.h"
#include "plugin/curvetools/PickJigDirection.h"
#include "plugin/curvetools/PickPath.h"
#include "plugin/commands/edit/ScopedOsmode.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/core/UsageLog.h"
#include "plugin/params/dialogs/DlgCmdEditLeadPath.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kClosedTol = 0.001;
constexpr double kSideTol = 0.0001;

// The first (or last) element of one contour curve taken in its cutting direction.
CGeEnt2d* EndElement(AcDbCurve* curve, bool asDrawn, bool first) {
  // One curve may break into several elements. The wanted one is taken off the list before the
  // rest are deleted, so it outlives the list and the caller must delete it.
  CCurveHelper::EntList elements;
  CCurveHelper::Trans_CurveToEnt_Single(elements, curve, asDrawn);
  if (elements.IsEmpty()) return nullptr;
  CGeEnt2d* kept = first ? elements.RemoveHead() : elements.RemoveTail();
  DeleteList(elements);
  return kept;
}
}  // namespace

void LeadReferenceDirection(double sx, double sy, double ex, double ey, double tx, double ty, double etx,
                            double ety, double& dx, double& dy) {
  // For a closed contour with start tangent (1, 0) and end tangent (0, -1) the result is (0.5,
  // -0.5); it is not scaled to unit length.
  if (CCurveHelper::Distance2d(sx, sy, ex, ey) >= kClosedTol) {
    dx = tx;
    dy = ty;
  } else {
    dx = (tx + etx) / 2;
    dy = (ty + ety) / 2;
  }
}

CCmdEditLeadPath::CCmdEditLeadPath() = default;

CCmdEditLeadPath::~CCmdEditLeadPath() { CloseAll(); }

void CCmdEditLeadPath::CloseAll() {
  // Removing each path as it is closed lets the destructor call this again after RunCommand
  // without closing anything twice.
  while (!m_listPath.IsEmpty()) {
    CAcDbPath* p = m_listPath.RemoveHead();
    p->unhighlight();
    p->close();
  }
  m_pPath = nullptr;
}

bool CCmdEditLeadPath::SelectPath() {
  resbuf* filter = acutBuildList(RTDXF0, "VOSKPATH", 0);
  // The exact class test is what makes the static_cast below valid; an entity of a derived class
  // is refused.
  AcDbEntity* e = PickOneEntity(g_pLangStrings->m_strPromptSelectPathToModify, filter,
                                [](AcDbEntity* ent) { return ent->isA() == CAcDbPath::desc(); });
  acutRelRb(filter);
  if (e == nullptr) return false;
  m_pPath = static_cast<CAcDbPath*>(e);
  m_pPath->highlight();
  m_listPath.AddTail(m_pPath);
  return true;
}

bool CCmdEditLeadPath::FindSide(int& side) {
  CAcDbPath& p = *m_pPath;
  const int n = p.GetCurveCount();
  if (n == 0) return false;
  // A direction array shorter than the curve list counts the remaining curves as cut the way they
  // are drawn.
  const auto dirAt = [&p](int i) { return i < p.m_arDirection.GetSize() ? p.m_arDirection[i] : true; };
  CGeEnt2d* first = EndElement(p.m_listCurve.GetHead(), dirAt(0), true);
  CGeEnt2d* last = EndElement(p.m_listCurve.GetTail(), dirAt(n - 1), false);
  bool found = false;
  if (first != nullptr && last != nullptr) {
    double sx, sy, ex, ey, tx, ty, etx, ety, dx, dy;
    first->GetStartPoint(sx, sy);
    last->GetEndPoint(ex, ey);
    first->GetStartTangent(tx, ty);
    last->GetEndTangent(etx, ety);
    LeadReferenceDirection(sx, sy, ex, ey, tx, ty, etx, ety, dx, dy);
    AcGePoint3d base(sx, sy, 0.0);
    // The two perpendiculars of the reference direction: (1, 0) gives left (0, 1) and right (0,
    // -1).
    AcGeVector3d left(-dy, dx, 0.0), right(dy, -dx, 0.0);
    CSelectDirection::VectorList candidates;
    candidates.AddTail(&left);
    candidates.AddTail(&right);
    AcGeVector3d chosen;
    CSelectDirection jig(&base, &candidates, true);
    if (jig.GetDirection(&chosen)) {
      side = CCurveHelper::CrossSign(dx, dy, chosen.x, chosen.y, kSideTol);
      found = true;
    }
  }
  // Both elements were detached for this method, and either may be null, which delete accepts.
  delete first;
  delete last;
  return found;
}

void CCmdEditLeadPath::RunCommand() {
  if (!SelectPath()) {
    LogUsage_EditLead(1);
    return;
  }
  CDlgCmdEditLeadPath dlg;
  if (dlg.DoModal() != IDOK) {
    CloseAll();
    LogUsage_EditLead(1);
    return;
  }
  int side = 0;
  bool found;
  {
    ScopedOsmode snapOff(0);
    found = FindSide(side);
  }
  if (!found) {
    CloseAll();
    LogUsage_EditLead(1);
    return;
  }
  // Held open for reading since the pick; written only from here on.
  if (m_pPath->upgradeOpen() != Acad::eOk) {
    CloseAll();
    LogUsage_EditLead(1);
    return;
  }
  CAcDbPath& p = *m_pPath;
  p.m_nTechnicType = 1;
  p.m_nLeadPathType = dlg.m_nType;
  p.m_nLeadPath_Right = side;
  p.m_doLeadPath_Length = dlg.m_doLength;
  // Degrees become radians and are then halved: 90 in the dialog is stored as about 0.785.
  p.m_doLeadPath_Angle = dlg.m_doAngle * kPi / 180.0 / 2.0;
  p.m_doLeadPath_Radius = dlg.m_doRadius;
  p.Calc_TrackWithNodes();
  // The path is closed before the regeneration is posted, so that command does not meet it open
  // for writing.
  CloseAll();
  LogUsage_EditLead(2);
  acedPostCommand("_regenall ");
}
