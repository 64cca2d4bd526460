/*
 * Holds one drawing: the entity database, the viewport it draws through, and the undo steps.
 * Opening runs through the base class, which empties the document with DeleteContents and then
 * reads it with Serialize; afterwards OnOpenDocument records the view that was read and
 * FitOpenedView widens it if the drawing is not fully shown. The constructor publishes the
 * document, its tolerance and a change hook to the rest of the program, and the destructor
 * withdraws them.
 */
#include "standalone/shell/NcDoc.h"

#include <cstring>

#include "standalone/model/NcDocLink.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/NcPathClasses.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcView.h"

IMPLEMENT_DYNCREATE(CNcDoc, CDocument)

CNcDoc::CNcDoc()
    : viewport(new CNcViewport), osnapOn(1), polarOn(0), orthoOn(0), coordinateReadout(1) {
  database.SetViewport(viewport);
  // The document reads paths too: their classes are kept in the program.
  int pathClasses = 0;
  NcPathFiledClasses(pathClasses);
  AcGeSetDocTolerance(&tolerance);
  // The hook captures this, so it must be cleared before the document goes.
  NcSetDocModifiedHook([this] { SetModifiedFlag(TRUE); });
  if (CNcApp* app = NcGetApp()) app->document = this;
}

CNcDoc::~CNcDoc() {
  // Emptied first, while the viewport the database was given still exists; the viewport is deleted
  // last.
  database.RemoveAll();
  NcSetDocModifiedHook(nullptr);
  AcGeSetDocTolerance(nullptr);
  if (CNcApp* app = NcGetApp(); app && app->document == this) app->document = nullptr;
  delete viewport;
}

BOOL CNcDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  // Serialize may have set the unit from an earlier file's header, so a new drawing loads the
  // settings again.
  g_pNcSettings->Load();
  return TRUE;
}

void CNcDoc::DeleteContents() {
  openedViewPending = false;
  openedViewFitted = false;
  // The running command ends before the entities are removed, while those it may refer to still
  // exist.
  if (CNcApp* app = NcGetApp()) app->CancelCommand();
  viewport->Reset();
  // The reset takes a nominal client size; a view already on screen keeps its own, which no
  // size message will bring back (zoom to everything would fit the drawing to the wrong size).
  if (CNcApp* app = NcGetApp(); app && app->view && app->view->clientWidth > 0 && app->view->clientHeight > 0)
    viewport->OnSize(app->view->clientRect);
  database.RemoveAll();
  undoManager.Clear();
  if (CNcApp* app = NcGetApp(); app && app->view) app->view->idleSelect.Clear();
  CDocument::DeleteContents();
}

// Header, viewport and entities follow in the same order for writing and reading; changing one
// side alone makes files unreadable.
void CNcDoc::Serialize(CArchive& ar) {
  NcFileHeader h;
  if (ar.IsStoring()) {
    // Clears the bytes behind the short texts too, so no leftover stack contents reach the file.
    std::memset(&h, 0, sizeof(h));
    std::strcpy(h.magic, "NCP");
    std::strcpy(h.maker, "Brennic");
    h.version = kNcFileVersion;
    std::strcpy(h.notice, "Horvik drawing: header, viewport block, entities.");
    h.inchUnit = g_pNcSettings->m_bUnitIsMM == 0 ? 1 : 0;
    ar.Write(&h, sizeof(h));
  } else {
    if (ar.Read(&h, sizeof(h)) != sizeof(h)) AfxThrowArchiveException(CArchiveException::endOfFile);
    // Comparing four characters includes the terminating zero, so "NCPX" is refused as well.
    if (std::strncmp(h.magic, "NCP", 4) != 0) {
      AfxMessageBox(g_pNcLangStrings->Text(NcText::InvalidFile), MB_OK | MB_ICONINFORMATION);
      // A user exception means the user has already been told, so the framework adds no message of
      // its own.
      AfxThrowUserException();
    }
    if (h.version > kNcFileVersion) {
      CString msg;
      msg.Format(g_pNcLangStrings->Text(NcText::InvalidFileVersion), (int)h.version, (int)kNcFileVersion);
      AfxMessageBox(msg, MB_OK | MB_ICONINFORMATION);
      AfxThrowUserException();
    }
    g_pNcSettings->m_bUnitIsMM = h.inchUnit == 0 ? 1 : 0;
  }
  viewport->Serialize(ar);
  database.Serialize(ar);
}

