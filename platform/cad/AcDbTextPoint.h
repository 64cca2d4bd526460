// Single-line text and point entities.
#pragma once
#include <string>

#include "platform/cad/AcDbEntity.h"

// Single-line text placed by a world position, a unit normal and a rotation within the plane of
// that normal. Setters return a status and refuse a change when the entity is not open for write,
// while getters hand back the stored values. Drawing and extents start from the position; the
// alignment point and modes are stored and exchanged beside it, and setting one does not recompute
// the others.
class AcDbText : public AcDbEntity {
  KES_DECLARE_HOST_MEMBERS(AcDbText);

 public:
  AcDbText() = default;
  // A null text becomes an empty string, a height of 0 or less leaves the default, and the style
  // id is not used. The alignment point is not set from the position.
  AcDbText(const AcGePoint3d& position, const char* text, AcDbObjectId style = AcDbObjectId(), double height = 0.0,
           double rotation = 0.0);

  AcGePoint3d position() const { assertReadEnabled(); return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  AcGePoint3d alignmentPoint() const { return m_alignment; }
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& p);
  // A copy the caller frees with acdbFree.
  char* textString() const;
  // Gives the stored string itself without a copy, so the reference follows later text changes and
  // must not outlive the entity.
  const std::string& kesText() const { return m_text; }
  Acad::ErrorStatus setTextString(const char* text);
  double height() const { return m_height; }
  Acad::ErrorStatus setHeight(double h);
  double rotation() const { return m_rotation; }
  // Radians, stored as given; the value is not brought into the range of one turn.
  Acad::ErrorStatus setRotation(double r);
  double widthFactor() const { return m_width; }
  Acad::ErrorStatus setWidthFactor(double w);
  double oblique() const { return m_oblique; }
  Acad::ErrorStatus setOblique(double o);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  AcDb::TextHorzMode horizontalMode() const { return m_horz; }
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode m);
  AcDb::TextVertMode verticalMode() const { return m_vert; }
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode m);

  bool worldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& pts, AcDbIntArray& modes, AcDbIntArray& ids) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  // The baseline in world coordinates, derived from m_normal and m_rotation on each call and never
  // stored.
  AcGeVector3d direction() const;
  // Both are in world coordinates, and transforms and grip moves change them together.
  AcGePoint3d m_position, m_alignment;
  std::string m_text;
  // Angles are in radians. The setters keep height and width factor above zero, and the DXF writer
  // relies on these defaults for rotation, width and oblique when it omits a group.
  double m_height = 2.5, m_rotation = 0.0, m_width = 1.0, m_oblique = 0.0;
  // Kept at unit length by setNormal, transformBy and the DXF reader.
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  AcDb::TextHorzMode m_horz = AcDb::kTextLeft;
  AcDb::TextVertMode m_vert = AcDb::kTextBase;
};

// A bare location with a normal. Only the position is drawn, measured, snapped to and gripped; the
// normal is carried along and saved in DWG.
class AcDbPoint : public AcDbEntity {
  KES_DECLARE_HOST_MEMBERS(AcDbPoint);

 public:
  AcDbPoint() = default;
  explicit AcDbPoint(const AcGePoint3d& p) : m_position(p) {}
  AcGePoint3d position() const { assertReadEnabled(); return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  AcGeVector3d normal() const { return m_normal; }

  bool worldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // Uses just the mode and the output array: the pick point, last point and view have no influence
  // on the result.
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pick,
                                   const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& pts,
                                   AcDbIntArray& ids) const override;
  using AcDbEntity::getOsnapPoints;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& pts, AcDbIntArray& modes, AcDbIntArray& ids) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcGePoint3d m_position;
  // World Z until a reader replaces it; there is no setter.
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
