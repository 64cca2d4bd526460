// CAcDbCurveGrid: a candidate filter for the intersections of many curves entering the drawing at
// once. Lines, arcs and circles are kept by a box around them (widened by the tolerance the
// intersection routines allow) in grids of power-of-two cells, each curve in the level whose cells
// are as large as it; other curves, and curves with unusable numbers, are candidates everywhere.
// Coinciding curves (the same kind with the very same numbers) share one place in the grid as one
// group, so that a pile of duplicates costs a query one group, not one look per duplicate; a curve
// that coincides with none is a group of its own without further cost.
// A query returns, in drawing order, every curve whose box may meet the given curve's box, or
// hold the given point; or the groups of such curves.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CAcDbEntity;
class CAcGePoint2d;

class CAcDbCurveGrid {
public:
  CAcDbCurveGrid() = default;
  CAcDbCurveGrid(const CAcDbCurveGrid&) = delete;
  CAcDbCurveGrid& operator=(const CAcDbCurveGrid&) = delete;

  // Room for this many curves.
  void Reserve(size_t count);
  // Adds a curve entity after every curve added so far (its drawing order).
  void Insert(CAcDbEntity* pEntity);
  // Takes the entity out; nothing when it was never inserted.
  void Erase(CAcDbEntity* pEntity);
  // The inserted curves that may meet the entity, in the order they were inserted.
  void Query(CAcDbEntity* pEntity, std::vector<CAcDbEntity*>& out);
  // The inserted curves whose boxes hold the point (widened as a curve's box is), in the order
  // they were inserted.
  void QueryPoint(const CAcGePoint2d& pt, std::vector<CAcDbEntity*>& out);
  // How many inserted curves were erased since the grid was made (their items stay behind).
  size_t ErasedCount() const { return m_erased; }

  // The groups with a live curve that may meet the entity, in no particular order.
  void QueryGroups(CAcDbEntity* pEntity, std::vector<size_t>& groups);
  // The first live curve of a group (in drawing order) and its place in the drawing order.
  CAcDbEntity* FirstOf(size_t group, size_t& order);
  // The live curves of a group with their places in the drawing order, appended in that order.
  void MembersOf(size_t group, std::vector<std::pair<size_t, CAcDbEntity*>>& out) const;
  // True when the entity coincides with the curves of the group.
  bool Holds(size_t group, CAcDbEntity* pEntity) const;
  // True when the two entities are curves of the same kind with the very same numbers, so that
  // every computation on one gives what it gives on the other.
  static bool Coincide(CAcDbEntity* a, CAcDbEntity* b);

private:
  struct Box {
    double minX, minY, maxX, maxY;
  };
  // What makes curves coincide: the classes of the entity and its curve and the curve's numbers,
  // compared bit for bit.
  struct Key {
    const void* entityClass = nullptr;
    const void* curveClass = nullptr;
    uint64_t bits[7] = {};
    bool operator==(const Key& o) const;
  };
  // The curves of a group that holds more than one, in drawing order.
  struct Pile {
    std::vector<size_t> members;
    size_t first = 0;  // no live member before this one
    size_t live = 0;
  };
  // A curve; the first curve of a group stands in the grid for the group.
  struct Item {
    CAcDbEntity* entity;
    Box box;
    int16_t level;  // kEverywhere: no box
    bool alive;
    int32_t pile;   // into m_piles, -1 while the curve coincides with no other
  };
  static constexpr int kEverywhere = 1000;
  // A box of the entity's curve; false when the curve kind or its numbers give none.
  static bool BoxOf(CAcDbEntity* pEntity, Box& box);
  static bool KeyOf(CAcDbEntity* pEntity, Key& key);
  // Widens the box by the tolerance; false when its numbers are unusable.
  static bool Widen(Box& box);
  // The groups with a live curve for a box; null: every such group.
  void QueryBox(const Box* box, std::vector<size_t>& groups);
  // The live curves of the groups, in drawing order.
  void Expand(const std::vector<size_t>& groups, std::vector<CAcDbEntity*>& out) const;
  static int LevelOf(const Box& box);
  static uint64_t CellKey(int level, int64_t ix, int64_t iy);
  template <class Fn>
  static void ForCells(const Box& box, int level, Fn fn);

  // The cells: an open-addressing table from a cell key to the first and last of the cell's
  // entries, which are chained in the order they were added (one flat list for all cells instead
  // of a list per cell).
  struct CellSlot {
    uint64_t key;
    uint32_t head, tail;  // kNone head: a free slot
  };
  struct CellEntry {
    uint32_t group;
    uint32_t next;  // kNone: the cell's last
  };
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  // The slot of the cell, a free one where it would go when it has none (the table is not empty).
  size_t SlotIndex(uint64_t cell) const;
  const CellSlot* FindCell(uint64_t cell) const;
  // Room for this many cells, the table at most three quarters full.
  void GrowCells(size_t cells);
  void AddToCell(CellSlot& slot, size_t group);

  // True when the group's first curve is live, or one of its pile.
  bool Live(size_t group) const;
  // The first live curve of a group, or npos.
  size_t FirstLive(size_t group) const;

  std::vector<Item> m_items;                                     // in drawing order
  std::vector<Pile> m_piles;
  // entity -> item; made at the first Erase (a grid that is only filled and asked needs none)
  std::unordered_map<const CAcDbEntity*, size_t> m_index;
  bool m_indexed = false;
  std::vector<CellSlot> m_cells;                                 // cell -> groups (first curves)
  size_t m_cellCount = 0;
  int m_cellShift = 64;                                          // 64 - log2 of the table's size
  std::vector<CellEntry> m_cellEntries;
  std::unordered_map<int, std::vector<size_t>> m_levels;         // level -> groups
  std::vector<size_t> m_everywhere;                              // curves without a box
  std::vector<uint32_t> m_seen;                                  // query stamps per item
  uint32_t m_stamp = 0;
  size_t m_erased = 0;
  std::vector<size_t> m_found;
};
