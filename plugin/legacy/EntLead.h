// The special lead shapes: teardrop, semicircle, bullet and bell. Each builds a lead-in (from
// the start of the wire to the entry point) and a lead-out (back again) as new lines and arcs
// appended to the caller's lists; every shape meets the contour tangentially at the entry point.
// Build returns false, appending nothing, when the shape cannot be made.
#pragma once
#include "plugin/legacy/Entity.h"

class CEntArc2d;

// What the four shapes share: threading point, entry point, contour direction, arc radius.
class CEntLeadBase {
 public:
  CPoint2d m_ptThread;
  CPoint2d m_ptEntry;
  CVector2d m_vtDir;
  double m_doRadius = 0.0;

 protected:
  void InitBase(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir);
  // Arc direction code for a shape on the left (3) or right (2) of the contour direction.
  static int ArcDir(bool left);
  static void AddLine(CEntList& list, const CPoint2d& from, const CPoint2d& to);
  static CEntArc2d* AddArc(CEntList& list, int dir, const CPoint2d& center, double radius, const CPoint2d& from,
                           const CPoint2d& to);
};

// Bullet, semicircle and bell: the threading point is projected onto the contour's normal at
// the entry point and then moved out along it; the arcs turn counter-clockwise when the
// threading point lies left of the contour direction, clockwise otherwise.
class CEntLeadProjected : public CEntLeadBase {
 public:
  double m_doLength = 0.0;
  CVector2d m_vtSide;  // from the entry point towards the projected threading point

  virtual ~CEntLeadProjected() = default;
  void Prepare() { Project(Reach()); }
  bool IsLeft() const { return m_vtDir.CrossSign(m_vtSide) == -1; }
  virtual bool Build(CEntList& leadIn, CEntList& leadOut);
  void BuildLeft(CEntList& leadIn, CEntList& leadOut) { BuildSide(leadIn, leadOut, ArcDir(true)); }
  void BuildRight(CEntList& leadIn, CEntList& leadOut) { BuildSide(leadIn, leadOut, ArcDir(false)); }

 protected:
  // Radius and length are kept as absolute values.
  void InitProjected(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir,
                     double length);
  // How far from the entry point the wire starts.
  virtual double Reach() const = 0;
  virtual void BuildSide(CEntList& leadIn, CEntList& leadOut, int dir) = 0;
  // Projects the threading point and moves it to the entry point + reach along the side.
  void Project(double reach);
  CVector2d SideUnit() const { return m_vtSide.Unit(); }
  CVector2d DirUnit() const { return m_vtDir.Unit(); }
};

// Two sides of length L, a back of width 2r and a half circle at the contour; the wire starts
// and ends at the back's far corner.
class CEntLeadBullet : public CEntLeadProjected {
 public:
  CEntLeadBullet() = default;
  CEntLeadBullet(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir, double length) {
    Init(thread, entry, radius, dir, length);
  }
  void Init(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir, double length) {
    InitProjected(thread, entry, radius, dir, length);
  }

 protected:
  double Reach() const override { return m_doLength; }
  void BuildSide(CEntList& leadIn, CEntList& leadOut, int dir) override;
};

// A full circle split at the far end of its diameter, and a straight stem.
class CEntLeadSemicircle : public CEntLeadProjected {
 public:
  CEntLeadSemicircle() = default;
  CEntLeadSemicircle(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir,
                     double length) {
    Init(thread, entry, radius, dir, length);
  }
  void Init(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir, double length) {
    InitProjected(thread, entry, radius, dir, length);
  }

 protected:
  double Reach() const override { return 2 * m_doRadius + m_doLength; }
  void BuildSide(CEntList& leadIn, CEntList& leadOut, int dir) override;
};

// A stem of length L, two tangents meeting at the apex with the half angle, the circle at the
// contour. Half angles outside (0.01, pi/2 - 0.01) radians are refused.
class CEntLeadBell : public CEntLeadProjected {
 public:
  double m_doHalfAngle = 0.0;  // radians

  CEntLeadBell() = default;
  CEntLeadBell(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir,
               double halfAngleDeg, double length) {
    Init(thread, entry, radius, dir, halfAngleDeg, length);
  }
  void Init(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir, double halfAngleDeg,
            double length);
  bool Build(CEntList& leadIn, CEntList& leadOut) override;

 protected:
  double Reach() const override;
  void BuildSide(CEntList& leadIn, CEntList& leadOut, int dir) override;
};

class CEntLeadTeardrop : public CEntLeadBase {
 public:
  double m_doHalfAngle = 0.0;  // radians
  bool m_bAngleGiven = false;

  CEntLeadTeardrop() = default;
  CEntLeadTeardrop(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir) {
    InitBase(thread, entry, radius, dir);
  }
  CEntLeadTeardrop(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir,
                   double halfAngleDeg) {
    Init(thread, entry, radius, dir, halfAngleDeg);
  }
  void Init(const CPoint2d& thread, const CPoint2d& entry, double radius, const CVector2d& dir, double halfAngleDeg);
  void SetAngle(double halfAngleDeg);
  // Projects the threading point onto the contour's normal at the entry point.
  void Prepare();
  bool IsLeft() const { return m_vtDir.CrossSign(m_ptThread - m_ptEntry) == -1; }
  bool Build(CEntList& leadIn, CEntList& leadOut);
};
