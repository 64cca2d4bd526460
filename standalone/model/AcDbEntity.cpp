/*
 * Holds the state common to the drawing entities, files part of it as a fixed block and gives
 * neutral answers for subclasses to override. A curve entity sends its geometric questions through
 * GetGeCurve: a subclass that returns its curve there gets distance, grips, parameters and
 * intersections from it, and without a curve the answer is 0 or nothing is added. For display,
 * UpdateScreenCache registers the entity with the viewport, whose entry holds a plain pointer to
 * it, so that entry must go before the entity is deleted.
 */
#include "standalone/model/AcDbEntity.h"

#include <cstring>

#include "standalone/model/AcGeFiling.h"
#include "standalone/model/NcEntitySnapshot.h"
#include "standalone/model/NcViewport.h"

// These macros supply the runtime classes that IsKindOf and ReadEntityObject check against.
IMPLEMENT_SERIAL(CAcDbEntity, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcDbCurve, CAcDbEntity, VERSIONABLE_SCHEMA | 1)

CAcDbEntity::CAcDbEntity()
    : m_nId(0), m_nColor(kNcDefaultColor), m_nLineType(0), m_szLayer{}, m_bHighlight(0), m_bDisplay(1) {
  // The array is already zeroed, so this one character makes the complete layer name "0".
  m_szLayer[0] = '0';
}

// The copy has the same id as its source, so with both in one drawing a search by id cannot tell
// them apart. The highlight and display flags are copied too.
CAcDbEntity::CAcDbEntity(const CAcDbEntity& o)
    : CObject(), m_nId(o.m_nId), m_nColor(o.m_nColor), m_nLineType(o.m_nLineType), m_szLayer{},
      m_bHighlight(o.m_bHighlight), m_bDisplay(o.m_bDisplay) {
  std::memcpy(m_szLayer, o.m_szLayer, sizeof m_szLayer);
}

CAcDbEntity::~CAcDbEntity() {}

// The offsets are the file format: id at 0, line type at 4, colour at 8 and layer name from 12 to
// 43. Line type comes before colour here although the members are declared the other way round.
// The highlight and display flags are not filed, so loading leaves them as they were.
void CAcDbEntity::Serialize(CArchive& ar) {
  BYTE block[kAcDbEntityHeaderSize] = {};
  if (ar.IsStoring()) {
    acge::PutField(block, 0, m_nId);
    acge::PutField(block, 4, m_nLineType);
    acge::PutField(block, 8, m_nColor);
    std::memcpy(block + 12, m_szLayer, kAcDbLayerNameSize);
    ar.Write(block, sizeof block);
  } else {
    acge::ReadBlock(ar, block, sizeof block);
    m_nId = acge::GetField<INT>(block, 0);
    m_nLineType = acge::GetField<INT>(block, 4);
    m_nColor = acge::GetField<INT>(block, 8);
    std::memcpy(m_szLayer, block + 12, kAcDbLayerNameSize);
  }
}

void CAcDbEntity::AssertValid() const {}
void CAcDbEntity::Dump(CDumpContext&) const {}
void CAcDbEntity::WriteDxf(CStdioFile*) {}
void CAcDbEntity::OffsetScreenCache(int, int) {}
// A subclass that can be copied must override this; callers get null from the root.
CAcDbEntity* CAcDbEntity::Clone() const { return nullptr; }
void CAcDbEntity::UpdateScreenCache(CNcViewport* pViewport) { RegisterInDisplayList(pViewport); }

void CAcDbEntity::RegisterInDisplayList(CNcViewport* pViewport) {
  // Clearing m_bDisplay hides the entity only from the next registration on; an entry made earlier
  // is not taken out here.
  if (pViewport == nullptr || !m_bDisplay) return;
  // An index outside the tables (a damaged file) is drawn white and solid rather than never.
  const INT color = (m_nColor >= 0 && m_nColor < kNcColorCount) ? m_nColor : kNcDefaultColor;
  // The corrected indexes go only into the display entry. The members keep the values they were
  // loaded with, so saving writes those back unchanged.
  const INT lineType = (m_nLineType >= 0 && m_nLineType < kNcLineTypeCount) ? m_nLineType : 0;
  pViewport->AddToDisplayList(NcDisplayEntry{this, 0, color, lineType});
}

