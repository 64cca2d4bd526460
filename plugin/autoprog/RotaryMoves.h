// Moves of the rotary special tasks (lathe, spiral key): straight moves in X, Y and the rotary
// axis, and arcs in the plane while the rotary axis turns evenly. The rotary value is given in
// turns and written as W = turns x W travel per turn.
#pragma once
#include "plugin/autoprog/SpecialTask.h"
#include "plugin/geometry/GeArc2d.h"

struct CRotaryMover {
  double m_doStep = 0.01;                   // step length, mm
  double m_doWLength_OneTurn = 6.28318531;  // W travel per turn, mm
  bool m_bTrace = false;                    // the move lines go to the debugger output

  // The straight move (x0, y0, t0) -> (x1, y1, t1): its start point and then points one step
  // apart along the leading axis (the plane, or the rotary axis when W moves more), the end point
  // exact. A move whose W decreases and which the rotary axis leads gives its end point alone.
  void Add_Line(double x0, double y0, double t0, double x1, double y1, double t1, CTskPointList& pts) const;
  // How many points Add_Line gives for that move, counted without making them (as a real
  // number: a move of more steps than any list holds still counts).
  double Count_Line(double x0, double y0, double t0, double x1, double y1, double t1) const;
  // The arc's points after its start, chords within 0.0001 mm of the arc and at least 0.005 mm
  // long, the rotary value going evenly from t0 to t1 turns; the last point is the arc's end.
  void Add_Arc(CGeArc2d& arc, double t0, double t1, CTskPointList& pts) const;
};

// Sets the work arc: element id 1000, centre, radius, direction (1 counter-clockwise); a start
// above the end moves the end a turn on, a start below 0 moves both a turn on.
void Set_Arc(CGeArc2d& arc, double cx, double cy, double r, double a0, double a1, BYTE dir);
