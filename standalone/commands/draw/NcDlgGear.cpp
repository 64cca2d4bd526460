/*
 * Collects the parameters of a gear or a rack, checks them and builds the outline from them. The
 * shared base class exchanges the common fields, keeping most numbers as typed text that is
 * converted with atof on use, and places a finished outline by rotation and shift. The gear dialog
 * builds on Preview: fields are read, checked, turned into a gear and drawn, and only then is the
 * OK button enabled. That enabled state also tells the painting code whether there is a gear to
 * show. The rack dialog has no preview and builds when OK is pressed.
 */
#include "standalone/commands/draw/NcDlgGear.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "standalone/commands/draw/NcAngleFields.h"
#include "standalone/model/AcDbGear.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

namespace {
constexpr double kPi = 3.141592653589793;
// The same lower limit as in the tooth check for external gears; the two have to change together.
constexpr int kNcGearFewestTeeth = 5;
const COLORREF kNoPreviewColor = RGB(113, 111, 100);
const COLORREF kPreviewColor = RGB(192, 192, 192);

// Reads the global string table, which must exist before a dialog here is constructed.
const CString& T(NcText id) { return g_pNcLangStrings->Text(id); }

void Inform(NcText id) { AfxMessageBox(T(id), MB_OK | MB_ICONINFORMATION); }

// One check of a dialog's values: when it failed, its message in a box of this type.
struct Check {
  // Evaluated while the list is being built, so every condition is computed before the first
  // message appears. A condition must therefore not depend on an earlier one having passed.
  bool failed;
  NcText message;
  UINT type = MB_OK | MB_ICONINFORMATION;
};

// The checks in order: the first that failed shows its message and answers 0; else 1.
int PassChecks(std::initializer_list<Check> checks) {
  for (const Check& c : checks)
    if (c.failed) {
      // Only one message is shown per attempt, even when several values are wrong.
      AfxMessageBox(T(c.message), c.type);
      return 0;
    }
  return 1;
}

CString Labelled(NcText label, double value) {
  CString text;
  // The cast is needed because Format takes variable arguments, where a CString object is not
  // converted to a character pointer by itself.
  text.Format("%s%.3f", static_cast<LPCTSTR>(T(label)), value);
  return text;
}
}  // namespace

// ---- shared ----

BEGIN_MESSAGE_MAP(CNcDlgGearParams, CDialog)
  ON_EN_KILLFOCUS(kNcGearDegrees, OnKillFocusDegrees)
  ON_EN_KILLFOCUS(kNcGearRadians, OnKillFocusRadians)
END_MESSAGE_MAP()

CNcDlgGearParams::CNcDlgGearParams(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nTeeth(0), m_strPressureAngle("20"), m_strClearanceCoef("0.25"), m_doX(0.0),
      m_doY(0.0), m_doDegrees(0.0), m_doRadians(0.0) {}

void CNcDlgGearParams::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The texts of these fields are kept as they are typed, but only numbers pass.
  double number = 0.0;
  // Reads each field into a number that is then dropped. A text that is no number makes the
  // exchange fail here, before any member has been changed.
  if (pDX->m_bSaveAndValidate)
    for (int id : {kNcGearModule, kNcGearPressureAngle, kNcGearAddendumCoef, kNcGearClearanceCoef, kNcGearRootLeadArc,
                   kNcGearTipLeadArc})
      DDX_Text(pDX, id, number);
  DDX_CBString(pDX, kNcGearModule, m_strModule);
  DDX_Text(pDX, kNcGearTeeth, m_nTeeth);
  DDX_CBString(pDX, kNcGearPressureAngle, m_strPressureAngle);
  DDX_CBString(pDX, kNcGearAddendumCoef, m_strAddendumCoef);
  DDX_CBString(pDX, kNcGearClearanceCoef, m_strClearanceCoef);
  DDX_Text(pDX, kNcGearRootLeadArc, m_strRootLeadArc);
  DDX_Text(pDX, kNcGearTipLeadArc, m_strTipLeadArc);
  DDX_Text(pDX, kNcGearX, m_doX);
  DDX_Text(pDX, kNcGearY, m_doY);
  NcExchangeAngle(pDX, kNcGearDegrees, kNcGearRadians, m_doDegrees, m_doRadians);
}

