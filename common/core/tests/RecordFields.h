// Test helper shared by the task-file decoders of both programs: the fields of a fixed-layout
// record by name, offset and kind, to print a record and to name the fields where two differ.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace record_fields {

typedef std::vector<uint8_t> Bytes;

inline Bytes ReadBytes(const std::string& linuxPath) {
  std::ifstream f(linuxPath, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Kinds: i int32, u uint32, d double, w 16-bit, b byte, s text, r raw bytes.
struct Field {
  const char* name;
  size_t offset;
  size_t width;
  char kind;
};

inline std::string ValueText(const uint8_t* p, const Field& f) {
  std::ostringstream s;
  switch (f.kind) {
    case 'i': { int32_t v; std::memcpy(&v, p + f.offset, 4); s << v; break; }
    case 'u': { uint32_t v; std::memcpy(&v, p + f.offset, 4); s << v; break; }
    case 'd': { double v; std::memcpy(&v, p + f.offset, 8); s.precision(17); s << v; break; }
    case 'w': { uint16_t v; std::memcpy(&v, p + f.offset, 2); s << v; break; }
    case 'b': s << static_cast<int>(p[f.offset]); break;
    case 's': {
      s << '"';
      for (size_t k = 0; k < f.width && p[f.offset + k]; ++k) s << static_cast<char>(p[f.offset + k]);
      s << '"';
      // Bytes after the terminator are padding and should be zero.
      size_t k = 0;
      while (k < f.width && p[f.offset + k]) ++k;
      bool dirty = false;
      for (; k < f.width; ++k) dirty = dirty || p[f.offset + k] != 0;
      if (dirty) s << "+bytes after the end";
      break;
    }
    default: {
      static const char* hex = "0123456789ABCDEF";
      bool allZero = true;
      for (size_t k = 0; k < f.width; ++k) allZero = allZero && p[f.offset + k] == 0;
      if (allZero) { s << "0x" << f.width; break; }
      for (size_t k = 0; k < f.width; ++k) s << hex[p[f.offset + k] >> 4] << hex[p[f.offset + k] & 15];
    }
  }
  return s.str();
}

// " name=value" for every field; raw fields that are all zero are left out.
template <class T, size_t N>
std::string DescribeRecord(const T& rec, const Field (&fields)[N]) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&rec);
  std::string out;
  for (const Field& f : fields) {
    if (f.kind == 'r' && ValueText(p, f).rfind("0x", 0) == 0) continue;  // zero padding
    out += std::string(" ") + f.name + "=" + ValueText(p, f);
  }
  return out;
}

// Field-by-field differences of two records of one layout.
template <size_t N>
void DiffRecord(const std::string& label, const uint8_t* a, const uint8_t* e, const Field (&fields)[N],
                std::string& out) {
  for (const Field& f : fields)
    if (std::memcmp(a + f.offset, e + f.offset, f.width) != 0)
      out += label + "." + f.name + ": " + ValueText(a, f) + " != " + ValueText(e, f) + "\n";
}

// Compares a run of equal-sized records starting at offset, up to where a file ends.
template <size_t N>
void DiffRun(const char* name, const Bytes& a, const Bytes& e, size_t& offset, size_t count, size_t size,
             const Field (&fields)[N], std::string& out) {
  for (size_t k = 0; k < count; ++k, offset += size) {
    const std::string label = std::string(name) + "[" + std::to_string(k) + "]";
    if (offset + size > e.size()) return;
    if (offset + size > a.size()) {
      out += label + ": missing in the actual file\n";
      return;
    }
    DiffRecord(label, a.data() + offset, e.data() + offset, fields, out);
  }
}

}  // namespace record_fields
