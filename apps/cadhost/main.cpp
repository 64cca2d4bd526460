// cadhost: the host CAD program. Loads the plug-in module, opens a drawing, runs a script or an
// interactive command line, saves the drawing and renders model space to a picture.
#include <iostream>

#include "apps/cadhost/CadHost.h"

int main(int argc, char** argv) {
  kes::cadhost::Options options;
  std::string error;
  if (!kes::cadhost::ParseArgs(argc, argv, options, error)) {
    std::cerr << "cadhost: " << error << "\n";
    return 2;
  }
  return kes::cadhost::Run(options, std::cin, std::cout, std::cerr);
}
