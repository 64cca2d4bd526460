/*
 * Offsets a whole chain of connected lines and arcs to one side and trims the results so that they
 * meet again. The user types a distance, picks a member and points at a side; the chain search
 * supplies the members to highlight and the copies to work on. Offset handles the copies one by
 * one, and OffsetMember joins each result to its neighbours' offsets through Join. Either every
 * member succeeds and OnDone adds them in one undo step, or the work list is emptied and the
 * command is cancelled.
 */
#include "standalone/commands/edit/NcCmdOutline.h"

#include <cmath>

#include "standalone/framework/NcParse.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeIntersect.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

namespace {

// A neighbour counts only when it meets the member within this distance.
constexpr double kJointGap = 0.0005;

// Of one or two intersections the one nearer the reference; equal distances take the second.
CAcGePoint2d Nearer(const double xs[2], const double ys[2], int n, const CAcGePoint2d& ref) {
  const CAcGePoint2d a(xs[0], ys[0]);
  if (n < 2) return a;
  const CAcGePoint2d b(xs[1], ys[1]);
  return ref.DistanceTo(a) < ref.DistanceTo(b) ? a : b;
}

// The arc o brought to the point: cut there when it lies on o, else its angle turned to it.
void MoveArcEnd(CAcGeArc2d& o, const CAcGePoint2d& p, bool atStart) {
  double t = 0;
  if (o.IsOnCurve(p) && o.GetParamAtPoint(p, t)) {
    if (atStart) o.TrimStartAt(t);
    else o.TrimEndAt(t);
  } else if (atStart) {
    o.SetStartAngleFromPoint(p);
  } else {
    o.SetEndAngleFromPoint(p);
  }
  o.UpdateExtents();
}

void MoveLineEnd(CAcGeLine2d& o, const CAcGePoint2d& p, bool atStart) {
  if (atStart) o.SetStartPoint(p);
  else o.SetEndPoint(p);
  o.UpdateExtents();
}

int LineLine(CAcGeLine2d& o, CAcGeLine2d& n, bool atStart) {
  const CAcGePoint2d a = o.StartPoint(), b = o.EndPoint(), c = n.StartPoint(), d = n.EndPoint();
  double x = 0, y = 0;
  if (Intersect_LineLine(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, x, y) == 0) return 0;
  MoveLineEnd(o, CAcGePoint2d(x, y), atStart);
  return 1;
}

// Where the infinite line through a and b meets the circle, nearer the reference; 0 for none.
int LineCircleNear(const CAcGeArc2d& circle, const CAcGePoint2d& a, const CAcGePoint2d& b, const CAcGePoint2d& ref,
                   CAcGePoint2d& out) {
  double xs[2], ys[2];
  const int count = Intersect_LineCircle(circle.Center().x, circle.Center().y, circle.GetRadius(), a.x, a.y, b.x,
                                         b.y, xs, ys);
  if (count == 0) return 0;
  out = Nearer(xs, ys, count, ref);
  return 1;
}

// Two intersections are possible, so the one nearer the line end being moved is taken.
int LineArc(CAcGeLine2d& o, CAcGeArc2d& n, bool atStart) {
  const CAcGePoint2d a = o.StartPoint(), b = o.EndPoint();
  CAcGePoint2d p;
  if (!LineCircleNear(n, a, b, atStart ? a : b, p)) return 0;
  MoveLineEnd(o, p, atStart);
  return 1;
}

int ArcLine(CAcGeArc2d& o, CAcGeLine2d& n, bool atStart) {
  const CAcGePoint2d c = n.StartPoint(), d = n.EndPoint();
  CAcGePoint2d p;
  // The reference is the neighbour's end at the joint: the previous line's end when the start is
  // moved, the next line's start when the end is moved.
  if (!LineCircleNear(o, c, d, atStart ? d : c, p)) return 0;
  MoveArcEnd(o, p, atStart);
  return 1;
}

int ArcArc(CAcGeArc2d& o, CAcGeArc2d& n, bool atStart) {
  double xs[2], ys[2];
  const int count = Intersect_CircleCircleRadical(o.Center().x, o.Center().y, o.GetRadius(), n.Center().x,
                                                  n.Center().y, n.GetRadius(), xs, ys);
  if (count == 0) return 0;
  CAcGePoint2d ref;
  // As with a line neighbour, the joint lies at the previous arc's end or at the next arc's start.
  if (atStart) n.GetEndPoint(ref);
  else n.GetStartPoint(ref);
  MoveArcEnd(o, Nearer(xs, ys, count, ref), atStart);
  return 1;
}

}  // namespace

