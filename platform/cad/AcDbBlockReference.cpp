#include "platform/cad/AcDbBlockReference.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbEllipse.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcDbTextPoint.h"
#include "platform/cad/AcGi.h"
#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/PlacedBudget.h"

KES_HOST_CLASS(AcDbBlockReference, AcDbEntity, []() -> AcRxObject* { return new AcDbBlockReference(); }, "INSERT")

namespace {
constexpr int kMaxNesting = 16;  // a block that holds itself stops here

// The linear part of a transform.
AcGeMatrix3d Linear(const AcGeMatrix3d& m) {
  AcGeMatrix3d lin = m;
  lin.entry[0][3] = lin.entry[1][3] = lin.entry[2][3] = 0.0;
  return lin;
}

// x axis of the plane of a normal (arbitrary-axis rule).
AcGeVector3d PlaneX(const AcGeVector3d& n) { return AcGeMatrix3d::planeToWorld(n) * AcGeVector3d::kXAxis; }

// An elliptical curve c + a1 cos t + a2 sin t for t in [t0, t1] through a transform: the image
// is again such a curve, turned to its principal axes.
AcDbEllipse* EllipseThrough(const AcGeMatrix3d& m, const AcGePoint3d& c, const AcGeVector3d& a1, const AcGeVector3d& a2,
                            double t0, double t1) {
  const AcGeVector3d b1 = m * a1, b2 = m * a2;
  double shift = 0.5 * std::atan2(2.0 * b1.dotProduct(b2), b1.dotProduct(b1) - b2.dotProduct(b2));
  AcGeVector3d major = b1 * std::cos(shift) + b2 * std::sin(shift);
  AcGeVector3d minor = b2 * std::cos(shift) - b1 * std::sin(shift);
  if (minor.length() > major.length()) {
    shift += AcGe::kHalfPi;
    const AcGeVector3d was = major;
    major = minor;
    minor = -was;
  }
  const AcGeVector3d n = major.crossProduct(minor);
  if (major.isZeroLength() || n.isZeroLength()) return nullptr;
  auto* e = new AcDbEllipse(m * c, n.normal(), major, minor.length() / major.length());
  const bool full = t1 - t0 >= AcGe::kTwoPi - 1e-12;
  if (!full) {
    e->setStartParam(t0 - shift);
    e->setEndParam(t1 - shift);
  }
  return e;
}

// Circles, arcs and ellipses under a transform that does not keep angles.
AcDbEllipse* ConicThrough(const AcDbEntity* ent, const AcGeMatrix3d& m) {
  if (const AcDbArc* a = AcDbArc::cast(ent)) {
    const AcGeVector3d x = PlaneX(a->normal()) * a->radius();
    const AcGeVector3d y = a->normal().crossProduct(x);
    double s = a->startAngle(), e = a->endAngle();
    while (e <= s) e += AcGe::kTwoPi;
    return EllipseThrough(m, a->center(), x, y, s, e);
  }
  if (const AcDbCircle* c = AcDbCircle::cast(ent)) {
    const AcGeVector3d x = PlaneX(c->normal()) * c->radius();
    return EllipseThrough(m, c->center(), x, c->normal().crossProduct(x), 0.0, AcGe::kTwoPi);
  }
  if (const AcDbEllipse* e = AcDbEllipse::cast(ent)) {
    double s = 0.0, t = AcGe::kTwoPi;
    e->getStartParam(s);
    e->getEndParam(t);
    return EllipseThrough(m, e->center(), e->majorAxis(), e->minorAxis(), s, t);
  }
  return nullptr;
}

bool HasArcs(const AcDbPolyline* pl) {
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    double b = 0.0;
    pl->getBulgeAt(i, b);
    if (b != 0.0) return true;
  }
  return false;
}

