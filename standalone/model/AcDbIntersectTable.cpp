/*
 * Keeps the intersection records of entity pairs in one flat array and files them as a count and
 * raw bytes. The table fills, searches and prunes the array; removal goes through KeepIf, which
 * preserves the order of the remaining records. Indexes returned by Add therefore hold only until
 * an earlier record is removed.
 */
#include "standalone/model/AcDbIntersectTable.h"

#include <cstring>

#include "standalone/model/AcGeFiling.h"

IMPLEMENT_SERIAL(CAcDbIntersectArray, CObject, 1)

void CAcDbIntersectArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const int n = m_records.GetSize();
    ar.WriteCount(static_cast<DWORD>(n));
    // The packed struct is written as it lies in memory, so its 36-byte layout is the file format.
    if (n > 0) ar.Write(m_records.GetData(), static_cast<UINT>(n) * sizeof(tagAcDbIntersectPoint));
    return;
  }
  const DWORD n = ar.ReadCount();
  m_records.RemoveAll();
  // Read in slices: a count beyond the data ends in the archive's end-of-file error after at most
  // one slice, never in an allocation sized by the damaged count.
  constexpr DWORD kSlice = 1024;
  // For n = 2500 the slices are 1024, 1024 and 452 records, each appended behind those already
  // read.
  for (DWORD done = 0; done < n;) {
    const DWORD take = (n - done) < kSlice ? (n - done) : kSlice;
    const int base = m_records.GetSize();
    m_records.SetSize(base + static_cast<int>(take));
    std::memset(m_records.GetData() + base, 0, take * sizeof(tagAcDbIntersectPoint));
    acge::ReadBlock(ar, m_records.GetData() + base, take * sizeof(tagAcDbIntersectPoint));
    done += take;
  }
}

void CAcDbIntersectArray::Swap(CAcDbIntersectArray& o) {
  CArray<tagAcDbIntersectPoint, const tagAcDbIntersectPoint&> tmp;
  tmp.Copy(m_records);
  m_records.Copy(o.m_records);
  o.m_records.Copy(tmp);
}

CAcDbIntersectTable::CAcDbIntersectTable() {}
CAcDbIntersectTable::~CAcDbIntersectTable() {}

int CAcDbIntersectTable::Add(INT id1, INT id2, double x, double y, double reserved, INT kind) {
  tagAcDbIntersectPoint rec;
  std::memset(&rec, 0, sizeof rec);
  rec.nId1 = id1;
  rec.nId2 = id2;
  rec.x = x;
  rec.y = y;
  // The bits of the double are copied unchanged into the eight reserved bytes.
  std::memcpy(rec.reserved, &reserved, sizeof rec.reserved);
  rec.nKind = kind;
  return m_array.Add(rec);
}

int CAcDbIntersectTable::RemoveById(INT id) {
  // One walk: the records kept move down over the removed ones, in their order.
  m_array.KeepIf([id](const tagAcDbIntersectPoint& r) { return r.nId1 != id && r.nId2 != id; });
  return 1;
}

void CAcDbIntersectTable::RemoveByIds(const std::unordered_set<INT>& ids) {
  if (ids.empty()) return;
  // Each record costs two set lookups however many ids there are, which is cheaper than one
  // RemoveById walk for each id.
  m_array.KeepIf([&ids](const tagAcDbIntersectPoint& r) { return ids.count(r.nId1) == 0 && ids.count(r.nId2) == 0; });
}

int CAcDbIntersectTable::FindPair(INT a, INT b, CAcDbIntersectArray& out) const {
  for (int i = 0; i < m_array.GetSize(); i++) {
    const tagAcDbIntersectPoint& r = m_array.GetAt(i);
    // Either order matches, because the first id is the entity whose intersections were computed.
    // Since out is not cleared, three matches added to an array of two return 5.
    if ((r.nId1 == a && r.nId2 == b) || (r.nId1 == b && r.nId2 == a)) out.Add(r);
  }
  return out.GetSize();
}
