// What the command line says of a pass held to its drawn contour: the place where it would cut
// into the part (a part narrower than the wire's path, or a contour that touches itself), and
// each feature it goes across instead of into.
#pragma once
#include "common/path/PassClearance.h"

// The place of a finding of the pass at compensation d.
void Report_PassClearance(const passclear::Finding& f, double d);

// A feature of the width at (x, y) that the pass at compensation d goes across.
void Say_BridgedFeature(double x, double y, double width, double d);
