/*
 * Constructs circles and lines tangent to picked entities. TCIRCLE collects two entities, asks for
 * the type of contact where an arc is involved, and then solves for centre and radius again on
 * each mouse move until a click or a typed radius settles the result. TLINE picks two arcs or
 * circles and keeps the tangent that runs closest to both picks. The solvers write their results
 * into members that the preview and the commit read, so solutionValid or lineValid has to be
 * checked before those are used.
 */
#include "standalone/commands/draw/NcCmdTangents.h"

#include <cmath>

#include "standalone/framework/NcParse.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeIntersect.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/model/NcViewport.h"

namespace {

// The arc of an arc entity, or the full counter-clockwise arc of a circle entity.
bool ArcOf(CAcDbEntity* e, CAcGeArc2d& arc) {
  if (auto* a = dynamic_cast<CAcDbArc*>(e)) {
    arc = a->GetGeArc();
    return true;
  }
  if (auto* c = dynamic_cast<CAcDbCircle*>(e)) {
    // ToArc returns a new object that belongs to the caller, so it is copied into arc and then
    // deleted.
    CAcGeArc2d* full = c->GetGeCircle().ToArc();
    arc = *full;
    delete full;
    return true;
  }
  return false;
}

// Brings an angle into 0 to 2pi with both ends included: -pi/2 becomes 3pi/2, while exactly 2pi
// stays as it is.
double Wrap2Pi(double a) {
  while (a > kAcGe2Pi) a -= kAcGe2Pi;
  while (a < 0) a += kAcGe2Pi;
  return a;
}

// The foot of the perpendicular from p on the infinite line s-e.
CAcGePoint2d Foot(const CAcGePoint2d& s, const CAcGePoint2d& e, const CAcGePoint2d& p) {
  const double dx = e.x - s.x, dy = e.y - s.y, dd = dx * dx + dy * dy;
  if (dd <= 0) return s;
  // u is the position along s-e and is not clamped, so the foot may lie beyond either end. For s
  // (0,0), e (10,0) and p (3,4), u is 30 / 100 = 0.3 and the foot is (3,0). A line of no length
  // returns s.
  const double u = ((p.x - s.x) * dx + (p.y - s.y) * dy) / dd;
  return CAcGePoint2d(s.x + u * dx, s.y + u * dy);
}

// The unit normal to the left of s-e, turned to the side of p: +1 or -1 times it, or 0 when p
// lies on the line (within the point tolerance of the cross product).
bool SideNormal(const CAcGePoint2d& s, const CAcGePoint2d& e, const CAcGePoint2d& p, CAcGeVector2d& n) {
  const double dx = e.x - s.x, dy = e.y - s.y, len = std::sqrt(dx * dx + dy * dy);
  // The cross product is the line's length times the distance of p, and its sign tells the side.
  // For s (0,0), e (10,0) and p (3,4) it is 40, so the normal is (0,1); below the line it would be
  // (0,-1).
  const double cross = dx * (p.y - s.y) - dy * (p.x - s.x);
  if (std::fabs(cross) < AcGePointTol() || len <= 0) return false;
  const double side = cross > 0 ? 1.0 : -1.0;
  n = CAcGeVector2d(-dy / len * side, dx / len * side);
  return true;
}

}  // namespace

// ---- TCIRCLE ----

CNcCmdTCircle::CNcCmdTCircle(CNcDoc* pDocument, CNcCommandView* pView) : CNcDrawCommand(pDocument, pView) {
  trackFlag = 0;
  step = 0;
  firstDraw = 1;
  ShowPrompt(NcText::TCircleFirst);
}

CNcCmdTCircle::~CNcCmdTCircle() {
  // The picked entities are not owned here, only highlighted. Clearing the mark in the destructor
  // covers both a finished and a cancelled command.
  if (firstEntity) firstEntity->SetHighlight(0);
  if (secondEntity) secondEntity->SetHighlight(0);
}

void CNcCmdTCircle::Draw(CDC* pDC) {
  if (step == 2 && solutionValid) RedrawRubber(pDC);
  if (CNcViewport* vp = view->Viewport()) {
    if (firstEntity) firstEntity->Draw(vp);
    if (secondEntity) secondEntity->Draw(vp);
  }
}

