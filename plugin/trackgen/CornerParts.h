// Pieces shared by the corner solvers: the corner measure (angle and case) and the small edits
// of a line or an arc at a corner.
#pragma once
#include "plugin/trackgen/PathHelper3.h"

namespace trackgen::corner {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPi3 = kPi / 3.0;
constexpr double kPi6 = kPi / 6.0;

enum CornerCase { kOverlap, kOpen, kSharp, kStraight, kReversal };

struct CornerMeasure {
  CornerCase kind;
  double phi;
  AcGePoint2d E, S;
  AcGeVector2d t1, t2;
};

// Classifies the corner from the previous element's end to the following element's start.
CornerMeasure Measure(CGeEnt2d* prev, CGeEnt2d* next, int s);
// Extension of a sharp corner: 2d below pi/6, else 1.5d.
double SharpExt(double phi, double d);
void AddEndCorner(CGeEnt2d* e, const AcGePoint2d& p);
void AddStartCorner(CGeEnt2d* e, const AcGePoint2d& p);
CGeLine2d* AsLine(CGeEnt2d* e);
CGeArc2d* AsArc(CGeEnt2d* e);
double AngleOf(CGeArc2d* arc, const AcGePoint2d& p);
// Points the line from its start at p (new direction and length).
void Redirect(CGeLine2d* line, const AcGePoint2d& p);
// Moves the line's start back by e along its direction; the length grows by e.
void ExtendStart(CGeLine2d* line, double e);
// A line from a to b kept with negated length and reversed direction: its next refresh marks it
// degenerate, so the removal sweep deletes it.
CGeLine2d* ReversedStandIn(const AcGePoint2d& a, const AcGePoint2d& b);
// Intersection count (negative results count as none).
int Intersect(CGeEnt2d* a, CGeEnt2d* b, double* x, double* y);
// Of two points, index 1 when it is strictly nearer to ref, else 0.
int Nearer(const double* x, const double* y, const AcGePoint2d& ref);
// Parameter of a point along a line, on the larger of the direction's components.
double ParamOnLine(CGeLine2d* line, const AcGePoint2d& p);

// A corner between a line and an arc, seen from the corner: when the line comes first its end is
// at the corner and the arc's start; when it follows, its start and the arc's end. The operations
// act on the ends at the corner, so one solver serves both orders.
struct LineArcCorner {
  CGeLine2d* line;
  CGeArc2d* arc;
  bool lineFirst;

  AcGePoint2d LineCorner() const { return lineFirst ? EndPt(line) : line->m_ptStart; }
  AcGePoint2d LineFar() const { return lineFirst ? line->m_ptStart : EndPt(line); }
  AcGePoint2d ArcFar() const { return lineFirst ? EndPt(arc) : StartPt(arc); }
  // Grows the line by e past the corner.
  void ExtendLine(double e) const {
    if (lineFirst) line->m_dLength += e;
    else ExtendStart(line, e);
  }
  void SetLineCorner(const AcGePoint2d& p) const {
    if (lineFirst) line->SetEndPt(p.x, p.y);
    else line->SetStartPt(p.x, p.y);
  }
  // Moves the line's corner end to p, a point on the line: the direction stays.
  void TrimLineTo(const AcGePoint2d& p) const {
    if (lineFirst) {
      line->m_dLength = line->m_ptStart.distanceTo(p);
    } else {
      const double moved = line->m_ptStart.distanceTo(p);
      line->m_ptStart = p;
      line->m_dLength -= moved;
    }
  }
  // Rebuilds the line from its far end to p at the corner (new direction and length).
  void PointLineAt(const AcGePoint2d& p) const {
    if (lineFirst) {
      Redirect(line, p);
      return;
    }
    SetLine(line, p, EndPt(line));
  }
  void SetArcCorner(const AcGePoint2d& p) const {
    if (lineFirst) arc->SetStartAngle(AngleOf(arc, p));
    else arc->SetEndAngle(AngleOf(arc, p));
  }
  void AddArcCorner(const AcGePoint2d& p) const {
    if (lineFirst) AddStartCorner(arc, p);
    else AddEndCorner(arc, p);
  }
  void AddLineCorner(const AcGePoint2d& p) const {
    if (lineFirst) AddEndCorner(line, p);
    else AddStartCorner(line, p);
  }
};


}  // namespace trackgen::corner
