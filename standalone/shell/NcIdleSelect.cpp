#include "standalone/shell/NcIdleSelect.h"

#include "standalone/commands/edit/NcDlgEditEntity.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/NcColorTable.h"
#include "standalone/model/NcViewport.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcView.h"

namespace {
// Whether the drawing still holds this very object. Compared by address only: an entity replaced
// by an edit or an undo step is already deleted and must not be read.
bool Holds(CAcDbDatabase& db, const CAcDbEntity* pEntity) {
  if (!pEntity) return false;
  const CAcDbEntityList& list = db.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (list.GetNext(pos) == pEntity) return true;
  return false;
}
}  // namespace

BOOL CNcIdleSelect::Pick(int x, int y) {
  CNcDoc* doc = view->GetNcDocument();
  if (!doc) return FALSE;
  POINT px{x, y};
  CAcDbEntityArray picked;
  doc->database.PickAt(doc->viewport->ScreenToWorld(px), 3, picked);
  if (picked.GetSize() == 0) return FALSE;
  if (Holds(doc->database, highlighted)) highlighted->SetHighlight(FALSE);
  highlighted = picked[0];
  highlighted->SetHighlight(TRUE);
  view->Invalidate(FALSE);
  return TRUE;
}

void CNcIdleSelect::OnLButtonDown(UINT, int x, int y) { Pick(x, y); }

void CNcIdleSelect::OnLButtonDblClk(UINT, int x, int y) {
  if (!Pick(x, y)) return;
  CNcDoc* doc = view->GetNcDocument();
  if (NcRunEditDialog(highlighted, doc, view, view) != IDOK) return;
  // The drawing now holds a new object under the entity's id: the old one is gone.
  highlighted = nullptr;
  doc->UpdateAll();
  view->Invalidate(FALSE);
}

void CNcIdleSelect::Draw(CDC* pDC) {
  CNcDoc* doc = view->GetNcDocument();
  if (!doc || !pDC || !Holds(doc->database, highlighted)) return;
  CPen pen(PS_DOT, 1, NcColorOf(highlighted->m_nColor));
  CPen* old = pDC->SelectObject(&pen);
  highlighted->DrawCached(doc->viewport);
  highlighted->DrawGrips(doc->viewport);
  pDC->SelectObject(old);
}

void CNcIdleSelect::Clear() {
  CNcDoc* doc = view->GetNcDocument();
  if (doc && Holds(doc->database, highlighted)) highlighted->SetHighlight(FALSE);
  highlighted = nullptr;
}
