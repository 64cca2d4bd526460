// CAcDbCurveGrid: a candidate filter for the intersections of many curves entering the drawing at
// once. Lines, arcs and circles are kept by a box around them (widened by the tolerance the
// intersection routines allow) in grids of power-of-two cells, each curve in the level whose cells
// are as large as it; other curves, and curves with unusable numbers, are candidates everywhere.
// A query returns, in drawing order, every curve whose box may meet the given curve's box, or
// hold the given point.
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

private:
  struct Box {
    double minX, minY, maxX, maxY;
  };
  struct Item {
    CAcDbEntity* entity;
    Box box;
    int level;      // kEverywhere: no box
    bool alive;
  };
  static constexpr int kEverywhere = 1000;
  // A box of the entity's curve; false when the curve kind or its numbers give none.
  static bool BoxOf(CAcDbEntity* pEntity, Box& box);
  // Widens the box by the tolerance; false when its numbers are unusable.
  static bool Widen(Box& box);
  // The candidates for a box; null: every live curve.
  void QueryBox(const Box* box, std::vector<CAcDbEntity*>& out);
  static int LevelOf(const Box& box);
  static uint64_t Key(int level, int64_t ix, int64_t iy);
  template <class Fn>
  static void ForCells(const Box& box, int level, Fn fn);

  std::vector<Item> m_items;                                     // in drawing order
  std::unordered_map<const CAcDbEntity*, size_t> m_index;        // entity -> item
  std::unordered_map<uint64_t, std::vector<size_t>> m_cells;     // cell -> items
  std::unordered_map<int, std::vector<size_t>> m_levels;         // level -> items
  std::vector<size_t> m_everywhere;
  std::vector<uint32_t> m_seen;                                  // query stamps per item
  uint32_t m_stamp = 0;
  size_t m_erased = 0;
};
