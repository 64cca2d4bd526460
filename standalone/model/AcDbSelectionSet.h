// The ordered set of entities an editing command works on; it refers to entities without
// owning them. Adding, the membership test and GetAt take constant time, so a selection of a
// whole large drawing is built and walked in time proportional to its size.
#pragma once
#include <unordered_set>
#include <vector>

#include "standalone/model/AcDbEntityIterator.h"
#include "standalone/model/AcGePoint2d.h"

class CAcDbDatabase;
class CAcDbEntity;
class CAcGeCurve2d;

class CAcDbSelectionSet {
public:
  CAcDbSelectionSet();
  virtual ~CAcDbSelectionSet();
  CAcDbSelectionSet(const CAcDbSelectionSet&) = delete;
  CAcDbSelectionSet& operator=(const CAcDbSelectionSet&) = delete;

  // -1 for null or a member; else appends and returns count - 1.
  int Add(CAcDbEntity* pEntity);
  // -1 for null or a member; else inserts at the head and returns count - 1.
  int AddHead(CAcDbEntity* pEntity);
  // Add for every member of the other set; returns count - 1.
  int AddAll(const CAcDbSelectionSet& other);
  // Empties this set and appends the other's members in order, without a duplicate test.
  void CopyFrom(const CAcDbSelectionSet& other);
  int Remove(CAcDbEntity* pEntity);
  int RemoveAt(int index);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_list.GetCount()); }
  // Null for an index outside 0 .. count - 1.
  CAcDbEntity* GetAt(int index) const;
  CAcDbEntityIterator* NewIterator() const;
  // A fresh id from the open document's database for every member, in order.
  void AssignNewIds();
  // The same from the given database (nothing for null).
  void AssignNewIds(CAcDbDatabase* pDb);
  // Appends to the other set a copy (Clone, same id, highlight cleared) of every member, in order.
  void CloneAllInto(CAcDbSelectionSet& copies) const;
  // Deletes every member (the set must own them), then empties the set.
  void DeleteAll();
  void SetHighlightAll(BOOL bHighlight);
  // Planar transforms of every member in place; taper and multi-pass paths stay where they are.
  void TranslateAll(const CAcGeVector2d& v);
  void MirrorAll(CAcGeCurve2d& line);
  void RotateAll(const CAcGePoint2d& centre, double angle);

protected:
  BOOL Contains(const CAcDbEntity* pEntity) const;
  template <typename CurveOp, typename PointOp>
  void TransformAll(CurveOp curveOp, PointOp pointOp);

  CAcDbEntityList m_list;                          // the members in order, for the iterators
  std::vector<CAcDbEntity*> m_items;                // the same, by index
  std::unordered_set<const CAcDbEntity*> m_members;  // the same, for the membership test
};