// The plane of a planar entity: its normal and a point on it; false for other entities.
bool PlaneOf(const AcDbEntity* ent, AcGeVector3d& n, AcGePoint3d& p) {
  if (const AcDbArc* a = AcDbArc::cast(ent)) { n = a->normal(); p = a->center(); return true; }
  if (const AcDbCircle* c = AcDbCircle::cast(ent)) { n = c->normal(); p = c->center(); return true; }
  if (const AcDbEllipse* e = AcDbEllipse::cast(ent)) { n = e->normal(); p = e->center(); return true; }
  if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
    n = pl->normal();
    return pl->numVerts() > 0 && pl->getPointAt(0, p) == Acad::eOk;
  }
  if (const AcDbText* t = AcDbText::cast(ent)) { n = t->normal(); p = t->position(); return true; }
  return false;
}

// A transform that scales a planar entity's plane uniformly (a reference scaled 2, 2, 1) acts
// on the entity as one that scales uniformly in every direction: the scale along the normal
// does not move the entity's points. That transform, or m itself.
AcGeMatrix3d UniformInPlane(const AcDbEntity* ent, const AcGeMatrix3d& m) {
  AcGeVector3d n;
  AcGePoint3d p0;
  if (m.isUniScaledOrtho() || !PlaneOf(ent, n, p0) || n.isZeroLength()) return m;
  n = n.normal();
  const AcGeMatrix3d lin = Linear(m);
  const AcGeVector3d u = n.perpVector().normal(), v = n.crossProduct(u);
  const AcGeVector3d a = lin * u, b = lin * v, c = lin * n;
  const double s = a.length();
  if (s == 0.0 || std::fabs(b.length() - s) > 1e-12 * s || std::fabs(a.dotProduct(b)) > 1e-12 * s * s) return m;
  // The normal's image at the plane's scale: along its own image when that stands square on
  // the plane (a mirror keeps the normal), else square on the image of the plane.
  AcGeVector3d w = a.crossProduct(b).normal() * s;
  if (!c.isZeroLength() && std::fabs(c.dotProduct(a)) <= 1e-12 * s * c.length() &&
      std::fabs(c.dotProduct(b)) <= 1e-12 * s * c.length())
    w = c.normal() * s;
  const AcGeVector3d d = w - c;
  AcGeMatrix3d out = m;
  const double along = n.dotProduct(p0.asVector());
  for (int r = 0; r < 3; ++r) {
    const double dr = r == 0 ? d.x : r == 1 ? d.y : d.z;
    out(r, 0) += dr * n.x;
    out(r, 1) += dr * n.y;
    out(r, 2) += dr * n.z;
    out(r, 3) -= dr * along;
  }
  return out;
}

void AppendTransformed(const AcDbEntity* ent, const AcGeMatrix3d& given, AcDbVoidPtrArray& out, Acad::ErrorStatus& es) {
  const AcGeMatrix3d m = UniformInPlane(ent, given);
  if (!m.isUniScaledOrtho()) {
    if (AcDbEllipse* conic = ConicThrough(ent, m)) {
      conic->setPropertiesFrom(ent);
      out.append(conic);
      return;
    }
    const AcDbPolyline* pl = AcDbPolyline::cast(ent);
    if (pl != nullptr && HasArcs(pl)) {
      AcDbVoidPtrArray pieces;
      if (pl->explode(pieces) != Acad::eOk) {
        es = Acad::eCannotScaleNonUniformly;
        return;
      }
      for (void* p : pieces) {
        std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(p));
        AppendTransformed(piece.get(), m, out, es);
      }
      return;
    }
  }
  AcDbEntity* copy = nullptr;
  const Acad::ErrorStatus own = ent->getTransformedCopy(m, copy);
  if (own == Acad::eOk) out.append(copy);
  else es = own;
}