void CAcDbEntity::DrawGrips(CNcViewport* pViewport) {
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr) return;
  CAcGePoint2dArray pts;
  GetGripPoints(pts);
  for (int i = 0; i < pts.GetSize(); i++) {
    POINT p;
    pViewport->WorldToScreen(pts[i], p);
    // The right and bottom sides of a RECT are not filled, hence +6 against -5: for p.x 100 the
    // outer square covers 95 to 105, 11 pixels centred on the grip. The inner one covers 96 to 104
    // and is painted second, which leaves a border one pixel wide.
    const RECT outer{p.x - 5, p.y - 5, p.x + 6, p.y + 6};
    const RECT inner{p.x - 4, p.y - 4, p.x + 5, p.y + 5};
    pDC->FillSolidRect(&outer, RGB(91, 91, 91));
    pDC->FillSolidRect(&inner, RGB(0, 63, 255));
  }
}

void CAcDbEntity::DrawCached(CNcViewport*) {}
void CAcDbEntity::Draw(CNcViewport*) {}
BOOL CAcDbEntity::ReservedEntityOp1(INT, INT) { return 0; }
BOOL CAcDbEntity::ReservedEntityOp2(INT, INT, INT) { return 0; }
// An answer of 0 means that no distance exists and dist is left untouched, so callers must test it
// before reading dist.
BOOL CAcDbEntity::GetDistanceTo(double, double, double&) { return 0; }
void CAcDbEntity::GetGripPoints(CAcGePoint2dArray&) {}
BOOL CAcDbEntity::IsPointOn(const CAcGePoint2d&) { return 0; }

CNcEntitySnapshot* CAcDbEntity::MakeUndoSnapshot(BOOL bWithImage) const {
  auto* pSnap = new CNcEntitySnapshot;
  pSnap->m_nId = m_nId;
  if (bWithImage) pSnap->SetImage(this);
  return pSnap;
}

void CAcDbEntity::SetLayerName(const char* name) {
  // Serialize writes the whole array, so clearing it first keeps the tail of a longer earlier name
  // out of the file. At most 31 characters are copied and the last byte stays NUL; a null name
  // leaves the layer name empty.
  std::memset(m_szLayer, 0, sizeof m_szLayer);
  if (name != nullptr) std::strncpy(m_szLayer, name, sizeof m_szLayer - 1);
}

void CAcDbEntity::CreateEntityPen(CPen& pen) const {
  // The highlight replaces the line type's own style. GDI draws dotted and dashed styles of a
  // simple pen only at width 1, so a wider pen would come out solid.
  pen.CreatePen(m_bHighlight ? PS_DOT : NcPenStyleOf(m_nLineType), 1, NcColorOf(m_nColor));
}

void ReadEntityObject(CArchive& ar, CAcDbEntity*& pEntity) {
  // The reader owns the entity: a reference to an object read before is an archive error.
  pEntity = static_cast<CAcDbEntity*>(ar.ReadOwnedObject(RUNTIME_CLASS(CAcDbEntity)));
}

// ---- CAcDbCurve: forwarders to the embedded curve ----

void CAcDbCurve::Serialize(CArchive& ar) { CAcDbEntity::Serialize(ar); }

// Without a curve the answer is 0 and dist is not written.
BOOL CAcDbCurve::GetDistanceTo(double x, double y, double& dist) {
  CAcGeCurve2d* c = GetGeCurve();
  return c ? c->GetDistanceTo(x, y, dist) : 0;
}

