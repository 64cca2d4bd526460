#include "standalone/model/AcDbDatabase.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "standalone/model/AcDbCurveGrid.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcDbFiledClasses.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/NcDocLink.h"
#include "standalone/model/NcEntitySnapshot.h"
#include "standalone/model/NcViewport.h"

namespace {
CAcDbDatabase* g_pCurrentDatabase = nullptr;
// Erased curves the query grid may hold beyond the drawing's size before it is made again.
constexpr size_t kGridSlack = 64;

BOOL IsKindOfNamed(const CObject* pOb, const char* name) {
  if (pOb == nullptr) return 0;
  for (const CRuntimeClass* c = pOb->GetRuntimeClass(); c != nullptr; c = c->m_pBaseClass)
    if (std::strcmp(c->m_lpszClassName, name) == 0) return 1;
  return 0;
}

bool TakesIntersections(const CAcDbEntity* pEntity);

// Entities read from a file before they enter the drawing; deleted when the load fails.
struct PendingEntities {
  std::vector<CAcDbEntity*> items;
  ~PendingEntities() {
    for (CAcDbEntity* p : items) delete p;
  }
};
}  // namespace

CAcDbDatabase* AcDbCurrentDatabase() { return g_pCurrentDatabase; }
BOOL AcDbIsPath(const CObject* pOb) { return IsKindOfNamed(pOb, "CAcDbPath"); }
BOOL AcDbIsTaperPath(const CObject* pOb) { return IsKindOfNamed(pOb, "CAcDbPath4AxisEx"); }
BOOL AcDbIsMultiPassPath(const CObject* pOb) { return IsKindOfNamed(pOb, "CAcDbPathNTimes"); }

CAcDbDatabase::CAcDbDatabase() : m_pViewport(nullptr), m_entities(10), m_nLastId(0) {
  g_pCurrentDatabase = this;
  // Whatever program holds a drawing can read every entity class back: asking for the table
  // keeps the classes in the program.
  int filedClasses = 0;
  AcDbFiledClasses(filedClasses);
}

CAcDbDatabase::~CAcDbDatabase() {
  RemoveAll();
  if (g_pCurrentDatabase == this) g_pCurrentDatabase = nullptr;
}

INT CAcDbDatabase::NewId() { return ++m_nLastId; }

INT CAcDbDatabase::Add(CAcDbEntity* pEntity) {
  if (pEntity == nullptr) return 0;
  m_entities.AddTail(pEntity);
  if (m_pCurveGrid != nullptr && TakesIntersections(pEntity)) m_pCurveGrid->Insert(pEntity);
  if (m_pViewport != nullptr && m_bScreenCaches) pEntity->UpdateScreenCache(m_pViewport);
  return pEntity->m_nId;
}

int CAcDbDatabase::Remove(INT id) {
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
    POSITION cur = pos;
    auto* pEntity = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    if (pEntity->m_nId != id) continue;
    RemoveAt(cur);
    return 1;
  }
  return 0;
}

void CAcDbDatabase::RemoveAt(POSITION pos, bool withRecords) {
  auto* pEntity = static_cast<CAcDbEntity*>(m_entities.GetAt(pos));
  m_entities.RemoveAt(pos);
  if (m_entities.IsEmpty()) m_entities.RemoveAll();
  if (m_pCurveGrid != nullptr) {
    m_pCurveGrid->Erase(pEntity);
    // Made again at the next query once erased items outnumber the drawing.
    if (m_pCurveGrid->ErasedCount() > static_cast<size_t>(m_entities.GetCount()) + kGridSlack) m_pCurveGrid.reset();
  }
  if (m_pViewport != nullptr) m_pViewport->RemoveFromDisplayList(pEntity);
  if (withRecords) m_intersections.RemoveById(pEntity->m_nId);
  delete pEntity;
}

void CAcDbDatabase::RemoveAll() {
  m_pCurveGrid.reset();
  while (!m_entities.IsEmpty()) delete static_cast<CAcDbEntity*>(m_entities.RemoveHead());
  m_nLastId = 0;
  m_intersections.RemoveAll();
}

CAcDbEntity* CAcDbDatabase::FindById(INT id) const {
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
    auto* pEntity = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    if (pEntity->m_nId == id) return pEntity;
  }
  return nullptr;
}

int CAcDbDatabase::ReplaceFromSnapshot(const CNcEntitySnapshot* pSnapshot, int bComputeIntersections) {
  if (pSnapshot == nullptr) return 0;
  ReplaceOne(pSnapshot->m_nId, pSnapshot->Recreate(), bComputeIntersections);
  return 1;
}

void CAcDbDatabase::ReplaceOne(INT id, CAcDbEntity* pEntity, int bComputeIntersections) {
  Remove(id);
  if (pEntity != nullptr) {
    if (bComputeIntersections) ComputeIntersections(pEntity);
    Add(pEntity);
  }
  NcMarkDocModified();
}

