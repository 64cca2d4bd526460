// Small DXF drawings that place very many entities through references (arrays of arrays,
// fan-outs, a binary tree, a block that inserts itself), a spline of many control points, and the
// DXF text builders they are made of. The reader's tests, the host program's tests, the
// benchmarks and the fuzz seeds use the same drawings.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kes_crafted {

inline std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

inline std::string Line(double x0, double y0, double x1, double y1) {
  return "0\nLINE\n8\n0\n10\n" + Num(x0) + "\n20\n" + Num(y0) + "\n11\n" + Num(x1) + "\n21\n" + Num(y1) + "\n";
}

// A reference at (x, y); an array of cols x rows cells spaced by step when cols > 1 or rows > 1.
inline std::string Insert(const std::string& block, double x, double y, int cols = 1, int rows = 1, double step = 0) {
  std::string s = "0\nINSERT\n8\n0\n2\n" + block + "\n10\n" + Num(x) + "\n20\n" + Num(y) + "\n";
  if (cols > 1 || rows > 1)
    s += "70\n" + std::to_string(cols) + "\n71\n" + std::to_string(rows) + "\n44\n" + Num(step) + "\n45\n" + Num(step) + "\n";
  return s;
}

// A whole drawing: the blocks (name, entities) and the entities of model space.
inline std::string Dxf(const std::vector<std::pair<std::string, std::string>>& blocks, const std::string& entities) {
  std::string s = "0\nSECTION\n2\nBLOCKS\n";
  for (const auto& [name, body] : blocks)
    s += "0\nBLOCK\n8\n0\n2\n" + name + "\n10\n0\n20\n0\n" + body + "0\nENDBLK\n8\n0\n";
  return s + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// levels arrays of side x side cells, each of the one below; the innermost array holds one
// line of length 1 (or nothing). Model space holds one reference of the outermost:
// side^(2 levels) lines.
inline std::string NestedArrays(int side, int levels, bool line = true) {
  std::vector<std::pair<std::string, std::string>> blocks{{"L0", line ? Line(0, 0, 1, 0) : std::string()}};
  double step = 2;
  for (int k = 1; k <= levels; ++k) {
    blocks.push_back({"L" + std::to_string(k), Insert("L" + std::to_string(k - 1), 0, 0, side, side, step)});
    step = std::min(step * side, 1e6);  // within the drawing's range
  }
  return Dxf(blocks, Insert("L" + std::to_string(levels), 0, 0));
}

// levels blocks each of width references to the one below, side by side; the lowest holds one
// line: width^levels lines. Width 2 is a binary tree.
inline std::string FanOut(int width, int levels) {
  std::vector<std::pair<std::string, std::string>> blocks{{"F0", Line(0, 0, 1, 0)}};
  double step = 2;
  for (int k = 1; k <= levels; ++k) {
    std::string body;
    for (int i = 0; i < width; ++i) body += Insert("F" + std::to_string(k - 1), i * step, k % 2);
    blocks.push_back({"F" + std::to_string(k), body});
    step = std::min(step * width, 1e6);
  }
  return Dxf(blocks, Insert("F" + std::to_string(levels), 0, 0));
}

// A block with a line and ten references to itself, inserted once.
inline std::string SelfInserting() {
  std::string body = Line(0, 0, 1, 0);
  for (int i = 0; i < 10; ++i) body += Insert("S", i, 1);
  return Dxf({{"S", body}}, Insert("S", 0, 0));
}

// A cubic clamped spline of n control points along a wave, in model space.
inline std::string Spline(int n) {
  std::string s = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n100\nAcDbSpline\n70\n8\n71\n3\n";
  for (int k = 0; k < n + 4; ++k) s += "40\n" + std::to_string(std::min(std::max(k - 3, 0), n - 3)) + "\n";
  for (int i = 0; i < n; ++i)
    s += "10\n" + Num(i * 0.01) + "\n20\n" + Num(std::sin(i * 0.1)) + "\n30\n0\n";
  return s + "0\nENDSEC\n0\nEOF\n";
}

struct Case {
  const char* name;
  std::string text;
  double lines;  // lines the drawing would place without a bound (references to an empty block: none)
};
// A case in a test's name and messages is its name.
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The drawings of up to 4 KB that once took the host without end.
inline std::vector<Case> ManyPlacingDrawings() {
  return {
      {"nested_arrays", NestedArrays(316, 2), std::pow(316.0, 4)},
      {"nested_arrays_deep", NestedArrays(100, 6), std::pow(100.0, 12)},
      {"nested_arrays_of_nothing", NestedArrays(316, 2, false), 0},
      {"fan_out", FanOut(10, 9), 1e9},
      {"binary_tree", FanOut(2, 30), std::pow(2.0, 30)},
      {"self_inserting", SelfInserting(), 1},
  };
}

}  // namespace kes_crafted
