/*
 * Computes the half tooth of an involute gear from module, tooth count, pressure angle and shift,
 * then hands it to the shared outline steps. Create chains the stages with &&, so a bad tooth
 * count or a declined prompt stops the build before m_plHalfTooth is mirrored and repeated.
 */
#include "plugin/aids/GearProfile.h"

#include <cmath>
#include <utility>

#include "plugin/core/LangStrings.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// Lands shorter than this (eaten by their fillets) are left out.
constexpr double kMinLand = 0.001;
}  // namespace

bool CGearProfile::Create() { return BeginCreate() && Calc_HalfTooth() && Mirror_HalfTooth() && Repeat_Teeth(); }

bool CGearProfile::Calc_HalfTooth() {
  const double m = m_doModule;
  const double alpha = m_doPressAngle * kPi / 180.0;
  const double r = m_nTeeth * m / 2.0;
  const double ha = m * m_doAddendumCoef;
  const double hf = m * (m_doAddendumCoef + m_doClearanceCoef);
  // The clearance deepens the root side alone. With m = 2, 20 teeth and coefficients 1 and 0.25, r
  // is 20, ha is 2 and hf is 2.5: external circles are 22 and 17.5.
  const double s = m_bExternal ? 1.0 : -1.0;
  double ro = r + s * ha;
  double ri = r - s * hf;
  const double rb = r * std::cos(alpha);
  if (m_nParamMode == 1 && !m_bExternal) {
    ro = m_doTipDiameter / 2.0;
    ri = m_doRootDiameter / 2.0;
  }
  // An internal gear has its tip inside its root, so the same numbers give 18 and 22.5 here. The
  // pieces need ro > ri.
  if (ro < ri) std::swap(ro, ri);
  if (ro < rb || rb < ri) {
    if (AfxMessageBox(g_pLangStrings->m_strGearParamMismatch2, MB_YESNO | MB_ICONINFORMATION) != IDYES) return false;
  }
  const double pitchAngle = kTwoPi / m_nTeeth;
  const double delta = 2.0 * std::asin(m * m_doShift * std::tan(alpha) / (2.0 * r));
  const double invP = InvoluteAt(r, rb), invO = InvoluteAt(ro, rb), invI = InvoluteAt(ri, rb);
  const double psiO = pitchAngle / 4.0 - (invO - invP) + delta;
  const double phiI = pitchAngle / 4.0 - (invP - invI) - delta;

  HalfToothPieces pieces;
  Build_HalfToothPieces(ro, ri, rb, pitchAngle, psiO, phiI, invI, pieces);
  if (!Fillet_Tip(pieces.outerLand, pieces.flank)) AfxMessageBox(g_pLangStrings->m_strErrTipTransitionBig, MB_OK);
  if (!Fillet_Root(pieces.flank, pieces.innerLand)) AfxMessageBox(g_pLangStrings->m_strErrRootTransitionBig, MB_OK);

  m_plHalfTooth.reset(false, 0);
  if (LengthOf(pieces.outerLand) > kMinLand) Append_Pline(&pieces.outerLand, &m_plHalfTooth, true);
  Append_Pline(&pieces.flank, &m_plHalfTooth, true);
  if (LengthOf(pieces.innerLand) > kMinLand) Append_Pline(&pieces.innerLand, &m_plHalfTooth, true);
  return true;
}
