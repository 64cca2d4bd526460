/*
 * Hashes the entity's address to a slot and probes onward until it meets the entity or a slot not
 * stamped with the current round. Clear just advances the round, which frees every slot at once,
 * and no entry is removed singly, so probe chains stay whole.
 */
#include "standalone/model/NcDisplayIndex.h"

size_t CNcDisplayIndex::Home(const CAcDbEntity* pEntity) const {
  // Entities are heap blocks: the low bits say little, a multiplicative mix spreads the rest.
  const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pEntity)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 32) & (m_slots.size() - 1);
}

void CNcDisplayIndex::AddFirst(const CAcDbEntity* pEntity, int index) {
  // Staying at most half full guarantees both probe loops a free slot to stop at: 64 slots take 32
  // entries, and the 33rd doubles the table.
  if ((m_used + 1) * 2 > m_slots.size()) Grow(m_slots.empty() ? 64 : m_slots.size() * 2);
  for (size_t i = Home(pEntity);; i = (i + 1) & (m_slots.size() - 1)) {
    Slot& s = m_slots[i];
    if (s.round != m_round) {
      s = {pEntity, index, m_round};
      ++m_used;
      return;
    }
    if (s.pEntity == pEntity) return;
  }
}

int CNcDisplayIndex::Find(const CAcDbEntity* pEntity) const {
  if (m_used == 0) return -1;
  for (size_t i = Home(pEntity);; i = (i + 1) & (m_slots.size() - 1)) {
    const Slot& s = m_slots[i];
    if (s.round != m_round) return -1;
    if (s.pEntity == pEntity) return s.index;
  }
}

void CNcDisplayIndex::Clear() {
  m_used = 0;
  if (++m_round == 0) {  // the rounds wrapped: stale stamps could read as current
    for (Slot& s : m_slots) s.round = 0;
    m_round = 1;
  }
}

void CNcDisplayIndex::Reserve(size_t n) {
  size_t size = m_slots.empty() ? 64 : m_slots.size();
  while (n * 2 > size) size *= 2;
  if (size > m_slots.size()) Grow(size);
}

void CNcDisplayIndex::Grow(size_t size) {
  std::vector<Slot> old;
  old.swap(m_slots);
  // Round 0 marks a free slot, because m_round never rests at 0.
  m_slots.assign(size, Slot{nullptr, 0, 0});
  const uint32_t round = m_round;
  m_used = 0;
  for (const Slot& s : old)
    if (s.round == round) AddFirst(s.pEntity, s.index);
}
