// The first stage of reading an ASCII DXF text: its (code, value) groups.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cad/AcDbFiler.h"

// One group as read, small so that a large drawing's groups cost less than its text: the code and
// line, the number (a point's x; its y and z beside the list), or where the text lies in the file.
struct KesDxfReadGroup {
  int32_t code = 0;
  int32_t line = 0;   // line of the code
  uint32_t len = 0;   // a text's length; for a point, the axes its y and z groups gave (2 y, 4 z)
  uint32_t yz = 0;    // a point: where its y and z are in the list's yz
  union {
    double real;      // reals and a point's x
    int64_t integer;  // shorts, longs, booleans
    uint64_t at;      // texts: offset into the text
  };
  KesDxfReadGroup() : at(0) {}
};

// The groups of a text, which must outlive the list (texts are views into it).
struct KesDxfGroupList {
  std::string_view text;
  std::vector<KesDxfReadGroup> groups;
  std::vector<double> yz;  // y and z of each point

  // The text of group i as it is in the file (nothing decoded).
  std::string_view textOf(size_t i) const { return text.substr(groups[i].at, groups[i].len); }
  // Group i in full, as the entity filers read it.
  void get(size_t i, KesDxfGroup& out) const;
};

// The text as (code, value) groups with their line numbers up to the 0/EOF group (what follows it
// is no part of the drawing); points joined into one group, their y and z groups taken in any
// order within the object. Lines end with LF or CR LF. False on a damaged text, with the line and
// the reason.
bool kesReadDxfGroups(std::string_view text, KesDxfGroupList& out, int& errorLine, std::string& errorText);
// The same groups in full.
bool kesReadDxfGroups(std::string_view text, std::vector<KesDxfGroup>& out, int& errorLine, std::string& errorText);
