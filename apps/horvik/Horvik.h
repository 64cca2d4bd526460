// horvik: the stand-alone program's run from its command line.
#pragma once
#include <iosfwd>
#include <string>

namespace kes::horvik {

struct Options {
  std::string file;    // a drawing to open
  std::string script;  // the script that answers for the user (else the desktop or the terminal)
  std::string png;     // a picture of the main window at the end
  bool headless = false;  // the terminal even when a display is present
};

std::string Usage();
bool ParseArgs(int argc, char** argv, Options& o, std::string& error);
// Starts the program, runs the script or the terminal, renders the picture and exits; the status
// is non-zero when the drawing cannot be opened, the script cannot be read or had lines that could
// not be applied, or the picture cannot be written.
int Run(const Options& o, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kes::horvik
