// A block reference (DXF INSERT): a block table record placed by position, scale, rotation
// and normal. It draws, measures and picks as its block's entities through the block
// transform, and explodes into transformed copies of them.
#pragma once
#include <string>

#include "platform/cad/AcDbEntity.h"

class AcDbBlockReference : public AcDbEntity {
  KES_DECLARE_HOST_MEMBERS(AcDbBlockReference);

 public:
  AcDbBlockReference() = default;
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);

  AcDbObjectId blockTableRecord() const { return m_block; }
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  // Scale factors along the block's x, y and z axes (negative for a mirror).
  AcGeVector3d scaleFactors() const { return m_scale; }
  Acad::ErrorStatus setScaleFactors(const AcGeVector3d& s);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double radians);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // Block coordinates to world: base point to position, scaled, rotated in the plane of the
  // normal.
  AcGeMatrix3d blockTransform() const;

  bool worldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // Fails for a transform that would shear the block (no scale and rotation give it).
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // One level: the block's entities through the block transform (nested references stay
  // references). Arcs and circles stay so under a uniform scale; otherwise they become
  // ellipses, and a polyline with arcs its lines and elliptical arcs.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& pts, AcDbIntArray& modes, AcDbIntArray& ids) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF names the block (group 2); the loader resolves the name read last.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  const std::string& kesDxfBlockName() const { return m_dxfBlockName; }

 private:
  AcDbObjectId m_block;
  AcGePoint3d m_position;
  AcGeVector3d m_scale = AcGeVector3d(1.0, 1.0, 1.0);
  double m_rotation = 0.0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  std::string m_dxfBlockName;
};

// The entities the references of one space or block may place, nested references counted
// through their blocks (a reference to an empty block as one): a drawing that would place more
// is cut at this many on reading.
constexpr long long kKesMaxPlaced = 1000000;

// Holds every space and block of the database to kKesMaxPlaced: in each, the reference that would
// pass the budget and every reference after it are erased, as is a reference whose block holds
// itself. Blocks are counted once each, so the work grows with the entities, not with what they
// place. Returns how many references were erased.
long long kesBoundPlacedEntities(AcDbDatabase& db);

// Internal: how often this thread stopped at references nested too deep (a block holding itself
// ends so). A block's extents measured across such a stop depend on where the measuring began
// and are not kept.
unsigned long long kesNestingCuts();

// A copy of an entity through a transform (owned by the caller, appended to out), as a block
// reference's explode makes it: an entity that cannot take a non-uniform scale becomes the
// curves that can (circles and arcs as ellipses, a polyline with arcs as lines and arcs first).
Acad::ErrorStatus kesTransformedCopies(const AcDbEntity* ent, const AcGeMatrix3d& xform, AcDbVoidPtrArray& out);