namespace {
bool TakesIntersections(const CAcDbEntity* pEntity) {
  return pEntity != nullptr && pEntity->IsKindOf(RUNTIME_CLASS(CAcDbCurve)) && !AcDbIsPath(pEntity);
}
}  // namespace

CAcDbCurveGrid& CAcDbDatabase::CurveGrid() const {
  if (m_pCurveGrid == nullptr) {
    m_pCurveGrid = std::make_unique<CAcDbCurveGrid>();
    m_pCurveGrid->Reserve(static_cast<size_t>(m_entities.GetCount()));
    for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
      auto* e = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
      if (TakesIntersections(e)) m_pCurveGrid->Insert(e);
    }
  }
  return *m_pCurveGrid;
}

void CAcDbDatabase::ComputeIntersections(CAcDbEntity* pEntity) {
  if (!TakesIntersections(pEntity)) return;
  bool coinciding = false;  // the first curve that coincides with the entity has been met
  CAcGePoint2dArray pts;
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
    auto* pOther = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    if (!TakesIntersections(pOther)) continue;
    pts.RemoveAll();
    static_cast<CAcDbCurve*>(pEntity)->IntersectWith(pOther, pts, AcGeDocTolerance());
    if (pts.GetSize() == 0) continue;
    // Coinciding curves give what they share once, with the first of them (all of them give the
    // same points, so only curves that give some are asked).
    if (CAcDbCurveGrid::Coincide(pEntity, pOther)) {
      if (coinciding) continue;
      coinciding = true;
    }
    for (int i = 0; i < pts.GetSize(); i++)
      m_intersections.Add(pEntity->m_nId, pOther->m_nId, pts[i].x, pts[i].y, 0.0, kAcDbIntersectKind);
  }
}

void CAcDbDatabase::ReplaceFromSnapshots(const std::vector<const CNcEntitySnapshot*>& snapshots,
                                         int bComputeIntersections) {
  ReplaceBatch(
      snapshots.size(),
      [&snapshots](size_t i, INT& id, CAcDbEntity*& pEntity) {
        if (snapshots[i] == nullptr) return false;
        id = snapshots[i]->m_nId;
        pEntity = snapshots[i]->Recreate();
        return true;
      },
      bComputeIntersections);
}

void CAcDbDatabase::ReplaceWithEntities(const std::vector<CAcDbEntity*>& entities, int bComputeIntersections,
                                        int bScreenCaches) {
  const bool caches = m_bScreenCaches;
  m_bScreenCaches = caches && bScreenCaches != 0;
  ReplaceBatch(
      entities.size(),
      [&entities](size_t i, INT& id, CAcDbEntity*& pEntity) {
        if (entities[i] == nullptr) return false;
        id = entities[i]->m_nId;
        pEntity = entities[i];
        return true;
      },
      bComputeIntersections);
  m_bScreenCaches = caches;
}

