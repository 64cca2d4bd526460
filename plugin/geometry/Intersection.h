// Intersections of lines, arcs and bare circles. Result codes: 0 none, 1 one point (in P1),
// 2 two points, 10000 the carriers coincide. Every result point is cleared to (0, 0) first.
#pragma once
#include "platform/cad/AcGe2d.h"

class CGeEnt2d;

enum : int { GE_INTERSECT_SAME_CARRIER = 10000 };

int Intersection_LineLine_Ent(AcGePoint2d& p, CGeEnt2d* line1, CGeEnt2d* line2);
int Intersection_LineSegLineSeg(AcGePoint2d& p, CGeEnt2d* line1, CGeEnt2d* line2);
// Circle with the line A·x + B·y + C = 0.
int Intersection_CircleLineABC(AcGePoint2d& p1, AcGePoint2d& p2, const AcGePoint2d& center, double radius,
                               double a, double b, double c);
int Intersection_CircleLine(AcGePoint2d& p1, AcGePoint2d& p2, const AcGePoint2d& center, double radius,
                            CGeEnt2d* line);
int Intersection_CircleLineSeg(AcGePoint2d& p1, AcGePoint2d& p2, const AcGePoint2d& center, double radius,
                               CGeEnt2d* line);
int Intersection_CircleCircle(AcGePoint2d& p1, AcGePoint2d& p2, const AcGePoint2d& center1, double radius1,
                              const AcGePoint2d& center2, double radius2);
int Intersection_CircleArc(AcGePoint2d& p1, AcGePoint2d& p2, const AcGePoint2d& center, double radius,
                           CGeEnt2d* arc);
int Intersection_ArcLine(AcGePoint2d& p1, AcGePoint2d& p2, CGeEnt2d* arc, CGeEnt2d* line);
int Intersection_ArcLineSeg(AcGePoint2d& p1, AcGePoint2d& p2, CGeEnt2d* arc, CGeEnt2d* line);
int Intersection_ArcArc(AcGePoint2d& p1, AcGePoint2d& p2, CGeEnt2d* arc1, CGeEnt2d* arc2);
