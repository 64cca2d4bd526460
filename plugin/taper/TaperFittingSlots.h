// A feature exactly as wide as the wire's path, closed at its mouth by a face's offset. A taper of
// two drawn contours offsets each face's contour on its own; one of one drawn contour offsets that
// contour by the face's taper and the cut together. At a face whose slot is as wide as the wire's
// path there the offsets of the slot's two walls lie on one line, the offset engine takes
// the offsets meeting over the mouth for a loop and cuts the slot out, so that the pass would go
// across a slot the wire fits. Here the elements cut out are put back as the offsets of their drawn
// elements, the wire going down the slot's middle and back, where that keeps the compensation
// from the whole drawn contour.
#pragma once
#include <vector>

#include "plugin/geometry/GeEntList.h"

// drawn: the face's drawn chain, its elements numbered; offset: its offset at d on side (1 right,
// -1 left of the direction) with the elements the cross check cut out collapsed to a point or
// taken out, and those the engine could not offset, numbered as the drawn ones. Each stretch of
// them between two live elements of the offset (round a closed chain's start too), all of them
// and their neighbours lines or arcs meeting at corners of no more than a square turn, is put back
// as the drawn elements moved by d, meeting where the moved ones cross (where they continue each
// other, at their shared point moved), when every point of it keeps d (within the fit of a wire's
// path) from the drawn chain; an element taken out whose offset is shorter than `lost` stays out,
// and an arc whose offset comes to its centre is taken out, that centre added to `turns` when
// given: the face stands there while the other goes round the slot's end. True when a stretch was
// put back.
bool RestoreFittingSlots(CGeEnt2dList& drawn, CGeEnt2dList& offset, double d, int side, bool closed, double lost,
                         std::vector<AcGePoint2d>* turns = nullptr);
