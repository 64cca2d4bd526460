/*
 * Builds a wire path by one sequence of steps shared by four commands, which differ in their table
 * row: prompts, closed flag and chain flag. The steps run kHole, kCut, kCurves, kSide, with kValue
 * as a detour from kHole. The path entity exists from the constructor on and grows in place, first
 * by the lead line, then by the candidates that the search finds and appends to the same gePath.
 * Mouse and typed answers end in the same helpers, and the drawing gets the path only in Commit.
 */
#include "standalone/commands/path/NcCmdPath.h"

#include <cmath>

#include "standalone/framework/NcParse.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"

namespace {
// Steps of the path commands.
enum : int { kHole = 0, kCut = 1, kCurves = 2, kSide = 3, kValue = 4 };
constexpr double kSmallOffset = 5.0;  // micrometres
constexpr double kSideReach = 100.0;
constexpr double kArrowPixels = 36;
}  // namespace

CNcCmdPathBase::CNcCmdPathBase(CNcDoc* pDocument, CNcCommandView* pView, const NcPathCommandRow& row)
    : CNcDrawCommand(pDocument, pView), gePath(nullptr), leadLine(nullptr), offsetValue(g_pNcSettings->m_doWireOffset),
      side(1), lastResult(0), autoStepCount(1), search(pView, CNcContourSearch::Mode::PathCommand, row.chain),
      m_row(row) {
  auto* path = new CAcDbPath();
  currentEntity = path;
  gePath = path->GetGePath();
  gePath->SetClosed(row.closed);
  search.gePath = gePath;
  step = kHole;
  ShowHolePrompt();
}

CNcCmdPathBase::~CNcCmdPathBase() = default;  // the search deletes the candidates and the cut point

void CNcCmdPathBase::ShowHolePrompt() {
  CString text;
  text.Format(g_pNcLangStrings->Text(m_row.hole), offsetValue);
  view->SetPrompt(text);
}

void CNcCmdPathBase::Draw(CDC* pDC) {
  CNcDrawCommand::Draw(pDC);
  if (step == kCurves) DrawCandidateArrows(pDC);
  else if (step == kSide) DrawSideArrows(pDC);
}

void CNcCmdPathBase::DrawCandidateArrows(CDC* pDC) { search.DrawCandidateArrows(pDC); }

// The lead line is the path's first member, so the path's start is the wire hole and its tangent
// there is the lead-in direction. The angle stays 0 when the path has no start parameter.
void CNcCmdPathBase::LeadDirection(CAcGePoint2d& s, double& angle) {
  double t0 = 0;
  angle = 0;
  gePath->GetStartPoint(s);
  if (gePath->GetStartParam(t0)) gePath->GetTangentAngleAt(t0, angle);
}

void CNcCmdPathBase::DrawSideArrows(CDC* pDC) {
  CNcViewport* vp = view->Viewport();
  if (!pDC || !vp) return;
  CAcGePoint2d s;
  double a = 0, u = 0;
  LeadDirection(s, a);
  vp->PixelsToWorld(kArrowPixels, u);
  const COLORREF chosen = RGB(0, 255, 0), other = RGB(255, 0, 0);
  // A quarter turn to the left of the lead-in is side 1. For a lead line along +x the arrow
  // pointing up is green while side is 1, and the one pointing down while it is 2.
  NcDrawArrow(pDC, vp, s, a + kAcGePi / 2, u, 0.2 * u, side == 1 ? chosen : other);
  NcDrawArrow(pDC, vp, s, a - kAcGePi / 2, u, 0.2 * u, side == 1 ? other : chosen);
}

void CNcCmdPathBase::MakeLeadLine(const CAcGePoint2d& P) {
  leadLine = new CAcGeLine2d(P, P);
  // A negative result means the path did not take the line, so it is deleted here and step stays
  // at kHole for another point.
  if (gePath->AddCurve(leadLine) < 0) {
    delete leadLine;
    leadLine = nullptr;
    return;
  }
  AcceptPoint(P, WorldToView(P));
  view->SetPrompt(g_pNcLangStrings->Text(m_row.cut));
  step = kCut;
}

// Unreadable text leaves step at kValue and asks again. The sign is dropped, since the side is
// chosen later: "-120" gives 120. "3" lies below the limit and needs a Yes; any other answer keeps
// the former value, and the hole is asked for again either way.
void CNcCmdPathBase::TakeOffsetValue(const CString& text) {
  double v = 0;
  if (!ParseNumber(text, v)) {
    view->SetPrompt(g_pNcLangStrings->Text(m_row.value));
    return;
  }
  v = std::fabs(v);
  if (v < kSmallOffset) {
    CString msg;
    msg.Format(g_pNcLangStrings->Text(NcText::CompensationTooSmall), v);
    if (AfxMessageBox(msg, MB_ICONQUESTION | MB_YESNO) != IDYES) v = offsetValue;
  }
  offsetValue = v;
  step = kHole;
  ShowHolePrompt();
}

