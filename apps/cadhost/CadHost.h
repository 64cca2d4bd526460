// The host program: options, and one run from start to exit (drawing, module, commands,
// saving, picture, unloading).
#pragma once
#include <iosfwd>
#include <string>

namespace kes::cadhost {

struct Options {
  std::string drawing;   // DXF (by extension) or the host's own drawing file; empty: a new drawing
  std::string script;    // empty: interactive, on the desktop when a display is present, else the terminal
  std::string save;      // the host's own drawing file
  std::string dxfOut;    // DXF export
  std::string png;       // picture of model space
  std::string module;    // empty: libkestrova.so beside the program, when it is there
  bool moduleGiven = false;
  bool headless = false;  // interactive on the terminal even when a display is present
};

// Parses the command line; false with a message for a bad one.
bool ParseArgs(int argc, char** argv, Options& options, std::string& error);
std::string Usage();
// The module loaded when none is named: libkestrova.so in the program's folder.
std::string DefaultModulePath();
// Runs the host. Output of the command line goes to out, errors to err. Returns the exit
// status: 0, 1 for a failure (drawing, module, script, saving, picture), or 1 when a script
// line could not be applied.
int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kes::cadhost