// Visits the block's entities of a reference (opened for read) with the block transform.
template <typename Visit>
Acad::ErrorStatus ForEachBlockEntity(const AcDbBlockReference* ref, Visit&& visit) {
  AcDbBlockTableRecord* rec = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(rec, ref->blockTableRecord(), AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const std::vector<AcDbObjectId> ids = rec->kesEntities();
  rec->close();
  const AcGeMatrix3d m = ref->blockTransform();
  for (const AcDbObjectId& id : ids) {
    if (id.isErased()) continue;
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    visit(ent, m);
    ent->close();
  }
  return Acad::eOk;
}

thread_local int t_depth = 0;
thread_local long long t_drawn = 0;  // parts drawn under the outermost reference being drawn
thread_local unsigned long long t_cuts = 0;
struct DepthGuard {
  DepthGuard() { ++t_depth; }
  ~DepthGuard() { --t_depth; }
  bool tooDeep() const {
    if (t_depth <= kMaxNesting) return false;
    ++t_cuts;
    return true;
  }
};
}  // namespace

Acad::ErrorStatus kesTransformedCopies(const AcDbEntity* ent, const AcGeMatrix3d& xform, AcDbVoidPtrArray& out) {
  if (ent == nullptr) return Acad::eNullObjectPointer;
  Acad::ErrorStatus es = Acad::eOk;
  AppendTransformed(ent, xform, out, es);
  return es;
}

unsigned long long kesNestingCuts() { return t_cuts; }

namespace {
long long g_placedBudget = kKesMaxPlaced;
}  // namespace

long long kesPlacedBudget() { return g_placedBudget; }
void kesSetPlacedBudget(long long budget) { g_placedBudget = budget > 0 ? budget : kKesMaxPlaced; }

long long kesBoundPlacedEntities(AcDbDatabase& db) {
  const long long budget = g_placedBudget;
  // Depth first through the blocks the references name, with a stack of its own (a chain of
  // blocks may be long); a block's count is known once all of its references are decided.
  struct Frame {
    KesObjectStub* block;
    std::vector<AcDbObjectId> ents;
    size_t next = 0;
    long long placed = 0;
    bool full = false;  // the budget was reached: every reference after is dropped
  };
  constexpr long long kOnStack = -1;
  std::unordered_map<KesObjectStub*, long long> placedBy;  // per block: what it places, or kOnStack
  std::vector<Frame> stack;
  long long erased = 0;
  auto push = [&](AcDbObjectId blockId) {
    AcDbBlockTableRecord* rec = nullptr;
    Frame f{blockId.stub(), {}, 0, 0, false};
    if (acdbOpenObject(rec, blockId, AcDb::kForRead) == Acad::eOk) {
      f.ents = rec->kesEntities();
      rec->close();
    }
    placedBy[f.block] = kOnStack;
    stack.push_back(std::move(f));
  };
  auto drop = [&](const AcDbObjectId& id) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) return;
    if (ent->erase() == Acad::eOk) ++erased;
    ent->close();
  };
  AcDbBlockTable* bt = nullptr;
  if (db.getBlockTable(bt, AcDb::kForRead) != Acad::eOk) return 0;
  const std::vector<AcDbObjectId> blocks = bt->kesRecords();
  bt->close();
  for (const AcDbObjectId& root : blocks) {
    if (root.isErased() || placedBy.count(root.stub()) != 0) continue;
    push(root);
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next == f.ents.size()) {
        placedBy[f.block] = f.placed;
        stack.pop_back();
        continue;
      }
      const AcDbObjectId id = f.ents[f.next];
      AcDbEntity* ent = nullptr;
      if (id.isErased() || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) {
        ++f.next;
        continue;
      }
      const AcDbBlockReference* ref = AcDbBlockReference::cast(ent);
      const AcDbObjectId target = ref != nullptr ? ref->blockTableRecord() : AcDbObjectId();
      ent->close();
      if (ref == nullptr) {
        ++f.placed;
        ++f.next;
        continue;
      }
      auto known = placedBy.find(target.stub());
      if (known == placedBy.end() && target.isValid() && !target.isErased()) {
        push(target);  // counted first; this reference is decided when it is back on top
        continue;
      }
      // A block that holds itself would be drawn without end: that reference goes. Any other
      // counts one at least (its block may be empty, and drawing it is still work).
      if (known != placedBy.end() && known->second == kOnStack) {
        drop(id);
        ++f.next;
        continue;
      }
      const long long adds = known == placedBy.end() ? 1 : std::max(1LL, known->second);
      if (f.full || f.placed + adds > budget) {
        f.full = true;
        drop(id);
      } else {
        f.placed += adds;
      }
      ++f.next;
    }
  }
  return erased;
}

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : m_block(blockTableRecord), m_position(position) {}

