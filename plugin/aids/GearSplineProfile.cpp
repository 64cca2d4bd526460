#include "plugin/aids/GearSplineProfile.h"

#include <cmath>

#include "plugin/core/LangStrings.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

bool CGearSplineProfile::Create() {
  return BeginCreate() && Calc_HalfTooth() && Mirror_HalfTooth() && Repeat_Teeth();
}

bool CGearSplineProfile::Calc_HalfTooth() {
  const double r = m_nTeeth * m_doModule / 2.0;
  const double ro = m_doTipDiameter / 2.0;
  const double ri = m_doRootDiameter / 2.0;
  const double rb = r * std::cos(m_doPressAngle * kPi / 180.0);
  if (rb + 0.05 > ro) {
    AfxMessageBox(g_pLangStrings->m_strErrTipVsBaseCircle, MB_OK);
    return false;
  }
  if (ri > ro || ri < 0.005) {
    AfxMessageBox(g_pLangStrings->m_strErrRootVsTipCircle, MB_OK);
    return false;
  }
  const double pitchAngle = kTwoPi / m_nTeeth;
  const double invP = InvoluteAt(r, rb), invO = InvoluteAt(ro, rb), invI = InvoluteAt(ri, rb);
  const double psiO = pitchAngle / 4.0 - (invO - invP);
  const double phiI = pitchAngle / 4.0 - (invP - invI);

  HalfToothPieces pieces;
  Build_HalfToothPieces(ro, ri, rb, pitchAngle, psiO, phiI, invI, pieces);
  if (!Fillet_Tip(pieces.outerLand, pieces.flank)) AfxMessageBox(g_pLangStrings->m_strErrTipTransitionBig2, MB_OK);
  if (!Fillet_Root(pieces.flank, pieces.innerLand)) AfxMessageBox(g_pLangStrings->m_strErrRootTransitionBig2, MB_OK);

  m_plHalfTooth.reset(false, 0);
  Append_Pline(&pieces.outerLand, &m_plHalfTooth, true);
  Append_Pline(&pieces.flank, &m_plHalfTooth, true);
  Append_Pline(&pieces.innerLand, &m_plHalfTooth, true);
  return true;
}
