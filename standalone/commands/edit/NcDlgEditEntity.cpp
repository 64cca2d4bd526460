/*
 * Edits one entity by way of a clone. A dialog's constructor loads its fields from the entity,
 * OnOK reads the controls back, WriteCopy puts them into the clone, and Commit replaces the entity
 * in the drawing through an undo record. The line dialog also keeps a rectangular and a polar
 * group of fields in step whenever one loses focus. The ellipse fields write directly into the
 * curve they are given, which in the edit dialog belongs to the clone.
 */
#include "standalone/commands/edit/NcDlgEditEntity.h"

#include <cmath>

#include "standalone/commands/draw/NcAngleFields.h"
#include "standalone/framework/NcCommandView.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/path/AcDbPath.h"

namespace {
constexpr double kPi = 3.141592653589793;

double Degrees(double radians) { return NcRadiansToDegrees(radians); }
double Radians(double degrees) { return NcDegreesToRadians(degrees); }

// Reads the fields into the values; false (and nothing changed) when one does not parse.
bool ReadQuietly(CWnd* pDialog, const int (&ids)[4], double* const (&values)[4]) {
  double read[4];
  // A hand-made exchange touches just these four controls; UpdateData would run the whole
  // DoDataExchange, including the other group.
  CDataExchange in(pDialog, TRUE);
  for (int i = 0; i < 4; ++i) {
    read[i] = *values[i];
    DDX_Text(&in, ids[i], read[i]);
    if (in.m_bFailed) return false;
  }
  // Copied only after all four have parsed: with "10", "20", "abc", "40" the loop returns at i = 2
  // and the caller keeps its old 10 and 20 values too.
  for (int i = 0; i < 4; ++i) *values[i] = read[i];
  return true;
}

void Show(CWnd* pDialog, const int (&ids)[4], double* const (&values)[4]) {
  CDataExchange out(pDialog, FALSE);
  for (int i = 0; i < 4; ++i) DDX_Text(&out, ids[i], *values[i]);
}

// Ids and value pointers are paired by index, so this order must match the rectangular and polar
// arrays in the line dialog's methods.
constexpr int kRectangularIds[4] = {kNcEditX, kNcEditY, kNcEditEndX, kNcEditEndY};
constexpr int kPolarIds[4] = {kNcEditPolarX, kNcEditPolarY, kNcEditRadius, kNcEditAngle};
}  // namespace

// ---- the working copy ----

NcEditTarget::NcEditTarget(CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView)
    : entity(pEntity), copy(pEntity ? pEntity->Clone() : nullptr), document(pDoc), view(pView) {
  NcRegisterEditDialogs();
}

// Defined here because destroying the unique_ptr needs the complete entity type, which the header
// only forward declares.
NcEditTarget::~NcEditTarget() = default;

void NcEditTarget::Commit() {
  // Also makes a second call harmless, as both pointers are null after a commit.
  if (!entity || !copy) return;
  auto* record = new CNcUndoRecord(document, view);
  record->AddBefore(entity->MakeUndoSnapshot(1));
  record->AddAfter(copy->MakeUndoSnapshot(1));
  entity = nullptr;  // replaced by the drawing's new object from here on
  // Redo makes the change the first time as well, so the first run and a later redo take the same
  // path.
  record->Redo();
  // The undo manager takes over the record. Without a view or manager the change stays applied,
  // but nobody holds the record, so it is deleted here.
  if (CNcUndoManager* undo = view ? view->UndoManager() : nullptr) undo->Add(record);
  else delete record;
  copy.reset();
}

CNcDlgEditEntity::CNcDlgEditEntity(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView,
                                   CWnd* pParent)
    : CDialog(nIDTemplate, pParent), NcEditTarget(pEntity, pDoc, pView) {}

void CNcDlgEditEntity::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (copy) {
    // WriteCopy must come first, because Commit takes its snapshot from the copy. With no copy the
    // dialog still ends with IDOK and changes nothing.
    WriteCopy();
    Commit();
  }
  EndDialog(IDOK);
}

