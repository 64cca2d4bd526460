/*
 * Drives a modeless four-step wizard that builds one path entity, with the current step deciding
 * what each mouse or key event does. The path's curve list is shared: the contour search appends
 * to the same gePath that the command trims and finally commits. A click in the cut step fixes the
 * entry point and runs the first search; clicks in the curve step then take candidates and search
 * again from the new end. The lead-in line is added first and stays member 0, so code here counts
 * picked curves from index 1.
 */
#include "standalone/commands/path/NcCmdPathWizard.h"

#include "standalone/commands/path/NcCmdPath.h"
#include "standalone/commands/path/NcDlgPathWizard.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPath.h"

namespace {
// Step numbers start at 1, so step n belongs to element n - 1 of Dialogs().
enum : int { kHole = 1, kCut = 2, kCurves = 3, kValue = 4 };
constexpr int kStepSearch = 1;
}  // namespace

CNcCmdPathWizard::CNcCmdPathWizard(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcDrawCommand(pDocument, pView), gePath(nullptr), leadLine(nullptr), wireHole(0, 0), lastResult(0),
      autoStepCount(1), search(pView, CNcContourSearch::Mode::Wizard, true) {
  view->SetPrompt(g_pNcLangStrings->Text(NcText::PathWizard));
  auto* path = new CAcDbPath();
  currentEntity = path;
  gePath = path->GetGePath();
  gePath->SetClosed(0);
  search.gePath = gePath;
  const CAcGePoint2d last(g_pNcSettings->m_doLastPointX, g_pNcSettings->m_doLastPointY);
  leadLine = new CAcGeLine2d(last, last);
  // The search and the dialogs work through these pointers, so the path and its lead-in line are
  // set up before any dialog is created.
  gePath->AddCurve(leadLine);  // an empty path takes any first member
  step = kHole;
  step1 = std::make_unique<CDlgPathWizardStep1>(this);
  step2 = std::make_unique<CDlgPathWizardStep2>(this);
  step3 = std::make_unique<CDlgPathWizardStep3>(this);
  step4 = std::make_unique<CDlgPathWizardStep4>(this);
  // All four windows are created up front, because ShowStep only shows and hides them.
  for (CDlgPathWizardStep* d : Dialogs()) d->Make();
  step1->ShowWindow(SW_SHOW);
  step1->SetFocus();
  view->SetKeyRouting(0);
}

CNcCmdPathWizard::~CNcCmdPathWizard() {
  step1.reset();
  step2.reset();
  step3.reset();
  step4.reset();
  view->SetKeyRouting(1);
}

std::array<CDlgPathWizardStep*, 4> CNcCmdPathWizard::Dialogs() const {
  return {step1.get(), step2.get(), step3.get(), step4.get()};
}

CAcDbPath* CNcCmdPathWizard::Path() const { return static_cast<CAcDbPath*>(currentEntity); }

int CNcCmdPathWizard::GetBasePoints(double& x, double& y) {
  if (step != kCut) return CNcCommand::GetBasePoints(x, y);
  x = wireHole.x;
  y = wireHole.y;
  return 1;
}

void CNcCmdPathWizard::Draw(CDC* pDC) {
  CNcDrawCommand::Draw(pDC);
  if (step == kCurves) DrawCandidateArrows(pDC);
}

void CNcCmdPathWizard::DrawCandidateArrows(CDC* pDC) { search.DrawCandidateArrows(pDC); }

// n must be 1 to 4, as it indexes the dialog array unchecked.
void CNcCmdPathWizard::ShowStep(int n) {
  step = n;
  const auto dialogs = Dialogs();
  for (int i = 0; i < 4; ++i)
    if (i != n - 1) dialogs[i]->ShowWindow(SW_HIDE);
  dialogs[n - 1]->ShowWindow(SW_SHOW);
  view->InvalidateView();
}

void CNcCmdPathWizard::SetWireHole(const CAcGePoint2d& P) {
  wireHole = P;
  leadLine->SetStartPoint(P);
  leadLine->SetEndPoint(P);
  leadLine->UpdateExtents();
  view->InvalidateView();
}

void CNcCmdPathWizard::SetCutPoint(const CAcGePoint2d& P) {
  search.currentPoint = P;
  leadLine->SetEndPoint(P);
  leadLine->UpdateExtents();
  view->InvalidateView();
}

// Stopping at one member keeps leadLine pointing at a live curve.
void CNcCmdPathWizard::KeepLeadInOnly() {
  while (gePath->GetCount() > 1) gePath->RemoveLast();
  search.ClearCandidates();
}

// lastResult is the number of candidates, and WizardWalk decides by it. In wizard mode the search
// does not test for a closed path; ContinueWalk does that.
int CNcCmdPathWizard::Search() {
  lastResult = search.FindCandidates(search.currentPoint);
  return lastResult;
}

void CNcCmdPathWizard::RemoveLastMember() {
  if (gePath->GetCount() <= 1) return;
  gePath->RemoveLast();
  gePath->GetEndPoint(search.currentPoint);
  Search();
  view->InvalidateView();
}

int CNcCmdPathWizard::TakeAndList() {
  if (!search.TakeCandidate()) return 0;
  // A taken candidate is appended to the path, so the last member is the one to list.
  step3->AddPickedCurve(gePath->GetAt(gePath->GetCount() - 1));
  return 1;
}

int CNcCmdPathWizard::ContinueWalk() {
  const int n = search.GetCandidateCount();
  if (n == 0) return 0;
  if (n == 1) search.selectedIndex = 0;
  else if (n == 2) search.selectedIndex = search.candidateSourceIds[0] == search.lastSourceId ? 1 : 0;
  CAcGePoint2d end;
  if (search.entryPoint && gePath->GetEndPoint(end) && end.DistanceTo(*search.entryPoint) < kNcWizardCloseDistance)
    return 0;
  return 1;
}

void CNcCmdPathWizard::WizardWalk() {
  TakeAndList();
  Search();
  bool stopped = step3->searchMode == kStepSearch;
  // In wizard mode the way back is offered too, so a plain joint gives two candidates: back and
  // on. One means a dead end; three or more mean a branch, which is left to the user's next click.
  while (lastResult == 2 && !stopped && ContinueWalk()) {
    TakeAndList();
    Search();
    ++autoStepCount;
    // The count is a member and is not reset here, so it runs on from one click to the next.
    if (autoStepCount % kNcAutoStepQuestion == 0) {
      view->InvalidateView();
      CString msg;
      msg.Format(g_pNcLangStrings->Text(NcText::PathLinkSearched), (int)autoStepCount);
      if (AfxMessageBox(msg, MB_ICONQUESTION | MB_YESNO) != IDYES) stopped = true;
    }
  }
  if (StoppedShort()) SayWhereTheWalkStopped();
  if (lastResult == 0) step3->OnNext();
  view->EnsureVisible(search.currentPoint);
  view->InvalidateView();
}

bool CNcCmdPathWizard::StoppedShort() const {
  CAcGePoint2d end;
  // The limit matches ContinueWalk: an end 0.03 from the cut point counts as closed, one 0.2 away
  // as stopped short.
  return lastResult < 2 && search.entryPoint && gePath->GetCount() > 1 && gePath->GetEndPoint(end) &&
         end.DistanceTo(*search.entryPoint) >= kNcWizardCloseDistance;
}

void CNcCmdPathWizard::SayWhereTheWalkStopped() {
  CAcGePoint2d end = search.currentPoint;
  gePath->GetEndPoint(end);
  CString msg;
  // StoppedShort has found a cut point at least 0.05 away, so GapAt has a distance to report and
  // does not return its -1.
  msg.Format(g_pNcLangStrings->Text(NcText::PathNotClosed), end.x, end.y, search.GapAt(end));
  view->SetPrompt(msg);
  view->SetPrompt(g_pNcLangStrings->Text(NcText::PathWizard));
}

void CNcCmdPathWizard::Commit() {
  AddNew(currentEntity);
  // Cleared before OnDone, since no member may be touched once the command is deleted.
  currentEntity = nullptr;
  OnDone();  // records the undo step and ends (deletes) the command
}

void CNcCmdPathWizard::OnMouseMove(UINT, int x, int y) {
  const CAcGePoint2d cursor = ViewToWorld(POINT{x, y});
  if (step == kCut) {
    if (step2->byMouse) step2->ShowCutPoint(cursor);
  } else if (step == kCurves) {
    // The candidate whose start heads most nearly towards the cursor becomes the one the next
    // click takes.
    search.ChooseByDirection(cursor);
    view->InvalidateView();
  }
}

void CNcCmdPathWizard::OnLButtonDown(UINT, int x, int y) {
  POINT pixel{x, y};
  switch (step) {
    case kHole:
      if (step1->byMouse) step1->SetWireHoleFromClick(TakeClickPoint(pixel, false));
      break;
    case kCut: {
      if (!step2->byMouse) break;
      const CAcGePoint2d P = TakeClickPoint(pixel, false);
      step2->ShowCutPoint(P);
      // With no curve under the click the wizard stays in this step. Otherwise the point has been
      // moved onto the curve, and Search below starts from there.
      if (!search.PickCutPoint(P, leadLine)) break;
      step2->OnNext();
      Search();
      view->InvalidateView();
      break;
    }
    case kCurves:
      WizardWalk();
      break;
    default:
      break;
  }
}

void CNcCmdPathWizard::OnRButtonDown(UINT, int, int) {
  if (step == kHole) step1->OnNext();
}

void CNcCmdPathWizard::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_ESCAPE) OnCancel();  // ends (deletes) the command
  else if ((nChar == VK_RETURN || nChar == VK_SPACE) && step == kHole) step1->OnNext();
}
