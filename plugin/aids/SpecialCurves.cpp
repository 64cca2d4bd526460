/*
 * Turns a parametric curve into a polyline by halving its parameter range until each piece is flat
 * enough. OK reads and checks the fields, MakePolyline runs the recursive AddCurveVertices, and
 * AppendEnds adds the base point and stores the vertices. Pieces must be visited from t1 towards
 * t2, since each one adds only its far end. The flag m_bTooLarge is shared by these steps: once
 * set, the recursion unwinds and the unfinished polyline is thrown away. Derived classes supply
 * the equation, the limit of t and the kind of flatness test.
 */
#include "plugin/aids/SpecialCurves.h"

#include <cmath>

#include "plugin/core/LangStrings.h"
#include "plugin/path/DrawingLayers.h"

namespace {
constexpr double kChordTol = 0.001;     // chord test
constexpr double kTangentTol = 0.0005;  // parabola
constexpr double kMaxHalfWidth = 0.785;
constexpr double kMinWidth = 1e-9;      // a piece this narrow is taken as it is

// Distance of p from the infinite line through a with direction d (from a when d is zero).
double DistanceToLine(const AcGePoint2d& p, const AcGePoint2d& a, const AcGeVector2d& d) {
  // The cross product divided by the length of d is the perpendicular distance: for p (3, 4), a
  // (0, 0) and d (10, 0) it is 40 / 10 = 4. A zero d occurs when both ends of a piece coincide.
  const double len = std::hypot(d.x, d.y);
  if (len == 0.0) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs((p.x - a.x) * d.y - (p.y - a.y) * d.x) / len;
}

bool Exists(UINT id) { return kes::ui::FindDialogTemplate(id) != nullptr; }
}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdDrawCurve, CDialog)
IMPLEMENT_DYNAMIC(CDlgCmdDrawArchimedes, CDlgCmdDrawCurve)
IMPLEMENT_DYNAMIC(CDlgCmdDrawCycloid, CDlgCmdDrawCurve)
IMPLEMENT_DYNAMIC(CDlgCmdDrawHyperbola, CDlgCmdDrawCurve)
IMPLEMENT_DYNAMIC(CDlgCmdDrawInvolute, CDlgCmdDrawCurve)
IMPLEMENT_DYNAMIC(CDlgCmdDrawParabola, CDlgCmdDrawCurve)

BEGIN_MESSAGE_MAP(CDlgCmdDrawCurve, CDialog)
  ON_BN_CLICKED(IDOK, OnClickOK)
END_MESSAGE_MAP()

CDlgCmdDrawCurve::CDlgCmdDrawCurve(SpecialCurve curve, UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_curve(curve) {
  if (!Exists(nIDTemplate)) RegisterDlgTemplates_SpecialCurves();
  const SpecialCurveRow& row = SpecialCurveRowOf(curve);
  // The row's defaults fill the fields before the dialog first shows them.
  m_doT1 = row.t1;
  m_doT2 = row.t2;
  m_doCoef[0] = row.coefDefault[0];
  m_doCoef[1] = row.coefDefault[1];
}

void CDlgCmdDrawCurve::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 217, m_doBaseX);
  DDX_Text(pDX, 218, m_doBaseY);
  DDX_Text(pDX, 219, m_doT1);
  DDX_Text(pDX, 220, m_doT2);
  const SpecialCurveRow& row = SpecialCurveRowOf(m_curve);
  // An unused coefficient has no control in the template, so it must not be exchanged.
  for (int k = 0; k < 2; ++k)
    if (row.coefId[k] != 0) DDX_Text(pDX, row.coefId[k], m_doCoef[k]);
}

// The range may run backwards, as only the difference of t1 and t2 counts. Where TLimit is
// infinite the limit test cannot fail.
bool CDlgCmdDrawCurve::CheckParams() {
  const SpecialCurveRow& row = SpecialCurveRowOf(m_curve);
  const double limit = TLimit();
  if (std::fabs(m_doT1 - m_doT2) < 1e-6 || std::fabs(m_doT1) > limit || std::fabs(m_doT2) > limit) {
    AfxMessageBox(g_pLangStrings->m_strErrParamT1T2);
    return false;
  }
  for (int k = 0; k < 2; ++k) {
    // Only coefficients in use are tested; the unused second one holds 0 and would fail.
    if (row.coefId[k] != 0 && std::fabs(m_doCoef[k]) < 1e-6) {
      AfxMessageBox(g_pLangStrings->m_strErrParamK);
      return false;
    }
  }
  return true;
}

void CDlgCmdDrawCurve::AppendEnds(AcDbPolyline* pl, const AcGePoint2d& a, const AcGePoint2d& b) {
  const AcGeVector2d base(m_doBaseX, m_doBaseY);
  // The base point comes in only here, so the flatness tests work on the bare curve.
  const AcGePoint2d pa = a + base, pb = b + base;
  const bool first = pl->numVerts() == 0;
  // The near end is checked only for the first piece; later it is the previous far end, already
  // checked and stored. Exactly kMaxVertices vertices are still accepted.
  if (!std::isfinite(pb.x) || !std::isfinite(pb.y) || (first && (!std::isfinite(pa.x) || !std::isfinite(pa.y))) ||
      pl->numVerts() + (first ? 2u : 1u) > kMaxVertices) {
    m_bTooLarge = true;
    return;
  }
  if (first) pl->addVertexAt(0, pa, 0.0, -1.0, -1.0);
  pl->addVertexAt(pl->numVerts(), pb, 0.0, -1.0, -1.0);
}

