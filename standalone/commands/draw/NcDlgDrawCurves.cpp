/*
 * Moves the parameters of a curve entity into dialog fields and, on OK, back into the same curve.
 * The shared base class copies origin, range and rotation in its constructor and exchanges the
 * controls by the ids of the kind's row; the derived classes add the coefficients and write
 * everything back in WriteCurve. Each of them first narrows the entity to its own curve type, and
 * an entity of another type leaves the dialog with zeros and nothing to write to.
 */
#include "standalone/commands/draw/NcDlgDrawCurves.h"

#include "standalone/commands/draw/NcAngleFields.h"

#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcGeParamCurves.h"

namespace {
// The entity's curve as the given kind, or null.
template <class T>
T* CurveOf(CAcDbEntity* pEntity) {
  // Two casts are needed: the entity must be a curve entity, and the geometry it holds must then
  // be of type T. A null entity or a failure at either step gives null.
  auto* curve = pEntity ? dynamic_cast<CAcDbCurve*>(pEntity) : nullptr;
  return curve ? dynamic_cast<T*>(curve->GetGeCurve()) : nullptr;
}
}  // namespace

BEGIN_MESSAGE_MAP(CNcDlgDrawCurve, CDialog)
  ON_EN_KILLFOCUS(kNcCurveDegrees, OnKillFocusDegrees)
  ON_EN_KILLFOCUS(kNcCurveRadians, OnKillFocusRadians)
END_MESSAGE_MAP()

const NcCurveDialogRow& NcCurveDialogRowOf(NcCurveDialog kind) {
  for (size_t i = 0; i < kNcCurveDialogRowCount; ++i)
    if (kNcCurveDialogRows[i].kind == kind) return kNcCurveDialogRows[i];
  // An unknown kind gets the Archimedes row, so the returned reference is valid in every case.
  return kNcCurveDialogRows[0];
}

CNcDlgDrawCurve::CNcDlgDrawCurve(NcCurveDialog kind, UINT nIDTemplate, CAcGeParamRanged* pCurve, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), row(NcCurveDialogRowOf(kind)), curve(pCurve) {
  // Done before the dialog window is created, which needs the template to be known.
  NcRegisterDrawDialogs();
  // Without a curve the fields keep the zeros of their initializers.
  if (!curve) return;
  m_doX = curve->GetOrigin().x;
  m_doY = curve->GetOrigin().y;
  m_doT1 = curve->GetStartValue();
  m_doT2 = curve->GetEndValue();
  m_doRadians = curve->GetRotation();
}

void CNcDlgDrawCurve::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, row.xId, m_doX);
  DDX_Text(pDX, row.yId, m_doY);
  DDX_Text(pDX, row.t1Id, m_doT1);
  DDX_Text(pDX, row.t2Id, m_doT2);
  NcExchangeAngle(pDX, kNcCurveDegrees, kNcCurveRadians, m_doDegrees, m_doRadians);
  // An id of 0 marks an unused coefficient and is skipped.
  for (int k = 0; k < 2; ++k)
    if (row.coefId[k]) DDX_Text(pDX, row.coefId[k], m_doCoef[k]);
}

BOOL CNcDlgDrawCurve::OnInitDialog() {
  CDialog::OnInitDialog();  // fills the controls
  // The constructor set only the radians, so the first filling showed 0 degrees. The degrees are
  // derived here, for example 90 from pi / 2, and the controls are filled again.
  m_doDegrees = NcRadiansToDegrees(m_doRadians);
  UpdateData(FALSE);
  return TRUE;
}

void CNcDlgDrawCurve::OnKillFocusDegrees() {
  NcAngleFromDegrees(this, kNcCurveDegrees, kNcCurveRadians, m_doDegrees, m_doRadians);
}

void CNcDlgDrawCurve::OnKillFocusRadians() {
  NcAngleFromRadians(this, kNcCurveDegrees, kNcCurveRadians, m_doDegrees, m_doRadians);
}

void CNcDlgDrawCurve::OnOK() {
  // A field that does not pass keeps the dialog open and the curve untouched.
  if (!UpdateData(TRUE)) return;
  if (curve) {
    WriteCurve();
    // The extents depend on the values just written, so they are renewed after WriteCurve.
    curve->UpdateExtents();
  }
  EndDialog(IDOK);
}

