// The first stage of reading an ASCII DXF text: its (code, value) groups.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cad/AcDbFiler.h"

// One group as read, small so that a large drawing's groups take less memory than its text: the
// code and line, and the number or where the value lies (a point's x, y and z beside the list).
struct KesDxfReadGroup {
  int32_t code = 0;
  int32_t line = 0;  // line of the code
  union {
    double real;      // reals
    int64_t integer;  // shorts, longs, booleans
    uint64_t ref;     // a text: offset << 24 | length; a point: its first number << 3 | the axes given
  };
  KesDxfReadGroup() : ref(0) {}
};
static_assert(sizeof(KesDxfReadGroup) == 16, "a group record is kept small");

// The groups of a text, which must outlive the list (texts are views into it).
struct KesDxfGroupList {
  std::string_view text;
  std::vector<KesDxfReadGroup> groups;
  std::vector<double> xyz;                                  // x, y and z of each point
  std::vector<std::pair<uint64_t, uint64_t>> longTexts;     // where a text lies too far or runs too long for ref

  // The text of group i as it is in the file (nothing decoded).
  std::string_view textOf(size_t i) const;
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