void CAcDbCurve::GetGripPoints(CAcGePoint2dArray& pts) {
  if (CAcGeCurve2d* c = GetGeCurve()) c->GetGripPoints(pts);
}

BOOL CAcDbCurve::IsPointOn(const CAcGePoint2d& pt) {
  CAcGeCurve2d* c = GetGeCurve();
  return c ? c->IsOnCurve(pt) : 0;
}

// The single point a subclass must override for the forwarders to reach its curve.
CAcGeCurve2d* CAcDbCurve::GetGeCurve() { return nullptr; }

void CAcDbCurve::IntersectWith(CAcDbEntity* pOther, CAcGePoint2dArray& pts, const CAcGeTolerance& tol) {
  CAcGeCurve2d* c = GetGeCurve();
  // The class check must come before the cast of pOther. If either side has no curve, pts keeps
  // what it held.
  if (c == nullptr || pOther == nullptr || !pOther->IsKindOf(RUNTIME_CLASS(CAcDbCurve))) return;
  CAcGeCurve2d* o = static_cast<CAcDbCurve*>(pOther)->GetGeCurve();
  if (o != nullptr) c->IntersectWith(*o, pts, tol);
}

// Each forwarder answers 0 when the entity has no curve.
#define KES_FORWARD(call)         \
  CAcGeCurve2d* c = GetGeCurve(); \
  return c ? c->call : 0;

// The macro declares a local and returns, so it has to be the whole body of each function. On a
// missing curve the output argument stays unset.
BOOL CAcDbCurve::IsClosed() { KES_FORWARD(IsClosed()) }
BOOL CAcDbCurve::ReservedQuery() { KES_FORWARD(ReservedQuery()) }
BOOL CAcDbCurve::GetStartParam(double& t) { KES_FORWARD(GetStartParam(t)) }
BOOL CAcDbCurve::GetEndParam(double& t) { KES_FORWARD(GetEndParam(t)) }
BOOL CAcDbCurve::GetStartPoint(CAcGePoint2d& pt) { KES_FORWARD(GetStartPoint(pt)) }
BOOL CAcDbCurve::GetEndPoint(CAcGePoint2d& pt) { KES_FORWARD(GetEndPoint(pt)) }
BOOL CAcDbCurve::GetPointAtParam(double t, CAcGePoint2d& pt) { KES_FORWARD(GetPointAtParam(t, pt)) }
BOOL CAcDbCurve::GetParamAtPoint(const CAcGePoint2d& pt, double& t) { KES_FORWARD(GetParamAtPoint(pt, t)) }
BOOL CAcDbCurve::GetDistAtParam(double t, double& dist) { KES_FORWARD(GetDistAtParam(t, dist)) }
BOOL CAcDbCurve::GetParamAtDist(double dist, double& t) { KES_FORWARD(GetParamAtDist(dist, t)) }
BOOL CAcDbCurve::GetDistAtPoint(const CAcGePoint2d& pt, double& dist) { KES_FORWARD(GetDistAtPoint(pt, dist)) }
BOOL CAcDbCurve::GetPointAtDist(double dist, CAcGePoint2d& pt) { KES_FORWARD(GetPointAtDist(dist, pt)) }
BOOL CAcDbCurve::ReservedDistanceOp(double v, CAcGeCurve2d*& p) { KES_FORWARD(ReservedDistanceOp(v, p)) }
// Not forwarded, because the result is a new entity and not a value of the curve; subclasses that
// can be offset override it.
BOOL CAcDbCurve::GetOffsetEntity(double, CAcDbEntity*&) { return 0; }
BOOL CAcDbCurve::ReservedValueQuery(double& v) { KES_FORWARD(ReservedValueQuery(v)) }
BOOL CAcDbCurve::GetArea(double& area) { KES_FORWARD(GetArea(area)) }
BOOL CAcDbCurve::GetLength(double& length) { KES_FORWARD(GetLength(length)) }

#undef KES_FORWARD