// The walks steer by this result: 0 is a dead end, 1 a single way on, more a branch.
int CNcCmdPathBase::Search() {
  lastResult = search.FindCandidates(search.currentPoint);
  return lastResult;
}

void CNcCmdPathBase::PickCut(const CAcGePoint2d& P) {
  // A miss leaves step at kCut, with the lead line still following the cursor.
  if (!search.PickCutPoint(P, leadLine)) return;
  leadLine = nullptr;
  Search();
  step = kCurves;
  view->SetPrompt(g_pNcLangStrings->Text(m_row.curve));
}

void CNcCmdPathBase::ToSideStep() {
  step = kSide;
  view->SetPrompt(g_pNcLangStrings->Text(m_row.side));
}

bool CNcCmdPathBase::TakeSelected() {
  const int i = search.selectedIndex;
  if (i < 0 || i >= search.GetCandidateCount()) {
    search.TakeCandidate();  // nothing to take: the search from where the walk stands decides
    return true;
  }
  // Both points are read before the candidate is tried, so that the message does not depend on
  // what a refusal leaves behind.
  CAcGePoint2d from, end = search.currentPoint;
  search.GetCandidate(i)->GetStartPoint(from);
  gePath->GetEndPoint(end);
  if (search.TakeCandidate()) return true;
  // The path refused the candidate: it does not start where the path ends. The search from the
  // same point would offer it again, so the walk ends here.
  CString msg;
  msg.Format(g_pNcLangStrings->Text(NcText::PathCurveDoesNotJoin), from.x, from.y, end.x, end.y);
  view->SetPrompt(msg);
  search.ClearCandidates();
  lastResult = 0;
  WalkEnded();
  // WalkEnded has already run and may have moved on to the side step, so a caller must return at
  // once.
  return false;
}

// Takes the user's choice, then goes on alone while exactly one candidate is found. After a No to
// the question the single candidate stays selectable, and the next click resumes the walk.
void CNcCmdPathBase::AutoWalk() {
  if (!TakeSelected()) return;
  Search();
  bool stopped = false;
  while (lastResult == 1 && !stopped) {
    search.selectedIndex = 0;
    if (!TakeSelected()) return;
    Search();
    ++autoStepCount;
    // The count starts at 1 and carries over from click to click, so the first question comes
    // after 1999 automatic steps and the next ones 2000 steps apart.
    if (autoStepCount % kNcAutoStepQuestion == 0) {
      view->InvalidateView();
      CString msg;
      msg.Format(g_pNcLangStrings->Text(m_row.searched), (int)autoStepCount);
      if (AfxMessageBox(msg, MB_ICONQUESTION | MB_YESNO) != IDYES) stopped = true;
    }
  }
  if (lastResult == 0) {
    WalkEnded();
    return;
  }
  if (!stopped && lastResult > 1) {
    // A branch: the user chooses the way on; say so, else the walk seems to have stopped for no
    // reason.
    CString msg;
    msg.Format(g_pNcLangStrings->Text(NcText::PathWalkBranch), (int)lastResult);
    view->SetPrompt(msg);
    view->SetPrompt(g_pNcLangStrings->Text(m_row.curve));
  }
  view->InvalidateView();
}

// Takes one curve per click, even where a single way goes on.
void CNcCmdPathBase::StepWalk() {
  if (!TakeSelected()) return;
  if (Search() == 0) {
    WalkEnded();
    return;
  }
  view->InvalidateView();
}

bool CNcCmdPathBase::WalkCloses() const {
  CAcGePoint2d end;
  // The lead line alone is one member and no walk yet, so a closed path needs more than one before
  // its end is compared with the cut point.
  return search.entryPoint && gePath->GetCount() > 1 && gePath->GetEndPoint(end) &&
         end.DistanceTo(*search.entryPoint) < AcGePointTol();
}

bool CNcCmdPathBase::MayEndWalk() {
  if (!m_row.closed || WalkCloses()) return true;
  // A closed path is made only of a walk that came back to the cut point: say where the walk
  // stands and how wide the gap there is, keep the curves taken and wait for the way on (or Esc).
  CAcGePoint2d end = search.currentPoint;
  gePath->GetEndPoint(end);
  CString msg;
  msg.Format(g_pNcLangStrings->Text(NcText::PathNotClosed), end.x, end.y, search.GapAt(end));
  view->SetPrompt(msg);
  view->SetPrompt(g_pNcLangStrings->Text(m_row.curve));
  return false;
}

