#include "standalone/commands/draw/NcDlgGear.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "standalone/model/AcDbGear.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

namespace {
constexpr double kPi = 3.141592653589793;
const COLORREF kNoPreviewColor = RGB(113, 111, 100);
const COLORREF kPreviewColor = RGB(192, 192, 192);

UINT TemplateFor(UINT chinese, UINT english) { return g_pNcLangStrings->m_dwLanguageID == 1 ? chinese : english; }

const CString& T(NcText id) { return g_pNcLangStrings->Text(id); }

void Inform(NcText id) { AfxMessageBox(T(id), MB_OK | MB_ICONINFORMATION); }

CString Labelled(NcText label, double value) {
  CString text;
  text.Format("%s%.3f", static_cast<LPCTSTR>(T(label)), value);
  return text;
}

// The other angle field after one of them lost the focus.
void DegreesToRadians(double degrees, double& radians) { radians = degrees * kPi / 180.0; }
void RadiansToDegrees(double radians, double& degrees) { degrees = radians * 180.0 / kPi; }

// Turns a built outline about the origin and moves it into place.
void Place(CAcGeToothOutline2d& outline, double radians, double x, double y) {
  outline.RotateBy(CAcGePoint2d(0.0, 0.0), radians);
  outline.TranslateBy(CAcGeVector2d(x, y));
}
}  // namespace

// ---- gear ----

BEGIN_MESSAGE_MAP(CNcDlgGear, CDialog)
  ON_BN_CLICKED(kNcGearPreviewButton, OnPreview)
  ON_WM_PAINT()
  ON_EN_KILLFOCUS(kNcGearDegrees, OnKillFocusDegrees)
  ON_EN_KILLFOCUS(kNcGearRadians, OnKillFocusRadians)
  ON_CBN_EDITCHANGE(kNcGearModule, OnEditChangeModule)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CNcDlgGear::CNcDlgGear(CNcViewport* pViewport, CWnd* pParent)
    : CDialog((NcRegisterGearDialogs(), TemplateFor(kNcGearDialogChinese, kNcGearDialogEnglish)), pParent),
      m_strModule("2.0"), m_nTeeth(42), m_doModification(0.0), m_nValidTeeth(42), m_strPressureAngle("20"),
      m_strAddendumCoef("1.0"), m_strClearanceCoef("0.25"), m_nKind(1), m_strTipLeadArc("0.0"), m_doX(0.0),
      m_doY(0.0), m_doDegrees(0.0), m_doRadians(0.0), m_bNewPreview(FALSE), m_pViewport(pViewport),
      m_pGear(nullptr) {
  // The texts of the defaults, with the external formulas.
  const double m = 2.0, z = 42.0, alpha = 20.0 * kPi / 180.0;
  m_strBaseRadius = Labelled(NcText::GearBaseRadius, m * z * std::cos(alpha) / 2.0);
  m_strAddendumRadius = Labelled(NcText::GearAddendumRadius, m * (z + 2.0) / 2.0);
  m_strDedendumRadius = Labelled(NcText::GearDedendumRadius, m * (z - 2.0 - 0.5) / 2.0);
}

CNcDlgGear::~CNcDlgGear() { delete m_pGear; }

void CNcDlgGear::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBString(pDX, kNcGearModule, m_strModule);
  DDX_Text(pDX, kNcGearTeeth, m_nTeeth);
  DDX_Text(pDX, kNcGearModification, m_doModification);
  DDX_Text(pDX, kNcGearValidTeeth, m_nValidTeeth);
  DDX_CBString(pDX, kNcGearPressureAngle, m_strPressureAngle);
  DDX_CBString(pDX, kNcGearAddendumCoef, m_strAddendumCoef);
  DDX_CBString(pDX, kNcGearClearanceCoef, m_strClearanceCoef);
  DDX_Radio(pDX, kNcGearInternal, m_nKind);
  DDX_Text(pDX, kNcGearRootLeadArc, m_strRootLeadArc);
  DDX_Text(pDX, kNcGearTipLeadArc, m_strTipLeadArc);
  DDX_Text(pDX, kNcGearX, m_doX);
  DDX_Text(pDX, kNcGearY, m_doY);
  DDX_Text(pDX, kNcGearDegrees, m_doDegrees);
  DDX_Text(pDX, kNcGearRadians, m_doRadians);
  DDX_Text(pDX, kNcGearBaseRadiusText, m_strBaseRadius);
  DDX_Text(pDX, kNcGearAddendumRadiusText, m_strAddendumRadius);
  DDX_Text(pDX, kNcGearDedendumRadiusText, m_strDedendumRadius);
}

BOOL CNcDlgGear::OnInitDialog() {
  m_strRootLeadArc.Format("%.3f", 0.38 * std::atof(m_strModule));
  CDialog::OnInitDialog();
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  if (CWnd* frame = GetDlgItem(kNcGearPreviewFrame)) frame->Invalidate();
  Invalidate();
  SetTimer(kNcGearTimer, kNcGearTimerMs, nullptr);
  return TRUE;
}

