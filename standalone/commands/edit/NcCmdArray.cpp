/*
 * Runs a prompt-driven command that repeats selected curves on a grid or around a centre. Clicks
 * and typed points both end in StepPoint, which either grows the selection or sets the centre,
 * while OnCommandText takes the remaining answers one at a time and moves step along. The grid
 * path asks for rows, columns, row offset and column offset; the polar path asks for centre, count
 * and angle. The last answer calls Build, which fills the lists with copies, and then OnDone,
 * which records them, so that order must hold.
 */
#include "standalone/commands/edit/NcCmdArray.h"

#include "standalone/framework/NcParse.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"

namespace {
// The value of step says which answer is awaited, and each handler checks it before it takes
// input.
enum Step {
  kPick = 0, kCorner = 1, kKind = 2, kCentre = 10, kCount = 11, kAngle = 12,
  kColumns = 20, kRows = 21, kColumnOffset = 22, kRowOffset = 23
};
}  // namespace

CNcCmdArray::CNcCmdArray(CNcDoc* pDocument, CNcCommandView* pView, CNcSelectionArray* pKept)
    : CNcSelectCommand(pDocument, pView), keptSelection(pKept) {
  view->SetPrompt(g_pNcLangStrings->Text(NcText::ArraySelect));
  step = kPick;
  trackFlag = 1;
  savedCursorMode = view->SetCursorMode(2);
  // A usable kept selection makes picking needless, so the command jumps straight to the question
  // about the kind of array.
  if (TakeKeptSelection(keptSelection)) {
    step = kKind;
    view->SetPrompt(g_pNcLangStrings->Text(NcText::ArrayKind));
    view->InvalidateView();
  }
}

void CNcCmdArray::OnLButtonDown(UINT, int x, int y) {
  pressPixel = POINT{x, y};
  if (step != kPick && step != kCorner && step != kCentre) return;
  const CAcGePoint2d p = ClickPoint(x, y);
  SetLastPoint(p);
  StepPoint(p);
}

void CNcCmdArray::OnRButtonDown(UINT, int, int) {
  view->SetCommandLinePrompt(g_pNcLangStrings->Text(NcText::CommandPrompt));
  // A right click ends picking only when something is selected; with an empty selection, or at a
  // later step, it cancels.
  if (step == kPick && selection.GetCount() > 0) {
    step = kKind;
    view->SetPrompt(g_pNcLangStrings->Text(NcText::ArrayKind));
    return;
  }
  if (step != kPick && keptSelection) keptSelection->RemoveAll();
  OnCancel();
}

void CNcCmdArray::StepPoint(const CAcGePoint2d& point) {
  g_pNcSettings->m_doLastPointX = point.x;
  g_pNcSettings->m_doLastPointY = point.y;
  // Only the polar path reaches this step; any other point goes to the selection.
  if (step == kCentre) {
    centre = point;
    step = kCount;
    view->SetPrompt(g_pNcLangStrings->Text(NcText::PolarArrayCount));
    return;
  }
  SelectAt(point, false);
}

int CNcCmdArray::OnCommandText(CString text) {
  text.TrimLeft();
  text.TrimRight();
  CAcGePoint2d p;
  int n = 0;
  double v = 0;
  switch (step) {
    case kPick:
    case kCorner:
    case kCentre:
      // The three notations are tried in turn. Text that fits none returns 0 and leaves step and
      // prompt alone, so the same question still stands.
      if (!ParsePointAbsolute(text, p) && !ParsePointPolar(text, p) && !ParsePointRelative(text, p)) return 0;
      SetLastPoint(p);
      StepPoint(p);
      return 1;
    case kKind:
      if (!ParseYesNo(text, isRectangular)) return 0;
      step = isRectangular ? kRows : kCentre;
      view->SetPrompt(g_pNcLangStrings->Text(isRectangular ? NcText::RectArrayRows : NcText::PolarArrayCenter));
      return 1;
    case kRows:
    case kColumns:
    case kCount:
      if (!ParseInteger(text, n)) return 0;
      if (step == kRows) {
        rows = n;
        step = kColumns;
        view->SetPrompt(g_pNcLangStrings->Text(NcText::RectArrayColumns));
      } else if (step == kColumns) {
        columns = n;
        step = kRowOffset;
        view->SetPrompt(g_pNcLangStrings->Text(NcText::RectArrayRowOffset));
      } else {
        itemCount = n;
        step = kAngle;
        view->SetPrompt(g_pNcLangStrings->Text(NcText::PolarArrayAngle));
      }
      return 1;
    case kRowOffset:
    case kColumnOffset:
    case kAngle:
      if (!ParseNumber(text, v)) return 0;
      if (step == kRowOffset) {
        rowOffset = v;
        step = kColumnOffset;
        view->SetPrompt(g_pNcLangStrings->Text(NcText::RectArrayColumnOffset));
        return 1;
      }
      if (step == kColumnOffset) columnOffset = v;
      else itemAngle = v * 3.141592653589793 * (1.0 / 180.0);
      Build();
      OnDone();
      return 1;
    default:
      return 0;
  }
}