// ---- line ----

BEGIN_MESSAGE_MAP(CNcDlgEditLine, CDialog)
  ON_EN_KILLFOCUS(kNcEditX, OnKillFocusRectangular)
  ON_EN_KILLFOCUS(kNcEditY, OnKillFocusRectangular)
  ON_EN_KILLFOCUS(kNcEditEndX, OnKillFocusRectangular)
  ON_EN_KILLFOCUS(kNcEditEndY, OnKillFocusRectangular)
  ON_EN_KILLFOCUS(kNcEditPolarX, OnKillFocusPolar)
  ON_EN_KILLFOCUS(kNcEditPolarY, OnKillFocusPolar)
  ON_EN_KILLFOCUS(kNcEditRadius, OnKillFocusPolar)
  ON_EN_KILLFOCUS(kNcEditAngle, OnKillFocusPolar)
END_MESSAGE_MAP()

CNcDlgEditLine::CNcDlgEditLine(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView,
                               CWnd* pParent)
    : CNcDlgEditEntity(nIDTemplate, pEntity, pDoc, pView, pParent) {
  // For a null entity or one of another class the fields keep their zeros.
  if (auto* line = dynamic_cast<CAcDbLine*>(pEntity)) {
    m_doStartX = line->GetStart().x;
    m_doStartY = line->GetStart().y;
    m_doEndX = line->GetEnd().x;
    m_doEndY = line->GetEnd().y;
  }
}

BOOL CNcDlgEditLine::OnInitDialog() {
  CDialog::OnInitDialog();
  // Must follow the base call: the conversion reads the rectangular controls, which are filled
  // there.
  PolarFromRectangular();
  return TRUE;
}

void CNcDlgEditLine::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  double* const rectangular[4] = {&m_doStartX, &m_doStartY, &m_doEndX, &m_doEndY};
  double* const polar[4] = {&m_doPolarX, &m_doPolarY, &m_doLength, &m_doAngle};
  for (int i = 0; i < 4; ++i) DDX_Text(pDX, kRectangularIds[i], *rectangular[i]);
  // The polar fields are exchanged too, so text in them that does not parse also keeps the dialog
  // open on OK.
  for (int i = 0; i < 4; ++i) DDX_Text(pDX, kPolarIds[i], *polar[i]);
}

void CNcDlgEditLine::PolarFromRectangular() {
  double* const rectangular[4] = {&m_doStartX, &m_doStartY, &m_doEndX, &m_doEndY};
  if (!ReadQuietly(this, kRectangularIds, rectangular)) return;
  const double dx = m_doEndX - m_doStartX, dy = m_doEndY - m_doStartY;
  m_doPolarX = m_doStartX;
  m_doPolarY = m_doStartY;
  m_doLength = std::hypot(dx, dy);
  double angle = std::atan2(dy, dx);
  // atan2 gives -180 to 180 degrees, while the field shows 0 up to 360. From (10, 10) to (10, 5),
  // dy is -5 and the angle is -90, which becomes 270 with length 5. A line of zero length gets
  // angle 0.
  if (angle < 0) angle += 2 * kPi;
  m_doAngle = Degrees(angle);
  double* const polar[4] = {&m_doPolarX, &m_doPolarY, &m_doLength, &m_doAngle};
  Show(this, kPolarIds, polar);
}

void CNcDlgEditLine::RectangularFromPolar() {
  double* const polar[4] = {&m_doPolarX, &m_doPolarY, &m_doLength, &m_doAngle};
  if (!ReadQuietly(this, kPolarIds, polar)) return;
  const double a = Radians(m_doAngle);
  m_doStartX = m_doPolarX;
  m_doStartY = m_doPolarY;
  // The end follows from start, length and angle: from (0, 0) with length 10 and angle 30 it is
  // about (8.66, 5). The angle is not normalised here; a typed -90 gives the same end as 270 and
  // stays as typed, because only the rectangular group is rewritten.
  m_doEndX = m_doPolarX + m_doLength * std::cos(a);
  m_doEndY = m_doPolarY + m_doLength * std::sin(a);
  double* const rectangular[4] = {&m_doStartX, &m_doStartY, &m_doEndX, &m_doEndY};
  Show(this, kRectangularIds, rectangular);
}

