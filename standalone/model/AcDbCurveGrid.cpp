#include "standalone/model/AcDbCurveGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGePoint2d.h"

namespace {
// Cell sizes from 2^-20 drawing units to the largest power of two a double holds: a curve of any
// finite numbers has a box and a level whose cells are as large as it (a box reaching to the
// largest numbers meets a few cells a side of the top level), so far-flung curves are sorted by
// place like any others instead of being asked by every query.
constexpr int kMinLevel = -20;
constexpr int kMaxLevel = 1023;
// The widening of a box: the segment routines accept crossings a little beyond the ends, by a
// share of the length; and far from the origin the routines' rounding grows with the numbers, so
// a box is widened by a share of its largest coordinate as well (a box is then never smaller than
// about 2^-39 of its distance from the origin: its cell numbers stay far within integers).
constexpr double kMargin = 0.01;
constexpr double kRelativeMargin = 0.002;
constexpr double kFarMargin = 1e-12;

uint64_t Bits(double v) {
  uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
}  // namespace

bool CAcDbCurveGrid::Key::operator==(const Key& o) const {
  return entityClass == o.entityClass && curveClass == o.curveClass && std::memcmp(bits, o.bits, sizeof bits) == 0;
}

bool CAcDbCurveGrid::KeyOf(CAcDbEntity* pEntity, Key& key) {
  key = Key();
  auto put = [&](std::initializer_list<double> values) {
    int i = 0;
    for (double v : values) key.bits[i++] = Bits(v);
  };
  if (auto* line = dynamic_cast<CAcDbLine*>(pEntity)) {
    const CAcGePoint2d a = line->GetStart(), b = line->GetEnd();
    put({a.x, a.y, b.x, b.y});
  } else if (auto* arc = dynamic_cast<CAcDbArc*>(pEntity)) {
    const CAcGeArc2d& g = arc->GetGeArc();
    put({g.Center().x, g.Center().y, g.GetRadius(), g.GetStartAngle(), g.GetEndAngle(), static_cast<double>(g.GetDirection())});
  } else if (auto* circle = dynamic_cast<CAcDbCircle*>(pEntity)) {
    const CAcGeCircle2d& g = circle->GetGeCircle();
    put({g.Center().x, g.Center().y, g.GetRadius(), g.GetStartAngle()});
  } else {
    return false;
  }
  key.entityClass = pEntity->GetRuntimeClass();
  key.curveClass = static_cast<CAcDbCurve*>(pEntity)->GetGeCurve()->GetRuntimeClass();
  return true;
}

bool CAcDbCurveGrid::Coincide(CAcDbEntity* a, CAcDbEntity* b) {
  Key ka, kb;
  return KeyOf(a, ka) && KeyOf(b, kb) && ka == kb;
}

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
  const double far = std::max({std::fabs(box.minX), std::fabs(box.minY), std::fabs(box.maxX), std::fabs(box.maxY)});
  const double widen = kMargin + kRelativeMargin * ((box.maxX - box.minX) + (box.maxY - box.minY)) + kFarMargin * far;
  box.minX -= widen;
  box.minY -= widen;
  box.maxX += widen;
  box.maxY += widen;
  for (double v : {box.minX, box.minY, box.maxX, box.maxY})
    if (!std::isfinite(v)) return false;  // also NaN
  return true;
}

int CAcDbCurveGrid::LevelOf(const Box& box) {
  // A box across the whole range of doubles is wider than any of them: the top level then.
  const double size = std::max(box.maxX - box.minX, box.maxY - box.minY);
  if (!(size < std::ldexp(1.0, kMaxLevel))) return kMaxLevel;
  int level = static_cast<int>(std::ceil(std::log2(size)));
  return std::clamp(level, kMinLevel, kMaxLevel);
}

uint64_t CAcDbCurveGrid::CellKey(int level, int64_t ix, int64_t iy) {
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
    for (int64_t iy = y0; iy <= y1; ++iy) fn(CellKey(level, ix, iy));
}

void CAcDbCurveGrid::Reserve(size_t count) {
  m_items.reserve(count);
  m_seen.reserve(count);
  m_cellEntries.reserve(4 * count);  // a box meets at most 2 x 2 cells of its level
  GrowCells(count);                   // neighbours share cells: about one per curve
}

void CAcDbCurveGrid::GrowCells(size_t cells) {
  size_t size = m_cells.size();
  if (cells * 4 <= size * 3) return;
  if (size == 0) size = 64;
  while (size * 3 < cells * 4) size *= 2;
  std::vector<CellSlot> old(size, CellSlot{0, kNone, kNone});
  old.swap(m_cells);
  m_cellShift = 64 - std::countr_zero(size);
  for (const CellSlot& slot : old)
    if (slot.head != kNone) m_cells[SlotIndex(slot.key)] = slot;
}

