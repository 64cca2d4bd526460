// Text table rows of the curve kind names, English and Chinese.
#pragma once
#include "standalone/model/NcLangStrings.h"

struct NcCurveKindNameRow {
  const char* english;
  const char* chinese;
};

// In the order of NcCurveKind: line, arc, circle, Archimedes spiral, cycloid, ellipse,
// hyperbola, involute, parabola.
extern const NcCurveKindNameRow kNcCurveKindNames[kNcCurveKindCount];