// The conversions hang on loss of focus, not on text changes, so writing one group's controls does
// not set off the conversion back.
void CNcDlgEditLine::OnKillFocusRectangular() { PolarFromRectangular(); }
void CNcDlgEditLine::OnKillFocusPolar() { RectangularFromPolar(); }

void CNcDlgEditLine::WriteCopy() {
  // The cast is unchecked, so this dialog may be opened only for a line. Only the rectangular
  // values are stored; polar input counts through RectangularFromPolar.
  auto* line = static_cast<CAcDbLine*>(copy.get());
  line->SetStartPoint(CAcGePoint2d(m_doStartX, m_doStartY));
  line->SetEndPoint(CAcGePoint2d(m_doEndX, m_doEndY));
}

// ---- arc ----

CNcDlgEditArc::CNcDlgEditArc(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView,
                             CWnd* pParent)
    : CNcDlgEditEntity(nIDTemplate, pEntity, pDoc, pView, pParent) {
  if (auto* arc = dynamic_cast<CAcDbArc*>(pEntity)) {
    const CAcGeArc2d& a = arc->GetGeArc();
    m_doX = a.Center().x;
    m_doY = a.Center().y;
    m_doRadius = a.GetRadius();
    m_doStart = Degrees(a.GetStartAngle());
    m_doEnd = Degrees(a.GetEndAngle());
    // The radio index is the reverse of the geometry's value: direction 1 selects button 0,
    // anything else button 1. WriteCopy maps it back the same way.
    m_nDirection = a.GetDirection() == 1 ? 0 : 1;
  }
}

void CNcDlgEditArc::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcEditX, m_doX);
  DDX_Text(pDX, kNcEditY, m_doY);
  DDX_Text(pDX, kNcEditRadius, m_doRadius);
  // The range check must directly follow the DDX_Text of its field, since it reports on the
  // control exchanged last.
  DDV_MinMaxDouble(pDX, m_doRadius, 0.1, 1000.0);
  DDX_Text(pDX, kNcEditPolarX, m_doStart);
  DDX_Text(pDX, kNcEditPolarY, m_doEnd);
  DDX_Radio(pDX, kNcEditRadio0, m_nDirection);
}

void CNcDlgEditArc::WriteCopy() {
  auto* arc = static_cast<CAcDbArc*>(copy.get());
  // Starts from the arc's present geometry, so whatever the dialog does not show is carried over
  // when it is set back.
  CAcGeArc2d a = arc->GetGeArc();
  a.SetCenter(CAcGePoint2d(m_doX, m_doY));
  a.SetRadius(m_doRadius);
  a.SetStartAngle(Radians(m_doStart));
  a.SetEndAngle(Radians(m_doEnd));
  a.SetDirection(m_nDirection == 0 ? 1 : 0);
  arc->SetGeArc(a);
}

// ---- circle ----

CNcDlgEditCircle::CNcDlgEditCircle(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView,
                                   CWnd* pParent)
    : CNcDlgEditEntity(nIDTemplate, pEntity, pDoc, pView, pParent) {
  if (auto* circle = dynamic_cast<CAcDbCircle*>(pEntity)) {
    m_doX = circle->GetGeCircle().Center().x;
    m_doY = circle->GetGeCircle().Center().y;
    m_doRadius = circle->GetGeCircle().GetRadius();
  }
}

void CNcDlgEditCircle::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcEditX, m_doX);
  DDX_Text(pDX, kNcEditY, m_doY);
  DDX_Text(pDX, kNcEditRadius, m_doRadius);
  DDV_MinMaxDouble(pDX, m_doRadius, 0.1, 1000.0);
}

