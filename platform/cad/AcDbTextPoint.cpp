/*
 * Implements text and point entities: guarded edits, drawing, extents, grips, and exchange through
 * DWG and DXF filers. Setters, transforms and grip moves check for write access first and return
 * eNotOpenForWrite with the entity unchanged. Text keeps its points in world coordinates but its
 * rotation as an angle in the plane of its normal, so drawing, extents and transforms all get the
 * baseline from direction(). The filer methods run the base class part first and stop if it fails;
 * a DWG reader must then take its fields in exactly the order the writer put them.
 */
#include "platform/cad/AcDbTextPoint.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/cad/AcRxBuiltin.h"

// The factories build empty entities through the default constructors, so the member initialisers
// in the header are the values a reader starts from.
KES_HOST_CLASS(AcDbText, AcDbEntity, []() -> AcRxObject* { return new AcDbText(); }, "TEXT")
KES_HOST_CLASS(AcDbPoint, AcDbEntity, []() -> AcRxObject* { return new AcDbPoint(); }, "POINT")

#define KES_TEXT_SETTER(NAME, TYPE, EXPR)                 \
  Acad::ErrorStatus AcDbText::NAME(TYPE v) {              \
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite; \
    EXPR;                                                 \
    return Acad::eOk;                                     \
  }
KES_TEXT_SETTER(setPosition, const AcGePoint3d&, m_position = v)
KES_TEXT_SETTER(setAlignmentPoint, const AcGePoint3d&, m_alignment = v)
KES_TEXT_SETTER(setRotation, double, m_rotation = v)
KES_TEXT_SETTER(setOblique, double, m_oblique = v)
KES_TEXT_SETTER(setHorizontalMode, AcDb::TextHorzMode, m_horz = v)
KES_TEXT_SETTER(setVerticalMode, AcDb::TextVertMode, m_vert = v)
#undef KES_TEXT_SETTER

AcDbText::AcDbText(const AcGePoint3d& position, const char* text, AcDbObjectId, double height, double rotation)
    : m_position(position), m_text(text ? text : ""), m_rotation(rotation) {
  // The default argument 0 keeps the initial 2.5, so new text never starts with a height that
  // setHeight would refuse.
  if (height > 0) m_height = height;
}

char* AcDbText::textString() const {
  assertReadEnabled();
  // The extra byte is for the terminating zero, which c_str() supplies and the copy takes along.
  char* s = static_cast<char*>(std::malloc(m_text.size() + 1));
  std::memcpy(s, m_text.c_str(), m_text.size() + 1);
  return s;
}

Acad::ErrorStatus AcDbText::setTextString(const char* text) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (text == nullptr) return Acad::eNullPtr;
  m_text = text;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHeight(double h) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Zero and negative heights are refused with the old height kept, since the height scales both
  // the drawn text and its extents.
  if (h <= 0) return Acad::eInvalidInput;
  m_height = h;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double w) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (w <= 0) return Acad::eInvalidInput;
  m_width = w;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& n) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // A zero vector has no direction to normalise, so it is turned away before m_normal is touched.
  // The stored rotation is not adjusted: the same angle is measured in the new plane from then on.
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

// Turns the stored angle into a world vector along the baseline. x and y are perpendicular axes in
// the text plane: an angle of 0 gives x, pi/2 gives y. The length of y follows that of m_normal,
// which is why the normal is kept at unit length.
AcGeVector3d AcDbText::direction() const {
  AcGeVector3d x = m_normal.perpVector(), y = m_normal.crossProduct(x);
  return x * std::cos(m_rotation) + y * std::sin(m_rotation);
}

bool AcDbText::worldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  // Only m_position places the drawn text; the alignment point and the modes are not passed on.
  wd->geometry().text(m_position, m_normal, direction(), m_height, m_width, m_oblique, m_text.c_str());
  return true;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // The height is a single number and can follow only a uniform scale. The test stands before the
  // first change, so a refused matrix leaves the text as it was.
  if (!m.isUniScaledOrtho()) return Acad::eCannotScaleNonUniformly;
  // The moved baseline has to be taken now: direction() reads m_normal and m_rotation, and both
  // are replaced below.
  AcGeVector3d dir = m * direction();
  m_position = m * m_position;
  m_alignment = m * m_alignment;
  m_height *= m.scale();
  AcGeVector3d n = m * m_normal;
  // The matrix scales the normal too (a scale of 2 gives it length 2), so it is brought back to
  // unit length.
  if (!n.isZeroLength()) m_normal = n.normal();
  // The axes of the new plane may point elsewhere than the old ones, so the angle is measured
  // afresh from the moved baseline. Scale does not disturb it, because atan2 depends only on the
  // ratio of the two products.
  AcGeVector3d x = m_normal.perpVector(), y = m_normal.crossProduct(x);
  m_rotation = std::atan2(dir.dotProduct(y), dir.dotProduct(x));
  // atan2 answers from -pi to pi; negative angles are moved up a full turn, so -pi/2 (-1.571) is
  // stored as 3pi/2 (4.712).
  if (m_rotation < 0) m_rotation += AcGe::kTwoPi;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& ext) const {
  // Without font metrics the box is estimated: each character about 0.8 of the height wide.
  AcGeVector3d dir = direction();
  AcGeVector3d up = m_normal.crossProduct(dir);
  // Four characters at height 2.5 and width factor 1 give 0.8 * 2.5 * 1 * 4 = 8 units. size()
  // counts bytes, and empty text gives length 0, leaving a vertical line of the text's height.
  double len = 0.8 * m_height * m_width * static_cast<double>(m_text.size());
  ext.addPoint(m_position);
  ext.addPoint(m_position + dir * len);
  ext.addPoint(m_position + up * m_height);
  ext.addPoint(m_position + dir * len + up * m_height);
  return Acad::eOk;
}

