// Entities: database objects with layer and colour that draw, transform, snap and grip.
#pragma once
#include <functional>
#include <string>

#include "platform/cad/AcCmColor.h"
#include "platform/cad/AcDbObject.h"
#include "platform/cad/AcGeArrays.h"
#include "platform/cad/AcGeMatrix3d.h"

// An axis-aligned box; empty until a point is added.
class AcDbExtents {
 public:
  AcDbExtents();
  AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : m_min(min), m_max(max) {}
  AcGePoint3d minPoint() const { return m_min; }
  AcGePoint3d maxPoint() const { return m_max; }
  Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
  void addPoint(const AcGePoint3d& p);
  void addExt(const AcDbExtents& e);
  bool isEmpty() const { return m_min.x > m_max.x; }
  void transformBy(const AcGeMatrix3d& m);

 private:
  AcGePoint3d m_min, m_max;
};

class AcDbEntity : public AcDbObject {
  KES_DECLARE_HOST_MEMBERS(AcDbEntity);

 public:
  AcDbEntity();

  // Layer: a copy of the name the caller frees with acdbFree; the id; setting by name looks the
  // layer up in the entity's database (or the working database for an entity outside one).
  char* layer() const;
  std::string layerName() const;
  AcDbObjectId layerId() const { return m_layerId; }
  Acad::ErrorStatus setLayer(const char* newVal, bool doSubents = true);
  Acad::ErrorStatus setLayer(AcDbObjectId newVal, bool doSubents = true);

  AcCmColor color() const { return m_color; }
  Adesk::UInt16 colorIndex() const { return m_color.colorIndex(); }
  Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true);
  AcDb::Visibility visibility() const { return m_visibility; }
  Acad::ErrorStatus setVisibility(AcDb::Visibility v, bool doSubents = true);
  // Layer, colour and visibility of another entity.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, bool doSubents = true);
  // Current layer of the working database and colour by layer.
  void setDatabaseDefaults();
  void setDatabaseDefaults(AcDbDatabase* db);

  // Shows the entity highlighted, or plain again; a change tells the display (kes::SetDisplaySink).
  Acad::ErrorStatus highlight() const;
  Acad::ErrorStatus unhighlight() const;
  bool kesIsHighlighted() const { return m_highlighted; }

  // Geometry services; the base answers that they do not apply.
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  // A transformed copy (clone, then transformBy) outside the database.
  virtual Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const;
  virtual Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                           const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                           AcDbIntArray& geomIds) const;
  virtual Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                           const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                           AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const;
  virtual Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                          AcDbIntArray& geomIds) const;
  virtual Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  // New entities (owned by the caller) that together make up this one.
  virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
  // Prints the common listing (class, layer, colour, handle) on the command line.
  virtual void list() const;
  virtual bool isPlanar() const { return false; }
  virtual Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& type) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // Reads the common groups (layer, colour, visibility, the AcDbEntity marker) and stops at the
  // first group that belongs to the subclass.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The layer named in DXF data read last (the loader resolves it).
  const std::string& kesDxfLayerName() const { return m_dxfLayer; }

 private:
  AcDbObjectId m_layerId;
  AcCmColor m_color;
  AcDb::Visibility m_visibility = AcDb::kVisible;
  mutable bool m_highlighted = false;
  std::string m_dxfLayer;
};

namespace kes {
// What the host's display does when an entity's look changes without its data changing (a
// highlight set or taken off); nothing until the host sets it. Returns the previous one.
std::function<void()> SetDisplaySink(std::function<void()> sink);
}  // namespace kes

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);

// The drawing's range: the coordinates, lengths and other numbers an entity keeps lie within
// plus or minus this (millimetres). The DXF reader refuses an entity beyond it, the DXF writer
// refuses to write one, and the importers refuse a number beyond it.
constexpr double kKesMaxDrawingValue = 1e9;
inline bool kesInDrawingRange(double v) { return v >= -kKesMaxDrawingValue && v <= kKesMaxDrawingValue; }
// "" when every number the entity gives its DXF filer (extended data aside) lies in the drawing's
// range; else the first that does not, as "value inf of group 11".
std::string kesEntityOutOfRange(const AcDbEntity* ent);
