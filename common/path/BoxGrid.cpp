#include "common/path/BoxGrid.h"

namespace passclear {

void BoxGrid::Begin(int ownerCount, double cell) {
  m_perCell = 1 / cell;
  m_stamp.assign(static_cast<size_t>(ownerCount), 0);
  m_round = 0;
}

void BoxGrid::Build(const std::vector<Box>& boxes, const std::vector<int>& owners, int ownerCount, double cell) {
  BuildFrom(ownerCount, cell, [&](auto take) {
    for (size_t i = 0; i < boxes.size(); ++i) take(boxes[i], owners[i]);
  });
}

}  // namespace passclear
