// Internal to the curve toolbox: element parameters (fraction 0..1 of the length from the start)
// and end moves by parameter. Arcs are handled through their angles, so that arcs whose stored
// angles lie beyond a full turn move and measure correctly.
#pragma once
#include "plugin/geometry/GeEnt2d.h"

// The fraction of the element's length from its start to a point on (or projected onto) it.
double EntParamAtPoint(CGeEnt2d* e, double x, double y);
// Moves the element's end to its point at t; the start stays.
void EntMoveEndToParam(CGeEnt2d* e, double t);
// Moves the element's start to its point at t; the end stays.
void EntMoveStartToParam(CGeEnt2d* e, double t);
// Splits the element at t: the element keeps the part before, the returned copy (same id) the
// part after.
CGeEnt2d* EntSplitAtParam(CGeEnt2d* e, double t);
