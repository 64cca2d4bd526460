// A square grid over boxes, for finding which of many boxes a query rectangle or point may meet
// with a cost that follows the boxes, not the extent they span.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace passclear {

struct Box {
  double x0, y0, x1, y1;
};

// The cells are kept as one array of the boxes' owners, cell after cell, found through a hash
// table of the cells in use (16 bytes a cell, the table at least twice as large as the cells in
// use, so never more than half full; over kLargeTable cells, where the table's size weighs, at
// least 1.4 times, never more than 70 % full: a few probes a look either way). Several boxes may
// share an owner (the stretches of one piece); a query visits each owner once.
class BoxGrid {
public:
  BoxGrid() = default;
  BoxGrid(const std::vector<Box>& boxes, const std::vector<int>& owners, int ownerCount, double cell) {
    Build(boxes, owners, ownerCount, cell);
  }

  void Build(const std::vector<Box>& boxes, const std::vector<int>& owners, int ownerCount, double cell);

  // The same from boxes made on the fly, so that they need not be kept: boxes(take) calls
  // take(box, owner) for each box, the same boxes in the same order each time it is called (three
  // times).
  template <class Boxes>
  void BuildFrom(int ownerCount, double cell, Boxes boxes) {
    Begin(ownerCount, cell);
    // The (cell, box) pairs, and a bound on the cells in use: the cells of each box that the box
    // before it does not have (boxes along a contour share most of their cells with the one
    // before them).
    size_t pairs = 0, fresh = 0;
    int64_t p0 = 0, p1 = -1, q0 = 0, q1 = -1;
    boxes([&](const Box& b, int) {
      const int64_t c0 = Index(b.x0), c1 = Index(b.x1), r0 = Index(b.y0), r1 = Index(b.y1);
      const int64_t all = (c1 - c0 + 1) * (r1 - r0 + 1);
      const int64_t shared = std::max<int64_t>(0, std::min(c1, p1) - std::max(c0, p0) + 1) *
                             std::max<int64_t>(0, std::min(r1, q1) - std::max(r0, q0) + 1);
      pairs += static_cast<size_t>(all);
      fresh += static_cast<size_t>(all - shared);
      p0 = c0, p1 = c1, q0 = r0, q1 = r1;
    });
    size_t slots = 16;
    const size_t least = fresh > kLargeTable ? fresh + 2 * fresh / 5 : 2 * fresh;
    while (slots < least) slots *= 2;
    m_slots.assign(slots, Slot{});
    m_mask = slots - 1;
    boxes([&](const Box& b, int) {
      Cover(b, [&](uint64_t key) {
        Slot& slot = m_slots[Probe(key)];
        slot.key = key;
        ++slot.end;
      });
    });
    // Then each cell in use takes its place, and its owners, from the end of it back.
    uint32_t at = 0;
    for (Slot& slot : m_slots) {
      if (slot.end == 0) continue;
      at += slot.end;
      slot.begin = slot.end = at;
    }
    m_cells.resize(pairs);
    boxes([&](const Box& b, int owner) { Cover(b, [&](uint64_t key) { m_cells[--m_slots[Probe(key)].begin] = owner; }); });
  }

  // Calls visit(owner) once for each owner of a box in the cells the rectangle meets.
  template <class Visit>
  void ForEach(double x0, double y0, double x1, double y1, Visit visit) {
    NewRound();
    Cells(x0, y0, x1, y1, visit);
  }

  // Starts a round: an owner met in any rectangle of the round is visited once.
  void NewRound() { ++m_round; }

  // Visits the owners in the cells the rectangle meets that the round has not met yet; stops
  // when visit answers false.
  template <class Visit>
  void Cells(double x0, double y0, double x1, double y1, Visit visit) {
    const int64_t c0 = Index(x0), c1 = Index(x1), r0 = Index(y0), r1 = Index(y1);
    for (int64_t r = r0; r <= r1; ++r) {
      for (int64_t c = c0; c <= c1; ++c) {
        const Slot& slot = m_slots[Probe(Key(c, r))];
        for (uint32_t k = slot.begin; k < slot.end; ++k) {
          const int owner = m_cells[k];
          if (m_stamp[static_cast<size_t>(owner)] == m_round) continue;
          m_stamp[static_cast<size_t>(owner)] = m_round;
          if (!visit(owner)) return;
        }
      }
    }
  }

  // Blocks of cells none of which is in use, for a walk through empty space to step over at once:
  // square blocks of 2, 4, 8, ... cells a side, aligned on the cells' indices. Made once, after the
  // grid is built; BlockAt answers whether the point's cell lies in such a block, and gives the
  // largest, and Within whether the rectangle's cells (as a query takes them) all lie in it.
  struct Block {
    int64_t c0, r0, c1, r1;  // its first and last column and row
    double x0, y0, x1, y1;   // about where it lies (its cells' edges, as far as rounding goes)
  };
  void BuildBlocks();
  bool BlockAt(double x, double y, Block& block) const;
  bool Within(const Block& b, double x0, double y0, double x1, double y1) const {
    return Index(x0) >= b.c0 && Index(x1) <= b.c1 && Index(y0) >= b.r0 && Index(y1) <= b.r1;
  }

  // Visits the owners of the boxes in the cell of the point, in the order they were given (an
  // owner of several boxes there more than once), until visit answers false.
  template <class Visit>
  void AtPoint(double x, double y, Visit visit) const {
    const Slot& slot = m_slots[Probe(Key(Index(x), Index(y)))];
    for (uint32_t k = slot.end; k > slot.begin;)
      if (!visit(m_cells[--k])) return;
  }

private:
  static constexpr size_t kLargeTable = size_t{1} << 16;

  // A cell in use: its boxes are [begin, end) of the array (while the grid is built, end counts
  // them first). An empty slot has end 0, a cell in use never.
  struct Slot {
    uint64_t key = 0;
    uint32_t begin = 0, end = 0;
  };

  void Begin(int ownerCount, double cell);

  // Calls take(key) for each cell the box meets.
  template <class Take>
  void Cover(const Box& b, Take take) const {
    const int64_t c0 = Index(b.x0), c1 = Index(b.x1), r0 = Index(b.y0), r1 = Index(b.y1);
    for (int64_t r = r0; r <= r1; ++r)
      for (int64_t c = c0; c <= c1; ++c) take(Key(c, r));
  }

  // The slot of the cell, or the empty slot where it goes.
  size_t Probe(uint64_t key) const {
    size_t h = Hash(key) & m_mask;
    while (m_slots[h].end != 0 && m_slots[h].key != key) h = (h + 1) & m_mask;
    return h;
  }

  int64_t Index(double v) const { return static_cast<int64_t>(std::floor(v * m_perCell)); }
  static uint64_t Key(int64_t c, int64_t r) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(r)) << 32) | static_cast<uint32_t>(c);
  }
  static size_t Hash(uint64_t key) {
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(key ^ (key >> 29));
  }

  double m_perCell = 1;
  // The blocks holding a cell in use, level by level (2 cells a side, then 4, ...): each block's
  // column and row, taken from the cells' keys, in one key, sorted.
  std::vector<std::vector<uint64_t>> m_blocks;
  std::vector<int> m_stamp;
  int m_round = 0;
  // The owners of the boxes in each cell, cell after cell.
  std::vector<int> m_cells;
  std::vector<Slot> m_slots = std::vector<Slot>(1);
  size_t m_mask = 0;
};

}  // namespace passclear
