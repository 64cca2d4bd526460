// Helper entities on the layer "Brennic-Helper", their erasure, host lines and the highlighting
// of path entities.
#include "plugin/curvetools/CurveHelper.h"

namespace {
// Puts drawing entities into model space on the layer named here, erases them again by id, and
// switches the highlight of path entities. AddHelper does the database work for the
// AddToModelSpace methods; AppendEntAsCurve builds a host line or arc from a chain element and
// goes through it. The ids handed back are what EraseEntity and EraseIdList take later. Objects
// are opened for the shortest span and closed again before a method returns.
const char kHelperLayer[] = "Brennic-Helper";

// On success the database owns the entity and it has been closed, so the caller goes on with the
// id and not the pointer. On false the entity was not appended and still belongs to the caller.
bool AddHelper(AcDbEntity* entity, AcDbObjectId* outId) {
  if (entity == nullptr) return false;
  AcDbBlockTable* table = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead) != Acad::eOk ||
      table == nullptr) {
    AfxMessageBox("\n获得符号表失败!");
    return false;
  }
  AcDbBlockTableRecord* space = nullptr;
  // The record is opened for write because appending an entity changes it.
  if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) != Acad::eOk || space == nullptr) {
    AfxMessageBox("\n获得块表记录失败!");
    table->close();
    return false;
  }
  entity->setLayer(kHelperLayer);
  AcDbObjectId id;
  if (space->appendAcDbEntity(id, entity) != Acad::eOk) {
    AfxMessageBox("\n向模型空间添加实体失败!");
    table->close();
    space->close();
    return false;
  }
  if (outId != nullptr) *outId = id;
  table->close();
  space->close();
  entity->close();
  return true;
}

// The path classes, looked up by their registered names (most derived first).
const char* const kPathClassNames[] = {"CAcDbPath4AxisNew", "CAcDbPath4AxisEx", "CAcDbPath"};
}  // namespace

bool CCurveHelper::AddToModelSpace_Helper(AcDbEntity* entity, AcDbObjectId* outId) { return AddHelper(entity, outId); }
bool CCurveHelper::AddToModelSpace_Helper2(AcDbEntity* entity, AcDbObjectId* outId) { return AddHelper(entity, outId); }
bool CCurveHelper::AddToModelSpace_Helper3(AcDbEntity* entity, AcDbObjectId* outId) { return AddHelper(entity, outId); }

// Elements are planar, so the host curve is drawn at Z 0. A kind other than line or arc leaves
// entity null and gives false.
bool CCurveHelper::AppendEntAsCurve(const CGeEnt2d* element, AcDbObjectId* outId, Adesk::UInt16 color) {
  if (element == nullptr) return false;
  CGeEnt2d* e = const_cast<CGeEnt2d*>(element);
  AcDbEntity* entity = nullptr;
  if (e->m_nType == GE_KIND_LINE) {
    double sx, sy, ex, ey;
    e->GetStartPoint(sx, sy);
    e->GetEndPoint(ex, ey);
    entity = new AcDbLine(AcGePoint3d(sx, sy, 0.0), AcGePoint3d(ex, ey, 0.0));
  } else if (e->m_nType == GE_KIND_ARC) {
    const CGeArc2d* arc = static_cast<const CGeArc2d*>(element);
    entity = new AcDbArc(AcGePoint3d(arc->m_ptCenter.x, arc->m_ptCenter.y, 0.0), arc->m_dRadius, arc->m_dAngle1,
                         arc->m_dAngle2);
  }
  if (entity == nullptr) return false;
  entity->setColorIndex(color);
  if (AddToModelSpace_Helper(entity, outId)) return true;
  // The append failed, so the new entity has no owner but this method.
  delete entity;
  return false;
}

// Failed elements add no id, so positions in ids need not match positions in elements.
void CCurveHelper::AppendEntsAsCurves(const EntList& elements, IdList& ids, Adesk::UInt16 color) {
  for (POSITION pos = elements.GetHeadPosition(); pos != nullptr;) {
    AcDbObjectId id;
    if (AppendEntAsCurve(elements.GetNext(pos), &id, color)) ids.AddTail(id);
  }
}

Acad::ErrorStatus CCurveHelper::EraseEntity(const AcDbObjectId& id) {
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(obj, id, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  obj->erase();
  return obj->close();
}

// The status of each erasure is dropped, so an id that cannot be opened does not stop the rest.
void CCurveHelper::EraseIdList(const IdList& ids) {
  for (POSITION pos = ids.GetHeadPosition(); pos != nullptr;) EraseEntity(ids.GetNext(pos));
}

// The caller owns the line until it is appended to a database.
AcDbLine* CCurveHelper::NewDbLine(AcGePoint3d start, AcGePoint3d end) { return new AcDbLine(start, end); }

void CCurveHelper::HighlightPath(const AcDbObjectId& id, bool on) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || obj == nullptr) return;
  AcRxDictionary* classes = acrxClassDictionary;
  for (const char* name : kPathClassNames) {
    // The lookup gives null for a class name that is not registered, and the loop goes on to the
    // next name.
    AcRxClass* cls = classes != nullptr ? static_cast<AcRxClass*>(classes->at(name)) : nullptr;
    if (cls == nullptr || !obj->isKindOf(cls)) continue;
    const AcDbEntity* entity = AcDbEntity::cast(obj);
    if (entity == nullptr) break;
    if (on)
      entity->highlight();
    else
      entity->unhighlight();
    // An object of a derived class also passes isKindOf for its base, so stopping here keeps it
    // from being switched twice.
    break;
  }
  obj->close();
}

void CCurveHelper::HighlightPathArray(const CArray<AcDbObjectId, const AcDbObjectId&>& ids, bool on) {
  for (int i = 0; i < ids.GetSize(); ++i) HighlightPath(ids[i], on);
}