void CNcCmdTCircle::DrawRubber(CDC* pDC) {
  if (!pDC) return;
  int oldRop = pDC->SetROP2(R2_NOT);
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  if (!firstDraw) {
    // The old circle is erased from its stored pixel centre and radius, because centerPoint and
    // radius already hold the new solution and inverting must hit exactly the same pixels.
    pDC->Ellipse(drawnPixel[0] - drawnPixel[2], drawnPixel[1] - drawnPixel[2], drawnPixel[0] + drawnPixel[2],
                 drawnPixel[1] + drawnPixel[2]);
  }
  POINT c = WorldToView(centerPoint);
  int r = LengthToPixels(radius);
  pDC->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
  drawnPixel[0] = c.x, drawnPixel[1] = c.y, drawnPixel[2] = r;
  firstDraw = 0;
  if (oldBrush) pDC->SelectObject(oldBrush);
  pDC->SetROP2(oldRop);
}

void CNcCmdTCircle::OnLButtonDown(UINT, int x, int y) {
  POINT pixel{x, y};
  const CAcGePoint2d point = ViewToWorld(pixel);
  if (step == 2) {
    referencePoint = point;
    Solve();
    // A click without a solution leaves the step open, so the user can try another place.
    if (solutionValid) OnDone();  // deletes this object
    return;
  }
  // Steps 3 to 5 wait for a typed answer, and clicks have no meaning there.
  if (step > 1) return;
  CAcDbSelectionSet picked;
  if (!PickAtPoint(point, picked)) return;
  CAcDbEntity* e = picked.GetAt(0);
  const bool isLine = dynamic_cast<CAcDbLine*>(e) != nullptr;
  const bool isArc = dynamic_cast<CAcDbArc*>(e) != nullptr;
  const bool isCircle = dynamic_cast<CAcDbCircle*>(e) != nullptr;
  if (step == 0) {
    if (!isLine && !isArc) return;
    firstEntity = e;
    e->SetHighlight(1);
    step = 1;
    ShowPrompt(NcText::TCircleSecond);
  } else {
    if (!isLine && !isArc && !isCircle) return;
    secondEntity = e;
    e->SetHighlight(1);
    // The second pick also serves as the first reference point, so a radius typed before any mouse
    // move still has a position to choose a solution by.
    referencePoint = point;
    const bool firstLine = dynamic_cast<CAcDbLine*>(firstEntity) != nullptr;
    // The pair of entities decides the questions: two lines need none, a line and an arc need one,
    // and two arcs need one for each arc.
    if (firstLine && isLine) {
      step = 2;
      ShowPrompt(NcText::TCircleRadius);
    } else if (firstLine || isLine) {
      step = 3;
      ShowPrompt(NcText::TCircleType);
    } else {
      step = 4;
      ShowPrompt(NcText::TCircleTypeFirst);
    }
  }
  view->InvalidateView();
}

void CNcCmdTCircle::OnMouseMove(UINT, int x, int y) {
  if (step != 2) return;
  POINT pixel{x, y};
  referencePoint = ViewToWorld(pixel);
  Solve();
  UpdateRubber();
}

int CNcCmdTCircle::OnCommandText(CString text) {
  if (step >= 3 && step <= 5) {
    int yes = 1;  // an empty answer takes the prompt's default, Y
    // An answer that is neither yes nor no is ignored, and the same question stays open.
    if (!text.IsEmpty() && !ParseYesNo(text, yes)) return 1;
    if (step == 3) {
      lineArcInside = yes;
      step = 2;
    } else if (step == 4) {
      firstArcInside = yes;
      step = 5;
    } else {
      secondArcInside = yes;
      step = 2;
    }
    // Steps 3 and 5 lead to the radius; step 4 leads to the question about the second arc.
    ShowPrompt(step == 2 ? NcText::TCircleRadius : NcText::TCircleTypeSecond);
    return 1;
  }
  if (step != 2) return 1;
  double value = 0;
  if (!ParseNumber(text, value) || value < AcGePointTol()) return 1;
  radius = value;
  // From now on the solvers keep this radius. If no solution exists at the current reference
  // point, mouse moves then only choose the position, and a click can still finish the circle.
  radiusGiven = 1;
  Solve();
  if (solutionValid) OnDone();  // deletes this object
  else ShowPrompt(NcText::TCircleRadius);
  return 1;
}

// Picks the solver by the types of the two entities. SolveLineArc expects the line first, so the
// arguments are swapped when the line was picked second.
int CNcCmdTCircle::Solve() {
  const bool firstLine = dynamic_cast<CAcDbLine*>(firstEntity) != nullptr;
  const bool secondLine = dynamic_cast<CAcDbLine*>(secondEntity) != nullptr;
  if (!firstEntity || !secondEntity) solutionValid = 0;
  else if (firstLine && secondLine) solutionValid = SolveLineLine();
  else if (firstLine) solutionValid = SolveLineArc(firstEntity, secondEntity);
  else if (secondLine) solutionValid = SolveLineArc(secondEntity, firstEntity);
  else solutionValid = SolveArcArc();
  return solutionValid;
}