// Offers a single grip, so index 0 is the only one moveGripPointsAt acts on.
Acad::ErrorStatus AcDbText::getGripPoints(AcGePoint3dArray& pts, AcDbIntArray&, AcDbIntArray&) const {
  pts.append(m_position);
  return Acad::eOk;
}

// Position and alignment point shift together, which keeps their distance; indices other than 0
// are passed over.
Acad::ErrorStatus AcDbText::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (int i : indices)
    if (i == 0) { m_position += offset; m_alignment += offset; }
  return Acad::eOk;
}

// The field order here is the format: a change must be made in dwgInFields at the same place, or
// every later field is misread.
Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* f) const {
  if (AcDbEntity::dwgOutFields(f) != Acad::eOk) return f->filerStatus();
  f->writePoint3d(m_position);
  f->writePoint3d(m_alignment);
  f->writeString(m_text);
  f->writeDouble(m_height);
  f->writeDouble(m_rotation);
  f->writeDouble(m_width);
  f->writeDouble(m_oblique);
  f->writeVector3d(m_normal);
  f->writeInt16(static_cast<Adesk::Int16>(m_horz));
  f->writeInt16(static_cast<Adesk::Int16>(m_vert));
  return f->filerStatus();
}

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* f) {
  if (AcDbEntity::dwgInFields(f) != Acad::eOk) return f->filerStatus();
  Adesk::Int16 h = 0, v = 0;
  f->readPoint3d(&m_position);
  f->readPoint3d(&m_alignment);
  f->readString(m_text);
  f->readDouble(&m_height);
  f->readDouble(&m_rotation);
  f->readDouble(&m_width);
  f->readDouble(&m_oblique);
  f->readVector3d(&m_normal);
  f->readInt16(&h);
  f->readInt16(&v);
  // The modes are checked as plain integers before the casts, so a value outside the enumerations
  // never reaches m_horz or m_vert. The fields read before them are already stored when this
  // fails.
  if (h < 0 || h > AcDb::kTextFit || v < 0 || v > AcDb::kTextTop) {
    f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return f->filerStatus();
  }
  m_horz = static_cast<AcDb::TextHorzMode>(h);
  m_vert = static_cast<AcDb::TextVertMode>(v);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* f) const {
  if (AcDbEntity::dxfOutFields(f) != Acad::eOk) return f->filerStatus();
  // DXF holds the points of text in the plane's own coordinates, so both go through this matrix;
  // dxfInFields applies the opposite one.
  AcGeMatrix3d toOcs = AcGeMatrix3d::worldToPlane(m_normal);
  f->writeString(AcDb::kDxfSubclass, "AcDbText");
  f->writePoint3d(10, toOcs * m_position);
  f->writeDouble(40, m_height);
  f->writeString(1, m_text);
  // Values equal to the defaults are left out. A reader that meets no such group leaves the member
  // alone, which on a new object is that same default.
  if (m_rotation != 0.0) f->writeAngle(50, m_rotation);
  if (m_width != 1.0) f->writeDouble(41, m_width);
  if (m_oblique != 0.0) f->writeAngle(51, m_oblique);
  if (m_horz != AcDb::kTextLeft) f->writeInt16(72, static_cast<Adesk::Int16>(m_horz));
  // The alignment point is written as soon as either mode differs from left and baseline, as it
  // then matters for placement.
  if (m_horz != AcDb::kTextLeft || m_vert != AcDb::kTextBase) f->writePoint3d(11, toOcs * m_alignment);
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
  // DXF gives text a second subclass marker of the same name, and the vertical mode belongs after
  // it.
  f->writeString(AcDb::kDxfSubclass, "AcDbText");
  if (m_vert != AcDb::kTextBase) f->writeInt16(73, static_cast<Adesk::Int16>(m_vert));
  return f->filerStatus();
}

Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* f) {
  if (AcDbEntity::dxfInFields(f) != Acad::eOk) return f->filerStatus();
  // The points wait here in plane coordinates, because the normal (210) needed to convert them
  // usually comes after them.
  AcGePoint3d p, a;
  bool haveAlign = false;
  while (const KesDxfGroup* g = f->readGroup()) {
    // Codes from 1000 up are extended data. The group is pushed back so that whoever reads next
    // still gets it.
    if (g->code >= 1000) { f->pushBackItem(); break; }
    switch (g->code) {
      case 10: p.set(g->point[0], g->point[1], g->point[2]); break;
      case 11: a.set(g->point[0], g->point[1], g->point[2]); haveAlign = true; break;
      case 1: m_text = g->text; break;
      case 40: m_height = g->real; break;
      case 41: m_width = g->real; break;
      // The file holds degrees and the member radians: 90 becomes 1.571.
      case 50: m_rotation = g->real * AcGe::kPi / 180.0; break;
      case 51: m_oblique = g->real * AcGe::kPi / 180.0; break;
      case 72:
      case 73:
        // An alignment outside the modes is refused, never stored as a mode.
        if (g->integer < 0 || g->integer > (g->code == 72 ? int{AcDb::kTextFit} : int{AcDb::kTextTop})) {
          // The failure goes into the filer's status, which the method returns at the end; this
          // break leaves only the switch, so the remaining groups are still read.
          f->setFilerStatus(Acad::eInvalidInput);
          break;
        }
        if (g->code == 72) m_horz = static_cast<AcDb::TextHorzMode>(g->integer);
        else m_vert = static_cast<AcDb::TextVertMode>(g->integer);
        break;
      case 210: m_normal = kesUnitDirection(g->point); break;
      default: break;
    }
  }
  // Without a usable direction the plane could not be built, so the world Z axis stands in.
  if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
  m_normal.normalize();
  AcGeMatrix3d toWcs = AcGeMatrix3d::planeToWorld(m_normal);
  m_position = toWcs * p;
  // With no group 11 the alignment point falls back to the position rather than to the origin.
  m_alignment = haveAlign ? toWcs * a : m_position;
  // Aligned text is placed by its alignment point.
  if (haveAlign && (m_horz != AcDb::kTextLeft || m_vert != AcDb::kTextBase) && p.isEqualTo(AcGePoint3d::kOrigin))
    m_position = m_alignment;
  // A missing height keeps its earlier value; a zero or negative one from the file becomes the
  // default 2.5.
  if (m_height <= 0) m_height = 2.5;
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& p) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_position = p;
  return Acad::eOk;
}

