/*
 * Builds a chamfer or a fillet between two picked lines. The shared base class takes two clicks,
 * clones each picked entity into the work list and keeps pointers to the clones' line geometry;
 * the derived Compute then trims the clones and makes the joining element. OnDone swaps clones for
 * originals in one undo record and leaves the command running for the next pair. Compute changes
 * the clones only after its checks have passed, so a refused second pick leaves the first one
 * usable.
 */
#include "standalone/commands/edit/NcCmdCorner.h"

#include <cmath>

#include "standalone/commands/edit/NcDlgChamfer.h"
#include "standalone/framework/NcParse.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"

// For lines (0,0)-(10,0) and (0,0)-(0,8) the corner is (0,0), the far ends are (10,0) and (0,8),
// and the lengths are 10 and 8. When both ends are equally far from the corner, the start is taken
// as the far one.
int NcLineCorner::Find(const CAcGeLine2d& a, const CAcGeLine2d& b) {
  if (Intersect_LineLineEx(a, b, corner, AcGeDocTolerance()) == kLineLineParallel) return 0;
  auto farEnd = [&](const CAcGeLine2d& l, CAcGePoint2d& f, double& len) {
    f = l.EndPoint().DistanceTo(corner) > l.StartPoint().DistanceTo(corner) ? l.EndPoint() : l.StartPoint();
    len = f.DistanceTo(corner);
  };
  farEnd(a, far1, length1);
  farEnd(b, far2, length2);
  return 1;
}

// Scales the vector from corner to far end: with a far end at (10,0) and distance 2 the result is
// (2,0). The length must not be zero, because it is the divisor.
CAcGePoint2d NcLineCorner::Along(int line, double distance) const {
  const CAcGePoint2d& f = line == 1 ? far1 : far2;
  const double len = line == 1 ? length1 : length2;
  CAcGeVector2d v = f - corner;
  v *= distance / len;
  return corner + v;
}

CNcCornerCommand::CNcCornerCommand(CNcDoc* pDocument, CNcCommandView* pView) : CNcSelectCommand(pDocument, pView) {
  step = 0;
  trackFlag = 0;
  savedCursorMode = view->SetCursorMode(8);
}

CNcCornerCommand::~CNcCornerCommand() = default;

bool CNcCornerCommand::Takes(CAcDbEntity* e) const { return e->IsKindOf(RUNTIME_CLASS(CAcDbLine)) != 0; }

CAcGeLine2d* CNcCornerCommand::LineOf(CAcDbEntity* copy) {
  auto* line = dynamic_cast<CAcDbLine*>(copy);
  return line ? static_cast<CAcGeLine2d*>(line->GetGeCurve()) : nullptr;
}

void CNcCornerCommand::MoveNearEnd(CAcGeLine2d& line, const CAcGePoint2d& far, const CAcGePoint2d& to) {
  // Exact comparison works because far was copied unchanged from one of this line's own ends.
  if (line.EndPoint().x == far.x && line.EndPoint().y == far.y) line.SetStartPoint(to);
  else line.SetEndPoint(to);
  line.UpdateExtents();
}

// Step 0 waits for the first line and step 1 for the second. In any other step, such as the
// fillet's radius entry, a click only repaints.
void CNcCornerCommand::OnLButtonDown(UINT, int x, int y) {
  POINT pixel{x, y};
  const CAcGePoint2d p = ViewToWorld(pixel);
  if (step == 0) {
    if (PickAtPoint(p, selection)) {
      CAcDbEntity* e = selection.GetAt(0);
      if (Takes(e)) {
        e->SetHighlight(1);
        CAcDbEntity* copy = e->Clone();
        copy->SetHighlight(1);
        workList.Add(copy);
        firstLine = LineOf(copy);
        step = 1;
        ShowSecondPrompt();
      } else {
        ClearAll();
      }
    }
  } else if (step == 1 && PickAtPoint(p, selection)) {
    CAcDbEntity* e = selection.GetAt(1);
    // The entry at index 1 is null when the pick left only one entity selected; that is handled
    // like an unsuitable entity.
    if (e != nullptr && Takes(e)) {
      CAcDbEntity* copy = e->Clone();
      copy->SetHighlight(0);
      workList.Add(copy);
      secondLine = LineOf(copy);
      // OnDone needs the element that Compute makes, so it runs only on success. It empties both
      // lists, after which step 0 can start a new pair.
      if (Compute()) {
        OnDone();
        ShowFirstPrompt();
        step = 0;
      } else {
        DropSecond();
      }
    } else {
      DropSecond();
    }
  }
  view->InvalidateView();
}

