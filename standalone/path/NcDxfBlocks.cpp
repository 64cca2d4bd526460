/*
 * Turns block references into planar maps and keeps what is needed to build them: definitions
 * under upper-cased names, and the inserts that point at them. Items are recorded into whichever
 * definition Open last selected. A reference is then resolved by finding its block and asking
 * Cells for one map per array cell, which the caller composes with the map of the enclosing
 * reference. A separate tally adds up what was left out and prints it as one line.
 */
#include "standalone/path/NcDxfBlocks.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "standalone/model/AcGeMath.h"

namespace {
std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}
}  // namespace

NcDxfPlace NcDxfPlace::After(const NcDxfPlace& in) const {
  NcDxfPlace r;
  r.a = a * in.a + b * in.c;
  r.b = a * in.b + b * in.d;
  r.c = c * in.a + d * in.c;
  r.d = c * in.b + d * in.d;
  r.e = a * in.e + b * in.f + e;
  r.f = c * in.e + d * in.f + f;
  return r;
}

// A turn with uniform scale has a = d and b = -c, and a mirrored one a = -d and b = c; the
// tolerance is relative to the largest coefficient. For a = 0, b = -2, c = 2, d = 0 the
// determinant is 4, so the scale is 2 and the angle a quarter turn. On false, scale and angle stay
// unset.
bool NcDxfPlace::Similar(double& scale, double& angle, bool& mirrored) const {
  const double size = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
  const double tol = 1e-9 * size;
  const double det = Det();
  if (!(size > 0) || !std::isfinite(det) || det == 0) return false;
  mirrored = det < 0;
  const bool fits = mirrored ? std::fabs(a + d) <= tol && std::fabs(b - c) <= tol
                             : std::fabs(a - d) <= tol && std::fabs(b + c) <= tol;
  if (!fits) return false;
  scale = std::sqrt(std::fabs(det));
  angle = std::atan2(c, a);
  return true;
}

void CNcDxfBlocks::Open(const std::string& name, double baseX, double baseY) {
  auto [it, added] = m_blocks.try_emplace(Upper(name));
  // Map nodes do not move, so the pointer stays valid while other names are added.
  m_pOpen = added ? &it->second : &m_spare;
  m_pOpen->items.clear();
  m_pOpen->baseX = baseX;
  m_pOpen->baseY = baseY;
}

NcDxfItem CNcDxfBlocks::Keep(const NcDxfInsert& insert) {
  NcDxfItem item;
  item.kind = NcDxfItem::Insert;
  // An index survives the growth of the vector, where a pointer would not.
  item.insert = static_cast<int>(m_inserts.size());
  m_inserts.push_back(insert);
  return item;
}

const CNcDxfBlocks::Block* CNcDxfBlocks::Find(const std::string& name) const {
  auto it = m_blocks.find(Upper(name));
  return it == m_blocks.end() ? nullptr : &it->second;
}

NcDxfPlace NcDxfPlaneToWorld(double nx, double ny, double nz, double elevation) {
  NcDxfPlace toWorld;
  const double largest = std::max({std::fabs(nx), std::fabs(ny), std::fabs(nz)});
  if (!(largest > 0) || !std::isfinite(nx) || !std::isfinite(ny) || !std::isfinite(nz)) return toWorld;
  // Squaring a component such as 1e200 would overflow; after this division none exceeds 1.
  nx /= largest, ny /= largest, nz /= largest;
  const double n = std::sqrt(nx * nx + ny * ny + nz * nz);  // from 1 to the root of 3
  nx /= n, ny /= n, nz /= n;
  if (nx == 0 && ny == 0 && nz > 0) {
    toWorld.e = nx * elevation, toWorld.f = ny * elevation;  // zero, or not a number for one
    return toWorld;
  }
  double ax, ay, az;
  // Near the vertical the x axis comes from world Y cross the normal, else from world Z cross the
  // normal. For (0, 0, -1) this gives a = -1 and d = 1, the mirror in x.
  if (std::fabs(nx) < 1.0 / 64 && std::fabs(ny) < 1.0 / 64) ax = nz, ay = 0, az = -nx;
  else ax = -ny, ay = nx, az = 0;
  const double al = std::sqrt(ax * ax + ay * ay + az * az);
  ax /= al, ay /= al, az /= al;
  const double bx = ny * az - nz * ay, by = nz * ax - nx * az;
  toWorld.a = ax, toWorld.b = bx, toWorld.c = ay, toWorld.d = by;
  toWorld.e = nx * elevation, toWorld.f = ny * elevation;
  return toWorld;
}

std::vector<NcDxfPlace> CNcDxfBlocks::Cells(const NcDxfInsert& in, const Block& block) {
  // The reference's own axes (the arbitrary-axis rule of the format) seen from above: its plane
  // turned over when the extrusion points down.
  const NcDxfPlace toWorld = NcDxfPlaneToWorld(in.nx, in.ny, in.nz, in.z);

  const double t = in.angle * kAcGePi / 180.0, ct = std::cos(t), st = std::sin(t);
  NcDxfPlace local;  // into the reference's plane: scaled about the base point, turned, moved
  local.a = ct * in.sx, local.b = -st * in.sy, local.c = st * in.sx, local.d = ct * in.sy;
  // The offset makes the base point land on the insertion point: base x 1, scale 2, no turn and
  // insertion x 10 give e = 8, and 2 * 1 + 8 = 10.
  local.e = in.x - (local.a * block.baseX + local.b * block.baseY);
  local.f = in.y - (local.c * block.baseX + local.d * block.baseY);

  const int cols = std::max(in.cols, 1), rows = std::max(in.rows, 1);
  std::vector<NcDxfPlace> cells;
  cells.reserve(static_cast<size_t>(cols) * rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      NcDxfPlace cell = local;  // shifted along the turned axes
      // Spacings are turned but not scaled: at 90 degrees a column step of 5 moves the next cell
      // by (0, 5).
      cell.e += ct * (c * in.colStep) - st * (r * in.rowStep);
      cell.f += st * (c * in.colStep) + ct * (r * in.rowStep);
      cells.push_back(toWorld.After(cell));
    }
  return cells;
}

void CNcDxfLeftOut::Add(const std::string& kind, int n) {
  for (auto& k : m_kinds)
    if (k.first == kind) {
      k.second += n;
      return;
    }
  m_kinds.emplace_back(kind, n);
}

std::string CNcDxfLeftOut::Text() const {
  long long total = 0;
  std::string list;
  for (const auto& k : m_kinds) {
    if (k.second == 0) continue;  // a place kept for a kind that came to nothing
    total += k.second;
    list += (list.empty() ? "" : ", ") + std::to_string(k.second) + " " + k.first;
  }
  if (total == 0) return std::string();
  return std::to_string(total) + (total == 1 ? " entity" : " entities") + " not imported: " + list;
}
