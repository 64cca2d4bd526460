/*
 * Finds the path under a click by walking the drawing's entity list from its head, then reports
 * its area. A click that hits no path does nothing.
 */
#include "standalone/commands/inquiry/NcCmdViewArea.h"

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/AcDbPath.h"

CNcCmdViewArea::CNcCmdViewArea(CNcDoc* pDocument, CNcCommandView* pView) : CNcSelectCommand(pDocument, pView) {
  view->SetPrompt(g_pNcLangStrings->Text(NcText::AreaSelectPath));
  savedCursorMode = view->SetCursorMode(8);
}

void CNcCmdViewArea::OnLButtonDown(UINT, int x, int y) {
  const CAcGePoint2d p = ClickPoint(x, y);
  const CAcDbEntityList& list = view->Database()->GetEntityList();
  // GetNext moves pos on before the tests, so continue goes straight to the next entity. The type
  // test comes first and makes the later cast to CAcDbPath valid.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* e = static_cast<CAcDbEntity*>(list.GetNext(pos));
    if (!e->IsKindOf(RUNTIME_CLASS(CAcDbPath)) || !e->IsPointOn(p)) continue;
    // The enclosed area (the chain closed by its chord); the path's GetArea never succeeds.
    const double area = static_cast<CAcDbPath*>(e)->GetGePath()->CalcEnclosedArea();
    e->SetHighlight(1);
    view->UpdateAll();
    view->InvalidateView();
    CString text;
    text.Format((LPCTSTR)g_pNcLangStrings->Text(NcText::AreaResult), area);
    AfxMessageBox(text, MB_OK);
    // Reached only once the message box is closed, so the highlight lasts as long as the box.
    e->SetHighlight(0);
    view->UpdateAll();
    view->InvalidateView();
    return;
  }
}
