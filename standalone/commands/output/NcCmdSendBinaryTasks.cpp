// SENDPATH4AXIS and SENDCUTTASKNTIMES: the binary task files of taper and multi-pass paths.
#include <algorithm>
#include <memory>

#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcMultiPassTaskWriter.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/NcTaperTaskWriter.h"
#include "standalone/path/NcTaperWireCheck.h"

namespace {

// A taper path as its task writes it: each pass with only the nodes it writes records for, so
// that the check judges the moves the wire is sent along; with between set, the wire between the
// faces instead of the faces.
passclear::Finding CheckAsWritten(const CAcDbPath4AxisEx& path, double& d, double* width, bool between = false) {
  auto written = std::make_unique<CAcDbPath4AxisEx>(path);
  for (int i = 0; i < written->GetPassCount(); ++i) written->GetPass(i)->KeepRecordNodes();
  return between ? NcCheckTaperWire(*written, d, width) : NcCheckTaperClearance(*written, d, width);
}

// The wire between the faces of each listed path whose faces keep their distance (the first path
// whose faces do not is named by the check of the faces): FALSE, after a message box naming the
// place, where it would cut into the part.
BOOL CheckBetweenFaces(const std::vector<CAcDbPath4AxisEx*>& paths) {
  for (CAcDbPath4AxisEx* p : paths) {
    double d = 0, width = 0;
    if (CheckAsWritten(*p, d, &width).fault != passclear::Fault::None) return TRUE;
    const passclear::Finding f = CheckAsWritten(*p, d, &width, true);
    if (f.fault != passclear::Fault::None) {
      NcTellTaperWire(f, d, width);
      return FALSE;
    }
  }
  return TRUE;
}

// The wire path a multi-pass path was made from: the one it still knows, or else (a multi-pass
// path in the drawing is a filed copy, which keeps no source) the wire path of the drawing that
// starts at its threading point.
CAcDbPath* SourceOf(CAcDbDatabase* db, CAcDbPathNTimes& multi) {
  if (CAcDbPath* known = multi.GetSourcePath()) return known;
  if (db == nullptr) return nullptr;
  const CAcDbEntityList& list = db->GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* path = dynamic_cast<CAcDbPath*>(static_cast<CAcDbEntity*>(list.GetNext(pos)));
    CAcGePoint2d start;
    if (path != nullptr && path->GetGePath()->GetStartPoint(start) && start.DistanceTo(multi.m_ptStart) < 0.001)
      return path;
  }
  return nullptr;
}

}  // namespace

// ---- SENDPATH4AXIS ----

CNcCmdSendPath4Axis::CNcCmdSendPath4Axis(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcSendCommand(pDocument, pView, NcText::SelectTaperPath, false) {}

CNcCmdSendPath4Axis::~CNcCmdSendPath4Axis() {
  for (CAcDbPath4AxisEx* p : paths) p->SetHighlight(FALSE);
}

void CNcCmdSendPath4Axis::OnLButtonDown(UINT, int x, int y) {
  CAcDbPath4AxisEx* path = PickFirst<CAcDbPath4AxisEx>(x, y);
  if (path == nullptr) return;
  // A second click takes the path off the list: listed twice it would be cut twice.
  auto it = std::find(paths.begin(), paths.end(), path);
  if (it != paths.end()) {
    paths.erase(it);
    path->SetHighlight(FALSE);
  } else {
    paths.push_back(path);
    path->SetHighlight(TRUE);
  }
  view->InvalidateView();
}

void CNcCmdSendPath4Axis::Draw(CDC* pDC) {
  CNcViewport* vp = view ? view->Viewport() : nullptr;
  if (!pDC || !vp) return;
  CDC* previous = vp->GetDC();
  vp->SetDC(pDC);
  for (CAcDbPath4AxisEx* p : paths) p->Draw(vp);
  vp->SetDC(previous);
}

void CNcCmdSendPath4Axis::OnRButtonDown(UINT, int, int) {
  if (!view || paths.empty()) return;
  // A path whose wire would cut into its part is named, and nothing is written or handed over;
  // the features its wire bridges are named before it is written.
  if (!CheckBetweenFaces(paths) ||
      !NcCheckEachClearance(
          paths, [](CAcDbPath4AxisEx& p, double& d, double* w) { return CheckAsWritten(p, d, w); },
          [](CAcDbPath4AxisEx& p, double& x, double& y) { return NcLeadInCrossing(p, x, y); },
          [](CAcDbPath4AxisEx& p, double& d) { return NcBridgedFeatures(p, d); }))
    return;
  CNcTaperTaskWriter writer;
  for (CAcDbPath4AxisEx* p : paths) writer.AddPath(p);
  if (!WriteTask([&writer](LPCTSTR file) { return writer.WriteFile(file); })) return;  // the command stays
  if (card < 0) {
    OpenChosenFolder();
    OnDone();
    return;
  }
  if (!HandOver(ControllerProgram::QuorlanTaper, NcText::StartQuorlanFailure)) return;
  view->MinimiseMainWindow();
  OnDone();
}

// ---- SENDCUTTASKNTIMES ----

CNcCmdSendCutTaskNTimes::CNcCmdSendCutTaskNTimes(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcSendCommand(pDocument, pView, NcText::JobSelectPath, false) {}

CNcCmdSendCutTaskNTimes::~CNcCmdSendCutTaskNTimes() {
  for (CAcDbPathNTimes* p : paths) p->SetHighlight(FALSE);
}

void CNcCmdSendCutTaskNTimes::OnLButtonDown(UINT, int x, int y) {
  CAcDbPathNTimes* path = PickFirst<CAcDbPathNTimes>(x, y);
  if (path == nullptr) return;
  path->SetHighlight(TRUE);
  if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
  view->InvalidateView();
}

void CNcCmdSendCutTaskNTimes::OnRButtonDown(UINT, int, int) {
  SendTask();
  OnDone();
}

void CNcCmdSendCutTaskNTimes::SendTask() {
  // The list is checked before any file is touched.
  if (!view || paths.empty()) return;
  // A path whose wire would cut into its part is named, and nothing is written or handed over;
  // the features its wire bridges are named before it is written.
  CAcDbDatabase* db = view->Database();
  if (!NcCheckMultiPassPaths(paths, [db](CAcDbPathNTimes& p) { return SourceOf(db, p); })) return;
  CNcMultiPassTaskWriter writer;
  writer.m_bNoPause = 0;  // paths are never merged: every jump pauses
  for (CAcDbPathNTimes* p : paths) writer.AddPath(p);
  if (WriteTask([&writer](LPCTSTR file) { return writer.WriteFile(file); })) DeliverTask();
}
