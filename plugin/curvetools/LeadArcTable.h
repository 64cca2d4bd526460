// Internal to the curve toolbox: the arcs of the wire-change leads and the water-drop leads as
// data. Each row gives, for one builder and one side, the arc's traversal flag and its two angles
// as base + k·π/2 + b·β + o·ω, where the base is the corner normal's angle (wire-change leads) or
// the contour direction's angle (water drops), β the half corner angle and ω the shape's opening
// angle (α of a wire-change lead, d of a water drop).
#pragma once
#include <cstdint>

struct LeadAngle {
  int8_t halfPis;  // k: multiples of π/2
  int8_t beta;     // b: multiples of β
  int8_t open;     // o: multiples of the opening angle
};

struct LeadArcRow {
  const char* builder;
  int side;
  uint8_t flag;  // 1 counter-clockwise from angle 1, 0 clockwise from angle 2
  LeadAngle angle1;
  LeadAngle angle2;
};

// The row of a builder for a side (1 or -1); null when there is none.
const LeadArcRow* FindWireChangeArc(const char* builder, int side);
const LeadArcRow* FindWaterDropArc(const char* builder, int side);

// The angle a row's term stands for.
double LeadAngleValue(const LeadAngle& a, double base, double beta, double open);