void CNcDlgDrawCurve::WriteOriginAndRange() {
  curve->SetOrigin(CAcGePoint2d(m_doX, m_doY));
  curve->SetRange(m_doT1, m_doT2);
}

// ---- the five kinds ----

CNcDlgDrawArchimedes::CNcDlgDrawArchimedes(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent)
    : CNcDlgDrawCurve(NcCurveDialog::Archimedes, nIDTemplate, CurveOf<CAcGeParamArchimedes>(pEntity), pParent) {
  if (auto* c = CurveOf<CAcGeParamArchimedes>(pEntity)) m_doCoef[0] = c->m_doCoef;
}

void CNcDlgDrawArchimedes::WriteCurve() {
  WriteOriginAndRange();
  // The static cast holds because the constructor passes the base either a curve of this type or
  // null, and OnOK does not call WriteCurve for null. The other kinds rely on the same.
  static_cast<CAcGeParamArchimedes*>(curve)->m_doCoef = m_doCoef[0];
  curve->SetRotation(m_doRadians);
}

CNcDlgDrawCycloid::CNcDlgDrawCycloid(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent)
    : CNcDlgDrawCurve(NcCurveDialog::Cycloid, nIDTemplate, CurveOf<CAcGeParamCycloid>(pEntity), pParent) {
  if (auto* c = CurveOf<CAcGeParamCycloid>(pEntity)) m_doCoef[0] = c->m_doRadius;
}

void CNcDlgDrawCycloid::WriteCurve() {
  WriteOriginAndRange();
  static_cast<CAcGeParamCycloid*>(curve)->m_doRadius = m_doCoef[0];
  curve->SetRotation(m_doRadians);
}

CNcDlgDrawInvolute::CNcDlgDrawInvolute(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent)
    : CNcDlgDrawCurve(NcCurveDialog::Involute, nIDTemplate, CurveOf<CAcGeParamInvolute>(pEntity), pParent) {
  if (auto* c = CurveOf<CAcGeParamInvolute>(pEntity)) m_doCoef[0] = c->m_doRadius;
}

void CNcDlgDrawInvolute::WriteCurve() {
  WriteOriginAndRange();
  static_cast<CAcGeParamInvolute*>(curve)->m_doRadius = m_doCoef[0];
  curve->SetRotation(m_doRadians);
}

CNcDlgDrawHyperbola::CNcDlgDrawHyperbola(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent)
    : CNcDlgDrawCurve(NcCurveDialog::Hyperbola, nIDTemplate, CurveOf<CAcGeParamHyperbola>(pEntity), pParent) {
  if (auto* c = CurveOf<CAcGeParamHyperbola>(pEntity)) {
    m_doCoef[0] = c->m_doA;
    m_doCoef[1] = c->m_doB;
  }
}

void CNcDlgDrawHyperbola::WriteCurve() {
  // Does not use WriteOriginAndRange, since start and end go through separate setters of the
  // hyperbola here.
  auto* h = static_cast<CAcGeParamHyperbola*>(curve);
  h->SetOrigin(CAcGePoint2d(m_doX, m_doY));
  h->SetStartParam(m_doT1);
  h->SetEndParam(m_doT2);
  h->SetA(m_doCoef[0]);
  h->SetB(m_doCoef[1]);
  h->SetRotation(m_doRadians);
}

CNcDlgDrawParabola::CNcDlgDrawParabola(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent)
    : CNcDlgDrawCurve(NcCurveDialog::Parabola, nIDTemplate, CurveOf<CAcGeParamParabola>(pEntity), pParent) {
  if (auto* c = CurveOf<CAcGeParamParabola>(pEntity)) m_doCoef[0] = c->m_doCoef;
}

void CNcDlgDrawParabola::DoDataExchange(CDataExchange* pDX) {
  CNcDlgDrawCurve::DoDataExchange(pDX);
  // The check follows the exchange of the same field, which is the last one in the base class
  // because the parabola has no second coefficient. On saving, a K of zero or below is refused.
  DDV_MinMaxDouble(pDX, m_doCoef[0], 1e-6, 1e7);
}

void CNcDlgDrawParabola::WriteCurve() {
  WriteOriginAndRange();
  static_cast<CAcGeParamParabola*>(curve)->m_doCoef = m_doCoef[0];
  curve->SetRotation(m_doRadians);
}
