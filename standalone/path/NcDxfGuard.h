// The boundary between the DXF import and the DXF library: the library allocates arrays by the
// counts a file announces for some entities (lightweight polyline vertices, spline knots, control
// and fit points, leader vertices) and trusts them, each count it reads. Before a text is handed
// over, every such count of an entity that is not a number from 0 to the items that follow it (up
// to the entity's next count of that kind) is set to that number of items, however it is written
// (its group code with a sign or leading zeros, its value padded past the line buffer). The library
// also cannot read a line longer than its line buffer (it reads the same line for ever): such a
// line is handed over as a number written short when it is one, else cut to the buffer (a text
// value, which the import does not take). The scan tells of a text with no section at all (not a
// drawing) and of an extrusion direction that is not a finite number (a damaged file), so that the
// import refuses both. It also tells the vertex count of each polyline and whether the text ends
// with the end marker, and it lists, in file order, the entities the import does not take (with
// the entities the library reports, so that the import can tell where in the file it stands) and
// which of them lie in paper space (group 67 set, owned by a paper space's block record, or inside
// a paper space's block): the import takes the model only.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/mfc/mfc.h"

// The longest line, without its line end, the library reads (its buffer less the terminator).
constexpr size_t kNcDxfMaxLine = 1023;

// The entities the library reports to the import, by kind; both polyline kinds are one.
enum class NcDxfReported : int { Point, Line, Arc, Circle, Polyline, Insert, Count };

struct NcDxfScan {
  std::deque<INT> polylineCounts;  // per polyline in file order; -1 for a lightweight one
  // The entities of the drawing (the ENTITIES section and the block definitions but those of the
  // model and paper spaces) of kinds the import does not take, and the entities the library
  // reports, in file order: a kind not taken as its index into leftOutKinds, a reported one as
  // -1 - NcDxfReported.
  std::vector<int32_t> marks;
  std::vector<bool> paper;         // per mark: the entity lies in paper space
  std::vector<std::string> leftOutKinds;
  bool ended = false;              // the last entity marker is EOF
  bool hasSection = false;         // some group 0 opens a SECTION
  bool badDirection = false;       // some extrusion direction is not a finite number
};

// Scans the text; returns true when it needed mending, with the text to hand to the library in
// `mended`; false when the text itself is handed over as it is (`mended` left empty).
bool NcDxfGuardMend(const std::string& text, NcDxfScan& scan, std::string& mended);

// Returns the text to hand to the library (the same text when nothing needed mending).
std::string NcDxfGuardText(const std::string& text, NcDxfScan& scan);