// Chooses between up to two possible centres the one closer to the reference point; on a tie the
// first wins. The arrays are filled by the intersection call in the argument list, which is
// complete before this body reads them. Without a solution centerPoint is left unchanged.
int CNcCmdTCircle::TakeNearest(const double xs[2], const double ys[2], int n) {
  if (n <= 0) return 0;
  int best = 0;
  if (n > 1 && referencePoint.DistanceTo(CAcGePoint2d(xs[1], ys[1])) <
                   referencePoint.DistanceTo(CAcGePoint2d(xs[0], ys[0])))
    best = 1;
  centerPoint = CAcGePoint2d(xs[best], ys[best]);
  return 1;
}

int CNcCmdTCircle::SolveLineLine() {
  auto* l1 = static_cast<CAcDbLine*>(firstEntity);
  auto* l2 = static_cast<CAcDbLine*>(secondEntity);
  CAcGeLine2d g1(l1->GetStart(), l1->GetEnd()), g2(l2->GetStart(), l2->GetEnd());
  CAcGePoint2d p;
  // Parallel lines have no crossing point, and the construction below measures everything from it.
  if (Intersect_LineLineEx(g1, g2, p, AcGeDocTolerance()) == kLineLineParallel) return 0;
  const double a1 = (l1->GetEnd() - l1->GetStart()).Angle(), a2 = (l2->GetEnd() - l2->GetStart()).Angle();
  double phi = std::fabs(a2 - a1);
  // The difference is folded to at most pi: directions of 10° and 350° differ by 340°, which
  // becomes 20°.
  if (phi > kAcGePi) phi = kAcGe2Pi - phi;
  const double theta = phi / 2;
  if (theta < AcGeDocTolerance().m_doAngleTol) return 0;
  const double beta = (a1 + a2) / 2;
  // Two crossing lines form four sectors whose half angles alternate between theta and 90° -
  // theta; dir holds the bisector of each.
  const double half[4] = {theta, kAcGePi / 2 - theta, theta, kAcGePi / 2 - theta};
  double dir[4];
  for (int i = 0; i < 4; ++i) {
    dir[i] = beta + i * kAcGePi / 2;
    if (dir[i] > kAcGe2Pi) dir[i] -= kAcGe2Pi;
  }
  const double e = (referencePoint - p).Angle(), d = referencePoint.DistanceTo(p);
  // The fourth sector needs no test: if the other three do not match, it is the one left, which
  // also catches rounding at the borders. The acos of the cosine folds an angle difference to 0 to
  // pi.
  int sector = 3;
  for (int i = 0; i < 3; ++i)
    if (std::acos(std::cos(std::fabs(e - dir[i]))) <= half[i]) {
      sector = i;
      break;
    }
  // A free radius puts the centre as far from the crossing point as the reference point. With
  // lines at 0° and 90° and a reference at (3,1), sector 0 has bisector 45°, d is 3.16, the radius
  // 2.24 and the centre (2.24,2.24).
  if (!radiusGiven) radius = d * std::sin(half[sector]);
  const double dist = radius / std::sin(half[sector]);
  centerPoint = CAcGePoint2d(p.x + dist * std::cos(dir[sector]), p.y + dist * std::sin(dir[sector]));
  return 1;
}

// The centre must lie at the new radius from the line and at a matching distance from the arc's
// centre. The line is therefore shifted by the radius towards the reference point and intersected
// with a circle around the arc's centre.
int CNcCmdTCircle::SolveLineArc(CAcDbEntity* lineEntity, CAcDbEntity* arcEntity) {
  auto* line = static_cast<CAcDbLine*>(lineEntity);
  CAcGeArc2d arc;
  if (!ArcOf(arcEntity, arc)) return 0;
  const CAcGePoint2d c = arc.Center(), s = line->GetStart(), e = line->GetEnd();
  const double r = arc.GetRadius();
  const CAcGePoint2d f = Foot(s, e, referencePoint);
  double xs[2], ys[2];
  CAcGeVector2d shift;
  if (lineArcInside && referencePoint.DistanceTo(c) < r) {
    // The new circle inside the arc's circle.
    CAcGeVector2d n;
    if (!SideNormal(s, e, referencePoint, n)) return 0;
    // The radius is capped at that of the arc, so the distance r - radius between the centres
    // cannot become negative.
    if (!radiusGiven) radius = std::min(referencePoint.DistanceTo(f), r);
    shift = CAcGeVector2d(n.x * radius, n.y * radius);
    return TakeNearest(xs, ys, Intersect_LineCircle(c.x, c.y, r - radius, s.x + shift.x, s.y + shift.y, e.x + shift.x,
                                                    e.y + shift.y, xs, ys));
  }
  if (!radiusGiven) {
    radius = referencePoint.DistanceTo(f);
    // With a free radius the shift runs from the foot to the reference point, so the shifted line
    // passes through the reference point itself.
    shift = referencePoint - f;
  } else {
    CAcGeVector2d n;
    if (!SideNormal(s, e, referencePoint, n)) return 0;
    shift = CAcGeVector2d(n.x * radius, n.y * radius);
  }
  // Here the new circle either encloses the arc's circle or touches it from outside: with r 5 and
  // radius 8 the centres lie 3 or 13 apart.
  const double around = lineArcInside ? radius - r : r + radius;
  return TakeNearest(xs, ys, Intersect_LineCircle(c.x, c.y, around, s.x + shift.x, s.y + shift.y, e.x + shift.x,
                                                  e.y + shift.y, xs, ys));
}

