// A contour drawn from the input's seed with straight edges drawn as collinear lines overlapping
// in part, chained by the one-pass command's contour walk and cut by the plain generator run: the
// walk closes once round, and the cut keeps the compensation from the drawn lines, closes and
// runs the way picked, or the run refuses with its message. A case that breaks this stops the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plugin/trackgen/tests/OverlapWalkCases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t seed = 0;
  std::memcpy(&seed, data, size < sizeof seed ? size : sizeof seed);
  g_pGlobalParam->m_dwLanguageID = 1;
  const clearcase::Case c = clearcase::MakeOverlapCase(seed);
  const std::string why = clearcase::WalkCase(c);
  if (!why.empty()) {
    std::fprintf(stderr, "seed %u: %s\n%s\n", seed, clearcase::DescribeDrawing(c).c_str(), why.c_str());
    std::abort();
  }
  return 0;
}