// Undoes only the second pick, leaving the first line, its copy and step 1 in place so another
// second line can be tried. The copy is deleted by hand after it leaves the work list.
void CNcCornerCommand::DropSecond() {
  if (CAcDbEntity* e = selection.GetAt(1)) {
    e->SetHighlight(0);
    selection.Remove(e);
  }
  if (CAcDbEntity* copy = workList.GetAt(1)) {
    workList.Remove(copy);
    delete copy;
  }
  secondLine = nullptr;
}

void CNcCornerCommand::OnRButtonDown(UINT, int, int) { OnCancel(); }

int CNcCornerCommand::OnDone() {
  // Without a new element and exactly two copies there is nothing complete to commit.
  if (!newElement || workList.GetCount() != 2) return 1;
  CNcUndoRecord* record = NewRecord();
  // The originals and the edited copies are recorded in the same pick order. The new element is
  // absent before and present after, so one undo restores both lines and removes it.
  for (int i = 0; i < 2; ++i) record->AddBefore(selection.GetAt(i)->MakeUndoSnapshot(1));
  record->AddBefore(newElement->MakeUndoSnapshot(0));
  for (int i = 0; i < 2; ++i) record->AddAfter(workList.GetAt(i)->MakeUndoSnapshot(1));
  record->AddAfter(newElement->MakeUndoSnapshot(1));
  newElement.reset();
  // These point into the work copies and must not outlive them, so they are cleared before the
  // lists are.
  firstLine = secondLine = nullptr;
  ClearAll();
  Commit(record);
  return 1;
}

// ---- CHAMFER ----

CNcCmdChamfer::CNcCmdChamfer(CNcDoc* pDocument, CNcCommandView* pView) : CNcCornerCommand(pDocument, pView) {
  // Called here and not in the base constructor, where the prompt functions are still pure
  // virtual.
  ShowFirstPrompt();
  dialog = std::make_unique<CNcDlgChamfer>(this, AfxGetMainWnd());
  dialog->m_values.d1 = g_pNcSettings->m_doChamferDist1;
  dialog->m_values.d2 = g_pNcSettings->m_doChamferDist2;
  dialog->CreateAndShow(AfxGetMainWnd());
  view->SetKeyRouting(0);
}

CNcCmdChamfer::~CNcCmdChamfer() {
  view->SetKeyRouting(1);
  dialog.reset();
}

void CNcCmdChamfer::ShowFirstPrompt() { view->SetPrompt(g_pNcLangStrings->Text(NcText::ChamferFirst)); }
void CNcCmdChamfer::ShowSecondPrompt() { view->SetPrompt(g_pNcLangStrings->Text(NcText::ChamferSecond)); }

// Text that does not parse leaves the previous value in force. The 0.05 minimum is written back to
// the panel, so what the user sees matches what is cut: typing 0.01 shows and uses 0.05.
double CNcCmdChamfer::Distance(int control, double& value) {
  CString text;
  if (dialog->GetSafeHwnd()) {
    dialog->GetDlgItemText(control, text);
    double typed = 0;
    if (ParseNumber(text, typed)) value = typed;
  }
  if (value < 0.05) {
    value = 0.05;
    if (dialog->GetSafeHwnd()) {
      text.Format("%g", value);
      dialog->SetDlgItemText(control, text);
    }
  }
  return value;
}

int CNcCmdChamfer::Compute() {
  NcLineCorner c;
  if (firstLine == nullptr || secondLine == nullptr || !c.Find(*firstLine, *secondLine)) return 0;
  const double d1 = Distance(kNcChamferD1, dialog->m_values.d1);
  const double d2 = Distance(kNcChamferD2, dialog->m_values.d2);
  const double tol = AcGePointTol();
  // A cut beyond the far end would reverse the line, so it is refused; the tolerance still lets a
  // cut as long as the line through. The first distance belongs to the line picked first.
  if (d1 - tol > c.length1 || d2 - tol > c.length2) return 0;
  const CAcGePoint2d p1 = c.Along(1, d1), p2 = c.Along(2, d2);
  MoveNearEnd(*firstLine, c.far1, p1);
  MoveNearEnd(*secondLine, c.far2, p2);
  newElement = std::make_unique<CAcDbLine>(p1, p2);
  newElement->m_nId = view->Database()->NewId();
  return 1;
}

