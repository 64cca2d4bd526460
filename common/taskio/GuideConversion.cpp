/*
 * Turns the wire's two surface points into guide positions by extending the wire's slant, dx/h and
 * dy/h, over the machine distances H1 and H2 and correcting for the wheel radii. Each conversion
 * first checks the geometry, fills a local result, and hands it to Accept, which writes the
 * caller's output only if all four axes are finite. The origin x0, y0 enters X and Y alone, since
 * U and V are relative to the lower guide.
 */
#include "common/taskio/GuideConversion.h"

#include <cmath>

namespace {
// Heights at or below this count as none: every conversion divides by h or by sin(atan2(h, d)).
constexpr double kMinHeight = 1e-9;

bool AllFinite(const TaperGuideAxes& a) {
  return std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(a.U) && std::isfinite(a.V);
}

bool Accept(const TaperGuideAxes& a, TaperGuideAxes& out) {
  // Wire points and origin are not checked beforehand; a NaN or infinity among them surfaces here.
  if (!AllFinite(a)) return false;
  out = a;
  return true;
}
}  // namespace

bool TaperGeometryIsValid(const TaperGuideGeometry& g) {
  return std::isfinite(g.h) && std::fabs(g.h) > kMinHeight && std::isfinite(g.H1) && std::isfinite(g.H2) &&
         std::isfinite(g.R1) && std::isfinite(g.R2);
}

double TaperGuideError(double h, double R, const TaperWirePoints& w, bool smallRadiusRule) {
  // Written as a negated comparison so that a NaN height returns 0 too.
  if (!(std::fabs(h) > kMinHeight)) return 0.0;
  const double ax = std::atan2(h, w.xu - w.xl);
  const double ay = std::atan2(h, w.yu - w.yl);
  if (smallRadiusRule && R < 1.0) return 0.0;
  const double m = R * std::sin(ay);
  // For positive h and R this psi makes the bracket below largest, R * sqrt(1 + (sin(ay) /
  // tan(ax))^2). The error therefore vanishes unless the wire slants in both X and Y. With h = dx
  // = dy = 10 and R = 10 it is 14.142 - 12.247 = 1.895. R = 0 gives 0/0 here, which the last line
  // turns into 0.
  const double psi = std::atan(-m / (R * std::tan(ax)));
  const double e = R / std::sin(ax) - (R * std::cos(psi) + (-(std::sin(psi) * m)) / std::tan(ax));
  return std::isfinite(e) ? e : 0.0;
}

bool TaperGuideAxes_Swing(const TaperGuideGeometry& g, const TaperWirePoints& w, double x0, double y0,
                          TaperGuideAxes& out) {
  if (!TaperGeometryIsValid(g)) return false;
  const double dx = w.xu - w.xl, dy = w.yu - w.yl;
  // Tilt from the vertical in the XZ and in the YZ plane.
  const double bx = std::atan2(dx, g.h), by = std::atan2(dy, g.h);
  const double tbx = std::tan(bx), tby = std::tan(by);
  const double phi = std::atan(tbx / std::sqrt(1.0 + tby * tby));
  // With dx = 3, dy = 0, h = 4, cos(phi) is 0.8: R1 = 20 adds 5 and H2 = 40 adds 30. For a
  // positive height the H2 parts of e1 and e2 sum to tbx * H2.
  const double e1 = (1.0 / std::cos(phi) - 1.0) * g.R1 + std::tan(phi) * std::cos(by) * g.H2;
  const double sby = std::sin(by);
  const double e2 = tbx * sby * sby * g.H2;
  TaperGuideAxes a;
  a.X = (w.xl - x0) - e1 - e2;
  a.Y = (w.yl - y0) - tby * g.H2;
  a.U = tbx * g.H1;
  a.V = tby * g.H1;
  return Accept(a, out);
}

bool TaperGuideAxes_Slide(const TaperGuideGeometry& g, const TaperWirePoints& w, double x0, double y0,
                          TaperGuideAxes& out) {
  if (!TaperGeometryIsValid(g)) return false;
  const double dx = w.xu - w.xl, dy = w.yu - w.yl;
  const double kx = dx / g.h, ky = dy / g.h;
  // Angle of the wire's XZ projection against the plane.
  const double ax = std::atan2(g.h, dx);
  TaperGuideAxes a;
  // The two R2 terms cancel on a vertical wire; with dx = 3, h = 4, R2 = 20 they shift X by 20 -
  // 25 = -5.
  a.X = w.xl - kx * g.H2 - g.R2 / std::sin(std::fabs(ax)) + g.R2 - x0;
  a.Y = w.yl - ky * g.H2 - g.R2 * std::cos(ax) * ky - y0;
  a.U = kx * g.H1;
  a.V = ky * g.H1;
  return Accept(a, out);
}

bool TaperGuideAxes_ByType(int guideType, const TaperGuideGeometry& g, const TaperWirePoints& w, double x0,
                           double y0, TaperGuideAxes& out) {
  return guideType == 1 ? TaperGuideAxes_Swing(g, w, x0, y0, out) : TaperGuideAxes_Slide(g, w, x0, y0, out);
}

bool TaperGuideAxes_BothRadii(int guideType, const TaperGuideGeometry& g, const TaperWirePoints& w, double x0,
                              double y0, TaperGuideAxes& out) {
  if (!TaperGeometryIsValid(g)) return false;
  const double dx = w.xu - w.xl, dy = w.yu - w.yl;
  const double kx = dx / g.h, ky = dy / g.h;
  const double sinAx = std::sin(std::fabs(std::atan2(g.h, dx)));
  // Lower guide, then upper guide, each corrected for its own wheel.
  const double gx = w.xl - kx * g.H2 - g.R2 / sinAx, gy = w.yl - ky * g.H2;
  const double ux = w.xl + (g.H1 - g.H2) * kx - g.R1 / sinAx, uy = w.yl + (g.H1 - g.H2) * ky;
  // The small-radius rule is off, so a radius below 1 is corrected as well.
  const double e = guideType == 1 ? TaperGuideError(g.h, g.R1, w, false) : 0.0;
  TaperGuideAxes a;
  a.X = gx - x0 + g.R2 + e;
  a.Y = gy - y0;
  // With equal radii the wheel corrections cancel and U is kx * H1.
  a.U = ux - gx;
  a.V = uy - gy;
  return Accept(a, out);
}