void CNcDlgGear::UpdateRootLeadArcField() {
  CString module;
  GetDlgItemText(kNcGearModule, module);
  CString text;
  text.Format("%.3f", 0.38 * std::atof(module));
  SetDlgItemText(kNcGearRootLeadArc, text);
}

void CNcDlgGear::OnEditChangeModule() { UpdateRootLeadArcField(); }

void CNcDlgGear::OnTimer(UINT_PTR) {
  UpdateRootLeadArcField();
  if (!IsDlgButtonChecked(kNcGearInternal)) {
    m_nKind = 1;
    CheckRadioButton(kNcGearInternal, kNcGearExternal, kNcGearExternal);
  }
}

void CNcDlgGear::OnKillFocusDegrees() {
  if (!UpdateData(TRUE)) return;
  DegreesToRadians(m_doDegrees, m_doRadians);
  UpdateData(FALSE);
}

void CNcDlgGear::OnKillFocusRadians() {
  if (!UpdateData(TRUE)) return;
  RadiansToDegrees(m_doRadians, m_doDegrees);
  UpdateData(FALSE);
}

int CNcDlgGear::CheckValues() {
  const double m = std::atof(m_strModule), ha = std::atof(m_strAddendumCoef), c = std::atof(m_strClearanceCoef);
  const double alpha = std::atof(m_strPressureAngle);
  if (m_nTeeth < m_nValidTeeth) {
    Inform(NcText::GearValidTeeth);
    return 0;
  }
  if (m < 0.05 || m > 50.0) {
    Inform(NcText::GearModuleRange);
    return 0;
  }
  if (m_nKind == 0 && (m_nTeeth < 24 || m_nTeeth > 500)) {
    Inform(NcText::GearTeeth24To500);
    return 0;
  }
  if (m_nKind != 0 && (m_nTeeth < 5 || m_nTeeth > 500)) {
    Inform(NcText::GearTeeth5To500);
    return 0;
  }
  if (m * (ha + c - m_doModification) <= 0.0) {
    Inform(NcText::GearModificationTooBig);
    return 0;
  }
  if (alpha < 10.0 || alpha > 30.0) {
    Inform(NcText::GearPressureAngle);
    return 0;
  }
  if (std::atof(m_strTipLeadArc) < 0.0) {
    Inform(NcText::GearTipRoundNegative);
    return 0;
  }
  return 1;
}

void CNcDlgGear::SetRadiiTexts() {
  const double m = std::atof(m_strModule), z = m_nTeeth, ha = std::atof(m_strAddendumCoef);
  const double c = std::atof(m_strClearanceCoef), alpha = std::atof(m_strPressureAngle) * kPi / 180.0;
  const double rb = m * z * std::cos(alpha) / 2.0, ra = m * (z + 2.0 * ha) / 2.0;
  const double rf = m * (z - 2.0 * ha - 2.0 * c) / 2.0;
  const bool internal = m_nKind == 0;
  m_strBaseRadius = Labelled(NcText::GearBaseRadius, rb);
  m_strAddendumRadius = Labelled(NcText::GearAddendumRadius, internal ? rf : ra);
  m_strDedendumRadius = Labelled(NcText::GearDedendumRadius, internal ? ra : rf);
}

int CNcDlgGear::BuildGear() {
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
  if (!(external ? gear.CheckTipLeadArc() : gear.CheckInnerLeadArc())) {
    delete m_pGear;
    m_pGear = nullptr;
    Inform(NcText::GearTipRoundTooBig);
    return 0;
  }
  if (external) gear.BuildExternal();
  else gear.BuildInternal();
  Place(gear, m_doRadians, m_doX, m_doY);
  return 1;
}

void CNcDlgGear::OnPreview() {
  // 1. A new preview starts from nothing.
  m_previewPoints.RemoveAll();
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  Invalidate();
  if (!UpdateData(TRUE)) return;
  // 2-3. The checks, then the radii texts.
  if (!CheckValues()) return;
  SetRadiiTexts();
  // 4-6. The gear.
  if (!BuildGear()) return;
  // 7. Shown and ready to insert.
  UpdateData(FALSE);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
  m_bNewPreview = TRUE;
  Invalidate();
  UpdateWindow();
}

void CNcDlgGear::OnPaint() {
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
  if (!ok || !ok->IsWindowEnabled()) {
    dc.FillSolidRect(&rc, kNoPreviewColor);
    return;
  }
  dc.FillSolidRect(&rc, kPreviewColor);
  if (m_bNewPreview && m_pGear) {
    m_previewPoints.RemoveAll();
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
    const double size = std::min(rc.Height(), rc.Width()) - 10;
    const double extent = std::max(std::max(maxX - minX, maxY - minY), 1);
    const double cx = (minX + maxX) / 2.0, cy = (minY + maxY) / 2.0;
    const double fx = (rc.left + rc.right) / 2.0, fy = (rc.top + rc.bottom) / 2.0;
    auto shown = [&](const POINT& p) {
      return CPoint(static_cast<int>(fx + size * (p.x - cx) / extent), static_cast<int>(fy + size * (p.y - cy) / extent));
    };
    CPoint last = shown(m_previewPoints[0]);
    dc.MoveTo(last);
    for (int i = 1; i < n; i++) {
      const CPoint next = shown(m_previewPoints[i]);
      if (next == last) continue;
      dc.LineTo(next);
      last = next;
    }
  }
  m_bNewPreview = FALSE;
}

