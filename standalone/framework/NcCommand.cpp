/*
 * Gives commands their shared services: set-up, restoring the view's prompt and cursor, ending,
 * picking entities, and converting between drawing and pixel coordinates. OnCancel and OnDone both
 * end through the view, whose EndCommand deletes the command, so the destructor does the restoring
 * for either way out. Picking and conversion go through the view's database and viewport, so they
 * need a view.
 */
#include "standalone/framework/NcCommand.h"

#include <cstring>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

CNcCommand::CNcCommand(CNcDoc* pDocument, CNcCommandView* pView)
    : document(pDocument), view(pView), state1(0), state2(0), step(0), trackFlag(0), commandLine(nullptr),
      savedCursorMode(kNcDefaultCursorMode) {
  if (view) commandLine = view->CommandLine();
  // Zeroed work makes GetLastPoint return (0, 0) until a point has been set.
  std::memset(work, 0, sizeof(work));
}

CNcCommand::~CNcCommand() {
  if (!view) return;
  view->SetCommandLinePrompt(g_pNcLangStrings->Text(NcText::CommandPrompt));
  view->SetCursorMode(savedCursorMode);
  view->InvalidateView();
}

int CNcCommand::GetBasePoints(double& x, double& y) {
  x = 0;
  y = 0;
  return 0;
}

int CNcCommand::OnCancel() {
  step = 0;
  CNcCommandView* v = view;
  // The mark has to go out before EndCommand, because the destructor that runs there replaces the
  // prompt.
  v->AppendToPrompt(g_pNcLangStrings->Text(NcText::CancelMark));
  v->EndCommand();  // deletes this object
  return 0;
}

int CNcCommand::OnDone() {
  step = 0;
  view->EndCommand();  // deletes this object
  return 0;
}

int CNcCommand::PickAtPoint(const CAcGePoint2d& point, CAcDbSelectionSet& selectionSet) {
  CAcDbEntityArray picked;
  view->Database()->PickAt(point, 3, picked);
  // An entity already in the set is passed over, so picking again where entities overlap reaches
  // the next one.
  for (INT_PTR i = 0; i < picked.GetSize(); ++i)
    if (selectionSet.Add(picked[i]) >= 0) return 1;
  return 0;
}

int CNcCommand::PickInWindow(const CAcGePoint2d& corner1, const CAcGePoint2d& corner2,
                             CAcDbSelectionSet& selectionSet) {
  CAcDbEntityArray found;
  // Equal x counts as crossing: from x 10 to 4, or 10 to 10, selects crossing, from 4 to 10 by
  // window.
  if (corner1.x >= corner2.x) view->Database()->SelectCrossing(corner1, corner2, found);
  else view->Database()->SelectWindow(corner1, corner2, found);
  for (INT_PTR i = 0; i < found.GetSize(); ++i) selectionSet.Add(found[i]);
  return 1;
}

POINT CNcCommand::WorldToView(const CAcGePoint2d& point) const {
  POINT p{};
  view->Viewport()->WorldToScreen(point, p);
  return p;
}

CAcGePoint2d CNcCommand::ViewToWorld(const POINT& pixel) const { return view->Viewport()->ScreenToWorld(pixel); }

int CNcCommand::LengthToPixels(double length) const {
  int px = 0;
  view->Viewport()->WorldToPixels(length, px);
  return px;
}

void CNcCommand::SetLastPoint(const CAcGePoint2d& point) {
  work[kNcCommandWorkSize - 2] = point.x;
  work[kNcCommandWorkSize - 1] = point.y;
}

CAcGePoint2d CNcCommand::GetLastPoint() const {
  return CAcGePoint2d(work[kNcCommandWorkSize - 2], work[kNcCommandWorkSize - 1]);
}
