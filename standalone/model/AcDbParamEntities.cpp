/*
 * Draws, measures and files the special curves. The sampled classes share a screen cache:
 * UpdateScreenCache builds it from GetGeCurve, DrawCached shows it, and Draw rebuilds it before
 * drawing. Copies take the curve but not the cache, so a clone needs UpdateScreenCache before
 * DrawCached can show it. The spline and the point-list entity derive from CAcDbCurve directly and
 * have no such cache.
 */
#include "standalone/model/AcDbParamEntities.h"

#include "standalone/model/NcViewport.h"

IMPLEMENT_DYNAMIC(CAcDbSampledCurve, CAcDbCurve)
IMPLEMENT_SERIAL(CAcDbArchimedes, CAcDbSampledCurve, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcDbCycloid, CAcDbSampledCurve, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcDbEllipse, CAcDbSampledCurve, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcDbHyperbola, CAcDbSampledCurve, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcDbInvolute, CAcDbSampledCurve, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcDbParabola, CAcDbSampledCurve, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcDbSpline, CAcDbCurve, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcDbParam, CAcDbCurve, VERSIONABLE_SCHEMA | 1)

// ---- sampled curve entities ----

void CAcDbSampledCurve::OffsetScreenCache(int dx, int dy) { m_cache.Offset(dx, dy); }

void CAcDbSampledCurve::UpdateScreenCache(CNcViewport* pViewport) {
  if (pViewport == nullptr) return;
  // Without a curve the cache stays as it was, yet the entity is still registered.
  if (CAcGeCurve2d* c = GetGeCurve()) m_cache.BuildSampled(*c, *pViewport);
  RegisterInDisplayList(pViewport);
}

void CAcDbSampledCurve::DrawCached(CNcViewport* pViewport) {
  if (pViewport == nullptr || m_bHighlight) return;
  m_cache.Draw(pViewport->GetDC(), 1);
}

void CAcDbSampledCurve::DrawSampled(CNcViewport* pViewport) {
  CAcGeCurve2d* c = GetGeCurve();
  if (pViewport == nullptr || c == nullptr) return;
  // Replaces the cached points, so a later DrawCached shows the samples made for this viewport.
  m_cache.BuildSampled(*c, *pViewport);
  m_cache.Draw(pViewport->GetDC(), 0);
}

void CAcDbSampledCurve::Draw(CNcViewport* pViewport) {
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr) return;
  CPen pen;
  CreateEntityPen(pen);
  CPen* pOld = pDC->SelectObject(&pen);
  DrawSampled(pViewport);
  // Must come before pen goes out of scope, as a selected pen cannot be deleted.
  pDC->SelectObject(pOld);
}

double CAcDbSampledCurve::GetCurveLength(double, double) {
  double length = 0.0;
  // The length stays 0 when there is no curve.
  if (CAcGeCurve2d* c = GetGeCurve()) c->GetLength(length);
  return length;
}

// One body serves storing and loading, with the header first and the curve second. Changing that
// order would make existing files unreadable.
#define KES_IMPLEMENT_PARAM_SERIALIZE(Entity) \
  void Entity::Serialize(CArchive& ar) {      \
    CAcDbCurve::Serialize(ar);                \
    m_curve.Serialize(ar);                    \
  }
KES_IMPLEMENT_PARAM_SERIALIZE(CAcDbArchimedes)
KES_IMPLEMENT_PARAM_SERIALIZE(CAcDbCycloid)
KES_IMPLEMENT_PARAM_SERIALIZE(CAcDbEllipse)
KES_IMPLEMENT_PARAM_SERIALIZE(CAcDbHyperbola)
KES_IMPLEMENT_PARAM_SERIALIZE(CAcDbInvolute)
KES_IMPLEMENT_PARAM_SERIALIZE(CAcDbParabola)
#undef KES_IMPLEMENT_PARAM_SERIALIZE

void CAcDbParabola::DrawCached(CNcViewport* pViewport) {
  // Unlike the base version there is no test of m_bHighlight, and the pen comes from
  // CreateEntityPen instead of the caller.
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr) return;
  CPen pen;
  CreateEntityPen(pen);
  CPen* pOld = pDC->SelectObject(&pen);
  m_cache.Draw(pDC, 1);
  pDC->SelectObject(pOld);
}

// ---- spline ----

CAcDbSpline::CAcDbSpline() { m_bHighlight = 1; }
CAcDbSpline::CAcDbSpline(const CAcDbSpline& o) : CAcDbCurve(o), m_spline(o.m_spline) {}

void CAcDbSpline::Serialize(CArchive& ar) {
  CAcDbCurve::Serialize(ar);
  m_spline.Serialize(ar);
}

CAcDbEntity* CAcDbSpline::Clone() const { return new CAcDbSpline(*this); }

// Repeated here because the spline does not inherit the sampled curves' version.
double CAcDbSpline::GetCurveLength(double, double) {
  double length = 0.0;
  m_spline.GetLength(length);
  return length;
}

// ---- point-list entity ----

void CAcDbParam::Serialize(CArchive& ar) { CAcDbCurve::Serialize(ar); }