void CNcDlgGearParams::OnKillFocusDegrees() {
  NcAngleFromDegrees(this, kNcGearDegrees, kNcGearRadians, m_doDegrees, m_doRadians);
}

void CNcDlgGearParams::OnKillFocusRadians() {
  NcAngleFromRadians(this, kNcGearDegrees, kNcGearRadians, m_doDegrees, m_doRadians);
}

void CNcDlgGearParams::Place(CAcGeToothOutline2d& outline) const {
  // The rotation about the origin comes first, so that the outline's own origin ends exactly at
  // (X, Y). In the other order a shift to (10, 0) followed by 90 degrees would carry it to (0,
  // 10).
  outline.RotateBy(CAcGePoint2d(0.0, 0.0), m_doRadians);
  outline.TranslateBy(CAcGeVector2d(m_doX, m_doY));
}

// ---- gear ----

BEGIN_MESSAGE_MAP(CNcDlgGear, CNcDlgGearParams)
  ON_BN_CLICKED(kNcGearPreviewButton, OnPreview)
  ON_WM_PAINT()
  ON_CBN_EDITCHANGE(kNcGearModule, OnEditChangeModule)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CNcDlgGear::CNcDlgGear(CNcViewport* pViewport, CWnd* pParent)
    : CNcDlgGearParams((NcRegisterGearDialogs(), g_pNcLangStrings->TemplateOf(kNcGearDialogChinese, kNcGearDialogEnglish)), pParent),
      m_doModification(0.0), m_nValidTeeth(42), m_nKind(1), m_bNewPreview(FALSE), m_pViewport(pViewport),
      m_pGear(nullptr) {
  // With the base class's 20 degrees and 0.25, these defaults give a base radius of 39.467, a tip
  // radius of 2 * 44 / 2 = 44 and a root radius of 2 * 39.5 / 2 = 39.5. They have to be set before
  // the radii texts are made.
  m_strModule = "2.0";
  m_nTeeth = 42;
  m_strAddendumCoef = "1.0";
  m_strTipLeadArc = "0.0";
  SetRadiiTexts();  // of the defaults, an external gear
}

// Deletes the gear still held here. Code that takes the gear over must set m_pGear to null, or it
// would be deleted twice.
CNcDlgGear::~CNcDlgGear() { delete m_pGear; }

void CNcDlgGear::DoDataExchange(CDataExchange* pDX) {
  CNcDlgGearParams::DoDataExchange(pDX);
  // h* and c* from 0, together below z / 2: the root circle, m (z - 2h* - 2c*) / 2, stays outside
  // the centre, so the construction gets finite, positive circles. A count of teeth below the
  // fewest a gear takes is refused by its own check after this: the coefficients are measured
  // against that fewest then.
  if (pDX->m_bSaveAndValidate) {
    // With 42 teeth half is 21, so h* = 1 leaves c* anything below 20. With 3 teeth the limit is
    // taken from 5, which gives 2.5.
    const double half = std::max<double>(m_nTeeth, kNcGearFewestTeeth) / 2.0;
    double addendum = 0.0, clearance = 0.0;
    DDX_Text(pDX, kNcGearAddendumCoef, addendum);
    // The range check includes its limits; nextafter gives the largest double below half and so
    // keeps half itself out.
    DDV_MinMaxDouble(pDX, addendum, 0.0, std::nextafter(half, 0.0));
    DDX_Text(pDX, kNcGearClearanceCoef, clearance);
    DDV_MinMaxDouble(pDX, clearance, 0.0, std::nextafter(half - addendum, 0.0));
  }
  DDX_Text(pDX, kNcGearModification, m_doModification);
  DDX_Text(pDX, kNcGearValidTeeth, m_nValidTeeth);
  // The value is the position in the radio group that starts at the internal button: 0 is
  // internal, 1 external.
  DDX_Radio(pDX, kNcGearInternal, m_nKind);
  DDX_Text(pDX, kNcGearBaseRadiusText, m_strBaseRadius);
  DDX_Text(pDX, kNcGearAddendumRadiusText, m_strAddendumRadius);
  DDX_Text(pDX, kNcGearDedendumRadiusText, m_strDedendumRadius);
}

