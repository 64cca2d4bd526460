// A face or pass of a taper of one angle, its elements moved by the offset engine: where a line
// and an arc that met in the drawing have moved apart (the corner moves out past the arc's end),
// the engine joins them by a piece along the arc's tangent. The part's corner there is where the
// moved line crosses the moved arc's circle, as the taper command trims its faces: the tangent
// piece stands off the circle by the square of its turn (micrometres where the taper moves the
// corner a degree along a tip arc of a gear), and the wire following it leaves that much of the
// part. Here the line runs to that crossing and the arc goes back along its circle to meet it.
#pragma once
#include "plugin/geometry/GeEntList.h"

// Every piece the offset inserted (an identifier off the hundreds) between a line and an arc, or
// an arc and a line, that runs from the one's end to the other's start along the arc's tangent
// there, where the line's own run crosses the arc's circle: the piece goes, the line ends (or
// starts) at the crossing nearest the piece and the arc starts (or ends) there. A line whose start
// already lies on the circle (the wall of a notch closed at that face, the face's moved arcs of
// one circle meeting there) keeps no length, and the arc runs back along its circle to that point.
// A closed list is looked at round its end too.
void JoinLinesToArcsOnCircles(CGeEnt2dList& list, bool closed);
