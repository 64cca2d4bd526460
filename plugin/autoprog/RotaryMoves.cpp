#include "plugin/autoprog/RotaryMoves.h"

#include <cmath>
#include <cstdio>

#include "platform/win/win32.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kMinMove = 0.001;   // a component below this does not move
constexpr double kChordTol = 0.0001; // chord height of the arcs
constexpr double kMinChord = 0.005;  // shortest chord of the arcs

double Settle(double d) { return std::fabs(d) < kMinMove ? 0.0 : d; }
}  // namespace

double CRotaryMover::Count_Line(double x0, double y0, double t0, double x1, double y1, double t1) const {
  const double s = m_doStep, w0 = t0 * m_doWLength_OneTurn, w1 = t1 * m_doWLength_OneTurn;
  const double dx = Settle(x1 - x0), dy = Settle(y1 - y0), dw = Settle(w1 - w0);
  if (dx == 0.0 && dy == 0.0 && dw == 0.0) return 0.0;
  const double lxy = std::sqrt(dx * dx + dy * dy);
  const double len = lxy < 0.0001 || std::fabs(dw) > lxy ? dw : lxy;
  // Points j = 0, 1, ... while j * s < len - 0.001, then the end point: the first j with
  // j * s >= len - 0.001, found from the quotient and settled by the generator's own test.
  const double last = len - 0.001;
  if (!(last > 0.0)) return 1.0;
  const double q = last / s;
  if (!std::isfinite(q) || q > 1e15) return q + 1.0;  // far past any record count
  double j = std::ceil(q);
  while (j > 0.0 && (j - 1.0) * s >= last) j -= 1.0;
  while (j * s < last) j += 1.0;
  return j + 1.0;
}

void CRotaryMover::Add_Line(double x0, double y0, double t0, double x1, double y1, double t1,
                            CTskPointList& pts) const {
  const double s = m_doStep, w0 = t0 * m_doWLength_OneTurn, w1 = t1 * m_doWLength_OneTurn;
  const double dx = Settle(x1 - x0), dy = Settle(y1 - y0), dw = Settle(w1 - w0);
  if (m_bTrace) {
    char line[256];
    std::snprintf(line, sizeof line, "\r\nWrite Line:\r\n( %.4f, %.4f, %.6f ) -> ( %.4f, %.4f, %.8f )", x0, y0, t0, x1,
                  y1, t1);
    OutputDebugString(line);
    std::snprintf(line, sizeof line, "\r\n 走步 %.4f, %.4f, %.4f ", dx, dy, dw);
    OutputDebugString(line);
  }
  if (dx == 0.0 && dy == 0.0 && dw == 0.0) return;
  const double lxy = std::sqrt(dx * dx + dy * dy);
  double len, sx, sy, sw;
  if (lxy < 0.0001) {  // a turn only
    len = dw;
    sx = sy = 0.0;
    sw = s;
  } else if (std::fabs(dw) > lxy) {  // the rotary axis leads
    len = dw;
    sx = dx * s / dw;
    sy = dy * s / dw;
    sw = s;
  } else {  // the plane leads
    len = lxy;
    sx = s * dx / lxy;
    sy = s * dy / lxy;
    sw = dw * s / lxy;
  }
  // A rotary-led move keeps the sign of dW in its length: one whose W decreases ends at once
  // with its end point.
  if (len > 0.0 && len / s < 1e9) pts.Reserve(static_cast<size_t>(len / s) + 2);
  for (long j = 0;; ++j) {
    if (static_cast<double>(j) * s >= len - 0.001) {
      pts.Add(x1, y1, w1);
      return;
    }
    pts.Add(x0 + j * sx, y0 + j * sy, w0 + j * sw);
  }
}

void CRotaryMover::Add_Arc(CGeArc2d& arc, double t0, double t1, CTskPointList& pts) const {
  const double w0 = t0 * m_doWLength_OneTurn, w1 = t1 * m_doWLength_OneTurn;
  const double cx = arc.m_ptCenter.x, cy = arc.m_ptCenter.y, r = arc.m_dRadius;
  double step = 2.0 * std::acos(1.0 - std::fabs(kChordTol / r));
  if (step * r < kMinChord) step = kMinChord / r;
  double a0 = arc.m_dAngle1, a1 = arc.m_dAngle2;
  NormalizeAngles(&a0, &a1, arc.m_bDir != 0);
  double sweep = a1 - a0;
  if (sweep > 2.0 * kPi) sweep -= 2.0 * kPi;
  const int m = static_cast<int>(std::ceil(sweep / step));
  if (m <= 0) return;
  step = sweep / m;
  const double dw = (w1 - w0) / m;
  const bool ccw = arc.m_bDir != 0;
  double theta = ccw ? a0 : a1;
  for (int i = 1; i < m; ++i) {
    theta += ccw ? step : -step;
    pts.Add(cx + r * std::cos(theta), cy + r * std::sin(theta), w0 + i * dw);
  }
  double ex = 0.0, ey = 0.0;
  arc.GetEndPoint(ex, ey);
  pts.Add(ex, ey, w1);
}

void Set_Arc(CGeArc2d& arc, double cx, double cy, double r, double a0, double a1, BYTE dir) {
  arc.m_nID = 1000;
  arc.m_ptCenter.set(cx, cy);
  arc.m_dRadius = r;
  arc.m_bDir = dir;
  if (a0 > a1) a1 += 2.0 * kPi;
  if (a0 < 0.0) {
    a0 += 2.0 * kPi;
    a1 += 2.0 * kPi;
  }
  arc.m_dAngle1 = a0;
  arc.m_dAngle2 = a1;
  arc.UpdateTanVectors();
}
