// make_dxf N PATH: writes the benchmarks' drawing of N entities (see dxf_realistic.h) to PATH, so
// that a script can read the very file with other programs.
#include <cstdio>
#include <cstdlib>

#include "dxf_realistic.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) <= 0) {
    std::fprintf(stderr, "usage: make_dxf ENTITIES PATH\n");
    return 2;
  }
  if (!kes_bench::WriteRealisticDxf(argv[2], std::atoi(argv[1]))) {
    std::fprintf(stderr, "make_dxf: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
