#include "standalone/model/AcDbCurveGrid.h"

#include <algorithm>
#include <cmath>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGePoint2d.h"

namespace {
// Coordinates beyond this are kept as candidates everywhere (cell numbers must stay integers).
constexpr double kLargest = 1e9;
// Cell sizes from 2^-20 to 2^40 drawing units.
constexpr int kMinLevel = -20;
constexpr int kMaxLevel = 40;
// The widening of a box: the segment routines accept crossings a little beyond the ends, by a
// share of the length.
constexpr double kMargin = 0.01;
constexpr double kRelativeMargin = 0.002;
}  // namespace

bool CAcDbCurveGrid::BoxOf(CAcDbEntity* pEntity, Box& box) {
  if (auto* line = dynamic_cast<CAcDbLine*>(pEntity)) {
    const CAcGePoint2d a = line->GetStart(), b = line->GetEnd();
    box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  } else if (auto* arc = dynamic_cast<CAcDbArc*>(pEntity)) {
    const CAcGePoint2d& c = arc->GetGeArc().Center();
    const double r = std::fabs(arc->GetGeArc().GetRadius());
    box = {c.x - r, c.y - r, c.x + r, c.y + r};
  } else if (auto* circle = dynamic_cast<CAcDbCircle*>(pEntity)) {
    const CAcGePoint2d& c = circle->GetGeCircle().Center();
    const double r = std::fabs(circle->GetGeCircle().GetRadius());
    box = {c.x - r, c.y - r, c.x + r, c.y + r};
  } else {
    return false;
  }
  return Widen(box);
}

bool CAcDbCurveGrid::Widen(Box& box) {
  const double widen = kMargin + kRelativeMargin * ((box.maxX - box.minX) + (box.maxY - box.minY));
  box.minX -= widen;
  box.minY -= widen;
  box.maxX += widen;
  box.maxY += widen;
  for (double v : {box.minX, box.minY, box.maxX, box.maxY})
    if (!(std::fabs(v) < kLargest)) return false;  // also NaN
  return true;
}

int CAcDbCurveGrid::LevelOf(const Box& box) {
  const double size = std::max(box.maxX - box.minX, box.maxY - box.minY);
  int level = static_cast<int>(std::ceil(std::log2(size)));
  return std::clamp(level, kMinLevel, kMaxLevel);
}

uint64_t CAcDbCurveGrid::Key(int level, int64_t ix, int64_t iy) {
  uint64_t h = static_cast<uint64_t>(level - kMinLevel);
  h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(ix);
  h = h * 0xC2B2AE3D27D4EB4Full ^ static_cast<uint64_t>(iy);
  return h;
}

template <class Fn>
void CAcDbCurveGrid::ForCells(const Box& box, int level, Fn fn) {
  const double s = std::ldexp(1.0, level);
  const int64_t x0 = static_cast<int64_t>(std::floor(box.minX / s)), x1 = static_cast<int64_t>(std::floor(box.maxX / s));
  const int64_t y0 = static_cast<int64_t>(std::floor(box.minY / s)), y1 = static_cast<int64_t>(std::floor(box.maxY / s));
  for (int64_t ix = x0; ix <= x1; ++ix)
    for (int64_t iy = y0; iy <= y1; ++iy) fn(Key(level, ix, iy));
}

void CAcDbCurveGrid::Reserve(size_t count) {
  m_items.reserve(count);
  m_seen.reserve(count);
  m_index.reserve(count);
  m_cells.reserve(count);
}

void CAcDbCurveGrid::Insert(CAcDbEntity* pEntity) {
  Item item{pEntity, {0, 0, 0, 0}, kEverywhere, true};
  const size_t at = m_items.size();
  if (BoxOf(pEntity, item.box)) {
    item.level = LevelOf(item.box);
    ForCells(item.box, item.level, [&](uint64_t key) { m_cells[key].push_back(at); });
    m_levels[item.level].push_back(at);
  } else {
    m_everywhere.push_back(at);
  }
  m_items.push_back(item);
  m_seen.push_back(0);
  m_index[pEntity] = at;
}

void CAcDbCurveGrid::Erase(CAcDbEntity* pEntity) {
  auto it = m_index.find(pEntity);
  if (it == m_index.end()) return;
  m_items[it->second].alive = false;  // left in its cells; queries skip it
  m_index.erase(it);
  ++m_erased;
}

void CAcDbCurveGrid::Query(CAcDbEntity* pEntity, std::vector<CAcDbEntity*>& out) {
  Box box;
  QueryBox(BoxOf(pEntity, box) ? &box : nullptr, out);
}

void CAcDbCurveGrid::QueryPoint(const CAcGePoint2d& pt, std::vector<CAcDbEntity*>& out) {
  Box box{pt.x, pt.y, pt.x, pt.y};
  QueryBox(Widen(box) ? &box : nullptr, out);
}

void CAcDbCurveGrid::QueryBox(const Box* pBox, std::vector<CAcDbEntity*>& out) {
  out.clear();
  std::vector<size_t> found;
  if (++m_stamp == 0) {
    std::fill(m_seen.begin(), m_seen.end(), 0);
    m_stamp = 1;
  }
  auto take = [&](size_t i) {
    if (m_seen[i] == m_stamp || !m_items[i].alive) return;
    m_seen[i] = m_stamp;
    found.push_back(i);
  };
  if (pBox == nullptr) {
    for (size_t i = 0; i < m_items.size(); ++i) take(i);
  } else {
    const Box& box = *pBox;
    for (size_t i : m_everywhere) take(i);
    for (const auto& entry : m_levels) {
      const int level = entry.first;
      const std::vector<size_t>& items = entry.second;
      const double s = std::ldexp(1.0, level);
      const double cells = (std::floor(box.maxX / s) - std::floor(box.minX / s) + 1) *
                           (std::floor(box.maxY / s) - std::floor(box.minY / s) + 1);
      auto overlaps = [&](size_t i) {
        const Box& b = m_items[i].box;
        return b.minX <= box.maxX && box.minX <= b.maxX && b.minY <= box.maxY && box.minY <= b.maxY;
      };
      if (cells > static_cast<double>(items.size())) {
        for (size_t i : items)
          if (overlaps(i)) take(i);
      } else {
        ForCells(box, level, [&](uint64_t key) {
          auto c = m_cells.find(key);
          if (c == m_cells.end()) return;
          for (size_t i : c->second)
            if (m_items[i].level == level && overlaps(i)) take(i);
        });
      }
    }
  }
  std::sort(found.begin(), found.end());
  for (size_t i : found) out.push_back(m_items[i].entity);
}