size_t CAcDbCurveGrid::SlotIndex(uint64_t cell) const {
  // Linear probing from the key's spread bits; the table is never more than three quarters full.
  const size_t mask = m_cells.size() - 1;
  size_t i = static_cast<size_t>((cell * 0x9E3779B97F4A7C15ull) >> m_cellShift);
  while (m_cells[i].head != kNone && m_cells[i].key != cell) i = (i + 1) & mask;
  return i;
}

const CAcDbCurveGrid::CellSlot* CAcDbCurveGrid::FindCell(uint64_t cell) const {
  if (m_cells.empty()) return nullptr;
  const CellSlot& slot = m_cells[SlotIndex(cell)];
  return slot.head == kNone ? nullptr : &slot;
}

void CAcDbCurveGrid::AddToCell(CellSlot& slot, size_t group) {
  const auto entry = static_cast<uint32_t>(m_cellEntries.size());
  m_cellEntries.push_back({static_cast<uint32_t>(group), kNone});
  if (slot.head == kNone) slot.head = entry;
  else m_cellEntries[slot.tail].next = entry;
  slot.tail = entry;
}

void CAcDbCurveGrid::Insert(CAcDbEntity* pEntity) {
  const size_t at = m_items.size();
  Item item{pEntity, {0, 0, 0, 0}, kEverywhere, true, -1};
  if (!BoxOf(pEntity, item.box)) {
    m_everywhere.push_back(at);
  } else {
    item.level = static_cast<int16_t>(LevelOf(item.box));
    // A curve that coincides with one inserted before has its very box and so its first cell:
    // it joins that curve's group there and takes no place of its own.
    bool first = true, joined = false;
    ForCells(item.box, item.level, [&](uint64_t cell) {
      if (joined) return;
      GrowCells(m_cellCount + 1);
      CellSlot& slot = m_cells[SlotIndex(cell)];
      if (first) {
        first = false;
        for (uint32_t e = slot.head; e != kNone; e = m_cellEntries[e].next) {
          const size_t g = m_cellEntries[e].group;
          const Item& head = m_items[g];
          if (head.level != item.level || std::memcmp(&head.box, &item.box, sizeof(Box)) != 0) continue;
          const size_t live = FirstLive(g);
          if (live == static_cast<size_t>(-1) || !Coincide(m_items[live].entity, pEntity)) continue;
          if (head.pile < 0) {
            m_items[g].pile = static_cast<int32_t>(m_piles.size());
            m_piles.push_back({{g}, 0, head.alive ? size_t(1) : size_t(0)});
          }
          Pile& pile = m_piles[static_cast<size_t>(m_items[g].pile)];
          if (pile.live == 0) pile.first = pile.members.size();
          pile.members.push_back(at);
          ++pile.live;
          item.pile = m_items[g].pile;
          joined = true;
          return;
        }
      }
      if (slot.head == kNone) {
        slot.key = cell;
        ++m_cellCount;
      }
      AddToCell(slot, at);
    });
    if (!joined) m_levels[item.level].push_back(at);
  }
  m_items.push_back(item);
  m_seen.push_back(0);
  if (m_indexed) m_index[pEntity] = at;
}

void CAcDbCurveGrid::Erase(CAcDbEntity* pEntity) {
  if (!m_indexed) {  // nothing was erased yet: each entity maps to its last item, as if kept from the start
    m_index.reserve(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) m_index[m_items[i].entity] = i;
    m_indexed = true;
  }
  auto it = m_index.find(pEntity);
  if (it == m_index.end()) return;
  Item& item = m_items[it->second];
  item.alive = false;  // left in its cells or group; queries skip it
  if (item.pile >= 0) --m_piles[static_cast<size_t>(item.pile)].live;
  m_index.erase(it);
  ++m_erased;
}

void CAcDbCurveGrid::Query(CAcDbEntity* pEntity, std::vector<CAcDbEntity*>& out) {
  QueryGroups(pEntity, m_found);
  Expand(m_found, out);
}

void CAcDbCurveGrid::QueryPoint(const CAcGePoint2d& pt, std::vector<CAcDbEntity*>& out) {
  Box box{pt.x, pt.y, pt.x, pt.y};
  QueryBox(Widen(box) ? &box : nullptr, m_found);
  Expand(m_found, out);
}

void CAcDbCurveGrid::QueryGroups(CAcDbEntity* pEntity, std::vector<size_t>& groups) {
  Box box;
  QueryBox(BoxOf(pEntity, box) ? &box : nullptr, groups);
}

bool CAcDbCurveGrid::Live(size_t group) const {
  const Item& head = m_items[group];
  return head.pile < 0 ? head.alive : m_piles[static_cast<size_t>(head.pile)].live != 0;
}