void CDlgCmdDrawCurve::AddCurveVertices(double ta, double tb, AcDbPolyline* pl) {
  if (m_bTooLarge) return;
  const double tm = ta / 2 + tb / 2;  // (ta + tb) / 2 without overflow at the largest doubles
  // Narrow also where no double lies between the ends (a range far from 0).
  const bool narrow = std::fabs(tb - ta) < kMinWidth || tm == ta || tm == tb;
  // The ends lie at most k * h * h from the middle tangent, h being half the width, and less where
  // the curve is steep. With k = 1 the piece 0 to 1/16 is 0.00097 off and is split, while 15/16 to
  // 1 is 0.00045 off and is taken.
  if (TangentTest()) {
    const double k = m_doCoef[0];
    const AcGePoint2d pa(ta, k * ta * ta), pb(tb, k * tb * tb), pm(tm, k * tm * tm);
    const AcGeVector2d tangent(1.0, 2 * k * tm);
    if (narrow || (DistanceToLine(pa, pm, tangent) < kTangentTol && DistanceToLine(pb, pm, tangent) < kTangentTol)) {
      AppendEnds(pl, pa, pb);
      return;
    }
  } else {
    // Wide pieces are split unmeasured because the middle alone can mislead: a cycloid from 0 to 4
    // pi has both ends and its middle on the x axis, though its arches rise to 2r.
    if (!narrow && (std::fabs(tm - ta) > kMaxHalfWidth || std::fabs(tm - tb) > kMaxHalfWidth)) {
      AddCurveVertices(ta, tm, pl);
      AddCurveVertices(tm, tb, pl);
      return;
    }
    const AcGePoint2d pa = CurvePoint(ta), pm = CurvePoint(tm), pb = CurvePoint(tb);
    // A distance that is not a number fails this comparison, so such a piece is halved until
    // narrow and AppendEnds then refuses its point.
    if (narrow || DistanceToLine(pm, pa, pb - pa) < kChordTol) {
      AppendEnds(pl, pa, pb);
      return;
    }
  }
  AddCurveVertices(ta, tm, pl);
  AddCurveVertices(tm, tb, pl);
}

AcDbPolyline* CDlgCmdDrawCurve::MakePolyline() {
  auto* pl = new AcDbPolyline();
  m_bTooLarge = false;
  // A product below 0 means the range crosses 0. The default hyperbola, -0.35 to 0.35, is built in
  // two halves and so has its apex (10, 0) as a vertex.
  if (m_doT1 * m_doT2 >= 0) {
    AddCurveVertices(m_doT1, m_doT2, pl);
  } else {
    AddCurveVertices(m_doT1, 0.0, pl);
    AddCurveVertices(0.0, m_doT2, pl);
  }
  if (m_bTooLarge) {
    // The polyline is not in the drawing yet, so it is still owned here and can simply be deleted.
    delete pl;
    return nullptr;
  }
  return pl;
}

void CDlgCmdDrawCurve::OnClickOK() {
  // Each early return leaves the dialog open with the entered values, as only CDialog::OnOK closes
  // it.
  if (!UpdateData(TRUE) || !CheckParams()) return;
  AcDbPolyline* pl = MakePolyline();
  if (pl == nullptr) {
    // The range with these coefficients makes a curve beyond what one polyline is drawn with.
    AfxMessageBox(g_pLangStrings->m_strErrParamT1T2);
    return;
  }
  AppendToModelSpace(pl);
  CDialog::OnOK();
}

CDlgCmdDrawArchimedes::CDlgCmdDrawArchimedes(UINT id, CWnd* parent) : CDlgCmdDrawCurve(kArchimedes, id, parent) {}
// The radius grows with t, so r = 1 and t = pi give (-pi, 0).
AcGePoint2d CDlgCmdDrawArchimedes::CurvePoint(double t) const {
  const double r = m_doCoef[0];
  return AcGePoint2d(r * t * std::cos(t), r * t * std::sin(t));
}

CDlgCmdDrawCycloid::CDlgCmdDrawCycloid(UINT id, CWnd* parent) : CDlgCmdDrawCurve(kCycloid, id, parent) {}
AcGePoint2d CDlgCmdDrawCycloid::CurvePoint(double t) const {
  const double r = m_doCoef[0];
  return AcGePoint2d(r * (t - std::sin(t)), r * (1 - std::cos(t)));
}

CDlgCmdDrawHyperbola::CDlgCmdDrawHyperbola(UINT id, CWnd* parent) : CDlgCmdDrawCurve(kHyperbola, id, parent) {}
// TLimit keeps t short of the right angle, where the cosine would reach 0. The sign of the first
// coefficient decides on which side the branch lies.
AcGePoint2d CDlgCmdDrawHyperbola::CurvePoint(double t) const {
  return AcGePoint2d(m_doCoef[0] / std::cos(t), m_doCoef[1] * std::tan(t));
}

CDlgCmdDrawInvolute::CDlgCmdDrawInvolute(UINT id, CWnd* parent) : CDlgCmdDrawCurve(kInvolute, id, parent) {}
// Starts at (r, 0) for t = 0; at t = pi / 2 it has reached (r * pi / 2, r).
AcGePoint2d CDlgCmdDrawInvolute::CurvePoint(double t) const {
  const double r = m_doCoef[0];
  return AcGePoint2d(r * (std::cos(t) + t * std::sin(t)), r * (std::sin(t) - t * std::cos(t)));
}

CDlgCmdDrawParabola::CDlgCmdDrawParabola(UINT id, CWnd* parent) : CDlgCmdDrawCurve(kParabola, id, parent) {}
// AddCurveVertices computes parabola points itself in the tangent branch, so a change of this
// equation must be made there too, along with the slope 2 * k * t.
AcGePoint2d CDlgCmdDrawParabola::CurvePoint(double t) const { return AcGePoint2d(t, m_doCoef[0] * t * t); }
