// When a feature of a part (a slot, the room beside an entry) is as wide as the wire's path, so
// that the wire goes down it touching both sides: one rule for both programs. The controller
// works in whole micrometres, and its offsets of a slot's two walls meet exactly when the slot is
// twice the compensation wide, and cross when it is a micrometre narrower: a width drawn as twice
// the compensation, whatever rounding its coordinates carry, fits; one narrower by a micrometre,
// or by a fraction of one, does not, and the wire goes across the feature's mouth instead.
#pragma once

namespace passclear {

// How much narrower than twice the compensation a feature may be and still fit the wire's path,
// in millimetres: a two-hundredth of a micrometre, far above the rounding of drawn coordinates and of
// the offsets made of them, far below the micrometre of a program word (a width this near twice
// the compensation is written as twice the compensation, but for a wall a hair past the middle
// of its micrometre).
constexpr double kWirePathFit = 5e-6;

// Whether a feature of this width fits the path of a wire at compensation d.
constexpr bool FitsWirePath(double width, double d) { return width >= 2 * d - kWirePathFit; }

}  // namespace passclear
