// Where a check names a place of the drawing and the part's width there: the point of the drawn
// contour nearest a point of the pass, and the width of the part at a place of the contour on the
// wire's side, so that both programs tell the user the same figure.
#pragma once
#include <vector>

#include "common/path/PassClearance.h"

namespace passclear {

// The point of the pieces nearest to (x, y), and its distance (infinity without pieces).
double NearestOnAll(const std::vector<Piece>& pieces, double x, double y, double& nx, double& ny);

// Whether (x, y) lies inside the closed contour (by the crossings of a ray to the right; arcs as
// fine chords).
bool InsideContour(const std::vector<Piece>& contour, double x, double y);

// Whether (x, y) lies inside the closed ring of straight pieces by a nonzero winding number: a
// ring that runs over itself holds all it winds round.
bool InsideByWinding(const std::vector<Piece>& ring, double x, double y);

// Twice the signed area a closed run of pieces holds (counter-clockwise positive).
double Area2(const std::vector<Piece>& pieces);

// The width of the part at (x, y), a place of the drawn contour, for the wire at compensation d on
// side sideSign (1 right, -1 left, along the contour): the diameter of the widest circle on the
// wire's side that holds no point of the contour and touches it at the place (at a corner of the
// part that juts into the wire's side, the narrowest of those touching it there: the width of a
// neck beginning at the corner), at most 4d. At a corner of the wire's side (the corner of a hole)
// the widest empty circle with its centre within 2d of the place; 0 when none is found.
double PartWidthAt(const std::vector<Piece>& contour, bool closed, int sideSign, double x, double y, double d);

// The same where near holds the indices of the contour's pieces (in any order, repeated or not)
// among which are all those within 4d of (x, y): the cost follows them, not the contour.
double PartWidthAt(const std::vector<Piece>& contour, bool closed, int sideSign, double x, double y, double d,
                   std::vector<int>& near);

}  // namespace passclear
