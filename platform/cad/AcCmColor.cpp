/*
 * Turns a colour index into a packed 0xRRGGBB value: two small tables serve 0-9 and 250-255, and
 * the indexes between are computed from hue, saturation and value.
 */
#include "platform/cad/AcCmColor.h"

#include <cmath>

namespace {
uint32_t pack(double r, double g, double b) {
  auto c = [](double v) { return static_cast<uint32_t>(std::lround(v < 0 ? 0 : v > 255 ? 255 : v)); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}
}  // namespace

uint32_t kesAciToRgb(int index) {
  // The first nine colours are named ones.
  static const uint32_t kNamed[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                      0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  if (index >= 0 && index <= 9) return kNamed[index];
  if (index >= 250 && index <= 255) {
    static const int kGrey[6] = {51, 91, 132, 173, 214, 255};
    int g = kGrey[index - 250];
    return pack(g, g, g);
  }
  // This also gives white for 256, the by-layer index, which names no colour itself.
  if (index < 10 || index > 255) return 0xFFFFFF;
  // 10..249: 24 hues of 15 degrees; per hue five brightness levels, each full and pale.
  static const double kValue[5] = {255, 165, 127, 76, 38};
  // Index 23 gives hue 15, level 1 (value 165) and pale, so f is 0.25, p 82.5 and t 103.125;
  // sector 0 packs them as 0xA56753.
  double hue = (index / 10 - 1) * 15.0;
  int level = (index % 10) / 2;
  bool pale = (index % 10) % 2 == 1;
  double v = kValue[level];
  double s = pale ? 0.5 : 1.0;
  double h = hue / 60.0;
  int sector = static_cast<int>(std::floor(h)) % 6;
  double f = h - std::floor(h);
  double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return pack(v, t, p);
    case 1: return pack(q, v, p);
    case 2: return pack(p, v, t);
    case 3: return pack(p, q, v);
    case 4: return pack(t, p, v);
    default: return pack(v, p, q);
  }
}
