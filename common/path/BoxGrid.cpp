#include "common/path/BoxGrid.h"

#include <algorithm>

namespace passclear {

void BoxGrid::Begin(int ownerCount, double cell) {
  m_perCell = 1 / cell;
  m_stamp.assign(static_cast<size_t>(ownerCount), 0);
  m_round = 0;
  m_blocks.clear();
}

namespace {

// Levels of blocks: 2, 4, 8, ... cells a side, 2^20 at most. The cells' keys keep the low 32 bits
// of a column and a row, so a block's side is kept below 2^32 cells (aligned blocks then map onto
// themselves).
constexpr int kBlockLevels = 20;

// The key of the block holding the cell of key k (column and row its low 32 bits, as signed) a
// level up: both shifted right by one.
uint64_t BlockUp(uint64_t k) {
  const int32_t c = static_cast<int32_t>(static_cast<uint32_t>(k)) >> 1;
  const int32_t r = static_cast<int32_t>(static_cast<uint32_t>(k >> 32)) >> 1;
  return (static_cast<uint64_t>(static_cast<uint32_t>(r)) << 32) | static_cast<uint32_t>(c);
}

}  // namespace

void BoxGrid::BuildBlocks() {
  m_blocks.assign(kBlockLevels, {});
  std::vector<uint64_t> below;
  for (const Slot& slot : m_slots)
    if (slot.end != 0) below.push_back(slot.key);
  for (auto& level : m_blocks) {
    level.reserve(below.size());
    for (uint64_t k : below) level.push_back(BlockUp(k));
    std::sort(level.begin(), level.end());
    level.erase(std::unique(level.begin(), level.end()), level.end());
    below = level;
  }
}

bool BoxGrid::BlockAt(double x, double y, Block& block) const {
  const int64_t c = Index(x), r = Index(y);
  uint64_t key = Key(c, r);
  int level = 0;
  for (const auto& blocks : m_blocks) {
    key = BlockUp(key);
    if (std::binary_search(blocks.begin(), blocks.end(), key)) break;
    ++level;
  }
  if (level == 0) return false;
  const int shift = level;
  const int64_t side = int64_t{1} << shift;
  // Floor division by the side (an arithmetic shift), as the key's columns and rows were shifted.
  block.c0 = (c >> shift) << shift, block.r0 = (r >> shift) << shift;
  block.c1 = block.c0 + side - 1, block.r1 = block.r0 + side - 1;
  const double cell = 1 / m_perCell;
  block.x0 = static_cast<double>(block.c0) * cell, block.y0 = static_cast<double>(block.r0) * cell;
  block.x1 = static_cast<double>(block.c1 + 1) * cell, block.y1 = static_cast<double>(block.r1 + 1) * cell;
  return true;
}

void BoxGrid::Build(const std::vector<Box>& boxes, const std::vector<int>& owners, int ownerCount, double cell) {
  BuildFrom(ownerCount, cell, [&](auto take) {
    for (size_t i = 0; i < boxes.size(); ++i) take(boxes[i], owners[i]);
  });
}

}  // namespace passclear
