#include "standalone/model/AcDbDatabase.h"

#include <cstring>
#include <vector>

#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcDbFiledClasses.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/NcDocLink.h"
#include "standalone/model/NcEntitySnapshot.h"
#include "standalone/model/NcViewport.h"

namespace {
CAcDbDatabase* g_pCurrentDatabase = nullptr;

BOOL IsKindOfNamed(const CObject* pOb, const char* name) {
  if (pOb == nullptr) return 0;
  for (const CRuntimeClass* c = pOb->GetRuntimeClass(); c != nullptr; c = c->m_pBaseClass)
    if (std::strcmp(c->m_lpszClassName, name) == 0) return 1;
  return 0;
}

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
  if (m_pViewport != nullptr) pEntity->UpdateScreenCache(m_pViewport);
  return pEntity->m_nId;
}

int CAcDbDatabase::Remove(INT id) {
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
    POSITION cur = pos;
    auto* pEntity = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    if (pEntity->m_nId != id) continue;
    m_entities.RemoveAt(cur);
    if (m_entities.IsEmpty()) m_entities.RemoveAll();
    if (m_pViewport != nullptr) m_pViewport->RemoveFromDisplayList(pEntity);
    m_intersections.RemoveById(id);
    delete pEntity;
    return 1;
  }
  return 0;
}

void CAcDbDatabase::RemoveAll() {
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
  Remove(pSnapshot->m_nId);
  if (CAcDbEntity* pEntity = pSnapshot->Recreate()) {
    if (bComputeIntersections) ComputeIntersections(pEntity);
    Add(pEntity);
  }
  NcMarkDocModified();
  return 1;
}

void CAcDbDatabase::ComputeIntersections(CAcDbEntity* pEntity) {
  if (pEntity == nullptr || !pEntity->IsKindOf(RUNTIME_CLASS(CAcDbCurve)) || AcDbIsPath(pEntity)) return;
  auto* pCurve = static_cast<CAcDbCurve*>(pEntity);
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
    auto* pOther = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    if (!pOther->IsKindOf(RUNTIME_CLASS(CAcDbCurve)) || AcDbIsPath(pOther)) continue;
    CAcGePoint2dArray pts;
    pCurve->IntersectWith(pOther, pts, AcGeDocTolerance());
    for (int i = 0; i < pts.GetSize(); i++)
      m_intersections.Add(pEntity->m_nId, pOther->m_nId, pts[i].x, pts[i].y, 0.0, kAcDbIntersectKind);
  }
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