int CNcCmdOutline::JoinStartLineLine(CAcGeLine2d& o, CAcGeLine2d& n) { return LineLine(o, n, true); }
int CNcCmdOutline::JoinStartLineArc(CAcGeLine2d& o, CAcGeArc2d& n) { return LineArc(o, n, true); }
int CNcCmdOutline::JoinStartArcLine(CAcGeArc2d& o, CAcGeLine2d& n) { return ArcLine(o, n, true); }
int CNcCmdOutline::JoinStartArcArc(CAcGeArc2d& o, CAcGeArc2d& n) { return ArcArc(o, n, true); }
int CNcCmdOutline::JoinEndLineLine(CAcGeLine2d& o, CAcGeLine2d& n) { return LineLine(o, n, false); }
int CNcCmdOutline::JoinEndLineArc(CAcGeLine2d& o, CAcGeArc2d& n) { return LineArc(o, n, false); }
int CNcCmdOutline::JoinEndArcLine(CAcGeArc2d& o, CAcGeLine2d& n) { return ArcLine(o, n, false); }
int CNcCmdOutline::JoinEndArcArc(CAcGeArc2d& o, CAcGeArc2d& n) { return ArcArc(o, n, false); }

// Moves one end of o to its meeting point with n; n itself is not changed. The first letter pair
// below names the curve being moved, the second its neighbour. Any pairing other than lines and
// arcs returns 0, which makes the whole offset fail.
int CNcCmdOutline::Join(CAcGeCurve2d& o, CAcGeCurve2d& n, bool atStart) {
  auto* ol = dynamic_cast<CAcGeLine2d*>(&o);
  auto* oa = dynamic_cast<CAcGeArc2d*>(&o);
  auto* nl = dynamic_cast<CAcGeLine2d*>(&n);
  auto* na = dynamic_cast<CAcGeArc2d*>(&n);
  if (ol && nl) return atStart ? JoinStartLineLine(*ol, *nl) : JoinEndLineLine(*ol, *nl);
  if (ol && na) return atStart ? JoinStartLineArc(*ol, *na) : JoinEndLineArc(*ol, *na);
  if (oa && nl) return atStart ? JoinStartArcLine(*oa, *nl) : JoinEndArcLine(*oa, *nl);
  if (oa && na) return atStart ? JoinStartArcArc(*oa, *na) : JoinEndArcArc(*oa, *na);
  return 0;
}

CNcCmdOutline::CNcCmdOutline(CNcDoc* pDocument, CNcCommandView* pView) : CNcSelectCommand(pDocument, pView) {
  aperture = 2;
  step = 0;
  trackFlag = 0;
  view->SetPrompt(g_pNcLangStrings->Text(NcText::OutlineOffsetValue));
  savedCursorMode = view->SetCursorMode(8);
}

int CNcCmdOutline::Accepts(CAcDbEntity* e) {
  return e->IsKindOf(RUNTIME_CLASS(CAcDbLine)) || e->IsKindOf(RUNTIME_CLASS(CAcDbArc));
}

int CNcCmdOutline::OnCommandText(CString text) {
  double value = 0;
  // The distance can be set only before the reference is picked, and text that does not parse
  // leaves the question open.
  if (step == 0 && ParseNumber(text, value)) {
    distance = value;
    step = 1;
    CString prompt;
    prompt.Format(g_pNcLangStrings->Text(NcText::OutlineReference), distance);
    view->SetPrompt(prompt);
  }
  return 1;
}

void CNcCmdOutline::SideOf(const CAcGePoint2d& pointer) {
  const CAcGeVector2d v = pointer - midPoint;
  // The sign of a cross product tells the side. With tangent (1,0), a pointer below the curve
  // gives v = (0,-1) and the value 1, so negativeSide is 0; above it gives 1. A pointer exactly on
  // the tangent line counts as the negative side.
  negativeSide = v.x * tangent.y - v.y * tangent.x > 0 ? 0 : 1;
}

