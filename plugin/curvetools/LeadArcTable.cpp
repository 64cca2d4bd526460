// The arc tables of the wire-change leads and the water-drop leads, a row per builder and side,
// in the order of the builders.
#include "plugin/curvetools/LeadArcTable.h"

#include <cstring>

#include "plugin/geometry/GeTol.h"

namespace {

// Angles about the corner normal's angle aN; β the half corner angle, ω = α.
const LeadArcRow kWireChangeArcs[] = {
    {"1A", 1, 0, {3, -1, 0}, {3, 0, 1}},
    {"1A", -1, 1, {1, 0, -1}, {1, 1, 0}},
    {"1B", 1, 0, {1, 0, -1}, {1, 1, 0}},
    {"1B", -1, 1, {-1, -1, 0}, {-1, 0, 1}},
    {"2A", 1, 0, {-1, -1, 0}, {0, 0, 0}},
    {"2A", -1, 1, {0, 0, 0}, {1, 1, 0}},
    {"2B", 1, 0, {0, 0, 0}, {1, 1, 0}},
    {"2B", -1, 1, {-1, -1, 0}, {0, 0, 0}},
    {"3A", 1, 0, {3, -1, 0}, {3, 0, 1}},
    {"3A", -1, 1, {1, 0, -1}, {1, 1, 0}},
    {"3B", 1, 0, {1, 0, -1}, {1, 1, 0}},
    {"3B", -1, 1, {-1, -1, 0}, {-1, 0, 1}},
    {"4A", 1, 0, {-1, -1, 0}, {-1, 0, 0}},
    {"4A", -1, 1, {1, 0, 0}, {1, 1, 0}},
    {"4B", 1, 0, {1, 0, 0}, {1, 1, 0}},
    {"4B", -1, 1, {-1, -1, 0}, {-1, 0, 0}},
};

// Angles about the contour direction's angle θ; ω = d.
const LeadArcRow kWaterDropArcs[] = {
    {"PathIn_WaterDrop", 1, 0, {1, 0, 0}, {2, 0, 1}},
    {"PathIn_WaterDrop", -1, 1, {2, 0, -1}, {3, 0, 0}},
    {"PathOut_WaterDrop", 1, 0, {0, 0, -1}, {1, 0, 0}},
    {"PathOut_WaterDrop", -1, 1, {-1, 0, 0}, {0, 0, 1}},
    {"PathIn_SemiCircle", 1, 0, {1, 0, 0}, {3, 0, 0}},
    {"PathIn_SemiCircle", -1, 1, {1, 0, 0}, {3, 0, 0}},
    {"PathOut_SemiCircle", 1, 0, {-1, 0, 0}, {1, 0, 0}},
    {"PathOut_SemiCircle", -1, 1, {-1, 0, 0}, {1, 0, 0}},
    {"PathIn_Corner", 1, 0, {1, 0, 0}, {2, 0, 0}},
    {"PathIn_Corner", -1, 1, {2, 0, 0}, {3, 0, 0}},
    {"PathOut_Corner", 1, 0, {0, 0, 0}, {1, 0, 0}},
    {"PathOut_Corner", -1, 1, {-1, 0, 0}, {0, 0, 0}},
};

template <size_t N>
const LeadArcRow* Find(const LeadArcRow (&rows)[N], const char* builder, int side) {
  for (const LeadArcRow& row : rows)
    if (row.side == side && std::strcmp(row.builder, builder) == 0) return &row;
  return nullptr;
}

}  // namespace

const LeadArcRow* FindWireChangeArc(const char* builder, int side) { return Find(kWireChangeArcs, builder, side); }
const LeadArcRow* FindWaterDropArc(const char* builder, int side) { return Find(kWaterDropArcs, builder, side); }

double LeadAngleValue(const LeadAngle& a, double base, double beta, double open) {
  return base + a.halfPis * (kesgeo::kPi / 2.0) + a.beta * beta + a.open * open;
}