// ---- FILLET ----

CNcCmdFillet::CNcCmdFillet(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcCornerCommand(pDocument, pView), radius(g_pNcSettings->m_doFilletRadius) {
  ShowFirstPrompt();
}

bool CNcCmdFillet::Takes(CAcDbEntity* e) const {
  return e->IsKindOf(RUNTIME_CLASS(CAcDbLine)) || e->IsKindOf(RUNTIME_CLASS(CAcDbArc));
}

void CNcCmdFillet::ShowFirstPrompt() {
  CString text;
  text.Format(g_pNcLangStrings->Text(NcText::FilletFirst), radius);
  view->SetPrompt(text);
}
void CNcCmdFillet::ShowSecondPrompt() { view->SetPrompt(g_pNcLangStrings->Text(NcText::FilletSecond)); }

// Typing R at the first pick moves to step 2, where clicks pick nothing until a number is entered.
// Text that is not a number leaves the radius question open.
int CNcCmdFillet::OnCommandText(CString text) {
  if (step == 0) {
    CString upper = text;
    upper.MakeUpper();
    if (upper == "R") {
      step = 2;
      view->SetPrompt(g_pNcLangStrings->Text(NcText::FilletRadius));
    }
  } else if (step == 2) {
    double value = 0;
    if (ParseNumber(text, value)) {
      radius = value;
      g_pNcSettings->m_doFilletRadius = value;
      step = 0;
      ShowFirstPrompt();
    }
  }
  return 1;
}

int CNcCmdFillet::Compute() {
  NcLineCorner c;
  // Takes lets arcs be picked, but LineOf gives null for them, so they are turned away here.
  if (firstLine == nullptr || secondLine == nullptr || !c.Find(*firstLine, *secondLine)) return 0;
  const double tol = AcGePointTol();
  if (c.length1 < tol || c.length2 < tol) return 0;
  double theta = std::fabs((c.far1 - c.corner).AngleTo(c.far2 - c.corner));
  // Brings the angle between the two directions below a half turn: 270 degrees becomes 90.
  if (theta >= kAcGePi) theta = kAcGe2Pi - theta;
  if (theta < AcGeDocTolerance().m_doAngleTol) return 0;
  // Distance from the corner to each tangent point. At a right angle with radius 5, tan 45 is 1,
  // so the lines are cut 5 from the corner.
  const double t = radius / std::tan(theta / 2);
  // Tangent points beyond a far end would turn the line round: refused as the chamfer refuses.
  if (t - tol > c.length1 || t - tol > c.length2) return 0;
  const CAcGePoint2d t1 = c.Along(1, t), t2 = c.Along(2, t);
  MoveNearEnd(*firstLine, c.far1, t1);
  MoveNearEnd(*secondLine, c.far2, t2);
  // The centre lies on the bisector at radius / sin(theta / 2). With the corner at (0,0), lines
  // along the positive axes and radius 5, that is about 7.07 at 45 degrees, giving centre (5,5).
  const double d = radius / std::sin(theta / 2);
  const double m = (CAcGePoint2d((t1.x + t2.x) / 2, (t1.y + t2.y) / 2) - c.corner).Angle();
  const CAcGePoint2d centre(c.corner.x + d * std::cos(m), c.corner.y + d * std::sin(m));
  // Stepping back from the centre towards the corner gives the arc's middle, about (1.46, 1.46) in
  // that case. This third point makes the arc bulge towards the corner.
  const CAcGePoint2d mid(centre.x + radius * std::cos(m + kAcGePi), centre.y + radius * std::sin(m + kAcGePi));
  newElement = std::make_unique<CAcDbArc>(t1, mid, t2);
  newElement->m_nId = view->Database()->NewId();
  return 1;
}
