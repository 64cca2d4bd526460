/*
 * Holds what entities share, namely layer, colour, visibility and a highlight flag, files these in
 * binary and DXF form, and supplies the box used for extents. The geometry methods here only
 * answer that they do not apply, so a subclass opts in by overriding them; getTransformedCopy
 * builds on the subclass's clone and transformBy. Property setters need write access, while
 * highlighting works on a const entity and reports to one sink shared by the whole process. Binary
 * reading restores the layer id, whereas DXF reading keeps just the layer's name.
 */
#include "platform/cad/AcDbEntity.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/AcutPrint.h"

KES_HOST_CLASS(AcDbEntity, AcDbObject, nullptr, "")

AcDbExtents::AcDbExtents() {
  // The bounds start crossed over, so the first point replaces both of them and isEmpty can tell
  // by min.x > max.x.
  const double big = std::numeric_limits<double>::max();
  m_min.set(big, big, big);
  m_max.set(-big, -big, -big);
}

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
  // Equal corners pass: a flat box or a single point is a valid extent.
  if (min.x > max.x || min.y > max.y || min.z > max.z) return Acad::eInvalidExtents;
  m_min = min;
  m_max = max;
  return Acad::eOk;
}

void AcDbExtents::addPoint(const AcGePoint3d& p) {
  for (int i = 0; i < 3; ++i) {
    // Two separate tests rather than an else: the first point of an empty box must set both
    // bounds.
    if (p[i] < m_min[i]) m_min[i] = p[i];
    if (p[i] > m_max[i]) m_max[i] = p[i];
  }
}

void AcDbExtents::addExt(const AcDbExtents& e) {
  // An empty box holds the largest doubles as corners; adding them would stretch this box over the
  // whole number range.
  if (e.isEmpty()) return;
  addPoint(e.m_min);
  addPoint(e.m_max);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& m) {
  if (isEmpty()) return;
  AcDbExtents out;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the corner: 5 is binary 101, so max x, min y, max z. All eight are
    // needed because a rotation can make a different one the extreme. The result encloses the
    // turned box and can exceed the geometry: a unit square turned 45 degrees gets a width of
    // 1.414.
    AcGePoint3d c((i & 1) ? m_max.x : m_min.x, (i & 2) ? m_max.y : m_min.y, (i & 4) ? m_max.z : m_min.z);
    out.addPoint(m * c);
  }
  *this = out;
}

AcDbEntity::AcDbEntity() = default;

namespace {
std::function<void()>& displaySink() {
  // Created on first use, so it is ready even when called while other static objects are being
  // built.
  static std::function<void()> s;
  return s;
}
void noteLookChanged() {
  // Calling an empty std::function throws, hence the test.
  if (displaySink()) displaySink()();
}
}  // namespace

namespace kes {
std::function<void()> SetDisplaySink(std::function<void()> s) {
  // The old sink is handed back so that a caller can restore it later.
  auto old = displaySink();
  displaySink() = std::move(s);
  return old;
}
}  // namespace kes

