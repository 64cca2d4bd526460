// Moves a contour sideways by the wire compensation and repairs every corner between
// neighbouring elements so that the result is again one continuous chain.
#pragma once
#include "plugin/legacy/Entity.h"

class CEntArc2d;
class CEntLine2d;
class CEntPline2d;

class CEntContourOffset {
 public:
  CEntContourOffset() = default;

  void Init(double offset, int side, double sharpAngleDeg, bool closed);
  void SetFilletFactor(double factor) { m_doFilletFactor = factor; }
  // Offsets a polyline (with its corners), a line or an arc; other kinds and null are left alone.
  void Process(CEntity* ent);

  // Step 1: each element on its own.
  static void OffsetPoint(CPoint2d& pt, const CVector2d& v, int side, double dist);
  static void OffsetLine(CEntLine2d& line, int side, double dist);
  static void OffsetArc(CEntArc2d& arc, int side, double dist);
  void OffsetPolyline(CEntPline2d& pline, int side, double dist, bool closed);
  // Step 2: the corners, pair by pair in the order of travel.
  void TreatCorners(CEntPline2d& pline, int side, bool closed);
  // Unsigned turn in [0, pi] from the previous element's end to the next one's start.
  static double GetTurnAngle(CEntity* prev, CEntity* next);
  bool IsSharpCorner(CEntity* prev, CEntity* next, int side) const;
  static bool IsArcCollapsing(const CEntArc2d& arc, double dist, int side);

  // Ordinary joins: trim, extend or bridge P's end and N's start to a common point.
  void JoinLineLine(CEntList& tmp, CEntLine2d& p, CEntLine2d& n);
  void JoinLineArc(CEntList& tmp, CEntLine2d& p, CEntArc2d& n);
  void JoinArcLine(CEntList& tmp, CEntArc2d& p, CEntLine2d& n);
  void JoinArcArc(CEntList& tmp, CEntArc2d& p, CEntArc2d& n);
  // Sharp joins: close a corner that turns back, offset on its outside, with a fillet.
  void JoinSharpLineLine(CEntList& tmp, CEntLine2d& p, CEntLine2d& n);
  void JoinSharpLineArc(CEntList& tmp, CEntLine2d& p, CEntArc2d& n);
  void JoinSharpArcLine(CEntList& tmp, CEntArc2d& p, CEntLine2d& n);
  void JoinSharpArcArc(CEntList& tmp, CEntArc2d& p, CEntArc2d& n);

  double m_doOffset = 0.2;
  int m_nSide = -1;  // -1 left of the direction of travel, anything else right
  double m_doSharpAngle = 160.0;
  bool m_bClosed = true;
  double m_doFilletFactor = 3.0;

 private:
  // One corner: the join its kinds and sharpness call for.
  void JoinCorner(CEntList& tmp, CEntity* prev, CEntity* cur, int side);
  // The sharp joins' common construction.
  struct Fillet;
  Fillet SharpFillet(const CVector2d& d1, const CVector2d& d2, const CPoint2d& pEnd, const CPoint2d& nStart,
                     CEntLine2d& g1, CEntLine2d& g2) const;
  // Ends of P and N within 0.0005: both moved to their midpoint.
  static bool CloseSmallGap(CEntity* p, CEntity* n);
};