void CNcCmdOutline::OnMouseMove(UINT, int x, int y) {
  mousePixel = POINT{x, y};
  if (step != 2) return;
  SideOf(ViewToWorld(mousePixel));
  view->InvalidateView();
}

void CNcCmdOutline::OnRButtonDown(UINT, int, int) { OnCancel(); }

void CNcCmdOutline::OnLButtonDown(UINT, int x, int y) {
  POINT pixel{x, y};
  const CAcGePoint2d p = ViewToWorld(pixel);
  if (step == 1) {
    if (!PickAtPoint(p, selection)) return;
    auto* picked = static_cast<CAcDbCurve*>(selection.GetAt(0));
    // Storing the new chain releases the one held before.
    chain = std::make_unique<CNcOutlineChain>(view->Database());
    closed = chain->Search(picked);
    // The single picked entity gives way to the full list of members, so that the highlight shows
    // the user what will be offset.
    selection.RemoveAll();
    for (CAcDbCurve* m : chain->members) selection.Add(m);
    // Side and arrow are based on the first copy because the copies are what gets offset.
    CAcGeCurve2d* first = chain->copies.front()->GetGeCurve();
    double s = 0, e = 1;
    first->GetStartParam(s);
    first->GetEndParam(e);
    const double mid = (s + e) / 2;
    CAcGePoint2d ahead, behind;
    first->GetPointAtParam(mid, midPoint);
    // The tangent is approximated by the step between points 0.01 of a parameter on either side of
    // the middle. Only its direction is used, so its length does not matter.
    first->GetPointAtParam(mid + 0.01, ahead);
    first->GetPointAtParam(mid - 0.01, behind);
    tangent = ahead - behind;
    view->SetCursorMode(2);
    step = 2;
    selection.SetHighlightAll(1);
    view->InvalidateView();
    view->SetPrompt(g_pNcLangStrings->Text(NcText::OutlineDirection));
  } else if (step == 2) {
    // The side is worked out again from the click itself, so it does not depend on an earlier
    // mouse move.
    SideOf(p);
    view->SetCursorMode(8);
    if (Offset()) {
      OnDone();
    } else {
      AfxMessageBox(g_pNcLangStrings->Text(NcText::OutlineInvalidCommand), MB_OK);
      OnCancel();
    }
  }
}

// Offsets one member and joins it to its neighbours. The neighbours are offset afresh from the
// chain's copies, not taken from the work list, so the result does not depend on which members
// were done before. Null means the offset or a join failed; the unique_ptr then frees the partial
// result.
CAcDbEntity* CNcCmdOutline::OffsetMember(int i) {
  const int n = static_cast<int>(chain->copies.size());
  CAcDbCurve* c = chain->copies[i].get();
  CAcDbEntity* made = nullptr;
  if (!c->GetOffsetEntity(distance, made) || made == nullptr) return nullptr;
  std::unique_ptr<CAcDbEntity> o(made);
  CAcDbCurve* prev = nullptr;
  CAcDbCurve* next = nullptr;
  if (n >= 2) {
    // Indices wrap round: with four members, member 0 has 3 before it and 1 after it. In an open
    // chain this pairs the two loose ends, and the gap test below drops them.
    prev = chain->copies[(i + n - 1) % n].get();
    next = chain->copies[(i + 1) % n].get();
  }
  auto isArc = [](CAcDbCurve* k) { return k != nullptr && k->IsKindOf(RUNTIME_CLASS(CAcDbArc)); };
  // With two members, previous and next are the same curve. The neighbour reached by wrapping
  // round is kept only when it is an arc, since two straight lines can share just one corner.
  if (n == 2) {
    if (i == 0 && !isArc(prev)) prev = nullptr;
    if (i == 1 && !isArc(next)) next = nullptr;
  }
  CAcGePoint2d cs, ce, p;
  c->GetStartPoint(cs);
  c->GetEndPoint(ce);
  // The gap is measured on the curves before offsetting, because the offset ones no longer touch
  // at a corner. The previous member must end where this one starts, and the next must start where
  // it ends.
  if (prev && (!prev->GetEndPoint(p) || p.DistanceTo(cs) > kJointGap)) prev = nullptr;
  if (next && (!next->GetStartPoint(p) || p.DistanceTo(ce) > kJointGap)) next = nullptr;
  CAcGeCurve2d* og = static_cast<CAcDbCurve*>(o.get())->GetGeCurve();
  // Side 0 joins the start to the previous member, side 1 the end to the next. For lines
  // (0,0)-(10,0) and (10,0)-(10,10) offset outwards by 1, the first line's end moves from (10,-1)
  // to (11,-1).
  for (int side = 0; side < 2; ++side) {
    CAcDbCurve* neighbour = side == 0 ? prev : next;
    if (neighbour == nullptr) continue;
    CAcDbEntity* nMade = nullptr;
    if (!neighbour->GetOffsetEntity(distance, nMade) || nMade == nullptr) return nullptr;
    std::unique_ptr<CAcDbEntity> nOffset(nMade);
    if (!Join(*og, *static_cast<CAcDbCurve*>(nOffset.get())->GetGeCurve(), side == 0)) return nullptr;
  }
  // An id is taken only once both joins have worked, so failed members use none up.
  o->m_nId = view->Database()->NewId();
  return o.release();
}

