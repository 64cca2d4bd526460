/*
 * Turns paths picked with the left button into multi-pass paths and adds them to the drawing on a
 * right click. Each pick wraps its source path in a CAcDbPathNTimes kept in `paths`, which the
 * command owns until BuildAndCommit has built the tracks of them all and handed them over. Source
 * paths stay highlighted from the pick until the commit or the command's end.
 */
#include "standalone/commands/path/NcCmdCreateNTimes.h"

#include "standalone/commands/path/NcDlgEditProcessPath.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcPassTrackBuilder.h"

CNcCmdCreateNTimes::CNcCmdCreateNTimes(CNcDoc* pDocument, CNcCommandView* pView) : CNcDrawCommand(pDocument, pView) {
  if (view) {
    view->SetCursorMode(kNcPickCursorMode);
    view->SavePrompt();
    view->SetPrompt(g_pNcLangStrings->Text(NcText::JobSelectPath));
    view->SetKeyRouting(0);  // the view keeps the keys while paths are picked
  }
}

CNcCmdCreateNTimes::~CNcCmdCreateNTimes() {
  if (view) {
    view->RestorePrompt();
    view->SetKeyRouting(1);
  }
  // Only picks that were not committed are still here, since BuildAndCommit empties the list.
  for (CAcDbPathNTimes* p : paths) {
    if (CAcDbPath* src = p->GetSourcePath()) src->SetHighlight(FALSE);
    delete p;
  }
}

int CNcCmdCreateNTimes::Start() { return RunDialog(); }

int CNcCmdCreateNTimes::RunDialog() {
  CNcDlgEditProcessPath dlg(view ? view->ViewWindow() : nullptr);
  return dlg.DoModal() == IDOK ? 1 : 0;
}

int CNcCmdCreateNTimes3B::RunDialog() {
  CNcDlgEditProcessPath3B dlg(view ? view->ViewWindow() : nullptr);
  return dlg.DoModal() == IDOK ? 1 : 0;
}

void CNcCmdCreateNTimes::OnLButtonDown(UINT, int x, int y) {
  CAcDbDatabase* db = view->Database();
  if (db == nullptr) return;
  const CAcGePoint2d at = ViewToWorld(POINT{x, y});
  CNcViewport* vp = view->Viewport();
  const CAcDbEntityList& list = db->GetEntityList();
  // The first path in list order that lies under the cursor takes the click; entities of other
  // kinds are passed over.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* path = dynamic_cast<CAcDbPath*>(static_cast<CAcDbEntity*>(list.GetNext(pos)));
    if (path == nullptr || !(vp ? path->IsPointOnInView(at, *vp) : path->IsPointOn(at))) continue;
    path->SetHighlight(TRUE);
    // A second click on a picked path adds nothing, so no curve is wrapped twice.
    for (CAcDbPathNTimes* p : paths)
      if (p->GetSourceCurve() == path->GetGePath()) {
        view->InvalidateView();
        return;
      }
    auto* multi = new CAcDbPathNTimes;
    multi->SetSource(path);
    CAcGePoint2d s, e;
    path->GetGePath()->GetStartPoint(s);
    path->GetGePath()->GetEndPoint(e);
    multi->m_ptStart = s;
    // A walk that came round to its entry ends where the cut began: the wire goes back to the
    // threading point, not onto the part at the walk's end.
    CAcGePoint2d entry;
    // With a lead-in from (20,-2) to (20,0) and a walk ending at (20,0), the distance is 0 and the
    // end point becomes (20,-2).
    const bool round = path->GetGePath()->GetCount() > 2 && path->GetGePath()->GetAt(0)->GetEndPoint(entry) &&
                       entry.DistanceTo(e) < 0.002;
    multi->m_ptEnd = path->GetGePath()->IsClosed() || round ? s : e;
    paths.push_back(multi);
    view->InvalidateView();
    return;
  }
}

int CNcCmdCreateNTimes::BuildAndCommit() {
  if (paths.empty()) return 0;
  // All tracks are built before any path is added, so a failure leaves the drawing unchanged and
  // the picks in place.
  for (CAcDbPathNTimes* p : paths) {
    // A path built by an earlier, failed attempt starts afresh.
    p->ClearTracks();
    CNcPassTrackBuilder builder;
    builder.SetPath(p);
    if (!builder.Build()) return 0;
  }
  for (CAcDbPathNTimes* p : paths) {
    if (CAcDbPath* src = p->GetSourcePath()) src->SetHighlight(FALSE);
    AddNew(p);
  }
  // Must follow the hand-over, or the destructor would delete paths already passed to AddNew.
  paths.clear();
  return 1;
}

void CNcCmdCreateNTimes::OnRButtonDown(UINT, int, int) {
  // After a failed build the command stays active with its picks; after OnDone no member may be
  // touched.
  if (BuildAndCommit()) OnDone();  // records the undo step and ends (deletes) the command
}
