// How far a face of a taper cut of one angle all round stands off the part's walls. The wire
// leans square to the contour by the taper angle and keeps its offset square to itself, so that
// across, at each face, it stands the offset over the cosine of the angle off the walls. What the
// cut goes across is looked for with each face's path standing there: one rule for both programs.
#pragma once

namespace passclear {

// The offset d of a wire leaning by the angle (degrees, either way) as it stands across at a
// face: d over the cosine of the angle, d itself past 60 degrees (no taper leans so far).
double TaperFaceOffset(double d, double angleDegrees);

}  // namespace passclear