int CNcCmdTCircle::SolveArcArc() {
  CAcGeArc2d a1, a2;
  if (!ArcOf(firstEntity, a1) || !ArcOf(secondEntity, a2)) return 0;
  const CAcGePoint2d c1 = a1.Center(), c2 = a2.Center();
  const double r1 = a1.GetRadius(), r2 = a2.GetRadius(), d = c1.DistanceTo(c2);
  if (!radiusGiven) {
    radius = referencePoint.DistanceTo(Foot(c1, c2, referencePoint));
    // The smallest radius at which the two circles of possible centres still meet. For d 10, r1 2
    // and r2 3 it is 2.5 with both outside and 7.5 with both inside; at 7.5 the distances are 5.5
    // and 4.5, which just add up to d. A typed radius is not raised, so it may have no solution.
    double least;
    if (firstArcInside && secondArcInside) least = (d + r1 + r2) / 2;
    else if (firstArcInside) least = std::max(r1, (d + r1 - r2) / 2);
    else if (secondArcInside) least = std::max(r2, (d + r2 - r1) / 2);
    else least = (d - r1 - r2) / 2;
    radius = std::max(radius, least);
  }
  const double d1 = firstArcInside ? radius - r1 : radius + r1;
  const double d2 = secondArcInside ? radius - r2 : radius + r2;
  double xs[2], ys[2];
  return TakeNearest(xs, ys, Intersect_CircleCircle(c1.x, c1.y, d1, c2.x, c2.y, d2, xs, ys));
}

int CNcCmdTCircle::OnDone() {
  // The result goes into a record built here instead of through AddNew, so it has to be committed
  // before the call that deletes this object.
  Commit();
  step = 0;
  return CNcCommand::OnDone();  // deletes this object
}

void CNcCmdTCircle::Commit() {
  auto* record = new CNcUndoRecord(document, view);
  // The halves keep the entity's default colour.
  record->AddCreated(new CAcDbArc(centerPoint, radius, 0.0, kAcGePi, 0));
  record->AddCreated(new CAcDbArc(centerPoint, radius, kAcGePi, kAcGe2Pi, 0));
  // Redo carries out the insertion; adding the record to the undo manager afterwards only makes it
  // reversible and passes on ownership. Without a manager the record is deleted here.
  record->Redo();
  if (CNcUndoManager* undo = view->UndoManager()) undo->Add(record);
  else delete record;
}

// ---- TLINE ----

