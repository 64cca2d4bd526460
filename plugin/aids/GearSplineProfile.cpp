/*
 * Builds the half tooth of an involute spline from given diameters, in two ways that both end in
 * m_plHalfTooth. Calc_HalfTooth works on polylines and is the one Create runs before mirroring and
 * repeating. Calc_HalfTooth2 collects arcs and lines in an element list and turns that list into a
 * polyline at the end. Both draw their angles from AnglesOf.
 */
#include "plugin/aids/GearSplineProfile.h"

#include <cmath>

#include "plugin/core/LangStrings.h"
#include "plugin/geometry/CurveFit.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// The arc of the circle about the origin from a to b through the point at half their angle.
CGeArc2d* LandArc(const AcGePoint2d& a, const AcGePoint2d& b) {
  const double start = std::atan2(a.y, a.x);
  // remainder brings the difference into -pi..pi, so the arc takes the short way across the atan2
  // seam. From 170 to -170 degrees the raw difference is -340, which becomes 20, and the middle
  // lies at 180.
  const double half = start + 0.5 * std::remainder(std::atan2(b.y, b.x) - start, kTwoPi);
  const double radius = std::hypot(a.x, a.y);
  auto* arc = new CGeArc2d();
  arc->Set3Pt(a.x, a.y, radius * std::cos(half), radius * std::sin(half), b.x, b.y);
  return arc;
}
}  // namespace

CGearSplineProfile::SplineAngles CGearSplineProfile::AnglesOf(double r, double ro, double ri, double rb) const {
  SplineAngles an;
  an.pitch = kTwoPi / m_nTeeth;
  an.invP = InvoluteAt(r, rb);
  an.invO = InvoluteAt(ro, rb);
  an.invI = InvoluteAt(ri, rb);
  // On the pitch circle half a tooth and half a space each take a quarter of the pitch, 4.5
  // degrees each for 20 teeth. The involute differences narrow the tooth towards the outer circle
  // and the space towards the inner one.
  an.psiO = an.pitch / 4.0 - (an.invO - an.invP);
  an.phiI = an.pitch / 4.0 - (an.invP - an.invI);
  return an;
}

bool CGearSplineProfile::Create() {
  return BeginCreate() && Calc_HalfTooth() && Mirror_HalfTooth() && Repeat_Teeth();
}

bool CGearSplineProfile::Calc_HalfTooth() {
  const double r = m_nTeeth * m_doModule / 2.0;
  const double ro = m_doTipDiameter / 2.0;
  const double ri = m_doRootDiameter / 2.0;
  const double rb = r * std::cos(m_doPressAngle * kPi / 180.0);
  // The margin of 0.05 keeps some involute between the base circle and the outer circle for the
  // flank to follow.
  if (rb + 0.05 > ro) {
    AfxMessageBox(g_pLangStrings->m_strErrTipVsBaseCircle, MB_OK);
    return false;
  }
  if (ri > ro || ri < 0.005) {
    AfxMessageBox(g_pLangStrings->m_strErrRootVsTipCircle, MB_OK);
    return false;
  }
  const SplineAngles an = AnglesOf(r, ro, ri, rb);
  HalfToothPieces pieces;
  Build_HalfToothPieces(ro, ri, rb, an.pitch, an.psiO, an.phiI, an.invI, pieces);
  if (!Fillet_Tip(pieces.outerLand, pieces.flank)) AfxMessageBox(g_pLangStrings->m_strErrTipTransitionBig2, MB_OK);
  if (!Fillet_Root(pieces.flank, pieces.innerLand)) AfxMessageBox(g_pLangStrings->m_strErrRootTransitionBig2, MB_OK);

  m_plHalfTooth.reset(false, 0);
  Append_Pline(&pieces.outerLand, &m_plHalfTooth, true);
  Append_Pline(&pieces.flank, &m_plHalfTooth, true);
  Append_Pline(&pieces.innerLand, &m_plHalfTooth, true);
  return true;
}

bool CGearSplineProfile::Calc_HalfTooth2() {
  const double r = m_nTeeth * m_doModule / 2.0;
  const double ro = m_doTipDiameter / 2.0;
  const double ri = m_doRootDiameter / 2.0;
  const double rb = r * std::cos(m_doPressAngle * kPi / 180.0);
  if (rb + 0.05 > ro) {
    AfxMessageBox(g_pLangStrings->m_strErrTipVsBaseCircle2, MB_OK);
    return false;
  }
  if (rb - 0.05 < ri || ri < 0.05) {
    AfxMessageBox(g_pLangStrings->m_strErrRootVsBaseCircle, MB_OK);
    return false;
  }
  const SplineAngles an = AnglesOf(r, ro, ri, rb);
  HalfToothFrame fr;
  Calc_HalfToothFrame(ro, ri, rb, an.pitch, an.psiO, an.phiI, an.invI, fr);

  CGeArc2d* outerLand = LandArc(fr.a, fr.t);
  CGeArc2d* innerLand = LandArc(fr.f, fr.g);
  CGeEnt2dList list;
  Involute_ToEntList(rb, fr.t0, fr.t1, fr.angle, &list);
  // The radial line starts where the last involute element really ends, so the chain stays
  // connected. An empty list has no tail to start from.
  if (fr.radialFoot && !list.IsEmpty()) {
    double x, y;
    list.GetTail()->GetEndPoint(x, y);
    auto* foot = new CGeLine2d();
    foot->SetPoints(x, y, fr.f.x, fr.f.y);
    list.AddTail(foot);
  }
  if (!Fillet_Tip2(list)) AfxMessageBox(g_pLangStrings->m_strErrTipTransitionBig3, MB_OK);
  if (!Fillet_Root2(list)) AfxMessageBox(g_pLangStrings->m_strErrRootTransitionBig3, MB_OK);
  // The lands join after the fillet steps, which see the flank alone. The list receives clones and
  // owns them until DeleteEntListAll, so the two originals are deleted here.
  list.AddHead(outerLand->Clone());
  list.AddTail(innerLand->Clone());
  delete outerLand;
  delete innerLand;

  // The first element's start, then each element adds its own end.
  m_plHalfTooth.reset(false, 0);
  double x, y;
  list.GetHead()->GetStartPoint(x, y);
  m_plHalfTooth.addVertexAt(0, AcGePoint2d(x, y), 0.0);
  for (POSITION pos = list.GetHeadPosition(); pos;) list.GetNext(pos)->AddToPline(&m_plHalfTooth);
  DeleteEntListAll(list);
  return true;
}

bool CGearSplineProfile::Fillet_Tip2(CGeEnt2dList&) const { return false; }
bool CGearSplineProfile::Fillet_Root2(CGeEnt2dList&) const { return false; }
