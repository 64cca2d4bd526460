// Reading little-endian values from byte buffers that need not be aligned (records and
// buffers handed over by the platform).
#pragma once
#include <cstdint>
#include <cstring>

namespace kes {

inline int32_t ReadI32(const unsigned char* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline uint32_t ReadU32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline uint16_t ReadU16(const unsigned char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

}  // namespace kes
