// The table of points where pairs of curve entities of the drawing meet.
#pragma once
#include <cstddef>
#include <unordered_set>

#include "platform/mfc/mfc.h"

// Kind of every record the drawing writes: an intersection point.
constexpr INT kAcDbIntersectKind = 5;

#pragma pack(push, 1)
struct tagAcDbIntersectPoint {
  INT nId1;            // the entity whose intersections were computed
  INT nId2;            // the entity it met
  double x;
  double y;
  BYTE reserved[8];    // written as zero
  INT nKind;
};
#pragma pack(pop)
static_assert(sizeof(tagAcDbIntersectPoint) == 36, "intersection record is 36 bytes");
static_assert(offsetof(tagAcDbIntersectPoint, nId2) == 4, "second id offset");
static_assert(offsetof(tagAcDbIntersectPoint, x) == 8, "x offset");
static_assert(offsetof(tagAcDbIntersectPoint, y) == 16, "y offset");
static_assert(offsetof(tagAcDbIntersectPoint, reserved) == 24, "reserved offset");
static_assert(offsetof(tagAcDbIntersectPoint, nKind) == 32, "kind offset");

// The records in the order they were added; filed as a count in the archive's count encoding
// followed by the raw records.
class CAcDbIntersectArray : public CObject {
  DECLARE_SERIAL(CAcDbIntersectArray)
public:
  CAcDbIntersectArray() = default;
  void Serialize(CArchive& ar) override;

  int GetSize() const { return m_records.GetSize(); }
  int Add(const tagAcDbIntersectPoint& rec) { return m_records.Add(rec); }
  const tagAcDbIntersectPoint& GetAt(int i) const { return m_records[i]; }
  void RemoveAt(int i, int count = 1) { m_records.RemoveAt(i, count); }
  void RemoveAll() { m_records.RemoveAll(); }
  // Keeps, in their order, the records for which keep holds.
  template <class Keep>
  void KeepIf(Keep keep) {
    tagAcDbIntersectPoint* data = m_records.GetData();
    const int count = m_records.GetSize();
    int kept = 0;
    for (int i = 0; i < count; i++) {
      if (!keep(data[i])) continue;
      if (kept != i) data[kept] = data[i];
      ++kept;
    }
    if (kept < count) m_records.RemoveAt(kept, count - kept);
  }
  void Swap(CAcDbIntersectArray& o);

protected:
  CArray<tagAcDbIntersectPoint, const tagAcDbIntersectPoint&> m_records;
};

class CAcDbIntersectTable {
public:
  CAcDbIntersectTable();
  virtual ~CAcDbIntersectTable();

  // Appends a zero-filled record with these fields; returns its index.
  int Add(INT id1, INT id2, double x, double y, double reserved, INT kind);
  // Removes every record that names the id in either field; always 1.
  int RemoveById(INT id);
  // Removes every record that names one of the ids in either field, in one walk of the table.
  void RemoveByIds(const std::unordered_set<INT>& ids);
  int GetCount() const { return m_array.GetSize(); }
  void GetAt(int index, tagAcDbIntersectPoint& rec) const { rec = m_array.GetAt(index); }
  // Appends every record of the pair (a, b) or (b, a), in table order; returns the out size.
  int FindPair(INT a, INT b, CAcDbIntersectArray& out) const;
  void RemoveAll() { m_array.RemoveAll(); }
  void Serialize(CArchive& ar) { m_array.Serialize(ar); }
  CAcDbIntersectArray& GetArray() { return m_array; }

protected:
  CAcDbIntersectArray m_array;
};
