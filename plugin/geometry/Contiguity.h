// Whether planar elements join and continue one another, with the settings' tolerances.
#pragma once
#include "plugin/geometry/GeEntList.h"

// The end of a lies within the contiguity tolerance of the start of b (any kinds).
bool Judge_Contiguous(CGeEnt2d* a, CGeEnt2d* b);
// Two lines that join and continue one another on one straight line.
bool Judge_LinesContinue(CGeEnt2d* l1, CGeEnt2d* l2);
// Two arcs of one circle and one direction joined end to start.
bool Judge_ArcsChained(CGeEnt2d* a, CGeEnt2d* b);
// chained = a-b joined; true when b also closes back onto a (two arcs making one circle).
bool Judge_TwoEntsChained(CGeEnt2d* a, CGeEnt2d* b, bool& chained);
// ab, bc the two joins; true when both hold and c joins a too.
bool Judge_ThreeEntsChained(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2d* c, bool& ab, bool& bc);
// At least two elements, each joined to the next and the last to the first.
bool Judge_EntListChained(CGeEnt2dList& list);
// Exactly three arcs that close into one circle.
bool Judge_EntListThreeChained(CGeEnt2dList& list);
// -1 left of the line's direction, +1 right, 0 on the line.
int Judge_PtSideOfLine(CGeEnt2d* line, double x, double y);
