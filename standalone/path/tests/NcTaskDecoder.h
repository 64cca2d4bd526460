// Test helper: decodes a task file of this program into readable records and names the record
// and field where two files differ. Multi-pass (XY, kind 1) and taper (XYUV, kind 2) files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "standalone/path/NcTaskRecords.h"

namespace nctask_test {

typedef std::vector<uint8_t> Bytes;

struct DecodedTask {
  tagTaskFileHeader header{};
  std::vector<tagTaskPassHeader> passes;
  std::vector<tagTaskMoveXY> moves;      // kind 1
  std::vector<tagTaskMoveXYUV> moves4;  // kind 2
};

Bytes ReadBytes(const std::string& linuxPath);

// The layout by the header's counts; false with the reason when the bytes do not fit it.
bool DecodeTask(const Bytes& bytes, DecodedTask& out, std::string* error = nullptr);
// One line per record with every field by name.
std::string DescribeTask(const DecodedTask& task);
// "" when equal; otherwise one line per differing field ("move[3].m_nX: 4900 != 4901"), the
// fields found in the layout of the expected file.
std::string DiffTask(const Bytes& actual, const Bytes& expected);

// Appends the raw bytes of a record.
template <class T>
void Append(Bytes& out, const T& rec) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&rec);
  out.insert(out.end(), p, p + sizeof rec);
}

}  // namespace nctask_test