#define KES_REF_SETTER(NAME, TYPE, EXPR)                  \
  Acad::ErrorStatus AcDbBlockReference::NAME(TYPE v) {    \
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite; \
    EXPR;                                                 \
    return Acad::eOk;                                     \
  }
KES_REF_SETTER(setBlockTableRecord, AcDbObjectId, m_block = v)
KES_REF_SETTER(setPosition, const AcGePoint3d&, m_position = v)
KES_REF_SETTER(setScaleFactors, const AcGeVector3d&, m_scale = v)
KES_REF_SETTER(setRotation, double, m_rotation = v)
KES_REF_SETTER(setNormal, const AcGeVector3d&, m_normal = v.isZeroLength() ? AcGeVector3d::kZAxis : v.normal())
#undef KES_REF_SETTER

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
  AcGePoint3d base;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, m_block, AcDb::kForRead) == Acad::eOk) {
    base = rec->origin();
    rec->close();
  }
  AcGeMatrix3d scale;
  scale.entry[0][0] = m_scale.x;
  scale.entry[1][1] = m_scale.y;
  scale.entry[2][2] = m_scale.z;
  // The position is a world point; the rotation and scale act in the plane of the normal.
  return AcGeMatrix3d::translation(m_position.asVector()) * Linear(AcGeMatrix3d::planeToWorld(m_normal)) *
         AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis) * scale *
         AcGeMatrix3d::translation(-base.asVector());
}

bool AcDbBlockReference::worldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  DepthGuard guard;
  if (guard.tooDeep()) return true;
  // However the references were made, one drawing of them stops: the parts it draws, nested
  // references among them, stay within a few times the budget (a drawing read from a file
  // places at most the budget, and its references are fewer than the entities they place but for
  // chains of single references, as deep as references are drawn).
  if (t_depth == 1) t_drawn = 0;
  AcDbVoidPtrArray parts;
  explode(parts);
  for (void* p : parts) {
    std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(p));
    if (++t_drawn <= 4 * kKesMaxPlaced) wd->geometry().draw(part.get());
  }
  return true;
}

// The block's extents through the block transform: a block placed many times, or references
// within references, are measured once per block.
Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  DepthGuard guard;
  if (guard.tooDeep()) return Acad::eInvalidExtents;
  AcDbExtents inBlock;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, m_block, AcDb::kForRead) == Acad::eOk) {
    rec->kesGeomExtents(inBlock);
    rec->close();
  }
  if (inBlock.isEmpty()) {
    ext.addPoint(m_position);
    return Acad::eOk;
  }
  inBlock.transformBy(blockTransform());
  ext.addExt(inBlock);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // The block's axes in the world after the transform.
  const AcGeMatrix3d lin = Linear(m) * Linear(blockTransform());
  const AcGeVector3d x = lin * AcGeVector3d::kXAxis, y = lin * AcGeVector3d::kYAxis, z = lin * AcGeVector3d::kZAxis;
  const double tol = 1e-9 * (x.length() + y.length() + z.length());
  if (std::fabs(x.dotProduct(y)) > tol * (x.length() + y.length()) ||
      std::fabs(x.dotProduct(z)) > tol * (x.length() + z.length()) || x.isZeroLength() || y.isZeroLength())
    return Acad::eCannotScaleNonUniformly;
  AcGeVector3d n = (Linear(m) * m_normal);
  if (n.isZeroLength()) return Acad::eCannotScaleNonUniformly;
  n = n.normal();
  // In the plane of the new normal: the rotation from the x axis, the signed scales.
  const AcGeMatrix3d toPlane = Linear(AcGeMatrix3d::worldToPlane(n));
  const AcGeVector3d xp = toPlane * x;
  const double sx = x.length();
  const double sy = x.crossProduct(y).dotProduct(n) >= 0 ? y.length() : -y.length();
  const double sz = z.dotProduct(n) >= 0 ? z.length() : -z.length();
  m_position = m * m_position;
  m_normal = n;
  m_rotation = std::atan2(xp.y, xp.x);
  if (m_rotation < 0) m_rotation += AcGe::kTwoPi;
  m_scale.set(sx, sy, sz);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::explode(AcDbVoidPtrArray& set) const {
  assertReadEnabled();
  Acad::ErrorStatus result = Acad::eOk;
  Acad::ErrorStatus es = ForEachBlockEntity(this, [&](AcDbEntity* ent, const AcGeMatrix3d& m) {
    Acad::ErrorStatus one = Acad::eOk;
    AppendTransformed(ent, m, set, one);
    if (one != Acad::eOk) result = one;
  });
  return es != Acad::eOk ? es : result;
}