BOOL CNcDlgGear::OnInitDialog() {
  // Has to precede the base call, which fills the controls from the members. Module 2.0 gives
  // "0.760".
  m_strRootLeadArc.Format("%.3f", 0.38 * std::atof(m_strModule));
  CNcDlgGearParams::OnInitDialog();
  // Nothing can be inserted until a preview has succeeded.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  if (CWnd* frame = GetDlgItem(kNcGearPreviewFrame)) frame->Invalidate();
  Invalidate();
  SetTimer(kNcGearTimer, kNcGearTimerMs, nullptr);
  return TRUE;
}

void CNcDlgGear::UpdateRootLeadArcField() {
  CString module;
  // Taken from the control, because m_strModule is only renewed by UpdateData. An empty or
  // unreadable text counts as 0 and gives "0.000".
  GetDlgItemText(kNcGearModule, module);
  CString text;
  text.Format("%.3f", 0.38 * std::atof(module));
  SetDlgItemText(kNcGearRootLeadArc, text);
}

void CNcDlgGear::OnEditChangeModule() { UpdateRootLeadArcField(); }

void CNcDlgGear::OnTimer(UINT_PTR) {
  // Choosing a module from the list sends no edit-change message, so the timer brings the root
  // radius up to date in that case.
  UpdateRootLeadArcField();
  // Whenever internal is not checked, external is set, which also covers the state with neither
  // button checked.
  if (!IsDlgButtonChecked(kNcGearInternal)) {
    m_nKind = 1;
    CheckRadioButton(kNcGearInternal, kNcGearExternal, kNcGearExternal);
  }
}

int CNcDlgGear::CheckValues() {
  const double m = std::atof(m_strModule), ha = std::atof(m_strAddendumCoef), c = std::atof(m_strClearanceCoef);
  const double alpha = std::atof(m_strPressureAngle);
  // The order decides which message appears. Limits themselves pass: 42 teeth with 42 valid teeth,
  // or a module of 0.05. The modification must stay below h* + c*; with 1 and 0.25 a value of 1.25
  // makes the product 0 and is refused.
  return PassChecks({
      {m_nTeeth < m_nValidTeeth, NcText::GearValidTeeth},
      {m < 0.05 || m > 50.0, NcText::GearModuleRange},
      {m_nKind == 0 && (m_nTeeth < 24 || m_nTeeth > 500), NcText::GearTeeth24To500},
      {m_nKind != 0 && (m_nTeeth < 5 || m_nTeeth > 500), NcText::GearTeeth5To500},
      {m * (ha + c - m_doModification) <= 0.0, NcText::GearModificationTooBig},
      {alpha < 10.0 || alpha > 30.0, NcText::GearPressureAngle},
      {std::atof(m_strTipLeadArc) < 0.0, NcText::GearTipRoundNegative},
  });
}

void CNcDlgGear::SetRadiiTexts() {
  const double m = std::atof(m_strModule), z = m_nTeeth, ha = std::atof(m_strAddendumCoef);
  const double c = std::atof(m_strClearanceCoef), alpha = std::atof(m_strPressureAngle) * kPi / 180.0;
  // Half the diameters: base m z cos(alpha), tip m (z + 2h*), root m (z - 2h* - 2c*).
  const double rb = m * z * std::cos(alpha) / 2.0, ra = m * (z + 2.0 * ha) / 2.0;
  const double rf = m * (z - 2.0 * ha - 2.0 * c) / 2.0;
  const bool internal = m_nKind == 0;
  m_strBaseRadius = Labelled(NcText::GearBaseRadius, rb);
  // The teeth of an internal gear point inwards, so its addendum circle is the smaller one and the
  // two values change places.
  m_strAddendumRadius = Labelled(NcText::GearAddendumRadius, internal ? rf : ra);
  m_strDedendumRadius = Labelled(NcText::GearDedendumRadius, internal ? ra : rf);
}

