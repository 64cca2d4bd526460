/*
 * Computes the corner points of the lead shapes from the entry point, the contour direction and
 * the side the threading point lies on, and appends new lines and arcs in order of travel. For the
 * projected shapes, Build runs Prepare, which rewrites m_ptThread and m_vtSide, then hands
 * BuildSide the arc code for that side. The teardrop has its own Build, which uses a given angle
 * or derives one from the threading point's distance. The lists take raw pointers, so their holder
 * must delete the entities.
 */
#include "plugin/legacy/EntLead.h"

#include <cmath>

#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/LegacyConst.h"

// ---- shared ----

void CEntLeadBase::InitBase(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir) {
  m_ptThread = thread;
  m_ptEntry = entry;
  m_doRadius = radius;
  m_vtDir = dir;
}

// With the centre on the left, only a counter-clockwise arc passes the entry point along m_vtDir;
// on the right it takes a clockwise one.
int CEntLeadBase::ArcDir(bool left) { return left ? ARC_CCW : ARC_CW; }

void CEntLeadBase::AddLine(CEntList& list, const CPoint2d& from, const CPoint2d& to) {
  list.AddTail(new CEntLine2d(from, to));
}

CEntArc2d* CEntLeadBase::AddArc(CEntList& list, int dir, const CPoint2d& center, double radius,
                                const CPoint2d& from, const CPoint2d& to) {
  auto* a = new CEntArc2d(center, from, to);
  a->m_nDir = dir;
  a->m_doRadius = radius;
  list.AddTail(a);
  return a;
}

void CEntLeadProjected::InitProjected(const CPoint2d& thread, const CPoint2d& entry, double radius,
                                      const CVector2d& dir, double length) {
  InitBase(thread, entry, std::fabs(radius), dir);
  m_doLength = std::fabs(length);
}

// False, appending nothing, when the threading point lies on the contour's tangent line.
bool CEntLeadProjected::Build(CEntList& leadIn, CEntList& leadOut) {
  // Prepare sets m_vtSide, so the side test has to come after it.
  Prepare();
  if (m_vtDir.CrossSign(m_vtSide) == 0) return false;
  if (IsLeft()) BuildLeft(leadIn, leadOut);
  else BuildRight(leadIn, leadOut);
  return true;
}

// Only the side of the threading point counts; its distance gives way to reach. With entry (0, 0),
// direction (1, 0), threading point (7, 3) and reach 10, the foot is (0, 3) and m_ptThread becomes
// (0, 10).
void CEntLeadProjected::Project(double reach) {
  CEntLine2d normal;
  normal.SetDirectionThrough(m_vtDir.TurnedRight(), m_ptEntry);
  CPoint2d foot;
  normal.GetFoot(m_ptThread, foot);
  m_ptThread = foot;
  m_vtSide = foot - m_ptEntry;
  if (!m_vtSide.IsZero()) m_ptThread = m_ptEntry + SideUnit() * reach;
}

// ---- bullet ----

void CEntLeadBullet::BuildSide(CEntList& leadIn, CEntList& leadOut, int dir) {
  // With entry (0, 0), direction (1, 0), left side, r = 2 and L = 5: q3 is (-2, 2), q2 (2, 2), q5
  // (-2, 7) and q4 (2, 7). The wire runs q5, q3, entry, q2, q4, q5.
  const double r = m_doRadius, L = m_doLength;
  const CVector2d u = SideUnit(), d = DirUnit();
  const CPoint2d c = m_ptEntry + u * r;
  const CPoint2d q2 = c + d * r, q3 = c - d * r;
  const CPoint2d q4 = q2 + u * L, q5 = q3 + u * L;
  AddLine(leadIn, q5, q3);
  AddArc(leadIn, dir, c, r, q3, m_ptEntry);
  AddArc(leadOut, dir, c, r, m_ptEntry, q2);
  AddLine(leadOut, q2, q4);
  AddLine(leadOut, q4, q5);
}

// ---- semicircle ----

void CEntLeadSemicircle::BuildSide(CEntList& leadIn, CEntList& leadOut, int dir) {
  const double r = m_doRadius;
  const CVector2d u = SideUnit();
  const CPoint2d c = m_ptEntry + u * r, q = m_ptEntry + u * (2 * r);
  AddLine(leadIn, m_ptThread, q);
  AddArc(leadIn, dir, c, r, q, m_ptEntry);
  AddArc(leadOut, dir, c, r, m_ptEntry, q);
  AddLine(leadOut, q, m_ptThread);
}

// ---- bell ----

