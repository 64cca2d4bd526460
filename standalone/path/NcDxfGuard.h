// The boundary between the DXF import and the DXF library: the library allocates arrays by the
// counts a file announces for some entities (lightweight polyline vertices, spline knots, control
// and fit points, leader vertices) and trusts them. Before a text is handed over, each such count
// that is not a number from 0 to what the entity really holds is set to what it holds. The library
// also cannot read a line longer than its line buffer (it reads the same line for ever): the scan
// tells of such a line, and of a text with no section at all (not a drawing), so that the import
// refuses both. It also tells the vertex count of each polyline and whether the text ends with
// the end marker.
#pragma once
#include <deque>
#include <string>

#include "platform/mfc/mfc.h"

// The longest line, without its line end, the library reads (its buffer less the terminator).
constexpr size_t kNcDxfMaxLine = 1023;

struct NcDxfScan {
  std::deque<INT> polylineCounts;  // per polyline in file order; -1 for a lightweight one
  bool ended = false;              // the last entity marker is EOF
  bool hasSection = false;         // some group 0 opens a SECTION
  bool lineTooLong = false;        // some line is longer than kNcDxfMaxLine
};

// Returns the text to hand to the library (the same text when nothing needed mending).
std::string NcDxfGuardText(const std::string& text, NcDxfScan& scan);
