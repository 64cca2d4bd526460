/*
 * Cuts away the part of a picked curve that lies between its crossings with the selected edges.
 * Edges are gathered at steps 0 and 1, a right click goes on to step 2, and each later click trims
 * one curve through TrimAt. Crossings come from the database's intersection table, and a circle is
 * handled apart from curves with two ends. Replace commits each trim as its own undo step and
 * keeps the selection, which holds the edges, in line with the drawing.
 */
#include "standalone/commands/edit/NcCmdTrim.h"

#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcEntitySnapshot.h"
#include "standalone/model/NcLangStrings.h"

CNcCmdTrim::CNcCmdTrim(CNcDoc* pDocument, CNcCommandView* pView) : CNcSelectCommand(pDocument, pView) {
  view->SetPrompt(g_pNcLangStrings->Text(NcText::TrimEdge));
  savedCursorMode = view->SetCursorMode(8);
  step = 0;
  trackFlag = 0;
}

void CNcCmdTrim::OnLButtonDown(UINT, int x, int y) {
  pressPixel = POINT{x, y};
  if (step == 0 || step == 1) {
    SelectAt(ClickPoint(x, y), true);
    return;
  }
  TrimAt(ClickPoint(x, y));
  view->SetPrompt(g_pNcLangStrings->Text(NcText::TrimCurve));
  view->InvalidateView();
}

void CNcCmdTrim::OnRButtonDown(UINT, int, int) {
  // Step 1 still belongs to the selection, so a right click is ignored there. At step 2 it ends
  // the command, and trims already made stay.
  if (step == 1) return;
  if (step == 0 && selection.GetCount() > 0) {
    step = 2;
    view->SetPrompt(g_pNcLangStrings->Text(NcText::TrimCurve));
    return;
  }
  ClearAll();
  OnCancel();
}

int CNcCmdTrim::OnCancel() {
  Unhighlight();
  ClearAll();
  return CNcSelectCommand::OnCancel();
}

void CNcCmdTrim::CollectIntersections(const CAcDbEntity* curve, CAcDbIntersectArray& out) const {
  const CAcDbIntersectTable& table = view->Database()->GetIntersectTable();
  for (int i = 0; i < selection.GetCount(); ++i) table.FindPair(selection.GetAt(i)->m_nId, curve->m_nId, out);
}

int CNcCmdTrim::TrimAt(const CAcGePoint2d& point) {
  CAcDbSelectionSet picked;
  if (!CNcSelectCommand::PickAtPoint(point, picked)) return 0;
  auto* curve = dynamic_cast<CAcDbCurve*>(picked.GetAt(0));
  if (curve == nullptr) return 0;
  CAcDbIntersectArray records;
  CollectIntersections(curve, records);
  if (records.GetSize() == 0) return 0;
  // The circle must be tested first, since it is a curve too and would otherwise be cut by start
  // and end parameters.
  if (auto* circle = dynamic_cast<CAcDbCircle*>(curve)) return TrimCircle(circle, point, records);
  return TrimCurve(curve, point, records);
}

int CNcCmdTrim::TrimCurve(CAcDbCurve* curve, const CAcGePoint2d& point, const CAcDbIntersectArray& records) {
  CAcGeCurve2d* geo = curve->GetGeCurve();
  double s = 0, e = 0, t = 0;
  if (geo == nullptr || !geo->GetStartParam(s) || !geo->GetEndParam(e) || !geo->GetParamAtPoint(point, t)) return 0;
  // lo and hi close in on the pick from both sides. With a range of 0 to 1, a pick at 0.5 and
  // crossings at 0.2, 0.7 and 0.9, they end at 0.2 and 0.7, leaving the pieces 0 to 0.2 and 0.7 to
  // 1. Comparisons are strict, so a crossing at the curve's own end does not count; with none on
  // either side the whole curve is removed.
  double lo = s, hi = e;
  bool lower = false, upper = false;
  for (int i = 0; i < records.GetSize(); ++i) {
    const tagAcDbIntersectPoint& r = records.GetAt(i);
    double u = 0;
    if (!geo->GetParamAtPoint(CAcGePoint2d(double{r.x}, double{r.y}), u)) continue;
    if (u < t && u > lo) lo = u, lower = true;
    if (u > t && u < hi) hi = u, upper = true;
  }
  CAcDbDatabase* db = view->Database();
  auto piece = [&](bool keepStart, double at) {
    CAcDbEntity* copy = curve->Clone();
    copy->m_nId = db->NewId();
    CAcGeCurve2d* g = static_cast<CAcDbCurve*>(copy)->GetGeCurve();
    if (keepStart) g->TrimEndAt(at);
    else g->TrimStartAt(at);
    g->UpdateExtents();
    return copy;
  };
  if (lower && upper) Replace(curve, {piece(true, lo), piece(false, hi)});
  else if (upper) Replace(curve, {piece(false, hi)});
  else if (lower) Replace(curve, {piece(true, lo)});
  else Replace(curve, {});
  return 1;
}

int CNcCmdTrim::TrimCircle(CAcDbCircle* circle, const CAcGePoint2d& point, const CAcDbIntersectArray& records) {
  // On a closed curve one crossing bounds no part, so two are needed, and they must also differ in
  // position.
  if (records.GetSize() < 2) return 0;
  const CAcGePoint2d o = circle->GetGeCircle().Center();
  const CAcGeVector2d v = point - o;
  // Angles are taken from the pick's direction, so the first and last crossings enclose the pick.
  // With crossings at 90, 200 and 300 degrees from it, the arc from 90 to 300 stays and the part
  // through 0 goes.
  double most = 0, least = kAcGe2Pi;
  CAcGePoint2d a, b;
  for (int i = 0; i < records.GetSize(); ++i) {
    const tagAcDbIntersectPoint& r = records.GetAt(i);
    const CAcGePoint2d x(double{r.x}, double{r.y});
    double h = v.AngleTo(x - o);
    if (h < 0) h += kAcGe2Pi;
    if (h > kAcGe2Pi) h -= kAcGe2Pi;
    if (h > most) most = h, b = x;
    if (h < least) least = h, a = x;
  }
  if (a.DistanceTo(b) < AcGePointTol()) return 0;
  auto* arc = new CAcDbArc(o, circle->GetGeCircle().GetRadius(), (a - o).Angle(), (b - o).Angle(), 0);
  arc->m_nId = view->Database()->NewId();
  Replace(circle, {arc});
  return 1;
}

void CNcCmdTrim::Replace(CAcDbEntity* curve, std::initializer_list<CAcDbEntity*> pieces) {
  CNcUndoRecord* record = NewRecord();
  record->AddBefore(curve->MakeUndoSnapshot(1));
  record->AddAfter(curve->MakeUndoSnapshot(0));
  curve->SetHighlight(0);
  // The old curve leaves the selection before Redo takes it out of the drawing, so no pointer to
  // it stays behind.
  selection.Remove(curve);
  for (CAcDbEntity* p : pieces) {
    record->AddBefore(p->MakeUndoSnapshot(0));
    record->AddAfter(p->MakeUndoSnapshot(1));
  }
  record->Redo();
  CAcDbDatabase* db = view->Database();
  for (CAcDbEntity* p : pieces) {
    // The selection takes the database's entities, found by id after Redo, not the local pieces,
    // which are deleted here. The pieces so become edges for later trims if selected as such.
    selection.Add(db->FindById(p->m_nId));
    delete p;
  }
  if (CNcUndoManager* undo = view->UndoManager()) undo->Add(record);
  else delete record;
}