template <class Next>
void CAcDbDatabase::ReplaceBatch(size_t count, Next next, int bComputeIntersections) {
  if (count < kAcDbBatchReplaceMin) {
    for (size_t i = 0; i < count; ++i) {
      INT id = 0;
      CAcDbEntity* pEntity = nullptr;
      if (next(i, id, pEntity)) ReplaceOne(id, pEntity, bComputeIntersections);
    }
    return;
  }
  // The same steps as one ReplaceFromSnapshot after the other, with the entities found by id and
  // the curves that may meet a new one found by place instead of by walking the whole drawing.
  // The entities of each id in drawing order: a chain through the nodes.
  struct Node {
    POSITION pos;
    int next;
  };
  struct Chain {
    int head, tail;
  };
  std::vector<Node> nodes;
  const size_t expected = static_cast<size_t>(m_entities.GetCount()) + count;
  nodes.reserve(expected);
  // The chains of the ids the counter has issued lie in a plain table (ids are issued densely);
  // any other id's chain is kept in a map.
  const INT denseTop = static_cast<size_t>(m_nLastId) <= 4 * expected + 1024 ? m_nLastId : -1;
  std::vector<Chain> dense(static_cast<size_t>(denseTop + 1), Chain{-1, -1});
  std::unordered_map<INT, Chain> byId;
  if (denseTop < 0) byId.reserve(expected);
  auto chainOf = [&](INT id, bool make) -> Chain* {
    if (id >= 0 && id <= denseTop) return &dense[static_cast<size_t>(id)];
    if (make) return &byId.try_emplace(id, Chain{-1, -1}).first->second;
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : &it->second;
  };
  auto append = [&](INT id, POSITION pos) {
    nodes.push_back({pos, -1});
    const int at = static_cast<int>(nodes.size()) - 1;
    Chain* chain = chainOf(id, true);
    if (chain->head < 0) chain->head = at;
    else nodes[chain->tail].next = at;
    chain->tail = at;
  };
  CAcDbCurveGrid grid;
  grid.Reserve(expected);
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
    POSITION cur = pos;
    auto* e = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    append(e->m_nId, cur);
    if (bComputeIntersections && TakesIntersections(e)) grid.Insert(e);
  }
  // Per group of coinciding curves near a new curve, the points are computed once with its first
  // curve and recorded for each curve of the group (for the group the new curve coincides with,
  // for its first curve only), in drawing order: the records grow with the points, not with the
  // curves piled in one place.
  struct Hit {
    size_t order;
    CAcDbEntity* pOther;
    size_t points;  // index into pointSets
  };
  std::vector<size_t> groups;
  std::vector<Hit> hits;
  std::vector<std::pair<size_t, CAcDbEntity*>> members;
  std::deque<CAcGePoint2dArray> pointSets;  // grows only: the arrays stay where they are
  // The ids whose entities left: their records are taken out of the table in one walk, at the end
  // or before a record of one of them is added again (the table is then as one by one leaves it).
  std::unordered_set<INT> leaving;
  for (size_t item = 0; item < count; ++item) {
    INT id = 0;
    CAcDbEntity* pEntity = nullptr;
    if (!next(item, id, pEntity)) continue;
    if (Chain* found = chainOf(id, false); found != nullptr && found->head >= 0) {
      Chain& chain = *found;
      POSITION pos = nodes[chain.head].pos;
      chain.head = nodes[chain.head].next;
      if (chain.head < 0) chain.tail = -1;
      grid.Erase(static_cast<CAcDbEntity*>(m_entities.GetAt(pos)));
      RemoveAt(pos, false);
      leaving.insert(id);
    }
    if (pEntity != nullptr) {
      const bool curve = bComputeIntersections && TakesIntersections(pEntity);
      if (curve) {
        grid.QueryGroups(pEntity, groups);
        hits.clear();
        size_t used = 0;
        for (size_t g : groups) {
          size_t order = 0;
          CAcDbEntity* pFirst = grid.FirstOf(g, order);
          if (pFirst == nullptr) continue;
          if (used == pointSets.size()) pointSets.emplace_back();
          CAcGePoint2dArray& pts = pointSets[used];
          pts.RemoveAll();
          static_cast<CAcDbCurve*>(pEntity)->IntersectWith(pFirst, pts, AcGeDocTolerance());
          if (pts.GetSize() == 0) continue;
          if (grid.Holds(g, pEntity)) {
            hits.push_back({order, pFirst, used});
          } else {
            members.clear();
            grid.MembersOf(g, members);
            for (const auto& [at, pMember] : members) hits.push_back({at, pMember, used});
          }
          ++used;
        }
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.order < b.order; });
        // Records of an id that left must go before records of that id come again.
        bool again = leaving.count(pEntity->m_nId) != 0;
        for (size_t i = 0; i < hits.size() && !again && !leaving.empty(); ++i) again = leaving.count(hits[i].pOther->m_nId) != 0;
        if (again) {
          m_intersections.RemoveByIds(leaving);
          leaving.clear();
        }
        for (const Hit& h : hits) {
          const CAcGePoint2dArray& pts = pointSets[h.points];
          for (int i = 0; i < pts.GetSize(); i++)
            m_intersections.Add(pEntity->m_nId, h.pOther->m_nId, pts[i].x, pts[i].y, 0.0, kAcDbIntersectKind);
        }
      }
      Add(pEntity);
      append(pEntity->m_nId, m_entities.GetTailPosition());
      if (curve) grid.Insert(pEntity);
    }
    NcMarkDocModified();
  }
  m_intersections.RemoveByIds(leaving);
}

void CAcDbDatabase::RegenAll() {
  if (m_pViewport == nullptr) return;
  m_pViewport->ClearDisplayList();
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;)
    static_cast<CAcDbEntity*>(m_entities.GetNext(pos))->UpdateScreenCache(m_pViewport);
}

CAcDbEntityIterator* CAcDbDatabase::NewIterator() const { return new CAcDbEntityIterator(&m_entities); }

void CAcDbDatabase::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    m_intersections.Serialize(ar);
    ar << static_cast<LONG>(m_nLastId);
    ar << static_cast<LONG>(m_entities.GetCount());
    for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) ar.WriteObject(m_entities.GetNext(pos));
    return;
  }
  RemoveAll();
  // Everything is read aside first and enters the drawing only when the whole body has read, so
  // a damaged file leaves nothing half made.
  CAcDbIntersectArray table;
  table.Serialize(ar);
  LONG lastId = 0;
  ar >> lastId;
  const int32_t count = acge::ReadCount32(ar);
  PendingEntities pending;
  for (int32_t i = 0; i < count; i++) {
    CAcDbEntity* pEntity = nullptr;
    ReadEntityObject(ar, pEntity);
    if (pEntity == nullptr) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    pending.items.push_back(pEntity);
  }
  m_intersections.GetArray().Swap(table);
  m_nLastId = lastId;
  for (CAcDbEntity* p : pending.items) {
    // Ids are never reused: a counter behind a stored id would issue it a second time.
    if (p->m_nId > m_nLastId) m_nLastId = p->m_nId;
    Add(p);
  }
  pending.items.clear();
}
