// The plain generator run on a contour drawn from the input's seed: the cut keeps the
// compensation from the drawn contour, closes and runs the way picked, or the run refuses with
// its message. A case that breaks this stops the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plugin/trackgen/tests/ClearanceCases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t seed = 0;
  std::memcpy(&seed, data, size < sizeof seed ? size : sizeof seed);
  g_pGlobalParam->m_dwLanguageID = 1;
  const clearcase::Case c = clearcase::MakeCase(seed);
  const std::string why = clearcase::RunCase(c);
  if (!why.empty()) {
    std::fprintf(stderr, "seed %u: %s\n%s\n", seed, clearcase::Describe(c).c_str(), why.c_str());
    std::abort();
  }
  return 0;
}