int CNcCmdOutline::Offset() {
  // The sign is set from the absolute value, so a distance that is already negative is not flipped
  // back.
  distance = negativeSide ? -std::fabs(distance) : std::fabs(distance);
  workList.DeleteAll();
  if (!chain) return 0;
  for (int i = 0; i < static_cast<int>(chain->copies.size()); ++i) {
    CAcDbEntity* o = OffsetMember(i);
    // One failed member discards those already made, so no partial outline is left to commit.
    if (o == nullptr) {
      workList.DeleteAll();
      return 0;
    }
    workList.Add(o);
  }
  return 1;
}

void CNcCmdOutline::Draw(CDC* pDC) {
  CNcSelectCommand::Draw(pDC);
  if (step != 2 || pDC == nullptr) return;
  CNcViewport* vp = view->Viewport();
  double len = 0;
  // The arrow length is 36 pixels converted to world units, so it looks the same size at any zoom.
  vp->PixelsToWorld(36, len);
  // The arrow stands at a right angle to the tangent, on the side SideOf chose. For tangent (1,0)
  // and negativeSide 0 the angle is -90 degrees, so the tip lies below the midpoint.
  const double a = tangent.Angle() + (negativeSide ? kAcGePi / 2 : -kAcGePi / 2);
  const CAcGeVector2d ux(std::cos(a), std::sin(a)), uy(-std::sin(a), std::cos(a));
  // Maps arrow coordinates, x along the shaft and y across it, to world points; the head starts
  // halfway along the shaft and spreads 0.2 of the length to each side.
  auto at = [&](double x, double y) { return CAcGePoint2d(midPoint.x + x * ux.x + y * uy.x, midPoint.y + x * ux.y + y * uy.y); };
  const CAcGePoint2d tip = at(len, 0);
  CPen pen(PS_SOLID, 2, RGB(0, 255, 0));
  CPen* old = pDC->SelectObject(&pen);
  const POINT from = WorldToView(midPoint), to = WorldToView(tip);
  pDC->MoveTo(from.x, from.y);
  pDC->LineTo(to.x, to.y);
  // The old pen must be selected back before the local pen is destroyed at the end of the
  // function.
  pDC->SelectObject(old);
  vp->DrawArrow(tip, at(len / 2, 0.2 * len), at(len / 2, -0.2 * len), RGB(0, 255, 0));
}

int CNcCmdOutline::OnDone() {
  CNcUndoRecord* record = NewRecord();
  for (int i = 0; i < workList.GetCount(); ++i) {
    // Only the new curves are recorded, absent before and present after; the source chain stays in
    // the drawing. The snapshots must come before ClearAll.
    record->AddBefore(workList.GetAt(i)->MakeUndoSnapshot(0));
    record->AddAfter(workList.GetAt(i)->MakeUndoSnapshot(1));
  }
  ClearAll();
  Commit(record);
  return CNcCommand::OnDone();
}
