/*
 * Adds parallel copies of picked lines, each as its own undo step. Step 1 waits for a line, step 2
 * for a point on the wanted side, and step 0 for a typed distance. After a successful copy the
 * command returns to step 1 with the same distance.
 */
#include "standalone/commands/edit/NcCmdOffset.h"

#include <memory>

#include "standalone/framework/NcParse.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/NcViewport.h"

CNcCmdOffset::CNcCmdOffset(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcSelectCommand(pDocument, pView), distance(g_pNcSettings->m_doOffset) {
  step = 1;
  trackFlag = 0;
  ShowPickPrompt();
  savedCursorMode = view->SetCursorMode(8);
}

void CNcCmdOffset::ShowPickPrompt() {
  CString text;
  text.Format(g_pNcLangStrings->Text(NcText::OffsetCurve), distance);
  view->SetPrompt(text);
}

// The letter L is heeded only while a line is awaited; text typed during the side step changes
// nothing. A value that does not parse leaves the question open.
int CNcCmdOffset::OnCommandText(CString text) {
  if (step == 1) {
    CString word = text;
    word.Trim();
    word.MakeUpper();
    if (word == "L") {
      step = 0;
      view->SetPrompt(g_pNcLangStrings->Text(NcText::OffsetValue));
    }
  } else if (step == 0) {
    double value = 0;
    if (ParseNumber(text, value)) {
      distance = value;
      g_pNcSettings->m_doOffset = value;
      step = 1;
      ShowPickPrompt();
    }
  }
  return 1;
}

void CNcCmdOffset::OnRButtonDown(UINT, int, int) { OnCancel(); }

void CNcCmdOffset::OnLButtonDown(UINT, int x, int y) {
  const CAcGePoint2d p = ClickPoint(x, y);
  if (step == 1) {
    if (!PickAtPoint(p, selection)) return;
    // Anything but a line gives null here; the selection is then cleared and step stays at 1.
    pickedLine = dynamic_cast<CAcDbLine*>(selection.GetAt(0));
    if (pickedLine == nullptr) {
      ClearAll();
      return;
    }
    view->SetCursorMode(2);
    step = 2;
    selection.SetHighlightAll(1);
    view->InvalidateView();
    view->SetPrompt(g_pNcLangStrings->Text(NcText::OffsetSide));
  } else if (step == 2) {
    OffsetTowards(p);
  }
}

// Makes the copy for both signs and keeps the one nearer the point, so the sign convention of
// GetOffsetEntity does not matter. For a line on y = 0, distance 5 and a click at (3,4), the
// copies at y = 5 and y = -5 are 1 and 9 away, and the first wins.
int CNcCmdOffset::OffsetTowards(const CAcGePoint2d& side) {
  std::unique_ptr<CAcDbEntity> candidate[2];
  // The large start value lets a sign that gave no copy lose to one that did.
  double away[2] = {1e7, 1e7};
  const double signedDistance[2] = {distance, -distance};
  for (int i = 0; i < 2; ++i) {
    CAcDbEntity* made = nullptr;
    if (!pickedLine->GetOffsetEntity(signedDistance[i], made) || made == nullptr) continue;
    candidate[i].reset(made);
    double d = 0;
    if (made->GetDistanceTo(side.x, side.y, d)) away[i] = d;
  }
  const int chosen = away[0] < away[1] ? 0 : 1;
  // Reached with no copy when the chosen side failed; step stays at 2, so another click can try
  // again.
  if (!candidate[chosen]) return 0;
  CAcDbEntity* line = candidate[chosen].get();
  line->m_nId = view->Database()->NewId();
  line->m_nColor = view->Viewport()->m_nCurrentColor;
  CNcUndoRecord* record = NewRecord();
  record->AddBefore(line->MakeUndoSnapshot(0));
  record->AddAfter(line->MakeUndoSnapshot(1));
  // Cleared before the selection goes, so no pointer to the line is carried into the next round.
  pickedLine = nullptr;
  ClearAll();
  Commit(record);
  step = 1;
  view->SetCursorMode(8);
  ShowPickPrompt();
  return 1;
}