size_t CAcDbCurveGrid::FirstLive(size_t group) const {
  const Item& head = m_items[group];
  if (head.pile < 0) return head.alive ? group : static_cast<size_t>(-1);
  const Pile& pile = m_piles[static_cast<size_t>(head.pile)];
  for (size_t k = pile.first; k < pile.members.size(); ++k)
    if (m_items[pile.members[k]].alive) return pile.members[k];
  return static_cast<size_t>(-1);
}

CAcDbEntity* CAcDbCurveGrid::FirstOf(size_t group, size_t& order) {
  const Item& head = m_items[group];
  if (head.pile >= 0) {  // the dead members before the first live one are passed for good
    Pile& pile = m_piles[static_cast<size_t>(head.pile)];
    while (pile.first < pile.members.size() && !m_items[pile.members[pile.first]].alive) ++pile.first;
  }
  const size_t first = FirstLive(group);
  if (first == static_cast<size_t>(-1)) return nullptr;
  order = first;
  return m_items[first].entity;
}

void CAcDbCurveGrid::MembersOf(size_t group, std::vector<std::pair<size_t, CAcDbEntity*>>& out) const {
  const Item& head = m_items[group];
  if (head.pile < 0) {
    if (head.alive) out.emplace_back(group, head.entity);
    return;
  }
  const Pile& pile = m_piles[static_cast<size_t>(head.pile)];
  for (size_t k = pile.first; k < pile.members.size(); ++k)
    if (m_items[pile.members[k]].alive) out.emplace_back(pile.members[k], m_items[pile.members[k]].entity);
}

bool CAcDbCurveGrid::Holds(size_t group, CAcDbEntity* pEntity) const {
  const Item& head = m_items[group];
  Box box;
  if (head.level == kEverywhere || !BoxOf(pEntity, box) || std::memcmp(&head.box, &box, sizeof(Box)) != 0) return false;
  const size_t live = FirstLive(group);
  return live != static_cast<size_t>(-1) && Coincide(m_items[live].entity, pEntity);
}

void CAcDbCurveGrid::Expand(const std::vector<size_t>& groups, std::vector<CAcDbEntity*>& out) const {
  out.clear();
  std::vector<size_t> items;
  for (size_t group : groups) {
    const Item& head = m_items[group];
    if (head.pile < 0) {
      if (head.alive) items.push_back(group);
      continue;
    }
    const Pile& pile = m_piles[static_cast<size_t>(head.pile)];
    for (size_t k = pile.first; k < pile.members.size(); ++k)
      if (m_items[pile.members[k]].alive) items.push_back(pile.members[k]);
  }
  std::sort(items.begin(), items.end());
  for (size_t i : items) out.push_back(m_items[i].entity);
}

void CAcDbCurveGrid::QueryBox(const Box* pBox, std::vector<size_t>& found) {
  found.clear();
  if (++m_stamp == 0) {
    std::fill(m_seen.begin(), m_seen.end(), 0);
    m_stamp = 1;
  }
  auto take = [&](size_t g) {
    if (m_seen[g] == m_stamp || !Live(g)) return;
    m_seen[g] = m_stamp;
    found.push_back(g);
  };
  if (pBox == nullptr) {
    for (size_t g = 0; g < m_items.size(); ++g)
      if (m_items[g].level == kEverywhere || m_items[g].pile < 0 || m_piles[static_cast<size_t>(m_items[g].pile)].members[0] == g)
        take(g);
    return;
  }
  const Box& box = *pBox;
  for (size_t g : m_everywhere) take(g);
  for (const auto& entry : m_levels) {
    const int level = entry.first;
    const std::vector<size_t>& groups = entry.second;
    const double s = std::ldexp(1.0, level);
    const double cells = (std::floor(box.maxX / s) - std::floor(box.minX / s) + 1) *
                         (std::floor(box.maxY / s) - std::floor(box.minY / s) + 1);
    auto overlaps = [&](size_t g) {
      const Box& b = m_items[g].box;
      return b.minX <= box.maxX && box.minX <= b.maxX && b.minY <= box.maxY && box.minY <= b.maxY;
    };
    // Walked through its cells only where they are fewer than the level's groups (a box far out
    // against small cells may count more cells than a double holds: not a number then).
    if (!(cells <= static_cast<double>(groups.size()))) {
      for (size_t g : groups)
        if (overlaps(g)) take(g);
    } else {
      ForCells(box, level, [&](uint64_t cell) {
        const CellSlot* c = FindCell(cell);
        if (c == nullptr) return;
        for (uint32_t e = c->head; e != kNone; e = m_cellEntries[e].next) {
          const size_t g = m_cellEntries[e].group;
          if (m_items[g].level == level && overlaps(g)) take(g);
        }
      });
    }
  }
}
