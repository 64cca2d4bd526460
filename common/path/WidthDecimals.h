// The decimals the clearance messages show a feature's width and the wire path's need with: three,
// as every other length in them, unless the two read the same there; then as many more as make
// them read apart, so that a width short of the need by a fraction of a micrometre never reads as
// if it were enough.
#pragma once

namespace passclear {

// The fewest decimals from three up to six at which width and need print differently ("%.*f");
// three when they print the same at all of these (equal, or apart by under half a millionth).
int WidthDecimals(double width, double need);

}  // namespace passclear
