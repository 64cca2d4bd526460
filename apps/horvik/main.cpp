// horvik: the stand-alone wire-cutting CAD program. Opens a drawing, runs a script or an
// interactive command line and renders its main window to a picture.
#include <iostream>

#include "apps/horvik/Horvik.h"

int main(int argc, char** argv) {
  kes::horvik::Options options;
  std::string error;
  if (!kes::horvik::ParseArgs(argc, argv, options, error)) {
    std::cerr << "horvik: " << error << "\n";
    return 2;
  }
  return kes::horvik::Run(options, std::cin, std::cout, std::cerr);
}