void CEntLeadBell::Init(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir,
                        double halfAngleDeg, double length) {
  InitProjected(thread, entry, radius, dir, length);
  m_doHalfAngle = std::fabs(legacy::DegToRad(halfAngleDeg));
}

double CEntLeadBell::Reach() const { return m_doRadius / std::sin(m_doHalfAngle) + m_doRadius + m_doLength; }

bool CEntLeadBell::Build(CEntList& leadIn, CEntList& leadOut) {
  // Checked before the base Build, because Reach divides by the sine of the angle. The negated
  // form also refuses NaN.
  if (!(m_doHalfAngle > 0.01 && m_doHalfAngle < legacy::kPi / 2 - 0.01)) return false;
  return CEntLeadProjected::Build(leadIn, leadOut);
}

void CEntLeadBell::BuildSide(CEntList& leadIn, CEntList& leadOut, int dir) {
  const double r = m_doRadius, a = m_doHalfAngle;
  const CVector2d u = SideUnit(), d = DirUnit();
  const CPoint2d c = m_ptEntry + u * r;
  // A tangent from the apex touches the circle r*sin(a) beyond the centre and r*cos(a) to either
  // side. For r = 2 and 30 degrees the apex lies 6 from the entry point, and the tangent points
  // lie 3 out and 1.732 sideways.
  const CPoint2d apex = m_ptEntry + u * (r / std::sin(a) + r);
  const CPoint2d m = m_ptEntry + u * (r * std::sin(a) + r);
  const CPoint2d t1 = m - d * (r * std::cos(a)), t2 = m + d * (r * std::cos(a));
  AddLine(leadIn, m_ptThread, apex);
  AddLine(leadIn, apex, t1);
  AddArc(leadIn, dir, c, r, t1, m_ptEntry);
  AddArc(leadOut, dir, c, r, m_ptEntry, t2);
  AddLine(leadOut, t2, apex);
  AddLine(leadOut, apex, m_ptThread);
}

// ---- teardrop: two tangents from the threading point (or the apex of a given angle) ----

void CEntLeadTeardrop::Init(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir,
                            double halfAngleDeg) {
  InitBase(thread, entry, radius, dir);
  SetAngle(halfAngleDeg);
}

void CEntLeadTeardrop::SetAngle(double halfAngleDeg) {
  m_doHalfAngle = legacy::DegToRad(halfAngleDeg);
  m_bAngleGiven = true;
}

void CEntLeadTeardrop::Prepare() {
  CEntLine2d normal;
  normal.SetDirectionThrough(m_vtDir.TurnedRight(), m_ptEntry);
  normal.GetFoot(m_ptThread, m_ptThread);
}

bool CEntLeadTeardrop::Build(CEntList& leadIn, CEntList& leadOut) {
  const CPoint2d p = m_ptEntry;
  const CVector2d w = m_ptThread - p;
  const int side = m_vtDir.CrossSign(w);
  if (side == 0) return false;
  // The unit normal on the threading point's side.
  const CVector2d n = (side == -1 ? m_vtDir.TurnedLeft() : m_vtDir.TurnedRight()).Unit();
  const double r = m_doRadius;
  double alpha = m_doHalfAngle;
  // A given angle fixes the apex, which replaces the threading point; a given angle of zero counts
  // as none.
  if (m_bAngleGiven && alpha != 0.0) {
    m_ptThread = p + n * (r + r / std::fabs(std::sin(alpha)));
  } else {
    Prepare();
    const double e = m_ptThread.DistanceTo(p);
    // Tangents need the threading point outside the circle, so e must exceed the diameter. For r =
    // 2 and e = 6 the centre is 4 away and alpha = atan(2 / sqrt(12)), or 30 degrees.
    if (2 * r >= e) return false;
    alpha = std::atan(r / std::sqrt((e - r) * (e - r) - r * r));
    m_doHalfAngle = alpha;
  }
  const CVector2d d = m_vtDir.Unit();
  const CPoint2d c = p + n * r;
  const CPoint2d m = p + n * (r + r * std::fabs(std::sin(alpha)));
  const CPoint2d t1 = m - d * (r * std::fabs(std::cos(alpha))), t2 = m + d * (r * std::fabs(std::cos(alpha)));
  const int dir = ArcDir(side == -1);
  AddLine(leadIn, m_ptThread, t1);
  AddArc(leadIn, dir, c, r, t1, p)->CalcAngles();
  AddArc(leadOut, dir, c, r, p, t2)->CalcAngles();
  AddLine(leadOut, t2, m_ptThread);
  return true;
}