void CNcCmdPathBase::WalkEnded() {
  // When a closed path may not end here, step stays at kCurves, so the walk can go on or be ended
  // later.
  if (MayEndWalk()) ToSideStep();
  view->InvalidateView();
}

// Compares the cursor's distances to two points mirrored about the wire hole, across the lead
// line. For a hole at (0,0) and a lead line along +x they are (0,100) and (0,-100); a cursor at
// (50,10) is about 103 from the first and 121 from the second, which gives 1. A cursor on the line
// itself gives 2.
void CNcCmdPathBase::ChooseSide(const CAcGePoint2d& cursor) {
  CAcGePoint2d s;
  double a = 0;
  LeadDirection(s, a);
  CAcGeVector2d v(kSideReach, 0);
  v.RotateBy(a + kAcGePi / 2);
  const CAcGePoint2d L(s.x + v.x, s.y + v.y), R(s.x - v.x, s.y - v.y);
  side = cursor.DistanceTo(L) < cursor.DistanceTo(R) ? 1 : 2;
}

void CNcCmdPathBase::Commit(INT nSide) {
  gePath->SetSide(nSide);
  gePath->SetOffset(std::fabs(offsetValue));
  AddNew(currentEntity);
  // The entity now belongs to the drawing, so the command lets go of it before OnDone ends the
  // command.
  currentEntity = nullptr;
  OnDone();  // records the undo step and ends (deletes) the command
}

void CNcCmdPathBase::OnMouseMove(UINT, int x, int y) {
  const POINT pixel{x, y};
  const CAcGePoint2d cursor = ViewToWorld(pixel);
  if (step == kCut && leadLine) {
    leadLine->SetEndPoint(cursor);
    leadLine->UpdateExtents();
  } else if (step == kCurves) {
    search.ChooseByDirection(cursor);
  } else if (step == kSide) {
    ChooseSide(cursor);
  } else {
    return;
  }
  view->InvalidateView();
}

void CNcCmdPathBase::OnLButtonDown(UINT, int x, int y) {
  POINT pixel{x, y};
  switch (step) {
    case kHole:
      MakeLeadLine(TakeClickPoint(pixel, false));
      break;
    case kCut:
      PickCut(TakeClickPoint(pixel, false));
      break;
    case kCurves:
      if (m_row.chain) AutoWalk();
      else StepWalk();
      // The walks redraw the view themselves.
      return;
    case kSide:
      Commit(side);
      // Commit has ended the command, so no member, view included, may be used after it.
      return;
    default:
      return;
  }
  view->InvalidateView();
}

void CNcCmdPathBase::OnRButtonDown(UINT, int, int) {
  if (step != kCurves) return;
  if (MayEndWalk()) {
    search.ClearCandidates();
    ToSideStep();
  }
  view->InvalidateView();
}

int CNcCmdPathBase::OnCommandText(CString text) {
  CString upper = text;
  upper.MakeUpper();
  upper.Trim();
  switch (step) {
    case kHole: {
      CAcGePoint2d P;
      // Tested before the text is tried as a point. The point and number parsers get the text as
      // typed, not the upper-case copy.
      if (upper == "D") {
        step = kValue;
        view->SetPrompt(g_pNcLangStrings->Text(m_row.value));
      } else if (TakeTypedPoint(text, P)) {
        MakeLeadLine(P);
        view->InvalidateView();
      }
      break;
    }
    case kValue:
      TakeOffsetValue(text);
      break;
    case kCurves:
      if (upper == "E") OnRButtonDown(0, 0, 0);
      break;
    case kSide:
      // A typed letter overrides the side the arrows show. N passes 0, a value the mouse cannot
      // give.
      if (upper == "L") Commit(1);
      else if (upper == "R") Commit(2);
      else if (upper == "N") Commit(0);
      break;
    default:
      break;
  }
  return 1;
}

// The four constructors pick their row by position, so the order of kNcPathCommandRows must stay
// single, link, single closed, link closed.
CNcCmdPathSingle::CNcCmdPathSingle(CNcDoc* d, CNcCommandView* v) : CNcCmdPathBase(d, v, kNcPathCommandRows[0]) {}
CNcCmdPathLink::CNcCmdPathLink(CNcDoc* d, CNcCommandView* v) : CNcCmdPathBase(d, v, kNcPathCommandRows[1]) {}
CNcCmdPathSingleClosed::CNcCmdPathSingleClosed(CNcDoc* d, CNcCommandView* v)
    : CNcCmdPathBase(d, v, kNcPathCommandRows[2]) {}
CNcCmdPathLinkClosed::CNcCmdPathLinkClosed(CNcDoc* d, CNcCommandView* v)
    : CNcCmdPathBase(d, v, kNcPathCommandRows[3]) {}