void CNcDlgEditCircle::WriteCopy() {
  auto* circle = static_cast<CAcDbCircle*>(copy.get());
  // Changed as a local value and then set back, as with the arc.
  CAcGeCircle2d c = circle->GetGeCircle();
  c.SetCenter(CAcGePoint2d(m_doX, m_doY));
  c.SetRadius(m_doRadius);
  circle->SetGeCircle(c);
}

// ---- point ----

CNcDlgEditPoint::CNcDlgEditPoint(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView,
                                 CWnd* pParent)
    : CNcDlgEditEntity(nIDTemplate, pEntity, pDoc, pView, pParent) {
  if (auto* point = dynamic_cast<CAcDbPoint*>(pEntity)) {
    m_doX = point->GetPoint().x;
    m_doY = point->GetPoint().y;
  }
}

void CNcDlgEditPoint::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcEditX, m_doX);
  DDX_Text(pDX, kNcEditY, m_doY);
}

void CNcDlgEditPoint::WriteCopy() { static_cast<CAcDbPoint*>(copy.get())->SetPoint(CAcGePoint2d(m_doX, m_doY)); }

// ---- path ----

CNcDlgEditPath::CNcDlgEditPath(UINT nIDTemplate, CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView,
                               CWnd* pParent)
    : CNcDlgEditEntity(nIDTemplate, pEntity, pDoc, pView, pParent) {
  if (auto* path = dynamic_cast<CAcDbPath*>(pEntity)) {
    CAcGePath2d* ge = path->GetGePath();
    CAcGePoint2d start;
    // A path without a start point shows 0, 0.
    if (ge->GetStartPoint(start)) {
      m_doX = start.x;
      m_doY = start.y;
    }
    m_nSide = ge->GetSide();
    // Path holds one offset for either side, so both fields start with it, and switching sides
    // keeps the value unless it is edited.
    m_doLeft = m_doRight = ge->GetOffset();
  }
}

void CNcDlgEditPath::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcEditX, m_doX);
  DDX_Text(pDX, kNcEditY, m_doY);
  DDX_Radio(pDX, kNcEditRadio0, m_nSide);
  DDX_Text(pDX, kNcEditLeftValue, m_doLeft);
  DDX_Text(pDX, kNcEditRightValue, m_doRight);
}

void CNcDlgEditPath::WriteCopy() {
  // The geometry is changed in place through this pointer, so no call sets it back. X and Y are
  // not written: the threading point stays where it is.
  CAcGePath2d* ge = static_cast<CAcDbPath*>(copy.get())->GetGePath();
  const int side = m_nSide == 1 || m_nSide == 2 ? m_nSide : 0;
  ge->SetSide(side);
  // Only the chosen side's field counts: with left 50 and right 80, side 2 stores 80, side 1
  // stores 50, and side 0 stores 0 whatever the fields hold.
  ge->SetOffset(side == 1 ? m_doLeft : side == 2 ? m_doRight : 0.0);
}

// ---- ellipse fields ----

namespace {
// Points into the entity itself, so the result is valid only while the entity lives; null when it
// is no ellipse.
CAcGeParamEllipse* EllipseOf(CAcDbEntity* pEntity) {
  auto* e = dynamic_cast<CAcDbEllipse*>(pEntity);
  return e ? &e->GetCurve() : nullptr;
}
}  // namespace

CNcDlgEllipseFields::CNcDlgEllipseFields(UINT nIDTemplate, CAcDbEntity* pEntity, CWnd* pParent)
    : CNcDlgDrawCurve(NcCurveDialog::Ellipse, nIDTemplate, EllipseOf(pEntity), pParent) {
  if (CAcGeParamEllipse* c = EllipseOf(pEntity)) {
    m_doCoef[0] = c->m_doA;
    m_doCoef[1] = c->m_doB;
  }
}

void CNcDlgEllipseFields::WriteCurve() {
  WriteOriginAndRange();
  // The curve given to the base class came from EllipseOf, so the cast to the ellipse type fits.
  auto* e = static_cast<CAcGeParamEllipse*>(curve);
  e->m_doA = m_doCoef[0];
  e->m_doB = m_doCoef[1];
  curve->SetRotation(m_doRadians);
}