// ---- rack ----

BEGIN_MESSAGE_MAP(CNcDlgGearRack, CDialog)
  ON_EN_KILLFOCUS(kNcGearDegrees, OnKillFocusDegrees)
  ON_EN_KILLFOCUS(kNcGearRadians, OnKillFocusRadians)
END_MESSAGE_MAP()

CNcDlgGearRack::CNcDlgGearRack(CWnd* pParent)
    : CDialog((NcRegisterGearDialogs(), TemplateFor(kNcGearRackDialogChinese, kNcGearRackDialogEnglish)), pParent),
      m_strModule("1.0"), m_nTeeth(5), m_strPressureAngle("20"), m_strAddendumCoef("1"), m_strClearanceCoef("0.25"),
      m_strRootLeadArc("0"), m_strTipLeadArc("0"), m_doX(0.0), m_doY(0.0), m_doDegrees(0.0), m_doRadians(0.0),
      m_pRack(nullptr) {}

CNcDlgGearRack::~CNcDlgGearRack() { delete m_pRack; }

void CNcDlgGearRack::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBString(pDX, kNcGearModule, m_strModule);
  DDX_Text(pDX, kNcGearTeeth, m_nTeeth);
  DDX_CBString(pDX, kNcGearPressureAngle, m_strPressureAngle);
  DDX_CBString(pDX, kNcGearAddendumCoef, m_strAddendumCoef);
  DDX_CBString(pDX, kNcGearClearanceCoef, m_strClearanceCoef);
  DDX_Text(pDX, kNcGearRootLeadArc, m_strRootLeadArc);
  DDX_Text(pDX, kNcGearTipLeadArc, m_strTipLeadArc);
  DDX_Text(pDX, kNcGearX, m_doX);
  DDX_Text(pDX, kNcGearY, m_doY);
  DDX_Text(pDX, kNcGearDegrees, m_doDegrees);
  DDX_Text(pDX, kNcGearRadians, m_doRadians);
}

BOOL CNcDlgGearRack::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(kNcGearRackRootLabel, T(NcText::RackDedendumGuide));
  SetDlgItemText(kNcGearRackTipLabel, T(NcText::RackAddendumGuide));
  return TRUE;
}

void CNcDlgGearRack::OnKillFocusDegrees() {
  if (!UpdateData(TRUE)) return;
  DegreesToRadians(m_doDegrees, m_doRadians);
  UpdateData(FALSE);
}

void CNcDlgGearRack::OnKillFocusRadians() {
  if (!UpdateData(TRUE)) return;
  RadiansToDegrees(m_doRadians, m_doDegrees);
  UpdateData(FALSE);
}

int CNcDlgGearRack::CheckValues() {
  const double m = std::atof(m_strModule), ha = std::atof(m_strAddendumCoef), c = std::atof(m_strClearanceCoef);
  const double alpha = std::atof(m_strPressureAngle);
  if (m < 0.05 || m > 50.0) {
    Inform(NcText::RackModuleRange);
    return 0;
  }
  if (m_nTeeth < 1 || m_nTeeth > 200) {
    Inform(NcText::RackTeethRange);
    return 0;
  }
  if (ha < 0.8 || ha > 1.0) {
    AfxMessageBox(T(NcText::RackAddendumCoefficient), MB_OK);
    return 0;
  }
  if (c < 0.2 || c > 0.4) {
    AfxMessageBox(T(NcText::RackTopCoefficient), MB_OK);
    return 0;
  }
  if (alpha < 10.0 || alpha > 30.0) {
    Inform(NcText::RackPressureAngle);
    return 0;
  }
  if (std::atof(m_strRootLeadArc) < 0.0) {
    Inform(NcText::RackRootRoundNegative);
    return 0;
  }
  if (std::atof(m_strTipLeadArc) < 0.0) {
    Inform(NcText::RackTipRoundNegative);
    return 0;
  }
  return 1;
}

void CNcDlgGearRack::OnOK() {
  if (!UpdateData(TRUE) || !CheckValues()) return;
  if (!m_pRack) m_pRack = new CAcGeGearBar2d();
  m_pRack->SetModule(std::atof(m_strModule));
  m_pRack->SetTeethNum(static_cast<INT>(m_nTeeth));
  m_pRack->SetPressureAngle(std::atof(m_strPressureAngle));
  m_pRack->SetAddendumCoef(std::atof(m_strAddendumCoef));
  m_pRack->SetClearanceCoef(std::atof(m_strClearanceCoef));
  m_pRack->SetRootLeadArcRadius(std::atof(m_strRootLeadArc));
  m_pRack->SetTipLeadArcRadius(std::atof(m_strTipLeadArc));
  if (!m_pRack->Build()) return;  // it said why
  Place(*m_pRack, m_doRadians, m_doX, m_doY);
  EndDialog(IDOK);
}
