// Text table rows of the drawing model, English and Chinese: the curve kind names and the rack
// construction messages.
#pragma once
#include "standalone/model/NcLangStrings.h"

struct NcCurveKindNameRow {
  const char* english;
  const char* chinese;
};

// In the order of NcCurveKind: line, arc, circle, Archimedes spiral, cycloid, ellipse,
// hyperbola, involute, parabola.
extern const NcCurveKindNameRow kNcCurveKindNames[kNcCurveKindCount];

// Rack construction messages: no teeth, tip lead-arc radius too big, root lead-arc radius too big.
extern const NcCurveKindNameRow kNcRackMessages[3];
