// The text table as data: per text its English and its Chinese wording.
#pragma once
#include "standalone/model/NcText.h"

struct NcTextRow {
  NcText id;  // the row's own identifier (rows are in identifier order)
  const char* english;
  const char* chinese;
};

extern const NcTextRow kNcTextTable[kNcTextCount];
