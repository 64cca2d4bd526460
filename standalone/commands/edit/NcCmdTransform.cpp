/*
 * Runs copy, move, rotate and mirror through one sequence of steps, with a table row per kind for
 * prompts, aperture and cursor. Selection ends at step 2, the base point clones the selection into
 * the work list and leads to step 3, and the end point or angle commits. During step 3 the clones
 * themselves are transformed for each preview, so lastPoint and angle must always describe their
 * present state. The originals stay unchanged until OnDone writes the undo record.
 */
#include "standalone/commands/edit/NcCmdTransform.h"

#include "platform/mfc/ui/Cursor.h"
#include "standalone/framework/NcParse.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"

namespace {
struct KindRow {
  NcText select, base, end;
  int aperture;
  int firstCursor;
};
// By NcTransformKind: Copy, Move, Rotate, Mirror.
const KindRow kKinds[] = {
    {NcText::CopySelect, NcText::CopyBase, NcText::CopyEnd, 3, 8},
    {NcText::MoveSelect, NcText::MoveBase, NcText::MoveEnd, 2, 8},
    {NcText::RotateSelect, NcText::RotateCenter, NcText::RotateAngle, 3, 8},
    {NcText::MirrorSelect, NcText::MirrorFirst, NcText::MirrorSecond, 3, 9},
};
// The enum value is the row index with no range check, so a new kind needs its row at the matching
// place in the table.
const KindRow& Row(NcTransformKind k) { return kKinds[static_cast<int>(k)]; }

bool Same(const CAcGePoint2d& a, const CAcGePoint2d& b) { return a.DistanceTo(b) < AcGePointTol(); }

// A typed point in the three forms: absolute, polar, relative.
int ParseAnyPoint(const CString& text, CAcGePoint2d& point) {
  return ParsePointAbsolute(text, point) || ParsePointPolar(text, point) || ParsePointRelative(text, point);
}

void SetSystemLastPoint(const CAcGePoint2d& p) {
  g_pNcSettings->m_doLastPointX = p.x;
  g_pNcSettings->m_doLastPointY = p.y;
}
}  // namespace

CNcCmdTransform::CNcCmdTransform(CNcDoc* pDocument, CNcCommandView* pView, CNcSelectionArray* pKept,
                                 NcTransformKind k)
    : CNcSelectCommand(pDocument, pView), kind(k), keptSelection(k == NcTransformKind::Mirror ? nullptr : pKept) {
  aperture = Row(kind).aperture;
  view->SetPrompt(g_pNcLangStrings->Text(Row(kind).select));
  savedCursorMode = view->SetCursorMode(Row(kind).firstCursor);
  if (TakeKeptSelection(keptSelection)) {
    view->SetPrompt(g_pNcLangStrings->Text(Row(kind).select));
    view->InvalidateView();
  }
}

NcText CNcCmdTransform::BasePrompt() const { return Row(kind).base; }

// Copy, move and mirror measure from the last point kept in the settings once the selection is
// over; rotate leaves the answer to the base class.
int CNcCmdTransform::GetBasePoints(double& x, double& y) {
  if (kind == NcTransformKind::Rotate || (step != 2 && step != 3)) return CNcCommand::GetBasePoints(x, y);
  x = g_pNcSettings->m_doLastPointX;
  y = g_pNcSettings->m_doLastPointY;
  return 1;
}

void CNcCmdTransform::OnMouseMove(UINT, int x, int y) {
  mousePixel = POINT{x, y};
  if (step == 3) Preview(ViewToWorld(mousePixel));
  view->InvalidateView();
}

void CNcCmdTransform::OnLButtonDown(UINT, int x, int y) {
  pressPixel = POINT{x, y};
  const CAcGePoint2d p = ClickPoint(x, y);
  if (step == 0 || step == 1) SelectAt(p, true);
  else if (step == 2) TakeBasePoint(p, false);
  else if (step == 3) TakeEndPoint(p);
}

void CNcCmdTransform::EndSelection() {
  if (kind == NcTransformKind::Mirror) view->SetPrompt(g_pNcLangStrings->Text(NcText::CommandPrompt));
  step = 2;
  trackFlag = 1;
  view->SetCursorMode(2);
  view->SetPrompt(g_pNcLangStrings->Text(BasePrompt()));
}

void CNcCmdTransform::OnRButtonDown(UINT, int, int) {
  if (step == 0 && selection.GetCount() > 0) {
    ::SetCursor(nullptr);  // hidden until the mouse next moves
    EndSelection();
    return;
  }
  // Giving up after the selection step also empties the caller's kept selection; at step 0 it is
  // left as it is.
  if (step != 0 && keptSelection) keptSelection->RemoveAll();
  OnCancel();
}

