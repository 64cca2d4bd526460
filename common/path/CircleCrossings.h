// Where a line meets a circle, and where two circles meet: the corners of pieces moved into or
// out of a part, a line square to itself and an arc by its radius.
#pragma once

namespace passclear {

struct CrossingPoint {
  double x, y;
};

// The points where the line through (ax, ay) along the unit (ux, uy) meets the circle about
// (cx, cy) of radius r, nearer the line's way back first. A line that misses the circle by no
// more than touch counts as touching it (touch <= 0: only lines that meet it). How many: 0 or 2.
int LineCircleCrossings(double ax, double ay, double ux, double uy, double cx, double cy, double r, double touch,
                        CrossingPoint at[2]);

// The points where the circles about (c1x, c1y) of radius r1 and (c2x, c2y) of radius r2 meet,
// the one left of the way from the first centre to the second first. Circles that miss touching
// by no more than touch count as touching (touch <= 0: only circles that meet). How many: 0 or 2.
int CircleCircleCrossings(double c1x, double c1y, double r1, double c2x, double c2y, double r2, double touch,
                          CrossingPoint at[2]);

}  // namespace passclear
