// Test helper of both programs: decodes a task file and its wait-point file into the records of
// the file format, prints them field by field, and names the record and field where two files
// differ.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/taskio/TaskFileLayout.h"

namespace taskio_test {

typedef std::vector<uint8_t> Bytes;

struct DecodedTask {
  tskfile::Header header{};
  std::vector<tskfile::ParamRecord> params;
  std::vector<tskfile::LineXY> lines;     // record kind 1
  std::vector<tskfile::LineXYUV> lines4;  // record kind 2
};

struct DecodedWait {
  tskfile::WaitHeader header{};
  std::vector<tskfile::WaitPoint> points;
};

Bytes ReadBytes(const std::string& linuxPath);

// The layout by the header's tag, kind and counts; false with the reason when the bytes do not
// fit it.
bool DecodeTask(const Bytes& bytes, DecodedTask& out, std::string* error = nullptr);
bool DecodeWait(const Bytes& bytes, DecodedWait& out, std::string* error = nullptr);

// One line per record with every field by name.
std::string DescribeTask(const DecodedTask& task);
std::string DescribeWait(const DecodedWait& wait);

// "" when equal; otherwise one line per differing field ("line[3].m_nX: 4900 != 4901"), with
// the field found from the byte offset in the layout of the expected file.
std::string DiffTask(const Bytes& actual, const Bytes& expected);
std::string DiffWait(const Bytes& actual, const Bytes& expected);

// Appends the raw bytes of a record.
template <class T>
void Append(Bytes& out, const T& rec) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&rec);
  out.insert(out.end(), p, p + sizeof rec);
}

}  // namespace taskio_test
