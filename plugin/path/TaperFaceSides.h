// Where each face of a newer taper path of one angle lies from its drawn contour: the side and the
// distance the taper offset moves the contour by to make the lower face and the upper. One rule
// for the builder that offsets the faces and for the check that holds the passes to them.
#pragma once
#include "platform/win/win32.h"

class CAcDbPath4AxisNew;

struct TaperFaceSides {
  int sideBtm = 1, sideTop = 1;  // 1 right of the contour's direction, -1 left, as the offset takes it
  double distBtm = 0, distTop = 0;
};

// The open kind's faces: the face on the picked side (the upper one with baseToTop, else the
// lower) lies on side `right` of the drawn contour, the other on the other side where the base
// level lies between the faces (at baseLevel above the lower face of a plate h high), on the same
// side where it lies outside them; each the tangent of the angle a (radians) times its height from
// the base level away.
TaperFaceSides Calc_TaperSidesOpen(bool baseToTop, int right, double h, double baseLevel, double a);

// The faces of the kinds 1 to 3 (of the positive kind, wider at the lower face, the lower face
// outwards of a contour running clockwise or not, the upper inwards; of the negative kind the other
// way; of the variable kind as the positive, each element's record then moving it) for the angle
// in degrees, a plate h high and the base level baseLevel above its lower face; both faces 0 on
// side 1 for another kind.
TaperFaceSides Calc_TaperSides(INT kind, bool clockwise, bool baseToTop, int right, double h, double baseLevel,
                               double angleDeg);

// The base level of a path above its lower face, as its base level's kind gives it: the lower
// face, the upper, or the level given (the lower face for a kind unknown).
double TaperBaseLevelOf(const CAcDbPath4AxisNew& path);

// The same for a path as it is kept.
TaperFaceSides Calc_TaperSides(const CAcDbPath4AxisNew& path);