bool AcDbPoint::worldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  // A polyline needs two vertices, so the point is drawn as a segment of zero length.
  AcGePoint3d pts[2] = {m_position, m_position};
  wd->geometry().polyline(2, pts);
  return true;
}

// A point has no size to distort, so unlike text it accepts non-uniform scales.
Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_position = m * m_position;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& ext) const {
  ext.addPoint(m_position);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getOsnapPoints(AcDb::OsnapMode mode, int, const AcGePoint3d&, const AcGePoint3d&,
                                            const AcGeMatrix3d&, AcGePoint3dArray& pts, AcDbIntArray&) const {
  // A point can be snapped to only in node mode; other modes succeed and add nothing.
  if (mode == AcDb::kOsModeNode) pts.append(m_position);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGripPoints(AcGePoint3dArray& pts, AcDbIntArray&, AcDbIntArray&) const {
  pts.append(m_position);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (int i : indices)
    if (i == 0) m_position += offset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::dwgOutFields(AcDbDwgFiler* f) const {
  if (AcDbEntity::dwgOutFields(f) != Acad::eOk) return f->filerStatus();
  f->writePoint3d(m_position);
  f->writeVector3d(m_normal);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dwgInFields(AcDbDwgFiler* f) {
  if (AcDbEntity::dwgInFields(f) != Acad::eOk) return f->filerStatus();
  f->readPoint3d(&m_position);
  f->readVector3d(&m_normal);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* f) const {
  if (AcDbEntity::dxfOutFields(f) != Acad::eOk) return f->filerStatus();
  f->writeString(AcDb::kDxfSubclass, "AcDbPoint");
  // Points are stored in DXF in world coordinates, so no plane conversion is made here or in
  // dxfInFields.
  f->writePoint3d(10, m_position);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dxfInFields(AcDbDxfFiler* f) {
  if (AcDbEntity::dxfInFields(f) != Acad::eOk) return f->filerStatus();
  while (const KesDxfGroup* g = f->readGroup()) {
    if (g->code >= 1000) { f->pushBackItem(); break; }
    // The position can be stored at once, since it does not depend on a normal that may follow.
    if (g->code == 10) m_position.set(g->point[0], g->point[1], g->point[2]);
    if (g->code == 210) m_normal = kesUnitDirection(g->point);
  }
  return f->filerStatus();
}