int CNcCmdTransform::OnCommandText(CString text) {
  text.TrimLeft();
  text.TrimRight();
  CAcGePoint2d p;
  switch (step) {
    case 0:
      // Any text ends the selection for rotate, but it is not used as the centre, which is asked
      // for next.
      if (kind == NcTransformKind::Rotate && selection.GetCount() > 0 && !text.IsEmpty()) {
        EndSelection();
        return 1;
      }
      return 0;
    case 2:
      // An empty line at the base point means the origin; at the end point it is refused.
      if (text.IsEmpty()) p = CAcGePoint2d(0, 0);
      else if (!ParseAnyPoint(text, p)) return 0;
      TakeBasePoint(p, true);
      return 1;
    case 3:
      if (kind == NcTransformKind::Rotate) {
        double degrees = 0;
        if (!ParseNumber(text, degrees)) return 0;
        TurnTo(degrees * 3.141592653589793 / 180.0);
        OnDone();
        return 1;
      }
      if (text.IsEmpty() || !ParseAnyPoint(text, p)) return 0;
      if (kind == NcTransformKind::Mirror) {
        if (Same(p, basePoint)) return 0;
        SetSystemLastPoint(p);
      }
      TakeEndPoint(p);
      return 1;
    default:
      return 0;
  }
}

// Copies and mirror images get new ids because they stand beside their originals; move and rotate
// clones are not renumbered. Setting lastPoint to the base point and angle to 0 records that the
// clones are still untransformed. For rotate and mirror only a typed point becomes the system's
// last point.
void CNcCmdTransform::TakeBasePoint(const CAcGePoint2d& point, bool typed) {
  selection.CloneAllInto(workList);
  if (kind == NcTransformKind::Copy || kind == NcTransformKind::Mirror) workList.AssignNewIds(view->Database());
  basePoint = lastPoint = point;
  angle = 0;
  if (kind == NcTransformKind::Copy || kind == NcTransformKind::Move || typed) SetSystemLastPoint(point);
  step = 3;
  view->SetPrompt(g_pNcLangStrings->Text(Row(kind).end));
  view->InvalidateView();
}

// The old turn is taken back before the new one is applied, so angles are absolute from the
// original position: with the preview at 30 degrees, typing 90 turns by -30, then by 90.
void CNcCmdTransform::TurnTo(double newAngle) {
  workList.RotateAll(basePoint, -angle);
  angle = newAngle;
  workList.RotateAll(basePoint, angle);
}

void CNcCmdTransform::MirrorCopies(const CAcGePoint2d& a, const CAcGePoint2d& b) {
  CAcGeLine2d line(a, b);
  workList.MirrorAll(line);
}

void CNcCmdTransform::Preview(const CAcGePoint2d& point) {
  switch (kind) {
    case NcTransformKind::Copy:
    case NcTransformKind::Move:
      // Only the step since the last preview is added: from base (0, 0) over (3, 0) to (5, 1) the
      // shifts are (3, 0) and (2, 1), together (5, 1).
      workList.TranslateAll(point - lastPoint);
      lastPoint = point;
      break;
    case NcTransformKind::Rotate:
      TurnTo((point - basePoint).Angle());
      break;
    case NcTransformKind::Mirror:
      // Mirroring twice in the same line restores the clones, so the old line is used once more
      // before the new one. lastPoint equal to basePoint marks clones that are not mirrored; it
      // must be set even when the pointer returns to the base point, where no line exists.
      if (!Same(lastPoint, basePoint)) MirrorCopies(basePoint, lastPoint);  // the current image undone
      if (Same(point, basePoint)) {
        lastPoint = basePoint;
      } else {
        lastPoint = point;
        MirrorCopies(basePoint, lastPoint);
      }
      break;
  }
}

void CNcCmdTransform::TakeEndPoint(const CAcGePoint2d& point) {
  if (kind == NcTransformKind::Mirror) {
    if (Same(lastPoint, basePoint) || Same(point, basePoint)) return;
    Preview(point);
    workList.AssignNewIds(view->Database());
    OnDone();
    return;
  }
  // One more preview brings the clones from the last mouse position to the exact end point before
  // they are committed.
  Preview(point);
  if (kind != NcTransformKind::Rotate) SetSystemLastPoint(point);
  OnDone();
}

int CNcCmdTransform::OnDone() {
  CNcUndoRecord* record = NewRecord();
  // Copies enter the drawing under fresh ids; moved and turned ones replace their originals.
  const bool creates = kind == NcTransformKind::Copy || kind == NcTransformKind::Mirror;
  // A created entity is recorded as absent before and present after; for move and rotate the
  // originals are the before state. Undo thus removes copies but restores moved entities.
  const CAcDbSelectionSet& before = creates ? workList : selection;
  for (int i = 0; i < before.GetCount(); ++i) record->AddBefore(before.GetAt(i)->MakeUndoSnapshot(creates ? 0 : 1));
  CNcSelectionArray ids;
  for (int i = 0; i < workList.GetCount(); ++i) {
    record->AddAfter(workList.GetAt(i)->MakeUndoSnapshot(1));
    ids.Add(workList.GetAt(i)->m_nId);
  }
  // The ids outlive the cleared lists and serve both the caller's kept selection and the
  // reselection below. The results are then the selection for the next round, so a second copy
  // starts from the new copies.
  if (keptSelection) keptSelection->Copy(ids);
  ClearAll();
  Commit(record);
  if (kind == NcTransformKind::Mirror) return CNcCommand::OnDone();
  SelectIds(ids);
  step = 2;
  view->SetPrompt(g_pNcLangStrings->Text(BasePrompt()));
  view->InvalidateView();
  return 1;
}
