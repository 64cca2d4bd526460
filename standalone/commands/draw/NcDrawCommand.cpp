/*
 * Carries the steps that entity-creating commands share. A click or a typed answer becomes a
 * point, AcceptPoint records it, and OnPoint hands it to the derived command. CommitNew empties
 * the list of new entities into an undo record; whatever is still held when the command ends is
 * deleted by the destructor. The rubber band is kept apart from normal painting: XorPreview
 * remembers its last image and inverts it again to erase it.
 */
#include "standalone/commands/draw/NcDrawCommand.h"

#include "standalone/framework/NcParse.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/NcViewport.h"

CNcDrawCommand::CNcDrawCommand(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcCommand(pDocument, pView), currentEntity(nullptr), anchorPixel{0, 0}, cursorPixel{0, 0}, firstDraw(1),
      erasePixels{0, 0, 0, 0}, eraseHasLine(0) {
  trackFlag = 1;
  if (view) savedCursorMode = view->SetCursorMode(kNcPointCursorMode);
}

CNcDrawCommand::~CNcDrawCommand() {
  delete currentEntity;
  currentEntity = nullptr;
  while (CAcDbEntity* e = RemoveHead()) delete e;
}

void CNcDrawCommand::ShowPrompt(NcText id) { view->SetPrompt(g_pNcLangStrings->Text(id)); }

void CNcDrawCommand::Draw(CDC*) {
  CNcViewport* vp = view->Viewport();
  if (step == 0 || !vp) return;
  if (currentEntity) currentEntity->Draw(vp);
  for (CAcDbEntity* e : newEntities) e->Draw(vp);
}

CAcDbEntity* CNcDrawCommand::RemoveHead() {
  if (newEntities.empty()) return nullptr;
  CAcDbEntity* e = newEntities.front();
  newEntities.pop_front();
  return e;
}

void CNcDrawCommand::AddNew(CAcDbEntity* pEntity) {
  if (pEntity) newEntities.push_back(pEntity);
}

void CNcDrawCommand::CommitNew() {
  auto* record = new CNcUndoRecord(document, view);
  const CNcViewport* vp = view->Viewport();
  // Each entity leaves the list before the record takes it, so the destructor finds nothing to
  // delete twice. The colour is set first because AddCreated deletes the object.
  while (CAcDbEntity* e = RemoveHead()) {
    if (vp) e->m_nColor = vp->m_nCurrentColor;
    record->AddCreated(e);  // deletes the command's object; the drawing gets a copy
  }
  record->Redo();
  if (CNcUndoManager* undo = view->UndoManager()) undo->Add(record);
  else delete record;
}

int CNcDrawCommand::OnDone() {
  CommitNew();
  return CNcCommand::OnDone();  // deletes this object
}

CAcGePoint2d CNcDrawCommand::TakeClickPoint(POINT& pixel, bool movePixel) {
  double x = 0, y = 0;
  if (view->GetSnapPoint(x, y)) {
    CAcGePoint2d snapped(x, y);
    // Moving the pixel lets the rubber band start at the snapped point instead of under the mouse.
    if (movePixel) pixel = WorldToView(snapped);
    return snapped;
  }
  return ViewToWorld(pixel);
}

int CNcDrawCommand::TakeTypedPoint(const CString& text, CAcGePoint2d& point) {
  if (!ParsePointAbsolute(text, point) && !ParsePointPolar(text, point) && !ParsePointRelative(text, point))
    return 0;
  return 1;
}

void CNcDrawCommand::AcceptPoint(const CAcGePoint2d& point, const POINT& pixel) {
  SetLastPoint(point);
  // Kept in the settings as well, so a later command can still take it for an empty answer.
  g_pNcSettings->m_doLastPointX = point.x;
  g_pNcSettings->m_doLastPointY = point.y;
  anchorPixel = pixel;
}

int CNcDrawCommand::TakeLastPointIfEmpty(const CString& text) {
  if (!text.IsEmpty()) return 0;
  CAcGePoint2d last(g_pNcSettings->m_doLastPointX, g_pNcSettings->m_doLastPointY);
  AcceptPoint(last, WorldToView(last));
  OnPoint(last);
  return 1;
}

void CNcDrawCommand::OnLButtonDown(UINT, int x, int y) {
  if (!PointStep()) return;
  POINT pixel{x, y};
  CAcGePoint2d point = TakeClickPoint(pixel, MovesPixelToSnap());
  // The point is recorded first, so OnPoint already sees it as the last point. Nothing follows
  // OnPoint, since an override may end the command and so delete this object.
  AcceptPoint(point, pixel);
  OnPoint(point);
}

int CNcDrawCommand::OnCommandText(CString text) {
  CAcGePoint2d point;
  if (PointStep() && TakeTypedPoint(text, point)) {
    AcceptPoint(point, WorldToView(point));
    OnPoint(point);
  } else {
    OnText(text);
  }
  return 1;
}

void CNcDrawCommand::EndQuietly() {
  CNcCommandView* v = view;
  v->InvalidateView();
  v->EndCommand();  // deletes this object
}

void CNcDrawCommand::UpdateRubber() {
  CWnd* wnd = view->ViewWindow();
  if (!wnd || !::IsWindow(wnd->m_hWnd)) return;
  CClientDC dc(wnd);
  DrawRubber(&dc);
}

void CNcDrawCommand::XorPreview(CDC* pDC, const std::vector<CAcDbEntity*>& shown, bool withLine) {
  CNcViewport* vp = view->Viewport();
  if (!pDC || !vp) return;
  CDC* previous = vp->GetDC();
  vp->SetDC(pDC);
  // R2_NOT inverts the pixels under the pen whatever its colour, so drawing the same image twice
  // restores the view.
  int oldRop = pDC->SetROP2(R2_NOT);
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* oldPen = pDC->SelectObject(&pen);
  if (!firstDraw) {
    if (eraseHasLine) {
      // Runs from cursor to anchor, as when drawn: LineTo leaves out its end pixel, so the reverse
      // direction would not cover the same pixels.
      pDC->MoveTo(erasePixels[0], erasePixels[1]);
      pDC->LineTo(erasePixels[2], erasePixels[3]);
    }
    for (const auto& e : eraseEntities) e->Draw(vp);
  }
  eraseEntities.clear();
  for (CAcDbEntity* e : shown) {
    if (!e) continue;
    e->Draw(vp);
    // Cloned because the caller may change or delete its entities before the next call has to
    // erase this image.
    eraseEntities.emplace_back(e->Clone());
  }
  eraseHasLine = withLine ? 1 : 0;
  if (withLine) {
    pDC->SelectObject(&pen);
    pDC->MoveTo(cursorPixel);
    pDC->LineTo(anchorPixel);
    erasePixels[0] = cursorPixel.x;
    erasePixels[1] = cursorPixel.y;
    erasePixels[2] = anchorPixel.x;
    erasePixels[3] = anchorPixel.y;
  }
  firstDraw = 0;
  pDC->SelectObject(oldPen);
  pDC->SetROP2(oldRop);
  // pDC may be a local of UpdateRubber, so the viewport must not keep it.
  vp->SetDC(previous);
}
