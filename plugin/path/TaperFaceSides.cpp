/*
 * Turns a taper's angle, plate height and base level into an offset side and distance for the
 * lower and the upper face. The overload for a stored path resolves the base level first and hands
 * the settings to the overload on plain values. That one works out three kinds itself and passes
 * the open kind on with the angle in radians.
 */
#include "plugin/path/TaperFaceSides.h"

#include <cmath>

#include "plugin/path/AcDbPath4AxisNew.h"

TaperFaceSides Calc_TaperSidesOpen(bool baseToTop, int right, double h, double baseLevel, double a) {
  TaperFaceSides f;
  const bool outside = baseLevel < 0.0 || baseLevel > h;
  if (!baseToTop) {
    f.sideBtm = right;
    f.sideTop = outside ? f.sideBtm : -f.sideBtm;
  } else {
    f.sideTop = right;
    f.sideBtm = outside ? f.sideTop : -f.sideTop;
  }
  const double t = std::tan(a);
  // With h = 40, a base level of -10 gives the heights 10 and 50, and one of 50 gives 50 and 10.
  if (baseLevel < 0.0) {
    f.distBtm = t * std::fabs(baseLevel);
    f.distTop = t * (std::fabs(baseLevel) + h);
  } else if (baseLevel > h) {
    f.distBtm = t * baseLevel;
    f.distTop = t * (baseLevel - h);
  } else {
    f.distBtm = t * baseLevel;
    f.distTop = t * (h - baseLevel);
  }
  return f;
}

// Only the open kind reads baseToTop and right; only the other three tapers read clockwise.
TaperFaceSides Calc_TaperSides(INT kind, bool clockwise, bool baseToTop, int right, double h, double baseLevel,
                               double angleDeg) {
  constexpr double kPi = 3.14159265358979323846;
  const double a = std::fabs(angleDeg) * kPi / 180.0;
  TaperFaceSides f;
  switch (kind) {
    case kTaperPositive:
    case kTaperNegative:
    case kTaperVariable: {
      f.distBtm = std::tan(a) * baseLevel;
      f.distTop = std::tan(a) * (h - baseLevel);
      // A positive taper widens downwards: the lower face goes outwards, the upper inwards.
      const int outward = clockwise ? -1 : 1;
      f.sideBtm = kind == kTaperNegative ? -outward : outward;
      f.sideTop = -f.sideBtm;
      // A base level outside the plate makes one distance negative, which is turned into a
      // positive distance on the opposite side. With h = 40, base level 50 and 45 degrees, distTop
      // comes to -10, so the upper face moves by 10 to the same side as the lower.
      if (f.distBtm < 0) {
        f.distBtm = -f.distBtm;
        f.sideBtm = -f.sideBtm;
      }
      if (f.distTop < 0) {
        f.distTop = -f.distTop;
        f.sideTop = -f.sideTop;
      }
      break;
    }
    case kTaperOpen:
      f = Calc_TaperSidesOpen(baseToTop, right, h, baseLevel, a);
      break;
    default:
      break;
  }
  return f;
}

double TaperBaseLevelOf(const CAcDbPath4AxisNew& path) {
  switch (path.m_nBaseLevelType) {
    case 1:
      return path.m_zd_doh;
    case 2:
      return path.m_doBaseLevel_ToBottom;
    default:
      return 0.0;
  }
}

TaperFaceSides Calc_TaperSides(const CAcDbPath4AxisNew& path) {
  return Calc_TaperSides(path.m_nTaperType, path.m_bClockWise, path.m_bSelect_BaseToTop, path.m_nRight_BaseToAnother,
                         path.m_zd_doh, TaperBaseLevelOf(path), path.m_zd_doAngle);
}
