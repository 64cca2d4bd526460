// Helpers for checking filed record images field by field.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// One expected field of a record image: where it lies, how wide it is and what it holds.
struct FieldExpect {
  const char* name;
  size_t offset;
  size_t width;
  enum Kind { U8, U16, I32, U32, F64, ZERO } kind;
  double value;  // expected value (ZERO: every byte 0)
};

// Reads the field at its offset from the raw image and compares it with the expectation;
// returns an empty string when it matches, else a description of the mismatch.
inline std::string CheckField(const uint8_t* image, const FieldExpect& f) {
  double got = 0;
  switch (f.kind) {
    case FieldExpect::U8: got = image[f.offset]; break;
    case FieldExpect::U16: { uint16_t v; std::memcpy(&v, image + f.offset, 2); got = v; break; }
    case FieldExpect::I32: { int32_t v; std::memcpy(&v, image + f.offset, 4); got = v; break; }
    case FieldExpect::U32: { uint32_t v; std::memcpy(&v, image + f.offset, 4); got = v; break; }
    case FieldExpect::F64: { double v; std::memcpy(&v, image + f.offset, 8); got = v; break; }
    case FieldExpect::ZERO:
      for (size_t i = 0; i < f.width; ++i)
        if (image[f.offset + i] != 0) return std::string(f.name) + ": byte " + std::to_string(f.offset + i) + " not 0";
      return {};
  }
  if (got != f.value)
    return std::string(f.name) + " at " + std::to_string(f.offset) + ": got " + std::to_string(got) + ", want " +
           std::to_string(f.value);
  return {};
}

// Checks that the table covers the image exactly once, in order, without holes or overlaps.
inline std::string CheckCoverage(const FieldExpect* fields, size_t count, size_t size) {
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    if (fields[i].offset != at) return std::string("hole or overlap before ") + fields[i].name;
    at += fields[i].width;
  }
  return at == size ? std::string() : "table ends at " + std::to_string(at);
}