CNcCmdTLine::CNcCmdTLine(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcDrawCommand(pDocument, pView), tangentLine(new CAcDbLine()) {
  trackFlag = 0;
  step = 1;
  ShowPrompt(NcText::TLineFirst);
}

// The line belongs to the command until AddNew takes it. The pointer is null after that, and
// deleting null does nothing.
CNcCmdTLine::~CNcCmdTLine() { delete tangentLine; }

int CNcCmdTLine::PickArc(const POINT& pixel, CAcGeArc2d& arc, CAcGePoint2d& at) {
  // The point is written even when nothing suitable is picked, so callers must go by the return
  // value.
  at = ViewToWorld(pixel);
  CAcDbSelectionSet picked;
  if (!PickAtPoint(at, picked)) return 0;
  return ArcOf(picked.GetAt(0), arc) ? 1 : 0;
}

void CNcCmdTLine::Draw(CDC* pDC) {
  if (step != 2 || !pDC) return;
  // Red marks a valid tangent, drawn with its line and a small inner ring; otherwise only the
  // white outer ring marks the first pick.
  CPen pen(PS_SOLID, 1, lineValid ? RGB(255, 0, 0) : RGB(255, 255, 255));
  CPen* oldPen = pDC->SelectObject(&pen);
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  const int x = firstPickPixel.x, y = firstPickPixel.y;
  if (lineValid) {
    pDC->MoveTo(startPixel);
    pDC->LineTo(endPixel);
    // GDI leaves out the right and bottom edges of the box, so -1 and +2 centre the ring on the
    // pixel.
    pDC->Ellipse(x - 1, y - 1, x + 2, y + 2);
  }
  pDC->Ellipse(x - 3, y - 3, x + 4, y + 4);
  if (oldBrush) pDC->SelectObject(oldBrush);
  // The old pen must be back in the device context before the local pen is destroyed at the end of
  // the method.
  pDC->SelectObject(oldPen);
}

void CNcCmdTLine::OnMouseMove(UINT, int x, int y) {
  if (step != 2) return;
  // ComputeTangent only ever sets this flag, so it is cleared first; otherwise a failed pick would
  // leave the earlier tangent valid.
  lineValid = 0;
  POINT pixel{x, y};
  if (PickArc(pixel, secondArc, secondPick)) ComputeTangent();
  view->InvalidateView();
}

void CNcCmdTLine::OnLButtonDown(UINT nFlags, int x, int y) {
  POINT pixel{x, y};
  if (step == 1) {
    if (!PickArc(pixel, firstArc, firstPick)) return;
    firstPickPixel = pixel;
    step = 2;
    ShowPrompt(NcText::TLineSecond);
    view->SetCursorMode(10);
    return;
  }
  // Runs the tracking for the clicked pixel, so the stored line matches the click even if no mouse
  // move came before it.
  OnMouseMove(nFlags, x, y);
  if (!lineValid) {
    ShowPrompt(NcText::TLineSecond);
    return;
  }
  AddNew(tangentLine);
  tangentLine = nullptr;
  OnDone();  // deletes this object
}

int CNcCmdTLine::ComputeTangent() {
  const CAcGePoint2d c1 = firstArc.Center(), c2 = secondArc.Center();
  const double r1 = firstArc.GetRadius(), r2 = secondArc.GetRadius();
  const double dx = c1.x - c2.x, dy = c1.y - c2.y, d = std::sqrt(dx * dx + dy * dy);
  if (d < AcGePointTol()) return 0;
  // With psi measured this way, the condition that the line is perpendicular to both radii becomes
  // sin(t + psi) = k, where t is the direction from the first centre to its contact point.
  const double psi = std::atan2(dx, dy);
  const CAcGeVector2d axis = c2 - c1;
  // The sign tells whether both picks lie on the same side of the line through the centres. The
  // same side gives an outer tangent; opposite sides, or a pick on that line, give an inner one
  // that crosses it.
  const double s = CrossProduct(axis, secondPick - c1) * CrossProduct(axis, firstPick - c1);
  const bool inner = s <= 0;
  const double k = inner ? -(r1 + r2) / d : (r2 - r1) / d;
  // No such tangent exists, for instance an inner one when the circles overlap.
  if (std::fabs(k) > 1) return 0;
  // The sine has two solutions, which are mirror images about the line of centres. For centres
  // (0,0) and (10,0) with radii 2, the outer case has k 0 and psi -pi/2, so t is pi/2 or 3pi/2 and
  // the lines run at y 2 and y -2.
  const double candidates[2] = {Wrap2Pi(std::asin(k) - psi), Wrap2Pi(kAcGePi - std::asin(k) - psi)};
  // Starting from the search distance also sets a limit: a tangent whose contact points lie too
  // far from the picks in total is not accepted.
  double best = AcGeDocTolerance().m_doSearchDistance;
  for (double t : candidates) {
    const CAcGePoint2d t1(c1.x + r1 * std::cos(t), c1.y + r1 * std::sin(t));
    // An inner tangent touches the second circle on the opposite side, half a turn away.
    const double t2a = inner ? t + kAcGePi : t;
    const CAcGePoint2d t2(c2.x + r2 * std::cos(t2a), c2.y + r2 * std::sin(t2a));
    const double cost = secondPick.DistanceTo(t2) + firstPick.DistanceTo(t1);
    if (cost < best) {
      best = cost;
      tangentLine->SetStartPoint(t1);
      tangentLine->SetEndPoint(t2);
      lineValid = 1;
    }
  }
  if (lineValid) {
    // The pixel ends are stored for Draw, which works in view coordinates.
    startPixel = WorldToView(tangentLine->GetStart());
    endPixel = WorldToView(tangentLine->GetEnd());
  }
  return lineValid;
}