int CNcDlgGear::BuildGear() {
  // A gear from an earlier preview is reused, so every parameter is set again below.
  if (!m_pGear) m_pGear = new CAcDbGear();
  CAcGeGear2d& gear = m_pGear->GetGear();
  gear.SetModule(std::atof(m_strModule));
  gear.SetTeethNum(static_cast<INT>(m_nTeeth));
  gear.SetModification(m_doModification);
  gear.SetValidTeethNum(static_cast<INT>(m_nValidTeeth));
  gear.SetPressureAngle(std::atof(m_strPressureAngle));
  gear.SetAddendumCoef(std::atof(m_strAddendumCoef));
  gear.SetClearanceCoef(std::atof(m_strClearanceCoef));
  const INT external = m_nKind == 0 ? 0 : 1;
  gear.SetExternal(external);
  // The tooth tip lies on the outer circle of an external gear and on the inner one of an internal.
  const double tip = std::atof(m_strTipLeadArc), root = std::atof(m_strRootLeadArc);
  if (external) {
    gear.SetOuterLeadArcRadius(tip);
    gear.SetInnerLeadArcRadius(root);
  } else {
    gear.SetInnerLeadArcRadius(tip);
    gear.SetOuterLeadArcRadius(root);
  }
  // Asked after the radii are set and before anything is built. On failure the gear is dropped, so
  // m_pGear is null and the next preview starts with a new one.
  if (!(external ? gear.CheckTipLeadArc() : gear.CheckInnerLeadArc())) {
    delete m_pGear;
    m_pGear = nullptr;
    Inform(NcText::GearTipRoundTooBig);
    return 0;
  }
  if (external) gear.BuildExternal();
  else gear.BuildInternal();
  // Last, because it moves the outline that the build has just produced.
  Place(gear);
  return 1;
}

void CNcDlgGear::OnPreview() {
  // 1. A new preview starts from nothing.
  m_previewPoints.RemoveAll();
  // Disabled before the first possible return, so that a failed preview leaves no older gear ready
  // to insert.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  Invalidate();
  if (!UpdateData(TRUE)) return;
  // 2-3. The checks, then the radii texts.
  if (!CheckValues()) return;
  // Only after the checks, so the texts are computed from accepted values; the UpdateData(FALSE)
  // below brings them to the screen.
  SetRadiiTexts();
  // 4-6. The gear.
  if (!BuildGear()) return;
  // 7. Shown and ready to insert.
  UpdateData(FALSE);
  // Must come before the repaint, since PaintPreview draws the gear only while this button is
  // enabled.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
  m_bNewPreview = TRUE;
  Invalidate();
  UpdateWindow();
}

void CNcDlgGear::OnPaint() {
  // Needed although nothing is drawn with it: its constructor validates the update region, without
  // which Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  PaintPreview();
}

void CNcDlgGear::PaintPreview() {
  CWnd* frame = GetDlgItem(kNcGearPreviewFrame);
  if (!frame) return;
  // The frame's own painting first, so that it does not cover the preview afterwards.
  frame->UpdateWindow();
  CClientDC dc(frame);
  CRect rc;
  frame->GetClientRect(&rc);
  CWnd* ok = GetDlgItem(IDOK);
  // No valid preview: the frame is filled with the darker grey and the stored points are left
  // alone.
  if (!ok || !ok->IsWindowEnabled()) {
    dc.FillSolidRect(&rc, kNoPreviewColor);
    return;
  }
  dc.FillSolidRect(&rc, kPreviewColor);
  // The points are computed once per preview; later repaints use the stored ones.
  if (m_bNewPreview && m_pGear) {
    m_previewPoints.RemoveAll();
    // Stands in when the dialog was opened without a viewport. The scale does not matter much, as
    // the points are fitted to the frame below.
    CNcViewport fallback;
    m_pGear->GetGear().GetScreenPolyline(m_previewPoints, m_pViewport ? *m_pViewport : fallback);
  }
  const int n = static_cast<int>(m_previewPoints.GetSize());
  if (n > 1) {
    int minX = m_previewPoints[0].x, maxX = minX, minY = m_previewPoints[0].y, maxY = minY;
    for (int i = 1; i < n; i++) {
      minX = std::min(minX, static_cast<int>(m_previewPoints[i].x));
      maxX = std::max(maxX, static_cast<int>(m_previewPoints[i].x));
      minY = std::min(minY, static_cast<int>(m_previewPoints[i].y));
      maxY = std::max(maxY, static_cast<int>(m_previewPoints[i].y));
    }
    // The 10 pixels taken off leave a margin of 5 on both sides of the shorter dimension.
    const double size = std::min(rc.Height(), rc.Width()) - 10;
    // At least 1, so that points which all fall on one pixel do not lead to a division by zero.
    const double extent = std::max(std::max(maxX - minX, maxY - minY), 1);
    const double cx = (minX + maxX) / 2.0, cy = (minY + maxY) / 2.0;
    const double fx = (rc.left + rc.right) / 2.0, fy = (rc.top + rc.bottom) / 2.0;
    // Maps the middle of the outline to the middle of the frame with one scale for both axes, so
    // circles stay round. With size 190 and extent 380, a point 100 to the right of the middle is
    // drawn 50 to the right.
    auto shown = [&](const POINT& p) {
      return CPoint(static_cast<int>(fx + size * (p.x - cx) / extent), static_cast<int>(fy + size * (p.y - cy) / extent));
    };
    CPoint last = shown(m_previewPoints[0]);
    dc.MoveTo(last);
    for (int i = 1; i < n; i++) {
      const CPoint next = shown(m_previewPoints[i]);
      // Points that fall on the same pixel after scaling add nothing to the line and are skipped.
      if (next == last) continue;
      dc.LineTo(next);
      last = next;
    }
  }
  m_bNewPreview = FALSE;
}

