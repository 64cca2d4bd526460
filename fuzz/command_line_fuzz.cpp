// Lines typed on the stand-alone program's command line (or read from a script): every reader of
// typed values and the keyword lookup take any text; an accepted point or number is finite.
#include <cmath>
#include <cstdlib>
#include <string>

#include "standalone/framework/NcKeywordTable.h"
#include "standalone/framework/NcParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CString line(text.c_str());
  CAcGePoint2d p;
  if (ParsePointAbsolute(line, p) && !(std::isfinite(p.x) && std::isfinite(p.y))) std::abort();
  if (ParsePointRelative(line, p) && !(std::isfinite(p.x) && std::isfinite(p.y))) std::abort();
  if (ParsePointPolar(line, p) && !(std::isfinite(p.x) && std::isfinite(p.y))) std::abort();
  double number = 0;
  if (ParseNumber(line, number) && !std::isfinite(number)) std::abort();
  int value = 0;
  ParseInteger(line, value);
  ParseYesNo(line, value);
  CString word = line;
  word.Trim();
  word.MakeUpper();
  g_pNcKeywordTable->Find(word);
  return 0;
}
