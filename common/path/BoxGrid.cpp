#include "common/path/BoxGrid.h"

namespace passclear {

void BoxGrid::Build(const std::vector<Box>& boxes, const std::vector<int>& owners, int ownerCount, double cell) {
  m_perCell = 1 / cell;
  m_stamp.assign(static_cast<size_t>(ownerCount), 0);
  m_round = 0;
  // Each cell's slot counts its boxes first, then, its place in the array fixed, takes their
  // owners. A slot that counts none is empty.
  size_t pairs = 0;
  for (const Box& b : boxes) pairs += static_cast<size_t>((Index(b.x1) - Index(b.x0) + 1) * (Index(b.y1) - Index(b.y0) + 1));
  size_t slots = 16;
  while (slots < pairs + pairs / 4) slots *= 2;
  m_slots.assign(slots, Slot{});
  m_mask = slots - 1;
  auto pairsOf = [&](auto take) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      const int64_t c0 = Index(b.x0), c1 = Index(b.x1), r0 = Index(b.y0), r1 = Index(b.y1);
      for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = c0; c <= c1; ++c) take(Key(c, r), static_cast<int>(i));
    }
  };
  pairsOf([&](uint64_t key, int) {
    Slot& slot = m_slots[Probe(key)];
    slot.key = key;
    ++slot.end;
  });
  // Then each cell in use takes its place, and its owners, from the end of it back.
  uint32_t at = 0;
  for (Slot& slot : m_slots) {
    if (slot.end == 0) continue;
    at += slot.end;
    slot.begin = slot.end = at;
  }
  m_cells.resize(pairs);
  pairsOf([&](uint64_t key, int i) { m_cells[--m_slots[Probe(key)].begin] = owners[static_cast<size_t>(i)]; });
}

}  // namespace passclear