// ---- rack ----

CNcDlgGearRack::CNcDlgGearRack(CWnd* pParent)
    : CNcDlgGearParams((NcRegisterGearDialogs(), g_pNcLangStrings->TemplateOf(kNcGearRackDialogChinese, kNcGearRackDialogEnglish)),
                       pParent),
      m_pRack(nullptr) {
  m_strModule = "1.0";
  m_nTeeth = 5;
  m_strAddendumCoef = "1";
  m_strRootLeadArc = "0";
  m_strTipLeadArc = "0";
}

// As with the gear, whoever takes the rack over must clear m_pRack.
CNcDlgGearRack::~CNcDlgGearRack() { delete m_pRack; }

BOOL CNcDlgGearRack::OnInitDialog() {
  CNcDlgGearParams::OnInitDialog();
  // Set after the base call, when the label controls exist.
  SetDlgItemText(kNcGearRackRootLabel, T(NcText::RackDedendumGuide));
  SetDlgItemText(kNcGearRackTipLabel, T(NcText::RackAddendumGuide));
  return TRUE;
}

int CNcDlgGearRack::CheckValues() {
  const double m = std::atof(m_strModule), ha = std::atof(m_strAddendumCoef), c = std::atof(m_strClearanceCoef);
  const double alpha = std::atof(m_strPressureAngle);
  // Narrower than for the gear: h* from 0.8 to 1.0 and c* from 0.2 to 0.4, limits included. These
  // two show their message without the information icon.
  return PassChecks({
      {m < 0.05 || m > 50.0, NcText::RackModuleRange},
      {m_nTeeth < 1 || m_nTeeth > 200, NcText::RackTeethRange},
      {ha < 0.8 || ha > 1.0, NcText::RackAddendumCoefficient, MB_OK},
      {c < 0.2 || c > 0.4, NcText::RackTopCoefficient, MB_OK},
      {alpha < 10.0 || alpha > 30.0, NcText::RackPressureAngle},
      {std::atof(m_strRootLeadArc) < 0.0, NcText::RackRootRoundNegative},
      {std::atof(m_strTipLeadArc) < 0.0, NcText::RackTipRoundNegative},
  });
}

void CNcDlgGearRack::OnOK() {
  // Either failure leaves the dialog open with the typed values.
  if (!UpdateData(TRUE) || !CheckValues()) return;
  if (!m_pRack) m_pRack = new CAcGeGearBar2d();
  m_pRack->SetModule(std::atof(m_strModule));
  m_pRack->SetTeethNum(static_cast<INT>(m_nTeeth));
  m_pRack->SetPressureAngle(std::atof(m_strPressureAngle));
  m_pRack->SetAddendumCoef(std::atof(m_strAddendumCoef));
  m_pRack->SetClearanceCoef(std::atof(m_strClearanceCoef));
  m_pRack->SetRootLeadArcRadius(std::atof(m_strRootLeadArc));
  m_pRack->SetTipLeadArcRadius(std::atof(m_strTipLeadArc));
  // The rack is kept after a failed build and is filled anew on the next OK.
  if (!m_pRack->Build()) return;  // it said why
  Place(*m_pRack);
  EndDialog(IDOK);
}