BOOL CNcDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  // While the file is read, and while a failure is told, the view keeps showing the drawing it
  // had (a failed read brings that drawing back).
  CNcApp* reader = NcGetApp();
  HWND view = reader && reader->view ? reader->view->GetSafeHwnd() : nullptr;
  if (view) CWnd::FromHandle(view)->SetRedraw(FALSE);
  const BOOL read = CDocument::OnOpenDocument(lpszPathName);
  if (view && ::IsWindow(view)) {
    // Turning redraw on does not repaint by itself, hence the Invalidate after it.
    CWnd::FromHandle(view)->SetRedraw(TRUE);
    CWnd::FromHandle(view)->Invalidate();
  }
  if (!read) return FALSE;
  openedViewPending = true;
  openedViewFitted = false;
  openedView[0] = viewport->GetOriginX();
  openedView[1] = viewport->GetOriginY();
  openedView[2] = viewport->GetScale();
  // A view not yet sized checks when its size comes.
  if (CNcApp* app = NcGetApp(); app && app->view && app->view->clientWidth > 0 && app->view->clientHeight > 0) {
    FitOpenedView();
    UpdateAll();
  }
  return TRUE;
}

void CNcDoc::FitOpenedView() {
  if (!openedViewPending) return;
  // A view zoomed or panned since the drawing was opened is the user's.
  if (viewport->GetOriginX() != openedView[0] || viewport->GetOriginY() != openedView[1] ||
      viewport->GetScale() != openedView[2]) {
    openedViewPending = false;
    return;
  }
  if (database.GetCount() == 0) return;
  double maxX = 10, minX = -10, maxY = 10, minY = -10;
  database.GetExtents(maxX, minX, maxY, minY);
  // After a first fit this test is skipped, so a later call, for a new window size, fits again.
  if (!openedViewFitted) {
    const RECT& rc = viewport->m_rcClient;
    bool shown = true;
    for (const CAcGePoint2d& corner : {CAcGePoint2d(minX, minY), CAcGePoint2d(maxX, maxY)}) {
      POINT p{};
      viewport->WorldToScreen(corner, p);
      shown = shown && p.x >= rc.left && p.x <= rc.right && p.y >= rc.top && p.y <= rc.bottom;
    }
    // The check stays pending, so a later, smaller size can still lead to a fit.
    if (shown) return;
  }
  viewport->ZoomAll(maxX, minX, maxY, minY);
  openedViewFitted = true;
  // Recorded anew, or the next call would take this fit for the user's own zoom.
  openedView[0] = viewport->GetOriginX();
  openedView[1] = viewport->GetOriginY();
  openedView[2] = viewport->GetScale();
}

void CNcDoc::UpdateAll() {
  if (CNcApp* app = NcGetApp(); app && app->view) app->view->idleSelect.Clear();
  // Cleared before the entities are regenerated, so their old output does not stay beside the new.
  viewport->ClearDisplayList();
  database.RegenAll();
}

void CNcDoc::DrawAll(CDC*) { viewport->DrawAll(); }

void CNcDoc::EnsureVisible(const CAcGePoint2d& point) {
  POINT p{};
  viewport->WorldToScreen(point, p);
  const RECT& rc = viewport->m_rcClient;
  // In a client 800 pixels wide, x from 10 to 790 counts as visible; a point at 795 moves the
  // origin.
  if (p.x >= rc.left + 10 && p.x <= rc.right - 10 && p.y >= rc.top + 10 && p.y <= rc.bottom - 10) return;
  viewport->SetOrigin(point.x, point.y);
  UpdateAll();
}