Acad::ErrorStatus AcDbBlockReference::getGripPoints(AcGePoint3dArray& pts, AcDbIntArray&, AcDbIntArray&) const {
  pts.append(m_position);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (int i : indices)
    if (i == 0) m_position += offset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* f) const {
  if (AcDbEntity::dwgOutFields(f) != Acad::eOk) return f->filerStatus();
  f->writeHardPointerId(AcDbHardPointerId(m_block));
  f->writePoint3d(m_position);
  f->writeVector3d(m_scale);
  f->writeDouble(m_rotation);
  f->writeVector3d(m_normal);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* f) {
  if (AcDbEntity::dwgInFields(f) != Acad::eOk) return f->filerStatus();
  AcDbHardPointerId block;
  f->readHardPointerId(&block);
  m_block = block;
  f->readPoint3d(&m_position);
  f->readVector3d(&m_scale);
  f->readDouble(&m_rotation);
  f->readVector3d(&m_normal);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* f) const {
  if (AcDbEntity::dxfOutFields(f) != Acad::eOk) return f->filerStatus();
  std::string name;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, m_block, AcDb::kForRead) != Acad::eOk) return Acad::eInvalidInput;
  name = rec->kesName();
  rec->close();
  f->writeString(AcDb::kDxfSubclass, "AcDbBlockReference");
  f->writeString(2, name);
  f->writePoint3d(10, AcGeMatrix3d::worldToPlane(m_normal) * m_position);
  if (m_scale.x != 1.0) f->writeDouble(41, m_scale.x);
  if (m_scale.y != 1.0) f->writeDouble(42, m_scale.y);
  if (m_scale.z != 1.0) f->writeDouble(43, m_scale.z);
  if (m_rotation != 0.0) f->writeAngle(50, m_rotation);
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dxfInFields(AcDbDxfFiler* f) {
  if (AcDbEntity::dxfInFields(f) != Acad::eOk) return f->filerStatus();
  while (const KesDxfGroup* g = f->readGroup()) {
    if (g->code >= 1000) {
      f->pushBackItem();
      break;
    }
    switch (g->code) {
      case 2: m_dxfBlockName = g->text; break;
      case 10: m_position.set(g->point[0], g->point[1], g->point[2]); break;
      case 41: m_scale.x = g->real; break;
      case 42: m_scale.y = g->real; break;
      case 43: m_scale.z = g->real; break;
      case 50: m_rotation = g->real * AcGe::kPi / 180.0; break;
      case 210: m_normal = kesUnitDirection(g->point); break;
      default: break;
    }
  }
  if (m_normal.isZeroLength()) return Acad::eInvalidInput;
  m_normal = m_normal.normal();
  // DXF gives the insertion point in the plane's own coordinates (arbitrary-axis rule).
  m_position = AcGeMatrix3d::planeToWorld(m_normal) * m_position;
  if (m_dxfBlockName.empty()) return Acad::eInvalidInput;
  return f->filerStatus();
}
