// The outline case of the picking script test and the picking benchmark: a toothed outline of n
// LINE entities as DXF text, as gear outlines arrive from other CAD programs, and the task file
// WCP and WST make for it with the script testdata/wcp/outline_wcp_wst.scr.
// The outline: n points round a circle whose radius swings 2 mm in and out, one tooth every 50
// lines, lines about 0.5 mm long. Line 0 is the tip of a tooth, vertical and centred on the
// origin; the outline lies to its left, so (5,0) is outside it.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

inline std::string OutlineDxf(int n) {
  const double pi = 3.14159265358979323846;
  const double r0 = n * 0.5 / (2 * pi);
  const int teeth = n / 50 > 1 ? n / 50 : 1;
  auto point = [&](int i, double& x, double& y) {
    const double t = 2 * pi * ((i % n) - 0.5) / n;
    const double r = r0 + 2.0 * std::cos(teeth * t);
    x = r * std::cos(t);
    y = r * std::sin(t);
  };
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  point(0, x0, y0);
  point(1, x1, y1);
  const double shift = (x0 + x1) / 2;
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  char buf[256];
  for (int i = 0; i < n; ++i) {
    point(i, x0, y0);
    point(i + 1, x1, y1);
    std::snprintf(buf, sizeof buf, "0\nLINE\n8\n0\n10\n%.6f\n20\n%.6f\n30\n0.0\n11\n%.6f\n21\n%.6f\n31\n0.0\n", x0 - shift,
                  y0, x1 - shift, y1);
    dxf += buf;
  }
  dxf += "0\nENDSEC\n0\nEOF\n";
  return dxf;
}

// The task file of an outline: its length (a header, two parameter records and n + 3 line
// records of 20 bytes) and its FNV-1a hash, as the picking has always made it. The larger outlines
// have coordinates within a fraction of a nanometre of a half micrometre, which a change in the
// last bits of the offset's arithmetic rounds the other way: their rows were taken again once
// every record was seen within rounding of the exact offset of the outline.
struct OutlineTask {
  size_t size;
  uint64_t hash;
};
inline const std::map<int, OutlineTask>& OutlineTasks() {
  static const std::map<int, OutlineTask> known = {
      {1000, {21212, 0xd6c19cdb8e19716full}},
      {4000, {81212, 0x80c22666f0b23e60ull}},
      {16000, {321212, 0x4a47cbd64bb48eebull}},
      {64000, {1281212, 0xaf3c48a52f4c49a0ull}},
  };
  return known;
}

inline uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char b : bytes) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
