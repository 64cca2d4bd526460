#include "common/path/SmoothDips.h"

#include <algorithm>
#include <cmath>

#include "common/path/ArcTangents.h"

namespace passclear {

void PieceTangent(const Piece& p, bool end, double& tx, double& ty) {
  if (p.arc) {
    const double s = p.sweep > 0 ? 1.0 : -1.0, a = p.a0 + (end ? p.sweep : 0);
    tx = -s * std::sin(a), ty = s * std::cos(a);
    return;
  }
  const double l = std::max(std::hypot(p.bx - p.ax, p.by - p.ay), 1e-300);
  tx = (p.bx - p.ax) / l, ty = (p.by - p.ay) / l;
}

double TurnBetween(const Piece& a, const Piece& b) {
  double ax, ay, bx, by;
  PieceTangent(a, true, ax, ay);
  PieceTangent(b, false, bx, by);
  return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
}

Piece CornerArc(double x, double y, double tx, double ty, double turn, bool atStart) {
  const double s = turn > 0 ? 1.0 : -1.0;
  // The centre lies on the side the contour turns to, square to the direction at the corner's
  // own end.
  const double cx = x - s * kCornerArc * ty, cy = y + s * kCornerArc * tx;
  const double at = std::atan2(y - cy, x - cx);
  return Piece::Arc(cx, cy, kCornerArc, atStart ? at : at - turn, turn);
}

namespace {

// Whether one piece runs on into the next without turning.
bool Smooth(const Piece& a, const Piece& b) {
  double ax, ay, bx, by;
  PieceTangent(a, true, ax, ay);
  PieceTangent(b, false, bx, by);
  return RunsOnSmoothly(ax, ay, bx, by);
}

}  // namespace

bool DropsDip(const Piece& before, const Piece& first, const Piece& last, const Piece& after, int sideSign,
              DipCorners& corners) {
  corners = DipCorners{};
  // An end that does not run on smoothly meets a line at a corner turning away from the wire.
  auto corner = [&](const Piece& line, double turn, bool atStart, Piece& arc) {
    if (line.arc || !(turn * sideSign > 0)) return false;
    double tx, ty;
    PieceTangent(line, !atStart, tx, ty);
    arc = atStart ? CornerArc(line.bx, line.by, tx, ty, turn, true) : CornerArc(line.ax, line.ay, tx, ty, turn, false);
    return true;
  };
  corners.atStart = !Smooth(before, first);
  corners.atEnd = !Smooth(last, after);
  return (!corners.atStart || corner(before, TurnBetween(before, first), true, corners.start)) &&
         (!corners.atEnd || corner(after, TurnBetween(last, after), false, corners.end));
}

}  // namespace passclear