Acad::ErrorStatus AcDbEntity::highlight() const {
  // Only a real change reaches the sink, so highlighting twice refreshes the display once.
  if (!m_highlighted) {
    m_highlighted = true;
    noteLookChanged();
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::unhighlight() const {
  if (m_highlighted) {
    m_highlighted = false;
    noteLookChanged();
  }
  return Acad::eOk;
}

namespace {
AcDbDatabase* databaseFor(const AcDbEntity* e) {
  // An entity outside a database resolves names in the working one.
  return e->database() ? e->database() : acdbHostApplicationServices()->workingDatabase();
}

std::string nameOfLayer(AcDbObjectId id) {
  KesObjectStub* s = id.stub();
  if (s == nullptr || s->object == nullptr) return std::string();
  // A layer id of a file names an object of the reading drawing by its handle: only a layer
  // record gives a name.
  auto* rec = AcDbLayerTableRecord::cast(s->object);
  return rec ? rec->kesName() : std::string();
}
}  // namespace

std::string AcDbEntity::layerName() const {
  assertReadEnabled();
  return nameOfLayer(m_layerId);
}

char* AcDbEntity::layer() const {
  std::string n = layerName();
  // Allocated with malloc because acdbFree releases with free; the extra byte takes the
  // terminating zero.
  char* s = static_cast<char*>(std::malloc(n.size() + 1));
  std::memcpy(s, n.c_str(), n.size() + 1);
  return s;
}

Acad::ErrorStatus AcDbEntity::setLayer(const char* name, bool) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbLayerTable* table = nullptr;
  Acad::ErrorStatus es = databaseFor(this)->getLayerTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId id;
  es = table->getAt(name, id);
  // Closed before the lookup result is looked at, so that a missing name does not leave the table
  // open.
  table->close();
  if (es != Acad::eOk) return Acad::eKeyNotFound;
  m_layerId = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId id, bool) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (id.isNull()) return Acad::eNullObjectId;
  m_layerId = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_color = color;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, bool) {
  // Indices run from 0 (by block) to 256 (by layer). The write check is left to setColor, so a bad
  // index is reported first.
  if (color > 256) return Acad::eInvalidInput;
  return setColor(AcCmColor(color));
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility v, bool) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_visibility = v;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, bool) {
  if (other == nullptr) return Acad::eNullObjectPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // The highlight flag and the name from DXF stay behind: they are not properties to hand on.
  m_layerId = other->m_layerId;
  m_color = other->m_color;
  m_visibility = other->m_visibility;
  return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults() { setDatabaseDefaults(databaseFor(this)); }

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
  // Without a database the layer is kept, yet the colour is still reset.
  if (db) m_layerId = db->clayer();
  m_color.setByLayer();
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }
Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const {
  ent = nullptr;
  AcDbEntity* copy = AcDbEntity::cast(clone());
  if (copy == nullptr) return Acad::eNotApplicable;
  Acad::ErrorStatus es = copy->transformBy(xform);
  if (es != Acad::eOk) {
    // The copy is ours until it is handed over, so a refused transform, such as a non-uniform
    // scale of an ellipse, must delete it.
    delete copy;
    return es;
  }
  ent = copy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode, int, const AcGePoint3d&, const AcGePoint3d&,
                                             const AcGeMatrix3d&, AcGePoint3dArray&, AcDbIntArray&) const {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pick,
                                             const AcGePoint3d& last, const AcGeMatrix3d& view,
                                             AcGePoint3dArray& pts, AcDbIntArray& ids, const AcGeMatrix3d&) const {
  // Drops the insertion matrix and calls the shorter virtual overload, so a subclass need only
  // override that one.
  return getOsnapPoints(mode, marker, pick, last, view, pts, ids);
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

void AcDbEntity::list() const {
  assertReadEnabled();
  char handle[20];
  objectHandle().getIntoAsciiBuffer(handle);
  // Falls back from the DXF name to the class name, then to a fixed word when there is no class
  // description.
  const char* dxf = isA() && *isA()->dxfName() ? isA()->dxfName() : (isA() ? isA()->name() : "ENTITY");
  acutPrintf("\n%16s    Layer: \"%s\"\n", dxf, layerName().c_str());
  acutPrintf("%16s    Space: Model space\n", "");
  if (m_color.isByLayer()) acutPrintf("%16s    Color: BYLAYER\n", "");
  else acutPrintf("%16s    Color: %d\n", "", m_color.colorIndex());
  acutPrintf("%16s    Handle = %s\n", "", handle);
}

Acad::ErrorStatus AcDbEntity::getPlane(AcGePlane&, AcDb::Planarity&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  if (AcDbObject::dwgOutFields(filer) != Acad::eOk) return filer->filerStatus();
  // dwgInFields expects this order and these widths.
  filer->writeHardPointerId(m_layerId);
  filer->writeUInt16(m_color.colorIndex());
  filer->writeInt16(static_cast<Adesk::Int16>(m_visibility));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer) {
  if (AcDbObject::dwgInFields(filer) != Acad::eOk) return filer->filerStatus();
  // Values go into locals first and reach the members only when all reads succeeded, so a damaged
  // record does not leave a mix of old and new properties.
  AcDbHardPointerId layer;
  Adesk::UInt16 color = 256;
  Adesk::Int16 vis = 0;
  filer->readHardPointerId(&layer);
  filer->readUInt16(&color);
  filer->readInt16(&vis);
  if (filer->filerStatus() == Acad::eOk) {
    m_layerId = layer;
    m_color.setColorIndex(color);
    m_visibility = vis ? AcDb::kInvisible : AcDb::kVisible;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  if (AcDbObject::dxfOutFields(filer) != Acad::eOk) return filer->filerStatus();
  filer->writeString(AcDb::kDxfSubclass, "AcDbEntity");
  // An id that leads to no layer record is written as layer 0, which a drawing always has.
  filer->writeString(AcDb::kDxfLayerName, nameOfLayer(m_layerId).empty() ? "0" : nameOfLayer(m_layerId));
  // Colour by layer and visible are what a DXF reader assumes when the groups are absent, so they
  // are left out.
  if (!m_color.isByLayer()) filer->writeInt16(AcDb::kDxfColor, static_cast<Adesk::Int16>(m_color.colorIndex()));
  if (m_visibility == AcDb::kInvisible) filer->writeInt16(AcDb::kDxfVisibility, 1);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer) {
  if (AcDbObject::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
  // Layer and colour count wherever they stand before the extended data (older writers put
  // them after the geometry).
  for (const KesDxfGroup& g : filer->groups()) {
    if (g.code >= 1000) break;
    if (g.code == 8) m_dxfLayer = g.text;
    // The sign is dropped: -5 is stored as colour 5.
    if (g.code == 62) m_color.setColorIndex(static_cast<uint16_t>(g.integer < 0 ? -g.integer : g.integer));
  }
  while (const KesDxfGroup* g = filer->readGroup()) {
    switch (g->code) {
      case 8: m_dxfLayer = g->text; break;
      case 62: m_color.setColorIndex(static_cast<uint16_t>(g->integer < 0 ? -g->integer : g->integer)); break;
      case 60: m_visibility = g->integer ? AcDb::kInvisible : AcDb::kVisible; break;
      // Common groups that are known but not kept. They must be listed, as an unlisted code ends
      // the loop and is left to the subclass.
      case 5: case 330: case 6: case 48: case 67: case 370: case 347: case 420: case 430: case 440:
      case 284: case 410: case 310:
        break;
      case 100:
        if (g->text == "AcDbEntity") break;
        // Another class's marker is put back so that the subclass reader finds it as its first
        // group.
        filer->pushBackItem();
        return filer->filerStatus();
      default:
        filer->pushBackItem();
        return filer->filerStatus();
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  ent = nullptr;
  return acdbOpenObject(ent, id, mode, openErased);
}
