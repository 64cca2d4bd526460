// A drawing as CAD programs write one (release 2000 groups: handles, owners, subclass markers, a
// layer table, coordinates to six places), for the import benchmarks and the comparison with a
// peer parser: lines, arcs, circles and closed lightweight polylines of four vertices with one
// bulge, in turn, on a grid of cells.
#pragma once
#include <cstdio>
#include <fstream>
#include <string>

namespace kes_bench {

inline std::string RealisticDxf(int entities) {
  std::string s =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n2\n"
      "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\n0\n70\n0\n62\n7\n6\nContinuous\n"
      "0\nLAYER\n5\n11\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nCONTOUR\n70\n0\n62\n1\n6\nContinuous\n"
      "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  s.reserve(s.size() + static_cast<size_t>(entities) * 260);
  char buf[720];
  for (int i = 0; i < entities; ++i) {
    const int cell = i / 4;
    const double x = (cell % 250) * 12.5 + 0.123456, y = (cell / 250) * 12.5 + 0.654321;
    const unsigned handle = 0x100u + static_cast<unsigned>(i);
    const char* head = "0\n%s\n5\n%X\n330\n1F\n100\nAcDbEntity\n8\nCONTOUR\n";
    int n = 0;
    switch (i % 4) {
      case 0:
        n = std::snprintf(buf, sizeof buf, head, "LINE", handle);
        n += std::snprintf(buf + n, sizeof buf - n, "100\nAcDbLine\n10\n%.6f\n20\n%.6f\n30\n0.0\n11\n%.6f\n21\n%.6f\n31\n0.0\n",
                           x, y, x + 8.25, y + 0.5);
        break;
      case 1:
        n = std::snprintf(buf, sizeof buf, head, "ARC", handle);
        n += std::snprintf(buf + n, sizeof buf - n,
                           "100\nAcDbCircle\n10\n%.6f\n20\n%.6f\n30\n0.0\n40\n2.125\n100\nAcDbArc\n50\n15.0\n51\n195.0\n",
                           x + 4, y + 4);
        break;
      case 2:
        n = std::snprintf(buf, sizeof buf, head, "CIRCLE", handle);
        n += std::snprintf(buf + n, sizeof buf - n, "100\nAcDbCircle\n10\n%.6f\n20\n%.6f\n30\n0.0\n40\n1.0\n", x + 9, y + 9);
        break;
      default:
        n = std::snprintf(buf, sizeof buf, head, "LWPOLYLINE", handle);
        n += std::snprintf(buf + n, sizeof buf - n,
                           "100\nAcDbPolyline\n90\n4\n70\n1\n43\n0.0\n10\n%.6f\n20\n%.6f\n42\n0.5\n10\n%.6f\n20\n%.6f\n"
                           "10\n%.6f\n20\n%.6f\n10\n%.6f\n20\n%.6f\n",
                           x + 1, y + 6, x + 5, y + 6, x + 5, y + 10, x + 1, y + 10);
        break;
    }
    s.append(buf, static_cast<size_t>(n));
  }
  return s + "0\nENDSEC\n0\nEOF\n";
}

// Writes the drawing of that many entities to the path; false when it cannot be written.
inline bool WriteRealisticDxf(const std::string& path, int entities) {
  std::ofstream out(path, std::ios::binary);
  out << RealisticDxf(entities);
  return static_cast<bool>(out);
}

}  // namespace kes_bench
