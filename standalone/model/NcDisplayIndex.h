// CNcDisplayIndex: per entity the index of its first display entry, in one flat table (open
// addressing, linear probing). Entries are only added or all dropped at once, as the display list
// does; dropping them all costs nothing per entry, so rebuilding the list often allocates nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CAcDbEntity;

class CNcDisplayIndex {
public:
  // Keeps the index for the entity unless it has one already.
  void AddFirst(const CAcDbEntity* pEntity, int index);
  // The entity's index, -1 when it has none.
  int Find(const CAcDbEntity* pEntity) const;
  // Drops every entry (the table's storage is kept).
  void Clear();
  // Makes room for n entries in all, so adding up to that many does not grow the table step by step.
  void Reserve(size_t n);

private:
  struct Slot {
    const CAcDbEntity* pEntity;
    int index;
    uint32_t round;  // the entry is in use when this is the table's current round
  };
  size_t Home(const CAcDbEntity* pEntity) const;
  void Grow(size_t size);

  std::vector<Slot> m_slots;  // a power of two in size, at most half in use
  size_t m_used = 0;
  uint32_t m_round = 1;
};
