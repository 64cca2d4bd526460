// What the command line says of a pass held to its drawn contour: the place where it would cut
// into the part (a part narrower than the wire's path, or a contour that touches itself), and
// each feature it goes across instead of into.
#pragma once
#include "common/path/PassClearance.h"

#include <vector>

// The place of a finding of the pass at compensation d, held to the drawn contour (closed, the
// wire on side sideSign: 1 right, -1 left): where it touches itself, or the point of the drawing
// nearest the pass with the part's width there.
void Report_PassClearance(const passclear::Finding& f, double d, const std::vector<passclear::Piece>& drawn, bool closed,
                          int sideSign);

// The passes run on the part's side of the drawn contour, or nearer it than the compensation
// where the part is not too narrow for the wire's path, beside (x, y).
void Say_PassOnPartSide(double x, double y);

// A part only width wide at (x, y), where the wire's path needs need. The width and the need
// read with three decimals, or with as many more as part them (passclear::WidthDecimals).
void Say_TooNarrow(double x, double y, double width, double need);

// Whether the pass of an open chain goes by the chain's end (or start) at (ex, ey) nearer than the
// wire's path at compensation d allows (the search both programs share, common/path/OpenPassEnds.h):
// the end is named with the gap's width, or as cut into where no other part is near. `extra` is
// the pass's own allowance on the compensation.
bool Report_ChainEndTooNear(const std::vector<passclear::Piece>& pass, const std::vector<passclear::Piece>& drawn,
                            double ex, double ey, double d, double extra);

// A feature of the width at (x, y) that the pass at compensation d goes across; the width and the
// wire's path read as in Say_TooNarrow.
void Say_BridgedFeature(double x, double y, double width, double d);
