// A face of a variable taper, each element moved by its own angle: an arc between two lines that
// lean more than it may be left no room at that face.
#pragma once
#include "plugin/geometry/GeEntList.h"

// The arcs of `face` (the drawn contour `drawn` offset element by element, the elements numbered
// alike) whose two neighbouring lines, moved, meet inside the arc's moved circle where the drawn
// lines met outside the drawn one: the part at that face has a sharp corner at the lines' crossing
// and no arc there. The offset keeps a piece of such an arc past one line and joins it to the other
// by a line back, a wing the passes would go round. Here the two lines run to their crossing, the
// elements the offset put between them go, and the arc stays as the offset leaves an element it
// lost (of radius 0.0001 at the corner, marked failed), so that the face keeps one element per
// drawn one.
void Drop_ArcsWithoutRoom(const CGeEnt2dList& drawn, CGeEnt2dList& face);