// Replaces the selection with the finished copies, so OnDone finds the new curves in both lists
// and none of the sources.
void CNcCmdArray::Build() {
  const long long n = selection.GetCount();
  // The product is taken in 64 bits, since 100000 rows by 100000 columns would overflow an int.
  // The sources count too: a 10 by 10 array of 10 curves gives exactly 1000 and passes, while 11
  // curves give 1100 and are refused.
  const long long total = isRectangular ? (long long)rows * columns * n : (long long)itemCount * n;
  if (total > kNcArrayMaxCurves) {
    AfxMessageBox(g_pNcLangStrings->Text(isRectangular ? NcText::RectArrayTooMany : NcText::PolarArrayTooMany),
                  MB_ICONINFORMATION);
    ClearAll();
    return;
  }
  CAcDbSelectionSet copies;
  CAcDbDatabase* db = view->Database();
  // One copy of a curve, fresh id, geometry moved by the operation.
  auto copyOf = [&](CAcDbEntity* e, auto&& move) {
    CAcDbEntity* c = e->Clone();
    if (c == nullptr) return;
    c->SetHighlight(0);
    c->m_nId = db->NewId();
    if (CAcGeCurve2d* g = static_cast<CAcDbCurve*>(c)->GetGeCurve()) move(*g);
    copies.Add(c);
  };
  for (int s = 0; s < selection.GetCount(); ++s) {
    CAcDbEntity* e = selection.GetAt(s);
    // The casts to CAcDbCurve in copyOf rely on this test.
    if (!e->IsKindOf(RUNTIME_CLASS(CAcDbCurve))) continue;
    if (isRectangular) {
      for (int j = 0; j < rows; ++j)
        for (int k = 0; k < columns; ++k)
          if (j != 0 || k != 0)
            copyOf(e, [&](CAcGeCurve2d& g) { g.TranslateBy(CAcGeVector2d(k * columnOffset, j * rowOffset)); });
    } else {
      // Item 0 is the source. Four items at 90 degrees give copies turned by 90, 180 and 270
      // degrees, each from the source and not from the previous copy, so rounding does not build
      // up.
      for (int i = 1; i < itemCount; ++i) copyOf(e, [&](CAcGeCurve2d& g) { g.RotateBy(centre, i * itemAngle); });
    }
  }
  // The copies sit in a local list until the old selection is cleared, and only then go into the
  // two lists.
  ClearAll();
  workList.CopyFrom(copies);
  selection.CopyFrom(copies);
}

int CNcCmdArray::OnDone() {
  CNcUndoRecord* record = NewRecord();
  // Both lists hold the same copies here: each is recorded as absent before and present after, so
  // undo takes away the array and leaves the sources alone.
  for (int i = 0; i < selection.GetCount(); ++i) record->AddBefore(selection.GetAt(i)->MakeUndoSnapshot(0));
  for (int i = 0; i < workList.GetCount(); ++i) record->AddAfter(workList.GetAt(i)->MakeUndoSnapshot(1));
  if (keptSelection) keptSelection->RemoveAll();
  selection.RemoveAll();  // the copies are the work list's; nothing of the drawing is highlighted
  ClearAll();
  Commit(record);
  return CNcCommand::OnDone();
}
