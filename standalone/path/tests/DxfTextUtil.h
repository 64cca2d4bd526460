// DXF text for the import tests and the tests that walk imported drawings: a file's sections and
// its LINE, CIRCLE, ARC and LWPOLYLINE records, numbers written with all their digits.
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace dxf_text {

inline std::string Num(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}
inline std::string Header(const std::string& vars) { return "0\nSECTION\n2\nHEADER\n" + vars + "0\nENDSEC\n"; }
inline std::string Entities(const std::string& body) { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n"; }
inline std::string Eof() { return "0\nEOF\n"; }
inline std::string Line(double x1, double y1, double x2, double y2) {
  return "0\nLINE\n8\n0\n10\n" + Num(x1) + "\n20\n" + Num(y1) + "\n30\n0\n11\n" + Num(x2) + "\n21\n" + Num(y2) +
         "\n31\n0\n";
}
inline std::string Circle(double cx, double cy, double r) {
  return "0\nCIRCLE\n8\n0\n10\n" + Num(cx) + "\n20\n" + Num(cy) + "\n30\n0\n40\n" + Num(r) + "\n";
}
inline std::string Arc(double cx, double cy, double r, double a1, double a2) {
  return "0\nARC\n8\n0\n10\n" + Num(cx) + "\n20\n" + Num(cy) + "\n30\n0\n40\n" + Num(r) + "\n50\n" + Num(a1) +
         "\n51\n" + Num(a2) + "\n";
}
struct V {
  double x, y, bulge;
};
inline std::string LwPolyline(int flags, const std::vector<V>& vs) {
  std::string s = "0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(vs.size()) + "\n70\n" + std::to_string(flags) + "\n";
  for (const V& v : vs) {
    s += "10\n" + Num(v.x) + "\n20\n" + Num(v.y) + "\n";
    if (v.bulge != 0) s += "42\n" + Num(v.bulge) + "\n";
  }
  return s;
}

}  // namespace dxf_text
